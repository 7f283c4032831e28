// The print fonts of the settings as a font chooser sees them: face, point size, style and colour,
// mapped to and from the stored font description (heights in page units of 0.2 mm) and the font
// dialog record (tenths of a point, colour 0x00BBGGRR, font type flags).
#pragma once

#include "settings/einstellungen.h"

#include <cstdint>
#include <string>

namespace lumora {

// What a font chooser shows and returns.
struct SchriftWahl {
    std::string name;
    double punkte = 0;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    std::uint32_t farbe = 0; // 0x00BBGGRR
};

// The stored height of a font of that point size: negative character height in units of 0.2 mm.
int SchriftHoeheAusPunkt(double punkte);
// The point size of a stored height (either sign), rounded to half points.
double PunktAusSchriftHoehe(int hoehe);

// A font description and its dialog record for the given font, as the font dialog fills them.
LOGFONTA SchriftBeschreibungAus(const SchriftWahl& wahl);
CHOOSEFONTA SchriftDialogAus(const SchriftWahl& wahl);

// The font of a stored pair. Without a description (lf nullptr, as for the header font, whose
// record keeps no face) the face comes from basis and size and style from the dialog record.
SchriftWahl SchriftWahlAus(const LOGFONTA* lf, const CHOOSEFONTA& cf, const LOGFONTA& basis);

// Stores a chosen font into a pair; lf may be nullptr (header font: only the dialog record).
void SchriftSetzen(LOGFONTA* lf, CHOOSEFONTA& cf, const SchriftWahl& wahl);

// "Arial, 10 pt, fett" for the settings window.
std::string SchriftText(const SchriftWahl& wahl);

// The header font (company name): the body font's face with the header's size, weight and
// slant; its colour is KZ_cf.rgbColors.
LOGFONTA KopfzeileSchrift(const EINSTELLUNGEN& e);

} // namespace lumora
