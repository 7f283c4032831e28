/*
 * Converts between SchriftWahl and the stored pair of font description and dialog record, turning
 * point sizes into negative heights in 0.2 mm units and into tenths of a point. The settings code
 * stores with SchriftSetzen and reads with SchriftWahlAus; KopfzeileSchrift chains both directions
 * to give the header a full description from its dialog record alone.
 */
#include "settings/druckschrift.h"

#include "base/textformen.h"

#include <cmath>
#include <cstdlib>

namespace lumora {

namespace {
// One point is 25.4 / 72 mm, one page unit 0.2 mm.
constexpr double kEinheitenProPunkt = 25.4 / 72.0 / 0.2;

// Flags the font dialog sets when it starts from the description and offers effects and colour.
constexpr std::uint32_t kDialogFlags =
    0x00000001 /* screen fonts */ | 0x00000040 /* init from description */ | 0x00000100 /* effects */;
} // namespace

int SchriftHoeheAusPunkt(double punkte) {
    // One point is about 1.764 units: 10 pt gives 17.64, rounded to 18, stored as -18.
    return -static_cast<int>(std::lround(punkte * kEinheitenProPunkt));
}

double PunktAusSchriftHoehe(int hoehe) {
    // Back again, -18 gives 10.2 pt, doubled 20.4, rounded 20, halved 10 pt; the half-point step
    // absorbs the rounding of the forward step.
    return std::round(std::abs(hoehe) / kEinheitenProPunkt * 2.0) / 2.0;
}

LOGFONTA SchriftBeschreibungAus(const SchriftWahl& wahl) {
    LOGFONTA lf;
    lf.lfHeight = SchriftHoeheAusPunkt(wahl.punkte);
    lf.lfWeight = wahl.fett ? 700 : 400;
    lf.lfItalic = wahl.kursiv ? 1 : 0;
    lf.lfUnderline = wahl.unterstrichen ? 1 : 0;
    lf.lfStrikeOut = wahl.durchgestrichen ? 1 : 0;
    lf.lfCharSet = 0;         // Western
    lf.lfOutPrecision = 3;    // stroke
    lf.lfClipPrecision = 2;   // stroke
    lf.lfQuality = 1;         // draft
    lf.lfPitchAndFamily = 34; // variable pitch, Swiss
    lf.lfFaceName = wahl.name;
    return lf;
}

CHOOSEFONTA SchriftDialogAus(const SchriftWahl& wahl) {
    CHOOSEFONTA cf;
    cf.lStructSize = 60;
    // Tenths of a point: 9 pt gives 90.
    cf.iPointSize = static_cast<std::int32_t>(std::lround(wahl.punkte * 10));
    cf.Flags = kDialogFlags;
    cf.rgbColors = wahl.farbe & 0x00FFFFFF;
    cf.nFontType =
        static_cast<std::uint16_t>(SCREEN_FONTTYPE | (wahl.fett ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                   (wahl.kursiv ? ITALIC_FONTTYPE : 0));
    return cf;
}

SchriftWahl SchriftWahlAus(const LOGFONTA* lf, const CHOOSEFONTA& cf, const LOGFONTA& basis) {
    SchriftWahl w;
    w.farbe = cf.rgbColors & 0x00FFFFFF;
    if (lf) {
        w.name = lf->lfFaceName;
        w.punkte = PunktAusSchriftHoehe(lf->lfHeight);
        // A weight of 600 or more reads as bold, so any such weight is written back as 700.
        w.fett = lf->lfWeight >= 600;
        w.kursiv = lf->lfItalic != 0;
        w.unterstrichen = lf->lfUnderline != 0;
        w.durchgestrichen = lf->lfStrikeOut != 0;
    } else {
        w.name = basis.lfFaceName;
        w.punkte = cf.iPointSize / 10.0;
        w.fett = (cf.nFontType & BOLD_FONTTYPE) != 0;
        w.kursiv = (cf.nFontType & ITALIC_FONTTYPE) != 0;
    }
    return w;
}

void SchriftSetzen(LOGFONTA* lf, CHOOSEFONTA& cf, const SchriftWahl& wahl) {
    if (lf)
        *lf = SchriftBeschreibungAus(wahl);
    cf = SchriftDialogAus(wahl);
}

std::string SchriftText(const SchriftWahl& wahl) {
    std::string punkte = Fixed(wahl.punkte, std::fmod(wahl.punkte, 1.0) == 0 ? 0 : 1);
    PunktZuKoma(punkte);
    std::string text =
        (wahl.name.empty() ? std::string("(keine Schrift)") : wahl.name) + ", " + punkte + " pt";
    if (wahl.fett)
        text += ", fett";
    if (wahl.kursiv)
        text += ", kursiv";
    if (wahl.unterstrichen)
        text += ", unterstrichen";
    if (wahl.durchgestrichen)
        text += ", durchgestrichen";
    return text;
}

LOGFONTA KopfzeileSchrift(const EINSTELLUNGEN& e) {
    // A header that was never chosen prints in the body font.
    if (e.KZ_cf.iPointSize <= 0)
        return e.BDY_lf;
    return SchriftBeschreibungAus(SchriftWahlAus(nullptr, e.KZ_cf, e.BDY_lf));
}

} // namespace lumora
