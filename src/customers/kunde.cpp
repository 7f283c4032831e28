/*
 * Manages the address records of tblKunde: per-kind numbering through the number ranges of the
 * options file, reading rows into KundeForm, saving and deleting them, and filling the address
 * lists. A new address is proposed by KundeNeu with the next number of its kind. KundeSpeichern
 * checks rights, dates and the VAT rule, holds a transaction while it settles the number, and lets
 * GetKundeRecord write the row; SetKundeRecord then reloads the row into the form and into the
 * MyProg status. The document module connects through VorgangsAnbindung and other modules through
 * AdresseGeloeschtBeobachten, so updates and deletions reach them inside the same transaction.
 */
#include "customers/kunde.h"

#include "settings/nummernkreise.h"

#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/textformen.h"
#include "base/zahleingabe.h"
#include "customers/adresse.h"
#include "data/datenbank.h"
#include "data/listenfuellen.h"
#include "settings/einstellungen.h"

#include <algorithm>
#include <map>
#include <cctype>

namespace lumora {

const std::vector<std::string> KUNDEN_ARTEN = {"Kunde", "Lieferant", "Interessent"};
const std::vector<std::string> KUNDEN_ANREDEN = {"Frau", "Herr", "Firma"};
const std::vector<std::string> KUNDEN_BRIEFANREDEN = {"Sehr geehrte Frau", "Sehr geehrter Herr",
                                                      "Sehr geehrte Damen und Herren"};
const std::vector<std::string> KUNDEN_VK = {"1", "2", "3"};
const std::vector<std::string> KUNDEN_MWST = {"Volle", "Keine"};

namespace {

// The address ranges keep their fields under the names the numbering here uses.
struct AdressNummernkreis {
    // Both point into the stored range; writing through aktuell changes the range's current number
    // in place, as GetKundeRecord and GetMaxKundenNummer do before saving the options file.
    std::string *maske;
    std::string *aktuell;
};

AdressNummernkreis kreisFuer(const std::string &art) {
    const Nummernkreis k = NummernkreisVon(AdressKreis(art));
    return {k.vorlage, k.aktuell};
}

// Returns only the number of result rows; the rows themselves are dropped.
int zeilen(const std::string &sql) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    return e.nrow;
}

// Example: "O'Neil" becomes "O´Neil". This is applied only to the name, the name suffix and the
// street.
std::string ohneApostroph(std::string text) {
    StrReplace(text, "'", "´");
    return text;
}

// The list columns: (row header), identity (hidden), number, kind, group, name, street, postal
// code, town, (hidden first name).
const std::vector<std::string> kKoepfe = {"",           "ID",      "Nr.", "Kategorie", "Gruppe",
                                          "Firma/Name", "Strasse", "PLZ", "Ort",       ""};
// The three widths of 0 hide the row header, the ID and the first-name column; all ten entries
// line up with kKoepfe and with the ten columns of kListenSpalten.
const std::vector<int> kBreiten = {0, 0, 70, 80, 90, 220, 180, 60, 140, 0};

// ID_K is selected twice, once for the hidden row header and once for the ID column. FirmaZusatz
// at index 9 is the value listenZeilen joins to the name.
const char *const kListenSpalten =
    "SELECT ID_K AS 'ID_K',ID_K AS 'ID_K',Nummer AS 'Nummer',Art AS 'Art',Gruppe AS 'Gruppe',Firma AS "
    "'Firma',Strasse AS 'Strasse',PLZ AS 'PLZ',Ort AS 'Ort', FirmaZusatz AS 'FirmaZusatz'";

// The row builder of the address lists: the name joined with the name suffix, and the birthday
// flag for a customer born in the current month. The month is read once per fill, not per row.
ZeilenSchreiber listenZeilen() {
    const int monat = HeuteLokal().wMonth;
    return
        [monat, name = std::string()](int argc, char **argv, std::vector<std::string_view> &zeile) mutable {
            // Missing or NULL columns stay as empty views, and anything past ten values is dropped
            // from the row.
            zeile.assign(10, std::string_view());
            for (int i = 0; i < argc && i < 10; ++i)
                if (argv[i])
                    zeile[static_cast<std::size_t>(i)] = argv[i];
            const std::string_view zusatz = zeile[9];
            // Example: name "Muster" with suffix "Eva" shows "Muster, Eva"; a suffix of blanks
            // leaves the name as it is.
            if (zusatz.find_first_not_of(' ') != std::string_view::npos) {
                name.assign(zeile[5]);
                name += ", ";
                name += zusatz;
                zeile[5] = name;
            }
            // Index 13 is Feld1, the birthday, in the fourteen columns of KundenListeAbfrage.
            // Example: "14.03.1980" yields "03", month 3, which sets MyProg.bGebd in March. The
            // ten-column tree-view query never reaches this index.
            if (argc > 13 && argv[13]) {
                const std::string_view geburtstag = argv[13];
                if (geburtstag.size() >= 5 && AtoI(geburtstag.substr(3, 2)) == monat)
                    MyProg.bGebd = 1;
            }
        };
}

// The same builder for a single-record refresh.
ZeilenForm listenZeile() {
    // Copies each view into a string, because the views point into argv and into the builder's
    // buffer, and neither outlives the call.
    return [schreiber = listenZeilen()](int argc, char **argv) {
        std::vector<std::string_view> zeile;
        schreiber(argc, argv, zeile);
        return std::vector<std::string>(zeile.begin(), zeile.end());
    };
}

} // namespace

RECORD ReturnBlankRecord() {
    return RECORD{};
}

// Starts from an empty form, so every field not copied here is reset. Some fields are named
// differently in the two types (Rabat to Rabatt, Handy to Mobil, Bemerkungen to Bemerkung,
// Geb_Datum to Feld1), and the text "1" of Gesperrt becomes true.
void SetRecordNew(KundeForm &f, const RECORD &r) {
    f = KundeForm{};
    f.Art = r.Art;
    f.Nummer = r.Nummer;
    f.Gruppe = r.Gruppe;
    f.Suchbegriff = r.Suchbegriff;
    f.E_Kontakt = r.E_Kontakt;
    f.Betreuer = r.Betreuer;
    f.MwSt = r.MwSt;
    f.VK = r.VK;
    f.Rabatt = r.Rabat;
    f.Gesperrt = r.Gesperrt == "1";
    f.Anrede = r.Anrede;
    f.Firma = r.Firma;
    f.FirmaZusatz = r.FirmaZusatz;
    f.Strasse = r.Strasse;
    f.Land = r.Land;
    f.PLZ = r.PLZ;
    f.Ort = r.Ort;
    f.Telefon = r.Telefon;
    f.Mobil = r.Handy;
    f.Fax = r.Fax;
    f.E_Mail = r.E_Mail;
    f.Internet = r.Internet;
    f.K_Name = r.K_Name;
    f.K_Vorname = r.K_Vorname;
    f.K_Tel = r.K_Tel;
    f.K_Funktion = r.K_Funktion;
    f.Bemerkung = r.Bemerkungen;
    f.KontoNr = r.KontoNr;
    f.BLZ = r.BLZ;
    f.Bank = r.Bank;
    f.Umsatz = r.Umsatz;
    f.Briefanrede = r.Briefanrede;
    f.UID_Nr = r.UID_Nr;
    f.L_Kontakt = r.L_Kontakt;
    f.Feld1 = r.Geb_Datum;
}

// Reads the kind's range but does not advance it. Example: current "41" with mask "00000" gives 42
// padded to width 5, "00042"; an empty mask gives width 1, "42".
std::string SetKundenNummer(const std::string &art) {
    OpenEinstellungFile(OPTIONEN_DATEI);
    const AdressNummernkreis k = kreisFuer(art);
    const int n = AtoI(*k.aktuell) + 1;
    const int breite = std::max<int>(1, static_cast<int>(k.maske->size()));
    return Format("%.*i", breite, n);
}

int GetMaxKundenNummer(const std::string &art) {
    const AdressNummernkreis k = kreisFuer(art);
    Ergebnis e;
    // MAX on text compares as text, so the numbers are grouped by length, which makes each group's
    // maximum its numeric maximum; the loop then keeps the largest as a number. Example: "9" and
    // "10" give 9 and 10, so 10, where a single text MAX would give "9".
    ZEP_sqlite_get_table(
        dBase,
        Format("SELECT COUNT(Nummer) AS 'Anz',LENGTH((Nummer)) AS 'laenge', MAX(nummer) AS 'myMax' "
               "FROM tblKunde WHERE (Art=='%s') GROUP BY laenge;",
               Q(art).c_str()),
        e);
    // With no address of this kind the range keeps its current number, but the options file is
    // saved either way.
    if (e.nrow > 0) {
        int hoechste = 0;
        for (int r = 1; r <= e.nrow; ++r)
            hoechste = std::max(hoechste, AtoI(e.Feld(r, 2)));
        *k.aktuell = Format("%i", hoechste);
    }
    SaveEinstellungFile(OPTIONEN_DATEI);
    return AtoI(*k.aktuell);
}

int GetAdressenNummer(const std::string &nummer, const std::string &art) {
    // ABS(Nummer) compares numbers, so "00042" and "42" count as the same number; the result is
    // the count of matching rows.
    return zeilen(Format("SELECT Nummer AS 'Nummer' FROM tblKunde WHERE ABS(Nummer)==%i AND Art=='%s';",
                         AtoI(nummer), Q(art).c_str()));
}

int GetKundenNummer(const std::string &nummer, const std::string &art) {
    // Unlike GetAdressenNummer, this compares the exact text, so "00042" and "42" differ.
    return zeilen(Format("SELECT * FROM tblKunde WHERE Nummer=='%s' AND Art=='%s';", Q(nummer).c_str(),
                         Q(art).c_str()));
}

void GetDublikatKundenNummer(const std::string &art) {
    const std::string heute = HeuteText();
    const std::string a = Q(art), h = Q(heute);
    Ergebnis e;
    // Returns every row of each number that occurs more than once among the addresses of this kind
    // first contacted today.
    ZEP_sqlite_get_table(
        dBase,
        Format("SELECT tblKunde.ID_K AS 'ID_K' FROM(SELECT COUNT(Nummer) AS 'ANZ',Nummer AS 'Nummer',ID_K AS "
               "'ID_K',E_Kontakt AS 'E_Kontakt',Art AS 'Art' FROM tblKunde WHERE E_Kontakt=='%s' AND "
               "Art=='%s' GROUP "
               "BY Nummer) AS tbl,tblKunde WHERE (tbl.ANZ+0)>1 AND tbl.Nummer=tblKunde.Nummer AND "
               "tblKunde.E_Kontakt=='%s' AND tblKunde.Art=='%s';",
               h.c_str(), a.c_str(), h.c_str(), a.c_str()),
        e);
    // Starting at row 2 lets the first returned row keep its number. Before each new number the
    // range is synced with the table, and again after the UPDATE so that it includes the number
    // just written. Example: two rows with "00042" and a highest number of 57 give the second row
    // "00058".
    for (int r = 2; r <= e.nrow; ++r) {
        GetMaxKundenNummer(art);
        const std::string neu = SetKundenNummer(art);
        // A failed renumbering was shown; the next save tries the duplicates again.
        if (ZEP_sqlite_exec(
                dBase, Format("UPDATE tblKunde SET Nummer='%s' WHERE ID_K=='%s' AND Art=='%s' AND E_Kontakt=='%s';",
                              Q(neu).c_str(), Q(e.Feld(r, 0)).c_str(), a.c_str(), h.c_str())) != 0)
            return;
        GetMaxKundenNummer(art);
    }
}

KundenVorgangsAnbindung &VorgangsAnbindung() {
    // One hook set for the whole process, created on first use and filled by the document module.
    static KundenVorgangsAnbindung anbindung;
    return anbindung;
}

std::optional<std::pair<std::string, std::string>> KundenNummerUndName(int id_k) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT Nummer,Firma FROM tblKunde WHERE ID_K==%i;", id_k), e);
    if (e.nrow < 1)
        return std::nullopt;
    return std::make_pair(e.Feld(1, 0), e.Feld(1, 1));
}

int HatKundenRechnungen(int id_k) {
    // Gives 0 when no invoice hook is set.
    return VorgangsAnbindung().rechnungen ? VorgangsAnbindung().rechnungen(id_k) : 0;
}

std::vector<std::string> AddAllKundenFelder(const std::string &spalte) {
    // Only these four column names reach SpaltenWerte; any other name returns an empty list
    // without running a query.
    static const std::vector<std::string> erlaubt = {"Gruppe", "Land", "Anrede", "BriefAnrede"};
    if (std::find(erlaubt.begin(), erlaubt.end(), spalte) == erlaubt.end())
        return {};
    return SpaltenWerte("tblKunde", spalte);
}

namespace {
// Fills the form from row 1 of a SELECT * on tblKunde.
void kundeAusZeile(KundeForm &form, const Ergebnis &e) {
    // Reads row 1 by column name, so the column order of SELECT * does not matter.
    auto f = [&](const char *spalte) { return e.Feld(1, spalte); };
    form.Art = f("Art");
    form.Nummer = f("Nummer");
    form.Gruppe = f("Gruppe");
    form.Suchbegriff = f("Suchbegriff");
    form.E_Kontakt = f("E_Kontakt");
    form.Betreuer = f("Betreuer");
    form.MwSt = f("MwSt");
    form.VK = f("VK");
    // Stored with one decimal, shown with two like every amount; an empty value stays empty.
    std::string rabatt = f("Rabatt");
    form.Rabatt = rabatt;
    // Example: "10,5" becomes 10.5, then "10.50" in display form. A value that is empty or only
    // blanks is kept as it is.
    if (rabatt.find_first_not_of(' ') != std::string::npos)
        form.Rabatt = BetragZuAnzeige(Fixed(AtoF(KomaZuPunkt(rabatt)), 2));
    form.Gesperrt = f("Gesperrt") == "1";
    form.Anrede = f("Anrede");
    form.Firma = f("Firma");
    form.FirmaZusatz = f("FirmaZusatz");
    form.Strasse = f("Strasse");
    form.Land = f("Land");
    form.PLZ = f("PLZ");
    form.Ort = f("Ort");
    form.Telefon = f("Telefon");
    form.Mobil = f("Mobil");
    form.Fax = f("Fax");
    form.E_Mail = f("E_Mail");
    form.Internet = f("Internet");
    form.K_Name = f("K_Name");
    form.K_Vorname = f("K_Vorname");
    form.K_Tel = f("K_Tel");
    form.K_Funktion = f("K_Funktion");
    form.Bemerkung = f("Bemerkung");
    form.KontoNr = f("KontoNr");
    form.BLZ = f("BLZ");
    form.Bank = f("Bank");
    form.Umsatz = f("Umsatz");
    form.Briefanrede = f("Briefanrede");
    form.UID_Nr = f("UID_Nr");
    form.L_Kontakt = f("L_Kontakt");
    form.Feld1 = f("Feld1");
}
} // namespace

std::optional<KundeForm> KundeLesen(int id_k) {
    Ergebnis e;
    // Both a failed query and a missing row give nullopt.
    if (ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblKunde WHERE ID_K==%i", id_k), e) != 0 || e.nrow < 1)
        return std::nullopt;
    KundeForm form;
    kundeAusZeile(form, e);
    return form;
}

int KundenUmsatzSetzen(int id_k, const std::string &umsatz) {
    return ZEP_sqlite_exec(dBase, Format("UPDATE tblKunde SET Umsatz='%s' WHERE ID_K==%i", Q(umsatz).c_str(), id_k));
}

// The total count is refreshed first. When single is 0 the whole table is read and the form takes
// its first row. With no row, the form, the current number and the status text are cleared and the
// result is 0; otherwise MyProg.Kundennr becomes the loaded row's ID_K.
int SetKundeRecord(KundeForm &form, int id_k, int single) {
    Ergebnis anzahl;
    ZEP_sqlite_get_table(dBase, "SELECT count(*) FROM tblKunde;", anzahl);
    MyProg.IKunde.Total = anzahl.nrow > 0 ? AtoI(anzahl.Feld(1, 0)) : 0;
    Ergebnis e;
    ZEP_sqlite_get_table(
        dBase, single ? Format("SELECT * FROM tblKunde WHERE ID_K==%i", id_k) : "SELECT * FROM tblKunde;", e);
    MyProg.Kunde = tagSTATUS{};
    if (e.nrow < 1) {
        form = KundeForm{};
        MyProg.Kundennr.clear();
        StatusText("", 6);
        return 0;
    }
    kundeAusZeile(form, e);
    MyProg.Kundennr = e.Feld(1, "ID_K");
    KundeStatus(form);
    return 1;
}

void KundeStatus(const KundeForm &form) {
    // The name is shown only while a record is loaded.
    DatensatzStatus(MyProg.IKunde.Cursor, MyProg.IKunde.Total,
                    MyProg.Kundennr.empty() ? std::string() : form.Firma);
}

int GetKundeRecord(KundeForm &form, int id_k, long long *neueId) {
    // A discount is a share of the price: capped at 100 %, and never negative.
    std::string rabattEingabe = form.Rabatt;
    // Example: "12,345" is stored as Fixed(12.345, 1), "150" is capped at 100, and "-5" becomes 0.
    const double rabatt = std::clamp(AtoF(KomaZuPunkt(rabattEingabe)), 0.0, 100.0);
    const std::string rabattText = Fixed(rabatt, 1);
    const std::string gesperrt = form.Gesperrt ? "1" : "0";
    const std::string firma = ohneApostroph(form.Firma);
    const std::string zusatz = ohneApostroph(form.FirmaZusatz);
    const std::string strasse = ohneApostroph(form.Strasse);
    const auto q = [](const std::string &s) { return Q(s); };

    // Storing form.Nummer as the range's current number means the next SetKundenNummer continues
    // after it.
    if (id_k == 0) {
        *kreisFuer(form.Art).aktuell = form.Nummer;
        SaveEinstellungFile(OPTIONEN_DATEI);
        // The 37 values follow the column list of the INSERT in order; the user's name goes into
        // Erstelltvom and Feld2, the delivery address, starts empty.
        const std::vector<std::string> werte = {
            form.Art,    form.Nummer,      form.Gruppe,    form.Suchbegriff, form.E_Kontakt, form.Betreuer,
            form.MwSt,   form.VK,          rabattText,     gesperrt,         form.Anrede,    firma,
            zusatz,      strasse,          form.Land,      form.PLZ,         form.Ort,       form.Telefon,
            form.Mobil,  form.Fax,         form.E_Mail,    form.Internet,    form.K_Name,    form.K_Vorname,
            form.K_Tel,  form.K_Funktion,  form.Bemerkung, form.KontoNr,     form.BLZ,       form.Bank,
            form.Umsatz, form.Briefanrede, form.UID_Nr,    form.L_Kontakt,   Benutzer.Name,  form.Feld1,
            ""};
        std::string sql =
            "INSERT INTO tblKunde (Art,Nummer,Gruppe,Suchbegriff,E_Kontakt,Betreuer,MwSt,VK,Rabatt,"
            "Gesperrt,Anrede,Firma,FirmaZusatz,Strasse,Land,PLZ,Ort,Telefon,Mobil,Fax,E_Mail,Internet,"
            "K_Name,K_Vorname,K_Tel,K_Funktion,Bemerkung,KontoNr,BLZ,Bank,Umsatz,Briefanrede,UID_Nr,"
            "L_Kontakt,Erstelltvom,Feld1,Feld2) VALUES (";
        for (std::size_t i = 0; i < werte.size(); ++i)
            sql += (i ? ",'" : "'") + q(werte[i]) + "'";
        sql += ");";
        const int rc = ZEP_sqlite_exec(dBase, sql);
        if (rc != 0)
            return rc;
        // The new row id is read straight after the INSERT.
        if (neueId)
            *neueId = LetzteEinfuegeId();
    } else {
        // Feld2 and Erstelltvom are not in this list, so an update keeps the delivery address and
        // the creator.
        Transaktion t(dBase);
        if (!t.Offen())
            return 5;
        const std::vector<std::pair<const char *, std::string>> werte = {{"Art", form.Art},
                                                                         {"Nummer", form.Nummer},
                                                                         {"Gruppe", form.Gruppe},
                                                                         {"Suchbegriff", form.Suchbegriff},
                                                                         {"E_Kontakt", form.E_Kontakt},
                                                                         {"Betreuer", form.Betreuer},
                                                                         {"MwSt", form.MwSt},
                                                                         {"VK", form.VK},
                                                                         {"Rabatt", rabattText},
                                                                         {"Gesperrt", gesperrt},
                                                                         {"Anrede", form.Anrede},
                                                                         {"Firma", firma},
                                                                         {"FirmaZusatz", zusatz},
                                                                         {"Strasse", strasse},
                                                                         {"Land", form.Land},
                                                                         {"PLZ", form.PLZ},
                                                                         {"Ort", form.Ort},
                                                                         {"Telefon", form.Telefon},
                                                                         {"Mobil", form.Mobil},
                                                                         {"Fax", form.Fax},
                                                                         {"E_Mail", form.E_Mail},
                                                                         {"Internet", form.Internet},
                                                                         {"K_Name", form.K_Name},
                                                                         {"K_Vorname", form.K_Vorname},
                                                                         {"K_Tel", form.K_Tel},
                                                                         {"K_Funktion", form.K_Funktion},
                                                                         {"Bemerkung", form.Bemerkung},
                                                                         {"KontoNr", form.KontoNr},
                                                                         {"BLZ", form.BLZ},
                                                                         {"Bank", form.Bank},
                                                                         {"Umsatz", form.Umsatz},
                                                                         {"Briefanrede", form.Briefanrede},
                                                                         {"UID_Nr", form.UID_Nr},
                                                                         {"L_Kontakt", form.L_Kontakt},
                                                                         {"Feld1", form.Feld1}};
        std::string sql = "UPDATE tblKunde SET ";
        for (std::size_t i = 0; i < werte.size(); ++i)
            sql += std::string(i ? "," : "") + werte[i].first + "='" + q(werte[i].second) + "'";
        sql += Format(" WHERE ID_K==%i;", id_k);
        int rc = ZEP_sqlite_exec(dBase, sql);
        // Open documents follow the address; the document module does that in this transaction.
        if (rc == 0 && VorgangsAnbindung().geaendert)
            rc = VorgangsAnbindung().geaendert(id_k, form.Nummer, firma);
        if (rc != 0)
            return rc;
        rc = t.Commit();
        if (rc != 0)
            return rc;
    }
    // Renumbers any same-day duplicates of the kind that this save created.
    GetDublikatKundenNummer(form.Art);
    GetDublikatKundenNummer(form.Art);
    return 0;
}

namespace {

std::map<std::string, std::function<int(int)>> &geloeschtBeobachter() {
    // Observers are keyed by name, so they are called in name order and a second registration
    // under the same name replaces the first.
    static std::map<std::string, std::function<int(int)>> beobachter;
    return beobachter;
}

} // namespace

void AdresseGeloeschtBeobachten(const std::string &name, std::function<int(int id_k)> beobachter) {
    geloeschtBeobachter()[name] = std::move(beobachter);
}

// Deletes in this order: contacts, each observer, the document hook, then the address row. The
// first non-zero code skips the rest and returns before Commit. If no transaction can be opened
// the result is 5.
int DeleteKundeRecord(int id_k) {
    Transaktion t(dBase);
    if (!t.Offen())
        return 5;
    int rc = ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKundenkontakt WHERE ID_K==%i;", id_k));
    for (const auto &[name, beobachter] : geloeschtBeobachter())
        if (rc == 0 && beobachter)
            rc = beobachter(id_k);
    // The documents of the address belong to the document module.
    if (rc == 0 && VorgangsAnbindung().geloescht)
        rc = VorgangsAnbindung().geloescht(id_k);
    if (rc == 0)
        rc = ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKunde WHERE ID_K==%i;", id_k));
    if (rc != 0)
        return rc;
    return t.Commit();
}

bool GeburtstagNormalisieren(std::string &text) {
    // Only a birthday may carry a two-digit year, read as the date parser reads it: 10..99 are
    // 19xx, 00..09 are 20xx. Everything else is the common date input rule.
    const auto erster = text.find('.');
    // Example: "3.5.85" has its second dot at index 3 and a length of 6, so "85" becomes 1985 and
    // the text "3.5.1985"; "1.1.05" gives 2005. A text such as "1.1.1985" has more than two digits
    // after the second dot and is left unchanged.
    const auto zweiter = erster == std::string::npos ? erster : text.find('.', erster + 1);
    if (zweiter != std::string::npos && text.size() == zweiter + 3 &&
        text.find_first_not_of("0123456789", zweiter + 1) == std::string::npos) {
        const int jahr = AtoI(text.substr(zweiter + 1));
        text = text.substr(0, zweiter + 1) + Format("%.4i", jahr + (jahr >= 10 ? 1900 : 2000));
    }
    return DatumEingabeLesen(text, true) == DatumFehler::Keiner;
}

int KundeNeu(KundeForm &form) {
    // Without the right to create, nothing is prepared and the result is 0.
    if (!BerechtigungPruefen(Fenster::Kunde, Aktion::Neu))
        return 0;
    RECORD r = ReturnBlankRecord();
    r.Art = "Kunde";
    r.MwSt = "Volle";
    r.VK = "1";
    r.Umsatz = "0,00";
    r.Rabat = "0,00";
    r.Nummer = SetKundenNummer("Kunde");
    // If the proposed number is already taken (compared as a number), the range is synced with the
    // table and the next free number is proposed.
    if (GetAdressenNummer(r.Nummer, "Kunde") > 0) {
        GetMaxKundenNummer("Kunde");
        r.Nummer = SetKundenNummer("Kunde");
    }
    r.E_Kontakt = HeuteText();
    r.L_Kontakt = HeuteText();
    if (!Benutzer.Name.empty())
        r.Betreuer = Benutzer.Name;
    SetRecordNew(form, r);
    // New = 1 makes KundeSpeichern insert instead of update.
    MyProg.Kunde.New = 1;
    MyProg.Kunde.Changed = 0;
    return 1;
}

void KundeArtGewechselt(KundeForm &form) {
    // A change of kind switches the proposal to that kind's range.
    form.Nummer = SetKundenNummer(form.Art);
}

int KundeSpeichern(KundeForm &form) {
    const int id_k = MyProg.Kunde.New ? 0 : AtoI(MyProg.Kundennr);
    // The edit right is checked only when the form was changed.
    if (MyProg.Kunde.Changed && !BerechtigungPruefen(Fenster::Kunde, Aktion::Aendern))
        return 0;
    // An address that already has invoices may not become a supplier or a prospect.
    if (id_k > 0 && HatKundenRechnungen(id_k) > 0 &&
        (Enthaelt(form.Art, "Lieferant") || Enthaelt(form.Art, "Interessent"))) {
        ZEPMBox(
            "Da Sie für den Kunden schon Rechnungen erstellt haben, dürfen Sie die Art des Kunden nicht mehr "
            "ändern.",
            MB_FEHLER);
        return 0;
    }
    // The contact dates may be empty (imported addresses have none), and so may the birthday.
    GeburtstagNormalisieren(form.Feld1);
    if (!DatumEingabePruefen(form.E_Kontakt, "Erstkontakt", true) ||
        !DatumEingabePruefen(form.L_Kontakt, "Letzter Kontakt", true) ||
        !DatumEingabePruefen(form.Feld1, "Geburtstag", true) || !ZahlEingabePruefen(form.Rabatt, "Rabatt %"))
        return 0;
    // Example: a customer with a UID number of five or more characters and full VAT is refused
    // with the message.
    if (!Enthaelt(form.Art, "Lieferant") && form.UID_Nr.size() > 4 && form.MwSt == "Volle") {
        ZEPMBox("BITTE BEACHTEN!\n Bitte geben Sie nur bei EU-Kunden die UID-Nr ein. Bei diesen Kunden "
                "müssen Sie im "
                "Feld USt \"Keine\" wählen.",
                MB_INFO);
        return 0;
    }
    // A new address takes its number in the same write transaction as its row, so that two
    // workstations saving at the same moment never both take the number found free.
    std::optional<Transaktion> nummernSperre;
    if (id_k == 0) {
        nummernSperre.emplace(dBase);
        if (!nummernSperre->Offen())
            return 0;
        // Re-reads the options file while the transaction is held, so the range is current before
        // the number is checked.
        OpenEinstellungFile(OPTIONEN_DATEI);
        if (GetAdressenNummer(form.Nummer, form.Art) > 0) {
            GetMaxKundenNummer(form.Art);
            form.Nummer = SetKundenNummer(form.Art);
        }
    }
    long long neu = 0;
    // For a new address GetKundeRecord opens no transaction of its own, so its INSERT runs inside
    // nummernSperre.
    if (GetKundeRecord(form, id_k, &neu) != 0)
        return 0;
    if (nummernSperre && nummernSperre->Commit() != 0)
        return 0;
    // Returns the saved id; every refusal or failure above returns 0.
    const int gespeichert = id_k ? id_k : static_cast<int>(neu);
    SetKundeRecord(form, gespeichert, 1);
    return gespeichert;
}

int KundeLoeschen(int id_k) {
    if (!BerechtigungPruefen(Fenster::Kunde, Aktion::Loeschen))
        return 0;
    if (HatKundenRechnungen(id_k) > 0) {
        ZEPMBox("Da Sie für den Kunden schon Rechnungen erstellt haben, dürfen Sie ihn nicht mehr löschen.",
                MB_FEHLER);
        return 0;
    }
    // The question shows the trimmed name and name suffix of the address.
    if (ZEPMBoxZu("Wollen Sie den Kunden wirklich löschen?\nSo werden alle Vorgänge wie Angebote bzw. "
                  "Lieferscheine "
                  "dieses Kunden auch gelöscht!",
                  MB_JANEIN_VORSICHT,
                  ErsterWert(Format("SELECT trim(ifnull(Firma,'')||' '||ifnull(FirmaZusatz,'')) FROM tblKunde "
                                    "WHERE ID_K==%i;",
                                    id_k))) !=
        IDJA)
        return 0;
    if (DeleteKundeRecord(id_k) != 0)
        return 0;
    // Only a committed deletion updates the list position.
    ListeNachLoeschen(MyProg.IKunde);
    return 1;
}

const DatensatzModul& KundeModul() {
    // Created once on first call; it binds the address status, the list counter and
    // AddAllKundenInList.
    static const DatensatzModul modul{MyProg.Kunde, MyProg.IKunde, Fenster::Kunde, AddAllKundenInList, {}, {}, nullptr, {}, nullptr, {}};
    return modul;
}

void KundenListeAnlegen(ListGrid &grid) {
    grid.Anlegen(static_cast<int>(kKoepfe.size()));
    grid.KopfSetzen(kKoepfe);
    grid.BreitenSetzen(kBreiten);
}

std::string KundenListeAbfrage() {
    return std::string(kListenSpalten) +
           ",Anrede AS Anrede, Briefanrede AS Briefanrede, Land AS 'Land',Feld1 AS 'Feld1' FROM tblKunde "
           "ORDER BY ID_K;";
}

void AddAllKundenInList(ListGrid &grid) {
    // The flag is cleared first, so it reflects only this fill.
    MyProg.bGebd = 0;
    ListeFuellen(grid, KundenListeAbfrage(), listenZeilen());
}

void AddAllKundenInListforTreeView(ListGrid &grid, const std::string &was, const std::string &wert) {
    std::string bedingung;
    // Group and kind match exactly; any other value is a prefix match on the name. Example: "Mu"
    // gives Firma LIKE 'Mu%'.
    if (was == "Gruppe")
        bedingung = Format(" WHERE Gruppe=='%s'", Q(wert).c_str());
    else if (was == "Art")
        bedingung = Format(" WHERE Art=='%s'", Q(wert).c_str());
    else
        bedingung = Format(" WHERE Firma LIKE '%s%s';", Q(wert).c_str(), "%");
    // Selects only the ten list columns, so the birthday flag is neither set nor cleared here.
    ListeFuellen(grid, std::string(kListenSpalten) + "  FROM tblKunde" + bedingung, listenZeilen());
}

void AddEinenKundenInList(ListGrid &alle, ListGrid *gruppiert, int id_k, bool auswaehlen) {
    const std::string sql =
        std::string(kListenSpalten) +
        ",Anrede AS Anrede, Briefanrede AS Briefanrede, Land AS 'Land',Feld1 AS 'Feld1' FROM tblKunde " +
        (id_k == -1 ? std::string("WHERE ID_K==(SELECT MAX(ID_K) FROM tblKunde);")
                    : Format("WHERE ID_K==%i;", id_k));
    ZeilenAktualisieren(alle, gruppiert, sql, listenZeile(), auswaehlen);
}

std::vector<std::string> AddAllKundenGruppen() {
    auto gruppen = AddAllKundenFelder("Gruppe");
    std::sort(gruppen.begin(), gruppen.end());
    return gruppen;
}

std::string KundenListeSql(const std::string &art, const std::string &gruppe) {
    std::string sql = "SELECT Nummer AS 'Nummer',Art AS 'rt',Firma AS 'Firma',Strasse AS 'Strasse',PLZ AS 'PLZ',Ort AS "
                      "'Ort',Telefon AS 'Telefon' FROM tblKunde";
    // Empty text or "Alle" means no filter. Example: kind "Kunde" with group "Alle" gives only
    // WHERE Art=='Kunde'.
    const bool nachArt = !art.empty() && art != "Alle", nachGruppe = !gruppe.empty() && gruppe != "Alle";
    if (nachArt && nachGruppe)
        sql += Format(" WHERE Art=='%s' AND Gruppe=='%s'", Q(art).c_str(), Q(gruppe).c_str());
    else if (nachArt)
        sql += Format(" WHERE Art=='%s'", Q(art).c_str());
    else if (nachGruppe)
        sql += Format(" WHERE Gruppe=='%s'", Q(gruppe).c_str());
    return sql + ";";
}

std::vector<KundenListenZeile> KundenListeLesen(const std::string &art, const std::string &gruppe) {
    std::vector<KundenListenZeile> zeilen;
    Ergebnis e;
    (void)ZEP_sqlite_get_table(dBase, KundenListeSql(art, gruppe), e);
    // The seven fields of each row follow the SELECT order of KundenListeSql.
    for (int r = 1; r <= e.nrow; ++r)
        zeilen.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3), e.Feld(r, 4), e.Feld(r, 5),
                          e.Feld(r, 6)});
    return zeilen;
}

std::vector<std::string> KundenArtenImBaum() {
    // Five fixed kinds, two more than KUNDEN_ARTEN.
    return {"Kunde", "Lieferant", "Interessent", "Versicherung", "Hersteller"};
}

namespace {
// Query text of a URL: letters and digits stay, blanks become '+', everything else %XX.
std::string urlText(const std::string &text) {
    // Example: "Haupt Str. 5" gives "Haupt+Str.+5". Each byte of a multi-byte character is encoded
    // as its own %XX.
    std::string aus;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == ',')
            aus += static_cast<char>(c);
        else if (c == ' ')
            aus += '+';
        else
            aus += Format("%%%02X", c);
    }
    return aus;
}

std::string kartenAdresse(const KundeForm &f) {
    std::string a = f.Strasse + ", " + f.PLZ + " " + f.Ort + " ";
    // Every '&' becomes "u" before encoding; the trailing blank is encoded as '+'.
    StrReplace(a, "&", "u");
    return a;
}
} // namespace

std::string KartenUrl(const KundeForm &form) {
    // A map search for the address at zoom level 17.
    return "https://maps.google.de/maps?f=q&hl=de&geocode=&q=" + urlText(kartenAdresse(form)) + "&z=17";
}

std::string RoutenUrl(const KundeForm &form) {
    // The route starts at the address in Einstellungen and ends at the customer's address, shown
    // at zoom level 6.
    std::string start = Format("%s, %s %s", Einstellungen.Strasse.c_str(), Einstellungen.PLZ.c_str(),
                               Einstellungen.Ort.c_str());
    StrReplace(start, "&", "u");
    return "https://maps.google.de/maps?f=d&hl=de&geocode=&saddr=" + urlText(start) +
           "&daddr=" + urlText(kartenAdresse(form)) + "&z=6";
}

namespace {
std::function<std::vector<std::string>()> &betreuerQuelle() {
    // Created on first use; until a source is set, BetreuerEintraege returns an empty list.
    static std::function<std::vector<std::string>()> quelle;
    return quelle;
}
} // namespace

void BetreuerQuelleSetzen(std::function<std::vector<std::string>()> quelle) {
    betreuerQuelle() = std::move(quelle);
}

std::vector<std::string> BetreuerEintraege() {
    return betreuerQuelle() ? betreuerQuelle()() : std::vector<std::string>{};
}

void KundenZaehlerLaden() {
    Ergebnis kunden;
    ZEP_sqlite_get_table(dBase, "SELECT count(*) FROM tblKunde;", kunden);
    MyProg.IKunde.Total = kunden.nrow > 0 ? AtoI(kunden.Feld(1, 0)) : 0;
    // Places the record cursor on the last position, equal to the total.
    MyProg.IKunde.Cursor = MyProg.IKunde.Total;
}

} // namespace lumora
