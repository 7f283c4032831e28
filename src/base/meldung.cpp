/*
 * Shows messages and the wait cursor through the installed hooks, and falls back to the console
 * when no message hook is set. ZEPMBoxZu keeps the record name in a file-local string for the
 * length of one box, and MeldungsDatensatz reads it from there.
 */
#include "base/meldung.h"

#include "base/hooks.h"

#include <cstdio>

namespace lumora {

int ZEPMBox(const std::string& text, int art) {
    // The valid kinds are the consecutive constants 711 to 715.
    if (art < MB_FEHLER || art > MB_JANEIN_VORSICHT)
        return -1;
    if (Hooks().meldung)
        return Hooks().meldung(text, art);
    // Without a window the text goes to the console and questions are answered with the
    // cautious choice.
    std::fprintf(stderr, "%s\n", text.c_str());
    switch (art) {
    case MB_JANEIN:
    case MB_JANEIN_VORSICHT:
        return IDNEIN;
    case MB_JANEINABB:
        return IDABBRECHEN;
    default:
        return IDOK_;
    }
}

namespace {
std::string gDatensatz;
} // namespace

int ZEPMBoxZu(const std::string& text, int art, const std::string& datensatz) {
    gDatensatz = datensatz;
    // Clears the name on every return, also when the box throws.
    struct Zuruecksetzen {
        ~Zuruecksetzen() { gDatensatz.clear(); }
    } zuruecksetzen;
    return ZEPMBox(datensatz.empty() || Hooks().meldung ? text : text + "\n" + datensatz, art);
}

const std::string& MeldungsDatensatz() { return gDatensatz; }

void BeginnWait() {
    if (Hooks().warteAn)
        Hooks().warteAn();
}

void EndWait() {
    if (Hooks().warteAus)
        Hooks().warteAus();
}

} // namespace lumora
