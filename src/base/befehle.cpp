/*
 * Rules shared by record windows: how a tagSTATUS changes and which way the list cursor may move,
 * plus the help texts. The list cursor is 1-based, while ListenNavigation returns a 0-based row.
 * Navigation is blocked while a record is new or changed.
 */
#include "base/befehle.h"

#include "base/programm.h"


namespace lumora {

void DatensatzGeaendert(tagSTATUS& status) {
    // A new record stays new; only a record that already exists becomes changed.
    if (!status.New)
        status.Changed = 1;
}

void ListeNachLoeschen(tagTABELLENINFO& liste) {
    // The total never drops below 0, and the cursor is clamped to the new total; e.g. Total 5,
    // Cursor 5 gives 4/4, while Cursor 3 stays 3.
    liste.Total = liste.Total > 0 ? liste.Total - 1 : 0;
    if (liste.Cursor > liste.Total)
        liste.Cursor = liste.Total;
}

bool ListeZurueck(const tagSTATUS& status, const tagTABELLENINFO& liste) {
    // Cursor 1 is the first row, so there is nothing to go back to from it.
    return !status.New && !status.Changed && liste.Cursor > 1;
}

bool ListeVor(const tagSTATUS& status, const tagTABELLENINFO& liste) {
    return !status.New && !status.Changed && liste.Cursor < liste.Total;
}

// Example with Cursor 3 of Total 5: first gives 0, previous 1, next 3 and last 4; previous from
// Cursor 1 and next from Cursor 5 give -1.
int ListenNavigation(int befehl, const tagTABELLENINFO& liste) {
    const int cursor = liste.Cursor, total = liste.Total;
    // An empty list gives -1 for every command.
    if (total < 1)
        return -1;
    switch (befehl) {
    case CMD_ERSTER:
        return 0;
    case CMD_VORHERIGER:
        return cursor > 1 ? cursor - 2 : -1;
    case CMD_NAECHSTER:
        return cursor < total ? cursor : -1;
    case CMD_LETZTER:
        return total - 1;
    default:
        return -1;
    }
}

// Numbers without a text, including those of several Befehl values, return nullptr, so callers
// must check before use.
const char* HilfeText(int id) {
    switch (id) {
    case 200: return "Neu  Strg + N";
    case 202: return "Speichern  Strg + S";
    case 204: return "Vorgang abbrechen, die Änderungen rückgängig machen  Strg + X";
    case 205: return "In dieser Datenbank suchen  Strg + F";
    case 206: return "Den aktuellen Datensatz löschen  Strg + Entf";
    case 207: return "Zum Anfang der Datenbank gehen  Strg + Pos1";
    case 208: return "Nach links bewegen, zu dem vorherigen Datensatz  Strg + <--";
    case 209: return "Nach rechts bewegen, zu dem nächsten Datensatz  Strg + -->";
    case 210: return "Zum Ende der Datenbank, zu dem letzten Datensatz  Strg + Ende";
    case 213: return "Drucken  Strg + P";
    case 216: return "Druckvorschau  Strg + R";
    case 217: return "Das Programm beenden";
    case 230: return "Serienbriefe drucken";
    case 238: return "Suchen und Ersetzen";
    case 244: return "Wechselt zu den nächsten Kunden";
    case 245: return "Wechselt zu den vorherigen Kunden";
    case 247: return "Artikeldatenbank exportieren";
    case 248: return "Rechnungsdatenbank exportieren";
    case 500: return "Zeigt Informationen über das Programm";
    case 510: return "Hilfe aufrufen  F1";
    case 550: return "Wechselt zu der Kundenverwaltung/Rechnungsverwaltung/Mahnwesen!";
    case 551: return "Wechselt zu der Artikelverwaltung!";
    case 552: return "Wechselt zu \"Offene Posten Überwachung\"!";
    case 553: return "Wechselt zu der Terminverwaltung!";
    case 554: return "Wechselt zu den Auswertungen!";
    case 555: return "Wechselt zum Kassenbuch!";
    case 556: return "Wechselt zu der Mitarbeiterverwaltung!";
    case 604: return "Hilfe";
    case 618: return "Datenbank exportieren";
    default: return nullptr;
    }
}

} // namespace lumora
