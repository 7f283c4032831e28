// A year's evaluation over 1 000 000 invoice positions (four years of a busy studio, 2 000
// articles in 40 groups) measured against its own grouped statement stepped bare, both in turn
// in every iteration: "Material" (one table) and an article group (positions joined to their
// articles). The data set is generated once into the temp directory and kept while its marker
// matches.
#include "base/datum.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "evaluations/auswertung.h"
#include "settings/einstellungen.h"

#include "adressen.h"
#include "bare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace lumora;

namespace {

using Uhr = std::chrono::steady_clock;

// The process's CPU time in ms: on a shared machine the wall clock measures the neighbours too.
double cpuMs() {
    // CLOCK_PROCESS_CPUTIME_ID counts CPU time of all the process's threads, not time spent
    // waiting.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds are merged into milliseconds. For example, 2 s and 500 000 ns give
    // 2000.5.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
// Positions go to invoice IDs 1 + i / 5, so the data set has 200 000 invoices of five positions
// each.
constexpr int POSITIONEN = 1000000;
constexpr int ARTIKEL = 2000;
// Articles get "Gruppe" a % 40, from "Gruppe 00" to "Gruppe 39". "Gruppe 07" therefore holds 50
// articles: 7, 47, 87 and so on.
constexpr int GRUPPEN = 40;

const std::vector<std::string> BEZEICHNUNGEN = {
    "Gesichtscreme Rosé 50 ml", "Hyaluron-Serum 30 ml", "Augenpflege mit Koffein", "Handcreme Ringelblume",
    "Körperöl Mandel",          "Peeling Meersalz",     "Nagellack Bordeaux",      "Maske Heilerde"};
const std::vector<std::string> BEHANDLUNGEN = {"Gesichtsbehandlung klassisch", "Maniküre", "Pediküre", "Wimpern färben",
                                               "Massage 30 Minuten"};
// "Rechnung" fills five of the nine entries, so about five positions in nine are invoices.
const std::vector<std::string> VORGANGSARTEN = {"Rechnung", "Rechnung",     "Rechnung",         "Rechnung",  "Rechnung",
                                                "Angebot",  "Lieferschein", "Interne-Rechnung", "Gutschrift"};

// The function-local flag makes only the first call in the process set up the database. Later
// calls assume the connection is still this one.
void datenbank() {
    static bool offen = false;
    if (offen)
        return;
    Einstellungen = EinstellungenStandard();
    // The key "1000000 2000 v1" rebuilds the data set when either count changes.
    bench::DatenbankEinmalAnlegen("lumora_auswertung_bench", Format("%i %i v1", POSITIONEN, ARTIKEL), [] {
        std::mt19937 z(20261213);
        Transaktion t(dBase);
        // IDs are bound explicitly, so positions can reference articles by the same 1 to 2000
        // numbers.
        Anweisung artikel(dBase, "INSERT INTO tblArtikel (ID_A,Art,Nummer,Bezeichnung,Gruppe) VALUES (?,?,?,?,?);");
        for (int a = 1; a <= ARTIKEL; ++a) {
            artikel.Binde(1, std::to_string(a))
                .Binde(2, a % 5 ? "Material" : "Lohn")
                .Binde(3, Format("A-%.5i", a))
                .Binde(4, BEZEICHNUNGEN[z() % BEZEICHNUNGEN.size()])
                .Binde(5, Format("Gruppe %.2i", a % GRUPPEN));
            bench::Erwarten(artikel.Schritt(), SQLITE_DONE, "Artikel");
            artikel.Zuruecksetzen();
        }
        // Unit, discount, tax rate, tax exemption and stock flag are literals, so 11 placeholders
        // remain.
        Anweisung pos(dBase, "INSERT INTO tblPosition (ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,"
                             "GesamtNetto,Rabatt,MwSt,MwStpro,AT_Steuer,Vorgangsart,Vorgangsdatum,Lagerartikel) VALUES "
                             "(?,?,?,?,?,?,'St',?,?,'0.00',?,'19.00','',?,?,'1');");
        // Adding 0 to 1460 days to this date covers 2023 to 2026: 365 + 366 + 365 + 365 = 1461
        // days, so the measured year 2025 is one of four.
        const DatumZeit anfang = DatumSYS("01.01.2023");
        for (int i = 0; i < POSITIONEN; ++i) {
            const int id_a = 1 + static_cast<int>(z() % ARTIKEL);
            const bool lohn = id_a % 5 == 0;
            // Amounts are computed in whole cents to avoid float drift: quantity 1 to 4 and unit
            // price 4.90 to 94.89.
            const long long menge = 1 + static_cast<long long>(z() % 4);
            const long long preis = 490 + static_cast<long long>(z() % 9000);
            const long long netto = menge * preis;
            // Tax is rounded half up to the cent. For example, net 1234 gives (23446 + 50) / 100 =
            // 234, that is 2.34.
            const long long mwst = (netto * 19 + 50) / 100;
            const std::string datum = DatumText(PlusTageST(anfang, static_cast<long long>(z() % 1461)));
            pos.Binde(1, std::to_string(1 + i / 5))
                .Binde(2, std::to_string(id_a))
                .Binde(3, lohn ? "Lohn" : "Material")
                .Binde(4, Format("A-%.5i", id_a))
                .Binde(5, lohn ? BEHANDLUNGEN[z() % BEHANDLUNGEN.size()] : BEZEICHNUNGEN[z() % BEZEICHNUNGEN.size()])
                .Binde(6, Fixed(static_cast<double>(menge)))
                .Binde(7, Fixed(static_cast<double>(preis) / 100.0))
                .Binde(8, Fixed(static_cast<double>(netto) / 100.0))
                .Binde(9, Fixed(static_cast<double>(mwst) / 100.0))
                .Binde(10, VORGANGSARTEN[z() % VORGANGSARTEN.size()])
                .Binde(11, datum);
            bench::Erwarten(pos.Schritt(), SQLITE_DONE, "Positionen");
            pos.Zuruecksetzen();
        }
        bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    });
    // The flag is set only after the data set is ready, so an abort inside the fill never leaves
    // it set.
    offen = true;
}

// Times the bare stepping of the evaluation's SQL and AuswertungLesen back to back in each
// iteration, both in wall time and in process CPU time.
void gegenSqlite(benchmark::State& state, const char* kategorie, const char* auswahl) {
    datenbank();
    const std::string jahr = "2025";
    const std::string sql = AuswertungAbfrage(kategorie, auswahl, jahr);
    // One untimed pass each, so neither side pays for reading the file from disk.
    benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
    benchmark::DoNotOptimize(AuswertungLesen(kategorie, auswahl, jahr));
    std::chrono::duration<double, std::milli> auswertung{}, sqlite{};
    double auswertungCpu = 0, sqliteCpu = 0;
    long long brutto = 0;
    // Within each iteration the bare pass always runs first, and the program's evaluation follows.
    for (auto _ : state) {
        const auto start = Uhr::now();
        const double c0 = cpuMs();
        benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
        const auto mitte = Uhr::now();
        const double c1 = cpuMs();
        const Auswertung a = AuswertungLesen(kategorie, auswahl, jahr);
        // Only the last iteration's gross total is kept, and it is checked after the loop.
        brutto = a.Summe.Brutto;
        benchmark::DoNotOptimize(Auswertungen_GesamtWert(a));
        const auto ende = Uhr::now();
        const double c2 = cpuMs();
        sqlite += mitte - start;
        auswertung += ende - mitte;
        sqliteCpu += c1 - c0;
        auswertungCpu += c2 - c1;
    }
    // An evaluation with no revenue means the data or the year does not match, so the run is
    // marked as failed rather than reported.
    if (brutto <= 0)
        state.SkipWithError("Die Auswertung hat keinen Umsatz.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Auswertung_ms"] = auswertung.count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    // Faktor is the ratio of the summed times. For example, 120 ms against 40 ms gives 3, meaning
    // the program takes three times as long.
    state.counters["Faktor"] = auswertung.count() / sqlite.count();
    state.counters["Auswertung_CPU_ms"] = auswertungCpu / n;
    state.counters["SQLite_CPU_ms"] = sqliteCpu / n;
    state.counters["Faktor_CPU"] = auswertungCpu / sqliteCpu;
}

void BM_AuswertungMaterialGegenSqlite(benchmark::State& state) {
    // "Material" within the company revenue reads the position table alone.
    gegenSqlite(state, AW_FIRMENUMSATZ, AW_MATERIAL);
}
BENCHMARK(BM_AuswertungMaterialGegenSqlite)->Unit(benchmark::kMillisecond);

void BM_AuswertungGruppeGegenSqlite(benchmark::State& state) {
    // An article group joins positions to their articles. "Gruppe 07" covers 50 of the 2000
    // articles.
    gegenSqlite(state, AW_ARTIKELGRUPPEN, "Gruppe 07");
}
BENCHMARK(BM_AuswertungGruppeGegenSqlite)->Unit(benchmark::kMillisecond);

} // namespace
