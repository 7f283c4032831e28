#include "base/kennwortform.h"

#include "base/kodierung.h"

#include <sodium.h>

#include <utility>
#include <vector>

namespace lumora {

const char* const ADMINISTRATOR_EINTRAG = "000 - Administrator";
const char* const WERKSKENNWORT = "QXV";
const char* const KENNWORT_FALSCH = "Das eingegebene Kennwort ist falsch! Geben Sie das Kennwort erneut ein.";
const char* const KENNWORT_ZU_KURZ = "Das eingegebene Kennwort ist möglicherweise zu kurz oder zu einfach.";
const char* const KENNWORT_UNGLEICH = "Die eingegebene Kennwörter stimmen nicht überein.\nGeben Sie das Kennwort für "
                                      "diese Datenbank in beide Textfelder ein.";
const char* const KENNWORT_NICHT_GESPEICHERT =
    "Das neue Kennwort konnte nicht gespeichert werden.\nEs gilt weiterhin das bisherige Kennwort.";

namespace {

constexpr unsigned char kVersatz = 12;
constexpr std::string_view kHashKennung = "$argon2id$";

bool natriumBereit() {
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

// The settings file is Windows-1252 and read into UTF-8, which turns the bytes of an old stored
// form into characters. This gives the bytes back; unlike Utf8ZuCp1252 it also returns the five
// bytes Windows-1252 leaves undefined (read as U+0081 etc.), which occur in old forms ('u' + 12).
std::string zurueckInBytes(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        const std::string_view zeichen = text.substr(i, n);
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(zeichen[1]) < 0xA0)
            aus += zeichen[1];
        else
            aus += Utf8ZuCp1252(zeichen);
        i += n;
    }
    return aus;
}

bool nurAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The passwords an old stored form may hold: its bytes as they are and, when the text came
// through the settings file's conversion, the bytes before it.
std::vector<std::string> altformKandidaten(std::string_view gespeichert) {
    std::vector<std::string> kandidaten{KennwortAltformLesen(gespeichert)};
    if (!nurAscii(gespeichert) && IstUtf8(gespeichert))
        kandidaten.push_back(KennwortAltformLesen(zurueckInBytes(gespeichert)));
    return kandidaten;
}

// The forms of a typed password an old stored form may match: the UTF-8 text, and its
// Windows-1252 bytes when every character has one (old data was written in Windows-1252).
std::vector<std::string> eingabeFormen(std::string_view eingabe) {
    std::vector<std::string> formen{std::string(eingabe)};
    if (!nurAscii(eingabe)) {
        std::string cp = Utf8ZuCp1252(eingabe);
        if (Cp1252ZuUtf8(cp) == eingabe)
            formen.push_back(std::move(cp));
    }
    return formen;
}

} // namespace

std::string KennwortAltform(std::string_view kennwort) {
    std::string aus;
    aus.reserve(kennwort.size() + 1);
    for (char c : kennwort)
        aus += static_cast<char>(static_cast<unsigned char>(c) + kVersatz);
    aus += static_cast<char>(kVersatz);
    return aus;
}

std::string KennwortAltformLesen(std::string_view gespeichert) {
    std::string aus;
    for (char c : gespeichert) {
        const auto b = static_cast<unsigned char>(static_cast<unsigned char>(c) - kVersatz);
        if (b == 0)
            break;
        aus += static_cast<char>(b);
    }
    return aus;
}

std::string KennwortSpeicherform(std::string_view kennwort) {
    if (!natriumBereit())
        return {};
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, kennwort.data(), kennwort.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return hash;
}

bool IstKennwortHash(std::string_view gespeichert) { return gespeichert.starts_with(kHashKennung); }

bool KennwortLeer(std::string_view gespeichert) {
    if (gespeichert.empty())
        return true;
    if (IstKennwortHash(gespeichert))
        return false;
    for (const auto& kandidat : altformKandidaten(gespeichert))
        if (!kandidat.empty())
            return false;
    return true;
}

bool KennwortPruefen(std::string_view gespeichert, std::string_view eingabe) {
    if (IstKennwortHash(gespeichert)) {
        if (!natriumBereit())
            return false;
        const std::string hash(gespeichert); // the verifier wants a terminated string
        return crypto_pwhash_str_verify(hash.c_str(), eingabe.data(), eingabe.size()) == 0;
    }
    const auto formen = eingabeFormen(eingabe);
    for (const auto& kandidat : altformKandidaten(gespeichert))
        for (const auto& form : formen)
            if (kandidat == form)
                return true;
    return false;
}

} // namespace lumora
