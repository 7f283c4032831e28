/*
 * Turns the open-items modes into SQL statements over tblRechnung, fills the grid from them and
 * gives each row that is still open its dunning level as of today. The sums and the two row
 * commands then read the grid rows back, parsing amounts from the list form. A row is open when
 * its open amount is positive in whole cents and it has no write-off mark. This test is applied in
 * SQL and again on each row, both for the grid and for the overdue invoices that dunning letters
 * draw on.
 */
#include "receivables/offeneposten.h"

#include "base/datum.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"

namespace lumora {

namespace {

// The columns every mode reads: the grid's 15 (Mitarbeiter stands where the level goes), Feld2,
// and the open amount and write-off mark that decide whether a row is still open.
constexpr const char* SPALTEN =
    "SELECT ID_R AS 'ID_R',ID_R AS 'ID_R',Nummer AS 'Nummer',Art AS 'Art',Datum AS 'Datum',KundenNr AS "
    "'KundenNr',Kunde AS 'Kunde',Mitarbeiter AS 'Mitarbeiter',Netto AS 'Netto',Brutto AS 'Brutto',Zahlung AS "
    "'Zahlung',Bez_Datum AS 'Bez_Datum',Zahlungsweise AS 'Zahlungsweise', ID_K AS 'ID_K',Mahnung1 AS "
    "'Mahnung1',Feld2 AS 'Feld2',Rest AS 'Rest',Rest_Skonto AS 'Rest_Skonto' FROM tblRechnung ";
// These are positions in the SPALTEN result, after the grid's 15 columns (0 to 14) and Feld2 at
// 15. They are read only for the open test and never copied into the grid.
constexpr int SPALTE_REST = 16;
constexpr int SPALTE_SKONTO = 17;

// An open item: a positive open amount that was not written off as cash discount.
bool offen(const std::string& rest, const std::string& skonto) {
    // The test is made in whole cents, so an open amount that comes to 0 cents counts as settled.
    // For example, Rest "12.50" with Rest_Skonto "0" is open, and with Rest_Skonto "1" it is not.
    return Cent(AtoF(rest)) > 0 && AtoI(skonto) != 1;
}

int sortDatum(const std::string& datum) { return AtoI(SortDatum(datum)); }

// Amount cells in the list form; the sums read them back.
double betrag(std::string_view zelle) {
    std::string text(zelle);
    return AtoF(KomaZuPunkt(text));
}

} // namespace

const std::vector<std::string>& OffenePostenModi() {
    static const std::vector<std::string> modi = {OP_RAB, OP_FORDERUNGEN, OP_VERBINDLICHKEITEN};
    return modi;
}

// '%Rechnung' is passed as an argument so that its percent sign reaches the LIKE pattern (every
// Art ending in Rechnung) instead of being read by Format. Rest+0 makes the comparison numeric.
std::string OffenePostenAbfrage(const std::string& modus, const std::string& von, const std::string& bis) {
    const int a = sortDatum(von), b = sortDatum(bis);
    if (modus == OP_FORDERUNGEN)
        return SPALTEN + Format("WHERE (Art LIKE '%s' AND Sort_Datum>=%i AND Sort_Datum<=%i  AND (Rest+0)>0.00 AND "
                                "Rest_Skonto!=1 AND Status=='abgeschlossen') ORDER BY Sort_Datum ASC;",
                                "%Rechnung", a, b);
    if (modus == OP_VERBINDLICHKEITEN)
        return SPALTEN + Format("WHERE (Art=='Gutschrift') AND Sort_Datum>=%i AND Sort_Datum<=%i AND (Rest+0)>0.00 AND "
                                "Rest_Skonto!=1 AND Status=='abgeschlossen' ORDER BY Sort_Datum ASC;",
                                a, b);
    // The invoice book lists every closed invoice of the period, paid or not.
    if (modus == OP_RAB)
        return SPALTEN + Format("WHERE Art LIKE '%s' AND Sort_Datum>=%i AND Sort_Datum<=%i AND "
                                "Status=='abgeschlossen' ORDER BY Sort_Datum ASC;",
                                "%Rechnung", a, b);
    // The order book has neither a status condition nor an open-amount condition.
    if (modus == OP_BAB)
        return SPALTEN + Format("WHERE Art=='Bestellung' AND Sort_Datum>=%i AND Sort_Datum<=%i ORDER BY Sort_Datum ASC;",
                                a, b);
    // An unknown mode gives no statement, and AddAllOPInList then leaves the grid empty.
    return {};
}

void OffenePostenListeAnlegen(ListGrid& grid) {
    grid.Anlegen(OP_SPALTEN);
    grid.KopfSetzen({"", "", "Nummer", "Art", "Datum", "KundenNr.", "Kunde", "M-Stufe", "Netto", "Brutto", "Bezahlt",
                     "am", "Zahlungsweise", "", "Gemahnt am (M-St)"});
    // Width 0 hides the two key columns 0 and 1 and the customer key in column 13.
    grid.BreitenSetzen({0, 0, 90, 80, 80, 80, 200, 60, 80, 80, 80, 80, 110, 0, 130});
}

int SetMahnStufeForOP(const std::string& datum) {
    const DatumZeit rechnung = DatumSYS(datum);
    // An unreadable date gives a zero year, and so level 0.
    if (rechnung.wYear == 0)
        return 0;
    const int heute = AtoI(SortDatumText(HeuteLokal()));
    auto schwelle = [&](const std::string& tage) { return AtoI(SortDatumText(PlusTageST(rechnung, AtoI(tage)))); };
    // Thresholds are tried from the highest down, so the highest one reached wins. With Mahntage
    // 14, 28 and 42, an invoice of 01.03. is level 1 from 15.03., level 2 from 29.03. and level 3
    // from 12.04.
    if (heute >= schwelle(Einstellungen.Mahntage3))
        return 3;
    if (heute >= schwelle(Einstellungen.Mahntage2))
        return 2;
    if (heute >= schwelle(Einstellungen.Mahntage1))
        return 1;
    return 0;
}

void AddAllOPInList(ListGrid& grid, const std::string& modus, const std::string& von, const std::string& bis) {
    const std::string sql = OffenePostenAbfrage(modus, von, bis);
    ListGrid::Stapel stapel(grid);
    // The grid is cleared before the empty-statement check, so an unknown mode shows an empty list
    // instead of the previous rows.
    grid.Leeren();
    if (sql.empty())
        return;
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    std::vector<std::string> zeile(OP_SPALTEN);
    // The loop runs from 1 to nrow because row 0 of the result holds the column names. Rows
    // without a positive key are skipped.
    for (int r = 1; r <= e.nrow; ++r) {
        if (AtoI(e.Feld(r, 0)) <= 0)
            continue;
        // Only the first 15 columns go into the row. Every cell is overwritten, so reusing zeile
        // across rows carries nothing over.
        for (int s = 0; s < OP_SPALTEN; ++s)
            zeile[static_cast<std::size_t>(s)] = e.Feld(r, s);
        // Stored amounts such as "12.50" are turned into the list form, which betrag reads back
        // later.
        for (int s : {OP_NETTO, OP_BRUTTO, OP_BEZAHLT})
            zeile[static_cast<std::size_t>(s)] = ListenBetrag(zeile[static_cast<std::size_t>(s)]);
        // The level belongs to every item still open, partly paid or not; a settled one has none.
        zeile[OP_MSTUFE] =
            offen(e.Feld(r, SPALTE_REST), e.Feld(r, SPALTE_SKONTO)) ? Format("%i", SetMahnStufeForOP(e.Feld(r, OP_DATUM)))
                                                                    : std::string();
        grid.ZeileAnhaengen(zeile);
    }
}

OPSummen OP_GesamtWert(const ListGrid& grid) {
    long long netto = 0, brutto = 0;
    // Each cell is rounded to cents and the cents are summed as integers. Rows "10,10" and "20,20"
    // add up to 3030 cents and give 30.30 with no floating-point drift.
    for (int r = 0; r < grid.Zeilen(); ++r) {
        netto += Cent(betrag(grid.Zelle(r, OP_NETTO)));
        brutto += Cent(betrag(grid.Zelle(r, OP_BRUTTO)));
    }
    return {GeldText(static_cast<double>(netto) / 100.0), GeldText(static_cast<double>(brutto) / 100.0)};
}

std::vector<OffeneRechnung> UeberfaelligeRechnungen(int id_k) {
    // The condition of "Offene Posten (OP) (Forderungen)" without its period.
    std::string sql = Format("SELECT ID_R,ID_K,Nummer,Art,Datum,Brutto,Zahlung,Rest,Rest_Skonto FROM tblRechnung WHERE "
                             "(Art LIKE '%s' AND (Rest+0)>0.00 AND Rest_Skonto!=1 AND Status=='abgeschlossen')",
                             "%Rechnung");
    if (id_k > 0)
        sql += Format(" AND ID_K==%i", id_k);
    // ID_R orders invoices of the same date, so the result order is fixed.
    sql += " ORDER BY Sort_Datum ASC, ID_R ASC;";
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    std::vector<OffeneRechnung> liste;
    for (int r = 1; r <= e.nrow; ++r) {
        // The open test is repeated in cents, which drops rows whose positive text amount comes to
        // zero cents.
        if (!offen(e.Feld(r, 7), e.Feld(r, 8)))
            continue;
        OffeneRechnung o;
        o.ID_R = AtoI(e.Feld(r, 0));
        o.ID_K = AtoI(e.Feld(r, 1));
        o.Nummer = e.Feld(r, 2);
        o.Art = e.Feld(r, 3);
        o.Datum = e.Feld(r, 4);
        o.Brutto = e.Feld(r, 5);
        o.Zahlung = e.Feld(r, 6);
        o.Rest = e.Feld(r, 7);
        // Level 0 rows are kept in the list.
        o.MahnStufe = SetMahnStufeForOP(o.Datum);
        liste.push_back(std::move(o));
    }
    return liste;
}

int OPRechnungGewaehlt(const ListGrid& grid) {
    const int zeile = grid.Auswahl();
    // No selection (-1) and a row whose key cell is not a positive number both count as nothing
    // chosen.
    const int id_r = zeile >= 0 ? AtoI(grid.Zelle(zeile, OP_ID_R)) : 0;
    if (id_r <= 0) {
        ZEPMBox("Bitte markieren Sie eine Rechnung in der Liste.", MB_FEHLER);
        return 0;
    }
    return id_r;
}

int OPZahlungErfassenPruefen(const ListGrid& grid) {
    const int id_r = OPRechnungGewaehlt(grid);
    if (id_r <= 0)
        return 0;
    // OPRechnungGewaehlt returns a key only when a row is selected, so zeile is a valid row here.
    const int zeile = grid.Auswahl();
    // Paid in full or more: nothing left to enter.
    if (Cent(betrag(grid.Zelle(zeile, OP_BRUTTO))) <= Cent(betrag(grid.Zelle(zeile, OP_BEZAHLT)))) {
        ZEPMBox("Diese Rechnung wurde schon bezahlt.\nBitte markieren Sie eine unbezahlte Rechnung in der Liste.",
                MB_FEHLER);
        return 0;
    }
    return id_r;
}

} // namespace lumora
