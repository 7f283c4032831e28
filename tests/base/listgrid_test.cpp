/*
 * Exercises ListGrid and the BG_ functions that drive it. The cases cover construction per list
 * kind with hidden key columns, header, row and cell access with out-of-range indexes, selection
 * that follows inserts and deletes with one-shot scroll requests, rows replaced by key, the search
 * helpers and the status symbol of document lists. Protokoll logs every observer call and fails
 * when a before-call is not closed by its after-call. A held Stapel must collapse its changes into
 * one rebuild. The last case applies thousands of random edits and compares the grid with a plain
 * vector of rows.
 */
#include "base/listgrid.h"

#include "base/lv_sortierung.h"
#include "base/programm.h"
#include "data/datenbank.h"
#include "support/testumgebung.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lumora;

namespace {

std::vector<std::string> Spalte(const ListGrid &grid, int spalte) {
    std::vector<std::string> texte;
    for (int i = 0; i < grid.Zeilen(); ++i)
        texte.emplace_back(grid.Zelle(i, spalte));
    return texte;
}

// Records the notifications and checks that the before/after calls pair up.
struct Protokoll : ListGridBeobachter {
    std::vector<std::string> ereignisse;
    // Count of before-calls not yet closed; stays 0 or 1 while the pairs are kept.
    int offen = 0;
    bool zerstoert = false;
    // A second before-call while one is open counts as nesting and fails the case.
    void Vor(const std::string &was) {
        EXPECT_EQ(offen, 0) << "nested " << was;
        ++offen;
        ereignisse.push_back(was);
    }
    void Nach() {
        EXPECT_EQ(offen, 1);
        --offen;
    }
    void VorEinfuegen(int zeile) override { Vor("einfuegen " + std::to_string(zeile)); }
    void NachEinfuegen() override { Nach(); }
    void VorEntfernen(int zeile) override { Vor("entfernen " + std::to_string(zeile)); }
    void NachEntfernen() override { Nach(); }
    void VorNeuaufbau() override { Vor("neuaufbau"); }
    void NachNeuaufbau() override { Nach(); }
    void ZeileGeaendert(int zeile) override { ereignisse.push_back("zeile " + std::to_string(zeile)); }
    void DarstellungGeaendert() override { ereignisse.push_back("darstellung"); }
    void BreitenGeaendert() override { ereignisse.push_back("breiten"); }
    void SpalteEinpassen(int spalte) override { ereignisse.push_back("einpassen " + std::to_string(spalte)); }
    void AuswahlGeaendert(int zeile) override { ereignisse.push_back("auswahl " + std::to_string(zeile)); }
    // Set when the grid reports it is going away; checked once the grid has left its scope.
    void GridZerstoert() override { zerstoert = true; }
};

// In a Standard list columns 0 and 1 have width 0 and stay 0 even when widths are set; other kinds
// show them. The background is read from the global Farben.crAlle when the grid is built, so it is
// set first and restored at the end for later cases.
TEST(ListGrid, NeueListeMitVerstecktenSchluesselspalten) {
    const auto vorher = Farben.crAlle;
    Farben.crAlle = 0xF0E0D0;
    struct Fall {
        ListenArt art;
        int breite0, breite1;
    } faelle[] = {
        {ListenArt::Standard, 0, 0},
        {ListenArt::AlleSpaltenSichtbar, 100, 100},
        {ListenArt::Belegliste, 100, 100},
    };
    for (const auto &f : faelle) {
        ListGrid grid(4, f.art);
        EXPECT_EQ(grid.Spalten(), 4);
        EXPECT_EQ(grid.Kopf(3), "ZEP");
        EXPECT_EQ(grid.Breite(0), f.breite0);
        EXPECT_EQ(grid.Breite(1), f.breite1);
        EXPECT_EQ(grid.Breite(2), 100);
        EXPECT_EQ(grid.Hintergrund(), 0xF0E0D0u);
        EXPECT_EQ(grid.Textfarbe(), 0x320000u);
        EXPECT_EQ(grid.Auswahl(), -1);

        BG_SetColsWidth(grid, 4, {40, 50, 60, 0});
        EXPECT_EQ(grid.Breite(0), f.art == ListenArt::Standard ? 0 : 40);
        EXPECT_EQ(grid.Breite(1), f.art == ListenArt::Standard ? 0 : 50);
        EXPECT_EQ(grid.Breite(2), 60);
        EXPECT_EQ(grid.Breite(3), 0);
    }
    Farben.crAlle = vorher;
}

TEST(ListGrid, ZahlspaltenNachKopfwortRechtsbuendig) {
    struct Fall {
        std::string kopf;
        Ausrichtung ausrichtung;
    } faelle[] = {
        {"Menge", Ausrichtung::Rechts},       {"Einzelpreis", Ausrichtung::Rechts},
        {"Gesamtpreis", Ausrichtung::Rechts}, {"Netto", Ausrichtung::Rechts},
        {"Brutto", Ausrichtung::Rechts},      {"MwSt-Satz", Ausrichtung::Rechts},
        {"Zahlung", Ausrichtung::Rechts},     {"Bestand", Ausrichtung::Rechts},
        {"Verkauft", Ausrichtung::Rechts},    {"VK1", Ausrichtung::Rechts},
        {"VK2", Ausrichtung::Rechts},         {"VK3 brutto", Ausrichtung::Rechts},
        {"menge", Ausrichtung::Links},        {"VK4", Ausrichtung::Links},
        {"Firma/Name", Ausrichtung::Links},   {"", Ausrichtung::Links},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(AusrichtungFuerKopf(f.kopf), f.ausrichtung) << f.kopf;

    ListGrid grid(3);
    // Four texts for three columns: the count caps what is taken, and each header also sets its
    // column's alignment.
    BG_SetHeadText(grid, 3, {"Nr.", "Menge", "Bezeichnung", "Brutto"});
    EXPECT_EQ(grid.Kopf(1), "Menge");
    EXPECT_EQ(grid.SpaltenAusrichtung(0), Ausrichtung::Links);
    EXPECT_EQ(grid.SpaltenAusrichtung(1), Ausrichtung::Rechts);
    EXPECT_EQ(grid.Spalten(), 3) << "texts beyond the columns are ignored";
    BG_SetHeadText(grid, 1, {"Brutto", "Firma"});
    EXPECT_EQ(grid.SpaltenAusrichtung(0), Ausrichtung::Rechts);
    EXPECT_EQ(grid.Kopf(1), "Menge") << "only `count` texts are taken";
}

// BG_SetRowText inserts a new row at the index: the row count appends, a negative index such as -5
// inserts at the top, extra texts are dropped and missing ones become empty cells, giving column 1
// the order 0, 1, 2, 3.
TEST(ListGrid, ZeilenEinfuegenLesenUndSchreiben) {
    ListGrid grid(3);
    BG_SetRowText(grid, 3, 0, {"1", "1", "b"});
    BG_SetRowText(grid, 3, BG_GetRowCount(grid), {"3", "3", "d", "zu viel"});
    BG_SetRowText(grid, 3, 1, {"2", "2"});
    BG_SetRowText(grid, 3, -5, {"0", "0", "a"});
    ASSERT_EQ(BG_GetRowCount(grid), 4);
    EXPECT_EQ(Spalte(grid, 1), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(BG_GetRowText(grid, 2), (std::vector<std::string>{"2", "2", ""}));
    EXPECT_EQ(BG_GetRowText(grid, 3), (std::vector<std::string>{"3", "3", "d"}));
    // A row past the end yields an empty vector; single cells out of range yield empty text.
    EXPECT_TRUE(BG_GetRowText(grid, 4).empty());
    EXPECT_EQ(BG_GetItemText(grid, 3, 2), "d");
    for (auto [zeile, spalte] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
        EXPECT_EQ(BG_GetItemText(grid, zeile, spalte), "") << zeile << "," << spalte;

    BG_SetItemText(grid, 2, 2, "c");
    // Writing to a row that does not exist adds no row.
    BG_SetItemText(grid, 9, 2, "nirgends");
    EXPECT_EQ(BG_GetItemText(grid, 2, 2), "c");
    EXPECT_EQ(BG_GetRowCount(grid), 4);

    BG_SetCurSelRowCol(grid, 1, 2);
    EXPECT_EQ(BG_GetCurSelRow(grid), 1);
    // Selecting row 1 queues a scroll request for that row.
    EXPECT_EQ(grid.ScrollAnfrageAbholen(), 1);
    EXPECT_EQ(grid.ScrollAnfrageAbholen(), -1) << "a request is honoured once";
    BG_SetRowText(grid, 3, 0, {"9", "9", "neu"});
    EXPECT_EQ(BG_GetCurSelRow(grid), 2) << "the selection moves with its row";
    BG_SetCurSelRowCol(grid, 17, 0);
    EXPECT_EQ(BG_GetCurSelRow(grid), -1);

    BG_SetCurSelRowCol(grid, 1, 0);
    BG_SetBackColor(grid, 0xF0F0FF);
    EXPECT_EQ(grid.Hintergrund(), 0xF0F0FFu);
    // Clearing drops rows, selection and any queued scroll request.
    BG_ClearGrid(grid);
    EXPECT_EQ(BG_GetRowCount(grid), 0);
    EXPECT_EQ(BG_GetCurSelRow(grid), -1);
    EXPECT_EQ(grid.ScrollAnfrageAbholen(), -1);
}

TEST(ListGrid, ZeilenLoeschenVerschiebtDieAuswahl) {
    ListGrid grid(2);
    for (const char *id : {"1", "2", "3", "4"})
        grid.ZeileAnhaengen({id, id});
    grid.AuswahlSetzen(2);
    // Deleting a row above the selection moves it up from 2 to 1 and queues a scroll to the new
    // index.
    grid.ZeileLoeschen(0);
    EXPECT_EQ(grid.Auswahl(), 1);
    EXPECT_EQ(grid.Zelle(grid.Auswahl(), 1), "3");
    EXPECT_EQ(grid.ScrollAnfrageAbholen(), 1);
    // Deleting by key returns the index the row had and clears the selection when that row was
    // selected; a key no longer present gives -1.
    EXPECT_EQ(grid.ZeileNachSchluesselLoeschen("3"), 1);
    EXPECT_EQ(grid.Auswahl(), -1);
    EXPECT_EQ(grid.ZeileNachSchluesselLoeschen("3"), -1);
    grid.ZeileLoeschen(7);
    EXPECT_EQ(Spalte(grid, 1), (std::vector<std::string>{"2", "4"}));
}

TEST(ListGrid, EinzelneZeileNachSchluesselErsetzenOderAnhaengen) {
    ListGrid grid(3);
    for (const char *id : {"5", "7", "9"})
        grid.ZeileAnhaengen({id, id, std::string("alt ") + id});

    // A matching key replaces the row in place, selects it, queues a scroll and returns its index.
    EXPECT_EQ(grid.ZeileNachSchluesselSetzen({"7", "7", "neu 7"}), 1);
    EXPECT_EQ(grid.Zeilen(), 3);
    EXPECT_EQ(grid.Zelle(1, 2), "neu 7");
    EXPECT_EQ(grid.Auswahl(), 1);
    EXPECT_EQ(grid.ScrollAnfrageAbholen(), 1);

    char id[] = "11", text[] = "neu 11";
    char *argv[] = {id, id, text};
    // The argc/argv form with an unknown key appends, so the new row gets index 3.
    EXPECT_EQ(grid.ZeileNachSchluesselSetzen(3, argv), 3);
    EXPECT_EQ(grid.Zeilen(), 4);
    EXPECT_EQ(grid.Auswahl(), 3);

    char null[] = "0";
    char *ohneSchluessel[] = {null, null, text};
    // Key 0 is refused: -1, no row added, selection unchanged.
    EXPECT_EQ(grid.ZeileNachSchluesselSetzen(3, ohneSchluessel), -1);
    EXPECT_EQ(grid.Zeilen(), 4);
    EXPECT_EQ(grid.Auswahl(), 3);
}

class ListGridDatenbank : public test::Umgebung {};

// Rows from the query are kept only when their key is a number above zero: of 3, 0, NULL, abc, -2
// and 12 only 3 and 12 remain. A NULL cell and the column the query does not fill both become
// empty text.
TEST_F(ListGridDatenbank, ZeilenAusDerAbfrageNurMitSchluesselUeberNull) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(ZEP_sqlite_exec(db, "CREATE TABLE t(a TEXT, b TEXT, c TEXT);"
                        "INSERT INTO t VALUES('3','3','drei'),('0','0','null'),(NULL,'x','kein'),"
                        "('abc','abc','text'),('-2','-2','minus'),('12','12',NULL);"), SQLITE_OK);
    ListGrid grid(4);
    {
        // The appends from the callback form one batch, ending when stapel leaves the block.
        ListGrid::Stapel stapel(grid);
        ZEP_sqlite_exec(db, "SELECT a, b, c FROM t;", [&](int argc, char **argv, char **) {
            grid.ZeileAnhaengen(argc, argv);
            return 0;
        });
    }
    sqlite3_close(db);
    EXPECT_EQ(Spalte(grid, 1), (std::vector<std::string>{"3", "12"}));
    EXPECT_EQ(BG_GetRowText(grid, 1), (std::vector<std::string>{"12", "12", "", ""}));
}

// Rows 0 to lastRow are searched, a lastRow past the end reaches the last row, and a negative
// lastRow or a bad column finds nothing. BG_FindInCell wants the whole cell in the same case,
// BG_FindInCellNoEx any part in the same case, BG_FindInCellEx the whole cell in any case, umlauts
// included but ß not matching SS. The first matching row is returned.
TEST(ListGrid, Suchen) {
    ListGrid grid(3);
    const char *namen[] = {"Müller", "müller", "Maier", "MÜLLER GmbH", "Straße", "", "Meier"};
    for (int i = 0; i < 7; ++i)
        grid.ZeileAnhaengen({std::to_string(i + 1), std::to_string(i + 1), namen[i]});

    struct Fall {
        int (*suche)(const ListGrid &, int, int, const std::string &);
        const char *name;
        int lastRow, spalte;
        std::string text;
        int zeile;
    } faelle[] = {
        {BG_FindInCell, "exact", 6, 2, "müller", 1},
        {BG_FindInCell, "exact", 6, 2, "Müll", -1},
        {BG_FindInCell, "exact", 6, 2, "MAIER", -1},
        {BG_FindInCell, "exact", 6, 2, "", 5},
        {BG_FindInCell, "exact", 0, 2, "müller", -1},
        {BG_FindInCell, "exact", 1, 2, "müller", 1},
        {BG_FindInCell, "exact", 1000, 2, "Meier", 6},
        {BG_FindInCell, "exact", -1, 2, "Müller", -1},
        {BG_FindInCell, "exact", 6, 3, "", -1},
        {BG_FindInCell, "exact", 6, -1, "", -1},
        {BG_FindInCellNoEx, "part", 6, 2, "üll", 0},
        {BG_FindInCellNoEx, "part", 6, 2, "GmbH", 3},
        {BG_FindInCellNoEx, "part", 6, 2, "gmbh", -1},
        {BG_FindInCellNoEx, "part", 2, 2, "GmbH", -1},
        {BG_FindInCellNoEx, "part", 6, 1, "7", 6},
        {BG_FindInCellEx, "case", 6, 2, "MÜLLER", 0},
        {BG_FindInCellEx, "case", 6, 2, "müller gmbh", 3},
        {BG_FindInCellEx, "case", 6, 2, "maier", 2},
        {BG_FindInCellEx, "case", 6, 2, "STRASSE", -1},
        {BG_FindInCellEx, "case", 6, 2, "STRAßE", 4},
        {BG_FindInCellEx, "case", 6, 2, "müll", -1},
        {BG_FindInCellEx, "case", 2, 2, "MEIER", -1},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(f.suche(grid, f.lastRow, f.spalte, f.text), f.zeile)
            << f.name << " '" << f.text << "' to row " << f.lastRow << " column " << f.spalte;
}

// The expected results are one plus the index of the first row with the largest number among rows
// 0 to lastRow, and 1 with no rows: for 3, 10, 10 the first 10 sits at index 1, giving 2.
TEST(ListGrid, ZeileMitDerGroesstenZahl) {
    struct Fall {
        std::vector<std::string> werte;
        int lastRow, ergebnis;
    } faelle[] = {
        {{"3", "10", "7"}, 2, 2},
        {{"3", "10", "10"}, 2, 2},
        {{"3", "10", "12"}, 1, 2},
        {{"0", "-4", "abc"}, 2, 1},
        {{"", "", "5"}, 9, 3},
        {{"2,9", "2", "x3"}, 2, 1},
        {{}, 5, 1},
    };
    for (const auto &f : faelle) {
        ListGrid grid(3);
        for (const auto &w : f.werte)
            grid.ZeileAnhaengen({"1", "1", w});
        EXPECT_EQ(BG_FindInCellBiggest(grid, f.lastRow, 2), f.ergebnis) << ::testing::PrintToString(f.werte);
    }
}

// The status must match exactly, case included. A full payment gives Bezahlt even while in
// Bearbeitung, Teile bestellt wins over a full payment, and a partial payment wins over Teile
// bestellt. With equal status and amounts a Gutschrift stays Abgeschlossen while an Angebot counts
// as Bezahlt. In cents, 11920 paid against 11950 gives Teilbezahlt.
TEST(ListGrid, StatussymbolDerBelegzeileNachDerReihenfolgeDerRegeln) {
    using S = ZeilenSymbol;
    struct Fall {
        std::string art, status, brutto, zahlung;
        S symbol;
    } faelle[] = {
        {"Rechnung", "", "119.00", "0.00", S::Keins},
        {"Rechnung", "nicht begonnen", "119.00", "0.00", S::NichtBegonnen},
        {"Rechnung", "in Bearbeitung", "119.00", "", S::InBearbeitung},
        {"Rechnung", "abgeschlossen", "119.00", "0.00", S::Abgeschlossen},
        {"Rechnung", "abgeschlossen", "119.00", "119.00", S::Bezahlt},
        {"Rechnung", "in Bearbeitung", "119.00", "150.00", S::Bezahlt},
        {"Rechnung", "Teile bestellt", "119.00", "119.00", S::TeileBestellt},
        {"Gutschrift", "abgeschlossen", "50.00", "0.00", S::Abgeschlossen},
        {"Angebot", "abgeschlossen", "50.00", "0.00", S::Bezahlt},
        {"Lieferschein", "Teile bestellt, abgeschlossen", "0.00", "0.00", S::Bezahlt},
        {"Rechnung", "Teile bestellt", "119.00", "19.00", S::Teilbezahlt},
        {"Angebot", "abgeschlossen", "119.00", "19.00", S::Teilbezahlt},
        {"Rechnung", "in bearbeitung", "119.00", "0.00", S::Keins},
        // Amounts in the screen form count with their decimals, compared in cents.
        {"Rechnung", "abgeschlossen", "119,50", "119,20", S::Teilbezahlt},
        {"Rechnung", "abgeschlossen", "119,50", "119.50", S::Bezahlt},
        {"Rechnung", "abgeschlossen", "0.30", "0.30", S::Bezahlt},
        {"Rechnung", "abgeschlossen", "0.00", "0.001", S::Abgeschlossen},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(BelegSymbol(f.art, f.status, f.brutto, f.zahlung), f.symbol)
            << f.art << " / " << f.status << " / " << f.brutto << " / " << f.zahlung;
}

TEST(ListGrid, NurBelegelistenLeerenSpalteNullUndZeigenSymbole) {
    const std::vector<std::string> zeile = {
        "42",   "42",     "2015-7", "Rechnung", "01.03.2015", "Bez",   "abgeschlossen",
        "Anna", "100.00", "119.00", "19.00",    "",           "Kunde", "3"};
    // A document list shows column 0 empty but keeps the key in column 1, and derives the symbol
    // from the row's cells, here a Rechnung, abgeschlossen, with 19.00 paid; a plain list gets
    // none.
    ListGrid beleg(14, ListenArt::Belegliste);
    ListGrid normal(14);
    for (auto *grid : {&beleg, &normal})
        grid->ZeileAnhaengen(zeile);
    EXPECT_EQ(beleg.Zelle(0, 0), "");
    EXPECT_EQ(beleg.Zelle(0, 1), "42");
    EXPECT_EQ(beleg.Symbol(0), ZeilenSymbol::Teilbezahlt);
    EXPECT_EQ(normal.Zelle(0, 0), "42");
    EXPECT_EQ(normal.Symbol(0), ZeilenSymbol::Keins);

    // The icon follows its cells.
    beleg.ZelleSetzen(0, 10, "119.00");
    // Raising the payment in column 10 to 119.00 turns the symbol to Bezahlt.
    EXPECT_EQ(beleg.Symbol(0), ZeilenSymbol::Bezahlt);
    normal.ZelleSetzen(0, 10, "119.00");
    EXPECT_EQ(normal.Symbol(0), ZeilenSymbol::Keins);

    // The single-record refresh finds the row by its key in column 1 although column 0 is empty.
    auto neu = zeile;
    neu[6] = "in Bearbeitung";
    neu[10] = "0.00";
    // In Bearbeitung with no payment gives InBearbeitung; the row is found by its key and replaced
    // at index 0.
    EXPECT_EQ(beleg.ZeileNachSchluesselSetzen(neu), 0);
    EXPECT_EQ(beleg.Zeilen(), 1);
    EXPECT_EQ(beleg.Symbol(0), ZeilenSymbol::InBearbeitung);

    // A symbol set by hand replaces the computed one.
    beleg.SymbolSetzen(0, ZeilenSymbol::Stern);
    EXPECT_EQ(beleg.Symbol(0), ZeilenSymbol::Stern);
    beleg.Sortieren(2, true);
    EXPECT_EQ(beleg.Symbol(0), ZeilenSymbol::Stern) << "the icon travels with its row";
}

TEST(ListGrid, BeobachterHoerenJedeAenderungInPaaren) {
    Protokoll p;
    {
        ListGrid grid(3);
        grid.BeobachterAnmelden(&p);
        grid.ZeileAnhaengen({"1", "1", "b"});
        // Inserting at the top logs an insert at 0, the same as the first append into the empty
        // grid.
        grid.ZeileEinfuegen(0, {"2", "2", "a"});
        grid.AuswahlSetzen(1, false);
        // Editing a visible cell reports the row and asks to fit that column.
        grid.ZelleSetzen(1, 2, "c");
        grid.ZelleSetzen(1, 0, "x"); // hidden column: no fitting
        BG_SetHeadText(grid, 3, {"a", "b", "c"});
        BG_SetColsWidth(grid, 3, {0, 0, 50});
        // Sorting is one rebuild followed by the selection at its new place, here still 1.
        grid.Sortieren(2, true);
        // This delete logs only the removal.
        grid.ZeileLoeschen(0);
        {
            // Batches nest: the clear, 100 appends and the selection inside come out as one
            // rebuild and one selection event when the outer stapel ends.
            ListGrid::Stapel stapel(grid);
            ListGrid::Stapel innen(grid);
            grid.Leeren();
            for (int i = 1; i <= 100; ++i)
                grid.ZeileAnhaengen({std::to_string(i), std::to_string(i), "z"});
            grid.AuswahlSetzen(50, true);
        }
        // Outside a batch, clearing is a rebuild plus the selection going to -1.
        grid.Leeren();
        EXPECT_EQ(p.ereignisse, (std::vector<std::string>{
                                    "einfuegen 0", "einfuegen 0", "auswahl 1", "zeile 1", "einpassen 2",
                                    "zeile 1", "darstellung", "breiten", "neuaufbau", "auswahl 1",
                                    "entfernen 0", "neuaufbau", "auswahl 50", "neuaufbau", "auswahl -1"}));
        EXPECT_EQ(p.offen, 0);
        EXPECT_FALSE(p.zerstoert);
    }
    EXPECT_TRUE(p.zerstoert);
}

} // namespace

namespace {

// The grid against a plain table of strings through a long mixed run of edits, with texts long
// enough that replaced and deleted cells pile up garbage and the text buffer gets compacted.
void GleichWieModell(const ListGrid &grid, const std::vector<std::vector<std::string>> &modell, int schritt) {
    // A failed ASSERT_ leaves only this helper, so the calling case keeps running after reporting
    // step and row.
    ASSERT_EQ(grid.Zeilen(), static_cast<int>(modell.size())) << "Schritt " << schritt;
    for (int z = 0; z < grid.Zeilen(); ++z)
        ASSERT_EQ(grid.Zeile(z), modell[static_cast<std::size_t>(z)])
            << "Schritt " << schritt << ", Zeile " << z;
}

} // namespace

TEST(ListGrid, TexteBleibenUeberVieleAenderungenUndVerdichtungenRichtig) {
    constexpr int SPALTEN = 5;
    ListGrid grid(SPALTEN);
    std::vector<std::vector<std::string>> modell;
    // A fixed seed makes every run apply the same 6000 steps.
    std::uint32_t zustand = 12345;
    auto zahl = [&](std::uint32_t bis) {
        // Linear congruential step; the low 8 bits are dropped before taking the remainder below
        // bis.
        zustand = zustand * 1664525u + 1013904223u;
        return (zustand >> 8) % bis;
    };
    const std::string stoff = "Müßiggang der Größenordnung über Ölfässer – Schönheitspflege für Jürgen ";
    auto text = [&] {
        // The prefix length counts bytes, so a text can end inside a multi-byte character; the
        // grid must return such bytes unchanged for the comparisons to hold.
        return stoff.substr(0, zahl(static_cast<std::uint32_t>(stoff.size()))) + std::to_string(zahl(100));
    };
    // Keys count up from 1 and are never reused, so each is above zero and names exactly one row.
    int naechsterSchluessel = 1;
    auto zeile = [&] {
        const std::string schluessel = std::to_string(naechsterSchluessel++);
        return std::vector<std::string>{schluessel, schluessel, text(), text(), text()};
    };
    for (int schritt = 0; schritt < 6000; ++schritt) {
        const auto n = static_cast<std::uint32_t>(modell.size());
        // Cell edits take two of the seven outcomes, and the last one sorts only once in 20 draws;
        // inserts and appends outnumber deletes two to one, so the table grows.
        switch (zahl(7)) {
        case 0: {
            auto neu = zeile();
            const int pos = static_cast<int>(zahl(n + 1));
            grid.ZeileEinfuegen(pos, neu);
            modell.insert(modell.begin() + pos, neu);
            break;
        }
        case 1: {
            auto neu = zeile();
            std::vector<std::string_view> views(neu.begin(), neu.end());
            views.resize(zahl(SPALTEN + 3)); // cut or padded like any other row
            grid.ZeileAnhaengenAus(views);
            // The model mirrors the grid: cut to SPALTEN columns and blank any column the views
            // did not supply.
            neu.resize(SPALTEN);
            for (std::size_t i = views.size(); i < SPALTEN; ++i)
                neu[i].clear();
            modell.push_back(neu);
            break;
        }
        case 2:
        case 3:
            if (n > 0) {
                // Only columns 2 to 4 are edited, so the keys in columns 0 and 1 never change.
                const int z = static_cast<int>(zahl(n)), s = static_cast<int>(2 + zahl(SPALTEN - 2));
                const std::string neu = text();
                grid.ZelleSetzen(z, s, neu);
                modell[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)] = neu;
            }
            break;
        case 4:
            if (n > 0) {
                const int z = static_cast<int>(zahl(n));
                grid.ZeileLoeschen(z);
                modell.erase(modell.begin() + z);
            }
            break;
        case 5:
            if (n > 0) {
                auto ersatz = modell[zahl(n)];
                ersatz[2] = text();
                ersatz[4] = text();
                const std::vector<std::string> alsZeile = {ersatz[1], ersatz[1], ersatz[2], ersatz[3],
                                                           ersatz[4]};
                // The key exists, so the row is replaced in place and the returned index says
                // where to update the model.
                const int z = grid.ZeileNachSchluesselSetzen(alsZeile);
                modell[static_cast<std::size_t>(z)] = alsZeile;
            }
            break;
        default:
            if (zahl(20) == 0) {
                const int s = static_cast<int>(2 + zahl(SPALTEN - 2));
                grid.Sortieren(s, true);
                // The model is sorted stably by the same sort keys, so equal keys keep their
                // order; the grid's sort must do the same for the rows to match.
                std::stable_sort(modell.begin(), modell.end(), [s](const auto &a, const auto &b) {
                    return SortSchluesselVergleichen(SortSchluesselFuer(a[static_cast<std::size_t>(s)]),
                                                     SortSchluesselFuer(b[static_cast<std::size_t>(s)])) < 0;
                });
            }
            break;
        }
        // Compares at step 0 and every 97th step after; the final state is compared below.
        if (schritt % 97 == 0)
            GleichWieModell(grid, modell, schritt);
    }
    GleichWieModell(grid, modell, -1);
    // With inserts outweighing deletes, well over 100 rows remain.
    EXPECT_GT(grid.Zeilen(), 100);
    grid.Leeren();
    EXPECT_EQ(grid.Zeilen(), 0);
    EXPECT_EQ(grid.Zelle(0, 2), "");
}
