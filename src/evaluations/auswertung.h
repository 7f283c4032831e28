// Turnover of one calendar year: the whole business, one customer, one article, one article group,
// the treatments and the staff members, month by month or ranked per treatment or staff member,
// with the year totals. The window, the list printout and the chart all show one `Auswertung`.
#pragma once

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// The categories of the first list.
inline constexpr const char* AW_FIRMENUMSATZ = "Firmenumsatz";
inline constexpr const char* AW_KUNDENUMSATZ = "Kundenumsatz";
inline constexpr const char* AW_ARTIKELUMSATZ = "Artikelumsatz";
inline constexpr const char* AW_ARTIKELGRUPPEN = "ArtikelGruppen";
inline constexpr const char* AW_BEHANDLUNGSUMSATZ = "Behandlungsumsatz";
inline constexpr const char* AW_MITARBEITERUMSATZ = "Mitarbeiterumsatz";

// The selections of the whole business.
inline constexpr const char* AW_GESAMTUMSATZ = "Gesamtumsatz";
inline constexpr const char* AW_EINNAHMENBERICHT = "Einnahmenbericht";
inline constexpr const char* AW_OFFENE_POSTEN = "Offene Posten (OP)";
inline constexpr const char* AW_INTERNER_UMSATZ = "Interner Umsatz";
inline constexpr const char* AW_LOHN = "Lohn";
inline constexpr const char* AW_MATERIAL = "Material";
// The first selection of the treatments and of the staff: one row per treatment or staff member.
inline constexpr const char* AW_JE_BEHANDLUNG = "Alle Behandlungen";
inline constexpr const char* AW_JE_MITARBEITER = "Alle Mitarbeiter";
// The row of invoices without a staff member in the ranking.
inline constexpr const char* AW_OHNE_MITARBEITER = "(ohne Mitarbeiter)";

inline constexpr const char* AW_JAHR_UNGUELTIG = "Bitte geben Sie ein Jahr zwischen 1900 und 2999 ein.";

const std::vector<std::string>& AuswertungsKategorien();

// The entries of the second list for a category, the first one to be selected. Customers and
// articles as "%s - %s \t%s" (key, number, name), whose leading key selects the record.
std::vector<std::string> AuswertungsAuswahl(const std::string& kategorie);

// One row: a month ("01.2025") or a treatment or staff member. Amounts in cents.
struct AuswertungsZeile {
    std::string Bezeichnung;
    long long Anzahl = 0; // documents, or the whole units of the positions
    long long Netto = 0, Brutto = 0, Gezahlt = 0, Offen = 0;
};

struct Auswertung {
    std::string Kategorie, Auswahl, Jahr;
    // Document rows carry paid and open amounts; position rows leave them empty.
    bool Belege = true;
    // Twelve month rows, or one row per treatment or staff member (largest gross first).
    bool Monate = true;
    std::vector<AuswertungsZeile> Zeilen;
    AuswertungsZeile Summe;
    // The title of the row column: "Monat", "Behandlung" or "Mitarbeiter".
    std::string Spaltentitel() const;
};

// The grouped statement of a category, selection and year (four digits), one result row per month
// or per treatment or staff member: the row's name, its count (documents, or quantities in
// hundredths) and its amounts in cents (net, gross, and for documents paid and open). Empty for a
// selection the category does not know.
std::string AuswertungAbfrage(const std::string& kategorie, const std::string& auswahl, const std::string& jahr);

// Reads the evaluation. The year is checked first (message, nothing read, empty result); a year
// without data gives twelve empty months with zero totals.
Auswertung AuswertungLesen(const std::string& kategorie, const std::string& auswahl, const std::string& jahr);

// The columns of the evaluation grid (0 and 1 hidden keys: the row number).
enum AWSpalte {
    AW_NR = 1,
    AW_MONAT = 2,
    AW_ANZAHL = 3,
    AW_NETTO = 4,
    AW_BRUTTO = 5,
    AW_GEZAHLT = 6,
    AW_OFFEN = 7,
    AW_SPALTEN = 8
};

void AuswertungListeAnlegen(ListGrid& grid);
// Shows the evaluation in the grid; amounts with decimal comma, paid and open empty for positions.
void AddAllAuswertungenInList(ListGrid& grid, const Auswertung& a);

// The five year totals as shown: count "%i", amounts with decimal comma (paid and open empty for
// positions).
struct AuswertungsSummen {
    std::string Anzahl, Netto, Brutto, Gezahlt, Offen;
};
AuswertungsSummen Auswertungen_GesamtWert(const Auswertung& a);

// An amount in cents as the window and the printout show it ("1234,50").
std::string CentZuAnzeige(long long cent);

} // namespace lumora
