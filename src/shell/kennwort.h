// Passwords of the administrator and the staff: how they are stored and checked, the login at
// start-up and the change of one's own password.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// ---- Stored forms -------------------------------------------------------------------------
//
// New passwords are stored as Argon2id hashes in libsodium's text form ("$argon2id$..."), about
// 100 ASCII characters, so they fit the 128-byte settings field and the staff columns. Data of
// older installations holds the old form: every byte of the password plus 12 (modulo 256),
// then one byte 12. Both are accepted when checking; only the hash is ever written.

// The old stored form of kennwort. Kept for reading old data and for tests; nothing stores it.
std::string KennwortAltform(std::string_view kennwort);
// Reads the old form: subtracts 12 from every byte up to the end mark (a byte 12).
std::string KennwortAltformLesen(std::string_view gespeichert);

// The Argon2id form of kennwort; empty when hashing failed (out of memory).
std::string KennwortSpeicherform(std::string_view kennwort);
// True when the stored text is an Argon2id hash rather than the old form.
bool IstKennwortHash(std::string_view gespeichert);
// True when the stored text means "no password": empty, or an old form that reads as empty.
bool KennwortLeer(std::string_view gespeichert);
// True when eingabe (UTF-8, as typed) is exactly the stored password. An empty stored field
// matches only an empty input. Old forms written by the Windows-1252 program also match the
// typed text's Windows-1252 bytes, and an old form that passed through the Windows-1252 to
// UTF-8 conversion of the settings file is read back to its bytes first.
bool KennwortPruefen(std::string_view gespeichert, std::string_view eingabe);

// ---- Login --------------------------------------------------------------------------------

// The entry of the administrator in the login list.
extern const char* const ADMINISTRATOR_EINTRAG;
// The password of a new installation's settings; the login field is pre-filled with it.
extern const char* const WERKSKENNWORT;
extern const char* const KENNWORT_FALSCH;
extern const char* const KENNWORT_ZU_KURZ;
extern const char* const KENNWORT_UNGLEICH;
extern const char* const KENNWORT_NICHT_GESPEICHERT;

// The entries of a staff drop-down list, "%.3i - %s" of key and name. Flag 1 (login): the
// administrator first, then the staff whose access is not locked. Flag 0: an empty entry, then
// every staff member.
std::vector<std::string> AddAllMitarbeiter(int flag);

// The inputs of the login dialog.
struct KennwortForm {
    std::string Benutzer; // the chosen entry of the user list
    std::string Kennwort;
};

// Opening the login dialog: the administrator chosen, the password field pre-filled with the
// factory password when the administrator's stored password still is that one.
void KennwortDialogOeffnen(KennwortForm& form);
// Another user was chosen in the list: the password field is emptied.
void KennwortBenutzerGewechselt(KennwortForm& form);
// OK of the login dialog. Returns 1 when the user is logged in (Benutzer filled, the dialog
// closes). Returns 0 when the dialog stays open: after a wrong password the message was shown
// and form.Kennwort is empty; a staff key without a row changes nothing.
int KennwortDialogOK(KennwortForm& form);

// The login at start-up. With password protection the dialog runs (it returns 1 logged in, 0
// cancelled); a cancelled login closes the database and ends the program with exit code 1.
// Without password protection the administrator is logged in with every right.
void BenutzerAnmelden(const std::function<int()>& dialog);

// ---- Password change ----------------------------------------------------------------------

// The inputs of the password change dialog.
struct KennwortAendernForm {
    std::string Kennwort;
    std::string Kennwortbestaetigung;
    std::string Benutzer; // the line showing the user; not an input
};

void KennwortAendernOeffnen(KennwortAendernForm& form);
// OK of the password change dialog: checks both inputs and stores the new password of the
// logged-in user (a staff row, or the administrator's settings saved to "Optionen.dat" at once).
// Returns 1 when stored (the dialog closes), 0 after a message (the dialog stays open). A failed
// save leaves the old password in force.
int KennwortAendernOK(const KennwortAendernForm& form);

} // namespace lumora
