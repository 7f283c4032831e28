#include "base/listgrid.h"
#include "base/lv_sortierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace lumora;

namespace {

class Sortierung : public ::testing::Test {
  protected:
    void SetUp() override {
        nSortDir.fill(0);
        hGridAktiv = nullptr;
    }
    void TearDown() override { hGridAktiv = nullptr; }

    // A two-key-column grid with one value column (2) and a name column (3).
    static void Fuellen(ListGrid &grid, const std::vector<std::string> &werte) {
        grid.Anlegen(4);
        for (std::size_t i = 0; i < werte.size(); ++i) {
            const auto id = std::to_string(i + 1);
            grid.ZeileAnhaengen({id, id, werte[i], "Name " + id});
        }
    }
    static std::vector<std::string> Spalte(const ListGrid &grid, int spalte) {
        std::vector<std::string> texte;
        for (int i = 0; i < grid.Zeilen(); ++i)
            texte.emplace_back(grid.Zelle(i, spalte));
        return texte;
    }
};

TEST_F(Sortierung, TypDerSpaltentexte) {
    struct Fall {
        std::string text;
        int typ;
    } faelle[] = {
        {"2015-42", 3},     {"-2015-42", 3},   {"2015-", 3},       {"A-2015", 1},   {"12.2014", 4},
        {"-12.2014", 4},    {"31.12.2014", 5}, {"-31.12.2014", 5}, {"1.1.2015", 1}, {"31.12.14", 1},
        {"31.12.20145", 1}, {"ab.cd.efgh", 5}, {"9,50", 1},        {"100", 1},      {"", 1},
        {"-", 1},           {"Müller", 1},     {"12.201", 1},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(DetermineDataTypeMyList(f.text), f.typ) << f.text;
}

TEST_F(Sortierung, PaarweiserVergleichNachArtDerTexte) {
    struct Fall {
        std::string a, b;
        int up, ergebnis;
    } faelle[] = {
        // Numbers: the conversion stops at the comma, so 9,50 counts as 9.
        {"9,50", "10,00", 1, -1},
        {"10,00", "100", 1, -1},
        {"100", "9,50", 1, 1},
        {"9,50", "10,00", 0, 1},
        {"-5", "3", 1, -1},
        {"9,50", "9,99", 1, -1}, // both read as 9: equal values give -1 in both directions
        {"9,99", "9,50", 1, -1},
        {"9,99", "9,50", 0, -1},
        // A text against a number compares as 0.
        {"abc", "5", 1, -1},
        {"abc", "-5", 1, 1},
        // Dates and month dates chronologically, year-counter numbers by both parts.
        {"31.12.2014", "01.01.2015", 1, -1},
        {"01.01.2015", "31.12.2014", 1, 1},
        {"31.12.2014", "01.01.2015", 0, 1},
        {"12.2014", "01.2015", 1, -1},
        {"2015-9", "2015-10", 1, -1},
        {"2014-99", "2015-1", 1, -1},
        {"2015-10", "2015-9", 0, -1},
        // The type comes from the first text: an empty one against a date goes the number way
        // (0 against 31.12), a date against an empty one the date way; both put the empty first.
        {"", "31.12.2014", 1, -1},
        {"31.12.2014", "", 1, 1},
        // Text without regard to case; umlauts and accents sort with their base letter.
        {"apfel", "Birne", 1, -1},
        {"Birne", "apfel", 1, 1},
        {"apfel", "Birne", 0, 1},
        {"APFEL", "apfel", 1, 0},
        {"Äpfel", "Birne", 1, -1},
        {"Apfel", "Äpfel", 1, -1},
        {"Zander", "Ölbaum", 1, 1},
        {"Strasse", "Straße", 1, -1},
        {"Éclair", "Eule", 1, -1},
        // Punctuation before digits inside texts, digits before letters.
        {"A 1", "A1", 1, -1},
        {"A1", "AB", 1, -1},
        {"", "a", 1, -1},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ListViewCompareTexts(f.a, f.b, f.up), f.ergebnis) << f.a << " / " << f.b << " up " << f.up;
}

TEST_F(Sortierung, VergleichUeberDasAktiveGridMitDerRichtungDerSpalte) {
    ListGrid grid;
    Fuellen(grid, {"10", "9"});
    EXPECT_EQ(ListViewCompareFunc(0, 1, 2), 0) << "no active grid";
    hGridAktiv = &grid;
    nSortDir[2] = 1;
    EXPECT_EQ(ListViewCompareFunc(0, 1, 2), 1);
    nSortDir[2] = 0;
    EXPECT_EQ(ListViewCompareFunc(0, 1, 2), -1);
}

// After sorting, no neighbour pair may stand in the order the pairwise comparison forbids, for
// columns of every kind with empty cells among them.
TEST_F(Sortierung, SortierungStimmtMitDemPaarweisenVergleichUeberein) {
    std::mt19937 zufall(42);
    auto zahl = [&](int bis) { return std::uniform_int_distribution<int>(0, bis)(zufall); };
    auto zweistellig = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const std::vector<std::function<std::string()>> arten = {
        [&] { return std::to_string(zahl(2000) - 1000) + "," + zweistellig(zahl(99)); },
        [&] {
            return zweistellig(1 + zahl(27)) + "." + zweistellig(1 + zahl(11)) + "." +
                   std::to_string(1990 + zahl(40));
        },
        [&] { return zweistellig(1 + zahl(11)) + "." + std::to_string(1990 + zahl(40)); },
        [&] { return std::to_string(2010 + zahl(10)) + "-" + std::to_string(zahl(2000)); },
        [&] {
            static const char *const woerter[] = {"apfel",  "Äpfel",  "Birne",   "birne", "Öl",
                                                  "Zebra",  "Straße", "Strasse", "a-b",   "ab",
                                                  "Éclair", "eule",   " x"};
            return std::string(woerter[zahl(12)]) + (zahl(1) ? "" : std::to_string(zahl(9)));
        },
    };
    for (std::size_t art = 0; art < arten.size(); ++art) {
        std::vector<std::string> werte;
        for (int i = 0; i < 400; ++i)
            werte.push_back(zahl(9) == 0 ? std::string() : arten[art]());
        for (int up : {1, 0}) {
            ListGrid grid;
            Fuellen(grid, werte);
            grid.Sortieren(2, up == 1);
            const auto sortiert = Spalte(grid, 2);
            for (std::size_t i = 0; i + 1 < sortiert.size(); ++i) {
                const auto &a = sortiert[i];
                const auto &b = sortiert[i + 1];
                const bool verboten =
                    ListViewCompareTexts(b, a, up) < 0 && ListViewCompareTexts(a, b, up) > 0;
                ASSERT_FALSE(verboten)
                    << "kind " << art << " up " << up << ": '" << a << "' before '" << b << "'";
            }
        }
    }
}

TEST_F(Sortierung, GleicheWerteBehaltenIhreReihenfolge) {
    ListGrid grid;
    Fuellen(grid, {"5", "abc", "5", "ABC", "5"});
    // Texts count as 0 against numbers and compare among themselves without regard to case.
    grid.Sortieren(2, true);
    EXPECT_EQ(Spalte(grid, 1), (std::vector<std::string>{"2", "4", "1", "3", "5"}));
    grid.Sortieren(2, false);
    EXPECT_EQ(Spalte(grid, 1), (std::vector<std::string>{"1", "3", "5", "2", "4"}));
}

TEST_F(Sortierung, NanUndUnendlichBrechenDieOrdnungNicht) {
    ListGrid grid;
    Fuellen(grid, {"-nan", "3", "-inf", "1", "nan", "2"});
    grid.Sortieren(2, true);
    // "-nan" counts as 0; "nan" is a text and counts as 0 after the numbers of value 0.
    EXPECT_EQ(Spalte(grid, 2), (std::vector<std::string>{"-inf", "-nan", "nan", "1", "2", "3"}));
}

TEST_F(Sortierung, SpaltenklickWechseltDieRichtungUndBehaeltDenGewaehltenDatensatz) {
    ListGrid grid;
    Fuellen(grid, {"01.01.2015", "31.12.2014", "15.06.2015", "", "02.01.2015"});
    grid.AuswahlSetzen(2, false); // record 3, 15.06.2015
    ASSERT_EQ(grid.ScrollAnfrageAbholen(), -1);
    tagTABELLENINFO info;

    ListeSpalteGeklickt(grid, 2, &info);
    EXPECT_EQ(hGridAktiv, &grid);
    EXPECT_EQ(nSortDir[2], 1);
    const auto steigend = Spalte(grid, 2);
    EXPECT_EQ(steigend,
              (std::vector<std::string>{"", "31.12.2014", "01.01.2015", "02.01.2015", "15.06.2015"}));
    EXPECT_EQ(grid.Zelle(grid.Auswahl(), 1), "3");
    EXPECT_EQ(info.Cursor, grid.Auswahl() + 1);
    EXPECT_EQ(grid.ScrollAnfrageAbholen(), grid.Auswahl());

    ListeSpalteGeklickt(grid, 2, &info);
    EXPECT_EQ(nSortDir[2], 0);
    auto fallend = Spalte(grid, 2);
    std::reverse(fallend.begin(), fallend.end());
    EXPECT_EQ(fallend, steigend);
    EXPECT_EQ(grid.Zelle(grid.Auswahl(), 1), "3");
    EXPECT_EQ(info.Cursor, 1);

    ListeSpalteGeklickt(grid, 2, &info);
    EXPECT_EQ(Spalte(grid, 2), steigend);

    // Another list continues the direction of the same column index.
    ListGrid andere;
    Fuellen(andere, {"2015-9", "2015-10", "2014-200"});
    ListeSpalteGeklickt(andere, 2);
    EXPECT_EQ(nSortDir[2], 0);
    EXPECT_EQ(Spalte(andere, 2), (std::vector<std::string>{"2015-10", "2015-9", "2014-200"}));
    EXPECT_EQ(andere.Auswahl(), -1);
    EXPECT_EQ(andere.ScrollAnfrageAbholen(), -1);

    // A sorted grid that goes away leaves no dangling active grid behind.
    {
        ListGrid kurz;
        Fuellen(kurz, {"b", "a"});
        ListeSpalteGeklickt(kurz, 3);
        EXPECT_EQ(hGridAktiv, &kurz);
    }
    EXPECT_EQ(hGridAktiv, nullptr);
    EXPECT_EQ(ListViewCompareFunc(0, 1, 3), 0);
}

TEST_F(Sortierung, SpaltenklickAusserhalbDerSpaltenAendertNichts) {
    ListGrid grid;
    Fuellen(grid, {"2", "1"});
    tagTABELLENINFO info;
    info.Cursor = 7;
    for (int spalte : {-1, 4, 255, 1000})
        ListeSpalteGeklickt(grid, spalte, &info);
    EXPECT_EQ(Spalte(grid, 2), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(info.Cursor, 7);
    EXPECT_EQ(hGridAktiv, nullptr);
    EXPECT_TRUE(std::all_of(nSortDir.begin(), nSortDir.end(), [](int r) { return r == 0; }));
}

} // namespace
