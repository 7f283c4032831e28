// Change propagation between workstations that share the database file: the mark of the
// highest change-log row this workstation has seen, the polling round of the 3-second timer and
// what a round does with each log row. The data layer knows no module: each module announces
// the lists and the record it shows of its table (NetzAnzeigeAnmelden), and a log row of that
// table refreshes them by the rules of AddChangeFromNetwork.
#pragma once

#include <functional>
#include <string>

namespace lumora {

class ListGrid;
struct tagSTATUS;
struct tagTABELLENINFO;

extern long long myID;

// The page of the customer area that is shown (0 addresses, 1 documents, 2 dunning letters,
// ...), -1 while another module is shown. The main window keeps it current.
extern int KundenbereichSeite;

// What this workstation shows of one table.
struct NetzAnzeige {
    // The list of the records (key in column 1) and a second list of the same records (the
    // grouped view, the list of every address's records), either may be missing. A deleted
    // record's rows leave both; the row count of liste becomes the module's total.
    ListGrid *liste = nullptr;
    ListGrid *zweite = nullptr;
    tagTABELLENINFO *info = nullptr;
    // Reads one record again into the lists (replacing its rows, adding it where it belongs),
    // without moving the selection.
    std::function<void(int id)> zeileEinlesen;
    // Reads the whole list again (the staff list); runs before a deletion is applied.
    std::function<void()> alleEinlesen;
    // The lists are refreshed only while the customer area shows this page (-1: always).
    int nurAufKundenSeite = -1;
    // The record on screen: its edit flags, its key (0: none) and how it is shown again (0: the
    // record was deleted). Without status the record on screen is never replaced.
    tagSTATUS *status = nullptr;
    std::function<int()> gezeigt;
    std::function<void(int id)> neuLaden;
    // After every log row of the table (the cash balance, the day's appointments).
    std::function<void()> danach;
};

// Announces what a module shows of `tabelle` (e.g. "tblKunde"); several modules may announce the
// same table.
void NetzAnzeigeAnmelden(const std::string &tabelle, NetzAnzeige anzeige);
// Forgets every announcement (the windows are going away; tests).
void NetzAnzeigenAbmelden();

// myID = the highest key of tblChanged (unchanged when the log is empty).
void MyIDLaden();

// One polling round; called by the main window's timer in network operation. Applies every log
// row above the mark in key order, advances the mark to the highest key applied, and removes the
// log rows more than 50 below the mark. A round does nothing while a statement waits for the
// lock or a transaction is open (the timer may fire inside them) or another round runs.
// Returns true when log rows this workstation had not read yet were gone (another workstation
// trimmed them while this one could not poll, e.g. behind a long dialog): its lists may then miss
// changes and must be read again whole.
bool UpdatesLaden();

// Applies one log row to what this workstation shows; returns 1. A record being edited (new or
// changed) is never replaced, only its list rows are refreshed.
int AddChangeFromNetwork(const std::string &tabellenname, const std::string &vorgang, const std::string &idnr);

} // namespace lumora
