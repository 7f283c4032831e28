// The customer import: the mapped fields of each row as a customer, the checks, the batches of
// 5000 rows and what a failure or a cancel leaves.
#include "customers/kundenimport.h"

#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "data/datenbank.h"
#include "support/testumgebung.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>

using namespace lumora;

namespace {

class KundenImport : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        // Status texts sent through the hook are collected so tests can look for progress and
        // success messages.
        Hooks().status = [this](const std::string& text, int) { status.push_back(text); };
        // The commit hook counts every committed transaction into commits. It returns 0 so that
        // SQLite lets each commit go through rather than turning it into a rollback.
        sqlite3_commit_hook(dBase, [](void* n) { return ++*static_cast<int*>(n), 0; }, &commits);
    }
    void TearDown() override {
        // The hook is removed before teardown because its argument points at this fixture's
        // commits member.
        sqlite3_commit_hook(dBase, nullptr, nullptr);
        Umgebung::TearDown();
    }
    void datei(const std::string& bytes) {
        std::ofstream("kunden.csv", std::ios::binary) << bytes;
        // Opening the file must load at least one row. Messages and status from the open are then
        // cleared, so tests see only what the import itself produces.
        ASSERT_GT(OpenKundenFile("kunden.csv", grid), 0);
        meldungen.clear();
        status.clear();
    }
    std::string wert(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    int anzahl() { return std::stoi(wert("SELECT COUNT(*) FROM tblKunde;")); }

    ListGrid grid;
    std::vector<std::string> status;
    int commits = 0;
};

TEST_F(KundenImport, ZeileWirdKunde) {
    datei("4711;Salon;Nord\n");
    KundenImportSpalten s;
    s.Kundennummer = 0;
    s.Name1 = 1;
    s.Ort = 2;
    // Only the number, name and town columns are mapped. The other fields get the defaults checked
    // below: full VAT, price level 1, discount "0.00", not blocked, the rest empty.
    const ImportErgebnis e = AlleKundenUebernehmen(grid, s);
    EXPECT_EQ(e.geschrieben, 1);
    EXPECT_TRUE(e.vollstaendig);
    Ergebnis r;
    ASSERT_EQ(ZEP_sqlite_get_table(dBase,
                                   "SELECT Art,Nummer,Firma,Ort,MwSt,VK,Rabatt,Gesperrt,Anrede,FirmaZusatz,Feld1,"
                                   "Umsatz,Erstelltvom FROM tblKunde;",
                                   r),
              0);
    ASSERT_EQ(r.nrow, 1);
    const std::vector<std::string> soll = {"Kunde", "4711", "Salon", "Nord", "Volle", "1", "0.00",
                                           "0",     "",     "",      "",     "",     ""};
    for (int k = 0; k < r.ncolumn; ++k)
        EXPECT_EQ(r.Feld(1, k), soll[static_cast<std::size_t>(k)]) << r.Spaltenname(k);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Datenbank wurde erfolgreich importiert.");
    // A successful import produces one message of kind 712 and a final status text.
    EXPECT_EQ(meldungen[0].art, 712);
    EXPECT_EQ(status.back(), "Die Daten wurden erfolgreich importiert.");
}

TEST_F(KundenImport, AlleZwoelfFelderUndBereinigung) {
    datei("01.02.1980\tK-1\tStammkundin\tFrau\tSehr geehrte Frau\tO'Brien\tAnn \"Rosa\"\tMühlenweg 3\t"
          "50667\tKöln\t0221 123\tann@example.de\n"
          "1\tK-2\t\t\t\tPeters\n");
    KundenImportSpalten s;
    int i = 0;
    // Every import field gets a pointer to member, so field i is mapped to column i of the
    // tab-separated file.
    for (const auto& f : KundenImportFelder())
        s.*f.spalte = i++;
    EXPECT_TRUE(AlleKundenUebernehmen(grid, s).vollstaendig);
    Ergebnis r;
    ASSERT_EQ(ZEP_sqlite_get_table(dBase,
                                   "SELECT Feld1,Nummer,Gruppe,Anrede,Briefanrede,Firma,FirmaZusatz,Strasse,PLZ,Ort,"
                                   "Telefon,E_Mail FROM tblKunde ORDER BY ID_K;",
                                   r),
              0);
    ASSERT_EQ(r.nrow, 2);
    // The cleanup turns the apostrophe into a space and each double quote into a space, so the
    // quoted name ends up with two spaces and a trailing one.
    const std::vector<std::string> soll = {"01.02.1980", "K-1",   "Stammkundin", "Frau",     "Sehr geehrte Frau",
                                           "O Brien",    "Ann  Rosa ", "Mühlenweg 3", "50667", "Köln",
                                           "0221 123",   "ann@example.de"};
    for (int k = 0; k < r.ncolumn; ++k)
        EXPECT_EQ(r.Feld(1, k), soll[static_cast<std::size_t>(k)]) << r.Spaltenname(k);
    EXPECT_EQ(r.Feld(2, 0), ""); // a birthday of one character is left empty
    EXPECT_EQ(r.Feld(2, 5), "Peters");
}

TEST_F(KundenImport, PruefungenInIhrerReihenfolge) {
    KundenImportSpalten s;
    // The checks run in this order: the number column, the name column, then an open file. The
    // single-row import checks for the file as well, and every one of these messages has kind 711.
    EXPECT_FALSE(AlleKundenUebernehmen(grid, s).vollstaendig);
    s.Kundennummer = 0;
    EXPECT_FALSE(AlleKundenUebernehmen(grid, s).vollstaendig);
    s.Name1 = 1;
    EXPECT_FALSE(AlleKundenUebernehmen(grid, s).vollstaendig);
    EXPECT_FALSE(EinzelKundenUebernehmen(grid, s).vollstaendig);
    ASSERT_EQ(meldungen.size(), 4u);
    EXPECT_EQ(meldungen[0].text, "Bitte geben Sie die Spalte ein, in der sich die Kundennummer der Kunden befinden!");
    EXPECT_EQ(meldungen[1].text, "Bitte geben Sie die Spalte ein, in der sich die Namen der Kunden befinden!");
    EXPECT_EQ(meldungen[2].text, "Bitte öffnen Sie zuerst die CSV-Datei.");
    EXPECT_EQ(meldungen[3].text, "Bitte öffnen Sie zuerst die CSV-Datei.");
    for (const auto& m : meldungen)
        EXPECT_EQ(m.art, 711);

    datei("4711;Salon\n4712;Studio\n");
    // With a file loaded but no row selected, the single-row import is refused.
    EXPECT_FALSE(EinzelKundenUebernehmen(grid, s).vollstaendig);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Bitte markieren Sie einen Kunden in der Liste, den Sie übernehmen wollen!");
    Benutzer.Kunde_Neu = 0;
    EXPECT_FALSE(AlleKundenUebernehmen(grid, s).vollstaendig);
    EXPECT_EQ(meldungen.back().text.rfind("Sie haben keine Berechtigung, einen neuen Kunden einzugeben.", 0), 0u);
    EXPECT_EQ(anzahl(), 0);
    // Neither refusal wrote a row or committed a transaction.
    EXPECT_EQ(commits, 0);
}

TEST_F(KundenImport, EinzelneZeile) {
    datei("4711;Salon\n4712;Studio\n");
    // Selecting row index 1 imports only the second line.
    grid.AuswahlSetzen(1);
    KundenImportSpalten s;
    s.Kundennummer = 0;
    s.Name1 = 1;
    const ImportErgebnis e = EinzelKundenUebernehmen(grid, s);
    EXPECT_TRUE(e.vollstaendig);
    EXPECT_EQ(e.geschrieben, 1);
    EXPECT_EQ(wert("SELECT group_concat(Nummer||'/'||Firma) FROM tblKunde;"), "4712/Studio");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Daten wurden erfolgreich importiert.");
}

class KundenImportGross : public KundenImport {
  protected:
    void SetUp() override {
        KundenImport::SetUp();
        std::string text;
        // The 12000 rows fill two full batches of 5000 and one partial batch of 2000.
        for (int i = 1; i <= 12000; ++i)
            text += std::to_string(i) + ";Kundin " + std::to_string(i) + ";Ort\n";
        datei(text);
        s.Kundennummer = 0;
        s.Name1 = 1;
    }
    KundenImportSpalten s;
};

TEST_F(KundenImportGross, ZwoelftausendZeilenInDreiTransaktionen) {
    std::vector<long long> fortschritt;
    const ImportErgebnis e = AlleKundenUebernehmen(grid, s, [&](long long n, long long gesamt) {
        EXPECT_EQ(gesamt, 12000);
        fortschritt.push_back(n);
        // Progress is reported after each batch is committed, so no transaction is open during the
        // callback.
        EXPECT_FALSE(TransaktionLaeuft()); // between batches only
        return true;
    });
    EXPECT_TRUE(e.vollstaendig);
    EXPECT_EQ(e.geschrieben, 12000);
    // Three commits match the three batches, and progress reads 5000, 10000 and 12000.
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(fortschritt, (std::vector<long long>{5000, 10000, 12000}));
    EXPECT_EQ(anzahl(), 12000);
    EXPECT_EQ(wert("SELECT Firma FROM tblKunde WHERE Nummer=='12000';"), "Kundin 12000");
    EXPECT_NE(std::find(status.begin(), status.end(), "Bitte warten Sie, jetzt wird der Datensatz :12000 importiert!"),
              status.end());
}

TEST_F(KundenImportGross, FehlerImZweitenStapelLaesstDenErsten) {
    // The trigger aborts the insert of number 7000, which lies in the second batch.
    test::Sql("CREATE TRIGGER kaputt BEFORE INSERT ON tblKunde WHEN NEW.Nummer=='7000' BEGIN "
              "SELECT RAISE(ABORT,'Platte voll'); END;");
    const ImportErgebnis e = AlleKundenUebernehmen(grid, s);
    EXPECT_FALSE(e.vollstaendig);
    EXPECT_EQ(e.geschrieben, 5000);
    EXPECT_EQ(anzahl(), 5000);
    // The whole second batch is rolled back, rows 5001 to 6999 included, so the first batch's 5000
    // rows are all that remain and no transaction is left open.
    EXPECT_EQ(wert("SELECT MAX(Nummer+0) FROM tblKunde;"), "5000");
    EXPECT_FALSE(TransaktionLaeuft());
    ASSERT_GE(meldungen.size(), 2u);
    EXPECT_EQ(meldungen.back().text,
              "Der Import wurde abgebrochen.\nVon 12000 Datensätzen wurden 5000 gespeichert, die übrigen nicht.");
    for (const auto& m : meldungen)
        EXPECT_EQ(m.text.find("erfolgreich"), std::string::npos) << m.text;
}

TEST_F(KundenImportGross, AbbrechenNachDemErstenStapel) {
    // The callback returns false once 5000 rows are reported, so the import stops after the first
    // batch and reports the same cancel text as a failure.
    const ImportErgebnis e = AlleKundenUebernehmen(grid, s, [](long long n, long long) { return n < 5000; });
    EXPECT_FALSE(e.vollstaendig);
    EXPECT_EQ(e.geschrieben, 5000);
    EXPECT_EQ(anzahl(), 5000);
    EXPECT_FALSE(TransaktionLaeuft());
    EXPECT_EQ(meldungen.back().text,
              "Der Import wurde abgebrochen.\nVon 12000 Datensätzen wurden 5000 gespeichert, die übrigen nicht.");
}

} // namespace
