// How the customer list fill and the customer search grow from 10 000 to 1 000 000 addresses.
// One benchmark runs all three sizes (each database generated once and kept in the temp
// directory) and states the log-log slope of time over rows from 10 000 to 1 000 000: 1.0 is
// linear. A slope above 1.15 fails the benchmark, so a quadratic step cannot slip in unnoticed.
#include "adressen.h"
#include "base/listgrid.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "search/finden.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace lumora;

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int GROESSEN[] = {10000, 100000, 1000000};

// The best of three runs of f, in milliseconds: the machine is shared.
template <class F> double bestZeit(F f) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = Uhr::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
    }
    return best;
}

void steigungMelden(benchmark::State& state, const char* name, const double (&ms)[3]) {
    const double steigung = std::log(ms[2] / ms[0]) / std::log(1000000.0 / 10000.0);
    state.counters[std::string(name) + "_10k_ms"] = ms[0];
    state.counters[std::string(name) + "_100k_ms"] = ms[1];
    state.counters[std::string(name) + "_1M_ms"] = ms[2];
    state.counters[std::string(name) + "_Steigung"] = steigung;
    if (steigung > 1.15)
        state.SkipWithError((std::string(name) + " wächst schneller als linear.").c_str());
}

void BM_KundenlisteUndSucheSkalierung(benchmark::State& state) {
    for (auto _ : state) {
        double liste[3], suche[3];
        for (int g = 0; g < 3; ++g) {
            bench::AdressDatenbankOeffnen("lumora_skalierung_" + std::to_string(GROESSEN[g]), GROESSEN[g]);
            ListGrid grid;
            KundenListeAnlegen(grid);
            liste[g] = bestZeit([&] {
                AddAllKundenInList(grid);
                benchmark::DoNotOptimize(grid.Zeilen());
            });
            ListGrid treffer;
            suche[g] = bestZeit([&] {
                KundeFinden(treffer, "müller", "", "Firma/Name", "Nummer", "  ", 0);
                benchmark::DoNotOptimize(treffer.Zeilen());
            });
        }
        steigungMelden(state, "Liste", liste);
        steigungMelden(state, "Suche", suche);
    }
}
BENCHMARK(BM_KundenlisteUndSucheSkalierung)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
