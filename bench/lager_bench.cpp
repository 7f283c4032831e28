// Speed of the total stock value over 50 000 stock articles with 10 000 to 1 000 000 movements,
// beside the bare stepping of the same statements (the time must grow linearly with the
// movements), and of the article window's lists at 50 000 articles: the whole list and one tree
// filter.
#include "bare.h"
#include "articles/artikel.h"
#include "articles/lager.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "base/listgrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace lumora;

namespace {

constexpr int ARTIKEL = 50000;

// A data directory per movement count with 50 000 stock-kept material articles and the
// movements spread over them: receipts, invoices, manual withdrawals, in random date order.
void DatenbankAnlegen(int bewegungen) {
    static int offen = -1;
    if (offen == bewegungen)
        return;
    ZEP_sqlite_close();
    const auto verzeichnis =
        std::filesystem::temp_directory_path() / ("lumora_lager_bench_" + std::to_string(bewegungen));
    // Each data set is generated once and kept (the generator is deterministic), so the
    // program's path and its bare limit can run one after the other on the same file.
    if (std::filesystem::exists(verzeichnis / "fertig")) {
        std::filesystem::current_path(verzeichnis);
        OpenDatabase("lumora.crm");
        offen = bewegungen;
        return;
    }
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    static const char *const gruppen[] = {"Pflege", "Make-up", "Parfum", "Nägel", "Haare", "Zubehör"};
    std::mt19937 zufall(7);
    Transaktion t(dBase);
    Anweisung artikel(dBase,
                      "INSERT INTO tblArtikel (Nummer,Gruppe,Art,Bezeichnung,Lagerartikel,EK,VK1,Bestand,"
                      "Verkauft) VALUES (?,?,?,?,'1',?,?,?,'0.00');");
    for (int i = 1; i <= ARTIKEL; ++i) {
        artikel.Binde(1, "A" + std::to_string(100000 + i))
            .Binde(2, gruppen[i % 6])
            .Binde(3, i % 10 == 0 ? "Lohn" : "Material")
            .Binde(4, "Artikel " + std::to_string(i))
            .Binde(5, std::to_string(1 + zufall() % 50) + ".00")
            .Binde(6, std::to_string(5 + zufall() % 90) + ".00")
            .Binde(7, std::to_string(1 + zufall() % 40) + ".00");
        bench::Erwarten(artikel.Schritt(), SQLITE_DONE, "Aufbau");
        artikel.Zuruecksetzen();
    }
    Anweisung lager(
        dBase, "INSERT INTO tblLager (ID_R,ID_A,Menge,Preis,Vorgangsart,Sort_Datum) VALUES (?,?,?,?,?,?);");
    static const char *const arten[] = {"Zugang", "Zugang", "Rechnung", "Abgang", "Gutschrift"};
    for (int i = 0; i < bewegungen; ++i) {
        const char *art = arten[zufall() % 5];
        lager.Binde(1, std::string(art) == "Rechnung" ? "12" : "0")
            .Binde(2, std::to_string(1 + zufall() % ARTIKEL))
            .Binde(3, std::to_string(1 + zufall() % 20) + ".00")
            .Binde(4, std::to_string(1 + zufall() % 60) + ".50")
            .Binde(5, art)
            .Binde(6, "2015" + std::to_string(10 + zufall() % 3) + std::to_string(10 + zufall() % 19));
        bench::Erwarten(lager.Schritt(), SQLITE_DONE, "Aufbau");
        lager.Zuruecksetzen();
    }
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    std::ofstream("fertig") << "1";
    offen = bewegungen;
}

// The program's total stock value.
void BM_LagerGesamtwert(benchmark::State &state) {
    DatenbankAnlegen(static_cast<int>(state.range(0)));
    double wert = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(wert = LagerGesamtwertBerechnen());
    state.counters["Bewegungen"] = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LagerGesamtwert)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The limit: the same two statements stepped bare, every column read as text, nothing else.
void BM_LagerGesamtwertBlank(benchmark::State &state) {
    DatenbankAnlegen(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const char *sql :
             {"SELECT Nummer AS 'Nummer',Gruppe AS 'Gruppe',Bezeichnung AS 'Bezeichnung',VK1 AS 'VK1',Verkauft AS "
              "'Verkauft',EK AS 'EK',Bestand AS 'Bestand', ID_A AS 'ID_A' FROM tblArtikel WHERE Art == 'Material' AND "
              "Lagerartikel == '1' AND Bestand >'0.00';",
              "SELECT ID_A,Menge,Preis,Vorgangsart FROM tblLager ORDER BY ID_A,Sort_Datum,ID_L;"}) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(dBase, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int k = 0, n = sqlite3_column_count(stmt); k < n; ++k)
                    if (const unsigned char *t = sqlite3_column_text(stmt, k))
                        bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, k)) + (t[0] != 0);
            sqlite3_finalize(stmt);
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["Bewegungen"] = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LagerGesamtwertBlank)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The article window opening: every article into the list.
void BM_AlleArtikelInListe(benchmark::State &state) {
    DatenbankAnlegen(1000000);
    ListGrid grid;
    ArtikelListeAnlegen(grid);
    for (auto _ : state)
        AddAllArtikelInList(grid);
    state.counters["Zeilen"] = grid.Zeilen();
}
BENCHMARK(BM_AlleArtikelInListe)->Unit(benchmark::kMillisecond);

// A tree click: one group (a sixth of the articles).
void BM_BaumFilter(benchmark::State &state) {
    DatenbankAnlegen(1000000);
    ListGrid grid;
    ArtikelListeAnlegen(grid);
    for (auto _ : state)
        AddAllArtikelInListforTreeView(grid, "Gruppe", "Pflege");
    state.counters["Zeilen"] = grid.Zeilen();
}
BENCHMARK(BM_BaumFilter)->Unit(benchmark::kMillisecond);

} // namespace
