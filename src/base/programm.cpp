/*
 * Holds the process-wide program state and resets it at start-up, with the caption chosen by the
 * network switch read from an ini file.
 */
#include "base/programm.h"

#include "base/textformen.h"

#include <fstream>

namespace lumora {

MYPROG MyProg;
LISTENSORTIERUNG List_Sort;
Listenfarben Farben;
int iLand = 49;
int ZEP_AG = 0;
int FontGroesse = 15;
const char* const FILEN = "lumora.crm";

int LandAusVorwahl(int vorwahl) { return (vorwahl == 43 || vorwahl == 41) ? vorwahl : 49; }

void ProgrammZustandInitialisieren(int netzwerkbetrieb) {
    ZEP_AG = netzwerkbetrieb;
    MyProg = MYPROG{};
    MyProg.OPELfromArtikel = 0;
    List_Sort = LISTENSORTIERUNG{};
    Farben = Listenfarben{};
    // crHeute starts equal to crAllevonKunden.
    Farben.crHeute = Farben.crAllevonKunden;
    MyProg.Prog_Name = ZEP_AG ? PROGRAMMNAME_NETZ : PROGRAMMNAME;
    FontGroesse = 15;
}

int NetzwerkbetriebLesen(const std::string& inidatei) {
    std::ifstream in(inidatei);
    std::string zeile;
    while (std::getline(in, zeile)) {
        // Strips the carriage return of CRLF files so the key still matches.
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        const std::string schluessel = "Netzwerkbetrieb=";
        // This is a prefix test. The first matching line decides, and any nonzero number after the
        // key gives 1.
        if (zeile.rfind(schluessel, 0) == 0)
            return AtoI(std::string_view(zeile).substr(schluessel.size())) != 0 ? 1 : 0;
    }
    return 0;
}

} // namespace lumora
