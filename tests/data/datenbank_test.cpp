/*
 * Exercises the SQLite access layer against a fixture database. Errors and busy locks become
 * messages collected in meldungen, and results arrive either as an Ergebnis table or through a
 * per-row callback. The Zugriff fixture opens the database before each test and clears the startup
 * messages. It can also open a second raw connection that holds an exclusive lock, standing in for
 * another workstation. Tests of network waiting replace the sleep and wait-window hooks, so pauses
 * are recorded and the lock can be released at a chosen moment. The last fixture overwrites a page
 * of the file and checks that later writes fail and leave the file unchanged.
 */
#include "data/datenbank.h"
#include "base/listgrid.h"
#include "base/hooks.h"
#include "base/programm.h"
#include "support/testumgebung.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace lumora;

class Zugriff : public test::Umgebung {
protected:
    // Messages from opening are cleared, so each test counts only the messages its own statements
    // produce.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        meldungen.clear();
    }
    void TearDown() override {
        // The second connection exists only after ZweiteSperrt ran. Closing it here releases any
        // lock a failing test left behind, before the base fixture tears down.
        if (zweite)
            sqlite3_close(zweite);
        Umgebung::TearDown();
    }
    // A second workstation that holds a write lock on the file.
    void ZweiteSperrt() {
        // Opens the same file name the fixture uses. After BEGIN EXCLUSIVE, the tests expect both
        // reads and writes through dBase to see SQLITE_BUSY until COMMIT runs on this handle.
        ASSERT_EQ(sqlite3_open("lumora.crm", &zweite), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(zweite, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Stays null unless ZweiteSperrt ran; TearDown relies on that.
    sqlite3* zweite = nullptr;
};

TEST_F(Zugriff, FehlerMeldungMitTextCodeUndAnweisung) {
    const std::string sql = "SELECT Unbekannt FROM tblKunde;";
    Ergebnis e;
    // Message kind 711 carries the SQLite text with its code in parentheses, then a retry hint,
    // then the statement itself as the last part.
    EXPECT_EQ(ZEP_sqlite_get_table(dBase, sql, e), SQLITE_ERROR);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, 711);
    EXPECT_EQ(meldungen[0].text, "Ihre Anweisung konnte nicht durchgeführt werden!\nErrorMessage : no such column: "
                                 "Unbekannt (1)\nBitte versuchen Sie es später noch einmal.\n" +
                                     sql);
    // exec reports failures in the same format as get_table.
    EXPECT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblFehlt VALUES(1);"), SQLITE_ERROR);
    EXPECT_NE(meldungen.back().text.find("no such table: tblFehlt (1)"), std::string::npos);
}

TEST_F(Zugriff, LangeAnweisungWirdNachZeichen512Abgeschnitten) {
    // The statement is longer than 600 characters. The message ends with exactly its first 512
    // characters, so only the tail of the text is compared.
    std::string sql = "SELECT Unbekannt FROM tblKunde WHERE Firma=='" + std::string(600, 'x') + "';";
    EXPECT_NE(ZEP_sqlite_exec(dBase, sql), SQLITE_OK);
    ASSERT_EQ(meldungen.size(), 1u);
    const std::string& text = meldungen[0].text;
    EXPECT_EQ(text.substr(text.size() - 512), sql.substr(0, 512));
}

TEST_F(Zugriff, ErgebnisTabelleUndZeilenCallback) {
    ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblKonto (Konto,KntText) VALUES ('1000','Kasse');"
                                     "INSERT INTO tblKonto (Konto,KntText) VALUES ('1200',NULL);"),
              SQLITE_OK);
    Ergebnis e;
    // Ergebnis puts the header row first: indexes 0 to ncolumn-1 hold column names, and data row
    // r, column c sits at r*ncolumn+c. So '1200' in data row 2 is at 2*2+0 = 4, and Feld takes the
    // same 1-based data row.
    ASSERT_EQ(ZEP_sqlite_get_table(dBase, "SELECT Konto,KntText FROM tblKonto ORDER BY Konto;", e), SQLITE_OK);
    EXPECT_EQ(e.nrow, 2);
    EXPECT_EQ(e.ncolumn, 2);
    EXPECT_EQ(e[0], "Konto");
    EXPECT_EQ(e.Feld(1, 1), "Kasse");
    // The NULL KntText is reported as null, not as an empty string; the list below shows it as "".
    EXPECT_TRUE(e.IstNull(2, 1));
    EXPECT_EQ(e[2 * 2 + 0], "1200");

    // Lists take only rows whose key reads as a number above 0.
    test::Sql("INSERT INTO tblKonto (ID_KO,Konto,KntText) VALUES (0,'0000','ohne');");
    // The grid has four columns and is fed the raw argv of each row. The callback returns 0 so
    // SQLite keeps iterating.
    ListGrid liste(4);
    ZEP_sqlite_exec(dBase, "SELECT ID_KO,ID_KO,Konto,KntText FROM tblKonto;", [&](int argc, char** argv, char**) {
        liste.ZeileAnhaengen(argc, argv);
        return 0;
    });
    // Three rows exist, but the row whose key is 0 is skipped, leaving the 'Kasse' row and the row
    // with the NULL text.
    ASSERT_EQ(liste.Zeilen(), 2);
    EXPECT_EQ(liste.Zelle(0, 3), "Kasse");
    EXPECT_EQ(liste.Zelle(1, 3), "");
}

TEST_F(Zugriff, ApostrophVeraendertKeineAnweisung) {
    // Q escapes the apostrophes, so the whole text is stored as one value and the embedded DELETE
    // never runs.
    const std::string boese = "O'Neil'); DELETE FROM tblKonto; --";
    test::Sql("INSERT INTO tblKonto (Konto,KntText) VALUES ('1','bleibt');");
    ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblKonto (Konto,KntText) VALUES ('2','" + Q(boese) + "');"),
              SQLITE_OK);
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT KntText FROM tblKonto ORDER BY ID_KO;", e);
    ASSERT_EQ(e.nrow, 2);
    // Data row 2 is the row inserted with the quoted text, and it matches the input exactly.
    EXPECT_EQ(e.Feld(2, 0), boese);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Zugriff, BesetztOhneNetzwerkbetriebMeldetEinmal) {
    // With ZEP_AG at 0, a busy database is not retried: each call returns SQLITE_BUSY at once and
    // adds one message, so two calls give two messages.
    ZEP_AG = 0;
    ZweiteSperrt();
    EXPECT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblKonto (Konto) VALUES ('1');"), SQLITE_BUSY);
    Ergebnis e;
    EXPECT_EQ(ZEP_sqlite_get_table(dBase, "SELECT * FROM tblKonto;", e), SQLITE_BUSY);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text,
              "Der Datenbankserver kann Ihre Anweisung momentan nicht bearbeiten. Probieren Sie es erneut.");
    // Once the other connection commits, reads succeed again, and the failed insert left no row.
    sqlite3_exec(zweite, "COMMIT;", nullptr, nullptr, nullptr);
    Ergebnis leer;
    ZEP_sqlite_get_table(dBase, "SELECT * FROM tblKonto;", leer);
    EXPECT_EQ(leer.nrow, 0);
}

TEST_F(Zugriff, BesetztImNetzwerkbetriebWartetBisFrei) {
    // With ZEP_AG at 1, a busy call sleeps through the schlafen hook and retries until the lock is
    // free.
    ZEP_AG = 1;
    ZweiteSperrt();
    std::vector<int> pausen;
    std::vector<bool> fenster;
    Hooks().warteFenster = [&](bool offen) { fenster.push_back(offen); };
    Hooks().schlafen = [&](int ms) {
        pausen.push_back(ms);
        // Busy stays 1 throughout the waiting episode and is back to 0 once the statement
        // succeeds.
        EXPECT_EQ(Busy, 1);
        // The other workstation finishes during the third pause.
        if (pausen.size() == 3)
            sqlite3_exec(zweite, "COMMIT;", nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblKonto (Konto) VALUES ('1');"), SQLITE_OK);
    EXPECT_EQ(Busy, 0);
    // The third pause releases the lock, so the attempt after it succeeds, after exactly three
    // pauses.
    ASSERT_EQ(pausen.size(), 3u);
    // Short, bounded pauses: the lock is taken soon after it was freed.
    for (int ms : pausen) {
        EXPECT_GE(ms, WARTEN_MIN_MS);
        EXPECT_LE(ms, WARTEN_MAX_MS);
    }
    // One wait window per waiting episode, closed on success.
    EXPECT_EQ(fenster, (std::vector<bool>{true, false}));
    EXPECT_TRUE(meldungen.empty());

    // A second episode opens it again, also for queries.
    sqlite3_exec(zweite, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    pausen.clear();
    Hooks().schlafen = [&](int ms) {
        pausen.push_back(ms);
        sqlite3_exec(zweite, "COMMIT;", nullptr, nullptr, nullptr);
    };
    Ergebnis e;
    EXPECT_EQ(ZEP_sqlite_get_table(dBase, "SELECT * FROM tblKonto;", e), SQLITE_OK);
    // The row inserted during the first episode is visible.
    EXPECT_EQ(e.nrow, 1);
    EXPECT_EQ(pausen.size(), 1u);
    // Window events accumulate across both episodes, each adding one open and one close.
    EXPECT_EQ(fenster, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Zugriff, VerschachtelteTransaktionWirdAufgeloestUndBegrenzt) {
    // A transaction left open by an earlier failure is rolled back and the script runs.
    ASSERT_EQ(sqlite3_exec(dBase, "BEGIN;INSERT INTO tblKonto (Konto) VALUES ('verloren');", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE fails inside that transaction, so the layer rolls it back and retries. As a
    // result 'verloren' disappears and only 'neu' remains.
    EXPECT_EQ(ZEP_sqlite_exec(dBase, "BEGIN IMMEDIATE;INSERT INTO tblKonto (Konto) VALUES ('neu');COMMIT;"), SQLITE_OK);
    EXPECT_TRUE(meldungen.empty());
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT Konto FROM tblKonto;", e);
    ASSERT_EQ(e.nrow, 1);
    EXPECT_EQ(e.Feld(1, 0), "neu");

    // A script that nests by itself cannot succeed: after a few tries the ordinary message.
    EXPECT_NE(ZEP_sqlite_exec(dBase, "BEGIN;BEGIN;"), SQLITE_OK);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("cannot start a transaction within a transaction"), std::string::npos);
    // Closes the transaction that the script's first BEGIN left open.
    sqlite3_exec(dBase, "ROLLBACK;", nullptr, nullptr, nullptr);
}

TEST_F(Zugriff, AbfrageMitImmediateRolltBeiFehlerZurueck) {
    Ergebnis e;
    // The script opens a write transaction and then fails on an unknown column. get_table rolls it
    // back, so the insert is undone and autocommit is on again.
    EXPECT_NE(ZEP_sqlite_get_table(dBase, "BEGIN IMMEDIATE;INSERT INTO tblKonto (Konto) VALUES ('x');SELECT Fehlt FROM "
                                          "tblKonto;",
                                   e),
              SQLITE_OK);
    EXPECT_TRUE(sqlite3_get_autocommit(dBase)) << "the write transaction must not stay open";
    ZEP_sqlite_get_table(dBase, "SELECT * FROM tblKonto;", e);
    EXPECT_EQ(e.nrow, 0);
}

TEST_F(Zugriff, TransaktionRolltOhneCommitZurueck) {
    {
        // Transaktion begins on construction; leaving the scope without Commit rolls the insert
        // back.
        Transaktion t(dBase);
        ASSERT_TRUE(t.Offen());
        test::Sql("INSERT INTO tblKonto (Konto) VALUES ('weg');");
    }
    {
        Transaktion t(dBase);
        test::Sql("INSERT INTO tblKonto (Konto) VALUES ('da');");
        EXPECT_EQ(t.Commit(), SQLITE_OK);
    }
    // Anweisung is a prepared statement whose ? placeholders are numbered from 1. Text reads a
    // column of the current row by 0-based index.
    Anweisung a(dBase, "SELECT Konto FROM tblKonto WHERE Konto=?;");
    a.Binde(1, "da");
    EXPECT_EQ(a.Schritt(), SQLITE_ROW);
    EXPECT_EQ(a.Text(0), "da");
    // Zuruecksetzen lets the same statement be bound to a new value and stepped again.
    a.Zuruecksetzen();
    a.Binde(1, "weg");
    EXPECT_EQ(a.Schritt(), SQLITE_DONE);
}

TEST_F(Zugriff, OhneVerbindungEndetDasProgramm) {
    // After close there is no open connection, so the call shows the message and throws instead of
    // running the statement.
    ZEP_sqlite_close();
    EXPECT_THROW((void)ZEP_sqlite_exec(dBase, "SELECT 1;"), std::runtime_error);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Datenbank ist nicht geöffnet!\nBitte starten Sie das Programm erneut!");
}

// A plain TEST with no fixture, so the hooks are reset to their defaults first. With the message
// hook answering 1 and a null connection, the child process must end with exit code 1.
TEST(ZugriffEnde, OhneVerbindungExitCode1) {
    HooksZuruecksetzen();
    EXPECT_EXIT(
        {
            Hooks().meldung = [](const std::string&, int) { return 1; };
            Ergebnis e;
            ZEP_sqlite_get_table(nullptr, "SELECT 1;", e);
        },
        ::testing::ExitedWithCode(1), "");
}

// After SQLite reports the file damaged, the program says so and writes nothing more into it.
class Beschaedigung : public test::Umgebung {};

TEST_F(Beschaedigung, BeschaedigteDatenbankWirdGemeldetUndNichtMehrBeschrieben) {
    DatenbankOeffnen();
    // 3000 customer rows make tblKunde span more than one page, so damaging its root page affects
    // reading the table.
    test::Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) INSERT "
                           "INTO tblKunde (Firma,Ort) SELECT 'Schäfer '||i, 'Lüneburg' FROM n;");
    Ergebnis e;
    ASSERT_EQ(ZEP_sqlite_get_table(dBase, "SELECT rootpage FROM sqlite_master WHERE name='tblKunde';", e),
              SQLITE_OK);
    // rootpage is 1-based. With the 4096-byte pages this test assumes, page n starts at byte
    // (n-1)*4096; for example, page 3 starts at 8192.
    const long seite = std::stol(e.Feld(1, 0));
    ZEP_sqlite_close();
    {
        std::fstream f("lumora.crm", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((seite - 1) * 4096);
        // The whole page is overwritten with one repeated filler byte.
        const std::string muell(4096, '\x5A');
        f.write(muell.data(), static_cast<std::streamsize>(muell.size()));
    }
    // The damage shows when the customers are read.
    DatenbankOeffnen();
    ZEP_sqlite_get_table(dBase, "SELECT Firma,Ort FROM tblKunde;", e);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_NE(meldungen[0].text.find("Die Datenbank ist beschädigt!"), std::string::npos) << meldungen[0].text;
    // Once damage is detected, the flag stays set and writes are refused.
    EXPECT_TRUE(DatenbankBeschaedigt());
    // Size and bytes are captured before the refused writes and compared again after close.
    const auto groesse = std::filesystem::file_size("lumora.crm");
    std::ifstream vorherDatei("lumora.crm", std::ios::binary);
    const std::string vorher{std::istreambuf_iterator<char>(vorherDatei), {}};
    meldungen.clear();
    EXPECT_NE(ZEP_sqlite_exec(dBase, "INSERT INTO tblKonto (Konto,KntText) VALUES ('1000','Kasse');"), SQLITE_OK);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("speichert das Programm ab jetzt nichts mehr"), std::string::npos);
    {
        // Prepared statements are refused as well, not only exec.
        Anweisung a(dBase, "INSERT INTO tblKonto (Konto,KntText) VALUES (?1,?2);");
        a.Binde(1, "1200").Binde(2, "Bank");
        EXPECT_NE(a.Schritt(), SQLITE_DONE);
    }
    // Reading what is still readable goes on.
    ASSERT_EQ(ZEP_sqlite_get_table(dBase, "SELECT count(*) FROM tblKonto;", e), SQLITE_OK);
    ZEP_sqlite_close();
    // Closing the connection clears the damage flag.
    EXPECT_FALSE(DatenbankBeschaedigt());
    std::ifstream nachherDatei("lumora.crm", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(nachherDatei), {}) == vorher) << "Die Datei wurde beschrieben.";
    EXPECT_EQ(std::filesystem::file_size("lumora.crm"), groesse);
}
