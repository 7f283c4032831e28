// The customer list fill at 100 000 realistic addresses, measured against what SQLite alone needs
// for it: the program's own AddAllKundenInList (query, row builder, list grid) beside the same
// SELECT stepped bare with sqlite3_step, every column read as text and nothing kept. Both run in
// turn in every iteration, so load on the shared machine hits both alike; the counter "Faktor" is
// fill time over stepping time.
#include "adressen.h"
#include "base/listgrid.h"
#include "base/textformen.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "data/schema.h"

#include "bare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace lumora;

namespace {

constexpr int ADRESSEN = 100000;

// The bench database, filled once per run; other benchmarks of this binary use their own files.
sqlite3 *kundenDatenbank() {
    static sqlite3 *db = nullptr;
    if (db != nullptr) {
        dBase = db;
        return db;
    }
    const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_liste_bench";
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    db = dBase;
    bench::AdressenErzeugen(ADRESSEN);
    return db;
}

void BM_KundenlisteGegenSqlite(benchmark::State &state) {
    sqlite3 *db = kundenDatenbank();
    const std::string sql = KundenListeAbfrage();
    ListGrid grid;
    KundenListeAnlegen(grid);
    using Uhr = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> liste{}, sqlite{};
    for (auto _ : state) {
        auto start = Uhr::now();
        benchmark::DoNotOptimize(bench::BareSchritte(db, sql));
        auto mitte = Uhr::now();
        AddAllKundenInList(grid);
        benchmark::DoNotOptimize(grid.Zeilen());
        auto ende = Uhr::now();
        sqlite += mitte - start;
        liste += ende - mitte;
    }
    if (grid.Zeilen() != ADRESSEN)
        state.SkipWithError("Die Liste hat nicht alle Adressen.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Liste_ms"] = liste.count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    state.counters["Faktor"] = liste.count() / sqlite.count();
}
BENCHMARK(BM_KundenlisteGegenSqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
