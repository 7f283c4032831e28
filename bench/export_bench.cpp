// The DATEV bookings export at 100 000 bookings against the bare SQLite work of the same join:
// stepping its statement in the process, and the sqlite3 shell writing it as CSV.
#include "adressen.h"
#include "bare.h"

#include "base/datum.h"
#include "base/hooks.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "export/datevexport.h"
#include "settings/einstellungen.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

using namespace lumora;

namespace {

using Uhr = std::chrono::steady_clock;
namespace fs = std::filesystem;

// 40 000 invoices of one year with a "Lohn" and two "Material" positions at 19 % and a text line
// (two booking groups each), half of them paid: 80 000 revenue and 20 000 payment records.
constexpr int RECHNUNGEN = 40000;
// Two revenue records per invoice plus one payment for each of the 20 000 paid invoices: 80 000 +
// 20 000 = 100 000.
constexpr long long BUCHUNGEN = 2LL * RECHNUNGEN + RECHNUNGEN / 2;

fs::path verzeichnis() { return fs::temp_directory_path() / "lumora_export_bench"; }

void datenbank() {
    static bool offen = false;
    if (offen)
        return;
    // Cash and bank accounts are set on every process start, whether or not the data set is
    // rebuilt.
    Einstellungen = EinstellungenStandard();
    Einstellungen.KontoKasse = "1000";
    Einstellungen.KontoBank = "1200";
    bench::DatenbankEinmalAnlegen(verzeichnis().filename().string(), Format("%i v1", RECHNUNGEN), [] {
        // Created inside the fill because the rebuild wipes the directory first. This way "ziel"
        // exists whenever the marker matches.
        fs::create_directories(verzeichnis() / "ziel");
        Transaktion t(dBase);
        std::mt19937 zufall(17);
        const char* namen[] = {"Schönfeld, Jürgen", "Müller-Lüdenscheidt, Käthe", "Weiß, Ömer", "Bäcker, Zoë"};
        Anweisung r(dBase, "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Sort_Datum,Status,Zahlungsweise,Brutto,"
                           "Zahlung,Bezahlt,Bez_Datum,KundenNr,Kunde) VALUES (?,?,'Rechnung',?,?,?,'abgeschlossen',?,"
                           "?,?,?,?,?,?);");
        Anweisung p(dBase, "INSERT INTO tblPosition (ID_R,Art,Bezeichnung,GesamtNetto,MwSt,MwStpro,Vorgangsart) VALUES "
                           "(?,?,'Gesichtsbehandlung mit Maske',?,?,'19','Rechnung');");
        for (int i = 1; i <= RECHNUNGEN; ++i) {
            // Days stop at 28, so every drawn day exists in every month.
            const int tag = 1 + static_cast<int>(zufall() % 28), monat = 1 + static_cast<int>(zufall() % 12);
            const std::string datum = Format("%.2i.%.2i.2025", tag, monat);
            // Amounts are in cents: labour 20.00 to 99.99 and material 5.00 to 34.99.
            const long long lohn = 2000 + zufall() % 8000, material = 500 + zufall() % 3000;
            const long long netto = lohn + material;
            // For example, labour 5000 and material 1000 give net 6000, tax (114000 + 50) / 100 =
            // 1140 and gross 7140.
            const long long brutto = netto + (netto * 19 + 50) / 100;
            const bool bezahlt = i % 2 == 0;
            const std::string id = std::to_string(i), kunde = std::to_string(10000 + i % 2000);
            // Cents become text with two decimals. For example, 7140 gives "71.40" and 7105 gives
            // "71.05".
            const std::string b = Format("%lld.%.2lld", brutto / 100, brutto % 100);
            int k = 1;
            // Values bind in placeholder order. An unpaid invoice gets empty payment, paid flag
            // and payment date. Every fourth invoice pays cash, and because those have even i,
            // they are all paid.
            for (const std::string& w :
                 {id, std::to_string(1 + i % 2000), Format("RE-2025-%.5i", i), datum, SortDatum(datum),
                  std::string(i % 4 == 0 ? "Bar" : "Überweisung"), b, bezahlt ? b : std::string(),
                  std::string(bezahlt ? "1" : ""), bezahlt ? datum : std::string(), kunde,
                  std::string(namen[i % 4])})
                r.Binde(k++, w);
            bench::Erwarten(r.Schritt(), SQLITE_DONE, "Rechnung");
            r.Zuruecksetzen();
            // Material is split into two lines whose halves always add back to the whole, for
            // example 1001 into 500 and 501. The text line carries 0.
            const struct {
                const char* art;
                long long netto;
            } positionen[] = {{"Lohn", lohn}, {"Material", material / 2}, {"Material", material - material / 2},
                              {"Text", 0}};
            for (const auto& q : positionen) {
                p.Binde(1, id).Binde(2, q.art).Binde(3, Format("%lld.%.2lld", q.netto / 100, q.netto % 100));
                // Per-line tax comes from a floating-point product formatted to two places. For
                // example, 5000 cents give "9.50".
                p.Binde(4, Format("%.2f", static_cast<double>(q.netto) * 0.19 / 100.0));
                bench::Erwarten(p.Schritt(), SQLITE_DONE, "Position");
                p.Zuruecksetzen();
            }
        }
        bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    });
    offen = true;
}

void BM_DatevExportGegenSqlite(benchmark::State& state) {
    datenbank();
    // Resets every export account before setting the ones the export needs, so values from earlier
    // runs in the process do not carry over.
    Konten = KONTEN{};
    Konten.Lohn = "8400";
    Konten.Material = "8300";
    Konten.Sonstiges = "8200";
    Konten.BeraterNr = "29098";
    Konten.MandantNr = "55003";
    Konten.Adress = (verzeichnis() / "ziel").string();
    // Answers every message raised during the export with 1 and shows nothing, so the run never
    // waits for input. It is reset after the loop.
    Hooks().meldung = [](const std::string&, int) { return 1; };
    const DatumZeit von = Datum("01.01.2025"), bis = Datum("31.12.2025");
    const std::string sql = DatevBuchungenAbfrage("20250101", "20251231");
    // The shell command wraps the SQL in double quotes, escaping inner double quotes with a
    // backslash. The relative database name relies on the working directory set by
    // DatenbankEinmalAnlegen.
    std::string befehl = "sqlite3 -csv lumora.crm \"";
    for (char z : sql)
        befehl += z == '"' ? std::string("\\\"") : std::string(1, z);
    befehl += "\" > /dev/null";
    // When sqlite3 is not on PATH, the shell pass and its counters are skipped.
    const bool mitShell = std::system("command -v sqlite3 > /dev/null") == 0;
    benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
    std::chrono::duration<double, std::milli> export_{}, sqlite{}, shell{};
    long long saetze = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
        const auto mitte = Uhr::now();
        // A fresh writer is created in every iteration, and its creation counts toward the export
        // time.
        auto schreiber = DatevSchreiberAnlegen();
        saetze = DATEV_ExportNEU(*schreiber, von, bis).saetze;
        const auto ende = Uhr::now();
        // The shell time includes starting the process and opening the database.
        if (mitShell)
            benchmark::DoNotOptimize(std::system(befehl.c_str()));
        const auto danach = Uhr::now();
        sqlite += mitte - start;
        export_ += ende - mitte;
        shell += danach - ende;
    }
    // Only the last iteration's record count is checked against the expected 100 000.
    if (saetze != BUCHUNGEN)
        state.SkipWithError("Der Export hat nicht alle Buchungen geschrieben.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Export_ms"] = export_.count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    state.counters["Faktor"] = export_.count() / sqlite.count();
    if (mitShell) {
        state.counters["Shell_ms"] = shell.count() / n;
        state.counters["Faktor_Shell"] = export_.count() / shell.count();
    }
    Hooks().meldung = nullptr;
}
// Fixed at three iterations, since each one writes the full export.
BENCHMARK(BM_DatevExportGegenSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
