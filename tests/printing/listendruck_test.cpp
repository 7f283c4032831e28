// The list printouts on a recording surface: the shared frame and its paging, and each list's
// rows, sums and filters.
#include "printing/listendruck.h"

#include "articles/artikel.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "cashbook/kassenbuch.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "support/aufzeichnung.h"
#include "support/testumgebung.h"

#include <algorithm>

using namespace lumora;

namespace {

// Each test opens the database and registers the list routines. TearDown ends the print job so the
// next test starts without one.
class Listendruck : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        ListendruckAnmelden();
    }
    void TearDown() override {
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // Selects page s, then paints it through the registered page routine, which must report 1.
    test::AufzeichnungsCanvas seite(int s) {
        test::AufzeichnungsCanvas c;
        drucken.SeiteCur = s;
        EXPECT_EQ(SeiteMalen(c, DokumentSeite()), 1);
        return c;
    }
    // rfind with position 0 only matches at the start, so this counts the text calls that begin
    // with the prefix.
    static int zeilenText(const test::AufzeichnungsCanvas& c, const std::string& anfang) {
        return static_cast<int>(std::count_if(c.aufrufe.begin(), c.aufrufe.end(), [&](const test::Aufruf& a) {
            return a.was == "Text" && a.text.rfind(anfang, 0) == 0;
        }));
    }
    // Sort_Datum is derived from the displayed date, so both fields stay in step for the period
    // queries.
    void buchung(const std::string& art, const std::string& beleg, const std::string& datum,
                 const std::string& betrag) {
        test::Sql(Format("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                         "Betragbrutto,MwSt,MwSt_Betrag,Bestand,Sort_Datum) VALUES ('%s','%s','Text %s','%s','1000',"
                         "'8400','%s','19.0','0.00','0.00','%s');",
                         art.c_str(), beleg.c_str(), beleg.c_str(), datum.c_str(), betrag.c_str(),
                         SortDatum(datum).c_str()));
    }
};

// Row i carries "N" with three digits and the amount i × 1000 + 0.50 in list money format. For i =
// 2 that is "2000.50", printed as "2.000,50".
Liste liste(int zeilen) {
    Liste l;
    l.titel = "Probe";
    l.untertitel = "Art: Alle";
    l.spalten = {{" Nummer ", 200}, {" Betrag ", 0, true}};
    for (int i = 1; i <= zeilen; ++i)
        l.zeilen.push_back({{Format("N%03i", i), ListenGeld(Format("%i.50", i * 1000))}});
    return l;
}

// 32 rows a page; each page starts where the one before stopped, no row is lost or repeated, and
// a count that fills its pages exactly ends without an empty page.
TEST_F(Listendruck, RahmenSeitenUndGeld) {
    // Even an empty list prints one page with its frame. SeiteTotal again holds the last page
    // index, and SeitenPosAnfang brackets each page's rows. For 70 rows, page 2 runs from 65 to
    // 70, and index 3 holds 71.
    for (const auto& [zeilen, seiten] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {32, 1}, {33, 2}, {70, 3}}) {
        SCOPED_TRACE(zeilen);
        const Liste l = liste(zeilen);
        EXPECT_EQ(ListenSeiten(l), seiten);
        // Each row count starts its own job before its pages are painted.
        DruckauftragBeginnen(DRUCK_KUNDENLISTE, -1, -1, "");
        int gedruckt = 0;
        for (int s = 0; s < seiten; ++s) {
            test::AufzeichnungsCanvas c;
            drucken.SeiteCur = s;
            // ListeMalen reports -1 for a painted page, unlike the page routine called through
            // SeiteMalen in the fixture's seite, which reports 1.
            EXPECT_EQ(ListeMalen(c, l), -1);
            EXPECT_EQ(drucken.SeiteTotal, seiten - 1);
            EXPECT_EQ(drucken.SeitenPosAnfang[s], s * 32 + 1);
            EXPECT_EQ(drucken.SeitenPosAnfang[s + 1], std::min(zeilen, (s + 1) * 32) + 1);
            const int hier = zeilenText(c, "N");
            EXPECT_LE(hier, 32);
            if (hier > 0) {
                EXPECT_TRUE(c.Enthaelt(Format("N%03i", s * 32 + 1)));
                // The rows stay above the footer.
                EXPECT_LT(c.TextAufruf(Format("N%03i", s * 32 + hier))->r.bottom, 1435 - 30);
            }
            gedruckt += hier;
            EXPECT_TRUE(c.Enthaelt(Format("Seite : %i von %i", s + 1, seiten)));
            EXPECT_TRUE(c.Enthaelt("Probe"));
            EXPECT_TRUE(c.Enthaelt(" Nummer "));
        }
        EXPECT_EQ(gedruckt, zeilen);
    }
    const Liste l = liste(2);
    test::AufzeichnungsCanvas c;
    drucken.SeiteCur = 0;
    ListeMalen(c, l);
    EXPECT_TRUE(c.Enthaelt("2.000,50"));
    // Money gets dot thousands, a decimal comma and two places. −0.004 rounds to zero and prints
    // without a minus sign.
    EXPECT_EQ(ListenGeld("1234567.5"), "1.234.567,50");
    EXPECT_EQ(ListenGeld("-0.004"), "0,00");
    EXPECT_EQ(ListenDezimal("19.0"), "19,00");
}

// The bookings before March give an opening balance of 100. March adds 1200 and subtracts 50.25,
// and the April receipt is left out of the rows.
TEST_F(Listendruck, KassenbuchMitBuchungenUndSummen) {
    buchung("Anfangsbestand", "000", "01.01.2015", "100.00");
    buchung("Einnahme", "0001", "05.03.2015", "1200.00");
    buchung("Ausgabe", "0002", "06.03.2015", "50.25");
    buchung("Einnahme", "0003", "02.04.2015", "10.00");
    MyKasse.KassendruckSort = "Kassenbuch";
    KassendruckBeginnen("01.03.2015", "31.03.2015");
    EXPECT_EQ(drucken.iWasDrucken, DRUCK_KASSENBUCH);
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("Kassenbuch"));
    EXPECT_TRUE(c.Enthaelt("Zeitraum:   vom: 01.03.2015  bis: 31.03.2015"));
    EXPECT_TRUE(c.Enthaelt("0001"));
    EXPECT_TRUE(c.Enthaelt("0002"));
    EXPECT_FALSE(c.Enthaelt("0003"));
    // Date and contra account share one cell, one under the other.
    EXPECT_TRUE(c.Enthaelt("05.03.2015\n8400"));
    EXPECT_TRUE(c.Enthaelt("1.200,00"));
    EXPECT_TRUE(c.Enthaelt("1.300,00")); // running balance after the receipt
    EXPECT_TRUE(c.Enthaelt("1.249,75"));
    EXPECT_TRUE(c.Enthaelt("Akl. Kassenstand:   "));
    // The current balance also counts the April receipt: 1249.75 + 10 = 1259.75.
    EXPECT_TRUE(c.Enthaelt("1.259,75")); // the whole year
    EXPECT_TRUE(c.Enthaelt(" Einnahme/Einlage:"));
    EXPECT_TRUE(c.Enthaelt(" Ausgabe/Entnahme:"));
    EXPECT_TRUE(c.Enthaelt("50,25"));
    EXPECT_TRUE(c.Enthaelt("Anfangsbestand am 01.03.2015:"));
    EXPECT_TRUE(c.Enthaelt("100,00"));
    EXPECT_TRUE(c.Enthaelt("Endbestand am 31.03.2015:"));
    // The line for a counted balance belongs only to the daily closing.
    EXPECT_FALSE(c.Enthaelt("Kassenbestand (ist): ................."));
    KassendruckBeenden();
    // Ending the cash print drops the table the print was built from.
    EXPECT_FALSE(KassenDruckTabelleDa());
}

// A period without bookings still prints the empty row and every summary line, with the balance
// carried from before the period; so does a year without any booking.
TEST_F(Listendruck, KassenbuchOhneBuchungenImZeitraum) {
    buchung("Anfangsbestand", "000", "01.01.2015", "100.00");
    buchung("Einnahme", "0001", "05.01.2015", "20.00");
    for (const char* von : {"01.06.2015", "01.06.2016"}) {
        SCOPED_TRACE(von);
        MyKasse.KassendruckSort = "Kassenbuch";
        KassendruckBeginnen(von, von);
        const auto c = seite(0);
        for (const char* t : {"Akl. Kassenstand:   ", " Einnahme/Einlage:", " Ausgabe/Entnahme:"})
            EXPECT_TRUE(c.Enthaelt(t)) << t;
        EXPECT_TRUE(c.Enthaelt(Format("Anfangsbestand am %s:", von)));
        EXPECT_TRUE(c.Enthaelt(Format("Endbestand am %s:", von)));
        // In June 2015 the 100 + 20 from January carry over as 120,00. In 2016 no booking of that
        // year exists and 120,00 is not printed.
        EXPECT_EQ(c.Enthaelt("120,00"), std::string(von) == "01.06.2015");
        EXPECT_TRUE(c.Enthaelt("Seite : 1 von 1"));
        KassendruckBeenden();
    }
}

// The sort setting "Kassenabschluss" selects the daily closing. The closing shows 100 + 30 = 130
// and prints the opening line in bold.
TEST_F(Listendruck, TagesabschlussMitGezaehltemBestand) {
    buchung("Anfangsbestand", "000", "01.01.2015", "100.00");
    buchung("Einnahme", "0001", "09.03.2015", "30.00");
    MyKasse.KassendruckSort = "Kassenabschluss";
    KassendruckBeginnen("09.03.2015", "09.03.2015");
    EXPECT_EQ(drucken.iWasDrucken, DRUCK_TAGESABSCHLUSS);
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("Kassenabschluss"));
    EXPECT_TRUE(c.Enthaelt("vom: 09.03.2015"));
    EXPECT_TRUE(c.Enthaelt(" Kassenstand-EDV: "));
    EXPECT_TRUE(c.Enthaelt("Kassenbestand (ist): ................."));
    EXPECT_TRUE(c.Enthaelt("130,00"));
    const auto* anfang = c.TextAufruf("Anfangsbestand am 09.03.2015:");
    ASSERT_NE(anfang, nullptr);
    EXPECT_EQ(anfang->schrift.gewicht, 700);
    KassendruckBeenden();
}

// Each filter uses only its own condition: a kind filter the kind statement, a group filter the
// group statement, both the combined one, "Alle" none.
TEST_F(Listendruck, AdressenlisteNachArtUndGruppe) {
    test::Sql("INSERT INTO tblKunde (Nummer,Art,Gruppe,Firma,Strasse,PLZ,Ort,Telefon) VALUES "
              "('1001','Kunde','Stamm','Anna Bäcker','Hauptstr. 1','12345','Berlin','030 1'),"
              "('1002','Kunde','Neu','Beate O''Neill','Ring 2','54321','Köln',''),"
              "('2001','Lieferant','Stamm','Pflege GmbH','Weg 3','11111','Hamburg','040 2');");
    struct Fall {
        const char *art, *gruppe, *bedingung;
        std::vector<std::string> nummern;
    };
    const std::vector<Fall> faelle = {
        {"Alle", "Alle", "FROM tblKunde;", {"1001", "1002", "2001"}},
        {"Kunde", "Alle", "FROM tblKunde WHERE Art=='Kunde';", {"1001", "1002"}},
        {"Alle", "Stamm", "FROM tblKunde WHERE Gruppe=='Stamm';", {"1001", "2001"}},
        {"Kunde", "Stamm", "FROM tblKunde WHERE Art=='Kunde' AND Gruppe=='Stamm';", {"1001"}},
        {"Alle", "O'Neill", "FROM tblKunde WHERE Gruppe=='O''Neill';", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.art) + "/" + f.gruppe);
        const std::string sql = KundenListeSql(f.art, f.gruppe);
        EXPECT_EQ(sql.substr(sql.find("FROM")), f.bedingung);
        MyProg.drkArt = f.art;
        MyProg.drkGruppe = f.gruppe;
        KundenlisteBeginnen();
        const auto c = seite(0);
        EXPECT_TRUE(c.Enthaelt("Adressenliste"));
        // The subtitle puts kind and group on two lines.
        EXPECT_TRUE(c.Enthaelt(Format("Art: %s\nGruppe: %s", f.art, f.gruppe)));
        EXPECT_TRUE(c.Enthaelt("Seite : 1"));
        for (const char* n : {"1001", "1002", "2001"})
            EXPECT_EQ(c.Enthaelt(n), std::find(f.nummern.begin(), f.nummern.end(), n) != f.nummern.end()) << n;
    }
    MyProg.drkArt = "Alle";
    MyProg.drkGruppe = "Alle";
    KundenlisteBeginnen();
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("Berlin\n030 1"));
    EXPECT_TRUE(c.Enthaelt("Köln"));
    // A name stored with a doubled apostrophe in the insert prints with a single one.
    EXPECT_TRUE(c.Enthaelt("Beate O'Neill"));
}

// The three article lists: all articles, those with stock, and the stock articles at or below
// their minimum (compared as numbers: 15 over a minimum of 10 is not ordered, 5 under 10 is).
TEST_F(Listendruck, ArtikellistenUndFilter) {
    // The fixed clock supplies the date in each list title.
    UhrStellen(2015, 3, 9);
    test::Sql("INSERT INTO tblArtikel (Nummer,Art,Gruppe,Bezeichnung,EK,VK1,Verkauft,Bestand,Min_Bestand,Lagerartikel,"
              "Lager_Ort) VALUES "
              "('A1','Material','Pflege','Creme','1200.5','2500.00','3.00','15.00','10.00','1','Regal 1'),"
              "('A2','Material','Pflege','Lotion','2.00','4.00','1.00','5.00','10.00','1','Regal 2'),"
              "('A3','Lohn','Dienst','Massage','0.00','40.00','7.00','0.00','0.00','0','Regal 1'),"
              "('A4','Material','Farbe','Lack','1.00','3.00','0.00','10.00','10.00','1','Regal 2');");
    struct Fall {
        int groesser, kleiner;
        const char *art, *gruppe, *ort, *titel, *bestand;
        std::vector<std::string> nummern;
    };
    const std::vector<Fall> faelle = {
        {0, 0, "Alle", "Alle", "Alle", "Artikelliste vom 09.03.2015", " Bestand ", {"A1", "A2", "A3", "A4"}},
        {1, 0, "Alle", "Alle", "Alle", "Inventurzählliste vom 09.03.2015", " Lagerbestand ", {"A1", "A2", "A4"}},
        {0, 1, "Alle", "Alle", "Alle", "Bestellliste vom 09.03.2015", " LagerBestand ", {"A2", "A4"}},
        {0, 0, "Material", "Pflege", "Alle", "Artikelliste vom 09.03.2015", " Bestand ", {"A1", "A2"}},
        {0, 0, "Alle", "Alle", "Regal 1", "Artikelliste vom 09.03.2015", " Bestand ", {"A1", "A3"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        // Groesser selects the stock list: A3 has 0 stock and drops out. Kleiner selects the order
        // list, comparing numbers: A2 (5 < 10) and A4 (10 = 10) stay, A1 (15) drops out.
        MyProg.drkGroesserNull = f.groesser;
        MyProg.drkKleineNull = f.kleiner;
        MyProg.drkArt = f.art;
        MyProg.drkGruppe = f.gruppe;
        // drkDatum carries the storage-place filter here, as the "Lagerort" part of the subtitle
        // shows.
        MyProg.drkDatum = f.ort;
        ArtikellisteBeginnen();
        const auto c = seite(0);
        EXPECT_TRUE(c.Enthaelt(f.titel));
        EXPECT_TRUE(c.Enthaelt(f.bestand));
        EXPECT_TRUE(c.Enthaelt(Format("Art: %s       Gruppe: %s       Lagerort: %s", f.art, f.gruppe, f.ort)));
        // The dotted column appears only on the order list.
        EXPECT_EQ(c.Enthaelt("..........."), f.kleiner == 1);
        for (const char* n : {"A1", "A2", "A3", "A4"})
            EXPECT_EQ(c.Enthaelt(n), std::find(f.nummern.begin(), f.nummern.end(), n) != f.nummern.end()) << n;
    }
    MyProg.drkGroesserNull = MyProg.drkKleineNull = 0;
    MyProg.drkArt = MyProg.drkGruppe = MyProg.drkDatum = "Alle";
    ArtikellisteBeginnen();
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("1.200,50"));
    EXPECT_TRUE(c.Enthaelt("2.500,00"));
    EXPECT_TRUE(c.Enthaelt("15,00"));
    // Ordered by storage place.
    const auto texte = c.Texte();
    // A3 in "Regal 1" is printed before A2 in "Regal 2", although A2 comes first by number.
    EXPECT_LT(std::find(texte.begin(), texte.end(), "A3"), std::find(texte.begin(), texte.end(), "A2"));
}

// The invoice book lists the completed documents of its kind in the period and ends with a page
// of totals; the open-item book leaves the paid ones out.
TEST_F(Listendruck, RechnungsbuchMitSummenseite) {
    test::Sql("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Sort_Datum,KundenNr,Kunde,Netto,Brutto,DL_Posten,Zahlung,"
              "Bez_Datum,Zahlungsweise,Rest,Rest_Skonto,Status) VALUES "
              "(1,'Rechnung','RE-1','02.03.2015','20150302','1001','Anna','1000.00','1190.00','0.00','1190.00',"
              "'03.03.2015','Bar','0.00','0','abgeschlossen'),"
              "(1,'Rechnung','RE-2','05.03.2015','20150305','1001','Anna','10.00','11.90','5.00','0.00','',"
              "'Überweisung','11.90','0','abgeschlossen'),"
              "(1,'Rechnung','RE-3','06.03.2015','20150306','1001','Anna','10.00','11.90','0.00','0.00','',"
              "'Bar','11.90','0','offen'),"
              "(1,'Rechnung','RE-4','06.04.2015','20150406','1001','Anna','10.00','11.90','0.00','0.00','',"
              "'Bar','11.90','0','abgeschlossen'),"
              "(1,'Bestellung','BE-1','06.03.2015','20150306','2001','Pflege GmbH','50.00','59.50','0.00','0.00','',"
              "'Bar','59.50','0','abgeschlossen');");
    // Only completed invoices dated in March appear: RE-3 is open, RE-4 is in April and BE-1 is
    // another kind. A second page holds the totals, so SeiteTotal is 1.
    RechnungslisteBeginnen("Rechnungsausgangsbuch (RAB)", "01.03.2015", "31.03.2015");
    auto c = seite(0);
    EXPECT_EQ(drucken.SeiteTotal, 1);
    EXPECT_TRUE(c.Enthaelt("Rechnungsliste"));
    EXPECT_TRUE(c.Enthaelt("Art: Rechnungsausgangsbuch (RAB)\nvom: 01.03.2015  -  bis: 31.03.2015"));
    EXPECT_TRUE(c.Enthaelt("RE-1\n02.03.2015"));
    EXPECT_TRUE(c.Enthaelt("1.000,00\n1.190,00"));
    EXPECT_TRUE(c.Enthaelt("RE-2\n05.03.2015"));
    EXPECT_FALSE(c.Enthaelt("RE-3\n06.03.2015"));
    EXPECT_FALSE(c.Enthaelt("RE-4\n06.04.2015"));
    EXPECT_FALSE(c.Enthaelt("BE-1\n06.03.2015"));
    EXPECT_TRUE(c.Enthaelt("Seite : 1 von 2"));
    c = seite(1);
    EXPECT_TRUE(c.Enthaelt("Seite : 2 von 2"));
    EXPECT_TRUE(c.Enthaelt("Anzahl:"));
    // Gross 1190 + 11.90, net 1000 + 10, and RE-2's remaining 11.90 as open.
    EXPECT_TRUE(c.Enthaelt("1.201,90")); // gross
    EXPECT_TRUE(c.Enthaelt("1.010,00")); // net
    EXPECT_TRUE(c.Enthaelt("11,90"));    // open

    // In the open-item book, RE-1 has nothing left to pay and drops out. The payables variant
    // takes the order BE-1 instead of the invoices.
    RechnungslisteBeginnen("Offene Posten (OP) (Forderungen)", "01.03.2015", "31.03.2015");
    c = seite(0);
    EXPECT_FALSE(c.Enthaelt("RE-1\n02.03.2015"));
    EXPECT_TRUE(c.Enthaelt("RE-2\n05.03.2015"));
    RechnungslisteBeginnen("Offene Posten (OP) (Verbindlichkeiten)", "01.03.2015", "31.03.2015");
    EXPECT_TRUE(seite(0).Enthaelt("BE-1\n06.03.2015"));
}

TEST_F(Listendruck, Lagerbewegungen) {
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,Bezeichnung) VALUES (7,'PF-7','Creme');");
    test::Sql("INSERT INTO tblLager (ID_A,ArtikelNr,Bezeichnung,Menge,Preis,Vorgangsart,Feld1,Datum) VALUES "
              "(7,'PF-7','Creme','3.00','1234.5','Zugang','LS-9','02.03.2015'),"
              "(8,'PF-8','Lotion','1.00','2.00','Abgang','','02.03.2015');");
    // Only movements of article 7 are listed. The header names its number and designation, and the
    // kind shares a cell with Feld1.
    LagerlisteBeginnen(7);
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("Lagerbewegungen"));
    EXPECT_TRUE(c.Enthaelt("Von: PF-7 Creme"));
    EXPECT_TRUE(c.Enthaelt("Zugang\nLS-9"));
    EXPECT_TRUE(c.Enthaelt("1.234,50"));
    EXPECT_TRUE(c.Enthaelt("3,00"));
    EXPECT_FALSE(c.Enthaelt("Lotion"));
    EXPECT_TRUE(c.Enthaelt("Seite : 1"));
}

// The inventory list values each stocked material by FIFO (two receipts at 2 and 4, one sale:
// the remaining 3 pieces are worth 1 x 2 + 2 x 4 = 10, average 3,33) and falls back to
// stock x purchase price without movements.
TEST_F(Listendruck, InventurMitFifoMittelpreis) {
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,Art,Bezeichnung,EK,Bestand,Lagerartikel,Lager_Ort) VALUES "
              "(1,'M-1','Material','Creme','3.00','3.00','1','A'),"
              "(2,'M-2','Material','Lotion','1500.00','2.00','1','B'),"
              "(3,'L-1','Lohn','Massage','0.00','5.00','1','A'),"
              "(4,'M-3','Material','Leer','1.00','0.00','1','A');");
    // The sale of kind "Rechnung" consumes the oldest receipt first, so the unit at 2 and both
    // units at 4 remain. M-2 has no movements and is valued at 2 × 1500 = 3.000,00.
    test::Sql("INSERT INTO tblLager (ID_A,Menge,Preis,Vorgangsart,Sort_Datum) VALUES "
              "(1,'2.00','2.00','Zugang','20150301'),(1,'2.00','4.00','Zugang','20150302'),"
              "(1,'1.00','9.00','Rechnung','20150303');");
    // The total stock value in the title is printed as set here, not computed from the rows. It is
    // cleared afterwards so later tests see it empty.
    MyProg.LagerGesamtWert = "3.010,00 EUR";
    InventurlisteBeginnen();
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("Inventurliste (Gesamtlagerwert: 3.010,00 EUR)"));
    EXPECT_TRUE(c.Enthaelt("M-1"));
    EXPECT_TRUE(c.Enthaelt("M-2"));
    // Labour articles and materials with zero stock are left out of the inventory.
    EXPECT_FALSE(c.Enthaelt("L-1"));
    EXPECT_FALSE(c.Enthaelt("M-3"));
    EXPECT_TRUE(c.Enthaelt("10,00"));
    EXPECT_TRUE(c.Enthaelt("3,33"));
    EXPECT_TRUE(c.Enthaelt("3.000,00"));
    MyProg.LagerGesamtWert.clear();
}

} // namespace
