// The delimited import files: splitting, reading into the grid, encodings, cleaning and prices.
#include "base/hooks.h"
#include "base/importdatei.h"
#include "base/listgrid.h"
#include "support/testumgebung.h"

#include <filesystem>
#include <fstream>

using namespace lumora;

namespace {

// Each case starts with the grid laid out as an import list and with status texts collected in
// order; the hook captures this, so it writes into the fixture object of the running case.
class ImportDatei : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        Hooks().status = [this](const std::string& text, int) { status.push_back(text); };
        ImportListeAnlegen(grid);
    }
    static void schreiben(const std::string& pfad, const std::string& bytes) {
        // Binary mode keeps the bytes, line ends included, as given; the temporary stream closes
        // at the end of the statement, so the file is complete before it is read.
        std::ofstream(pfad, std::ios::binary) << bytes;
    }
    int lesen(const std::string& pfad) { return ImportDateiLesen(pfad, grid, "gelesen :%i", "fertig"); }
    std::vector<std::string> zeile(int z) {
        std::vector<std::string> felder;
        for (int s = 0; s < grid.Spalten(); ++s)
            felder.emplace_back(grid.Zelle(z, s));
        // Trailing empty cells are dropped so a row compares equal to just the fields the file
        // held.
        while (!felder.empty() && felder.back().empty())
            felder.pop_back();
        return felder;
    }
    ListGrid grid;
    std::vector<std::string> status;
};

// Semicolon, tab and bar all separate fields, empty fields are kept, quotes are ordinary
// characters, and at most 26 fields come back.
TEST(ImportZeile, TrennzeichenUndHoechstens26Felder) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(ImportZeileTeilen("4711;Salon;Nord"), (V{"4711", "Salon", "Nord"}));
    EXPECT_EQ(ImportZeileTeilen("a\tb|c;d"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(ImportZeileTeilen("a;;b;"), (V{"a", "", "b", ""}));
    EXPECT_EQ(ImportZeileTeilen("\"Salon\";Nord"), (V{"\"Salon\"", "Nord"})); // no quoting
    std::string lang;
    // Builds 30 fields a0;b1;…;z25;a26…; only the first 26 remain, so the last is 'a' + 25
    // followed by 25, giving z25.
    for (int i = 0; i < 30; ++i)
        lang += std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i) + ";";
    const auto felder = ImportZeileTeilen(lang);
    ASSERT_EQ(felder.size(), 26u);
    EXPECT_EQ(felder[25], "z25");
}

TEST(ImportZeile, SpaltenUndAuswahl) {
    EXPECT_EQ(ImportSpaltenName(0), "A");
    EXPECT_EQ(ImportSpaltenName(25), "Z");
    const auto auswahl = ImportSpaltenAuswahl();
    // One empty choice followed by the 26 column letters.
    ASSERT_EQ(auswahl.size(), 27u);
    EXPECT_EQ(auswahl[0], "");
    EXPECT_EQ(auswahl[1], "A");
    ListGrid grid;
    ImportListeAnlegen(grid);
    ASSERT_EQ(grid.Spalten(), 26);
    EXPECT_EQ(grid.Kopf(0), "A");
    EXPECT_EQ(grid.Kopf(25), "Z");
    EXPECT_GT(grid.Breite(0), 0); // no hidden key columns
}

TEST_F(ImportDatei, LeereZeileBeendetDasLesen) {
    grid.ZeileAnhaengen({"alt"});
    schreiben("k.csv", "4711;Salon;Nord\r\n4712|Studio|Süd\r\n\r\nnach der Leerzeile\r\n");
    // The blank line ends reading: two records come in, and both the earlier row and the line
    // after the blank are gone.
    EXPECT_EQ(lesen("k.csv"), 2);
    ASSERT_EQ(grid.Zeilen(), 2);
    EXPECT_EQ(zeile(0), (std::vector<std::string>{"4711", "Salon", "Nord"})); // no line end in "Nord"
    EXPECT_EQ(zeile(1), (std::vector<std::string>{"4712", "Studio", "Süd"}));
    EXPECT_EQ(status.back(), "fertig");
    EXPECT_EQ(status[status.size() - 2], "gelesen :2");

    // A last line without its line end is read too; a line of one character is a record.
    schreiben("k.csv", "\xEF\xBB\xBF" "x\n4713;Ende");
    // The leading UTF-8 byte order mark is skipped.
    EXPECT_EQ(lesen("k.csv"), 2);
    EXPECT_EQ(zeile(0), (std::vector<std::string>{"x"}));
    EXPECT_EQ(zeile(1), (std::vector<std::string>{"4713", "Ende"}));
}

TEST_F(ImportDatei, Windows1252UndUtf8) {
    // "Müller;Weißdornstraße;Köln" in Windows-1252.
    schreiben("w.csv", "M\xFCller;Wei\xDF" "dornstra\xDF" "e;K\xF6ln\n");
    EXPECT_EQ(lesen("w.csv"), 1);
    EXPECT_EQ(zeile(0), (std::vector<std::string>{"Müller", "Weißdornstraße", "Köln"}));
    schreiben("u.csv", "Müller;Weißdornstraße;Köln\n");
    EXPECT_EQ(lesen("u.csv"), 1);
    EXPECT_EQ(zeile(0), (std::vector<std::string>{"Müller", "Weißdornstraße", "Köln"}));
}

TEST_F(ImportDatei, FehlendeDateiWirdGemeldetUndNichtAngelegt) {
    grid.ZeileAnhaengen({"bleibt"});
    // A missing file gives -1 and one message, creates no file and leaves the grid as it was.
    EXPECT_EQ(lesen("gibtsnicht.csv"), -1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Datei konnte nicht geöffnet werden.");
    EXPECT_EQ(meldungen[0].art, 711);
    EXPECT_FALSE(std::filesystem::exists("gibtsnicht.csv"));
    EXPECT_EQ(grid.Zeilen(), 1);
}

TEST(ImportWerte, StricheWerdenLeerzeichen) {
    std::string wert = "O'Neil \"Rosa\"\r\nNord";
    // Each apostrophe, quote, carriage return and line feed becomes one space: the quote before
    // Rosa adds a second space, and quote, CR, LF after it give three.
    EXPECT_EQ(StrichZuAFZeichen(wert), "O Neil  Rosa   Nord");
}

// A comma marks decimals and dots before it group thousands; without a comma a dot is the decimal
// point, and unreadable text gives 0.
TEST(ImportWerte, PreiseMitDezimalkomma) {
    const struct {
        const char* text;
        double preis;
    } faelle[] = {{"12,50", 12.5}, {"1.234,56", 1234.56}, {"12.50", 12.5}, {" 3,99 €", 3.99},
                  {"0,00", 0.0},   {"", 0.0},           {"abc", 0.0},   {"-2,5", -2.5}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(ImportPreis(f.text), f.preis) << f.text;
}

} // namespace
