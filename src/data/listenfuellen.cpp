/*
 * Fills and refreshes ListGrid lists from queries on dBase through ZEP_sqlite_exec's row callback.
 * The three ListeFuellen overloads hold a ListGrid::Stapel for the whole fill and empty the grid
 * before the first row. The shaped overloads skip rows without a positive key, while the plain one
 * appends every row. ZeilenAktualisieren empties nothing and updates rows by key.
 */
#include "data/listenfuellen.h"

#include "base/listgrid.h"
#include "base/textformen.h"
#include "data/datenbank.h"

namespace lumora {

namespace {
// A NULL key or one reading as 0 or below rejects the row; argc 0 is checked before argv is read.
bool hatSchluessel(int argc, char **argv) {
    return argc > 0 && argv[0] && AtoLL(argv[0]) > 0;
}
} // namespace

void ListeFuellen(ListGrid &grid, const std::string &sql, const ZeilenForm &form) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char **argv, char **) {
        if (hatSchluessel(argc, argv))
            grid.ZeileAnhaengen(form(argc, argv));
        return 0;
    });
}

void ListeFuellen(ListGrid &grid, const std::string &sql, const ZeilenSchreiber &schreiber) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    // One vector is reused for every row, so schreiber's views are handed to the grid before the
    // next row overwrites them.
    std::vector<std::string_view> zeile;
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char **argv, char **) {
        if (hatSchluessel(argc, argv)) {
            schreiber(argc, argv, zeile);
            grid.ZeileAnhaengenAus(zeile);
        }
        return 0;
    });
}

void ListeFuellen(ListGrid &grid, const std::string &sql) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char **argv, char **) {
        // No key check: rows with NULL or zero keys are appended too.
        grid.ZeileAnhaengen(argc, argv);
        return 0;
    });
}

void ZeilenAktualisieren(ListGrid &alle, ListGrid *gruppiert, const std::string &sql,
                         const ZeilenForm &form, bool auswaehlen) {
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char **argv, char **) {
        if (hatSchluessel(argc, argv)) {
            const auto zeile = form(argc, argv);
            // form must return at least two texts, since zeile[1] is the key; the grouped list is
            // only updated for records it already shows.
            if (gruppiert && gruppiert->ZeileZuSchluessel(zeile[1]) >= 0) {
                if (auswaehlen)
                    gruppiert->ZeileNachSchluesselSetzen(zeile);
                else
                    gruppiert->ZeileNachSchluesselAuffrischen(zeile);
            }
            if (auswaehlen)
                alle.ZeileNachSchluesselSetzen(zeile);
            else
                alle.ZeileNachSchluesselAuffrischen(zeile);
        }
        return 0;
    });
}

} // namespace lumora
