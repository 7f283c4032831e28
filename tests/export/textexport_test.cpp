// The text exports: column-name row, line formats, the cleaning of values, the messages and the
// temporary file.
#include "export/textexport.h"

#include "base/textformen.h"
#include "export/csvlesen.h"
#include "support/testumgebung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// UTF-8 byte order mark at the start of the Kunden, Artikel and KundenArtikel exports checked
// here.
const std::string BOM = "\xEF\xBB\xBF";

// Each test gets a freshly opened database and an empty message list, so a test sees only the
// messages it caused itself.
class TextExport : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        meldungen.clear();
    }
    // Path of a file inside the test directory.
    std::string pfad(const char* name) const { return (verzeichnis / name).string(); }
};

// The customer export quotes every name and value, separates them with semicolons and writes a row
// of column names first.
TEST_F(TextExport, KundenMitSpaltennamenUndAnfuehrungszeichen) {
    test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Bemerkung) VALUES "
              "(1,'Kunde','10001','Schönfeld','Jürgen','sagt \"immer\" Bescheid');");
    ASSERT_TRUE(TextExportSchreiben(TextExportArt::Kunden, pfad("Kundenexport.txt")));
    const std::string text = test::DateiLesen(pfad("Kundenexport.txt"));
    ASSERT_EQ(text.substr(0, 3), BOM);
    // Split after the BOM: the column-name row plus the one customer.
    const auto zeilen = test::Zeilen(text.substr(3), "\n");
    ASSERT_EQ(zeilen.size(), 2u);
    // The first column name is the quoted "ID_K".
    EXPECT_EQ(zeilen[0].rfind("\"ID_K\";\"", 0), 0u);
    const auto namen = test::Felder(zeilen[0]);
    const auto werte = test::Felder(zeilen[1]);
    // Every value ends with a semicolon, so the reader sees one empty field at the end.
    ASSERT_EQ(namen.size(), werte.size());
    EXPECT_EQ(namen.back(), "");
    // Finds the column's index in the name row and returns the value at the same index in the data
    // row.
    const auto spalte = [&](const std::string& name) {
        return werte[static_cast<std::size_t>(std::find(namen.begin(), namen.end(), name) - namen.begin())];
    };
    EXPECT_EQ(spalte("Firma"), "Schönfeld");
    // The quote inside is doubled, so the value reads back whole and the columns stay in place.
    EXPECT_EQ(spalte("Bemerkung"), "sagt \"immer\" Bescheid");
    // The raw line shows each inner quote doubled inside the quoted value.
    EXPECT_NE(zeilen[1].find("\"sagt \"\"immer\"\" Bescheid\";"), std::string::npos);
    // NULL columns are written as empty values, not left out.
    EXPECT_EQ(spalte("Ort"), "");
}

// The article export writes unquoted values and ends each line with a semicolon and a space, so
// every line ends in "; ".
TEST_F(TextExport, ArtikelOhneZeilenumbruchUndMitLeerzeichenVorDemZeilenende) {
    // The first name has CR LF inside it; the second has double quotes and, through SQL's doubled
    // '', one apostrophe.
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,Bezeichnung,VK1) VALUES "
              "(1,'A-1','Gesichtscreme\r\nfür trockene Haut','12.50'),(2,'A-2','Peeling \"Sanft\" d''Or','8.00');");
    ASSERT_TRUE(TextExportSchreiben(TextExportArt::Artikel, pfad("Artikelexport.csv")));
    const std::string text = test::DateiLesen(pfad("Artikelexport.csv"));
    ASSERT_EQ(text.substr(0, 3), BOM);
    const auto zeilen = test::Zeilen(text.substr(3), "\n");
    // Three lines: column names and two articles, so the CR LF inside a name did not start a new
    // line.
    ASSERT_EQ(zeilen.size(), 3u);
    for (const auto& z : zeilen)
        EXPECT_EQ(z.substr(z.size() - 2), "; ") << z;
    EXPECT_EQ(zeilen[0].rfind("ID_A;", 0), 0u);
    // CR and LF each became one space, hence the two spaces between "Gesichtscreme" and "für".
    EXPECT_NE(zeilen[1].find(";Gesichtscreme  für trockene Haut;"), std::string::npos) << zeilen[1];
    // Each quote and the apostrophe became a space: `Peeling "Sanft" d'Or` turns into "Peeling
    // Sanft  d Or".
    EXPECT_NE(zeilen[2].find(";Peeling  Sanft  d Or;"), std::string::npos) << zeilen[2];
}

// For customer id 1 this export writes no column-name row, only quoted article number, name, unit,
// price and date; the "Text" position is left out, and a newline in the name becomes one space.
TEST_F(TextExport, KundenartikelNurDatenzeilen) {
    test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (1,'Kunde','10001','Schönfeld');");
    test::Sql("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum) VALUES (1,1,'Rechnung','RE-1','05.01.2026');");
    test::Sql("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,VK1,Vorgangsart,VorgangsDatum) "
              "VALUES (1,'Material','A-1','Körperöl\nLavendel','2','19.90','Rechnung','05.01.2026'),"
              "(1,'Text','','nur Text','1','0','Rechnung','05.01.2026');");
    ASSERT_TRUE(TextExportSchreiben(TextExportArt::KundenArtikel, pfad("KundenArtikel.csv"), 1));
    EXPECT_EQ(test::DateiLesen(pfad("KundenArtikel.csv")),
              BOM + "\"A-1\";\"Körperöl Lavendel\";\"2\";\"19.90\";\"05.01.2026\";\n");
}

// On an empty database every kind returns false, shows exactly one message of its own and leaves
// no file behind.
TEST_F(TextExport, KeineZeilenKeineDatei) {
    struct Fall {
        TextExportArt art;
        const char* meldung;
    };
    for (const Fall& f : {Fall{TextExportArt::Kunden, "Es wurden keine Kunden gefunden!"},
                          Fall{TextExportArt::Artikel, "Es wurden keine Fahrzeuge gefunden!"},
                          Fall{TextExportArt::Rechnungen, "Es wurden keine Rechnungen gefunden!"},
                          Fall{TextExportArt::KundenArtikel, "Es wurden keine Artikel gefunden!"}}) {
        meldungen.clear();
        // The 7 is the id argument, and no row matches it either.
        EXPECT_FALSE(TextExportSchreiben(f.art, pfad("leer.csv"), 7));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, f.meldung);
        EXPECT_FALSE(fs::exists(pfad("leer.csv")));
    }
}

// 1200 invoices are inserted in one transaction; the callback then stops the export partway.
TEST_F(TextExport, FehlgeschlagenOderAbgebrochenBleibtDieAlteDatei) {
    test::Sql("BEGIN;");
    for (int i = 1; i <= 1200; ++i)
        test::Sql(Format("INSERT INTO tblRechnung (Art,Nummer) VALUES ('Rechnung','RE-%d');", i));
    test::Sql("COMMIT;");
    {
        // The old content "alt" must survive a failed or cancelled export.
        std::ofstream alt(pfad("Rechnungenexport.txt"));
        alt << "alt";
    }
    // The callback gets the rows done and the total, 1200, each time; returning false once 1000
    // are done cancels the export.
    EXPECT_FALSE(TextExportSchreiben(TextExportArt::Rechnungen, pfad("Rechnungenexport.txt"), 0,
                                     [](long long erledigt, long long gesamt) {
                                         EXPECT_EQ(gesamt, 1200);
                                         return erledigt < 1000;
                                     }));
    EXPECT_EQ(test::DateiLesen(pfad("Rechnungenexport.txt")), "alt");
    // The temporary file next to the target, ending in ".teil", is removed after the cancel as
    // well.
    EXPECT_FALSE(fs::exists(pfad("Rechnungenexport.txt") + ".teil"));

    meldungen.clear();
    // The folder "fehlt" does not exist, so creating the file fails with one message.
    EXPECT_FALSE(TextExportSchreiben(TextExportArt::Rechnungen, pfad("fehlt/Rechnungenexport.txt")));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Datei konnte nicht erstellt werden!");

    // Without a callback the old file is replaced: 1201 lines, one column-name row and 1200
    // invoices.
    ASSERT_TRUE(TextExportSchreiben(TextExportArt::Rechnungen, pfad("Rechnungenexport.txt")));
    EXPECT_EQ(test::Zeilen(test::DateiLesen(pfad("Rechnungenexport.txt")), "\n").size(), 1201u);
}

// The per-kind defaults used by the save dialog: title, file name and filter.
TEST(TextExportVorgaben, TitelUndDateinamen) {
    EXPECT_STREQ(TextExportVorgaben(TextExportArt::Kunden).titel, "Kundendatenbank exportieren");
    EXPECT_STREQ(TextExportVorgaben(TextExportArt::Kunden).datei, "Kundenexport.txt");
    EXPECT_STREQ(TextExportVorgaben(TextExportArt::Artikel).datei, "Artikelexport.csv");
    EXPECT_STREQ(TextExportVorgaben(TextExportArt::Rechnungen).titel, "Rechnungsdatenbank exportieren");
    EXPECT_STREQ(TextExportVorgaben(TextExportArt::KundenArtikel).filter, "TXT (*.txt)");
}

} // namespace
} // namespace lumora
