// The search dialogs of every module: the remembered search fields and terms (FINDEN, kept in
// "ZEPSuche.dat"), the query builder they share, the query of each family and the handling of
// the chosen result row. The dialogs themselves only bind their inputs to SucheForm.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumora {

class ListGrid;

// The remembered search of each family: terms, list indices of the two fields and the connector
// (0 none, 1 "AND", 2 "OR"). Texts are UTF-8 in memory, Windows-1252 in the file.
struct FINDEN {
    std::string Kd_Begriff1, Kd_Begriff2; // customers
    int Kd_Feld1 = 0, Kd_Feld2 = 0, Kd_Verk = 0;
    std::string Fz_Begriff1, Fz_Begriff2; // vehicles (no dialog, kept for the file)
    int Fz_Feld1 = 0, Fz_Feld2 = 0, Fz_Verk = 0;
    std::string Wa_Begriff1, Wa_Begriff2; // workshop orders (no dialog, kept for the file)
    int Wa_Feld1 = 0, Wa_Feld2 = 0, Wa_Verk = 0;
    std::string Re_Begriff1, Re_Begriff2; // documents
    int Re_Feld1 = 0, Re_Feld2 = 0, Re_Verk = 0;
    std::string Ma_Begriff1, Ma_Begriff2; // dunning letters
    int Ma_Feld1 = 0, Ma_Feld2 = 0, Ma_Verk = 0;
    std::string Br_Begriff1, Br_Begriff2; // letters (no dialog, kept for the file)
    int Br_Feld1 = 0, Br_Feld2 = 0, Br_Verk = 0;
    std::string Ar_Begriff1, Ar_Begriff2; // articles
    int Ar_Feld1 = 0, Ar_Feld2 = 0, Ar_Verk = 0;
    std::string Kb_Begriff1, Kb_Begriff2; // cash-book bookings
    int Kb_Feld1 = 0, Kb_Feld2 = 0, Kb_Verk = 0;
    std::string Be_Begriff1, Be_Begriff2; // treatments
    int Be_Feld1 = 0, Be_Feld2 = 0, Be_Verk = 0;
    std::string Gruppe;
    std::string Art;
    std::string Ar_AW_Begriff1; // article search from a document position
    int Ar_AW_Feld1 = 0;

    bool operator==(const FINDEN&) const = default;
};

extern FINDEN finden;

constexpr std::size_t FINDEN_GROESSE = 3568;
// In the data directory (the working directory).
constexpr const char* SUCHFELDER_DATEI = "ZEPSuche.dat";

// One field of the file: name, offset, size in bytes and the member it maps to. Text fields are
// NUL-terminated in the file, so they hold at most groesse - 1 characters.
struct FindenFeld {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
    std::variant<std::string FINDEN::*, int FINDEN::*> feld;
};

// Every field in stored order.
std::span<const FindenFeld> FindenFelder();

// The 3568 bytes of the record: texts in Windows-1252 cut to their field, integers 32-bit
// little-endian, unused bytes zero.
std::string FindenKodieren(const FINDEN& f);
// Reads the record; missing bytes read as zero, bytes beyond the record are ignored.
FINDEN FindenDekodieren(std::string_view bytes);

// The record of an installation without "ZEPSuche.dat": the preselected fields of each family,
// every connector 0, every term empty.
FINDEN FindenVorgaben();

// Reads "ZEPSuche.dat" into finden, or sets the defaults when the file does not exist.
void InitSuchfelder();
// Writes finden to "ZEPSuche.dat"; returns 1, or 0 when the file could not be written (the
// search itself does not depend on it, so nothing is reported).
int SaveSuchfelder();
// Start-up: InitSuchfelder, then the tree selection of the customer window starts at the kinds
// (Gruppe "Art", Art empty).
void FindenLaden();

// The families that have a search dialog. ArtikelAW is the article search that takes an article
// into a document position; it searches one condition and keeps it in its own fields.
enum class SuchFamilie { Kunde, Rechnung, Artikel, ArtikelAW, Buchung, Mahnung, Gutschein, Behandlung };

// What a family's dialog shows and where it keeps its search in FINDEN.
struct SuchFamilieDaten {
    const char* titel;
    std::vector<std::string> felder; // the field list, as the user sees it
    // Result list: column titles and widths, the two hidden key columns included. Column 1 holds
    // the record key; a further hidden column may hold the customer key (documents, dunning
    // letters, vouchers).
    std::vector<std::string> koepfe;
    std::vector<int> breiten;
    int kundenSpalte; // column of ID_K, or -1
    int bedingungen;  // 2, or 1 where the dialog has no connector and second condition
    // The family's fields in FINDEN. The vouchers have no block in the file: their search is
    // remembered while the program runs (all nullptr). ArtikelAW keeps one condition only
    // (begriff2, feld2 and verk nullptr).
    std::string FINDEN::*begriff1;
    std::string FINDEN::*begriff2;
    int FINDEN::*feld1;
    int FINDEN::*feld2;
    int FINDEN::*verk;
};

const SuchFamilieDaten& SucheDaten(SuchFamilie familie);
// The German label under which the dialog offers a search field ("E_Mail" as "E-Mail", "EANNr"
// as "EAN-Nr."); the field keeps its name in the query.
std::string SuchFeldBeschriftung(const std::string& feld);

// The field lists of the drop-downs.
const std::vector<std::string>& SetKundeFelder();
const std::vector<std::string>& SetRechnungFelder();
const std::vector<std::string>& SetArtikelFelder();
const std::vector<std::string>& SetBuchungFelder();
const std::vector<std::string>& SetMahnungFelder();
const std::vector<std::string>& SetGutscheinFelder();
const std::vector<std::string>& SetBehandlungFelder();

// The connector list: "  ", "AND", "OR".
const std::vector<std::string>& SuchVerknuepfungen();

// The column behind a field label of the family's list: "Firma/Name" is Firma, "Zusatz/Vorname"
// is FirmaZusatz, in the treatment family "ü" becomes "ue". A label that is not in the family's
// list gives an empty text, so no user text ever becomes a column name.
std::string SuchSpalte(SuchFamilie familie, const std::string& feld);

// The WHERE condition for two columns (already checked names) and the user's terms. A connector
// containing "OR" or "AND" joins both conditions, anything else uses the first one only. exakt
// compares whole values instead of ZEPLIKE. Terms are quoted.
std::string SuchBedingung(const std::string& spalte1, const std::string& begriff1, const std::string& verk,
                          const std::string& spalte2, const std::string& begriff2, int exakt);

// "%i Datensatz wurde gefunden!" below 2, else "%i Datensätze wurden gefunden!".
std::string TrefferText(int anzahl);

// The queries of the families: clear the result list and fill it with the rows that match.
// feld1 and feld2 are labels of the family's field list, verk the connector text. Return 1;
// 0 when a field label is not in the list (the list stays empty, no statement runs).
int KundeFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt);
int RechnungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                   const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt);
int ArtikelFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                  const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt);
// Bookings of one fiscal year only: jahr is the year chosen in the cash book ("2015"); empty
// searches every year.
int BuchungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                  const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt,
                  const std::string& jahr);
int MahnungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                  const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt);
int GutscheinFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                    const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt);
int BehandlungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                     const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt);

// Gives a result list the family's column titles and widths (and empties it).
void SuchListeAnlegen(SuchFamilie familie, ListGrid& liste);

// The inputs of a search dialog: list indices of the fields and the connector, and the terms.
struct SucheForm {
    int Feld1 = 0;
    std::string Begriff1;
    int Verk = 0;
    int Feld2 = 0;
    std::string Begriff2;
};

// Opening a dialog: the family's remembered fields and terms; the connector starts empty.
// Indices outside the field list (a damaged file) fall back to the first field.
SucheForm SucheOeffnen(SuchFamilie familie);

// Whether the second field and term take part (connector "AND" or "OR").
bool SucheZweiteBedingung(int verk);

// "&Suchen": stores the inputs in finden, writes "ZEPSuche.dat", prepares the result list
// (titles, widths) and runs the family's query. jahr is used by the bookings only. Returns the
// number of rows found; the count text is TrefferText of it.
int SucheAusfuehren(SuchFamilie familie, const SucheForm& form, ListGrid& liste,
                    const std::string& jahr = {});

// The keys of a result row.
struct SuchTreffer {
    int id = 0;   // the record key (column 1)
    int id_k = 0; // the address of a document, dunning letter or voucher, else 0
};

// "&Gehe zu": the keys of the selected row; id 0 when no row is selected.
SuchTreffer SucheGeheZu(SuchFamilie familie, const ListGrid& liste);

} // namespace lumora
