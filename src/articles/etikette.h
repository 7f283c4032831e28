// Barcode labels of articles: the label-sheet settings ETIKETTE with their file "etikette.dat"
// (a fixed 2040-byte record, little-endian, text in Windows-1252), the rules of the label
// dialog, and which articles a label printout takes with how many labels each.
#pragma once

#include "settings/druckschrift.h"
#include "settings/einstellungen.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumora {

// Lengths are millimetres as text with a decimal point.
struct ETIKETTE {
    std::string Breite, Hoehe;        // one label
    std::string E_Spalte, E_Zeile;    // labels per row, rows per sheet
    std::string S_Oben, S_Links;      // top and left margin of the sheet
    std::string Abs_Hor, Abs_Ver;     // gaps between labels
    std::string Et_Nr;                // first position to print on (1-based, row by row)
    // The scope, one of three: every article with an EAN / the shown article / a whole sheet of
    // the shown article.
    int Alle = 0, Einzeln = 0, GanzeSeiteDrucken = 0;
    std::string Svon, Sbis;           // range of article keys for Alle
    int NurBarCode = 0;               // the barcode alone fills the label
    int OhneReck = 0;                 // set: a frame is drawn around each label ("mit Rechteck drucken")
    int NurLagerartikel = 0;
    int BestandIgnorieren = 0;        // one label per article instead of one per unit in stock
    int Bezeichnungnichtdrucken = 0;
    std::string Art, Gruppe, Lagerort; // filters of Alle; "Alle" filters nothing
    CHOOSEFONTA cfEtikette;           // the label font's dialog record (its colour)
    LOGFONTA lfEtikette;              // the label font
    bool operator==(const ETIKETTE&) const = default;
};

extern ETIKETTE Etikette;
constexpr const char* ETIKETTE_DATEI = "etikette.dat";
constexpr std::size_t ETIKETTE_GROESSE = 2040;

// One field of the file. Text fields are NUL-terminated, so they hold groesse - 1 characters.
struct EtikettenFeld {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
    std::variant<std::string ETIKETTE::*, int ETIKETTE::*, LOGFONTA ETIKETTE::*, CHOOSEFONTA ETIKETTE::*> feld;
};
// Every field in stored order.
std::span<const EtikettenFeld> EtikettenFelder();

// The 2040 bytes of the record: texts in Windows-1252 cut to their field.
std::string EtiketteKodieren(const ETIKETTE& e);
// The record from the bytes; a shorter input reads as if the missing bytes were zero.
ETIKETTE EtiketteDekodieren(std::string_view bytes);

// A common sheet (3 × 8 labels of 70 × 37 mm on A4, bold Arial), for a first start.
ETIKETTE EtiketteStandard();

// Reads the file into Etikette; a missing or short file leaves Etikette as it is (false).
bool EtiketteLesen(const std::string& pfad = ETIKETTE_DATEI);
// Writes Etikette whole; written beside and renamed, so a failure keeps the old file (false).
bool EtiketteSchreiben(const std::string& pfad = ETIKETTE_DATEI);

// The label dialog opens only for an article whose EAN has at least two characters; otherwise
// the message, and false.
bool EtikettenEANPruefen(const std::string& ean);

// Labels per sheet (E_Spalte × E_Zeile, 0 when either is not positive).
int EtikettenProBogen(const ETIKETTE& e);
// The start positions the dialog offers: "1" .. labels per sheet.
std::vector<std::string> EtikettenStartPositionen(const ETIKETTE& e);
// The first position: Et_Nr, kept within the sheet.
int EtikettenStartPosition(const ETIKETTE& e);

// The scope boxes exclude each other: checking one (&ETIKETTE::Alle, ::Einzeln,
// ::GanzeSeiteDrucken) clears the other two.
void EtikettenUmfangSetzen(ETIKETTE& e, int ETIKETTE::*umfang);

// The dialog's inputs before they are stored: lengths typed with a decimal comma get the point.
// A sheet without label size or without labels per row and column gives the message and false.
bool EtiketteUebernehmen(ETIKETTE& e);
// Printing from the dialog: checks and takes the inputs into Etikette and writes the file. The
// message and false when the file cannot be written.
bool EtikettenEinstellungenSpeichern(const ETIKETTE& e);

// The label font chosen in the dialog: stored into Etikette and the file at once. The message
// and false when the file cannot be written.
bool EtikettenSchriftSpeichern(const SchriftWahl& wahl);
// The label font as the font chooser shows it.
SchriftWahl EtikettenSchrift(const ETIKETTE& e);

// One article of a label printout and the number of labels it gives.
struct EtikettenArtikel {
    std::string Nummer, EANNr, Bezeichnung, VK1, Bestand, VK_MwSt, MwSt;
    long long anzahl = 1;
};

// The statement of the printout's articles: the shown article (id_a) for Einzeln and
// GanzeSeiteDrucken, else every article with an EAN from Svon on, up to Sbis when it is given,
// filtered by stock flag, kind, group and storage place.
std::string EtikettenSql(const ETIKETTE& e, int id_a);
// Labels of one article: one when ignoriert, else its stock in whole units, at least one.
long long EtikettenAnzahl(const std::string& bestand, bool ignoriert);
// The articles in the order of the statement, each with its labels. A whole sheet gives the
// shown article once for every position from the start position to the sheet's end.
std::vector<EtikettenArtikel> EtikettenArtikelLesen(const ETIKETTE& e, int id_a);

} // namespace lumora
