// The open items: closed invoices and credit notes whose open amount is still positive and not
// written off, listed in four modes with their dunning level as of today, and the commands of the
// open-items window that work on a list row.
#pragma once

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// The list modes; the window offers the first three, the list also knows the order book.
inline constexpr const char* OP_RAB = "Rechnungsausgangsbuch (RAB)";
inline constexpr const char* OP_FORDERUNGEN = "Offene Posten (OP) (Forderungen)";
inline constexpr const char* OP_VERBINDLICHKEITEN = "Offene Posten (OP) (Verbindlichkeiten)";
inline constexpr const char* OP_BAB = "Bestellungsausgangsbuch (BAB)";
// The modes in the order the window offers them; OP_FORDERUNGEN is preselected.
const std::vector<std::string>& OffenePostenModi();

// The columns of the open-items grid.
enum OPSpalte {
    OP_ID_R = 1,
    OP_NUMMER = 2,
    OP_ART = 3,
    OP_DATUM = 4,
    OP_KUNDENNR = 5,
    OP_KUNDE = 6,
    OP_MSTUFE = 7,
    OP_NETTO = 8,
    OP_BRUTTO = 9,
    OP_BEZAHLT = 10,
    OP_BEZ_DATUM = 11,
    OP_ZAHLUNGSWEISE = 12,
    OP_ID_K = 13,
    OP_GEMAHNT = 14,
    OP_SPALTEN = 15,
};

// The statement of a mode for the period von..bis (dd.mm.yyyy, compared as Sort_Datum integers);
// empty for an unknown mode. Each row carries Rest and Rest_Skonto after the listed columns.
std::string OffenePostenAbfrage(const std::string& modus, const std::string& von, const std::string& bis);

// Headers and widths of the grid.
void OffenePostenListeAnlegen(ListGrid& grid);

// Fills the grid with the rows of the mode and period, amounts in the list form (decimal comma).
// Column 7 shows the dunning level of every row that is still open (a positive open amount not
// written off), also of a partly paid one; a settled row shows none.
void AddAllOPInList(ListGrid& grid, const std::string& modus, const std::string& von, const std::string& bis);

// The dunning level 0 to 3 of an item dated datum (dd.mm.yyyy) as of today by the settings
// Mahntage1..3 (days after the invoice date at which levels 1, 2, 3 begin); 0 for an unreadable
// date.
int SetMahnStufeForOP(const std::string& datum);

// The sums of "Netto" and "Brutto" of all rows, in the stored form ("%.2f"), added in cents.
struct OPSummen {
    std::string Netto, Brutto;
};
OPSummen OP_GesamtWert(const ListGrid& grid);

// An open invoice as the open items show it, with its dunning level as of today.
struct OffeneRechnung {
    int ID_R = 0, ID_K = 0;
    std::string Nummer, Art, Datum, Brutto, Zahlung, Rest;
    int MahnStufe = 0;
};
// The invoices a dunning letter may claim: exactly the rows "Offene Posten (OP) (Forderungen)"
// lists over all dates (closed, positive open amount, not written off), of one address (id_k > 0)
// or of all, oldest first. Level 0 is an item still below the first threshold (a reminder).
std::vector<OffeneRechnung> UeberfaelligeRechnungen(int id_k = 0);

// The commands on the selected row. Each shows its message and returns 0 when it cannot run.
// "Zahlung ERFASSEN": the row's document when it is not paid yet.
int OPZahlungErfassenPruefen(const ListGrid& grid);
// "Die gewählte Rechnung MAHNEN" and "Gehe z.d. Vorgang": the row's document.
int OPRechnungGewaehlt(const ListGrid& grid);

} // namespace lumora
