/*
 * Routes each core request to the hook installed in the function-local Oberflaeche. When no hook
 * is set, it falls back to the system clock, a thread sleep or std::exit, and does nothing for the
 * wait window and status texts.
 */
#include "base/hooks.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace lumora {

namespace {
Oberflaeche& instanz() {
    static Oberflaeche o;
    return o;
}
} // namespace

Oberflaeche& Hooks() { return instanz(); }

void HooksZuruecksetzen() { instanz() = Oberflaeche{}; }

std::time_t Jetzt() {
    if (instanz().jetzt)
        return instanz().jetzt();
    return std::time(nullptr);
}

void Schlafen(int ms) {
    if (instanz().schlafen) {
        instanz().schlafen(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WarteFenster(bool offen) {
    if (instanz().warteFenster)
        instanz().warteFenster(offen);
}

void ProgrammBeenden(int code) {
    if (instanz().beenden)
        instanz().beenden(code);
    // Also reached when an installed beenden hook returns, so the function keeps its noreturn
    // promise.
    std::exit(code);
}

void StatusText(const std::string& text, int teil) {
    if (instanz().status)
        instanz().status(text, teil);
}

void DatensatzStatus(int zeile, int total, const std::string& datensatz) {
    StatusText(zeile > 0 ? std::to_string(zeile) : std::string(), 2);
    StatusText(std::to_string(total), 4);
    StatusText(datensatz, 6);
}

void DatensatzStatusLeeren() {
    for (int teil : {2, 4, 6})
        StatusText({}, teil);
}

} // namespace lumora
