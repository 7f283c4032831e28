// The points where the core asks the user interface for something: message boxes, the wait
// cursor, status texts, the clock, pauses and the end of the program. The UI installs real
// implementations; tests install scripted ones, so every rule runs without a window.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace lumora {

struct Oberflaeche {
    // Shows a message box of kind 711..714 and returns the button (1 OK, 6 yes, 7 no, 2 cancel).
    std::function<int(const std::string& text, int art)> meldung;
    std::function<void()> warteAn;
    std::function<void()> warteAus;
    // Status or progress text for the status bar; part is the status-bar part.
    std::function<void(const std::string& text, int teil)> status;
    // Seconds since the epoch; the core derives local and UTC dates from it.
    std::function<std::time_t()> jetzt;
    // Pause of the busy retry loop, in milliseconds.
    std::function<void(int ms)> schlafen;
    // Opens (true) or closes (false) the window "database busy, please wait".
    std::function<void(bool offen)> warteFenster;
    // Ends the program with the exit code; must not return.
    std::function<void(int code)> beenden;
};

// The process-wide hooks. Unset members fall back to console behaviour.
Oberflaeche& Hooks();
// Restores every hook to its console default (used by test fixtures).
void HooksZuruecksetzen();

std::time_t Jetzt();
void Schlafen(int ms);
void WarteFenster(bool offen);
[[noreturn]] void ProgrammBeenden(int code);
void StatusText(const std::string& text, int teil = 0);
// The status-bar panes a module window owns: 2 its current row (0 shows nothing), 4 its row
// count, 6 the record shown (the pane captioned "Kunde:"). A module writes them when it shows a
// record and again whenever it becomes the shown module, so no pane keeps another module's text.
void DatensatzStatus(int zeile, int total, const std::string& datensatz);
// For a module that owns none of the panes: clears 2, 4 and 6.
void DatensatzStatusLeeren();

} // namespace lumora
