/*
 * Turns rows of the imported grid into customers in tblKunde. Both public entry points first run
 * pruefen on the column mapping and then call schreiben for a row range. schreiben prepares one
 * INSERT and, for each row, binds the twelve mapped cells in kGebunden order and steps it inside a
 * StapelTransaktion. It updates the status text, can ask the progress callback whether to
 * continue, and returns how many rows were written and whether the run finished.
 * KundenImportFelder gives the dialog its labels, each tied to a member of KundenImportSpalten.
 */
#include "customers/kundenimport.h"

#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/rechte.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/stapel.h"

#include <sqlite3.h>

namespace lumora {

const char* const KUNDEN_IMPORT_OHNE_NUMMER =
    "Bitte geben Sie die Spalte ein, in der sich die Kundennummer der Kunden befinden!";
const char* const KUNDEN_IMPORT_OHNE_NAME = "Bitte geben Sie die Spalte ein, in der sich die Namen der Kunden befinden!";
const char* const KUNDEN_IMPORT_LEER = "Bitte öffnen Sie zuerst die CSV-Datei.";
const char* const KUNDEN_IMPORT_OHNE_AUSWAHL =
    "Bitte markieren Sie einen Kunden in der Liste, den Sie übernehmen wollen!";
const char* const KUNDEN_IMPORT_FERTIG = "Datenbank wurde erfolgreich importiert.";

namespace {

const char* const kGelesen = "Die Kundendaten konnten vollständig gelesen werden.";
const char* const kImportiert = "Die Daten wurden erfolgreich importiert.";

} // namespace

// An imported address is a customer with full VAT, price level 1, no discount, not locked; the
// mapped fields are bound (?1 .. ?12 in the order of kGebunden), every other column is empty.
const char* const KUNDEN_IMPORT_SQL =
    "INSERT INTO tblKunde (ID_K,Art,Nummer,Gruppe,Suchbegriff,E_Kontakt,Betreuer,MwSt,VK,Rabatt,Gesperrt,Anrede,"
    "Firma,FirmaZusatz,Strasse,Land,PLZ,Ort,Telefon,Mobil,Fax,E_Mail,Internet,K_Name,K_Vorname,K_Tel,K_Funktion,"
    "Bemerkung,KontoNr,BLZ,Bank,Umsatz,Briefanrede,UID_Nr,Erstelltvom,L_Kontakt,Feld1,Feld2,Feld3,Feld4,Feld5) "
    "VALUES (NULL,'Kunde',?1,?2,'','','','Volle','1','0.00','0',?3,?4,?5,?6,'',?7,?8,?9,'','',?10,'','','','','',"
    "'','','','','',?11,'','','',?12,'','','','');";

namespace {

// Entry i is bound as ?(i+1), so this order must follow the placeholders of KUNDEN_IMPORT_SQL, not
// the dialog order. Tracing the statement: Name1 lands in Firma, Name2 in FirmaZusatz, and
// Geburtsdatum (?12) in Feld1.
constexpr int KundenImportSpalten::*kGebunden[] = {
    &KundenImportSpalten::Kundennummer, &KundenImportSpalten::Gruppe,  &KundenImportSpalten::Anrede,
    &KundenImportSpalten::Name1,        &KundenImportSpalten::Name2,   &KundenImportSpalten::Strasse,
    &KundenImportSpalten::PLZ,          &KundenImportSpalten::Ort,     &KundenImportSpalten::Telefon,
    &KundenImportSpalten::Email,        &KundenImportSpalten::Briefanrede, &KundenImportSpalten::Geburtsdatum};

// Only the first failed check is reported. Every field apart from number and name may stay at -1
// and is then bound empty.
bool pruefen(const ListGrid& grid, const KundenImportSpalten& spalten) {
    if (spalten.Kundennummer < 0) {
        ZEPMBox(KUNDEN_IMPORT_OHNE_NUMMER, MB_FEHLER);
        return false;
    }
    if (spalten.Name1 < 0) {
        ZEPMBox(KUNDEN_IMPORT_OHNE_NAME, MB_FEHLER);
        return false;
    }
    if (grid.Zeilen() == 0) {
        ZEPMBox(KUNDEN_IMPORT_LEER, MB_FEHLER);
        return false;
    }
    return true;
}

// Writes the grid rows erste .. letzte (inclusive).
ImportErgebnis schreiben(const ListGrid& grid, const KundenImportSpalten& spalten, int erste, int letzte,
                         const ImportFortschritt& fortschritt) {
    ImportErgebnis ergebnis;
    // Without the right, or when the statement cannot be prepared, the default result comes back
    // and no row is touched.
    if (!BerechtigungPruefen(Fenster::Kunde, Aktion::Neu))
        return ergebnis;
    Anweisung einfuegen(dBase, KUNDEN_IMPORT_SQL);
    if (!einfuegen.Gueltig())
        return ergebnis;
    BeginnWait();
    // For example, rows 0 .. 9 give 10, and a single-row import gives 1.
    const long long gesamt = letzte - erste + 1;
    StapelTransaktion stapel(dBase);
    bool fehler = false;
    bool abgebrochen = false;
    // A value that needs cleaning is cleaned in its own buffer; every other one is bound as it
    // stands in the grid, which does not change while the import runs.
    std::string werte[12];
    for (int z = erste; !fehler && z <= letzte; ++z) {
        if (!stapel.Bereit()) {
            fehler = true;
            break;
        }
        // The statement is reset before every row so it can be bound and stepped again.
        einfuegen.Zuruecksetzen();
        for (int i = 0; i < 12; ++i) {
            const int spalte = spalten.*kGebunden[i];
            std::string_view wert = spalte >= 0 ? grid.Zelle(z, spalte) : std::string_view();
            // A birthday shorter than two characters, such as "0", is stored empty.
            if (kGebunden[i] == &KundenImportSpalten::Geburtsdatum && wert.size() < 2)
                wert = {};
            // Values with quotes or line breaks are copied into werte[i] and converted there. The
            // view then points into that buffer, which lives outside the loop, so it stays valid
            // through Schritt.
            if (wert.find_first_of("'\"\r\n") != std::string_view::npos) {
                werte[i].assign(wert);
                wert = StrichZuAFZeichen(werte[i]);
            }
            einfuegen.BindeOhneKopie(i + 1, wert);
        }
        // A failed insert or a failed batch step ends the loop as an error, and no later row is
        // tried.
        if (einfuegen.Schritt() != SQLITE_DONE || !stapel.Zeile()) {
            fehler = true;
            break;
        }
        const long long n = z - erste + 1;
        // The count n is 1-based. With 10 rows and no earlier report point, the status appears
        // once, at n = 10.
        if (n % IMPORT_MELDEN_ALLE == 0 || n == gesamt)
            StatusText(Format("Bitte warten Sie, jetzt wird der Datensatz :%lli importiert!", n));
        // Asked only between batches: the progress window lets the event loop run, and nothing
        // else may touch the connection while a batch is open.
        if (fortschritt && stapel.ImStapel() == 0 && n < gesamt && !fortschritt(n, gesamt)) {
            abgebrochen = true;
            break;
        }
    }
    // Only a run that was neither failed nor cancelled calls Ende. If Ende fails, the run still
    // counts as an error.
    if (!fehler && !abgebrochen)
        fehler = !stapel.Ende();
    // The count is read before Verwerfen is called on the batch.
    ergebnis.geschrieben = stapel.Geschrieben();
    ergebnis.vollstaendig = !fehler && !abgebrochen;
    stapel.Verwerfen();
    EndWait();
    // The final call with gesamt of gesamt lets the progress window finish, also after a cancel or
    // an error. Its return value is ignored.
    if (fortschritt)
        fortschritt(gesamt, gesamt);
    if (ergebnis.vollstaendig) {
        StatusText(kImportiert);
    } else if (gesamt > 1) {
        ZEPMBox(Format("Der Import wurde abgebrochen.\nVon %lli Datensätzen wurden %lli gespeichert, die übrigen "
                       "nicht.",
                       gesamt, ergebnis.geschrieben),
                MB_FEHLER);
    }
    return ergebnis;
}

} // namespace

// Gives the order of the dialog's drop-downs, which differs from the bind order in kGebunden.
const std::vector<KundenImportFeld>& KundenImportFelder() {
    static const std::vector<KundenImportFeld> felder = {
        {"Geburtsdatum", &KundenImportSpalten::Geburtsdatum}, {"Kundennummer", &KundenImportSpalten::Kundennummer},
        {"Gruppe", &KundenImportSpalten::Gruppe},             {"Anrede", &KundenImportSpalten::Anrede},
        {"Briefanrede", &KundenImportSpalten::Briefanrede},   {"Name1", &KundenImportSpalten::Name1},
        {"Name2", &KundenImportSpalten::Name2},               {"Strasse", &KundenImportSpalten::Strasse},
        {"PLZ", &KundenImportSpalten::PLZ},                   {"Ort", &KundenImportSpalten::Ort},
        {"Telefon", &KundenImportSpalten::Telefon},           {"Email", &KundenImportSpalten::Email}};
    return felder;
}

int OpenKundenFile(const std::string& pfad, ListGrid& grid) {
    return ImportDateiLesen(pfad, grid, "Bitte warten Sie jetzt wird der Datensatz :%i eingelesen", kGelesen);
}

ImportErgebnis AlleKundenUebernehmen(const ListGrid& grid, const KundenImportSpalten& spalten,
                                     const ImportFortschritt& fortschritt) {
    if (!pruefen(grid, spalten))
        return {};
    // pruefen guarantees at least one row, so the range 0 .. Zeilen()-1 is never empty.
    const ImportErgebnis ergebnis = schreiben(grid, spalten, 0, grid.Zeilen() - 1, fortschritt);
    if (ergebnis.vollstaendig)
        ZEPMBox(KUNDEN_IMPORT_FERTIG, MB_INFO);
    return ergebnis;
}

ImportErgebnis EinzelKundenUebernehmen(const ListGrid& grid, const KundenImportSpalten& spalten) {
    if (!pruefen(grid, spalten))
        return {};
    // A negative value means no row is selected.
    const int zeile = grid.Auswahl();
    if (zeile < 0) {
        ZEPMBox(KUNDEN_IMPORT_OHNE_AUSWAHL, MB_FEHLER);
        return {};
    }
    // A single row needs no progress window, so an empty callback is passed.
    const ImportErgebnis ergebnis = schreiben(grid, spalten, zeile, zeile, {});
    if (ergebnis.vollstaendig)
        ZEPMBox(kImportiert, MB_INFO);
    return ergebnis;
}

} // namespace lumora
