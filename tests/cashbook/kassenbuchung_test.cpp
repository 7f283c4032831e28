// Posting paid documents into the cash book.
#include "cashbook/kassenbuch.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

#include <fstream>
#include <map>

using namespace lumora;

namespace {

class Kassenbuchung : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.BelegNr = "0000";
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        // The accounting settings: Lohn, Material, Sonstiges, 32 bytes each.
        std::string fibu(872, '\0');
        // The postings below expect counter account 8400, the value written at offset 32; offset 0
        // gets 8401 and the rest of the 872 bytes stay zero.
        fibu.replace(0, 4, "8401");
        fibu.replace(32, 4, "8400");
        // Written to the working folder as a real file; the last test deletes it to check the
        // empty counter account.
        std::ofstream("Fibu.dat", std::ios::binary) << fibu;
        // The apostrophe is doubled for SQL, while the expected booking texts show the name with a
        // single one.
        test::Sql("INSERT INTO tblKunde (ID_K,Nummer,Firma) VALUES (1,'10001','Studio O''Neill');");
    }
    void TearDown() override {
        // Clearing again on teardown keeps one test's bookings out of the next.
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }

    // The paid documents the document module would hand in, by key.
    void beleg(int id, const std::string& art, const std::string& brutto, const std::string& bezahlt = "1",
               const std::string& datum = "05.03.2015") {
        // operator[] reuses an existing entry, so calling beleg twice for one key overwrites the
        // header fields but keeps positions already added.
        KassenBeleg& b = belege[id];
        b.ID_R = id;
        b.Art = art;
        // The number "RE-<id>" appears in every expected booking text.
        b.Nummer = Format("RE-%i", id);
        // Only the exact string "1" counts as paid; anything else, "0" included, makes the
        // document unpaid.
        b.bezahlt = bezahlt == "1";
        b.Bez_Datum = datum;
        b.KB_Konto = "1000";
        b.Brutto = brutto;
        b.KundenNr = "10001";
        b.Kunde = "Studio O'Neill";
    }
    void position(int id_r, const std::string& art, const std::string& netto, const std::string& satz,
                  const std::string& at = "0.00") {
        // A position holds kind, net amount, tax rate and a fourth amount defaulting to "0.00"; if
        // beleg was not called for id_r, the document is created empty here.
        belege[id_r].posten.push_back({art, netto, satz, at});
    }
    std::map<int, KassenBeleg> belege;
    // Only rows with a non-empty ID_Rechnung come back, which leaves out rows the year itself
    // adds; each row is joined with '|' into one string in insertion order (ID_KB), so a whole
    // booking compares in one EXPECT.
    std::vector<std::string> gebucht() {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase,
                             "SELECT Buchungsart||'|'||Belegnummer||'|'||Buchungstext||'|'||Datum||'|'||Konto||'|'||"
                             "Gegenkonto||'|'||Betragbrutto||'|'||MwSt||'|'||MwSt_Betrag||'|'||ID_Rechnung||'|'||"
                             "Sort_Datum FROM tblKassenbuch WHERE ID_Rechnung!='' ORDER BY ID_KB;",
                             e);
        std::vector<std::string> w;
        for (int r = 1; r <= e.nrow; ++r)
            w.push_back(e.Feld(r, 0));
        return w;
    }
};

TEST_F(Kassenbuchung, BarrechnungMitZweiSteuersaetzen) {
    // The year is opened first, so the year adds a row of its own besides the postings.
    ErzeugeDasJahr(2015);
    beleg(1, "Rechnung", "34.50");
    position(1, "Material", "20.00", "19.00");
    position(1, "Lohn", "10.00", "7.00");
    // The "Text" position produces no booking; only the Material and Lohn positions do, hence the
    // count of 2.
    position(1, "Text", "99.00", "19.00");
    // One booking per posted position: 20.00 at 19 % gives 23.80 with 3.80 tax, and 10.00 at 7 %
    // gives 10.70 with 0.70; both share voucher 0001, so the counter moves only once.
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[1], "20150305"), 2);
    EXPECT_EQ(gebucht(),
              (std::vector<std::string>{
                  "Einnahme|0001|Rechnungsnr: RE-1, Kunde : 10001, Studio O'Neill|05.03.2015|1000|8400|23.80|19.00|3.80|1|20150305",
                  "Einnahme|0001|Rechnungsnr: RE-1, Kunde : 10001, Studio O'Neill|05.03.2015|1000|8400|10.70|7.00|0.70|1|20150305"}));
    EXPECT_EQ(Einstellungen.BelegNr, "0001");
    // The running balance is kept for postings too.
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT Bestand FROM tblKassenbuch ORDER BY ID_KB;", e);
    // Three rows: the one the year adds and the two postings; after them the balance is 23.80 +
    // 10.70 = 34.50.
    ASSERT_EQ(e.nrow, 3);
    EXPECT_EQ(e.Feld(3, 0), "34.50");

    // Posting again (payment changed) first removes the earlier bookings.
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[1], "20150305"), 2);
    // Two rows, not four, after posting the same document a second time.
    EXPECT_EQ(gebucht().size(), 2u);
    // No longer paid: the earlier bookings go and nothing is posted.
    belege[1].bezahlt = false;
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[1], "20150305"), 0);
    EXPECT_TRUE(gebucht().empty());
}

TEST_F(Kassenbuchung, ArtenBetragsgrenzeUndAltteilsteuer) {
    ErzeugeDasJahr(2015);
    // A credit note is posted as Ausgabe with the text "Gutschriftsnr".
    beleg(1, "Gutschrift", "11.90");
    position(1, "Material", "10.00", "19.00");
    beleg(2, "Interne-Rechnung", "20.00");
    position(2, "Material", "20.00", "19.00");
    // An offer posts nothing, returns 0 and uses no voucher number, so document 4 gets 0003.
    beleg(3, "Angebot", "10.00");
    position(3, "Material", "10.00", "19.00");
    beleg(4, "Rechnung", "21.50");
    position(4, "Material", "10.00", "19.00");
    // With 1.50 as the fourth amount, the expected booking is 10.00 + 1.50 = 11.50 gross with 1.50
    // tax, not 19 % of the net amount.
    position(4, "Material", "10.00", "19.00", "1.50");

    // With an empty sort date, the expected Sort_Datum 20150305 comes from the payment date
    // 05.03.2015.
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[1], ""), 1);
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[2], ""), 1);
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[3], ""), 0);
    // The cap applies to each booking: document 2's 23.80 becomes 20.00 while its tax stays 3.80,
    // and document 4's 11.90 and 11.50 each stay below its 21.50.
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[4], ""), 2);
    EXPECT_EQ(gebucht(),
              (std::vector<std::string>{
                  "Ausgabe|0001|Gutschriftsnr: RE-1, Kunde : 10001, Studio O'Neill|05.03.2015|1000|8400|11.90|19.00|1.90|1|20150305",
                  // Capped at the document's gross amount.
                  "Einnahme|0002|Rechnungsnr: RE-2, Kunde : 10001, Studio O'Neill|05.03.2015|1000|8400|20.00|19.00|3.80|2|20150305",
                  "Einnahme|0003|Rechnungsnr: RE-4, Kunde : 10001, Studio O'Neill|05.03.2015|1000|8400|11.90|19.00|1.90|4|20150305",
                  "Einnahme|0003|Rechnungsnr: RE-4, Kunde : 10001, Studio O'Neill|05.03.2015|1000|8400|11.50|19.00|1.50|4|20150305"}));
}

TEST_F(Kassenbuchung, UpdateKassenbuchNurBarUndNurImAngelegtenJahr) {
    beleg(1, "Rechnung", "11.90");
    position(1, "Material", "10.00", "19.00");
    // A payment type other than cash returns 0 and leaves no message; "Bar" and "Barzahlung" both
    // count as cash here.
    EXPECT_EQ(UpdateKassenbuch(belege[1], "Überweisung"), 0);
    EXPECT_TRUE(meldungen.empty());
    // No year was created in this test, so cash returns 0 with exactly one message and no booking.
    EXPECT_EQ(UpdateKassenbuch(belege[1], "Bar"), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Das angegebene Jahr existiert noch nicht im Kassenbuch. Daher kann diese Buchung "
                                 "in das Kassenbuch nicht übernommen werden.\nDies können Sie mit der Schaltfläche "
                                 "\"neues Jahr anlegen\" erstellen.");
    EXPECT_TRUE(gebucht().empty());

    // With the year opened the window shown is refreshed as well.
    KassenbuchOeffnen();
    KassenbuchJahrAnlegen(2015);
    EXPECT_EQ(UpdateKassenbuch(belege[1], "Barzahlung"), 1);
    EXPECT_EQ(gebucht().size(), 1u);
    // Two rows, the year's row and the posting; the balance text uses a decimal comma and ends in
    // a space.
    EXPECT_EQ(Kasse.Liste.Zeilen(), 2);
    EXPECT_EQ(Kasse.BestandText, "11,90 EUR ");
}

TEST_F(Kassenbuchung, OhneJahrDirektGebuchtMitZaehlerAlsRueckfall) {
    // Payment entry posts without the year test; the voucher counter is the fallback.
    Einstellungen.BelegNr = "0041";
    // The payment date lies in 2016, a year never created, yet the document still posts, and the
    // sort date 20160107 is built from that date.
    beleg(1, "Rechnung", "11.90", "1", "07.01.2016");
    position(1, "Material", "10.00", "19.00");
    // The counter moves from 0041 to 0042, and the booking takes that number.
    EXPECT_EQ(RechnungExportierenKassenbuch(belege[1], ""), 1);
    EXPECT_EQ(gebucht(), std::vector<std::string>{"Einnahme|0042|Rechnungsnr: RE-1, Kunde : 10001, Studio "
                                                  "O'Neill|07.01.2016|1000|8400|11.90|19.00|1.90|1|20160107"});
    // Without accounting settings the counter account stays empty.
    std::remove("Fibu.dat");
    // Once Fibu.dat is deleted, KassenGegenkonto returns an empty string.
    EXPECT_EQ(KassenGegenkonto(), "");
}

} // namespace
