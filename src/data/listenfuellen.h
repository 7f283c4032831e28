// Lists filled from a query: the row convention of every module list (rows whose key in column 0
// reads as a number above 0), with each row shaped by the module.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class ListGrid;

// The grid row made from one result row (argc texts, nullptr for NULL).
using ZeilenForm = std::function<std::vector<std::string>(int argc, char **argv)>;

// Empties the grid and appends the rows of the query, as one rebuild for the views.
void ListeFuellen(ListGrid &grid, const std::string &sql, const ZeilenForm &form);

// The grid row as views into argv or into texts the builder keeps until its next call; the grid
// copies them at once, so a long list fills without allocating per row. The builder sets the
// whole row.
using ZeilenSchreiber = std::function<void(int argc, char **argv, std::vector<std::string_view> &zeile)>;
void ListeFuellen(ListGrid &grid, const std::string &sql, const ZeilenSchreiber &schreiber);

// The same with the result columns as the grid's columns.
void ListeFuellen(ListGrid &grid, const std::string &sql);

// The single-record refresh: each row the query returns replaces the row with its key in `alle`
// (or is appended there), and in `gruppiert` only when that list already shows it. The row of
// `alle` is selected, unless auswaehlen is false (a refresh from another workstation).
void ZeilenAktualisieren(ListGrid &alle, ListGrid *gruppiert, const std::string &sql, const ZeilenForm &form,
                         bool auswaehlen = true);

} // namespace lumora
