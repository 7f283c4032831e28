/*
 * Turns a text into Code 39 bar and space elements and paints them. BC39_Decode looks a
 * character's pattern up in kTabelle, and BC39_Expand spells that pattern as ten "W"/"N" letters.
 * BC39_Elemente frames the text's patterns with two "*" characters. BC39_Draw walks that string,
 * filling the even-indexed elements as black rectangles and only advancing over the odd ones;
 * BC39_Breite turns the character count into the width used for centring.
 */
#include "printing/barcode39.h"

#include "base/kodierung.h"

namespace lumora {

namespace {

// The characters of code points 32 to 90 and their patterns (bar, space, bar, ... bar; 1 = wide).
struct Eintrag {
    char zeichen;
    int muster;
};
constexpr Eintrag kTabelle[] = {
    {' ', 0b011000100}, {'$', 0b010101000}, {'%', 0b000101010}, {'*', 0b010010100}, {'+', 0b010001010},
    {'-', 0b010000101}, {'.', 0b110000100}, {'/', 0b010100010}, {'0', 0b000110100}, {'1', 0b100100001},
    {'2', 0b001100001}, {'3', 0b101100000}, {'4', 0b000110001}, {'5', 0b100110000}, {'6', 0b001110000},
    {'7', 0b000100101}, {'8', 0b100100100}, {'9', 0b001100100}, {'A', 0b100001001}, {'B', 0b001001001},
    {'C', 0b101001000}, {'D', 0b000011001}, {'E', 0b100011000}, {'F', 0b001011000}, {'G', 0b000001101},
    {'H', 0b100001100}, {'I', 0b001001100}, {'J', 0b000011100}, {'K', 0b100000011}, {'L', 0b001000011},
    {'M', 0b101000010}, {'N', 0b000010011}, {'O', 0b100010010}, {'P', 0b001010010}, {'Q', 0b000000111},
    {'R', 0b100000110}, {'S', 0b001000110}, {'T', 0b000010110}, {'U', 0b110000001}, {'V', 0b011000001},
    {'W', 0b111000000}, {'X', 0b010010001}, {'Y', 0b110010000}, {'Z', 0b011010000},
};

constexpr int SCHMAL = 1, BREIT = 3;

} // namespace

// A linear search of the table; 0 for an unlisted character, which BC39_Elemente takes as "no
// pattern" and skips.
int BC39_Decode(char zeichen) {
    for (const Eintrag& e : kTabelle)
        if (e.zeichen == zeichen)
            return e.muster;
    return 0;
}

// Bit 8 comes out first. Because of the trailing gap, every character gives exactly ten letters; a
// pattern with only bits 8 and 0 set gives "WNNNNNNNWN".
std::string BC39_Expand(int muster) {
    std::string elemente;
    for (int bit = 8; bit >= 0; --bit)
        elemente += (muster >> bit) & 1 ? 'W' : 'N';
    return elemente + 'N';
}

std::string BC39_Elemente(std::string_view text) {
    // The limit counts UTF-8 characters; an empty result makes BC39_Draw draw nothing and return
    // 0.
    if (Utf8Laenge(text) > BC39_MAX_LAENGE)
        return {};
    std::string elemente = BC39_Expand(BC39_Decode('*'));
    for (char z : text) {
        if (z >= 'a' && z <= 'z')
            z = static_cast<char>(z - 'a' + 'A');
        // An inner start/stop character would end the symbol for the scanner.
        const int muster = z == '*' ? 0 : BC39_Decode(z);
        if (muster != 0)
            elemente += BC39_Expand(muster);
    }
    return elemente + BC39_Expand(BC39_Decode('*'));
}

int BC39_Breite(int zeichen) { return 16 * zeichen + 20; }

int BC39_Draw(Canvas& c, const Rechteck& r, std::string_view text, bool horizontal) {
    const std::string elemente = BC39_Elemente(text);
    if (elemente.empty())
        return 0;
    // Ten elements per character, so this is the character count with start and stop; "AB" gives
    // 40 elements, 4 characters, width 16 × 4 + 20 = 84.
    const int breite = BC39_Breite(static_cast<int>(elemente.size() / 10));
    const int laenge = horizontal ? r.Breite() : r.Hoehe();
    // Centred along the direction: with left 100, length 300 and width 84, drawing starts at 100 +
    // 150 − 42 + 1 = 209.
    int pos = (horizontal ? r.left : r.top) + laenge / 2 - breite / 2 + 1;
    for (std::size_t i = 0; i < elemente.size(); ++i) {
        const int w = elemente[i] == 'W' ? BREIT : SCHMAL;
        // Ten is even, so every character starts on an even index; even elements are bars, odd
        // ones are spaces or the gap and only move pos.
        if (i % 2 == 0)
            c.Fuellen(horizontal ? Rechteck{pos, r.top, pos + w, r.bottom} : Rechteck{r.left, pos, r.right, pos + w},
                      0x000000);
        pos += w;
    }
    return breite;
}

} // namespace lumora
