// The staff register: every employee with department, address, phone numbers, what they do, the
// login password and the per-area rights the login hands to Benutzer; the staff window's form
// rules (new, save, delete, navigation), the staff list, and the refresh of staff drop-downs.
#pragma once

#include "base/datensatzmodul.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class ListGrid;

// The staff form: one input per column of tblMitarbeiter from ID_MA to Bemerkung, in column
// order; check boxes as int.
struct MitarbeiterForm {
    std::string ID_MA; // personnel number; shown, never typed (empty for a new staff member)
    std::string Abteilung, Vorname, Name, Strasse, PLZ, Ort, Tel, Handy;
    int Kundenbetreuer = 0, Monteur = 0, Zugang_sperren = 0;
    // The password as typed, twice. Stored passwords are hashes and are never shown: after a load
    // both stay empty, and saving with both empty keeps the stored password.
    std::string Password, Password2;
    int Berecht_KV = 0, Berecht_KV_New = 0, Berecht_KV_Chang = 0, Berecht_KV_Del = 0;
    int Berecht_AV = 0, Berecht_AV_New = 0, Berecht_AV_Chang = 0, Berecht_AV_Del = 0;
    int Berecht_OP = 0, Berecht_Termine = 0, Berecht_Auswertung = 0, Berecht_Self = 0;
    int Berecht_Mitarbeiter = 0, Berecht_MA_New = 0, Berecht_MA_Chang = 0, Berecht_MA_Del = 0;
    std::string Bemerkung;
    // Not an input: the loaded staff member has a stored password (the window says so).
    int KennwortGespeichert = 0;
    bool operator==(const MitarbeiterForm &) const = default;
};

// The sixteen right boxes in column order: column name and form member.
struct MitarbeiterRecht {
    const char *spalte;
    int MitarbeiterForm::*feld;
};
extern const std::array<MitarbeiterRecht, 16> MITARBEITER_RECHTE;

// The departments offered, "Verkauf" first (the default); any typed text is accepted too.
extern const std::vector<std::string> MITARBEITER_ABTEILUNGEN;

extern const char *const MITARBEITER_KENNWORT_ZU_KURZ;
extern const char *const MITARBEITER_KENNWORT_UNGLEICH;
extern const char *const MITARBEITER_LOESCHEN_FRAGE;
// Refusals when the logged-in staff member would delete or lock their own record.
extern const char *const MITARBEITER_EIGENER_ZUGANG_LOESCHEN;
extern const char *const MITARBEITER_EIGENER_ZUGANG_SPERREN;

// Loads a staff member into the form (single 0: the first row of the table) and counts the
// staff into MyProg.IMitarbeiter.Total; clears the new/changed flags. Returns 1 when found;
// otherwise the form is emptied and 0 returned.
int SetMitarbeiterRecord(MitarbeiterForm &form, int id_ma, int single = 1);
// The status-bar panes of the staff window: list row, number of staff members and the name of
// the one shown (empty while none is loaded).
void MitarbeiterStatus(const MitarbeiterForm &form);

// Writes the form: insert when id_ma is 0, else update. Passwords are stored as Argon2id hashes
// in Password and Password2; both inputs empty keep the stored password. Returns SQLite's result
// code (0 success; 1 when hashing failed and nothing was written); the new key in neueId.
int GetMitarbeiterRecord(MitarbeiterForm &form, int id_ma, long long *neueId = nullptr);

int DeleteMitarbeiterRecord(int id_ma);

// False while "Zugang sperren" is ticked: the password inputs and the right boxes are disabled.
bool EnableMAWindowforZugang(const MitarbeiterForm &form);

// The commands of the staff window. Each checks the rights and shows every message itself.
// New: primes the form; returns 1 when the form is now in the new state.
int MitarbeiterNeu(MitarbeiterForm &form);
// Save with the password checks: returns the key of the saved staff member (reloaded into the
// form), or 0 when nothing was saved (the form keeps what was typed).
int MitarbeiterSpeichern(MitarbeiterForm &form);
// Delete with the question; returns 1 when deleted (total and cursor follow).
int MitarbeiterLoeschen(int id_ma);

// The staff module as the record window sees it; the window drives new/changed state,
// navigation and the enabled commands through it.
const DatensatzModul &MitarbeiterModul();

// The staff list: (rowid), (key), "PersonalNr.", "Abteilung", "Vorname", "Name", "PLZ", "Ort",
// "Kundenbetreuer", "Behandler", "Zugang gesperrt"; the flags as "Ja"/"Nein".
void MitarbeiterListeAnlegen(ListGrid &grid);
// Fills the list, then hands the "%.3i - %s" entries of every staff member to the staff
// drop-downs of the other windows (see MitarbeiterAuswahlBeobachten).
void AddAllMitarbeiterInList(ListGrid &grid);
// The drop-down entry of a staff member: "%.3i - %s" of key and name.
std::string MitarbeiterEintrag(int id_ma, const std::string &name);

// Windows with a staff drop-down register here to add the entries they do not hold yet. The
// callback gets every staff member's entry each time the staff list is filled. Returns a handle
// for MitarbeiterAuswahlNichtMehrBeobachten.
using MitarbeiterAuswahlRueckruf = std::function<void(const std::vector<std::string> &eintraege)>;
int MitarbeiterAuswahlBeobachten(MitarbeiterAuswahlRueckruf rueckruf);
void MitarbeiterAuswahlNichtMehrBeobachten(int handle);

// The entries of a staff drop-down list, "%.3i - %s" of key and name. Flag 1 (login): the
// administrator first, then the staff whose access is not locked. Flag 0: an empty entry, then
// every staff member.
std::vector<std::string> AddAllMitarbeiter(int flag);

// The login of a staff member: -1 when the row does not exist, 0 when the password is wrong,
// 1 when it is right (then Benutzer holds the member's entry and rights).
int MitarbeiterAnmelden(int id_ma, std::string_view kennwort);

// Stores an already hashed password as the member's password; returns 1 when stored.
int MitarbeiterKennwortSetzen(int id_ma, const std::string &gespeichert);

} // namespace lumora
