/*
 * Applies the shared record rules to a DatensatzModul. The offered commands come from its status
 * and list slots in MyProg. Delete runs the rights check, the module's refusal, the question, the
 * delete itself and then the list update, in that order. DatensatzVerlassen asks whether pending
 * edits should be saved.
 */
#include "base/datensatzmodul.h"

#include "base/textformen.h"

#include "base/befehle.h"
#include "base/meldung.h"
#include "base/programm.h"

namespace lumora {

DatensatzBefehle DatensatzBefehlsZustand(const DatensatzModul &modul, bool einerGezeigt) {
    // A record that is new or changed is being edited, so only save and cancel are offered, and
    // navigation also needs the list position.
    const bool bearbeitet = modul.status.New || modul.status.Changed;
    const bool zeigt = !bearbeitet;
    DatensatzBefehle b{};
    b.Neu = zeigt;
    b.Speichern = bearbeitet;
    b.Abbrechen = bearbeitet;
    b.Suchen = zeigt;
    // Delete needs a loaded record and at least one list row.
    b.Loeschen = zeigt && einerGezeigt && modul.liste.Total > 0;
    b.Erster = b.Vorheriger = ListeZurueck(modul.status, modul.liste);
    b.Naechster = b.Letzter = ListeVor(modul.status, modul.liste);
    b.Liste = zeigt;
    return b;
}

int DatensatzNavigation(const DatensatzModul &modul, int befehl) {
    if (modul.status.New || modul.status.Changed)
        return -1;
    return ListenNavigation(befehl, modul.liste);
}

void DatensatzAbbrechen(const DatensatzModul &modul) {
    // When the module has its own cancel, that runs instead of the reset, so the status is then
    // left to it.
    if (modul.abbrechen)
        modul.abbrechen();
    else
        modul.status = tagSTATUS{};
}

// Every refusal along the way returns 0; loeschen must be set, since calling an empty
// std::function throws std::bad_function_call.
int DatensatzLoeschen(const DatensatzModul &modul, int schluessel) {
    if (modul.fenster && !BerechtigungPruefen(*modul.fenster, Aktion::Loeschen))
        return 0;
    if (modul.loeschenVerweigert && modul.loeschenVerweigert(schluessel))
        return 0;
    const std::string name = modul.bezeichnung ? modul.bezeichnung(schluessel) : std::string();
    // Without a bezeichnung function the name is empty; any answer other than IDJA stops here.
    if (ZEPMBoxZu(modul.loeschenFrage, MB_JANEIN_VORSICHT, name) != IDJA)
        return 0;
    // A nonzero SQLite code leaves the list total and cursor untouched.
    if (modul.loeschen(schluessel) != 0)
        return 0;
    ListeNachLoeschen(modul.liste);
    return 1;
}

const char *const AENDERUNGEN_SPEICHERN_FRAGE = "Änderungen an %s speichern?";

int DatensatzVerlassen(const DatensatzModul &modul, const std::string &was) {
    if (!modul.status.New && !modul.status.Changed)
        return IDNEIN;
    const int antwort = ZEPMBox(Format(AENDERUNGEN_SPEICHERN_FRAGE, was.c_str()), MB_JANEINABB);
    // Any answer other than yes or no, such as closing the box, counts as IDABBRECHEN.
    return antwort == IDJA || antwort == IDNEIN ? antwort : IDABBRECHEN;
}

} // namespace lumora
