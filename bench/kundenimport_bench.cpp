// The customer import of 100 000 realistic addresses from a file, against the bare SQLite work of
// the same rows: the same INSERT prepared once and stepped with the twelve values bound, in the
// same transactions of 5000 rows, on the same connection (triggers and all). Beside it the
// sqlite3 shell importing the same file (".import") as a whole process, through a view whose
// trigger runs the same INSERT. All three run in turn in every iteration on a database emptied
// before.
#include "adressen.h"
#include "bare.h"

#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/importdatei.h"
#include "base/listgrid.h"
#include "base/textformen.h"
#include "customers/kundenimport.h"
#include "data/datenbank.h"
#include "data/schema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace lumora;

namespace {

using Uhr = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int ADRESSEN = 100000;

fs::path verzeichnis() { return fs::temp_directory_path() / "lumora_import_bench"; }

void vorbereiten() {
    static bool fertig = false;
    if (fertig)
        return;
    fertig = true;
    fs::remove_all(verzeichnis());
    fs::create_directories(verzeichnis());
    fs::current_path(verzeichnis());
    OpenDatabase("lumora.crm");
    bench::AdressDateiSchreiben("adressen.csv", ADRESSEN);
    // The shell imports into a view of the file's twelve columns whose trigger runs the import's
    // own INSERT, so it does the same SQLite work (the customer row, its triggers and indexes).
    std::string einfuegen = KUNDEN_IMPORT_SQL;
    const char* spalten[] = {"Nummer", "Gruppe", "Anrede", "Firma", "FirmaZusatz", "Strasse",
                             "PLZ",    "Ort",    "Telefon", "E_Mail", "Briefanrede", "Feld1"};
    for (int i = 12; i >= 1; --i)
        StrReplace(einfuegen, "?" + std::to_string(i), std::string("NEW.") + spalten[i - 1]);
    bench::Erwarten(ZEP_sqlite_exec(dBase, "CREATE VIEW vImport AS SELECT Nummer,Gruppe,Anrede,Briefanrede,Firma,"
                                           "FirmaZusatz,Strasse,PLZ,Ort,Telefon,E_Mail,Feld1 FROM tblKunde;"
                                           "CREATE TRIGGER vImport_INS INSTEAD OF INSERT ON vImport BEGIN " +
                                               einfuegen + " END;"),
                    SQLITE_OK, "Aufbau");
    AlsAdministratorAnmelden();
}

void leeren() {
    bench::Erwarten(ZEP_sqlite_exec(dBase, "DELETE FROM tblKunde; DELETE FROM tblChanged;"),
                    SQLITE_OK, "Leeren");
}

// The file's rows split once: the bare side starts from values in memory.
std::vector<std::array<std::string, 12>> zeilenLesen() {
    std::ifstream in("adressen.csv", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::array<std::string, 12>> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        std::string_view zeile(text.data() + anfang, (ende == std::string::npos ? text.size() : ende) - anfang);
        if (zeile.ends_with('\r'))
            zeile.remove_suffix(1);
        const auto felder = ImportZeileTeilen(zeile);
        std::array<std::string, 12> z;
        for (std::size_t i = 0; i < 12 && i < felder.size(); ++i)
            z[i] = std::string(felder[i]);
        zeilen.push_back(std::move(z));
        anfang = ende == std::string::npos ? text.size() : ende + 1;
    }
    return zeilen;
}

// The SQLite work of the import: the same statement, the same values and transactions.
void bareEinfuegen(sqlite3* db, const std::vector<std::array<std::string, 12>>& zeilen) {
    // The file's columns in the order of the statement's parameters.
    constexpr int reihenfolge[12] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 3, 11};
    sqlite3_stmt* stmt = nullptr;
    bench::Erwarten(sqlite3_prepare_v2(db, KUNDEN_IMPORT_SQL, -1, &stmt, nullptr), SQLITE_OK, "prepare");
    sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    int imStapel = 0;
    for (const auto& z : zeilen) {
        for (int i = 0; i < 12; ++i) {
            const std::string& w = z[static_cast<std::size_t>(reihenfolge[i])];
            sqlite3_bind_text(stmt, i + 1, w.data(), static_cast<int>(w.size()), SQLITE_STATIC);
        }
        bench::Erwarten(sqlite3_step(stmt), SQLITE_DONE, "step");
        sqlite3_reset(stmt);
        if (++imStapel == 5000) {
            sqlite3_exec(db, "COMMIT;BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
            imStapel = 0;
        }
    }
    bench::Erwarten(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK, "commit");
    sqlite3_finalize(stmt);
}

void BM_KundenimportGegenSqlite(benchmark::State& state) {
    vorbereiten();
    Hooks().meldung = [](const std::string&, int) { return 1; };
    const auto zeilen = zeilenLesen();
    const bool mitShell = std::system("command -v sqlite3 > /dev/null") == 0;
    const std::string shell = "sqlite3 -cmd '.mode csv' -cmd '.separator ;' lumora.crm '.import adressen.csv vImport'";
    KundenImportSpalten spalten;
    // The file's columns: number, group, title, salutation, surname, first name, street, postal
    // code, town, phone, e-mail, birthday; the dialog's fields in theirs.
    spalten.Kundennummer = 0, spalten.Gruppe = 1, spalten.Anrede = 2, spalten.Briefanrede = 3, spalten.Name1 = 4,
    spalten.Name2 = 5, spalten.Strasse = 6, spalten.PLZ = 7, spalten.Ort = 8, spalten.Telefon = 9,
    spalten.Email = 10, spalten.Geburtsdatum = 11;

    std::chrono::duration<double, std::milli> lesen{}, schreiben{}, sqlite{}, shellZeit{};
    long long geschrieben = 0;
    for (auto _ : state) {
        leeren();
        const auto a = Uhr::now();
        bareEinfuegen(dBase, zeilen);
        const auto b = Uhr::now();
        leeren();
        const auto c = Uhr::now();
        ListGrid grid;
        ImportListeAnlegen(grid);
        OpenKundenFile("adressen.csv", grid);
        const auto d = Uhr::now();
        geschrieben = AlleKundenUebernehmen(grid, spalten).geschrieben;
        const auto e = Uhr::now();
        sqlite += b - a;
        lesen += d - c;
        schreiben += e - d;
        if (mitShell) {
            leeren();
            const auto f = Uhr::now();
            benchmark::DoNotOptimize(std::system(shell.c_str()));
            shellZeit += Uhr::now() - f;
        }
    }
    if (geschrieben != ADRESSEN)
        state.SkipWithError("Der Import hat nicht alle Adressen geschrieben.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Lesen_ms"] = lesen.count() / n;
    state.counters["Schreiben_ms"] = schreiben.count() / n;
    state.counters["Import_ms"] = (lesen + schreiben).count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    state.counters["Faktor"] = (lesen + schreiben).count() / sqlite.count();
    state.counters["Faktor_Schreiben"] = schreiben.count() / sqlite.count();
    if (mitShell) {
        state.counters["Shell_ms"] = shellZeit.count() / n;
        state.counters["Faktor_Shell"] = (lesen + schreiben).count() / shellZeit.count();
    }
    Hooks().meldung = nullptr;
}
BENCHMARK(BM_KundenimportGegenSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
