// A drawing surface that records every call and measures text deterministically: a character
// is half the font height wide, a line is the font height tall, lines break at blanks. Page
// counts and layouts can so be tested without the fonts of the machine.
#pragma once

#include "printing/canvas.h"

#include <string>
#include <vector>

namespace lumora::test {

struct Aufruf {
    std::string was; // "Text", "Linie", "Rahmen", "RundRahmen", "Fuellen", "Bild"
    Rechteck r;
    std::string text;
    Schrift schrift;
    unsigned art = 0;
};

class AufzeichnungsCanvas : public Canvas {
public:
    void SchriftSetzen(const Schrift& s) override { schrift_ = s; }
    void Text(const Rechteck& box, const std::string& text, unsigned art) override;
    Rechteck TextMessen(const Rechteck& box, const std::string& text, unsigned art) override;
    void Linie(int x1, int y1, int x2, int y2, int breite) override;
    void Rahmen(const Rechteck& r) override { aufrufe.push_back({"Rahmen", r, {}, schrift_, 0}); }
    void RundRahmen(const Rechteck& r, int) override { aufrufe.push_back({"RundRahmen", r, {}, schrift_, 0}); }
    void Fuellen(const Rechteck& r, std::uint32_t) override { aufrufe.push_back({"Fuellen", r, {}, schrift_, 0}); }
    bool Bild(const Rechteck& r, const std::string& datei) override {
        aufrufe.push_back({"Bild", r, datei, schrift_, 0});
        return false;
    }

    // The texts drawn, in order.
    std::vector<std::string> Texte() const;
    // The first text call whose text is this, or nullptr.
    const Aufruf* TextAufruf(const std::string& text) const;
    bool Enthaelt(const std::string& text) const { return TextAufruf(text) != nullptr; }

    std::vector<Aufruf> aufrufe;
};

// The lines text takes in a box width with characters of the given width.
int Zeilen(const std::string& text, int breite, int zeichenBreite);

} // namespace lumora::test
