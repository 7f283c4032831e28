// The cash book at 100 000 bookings in one year: filling the booking list, the year balance,
// saving a booking (alone and as the window does it, with the list refilled) and posting a paid
// cash invoice.
#include "bare.h"
#include "cashbook/kassenbuch.h"
#include "documents/vorgang.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "settings/einstellungen.h"
#include "base/listgrid.h"
#include "base/textformen.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>

using namespace lumora;

namespace {

// Bookings spread over 2015, about 8 333 per month.
constexpr int BUCHUNGEN = 100000;

// Opens (once filled) the benchmark's own database; other benchmarks of the program may have
// switched the connection to theirs in between.
void datenbankMitBuchungen() {
    // Computed once. The static flag marks the fill for this process only, so each new process
    // rebuilds the database from scratch.
    static const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_kassenbuch_bench";
    static bool gefuellt = false;
    const char* offen = dBase ? sqlite3_db_filename(dBase, "main") : nullptr;
    // Reuses the connection only when it already points at this file. The path comparison is
    // lexical.
    if (gefuellt && offen && std::filesystem::path(offen) == verzeichnis / "lumora.crm") {
        // Restores the working directory, which another benchmark may have changed.
        std::filesystem::current_path(verzeichnis);
        return;
    }
    if (dBase)
        ZEP_sqlite_close();
    if (!gefuellt) {
        std::filesystem::remove_all(verzeichnis);
        std::filesystem::create_directories(verzeichnis);
    }
    std::filesystem::current_path(verzeichnis);
    OpenDatabase((verzeichnis / "lumora.crm").string());
    // Settings are reset on every reopen, so changes made by another benchmark do not leak in.
    Einstellungen = EinstellungenStandard();
    if (gefuellt)
        return;
    gefuellt = true;
    // Index i % 6 picks a kind: three income slots, then expense, withdrawal and deposit.
    static const char* const arten[] = {"Einnahme", "Einnahme", "Einnahme", "Ausgabe", "Entnahme", "Einlage"};
    static const char* const texte[] = {"Tageseinnahmen Behandlungen", "Verkauf Pflegeprodukte", "Gutschein",
                                        "Einkauf Kosmetikprodukte", "Privatentnahme", "Wechselgeld"};
    Transaktion t(dBase);
    Anweisung einfuegen(dBase, "INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                               "Betragbrutto,MwSt,MwSt_Betrag,Bestand,Sort_Datum,Erstelltvom,Feld1) VALUES "
                               "(?,?,?,?,'1000','8400',?,'19.00',?,?,?,'000 - Administrator','');");
    double bestand = 0.0;
    for (int i = 0; i < BUCHUNGEN; ++i) {
        const int k = i % 6;
        // The day advances every 300 bookings and wraps after 28, so dates within a month are not
        // in insertion order.
        const int tag = 1 + (i / 300) % 28;
        // Months rise from 1 to 12 over the run. For example, i = 99 999 gives 1 + 1 199 988 / 100
        // 000 = 12.
        const int monat = 1 + (i * 12) / BUCHUNGEN;
        // Amounts cycle from 10.0 to 109.6 in steps of 0.1, repeating every 997 bookings.
        const double betrag = 10.0 + (i % 997) / 10.0;
        // Expense (3) and withdrawal (4) lower the running balance; every other kind raises it.
        bestand += k >= 3 && k <= 4 ? -betrag : betrag;
        einfuegen.Binde(1, arten[k])
            .Binde(2, Format("%.4i", i + 1))
            .Binde(3, texte[k])
            .Binde(4, Format("%.2i.%.2i.2015", tag, monat))
            .Binde(5, Fixed(betrag))
            .Binde(6, Fixed(betrag * 19.0 / 119.0))
            .Binde(7, Fixed(bestand))
            .Binde(8, Format("2015%.2i%.2i", monat, tag));
        bench::Erwarten(einfuegen.Schritt(), SQLITE_DONE, "Aufbau");
        einfuegen.Zuruecksetzen();
    }
    // One paid cash invoice for BM_BarrechnungBuchen: material 20.00 at 19 % and labour 10.00 at 7
    // % add up to 23.80 + 10.70 = 34.50 gross.
    bench::Erwarten(ZEP_sqlite_exec(dBase, "INSERT INTO tblKunde (ID_K,Nummer,Firma) VALUES (1,'10001','Studio Lumora');"
                           "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Bezahlt,Bez_Datum,KB_Konto,Brutto) VALUES "
                           "(1,1,'Rechnung','RE-1','1','28.12.2015','1000','34.50');"
                           "INSERT INTO tblPosition (ID_R,Art,GesamtNetto,MwStpro,AT_Steuer) VALUES "
                           "(1,'Material','20.00','19.00','0.00');"
                           "INSERT INTO tblPosition (ID_R,Art,GesamtNetto,MwStpro,AT_Steuer) VALUES "
                           "(1,'Lohn','10.00','7.00','0.00');"), SQLITE_OK, "Aufbau");
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
}

void BM_BuchungslisteFuellen(benchmark::State& state) {
    datenbankMitBuchungen();
    ListGrid grid;
    KassenbuchListeEinrichten(grid);
    for (auto _ : state) {
        // Refills the same grid in each iteration. Items processed below counts the rows of the
        // last fill in every iteration.
        AddAllKassenbuchInList(grid, "2015");
        benchmark::DoNotOptimize(grid.Zeilen());
    }
    state.SetItemsProcessed(state.iterations() * grid.Zeilen());
}
BENCHMARK(BM_BuchungslisteFuellen)->Unit(benchmark::kMillisecond);

void BM_Jahresbestand(benchmark::State& state) {
    datenbankMitBuchungen();
    for (auto _ : state)
        benchmark::DoNotOptimize(KassenBestand("2015"));
}
BENCHMARK(BM_Jahresbestand)->Unit(benchmark::kMillisecond);

void BM_BuchungSpeichern(benchmark::State& state) {
    datenbankMitBuchungen();
    for (auto _ : state) {
        // The amount is typed with a decimal comma, as a user would enter it.
        KassenbuchForm f{"Einnahme", "", "Verkauf Pflegeprodukte", "30.12.2015", "1000", "8400", "29,90", "19.00",
                         "", "", ""};
        // Takes the next voucher number in each iteration, after any bookings stored before.
        f.Belegnummer = NaechsteBelegNummer("2015", "0001");
        benchmark::DoNotOptimize(GetKassenbuchRecord(f, 0));
    }
}
BENCHMARK(BM_BuchungSpeichern)->Unit(benchmark::kMillisecond);

// Saving as the window does: checks, voucher number, insert, list of the year refilled.
void BM_BuchungImFensterSpeichern(benchmark::State& state) {
    datenbankMitBuchungen();
    // Resets the shared window state before and after the run, so neither side sees the other's
    // form.
    KassenbuchZuruecksetzen();
    KassenbuchJahrWaehlen("2015");
    for (auto _ : state) {
        // Each iteration starts a new booking and fills only the fields a user would type before
        // saving.
        KassenbuchNeu();
        Kasse.Form.Buchungsart = "Einnahme";
        Kasse.Form.Datum = "30.12.2015";
        Kasse.Form.Betragbrutto = "29,90";
        Kasse.Form.Buchungstext = "Verkauf Pflegeprodukte";
        benchmark::DoNotOptimize(KassenbuchSpeichern());
    }
    KassenbuchZuruecksetzen();
}
BENCHMARK(BM_BuchungImFensterSpeichern)->Unit(benchmark::kMillisecond);

void BM_BarrechnungBuchen(benchmark::State& state) {
    datenbankMitBuchungen();
    // The paid cash invoice as the document module hands it in, read once as on every save.
    const KassenBeleg beleg = KassenBelegLesen(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RechnungExportierenKassenbuch(beleg, ""));
}
BENCHMARK(BM_BarrechnungBuchen)->Unit(benchmark::kMillisecond);

} // namespace
