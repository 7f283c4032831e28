// The address book: customers, suppliers and prospects with their kind-specific numbers, the
// address form's rules (new, save, delete, navigation), the address lists and the group tree.
#pragma once

#include "base/datensatzmodul.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

class ListGrid;

// The address form: one input per column Art .. Feld1 of tblKunde, in column order
// (Erstelltvom is not shown). Gesperrt is the check box.
struct KundeForm {
    std::string Art, Nummer, Gruppe, Suchbegriff, E_Kontakt, Betreuer, MwSt, VK, Rabatt;
    int Gesperrt = 0;
    std::string Anrede, Firma, FirmaZusatz, Strasse, Land, PLZ, Ort, Telefon, Mobil, Fax, E_Mail, Internet,
        K_Name, K_Vorname, K_Tel, K_Funktion, Bemerkung, KontoNr, BLZ, Bank, Umsatz, Briefanrede, UID_Nr,
        L_Kontakt, Feld1;
    bool operator==(const KundeForm &) const = default;
};

// The in-memory image of one address that primes the form of a new address.
struct RECORD {
    std::string Art, Nummer, Gruppe, Suchbegriff, E_Kontakt, Betreuer, MwSt, VK, Rabat, Gesperrt, Anrede,
        Firma, FirmaZusatz, Strasse, Land, PLZ, Ort, Telefon, Handy, Fax, E_Mail, Internet, K_Name, K_Vorname,
        K_Tel, K_Funktion, Bemerkungen, KontoNr, BLZ, Bank, Erstelltvom, Umsatz, Geb_Datum, L_Kontakt,
        Briefanrede, UID_Nr;
};

RECORD ReturnBlankRecord();
// Shows a record in the form.
void SetRecordNew(KundeForm &form, const RECORD &record);

// Drop-down contents of the form, in order.
extern const std::vector<std::string> KUNDEN_ARTEN;   // Kunde, Lieferant, Interessent
extern const std::vector<std::string> KUNDEN_ANREDEN; // Frau, Herr, Firma
extern const std::vector<std::string> KUNDEN_BRIEFANREDEN;
extern const std::vector<std::string> KUNDEN_VK;   // 1, 2, 3
extern const std::vector<std::string> KUNDEN_MWST; // Volle, Keine

// Numbering by kind (the kind is recognised by substring: Kunde, else Lieferant, else
// Interessent).
std::string SetKundenNummer(const std::string &art);
// Sets the kind's current counter to the highest number in use, saves the settings and returns
// the value (the counter stays when the kind has no addresses).
int GetMaxKundenNummer(const std::string &art);
int GetAdressenNummer(const std::string &nummer, const std::string &art);
int GetKundenNummer(const std::string &nummer, const std::string &art);
// Gives every further address that got the same number today a fresh number.
void GetDublikatKundenNummer(const std::string &art);
int HatKundenRechnungen(int id_k);

// Every distinct stored value of a column (Gruppe, Land, Anrede, BriefAnrede) for the
// drop-downs.
std::vector<std::string> AddAllKundenFelder(const std::string &spalte);

// Loads an address into the form (single 0: the first row of the table). Sets MyProg.Kundennr,
// the total, the status texts and clears the new/changed flags. Returns 1 when found; otherwise
// the form is emptied and 0 returned.
int SetKundeRecord(KundeForm &form, int id_k, int single = 1);
// Reads an address as the form shows it, without touching the program state; nothing when it
// does not exist.
std::optional<KundeForm> KundeLesen(int id_k);
// Writes the turnover the document module computed (stored form "%.2f").
int KundenUmsatzSetzen(int id_k, const std::string &umsatz);
// The status-bar panes of the customer window: the list row, the number of addresses and the
// Firma of the address shown (empty while none is loaded).
void KundeStatus(const KundeForm &form);

// Writes the form: insert for a new address (id_k 0), else update with the propagation into the
// address's open documents. Returns SQLite's result code (0 success); the new key in neueId.
int GetKundeRecord(KundeForm &form, int id_k, long long *neueId = nullptr);

// Deletes an address with contacts, dunning letters and documents, in one transaction.
int DeleteKundeRecord(int id_k);

// The commands of the customer window. Each checks the rights and shows every message itself.
// New: primes the form; returns 1 when the form is now in the new state.
int KundeNeu(KundeForm &form);
// A kind chosen in the form proposes a fresh number.
void KundeArtGewechselt(KundeForm &form);
// Save: returns the key of the saved address, or 0 when nothing was saved.
int KundeSpeichern(KundeForm &form);
// Delete with the question; returns 1 when the address was deleted.
int KundeLoeschen(int id_k);

// The birthday as typed, made into dd.mm.yyyy (it alone may carry a two-digit year, 1.2.80);
// returns false for anything that is not a real date, leaving the typed text.
bool GeburtstagNormalisieren(std::string &text);

// The address book as the record window sees it; its delete is KundeLoeschen.
const DatensatzModul& KundeModul();

// The address lists: all addresses, and the grouped view filtered by group, kind or letter
// (was: "Gruppe", "Art" or "Buchstabe").
void KundenListeAnlegen(ListGrid &grid);
// The query behind the full address list (AddAllKundenInList).
std::string KundenListeAbfrage();
void AddAllKundenInList(ListGrid &grid);
void AddAllKundenInListforTreeView(ListGrid &grid, const std::string &was, const std::string &wert);
// Refreshes or appends the row of one address in both lists (id_k -1: the highest key).
void AddEinenKundenInList(ListGrid &alle, ListGrid *gruppiert, int id_k, bool auswaehlen = true);
// The children of the tree's roots GRUPPEN and ART.
std::vector<std::string> AddAllKundenGruppen();
std::vector<std::string> KundenArtenImBaum();

// The address list printout: the statement for a kind and a group filter ("Alle" filters
// nothing) and its rows.
struct KundenListenZeile {
    std::string Nummer, Art, Firma, Strasse, PLZ, Ort, Telefon;
};
std::string KundenListeSql(const std::string &art, const std::string &gruppe);
std::vector<KundenListenZeile> KundenListeLesen(const std::string &art, const std::string &gruppe);

// The articles the address bought (the purchased-articles page).

// Web map queries for the address, opened in the user's browser.
std::string KartenUrl(const KundeForm &form);
std::string RoutenUrl(const KundeForm &form);

// The staff entries offered for "Betreuer". Staff records belong to a module above this one, so
// the program hands their list in at start; without it the list is empty.
void BetreuerQuelleSetzen(std::function<std::vector<std::string>()> quelle);
std::vector<std::string> BetreuerEintraege();

// The customer count of the status bar after the database was opened (count and cursor).
void KundenZaehlerLaden();

// What the customer module needs of the documents of an address. The documents belong to the
// document module above this one, which fills these in at start (VorgangBeobachterAnmelden);
// until then an address has no documents. The changing calls run inside the customer module's
// transaction and return 0 or SQLite's code (already reported), which rolls it back.
struct KundenVorgangsAnbindung {
    // The number of invoices of the address.
    std::function<int(int id_k)> rechnungen;
    // The address is being deleted: its documents go with it.
    std::function<int(int id_k)> geloescht;
    // The address was changed: its open documents take the new number, name and address blocks.
    std::function<int(int id_k, const std::string &nummer, const std::string &firma)> geaendert;
    // The delivery address was changed: open delivery notes take the new address block.
    std::function<int(int id_k)> lieferadresseGeaendert;
};
KundenVorgangsAnbindung &VorgangsAnbindung();

// Higher modules that keep records of an address (dunning letters) register here under their
// name; deleting an address calls every registered callback inside its transaction, before the
// documents go. A callback returns 0 or SQLite's code (already reported), which rolls the delete
// back. Registering a name again replaces its callback.
void AdresseGeloeschtBeobachten(const std::string &name, std::function<int(int id_k)> beobachter);

// Number and name (Firma) of an address; nothing when it does not exist.
std::optional<std::pair<std::string, std::string>> KundenNummerUndName(int id_k);

} // namespace lumora
