// Code 39 barcodes: each character is nine elements, five bars and four spaces, three of them
// wide (three times the narrow width), followed by a narrow gap; a symbol is framed by the start
// and stop character "*". Scanners read it without a check digit.
#pragma once

#include "printing/canvas.h"

#include <string>
#include <string_view>

namespace lumora {

// The longest text drawn; longer texts are not drawn at all.
constexpr std::size_t BC39_MAX_LAENGE = 30;

// The nine-element pattern of a character, the first element in the highest of nine bits, a set
// bit for a wide element; 0 for a character Code 39 does not have (lower case included).
int BC39_Decode(char zeichen);
// The pattern as nine "W"/"N" elements plus the "N" of the gap to the next character.
std::string BC39_Expand(int muster);
// The elements of the whole symbol of a text: "*", the text's characters in upper case (those
// without a pattern, and an inner "*", skipped), "*". Empty when the text is longer than 30
// characters.
std::string BC39_Elemente(std::string_view text);
// Width of the symbol of n characters (start and stop included) in narrow modules, with the
// quiet zone: 16 × n + 20.
int BC39_Breite(int zeichen);

// Draws the symbol of text into r: bars as black fills across the whole height (or width, when
// not horizontal), one narrow module = one page unit, centred along the drawing direction.
// Returns the symbol's width (0 when nothing was drawn).
int BC39_Draw(Canvas& c, const Rechteck& r, std::string_view text, bool horizontal = true);

} // namespace lumora
