/*
 * Keeps the label settings in the global Etikette and converts them to and from the fixed record
 * of the label file. The conversion walks the field table kFelder, where each entry gives an
 * offset, a size and a member pointer, and picks one lambda for each member type. Inputs from the
 * dialog pass EtiketteUebernehmen before EtikettenEinstellungenSpeichern stores them into Etikette
 * and writes the file. A printout builds its statement with EtikettenSql and steps through it in
 * EtikettenArtikelLesen, which gives each article a label count from its stock or from the free
 * positions left on the sheet.
 */
#include "articles/etikette.h"

#include "base/datei.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "settings/druckschrift.h"
#include "settings/optionendatei.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace lumora {

// Starts as the standard sheet, so the settings are usable when the file is missing or short,
// because EtiketteLesen then leaves this value unchanged.
ETIKETTE Etikette = EtiketteStandard();

namespace {

using E = ETIKETTE;

// The offsets are the file format of existing installations; a test holds each one.
const EtikettenFeld kFelder[] = {
    {"Breite", 0, 32, &E::Breite},
    {"Hoehe", 32, 32, &E::Hoehe},
    {"E_Spalte", 64, 32, &E::E_Spalte},
    {"E_Zeile", 96, 32, &E::E_Zeile},
    {"S_Oben", 128, 32, &E::S_Oben},
    {"S_Links", 160, 32, &E::S_Links},
    {"Abs_Hor", 192, 32, &E::Abs_Hor},
    {"Abs_Ver", 224, 32, &E::Abs_Ver},
    {"Et_Nr", 256, 32, &E::Et_Nr},
    {"Alle", 288, 4, &E::Alle},
    {"Einzeln", 292, 4, &E::Einzeln},
    {"GanzeSeiteDrucken", 296, 4, &E::GanzeSeiteDrucken},
    {"Svon", 300, 32, &E::Svon},
    {"Sbis", 332, 32, &E::Sbis},
    {"NurBarCode", 364, 4, &E::NurBarCode},
    {"OhneReck", 368, 4, &E::OhneReck},
    {"NurLagerartikel", 372, 4, &E::NurLagerartikel},
    {"BestandIgnorieren", 376, 4, &E::BestandIgnorieren},
    {"Bezeichnungnichtdrucken", 380, 4, &E::Bezeichnungnichtdrucken},
    {"Art", 384, 512, &E::Art},
    {"Gruppe", 896, 512, &E::Gruppe},
    {"Lagerort", 1408, 512, &E::Lagerort},
    {"cfEtikette", 1920, 60, &E::cfEtikette},
    {"lfEtikette", 1980, 60, &E::lfEtikette},
};

// Overload set: it inherits the call operator of every lambda passed in, so a single std::visit
// runs the lambda whose member-pointer type matches the variant's current alternative.
template <class... F> struct Besucher : F... { using F::operator()...; };
// The deduction guide lets Besucher{...} be written without naming the lambda types.
template <class... F> Besucher(F...) -> Besucher<F...>;

// Writes the value as four bytes, least significant first, starting at o. A negative int goes
// through its unsigned bit pattern, so -1 becomes four 0xFF bytes. The caller must leave four
// bytes from o inside bytes.
void intSchreiben(std::string& bytes, std::size_t o, int wert) {
    const auto w = static_cast<std::uint32_t>(wert);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[o + i] = static_cast<char>((w >> (8 * i)) & 0xFF);
}

int intLesen(std::string_view bytes, std::size_t o) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i)
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[o + i])) << (8 * i);
    return static_cast<int>(w);
}

// A length as stored: decimal point, blanks around it dropped.
void laengeNormieren(std::string& wert) {
    // Trims blanks at both ends, so "  12,5 " becomes "12,5" before the decimal conversion; an
    // input of only blanks becomes empty.
    const auto anfang = wert.find_first_not_of(' ');
    wert = anfang == std::string::npos ? std::string() : wert.substr(anfang, wert.find_last_not_of(' ') - anfang + 1);
    KomaZuPunkt(wert);
}

} // namespace

std::span<const EtikettenFeld> EtikettenFelder() { return kFelder; }

std::string EtiketteKodieren(const ETIKETTE& e) {
    // The record starts zeroed, so bytes that no field covers, and the unused tail of each text
    // field, stay zero.
    std::string bytes(ETIKETTE_GROESSE, '\0');
    for (const auto& f : kFelder) {
        std::visit(Besucher{
                       [&](std::string E::*m) {
                           std::string cp = Utf8ZuCp1252(e.*m);
                           // The text is cut at an embedded NUL, because the decoder stops at the
                           // first NUL anyway.
                           if (const auto nul = cp.find('\0'); nul != std::string::npos)
                               cp.resize(nul);
                           // At most groesse - 1 bytes are copied, so the last byte of each text
                           // field stays zero as its terminator; a 40-character Breite in its
                           // 32-byte field keeps 31 characters.
                           std::memcpy(bytes.data() + f.offset, cp.data(), std::min(cp.size(), f.groesse - 1));
                       },
                       [&](int E::*m) { intSchreiben(bytes, f.offset, e.*m); },
                       [&](LOGFONTA E::*m) { SchriftbeschreibungSchreiben(bytes, f.offset, e.*m); },
                       [&](CHOOSEFONTA E::*m) { SchriftdialogSchreiben(bytes, f.offset, e.*m); },
                   },
                   f.feld);
    }
    return bytes;
}

ETIKETTE EtiketteDekodieren(std::string_view eingabe) {
    // A longer input is cut to the record size and a shorter one is padded with zeros, so every
    // field offset reads inside the buffer.
    std::string bytes(eingabe.substr(0, std::min(eingabe.size(), ETIKETTE_GROESSE)));
    bytes.resize(ETIKETTE_GROESSE, '\0');
    ETIKETTE e;
    for (const auto& f : kFelder) {
        std::visit(Besucher{
                       [&](std::string E::*m) {
                           const char* anfang = bytes.data() + f.offset;
                           // strnlen is bounded by the field size, so a field without a terminator
                           // ends at its own last byte instead of running into the next field.
                           e.*m = Cp1252ZuUtf8(std::string_view(anfang, strnlen(anfang, f.groesse)));
                       },
                       [&](int E::*m) { e.*m = intLesen(bytes, f.offset); },
                       [&](LOGFONTA E::*m) { e.*m = SchriftbeschreibungLesen(bytes, f.offset); },
                       [&](CHOOSEFONTA E::*m) { e.*m = SchriftdialogLesen(bytes, f.offset); },
                   },
                   f.feld);
    }
    return e;
}

ETIKETTE EtiketteStandard() {
    ETIKETTE e;
    e.Breite = "70";
    e.Hoehe = "37";
    e.E_Spalte = "3";
    e.E_Zeile = "8";
    e.S_Oben = "0";
    e.S_Links = "0";
    e.Abs_Hor = "0";
    e.Abs_Ver = "0";
    e.Et_Nr = "1";
    e.Einzeln = 1;
    e.Art = e.Gruppe = e.Lagerort = "Alle";
    SchriftWahl w;
    w.name = "Arial";
    w.punkte = 16;
    w.fett = true;
    SchriftSetzen(&e.lfEtikette, e.cfEtikette, w);
    return e;
}

bool EtiketteLesen(const std::string& pfad) {
    const auto bytes = DateiLesen(pfad);
    // Unlike EtiketteDekodieren, a file shorter than the record is refused rather than padded.
    if (!bytes || bytes->size() < ETIKETTE_GROESSE)
        return false;
    Etikette = EtiketteDekodieren(*bytes);
    return true;
}

bool EtiketteSchreiben(const std::string& pfad) {
    return DateiErsetzen(pfad, EtiketteKodieren(Etikette));
}

bool EtikettenEANPruefen(const std::string& ean) {
    if (Utf8Laenge(ean) >= 2)
        return true;
    ZEPMBox("Die EAN-Nr des Artikels ist zu kurz!\nUm ein BarCode-Etikett zu drucken, benötigt das Programm "
            "mindestens zwei Zeichen als EAN-Nr!",
            MB_FEHLER);
    return false;
}

int EtikettenProBogen(const ETIKETTE& e) {
    // With 3 columns and 8 rows the sheet has 24 positions.
    const int spalten = AtoI(e.E_Spalte), zeilen = AtoI(e.E_Zeile);
    if (spalten <= 0 || zeilen <= 0)
        return 0;
    // A sheet has at most a few hundred positions; the bound keeps the product an int.
    return std::min(spalten, 1000) * std::min(zeilen, 1000);
}

std::vector<std::string> EtikettenStartPositionen(const ETIKETTE& e) {
    std::vector<std::string> p;
    const int n = EtikettenProBogen(e);
    p.reserve(static_cast<std::size_t>(n));
    // Gives "1" to "24" for a 3 × 8 sheet, and an empty list when the sheet has no positions.
    for (int i = 1; i <= n; ++i)
        p.push_back(Format("%i", i));
    return p;
}

int EtikettenStartPosition(const ETIKETTE& e) {
    // On a 24-position sheet, an Et_Nr of 30 becomes 24 and 0 becomes 1; the max keeps the upper
    // bound at 1 when the sheet has no positions, so clamp always gets a valid range.
    return std::clamp(AtoI(e.Et_Nr), 1, std::max(1, EtikettenProBogen(e)));
}

void EtikettenUmfangSetzen(ETIKETTE& e, int ETIKETTE::*umfang) {
    // Clearing all three before setting the chosen one leaves exactly one scope set.
    e.Alle = e.Einzeln = e.GanzeSeiteDrucken = 0;
    e.*umfang = 1;
}

bool EtiketteUebernehmen(ETIKETTE& e) {
    // Only the six lengths are normalized; E_Spalte, E_Zeile and Et_Nr are read as integers.
    for (std::string E::*m : {&E::Breite, &E::Hoehe, &E::S_Oben, &E::S_Links, &E::Abs_Hor, &E::Abs_Ver})
        laengeNormieren(e.*m);
    if (AtoF(e.Breite) <= 0 || AtoF(e.Hoehe) <= 0 || EtikettenProBogen(e) <= 0) {
        ZEPMBox("Bitte geben Sie die Breite und die Höhe der Etiketten und die Anzahl der Etiketten je Zeile und "
                "Spalte an!",
                MB_FEHLER);
        return false;
    }
    // When no scope is chosen, Einzeln is used, so the printout always has a scope.
    if (!e.Alle && !e.Einzeln && !e.GanzeSeiteDrucken)
        e.Einzeln = 1;
    return true;
}

bool EtikettenEinstellungenSpeichern(const ETIKETTE& e) {
    // The checks run on a copy, so a refused input leaves Etikette as it was; a failed write,
    // however, finds Etikette already replaced.
    ETIKETTE neu = e;
    if (!EtiketteUebernehmen(neu))
        return false;
    Etikette = neu;
    if (EtiketteSchreiben())
        return true;
    ZEPMBox(Format("Die Datei \"%s\" konnte nicht geschrieben werden.", ETIKETTE_DATEI), MB_FEHLER);
    return false;
}

bool EtikettenSchriftSpeichern(const SchriftWahl& wahl) {
    // The font goes into Etikette before the write, so after a failed write it is still in effect
    // in memory.
    SchriftSetzen(&Etikette.lfEtikette, Etikette.cfEtikette, wahl);
    if (EtiketteSchreiben())
        return true;
    ZEPMBox(Format("Die Datei \"%s\" konnte nicht geschrieben werden.", ETIKETTE_DATEI), MB_FEHLER);
    return false;
}

SchriftWahl EtikettenSchrift(const ETIKETTE& e) { return SchriftWahlAus(&e.lfEtikette, e.cfEtikette, e.lfEtikette); }

std::string EtikettenSql(const ETIKETTE& e, int id_a) {
    // The opening parenthesis of the WHERE clause is closed by the " );" that each return path
    // appends.
    std::string sql = "SELECT Nummer AS 'Nummer',EANNr AS 'EANNr',Bezeichnung AS 'Bezeichnung',VK1 AS 'VK1',Bestand "
                      "AS 'Bestand',VK_MwSt AS 'VK_MwSt',MwSt AS 'MwSt' FROM tblArtikel WHERE (LENGTH(EANNr)>0 AND ";
    // Both single-article scopes select the shown article alone; the range and the filters apply
    // only to Alle.
    if (e.Einzeln || e.GanzeSeiteDrucken)
        return sql + Format("ID_A==%i", id_a) + " );";
    sql += Format("ID_A>=%i", AtoI(e.Svon));
    // A range has an end: without it "bis" would be ignored.
    if (AtoI(e.Sbis) > 0)
        sql += Format(" AND ID_A<=%i", AtoI(e.Sbis));
    if (e.NurLagerartikel)
        sql += " AND Lagerartikel=='1'";
    // A filter is skipped when its value is empty or contains "Alle"; the value passes through Q
    // before it goes into the statement.
    const auto filter = [&](const char* format, const std::string& wert) {
        if (!wert.empty() && !Enthaelt(wert, "Alle"))
            sql += Format(format, Q(wert).c_str());
    };
    filter(" AND Art=='%s'", e.Art);
    filter(" AND Gruppe=='%s'", e.Gruppe);
    filter(" AND Lager_Ort=='%s'", e.Lagerort);
    return sql + " );";
}

long long EtikettenAnzahl(const std::string& bestand, bool ignoriert) {
    if (ignoriert)
        return 1;
    const double b = AtoF(bestand);
    // A NaN or a stock below one unit still gives one label.
    if (std::isnan(b) || b < 1)
        return 1;
    // Far beyond any sheet count; keeps the conversion defined for absurd stock figures.
    return static_cast<long long>(std::trunc(std::min(b, 1e12)));
}

std::vector<EtikettenArtikel> EtikettenArtikelLesen(const ETIKETTE& e, int id_a) {
    std::vector<EtikettenArtikel> artikel;
    // The whole-sheet count applies only when GanzeSeiteDrucken is the only scope set.
    const bool ganzeSeite = e.GanzeSeiteDrucken && !e.Einzeln && !e.Alle;
    // On a 24-position sheet starting at position 5 this is 20 labels; the max keeps it at least
    // one.
    const long long freiAufDemBogen = std::max(1, EtikettenProBogen(e) - EtikettenStartPosition(e) + 1);
    // Stepped, not read as a whole table: a label run over every article stays one pass.
    Anweisung a(dBase, EtikettenSql(e, id_a));
    // A statement that cannot be prepared gives an empty list.
    if (!a.Gueltig())
        return artikel;
    int rc;
    while ((rc = a.Schritt()) == SQLITE_ROW) {
        // The columns in the order of the statement: Nummer, EANNr, Bezeichnung, VK1, Bestand,
        // VK_MwSt, MwSt.
        EtikettenArtikel& x = artikel.emplace_back();
        x.Nummer = a.TextSicht(0);
        x.EANNr = a.TextSicht(1);
        x.Bezeichnung = a.TextSicht(2);
        x.VK1 = a.TextSicht(3);
        x.Bestand = a.TextSicht(4);
        x.VK_MwSt = a.TextSicht(5);
        x.MwSt = a.TextSicht(6);
        x.anzahl = ganzeSeite ? freiAufDemBogen : EtikettenAnzahl(x.Bestand, e.BestandIgnorieren != 0);
    }
    // A step that ends in an error discards every row already read, so a partial list is never
    // printed.
    if (rc != SQLITE_DONE)
        artikel.clear();
    return artikel;
}

} // namespace lumora
