/*
 * Drives the Qt list view over a ListGrid in a real, shown window: header clicks, mouse and key
 * selection, deleted rows, styling, row icons, column widths and the hint shown on an empty list.
 * The grid holds the data and the view follows it through its model, so the tests change the grid
 * directly and then read the view's model, selection and header back. Header sorting goes through
 * the same global sort directions and active grid as the plain sort functions, which is why the
 * fixture resets them around every test. Two tests print timings for large row counts, and one
 * saves a picture of a document list.
 */
#include "base/ui/listenmodell.h"

#include "base/lv_sortierung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

using namespace lumora;

namespace {

// Resets the shared sort state, so that a direction left by one test cannot reverse the first
// click of the next.
class ListenAnsichtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nSortDir.fill(0);
        hGridAktiv = nullptr;
    }
    // Clears the active grid after each test because every grid here lives only as long as its
    // test.
    void TearDown() override { hGridAktiv = nullptr; }

    // Clicks the middle of a header section in viewport coordinates, so the click lands on that
    // section even when the view is scrolled sideways.
    static void KopfKlicken(ListenAnsicht &ansicht, int spalte) {
        auto *kopf = ansicht.horizontalHeader();
        const QPoint punkt(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                           kopf->height() / 2);
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
    }
    // Reads the display text through the model, as the view would show it.
    static QString Text(const ListenAnsicht &ansicht, int zeile, int spalte) {
        return ansicht.model()->index(zeile, spalte).data().toString();
    }
    // Uses column 2, which every list here shows, since a hidden column has no area to intersect.
    static bool ZeileSichtbar(ListenAnsicht &ansicht, int zeile) {
        const QModelIndex index = ansicht.model()->index(zeile, 2);
        return ansicht.viewport()->rect().intersects(ansicht.visualRect(index));
    }
};

// A customer-like list: key twice, number, name, date, amount.
void KundenFuellen(ListGrid &grid, int anzahl) {
    // Columns 0 and 1 both hold the key with width 0, and the test below expects the view to hide
    // them.
    grid.Anlegen(6);
    BG_SetHeadText(grid, 6, {"ID", "ID", "Nr.", "Firma/Name", "Datum", "Brutto"});
    BG_SetColsWidth(grid, 6, {0, 0, 60, 160, 90, 80});
    // Stapel is held across the whole fill loop and released when the function returns.
    ListGrid::Stapel stapel(grid);
    for (int i = 1; i <= anzahl; ++i) {
        // Multiplying by 7919 modulo the row count scatters the numbers, e.g. with 20 rows i=1
        // gives 19 and i=2 gives 18; 7919 shares no factor with 100000, so there each of 0 to
        // 99999 appears exactly once.
        const int n = (i * 7919) % anzahl; // a shuffled order
        char datum[16], betrag[32];
        // Days run only from 1 to 28, so every date is valid in every month.
        std::snprintf(datum, sizeof datum, "%.2i.%.2i.%.4i", 1 + n % 28, 1 + n % 12, 1990 + n % 30);
        // Amounts use a comma, the displayed form, e.g. n = 12345 gives 2345,45.
        std::snprintf(betrag, sizeof betrag, "%i,%.2i", n % 5000, n % 100);
        const auto id = std::to_string(i);
        grid.ZeileAnhaengen({id, id, std::to_string(n), "Kunde " + std::to_string(n), datum, betrag});
    }
}

TEST_F(ListenAnsichtTest, KopfklickSortiert100000ZeilenUndBehaeltDenGewaehltenDatensatz) {
    ListGrid grid;
    ListenAnsicht ansicht(grid);
    ansicht.resize(640, 400);
    ansicht.show();
    // Waits until the window is on screen, so header positions and visibility checks use real
    // geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    QElapsedTimer uhr;
    uhr.start();
    // Rows are added after the view exists, so the fill time includes the view keeping up with the
    // grid.
    KundenFuellen(grid, 100000);
    const auto fuellen = uhr.elapsed();
    ASSERT_EQ(ansicht.model()->rowCount(), 100000);
    EXPECT_TRUE(ansicht.isColumnHidden(0));
    EXPECT_TRUE(ansicht.isColumnHidden(1));
    EXPECT_FALSE(ansicht.isColumnHidden(2));
    // The name column is widened beyond its set 160 to take the free width of the 640-pixel view.
    EXPECT_GE(ansicht.columnWidth(3), 160); // the name column also takes the free width

    tagTABELLENINFO info;
    // The info block receives the 1-based cursor after each sort.
    ansicht.ListeninfoSetzen(&info);
    // The spy counts the view's selection signal, which is expected once per change, carrying the
    // new row.
    QSignalSpy auswahl(&ansicht, &ListenAnsicht::AuswahlGeaendert);
    // Selecting through the grid also moves and scrolls the view; the key in column 1 is kept to
    // find the record again after sorting.
    BG_SetCurSelRowCol(grid, 54321, 2);
    const std::string schluessel(grid.Zelle(54321, 1));
    EXPECT_EQ(ansicht.currentIndex().row(), 54321);
    EXPECT_TRUE(ZeileSichtbar(ansicht, 54321));
    ASSERT_EQ(auswahl.count(), 1);
    EXPECT_EQ(auswahl.takeFirst().at(0).toInt(), 54321);

    uhr.restart();
    // Only the click is timed, and the sort happens within it.
    KopfKlicken(ansicht, 2);
    const auto sortieren = uhr.elapsed();
    // Samples every 997th neighbour pair instead of all 99999 to keep the check short; the numbers
    // compare as integers.
    for (int i = 0; i + 1 < 100000; i += 997)
        ASSERT_LE(Text(ansicht, i, 2).toInt(), Text(ansicht, i + 1, 2).toInt()) << i;
    // Ascending order puts 0 first, since the numbers run from 0 to 99999.
    EXPECT_EQ(Text(ansicht, 0, 2), "0");
    // The grid's selection moves with its record rather than staying at the old row index.
    const int neu = grid.Auswahl();
    EXPECT_EQ(grid.Zelle(neu, 1), schluessel);
    EXPECT_EQ(ansicht.currentIndex().row(), neu);
    EXPECT_TRUE(ansicht.selectionModel()->isRowSelected(neu, QModelIndex()));
    EXPECT_TRUE(ZeileSichtbar(ansicht, neu));
    // The cursor is one more than the zero-based row.
    EXPECT_EQ(info.Cursor, neu + 1);
    ASSERT_EQ(auswahl.count(), 1);
    EXPECT_EQ(auswahl.takeFirst().at(0).toInt(), neu);
    // The header's sort indicator follows the direction the grid sorted in.
    EXPECT_EQ(ansicht.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // The second click reverses; a date column sorts by date.
    KopfKlicken(ansicht, 2);
    // Descending order puts the largest number first.
    EXPECT_EQ(Text(ansicht, 0, 2), "99999");
    EXPECT_EQ(grid.Zelle(grid.Auswahl(), 1), schluessel);
    EXPECT_EQ(ansicht.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Column 4 holds dates, so pairs are checked with the date-aware comparison, because text
    // order differs from date order.
    KopfKlicken(ansicht, 4);
    for (int i = 0; i + 1 < 100000; i += 997)
        ASSERT_LE(
            ListViewCompareTexts(Text(ansicht, i, 4).toStdString(), Text(ansicht, i + 1, 4).toStdString(), 1),
            0)
            << i;
    // The selection keeps following the record through a third sort.
    EXPECT_EQ(grid.Zelle(grid.Auswahl(), 1), schluessel);
    EXPECT_TRUE(ZeileSichtbar(ansicht, grid.Auswahl()));

    // Timings are only printed; nothing asserts a time limit.
    std::printf(
        "[ Zeiten   ] 100000 Zeilen in die gezeigte Liste fuellen %lld ms, Kopfklick sortieren %lld ms\n",
        static_cast<long long>(fuellen), static_cast<long long>(sortieren));
}

// Appends rows one at a time while the view is shown, to time how the model follows single
// additions.
TEST_F(ListenAnsichtTest, ZeilenEinzelnAnhaengenMitSichtbarerListe) {
    ListGrid grid;
    KundenFuellen(grid, 10);
    ListenAnsicht ansicht(grid);
    ansicht.resize(640, 300);
    ansicht.show();
    QElapsedTimer uhr;
    uhr.start();
    // Starts at 11 after the ten rows already filled, so keys stay unique and the last row's
    // number is 20000.
    for (int i = 11; i <= 20000; ++i) {
        const auto id = std::to_string(i);
        grid.ZeileAnhaengen({id, id, id, "Kunde", "01.01.2015", "1,00"});
    }
    std::printf("[ Zeiten   ] 19990 Zeilen einzeln anhaengen %lld ms\n",
                static_cast<long long>(uhr.elapsed()));
    EXPECT_EQ(ansicht.model()->rowCount(), 20000);
    EXPECT_EQ(Text(ansicht, 19999, 2), "20000");
}

TEST_F(ListenAnsichtTest, BenutzerauswahlUndGeloeschteZeile) {
    ListGrid grid;
    KundenFuellen(grid, 20);
    ListenAnsicht ansicht(grid);
    ansicht.resize(640, 300);
    ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    QSignalSpy auswahl(&ansicht, &ListenAnsicht::AuswahlGeaendert);

    // Clicks the centre of row 3's name cell; the test expects this to select row 3 in the grid
    // and to emit the signal once.
    QTest::mouseClick(ansicht.viewport(), Qt::LeftButton, Qt::NoModifier,
                      ansicht.visualRect(ansicht.model()->index(3, 3)).center());
    EXPECT_EQ(grid.Auswahl(), 3);
    ASSERT_EQ(auswahl.count(), 1);
    EXPECT_EQ(auswahl.takeFirst().at(0).toInt(), 3);
    // The down arrow moves the grid selection to the next row.
    QTest::keyClick(ansicht.viewport(), Qt::Key_Down);
    EXPECT_EQ(grid.Auswahl(), 4);
    auswahl.clear();

    // A row removed above moves the selection with its record; removing the selected row leaves
    // nothing selected, in the grid and in the view.
    const std::string schluessel(grid.Zelle(4, 1));
    // Deleting row 0 shifts the selected record from row 4 to row 3, and the view's current index
    // follows.
    grid.ZeileLoeschen(0);
    EXPECT_EQ(grid.Auswahl(), 3);
    EXPECT_EQ(ansicht.currentIndex().row(), 3);
    EXPECT_EQ(grid.Zelle(3, 1), schluessel);
    // Deleting the selected row clears the selection in both the grid and the view and signals -1.
    grid.ZeileLoeschen(3);
    EXPECT_EQ(grid.Auswahl(), -1);
    EXPECT_FALSE(ansicht.selectionModel()->hasSelection());
    ASSERT_EQ(auswahl.count(), 1);
    EXPECT_EQ(auswahl.takeFirst().at(0).toInt(), -1);

    // The single-record refresh selects its row in the view.
    grid.ZeileNachSchluesselSetzen({"7", "7", "neu", "Kunde neu", "01.01.2015", "5,00"});
    // Updating a record by its key selects its row in the view; the row is looked up by key
    // because the update does not fix its place.
    EXPECT_EQ(ansicht.currentIndex().row(), grid.ZeileZuSchluessel("7"));
    EXPECT_EQ(Text(ansicht, grid.Auswahl(), 3), "Kunde neu");

    // Clearing the grid empties the model and removes the selection.
    BG_ClearGrid(grid);
    EXPECT_EQ(ansicht.model()->rowCount(), 0);
    EXPECT_FALSE(ansicht.selectionModel()->hasSelection());
}

TEST_F(ListenAnsichtTest, SchriftFarbenAusrichtungUndSymbole) {
    ListGrid grid(3);
    BG_SetHeadText(grid, 3, {"ID", "ID", "Brutto"});
    grid.ZeileAnhaengen({"1", "1", "9,50"});
    grid.HintergrundSetzen(0xF0F0C8); // 0x00BBGGRR: red C8, green F0, blue F0
    ListenAnsicht ansicht(grid);

    // The grid background becomes the view's base colour, while text colour, pixel size, bold
    // type, grid lines and row selection are set by the view.
    EXPECT_EQ(ansicht.palette().color(QPalette::Base), QColor(0xC8, 0xF0, 0xF0));
    EXPECT_EQ(ansicht.palette().color(QPalette::Text), QColor(0x00, 0x00, 0x32));
    EXPECT_EQ(ansicht.font().pixelSize(), 12);
    EXPECT_TRUE(ansicht.font().bold());
    EXPECT_TRUE(ansicht.showGrid());
    EXPECT_EQ(ansicht.selectionBehavior(), QAbstractItemView::SelectRows);
    // The amount column is right-aligned, and a plain list has no icon in column 0.
    const auto ausrichtung = ansicht.model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(ausrichtung & Qt::AlignRight);
    EXPECT_FALSE(ansicht.model()->index(0, 0).data(Qt::DecorationRole).isValid());

    // The nine icons are distinct 16 x 16 pictures.
    std::vector<QImage> bilder;
    // Each icon is compared with every icon before it, so any two equal pictures fail.
    for (int i = 0; i < ANZAHL_ZEILENSYMBOLE; ++i) {
        const QPixmap bild = ListenSymbol(static_cast<ZeilenSymbol>(i));
        ASSERT_EQ(bild.size(), QSize(16, 16)) << i;
        bilder.push_back(bild.toImage());
        for (int j = 0; j < i; ++j)
            EXPECT_NE(bilder[static_cast<std::size_t>(j)], bilder.back()) << j << " " << i;
    }
    // Keins gives a null pixmap, so no icon is drawn for it.
    EXPECT_TRUE(ListenSymbol(ZeilenSymbol::Keins).isNull());
}

TEST_F(ListenAnsichtTest, BelegelisteMitStatussymbolenAlsBild) {
    // A document list keeps column 0 visible, 24 pixels wide, for a status icon in each row.
    ListGrid grid(14, ListenArt::Belegliste);
    BG_SetHeadText(grid, 14,
                   {"", "ID", "Nummer", "Art", "Datum", "Bezeichnung", "Status", "Mitarbeiter", "Netto",
                    "Brutto", "Zahlung", "Bez_Datum", "Kunde", "ID_K"});
    BG_SetColsWidth(grid, 14, {24, 0, 70, 90, 80, 120, 110, 0, 70, 70, 70, 0, 0, 0});
    struct Beleg {
        const char *nummer, *art, *status, *brutto, *zahlung;
    } belege[] = {
        {"2015-1", "Rechnung", "nicht begonnen", "119.00", "0.00"},
        {"2015-2", "Rechnung", "in Bearbeitung", "59.50", "0.00"},
        {"2015-3", "Rechnung", "abgeschlossen", "238.00", "0.00"},
        {"2015-4", "Auftrag", "Teile bestellt", "80.00", "0.00"},
        {"2015-5", "Rechnung", "abgeschlossen", "119.00", "119.00"},
        {"2015-6", "Rechnung", "abgeschlossen", "119.00", "50.00"},
        {"2015-7", "Angebot", "", "45.00", "0.00"},
        {"2015-10", "Gutschrift", "abgeschlossen", "-20.00", "0.00"},
    };
    int id = 1;
    for (const auto &b : belege) {
        const auto schluessel = std::to_string(id++);
        grid.ZeileAnhaengen({schluessel, schluessel, b.nummer, b.art, "05.03.2015", "Behandlung", b.status,
                             "Anna", "", b.brutto, b.zahlung, "", "Kunde", "3"});
    }
    // Row 6, the Angebot without a status, gets its icon set explicitly.
    grid.SymbolSetzen(6, ZeilenSymbol::Ausrufezeichen);
    ListenAnsicht ansicht(grid);
    ansicht.resize(760, 230);
    ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    EXPECT_FALSE(ansicht.isColumnHidden(0)) << "document lists show column 0 for the icon";
    EXPECT_TRUE(ansicht.isColumnHidden(1));
    // Column 0 carries no text; its icon is delivered as decoration data.
    EXPECT_EQ(Text(ansicht, 0, 0), "");
    EXPECT_TRUE(ansicht.model()->index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(ansicht.model()->index(0, 2).data(Qt::DecorationRole).isValid());

    KopfKlicken(ansicht, 2);
    // Sorting by number puts 2015-10 last, after 2015-7, because numbers of this form compare by
    // both parts rather than as text.
    EXPECT_EQ(Text(ansicht, 7, 2), "2015-10");
    BG_SetCurSelRowCol(grid, 2, 0);
    BG_SetItemText(grid, 3, 5, "Behandlung mit langer Bezeichnung");
    // Writing a longer text widens its column beyond the set 120.
    EXPECT_GT(ansicht.columnWidth(5), 120) << "writing a cell fits its column";

    const QString pfad = QStringLiteral("/tmp/lumora_belegliste.png");
    // Only the result of saving is checked; the picture itself is left for inspection.
    EXPECT_TRUE(ansicht.grab().save(pfad));
    std::printf("[ Bild     ] %s\n", qPrintable(pfad));
}

// The view must outlive its grid: once the grid is destroyed it reports no grid and no rows, and a
// header click on it must still return.
TEST_F(ListenAnsichtTest, GridVerschwindetVorDerAnsicht) {
    auto grid = std::make_unique<ListGrid>(3);
    grid->ZeileAnhaengen({"1", "1", "a"});
    ListenAnsicht ansicht(*grid);
    EXPECT_EQ(ansicht.model()->rowCount(), 1);
    grid.reset();
    EXPECT_EQ(ansicht.Grid(), nullptr);
    EXPECT_EQ(ansicht.model()->rowCount(), 0);
    KopfKlicken(ansicht, 0);
}

} // namespace

// The fixture sits in the anonymous namespace of this same file, so this test can still use it.
TEST_F(ListenAnsichtTest, HaupttextspalteNimmtDieFreieBreiteLeereListeZeigtHinweis) {
    ListGrid grid;
    grid.Anlegen(4);
    grid.KopfSetzen({"", "ID", "Nr.", "Firma/Name"});
    grid.BreitenSetzen({0, 0, 60, 150});
    ListenAnsicht ansicht(grid);
    ansicht.LeerHinweisSetzen(QStringLiteral("Noch keine Einträge."));
    ansicht.resize(500, 200);
    ansicht.show();
    QApplication::processEvents();
    // The name column fills the width the number leaves: no empty strip, no horizontal scrolling.
    EXPECT_EQ(ansicht.columnWidth(2), 60);
    // Column 3 gets exactly the viewport width left after the 60 of column 2, since columns 0 and
    // 1 have width 0.
    EXPECT_EQ(ansicht.columnWidth(3), ansicht.viewport()->width() - 60);
    EXPECT_FALSE(ansicht.horizontalScrollBar()->isVisible());
    // The empty list shows how to begin, in the middle of the list.
    const QImage leer = ansicht.viewport()->grab().toImage();
    // The pixel at 5,5 is taken as background; any other colour on the middle line means the hint
    // was drawn.
    const QColor grund = leer.pixelColor(5, 5);
    bool hinweis = false;
    for (int x = 0; x < leer.width() && !hinweis; ++x)
        hinweis = leer.pixelColor(x, leer.height() / 2) != grund;
    EXPECT_TRUE(hinweis);
    // Narrower than the columns: every column gives up the same share, nothing scrolls sideways.
    ansicht.resize(150, 200);
    QApplication::processEvents();
    const int schmal = ansicht.viewport()->width();
    EXPECT_EQ(ansicht.columnWidth(2) + ansicht.columnWidth(3), schmal);
    // Columns shrink in proportion to their set widths of 60 and 150, 210 in all: e.g. a viewport
    // of 130 gives column 2 about 37.
    EXPECT_NEAR(ansicht.columnWidth(2), 60 * schmal / 210, 1);
    EXPECT_FALSE(ansicht.horizontalScrollBar()->isVisible());
    // A column the user drags keeps its width; the list then scrolls as the user chose.
    ansicht.horizontalHeader()->resizeSection(3, 300);
    ansicht.resize(160, 200);
    QApplication::processEvents();
    EXPECT_EQ(ansicht.columnWidth(3), 300);
    // With a row, the hint is gone.
    grid.ZeileAnhaengen({"1", "1", "00001", "Jürgens"});
    ansicht.resize(500, 200);
    QApplication::processEvents();
    const QImage voll = ansicht.viewport()->grab().toImage();
    // With one row at the top, the middle line must be a single colour from edge to edge, which
    // shows that the hint is gone.
    for (int x = 0; x < voll.width(); ++x)
        ASSERT_EQ(voll.pixelColor(x, voll.height() / 2), voll.pixelColor(5, voll.height() / 2)) << x;
}

// Repeating the last sort puts a newly appended record at its sorted place, and repeating without
// any earlier sort changes nothing.
TEST(ListGridSortierung, GespeicherterDatensatzAnSeinemSortiertenPlatz) {
    ListGrid grid;
    grid.Anlegen(3);
    grid.KopfSetzen({"", "ID", "Name"});
    for (const char *z : {"1|Ziegler", "2|Albers", "3|Müller"}) {
        const std::string s(z);
        const std::string id = s.substr(0, 1);
        grid.ZeileAnhaengen({id, id, s.substr(2)});
    }
    grid.SortierungWiederholen(); // never sorted: the order stays
    EXPECT_EQ(grid.Zelle(0, 2), "Ziegler");
    grid.Sortieren(2, true);
    grid.ZeileAnhaengen({"4", "4", "Öztürk"});
    // Öztürk, appended at the end, moves between Müller and Ziegler because Ö sorts with O.
    grid.SortierungWiederholen();
    std::vector<std::string> namen;
    for (int i = 0; i < grid.Zeilen(); ++i)
        namen.emplace_back(grid.Zelle(i, 2));
    EXPECT_EQ(namen, (std::vector<std::string>{"Albers", "Müller", "Öztürk", "Ziegler"}));
}
