// Sales documents measured against the bare SQLite work they stand on, both in turn in every
// iteration so that load on the shared machine hits both alike:
// - saving a new invoice of 100 positions (VorgangSpeichern: numbering, header, positions with
//   their stock bookings and movements, turnover, last contact, cash book) against one
//   transaction doing the same SQLite work bare (range maximum, header, 100 positions, stock
//   bookings and movements, turnover, last contact) with prepared statements, in a studio's
//   database of 20 000 documents;
// - the tree's "Alle Vorgänge in d. Jahr" list at 1 000 000 documents against its SELECT
//   stepped bare, every column read as text. That data set is generated once into the temp
//   directory and kept (the generator is deterministic), so the short run stays quick.
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "data/sqlfunktionen.h"
#include "documents/vorgang.h"
#include "settings/einstellungen.h"
#include "settings/nummernkreise.h"

#include "bare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace lumora;

namespace {

using Uhr = std::chrono::steady_clock;

// Surname pool with umlauts, ß and double names, so the stored text is not plain ASCII.
const std::vector<std::string> NACHNAMEN = {"Müller",  "Schäfer",        "Böhm",        "Krüger",   "Hoffmann-Weißenfels",
                                            "Jäger",   "Lößner",         "Köhler",      "Größmann", "Schröder",
                                            "Fröhlich", "Schulze-Bödeker", "Nußbaum",    "Weber",    "Dürrschmidt"};
const std::vector<std::string> VORNAMEN = {"Anna-Lena", "Jürgen", "Björn",  "Käthe", "Sören",
                                           "Bärbel",    "Günther", "Dörte", "Zoë",   "Marie-Luise"};
const std::vector<std::string> STRASSEN = {"Königsallee 12", "Schönhauser Allee 140a", "Friedrich-Ebert-Straße 7",
                                           "Mühlenweg 3", "Oberer Schloßgarten 21", "Rüdesheimer Straße 58"};
const std::vector<std::string> ORTE = {"80331 München", "50667 Köln", "40213 Düsseldorf", "72070 Tübingen",
                                       "37073 Göttingen", "79539 Lörrach"};
// "Rechnung" fills four of the nine slots, so about four documents in nine are invoices.
const std::vector<std::string> ARTEN = {"Rechnung", "Rechnung", "Rechnung", "Rechnung", "Angebot",
                                        "Lieferschein", "Auftragsbestätigung", "Gutschrift", "STORNO-RE"};
// "Bar" fills two of the six slots. vorgaengeAnlegen marks every document whose payment is not
// "Rechnung" as paid.
const std::vector<std::string> ZAHLUNGEN = {"Bar", "Bar", "EC-Karte", "Rechnung", "Kreditkarte", "PayPal"};
const std::vector<std::string> STATUS = {"abgeschlossen", "abgeschlossen", "in Bearbeitung", "nicht begonnen"};
// The empty entry leaves some documents without a description.
const std::vector<std::string> BEZEICHNUNGEN = {
    "Gesichtsbehandlung Hyaluron Deluxe", "Pediküre mit Lack", "Wimpernverlängerung Auffüllen",
    "Gutschein Wellness-Tag", "Augenbrauen zupfen und färben", "Maniküre französisch", ""};
const std::vector<std::string> PRODUKTE = {
    "Gesichtscreme Rosé 50 ml", "Reinigungsschaum für empfindliche Haut", "Serum Hyaluron – Nachfüllpackung",
    "Körperöl Mandelblüte", "Nagellack Bordeaux Nr. 12", "Fußbalsam mit Urea 10 %", "Augen-Make-up-Entferner"};

// One generator with a fixed seed serves every generator in this file. The data it produces
// therefore depends on the order of the calls that draw from it.
std::mt19937& zufall() {
    static std::mt19937 z(20261212);
    return z;
}
// Picks an element by taking the random number modulo the size, so the vector must not be empty.
const std::string& eins(const std::vector<std::string>& aus) { return aus[zufall()() % aus.size()]; }

// Gives the template of the number range for the short code, or an empty string when VorgangsKreis
// finds no range. speicherDatenbank passes it to NummernkreiseSetzen.
std::string vorlage(const std::string& kurz) {
    const auto k = VorgangsKreis(kurz);
    return k ? *NummernkreisVon(*k).vorlage : std::string();
}

// Customers and articles of a studio.
void stammdatenAnlegen(int kunden, int artikel) {
    // Each customer is stored as 'Kunde' with an empty country, 'Volle' VAT and price list 1.
    Anweisung k(dBase, "INSERT INTO tblKunde (Art,Nummer,Anrede,Firma,FirmaZusatz,Strasse,PLZ,Ort,Land,MwSt,VK) "
                       "VALUES ('Kunde',?,?,?,?,?,?,?,'','Volle','1');");
    // Customer numbers are 10000 + i written with five digits, so i = 1 gives "10001". Every fifth
    // customer (i % 5 == 0) is "Herr".
    for (int i = 1; i <= kunden; ++i) {
        const std::string& ort = eins(ORTE);
        // The PLZ is the first five characters of the town entry and Ort is the rest after the
        // space: "80331 München" gives "80331" and "München".
        k.Binde(1, Format("%.5i", 10000 + i))
            .Binde(2, i % 5 ? "Frau" : "Herr")
            .Binde(3, eins(NACHNAMEN))
            .Binde(4, eins(VORNAMEN))
            .Binde(5, eins(STRASSEN))
            .Binde(6, ort.substr(0, 5))
            .Binde(7, ort.substr(6));
        bench::Erwarten(k.Schritt(), SQLITE_DONE, "Aufbau");
        k.Zuruecksetzen();
    }
    // Every article starts with a stock of 500.00 and 0.00 sold.
    Anweisung a(dBase, "INSERT INTO tblArtikel (Nummer,Art,Bezeichnung,Lagerartikel,EK,VK1,Bestand,Verkauft) VALUES "
                       "(?,?,?,?,?,?,'500.00','0.00');");
    for (int i = 1; i <= artikel; ++i) {
        // Every fourth article (i % 4 == 0) is "Lohn" and not a stock article. EK runs from "2.50"
        // to "31.50" and VK1 from "5.90" to "64.90".
        a.Binde(1, Format("PF-%.5i", i))
            .Binde(2, i % 4 ? "Material" : "Lohn")
            .Binde(3, eins(PRODUKTE))
            .Binde(4, i % 4 ? "1" : "0")
            .Binde(5, Format("%u.50", static_cast<unsigned>(2 + zufall()() % 30)))
            .Binde(6, Format("%u.90", static_cast<unsigned>(5 + zufall()() % 60)));
        bench::Erwarten(a.Schritt(), SQLITE_DONE, "Aufbau");
        a.Zuruecksetzen();
    }
}

// Documents as the editor stores them; the year given or spread over 2020-2025.
void vorgaengeAnlegen(int anzahl, int kunden, int jahr, int positionenJe) {
    // Several columns are written as fixed values in the SQL, and 26 are bound below.
    Anweisung r(dBase, "INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Zahlungsweise,Bezeichnung,Gegenkonto,Status,"
                       "Mitarbeiter,Monteur,Bezahlt,Bez_Datum,Zahlung,Rest,Rest_SKonto,KB_Konto,Netto,Brutto,MwSt1,"
                       "MwSt2,Lohnkosten,Material,Fusstext,Interne_Bermerkung,AuftragsNr,KundenNr,Kunde,Sort_Datum,"
                       "Erstelltvom,Feld2) VALUES (?,?,?,?,?,?,'',?,?,'',?,?,?,?,'0',?,?,?,?,'0.00',?,?,?,?,?,?,?,?,?,?);");
    Anweisung p(dBase, "INSERT INTO tblPosition (ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,"
                       "GesamtNetto,Rabatt,MwSt,MwStpro,AT_Steuer,Vorgangsart,Vorgangsdatum,Lagerartikel,Feld2) VALUES "
                       "(?,?,?,?,?,?,'St',?,?,'0.00',?,'19.00','',?,?,?,'4.50');");
    for (int i = 1; i <= anzahl; ++i) {
        // The customer is picked from 1..kunden, so kunden must be positive and the customers must
        // have been inserted first into an empty table.
        const int id_k = 1 + static_cast<int>(zufall()() % static_cast<unsigned>(kunden));
        const std::string& art = eins(ARTEN);
        // With jahr 0 each document gets a year from 2020 to 2025.
        const int j = jahr ? jahr : 2020 + static_cast<int>(zufall()() % 6);
        // Days stop at 28, so every month gets a valid date.
        const int tag = 1 + static_cast<int>(zufall()() % 28), monat = 1 + static_cast<int>(zufall()() % 12);
        // For example tag 5, monat 3 and j 2025 give "05.03.2025", and binding 24 stores the sort
        // date "20250305".
        const std::string datum = Format("%.2i.%.2i.%.4i", tag, monat, j);
        // zufall()() % 40000 / 100.0 lies between 0.00 and 399.99, so netto lies between 5.00 and
        // 404.99. Gross is netto * 1.19.
        const double netto = 5.0 + (zufall()() % 40000) / 100.0;
        const std::string& zahlung = eins(ZAHLUNGEN);
        const bool bezahlt = zahlung != "Rechnung";
        const std::string name = eins(NACHNAMEN), vorname = eins(VORNAMEN);
        // A paid document records the gross amount as its payment and 0 as the rest. An unpaid one
        // ("Rechnung") records 0 as payment and the gross amount as the rest. The account is 1000
        // for cash and 1200 otherwise.
        r.Binde(1, std::to_string(id_k))
            .Binde(2, art)
            .Binde(3, Format("RE-%.5i", i))
            .Binde(4, datum)
            .Binde(5, zahlung)
            .Binde(6, eins(BEZEICHNUNGEN))
            .Binde(7, eins(STATUS))
            .Binde(8, "Anna Weiß")
            .Binde(9, bezahlt ? "1" : "")
            .Binde(10, bezahlt ? datum : "")
            .Binde(11, GeldText(bezahlt ? netto * 1.19 : 0.0))
            .Binde(12, GeldText(bezahlt ? 0.0 : netto * 1.19))
            .Binde(13, zahlung == "Bar" ? "1000" : "1200")
            .Binde(14, GeldText(netto))
            .Binde(15, GeldText(netto * 1.19))
            .Binde(16, GeldText(netto * 0.19))
            .Binde(17, GeldText(netto / 2))
            .Binde(18, GeldText(netto / 2))
            .Binde(19, "Vielen Dank für Ihren Besuch! Zahlbar sofort ohne Abzug.")
            .Binde(20, i % 11 ? "" : "Kundin möchte Termin im nächsten Monat")
            .Binde(21, datum)
            .Binde(22, Format("%.5i", 10000 + id_k))
            .Binde(23, name)
            .Binde(24, Format("%.4i%.2i%.2i", j, monat, tag))
            .Binde(25, "000 - Administrator")
            .Binde(26, (i % 5 ? "Frau\n" : "Herr\n") + vorname + " " + name + "\n" + eins(STRASSEN) + "\n" + eins(ORTE));
        // Each statement is reset after its step so the same prepared statement can be bound again
        // for the next row.
        bench::Erwarten(r.Schritt(), SQLITE_DONE, "Aufbau");
        r.Zuruecksetzen();
        // Read straight after the header's step, so the positions point to the document just
        // inserted.
        const std::string id_r = std::to_string(LetzteEinfuegeId());
        // positionenJe 0 inserts headers only, which is how the list data set is built.
        for (int n = 0; n < positionenJe; ++n) {
            // ID_A and ArtikelNr are drawn separately from 1..200, so a position's article number
            // need not match its article id.
            p.Binde(1, id_r)
                .Binde(2, std::to_string(1 + zufall()() % 200))
                .Binde(3, "Material")
                .Binde(4, Format("PF-%.5u", static_cast<unsigned>(1 + zufall()() % 200)))
                .Binde(5, eins(PRODUKTE))
                .Binde(6, "1.00")
                .Binde(7, "12.90")
                .Binde(8, "12.90")
                .Binde(9, "2.45")
                .Binde(10, art)
                .Binde(11, datum)
                .Binde(12, "1");
            bench::Erwarten(p.Schritt(), SQLITE_DONE, "Aufbau");
            p.Zuruecksetzen();
        }
    }
}

// With neu set, the directory is wiped and created again. In both cases the working directory
// moves into it before OpenDatabase.
void verzeichnisOeffnen(const std::filesystem::path& verzeichnis, bool neu) {
    ZEP_sqlite_close();
    if (neu) {
        std::filesystem::remove_all(verzeichnis);
        std::filesystem::create_directories(verzeichnis);
    }
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
}

// ---- Saving a document of 100 positions -------------------------------------------------------

constexpr int POSITIONEN = 100;

// Builds the database once per process: standard settings, number ranges, a wiped directory, the
// options file written there, and in one transaction 2000 customers, 200 articles and 20 000
// documents of five positions each.
void speicherDatenbank() {
    static bool offen = false;
    if (offen)
        return;
    Einstellungen = EinstellungenStandard();
    NummernkreiseSetzen(vorlage);
    verzeichnisOeffnen(std::filesystem::temp_directory_path() / "lumora_vorgang_bench_speichern", true);
    SaveEinstellungFile(OPTIONEN_DATEI);
    Transaktion t(dBase);
    stammdatenAnlegen(2000, 200);
    vorgaengeAnlegen(20000, 2000, 0, 5);
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    offen = true;
}

// A new invoice of 100 positions on a random customer. The positions are computed through
// PositionBerechnen with 'Volle' VAT and use prices written with a decimal comma.
Vorgang neuerVorgang() {
    Vorgang v;
    v.ID_K = 1 + static_cast<int>(zufall()() % 2000);
    v.Art = "Rechnung";
    v.Datum = "05.03.2025";
    v.Nummer = "RE-00001";
    v.Zahlungsweise = "Rechnung";
    v.Status = "nicht begonnen";
    v.Zahlung = "0,00";
    v.Mitarbeiter = "Anna Weiß";
    v.AuftragsNr = v.Datum;
    v.Fusstext = "Vielen Dank für Ihren Besuch! Zahlbar innerhalb von 14 Tagen ohne Abzug.";
    for (int i = 0; i < POSITIONEN; ++i) {
        PositionsEingabe e;
        // i runs from 0 to 99, so only articles 1..100 are used. Every fourth of them is "Lohn"
        // and not a stock article.
        const int id_a = 1 + i % 200;
        e.artikel.ID_A = std::to_string(id_a);
        e.artikel.Art = id_a % 4 ? "Material" : "Lohn";
        e.artikel.ArtikelNr = Format("PF-%.5i", id_a);
        e.artikel.Bezeichnung = PRODUKTE[static_cast<std::size_t>(i) % PRODUKTE.size()];
        // Quantity cycles 1, 2, 3. Every seventh position (i % 7 == 0) has a 10 discount and every
        // fifth has 7,00 VAT instead of 19,00.
        e.artikel.Menge = Format("%i", 1 + i % 3);
        e.artikel.Einheit = "St";
        e.artikel.Preis = Format("%i,90", 5 + i % 60);
        e.artikel.Rabatt = i % 7 ? "0" : "10";
        e.artikel.MwSt = i % 5 ? "19,00" : "7,00";
        e.artikel.EK = "4,50";
        e.artikel.Lagerartikel = id_a % 4 != 0;
        v.positionen.push_back(PositionBerechnen(e, "Volle"));
    }
    return v;
}

// The same SQLite work done bare, with prepared statements and values already in the stored form:
// in one exclusive transaction the range maximum of the year, the header, 100 positions, the
// stock booking and movement row of every stock position, the address's turnover read and
// written, its last contact.
void schritt(sqlite3_stmt* s) {
    // The result of the step is not read. The reset lets the statement be bound and stepped again
    // for the next position.
    sqlite3_step(s);
    sqlite3_reset(s);
}

// Order of the work: number maximum, header, then for each position its row, the article update
// and for stock articles a movement row, then the turnover read, the two customer updates and the
// commit, all inside one exclusive transaction.
void bareSpeichern(const Vorgang& v) {
    sqlite3_exec(dBase, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    // Sets the invoice range's number to the larger of the highest NurNr among 2025 invoices and
    // cancellations and the stored Nr, where the stored Nr only counts if its date is in 2025.
    sqlite3_exec(dBase,
                 "UPDATE tblVorgangsMaxNr SET Datum='05.03.2025', Nr=MAX(IFNULL((SELECT MAX(ABS(NurNr)) FROM tblRechnung "
                 "WHERE (Art LIKE '%Rechnung' OR Art == 'STORNO-RE') AND Datum LIKE '%.2025'),0),CASE WHEN Datum LIKE "
                 "'%.2025' THEN ABS(Nr) ELSE 0 END) WHERE VorgangsArt=='Rechnung';",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* kopf = nullptr;
    sqlite3_prepare_v2(dBase,
                       "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Zahlungsweise,Bezeichnung,Gegenkonto,Status,"
                       "Mitarbeiter,Monteur,Bezahlt,Bez_Datum,Zahlung,Rest,Rest_SKonto,KB_Konto,Netto,Brutto,AT_Steuer,"
                       "MwSt1,MwSt2,DL_Posten,Rabatt,Lohnkosten,Material,Kopftext,Fusstext,Interne_Bermerkung,AuftragsNr,"
                       "Mahnung1,Mahnung2,KundenNr,Kunde,Sort_Datum,Erstelltvom,Feld1,Feld2,Feld3,Feld4,Feld5,NurNr,"
                       "F_Kennzeichen,F_Kmstand,F_Fahrzeug) VALUES (NULL,?,?,?,?,?,?,'',?,?,'','','','0.00','1234.56','0',"
                       "'1200','1037.44','1234.56','','197.12','0.00','','','100.00','937.44','',?,'',?,'','','10001',"
                       "'Schäfer','20250305','000 - Administrator','',?,'','','','1','','','');",
                       -1, &kopf, nullptr);
    int i = 1;
    // Eleven entries for the eleven placeholders. The first entry only fills the slot, because
    // ID_K is bound as an integer. SQLITE_STATIC is enough here because v stays alive until the
    // statement is finalized.
    for (const std::string* w : {&v.Art, &v.Art, &v.Nummer, &v.Datum, &v.Zahlungsweise, &v.Bezeichnung, &v.Status,
                                 &v.Mitarbeiter, &v.Fusstext, &v.AuftragsNr, &v.Fusstext}) {
        if (i == 1)
            sqlite3_bind_int(kopf, i++, v.ID_K);
        else
            sqlite3_bind_text(kopf, i++, w->c_str(), static_cast<int>(w->size()), SQLITE_STATIC);
    }
    sqlite3_step(kopf);
    sqlite3_finalize(kopf);
    // The id of the header just inserted, used as the positions' ID_R.
    const std::string id_r = std::to_string(sqlite3_last_insert_rowid(dBase));
    sqlite3_stmt* pos = nullptr;
    sqlite3_prepare_v2(dBase,
                       "INSERT INTO tblPosition (ID_P,ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,"
                       "GesamtNetto,Rabatt,MwSt,MwStpro,AT_Steuer,Vorgangsart,Vorgangsdatum,Lagerartikel,Feld2,Feld1,"
                       "Feld3,Feld4,Feld5) VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?,?,?,'','','','');",
                       -1, &pos, nullptr);
    sqlite3_stmt* lager = nullptr;
    sqlite3_prepare_v2(dBase,
                       "UPDATE tblArtikel SET Verkauft =(Verkauft+(?1)), Bestand =(SELECT CASE  WHEN Lagerartikel=='1' "
                       "THEN Bestand-(?1) ELSE 0 END) WHERE ID_A ==?2 AND Art!='Text';",
                       -1, &lager, nullptr);
    sqlite3_stmt* bewegung = nullptr;
    sqlite3_prepare_v2(dBase,
                       "INSERT INTO tblLager (ID_L,ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Menge,Einheit,Preis,MwStpro,"
                       "Vorgangsart,Datum,LieferMenge,Lagerartikel,Aktl_Bestand,Sort_Datum,Feld1,Feld2) VALUES "
                       "(NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,'','20250305','RE-00001','Schäfer');",
                       -1, &bewegung, nullptr);
    for (const Position& anzeige : v.positionen) {
        // p is a local of each pass, so its strings are bound with SQLITE_TRANSIENT and copied by
        // SQLite.
        const Position p = PositionZumSpeichern(anzeige);
        int k = 1;
        // Sixteen values: the quantity goes into Abb_Einheit and EK into Feld2.
        for (const std::string* w : {&id_r, &p.ID_A, &p.Art, &p.ArtikelNr, &p.Bezeichnung, &p.Menge, &p.Einheit, &p.VK1,
                                     &p.GesamtNetto, &p.Rabatt, &p.MwSt, &p.MwStpro, &v.Art, &v.Datum, &p.Lagerartikel,
                                     &p.EK})
            sqlite3_bind_text(pos, k++, w->c_str(), static_cast<int>(w->size()), SQLITE_TRANSIENT);
        schritt(pos);
        // ?1 (the quantity) appears twice in the UPDATE and ?2 is the article id. The update runs
        // for every position, and the CASE sets Bestand to 0 for non-stock articles.
        sqlite3_bind_text(lager, 1, p.Menge.c_str(), static_cast<int>(p.Menge.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(lager, 2, p.ID_A.c_str(), static_cast<int>(p.ID_A.size()), SQLITE_TRANSIENT);
        schritt(lager);
        // Only stock positions get a movement row.
        if (p.Lagerartikel != "1")
            continue;
        k = 1;
        // The quantity is bound twice, as Menge and as LieferMenge.
        for (const std::string* w : {&id_r, &p.ID_A, &p.Art, &p.ArtikelNr, &p.Bezeichnung, &p.Menge, &p.Einheit, &p.VK1,
                                     &p.MwStpro, &v.Art, &v.Datum, &p.Menge, &p.Lagerartikel})
            sqlite3_bind_text(bewegung, k++, w->c_str(), static_cast<int>(w->size()), SQLITE_TRANSIENT);
        schritt(bewegung);
    }
    sqlite3_finalize(pos);
    sqlite3_finalize(lager);
    sqlite3_finalize(bewegung);
    const std::string id_k = std::to_string(v.ID_K);
    sqlite3_stmt* umsatz = nullptr;
    // Reads the gross amount of every invoice of the address, plus warranty invoices that refer to
    // it through Feld2. The values are only touched, and a fixed turnover is written afterwards.
    sqlite3_prepare_v2(dBase,
                       "SELECT Brutto FROM tblRechnung WHERE ID_K==?1 AND Art!='Garantie-Rechnung' AND Art LIKE "
                       "'%Rechnung' UNION ALL SELECT Brutto FROM tblRechnung WHERE Art=='Garantie-Rechnung' AND "
                       "Feld2==?1;",
                       -1, &umsatz, nullptr);
    sqlite3_bind_text(umsatz, 1, id_k.c_str(), static_cast<int>(id_k.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(umsatz) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(umsatz, 0));
    sqlite3_finalize(umsatz);
    sqlite3_exec(dBase, ("UPDATE tblKunde SET Umsatz='1234.56' WHERE ID_K==" + id_k + ";").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(dBase, ("UPDATE tblKunde SET L_Kontakt='13.12.2026' WHERE ID_K==" + id_k + ";").c_str(), nullptr,
                 nullptr, nullptr);
    sqlite3_exec(dBase, "COMMIT;", nullptr, nullptr, nullptr);
}

// Each iteration builds and copies the document outside the timing, then saves the copy bare and
// the original through VorgangSpeichern, so every iteration adds two invoices to the database. A
// result of 0 or less counts as a failure and marks the run as failed.
void BM_VorgangSpeichernGegenSqlite(benchmark::State& state) {
    speicherDatenbank();
    std::chrono::duration<double, std::milli> programm{}, sqlite{};
    int fehler = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Vorgang v = neuerVorgang();
        const Vorgang bare = v;
        state.ResumeTiming();
        const auto start = Uhr::now();
        bareSpeichern(bare);
        const auto mitte = Uhr::now();
        if (VorgangSpeichern(v, VORGANG_NEU) <= 0)
            ++fehler;
        const auto ende = Uhr::now();
        sqlite += mitte - start;
        programm += ende - mitte;
    }
    if (fehler)
        state.SkipWithError("Ein Vorgang wurde nicht gespeichert.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Speichern_ms"] = programm.count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    // Faktor is the program's total time divided by the bare total time.
    state.counters["Faktor"] = programm.count() / sqlite.count();
}
BENCHMARK(BM_VorgangSpeichernGegenSqlite)->Unit(benchmark::kMillisecond);

// ---- The list of all documents of the year ------------------------------------------------------

constexpr int LISTE = 1000000;

// Builds the data set of 1 000 000 headers of the current year only when the "fertig" marker does
// not hold "<count> <year> v1". A missing marker reads as an empty string and so forces a rebuild.
// The marker is written only after the commit, and a new year also forces a rebuild.
void listenDatenbank() {
    static bool offen = false;
    if (offen)
        return;
    const int jahr = HeuteLokal().wYear;
    const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_vorgang_bench_liste";
    const std::string kennung = Format("%i %i v1", LISTE, jahr);
    std::string vorhanden;
    std::getline(std::ifstream(verzeichnis / "fertig"), vorhanden);
    if (vorhanden == kennung) {
        verzeichnisOeffnen(verzeichnis, false);
    } else {
        verzeichnisOeffnen(verzeichnis, true);
        Transaktion t(dBase);
        stammdatenAnlegen(20000, 200);
        vorgaengeAnlegen(LISTE, 20000, jahr, 0);
        bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
        std::ofstream(verzeichnis / "fertig") << kennung << "\n";
    }
    offen = true;
}

void BM_AlleVorgaengeGegenSqlite(benchmark::State& state) {
    listenDatenbank();
    // The same statement the list runs for "Alle Vorgänge in d. Jahr", dated today.
    const std::string sql = VorgangsBaumAbfrage("ZEITRAUM", "Alle Vorgänge in d. Jahr", HeuteLokal());
    ListGrid grid;
    VorgangsListeAnlegen(grid);
    // The sqlite3 shell reading the same rows, as a whole process writing them to /dev/null.
    std::string befehl = "sqlite3 lumora.crm \"";
    // Every double quote in the SQL becomes \" so the statement stays one quoted shell argument.
    for (char z : sql)
        befehl += z == '"' ? std::string("\\\"") : std::string(1, z);
    befehl += "\" > /dev/null";
    // The shell side runs only when a sqlite3 command is found. Otherwise its counters are left
    // out.
    const bool mitShell = std::system("command -v sqlite3 > /dev/null") == 0;
    // One untimed pass, so the first measured side does not pay for reading the file from disk.
    benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
    std::chrono::duration<double, std::milli> liste{}, sqlite{}, shell{};
    // Each iteration runs the bare stepping, then the list fill, then the shell process. The shell
    // time includes starting the process.
    for (auto _ : state) {
        const auto start = Uhr::now();
        benchmark::DoNotOptimize(bench::BareSchritte(dBase, sql));
        const auto mitte = Uhr::now();
        AddAllVorgaengeInListforTreeView(grid, "ZEITRAUM", "Alle Vorgänge in d. Jahr");
        benchmark::DoNotOptimize(grid.Zeilen());
        const auto ende = Uhr::now();
        if (mitShell)
            benchmark::DoNotOptimize(std::system(befehl.c_str()));
        const auto danach = Uhr::now();
        sqlite += mitte - start;
        liste += ende - mitte;
        shell += danach - ende;
    }
    // Every generated document is dated in the current year, so the list must show all 1 000 000.
    if (grid.Zeilen() != LISTE)
        state.SkipWithError("Die Liste hat nicht alle Vorgänge.");
    const double n = static_cast<double>(state.iterations());
    state.counters["Liste_ms"] = liste.count() / n;
    state.counters["SQLite_ms"] = sqlite.count() / n;
    state.counters["Faktor"] = liste.count() / sqlite.count();
    if (mitShell) {
        state.counters["Shell_ms"] = shell.count() / n;
        state.counters["Faktor_Shell"] = liste.count() / shell.count();
    }
}
BENCHMARK(BM_AlleVorgaengeGegenSqlite)->Unit(benchmark::kMillisecond);

} // namespace
