// The customer window at 100 000 addresses: filling the address list, a tree filter by letter,
// loading one address and the duplicate-number check that runs after every save.
#include "bare.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "base/listgrid.h"
#include "base/textformen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

using namespace lumora;

namespace {

constexpr int ADRESSEN = 100000;

// Builds the shared bench database on the first call only: a fresh temp directory becomes the
// working directory, then 100 000 customer rows go in through one prepared statement inside a
// single transaction.
void datenbankMitKunden() {
    static bool fertig = false;
    if (fertig)
        return;
    // The flag is set before the setup runs, so any later call from the other benchmarks returns
    // at once.
    fertig = true;
    const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_kunden_bench";
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    // The database file is opened by relative name, so it is created inside this fresh directory.
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    static const char* const namen[] = {"Müller", "Schmidt", "Berger", "Fischer", "Weber", "Özdemir", "Zimmermann"};
    // The fixed seed 11 gives the same surname spread in every run.
    std::mt19937 zufall(11);
    Transaktion t(dBase);
    Anweisung einfuegen(dBase, "INSERT INTO tblKunde (Art,Nummer,Gruppe,Firma,FirmaZusatz,Strasse,PLZ,Ort,E_Kontakt,"
                               "Feld1) VALUES (?,?,?,?,?,?,?,?,?,?);");
    for (int i = 0; i < ADRESSEN; ++i) {
        // Every ninth row (i = 0, 9, 18, …) is a "Lieferant" and every fourth is "Stamm"; Feld1
        // cycles its day over 1..28 and its month over 1..12, so i = 13 gives day 14 and month 2.
        einfuegen.Binde(1, i % 9 == 0 ? "Lieferant" : "Kunde")
            .Binde(2, Format("%.5i", i + 1))
            .Binde(3, i % 4 == 0 ? "Stamm" : "Neu")
            .Binde(4, namen[zufall() % 7])
            .Binde(5, "Anna")
            .Binde(6, "Hauptstraße 1")
            .Binde(7, "12345")
            .Binde(8, "Köln")
            .Binde(9, "01.02.2015")
            .Binde(10, Format("%.2i.%.2i.1980", 1 + i % 28, 1 + i % 12));
        bench::Erwarten(einfuegen.Schritt(), SQLITE_DONE, "Aufbau");
        // Resetting lets the one prepared statement be bound and stepped again for the next row.
        einfuegen.Zuruecksetzen();
    }
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
}

void BM_AdresslisteFuellen(benchmark::State& state) {
    datenbankMitKunden();
    ListGrid grid;
    KundenListeAnlegen(grid);
    for (auto _ : state) {
        AddAllKundenInList(grid);
        benchmark::DoNotOptimize(grid.Zeilen());
    }
    state.SetItemsProcessed(state.iterations() * ADRESSEN);
}
BENCHMARK(BM_AdresslisteFuellen)->Unit(benchmark::kMillisecond);

void BM_BaumNachBuchstabe(benchmark::State& state) {
    datenbankMitKunden();
    ListGrid grid;
    KundenListeAnlegen(grid);
    for (auto _ : state) {
        AddAllKundenInListforTreeView(grid, "Buchstabe", "B");
        benchmark::DoNotOptimize(grid.Zeilen());
    }
}
BENCHMARK(BM_BaumNachBuchstabe)->Unit(benchmark::kMillisecond);

void BM_AdresseLaden(benchmark::State& state) {
    datenbankMitKunden();
    KundeForm form;
    int id = 1;
    for (auto _ : state) {
        SetKundeRecord(form, id, 1);
        // Moves the loaded id by 7919 each time so consecutive loads hit scattered rows: 1, then
        // 7920, then 15839.
        id = id % ADRESSEN + 7919;
    }
}
BENCHMARK(BM_AdresseLaden)->Unit(benchmark::kMicrosecond);

void BM_DoppelteNummernPruefen(benchmark::State& state) {
    datenbankMitKunden();
    for (auto _ : state)
        GetDublikatKundenNummer("Kunde");
}
BENCHMARK(BM_DoppelteNummernPruefen)->Unit(benchmark::kMillisecond);

} // namespace
