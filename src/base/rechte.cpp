/*
 * Maps the logged-in user's right flags in Benutzer to module visibility, command permission and
 * record-action checks. BerechtigungPruefen asks recht for the flag. When the flag is zero, it
 * builds the refusal from gegenstand, shows it as an error box and returns 0. The other functions
 * only read the flags.
 */
#include "base/rechte.h"

#include "base/benutzer.h"
#include "base/meldung.h"

namespace lumora {

namespace {

// Gives the object phrase of the refusal. Changing uses one phrase for all windows, and any action
// other than Neu gets the delete phrase.
const char* gegenstand(Fenster fenster, Aktion aktion) {
    if (aktion == Aktion::Aendern)
        return "Änderungen in dieser Registerkarte vorzunehmen";
    const bool neu = aktion == Aktion::Neu;
    switch (fenster) {
    case Fenster::Kunde:
        return neu ? "einen neuen Kunden einzugeben" : "einen Kunden zulöschen";
    case Fenster::Vorgang:
        return neu ? "einen neuen Vorgang einzugeben" : "einen Vorgang zulöschen";
    case Fenster::Mahnung:
        return neu ? "eine neue Mahnung einzugeben" : "eine Mahnung zulöschen";
    case Fenster::Gutschein:
        return neu ? "einen neuen Gutschein  einzugeben" : "einen Gutschein zulöschen";
    case Fenster::Behandlung:
        return neu ? "eine neue Behandlung einzugeben" : "eine Behandlung zulöschen";
    case Fenster::Artikel:
        return neu ? "einen neuen Artikel einzugeben" : "einen Artikel zulöschen";
    case Fenster::Mitarbeiter:
        return neu ? "einen neuen Mitarbeiter einzugeben" : "einen Mitarbeiter zulöschen";
    }
    // Reached only for a value outside the listed windows, which gives a refusal without an
    // object.
    return "";
}

// Articles and employees have their own flags, and every other window reads the customer flags.
// Any action other than Neu or Aendern reads the delete flag.
int recht(Fenster fenster, Aktion aktion) {
    switch (fenster) {
    case Fenster::Artikel:
        return aktion == Aktion::Neu       ? Benutzer.Artikel_Neu
               : aktion == Aktion::Aendern ? Benutzer.Artikel_Change
                                           : Benutzer.Artikel_Del;
    case Fenster::Mitarbeiter:
        return aktion == Aktion::Neu       ? Benutzer.Mitarbeiter_Neu
               : aktion == Aktion::Aendern ? Benutzer.Mitarbeiter_Change
                                           : Benutzer.Mitarbeiter_Del;
    default:
        return aktion == Aktion::Neu       ? Benutzer.Kunde_Neu
               : aktion == Aktion::Aendern ? Benutzer.Kunde_Change
                                           : Benutzer.Kunde_Del;
    }
}

} // namespace

int ModulErlaubt(Modul modul) {
    switch (modul) {
    case Modul::Kunden:
        return 1;
    case Modul::Artikel:
    case Modul::Behandlung:
        return Benutzer.Artikel ? 1 : 0;
    case Modul::OffenePosten:
        return Benutzer.OP ? 1 : 0;
    case Modul::Termine:
        return Benutzer.Termine ? 1 : 0;
    case Modul::Auswertungen:
        return Benutzer.Auswertungen ? 1 : 0;
    case Modul::Kassenbuch:
        return Benutzer.Kassenbuch ? 1 : 0;
    case Modul::Mitarbeiter:
        return Benutzer.Mitarbeiter ? 1 : 0;
    }
    // An out-of-range module counts as hidden.
    return 0;
}

// Command numbers 551 to 556 and 559 map to a module; 550, 557, 558 and every other number pass.
int BefehlErlaubt(int befehl) {
    switch (befehl) {
    case 551:
        return ModulErlaubt(Modul::Artikel);
    case 552:
        return ModulErlaubt(Modul::OffenePosten);
    case 553:
        return ModulErlaubt(Modul::Termine);
    case 554:
        return ModulErlaubt(Modul::Auswertungen);
    case 555:
        return ModulErlaubt(Modul::Kassenbuch);
    case 556:
        return ModulErlaubt(Modul::Mitarbeiter);
    case 559:
        return ModulErlaubt(Modul::Behandlung);
    default:
        return 1;
    }
}

// The object phrase sits between a fixed opening and a pointer to the administrator.
std::string KeineBerechtigungText(Fenster fenster, Aktion aktion) {
    return std::string("Sie haben keine Berechtigung, ") + gegenstand(fenster, aktion) +
           ".\nDiese Berechtigung wird Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.";
}

int BerechtigungPruefen(Fenster fenster, Aktion aktion) {
    // Any nonzero flag grants the right.
    if (recht(fenster, aktion))
        return 1;
    ZEPMBox(KeineBerechtigungText(fenster, aktion), MB_FEHLER);
    return 0;
}

} // namespace lumora
