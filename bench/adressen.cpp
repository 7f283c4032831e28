/*
 * Generates repeatable synthetic German customer addresses, either as rows of tblKunde in the open
 * database or as a semicolon-separated text file. Both generators draw every field from the fixed
 * name, street, town, group and remark lists through a seeded std::mt19937, so a given seed
 * repeats the same sequence of draws. DatenbankEinmalAnlegen keeps a generated database in a temp
 * directory across runs. It compares a marker file with a key, rebuilds the directory only on a
 * mismatch, opens lumora.crm there, and runs the fill callback before it writes the marker.
 * AdressDatenbankOeffnen ties that cache to AdressenErzeugen, with a key built from the address
 * count.
 */
#include "bare.h"
#include "adressen.h"

#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace lumora::bench {

namespace {

// German names, streets and towns of real lengths, many with umlauts and ß, so the texts do not fit
// a small-string buffer the way short constants would.
const std::vector<std::string> NACHNAMEN = {
    "Müller",      "Schäfer",         "Böhm",           "Krüger",          "Hoffmann-Weißenfels",
    "Jäger",       "Lößner",          "Köhler",         "Größmann",        "Schröder",
    "Wüstenhöfer", "Dürrschmidt",     "Fröhlich",       "Bäumer",          "Özdemir",
    "Nußbaum",     "Görlitz",         "Mühlenkamp",     "Schulze-Bödeker", "Kühn",
    "Weber",       "Zimmermann",      "Schmidt",        "Wagner",          "Becker",
    "Schneider",   "Hartmann",        "Große-Kathöfer", "Lehmann",         "Schwarz",
    "Krämer",      "von Wülfing-Röß", "Pöschl",         "Brückner"};
// First names. AdressenErzeugen binds them to FirmaZusatz, and the file writes them as its own
// field.
const std::vector<std::string> VORNAMEN = {
    "Anna-Lena", "Jürgen",  "Björn",      "Käthe",      "Sören",     "Mareike", "Hans-Jörg",   "Zoë",
    "Bärbel",    "Günther", "Friederike", "Maximilian", "Annemarie", "Jörg",    "Ülkü",        "Ludmilla",
    "Charlotte", "Dörte",   "Heike",      "Małgorzata", "Sabine",    "Kerstin", "Marie-Luise", "Jens"};
// Street names. A house number from 1 to 250 is appended, with an "a" suffix on about one draw in
// six.
const std::vector<std::string> STRASSEN = {
    "Königsallee",         "Schönhauser Allee",   "Am Großen Wannsee",   "Friedrich-Ebert-Straße",
    "Mühlenweg",           "Kurfürstendamm",      "Bahnhofstraße",       "Hauptstraße",
    "Lindenstraße",        "Grüner Weg",          "Bergmannstraße",      "An der Kreuzkirche",
    "Theodor-Heuss-Ring",  "Rüdesheimer Straße",  "Düsseldorfer Straße", "Gärtnerstraße",
    "Straße des 17. Juni", "Oberer Schloßgarten", "Zur Alten Ziegelei",  "Wilhelm-Röpke-Straße"};
// Towns are drawn independently of the postal code, so a code and its town need not belong
// together.
const std::vector<std::string> ORTE = {"Mönchengladbach",
                                       "Köln",
                                       "München",
                                       "Düsseldorf",
                                       "Frankfurt am Main",
                                       "Lüdenscheid",
                                       "Osnabrück",
                                       "Würzburg",
                                       "Saarbrücken",
                                       "Fürstenfeldbruck",
                                       "Tübingen",
                                       "Göttingen",
                                       "Berlin",
                                       "Garmisch-Partenkirchen",
                                       "Bad Königshofen im Grabfeld",
                                       "Neustadt an der Weinstraße",
                                       "Lörrach",
                                       "Gütersloh",
                                       "Bückeburg",
                                       "Halle (Saale)"};
// Customer groups, bound to the Gruppe column and written as the second field of each file line.
const std::vector<std::string> GRUPPEN = {"Stammkundin",        "Neukundin",        "Gutscheinkundin",
                                          "Hautpflege Premium", "Wimpern & Brauen", "Fußpflege",
                                          "Großhandel"};
// Remark sentences. One is always drawn and up to two more are appended, and the same sentence may
// repeat.
const std::vector<std::string> BEMERKUNGEN = {
    "Empfindliche Haut, keine Duftstoffe verwenden.",
    "Kommt meist dienstags nach 17 Uhr.",
    "Allergie gegen Latex – Handschuhe aus Nitril!",
    "Gutschein über 50 € eingelöst.",
    "Bevorzugt Termine bei Frau Schäfer.",
    "Rechnung bitte an die Firmenanschrift schicken.",
    "Möchte keine Werbung per Post erhalten.",
    "Hat nach der Behandlung über Rötungen geklagt; beim nächsten Mal milder arbeiten."};

} // namespace

// Inserts n rows through one prepared statement inside one transaction, aborting the process on
// the first failing step.
void AdressenErzeugen(int n, unsigned seed) {
    // Works on the global connection, so a database must already be open before the call.
    sqlite3* db = dBase;
    const int ADRESSEN = n;
    std::mt19937 zufall(seed);
    // Returns a value in [0, bis). For example, zahl(5) yields 0 to 4.
    auto zahl = [&](unsigned bis) { return static_cast<unsigned>(zufall() % bis); };
    // Returns a reference into the static list rather than a copy; the list must not be empty, or
    // the modulo divides by zero.
    auto eins = [&](const std::vector<std::string> &aus) -> const std::string & {
        return aus[zufall() % aus.size()];
    };
    // Committing once at the end makes the whole fill one transaction instead of one per row,
    // which keeps the build fast.
    Transaktion t(db);
    // Prepared once and reused for every row; the placeholders follow the column list from Art (1)
    // to Feld1 (17).
    Anweisung einfuegen(
        db, "INSERT INTO tblKunde (Art,Nummer,Gruppe,Anrede,Briefanrede,Firma,FirmaZusatz,Strasse,"
            "Land,PLZ,Ort,Telefon,Mobil,E_Mail,Bemerkung,E_Kontakt,Feld1) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);");
    for (int i = 0; i < ADRESSEN; ++i) {
        // True for four of the five values of zahl(5), so about 80 % of the rows are women.
        const bool frau = zahl(5) != 0;
        const std::string &name = eins(NACHNAMEN);
        // Copied rather than referenced, because further sentences are appended to it.
        std::string bemerkung = eins(BEMERKUNGEN);
        // This n shadows the parameter only inside the loop. It starts at 0, 1 or 2, so a remark
        // has one to three sentences.
        for (unsigned n = zahl(3); n > 0; --n)
            bemerkung += " " + eins(BEMERKUNGEN);
        // Art is "Lieferant" when i is a multiple of 9, else "Interessent" for multiples of 7,
        // else "Kunde". For example, i=0 and i=63 give Lieferant and i=7 gives Interessent. Each
        // zahl or eins call advances the shared generator, so adding or reordering a field changes
        // every later value.
        einfuegen.Binde(1, i % 9 == 0 ? "Lieferant" : (i % 7 == 0 ? "Interessent" : "Kunde"))
            .Binde(2, Format("%.5i", i + 1))
            .Binde(3, eins(GRUPPEN))
            .Binde(4, frau ? "Frau" : "Herr")
            .Binde(5, (frau ? "Sehr geehrte Frau " : "Sehr geehrter Herr ") + name + ",")
            .Binde(6, name)
            .Binde(7, eins(VORNAMEN))
            .Binde(8, Format("%s %u%s", eins(STRASSEN).c_str(), 1 + zahl(250), zahl(6) == 0 ? "a" : ""))
            .Binde(9, "Deutschland")
            .Binde(10, Format("%.5u", 1067 + zahl(98000)))
            .Binde(11, eins(ORTE))
            .Binde(12, Format("0%u / %u-%u", 20 + zahl(9000), 10000 + zahl(900000), zahl(100)))
            .Binde(13, Format("01%u %u", 51 + zahl(29), 1000000 + zahl(9000000)))
            .Binde(14, Format("kundin%i@beispiel-mail.de", i + 1))
            .Binde(15, bemerkung)
            .Binde(16, Format("%.2u.%.2u.20%.2u", 1 + zahl(28), 1 + zahl(12), 10 + zahl(16)))
            .Binde(17, Format("%.2u.%.2u.19%.2u", 1 + zahl(28), 1 + zahl(12), 40 + zahl(60)));
        // A step that does not finish with SQLITE_DONE aborts the run, leaving the transaction
        // uncommitted.
        bench::Erwarten(einfuegen.Schritt(), SQLITE_DONE, "Aufbau");
        // Resets the statement so that the next row can bind and step it again.
        einfuegen.Zuruecksetzen();
    }
    // Only this commit makes the rows visible. If the process aborts earlier, nothing is written.
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
}

// Writes the same kinds of fields as the table rows, in the order listed in the header, with
// six-digit numbers instead of five and CRLF line ends.
void AdressDateiSchreiben(const std::string& pfad, int n, unsigned seed) {
    // The default seed differs from the one AdressenErzeugen uses, so the file does not repeat the
    // table's rows.
    std::mt19937 zufall(seed);
    auto zahl = [&](unsigned bis) { return static_cast<unsigned>(zufall() % bis); };
    auto eins = [&](const std::vector<std::string> &aus) -> const std::string & {
        return aus[zufall() % aus.size()];
    };
    // Binary mode keeps the explicit "\r\n" unchanged on every platform, and the stream truncates
    // an existing file.
    std::ofstream datei(pfad, std::ios::binary);
    for (int i = 0; i < n; ++i) {
        const bool frau = zahl(5) != 0;
        const std::string &name = eins(NACHNAMEN);
        // Surname appears twice: inside the letter salutation and as its own field, both taken
        // from the same single draw.
        datei << Format("%.6i", i + 1) << ';' << eins(GRUPPEN) << ';' << (frau ? "Frau" : "Herr") << ';'
              << (frau ? "Sehr geehrte Frau " : "Sehr geehrter Herr ") << name << ';' << name << ';'
              << eins(VORNAMEN) << ';'
              << Format("%s %u%s", eins(STRASSEN).c_str(), 1 + zahl(250), zahl(6) == 0 ? "a" : "") << ';'
              << Format("%.5u", 1067 + zahl(98000)) << ';' << eins(ORTE) << ';'
              << Format("0%u / %u-%u", 20 + zahl(9000), 10000 + zahl(900000), zahl(100)) << ';'
              << Format("kundin%i@beispiel-mail.de", i + 1) << ';'
              << Format("%.2u.%.2u.19%.2u", 1 + zahl(28), 1 + zahl(12), 40 + zahl(60)) << "\r\n";
    }
}

// Caches a generated database under the temp directory, keyed by kennung.
void DatenbankEinmalAnlegen(const std::string& name, const std::string& kennung, const std::function<void()>& erzeugen) {
    const auto verzeichnis = std::filesystem::temp_directory_path() / name;
    std::string vorhanden;
    // Reads only the first line of the marker. The stream is a temporary, so the file is closed
    // again at once.
    std::getline(std::ifstream(verzeichnis / "fertig"), vorhanden);
    // Closes the current connection before the directory may be deleted, so no open file is
    // removed under a live connection.
    ZEP_sqlite_close();
    // On a key mismatch the whole directory, including any extra files, is wiped and recreated.
    if (vorhanden != kennung) {
        std::filesystem::remove_all(verzeichnis);
        std::filesystem::create_directories(verzeichnis);
    }
    // Changing the working directory makes the relative "lumora.crm" resolve here. Later relative
    // paths in the process also resolve here.
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    // The marker is written only after erzeugen returns. A fill that aborts leaves no marker, so
    // the next run rebuilds.
    if (vorhanden != kennung) {
        erzeugen();
        std::ofstream(verzeichnis / "fertig") << kennung << "\n";
    }
}

void AdressDatenbankOeffnen(const std::string& name, int n) {
    // The key includes n, so a different count rebuilds the data set. The fill uses
    // AdressenErzeugen's default seed.
    DatenbankEinmalAnlegen(name, Format("%i Adressen v1", n), [n] { AdressenErzeugen(n); });
}

} // namespace lumora::bench
