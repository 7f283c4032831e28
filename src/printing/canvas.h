// The drawing surface of every printout. Page routines draw in the page coordinate system of an
// A4 sheet, 1050 × 1485 units (1 unit = 0.2 mm, x to the right, y downwards); the surface maps
// that onto its device (preview, printer, PDF, picture, or a recording for tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumora {

struct Rechteck {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Breite() const { return right - left; }
    int Hoehe() const { return bottom - top; }
    bool operator==(const Rechteck&) const = default;
};

// A font in page units: hoehe is the character height (units), gewicht 400 normal, 700 bold.
struct Schrift {
    std::string name = "Arial";
    int hoehe = 14;
    int gewicht = 400;
    bool kursiv = false;
    bool unterstrichen = false;
    std::uint32_t farbe = 0; // 0x00BBGGRR
    bool operator==(const Schrift&) const = default;
};

// How text is set into its box.
enum TextArt : unsigned {
    TEXT_LINKS = 0,
    TEXT_ZENTRIERT = 1,
    TEXT_RECHTS = 2,
    TEXT_UMBRUCH = 4,      // wrapped at words within the box's width
    TEXT_EINZEILIG = 8,    // one line, never wrapped
    TEXT_V_ZENTRIERT = 16, // vertically centred (single line)
    TEXT_TABS = 32,        // tabs expanded
};

// The printer under a surface, for layouts that must land on pre-cut sheets: the physical page
// in device pixels and millimetres, and the unprintable offset between the page's top left
// corner and the surface's origin, in device pixels.
struct DruckerSeite {
    int breitePixel = 2100, hoehePixel = 2970;
    int breiteMM = 210, hoeheMM = 297;
    int versatzXPixel = 0, versatzYPixel = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void SchriftSetzen(const Schrift& schrift) = 0;
    const Schrift& AktuelleSchrift() const { return schrift_; }
    // Draws the text into the box.
    virtual void Text(const Rechteck& box, const std::string& text, unsigned art) = 0;
    // The box the text would take: for wrapped text the box's left, top and width with the
    // height of all its lines; for a single line its width and the line height.
    virtual Rechteck TextMessen(const Rechteck& box, const std::string& text, unsigned art) = 0;
    virtual void Linie(int x1, int y1, int x2, int y2, int breite = 1) = 0;
    virtual void Rahmen(const Rechteck& r) = 0;
    virtual void RundRahmen(const Rechteck& r, int ecke) = 0;
    virtual void Fuellen(const Rechteck& r, std::uint32_t farbe) = 0;
    // A picture file stretched into the box; false when it cannot be loaded.
    virtual bool Bild(const Rechteck& r, const std::string& datei) = 0;
    // The printer the surface draws on; nothing when it should be a printer but none is there.
    // Preview, PDF and pictures have the page without unprintable border.
    virtual std::optional<DruckerSeite> Drucker() const { return DruckerSeite{}; }
    // Page units per millimetre of the sheet. Every layout works with 5 (1050 units across A4);
    // label sheets are laid out at 5.25. Call before drawing the page.
    virtual void EinheitenProMillimeter(double einheiten) { einheitenProMM_ = einheiten; }
    double EinheitenProMM() const { return einheitenProMM_; }

protected:
    Schrift schrift_;
    double einheitenProMM_ = 5.0;
};

} // namespace lumora
