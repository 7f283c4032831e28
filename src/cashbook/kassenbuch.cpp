/*
 * Keeps the cash book in tblKassenbuch: bookings of income, expense, opening balance, withdrawal
 * and deposit, each with a stored running balance Bestand. Writes run through inTransaktion, and
 * every insert, update or delete calls bestaendeNachfuehren for each year it touches. That
 * function recomputes Bestand in the order Sort_Datum, Belegnummer, ID_KB. The window's state
 * lives in the global Kasse (year, list, form, loaded ID_KB) and the MyProg flags; the commands
 * change it and then notify the window through melden. Paid documents become one posting per VAT
 * rate, and a temporary table tblKD feeds the printed cash book and its sum rows.
 */
#include "cashbook/kassenbuch.h"

#include "base/benutzer.h"
#include "base/datensatzmodul.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "base/zahleingabe.h"
#include "data/datenbank.h"
#include "data/listenfuellen.h"
#include "data/netzwerk.h"
#include "settings/einstellungen.h"
#include "settings/nummernkreise.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace lumora {

// User messages shown through ZEPMBox by the save, print and delete commands below.
const char* const KB_MINUSBESTAND =
    "Mit der Eingabe dieses Beleges verursachen Sie einen Minusbestand im Kassenbuch!\nMinusbestände sind in einem "
    "Kassenbuch nicht erlaubt!\nDaher kann der Beleg nicht gespeichert werden.";
const char* const KB_ANFANGSBESTAND_DOPPELT =
    "Sie haben für das Jahr einen Anfangsbestand schon drin.\nSie dürfen für das Jahr nur einen Anfangsbestand "
    "eingeben!";
const char* const KB_JAHR_FEHLT =
    "Das angegebene Jahr existiert noch nicht im Kassenbuch. Daher kann diese Buchung in das Kassenbuch nicht "
    "übernommen werden.\nDies können Sie mit der Schaltfläche \"neues Jahr anlegen\" erstellen.";
const char* const KB_LOESCHEN_FRAGE = "Wollen Sie diese Buchung wirklich löschen?";
const char* const KB_ZEITRAUM_FALSCH = "Der von Ihnen gewählte Zeitraum liegt nicht im aktuellen Jahr!";
const char *const KB_ANFANGSBESTAENDE_MEHRERE =
    "Sie haben für das Jahr mehrere Anfangsbestände drin.\nSie dürfen für das Jahr nur einen Anfangsbestand "
    "eingeben!\n\nBitte lassen Sie den ersten Anfangsbestand drin, den Rest müssen Sie löschen!";
const char* const KB_BETRAG_UNGUELTIG = "Bitte geben Sie einen gültigen Betrag ein (nicht negativ)!";

// MyKasse carries the print mode KassendruckSort that KassenDruckLesen reads. Kasse is the
// window's state, which every command below reads and updates.
KASSENBUCH MyKasse;
KassenbuchAnsicht Kasse;

// This order differs from BVorlageArten: it starts with income and includes the opening balance.
const std::vector<std::string>& KassenbuchArten() {
    static const std::vector<std::string> arten = {KB_EINNAHME, KB_AUSGABE, KB_ANFANGSBESTAND, KB_ENTNAHME,
                                                   KB_EINLAGE};
    return arten;
}

namespace {


// The last voucher number taken, from the program's number ranges.
std::string& letzterBeleg() { return *NummernkreisVon(Kreis::Kassenbeleg).aktuell; }

// The sign rule of every balance, as SQL.
constexpr const char* VORZEICHEN_SUMME =
    "SUM((CASE WHEN Buchungsart=='Ausgabe' OR  Buchungsart=='Entnahme' THEN (0-Betragbrutto) ELSE Betragbrutto "
    "END))";

// Expense and withdrawal lower the balance; every other kind raises it, the opening balance
// included. This is the same rule that VORZEICHEN_SUMME applies in SQL.
bool zaehltNegativ(const std::string& art) { return art == KB_AUSGABE || art == KB_ENTNAHME; }



// A money text with decimal point, rounded to cents.
std::string geld(double betrag) { return GeldText(betrag); }

// The year of a date dd.mm.yyyy as "%.4i" (0000 for no date).
std::string jahrVon(const std::string& datum) { return Format("%.4i", DatumSYS(datum).wYear); }

// An amount the cash book accepts: a number that is not negative. Text after the number is
// ignored as the runtime conversion does; text without any number is refused.
bool betragGueltig(std::string text) {
    // Examples after the comma swap: "12,50", "+3", ",5" and "  7" are accepted. "", "abc" and
    // "+." are refused, and so is "-5", because the minus sign is not skipped and then fails the
    // digit test.
    KomaZuPunkt(text);
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return false;
    if (text[i] == '+')
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    // Reached only when a digit follows the optional sign and point; AtoF then decides the sign.
    return AtoF(text) >= 0.0;
}

// Returns the first column of the first data row, or an empty string when the query fails or finds
// no row. Callers mostly pass the result on to AtoI or AtoF.
std::string einFeld(const std::string& sql) {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, sql, e) != SQLITE_OK || e.nrow < 1)
        return {};
    return e.Feld(1, 0);
}


// Brings the stored running balance of every booking of the year in line with the bookings
// before it in booking order, after a booking was added, changed or removed anywhere in the year.
// Counts in cents; rewrites only the rows whose balance differs. Runs inside the caller's
// transaction, so the balances change together with the booking.
bool& bestandFehler() {
    // Set by bestaendeNachfuehren when an UPDATE fails. inTransaktion clears it before running its
    // statements and checks it afterwards. Being a function-local static, it is one flag shared by
    // every caller.
    static bool fehler = false;
    return fehler;
}

// Bookings of jahr are found by the end of the date text (dd.mm.yyyy) and read in the same order
// as the list. An opening-balance row stores its own amount as Bestand but still adds to the sum.
// Example: Anfangsbestand 100,00, then Einnahme 20,00, then Ausgabe 5,00 give the Bestand values
// 100.00, 120.00 and 115.00. An empty jahr or a failed read returns without changing anything.
void bestaendeNachfuehren(const std::string& jahr) {
    Ergebnis e;
    if (jahr.empty() ||
        ZEP_sqlite_get_table(dBase,
                             Format("SELECT ID_KB,Buchungsart,Betragbrutto,Bestand FROM tblKassenbuch WHERE Datum LIKE "
                                    "'%%%s' ORDER BY Sort_Datum ASC, Belegnummer ASC, ID_KB ASC;",
                                    Q(jahr).c_str()),
                             e) != SQLITE_OK)
        return;
    long long summe = 0;
    std::unique_ptr<Anweisung> setzen;
    for (int r = 1; r <= e.nrow; ++r) {
        const std::string& art = e.Feld(r, 1);
        // The stored text amount is converted to whole cents, so summing many rows adds no
        // floating-point error.
        const long long betrag = Cent(AtoF(e.Feld(r, 2)));
        summe += zaehltNegativ(art) ? -betrag : betrag;
        // The comparison is on text, so a stored Bestand in any other format than the one geld
        // produces is also rewritten.
        const std::string soll = geld(static_cast<double>(art == KB_ANFANGSBESTAND ? betrag : summe) / 100.0);
        if (e.Feld(r, 3) == soll)
            continue;
        // The UPDATE is prepared only when the first differing row appears. After that it is
        // bound, stepped and reset for each later row.
        if (!setzen)
            setzen = std::make_unique<Anweisung>(dBase, "UPDATE tblKassenbuch SET Bestand=?1 WHERE ID_KB=?2;");
        setzen->Binde(1, soll).Binde(2, e.Feld(r, 0));
        // On a failed step the flag is set and the rows after it keep their old balance;
        // inTransaktion then reports 0 for the whole write.
        if (setzen->Schritt() != SQLITE_DONE) {
            bestandFehler() = true;
            return;
        }
        setzen->Zuruecksetzen();
    }
}

void einstellungenSpeichern() { SaveEinstellungFile(OPTIONEN_DATEI); }

// Calls the window's change callback only when one is registered.
void melden() {
    if (Kasse.geaendert)
        Kasse.geaendert();
}

// The year selector: the years of the cash book plus the current one and the one shown.
void jahreFuellen() {
    // Example: bookings in 2022 and 2023, today in 2025 and a shown year of 2024 give 2022, 2023,
    // 2024, 2025. Text sorting puts four-digit years in numeric order.
    std::vector<std::string> jahre = SetWirtJahrKasse();
    const std::string heute = Format("%.4i", HeuteLokal().wYear);
    for (const std::string& j : {heute, Kasse.Jahr})
        if (!j.empty() && std::find(jahre.begin(), jahre.end(), j) == jahre.end())
            jahre.push_back(j);
    std::sort(jahre.begin(), jahre.end());
    Kasse.Jahre = std::move(jahre);
}

// Resets the form and the new and changed flags but not the list selection. Callers that need no
// selection clear it themselves.
void formLeeren() {
    Kasse.Form = KassenbuchForm{};
    Kasse.ID_KB = 0;
    Kasse.FormAktiv = 0;
    MyProg.Kassenbuch.New = 0;
    MyProg.Kassenbuch.Changed = 0;
}

// The bookings of the year shown with their balance; grid is the window's list, Kasse.Liste.
void listeFuellen(ListGrid &grid) {
    // The columns are re-created only when column 2 is not yet "Buchungsart", for example in a
    // grid that was never set up.
    if (grid.Kopf(2) != "Buchungsart")
        KassenbuchListeEinrichten(grid);
    AddAllKassenbuchInList(grid, Kasse.Jahr);
    // The year's balance is refreshed after the rows, and the row count goes into
    // IKassenbuch.Total.
    SetKassenbuchWerte();
    MyProg.IKassenbuch.Total = grid.Zeilen();
}

void listeZeigen() {
    listeFuellen(Kasse.Liste);
}

// Runs the statements of f in one transaction unless the caller already holds one (the document
// editor saves a document and its postings together).
// Returns 0 when the transaction could not be opened or committed (the access layer has reported
// it; nothing of f stays in the database).
template <class F> int inTransaktion(F&& f) {
    // Nested call: f runs inside the caller's transaction, and the balance flag is neither cleared
    // nor checked here. That way the outer inTransaktion sees a failure that happened inside.
    if (TransaktionLaeuft())
        return f();
    Transaktion t(dBase);
    // If the transaction cannot be opened, f does not run at all.
    if (!t.Offen())
        return 0;
    // The flag is cleared only here, after the transaction is open, so a flag left over from an
    // earlier run does not fail this one.
    bestandFehler() = false;
    const int ergebnis = f();
    // Balances that could not be written take the booking back with them.
    if (bestandFehler())
        return 0;
    // A commit that does not return 0 gives 0, even when f succeeded.
    return t.Commit() == 0 ? ergebnis : 0;
}

} // namespace

// Returns all shared state to its starting point. The list is re-created with 12 columns, year,
// balance and form are emptied, and the print settings are reset.
void KassenbuchZuruecksetzen() {
    Kasse.Liste.Anlegen(12);
    Kasse.Jahre.clear();
    Kasse.Jahr.clear();
    Kasse.Bestand = 0.0;
    Kasse.BestandText.clear();
    formLeeren();
    MyKasse = KASSENBUCH{};
}

// ---- Statements -----------------------------------------------------------------------------

void KassenbuchListeEinrichten(ListGrid& grid) {
    // Columns 0 and 1 both carry ID_KB with width 0. Column 1 is the key that the rest of the file
    // reads, and Feld1 (column 11) is hidden as well.
    grid.Anlegen(12);
    grid.KopfSetzen({"ID_KB", "ID_KB", "Buchungsart", "Beleg-Nr.", "Buchungstext", "Datum", "Konto", "Brutto",
                     "MwSt %", "MwSt-Betrag", "Bestand", "Feld1"});
    grid.BreitenSetzen({0, 0, 105, 70, 280, 85, 60, 95, 60, 95, 100, 0});
}

namespace {

// Ends in WHERE so callers append their own condition. The query returns 13 fields, SortDatum
// last, while the list has 12 columns.
constexpr const char *kKassenSpalten =
    "SELECT ID_KB AS 'ID_KB', ID_KB AS 'ID_KB',Buchungsart AS 'Buchungsart',Belegnummer AS "
    "'Belegnummer',Buchungstext AS 'Buchungstext',Datum AS 'Datum', Konto AS "
    "'Konto',Betragbrutto AS 'Betragbrutto',MwSt AS 'MwSt',MwSt_Betrag AS "
    "'MwSt_Betrag',Bestand AS 'Bestand',Feld1 AS 'Feld1',Sort_Datum AS 'SortDatum' FROM "
    "tblKassenbuch WHERE ";

// Brutto, MwSt %, MwSt-Betrag and Bestand show in the German form.
std::vector<std::string> kassenZeile(int argc, char **argv) {
    std::vector<std::string> zeile;
    // Fields 7 to 10 are money values; the limit k < 12 drops SortDatum.
    for (int k = 0; k < argc && k < 12; ++k) {
        const std::string wert = argv[k] ? argv[k] : "";
        zeile.push_back(k >= 7 && k <= 10 ? ListenBetrag(wert) : wert);
    }
    return zeile;
}

} // namespace

void AddAllKassenbuchInList(ListGrid& grid, const std::string& jahr) {
    // Same order as bestaendeNachfuehren, so each row's Bestand follows from the rows above it.
    ListeFuellen(grid,
                 Format("%s Datum LIKE '%%%s' ORDER BY Sort_Datum ASC, Belegnummer ASC, ID_KB ASC;", kKassenSpalten,
                        Q(jahr).c_str()),
                 kassenZeile);
}

// Re-reads a single booking; KassenbuchNetzAnmelden uses it when a row of the table changed. The
// callback sets gefunden only when the row exists and is dated in jahr.
void AddEinenKassenbelegInList(ListGrid& grid, const std::string& jahr, int id_kb) {
    const std::string schluessel = Format("%i", id_kb);
    bool gefunden = false;
    ZeilenAktualisieren(grid, nullptr,
                        Format("%s ID_KB==%i AND Datum LIKE '%%%s';", kKassenSpalten, id_kb, Q(jahr).c_str()),
                        [&](int argc, char **argv) {
                            gefunden = true;
                            return kassenZeile(argc, argv);
                        },
                        false);
    // A booking moved to another year, or gone, leaves the list of this one.
    if (!gefunden)
        grid.ZeileNachSchluesselLoeschen(schluessel);
}

// Signed sum over the whole year, with the opening balance counted as income, then rounded.
// Example: Anfangsbestand 100, Einnahme 20 and Ausgabe 5 give 115. The "%" is passed as an
// argument so Format does not read it as a directive.
double KassenBestand(const std::string& jahr) {
    return Round(AtoF(einFeld(
        Format("SELECT %s AS 'KS' FROM tblKassenbuch WHERE Datum LIKE '%s%s';", VORZEICHEN_SUMME, "%", Q(jahr).c_str()))));
}

// The text ends with a space after the currency.
std::string KassenBestandText(double bestand) {
    return Format("%s %s ", DruckBetrag(Round(bestand)).c_str(), Einstellungen.Waehrung.c_str());
}

void SetKassenbuchWerte() {
    Kasse.Bestand = KassenBestand(Kasse.Jahr);
    Kasse.BestandText = KassenBestandText(Kasse.Bestand);
}

// With flag 1 this loads ID_KB. Any other flag loads the booking with the lowest ID_KB and ignores
// the argument. Returns the key of the loaded row, or 0 when there is none. Amount and VAT amount
// are turned into display form, while rate and Bestand keep their stored form.
int SetKassenbuchRecord(KassenbuchForm& form, int ID_KB, int flag) {
    const std::string spalten = "SELECT ID_KB,Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                                "Betragbrutto,MwSt,MwSt_Betrag,Bestand,ID_Rechnung FROM tblKassenbuch ";
    Ergebnis e;
    const std::string sql = flag == 1 ? spalten + Format("WHERE ID_KB==%i;", ID_KB)
                                      : spalten + "ORDER BY ID_KB ASC LIMIT 1;";
    if (ZEP_sqlite_get_table(dBase, sql, e) != SQLITE_OK || e.nrow < 1)
        return 0;
    form.Buchungsart = e.Feld(1, 1);
    form.Belegnummer = e.Feld(1, 2);
    form.Buchungstext = e.Feld(1, 3);
    form.Datum = e.Feld(1, 4);
    form.Konto = e.Feld(1, 5);
    form.Gegenkonto = e.Feld(1, 6);
    form.Betragbrutto = BetragZuAnzeige(e.Feld(1, 7));
    form.MwSt = e.Feld(1, 8);
    form.MwSt_Betrag = BetragZuAnzeige(e.Feld(1, 9));
    form.Bestand = e.Feld(1, 10);
    form.ID_Rechnung = e.Feld(1, 11);
    return AtoI(e.Feld(1, 0));
}

namespace {

// Amounts are normalised by geld (point, two decimals). The rate only has its comma swapped, so
// otherwise it is stored as typed.
int kassenbuchSchreiben(KassenbuchForm& form, int ID_KB) {
    const std::string betrag = geld(TextZahl(form.Betragbrutto));
    const std::string mwstBetrag = geld(TextZahl(form.MwSt_Betrag));
    std::string mwst = form.MwSt;
    KomaZuPunkt(mwst);

    const int beleg = AtoI(form.Belegnummer);
    // A typed voucher number above the last one taken moves the number range up and saves the
    // settings. Example: last taken 0041, form 45, so the range becomes 0045.
    if (beleg > AtoI(letzterBeleg())) {
        letzterBeleg() = Format("%.4i", beleg);
        einstellungenSpeichern();
    }
    const bool anfang = form.Buchungsart == KB_ANFANGSBESTAND;
    // Opening balances are stored with voucher number 0000, and the form shows it too.
    if (anfang)
        form.Belegnummer = "0000";

    // The date is parsed again and written in the program's date text form, together with a
    // Sort_Datum key for ordering. jahr decides which year's balances are recomputed.
    const DatumZeit d = DatumSYS(form.Datum);
    const std::string datum = DatumText(d);
    const std::string sortDatum = SortDatumText(d);
    const std::string jahr = Format("%.4i", d.wYear);

    if (ID_KB == 0) {
        einstellungenSpeichern();
        // The running balance is written by bestaendeNachfuehren below.
        const int rc = ZEP_sqlite_exec(
            dBase,
            Format("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                   "Betragbrutto,MwSt,MwSt_Betrag,Bestand,ID_Rechnung,Sort_Datum,Erstelltvom,Feld1,Feld2,Feld3,"
                   "Feld4,Feld5) VALUES('%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','','','',"
                   "'','');",
                   Q(form.Buchungsart).c_str(), Q(form.Belegnummer).c_str(), Q(form.Buchungstext).c_str(),
                   Q(datum).c_str(), Q(form.Konto).c_str(), Q(form.Gegenkonto).c_str(), betrag.c_str(),
                   Q(mwst).c_str(), mwstBetrag.c_str(), "0.00", Q(form.ID_Rechnung).c_str(),
                   sortDatum.c_str(), Q(Benutzer.Name).c_str()));
        if (rc != SQLITE_OK)
            return 0;
        const int id = static_cast<int>(LetzteEinfuegeId());
        bestaendeNachfuehren(jahr);
        return id;
    }

    // The old year is read before the UPDATE. When the date moved to another year, both years'
    // balances are recomputed; substr(Datum,7,4) takes yyyy from dd.mm.yyyy.
    const std::string altesJahr =
        einFeld(Format("SELECT substr(Datum,7,4) FROM tblKassenbuch WHERE ID_KB==%i;", ID_KB));
    // The UPDATE leaves Bestand and Erstelltvom alone; bestaendeNachfuehren writes Bestand
    // afterwards.
    const int rc = ZEP_sqlite_exec(
        dBase, Format("UPDATE tblKassenbuch SET Buchungsart='%s',Belegnummer='%s',Buchungstext='%s',Datum='%s',"
                      "Konto='%s',Gegenkonto='%s',Betragbrutto='%s',MwSt='%s',MwSt_Betrag='%s',ID_Rechnung='%s',"
                      "Sort_Datum='%s' WHERE ID_KB==%i;",
                      Q(form.Buchungsart).c_str(), Q(form.Belegnummer).c_str(), Q(form.Buchungstext).c_str(),
                      Q(datum).c_str(), Q(form.Konto).c_str(), Q(form.Gegenkonto).c_str(), betrag.c_str(),
                      Q(mwst).c_str(), mwstBetrag.c_str(), Q(form.ID_Rechnung).c_str(), sortDatum.c_str(), ID_KB));
    if (rc != SQLITE_OK)
        return 0;
    bestaendeNachfuehren(jahr);
    if (altesJahr != jahr)
        bestaendeNachfuehren(altesJahr);
    return ID_KB;
}

} // namespace

// ID_KB 0 inserts and any other value updates that booking. Returns the key written, or 0.
int GetKassenbuchRecord(KassenbuchForm& form, int ID_KB) {
    // The booking and the running balances of its year (and of the year it left) change together.
    return inTransaktion([&] { return kassenbuchSchreiben(form, ID_KB); });
}

int DeleteKassenbuchRecord(int ID_KB) {
    return inTransaktion([&] {
        // The year is read while the row still exists. For an unknown ID_KB it is empty, so
        // bestaendeNachfuehren returns at once.
        const std::string jahr = einFeld(Format("SELECT substr(Datum,7,4) FROM tblKassenbuch WHERE ID_KB==%i;", ID_KB));
        if (ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKassenbuch WHERE ID_KB==%i;", ID_KB)) != SQLITE_OK)
            return 0;
        bestaendeNachfuehren(jahr);
        return 1;
    });
}

int DeleteKassenbuchRecordMitRechnungsnummer(int ID_R, const DatumZeit& datum) {
    return inTransaktion([&] {
        // The date is matched as the exact text dd.mm.yyyy, so only the document's postings of
        // that day are removed.
        if (ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKassenbuch WHERE ID_Rechnung==%i AND Datum=='%.2i.%.2i.%.4i';",
                                          ID_R, datum.wDay, datum.wMonth, datum.wYear)) != SQLITE_OK)
            return 0;
        bestaendeNachfuehren(Format("%.4i", datum.wYear));
        return 1;
    });
}

bool IsRechnungImKassenbuch(int ID_R) {
    Ergebnis e;
    // True when any booking carries this document key.
    return ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblKassenbuch WHERE ID_Rechnung==%i;", ID_R), e) ==
               SQLITE_OK &&
           e.nrow > 0;
}

bool GetBelegsNummer(const std::string& nummer) {
    Ergebnis e;
    // True when the voucher number exists in any year.
    return ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblKassenbuch WHERE Belegnummer=='%s';", Q(nummer).c_str()),
                                e) == SQLITE_OK &&
           e.nrow > 0;
}

std::string GetMaxBelegNummer(const std::string& muster, const std::string& fallback) {
    Ergebnis e;
    // ABS turns the text number into a number, so "0012" and "12" compare by value. muster is a
    // LIKE pattern on Datum, for example "%2024". When no row matches, MAX is NULL and fallback is
    // returned.
    if (ZEP_sqlite_get_table(dBase,
                             Format("SELECT MAX(ABS(Belegnummer)) AS 'Belegnummer' FROM tblKassenbuch WHERE Datum "
                                    "LIKE '%s';",
                                    Q(muster).c_str()),
                             e) != SQLITE_OK ||
        e.nrow < 1 || e.IstNull(1, 0))
        return fallback;
    return e.Feld(1, 0);
}

std::string NaechsteBelegNummer(const std::string& jahr, const std::string& fallback) {
    // Example: the highest voucher of 2024 is 0041, giving "0042". A year without vouchers gives
    // fallback plus one, zero-padded to four digits.
    return Format("%.4i", AtoI(GetMaxBelegNummer("%" + jahr, fallback)) + 1);
}

// ---- Fiscal years ---------------------------------------------------------------------------

std::vector<std::string> SetWirtJahrKasse() {
    std::vector<std::string> jahre;
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, "SELECT substr(Datum,7,4) AS 'Datum' FROM tblKassenbuch GROUP BY substr(Datum,7,4);",
                             e) != SQLITE_OK)
        return jahre;
    // Keeps only four-character year parts with a positive number, so rows with short or empty
    // dates add no year.
    for (int r = 1; r <= e.nrow; ++r)
        if (e.Feld(r, 0).size() == 4 && AtoI(e.Feld(r, 0)) > 0)
            jahre.push_back(e.Feld(r, 0));
    return jahre;
}

// Offers the year before the earliest booking and the year after the latest. For example, bookings
// in 2022 to 2024 give 2021 and 2025, with 2025 preselected.
std::vector<std::string> SetWJ_ListeForNeu(std::string* vorauswahl) {
    const int min = AtoI(einFeld("SELECT MIN(substr(Datum,7,4)) AS 'Min' FROM tblKassenbuch;"));
    const int max = AtoI(einFeld("SELECT MAX(substr(Datum,7,4)) AS 'Min' FROM tblKassenbuch;"));
    std::vector<std::string> jahre;
    if (max <= 0) {
        // An empty cash book has no neighbours to offer; it starts with the current year.
        const int heute = HeuteLokal().wYear;
        jahre = {Format("%.4i", heute - 1), Format("%.4i", heute)};
    } else {
        jahre = {Format("%.4i", min - 1), Format("%.4i", max + 1)};
    }
    if (vorauswahl)
        *vorauswahl = jahre.back();
    return jahre;
}

// Returns 0 when a booking dated in jahr exists and 2 when none does; callers test != 0 for a
// missing year.
int IsJahrDrin(const std::string& jahr) {
    const std::string j = einFeld(Format("SELECT MAX(substr(Datum,7,4)) AS 'Jahr' FROM tblKassenbuch WHERE Datum LIKE '%s';",
                                         Q("%" + jahr).c_str()));
    return AtoI(j) != 0 ? 0 : 2;
}

int AnzahlAnfangbestandimJahr(const std::string& jahr, int ID_KB) {
    // Bookings with ID_KB excluded, so a booking being edited does not count against itself. Pass
    // 0 to count all of them.
    return AtoI(einFeld(Format("SELECT COUNT(BuchungsArt) AS 'Art' FROM tblKassenbuch WHERE BuchungsArt=='Anfangsbestand' "
                               "AND Datum LIKE '%s' AND ID_KB!=%i;",
                               Q("%" + jahr).c_str(), ID_KB)));
}

// Returns 0 without writing when the year already has bookings. Otherwise it inserts an opening
// balance on 01.01. whose amount and Bestand are the previous year's signed sum: a 2023 summing to
// 115.00 gives Anfangsbestand 115.00 in 2024. It writes Bestand directly and does not call
// bestaendeNachfuehren.
int ErzeugeDasJahr(int jahr) {
    if (IsJahrDrin(Format("%.4i", jahr)) == 0)
        return 0;
    const std::string bestand = geld(KassenBestand(Format("%.4i", jahr - 1)));
    const int rc = ZEP_sqlite_exec(
        dBase, Format("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                      "Betragbrutto,MwSt,MwSt_Betrag,Bestand,Sort_Datum,Erstelltvom,Feld1,Feld2,Feld3,Feld4,Feld5) "
                      "VALUES('Anfangsbestand','000','EB-Wert','01.01.%.4i','%s','9000','%s','0.0','0.00','%s',"
                      "'%.4i0101','%s','','','','','');",
                      jahr, Q(Einstellungen.KontoKasse).c_str(), bestand.c_str(), bestand.c_str(), jahr,
                      Q(Benutzer.Name).c_str()));
    return rc == SQLITE_OK ? static_cast<int>(LetzteEinfuegeId()) : 0;
}

// ---- Postings of paid documents --------------------------------------------------------------

std::string KassenGegenkonto() {
    // "Fibu.dat" starts with the accounts Lohn, Material and Sonstiges, 32 bytes each.
    std::FILE* f = std::fopen("Fibu.dat", "rb");
    if (!f)
        return {};
    // The field need not end in a null byte, so strnlen stops at 32 characters.
    char feld[32] = {};
    const bool gelesen = std::fseek(f, 32, SEEK_SET) == 0 && std::fread(feld, 1, sizeof feld, f) == sizeof feld;
    std::fclose(f);
    // A missing file or a short read gives an empty counter account.
    if (!gelesen)
        return {};
    // The stored text is Windows-1252 and is converted to UTF-8 for the rest of the program.
    return Cp1252ZuUtf8(std::string(feld, strnlen(feld, sizeof feld)));
}

int UpdateKassenbuch(const KassenBeleg& beleg, const std::string& Zahlungsweise) {
    // Only payment methods whose text contains "Bar" reach the cash book.
    if (Zahlungsweise.find("Bar") == std::string::npos)
        return 0;
    const DatumZeit d = DatumSYS(beleg.Bez_Datum);
    // The payment year must already exist (IsJahrDrin returns 0); otherwise the user is told and
    // nothing is posted.
    if (IsJahrDrin(Format("%.4i", d.wYear)) != 0) {
        ZEPMBox(KB_JAHR_FEHLT, MB_INFO);
        return 0;
    }
    // Returns 1 even when RechnungExportierenKassenbuch booked no posting.
    RechnungExportierenKassenbuch(beleg, SortDatumText(d));
    KassenbuchAktualisieren();
    return 1;
}

namespace {

// One cash-book row to insert. brutto and mwstBetrag are formatted by geld when it is written.
struct Buchung {
    std::string art, beleg, text, datum, konto, gegenkonto, mwst, sortDatum;
    double brutto = 0.0, mwstBetrag = 0.0;
    int ID_R = 0;
};

// Feld1 is left empty and Bestand starts at 0.00; ID_R links the row to its document.
bool buchen(const Buchung& b) {
    // The running balance is written when the postings' years are brought in line.
    return ZEP_sqlite_exec(
               dBase,
               Format("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                      "Betragbrutto,MwSt,MwSt_Betrag,ID_Rechnung,Sort_Datum,Feld1,Bestand,Erstelltvom) "
                      "VALUES('%s','%s','%s','%s','%s','%s','%s','%s','%s','%i','%s','%s','%s','%s');",
                      Q(b.art).c_str(), Q(b.beleg).c_str(), Q(b.text).c_str(), Q(b.datum).c_str(),
                      Q(b.konto).c_str(), Q(b.gegenkonto).c_str(), geld(b.brutto).c_str(), Q(b.mwst).c_str(),
                      geld(b.mwstBetrag).c_str(), b.ID_R, Q(b.sortDatum).c_str(), "", "0.00",
                      Q(Benutzer.Name).c_str())) == SQLITE_OK;
}

// Rates compare in hundredths, so "19", "19.00" and "19,00" are one rate.
bool gleicherSatz(const std::string& a, const std::string& b) { return Cent(TextZahl(a)) == Cent(TextZahl(b)); }

} // namespace

// The years are collected before the delete so their balances can be recomputed afterwards. A
// document without postings gives 0 without deleting anything. Otherwise the result is the number
// of rows the DELETE removed.
int KassenbuchungenDesBelegsLoeschen(int ID_R) {
    return inTransaktion([&] {
        Ergebnis alt;
        ZEP_sqlite_get_table(dBase,
                             Format("SELECT DISTINCT substr(Datum,7,4) FROM tblKassenbuch WHERE ID_Rechnung==%i;", ID_R),
                             alt);
        if (alt.nrow < 1)
            return 0;
        if (ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKassenbuch WHERE ID_Rechnung==%i;", ID_R)) != SQLITE_OK)
            return 0;
        const int entfernt = GeaenderteZeilen();
        for (int z = 1; z <= alt.nrow; ++z)
            bestaendeNachfuehren(alt.Feld(z, 0));
        return entfernt;
    });
}

// Rebuilds every posting of document ID_R. The old postings are removed, then a paid invoice or
// credit note is posted once per VAT rate, and the balances of every year involved are recomputed.
// gebucht counts the inserts that succeeded.
int RechnungExportierenKassenbuch(const KassenBeleg& beleg, const std::string& Sort_Datum) {
    const std::string& Art = beleg.Art;
    const int ID_R = beleg.ID_R;
    int gebucht = 0;
    bool belegVergeben = false;
    inTransaktion([&] {
        // The years whose balances the removed and the new postings touch.
        std::vector<std::string> jahre;
        Ergebnis alt;
        ZEP_sqlite_get_table(dBase,
                             Format("SELECT DISTINCT substr(Datum,7,4) FROM tblKassenbuch WHERE ID_Rechnung==%i;", ID_R),
                             alt);
        for (int z = 1; z <= alt.nrow; ++z)
            jahre.push_back(alt.Feld(z, 0));
        // Without the old postings gone, new ones would book the document twice.
        if (ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKassenbuch WHERE ID_Rechnung==%i;", ID_R)) != SQLITE_OK)
            return 0;
        // The lambda returns the number of postings, so the early return for documents that do not
        // post still removes the old postings.
        const int n = [&] {
            // Only paid invoices, internal invoices and credit notes reach the till.
            if (!beleg.bezahlt || (Art != "Rechnung" && Art != "Interne-Rechnung" && Art != "Gutschrift"))
                return 0;

            // The payment year joins the years of the old postings, so both are recomputed.
            const DatumZeit bezahlt = DatumSYS(beleg.Bez_Datum);
            jahre.push_back(Format("%.4i", bezahlt.wYear));
            Buchung b;
            b.datum = DatumText(bezahlt);
            // A Sort_Datum given by the caller wins; an empty one is computed from the payment
            // date.
            b.sortDatum = Sort_Datum.empty() ? SortDatumText(bezahlt) : Sort_Datum;
            b.konto = beleg.KB_Konto;
            b.gegenkonto = KassenGegenkonto();
            b.ID_R = ID_R;
            // Only a credit note lacks "Rechnung" here and books an expense; Rechnung and
            // Interne-Rechnung book income.
            const bool gutschrift = Art.find("Rechnung") == std::string::npos;
            b.art = gutschrift ? KB_AUSGABE : KB_EINNAHME;
            b.text = Format(gutschrift ? "Gutschriftsnr: %s, Kunde : %s, %s" : "Rechnungsnr: %s, Kunde : %s, %s",
                            beleg.Nummer.c_str(), beleg.KundenNr.c_str(), beleg.Kunde.c_str());
            if (Art.find("Rechnung") != std::string::npos || Art.find("Gutschrift") != std::string::npos) {
                // Takes the next voucher number of the payment year, with the last taken number as
                // fallback, and records it as the last taken. The settings are saved after the
                // transaction.
                b.beleg = NaechsteBelegNummer(Format("%.4i", bezahlt.wYear), letzterBeleg());
                letzterBeleg() = b.beleg;
                belegVergeben = true;
            }
            // Upper limit: no posting's gross may exceed the document's gross.
            const double hoechstens = Round(TextZahl(beleg.Brutto));

            struct Pos {
                std::string art, satz;
                double netto, atSteuer;
            };
            std::vector<Pos> positionen;
            for (const KassenBeleg::Posten& p : beleg.posten)
                positionen.push_back({p.Art, p.MwStpro, TextZahl(p.GesamtNetto), TextZahl(p.AT_Steuer)});

            // Rounds the net, skips zero or negative nets, and books gross = net + VAT, limited to
            // hoechstens. Example: net 100.00 at 19 gives VAT 19.00 and gross 119.00. b is reused,
            // so each call replaces only rate and amounts; text, date and voucher number are
            // shared by all postings of the document.
            auto buchenMit = [&](const std::string& satz, double netto, double mwst) {
                netto = Round(netto);
                if (netto <= 0.0)
                    return;
                b.mwst = satz;
                KomaZuPunkt(b.mwst);
                b.mwstBetrag = Round(mwst);
                b.brutto = std::min(Round(netto + b.mwstBetrag), hoechstens);
                if (buchen(b))
                    ++gebucht;
            };

            // The rates of the settings first, then any rate a position carries that the settings
            // no longer (or never) offered: every position reaches the till at its own rate.
            std::vector<std::string> saetze = {Einstellungen.MwSt1, Einstellungen.MwSt2, Einstellungen.MwSt3};
            // Text positions never post. A rate on a position without old-part tax that matches
            // none of the three settings is appended in two-decimal form, so "16" becomes "16.00".
            for (const Pos& pos : positionen)
                if (pos.art != "Text" && Cent(pos.atSteuer) == 0 &&
                    std::none_of(saetze.begin(), saetze.end(),
                                 [&](const std::string& s) { return gleicherSatz(s, pos.satz); }))
                    saetze.push_back(Fixed(TextZahl(pos.satz), 2));
            for (std::size_t i = 0; i < saetze.size(); ++i) {
                const std::string& satz = saetze[i];
                // A rate the settings hold twice is booked once.
                if (std::any_of(saetze.begin(), saetze.begin() + static_cast<long>(i),
                                [&](const std::string& s) { return gleicherSatz(s, satz); }))
                    continue;
                double netto = 0.0;
                for (const Pos& pos : positionen)
                    if (pos.art != "Text" && gleicherSatz(pos.satz, satz) && Cent(pos.atSteuer) == 0)
                        netto += pos.netto;
                // VAT = rate × rounded net / 100; for example, 7 × 50.00 / 100 = 3.50.
                buchenMit(satz, netto, TextZahl(satz) * Round(netto) / 100.0);
            }
            // Positions with the old-part tax: their net with the tax the document computed for them.
            double netto = 0.0, steuer = 0.0;
            for (const Pos& pos : positionen)
                if (pos.art != "Text" && gleicherSatz(pos.satz, Einstellungen.MwSt1) && Cent(pos.atSteuer) > 0) {
                    netto += pos.netto;
                    steuer += pos.atSteuer;
                }
            buchenMit(Einstellungen.MwSt1, netto, steuer);
            return gebucht;
        }();
        // Sorted and made unique so each year is recomputed once; old postings in 2024 and a
        // payment in 2024 give one pass.
        std::sort(jahre.begin(), jahre.end());
        jahre.erase(std::unique(jahre.begin(), jahre.end()), jahre.end());
        for (const std::string& j : jahre)
            bestaendeNachfuehren(j);
        return n;
    });
    // Saved outside the transaction, and only when a voucher number was taken.
    if (belegVergeben)
        einstellungenSpeichern();
    return gebucht;
}

// ---- Print table ----------------------------------------------------------------------------

int CreateViewKBD(const std::string& von) {
    // Copies every booking of von's year into the temporary table tblKD. Its Bestand is a
    // correlated sum over the rows whose Sort_Datum||Belegnummer||ID_KB text is not larger, which
    // gives a running total in that order. Because of IF NOT EXISTS, an existing tblKD is kept as
    // it is, whatever year it holds. Datum and Gegenkonto are joined with a line break for the
    // printed column.
    const int jahr = Datum(von).wYear;
    return ZEP_sqlite_exec(
               dBase,
               Format("CREATE TEMPORARY TABLE IF NOT EXISTS tblKD AS SELECT Belegnummer AS 'Belegnummer',Buchungstext AS "
                      "'Buchungstext',Datum||'\n'||Gegenkonto  AS 'Datum',' ' AS 'Gegenkonto',MwSt AS "
                      "'MwSt',Betragbrutto AS 'Betragbrutto',Buchungsart AS 'Buchungsart',(SELECT SUM((CASE WHEN "
                      "Buchungsart=='Ausgabe' OR  Buchungsart=='Entnahme' THEN (0-Betragbrutto) ELSE Betragbrutto "
                      "END)) FROM tblKassenbuch AS t1 WHERE Datum LIKE '%s%i' AND "
                      "t1.sort_Datum||t1.belegnummer||t1.ID_KB "
                      "<=tblKassenbuch.Sort_Datum||tblKassenbuch.belegnummer||tblKassenbuch.ID_KB) AS 'Bestand', "
                      "MwSt_Betrag AS 'MwSt_Betrag',Sort_Datum AS 'Sort_Datum', ID_KB AS 'ID_KB' FROM tblKassenbuch "
                      "WHERE  Datum LIKE '%s%i' ORDER BY substr(Datum,7,4), sort_Datum||belegnummer||id_kb;",
                      "%", jahr, "%", jahr)) == SQLITE_OK;
}

// Returns 0 when there is no tblKD to drop.
int DeleteViewKDB() { return ZEP_sqlite_exec(dBase, "DROP TABLE tblKD;") == SQLITE_OK; }

// Temporary tables are listed in sqlite_temp_master, not in the main schema.
bool KassenDruckTabelleDa() {
    return ErsterWert("SELECT name FROM sqlite_temp_master WHERE name='tblKD';") == "tblKD";
}

// Reads the rows of tblKD between von and bis by comparing their Sort_Datum keys as numbers (+0),
// so CreateViewKBD must have run first. The bookings go into d.buchungen, and the sum rows follow
// in d.summen.
KassenDruckDaten KassenDruckLesen(const std::string& von, const std::string& bis) {
    KassenDruckDaten d;
    const int ab = AtoI(SortDatum(von)), bisZahl = AtoI(SortDatum(bis));
    Ergebnis e;
    (void)ZEP_sqlite_get_table(
        dBase,
        Format("SELECT Belegnummer AS 'Belegnummer',Buchungstext AS 'Buchungstext',Datum||'\n'||Gegenkonto AS "
               "'Datum',Gegenkonto AS 'Gegenkonto',MwSt AS 'MwSt',Betragbrutto AS 'Betragbrutto',Buchungsart AS "
               "'Buchungsart',Bestand AS 'Bestand',MwSt_Betrag AS 'MwSt_Betrag' FROM tblKD WHERE (Sort_Datum+0)>=%i AND "
               "(Sort_Datum+0)<=%i ORDER BY Sort_Datum ASC, Belegnummer ASC, ID_KB ASC;",
               ab, bisZahl),
        e);
    for (int r = 1; r <= e.nrow; ++r)
        d.buchungen.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 4), e.Feld(r, 5), e.Feld(r, 6),
                               e.Feld(r, 7)});

    // Opening balance: the first booking's running balance before it; closing: the last one's.
    // A period without bookings carries the balance of the last booking before it.
    double anfang = 0, ende = 0;
    // The opening balance is worked back from the first row. For example, an Ausgabe of 20.00 with
    // Bestand 80.00 gives 100.00, and an Einnahme of 20.00 with Bestand 120.00 also gives 100.00.
    if (!d.buchungen.empty()) {
        const auto& erste = d.buchungen.front();
        const double betrag = AtoF(erste.Betragbrutto), bestand = AtoF(erste.Bestand);
        if (erste.Buchungsart == KB_ANFANGSBESTAND)
            anfang = bestand;
        else if (erste.Buchungsart == KB_EINNAHME || erste.Buchungsart == KB_EINLAGE)
            anfang = bestand - betrag;
        else if (erste.Buchungsart == KB_AUSGABE || erste.Buchungsart == KB_ENTNAHME)
            anfang = bestand + betrag;
        else
            anfang = bestand;
        ende = AtoF(d.buchungen.back().Bestand);
    } else {
        // With no rows in the period, this takes the latest Bestand before von.
        anfang = ende = AtoF(ErsterWert(Format("SELECT Bestand FROM tblKD WHERE (Sort_Datum+0)<%i ORDER BY Sort_Datum "
                                               "DESC, Belegnummer DESC, ID_KB DESC LIMIT 1;",
                                               ab)));
    }
    anfang = Round(anfang);
    ende = Round(ende);

    // The rows after the bookings. The fixed rows are printed also when tblKD is empty (a year
    // without bookings), where their statements return no row.
    const auto zeile = [&](const std::string& sql, bool mitBetrag, const char* ersatz) {
        Ergebnis s;
        (void)ZEP_sqlite_get_table(dBase, sql, s);
        if (s.nrow < 1) {
            d.summen.push_back({ersatz, "", ""});
            return;
        }
        std::string betrag = s.Feld(1, 1);
        if (mitBetrag)
            betrag = GeldText(AtoF(betrag));
        d.summen.push_back({s.Feld(1, 0), betrag, s.Feld(1, 2)});
    };
    // A blank spacer row between the bookings and the sums.
    zeile("SELECT '  ' AS '','' AS '',  '  ' AS '', '' AS '', '',  '','','','' FROM tblKD LIMIT 1;", false, "  ");
    // The day close labels the sum as the EDV cash stand with a field for the counted cash;
    // otherwise it is labelled as the current stand. Both sum all of tblKD, not just the period.
    if (MyKasse.KassendruckSort == "Kassenabschluss")
        zeile("SELECT ' Kassenstand-EDV: ' AS '',SUM((CASE WHEN Buchungsart=='Ausgabe' OR  Buchungsart=='Entnahme' THEN "
              "(0-Betragbrutto) ELSE Betragbrutto END)) AS 'Ausgaben',  'Kassenbestand (ist):' AS '.................', "
              "'' AS '', '',  '','','','' FROM tblKD;",
              true, "");
    else
        zeile("SELECT 'Akl. Kassenstand:   ' AS '',SUM((CASE WHEN Buchungsart=='Ausgabe' OR  Buchungsart=='Entnahme' "
              "THEN (0-Betragbrutto) ELSE Betragbrutto END)) AS 'Ausgaben',  '  ' AS '', '' AS '', '',  '','','','' FROM "
              "tblKD;",
              true, "");
    // Income and deposits, then expenses and withdrawals, each limited to the period.
    zeile(Format("SELECT ' Einnahme/Einlage:' AS '', SUM(Betragbrutto) AS 'Einnahmen', ' ' AS '', '' AS '', '',  "
                 "'','','','' FROM tblKD WHERE (Buchungsart=='Einnahme' OR Buchungsart=='Einlage') AND "
                 "Sort_Datum>='%i' AND Sort_Datum<='%i';",
                 ab, bisZahl),
          true, "");
    zeile(Format("SELECT ' Ausgabe/Entnahme:' AS '', SUM(Betragbrutto) AS 'Ausgaben',  ' ' AS '', '' AS '', '',  "
                 "'','','','' FROM tblKD WHERE (Buchungsart=='Ausgabe' OR Buchungsart=='Entnahme') AND "
                 "Sort_Datum>='%i' AND Sort_Datum<='%i' ;",
                 ab, bisZahl),
          true, "");
    const std::string anfangText = Format("Anfangsbestand am %s:", von.c_str());
    zeile(Format("SELECT '%s' AS ''    ,'' AS '',  '  ' AS '', '' AS '', '',  '','','','' FROM tblKD LIMIT 1;",
                 Q(anfangText).c_str()),
          false, anfangText.c_str());
    // The SELECT supplies only the label; the amount cell is replaced with the computed opening
    // balance.
    d.summen.back().betrag = GeldText(anfang);
    const std::string endText = Format("Endbestand am %s:", bis.c_str());
    zeile(Format("SELECT '%s' \tAS ''    ,'' AS '',  '  ' AS '', '' AS '', '',  '','','','' FROM tblKD LIMIT 1;",
                 Q(endText).c_str()),
          false, endText.c_str());
    // Likewise for the closing balance, taken from the last booking in the period.
    d.summen.back().betrag = GeldText(ende);
    return d;
}

// ---- Form rules -----------------------------------------------------------------------------

void KassenbuchArtGewaehlt(KassenbuchForm& form) {
    // Opening balance, withdrawal and deposit carry no VAT, and income and expense take MwSt1. Any
    // other kind text keeps its rate. The VAT amount is then recomputed.
    if (form.Buchungsart == KB_ANFANGSBESTAND || form.Buchungsart == KB_ENTNAHME || form.Buchungsart == KB_EINLAGE)
        form.MwSt = "0";
    else if (form.Buchungsart == KB_EINNAHME || form.Buchungsart == KB_AUSGABE)
        form.MwSt = Einstellungen.MwSt1;
    KassenbuchMwStBerechnen(form);
}

// VAT is taken out of the gross amount: gross × rate / (100 + rate). For example, 119.00 at 19
// gives 19.00; a rate of zero or below gives 0.
void KassenbuchMwStBerechnen(KassenbuchForm& form) {
    const double brutto = Round(TextZahl(form.Betragbrutto));
    const double satz = TextZahl(form.MwSt);
    const double mwst = satz > 0.0 ? Round(brutto * satz / (100.0 + satz)) : 0.0;
    form.MwSt_Betrag = BetragZuAnzeige(geld(mwst));
}

// ---- Commands -------------------------------------------------------------------------------

void KassenbuchOeffnen() {
    // Opens on the current year with an empty form.
    Kasse.Jahr = Format("%.4i", HeuteLokal().wYear);
    jahreFuellen();
    formLeeren();
    listeZeigen();
    melden();
}

void KassenbuchJahrWaehlen(const std::string& jahr) {
    Kasse.Jahr = jahr;
    // Changing the year drops any loaded booking.
    formLeeren();
    listeZeigen();
    melden();
}

void KassenbuchNeu() {
    formLeeren();
    KassenbuchForm& f = Kasse.Form;
    f.Buchungsart = KB_AUSGABE;
    DatumZeit heute = HeuteLokal();
    const int jahr = AtoI(Kasse.Jahr);
    if (jahr > 0 && jahr != heute.wYear) {
        // In another year than the current one the booking gets today's day and month there.
        heute.wYear = jahr;
        // 29 February in a target year that is not a leap year becomes the 28th, so the date
        // exists.
        if (heute.wMonth == 2 && heute.wDay == 29 && !IsLeapYr(jahr))
            heute.wDay = 28;
    }
    f.Datum = DatumText(heute);
    f.Konto = Einstellungen.KontoKasse;
    f.MwSt = Einstellungen.MwSt1;
    f.Betragbrutto = "0,00";
    f.MwSt_Betrag = "0,00";
    // A preview number for the year; KassenbuchSpeichern takes the number again when it saves.
    f.Belegnummer = NaechsteBelegNummer(Format("%.4i", heute.wYear), "0001");
    Kasse.FormAktiv = 1;
    MyProg.Kassenbuch.New = 1;
    // The list selection is cleared so no row appears loaded.
    Kasse.Liste.AuswahlSetzen(-1, false);
    melden();
}

int KassenbuchSpeichern() {
    if (!Kasse.FormAktiv)
        return 0;
    KassenbuchForm& f = Kasse.Form;
    // Checks in order: the form is open, the date is valid, both numbers are valid (checked on
    // copies), and the amount is not negative. Balance and opening-balance checks follow inside
    // the transaction.
    if (!DatumEingabePruefen(f.Datum, "Datum", false))
        return 0;
    const DatumZeit d = DatumSYS(f.Datum);
    std::string betragText = f.Betragbrutto, satzText = f.MwSt;
    if (!ZahlEingabePruefen(betragText, "Betrag (brutto)") || !ZahlEingabePruefen(satzText, "MwSt. %"))
        return 0;
    if (!betragGueltig(f.Betragbrutto)) {
        ZEPMBox(KB_BETRAG_UNGUELTIG, MB_FEHLER);
        return 0;
    }
    const std::string jahr = Format("%.4i", d.wYear);
    const bool neu = Kasse.ID_KB == 0;
    const double betrag = Round(TextZahl(f.Betragbrutto));
    // Checks, voucher number, balance and the booking itself run in one immediate transaction:
    // workstations booking at the same moment can neither take the same number nor compute
    // from the same balance.
    const int id = inTransaktion([&]() -> int {
        // Only new expenses and withdrawals are checked, in cents against the year's whole
        // balance. For example, a balance of 50.00 and an expense of 60.00 give -1000 cents, so
        // the booking is refused.
        if (neu && zaehltNegativ(f.Buchungsart) && Cent(KassenBestand(jahr)) - Cent(betrag) < 0) {
            ZEPMBox(KB_MINUSBESTAND, MB_FEHLER);
            return 0;
        }
        // Passing Kasse.ID_KB excludes the booking being edited, so saving an opening balance
        // again is allowed.
        if (f.Buchungsart == KB_ANFANGSBESTAND && AnzahlAnfangbestandimJahr(jahr, Kasse.ID_KB) >= 1) {
            ZEPMBox(KB_ANFANGSBESTAND_DOPPELT, MB_FEHLER);
            return 0;
        }
        f.Datum = DatumText(d);
        // New bookings other than opening balances get the next number of the year at save time.
        // It replaces the preview number from KassenbuchNeu, and the range is saved.
        if (neu && f.Buchungsart != KB_ANFANGSBESTAND) {
            f.Belegnummer = NaechsteBelegNummer(jahr, "0001");
            letzterBeleg() = f.Belegnummer;
            einstellungenSpeichern();
        }
        KassenbuchMwStBerechnen(f);
        // A nested inTransaktion, so the write runs inside this transaction.
        return GetKassenbuchRecord(f, Kasse.ID_KB);
    });
    if (id == 0)
        return 0;

    // The shown year follows the booking's date, so a booking saved into another year switches the
    // list to that year.
    Kasse.Jahr = jahr;
    jahreFuellen();
    listeZeigen();
    Kasse.Liste.SchluesselAuswaehlen(id, &MyProg.IKassenbuch);
    // Reloads the form from the database so it shows the stored values, such as voucher 0000 for
    // an opening balance.
    SetKassenbuchRecord(Kasse.Form, id, 1);
    Kasse.ID_KB = id;
    Kasse.FormAktiv = 1;
    MyProg.Kassenbuch.New = 0;
    MyProg.Kassenbuch.Changed = 0;
    melden();
    return id;
}

void KassenbuchZeileGewaehlt(int zeile) {
    // The key is in column 1; a row without a positive key does nothing.
    const int id = AtoI(Kasse.Liste.Zelle(zeile, 1));
    if (id <= 0)
        return;
    KassenbuchForm form;
    if (SetKassenbuchRecord(form, id, 1) == 0)
        return;
    Kasse.Form = form;
    Kasse.ID_KB = id;
    Kasse.FormAktiv = 1;
    MyProg.Kassenbuch.New = 0;
    MyProg.Kassenbuch.Changed = 0;
    // Cursor counts from 1, one more than the row index.
    MyProg.IKassenbuch.Cursor = zeile + 1;
    // The row is selected only when it is not already the selection.
    if (Kasse.Liste.Auswahl() != zeile)
        Kasse.Liste.AuswahlSetzen(zeile, true);
    melden();
}

const DatensatzModul &KassenbuchModul() {
    // Every user may keep the cash book: no rights window. The rows live in Kasse.Liste, so the
    // core's commands and the window work on the same list.
    static const DatensatzModul modul{
        MyProg.Kassenbuch,
        MyProg.IKassenbuch,
        std::nullopt,
        listeFuellen,
        [](int id) { return DeleteKassenbuchRecord(id) ? SQLITE_OK : SQLITE_ERROR; },
        {},
        KB_LOESCHEN_FRAGE,
        // Cancel leaves nothing loaded: the form returns to browsing without a selection.
        [] {
            formLeeren();
            Kasse.Liste.AuswahlSetzen(-1, false);
            melden();
        },
        &Kasse.Liste,
        [](int id_kb) {
            // Builds the label for the delete question: voucher, date and text, then the amount in
            // display form followed by €.
            const std::string betrag = BetragZuAnzeige(geld(TextZahl(
                einFeld(Format("SELECT Betragbrutto FROM tblKassenbuch WHERE ID_KB==%i;", id_kb)))));
            return einFeld(Format("SELECT trim(ifnull(Belegnummer,'')||' '||ifnull(Datum,'')||' '||"
                                  "ifnull(Buchungstext,'')) FROM tblKassenbuch "
                                  "WHERE ID_KB==%i;",
                                  id_kb)) +
                   " " + betrag + " €";
        }};
    return modul;
}

int KassenbuchLoeschen() {
    // The delete, with its question, runs through DatensatzLoeschen with the module. Returns 0
    // when no booking is loaded or the delete did not happen.
    if (Kasse.ID_KB <= 0 || !DatensatzLoeschen(KassenbuchModul(), Kasse.ID_KB))
        return 0;
    // The balances of the year changed with the deletion, and the year may have gone.
    formLeeren();
    jahreFuellen();
    listeZeigen();
    melden();
    return 1;
}

int KassenbuchJahrAnlegen(int jahr) {
    // Creates the opening balance of jahr and switches the window to that year.
    const int id = ErzeugeDasJahr(jahr);
    if (id == 0)
        return 0;
    Kasse.Jahr = Format("%.4i", jahr);
    formLeeren();
    jahreFuellen();
    listeZeigen();
    melden();
    return id;
}

void KassenbuchAktualisieren() {
    // Does nothing before a year is shown.
    if (Kasse.Jahr.empty())
        return;
    jahreFuellen();
    const int auswahl = Kasse.ID_KB;
    listeZeigen();
    // The booking that was loaded stays selected after the refill.
    if (auswahl > 0)
        Kasse.Liste.SchluesselAuswaehlen(auswahl, nullptr, false);
    melden();
}

int KassenbuchBuchungZeigen(int ID_KB) {
    // Opens a booking by its key: switches the year if needed, selects its row and loads it.
    // Returns ID_KB only when that booking ended up loaded.
    const std::string datum =
        einFeld(Format("SELECT Datum AS 'Datum' FROM tblKassenbuch WHERE ID_KB==%i;", ID_KB));
    if (datum.empty())
        return 0;
    // The year is the part of the date the year selector and the list use.
    const std::string jahr = datum.size() >= 10 ? datum.substr(6, 4) : jahrVon(datum);
    // The list is also refilled when the year matches but the row is missing, for example after a
    // booking was added elsewhere.
    if (jahr != Kasse.Jahr || Kasse.Liste.ZeileZuSchluessel(Format("%i", ID_KB)) < 0) {
        Kasse.Jahr = jahr;
        formLeeren();
        jahreFuellen();
        listeZeigen();
    }
    const int zeile = Kasse.Liste.ZeileZuSchluessel(Format("%i", ID_KB));
    if (zeile < 0) {
        melden();
        return 0;
    }
    Kasse.Liste.AuswahlSetzen(zeile, true);
    KassenbuchZeileGewaehlt(zeile);
    return Kasse.ID_KB == ID_KB ? ID_KB : 0;
}

std::pair<std::string, std::string> KassenbuchDruckZeitraum() {
    // From the first of the current month to today, in the shown year.
    DatumZeit heute = HeuteLokal();
    if (!Kasse.Jahr.empty())
        heute.wYear = AtoI(Kasse.Jahr);
    DatumZeit erster = heute;
    erster.wDay = 1;
    return {DatumText(erster), DatumText(heute)};
}

int KassenbuchDruckPruefen(const std::string& von, const std::string& bis) {
    // Both dates must lie in the shown year, and at most one opening balance may exist. Success
    // sets the print mode to the cash book.
    if (jahrVon(von) != Kasse.Jahr || jahrVon(bis) != Kasse.Jahr) {
        ZEPMBox(KB_ZEITRAUM_FALSCH, MB_FEHLER);
        return 0;
    }
    if (AnzahlAnfangbestandimJahr(Kasse.Jahr, 0) > 1) {
        ZEPMBox(KB_ANFANGSBESTAENDE_MEHRERE, MB_FEHLER);
        return 0;
    }
    MyKasse.KassendruckSort = "Kassenbuch";
    return 1;
}

std::string TagesabschlussDatum() { return DatumText(HeuteUTC()); }

// Runs the print checks for today and then switches the print mode to the day close, which changes
// the sum row in KassenDruckLesen.
int TagesabschlussPruefen() {
    const std::string heute = TagesabschlussDatum();
    if (!KassenbuchDruckPruefen(heute, heute))
        return 0;
    MyKasse.KassendruckSort = "Kassenabschluss";
    return 1;
}

} // namespace lumora

namespace lumora {

// Registers the window for changes to tblKassenbuch. Changed rows are read again one by one, the
// loaded booking is reloaded or cleared, and afterwards the balance is refreshed.
void KassenbuchNetzAnmelden() {
    NetzAnzeige a;
    a.liste = &Kasse.Liste;
    a.info = &MyProg.IKassenbuch;
    // Until the window showed a year there is no list to refresh.
    a.zeileEinlesen = [](int id_kb) {
        if (!Kasse.Jahr.empty())
            AddEinenKassenbelegInList(Kasse.Liste, Kasse.Jahr, id_kb);
    };
    a.status = &MyProg.Kassenbuch;
    // Tells the refresh which booking the form shows.
    a.gezeigt = [] { return Kasse.ID_KB; };
    a.neuLaden = [](int id_kb) {
        KassenbuchForm form;
        // A booking that no longer exists clears the form.
        if (id_kb > 0 && SetKassenbuchRecord(form, id_kb, 1) != 0) {
            Kasse.Form = form;
        } else {
            formLeeren();
        }
    };
    a.danach = [] {
        if (Kasse.Jahr.empty())
            return;
        // Recomputes the balance after changes and notifies the window, but only once a year is
        // shown.
        SetKassenbuchWerte();
        if (Kasse.geaendert)
            Kasse.geaendert();
    };
    NetzAnzeigeAnmelden("tblKassenbuch", std::move(a));
}

} // namespace lumora
