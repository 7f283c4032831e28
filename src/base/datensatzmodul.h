// What a record module (one table shown as a list and a form) tells the record window: its
// state slot, its list position, its rights window and the core functions the window calls.
// The rules every such module shares (which commands are offered, where navigation leads,
// cancel, delete with question) live here once.
#pragma once

#include "base/rechte.h"

#include <functional>
#include <string>
#include <optional>

namespace lumora {

class ListGrid;
struct tagSTATUS;
struct tagTABELLENINFO;

// The record commands a window offers in its current state.
struct DatensatzBefehle {
    bool Neu, Speichern, Abbrechen, Suchen, Loeschen, Erster, Vorheriger, Naechster, Letzter, Liste;
};

struct DatensatzModul {
    tagSTATUS &status;      // the module's slot in MyProg (new/changed)
    tagTABELLENINFO &liste; // its list cursor and row count in MyProg
    // Whose rights govern new, change and delete; none for a module open to every user.
    std::optional<Fenster> fenster;
    // Fills the module's list from the table.
    std::function<void(ListGrid &)> listeFuellen;
    // Removes the record; returns SQLite's result code (0 success). The delete members may stay
    // empty when the module brings a delete of its own (see DatensatzSeite::datensatzLoeschen).
    std::function<int(int schluessel)> loeschen;
    // A refusal before the delete question (shows its own message); may be empty.
    std::function<bool(int schluessel)> loeschenVerweigert;
    // The question asked before deleting.
    const char *loeschenFrage = nullptr;
    // The module's own cancel, when it drops more than the new/changed state; may be empty.
    std::function<void()> abbrechen;
    // The list rows when the core holds them (the window draws them); empty: the window's own.
    ListGrid *zeilen = nullptr;
    // The record's name as the delete question shows it (ZEPMBoxZu); may be empty.
    std::function<std::string(int schluessel)> bezeichnung;
};

// What the window offers; einerGezeigt: a record is loaded.
DatensatzBefehle DatensatzBefehlsZustand(const DatensatzModul &modul, bool einerGezeigt);
// The list row (0-based) a navigation command leads to, or -1 (also while new or changed).
int DatensatzNavigation(const DatensatzModul &modul, int befehl);
// Drops the new/changed state.
void DatensatzAbbrechen(const DatensatzModul &modul);
// Leaving a new or changed record (another module, the end of the program): asks "Änderungen an
// <was> speichern?" with yes, no and cancel. Returns IDJA (save first), IDNEIN (drop the changes)
// or IDABBRECHEN (stay); a record that is neither new nor changed returns IDNEIN without asking.
int DatensatzVerlassen(const DatensatzModul &modul, const std::string &was);
extern const char *const AENDERUNGEN_SPEICHERN_FRAGE;

// Delete with rights check and question; returns 1 when deleted (total and cursor follow).
int DatensatzLoeschen(const DatensatzModul &modul, int schluessel);

} // namespace lumora
