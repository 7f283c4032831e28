// Writes a data directory as a busy studio would have it, for measuring the start of the
// program: 100 000 addresses, 50 000 articles and 100 000 cash bookings with realistic texts
// (German names and places with umlauts, streets, phone numbers, remarks).
//   lumora_testdaten <verzeichnis>
#include "data/datenbank.h"
#include "data/schema.h"
#include "base/textformen.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

using namespace lumora;

namespace {

const char* const kNachnamen[] = {"Müller",  "Schmidt",    "Schneider", "Fischer", "Weber",   "Meyer",   "Wagner",
                                  "Becker",  "Schulz",     "Hoffmann",  "Schäfer", "Koch",    "Bauer",   "Richter",
                                  "Klein",   "Wolf",       "Schröder",  "Neumann", "Schwarz", "Zimmermann",
                                  "Braun",   "Krüger",     "Hofmann",   "Hartmann", "Lange",  "Schmitt", "Werner",
                                  "Köhler",  "Özdemir",    "Jäger",     "Größer",  "Weiß"};
const char* const kVornamen[] = {"Anna",  "Jürgen", "Sabine", "Björn", "Ursula", "Jörg",  "Käthe",  "Lena",
                                 "Sören", "Maria",  "Günter", "Petra", "Hüseyin", "Chloé", "Dörte", "Renée"};
const char* const kStrassen[] = {"Hauptstraße", "Bahnhofstraße", "Schulstraße", "Gartenstraße", "Lindenallee",
                                 "Am Mühlbach", "Königsberger Straße", "Friedrich-Ebert-Straße", "Rosenweg",
                                 "Zur Sägemühle"};
const char* const kOrte[] = {"Köln",      "München",  "Düsseldorf", "Lübeck",  "Würzburg", "Göttingen",
                             "Nürnberg",  "Münster",  "Osnabrück",  "Saarbrücken", "Fürth", "Tübingen"};
// The empty last entry leaves about one address in five without a remark.
const char* const kBemerkungen[] = {"Empfindliche Haut, keine Duftstoffe verwenden.",
                                    "Kommt meist dienstags nach der Arbeit; bitte an Terminerinnerung denken.",
                                    "Allergie gegen Nüsse und Latex – vor jeder Behandlung nachfragen.",
                                    "Gutschein zum Geburtstag erhalten, möchte Wimpernfärben ausprobieren.", ""};

// Picks z() % N, with N taken from the array's own size, so entries can be added without changing
// a count. For example, with the 12 places in kOrte, z() = 25 gives index 1.
template <class T, std::size_t N> const T& eins(const T (&feld)[N], std::mt19937& z) { return feld[z() % N]; }

// A row that cannot be written ends the run: half a data set measures nothing.
void Einfuegen(Anweisung& anweisung) {
    // Any result other than SQLITE_DONE ends the run with code 1. std::exit skips the destructors
    // of main's locals, so the transaction is never committed.
    if (anweisung.Schritt() != SQLITE_DONE) {
        std::fprintf(stderr, "lumora_testdaten: eine Zeile konnte nicht geschrieben werden.\n");
        std::exit(1);
    }
    // Resetting lets the same prepared statement take the next row's values.
    anweisung.Zuruecksetzen();
}

} // namespace

int main(int argc, char* argv[]) {
    // Code 2 for a wrong call keeps it apart from code 1 for a failed write or commit.
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: lumora_testdaten <verzeichnis>\n");
        return 2;
    }
    const std::filesystem::path verzeichnis = argv[1];
    // Whatever the directory held is deleted, so every run starts from an empty one.
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    // Changing into the directory makes the relative name lumora.crm land inside it.
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    // The fixed seed yields identical data on every run, so start times stay comparable.
    std::mt19937 z(2026);
    // One transaction wraps all 250 000 rows and is committed only at the end.
    Transaktion t(dBase);
    Anweisung kunde(dBase, "INSERT INTO tblKunde (Art,Nummer,Gruppe,Anrede,Firma,FirmaZusatz,Strasse,PLZ,Ort,Telefon,"
                           "Mobil,E_Mail,Bemerkung,E_Kontakt,Feld1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);");
    for (int i = 0; i < 100000; ++i) {
        const std::string name = eins(kNachnamen, z), vorname = eins(kVornamen, z);
        // The modulo tests run in order: i = 0 and i = 77 give "Lieferant", since 11 is tested
        // before 7, and i = 7 gives "Interessent". Days run from 1 to 28, so every generated date
        // exists.
        kunde.Binde(1, i % 11 == 0 ? "Lieferant" : i % 7 == 0 ? "Interessent" : "Kunde")
            .Binde(2, Format("%.5i", i + 1))
            .Binde(3, i % 5 == 0 ? "Stammkundin" : i % 5 == 1 ? "Neukundin" : "Laufkundschaft")
            .Binde(4, i % 3 == 0 ? "Herr" : "Frau")
            .Binde(5, name)
            .Binde(6, vorname)
            .Binde(7, Format("%s %i", eins(kStrassen, z), 1 + static_cast<int>(z() % 180)))
            .Binde(8, Format("%.5i", 10000 + static_cast<int>(z() % 89999)))
            .Binde(9, eins(kOrte, z))
            .Binde(10, Format("0%i %i", 200 + static_cast<int>(z() % 799), 100000 + static_cast<int>(z() % 899999)))
            .Binde(11, Format("0151 %i", 1000000 + static_cast<int>(z() % 8999999)))
            .Binde(12, Format("%s.%s@beispiel-mail.de", vorname.c_str(), name.c_str()))
            .Binde(13, eins(kBemerkungen, z))
            .Binde(14, Format("%.2i.%.2i.20%.2i", 1 + static_cast<int>(z() % 28), 1 + static_cast<int>(z() % 12),
                              10 + static_cast<int>(z() % 16)))
            .Binde(15, Format("%.2i.%.2i.19%.2i", 1 + static_cast<int>(z() % 28), 1 + static_cast<int>(z() % 12),
                              40 + static_cast<int>(z() % 60)));
        Einfuegen(kunde);
    }
    static const char* const produkte[] = {"Feuchtigkeitscreme mit Hyaluron", "Augenpflege-Gel Kühlend",
                                           "Nagellack Rosé Glanz",            "Wimperntusche Volumen Schwarz",
                                           "Gesichtsmaske Heilerde",          "Handbalsam Sheabutter"};
    static const char* const gruppen[] = {"Pflege", "Make-up", "Nägel", "Wimpern & Brauen", "Körper", "Zubehör"};
    // Unit, stock flag, the gross/net text and VAT are constants inside the SQL, so only eleven
    // values are bound.
    Anweisung artikel(dBase, "INSERT INTO tblArtikel (Nummer,Gruppe,Art,Bezeichnung,Einheit,Lagerartikel,EK,VK_MwSt,"
                             "MwSt,VK1,VK2,VK3,Bestand,Verkauft,Hersteller) VALUES (?,?,?,?,'Stück','1',?,"
                             "'zuzügl. MwSt. (Netto)','19.00',?,?,?,?,?,?);");
    for (int i = 0; i < 50000; ++i) {
        // ek is in cents, from 100 to 4099. For ek = 1250 the prices are EK 12.50, VK1 25.00, VK2
        // 22.50 and VK3 20.00.
        const int ek = 100 + static_cast<int>(z() % 4000);
        artikel.Binde(1, Format("A-%.6i", i + 1))
            .Binde(2, eins(gruppen, z))
            .Binde(3, i % 10 == 0 ? "Lohn" : "Material")
            .Binde(4, Format("%s %i ml", eins(produkte, z), 15 + static_cast<int>(z() % 200)))
            .Binde(5, Format("%.2f", ek / 100.0))
            .Binde(6, Format("%.2f", ek * 2 / 100.0))
            .Binde(7, Format("%.2f", ek * 1.8 / 100.0))
            .Binde(8, Format("%.2f", ek * 1.6 / 100.0))
            .Binde(9, Format("%.2f", static_cast<double>(z() % 60)))
            .Binde(10, Format("%.2f", static_cast<double>(z() % 300)))
            .Binde(11, i % 2 ? "Dr. Hautschön GmbH" : "Naturkosmetik Süd");
        Einfuegen(artikel);
    }
    // "Einnahme" appears twice, so about two bookings in five are income.
    static const char* const buchungen[] = {"Einnahme", "Ausgabe", "Einnahme", "Einlage", "Entnahme"};
    Anweisung kasse(dBase, "INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                           "Betragbrutto,MwSt,MwSt_Betrag,Bestand,Sort_Datum) VALUES (?,?,?,?,'1000','8400',?,'19.00',?,"
                           "'0.00',?);");
    for (int i = 0; i < 100000; ++i) {
        // Each block of 10 000 bookings belongs to one year, from 2016 to 2025. For i = 23456 the
        // year is 2018 and the receipt number is 3457.
        const int jahr = 2016 + i / 10000, monat = 1 + static_cast<int>(z() % 12), tag = 1 + static_cast<int>(z() % 28);
        // Gross amounts run from 5.00 to 204.99; the VAT share is brutto·19/119, so 119.00 gives
        // 19.00.
        const double brutto = static_cast<double>(500 + z() % 20000) / 100.0;
        kasse.Binde(1, eins(buchungen, z))
            .Binde(2, Format("%.4i", i % 10000 + 1))
            .Binde(3, Format("Behandlung %s, %s", eins(kNachnamen, z), eins(kOrte, z)))
            .Binde(4, Format("%.2i.%.2i.%.4i", tag, monat, jahr))
            .Binde(5, Format("%.2f", brutto))
            .Binde(6, Format("%.2f", brutto * 19 / 119))
            .Binde(7, Format("%.4i%.2i%.2i", jahr, monat, tag));
        // Sort_Datum is written as YYYYMMDD, so sorting its text orders the bookings by date.
        Einfuegen(kasse);
    }
    // A failed commit returns 1 without the summary line.
    if (t.Commit() != 0)
        return 1;
    ZEP_sqlite_close();
    std::printf("%s: 100 000 Adressen, 50 000 Artikel, 100 000 Kassenbuchungen\n", verzeichnis.c_str());
    return 0;
}
