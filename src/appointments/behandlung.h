// The treatments catalogue: each treatment the studio offers with a short code, a duration in
// minutes and a description; the treatment window's form rules and its list. The appointment
// dialog picks treatments from it through the treatment search.
#pragma once

#include "base/datensatzmodul.h"

#include <string>

namespace lumora {

class ListGrid;

// The treatment form: the key (not an input) and the three inputs in column order.
struct BehandlungForm {
    std::string ID_B;
    std::string Kuerzel, Dauer, Bezeichnung;
    bool operator==(const BehandlungForm &) const = default;
};

extern const char *const KUNDENDATENBANK_LEER;
extern const char *const BEHANDLUNG_LOESCHEN_FRAGE;

// Loads a treatment into the form (single 0: the first row of the table) and counts the
// treatments into MyProg.IBehandlung.Total; clears the new/changed flags. Returns 1 when found;
// otherwise the form is emptied and 0 returned.
int SetBehandlungRecord(BehandlungForm &form, int id_b, int single = 1);
// The status-bar panes of the treatment window: list row, number of treatments and the
// description of the treatment shown (empty while none is loaded).
void BehandlungStatus(const BehandlungForm &form);

// Writes the form: insert when id_b is 0, else update. Apostrophes in Kuerzel and Bezeichnung
// become "´"; Dauer is stored as whole minutes ("0" for an empty or unreadable input, never
// negative). Returns SQLite's result code (0 success); the new key in neueId.
int GetBehandlungRecord(BehandlungForm &form, int id_b, long long *neueId = nullptr);

int DeleteBehandlungRecord(int id_b);

// The commands of the treatment window; the customer rights govern them. Each shows every
// message itself.
// New: refused without a customer in the system; primes the form with Dauer "0". Returns 1 when
// the form is now in the new state.
int BehandlungNeu(BehandlungForm &form);
// Save: returns the key of the saved treatment (reloaded into the form), or 0 when nothing was
// saved.
int BehandlungSpeichern(BehandlungForm &form);
// Delete with the question; returns 1 when deleted (total and cursor follow).
int BehandlungLoeschen(int id_b);

// The treatment module as the record window sees it; the window drives new/changed state,
// navigation and the enabled commands through it.
const DatensatzModul &BehandlungModul();

// The list of the tab "Alle Behandlunge im System": (key), (key), "Kürzel", "Dauer",
// "Bezeichnung", ordered by key.
void BehandlungListeAnlegen(ListGrid &grid);
void AddAllAlleBehandlungInList(ListGrid &grid);

} // namespace lumora
