// The open-items list measured against the bare SQLite work it stands on, both in turn in every
// iteration: "Offene Posten (OP) (Forderungen)" over four years of a busy studio (100 000
// documents, about a fifth of them open invoices) filled into the grid with levels and sums,
// against its SELECT stepped bare with every column read as text.
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "receivables/offeneposten.h"
#include "settings/einstellungen.h"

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

using Uhr = std::chrono::steady_clock;
constexpr int VORGAENGE = 100000;

// Customer names with umlauts, ß and hyphens; each document draws one at random.
const std::vector<std::string> KUNDEN = {"Müller, Anna-Lena",  "Schäfer, Jürgen",         "Böhm, Käthe",
                                         "Krüger, Sören",      "Hoffmann-Weißenfels, Zoë", "Lößner, Bärbel",
                                         "Größmann, Günther",  "Schulze-Bödeker, Dörte",   "Nußbaum, Marie-Luise"};
// Four of the eight entries are "Rechnung", so about half of the drawn document kinds are
// invoices.
const std::vector<std::string> ARTEN = {"Rechnung", "Rechnung", "Rechnung", "Rechnung", "Angebot", "Gutschrift",
                                        "Lieferschein", "Interne-Rechnung"};
const std::vector<std::string> ZAHLUNGSWEISEN = {"Bar", "EC-Karte", "Rechnung", "Ratenzahlung", "PayPal"};

// Fills the open-items database on the first call only: default settings, a fresh temp directory,
// and then 100 000 documents in one transaction; the flag is set only after the commit.
void datenbankAnlegen() {
    static bool offen = false;
    if (offen)
        return;
    Einstellungen = EinstellungenStandard();
    const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_op_bench";
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    std::mt19937 z(20261213);
    Transaktion t(dBase);
    Anweisung a(dBase, "INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Sort_Datum,Status,Zahlungsweise,Mitarbeiter,Netto,"
                       "Brutto,Zahlung,Rest,Rest_SKonto,Bezahlt,Bez_Datum,KundenNr,Kunde,Mahnung1,Feld2) VALUES "
                       "(?,?,?,?,?,?,?,'Anna Weiß',?,?,?,?,?,?,?,?,?,'',?);");
    for (int i = 0; i < VORGAENGE; ++i) {
        const int kunde = 1 + static_cast<int>(z() % 3000);
        // Adds 0..1459 days to 01.01.2023, so every date falls between 01.01.2023 and 30.12.2026,
        // inside the von–bis range queried below.
        const DatumZeit tag = PlusTageST(DatumSYS("01.01.2023"), static_cast<long long>(z() % 1460));
        const std::string datum = DatumText(tag);
        // Amounts are in cents, 1500..61499, that is 15.00 to 614.99.
        const long long brutto = 1500 + static_cast<long long>(z() % 60000);
        // Most invoices are paid in full; some in part, some not at all, a few written off.
        const int fall = static_cast<int>(z() % 10);
        // fall 0..6 means paid in full (7 in 10), fall 7 means a third paid, and fall 8 or 9 means
        // nothing paid; for example, brutto 3000 with fall 7 gives gezahlt 1000 and Rest 20.00.
        const long long gezahlt = fall < 7 ? brutto : fall < 8 ? brutto / 3 : 0;
        // Only fall 9 rows can get the discount flag, and half of those do, which is about one
        // document in twenty.
        const bool skonto = fall == 9 && z() % 2;
        const std::string& name = KUNDEN[z() % KUNDEN.size()];
        // Netto is brutto / 119 as cents to gross minus 19 %, so 11900 cents gives 100.00; Rest is
        // brutto minus gezahlt, and Bezahlt and Bez_Datum are set only when something was paid.
        a.Binde(1, std::to_string(kunde))
            .Binde(2, ARTEN[z() % ARTEN.size()])
            .Binde(3, Format("RE-%.5i", i + 1))
            .Binde(4, datum)
            .Binde(5, SortDatumText(tag))
            .Binde(6, z() % 5 ? "abgeschlossen" : "in Bearbeitung")
            .Binde(7, ZAHLUNGSWEISEN[z() % ZAHLUNGSWEISEN.size()])
            .Binde(8, Fixed(static_cast<double>(brutto) / 119.0))
            .Binde(9, Fixed(static_cast<double>(brutto) / 100.0))
            .Binde(10, Fixed(static_cast<double>(gezahlt) / 100.0))
            .Binde(11, Fixed(static_cast<double>(brutto - gezahlt) / 100.0))
            .Binde(12, skonto ? "1" : "0")
            .Binde(13, gezahlt > 0 ? "1" : "")
            .Binde(14, gezahlt > 0 ? datum : "")
            .Binde(15, Format("%.5i", 10000 + kunde))
            .Binde(16, name)
            .Binde(17, name + "\r\nLindenstraße 4\r\n80331 München");
        bench::Erwarten(a.Schritt(), SQLITE_DONE, "Aufbau");
        a.Zuruecksetzen();
    }
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    offen = true;
}

void BM_OffenePostenGegenSqlite(benchmark::State& state) {
    datenbankAnlegen();
    const std::string von = "01.01.2023", bis = "31.12.2026";
    // The bare side steps the very SQL the list fill is built on.
    const std::string sql = OffenePostenAbfrage(OP_FORDERUNGEN, von, bis);
    ListGrid grid;
    OffenePostenListeAnlegen(grid);
    std::chrono::duration<double, std::milli> liste{}, sqlite{};
    int erwartet = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        // The bare step count of the last iteration becomes the row count the grid must reach.
        erwartet = static_cast<int>(bench::BareSchritte(dBase, sql));
        const auto mitte = Uhr::now();
        AddAllOPInList(grid, OP_FORDERUNGEN, von, bis);
        // The sum over the grid is part of the timed list side.
        benchmark::DoNotOptimize(OP_GesamtWert(grid));
        const auto ende = Uhr::now();
        sqlite += mitte - start;
        liste += ende - mitte;
    }
    // Compares the grid's rows with the bare row count of the same query.
    if (grid.Zeilen() != erwartet)
        state.SkipWithError("Die Liste hat nicht alle offenen Posten.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Zeilen"] = grid.Zeilen();
    state.counters["Liste_ms"] = liste.count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    // Faktor is the list time over the bare stepping time, with both summed over all iterations.
    state.counters["Faktor"] = liste.count() / sqlite.count();
}
BENCHMARK(BM_OffenePostenGegenSqlite)->Unit(benchmark::kMillisecond);

} // namespace
