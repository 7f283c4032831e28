// Speed of the list grids at 100 000 rows: filling from a customer query through the row
// callback (against stepping the same SELECT alone), sorting by a text, a number and a date
// column, and the searches.
#include "base/listgrid.h"
#include "base/lv_sortierung.h"
#include "data/datenbank.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <string>

using namespace lumora;

namespace {

// The row count of the in-memory table, also used for the items-processed figures and to find the
// last row the searches aim at.
constexpr int ZEILEN = 100000;

// ID_K is selected twice, so the list gets 14 columns and column 1 holds the key; sorting by
// column 1 restores the load order and the key lookup reads it there.
const char *const KUNDENLISTE = "SELECT ID_K AS 'ID_K',ID_K AS 'ID_K',Nummer AS 'Nummer',Art AS 'Art',Gruppe "
                                "AS 'Gruppe',Firma AS 'Firma',"
                                "Strasse AS 'Strasse',PLZ AS 'PLZ',Ort AS 'Ort', FirmaZusatz AS "
                                "'FirmaZusatz',Anrede AS Anrede, Briefanrede AS "
                                "Briefanrede, Land AS 'Land',Feld1 AS 'Feld1' FROM tblKunde ORDER BY ID_K;";

// Columns of the filled list: 2 Nummer, 5 Firma, 13 Feld1 (a birthday dd.mm.yyyy).
constexpr int SPALTEN = 14, NUMMER = 2, FIRMA = 5, GEBURTSTAG = 13;

// Builds the in-memory customer table on the first call through a static initialised by a lambda,
// and returns that same connection afterwards.
sqlite3 *Kundendatenbank() {
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_exec(
            d,
            "CREATE TABLE tblKunde(ID_K INTEGER PRIMARY KEY, Nummer TEXT, Art TEXT, Gruppe TEXT, Firma TEXT,"
            " Strasse TEXT, PLZ TEXT, Ort TEXT, FirmaZusatz TEXT, Anrede TEXT, Briefanrede TEXT, Land TEXT,"
            " Feld1 TEXT);",
            nullptr, nullptr, nullptr);
        // All 100 000 inserts share one transaction, so SQLite commits once instead of once per
        // row.
        sqlite3_exec(d, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(d, "INSERT INTO tblKunde VALUES(NULL,?,?,?,?,?,?,?,?,?,?,?,?);", -1, &st, nullptr);
        // The fixed seed 7 makes the data identical on every run, so sort and search times compare
        // across runs.
        std::mt19937 zufall(7);
        static const char *const namen[] = {"Müller", "Schmidt",  "Schneider", "Fischer",
                                            "Weber",  "Meyer",    "Wagner",    "Becker",
                                            "Schulz", "Hoffmann", "Özdemir",   "Zimmermann"};
        static const char *const vornamen[] = {"Anna", "Ben",  "Clara", "David",
                                               "Elif", "Finn", "Greta", "Hanna"};
        static const char *const orte[] = {"Berlin", "Köln", "München", "Hamburg", "Leipzig", "Essen"};
        for (int i = 0; i < ZEILEN; ++i) {
            // z(bis) yields 0..bis-1; for example, z(12) picks one of the twelve surnames.
            auto z = [&](int bis) { return static_cast<int>(zufall() % static_cast<unsigned>(bis)); };
            // The twelve texts follow the table's columns after ID_K; the NULL in the INSERT lets
            // SQLite number the rows 1..100000 in insert order.
            const std::string texte[12] = {
                std::to_string(10000 + z(900000)),
                i % 7 == 0 ? "Lieferant" : "Kunde",
                i % 3 == 0 ? "Stammkunde" : "Laufkundschaft",
                std::string(namen[z(12)]) + ", " + vornamen[z(8)] + " " + std::to_string(z(1000)),
                "Hauptstraße " + std::to_string(1 + z(200)),
                std::to_string(10000 + z(89999)),
                orte[z(6)],
                i % 5 == 0 ? "Kosmetik GmbH" : "",
                i % 2 ? "Frau" : "Herr",
                "Sehr geehrte Damen und Herren,",
                "D",
                [&] {
                    // Sixteen bytes hold "dd.mm.yyyy" and its terminator; the years run from 1940
                    // to 2005 (1940 + 0..65).
                    char datum[16];
                    std::snprintf(datum, sizeof datum, "%.2i.%.2i.%.4i", 1 + z(28), 1 + z(12), 1940 + z(66));
                    return std::string(datum);
                }(),
            };
            // SQLITE_TRANSIENT makes SQLite copy each text, because texte is destroyed when the
            // row's loop pass ends.
            for (int k = 0; k < 12; ++k)
                sqlite3_bind_text(st, k + 1, texte[k].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(d, "COMMIT;", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// Re-creates the grid's 14 columns, then appends each result row through the row callback while a
// ListGrid::Stapel for the grid is alive.
void Fuellen(ListGrid &grid) {
    grid.Anlegen(SPALTEN);
    ListGrid::Stapel stapel(grid);
    ZEP_sqlite_exec(Kundendatenbank(), KUNDENLISTE, [&grid](int argc, char **argv, char **) {
        grid.ZeileAnhaengen(argc, argv);
        return 0;
    });
}

// The baseline: stepping the SELECT and reading every column's text, nothing kept.
void BM_SelectNurSchritte(benchmark::State &state) {
    sqlite3 *db = Kundendatenbank();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, KUNDENLISTE, -1, &st, nullptr);
        std::size_t laenge = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int k = 0; k < SPALTEN; ++k) {
                // DoNotOptimize keeps the text conversion from being dropped, and the byte lengths
                // are summed for the same reason.
                benchmark::DoNotOptimize(sqlite3_column_text(st, k));
                laenge += static_cast<std::size_t>(sqlite3_column_bytes(st, k));
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(laenge);
    }
    state.SetItemsProcessed(state.iterations() * ZEILEN);
}
BENCHMARK(BM_SelectNurSchritte)->Unit(benchmark::kMillisecond);

void BM_FuellenUeberZeilenCallback(benchmark::State &state) {
    ListGrid grid;
    for (auto _ : state) {
        Fuellen(grid);
        benchmark::DoNotOptimize(grid.Zeilen());
    }
    state.SetItemsProcessed(state.iterations() * ZEILEN);
}
BENCHMARK(BM_FuellenUeberZeilenCallback)->Unit(benchmark::kMillisecond);

// Sorting from the loaded order (by ID_K) each time, rising.
void BM_Sortieren(benchmark::State &state) {
    const int spalte = static_cast<int>(state.range(0));
    ListGrid grid;
    Fuellen(grid);
    grid.AuswahlSetzen(ZEILEN / 2);
    for (auto _ : state) {
        // Going back to load order by column 1 is left out of the timing, so each timed sort
        // starts from ascending ID_K rather than from an already sorted list.
        state.PauseTiming();
        grid.Sortieren(1, true);
        state.ResumeTiming();
        grid.Sortieren(spalte, true);
    }
    state.SetLabel(spalte == FIRMA ? "text (Firma)" : spalte == NUMMER ? "number (Nummer)" : "date (Feld1)");
    state.SetItemsProcessed(state.iterations() * ZEILEN);
}
BENCHMARK(BM_Sortieren)->Arg(FIRMA)->Arg(NUMMER)->Arg(GEBURTSTAG)->Unit(benchmark::kMillisecond);

// The header click as the user does it: each click reverses the last order.
void BM_SpaltenklickUmkehren(benchmark::State &state) {
    ListGrid grid;
    Fuellen(grid);
    // Clears the stored sort directions once, so the first click starts from a known state and
    // later clicks alternate.
    nSortDir.fill(0);
    for (auto _ : state)
        ListeSpalteGeklickt(grid, FIRMA);
    state.SetItemsProcessed(state.iterations() * ZEILEN);
}
BENCHMARK(BM_SpaltenklickUmkehren)->Unit(benchmark::kMillisecond);

// Every search scans to the last row: the wanted value sits there or nowhere.
void BM_Suchen(benchmark::State &state) {
    // The grid is static and filled once through the comma expression, so all five arguments of
    // BM_Suchen share one fill.
    static ListGrid grid;
    static const bool gefuellt = (Fuellen(grid), true);
    (void)gefuellt;
    const std::string letzteFirma(grid.Zelle(ZEILEN - 1, FIRMA));
    // This uppercase copy is ASCII-only: bytes outside a–z, such as those of "ü", stay unchanged.
    std::string gross = letzteFirma;
    for (auto &c : gross)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const int art = static_cast<int>(state.range(0));
    int treffer = 0;
    for (auto _ : state) {
        switch (art) {
        case 0:
            treffer = BG_FindInCell(grid, ZEILEN, FIRMA, letzteFirma);
            break;
        case 1:
            treffer = BG_FindInCellEx(grid, ZEILEN, FIRMA, gross);
            break;
        case 2:
            // No generated Firma contains this text, so the search runs through every row and
            // finds nothing.
            treffer = BG_FindInCellNoEx(grid, ZEILEN, FIRMA, "nicht vorhanden");
            break;
        case 3:
            treffer = BG_FindInCellBiggest(grid, ZEILEN, NUMMER);
            break;
        default:
            // Looks up the last row's position from the key stored in its column 1.
            treffer = grid.ZeileZuSchluessel(grid.Zelle(ZEILEN - 1, 1));
            break;
        }
        benchmark::DoNotOptimize(treffer);
    }
    static const char *const namen[] = {"BG_FindInCell", "BG_FindInCellEx", "BG_FindInCellNoEx (miss)",
                                        "BG_FindInCellBiggest", "row by key (single-record refresh)"};
    // The labels are indexed by art, which DenseRange(0, 4) sets to 0 through 4.
    state.SetLabel(namen[art]);
    state.SetItemsProcessed(state.iterations() * ZEILEN);
}
BENCHMARK(BM_Suchen)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
