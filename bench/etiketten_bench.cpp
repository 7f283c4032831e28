// The label printout over 100 000 articles with an EAN: reading the articles with their label
// counts (EtikettenDruckBeginnen) beside the bare stepping of the same statement, and painting
// the last sheet of some 2 million labels, which must not depend on the pages before it.
#include "bare.h"
#include "articles/etikette.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "printing/drucken.h"
#include "printing/etikettendruck.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace lumora;

namespace {

constexpr int ARTIKEL = 100000;

// Unlike DatenbankEinmalAnlegen, this checks only that the marker exists, not what it says, and it
// opens the database without closing a previous connection first.
void DatenbankAnlegen() {
    static bool offen = false;
    if (offen)
        return;
    // The flag is set before the build, so the process never tries a second build, even if this
    // one fails partway.
    offen = true;
    const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_etiketten_bench";
    // Because any marker counts, a change to ARTIKEL or to the inserted rows takes effect only
    // after the directory is removed.
    const bool fertig = std::filesystem::exists(verzeichnis / "fertig");
    if (!fertig) {
        std::filesystem::remove_all(verzeichnis);
        std::filesystem::create_directories(verzeichnis);
    }
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    if (fertig)
        return;
    static const char* const gruppen[] = {"Pflege", "Make-up", "Parfum", "Nägel", "Haare", "Zubehör"};
    std::mt19937 zufall(11);
    Transaktion t(dBase);
    // The seven placeholders are Nummer, Gruppe, EANNr, Bezeichnung, VK1, Bestand and Lager_Ort;
    // the other columns are literals.
    Anweisung a(dBase, "INSERT INTO tblArtikel (Nummer,Gruppe,EANNr,Art,Bezeichnung,Lagerartikel,VK1,VK_MwSt,MwSt,"
                       "Bestand,Lager_Ort) VALUES (?,?,?,'Material',?,'1',?,'zuzügl. MwSt. (Netto)','19.00',?,?);");
    for (int i = 1; i <= ARTIKEL; ++i) {
        a.Binde(1, "A" + std::to_string(100000 + i))
            .Binde(2, gruppen[i % 6])
            .Binde(3, std::to_string(4006381000000LL + i))
            .Binde(4, "Gesichtscreme Rosé Größe " + std::to_string(i % 200))
            .Binde(5, std::to_string(5 + zufall() % 90) + ".50")
            .Binde(6, std::to_string(zufall() % 40) + ".00")
            .Binde(7, "Regal " + std::to_string(i % 30));
        bench::Erwarten(a.Schritt(), SQLITE_DONE, "Aufbau");
        a.Zuruecksetzen();
    }
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    // Relative to the working directory set above, so the marker lands inside the benchmark
    // directory.
    std::ofstream("fertig") << "1";
}

ETIKETTE alleArtikel() {
    ETIKETTE e = EtiketteStandard();
    // Sets the label range through a member pointer so that every article is selected.
    EtikettenUmfangSetzen(e, &ETIKETTE::Alle);
    return e;
}

// The program's reading against the bare stepping of its statement, in turn in every iteration.
void BM_EtikettenGegenSqlite(benchmark::State& state) {
    DatenbankAnlegen();
    // The global label settings must be set before the SQL is built and before the print starts,
    // because both are taken from the same settings.
    Etikette = alleArtikel();
    const std::string sql = EtikettenSql(Etikette, 0);
    double programm = 0, bar = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(EtikettenDruckBeginnen(0));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
        const auto t2 = std::chrono::steady_clock::now();
        programm += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bar += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Ends each print job outside the timed span, so every iteration starts a fresh job.
        DruckauftragBeenden();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["Etiketten_ms"] = programm / n;
    state.counters["SQLite_ms"] = bar / n;
    state.counters["Faktor"] = programm / bar;
    // Read once after the loop, when the last job has already been ended.
    state.counters["Etiketten"] = static_cast<double>(EtikettenGesamt());
}
BENCHMARK(BM_EtikettenGegenSqlite)->Unit(benchmark::kMillisecond);

// A surface that draws nothing: the page routine's own work alone.
class Leer : public Canvas {
public:
    void SchriftSetzen(const Schrift& s) override { schrift_ = s; }
    void Text(const Rechteck&, const std::string&, unsigned) override {}
    // Returning the box unchanged makes every measurement cost nothing and always fit.
    Rechteck TextMessen(const Rechteck& b, const std::string&, unsigned) override { return b; }
    void Linie(int, int, int, int, int) override {}
    void Rahmen(const Rechteck&) override {}
    void RundRahmen(const Rechteck&, int) override {}
    void Fuellen(const Rechteck&, std::uint32_t) override {}
    bool Bild(const Rechteck&, const std::string&) override { return false; }
};

// Starts one print job before the loop and then repeatedly paints only its last page.
void BM_EtikettenLetzteSeite(benchmark::State& state) {
    DatenbankAnlegen();
    Etikette = alleArtikel();
    EtikettendruckAnmelden();
    EtikettenDruckBeginnen(0);
    Leer c;
    drucken.SeiteCur = 0;
    // Paints the first page once before timing, so none of the timed paints is the job's first.
    SeiteMalen(c, DokumentSeite());
    for (auto _ : state) {
        // SeiteTotal is the zero-based index of the last page, so the page count reported below is
        // SeiteTotal + 1.
        drucken.SeiteCur = drucken.SeiteTotal;
        benchmark::DoNotOptimize(SeiteMalen(c, DokumentSeite()));
    }
    state.counters["Seiten"] = drucken.SeiteTotal + 1;
    DruckauftragBeenden();
}
BENCHMARK(BM_EtikettenLetzteSeite)->Unit(benchmark::kMicrosecond);

} // namespace
