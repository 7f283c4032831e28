// The evaluations of a year: which rows count in which month, the open and paid amounts, the
// income by payment date, the sums of positions and groups, the ranking of treatments and staff,
// the list page and the chart's data.
#include "evaluations/auswertung.h"
#include "evaluations/auswertungsdruck.h"
#include "evaluations/diagramm.h"

#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"
#include "support/aufzeichnung.h"
#include "support/testumgebung.h"

using namespace lumora;

namespace {

// Fixture shared by every evaluation test: each test starts from the default settings and an
// opened database, and each one ends any print job left running before the base teardown, so print
// state from one test cannot carry into the next.
class Auswertungen : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        // The settings are reset before the database is opened, so every evaluation below reads
        // with the same defaults whatever an earlier test changed.
        Einstellungen = EinstellungenStandard();
        DatenbankOeffnen();
    }
    void TearDown() override {
        // The print job is ended first because the print tests leave one running after
        // AuswertungsDruckBeginnen.
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // An invoice header; rest and write-off as stored by the payment.
    int rechnung(const char* art, const char* datum, const char* netto, const char* brutto, const char* zahlung,
                 const char* rest, const char* skonto = "0", const char* bezDatum = "", int id_k = 1,
                 const char* mitarbeiter = "") {
        // Writes one finished invoice header; amounts and dates are passed through as plain
        // literals with a decimal point, and only the staff name goes through Q, since names such
        // as "Bärbel O'Neill" carry a quote that would otherwise end the SQL string.
        test::Sql(
            Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Netto,Brutto,Zahlung,Rest,Rest_Skonto,Bez_Datum,"
                   "Mitarbeiter,Status) VALUES (%i,'%s','RE','%s','%s','%s','%s','%s','%s','%s','%s',"
                   "'abgeschlossen');",
                   id_k, art, datum, netto, brutto, zahlung, rest, skonto, bezDatum, Q(mitarbeiter).c_str()));
        // Read straight after the insert, while the last inserted id still belongs to this row.
        return static_cast<int>(LetzteEinfuegeId());
    }
    void position(const char* vorgangsart, const char* datum, const char* art, int id_a, const char* menge,
                  const char* netto, const char* mwst, const char* bezeichnung = "Position") {
        // Every position hangs on ID_R 1 and carries its own document kind and date; the position
        // tests insert no matching invoice header, so the evaluations they check must filter by
        // these two fields of the position.
        test::Sql(Format("INSERT INTO tblPosition (ID_R,ID_A,Art,Bezeichnung,Abb_Einheit,GesamtNetto,MwSt,Vorgangsart,"
                         "Vorgangsdatum) VALUES (1,'%i','%s','%s','%s','%s','%s','%s','%s');",
                         id_a, art, Q(bezeichnung).c_str(), menge, netto, mwst, vorgangsart, datum));
    }
    static const AuswertungsZeile& monat(const Auswertung& a, int m) {
        // Months are numbered 1 to 12 and stored at index m - 1; at() throws for evaluations that
        // have no twelve month rows, such as rankings or a rejected year, so a wrong call fails
        // the test instead of reading past the end.
        return a.Zeilen.at(static_cast<std::size_t>(m - 1));
    }
};

TEST_F(Auswertungen, MonatsgrenzenUndBelegarten) {
    rechnung("Rechnung", "01.01.2025", "100.00", "119.00", "119.00", "0.00");
    rechnung("Rechnung", "31.12.2025", "10.00", "11.90", "0.00", "11.90");
    rechnung("Interne-Rechnung", "31.12.2025", "5.00", "5.95", "0.00", "5.95");
    rechnung("Rechnung", "01.01.2026", "1000.00", "1190.00", "0.00", "1190.00");
    rechnung("Rechnung", "31.12.2024", "2000.00", "2380.00", "0.00", "2380.00");
    rechnung("Angebot", "15.06.2025", "50.00", "59.50", "0.00", "59.50");
    rechnung("Gutschrift", "15.06.2025", "50.00", "59.50", "0.00", "59.50");

    // Amounts come back as whole cents, so 119.00 is 11900; only the 2025 invoices of kind
    // Rechnung and Interne-Rechnung are counted, while the quote, the credit note and both
    // neighbouring years are not.
    const Auswertung a = AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2025");
    ASSERT_EQ(a.Zeilen.size(), 12u);
    EXPECT_EQ(monat(a, 1).Bezeichnung, "01.2025");
    EXPECT_EQ(monat(a, 1).Anzahl, 1);
    EXPECT_EQ(monat(a, 1).Brutto, 11900);
    // 31.12. counts in December, both kinds of invoice; 01.01. of the next year nowhere.
    EXPECT_EQ(monat(a, 12).Anzahl, 2);
    // December: 10.00 + 5.00 net gives 1500, and 11.90 + 5.95 gross gives 1785, all of it unpaid
    // and therefore open.
    EXPECT_EQ(monat(a, 12).Netto, 1500);
    EXPECT_EQ(monat(a, 12).Brutto, 1785);
    EXPECT_EQ(monat(a, 12).Offen, 1785);
    EXPECT_EQ(monat(a, 6).Anzahl, 0);
    // One row in January plus two in December; 11900 + 1785 = 13685 gross, of which only the
    // January 11900 is paid.
    EXPECT_EQ(a.Summe.Anzahl, 3);
    EXPECT_EQ(a.Summe.Brutto, 13685);
    EXPECT_EQ(a.Summe.Gezahlt, 11900);

    // Internal revenue counts the internal invoice alone: one row with 5.95, which is 595.
    const Auswertung intern = AuswertungLesen(AW_FIRMENUMSATZ, AW_INTERNER_UMSATZ, "2025");
    EXPECT_EQ(intern.Summe.Anzahl, 1);
    EXPECT_EQ(intern.Summe.Brutto, 595);

    // A year without data: twelve empty months and zero totals.
    const Auswertung leer = AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2019");
    ASSERT_EQ(leer.Zeilen.size(), 12u);
    // The totals as text use a comma as decimal sign and keep two decimals even for zero, while
    // the count has none.
    EXPECT_EQ(Auswertungen_GesamtWert(leer).Anzahl, "0");
    EXPECT_EQ(Auswertungen_GesamtWert(leer).Brutto, "0,00");
}

TEST_F(Auswertungen, AbgeschriebenerRestIstNichtOffen) {
    // Partly paid, rest written off as cash discount: paid counts, the rest is not open.
    rechnung("Rechnung", "10.03.2025", "84.03", "100.00", "97.00", "3.00", "1", "20.03.2025");
    // Partly paid, rest still open.
    rechnung("Rechnung", "11.03.2025", "168.07", "200.00", "50.00", "150.00", "0");
    // Paid is 97.00 + 50.00 = 147.00; open is only the 150.00, because the first invoice's 3.00
    // rest carries the write-off flag "1".
    const Auswertung a = AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2025");
    EXPECT_EQ(monat(a, 3).Anzahl, 2);
    EXPECT_EQ(monat(a, 3).Gezahlt, 14700);
    EXPECT_EQ(monat(a, 3).Offen, 15000);

    // Open items keep only the invoice whose rest is not written off, so one row with 150.00.
    const Auswertung op = AuswertungLesen(AW_FIRMENUMSATZ, AW_OFFENE_POSTEN, "2025");
    EXPECT_EQ(op.Summe.Anzahl, 1);
    EXPECT_EQ(op.Summe.Offen, 15000);

    const AuswertungsSummen s = Auswertungen_GesamtWert(a);
    EXPECT_EQ(s.Anzahl, "2");
    EXPECT_EQ(s.Brutto, "300,00");
    EXPECT_EQ(s.Gezahlt, "147,00");
    EXPECT_EQ(s.Offen, "150,00");
}

TEST_F(Auswertungen, EinnahmenberichtNachZahlungsdatum) {
    // December invoice paid in January: income of January of the payment's year.
    rechnung("Rechnung", "20.12.2024", "100.00", "119.00", "119.00", "0.00", "0", "15.01.2025");
    rechnung("Rechnung", "05.02.2025", "10.00", "11.90", "11.90", "0.00", "0", "28.02.2025");
    // Not settled: no income yet.
    rechnung("Rechnung", "05.02.2025", "10.00", "11.90", "5.00", "6.90", "0", "28.02.2025");
    // Settled with the rest written off: what came in is income.
    rechnung("Rechnung", "06.02.2025", "84.03", "100.00", "97.00", "3.00", "1", "27.02.2025");

    // January holds the 2024 invoice paid on 15.01.2025; February holds 11.90 + 97.00 = 108.90,
    // and the partly paid invoice adds nothing although it has a payment date.
    const Auswertung a = AuswertungLesen(AW_FIRMENUMSATZ, AW_EINNAHMENBERICHT, "2025");
    EXPECT_EQ(monat(a, 1).Anzahl, 1);
    EXPECT_EQ(monat(a, 1).Gezahlt, 11900);
    EXPECT_EQ(monat(a, 2).Anzahl, 2);
    EXPECT_EQ(monat(a, 2).Gezahlt, 10890);
    EXPECT_EQ(monat(a, 2).Offen, 0);
    EXPECT_EQ(monat(a, 12).Anzahl, 0);
    // 2024 shows no income, since the December invoice was paid in 2025.
    EXPECT_EQ(AuswertungLesen(AW_FIRMENUMSATZ, AW_EINNAHMENBERICHT, "2024").Summe.Anzahl, 0);
}

TEST_F(Auswertungen, PositionenUndGruppenSummen) {
    // The doubled quote in the SQL literal stores the group name Men's Care with one apostrophe.
    test::Sql("INSERT INTO tblArtikel (ID_A,Art,Nummer,Bezeichnung,Gruppe) VALUES "
              "(1,'Material','A1','Creme','Pflege'),"
              "(2,'Material','A2','Maske','Pflege'),(3,'Material','A3','Lack','Nägel'),"
              "(4,'Material','A4','Öl','Men''s Care');");
    // Three times 33.33 is exactly 99.99; two half units are one whole.
    for (int i = 0; i < 3; ++i)
        position("Rechnung", "04.05.2025", "Material", 1, "0.50", "33.33", "6.33");
    position("Garantie-Rechnung", "31.05.2025", "Material", 2, "1.00", "10.00", "1.90");
    position("Interne-Rechnung", "01.06.2025", "Material", 2, "2.00", "20.00", "3.80");
    position("Angebot", "04.05.2025", "Material", 1, "9.00", "900.00", "171.00");
    position("Rechnung", "04.05.2025", "Material", 3, "1.00", "7.00", "1.33");
    position("Rechnung", "04.05.2026", "Material", 1, "1.00", "33.33", "6.33");
    position("Rechnung", "07.07.2025", "Lohn", 0, "1.00", "50.00", "9.50", "Gesichtsbehandlung");
    position("Rechnung", "08.07.2025", "Material", 4, "1.00", "12.00", "2.28");

    // May for Pflege is 99.99 of cream plus the 10.00 mask on the warranty invoice; the quote, the
    // nail polish of another group and the 2026 row are left out, and gross adds the tax 3 × 6.33
    // = 18.99 and 1.90.
    const Auswertung g = AuswertungLesen(AW_ARTIKELGRUPPEN, "Pflege", "2025");
    EXPECT_FALSE(g.Belege);
    EXPECT_EQ(monat(g, 5).Anzahl, 2); // 1.50 of cream and 1 mask: 2.50, whole units
    EXPECT_EQ(monat(g, 5).Netto, 10999);
    EXPECT_EQ(monat(g, 5).Brutto, 10999 + 1899 + 190);
    EXPECT_EQ(monat(g, 6).Netto, 2000);
    // Adding June's 20.00 internal invoice gives 109.99 + 20.00 = 129.99.
    EXPECT_EQ(g.Summe.Netto, 12999);
    const AuswertungsSummen s = Auswertungen_GesamtWert(g);
    EXPECT_EQ(s.Netto, "129,99");
    // A group evaluation has no documents (Belege is false), so paid and open stay empty instead
    // of showing zero.
    EXPECT_EQ(s.Gezahlt, "");
    EXPECT_EQ(s.Offen, "");

    // A quote in the selection cannot break the statement.
    EXPECT_EQ(AuswertungLesen(AW_ARTIKELGRUPPEN, "Men's Care", "2025").Summe.Netto, 1200);
    // No message was raised, so the statement with the quoted group name ran through.
    EXPECT_TRUE(meldungen.empty());

    // The selection has the form "ID - number \tname"; article 1 yields only the three 2025
    // invoice rows, 3 × 33.33 = 99.99.
    const Auswertung artikel = AuswertungLesen(AW_ARTIKELUMSATZ, "1 - A1 \tCreme", "2025");
    EXPECT_EQ(artikel.Summe.Netto, 9999);
    const Auswertung material = AuswertungLesen(AW_FIRMENUMSATZ, AW_MATERIAL, "2025");
    // The warranty invoice's 10.00 and the internal invoice's 20.00 are left out here, though the
    // group evaluation above counts them.
    EXPECT_EQ(material.Summe.Netto, 9999 + 700 + 1200); // invoices only
    const Auswertung lohn = AuswertungLesen(AW_FIRMENUMSATZ, AW_LOHN, "2025");
    // The single wage row: 50.00 net plus 9.50 tax is 59.50.
    EXPECT_EQ(monat(lohn, 7).Brutto, 5950);

    // The grid shows what was read.
    ListGrid grid;
    // The columns are laid out before filling; row 4 is May, since grid rows count from zero.
    AuswertungListeAnlegen(grid);
    AddAllAuswertungenInList(grid, g);
    ASSERT_EQ(grid.Zeilen(), 12);
    EXPECT_EQ(grid.Zelle(4, AW_MONAT), "05.2025");
    EXPECT_EQ(grid.Zelle(4, AW_ANZAHL), "2");
    EXPECT_EQ(grid.Zelle(4, AW_NETTO), "109,99");
    EXPECT_EQ(grid.Zelle(4, AW_GEZAHLT), "");
}

TEST_F(Auswertungen, BehandlungenUndMitarbeiterErgebenDieGesamtsummen) {
    position("Rechnung", "03.02.2025", "Lohn", 0, "1.00", "40.00", "7.60", "Maniküre");
    position("Rechnung", "04.02.2025", "Lohn", 0, "2.00", "120.00", "22.80", "Gesichtsbehandlung\r\nmit Maske");
    position("Rechnung", "05.03.2025", "Lohn", 0, "1.00", "40.00", "7.60", "Maniküre");
    position("Angebot", "05.03.2025", "Lohn", 0, "1.00", "999.00", "0.00", "Maniküre");
    position("Rechnung", "05.03.2025", "Material", 0, "1.00", "15.00", "2.85", "Creme");

    // The ranking takes invoiced wage rows only, leaving out the quote and the material row;
    // 120.00 outranks Maniküre's 2 × 40.00, and Maniküre's gross is 2 × 47.60 = 9520.
    const Auswertung je = AuswertungLesen(AW_BEHANDLUNGSUMSATZ, AW_JE_BEHANDLUNG, "2025");
    EXPECT_FALSE(je.Monate);
    ASSERT_EQ(je.Zeilen.size(), 2u);
    EXPECT_EQ(je.Zeilen[0].Bezeichnung, "Gesichtsbehandlung mit Maske"); // largest first, one line
    EXPECT_EQ(je.Zeilen[0].Anzahl, 2);
    EXPECT_EQ(je.Zeilen[1].Bezeichnung, "Maniküre");
    EXPECT_EQ(je.Zeilen[1].Brutto, 9520);
    // The ranking's total equals the wage total of the company revenue, so grouping by treatment
    // neither drops nor doubles any row.
    EXPECT_EQ(je.Summe.Brutto, AuswertungLesen(AW_FIRMENUMSATZ, AW_LOHN, "2025").Summe.Brutto);
    // The list holds the per-treatment entry first, then the two distinct treatment names.
    const auto auswahl = AuswertungsAuswahl(AW_BEHANDLUNGSUMSATZ);
    ASSERT_EQ(auswahl.size(), 3u);
    EXPECT_EQ(auswahl[0], AW_JE_BEHANDLUNG);
    const Auswertung manikuere = AuswertungLesen(AW_BEHANDLUNGSUMSATZ, "Maniküre", "2025");
    // A single treatment is read per month again, unlike the ranking above.
    EXPECT_TRUE(manikuere.Monate);
    EXPECT_EQ(monat(manikuere, 2).Netto, 4000);
    EXPECT_EQ(monat(manikuere, 3).Netto, 4000);

    rechnung("Rechnung", "03.02.2025", "40.00", "47.60", "47.60", "0.00", "0", "03.02.2025", 1, "Anna Weiß");
    rechnung("Rechnung", "04.02.2025", "120.00", "142.80", "0.00", "142.80", "0", "", 1, "Bärbel O'Neill");
    rechnung("Interne-Rechnung", "05.03.2025", "40.00", "47.60", "47.60", "0.00", "0", "05.03.2025", 1, "Anna Weiß");
    rechnung("Rechnung", "06.03.2025", "10.00", "11.90", "0.00", "11.90");
    // Ordered by gross: Bärbel 142.80, Anna 2 × 47.60 = 95.20 including her internal invoice, and
    // the unnamed invoice's 11.90 under the no-staff label.
    const Auswertung ma = AuswertungLesen(AW_MITARBEITERUMSATZ, AW_JE_MITARBEITER, "2025");
    ASSERT_EQ(ma.Zeilen.size(), 3u);
    EXPECT_EQ(ma.Zeilen[0].Bezeichnung, "Bärbel O'Neill");
    EXPECT_EQ(ma.Zeilen[0].Offen, 14280);
    EXPECT_EQ(ma.Zeilen[1].Bezeichnung, "Anna Weiß");
    EXPECT_EQ(ma.Zeilen[1].Anzahl, 2);
    EXPECT_EQ(ma.Zeilen[2].Bezeichnung, AW_OHNE_MITARBEITER);
    const Auswertung gesamt = AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2025");
    // The staff totals include the unnamed row, so they match the company's total gross and open
    // amounts.
    EXPECT_EQ(ma.Summe.Brutto, gesamt.Summe.Brutto);
    EXPECT_EQ(ma.Summe.Offen, gesamt.Summe.Offen);
    EXPECT_EQ(AuswertungLesen(AW_MITARBEITERUMSATZ, "Bärbel O'Neill", "2025").Summe.Brutto, 14280);
    const auto namen = AuswertungsAuswahl(AW_MITARBEITERUMSATZ);
    // The per-staff entry comes first, then the named staff; the invoice without a name adds no
    // entry.
    EXPECT_EQ(namen, (std::vector<std::string>{AW_JE_MITARBEITER, "Anna Weiß", "Bärbel O'Neill"}));
}

TEST_F(Auswertungen, AuswahllistenUndJahr) {
    test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (7,'Kunde','10007','Käthe Groß'),"
              "(8,'Lieferant','70001','Großhandel');");
    rechnung("Rechnung", "02.04.2025", "10.00", "11.90", "0.00", "11.90", "0", "", 7);
    rechnung("Rechnung", "02.04.2025", "20.00", "23.80", "0.00", "23.80", "0", "", 8);
    // Only the row of kind Kunde is offered, so the supplier with id 8 is missing although it has
    // an invoice.
    const auto kunden = AuswertungsAuswahl(AW_KUNDENUMSATZ);
    ASSERT_EQ(kunden.size(), 1u);
    EXPECT_EQ(kunden[0], "7 - 10007 \tKäthe Groß");
    EXPECT_EQ(AuswertungLesen(AW_KUNDENUMSATZ, kunden[0], "2025").Summe.Brutto, 1190);
    EXPECT_EQ(AuswertungsAuswahl(AW_FIRMENUMSATZ).front(), AW_GESAMTUMSATZ);

    // An empty year, two digits, a non-digit, 1899 and five digits are each rejected with no rows
    // and exactly one message; clearing the messages per pass keeps that count per year.
    for (const char* falsch : {"", "25", "20x5", "1899", "12025"}) {
        meldungen.clear();
        const Auswertung a = AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, falsch);
        EXPECT_TRUE(a.Zeilen.empty()) << falsch;
        ASSERT_EQ(meldungen.size(), 1u) << falsch;
        EXPECT_EQ(meldungen[0].text, AW_JAHR_UNGUELTIG);
    }
}

TEST_F(Auswertungen, ListenseiteMitMonatenUndSumme) {
    rechnung("Rechnung", "14.02.2025", "1000.00", "1190.00", "0.00", "1190.00");
    rechnung("Rechnung", "31.12.2025", "2.50", "2.98", "0.00", "2.98");
    // The print is registered once, then each AuswertungsDruckBeginnen call below starts the job
    // for a new evaluation.
    AuswertungsDruckAnmelden();
    AuswertungsDruckBeginnen(AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2025"));
    EXPECT_EQ(drucken.iWasDrucken, DRUCK_AUSWERTUNG);
    test::AufzeichnungsCanvas c;
    ASSERT_EQ(SeiteMalen(c, DokumentSeite()), 1);
    // SeiteTotal is the zero-based index of the last page, so 0 means one page; the two-page
    // ranking below gives 1.
    EXPECT_EQ(drucken.SeiteTotal, 0);
    EXPECT_TRUE(c.Enthaelt("Auswertung: Firmenumsatz"));
    EXPECT_TRUE(c.Enthaelt("Gesamtumsatz Jahr : 2025"));
    for (const char* kopf : {"Monat", "Anzahl", "Netto-Umsatz", "Brutto-Umsatz"})
        EXPECT_TRUE(c.Enthaelt(kopf)) << kopf;
    EXPECT_TRUE(c.Enthaelt("02.2025"));
    EXPECT_TRUE(c.Enthaelt("1.190,00"));
    EXPECT_TRUE(c.Enthaelt("2,98"));
    // The total 1190.00 + 2.98 is printed with a dot between thousands.
    EXPECT_TRUE(c.Enthaelt("1.192,98"));
    // Each month on its own row, 30 units apart, below the header at 150.
    EXPECT_EQ(c.TextAufruf("01.2025")->r.top, 170);
    EXPECT_EQ(c.TextAufruf("12.2025")->r.top, 170 + 11 * 30);
    // The total row follows the twelfth month at the same spacing: 170 + 360 = 530.
    EXPECT_EQ(c.TextAufruf("Gesamt")->r.top, 170 + 12 * 30);

    // A customer's selection with its tab; a long ranking runs on to a second page.
    AuswertungsDruckBeginnen(AuswertungLesen(AW_KUNDENUMSATZ, "1 - 10001 \tKäthe Groß", "2025"));
    test::AufzeichnungsCanvas k;
    SeiteMalen(k, DokumentSeite());
    // The tab in the selection is printed as a space, which leaves two spaces before the name.
    EXPECT_TRUE(k.Enthaelt("Kunde : 1 - 10001  Käthe Groß Jahr : 2025"));

    // Prices run from 100.00 to 149.00, so the descending ranking puts Behandlung 49 first and
    // Behandlung 00 last, on the second page.
    for (int i = 0; i < 50; ++i)
        position("Rechnung", "03.02.2025", "Lohn", 0, "1.00", Format("%i.00", 100 + i).c_str(), "0.00",
                 Format("Behandlung %.2i", i).c_str());
    const Auswertung je = AuswertungLesen(AW_BEHANDLUNGSUMSATZ, AW_JE_BEHANDLUNG, "2025");
    AuswertungsDruckBeginnen(je);
    test::AufzeichnungsCanvas s1, s2;
    SeiteMalen(s1, DokumentSeite());
    EXPECT_EQ(drucken.SeiteTotal, 1);
    EXPECT_TRUE(s1.Enthaelt("Behandlung 49"));
    EXPECT_FALSE(s1.Enthaelt("Behandlung 00"));
    // SeiteCur counts from zero, so 1 selects the second page.
    drucken.SeiteCur = 1;
    SeiteMalen(s2, DokumentSeite());
    EXPECT_TRUE(s2.Enthaelt("Behandlung 00"));
    EXPECT_TRUE(s2.Enthaelt("Gesamt"));
    EXPECT_TRUE(s2.Enthaelt("Seite 2 von 2"));
}

TEST_F(Auswertungen, DiagrammDatenUndExport) {
    rechnung("Rechnung", "14.02.2025", "1000.00", "1190.99", "0.00", "1190.99");
    rechnung("Rechnung", "14.03.2025", "100.00", "119.00", "0.00", "119.00");
    // Chart values are whole currency units: 1190.99 becomes 1190, and index 1 is February.
    const DiagrammDaten d = DiagrammAus(AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2025"));
    EXPECT_EQ(d.Titel, "Firmenumsatz - 2025\nGesamtumsatz");
    ASSERT_EQ(d.Beschriftungen.size(), 12u);
    EXPECT_EQ(d.Beschriftungen[2], "März");
    EXPECT_EQ(d.Werte[1], 1190);
    EXPECT_EQ(d.Werte[0], 0);
    // Here the axis end is 1190 + 119 = 1309, the sum of both months.
    EXPECT_EQ(d.AchseMax, 1190 + 119);
    // An empty year still gets an axis end of 10 rather than 0.
    EXPECT_EQ(DiagrammAus(AuswertungLesen(AW_FIRMENUMSATZ, AW_GESAMTUMSATZ, "2019")).AchseMax, 10);

    // Grid lines at round amounts, about eight up to the axis's end.
    const std::pair<long long, long long> schritte[] = {{1309, 200}, {10, 2}, {0, 1}, {1000000, 200000}, {45, 10}};
    for (const auto& [bis, schritt] : schritte)
        EXPECT_EQ(RundeSchrittweite(bis, 8), schritt) << bis;

    EXPECT_EQ(DiagrammStile().size(), 10u);
    EXPECT_EQ(DiagrammStile().front(), "RMC_BAR_FLAT");
    // Going by these checks, BAR styles are not horizontal and COLUMN styles are.
    EXPECT_FALSE(DiagrammStilVon("RMC_BAR_3D").waagerecht);
    EXPECT_EQ(DiagrammStilVon("RMC_BAR_3D").fuellung, BalkenFuellung::Schattiert);
    EXPECT_TRUE(DiagrammStilVon("RMC_COLUMN_3D_GRADIENT").waagerecht);
    EXPECT_EQ(DiagrammStilVon("RMC_COLUMN_3D_GRADIENT").fuellung, BalkenFuellung::SchattiertVerlauf);
    EXPECT_EQ(DiagrammStilVon("RMC_BAR_FLAT_GRADIENT2").fuellung, BalkenFuellung::VerlaufQuer);
    // The default background is white, 0xFFFFFF.
    EXPECT_EQ(DiagrammFarbe(DIAGRAMM_HINTERGRUND_STANDARD), 0xFFFFFFu);

    const std::pair<const char*, const char*> dateien[] = {
        {"umsatz", "umsatz.png"}, {"umsatz.PNG", "umsatz.PNG"}, {"u.jpeg", "u.jpeg"}, {"u.bmp", "u.bmp.png"}};
    for (const auto& [gewaehlt, datei] : dateien)
        EXPECT_EQ(DiagrammExportDatei(gewaehlt), datei);
    // The format comes from the extension, in capitals whatever case was typed.
    EXPECT_EQ(DiagrammExportFormat("u.JPG"), "JPG");
    EXPECT_EQ(DiagrammExportFormat("u.png"), "PNG");
}

} // namespace
