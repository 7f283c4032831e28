/*
 * Stores and checks the passwords of the administrator and the staff, and runs the login and
 * password change dialogs. New passwords become Argon2id hashes through libsodium, and checking
 * also accepts the old byte-shifted form, including old forms that passed through the settings
 * file's Windows-1252 to UTF-8 conversion. The login reads either a staff row of tblMitarbeiter or
 * the administrator's password in Einstellungen and fills the global Benutzer with name and
 * rights. The password change hashes the new text and writes it back to whichever of the two
 * places the logged-in user's key in Benutzer.Name points to.
 */
#include "shell/kennwort.h"

#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "shell/benutzer.h"
#include "shell/hooks.h"
#include "shell/kodierung.h"
#include "shell/meldung.h"
#include "shell/textformen.h"

#include <sodium.h>
#include <sqlite3.h>

#include <utility>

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

// The shift of the old form: each password byte is stored plus 12 modulo 256, followed by a single
// byte 12 as end mark.
constexpr unsigned char kVersatz = 12;
constexpr std::string_view kHashKennung = "$argon2id$";

// sodium_init runs only on the first call, and its result is kept in the static local. When it
// failed, hashing returns empty and verifying returns false.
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
        // The length of the UTF-8 sequence comes from its lead byte: 1 below 0x80, 2 for 110xxxxx,
        // 3 for 1110xxxx, otherwise 4.
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        const std::string_view zeichen = text.substr(i, n);
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte is the original byte
        // itself. For example, U+0081 gives back byte 0x81, which Utf8ZuCp1252 would not.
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
    // The stored bytes read as they are always form the first candidate. The converted-back
    // reading is added only for non-ASCII text that is valid UTF-8.
    std::vector<std::string> kandidaten{KennwortAltformLesen(gespeichert)};
    if (!nurAscii(gespeichert) && IstUtf8(gespeichert))
        kandidaten.push_back(KennwortAltformLesen(zurueckInBytes(gespeichert)));
    return kandidaten;
}

// The forms of a typed password an old stored form may match: the UTF-8 text, and its
// Windows-1252 bytes when every character has one (old data was written in Windows-1252).
std::vector<std::string> eingabeFormen(std::string_view eingabe) {
    // The Windows-1252 form is kept only when it converts back to the same text. For example, "ä"
    // (C3 A4) gives byte E4 and round-trips, so two forms are compared.
    std::vector<std::string> formen{std::string(eingabe)};
    if (!nurAscii(eingabe)) {
        std::string cp = Utf8ZuCp1252(eingabe);
        if (Cp1252ZuUtf8(cp) == eingabe)
            formen.push_back(std::move(cp));
    }
    return formen;
}

// Looks up a column by its name rather than by its position, so -1 means the column is absent. In
// that case feld returns an empty text.
int spalte(const Ergebnis& e, std::string_view name) {
    for (int k = 0; k < e.ncolumn; ++k)
        if (e.Spaltenname(k) == name)
            return k;
    return -1;
}

std::string feld(const Ergebnis& e, int zeile, std::string_view name) {
    const int k = spalte(e, name);
    return k < 0 ? std::string() : e.Feld(zeile, k);
}

// The rights of a staff row, read by column name; every right column holds 1 or 0 as text.
void mitarbeiterRechte(const Ergebnis& e, int zeile) {
    // Pairs each rights member of BENUTZER with its column. The loop below assigns every member
    // through its member pointer.
    const std::pair<int BENUTZER::*, const char*> zuordnung[] = {
        {&BENUTZER::Kunde_Neu, "Berecht_KV_New"},
        {&BENUTZER::Kunde_Change, "Berecht_KV_Chang"},
        {&BENUTZER::Kunde_Del, "Berecht_KV_Del"},
        {&BENUTZER::Artikel, "Berecht_AV"},
        {&BENUTZER::Artikel_Neu, "Berecht_AV_New"},
        {&BENUTZER::Artikel_Change, "Berecht_AV_Chang"},
        {&BENUTZER::Artikel_Del, "Berecht_AV_Del"},
        {&BENUTZER::OP, "Berecht_OP"},
        {&BENUTZER::Termine, "Berecht_Termine"},
        {&BENUTZER::Auswertungen, "Berecht_Auswertung"},
        {&BENUTZER::Kassenbuch, "Berecht_Self"},
        {&BENUTZER::Mitarbeiter, "Berecht_Mitarbeiter"},
        {&BENUTZER::Mitarbeiter_Neu, "Berecht_MA_New"},
        {&BENUTZER::Mitarbeiter_Change, "Berecht_MA_Chang"},
        {&BENUTZER::Mitarbeiter_Del, "Berecht_MA_Del"},
    };
    for (const auto& [recht, name] : zuordnung)
        Benutzer.*recht = AtoI(feld(e, zeile, name));
    // Only the administrator edits the company's own data.
    Benutzer.EingeneDaten = 0;
}

} // namespace

// Example: "ab" (61 62) becomes 6D 6E 0C. Byte 0xFA wraps around to 0x06.
std::string KennwortAltform(std::string_view kennwort) {
    std::string aus;
    aus.reserve(kennwort.size() + 1);
    for (char c : kennwort)
        aus += static_cast<char>(static_cast<unsigned char>(c) + kVersatz);
    aus += static_cast<char>(kVersatz);
    return aus;
}

// Reading stops at the first byte that turns into 0 (a stored 12), and anything after it is
// ignored. Without an end mark the whole text is read.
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

// Returns empty when libsodium is not initialised or when crypto_pwhash_str fails. Otherwise it
// returns the NUL-terminated text hash with the INTERACTIVE time and memory limits.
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

// A hash never counts as empty. An old form is empty only when every candidate reads as empty, for
// example a stored single byte 12.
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

// A hash is checked by libsodium. An old form matches when any candidate equals any form of the
// input, so an empty stored field yields the candidate "" and matches only empty input.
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

// When the query fails, the list holds only its first entry. Result rows are read from 1 to nrow;
// for example, key 7 gives the entry "007 - " followed by the name.
std::vector<std::string> AddAllMitarbeiter(int flag) {
    std::vector<std::string> eintraege;
    if (flag == 1)
        eintraege.emplace_back(ADMINISTRATOR_EINTRAG);
    else
        eintraege.emplace_back();
    const char* sql = flag == 1
                          ? "SELECT ID_MA AS 'ID_MA',Name AS 'Name' FROM tblMitarbeiter WHERE Zugang_sperren!='1';"
                          : "SELECT ID_MA AS 'ID_MA',Name AS 'Name' FROM tblMitarbeiter;";
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, sql, e) != SQLITE_OK)
        return eintraege;
    for (int r = 1; r <= e.nrow; ++r)
        eintraege.push_back(Format("%.3i - %s", AtoI(e.Feld(r, 0)), e.Feld(r, 1).c_str()));
    return eintraege;
}

// The field stays empty when no password is stored or when the stored one differs from
// WERKSKENNWORT.
void KennwortDialogOeffnen(KennwortForm& form) {
    form.Benutzer = ADMINISTRATOR_EINTRAG;
    form.Kennwort.clear();
    if (!KennwortLeer(Einstellungen.Kennwort) && KennwortPruefen(Einstellungen.Kennwort, WERKSKENNWORT))
        form.Kennwort = WERKSKENNWORT;
}

void KennwortBenutzerGewechselt(KennwortForm& form) { form.Kennwort.clear(); }

int KennwortDialogOK(KennwortForm& form) {
    // The entry begins with its key, so the administrator's "000 - Administrator" gives 0 and
    // takes the settings path below.
    const int id = AtoI(form.Benutzer);
    if (id > 0) {
        Ergebnis e;
        // A failed query or a missing row returns 0 without any message.
        if (ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblMitarbeiter WHERE ID_MA==%i;", id), e) != SQLITE_OK ||
            e.nrow < 1)
            return 0;
        if (!KennwortPruefen(feld(e, 1, "Password"), form.Kennwort)) {
            ZEPMBox(KENNWORT_FALSCH, MB_FEHLER);
            form.Kennwort.clear();
            return 0;
        }
        // Resetting Benutzer first keeps rights from an earlier login from surviving. Name keeps
        // the whole list entry, and KennwortAendernOK later reads the key from it.
        Benutzer = BENUTZER{};
        Benutzer.Name = form.Benutzer;
        mitarbeiterRechte(e, 1);
        form.Kennwort.clear();
        return 1;
    }
    // An empty administrator password accepts any input.
    if (!KennwortLeer(Einstellungen.Kennwort) && !KennwortPruefen(Einstellungen.Kennwort, form.Kennwort)) {
        ZEPMBox(KENNWORT_FALSCH, MB_FEHLER);
        form.Kennwort.clear();
        return 0;
    }
    AlsAdministratorAnmelden();
    form.Kennwort.clear();
    return 1;
}

void BenutzerAnmelden(const std::function<int()>& dialog) {
    if (!Einstellungen.Kennwortschutz) {
        AlsAdministratorAnmelden();
        return;
    }
    // Anything other than 1 counts as cancelled.
    if (dialog() != 1) {
        ZEP_sqlite_close();
        ProgrammBeenden(1);
    }
}

void KennwortAendernOeffnen(KennwortAendernForm& form) {
    form.Kennwort.clear();
    form.Kennwortbestaetigung.clear();
    form.Benutzer = Benutzer.Name;
}

int KennwortAendernOK(const KennwortAendernForm& form) {
    // Length is counted in UTF-8 characters, so "ä" plus one letter gives 2 and passes.
    if (Utf8Laenge(form.Kennwort) < 2 || Utf8Laenge(form.Kennwortbestaetigung) < 2) {
        ZEPMBox(KENNWORT_ZU_KURZ, MB_FEHLER);
        return 0;
    }
    if (form.Kennwort != form.Kennwortbestaetigung) {
        ZEPMBox(KENNWORT_UNGLEICH, MB_FEHLER);
        return 0;
    }
    // The hash is made before the target is chosen, so a failed hash writes nothing anywhere.
    const std::string gespeichert = KennwortSpeicherform(form.Kennwort);
    if (gespeichert.empty()) {
        ZEPMBox(KENNWORT_NICHT_GESPEICHERT, MB_FEHLER);
        return 0;
    }
    // A key above 0 names a staff row, and Password and Password2 both receive the same hash.
    const int id = AtoI(Benutzer.Name);
    if (id > 0) {
        // The access layer reports a failed statement itself.
        return ZEP_sqlite_exec(dBase, Format("UPDATE tblMitarbeiter SET Password='%s', Password2='%s' WHERE ID_MA==%i;",
                                             Q(gespeichert).c_str(), Q(gespeichert).c_str(), id)) == SQLITE_OK
                   ? 1
                   : 0;
    }
    // The previous value is moved out so that a failed save can put it back, keeping memory and
    // file in agreement.
    std::string bisher = std::move(Einstellungen.Kennwort);
    Einstellungen.Kennwort = gespeichert;
    if (SaveEinstellungFile("Optionen.dat") != 1) {
        Einstellungen.Kennwort = std::move(bisher);
        ZEPMBox(KENNWORT_NICHT_GESPEICHERT, MB_FEHLER);
        return 0;
    }
    return 1;
}

} // namespace lumora
