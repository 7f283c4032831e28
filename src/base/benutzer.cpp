/*
 * Holds the global logged-in user and its rights; the administrator login resets the record and
 * sets each right field to 1.
 */
#include "base/benutzer.h"

namespace lumora {

BENUTZER Benutzer;

void AlsAdministratorAnmelden() {
    // The reset first clears the password and any rights left from an earlier login.
    Benutzer = BENUTZER{};
    Benutzer.Name = "000 - Administrator";
    // These sixteen pointers cover every int right field of BENUTZER.
    for (int* recht : {&Benutzer.Kunde_Neu, &Benutzer.Kunde_Change, &Benutzer.Kunde_Del, &Benutzer.Artikel,
                       &Benutzer.Artikel_Neu, &Benutzer.Artikel_Change, &Benutzer.Artikel_Del,
                       &Benutzer.Mitarbeiter, &Benutzer.Mitarbeiter_Neu, &Benutzer.Mitarbeiter_Change,
                       &Benutzer.Mitarbeiter_Del, &Benutzer.OP, &Benutzer.Termine, &Benutzer.Auswertungen,
                       &Benutzer.Kassenbuch, &Benutzer.EingeneDaten})
        *recht = 1;
}

} // namespace lumora
