// Speed of the total stock value over 50 000 stock articles with 125 000 to 500 000 movements
// (the time must grow linearly with the movements), and of the article window's lists at
// 50 000 articles: the whole list and one tree filter.
#include "articles/artikel.h"
#include "articles/lager.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "base/listgrid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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
        artikel.Schritt();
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
        lager.Schritt();
        lager.Zuruecksetzen();
    }
    t.Commit();
    offen = bewegungen;
}

void BM_LagerGesamtwert(benchmark::State &state) {
    DatenbankAnlegen(static_cast<int>(state.range(0)));
    double wert = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(wert = LagerGesamtwertBerechnen());
    state.counters["Bewegungen"] = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LagerGesamtwert)
    ->Arg(125000)
    ->Arg(250000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The article window opening: every article into the list.
void BM_AlleArtikelInListe(benchmark::State &state) {
    DatenbankAnlegen(500000);
    ListGrid grid;
    ArtikelListeAnlegen(grid);
    for (auto _ : state)
        AddAllArtikelInList(grid);
    state.counters["Zeilen"] = grid.Zeilen();
}
BENCHMARK(BM_AlleArtikelInListe)->Unit(benchmark::kMillisecond);

// A tree click: one group (a sixth of the articles).
void BM_BaumFilter(benchmark::State &state) {
    DatenbankAnlegen(500000);
    ListGrid grid;
    ArtikelListeAnlegen(grid);
    for (auto _ : state)
        AddAllArtikelInListforTreeView(grid, "Gruppe", "Pflege");
    state.counters["Zeilen"] = grid.Zeilen();
}
BENCHMARK(BM_BaumFilter)->Unit(benchmark::kMillisecond);

} // namespace
