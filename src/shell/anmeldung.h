// The login at start-up and the change of one's own password (administrator or staff member).
#pragma once

#include "base/kennwortform.h"

#include <functional>
#include <string>

namespace lumora {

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
