// Sorting of the list grids by a clicked column: one comparison for every list that looks at the
// texts to decide how to compare (numbers, dates, year-counter numbers, text without regard to
// case) and one sort direction per column index, shared by all lists.
#pragma once

#include "base/programm.h"

#include <array>
#include <string>
#include <string_view>

namespace lumora {

class ListGrid;

// Direction per column index, 1 rising, 0 falling; all 0 at start. Column k of every list shares
// entry k, so a click on column 2 of one list continues the direction of column 2 of another.
extern std::array<int, 255> nSortDir;
// The grid being sorted; set by the column click before sorting.
extern ListGrid *hGridAktiv;

// Type of a column text: 3 year-counter number ("2015-42"), 4 month date (mm.yyyy),
// 5 full date (dd.mm.yyyy), 1 anything else. A leading '-' is ignored.
int DetermineDataTypeMyList(std::string_view text);

// The pairwise comparison of two cell texts with the direction `up` (1 rising): negative when a
// goes first. The type is decided from a alone; numbers compare as -1 or 1, never 0.
int ListViewCompareTexts(std::string_view a, std::string_view b, int up);

// Compares rows item1 and item2 of hGridAktiv in column `column` with that column's entry of
// nSortDir. 0 when there is no active grid.
int ListViewCompareFunc(long item1, long item2, long column);

// The byte-comparable text key of the case-insensitive list collation: letters fold to lower
// case, umlauts and accented letters sort with their base letter (ß as "ss"), punctuation sorts
// before digits and digits before letters, hyphens and apostrophes only break ties; texts equal
// up to case give equal keys.
std::string Sortiertext(std::string_view text);

// The sort key of one cell. Ordering the keys gives, for any column whose texts are all of one
// kind (numbers, dates, month dates, year-counter numbers, texts) and for the empty cells among
// them, the order ListViewCompareTexts gives; mixed columns still get one consistent order
// (texts count as the number 0, as they do against a number).
struct SortSchluessel {
    double zahl = 0.0;
    int textrang = 0; // 0 for a number, date or year-counter number; 1 for a text
    std::string text; // Sortiertext of a text cell
};
SortSchluessel SortSchluesselFuer(std::string_view text);
// Negative, 0 or positive for rising order.
int SortSchluesselVergleichen(const SortSchluessel &a, const SortSchluessel &b);

// A click on a column header: hGridAktiv = grid, the column's direction toggled, the grid sorted
// keeping the selected record selected, and the selected row scrolled into view. For the main
// record list of a module, `listeninfo` receives the selected row as the list cursor (1-based).
// Columns beyond the direction table are ignored.
void ListeSpalteGeklickt(ListGrid &grid, int spalte, tagTABELLENINFO *listeninfo = nullptr);

} // namespace lumora
