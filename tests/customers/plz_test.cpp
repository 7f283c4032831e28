/*
 * Tests the postal-code lookup, the search for its database file, and the builder that turns the
 * published country lists into that database. All three fixtures derive from test::Umgebung, which
 * supplies the meldungen list that collects every message shown. Tests prepare plz.db or
 * PLZ_DATEI, open it with OpenPLZDatabase, and then call GetOrtdurchPLZ or
 * GetVorwahldurchPLZundORT, which fill a KundeForm and a list of towns. The builder tests read the
 * result back by column position through zeilenVon, so they check the same layout the lookup
 * reads.
 */
#include "customers/plz.h"

#include "data/datenbank.h"
#include "support/testumgebung.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

using namespace lumora;
namespace fs = std::filesystem;

namespace {

// Binary mode writes the text byte for byte, with no newline translation, so each file holds
// exactly what the test spells out.
void schreiben(const fs::path& datei, const std::string& text) {
    std::ofstream aus(datei, std::ios::binary);
    aus << text;
}

// Runs statements on a file of its own and fails the test when they fail.
void sqlInDatei(const std::string& datei, const std::string& sql) {
    DatenbankDatei db(datei);
    ASSERT_NE(db.Db(), nullptr) << db.Fehler();
    // The fixture passes several semicolon-separated statements in one string, and they must all
    // succeed for the call to return SQLITE_OK.
    ASSERT_EQ(DirektAusfuehren(db.Db(), sql), SQLITE_OK) << sql;
}

// Every row of tblPLZ as "PLZ|Staat|Ort|Ortsteil|Land|Vorwahl", read by position as the lookup does.
std::vector<std::string> zeilenVon(const std::string& datei) {
    std::vector<std::string> zeilen;
    DatenbankDatei db(datei);
    // SELECT * keeps the table's own column order, so the indices below are positions. PLZ is
    // stored as text, so ORDER BY sorts it as a string: "1010" comes after "09128" and before
    // "12345".
    Anweisung a(db.Db(), "SELECT * FROM tblPLZ ORDER BY PLZ, Ort;");
    // In the fixture's layout, columns 5 and 9 are Ortsteil and Land. PLZ_SPALTE_ORT and
    // PLZ_SPALTE_VORWAHL are the positions the lookup itself reads.
    while (a.Schritt() == SQLITE_ROW)
        zeilen.push_back(a.Text(0) + "|" + a.Text(1) + "|" + a.Text(PLZ_SPALTE_ORT) + "|" + a.Text(5) + "|" +
                         a.Text(9) + "|" + a.Text(PLZ_SPALTE_VORWAHL));
    return zeilen;
}

} // namespace

// A postal-code database as the lookup expects it from any source: codes and towns possibly with
// one leading blank, Staat ending in DE for Germany, the area code in the 11th column.
class PLZNachschlagen : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        // Each row aims at one rule. The second 10115 row gives a second town, and " 80331" tests
        // leading blanks. "D-DE" tests the suffix check, 12345 has no row marked German, and 1010
        // and 8001 each pair a row without Staat with one that has one.
        sqlInDatei(PLZ_DATEI,
                   "CREATE TABLE tblPLZ (PLZ, Staat, Bundesland, Kreis, Ort, Ortsteil, Schluessel, Breite, Laenge, "
                   "Land, Vorwahl);"
                   "INSERT INTO tblPLZ VALUES ('10115','DE','','','Berlin','','','','','','030');"
                   "INSERT INTO tblPLZ VALUES ('10115','DE','','','Berlin Mitte','','','','','','0301');"
                   "INSERT INTO tblPLZ VALUES (' 80331','DE','','',' München','','','','','','089');"
                   "INSERT INTO tblPLZ VALUES ('54290','D-DE','','','Trier','','','','','','0651');"
                   "INSERT INTO tblPLZ VALUES ('12345','','','','Ohne Staat','','','','','','0123');"
                   "INSERT INTO tblPLZ VALUES ('12345','AT','','','Falsches Land','','','','','','0124');"
                   "INSERT INTO tblPLZ VALUES ('1010','','','','Wien','','','','','Österreich','');"
                   "INSERT INTO tblPLZ VALUES ('1010','AT','','','Wien mit Staat','','','','','','01');"
                   "INSERT INTO tblPLZ VALUES (' 8001','','','',' Zürich','','','','','Schweiz','044');"
                   "INSERT INTO tblPLZ VALUES ('8001','DE','','','Zürich mit DE','','','','','','045');");
        // A return of 1 means the file opened and holds tblPLZ; the lookups below use that
        // connection.
        ASSERT_EQ(OpenPLZDatabase(PLZ_DATEI), 1);
    }
};

TEST_F(PLZNachschlagen, FuenfStelligeNurDeutschlandAndereNurOhneStaatFuehrendesLeerzeichenGleich) {
    // A five-digit code matches only rows whose Staat ends in DE, and any other length matches
    // only rows with an empty Staat. So 12345, with Staat "" and "AT", finds nothing, 1010 skips
    // "Wien mit Staat", and 8001 skips its DE row. Stored leading blanks are dropped before
    // comparing and returning.
    const struct {
        const char* plz;
        std::vector<std::string> orte;
    } faelle[] = {
        {"10115", {"Berlin", "Berlin Mitte"}},
        {"80331", {"München"}},   // stored " 80331" / " München"
        {"54290", {"Trier"}},     // any Staat ending in DE
        {"12345", {}},            // 5 digits, but no German row
        {"1010", {"Wien"}},       // 4 digits: only the row without Staat
        {"8001", {"Zürich"}},     // stored with a leading blank, never the DE row
        {"99999", {}},
    };
    for (const auto& f : faelle) {
        KundeForm form;
        form.Ort = "vorher";
        // Both are pre-filled so that a result the lookup wrote can be told apart from an
        // untouched one.
        std::vector<std::string> orte{"alt"};
        const int treffer = GetOrtdurchPLZ(form, orte, f.plz);
        // The return value is the number of towns found, which on a hit is also the length of the
        // list.
        EXPECT_EQ(treffer, static_cast<int>(f.orte.size())) << f.plz;
        if (f.orte.empty()) {
            EXPECT_EQ(orte, std::vector<std::string>{"alt"}) << f.plz << ": without a hit the list stays";
            EXPECT_EQ(form.Ort, "vorher") << f.plz;
        } else {
            EXPECT_EQ(orte, f.orte) << f.plz;
            // On a hit, the form's Ort takes the first town of the list.
            EXPECT_EQ(form.Ort, f.orte.front()) << f.plz;
        }
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(PLZNachschlagen, VorwahlUeberschreibtTelefonUndFax) {
    KundeForm form;
    form.Telefon = "0171 2345678";
    form.Fax = "0171 2345679";
    std::vector<std::string> orte;
    // 80331 stores "089", and the lookup writes it with a trailing dash into both Telefon and Fax,
    // replacing the mobile numbers typed before.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "80331"), 1);
    EXPECT_EQ(form.Telefon, "089-");
    EXPECT_EQ(form.Fax, "089-");

    // A chosen town brings its own area code.
    form.Ort = "Berlin Mitte";
    // Given code and town, only that town's row supplies the area code: Berlin Mitte gives "0301",
    // not Berlin's "030".
    EXPECT_EQ(GetVorwahldurchPLZundORT(form, "10115", "Berlin Mitte"), 1);
    EXPECT_EQ(form.Ort, "Berlin Mitte");
    EXPECT_EQ(form.Telefon, "0301-");
    // Stored with leading blanks on both.
    EXPECT_EQ(GetVorwahldurchPLZundORT(form, "80331", "München"), 1);
    EXPECT_EQ(form.Ort, "München");
    EXPECT_EQ(form.Fax, "089-");

    // A hit without an area code keeps what was typed instead of writing a lone "-".
    form.Telefon = "+43 1 234";
    // The 1010 row without Staat has an empty Vorwahl, so the hit sets Ort but leaves Telefon as
    // typed.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "1010"), 1);
    EXPECT_EQ(form.Ort, "Wien");
    EXPECT_EQ(form.Telefon, "+43 1 234");
}

TEST_F(PLZNachschlagen, ApostrophInOrtUndPLZIstNurText) {
    KundeForm form;
    form.Telefon = "1";
    std::vector<std::string> orte;
    // The quotes are compared as part of the value, so neither call finds a row, Telefon stays
    // "1", and no error message arises.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "10115' OR '1'='1"), 0);
    EXPECT_EQ(GetVorwahldurchPLZundORT(form, "10115", "Berlin' OR Ort LIKE '%"), 0);
    EXPECT_EQ(form.Telefon, "1");
    // The streamed front() is evaluated only when the assertion fails, that is, only when
    // meldungen is not empty.
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text;
}

class PLZDatei : public test::Umgebung {};

TEST_F(PLZDatei, FehlendeDateiIstStillKaputteWirdGemeldetUndNachschlagenTutNichts) {
    // No postal-code data: no lookup, no message.
    EXPECT_EQ(OpenPLZDatabase(PLZDateiSuchen()), 0);
    EXPECT_EQ(OpenPLZDatabase("fehlt.db"), 0);
    EXPECT_TRUE(meldungen.empty());
    KundeForm form;
    form.Telefon = "030 123";
    std::vector<std::string> orte;
    // Without an open database, both lookups return 0 and leave the form as it was.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "10115"), 0);
    EXPECT_EQ(GetVorwahldurchPLZundORT(form, "10115", "Berlin"), 0);
    EXPECT_EQ(form.Telefon, "030 123");

    // A file that is no database, and a database without the table: the error box once.
    schreiben(PLZ_DATEI, std::string(4096, 'x'));
    // SQLite rejects the file as not a database (code 26), and the table-less database below fails
    // with its generic code 1. Each failure adds exactly one message, of art 711, and leaves
    // dBasePLZ null.
    EXPECT_EQ(OpenPLZDatabase(PLZ_DATEI), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Datenbank plz.db ,konnte nicht geöffnet werden!\n ErrorCode : 26");
    EXPECT_EQ(meldungen[0].art, 711);
    EXPECT_EQ(dBasePLZ, nullptr);

    // The junk file is removed first, so the helper creates a fresh database instead of opening
    // it.
    fs::remove(PLZ_DATEI);
    sqlInDatei(PLZ_DATEI, "CREATE TABLE andere (x);");
    EXPECT_EQ(OpenPLZDatabase(PLZ_DATEI), 0);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, "Die Datenbank plz.db ,konnte nicht geöffnet werden!\n ErrorCode : 1");
    // After the failed open, the lookup returns 0 without reporting again, so the count stays at
    // two.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "10115"), 0);
    EXPECT_EQ(meldungen.size(), 2u);
}

TEST_F(PLZDatei, DatenverzeichnisVorProgrammordner) {
    // The relative paths here resolve inside verzeichnis, as the full path expected below shows.
    fs::create_directories("programm");
    PLZProgrammOrdnerSetzen((verzeichnis / "programm").string());
    // Neither the working directory nor the program folder holds plz.db yet, so the search returns
    // an empty string.
    EXPECT_EQ(PLZDateiSuchen(), "");
    schreiben("programm/plz.db", "");
    EXPECT_EQ(PLZDateiSuchen(), (verzeichnis / "programm" / "plz.db").string());
    schreiben("plz.db", "");
    // Once both exist, the copy in the working directory wins and comes back as the bare relative
    // name.
    EXPECT_EQ(PLZDateiSuchen(), "plz.db");
    // Clears the program folder so that later tests do not search it.
    PLZProgrammOrdnerSetzen("");
}

// The builder on a small copy of the published lists.
class PLZBauen : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        fs::create_directories("quelle");
        const std::string kopf = "country_code,zipcode,place,state,state_code,province,province_code,community,"
                                 "community_code,latitude,longitude\n";
        // Fields containing commas are quoted, so the builder must honour CSV quoting to keep the
        // eleven columns in place.
        schreiben("quelle/zipcodes.de.csv",
                  kopf +
                      // large customers: marked by a numeric state code, or a legal form in the place
                      "DE,10875,Daimler Insurance Services GmbH,Baden-Württemberg,01,Regierungsbezirk "
                      "Stuttgart,081,Stadtkreis Stuttgart,08111,48.8103,9.1807\n"
                      "DE,44782,BARMER,Nordrhein-Westfalen,07,,,Kreisfreie Stadt Bochum,05911,51.4,7.2\n"
                      "DE,70767,\"RTS Rieger Team, Werbeagentur GmbH\",Baden-Württemberg,BW,,,Landkreis "
                      "Esslingen,08116,48.69,9.12\n"
                      // a town and its districts
                      "DE,20095,Hamburg,Hamburg,HH,,00,\"Hamburg, Freie und Hansestadt\",02000,53.55,10.0\n"
                      "DE,20095,Hamburg Altstadt,Hamburg,HH,,00,\"Hamburg, Freie und Hansestadt\",02000,53.55,10.0\n"
                      // a place of the town that carries the label by name does not take it from the town
                      "DE,09111,Chemnitz,Sachsen,SN,,00,\"Chemnitz, Stadt\",14511,50.83,12.92\n"
                      "DE,09128,\"Chemnitz, Sachsen\",Sachsen,SN,,00,\"Chemnitz, Stadt\",14511,50.8,12.95\n"
                      // the first word names a town far away
                      "DE,85000,Hamburg Nord,Bayern,BY,,,Landkreis,09100,48.0,11.0\n"
                      "DE,22391,Hamburg Poppenbüttel,Hamburg,HH,,00,\"Hamburg, Freie und Hansestadt\",02000,53.6,10.1\n"
                      // the label has a region after the town; another label of the town belongs to a place
                      "DE,59063,Hamm,Nordrhein-Westfalen,NW,,,Kreisfreie Stadt Hamm,05915,51.68,7.82\n"
                      "DE,58089,Hagen,Nordrhein-Westfalen,NW,,,Kreisfreie Stadt Hagen,05914,51.38,7.45\n"
                      "DE,59069,Hamm Rhynern,Nordrhein-Westfalen,NW,,,Kreisfreie Stadt Hamm,05915,51.62,7.86\n"
                      "DE,57577,Hamm (Sieg),Rheinland-Pfalz,RP,,,Landkreis Altenkirchen,07132,50.76,7.67\n"
                      // two regions after the town: no guess
                      "DE,06108,Halle,Sachsen-Anhalt,ST,,,Kreisfreie Stadt Halle,15002,51.48,11.97\n"
                      // "ß" against "ss"
                      "DE,35390,Gießen,Hessen,HE,,,Landkreis Gießen,06531,50.58,8.67\n"
                      // brackets in the place, none in the label
                      "DE,15859,Storkow (Mark),Brandenburg,BB,,,Landkreis Oder-Spree,12067,52.25,13.93\n"
                      // a village of a postal code whose other place has a code
                      "DE,99998,Irgendwo,Thüringen,TH,,,Kreis,16000,50.1,10.1\n"
                      "DE,99998,Nirgendwo,Thüringen,TH,,,Kreis,16000,50.1,10.1\n"
                      "DE,12345,Einsam,Brandenburg,BB,,,Kreis,12000,52.1,13.1\n"
                      "DE,87491,Jungholz,,,,,,,47.57,10.45\n");
        schreiben("quelle/zipcodes.at.csv",
                  kopf + "AT,1010,\"Wien, Innere Stadt\",Wien,09,Wien Stadt,900,Gemeindebezirk Innere Stadt,90101,"
                         "48.2,16.37\n"
                         // the municipality's own town first
                         "AT,3100,Spratzern,Niederösterreich,03,Sankt Pölten Stadt,302,St. Pölten,30201,48.2,15.6\n"
                         "AT,3100,St. Pölten,Niederösterreich,03,Sankt Pölten Stadt,302,St. Pölten,30201,48.2,15.6\n");
        schreiben("quelle/zipcodes.ch.csv",
                  kopf + "CH,5000,Aarau,Kanton Aargau,AG,Bezirk Aarau,1901,Aarau,4001,47.39,8.05\n"
                         "CH,5033,Buchs AG,Kanton Aargau,AG,Bezirk Aarau,1901,Buchs (AG),4003,47.39,8.08\n");
        // The area-code list is an array holding one object that maps the code without its leading
        // zero to a place label. The builder stores the code with a zero in front, so "40" becomes
        // "040".
        schreiben("quelle/vorwahlen.de.json", "[\n  {\n    \"40\": \"Hamburg\",\n    \"2381\": \"Hamm Westfalen\",\n"
                                              "    \"2385\": \"Hamm Rhynern\",\n    \"2388\": \"Hamm Uentrop\",\n"
                                              "    \"2682\": \"Hamm Sieg\",\n    \"2331\": \"Hagen Westfalen\",\n"
                                              "    \"4746\": \"Hagen bei Bremerhaven\",\n    \"2683\": \"Asbach Sieg\",\n"
                                              "    \"2742\": \"Wissen Sieg\",\n"
                                              "    \"5201\": \"Halle Westfalen\",\n    \"345\": \"Halle Saale\",\n"
                                              "    \"3445\": \"Naumburg Saale\",\n    \"3641\": \"Jena Saale\",\n"
                                              "    \"641\": \"Giessen\",\n    \"371\": \"Chemnitz Sachsen\",\n"
                                              "    \"33678\": \"Storkow Mark\",\n    \"36001\": \"Irgendwo\"\n  }\n]\n");
    }
};

TEST_F(PLZBauen, LaesstGrosskundenAusVerbindetVorwahlenOrtFuenfteVorwahlElfteSpalte) {
    const PLZBauBericht b = PLZDatenbankBauen("quelle", "plz.db");
    ASSERT_TRUE(b.ok) << b.fehler;
    // 10875 and 44782 are dropped for their numeric state_code, and 70767 for the GmbH in its
    // place.
    EXPECT_EQ(b.grosskunden, 3);
    EXPECT_EQ(b.zeilenAT, 3);
    EXPECT_EQ(b.zeilenCH, 2);
    // Seventeen German rows remain after the large customers. 20095 and 99998 each appear twice,
    // which leaves 15 distinct codes.
    EXPECT_EQ(b.plzDE, 15);
    // 99998 counts as having a code: its label 36001 names Irgendwo, and Nirgendwo, the other town
    // of that code, takes the same area code.
    EXPECT_EQ(b.plzDEmitVorwahl, 11); // all but Einsam, Halle, Hamburg Nord and Jungholz
    EXPECT_FALSE(fs::exists("plz.db.teil"));

    // German rows carry Staat DE and Land Deutschland, while Austrian and Swiss rows have an empty
    // Staat and no area code. Hamburg Poppenbüttel, in Hamburg's community, splits into
    // Hamburg|Poppenbüttel, but Hamburg Nord in Bayern stays whole. Hamburg Altstadt, sharing
    // 20095 with Hamburg, leaves no row. Hamm (Sieg) matches "Hamm Sieg" (02682), and Gießen
    // matches "Giessen" (0641). Hamm and Hagen take their one-region label, while Halle, with two
    // such labels, gets none.
    EXPECT_EQ(zeilenVon("plz.db"), (std::vector<std::string>{
                                       "06108|DE|Halle||Deutschland|",
                                       "09111|DE|Chemnitz||Deutschland|0371",
                                       "09128|DE|Chemnitz|Sachsen|Deutschland|0371",
                                       "1010||Wien|Innere Stadt|Österreich|",
                                       "12345|DE|Einsam||Deutschland|",
                                       "15859|DE|Storkow (Mark)||Deutschland|033678",
                                       "20095|DE|Hamburg||Deutschland|040",
                                       "22391|DE|Hamburg|Poppenbüttel|Deutschland|040",
                                       "3100||Spratzern||Österreich|",
                                       "3100||St. Pölten||Österreich|",
                                       "35390|DE|Gießen||Deutschland|0641",
                                       "5000||Aarau||Schweiz|",
                                       "5033||Buchs AG||Schweiz|",
                                       "57577|DE|Hamm (Sieg)||Deutschland|02682",
                                       "58089|DE|Hagen||Deutschland|02331",
                                       "59063|DE|Hamm||Deutschland|02381",
                                       "59069|DE|Hamm|Rhynern|Deutschland|02385",
                                       "85000|DE|Hamburg Nord||Deutschland|",
                                       "87491|DE|Jungholz||Deutschland|",
                                       "99998|DE|Irgendwo||Deutschland|036001",
                                       "99998|DE|Nirgendwo||Deutschland|036001",
                                   }));

    // The built file serves the lookup.
    ASSERT_EQ(OpenPLZDatabase("plz.db"), 1);
    KundeForm form;
    std::vector<std::string> orte;
    // 22391 returns Ort "Hamburg" alone, with the district kept in Ortsteil, and fills "040-".
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "22391"), 1);
    EXPECT_EQ(form.Ort, "Hamburg");
    EXPECT_EQ(form.Telefon, "040-");
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "1010"), 1);
    EXPECT_EQ(form.Ort, "Wien");
    // The lookup lists St. Pölten before Spratzern, although sorted by Ort the table holds
    // Spratzern first.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "3100"), 2);
    EXPECT_EQ(form.Ort, "St. Pölten");
    EXPECT_EQ(orte, (std::vector<std::string>{"St. Pölten", "Spratzern"}));
    // 10875 was a large customer, so it is absent from the built file.
    EXPECT_EQ(GetOrtdurchPLZ(form, orte, "10875"), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(PLZBauen, OhneDeutscheListeBleibtEineVorhandeneDateiUnberuehrt) {
    // The existing plz.db holds known content, so the check below can show that a failed build
    // leaves it untouched.
    schreiben("plz.db", "bisher");
    fs::remove("quelle/zipcodes.de.csv");
    const PLZBauBericht b = PLZDatenbankBauen("quelle", "plz.db");
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.fehler.find("zipcodes.de.csv"), std::string::npos) << b.fehler;
    std::ifstream in("plz.db");
    std::string inhalt;
    std::getline(in, inhalt);
    EXPECT_EQ(inhalt, "bisher");
    // Neither a failed build nor the successful one above leaves a plz.db.teil behind.
    EXPECT_FALSE(fs::exists("plz.db.teil"));
}
