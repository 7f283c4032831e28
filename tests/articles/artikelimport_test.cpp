// The article import from a supplier's file, the price update by order number and the
// recalculation of a calculation group.
#include "articles/artikelimport.h"

#include "articles/artikel.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <algorithm>
#include <fstream>

using namespace lumora;

namespace {

// Fixture that opens the database, sets three VAT rates and two decimal places, and collects every
// status hook text in call order so tests can count them.
class ArtikelImport : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Einstellungen.MwSt1 = "19.00";
        Einstellungen.MwSt2 = "7.00";
        Einstellungen.MwSt3 = "0.00";
        Einstellungen.Nachkommastellen = "2";
        // Only the text is kept; the hook's int argument is ignored.
        Hooks().status = [this](const std::string& text, int) { status.push_back(text); };
    }
    // Writes the bytes in binary mode so line endings stay as given, then loads them into grid,
    // which must report a positive result. Messages and status are cleared afterwards so later
    // checks see only what the import itself produced.
    void datei(const std::string& bytes) {
        std::ofstream("lieferant.csv", std::ios::binary) << bytes;
        ASSERT_GT(OpenHerstellerFile("lieferant.csv", grid), 0);
        meldungen.clear();
        status.clear();
    }
    // Runs a query and fails the check, showing the SQL, when the return code is not 0.
    Ergebnis zeilen(const std::string& sql) {
        Ergebnis e;
        EXPECT_EQ(ZEP_sqlite_get_table(dBase, sql, e), 0) << sql;
        return e;
    }
    std::string wert(const std::string& sql) {
        const Ergebnis e = zeilen(sql);
        // Feld(1, 0) is read only when there is at least one row; otherwise the marker "<keine>"
        // makes a missing row fail a comparison instead of indexing past the result.
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // An article with an order number and prices in the stored form.
    void artikel(const std::string& nummer, const std::string& bestellNr, const std::string& ek,
                 const std::string& vk1, const std::string& kalk = "", const std::string& vkMwSt = "zuzügl. MwSt. (Netto)") {
        // The values go into the SQL text as given, VK1 is copied into VK2 and VK3, and MwSt is
        // fixed at 19.00.
        test::Sql("INSERT INTO tblArtikel (Nummer,BestellNr,EK,VK1,VK2,VK3,MwSt,VK_MwSt,Kalk_Gruppe) VALUES ('" +
                  nummer + "','" + bestellNr + "','" + ek + "','" + vk1 + "','" + vk1 + "','" + vk1 + "','19.00','" +
                  vkMwSt + "','" + kalk + "');");
    }
    std::string preise(const std::string& nummer) {
        // EK and the three sale prices joined by single spaces, e.g. "5.00 10.00 10.00 10.00".
        return wert("SELECT EK||' '||VK1||' '||VK2||' '||VK3 FROM tblArtikel WHERE Nummer=='" + nummer + "';");
    }

    ListGrid grid;
    std::vector<std::string> status;
};

// A six-column supplier line becomes one article: "6,2" is stored as EK "6.20", "12,50" fills VK1,
// VK2 and VK3 alike, the name also fills BestellBezeichnung, and the article defaults to Material,
// stock-kept, units 1.00, zero stock and empty group fields.
TEST_F(ArtikelImport, ZeileWirdLagerartikelMitDreiGleichenPreisen) {
    datei("A-100;Gesichtscreme 50 ml;Dr. Glow;B-77;12,50;6,2\n");
    ArtikelImportSpalten s{0, 1, 2, 3, 4, 5};
    const ImportErgebnis e = AlleArtikelUebernehmen(grid, s);
    EXPECT_TRUE(e.vollstaendig);
    EXPECT_EQ(e.geschrieben, 1);
    const Ergebnis r = zeilen("SELECT Nummer,Bezeichnung,Hersteller,BestellNr,BestellBezeichnung,EK,VK1,VK2,VK3,"
                              "MwSt,VK_MwSt,Art,Lagerartikel,Bestandswarnung,Kundenrabatverbot,Abb_Einheit,"
                              "Zub_Einheit,Bestand,Verkauft,Rabatt,Min_Bestand,Kalk_Gruppe,Gruppe,EANNr FROM tblArtikel;");
    ASSERT_EQ(r.nrow, 1);
    const std::vector<std::string> soll = {
        "A-100", "Gesichtscreme 50 ml", "Dr. Glow", "B-77", "Gesichtscreme 50 ml", "6.20", "12.50", "12.50",
        "12.50", "19.00", "zuzügl. MwSt. (Netto)", "Material", "1", "1", "0", "1.00", "1.00", "0.00", "0.00",
        "0.00",  "0.00",  "", "", ""};
    // Walks the result column by column so a failure names the column through Spaltenname.
    for (int k = 0; k < r.ncolumn; ++k)
        EXPECT_EQ(r.Feld(1, k), soll[static_cast<std::size_t>(k)]) << r.Spaltenname(k);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Daten wurden in die Datenbank gespeichert.");
    EXPECT_EQ(status.back(), "Die Daten wurden erfolgreich importiert.");
}

// The checks run in a fixed order: the article number column, then the VK1 column, then whether a
// file is loaded. Each call stops at the first gap and leaves one message.
TEST_F(ArtikelImport, PruefungenUndEinzelneZeile) {
    ArtikelImportSpalten s;
    AlleArtikelUebernehmen(grid, s);
    // Column index 0 counts as set, so only default-constructed columns are missing.
    s.Artikelnummer = 0;
    AlleArtikelUebernehmen(grid, s);
    s.VK1 = 2;
    AlleArtikelUebernehmen(grid, s);
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].text, "Bitte geben Sie die Spalte ein, in der sich die Artikelnummer der Artikel befinden!");
    EXPECT_EQ(meldungen[1].text, "Bitte geben Sie die Spalte ein, in der sich die VK1's der Artikel befinden!");
    EXPECT_EQ(meldungen[2].text, "Bitte öffnen Sie zuerst die Hersteller-Datei.");

    // The second line has a thousands dot, so "1.299,00" must become 1299.00. No EK column is set,
    // so EK stays 0.00.
    datei("A-1;Maske;3,10\nA-2;Serum;1.299,00\n");
    EXPECT_FALSE(EinzelArtikelUebernehmen(grid, s).vollstaendig);
    EXPECT_EQ(meldungen.back().text, "Bitte markieren Sie einen Artikel in der Liste, den Sie übernehmen wollen!");
    // Row index 1 is the second line, A-2, so only that article is written.
    grid.AuswahlSetzen(1);
    EXPECT_TRUE(EinzelArtikelUebernehmen(grid, s).vollstaendig);
    EXPECT_EQ(wert("SELECT group_concat(Nummer||' '||VK1||' '||EK) FROM tblArtikel;"), "A-2 1299.00 0.00");

    // Without the right to create articles the bulk import stops and the table keeps its single
    // row.
    Benutzer.Artikel_Neu = 0;
    EXPECT_FALSE(AlleArtikelUebernehmen(grid, s).vollstaendig);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblArtikel;"), "1");
}

TEST_F(ArtikelImport, PreiseNachBestellnummer) {
    artikel("1", "B-77", "5.00", "10.00");
    artikel("2", "B-77", "5.00", "11.00"); // the same order number at a second article
    artikel("3", "B-88", "4.00", "9.00");
    artikel("4", "B-55", "4.00", "9.00");
    artikel("5", "B-44", "4.00", "9.00");
    // Column 0 is the order number, 1 is VK1 and 2 is EK. A zero in the file keeps the stored
    // price, and VK2 and VK3 are never touched.
    datei("B-77;15,90;7,1\n"   // both prices, both articles
          "B-88;0,00;0,00\n"   // nothing
          "B-55;12,00;0\n"     // VK1 only
          "B-44;0;3,333\n"     // EK only, rounded to the cent
          ";99,00;99,00\n"     // no order number
          "B-99;1,00;1,00\n"); // no such article
    ArtikelPreisSpalten s{0, 1, 2};
    const ImportErgebnis e = ArtikelPreiseAktuallisieren(grid, s);
    EXPECT_TRUE(e.vollstaendig);
    EXPECT_EQ(preise("1"), "7.10 15.90 10.00 10.00");
    EXPECT_EQ(preise("2"), "7.10 15.90 11.00 11.00");
    EXPECT_EQ(preise("3"), "4.00 9.00 9.00 9.00");
    EXPECT_EQ(preise("4"), "4.00 12.00 9.00 9.00");
    // "3,333" is rounded to two decimals: 3.33.
    EXPECT_EQ(preise("5"), "3.33 9.00 9.00 9.00");
    ASSERT_EQ(meldungen.size(), 1u);
    // Only B-99 counts as unmatched; the line without an order number is not counted.
    EXPECT_EQ(meldungen[0].text,
              "Alle Ihre Artikelpreise konnten aktuallisiert werden.\n1 Bestellnummern der Datei gehören zu keinem "
              "Artikel.");
    // A file this small is written in one batch, so the wait status appears once.
    EXPECT_EQ(std::count(status.begin(), status.end(),
                         "Bitte warten Sie,\n jetzt wird die SQL-Tabelle im Arbeitsspeicher in die Datenbank "
                         "geschrieben!"),
              1);
}

TEST_F(ArtikelImport, PreisPruefungen) {
    ArtikelPreisSpalten s;
    ArtikelPreiseAktuallisieren(grid, s);
    s.Bestellnummer = 0;
    ArtikelPreiseAktuallisieren(grid, s);
    s.VK1 = 1;
    ArtikelPreiseAktuallisieren(grid, s);
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].text, "Bitte geben Sie die Spalte ein, in der sich die Bestellnummer der Artikel befinden!");
    EXPECT_EQ(meldungen[1].text, "Bitte geben Sie die Spalte ein, in der sich die VK1's der Artikel befinden!");
    EXPECT_EQ(meldungen[2].text, "Bitte öffnen Sie zuerst die Hersteller-Datei.");
}

TEST_F(ArtikelImport, ZwoelftausendPreiszeilenInDreiStapeln) {
    test::Sql("INSERT INTO tblArtikel (Nummer,BestellNr,EK,VK1,VK2,VK3) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
              "SELECT i+1 FROM n WHERE i<12000) SELECT i,'B-'||i,'1.00','2.00','2.00','2.00' FROM n;");
    std::string text;
    for (int i = 1; i <= 12000; ++i)
        text += "B-" + std::to_string(i) + ";3,00;1,50\n";
    datei(text);
    ArtikelPreisSpalten s{0, 1, 2};
    std::vector<long long> fortschritt;
    // Returning true lets the update go on. The callback is called once per batch of 5000 with the
    // running count, so 12000 rows report 5000, 10000 and 12000.
    const ImportErgebnis e = ArtikelPreiseAktuallisieren(grid, s, [&](long long n, long long) {
        fortschritt.push_back(n);
        return true;
    });
    EXPECT_TRUE(e.vollstaendig);
    EXPECT_EQ(e.geschrieben, 12000);
    EXPECT_EQ(fortschritt, (std::vector<long long>{5000, 10000, 12000}));
    EXPECT_EQ(std::count(status.begin(), status.end(),
                         "Bitte warten Sie,\n jetzt wird die SQL-Tabelle im Arbeitsspeicher in die Datenbank "
                         "geschrieben!"),
              3);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblArtikel WHERE EK=='1.50' AND VK1=='3.00';"), "12000");

    // A failure in the third batch: the first two stay, the message says so, nothing says success.
    test::Sql("CREATE TRIGGER kaputt BEFORE UPDATE ON tblArtikel WHEN NEW.BestellNr=='B-11000' BEGIN "
              "SELECT RAISE(ABORT,'Platte voll'); END;");
    text.clear();
    for (int i = 1; i <= 12000; ++i)
        text += "B-" + std::to_string(i) + ";4,00;2,00\n";
    datei(text);
    const ImportErgebnis f = ArtikelPreiseAktuallisieren(grid, s);
    EXPECT_FALSE(f.vollstaendig);
    EXPECT_EQ(f.geschrieben, 10000);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblArtikel WHERE VK1=='4.00';"), "10000");
    EXPECT_FALSE(TransaktionLaeuft());
    EXPECT_EQ(meldungen.back().text, "Die Aktualisierung wurde abgebrochen.\nVon 12000 Zeilen der Datei wurden die "
                                     "Preise der ersten 10000 übernommen, die übrigen nicht.");
    // No message at any point may claim success.
    for (const auto& m : meldungen)
        EXPECT_EQ(m.text.find("konnten aktuallisiert"), std::string::npos);
}

TEST_F(ArtikelImport, NeuberechnungNachKalkulationsgruppe) {
    Einstellungen.KG2_VK1 = "50.00", Einstellungen.KG2_VK2 = "40.00", Einstellungen.KG2_VK3 = "30.00";
    // The file gets 50/40/30 percent before memory is changed to 1.00, so a recalculation that
    // read memory would give other prices.
    ASSERT_EQ(SaveEinstellungFile(OPTIONEN_DATEI), 1);
    // Changed in memory only: the recalculation reads the file.
    Einstellungen.KG2_VK1 = "1.00";
    artikel("netto", "", "10.00", "1.00", "Kalkulationsgruppe 2");
    artikel("brutto", "", "10.00", "1.00", "Kalkulationsgruppe 2", "Inkl. MwSt. (Brutto)");
    artikel("ohneEK", "", "0.00", "1.00", "Kalkulationsgruppe 2");
    artikel("andere", "", "10.00", "1.00", "Kalkulationsgruppe 1");

    // The scripted answer 7 declines the confirmation: the function returns 0, no price changes
    // and the last message has art 715.
    Antworten({7});
    EXPECT_EQ(KalkGruppePreiseNeuBerechnen("Kalkulationsgruppe 2"), 0);
    EXPECT_EQ(preise("netto"), "10.00 1.00 1.00 1.00");
    EXPECT_EQ(meldungen.back().art, 715);

    Antworten({6});
    // The scripted answer 6 goes ahead. The result 2 counts netto and brutto; ohneEK is skipped
    // for its zero EK, and andere is in another group.
    EXPECT_EQ(KalkGruppePreiseNeuBerechnen("Kalkulationsgruppe 2"), 2);
    // EK 10.00 plus 50, 40 and 30 percent gives 15.00, 14.00 and 13.00.
    EXPECT_EQ(preise("netto"), "10.00 15.00 14.00 13.00");
    // Gross prices add 19% VAT to the net results: 15 × 1.19 = 17.85, 14 × 1.19 = 16.66, 13 × 1.19
    // = 15.47.
    EXPECT_EQ(preise("brutto"), "10.00 17.85 16.66 15.47");
    EXPECT_EQ(preise("ohneEK"), "0.00 1.00 1.00 1.00");
    EXPECT_EQ(preise("andere"), "10.00 1.00 1.00 1.00");
    EXPECT_EQ(meldungen.back().text, "Die Daten wurden erfolgreich aktualisiert.");
    // After the recalculation, memory holds the value read from the file again.
    EXPECT_EQ(Einstellungen.KG2_VK1, "50.00");
}

} // namespace
