// The command numbers of menu, toolbar and keys and their help texts.
#pragma once

namespace lumora {

enum Befehl : int {
    CMD_NEU = 200,
    CMD_SPEICHERN = 202,
    CMD_ABBRECHEN = 204,
    CMD_SUCHEN = 205,
    CMD_LOESCHEN = 206,
    CMD_ERSTER = 207,
    CMD_VORHERIGER = 208,
    CMD_NAECHSTER = 209,
    CMD_LETZTER = 210,
    CMD_DATENSICHERUNG = 211,
    CMD_DRUCKEN = 213,
    CMD_VORSCHAU = 216,
    CMD_BEENDEN = 217,
    CMD_PREISE_AKTUALISIEREN = 218,
    CMD_ARTIKEL_IMPORT = 220,
    CMD_INVENTUR = 221,
    CMD_ETIKETTEN = 222,
    CMD_BUCHUNGSVORLAGEN = 223,
    CMD_KONTENRAHMEN = 224,
    CMD_KUNDEN_IMPORT = 246,
    CMD_ARTIKEL_EXPORT = 247,
    CMD_RECHNUNGEN_EXPORT = 248,
    CMD_UEBER = 500,
    CMD_HILFE = 510,
    CMD_KUNDEN = 550,
    CMD_ARTIKEL = 551,
    CMD_OP = 552,
    CMD_TERMINE = 553,
    CMD_AUSWERTUNGEN = 554,
    CMD_KASSENBUCH = 555,
    CMD_MITARBEITER = 556,
    CMD_EINSTELLUNGEN = 557,
    CMD_BEHANDLUNGEN = 559,
    CMD_DATEV_BELEGE = 617,
    CMD_KUNDEN_EXPORT = 618,
    CMD_WIEDERHERSTELLUNG = 619,
    CMD_KENNWORT = 620,
    CMD_DATEV_DEBITOREN = 625,
    CMD_F2 = 3020, // 3020 + i: page i of the customer area
    CMD_F8 = 3026,
    CMD_OP_NEU_LADEN = 7160,
};

struct tagSTATUS;
struct tagTABELLENINFO;

// An edit of an input while the record is not new marks it changed.
void DatensatzGeaendert(tagSTATUS& status);
// After a record was deleted from a list: one row fewer, the cursor back one row when it stood
// on the last.
void ListeNachLoeschen(tagTABELLENINFO& liste);
// Whether the cursor can move back (first/previous) and forward (next/last) in a window that is
// neither new nor changed.
bool ListeZurueck(const tagSTATUS& status, const tagTABELLENINFO& liste);
bool ListeVor(const tagSTATUS& status, const tagTABELLENINFO& liste);

// The list row (0-based) a navigation command (207 first .. 210 last) leads to from the list
// cursor (1-based row) and row count, or -1 when there is none to go to.
int ListenNavigation(int befehl, const tagTABELLENINFO& liste);

// The help text of a command (tooltip and status-bar line), or nullptr when it has none.
const char* HilfeText(int id);

} // namespace lumora
