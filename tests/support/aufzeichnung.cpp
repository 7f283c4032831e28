/*
 * Records every drawing call into aufrufe together with the current font, and measures text from
 * character counts alone. TextMessen uses Zeilen for wrapped text, and Texte and TextAufruf search
 * the recording afterwards.
 */
#include "support/aufzeichnung.h"

#include "base/kodierung.h"

#include <algorithm>
#include <sstream>

namespace lumora::test {

int Zeilen(const std::string& text, int breite, int zeichenBreite) {
    // Characters per line, at least 1 even when the box is narrower than one character. With
    // breite 20 and zeichenBreite 5 it is 4.
    const int proZeile = std::max(1, breite / std::max(1, zeichenBreite));
    int zeilen = 0;
    std::istringstream absaetze(text);
    std::string absatz;
    while (std::getline(absaetze, absatz)) {
        ++zeilen;
        int laenge = 0;
        std::istringstream woerter(absatz);
        std::string wort;
        while (woerter >> wort) {
            const int w = static_cast<int>(Utf8Laenge(wort));
            const int noetig = laenge == 0 ? w : laenge + 1 + w;
            if (noetig <= proZeile) {
                laenge = noetig;
                continue;
            }
            // Tracing "ab cdefghij" at 4 per line: "ab" fills 2, and the long word would need 11,
            // so it opens a second line. Its 8 characters then spill onto one more line, giving 3.
            if (laenge > 0)
                ++zeilen;
            // A word longer than the line takes lines of its own.
            laenge = w;
            while (laenge > proZeile) {
                ++zeilen;
                laenge -= proZeile;
            }
        }
    }
    // Empty text has no paragraphs and still counts as one line.
    return std::max(1, zeilen);
}

Rechteck AufzeichnungsCanvas::TextMessen(const Rechteck& box, const std::string& text, unsigned art) {
    const int zeichen = std::max(1, schrift_.hoehe / 2);
    // Text is measured on one line unless it asks for wrapping and not for a single line. A font
    // height of 20 makes "abc" 30 wide.
    if (art & TEXT_EINZEILIG || !(art & TEXT_UMBRUCH)) {
        const int breite = static_cast<int>(Utf8Laenge(text)) * zeichen;
        return {box.left, box.top, box.left + breite, box.top + schrift_.hoehe};
    }
    return {box.left, box.top, box.right, box.top + Zeilen(text, box.Breite(), zeichen) * schrift_.hoehe};
}

void AufzeichnungsCanvas::Text(const Rechteck& box, const std::string& text, unsigned art) {
    aufrufe.push_back({"Text", box, text, schrift_, art});
}

void AufzeichnungsCanvas::Linie(int x1, int y1, int x2, int y2, int) {
    aufrufe.push_back({"Linie", {x1, y1, x2, y2}, {}, schrift_, 0});
}

std::vector<std::string> AufzeichnungsCanvas::Texte() const {
    std::vector<std::string> t;
    for (const auto& a : aufrufe)
        if (a.was == "Text")
            t.push_back(a.text);
    return t;
}

const Aufruf* AufzeichnungsCanvas::TextAufruf(const std::string& text) const {
    for (const auto& a : aufrufe)
        if (a.was == "Text" && a.text == text)
            return &a;
    return nullptr;
}

} // namespace lumora::test
