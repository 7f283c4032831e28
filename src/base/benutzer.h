// The logged-in user and the rights that decide which modules and record commands are allowed.
#pragma once

#include <string>

namespace lumora {

struct BENUTZER {
    std::string Name;
    std::string Kennword;
    int Kunde_Neu = 0, Kunde_Change = 0, Kunde_Del = 0;
    int Artikel = 0, Artikel_Neu = 0, Artikel_Change = 0, Artikel_Del = 0;
    int Mitarbeiter = 0, Mitarbeiter_Neu = 0, Mitarbeiter_Change = 0, Mitarbeiter_Del = 0;
    int OP = 0, Termine = 0, Auswertungen = 0, Kassenbuch = 0, EingeneDaten = 0;
};

extern BENUTZER Benutzer;

// The administrator with every right, as without password protection.
void AlsAdministratorAnmelden();

} // namespace lumora
