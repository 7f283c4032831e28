#include "data/netzwerk.h"

#include "data/datenbank.h"
#include "base/meldung.h"
#include "base/listgrid.h"
#include "base/programm.h"
#include "base/textformen.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumora {

long long myID = 0;
int KundenbereichSeite = -1;

namespace {

std::vector<std::pair<std::string, NetzAnzeige>> &anzeigen() {
    static std::vector<std::pair<std::string, NetzAnzeige>> a;
    return a;
}

bool laeuft = false;

// The rows of the lists changed: the module's total and cursor follow the main list. Counting
// the rows instead of adding and subtracting keeps the total right when a workstation applies its
// own saves again.
void zaehlen(const NetzAnzeige &a) {
    if (!a.info || !a.liste)
        return;
    a.info->Total = a.liste->Zeilen();
    a.info->Cursor = a.liste->Auswahl() + 1;
}

void anwenden(const NetzAnzeige &a, bool loeschen, int id) {
    const bool listen = a.nurAufKundenSeite < 0 || a.nurAufKundenSeite == KundenbereichSeite;
    if (listen) {
        if (a.alleEinlesen)
            a.alleEinlesen();
        if (loeschen) {
            const std::string schluessel = Format("%i", id);
            if (a.zweite)
                a.zweite->ZeileNachSchluesselLoeschen(schluessel);
            if (a.liste)
                a.liste->ZeileNachSchluesselLoeschen(schluessel);
        } else if (a.zeileEinlesen) {
            a.zeileEinlesen(id);
        }
        zaehlen(a);
    }
    // The record on screen follows, whatever page is shown, unless it is being edited.
    if (a.status && a.gezeigt && a.neuLaden && !a.status->New && !a.status->Changed && id > 0 &&
        a.gezeigt() == id)
        a.neuLaden(loeschen ? 0 : id);
    if (a.danach)
        a.danach();
}

} // namespace

void NetzAnzeigeAnmelden(const std::string &tabelle, NetzAnzeige anzeige) {
    anzeigen().emplace_back(tabelle, std::move(anzeige));
}

void NetzAnzeigenAbmelden() { anzeigen().clear(); }

void MyIDLaden() {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, "SELECT MAX(ID_U) AS 'ID_U' FROM tblChanged;", e) != 0)
        return;
    if (e.nrow > 0 && !e.IstNull(1, 0))
        myID = AtoLL(e.Feld(1, 0));
}

int AddChangeFromNetwork(const std::string &tabellenname, const std::string &vorgang, const std::string &idnr) {
    if (tabellenname.empty())
        return 1;
    const bool loeschen = vorgang.find("DELETE") != std::string::npos;
    const int id = AtoI(idnr);
    BeginnWait();
    // Copies: a refresh may show a window that announces again.
    const auto alle = anzeigen();
    for (const auto &[tabelle, anzeige] : alle)
        if (tabelle.find(tabellenname) != std::string::npos)
            anwenden(anzeige, loeschen, id);
    EndWait();
    return 1;
}

bool UpdatesLaden() {
    if (laeuft || Busy || !dBase || TransaktionLaeuft())
        return false;
    laeuft = true;
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblChanged WHERE ID_U+0>%lli;", myID), e) != 0) {
        // The next round starts from the unchanged mark.
        laeuft = false;
        return false;
    }
    // In key order, and the mark moves to the highest key applied: a row another workstation
    // writes while this round runs comes in the next round instead of being skipped.
    std::vector<std::pair<long long, int>> reihe;
    for (int r = 1; r <= e.nrow; ++r)
        reihe.emplace_back(AtoLL(e.Feld(r, "ID_U")), r);
    std::sort(reihe.begin(), reihe.end());
    // Keys follow each other without a hole (a new row takes the highest key plus one); a hole
    // right above the mark means rows were removed before this workstation read them.
    const bool luecke = myID > 0 && !reihe.empty() && reihe.front().first > myID + 1;
    for (const auto &[schluessel, r] : reihe) {
        AddChangeFromNetwork(e.Feld(r, "Tabellenname"), e.Feld(r, "Vorgang"), e.Feld(r, "IDNr"));
        myID = std::max(myID, schluessel);
    }
    (void)ZEP_sqlite_exec(dBase, Format("DELETE FROM tblChanged WHERE ID_U+0<%lli;", myID - 50));
    laeuft = false;
    return luecke;
}

} // namespace lumora
