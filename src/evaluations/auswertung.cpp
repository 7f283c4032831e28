/*
 * Builds yearly turnover evaluations from the database, either by month or by name.
 * AuswertungsKategorien and AuswertungsAuswahl provide the choices, and AuswertungAbfrage turns
 * category, choice and year into one grouped SQL query. AuswertungLesen checks the year, creates
 * twelve month rows when grouping by month, runs the query and maps its columns by position into
 * cent integers. It then sorts rows grouped by name and totals all rows. Belege marks document
 * queries, which add paid and open columns, as opposed to position queries. The list and sum
 * functions turn the cents into display amounts and leave those two columns empty for position
 * evaluations.
 */
#include "evaluations/auswertung.h"

#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "data/datenbank.h"

#include <algorithm>

namespace lumora {

namespace {

// Amounts are summed in whole cents inside SQLite: a sum of a million stored "%.2f" texts as
// doubles could drift by a cent, a sum of integers cannot.
std::string cent(const std::string& spalte) {
    // Rounds to whole cents before casting, e.g. a stored "19.99" times 100 is just below 1999 and
    // round makes it 1999.
    return "CAST(round(" + spalte + "*100) AS INTEGER)";
}

// What a document row adds: one document, net, gross, paid, and the rest unless it was written
// off as cash discount. The first column names the row (month or staff member).
std::string belegSpalten(const std::string& gruppe) {
    // Column order is Gruppe, Anzahl, Netto, Brutto, Zahlung, Rest, and AuswertungLesen reads them
    // by index 1 to 5; a rest written off as cash discount adds 0.
    return "SELECT " + gruppe + " AS 'Gruppe',COUNT(*) AS 'Anzahl',SUM(" + cent("Netto") + ") AS 'Netto',SUM(" +
           cent("Brutto") + ") AS 'Brutto',SUM(" + cent("Zahlung") + ") AS 'Zahlung',SUM(CASE WHEN " +
           "Rest_Skonto=='1' THEN 0 ELSE " + cent("Rest") + " END) AS 'Rest' FROM tblRechnung ";
}

// What a position row adds: its quantity (in hundredths, whole units are taken per row of the
// evaluation), its net and its net plus VAT. t is the table prefix when a join needs it.
std::string positionsSpalten(const std::string& gruppe, const std::string& t = "") {
    // Only four columns: Abb_Einheit stands in index 1 as the quantity, and the gross is net plus
    // VAT, each rounded to cents separately; paid and open stay zero.
    return "SELECT " + gruppe + " AS 'Gruppe',SUM(" + cent(t + "Abb_Einheit") + ") AS 'Abb_Einheit',SUM(" +
           cent(t + "GesamtNetto") + ") AS 'GesamtNetto',SUM(" + cent(t + "GesamtNetto") + "+" + cent(t + "MwSt") +
           ") AS 'Brutto' ";
}

constexpr const char* RECHNUNGEN = "(Art=='Rechnung' OR Art=='Interne-Rechnung')";
constexpr const char* LOHN = "(Vorgangsart=='Rechnung' AND Art=='Lohn')";

bool jahrGueltig(const std::string& jahr) {
    // Exactly four ASCII digits between 1900 and 2999, so "24" or "20a4" is refused before the
    // year goes into a LIKE pattern.
    if (jahr.size() != 4 || !std::all_of(jahr.begin(), jahr.end(), [](char z) { return z >= '0' && z <= '9'; }))
        return false;
    const int j = AtoI(jahr);
    return j >= 1900 && j <= 2999;
}

bool istKategorie(const std::string& k, const char* name) {
    return k == name;
}

std::string einzeilig(std::string text) {
    // CRLF is replaced first so it becomes one space, not two.
    StrReplace(text, "\r\n", " ");
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

} // namespace

const std::vector<std::string>& AuswertungsKategorien() {
    // The order here is the order the category list shows.
    static const std::vector<std::string> k = {AW_FIRMENUMSATZ,   AW_KUNDENUMSATZ,      AW_ARTIKELUMSATZ,
                                               AW_ARTIKELGRUPPEN, AW_BEHANDLUNGSUMSATZ, AW_MITARBEITERUMSATZ};
    return k;
}

std::vector<std::string> AuswertungsAuswahl(const std::string& kategorie) {
    std::vector<std::string> liste;
    // Every kind of the business's turnover is offered whichever category was chosen before.
    if (istKategorie(kategorie, AW_FIRMENUMSATZ))
        return {AW_GESAMTUMSATZ, AW_EINNAHMENBERICHT, AW_OFFENE_POSTEN, AW_INTERNER_UMSATZ, AW_LOHN, AW_MATERIAL};
    auto eintraege = [&](const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        // Rows from 1 to nrow; with three columns an entry starts with the id, which
        // AuswertungAbfrage reads back with AtoI, e.g. "17 - K100 \tname".
        for (int r = 1; r <= e.nrow; ++r)
            liste.push_back(e.ncolumn >= 3 ? Format("%s - %s \t%s", e.Feld(r, 0).c_str(), e.Feld(r, 1).c_str(),
                                                    e.Feld(r, 2).c_str())
                                           : e.Feld(r, 0));
    };
    if (istKategorie(kategorie, AW_KUNDENUMSATZ))
        eintraege("SELECT ID_K AS 'ID_K',Nummer AS 'Nummer',Firma AS 'Firma' FROM tblKunde  WHERE Art=='Kunde';");
    else if (istKategorie(kategorie, AW_ARTIKELUMSATZ))
        eintraege("SELECT ID_A AS 'ID_A',Nummer AS 'Nummer',Bezeichnung AS 'Bezeichnung' FROM tblArtikel;");
    else if (istKategorie(kategorie, AW_ARTIKELGRUPPEN))
        eintraege("SELECT Gruppe FROM tblArtikel WHERE Art!='Text' GROUP BY Gruppe;");
    else if (istKategorie(kategorie, AW_BEHANDLUNGSUMSATZ)) {
        // The per-treatment entry comes first, then each distinct non-empty description of a
        // "Lohn" invoice position.
        liste.push_back(AW_JE_BEHANDLUNG);
        eintraege(Format("SELECT Bezeichnung FROM tblPosition WHERE %s AND ifnull(Bezeichnung,'')!='' GROUP BY "
                         "Bezeichnung;",
                         LOHN));
    } else if (istKategorie(kategorie, AW_MITARBEITERUMSATZ)) {
        liste.push_back(AW_JE_MITARBEITER);
        eintraege(Format("SELECT Mitarbeiter FROM tblRechnung WHERE %s AND ifnull(Mitarbeiter,'')!='' GROUP BY "
                         "Mitarbeiter;",
                         RECHNUNGEN));
    }
    return liste;
}

std::string Auswertung::Spaltentitel() const {
    // Rows grouped by name are headed by the staff member or the treatment.
    if (Monate)
        return "Monat";
    return Kategorie == AW_MITARBEITERUMSATZ ? "Mitarbeiter" : "Behandlung";
}

std::string AuswertungAbfrage(const std::string& kategorie, const std::string& auswahl, const std::string& jahr) {
    // The pattern matches any date ending in the year, e.g. "%2024" matches "05.03.2024".
    const std::string muster = Q("%" + jahr);
    // Characters 4 and 5, counted from 1, hold the month: "05.03.2024" gives "03".
    const std::string monat = "substr(Datum,4,2)", posMonat = "substr(Vorgangsdatum,4,2)";
    if (istKategorie(kategorie, AW_FIRMENUMSATZ)) {
        if (auswahl == AW_GESAMTUMSATZ)
            return belegSpalten(monat) +
                   Format("WHERE (%s AND Datum LIKE '%s') GROUP BY 1;", RECHNUNGEN, muster.c_str());
        // Income by the day it came in: settled invoices, also those whose rest was written off as
        // cash discount, in the month of their payment date.
        if (auswahl == AW_EINNAHMENBERICHT)
            return belegSpalten("substr(Bez_Datum,4,2)") +
                   Format("WHERE (%s AND ((Rest+0)==0.00 OR Rest_Skonto=='1') AND Bez_Datum LIKE '%s') GROUP "
                          "BY 1;",
                          RECHNUNGEN, muster.c_str());
        // Open items: invoices with a positive rest not written off, grouped by invoice month.
        if (auswahl == AW_OFFENE_POSTEN)
            return belegSpalten(monat) + Format("WHERE (%s AND (Rest+0)>0.00 AND Rest_Skonto!='1' AND Datum LIKE '%s') "
                                                "GROUP BY 1;",
                                                RECHNUNGEN, muster.c_str());
        if (auswahl == AW_INTERNER_UMSATZ)
            return belegSpalten(monat) +
                   Format("WHERE (Art=='Interne-Rechnung' AND Datum LIKE '%s') GROUP BY 1;", muster.c_str());
        // The choice text itself is compared with the position's Art.
        if (auswahl == AW_LOHN || auswahl == AW_MATERIAL)
            return positionsSpalten(posMonat) + Format("FROM tblPosition WHERE (Vorgangsart=='Rechnung' AND "
                                                       "Art=='%s' AND Vorgangsdatum LIKE '%s') "
                                                       "GROUP BY 1;",
                                                       auswahl.c_str(), muster.c_str());
        // An unknown choice gives no query, so the month rows stay at zero.
        return {};
    }
    if (istKategorie(kategorie, AW_KUNDENUMSATZ))
        return belegSpalten(monat) + Format("WHERE (%s AND ID_K==%i AND Datum LIKE '%s') GROUP BY 1;", RECHNUNGEN,
                                            AtoI(auswahl), muster.c_str());
    if (istKategorie(kategorie, AW_ARTIKELUMSATZ))
        return positionsSpalten(posMonat) +
               Format("FROM tblPosition WHERE ((Vorgangsart=='Rechnung' OR Vorgangsart=='Interne-Rechnung') AND "
                      "ID_A==%i AND Vorgangsdatum LIKE '%s') GROUP BY 1;",
                      AtoI(auswahl), muster.c_str());
    if (istKategorie(kategorie, AW_ARTIKELGRUPPEN))
        return positionsSpalten("substr(tblPosition.Vorgangsdatum,4,2)", "tblPosition.") +
               Format("FROM tblPosition,tblArtikel WHERE ((tblPosition.ID_A==tblArtikel.ID_A AND "
                      "tblArtikel.Gruppe=='%s') AND (tblPosition.Vorgangsart=='Rechnung' OR "
                      "tblPosition.Vorgangsart=='Garantie-Rechnung' OR "
                      "tblPosition.Vorgangsart=='Interne-Rechnung') "
                      "AND tblPosition.Vorgangsdatum LIKE '%s') GROUP BY 1;",
                      Q(auswahl).c_str(), muster.c_str());
    // Treatments are the invoices' positions of kind "Lohn", named by their description.
    if (istKategorie(kategorie, AW_BEHANDLUNGSUMSATZ)) {
        if (auswahl == AW_JE_BEHANDLUNG)
            return positionsSpalten("Bezeichnung") +
                   Format("FROM tblPosition WHERE (%s AND Vorgangsdatum LIKE '%s') GROUP BY 1;", LOHN, muster.c_str());
        return positionsSpalten(posMonat) + Format("FROM tblPosition WHERE (%s AND Bezeichnung=='%s' AND "
                                                   "Vorgangsdatum LIKE '%s') GROUP BY 1;",
                                                   LOHN, Q(auswahl).c_str(), muster.c_str());
    }
    // Staff members: the invoices by the document's staff member.
    if (istKategorie(kategorie, AW_MITARBEITERUMSATZ)) {
        if (auswahl == AW_JE_MITARBEITER)
            return belegSpalten("ifnull(Mitarbeiter,'')") +
                   Format("WHERE (%s AND Datum LIKE '%s') GROUP BY 1;", RECHNUNGEN, muster.c_str());
        return belegSpalten(monat) + Format("WHERE (%s AND Mitarbeiter=='%s' AND Datum LIKE '%s') GROUP BY 1;",
                                            RECHNUNGEN, Q(auswahl).c_str(), muster.c_str());
    }
    return {};
}

Auswertung AuswertungLesen(const std::string& kategorie, const std::string& auswahl, const std::string& jahr) {
    Auswertung a;
    a.Kategorie = kategorie;
    a.Auswahl = auswahl;
    a.Jahr = jahr;
    // These choices are built with positionsSpalten, which has no paid or open columns.
    const bool positionen =
        (istKategorie(kategorie, AW_FIRMENUMSATZ) && (auswahl == AW_LOHN || auswahl == AW_MATERIAL)) ||
        istKategorie(kategorie, AW_ARTIKELUMSATZ) || istKategorie(kategorie, AW_ARTIKELGRUPPEN) ||
        istKategorie(kategorie, AW_BEHANDLUNGSUMSATZ);
    a.Belege = !positionen;
    // Only per-treatment and per-staff choices are grouped by name; all others are grouped by
    // month.
    a.Monate = !((istKategorie(kategorie, AW_BEHANDLUNGSUMSATZ) && auswahl == AW_JE_BEHANDLUNG) ||
                 (istKategorie(kategorie, AW_MITARBEITERUMSATZ) && auswahl == AW_JE_MITARBEITER));
    // An invalid year shows the message and returns with an empty Jahr and no rows, since the
    // month rows are not yet built.
    if (!jahrGueltig(jahr)) {
        ZEPMBox(AW_JAHR_UNGUELTIG, MB_FEHLER);
        a.Jahr.clear();
        return a;
    }
    if (a.Monate)
        for (int m = 1; m <= 12; ++m)
            a.Zeilen.push_back({Format("%.2i.%s", m, jahr.c_str())});

    const std::string sql = AuswertungAbfrage(kategorie, auswahl, jahr);
    Ergebnis e;
    if (!sql.empty())
        ZEP_sqlite_get_table(dBase, sql, e);
    for (int r = 1; r <= e.nrow; ++r) {
        AuswertungsZeile z;
        // Position quantities come in hundredths and are truncated to whole units, e.g. 250 (2.5
        // units) gives 2.
        z.Anzahl = positionen ? AtoLL(e.Feld(r, 1)) / 100 : AtoLL(e.Feld(r, 1));
        z.Netto = AtoLL(e.Feld(r, 2));
        z.Brutto = AtoLL(e.Feld(r, 3));
        if (!positionen) {
            z.Gezahlt = AtoLL(e.Feld(r, 4));
            z.Offen = AtoLL(e.Feld(r, 5));
        }
        if (a.Monate) {
            // The month is the number at characters 4-5 of the date; a date of another form has none.
            const std::string& m = e.Feld(r, 0);
            // Only a group value of exactly two characters counts as a month; anything else
            // becomes 0 and the row is skipped.
            const int monat = m.size() == 2 ? AtoI(m) : 0;
            if (monat < 1 || monat > 12)
                continue;
            // Keeps the prebuilt month label and overwrites only the amounts.
            z.Bezeichnung = a.Zeilen[static_cast<std::size_t>(monat - 1)].Bezeichnung;
            a.Zeilen[static_cast<std::size_t>(monat - 1)] = z;
        } else {
            // Multi-line descriptions are flattened so each fits one grid row.
            z.Bezeichnung = einzeilig(e.Feld(r, 0));
            if (z.Bezeichnung.empty())
                z.Bezeichnung =
                    istKategorie(kategorie, AW_MITARBEITERUMSATZ) ? AW_OHNE_MITARBEITER : "(ohne Bezeichnung)";
            a.Zeilen.push_back(std::move(z));
        }
    }
    if (!a.Monate)
        std::stable_sort(a.Zeilen.begin(), a.Zeilen.end(), [](const AuswertungsZeile& x, const AuswertungsZeile& y) {
            // Highest gross first, ties ordered by name.
            return x.Brutto != y.Brutto ? x.Brutto > y.Brutto : x.Bezeichnung < y.Bezeichnung;
        });
    // The totals are summed from the rows, so skipped result rows are not counted.
    for (const auto& z : a.Zeilen) {
        a.Summe.Anzahl += z.Anzahl;
        a.Summe.Netto += z.Netto;
        a.Summe.Brutto += z.Brutto;
        a.Summe.Gezahlt += z.Gezahlt;
        a.Summe.Offen += z.Offen;
    }
    return a;
}

std::string CentZuAnzeige(long long cent) {
    // Cents are divided back to an amount for GeldText, e.g. 1999 gives 19.99.
    return BetragZuAnzeige(GeldText(static_cast<double>(cent) / 100.0));
}

void AuswertungListeAnlegen(ListGrid& grid) {
    grid.Anlegen(AW_SPALTEN);
    grid.KopfSetzen({"", "", "Monat", "Anzahl", "Netto", "Brutto", "Gezahlt", "Offen"});
    // The two key columns are hidden with width 0.
    grid.BreitenSetzen({0, 0, 160, 80, 110, 110, 110, 110});
}

void AddAllAuswertungenInList(ListGrid& grid, const Auswertung& a) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    // Header and widths are reset only when the title changes; name rows get the wider 260 column.
    if (grid.Kopf(AW_MONAT) != a.Spaltentitel()) {
        grid.KopfSetzen({"", "", a.Spaltentitel(), "Anzahl", "Netto", "Brutto", "Gezahlt", "Offen"});
        grid.BreitenSetzen({0, 0, a.Monate ? 160 : 260, 80, 110, 110, 110, 110});
    }
    int nr = 0;
    for (const auto& z : a.Zeilen) {
        // The key is the 1-based row number, written to both hidden columns.
        const std::string schluessel = Format("%i", ++nr);
        grid.ZeileAnhaengen({schluessel, schluessel, z.Bezeichnung, Format("%lli", z.Anzahl), CentZuAnzeige(z.Netto),
                             CentZuAnzeige(z.Brutto), a.Belege ? CentZuAnzeige(z.Gezahlt) : "",
                             a.Belege ? CentZuAnzeige(z.Offen) : ""});
    }
}

AuswertungsSummen Auswertungen_GesamtWert(const Auswertung& a) {
    AuswertungsSummen s;
    s.Anzahl = Format("%lli", a.Summe.Anzahl);
    s.Netto = CentZuAnzeige(a.Summe.Netto);
    s.Brutto = CentZuAnzeige(a.Summe.Brutto);
    // Position evaluations leave paid and open unset.
    if (a.Belege) {
        s.Gezahlt = CentZuAnzeige(a.Summe.Gezahlt);
        s.Offen = CentZuAnzeige(a.Summe.Offen);
    }
    return s;
}

} // namespace lumora
