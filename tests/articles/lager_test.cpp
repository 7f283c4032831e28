/*
 * Checks stock movements: manual inflows and outflows booked through the movement form, listing,
 * changing and deleting movements, date validation, FIFO valuation of movement histories and stock
 * updates from documents. The Lager fixture inserts articles and raw tblLager rows directly, and
 * books through the form path SetArtikelRecord, LagerBewegungNeu, GetLagerRecord, which also sets
 * the MyProg.Lagerbewegung New and Changed flags. The expected "05.03.2015" in new forms shows
 * that the environment supplies a fixed current date.
 */
#include "articles/artikel.h"
#include "articles/lager.h"
#include "base/listgrid.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/datumsfaelle.h"
#include "support/testumgebung.h"

using namespace lumora;

class Lager : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Einstellungen.MwSt1 = "19.00";
        Einstellungen.Nachkommastellen = "2";
    }
    // The number goes through Q, so "A'1" can be inserted; art, ek and lager go in as given.
    // Returns the new ID_A.
    int artikel(const std::string &nummer, const std::string &bestand, const std::string &ek = "2.00",
                const std::string &art = "Material", const std::string &lager = "1") {
        setze("INSERT INTO tblArtikel (Nummer,Art,Bezeichnung,Einheit,Lagerartikel,MwSt,EK,Bestand,Verkauft) "
              "VALUES ('" +
              Q(nummer) + "','" + art + "','Artikel " + Q(nummer) + "','St','" + lager + "','19.00','" + ek +
              "','" + bestand + "','0.00');");
        return static_cast<int>(LetzteEinfuegeId());
    }
    // Writes a movement row directly, without touching Bestand. sortDatum as YYYYMMDD sets the
    // date order, and a non-zero id_r ties the row to a document.
    void bewegung(int id_a, const std::string &art, const std::string &menge, const std::string &preis,
                  const std::string &sortDatum, const std::string &id_r = "0") {
        setze("INSERT INTO tblLager (ID_R,ID_A,Menge,Preis,Vorgangsart,Sort_Datum) VALUES ('" + id_r + "','" +
              std::to_string(id_a) + "','" + menge + "','" + preis + "','" + art + "','" + sortDatum + "');");
    }
    std::string wert(const std::string &sql) {
        Ergebnis e;
        // The return code is not checked here; "<keine>" stands for an empty result.
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    void setze(const std::string &sql) { ASSERT_EQ(ZEP_sqlite_exec(dBase, sql), 0) << sql; }
    // A manual movement as the dialog books it.
    int buchen(int id_a, const std::string &art, const std::string &menge, const std::string &preis = "2,00",
               const std::string &bezeichnung = "Zugang") {
        ArtikelForm a;
        SetArtikelRecord(a, id_a);
        LagerBewegungForm f = LagerBewegungNeu(a);
        f.Menge = menge;
        f.Preis = preis;
        f.Bezeichnung = bezeichnung;
        f.LieferschNr = "LS-1";
        return GetLagerRecord(art, f, id_a);
    }
};

TEST_F(Lager, ZugangUndAbgangPassenBestandAnUndSchreibenBewegung) {
    const int id = artikel("A'1", "10.00");
    ArtikelForm a;
    SetArtikelRecord(a, id);
    const LagerBewegungForm neu = LagerBewegungNeu(a);
    // A new form takes today's date, quantity 1,00, the article's EK in comma form and its number,
    // and sets New.
    EXPECT_EQ(neu.Datum, "05.03.2015");
    EXPECT_EQ(neu.Menge, "1,00");
    EXPECT_EQ(neu.Preis, "2,00");
    EXPECT_EQ(neu.ArtikelNr, "A'1");
    EXPECT_EQ(MyProg.Lagerbewegung.New, 1);
    EXPECT_EQ(LagerDialogTitel("Abgang"), "Artikelabgang eingeben");
    EXPECT_EQ(LagerDialogTitel("Zugang"), "Artikelzugang eingeben");

    // An outflow of 3 takes stock from 10 to 7. "2,5" is stored as 2.50, LieferMenge repeats
    // Menge, MwStpro comes from the article, Sort_Datum is YYYYMMDD, and the delivery note lands
    // in Feld1.
    ASSERT_EQ(buchen(id, "Abgang", "3", "2,5", "Kunde's Probe"), 0);
    // A successful booking clears New.
    EXPECT_EQ(MyProg.Lagerbewegung.New, 0);
    EXPECT_DOUBLE_EQ(AtoF(wert("SELECT Bestand FROM tblArtikel")), 7.0);
    EXPECT_EQ(
        wert("SELECT "
             "ID_R||'|'||ID_A||'|'||ArtikelNr||'|'||Art||'|'||Bezeichnung||'|'||Menge||'|'||Einheit||'|'"
             "||Lagerartikel||'|'||Preis||'|'||Vorgangsart||'|'||Datum||'|'||LieferMenge||'|'||MwStpro||'|'||"
             "Sort_Datum||'|'||Feld1 FROM tblLager"),
        "0|" + std::to_string(id) +
            "|A'1|Material|Kunde's Probe|3.00|St|1|2.50|Abgang|05.03.2015|3.00|19.00|20150305|LS-1");

    // 7 + 12,345 leaves 19.345 in Bestand.
    ASSERT_EQ(buchen(id, "Zugang", "12,345"), 0);
    EXPECT_DOUBLE_EQ(AtoF(wert("SELECT Bestand FROM tblArtikel")), 19.35);
    // Letters are refused with a message: no movement, the stock stays.
    const std::string bewegungen = wert("SELECT count(*) FROM tblLager");
    meldungen.clear();
    EXPECT_NE(buchen(id, "Zugang", "viele", "2,00"), 0);
    EXPECT_NE(buchen(id, "Zugang", "2", "teuer"), 0);
    ASSERT_EQ(meldungen.size(), 2u);
    // Each message quotes the refused value and the field name.
    EXPECT_NE(meldungen[0].text.find("\"viele\" im Feld \"Menge\""), std::string::npos);
    EXPECT_NE(meldungen[1].text.find("\"teuer\" im Feld \"Preis\""), std::string::npos);
    EXPECT_DOUBLE_EQ(AtoF(wert("SELECT Bestand FROM tblArtikel")), 19.35);
    EXPECT_EQ(wert("SELECT count(*) FROM tblLager"), bewegungen);
    // The form shows the stock with two decimals whatever the arithmetic stored.
    SetArtikelRecord(a, id);
    EXPECT_EQ(a.Bestand, "19,35");
}

TEST_F(Lager, BewegungslisteAendertUndLoeschtNurManuelleBewegungen) {
    const int id = artikel("1", "10.00");
    ASSERT_EQ(buchen(id, "Zugang", "5"), 0);
    bewegung(id, "Rechnung", "2.00", "4.00", "20150306", "17");
    ListGrid liste;
    LagerListeAnlegen(liste);
    // List columns used here: 1 the document id, 4 the quantity, 6 the kind, 7 the delivery note.
    AddAllLagerInList(liste, id);
    ASSERT_EQ(liste.Zeilen(), 2);
    EXPECT_EQ(liste.Zelle(0, 4), "5,00");
    EXPECT_EQ(liste.Zelle(0, 7), "LS-1");
    EXPECT_EQ(liste.Zelle(1, 6), "Rechnung");

    LagerBewegungForm f;
    // With no row selected, 0 is returned and the form is left as it was.
    EXPECT_EQ(SetLagerBewegung(liste, f), 0);
    liste.AuswahlSetzen(0);
    ASSERT_EQ(SetLagerBewegung(liste, f), 1);
    EXPECT_EQ(f.Menge, "5,00");
    EXPECT_EQ(f.Datum, "05.03.2015");
    // Zugang counts as manual, while a Rechnung movement does not.
    EXPECT_TRUE(LagerbewegungManuell(liste.Zelle(0, 6)));
    EXPECT_FALSE(LagerbewegungManuell(liste.Zelle(1, 6)));

    // Changing rewrites the movement, date order included, and leaves Bestand alone.
    f.Menge = "4,5";
    f.Datum = "01.02.2015";
    f.Bezeichnung = "Nachlieferung 'B'";
    MyProg.Lagerbewegung.Changed = 1;
    // With Changed set and the row's ID_L, the existing row is rewritten. Bestand stays 15 (10 +
    // 5) instead of following the new 4.5.
    ASSERT_EQ(GetLagerRecord("Zugang", f, id, AtoI(f.ID_L)), 0);
    EXPECT_EQ(wert("SELECT Menge||'|'||LieferMenge||'|'||Datum||'|'||Sort_Datum||'|'||Bezeichnung FROM "
                   "tblLager WHERE "
                   "ID_L==" +
                   f.ID_L),
              "4.50|4.50|01.02.2015|20150201|Nachlieferung 'B'");
    EXPECT_DOUBLE_EQ(AtoF(wert("SELECT Bestand FROM tblArtikel")), 15.0);

    const std::string dokument(liste.Zelle(1, 1));
    // A document movement is refused with a message and 0.
    EXPECT_EQ(LagerbewegungLoeschen(AtoI(dokument), "Rechnung"), 0);
    EXPECT_EQ(meldungen.back().text, "Sie können nur die manuell eingegebenenen Lagerbewegungen löschen.");
    // The first scripted answer, 7, declines the deletion (0); the second, 6, confirms it (1).
    // Deleting leaves Bestand at 15.
    Antworten({7, 6});
    EXPECT_EQ(LagerbewegungLoeschen(AtoI(f.ID_L), "Zugang"), 0);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie die Lagerbewegung wirklich löschen?");
    EXPECT_EQ(LagerbewegungLoeschen(AtoI(f.ID_L), "Zugang"), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblLager"), "1");
    EXPECT_DOUBLE_EQ(AtoF(wert("SELECT Bestand FROM tblArtikel")), 15.0);
}

TEST_F(Lager, UnmoeglicheDatenWerdenWederGebuchtNochGeaendert) {
    const int id = artikel("1", "10.00");
    ASSERT_EQ(buchen(id, "Zugang", "5"), 0);
    const std::string id_l = wert("SELECT ID_L FROM tblLager");
    const std::string vorher = "05.03.2015|20150305|5.00";
    // Each impossible date, plus the empty string, must be refused both for a new movement and for
    // a rewrite.
    std::vector<std::string> falsch = test::kUnmoeglicheDaten;
    falsch.push_back(""); // a movement needs its date
    for (const std::string &datum : falsch) {
        SCOPED_TRACE(datum);
        // A new movement: neither the row nor the stock change.
        meldungen.clear();
        ArtikelForm a;
        SetArtikelRecord(a, id);
        LagerBewegungForm f = LagerBewegungNeu(a);
        f.Datum = datum;
        EXPECT_NE(GetLagerRecord("Zugang", f, id), 0);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find("\"Datum\""), std::string::npos) << meldungen[0].text;
        EXPECT_EQ(meldungen[0].art, 711);
        EXPECT_EQ(MyProg.Lagerbewegung.New, 1) << "the entry stays open for a correction";
        EXPECT_EQ(wert("SELECT COUNT(*) FROM tblLager"), "1");
        EXPECT_DOUBLE_EQ(AtoF(wert("SELECT Bestand FROM tblArtikel")), 15.0);

        // Rewriting the movement: its date and sort date stay.
        meldungen.clear();
        MyProg.Lagerbewegung = tagSTATUS{};
        MyProg.Lagerbewegung.Changed = 1;
        LagerBewegungForm g{id_l, datum, "1", "Zugang", "7,00", "2,00", ""};
        EXPECT_NE(GetLagerRecord("Zugang", g, id, AtoI(id_l)), 0);
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(wert("SELECT Datum||'|'||Sort_Datum||'|'||Menge FROM tblLager"), vorher);
    }
    // A short form with a four-digit year is written out, and so is its sort date.
    MyProg.Lagerbewegung = tagSTATUS{};
    MyProg.Lagerbewegung.Changed = 1;
    // "1.2.2015" is stored padded as "01.02.2015", with sort date 20150201.
    LagerBewegungForm g{id_l, "1.2.2015", "1", "Zugang", "5,00", "2,00", ""};
    ASSERT_EQ(GetLagerRecord("Zugang", g, id, AtoI(id_l)), 0);
    EXPECT_EQ(wert("SELECT Datum||'|'||Sort_Datum FROM tblLager"), "01.02.2015|20150201");
}

TEST(LagerWert, FifoAusBewegungen) {
    using Z = LagerWertZeile;
    auto z = [](double menge, double preis, const char *art) {
        // Builds a row whose value is quantity × |price|.
        return Z{menge, menge * std::abs(preis), preis, art};
    };
    struct Fall {
        const char *name;
        std::vector<Z> zeilen;
        double wert;
        double genommen;
    };
    // genommen is the quantity left in stock. Beispiel: inflows 10@2 and 10@3 with a sale of 15
    // use up the first lot and 5 of the second, leaving 5@3 = 15. Negative invoices and credit
    // notes add stock at their price, and delivery notes are ignored.
    const Fall faelle[] = {
        {"Beispiel", {z(10, 2, "Zugang"), z(10, 3, "Zugang"), z(15, 9, "Rechnung")}, 15.0, 5.0},
        {"ganze und halbe Lieferung",
         {z(10, 2, "Zugang"), z(10, 3, "Zugang"), z(5, 9, "Abgang")},
         30.0 + 5 * 2.0,
         15.0},
        {"mehr Abgaenge", {z(2, 2, "Zugang"), z(5, 9, "Rechnung")}, 0.0, 0.0},
        {"Ruecknahme auf Rechnung", {z(4, 2, "Zugang"), z(-2, 5, "Rechnung")}, 4 * 2.0 + 2 * 5.0, 6.0},
        {"Gutschrift", {z(1, 2, "Zugang"), z(3, 4, "Gutschrift")}, 1 * 2.0 + 3 * 4.0, 4.0},
        {"Lieferschein zaehlt nicht", {z(3, 2, "Zugang"), z(3, 2, "Lieferschein")}, 6.0, 3.0},
        // The kinds are matched case-sensitively: a "Warenzugang" row is no "Zugang".
        {"Warenzugang", {z(2, 2.5, "Warenzugang")}, 0.0, 0.0},
        {"leer", {}, 0.0, 0.0},
    };
    for (const auto &f : faelle) {
        // The preset −1 proves that every case, even the empty one, writes genommen.
        double genommen = -1;
        EXPECT_DOUBLE_EQ(LagerWertAusBewegungen(f.zeilen, &genommen), f.wert) << f.name;
        EXPECT_DOUBLE_EQ(genommen, f.genommen) << f.name;
    }
}

TEST_F(Lager, WertProArtikelInDatumsreihenfolge) {
    const int id = artikel("1", "5.00");
    // Inserted out of order: the receipt at 3,00 is the newer one by date.
    bewegung(id, "Zugang", "10.00", "3.00", "20150210");
    bewegung(id, "Zugang", "10.00", "2.00", "20150101");
    bewegung(id, "Rechnung", "15.00", "9.00", "20150301", "4");
    double mittel = 0;
    // Rows are read in Sort_Datum order, so the 2.00 lot is used up first and 5@3 = 15 remains.
    // The average price is 15 / 5 = 3.
    EXPECT_DOUBLE_EQ(GetLagerGesamtWertProArtikel(id, &mittel), 15.0);
    EXPECT_DOUBLE_EQ(mittel, 3.0);
    // An unknown article gives 0 and sets the average to 0.
    EXPECT_DOUBLE_EQ(GetLagerGesamtWertProArtikel(999, &mittel), 0.0);
    EXPECT_DOUBLE_EQ(mittel, 0.0);
    // A first row without a quantity makes the value 0.
    setze("INSERT INTO tblLager (ID_A,Menge,Preis,Vorgangsart,Sort_Datum) VALUES ('" + std::to_string(id) +
          "',NULL,'1.00','Zugang','20140101');");
    EXPECT_DOUBLE_EQ(GetLagerGesamtWertProArtikel(id), 0.0);
}

TEST_F(Lager, GesamtwertUeberLagerartikel) {
    const int fifo = artikel("1", "5.00", "9.00");
    bewegung(fifo, "Zugang", "10.00", "2.00", "20150101");
    bewegung(fifo, "Zugang", "10.00", "3.00", "20150201");
    bewegung(fifo, "Rechnung", "15.00", "9.00", "20150301", "4");
    // More outflows than inflows: Bestand x EK.
    const int ohne = artikel("2", "3.00", "4.00");
    bewegung(ohne, "Zugang", "1.00", "2.00", "20150101");
    bewegung(ohne, "Abgang", "2.00", "2.00", "20150102");
    // An EK written with a comma, "1,50", counts as 1.5.
    const int ohneBewegung = artikel("3", "2.00", "1,50");
    artikel("4", "-4.00", "10.00");                     // negative stock: left out by the text comparison
    artikel("5", "8.00", "10.00", "Lohn");              // not material
    artikel("6", "8.00", "10.00", "Material", "0");     // not stock-kept
    const int ohneMenge = artikel("7", "1.00", "7.00"); // history without quantity: Bestand x EK
    setze("INSERT INTO tblLager (ID_A,Menge,Preis,Vorgangsart,Sort_Datum) VALUES ('" +
          std::to_string(ohneMenge) + "',NULL,'1.00','Zugang','20140101');");
    // The NULL-quantity row is dated earlier, so it comes first and makes the FIFO value 0; the
    // total then falls back to 1 × 7.00.
    bewegung(ohneMenge, "Zugang", "1.00", "100.00", "20150101");

    // 15 from FIFO, 3 × 4.00 for ohne, 2 × 1.50 for ohneBewegung and 1 × 7.00 for ohneMenge: 37 in
    // all.
    const double erwartet = 15.0 + 3 * 4.0 + 2 * 1.5 + 7.0;
    EXPECT_DOUBLE_EQ(LagerGesamtwertBerechnen(), erwartet);
    // The one-pass total agrees with the article-by-article valuation.
    double einzeln = 0;
    for (int id : {fifo, ohne, ohneBewegung, ohneMenge}) {
        const double w = GetLagerGesamtWertProArtikel(id);
        std::string ek = wert("SELECT EK FROM tblArtikel WHERE ID_A==" + std::to_string(id));
        const double bestand = AtoF(wert("SELECT Bestand FROM tblArtikel WHERE ID_A==" + std::to_string(id)));
        // Uses the same rule as the total: the FIFO value when positive, else Bestand × EK.
        einzeln += w > 0 ? w : bestand * AtoF(KomaZuPunkt(ek));
    }
    EXPECT_DOUBLE_EQ(einzeln, erwartet);
}

TEST_F(Lager, AnweisungenDerVorgaenge) {
    const int lager = artikel("1", "10.00");
    const int ohne = artikel("2", "10.00", "1.00", "Material", "0");
    const int text = artikel("3", "10.00", "1.00", "Text", "1");
    for (int id : {lager, ohne, text})
        ASSERT_EQ(LagerVerkaufBuchen(id, 2.5), 0);
    auto zeile = [&](int id) {
        return wert("SELECT (Bestand+0)||'/'||(Verkauft+0) FROM tblArtikel WHERE ID_A==" +
                    std::to_string(id));
    };
    EXPECT_EQ(zeile(lager), "7.5/2.5");
    EXPECT_EQ(zeile(ohne), "0/2.5");
    EXPECT_EQ(zeile(text), "10.0/0.0");
    // A credit of 1 reverses part of the sale: 7.5 + 1 = 8.5 in stock and 2.5 − 1 = 1.5 sold.
    ASSERT_EQ(LagerGutschriftBuchen(lager, 1), 0);
    EXPECT_EQ(zeile(lager), "8.5/1.5");
    ASSERT_EQ(LagerBestandAbbuchen(lager, 0.5), 0);
    ASSERT_EQ(LagerBestandZubuchen(lager, 2), 0);
    // Abbuchen and Zubuchen change only Bestand: 8.5 − 0.5 + 2 = 10.0, and Verkauft stays 1.5.
    EXPECT_EQ(zeile(lager), "10.0/1.5");

    LagerVorgangsZeile z;
    z.ID_R = "9";
    z.ID_A = std::to_string(lager);
    z.Bezeichnung = "Kunde's Creme";
    z.Menge = "1.00";
    z.Vorgangsart = "Rechnung";
    ASSERT_EQ(LagerZeileEintragen(z), 0);
    ASSERT_EQ(LagerZeileEintragen(z), 0);
    // The apostrophe in Bezeichnung is stored as a value.
    EXPECT_EQ(wert("SELECT Bezeichnung FROM tblLager WHERE ID_R=='9'"), "Kunde's Creme");
    // Deleting document 9 removes its rows, which here leaves tblLager empty.
    ASSERT_EQ(LagerVorgangLoeschen(9), 0);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblLager"), "0");
}
