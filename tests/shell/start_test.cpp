/*
 * Exercises program start-up and data backup and restore in the test environment's working
 * directory. InitApplication opens or creates lumora.crm and loads the settings,
 * DatensicherungErstellen copies the live database to a chosen file, and
 * DatensicherungZurueckspielen and Datenretten put a backup in its place. The Start fixture adds a
 * backup folder beside the data directory, because targets inside it are refused, and a helper
 * lists only the accounts the tests insert, so a restore can be checked. Dialog answers are queued
 * with Antworten and shown messages are read from meldungen; the database is closed with
 * ZEP_sqlite_close before it is reopened or the program is started again.
 */
#include "data/datenbank.h"
#include "data/netzwerk.h"
#include "data/schema.h"
#include "settings/einstellungen.h"
#include "settings/einstellungenform.h"
#include "settings/optionendatei.h"
#include "base/programm.h"
#include "shell/start.h"
#include "support/testumgebung.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>

using namespace lumora;
namespace fs = std::filesystem;

class Start : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        // The folder name is the data directory's path with a suffix, so it is a sibling and not a
        // child: for example /tmp/x becomes /tmp/x_sicherungen.
        sicherungen = verzeichnis.string() + "_sicherungen";
        fs::create_directories(sicherungen);
    }
    void TearDown() override {
        Umgebung::TearDown();
        // The error_code overload of remove_all reports failure instead of throwing, so a leftover
        // file cannot make TearDown throw.
        std::error_code ec;
        fs::remove_all(sicherungen, ec);
    }
    // Backups go beside the data directory: one inside it is refused.
    fs::path sicherungen;
    // Returns the Konto values of unnamed accounts in ID_KO order; the loop reads rows 1 to nrow,
    // so row 0 is never taken as data.
    std::vector<std::string> konten() {
        Ergebnis e;
        // Only the accounts a test inserts (without a name), not the starting chart of accounts.
        ZEP_sqlite_get_table(dBase, "SELECT Konto FROM tblKonto WHERE KntText IS NULL ORDER BY ID_KO;", e);
        std::vector<std::string> w;
        for (int r = 1; r <= e.nrow; ++r)
            w.push_back(e.Feld(r, 0));
        return w;
    }
};

TEST_F(Start, NetzwerkbetriebAusLumoraIni) {
    // A first start without lumora.ini runs single-user (ZEP_AG 0), creates lumora.crm and loads
    // the default settings.
    InitApplication();
    EXPECT_EQ(ZEP_AG, 0);
    EXPECT_EQ(MyProg.Prog_Name, "Lumora Office Warenwirtschaftssystem");
    EXPECT_EQ(Einstellungen.rgbCurrent, 0xBEE6F0u);
    EXPECT_TRUE(fs::exists("lumora.crm"));
    // Without "Optionen.dat" the defaults apply at once (VAT rates for the first documents), and
    // the file is not written at start.
    EXPECT_EQ(Einstellungen.MwSt1, "19.00");
    EXPECT_FALSE(fs::exists("Optionen.dat"));
    ZEP_sqlite_close();
    // The database is closed first so the second InitApplication opens it fresh; the ini uses CRLF
    // line endings and a '#' comment line, and the reader must accept both.
    std::ofstream("lumora.ini") << "# Arbeitsplatz\r\nNetzwerkbetrieb=1\r\n";
    InitApplication();
    EXPECT_EQ(ZEP_AG, 1);
    EXPECT_EQ(MyProg.Prog_Name, "Lumora Office Warenwirtschaftssystem -Netzwerkversion-");
    // Codes 43, 41 and 49 map to themselves, while an unlisted code such as 33 falls back to 49.
    EXPECT_EQ(LandAusVorwahl(43), 43);
    EXPECT_EQ(LandAusVorwahl(41), 41);
    EXPECT_EQ(LandAusVorwahl(49), 49);
    EXPECT_EQ(LandAusVorwahl(33), 49);
}

TEST_F(Start, ChangeLogMarkeBeimStart) {
    InitApplication();
    test::Sql("INSERT INTO tblKunde (Firma) VALUES ('A');INSERT INTO tblKunde (Firma) VALUES ('B');");
    ZEP_sqlite_close();
    // myID is cleared by hand, so the expected 2 after two customer rows proves that start-up sets
    // it from the data rather than keeping an old value.
    myID = 0;
    InitApplication();
    EXPECT_EQ(myID, 2);
}

TEST_F(Start, SicherungsnameUndKopie) {
    Einstellungen.SaveAsOrdner = "D:\\Sich\\";
    UhrStellen(2015, 3, 5, 12);
    // The proposal joins SaveAsOrdner, the word 'sicherung', the set clock's date as yyyymmdd and
    // '.crm'.
    EXPECT_EQ(DatensicherungVorschlag(), "D:\\Sich\\sicherung20150305.crm");

    InitApplication();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('1000');");
    fs::create_directory(sicherungen / "sich");
    const std::string ziel = (sicherungen / "sich" / "kopie.crm").string();
    // A successful copy returns 1, remembers the target's folder with a trailing '/' as the new
    // SaveAsOrdner, and reports the full path in exactly one message.
    EXPECT_EQ(DatensicherungErstellen(ziel), 1);
    EXPECT_EQ(Einstellungen.SaveAsOrdner, (sicherungen / "sich").string() + "/");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Sicherung gespeichert unter " + ziel);
    // The copy is a complete database.
    ZEP_sqlite_close();
    // Opening the copy itself as the database shows it holds the inserted account, not just a file
    // with the right name.
    OpenDatabase(ziel);
    EXPECT_EQ(konten(), std::vector<std::string>{"1000"});
    ZEP_sqlite_close();

    InitApplication();
    meldungen.clear();
    // A target in a folder that does not exist returns 0 with one message and leaves the
    // remembered folder unchanged.
    EXPECT_EQ(DatensicherungErstellen((sicherungen / "fehlt" / "x.crm").string()), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(Einstellungen.SaveAsOrdner, (sicherungen / "sich").string() + "/");
}

TEST_F(Start, WiederherstellungErsetztDieDatenbank) {
    InitApplication();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('alt');");
    ASSERT_EQ(DatensicherungErstellen((sicherungen / "sicherung.crm").string()), 1);
    meldungen.clear();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('nach der Sicherung');");
    // The row added after the backup must be gone afterwards, which proves the file was replaced
    // and not merged.
    EXPECT_EQ(DatensicherungZurueckspielen((sicherungen / "sicherung.crm").string()), 1);
    // The restored database is open at once; nobody has to start the program again.
    ASSERT_NE(dBase, nullptr);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, WIEDERHERSTELLUNG_FERTIG);
    EXPECT_EQ(konten(), std::vector<std::string>{"alt"});
}

TEST_F(Start, WiederherstellungNurNachDerWarnung) {
    InitApplication();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('alt');");
    ASSERT_EQ(DatensicherungErstellen((sicherungen / "sicherung.crm").string()), 1);
    meldungen.clear();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('neu');");
    // The first answer declines: Datenretten returns 0 after its one question, and the database
    // stays open with the newer row.
    Antworten({7});
    EXPECT_EQ(Datenretten((sicherungen / "sicherung.crm").string()), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, DATENRETTEN_FRAGE);
    EXPECT_NE(dBase, nullptr);
    // The other answer lets the restore go ahead; it returns 1 and only the backed-up account
    // remains.
    Antworten({6});
    EXPECT_EQ(Datenretten((sicherungen / "sicherung.crm").string()), 1);
    EXPECT_EQ(konten(), std::vector<std::string>{"alt"});
}

TEST_F(Start, WiederherstellungOhneDatenbankdateiAendertNichts) {
    InitApplication();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('bleibt');");
    // An existing file that is not an SQLite database is refused with 0. The open database stays
    // in use with its rows, and the one message names 'keine Datensicherung'.
    std::ofstream("keine.crm") << "kein SQLite";
    EXPECT_EQ(DatensicherungZurueckspielen("keine.crm"), 0);
    EXPECT_NE(dBase, nullptr);
    EXPECT_EQ(konten(), std::vector<std::string>{"bleibt"});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("keine Datensicherung"), std::string::npos);
}

TEST_F(Start, FehlgeschlageneKopieOeffnetDieDatenbankWieder) {
    InitApplication();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('bleibt');");
    ASSERT_EQ(DatensicherungErstellen((sicherungen / "sicherung.crm").string()), 1);
    meldungen.clear();
    // The data directory cannot take the copy: a directory stands where the temporary copy goes.
    fs::create_directory("lumora.crm.wiederherstellung");
    // The nested folder keeps that directory non-empty.
    fs::create_directory("lumora.crm.wiederherstellung/inhalt");
    // The restore returns 0, the old database is open again with its data, and the insert that
    // follows shows it still takes writes.
    EXPECT_EQ(DatensicherungZurueckspielen((sicherungen / "sicherung.crm").string()), 0);
    ASSERT_NE(dBase, nullptr);
    EXPECT_EQ(konten(), std::vector<std::string>{"bleibt"});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("Die bisherige Datenbank wird weiter verwendet."), std::string::npos);
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('weiter');");
    EXPECT_EQ(konten(), (std::vector<std::string>{"bleibt", "weiter"}));
}

namespace {

// Reads the whole file as raw bytes; a missing file gives an empty string, because the failed
// stream yields an empty iterator range.
std::string dateiLesen(const std::string& datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file with exactly these bytes: binary mode keeps every byte as given, and an empty
// string leaves an empty file.
void dateiSchreiben(const std::string& datei, const std::string& bytes) {
    std::ofstream(datei, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// A backup cut short, one with a damaged page and a foreign database are refused before
// anything is replaced; the database keeps working and no copy is left behind.
TEST_F(Start, BeschaedigteSicherungWirdNichtZurueckgespielt) {
    InitApplication();
    // Enough rows for several pages, so a damaged page lies inside a table.
    test::Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) INSERT INTO "
                           "tblKunde (Firma,Ort) SELECT 'Müller '||i, 'Köln' FROM n;");
    ASSERT_EQ(DatensicherungErstellen((sicherungen / "sicherung.crm").string()), 1);
    meldungen.clear();
    test::Sql("INSERT INTO tblKonto (Konto) VALUES ('bleibt');");
    const std::string gut = dateiLesen((sicherungen / "sicherung.crm").string());
    // More than 40000 bytes guarantees that the overwritten range, from offset 20480 (4096*5) for
    // 600 bytes, lies inside the file.
    ASSERT_GT(gut.size(), 40000u);

    std::string seite = gut;
    // The file keeps its length, so only a check of the content can notice the damage.
    for (std::size_t i = 4096 * 5; i < 4096 * 5 + 600; ++i)
        seite[i] = static_cast<char>(0xA5);
    // The cut-off copy holds the first half of the bytes, rounded down.
    dateiSchreiben("halb.crm", gut.substr(0, gut.size() / 2));
    dateiSchreiben("seite.crm", seite);
    {
        // A valid SQLite file that holds only table t; it must be refused because tblKunde is
        // missing.
        sqlite3* fremd = nullptr;
        ASSERT_EQ(sqlite3_open("fremd.crm", &fremd), SQLITE_OK);
        sqlite3_exec(fremd, "CREATE TABLE t(x);", nullptr, nullptr, nullptr);
        sqlite3_close(fremd);
    }
    const struct {
        const char* datei;
        const char* grund;
    } faelle[] = {{"halb.crm", "beschädigt"}, {"seite.crm", "beschädigt"}, {"fremd.crm", "tblKunde fehlt"}};
    // Bytes of the live database before any attempt, compared after the loop to prove that nothing
    // was replaced.
    const std::string vorher = dateiLesen("lumora.crm");
    for (const auto& f : faelle) {
        // SCOPED_TRACE names the current file in any failure within this pass.
        SCOPED_TRACE(f.datei);
        meldungen.clear();
        // Every case returns 0 with one message naming its reason, and the same open database
        // still answers queries.
        EXPECT_EQ(DatensicherungZurueckspielen(f.datei), 0);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find(f.grund), std::string::npos) << meldungen[0].text;
        EXPECT_NE(meldungen[0].text.find("Es wurde nichts verändert."), std::string::npos);
        ASSERT_NE(dBase, nullptr);
        EXPECT_EQ(konten(), std::vector<std::string>{"bleibt"});
    }
    EXPECT_TRUE(dateiLesen("lumora.crm") == vorher) << "Die Datenbank wurde ersetzt.";
    // No entry starting with 'lumora.crm.' may remain, so any temporary or replaced copy must be
    // removed after a refused restore.
    for (const auto& e : fs::directory_iterator(verzeichnis))
        EXPECT_EQ(e.path().filename().string().find("lumora.crm."), std::string::npos) << e.path();

    // The undamaged backup still restores, and the replaced database is gone once the restored
    // one has opened.
    EXPECT_EQ(DatensicherungZurueckspielen((sicherungen / "sicherung.crm").string()), 1);
    // The same check after a successful restore: the replaced database must be gone too.
    for (const auto& e : fs::directory_iterator(verzeichnis))
        EXPECT_EQ(e.path().filename().string().find("lumora.crm."), std::string::npos) << e.path();
    // The account 'bleibt' was added after the backup, so no unnamed accounts remain, while all
    // 2000 customers are back.
    EXPECT_TRUE(konten().empty());
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT count(*) FROM tblKunde;", e);
    EXPECT_EQ(e.Feld(1, 0), "2000");
}

// A settings file that exists but cannot be read whole stops the start with a message and stays
// byte for byte as it was; only a missing file starts a new installation.
TEST_F(Start, BeschaedigteEinstellungsdateiBeendetDenStartUndBleibt) {
    // The settings are encoded from the defaults with two changed fields to make a valid file.
    EINSTELLUNGEN gespeichert = EinstellungenStandard();
    gespeichert.Kennwortschutz = 1;
    gespeichert.Firma = "Haut & Seele";
    const std::string gut = EinstellungenKodieren(gespeichert);
    std::string falscheMarke = gut;
    // Changes only the byte at index 1 and keeps the length.
    falscheMarke[1] = 'X';
    // Three broken variants: the changed byte, the first half, and an empty file. The empty file
    // counts as damaged, not as missing.
    const std::string faelle[] = {falscheMarke, gut.substr(0, gut.size() / 2), std::string()};
    for (const std::string& bytes : faelle) {
        meldungen.clear();
        dateiSchreiben("Optionen.dat", bytes);
        // The settings are reset before each attempt, so the later checks cannot see values left
        // over from an earlier load.
        Einstellungen = EINSTELLUNGEN{};
        EXPECT_THROW(InitApplication(), std::runtime_error);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find("Optionen.dat ist beschädigt"), std::string::npos);
        // The file must still hold exactly the written bytes, so the failed start never rewrites
        // it.
        EXPECT_EQ(dateiLesen("Optionen.dat"), bytes);
    }
    // The intact file loads without any message and gives back both stored values.
    dateiSchreiben("Optionen.dat", gut);
    meldungen.clear();
    InitApplication();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(Einstellungen.Kennwortschutz, 1);
    EXPECT_EQ(Einstellungen.Firma, "Haut & Seele");
    ZEP_sqlite_close();
    // Once the file is removed, start-up takes the defaults (Kennwortschutz 0) and again does not
    // write the file.
    fs::remove("Optionen.dat");
    Einstellungen = EINSTELLUNGEN{};
    InitApplication();
    EXPECT_EQ(Einstellungen.Kennwortschutz, 0);
    EXPECT_FALSE(fs::exists("Optionen.dat"));
}

TEST_F(Start, EinstellungenDieNichtGespeichertWerdenKoennenWerdenBeimBeendenGemeldet) {
    InitApplication();
    // A directory named Optionen.dat makes saving the settings fail.
    fs::create_directory("Optionen.dat");
    Antworten({6, 7});
    // With answers 6 and then 7 queued, ending returns 1, and the second message must be the
    // failed-save notice of kind 711.
    EXPECT_EQ(ProgrammEnde([] {}), 1);
    ASSERT_GE(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, EINSTELLUNGEN_NICHT_GESPEICHERT);
    EXPECT_EQ(meldungen[1].art, 711);
}

TEST_F(Start, NeuesDatenverzeichnisNurFuerDenBenutzer) {
    ASSERT_TRUE(DatenverzeichnisAnlegen("neu/daten"));
    // A newly created nested folder gets owner-only rights; only the permission bits are compared,
    // through the mask perms::all.
    EXPECT_EQ(fs::status("neu/daten").permissions() & fs::perms::all, fs::perms::owner_all);
    // An existing folder (a share set up by an administrator) keeps its permissions.
    fs::create_directory("geteilt");
    fs::permissions("geteilt", fs::perms::owner_all | fs::perms::group_all, fs::perm_options::replace);
    ASSERT_TRUE(DatenverzeichnisAnlegen("geteilt"));
    EXPECT_EQ(fs::status("geteilt").permissions() & fs::perms::all, fs::perms::owner_all | fs::perms::group_all);
    std::ofstream("datei") << "x";
    // A path below a regular file cannot be created, so the call returns false.
    EXPECT_FALSE(DatenverzeichnisAnlegen("datei/unter"));
}

// A backup target in the data directory (the live database, or any file or folder below it) is
// refused before anything is written; the user is asked for another folder.
TEST_F(Start, SicherungImDatenverzeichnisWirdAbgelehnt) {
    InitApplication();
    fs::create_directory("unter");
    const std::string vorher = dateiLesen("lumora.crm");
    // Relative, absolute, subfolder and './' targets all resolve into the data directory. Each
    // returns -1 with the one message.
    for (const std::string& ziel : {std::string("lumora.crm"), (verzeichnis / "lumora.crm").string(),
                                   (verzeichnis / "unter" / "sicherung.crm").string(), std::string("./kopie.crm")}) {
        meldungen.clear();
        EXPECT_EQ(DatensicherungErstellen(ziel), -1) << ziel;
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, SICHERUNG_IM_DATENVERZEICHNIS);
    }
    // Nothing was written: the live database is byte for byte the same and neither target file
    // exists.
    EXPECT_TRUE(dateiLesen("lumora.crm") == vorher);
    EXPECT_FALSE(fs::exists("unter/sicherung.crm"));
    EXPECT_FALSE(fs::exists("kopie.crm"));
    // The sibling folder's path starts with the data directory's path as a string, so a plain
    // prefix comparison would not be enough here.
    EXPECT_FALSE(ImDatenverzeichnis((sicherungen / "x.crm").string()));
    // Without a remembered folder the proposal lies in the home folder.
    Einstellungen.SaveAsOrdner.clear();
    // HOME must be set, or the proposal would have no folder to use.
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(DatensicherungVorschlag(), std::string(std::getenv("HOME")) + "/sicherung20150305.crm");
}
