#include "data/datenbank.h"
#include "data/schema.h"
#include "base/hooks.h"
#include "base/programm.h"
#include "support/testumgebung.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>

using namespace lumora;

namespace {
// Returns the first column of every data row. Ergebnis row 0 is the header, so data rows run from
// 1 to nrow, and a failing query is reported together with its SQL.
std::vector<std::string> spalte(const std::string& sql) {
    Ergebnis e;
    EXPECT_EQ(ZEP_sqlite_get_table(dBase, sql, e), SQLITE_OK) << sql;
    std::vector<std::string> werte;
    for (int r = 1; r <= e.nrow; ++r)
        werte.push_back(e.Feld(r, 0));
    return werte;
}

std::vector<std::string> spaltenVon(const std::string& tabelle) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "PRAGMA table_info(" + tabelle + ");", e);
    std::vector<std::string> namen;
    for (int r = 1; r <= e.nrow; ++r)
        namen.push_back(e.Feld(r, 1));
    return namen;
}

// Binary mode writes "\r\n" and single bytes exactly as given.
void schreibe(const std::string& datei, const std::string& inhalt) {
    std::ofstream(datei, std::ios::binary) << inhalt;
}
} // namespace

class Schema : public test::Umgebung {};

TEST_F(Schema, NeueDateiHatAlleTabellenTriggerUndSchritte) {
    DatenbankOeffnen();
    // Expects 21 table names, sorted by name.
    const auto tabellen = spalte("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;");
    const std::vector<std::string> erwartet = {
        "tblArtikel",      "tblBVorlage",     "tblBehandlung",  "tblChanged",     "tblFahrzeug",   "tblGutschein",
        "tblHerstellerCD", "tblKassenbuch",   "tblKonto",       "tblKunde",       "tblKundenkontakt", "tblLager",
        "tblMahnung",      "tblMitabbuchen",  "tblMitarbeiter", "tblPosition",    "tblRechnung",   "tblTeilzahlung",
        "tblTerminverwaltung", "tblUpdates",  "tblVorgangsMaxNr"};
    EXPECT_EQ(tabellen, erwartet);
    // Expects nineteen triggers, and the three steps listed in tblUpdates in the order they ran.
    EXPECT_EQ(spalte("SELECT count(*) FROM sqlite_master WHERE type='trigger';"), std::vector<std::string>{"19"});
    EXPECT_EQ(spalte("SELECT UpdateName FROM tblUpdates ORDER BY ID_UP;"),
              (std::vector<std::string>{"UPDATE1", "CREATETRIGGER1", "UPDATE2"}));
    // Six document kinds are seeded with a single blank in Nr, ID_R and Datum, so each
    // concatenation reads like "Rechnung| | | ".
    EXPECT_EQ(spalte("SELECT VorgangsArt||'|'||Nr||'|'||ID_R||'|'||Datum FROM tblVorgangsMaxNr ORDER BY ID_VMN;"),
              (std::vector<std::string>{"Rechnung| | | ", "Angebot| | | ", "Auftragsbestätigung| | | ",
                                        "Gutschrift| | | ", "Lieferschein| | | ", "Bestellung| | | "}));
    EXPECT_EQ(spalte("SELECT ID_VMN FROM tblVorgangsMaxNr;"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // synchronous 2 is SQLite's FULL setting.
    EXPECT_EQ(spalte("PRAGMA synchronous;"), std::vector<std::string>{"2"});
    // Lookups of a customer's documents use an index instead of scanning every document.
    Ergebnis plan;
    // The detail text is the last column of the plan row, and it must name idxRechnungKunde.
    ZEP_sqlite_get_table(dBase, "EXPLAIN QUERY PLAN SELECT ID_R FROM tblRechnung WHERE ID_K==5;", plan);
    ASSERT_GT(plan.nrow, 0);
    EXPECT_NE(plan.Feld(1, plan.ncolumn - 1).find("idxRechnungKunde"), std::string::npos) << plan.Feld(1, plan.ncolumn - 1);
}

TEST_F(Schema, SpaltenUndTexteWieGespeichert) {
    DatenbankOeffnen();
    const auto artikel = spaltenVon("tblArtikel");
    // Positions are 0-based and follow declaration order.
    ASSERT_EQ(artikel.size(), 42u);
    EXPECT_EQ(artikel[11], "Fahrzeugtyp");
    EXPECT_EQ(artikel[13], "Altteilsteuer");
    const auto rechnung = spaltenVon("tblRechnung");
    ASSERT_GE(rechnung.size(), 4u);
    // The four columns added by later steps come last.
    EXPECT_EQ(std::vector<std::string>(rechnung.end() - 4, rechnung.end()),
              (std::vector<std::string>{"NurNr", "F_Kennzeichen", "F_Kmstand", "F_Fahrzeug"}));
    // The stored DDL text is compared verbatim, so any change of spacing in the table definitions
    // fails this test.
    EXPECT_EQ(spalte("SELECT sql FROM sqlite_master WHERE name='tblKonto';"),
              std::vector<std::string>{"CREATE TABLE tblKonto(ID_KO INTEGER PRIMARY KEY,Konto VARCHAR,KntText VARCHAR)"});
    // Each change-log row in tblChanged names the table, the operation and the row key, with the
    // key column's name in Benutzer.
    EXPECT_EQ(spalte("SELECT sql FROM sqlite_master WHERE name='Kunde_DEL';"),
              std::vector<std::string>{
                  "CREATE TRIGGER Kunde_DEL AFTER DELETE ON tblKunde BEGIN INSERT INTO "
                  "tblChanged(ID_U,Tabellenname,Vorgang,IDNr,Benutzer) VALUES(NULL,'tblKunde','DELETE',OLD.ID_K,'ID_K'); "
                  "END"});
    EXPECT_EQ(spalte("SELECT sql FROM sqlite_master WHERE name='Terminverwaltung_UPT';"),
              std::vector<std::string>{"CREATE TRIGGER Terminverwaltung_UPT AFTER UPDATE ON tblTerminverwaltung BEGIN "
                                       "INSERT INTO tblChanged(ID_U,Tabellenname,Vorgang,IDNr,Benutzer) "
                                       "VALUES(NULL,'tblTerminverwaltung','UPDATE',NEW.ID_TV,'ID_TV'); END"});
    EXPECT_EQ(spaltenVon("tblMitabbuchen"), (std::vector<std::string>{"ID_AMA", "ID_A", "ArtikelNr", "Art",
                                                                      "Bezeichnung", "Menge", "Preis", "ID_FA"}));
}

TEST_F(Schema, ZweitesOeffnenFuehrtKeinenSchrittAus) {
    DatenbankOeffnen();
    test::Sql("INSERT INTO tblKunde (Firma) VALUES ('A');INSERT INTO tblKunde (Firma) VALUES ('B');");
    ZEP_sqlite_close();
    // This reopens a file that already ran every step, so the counts stay the same and both
    // customer rows survive.
    DatenbankOeffnen();
    EXPECT_EQ(spalte("SELECT count(*) FROM tblUpdates;"), std::vector<std::string>{"3"});
    EXPECT_EQ(spalte("SELECT count(*) FROM tblVorgangsMaxNr;"), std::vector<std::string>{"6"});
    EXPECT_EQ(spalte("SELECT count(*) FROM sqlite_master WHERE type='trigger';"), std::vector<std::string>{"19"});
    EXPECT_EQ(spalte("SELECT count(*) FROM tblKunde;"), std::vector<std::string>{"2"});
    // A pure reopen changes nothing in the file.
    EXPECT_EQ(AenderungenSeitOeffnen(), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Schema, AlteDateiBekommtNurDieFehlendenSchritte) {
    // A file of an older version: tables of the first step, no NurNr, no triggers, one document.
    {
        // A raw connection builds the old file, so no step of DatenbankOeffnen runs on it.
        sqlite3* alt = nullptr;
        ASSERT_EQ(sqlite3_open("lumora.crm", &alt), SQLITE_OK);
        std::string sql = "CREATE TABLE IF NOT EXISTS tblUpdates(ID_UP INTEGER PRIMARY KEY,UpdateName VARCHAR,Datum "
                          "VARCHAR);";
        sql += TabellenDDL("tblKunde", TabellenSpalten("tblKunde"), false) + ";";
        sql += TabellenDDL("tblRechnung", TabellenSpalten("tblRechnung"), false) + ";";
        sql += "INSERT INTO tblKunde (ID_K,Anrede,Firma,FirmaZusatz,Strasse,Land,PLZ,Ort) VALUES "
               "(1,'Frau','Berger','Anna','Hauptstr. 1','','12345','Musterstadt');";
        // The Nummer 'RE2015-00042' is expected to yield NurNr 42.
        sql += "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer) VALUES (1,'1','Rechnung','RE2015-00042');";
        ASSERT_EQ(sqlite3_exec(alt, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(alt);
    }
    DatenbankOeffnen();
    // Opening adds only the missing steps: NurNr is filled from the number, Feld2 becomes an
    // address block and Feld3 a single blank. Here FirmaZusatz precedes Firma on one line, and the
    // empty Land adds nothing before PLZ.
    EXPECT_EQ(spalte("SELECT NurNr FROM tblRechnung;"), std::vector<std::string>{"42"});
    EXPECT_EQ(spalte("SELECT Feld2 FROM tblRechnung;"),
              std::vector<std::string>{"Frau\nAnna Berger\nHauptstr. 1\n12345 Musterstadt"});
    EXPECT_EQ(spalte("SELECT Feld3 FROM tblRechnung;"), std::vector<std::string>{" "});
    EXPECT_EQ(spalte("SELECT count(*) FROM tblUpdates;"), std::vector<std::string>{"3"});
    EXPECT_EQ(spalte("SELECT count(*) FROM sqlite_master WHERE type='trigger';"), std::vector<std::string>{"19"});
}

TEST_F(Schema, AdressblockMitFirmaUndLand) {
    DatenbankOeffnen();
    // Re-run the fill of the first step on fresh rows by forgetting that it ran.
    test::Sql("INSERT INTO tblKunde (ID_K,Anrede,Firma,FirmaZusatz,Strasse,Land,PLZ,Ort) VALUES "
                    "(1,'Firma','Salon Rosa','GmbH','Ringstr. 2','A','1010','Wien');"
                    "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer) VALUES (1,'1','Rechnung','RE-1');"
                    "DELETE FROM tblUpdates WHERE UpdateName=='UPDATE1';");
    // Running CreateTable again repeats only the forgotten step. With Anrede 'Firma', Firma and
    // FirmaZusatz get separate lines, and Land 'A' precedes PLZ and Ort.
    CreateTable();
    EXPECT_EQ(spalte("SELECT Feld2 FROM tblRechnung;"),
              std::vector<std::string>{"Firma\nSalon Rosa\nGmbH\nRingstr. 2\nA 1010 Wien"});
}

TEST_F(Schema, TriggerSetzenNurNrUndLetzteNummer) {
    DatenbankOeffnen();
    test::Sql("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum) VALUES ('1','Rechnung','RE-0042','05.03.2015');"
                           "INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum) VALUES "
                           "('1','Kostenvoranschlag','AN-0007','06.03.2015');"
                           "INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum) VALUES ('1','Barverkauf','12','07.03.2015');");
    // Leading zeros are dropped: 'RE-0042' gives 42 and 'AN-0007' gives 7. The Barverkauf row gets
    // an empty NurNr.
    EXPECT_EQ(spalte("SELECT NurNr FROM tblRechnung ORDER BY ID_R;"), (std::vector<std::string>{"42", "7", ""}));
    // Rechnung fills row 1 with number 42, ID_R 1 and its date, while Kostenvoranschlag fills row
    // 2, the Angebot row. The other four rows keep their blanks.
    EXPECT_EQ(spalte("SELECT Nr||'|'||ID_R||'|'||Datum FROM tblVorgangsMaxNr ORDER BY ID_VMN;"),
              (std::vector<std::string>{"42|1|05.03.2015", "7|2|06.03.2015", " | | ", " | | ", " | | ", " | | "}));
    // Every change of the six logged tables lands in the change log; the number trigger's own
    // update of NurNr is logged before the insert.
    test::Sql("DELETE FROM tblChanged;UPDATE tblRechnung SET Status='x' WHERE ID_R==1;"
                           "DELETE FROM tblRechnung WHERE ID_R==3;");
    EXPECT_EQ(spalte("SELECT Tabellenname||'|'||Vorgang||'|'||IDNr||'|'||Benutzer FROM tblChanged ORDER BY ID_U;"),
              (std::vector<std::string>{"tblRechnung|UPDATE|1|ID_R", "tblRechnung|DELETE|3|ID_R"}));
    // An insert into tblKunde logs INSERT with the new ID_K, which is 1 in this fresh file.
    test::Sql("DELETE FROM tblChanged;INSERT INTO tblKunde (Firma) VALUES ('A');");
    EXPECT_EQ(spalte("SELECT Tabellenname||'|'||Vorgang||'|'||IDNr||'|'||Benutzer FROM tblChanged ORDER BY ID_U;"),
              (std::vector<std::string>{"tblKunde|INSERT|1|ID_K"}));
}

TEST_F(Schema, ImportVonKontenUndVorlagen) {
    // Fields split at ';', tab and '|'. The import drops the first character of the first field,
    // whether 'x' or '#'. The first field becomes Konto and the second KntText, and a line end
    // stays on a field that ends the line, as in 'Kasse\n'.
    schreibe("Konto.dat", "xAbc;4711;Text\r\n#1000\tKasse\n#1200|Bank\n");
    schreibe("btexte.hdd", "#Wareneinkauf;3400;Wareneingang 19%;Ausgabe;0.00;19.00\n"
                           "#Miete;4210;;Ausgabe\n");
    DatenbankOeffnen();
    EXPECT_EQ(spalte("SELECT Konto||'|'||KntText FROM tblKonto ORDER BY ID_KO;"),
              (std::vector<std::string>{"Abc|4711", "1000|Kasse\n", "1200|Bank\n"}));
    // Field order in the file is BText, Konto, KntText, Art, Betrag, MwSt, and each field lands in
    // the column of that name.
    EXPECT_EQ(spalte("SELECT Art||'|'||BText||'|'||Konto||'|'||KntText||'|'||Betrag||'|'||MwSt FROM tblBVorlage "
                     "ORDER BY ID_BV;"),
              (std::vector<std::string>{
                  "Ausgabe|Wareneinkauf|3400|Wareneingang 19%|0.00|19.00\n",
                  // An empty field becomes 40 blanks; fields the line does not reach keep the earlier value.
                  "Ausgabe\n|Miete|4210|" + std::string(40, ' ') + "|0.00|19.00\n"}));
}

TEST_F(Schema, ImportZeilenRegeln) {
    // Reading stops at the first line shorter than two characters; at most eight fields.
    schreibe("probe.txt", "a;b;c;d;e;f;g;h;i;j\n\nnicht;gelesen\n");
    // Of the ten fields on the first line, 'h' at index 7 is the last one kept. The empty second
    // line ends reading.
    auto zeilen = ImportZeilenLesen("probe.txt");
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0][7], "h");
    // Windows-1252 files are read as such.
    schreibe("probe.txt", "#M\xfc" "ller;Gr\xf6\xdf" "e\n");
    // The trailing newline stays on the last field, and the result is compared as UTF-8 text.
    zeilen = ImportZeilenLesen("probe.txt");
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0][0], "#Müller");
    EXPECT_EQ(zeilen[0][1], "Größe\n");
    // Fields keep at most 512 bytes.
    schreibe("probe.txt", "#" + std::string(700, 'k') + ";x\n");
    // 700 bytes are cut to 512, with the leading '#' counted among them.
    zeilen = ImportZeilenLesen("probe.txt");
    EXPECT_EQ(zeilen[0][0].size(), 512u);
    // A missing file yields no lines rather than an error.
    EXPECT_TRUE(ImportZeilenLesen("fehlt.txt").empty());
}

TEST_F(Schema, NichtOeffnbareDateiEndetMitMeldung) {
    // A directory bearing the database name cannot be opened as a database file.
    std::filesystem::create_directory("verzeichnis.crm");
    EXPECT_THROW(OpenDatabase("verzeichnis.crm"), std::runtime_error);
    ASSERT_EQ(meldungen.size(), 1u);
    // rfind at position 0 checks only the start of the message; the SQLite text after
    // "ErrorMessage : " is not compared.
    EXPECT_EQ(meldungen[0].text.rfind("Die Datenbank verzeichnis.crm ,konte nicht geöffnet werden!\n ErrorMessage : ", 0),
              0u);
    // 4096 bytes that are not a database header: opening throws and dBase stays null.
    schreibe("kaputt.crm", std::string(4096, 'x'));
    EXPECT_THROW(OpenDatabase("kaputt.crm"), std::runtime_error);
    EXPECT_EQ(dBase, nullptr);
}

// Another workstation is writing (or starting) while this one starts: the start reads only, and
// in network operation it waits for the lock instead of giving up.
TEST_F(Schema, StartSchreibtNichtUndWartetAufDieSperre) {
    DatenbankOeffnen();
    test::Sql("INSERT INTO tblKunde (Firma) VALUES ('Jürgen Weiß');");
    ZEP_sqlite_close();
    auto lesen = [] {
        std::ifstream in("lumora.crm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Captures the bytes of a file that already ran every step, to show that a plain start leaves
    // them untouched.
    const std::string vorher = lesen();
    DatenbankOeffnen();
    ZEP_sqlite_close();
    EXPECT_TRUE(lesen() == vorher) << "Der Start hat die Datei verändert.";

    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open("lumora.crm", &andere), SQLITE_OK);
    // When the start begins, the other connection holds an exclusive lock with an uncommitted row.
    ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE; INSERT INTO tblKunde (Firma) VALUES ('Zweiter');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ZEP_AG = 1;
    int pausen = 0;
    std::vector<bool> fenster;
    Hooks().warteFenster = [&](bool offen) { fenster.push_back(offen); };
    // Counts the pauses and lets the other side commit on the third one, so the start has to keep
    // retrying until then.
    Hooks().schlafen = [&](int) {
        if (++pausen == 3)
            sqlite3_exec(andere, "COMMIT;", nullptr, nullptr, nullptr);
    };
    DatenbankOeffnen();
    sqlite3_close(andere);
    EXPECT_TRUE(meldungen.empty());
    // The start waited at least until the commit, inside one wait window, with no message, and it
    // then sees the other connection's committed row.
    EXPECT_GE(pausen, 3);
    EXPECT_EQ(fenster, (std::vector<bool>{true, false}));
    EXPECT_EQ(spalte("SELECT count(*) FROM tblKunde;"), std::vector<std::string>{"2"});
}

// A field longer than 512 bytes is cut before a character that would not fit whole.
TEST_F(Schema, ImportFeldWirdAnEinerZeichengrenzeGekuerzt) {
    // 'x' plus 510 'a' makes 511 bytes. The next character takes more than the one byte left
    // before 512, so it is dropped along with the rest of the field.
    schreibe("lang.dat", "x" + std::string(510, 'a') + "äöü;Konto\r\n");
    const auto zeilen = ImportZeilenLesen("lang.dat");
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0][0], "x" + std::string(510, 'a'));
    EXPECT_EQ(zeilen[0][1], "Konto\r\n");
}
