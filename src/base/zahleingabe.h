// The check of a typed number, as every save of a number input runs it: German form only
// (digits, at most one decimal comma, a minus where the field allows one), so a typo is refused
// with a message instead of being stored as 0.
#pragma once

#include <string>

namespace lumora {

enum class ZahlFehler { Keiner, KeineZahl, Negativ, NichtGanz };

enum class ZahlArt {
    Dezimal,        // 12,50 or 3
    DezimalNegativ, // also -12,50
    Ganz,           // whole numbers (minutes)
};

// Reads a typed number. Blanks around it are dropped; an empty text is allowed (the save stores
// its zero). A decimal point stands for the comma (stored values read "12.50"), but only one
// separator is taken: "1.234,50" is refused, not read as 1,234. On success text holds the number
// in German form (the point written as a comma).
ZahlFehler ZahlEingabeLesen(std::string &text, ZahlArt art);

// The message for a refused input; feld is the input's label.
std::string ZahlFehlerText(ZahlFehler fehler, const std::string &feld, const std::string &eingabe);

// ZahlEingabeLesen, and on a refusal the message as an error box. Returns true when text holds a
// number to store.
bool ZahlEingabePruefen(std::string &text, const std::string &feld, ZahlArt art = ZahlArt::Dezimal);

} // namespace lumora
