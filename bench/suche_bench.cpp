// Speed of the customer search at 100 000 addresses: the whole "Kundensuche" (statement and
// result list) over "Firma/Name", and its statement alone with ZEPLIKE against the same query
// written with instr(lower(...)).
#include "bare.h"
#include "search/finden.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "base/listgrid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

using namespace lumora;

namespace {

constexpr int ADRESSEN = 100000;

// A data directory with "lumora.crm" holding the addresses, opened through the program's own
// start-up path so ZEPLIKE is registered exactly as in the program.
void DatenbankAnlegen() {
    static const bool angelegt = [] {
        const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_suche_bench";
        std::filesystem::remove_all(verzeichnis);
        std::filesystem::create_directories(verzeichnis);
        std::filesystem::current_path(verzeichnis);
        OpenDatabase("lumora.crm");
        static const char* const namen[] = {"Müller", "Schmidt",  "Schneider", "Fischer",
                                            "Weber",  "Meyer",    "Wagner",    "Becker",
                                            "Schulz", "Hoffmann", "Özdemir",   "Zimmermann"};
        static const char* const vornamen[] = {"Anna", "Ben",  "Clara", "David",
                                               "Elif", "Finn", "Greta", "Hanna"};
        static const char* const orte[] = {"Berlin", "Köln", "München", "Hamburg", "Leipzig", "Essen"};
        std::mt19937 zufall(11);
        Transaktion t(dBase);
        Anweisung einfuegen(dBase,
                            "INSERT INTO tblKunde (Art,Nummer,Gruppe,Firma,FirmaZusatz,Strasse,PLZ,Ort) "
                            "VALUES ('Kunde',?,?,?,?,?,?,?);");
        for (int i = 1; i <= ADRESSEN; ++i) {
            const std::string name = std::string(namen[zufall() % 12]) + (i % 7 == 0 ? " Kosmetik GmbH" : "");
            einfuegen.Binde(1, std::to_string(100000 + i))
                .Binde(2, i % 3 == 0 ? "Stamm" : "Neu")
                .Binde(3, name)
                .Binde(4, vornamen[zufall() % 8])
                .Binde(5, "Hauptstraße " + std::to_string(i % 200))
                .Binde(6, std::to_string(10000 + zufall() % 89999))
                .Binde(7, orte[zufall() % 6]);
            bench::Erwarten(einfuegen.Schritt(), SQLITE_DONE, "Aufbau");
            einfuegen.Zuruecksetzen();
        }
        bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
        return true;
    }();
    (void)angelegt;
}

// The whole search as the dialog runs it: a term that hits about one address in twelve.
void BM_Kundensuche(benchmark::State& state) {
    DatenbankAnlegen();
    ListGrid liste;
    for (auto _ : state) {
        KundeFinden(liste, "müller", "", "Firma/Name", "Nummer", "  ", 0);
        benchmark::DoNotOptimize(liste.Zeilen());
    }
    state.counters["Treffer"] = liste.Zeilen();
}
BENCHMARK(BM_Kundensuche)->Unit(benchmark::kMillisecond);

// Two conditions joined with AND, few hits.
void BM_KundensucheZweiBedingungen(benchmark::State& state) {
    DatenbankAnlegen();
    ListGrid liste;
    for (auto _ : state) {
        KundeFinden(liste, "kosmetik", "1000", "Firma/Name", "Nummer", "AND", 0);
        benchmark::DoNotOptimize(liste.Zeilen());
    }
    state.counters["Treffer"] = liste.Zeilen();
}
BENCHMARK(BM_KundensucheZweiBedingungen)->Unit(benchmark::kMillisecond);

// The statement alone, rows counted and dropped.
void Abfrage(benchmark::State& state, const std::string& bedingung) {
    DatenbankAnlegen();
    const std::string sql =
        "SELECT ID_K AS 'ID_K',Nummer AS 'Nummer', Firma AS 'Firma',Ort AS 'Ort', FirmaZusatz "
        "AS 'FirmaZusatz' FROM tblKunde WHERE " +
        bedingung + ";";
    int zeilen = 0;
    for (auto _ : state) {
        zeilen = 0;
        ZEP_sqlite_exec(dBase, sql, [&](int, char**, char**) {
            ++zeilen;
            return 0;
        });
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["Treffer"] = zeilen;
}

void BM_Abfrage_ZEPLIKE(benchmark::State& state) {
    Abfrage(state, "ZEPLIKE(Firma,'schmidt')");
}
BENCHMARK(BM_Abfrage_ZEPLIKE)->Unit(benchmark::kMillisecond);

void BM_Abfrage_instr_lower(benchmark::State& state) {
    Abfrage(state, "instr(lower(Firma),lower('schmidt'))>0");
}
BENCHMARK(BM_Abfrage_instr_lower)->Unit(benchmark::kMillisecond);

} // namespace
