/*
 * Keeps the accounting settings in the global Konten and converts them to and from the fixed
 * 872-byte record of "Fibu.dat". A single table gives each field its offset, size and member
 * pointer, and both the encoder and the decoder walk it in order. Text members are stored as
 * Windows-1252, and the int member as four little-endian bytes. OpenFibuFile and SaveFibuFile move
 * the whole record between Konten and the file, and both export dialogs read and write that
 * global.
 */
#include "export/fibudatei.h"

#include "base/datei.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <cstring>
#include <system_error>

namespace lumora {

KONTEN Konten;
const char* const FIBU_DATEI = "Fibu.dat";
bool FibuFestschreibung = false;

namespace {

using K = KONTEN;

// The offsets are the file format of existing installations; a test holds each one. The two
// bytes after KntLng are the record's alignment and stay zero.
const FibuFeld kFelder[] = {
    {"Lohn", 0, 32, &K::Lohn},
    {"Material", 32, 32, &K::Material},
    {"Sonstiges", 64, 32, &K::Sonstiges},
    {"Adress", 96, 512, &K::Adress},
    {"BeraterNr", 608, 32, &K::BeraterNr},
    {"BeraterName", 640, 32, &K::BeraterName},
    {"MandantNr", 672, 32, &K::MandantNr},
    {"DFV", 704, 32, &K::DFV},
    {"Password", 736, 32, &K::Password},
    {"DiskettenNr", 768, 32, &K::DiskettenNr},
    {"AbrechnungsNr", 800, 32, &K::AbrechnungsNr},
    {"AusgabenderKasse", 832, 4, &K::AusgabenderKasse},
    {"DebVon", 836, 12, &K::DebVon},
    {"DebBis", 848, 12, &K::DebBis},
    {"SKR", 860, 8, &K::SKR},
    {"KntLng", 868, 2, &K::KntLng},
};

} // namespace

std::span<const FibuFeld> FibuFelder() { return kFelder; }

std::string KontenKodieren(const KONTEN& k) {
    // Starting from all zero bytes keeps the padding, the two alignment bytes after KntLng (870
    // and 871) and the unused tail of every text field zero.
    std::string bytes(FIBU_GROESSE, '\0');
    for (const auto& f : kFelder) {
        if (const auto* text = std::get_if<std::string K::*>(&f.feld)) {
            std::string cp = Utf8ZuCp1252(k.*(*text));
            // An embedded NUL would end the field early on decoding, so the text is cut there
            // already.
            if (const auto nul = cp.find('\0'); nul != std::string::npos)
                cp.resize(nul);
            // Copying at most groesse - 1 bytes leaves the field's last byte zero as its
            // terminator. For example, the 2-byte KntLng stores just one character, so "10" is
            // kept as "1".
            std::memcpy(bytes.data() + f.offset, cp.data(), std::min(cp.size(), f.groesse - 1));
        } else {
            // The int goes through uint32 so that a negative value is stored as its
            // two's-complement bytes, lowest byte first.
            const auto wert = static_cast<std::uint32_t>(k.*std::get<int K::*>(f.feld));
            for (int i = 0; i < 4; ++i)
                bytes[f.offset + static_cast<std::size_t>(i)] = static_cast<char>((wert >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

KONTEN KontenDekodieren(std::string_view bytes) {
    // Bytes beyond 872 are ignored. A shorter input is padded with zeros, so missing fields decode
    // as empty text or 0.
    std::string voll(bytes.substr(0, std::min(bytes.size(), FIBU_GROESSE)));
    voll.resize(FIBU_GROESSE, '\0');
    KONTEN k;
    for (const auto& f : kFelder) {
        if (const auto* text = std::get_if<std::string K::*>(&f.feld)) {
            const char* anfang = voll.data() + f.offset;
            // strnlen stops at groesse, so a field whose bytes hold no NUL is still read only up
            // to its own size.
            const std::size_t laenge = strnlen(anfang, f.groesse);
            k.*(*text) = Cp1252ZuUtf8(std::string_view(anfang, laenge));
        } else {
            std::uint32_t wert = 0;
            for (int i = 0; i < 4; ++i)
                wert |= static_cast<std::uint32_t>(static_cast<unsigned char>(voll[f.offset + static_cast<std::size_t>(i)]))
                        << (8 * i);
            k.*std::get<int K::*>(f.feld) = static_cast<int>(wert);
        }
    }
    return k;
}

bool OpenFibuFile(const std::string& pfad) {
    const auto bytes = DateiLesen(pfad);
    if (!bytes)
        return false;
    // Konten is replaced as a whole, and only when the file could be read.
    Konten = KontenDekodieren(*bytes);
    return true;
}

bool SaveFibuFile(const std::string& pfad) {
    return DateiErsetzen(pfad, KontenKodieren(Konten));
}

bool FibuDateiSichern() {
    if (SaveFibuFile(FIBU_DATEI))
        return true;
    ZEPMBox("Die Datei \"Fibu.dat\" konnte nicht gespeichert werden.", MB_FEHLER);
    return false;
}

std::string HoleDasKonto(const std::string& art) {
    // The words are tested in this order, so an art containing both "Lohn" and "Material" gets the
    // Lohn account.
    if (Enthaelt(art, "Lohn"))
        return Konten.Lohn;
    if (Enthaelt(art, "Material"))
        return Konten.Material;
    if (Enthaelt(art, "Sonstiges"))
        return Konten.Sonstiges;
    return " ";
}

} // namespace lumora
