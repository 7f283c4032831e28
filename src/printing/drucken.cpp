/*
 * Holds the global print job record and the table of page routines by print kind.
 * DruckauftragBeginnen, called directly or through VorgangsDruckBeginnen, resets the paging fields
 * and sets iWasDrucken; SeiteMalen then calls the routine that SeitenroutineSetzen registered for
 * that kind, and DruckauftragBeenden puts iWasDrucken back to -1. The remaining functions turn
 * settings values into page units and fonts and derive the PDF details from the job.
 */
#include "printing/drucken.h"

#include "base/textformen.h"
#include "documents/vorgang.h"
#include "settings/druckschrift.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace lumora {

DRUCKEN drucken;

namespace {

std::map<int, Seitenroutine>& routinen() {
    // A function-local static exists on first use, also when a registration runs during the static
    // initialisation of another file.
    static std::map<int, Seitenroutine> r;
    return r;
}

} // namespace

void DruckauftragBeginnen(int art, int kundenId, int vorgangId, const std::string& vorgangsart) {
    drucken.KundenID = kundenId;
    drucken.VorgangID = vorgangId;
    // Only document jobs get 0; every other kind -1.
    drucken.FahrzeugID = art == DRUCK_VORGANG ? 0 : -1;
    drucken.SeitenPosAnfang.fill(0);
    drucken.SeitenZahlberechnet = 0;
    drucken.Vorgangart = vorgangsart;
    // Page 0 starts at row 1; page routines store the start of page n + 1 at index n + 1.
    drucken.SeitenPosAnfang[0] = 1;
    drucken.SeiteTotal = 0;
    drucken.SeiteCur = 0;
    drucken.ZeilenHoehe = -1;
    drucken.Kundennummer.clear();
    drucken.Pdf = false;
    drucken.iWasDrucken = art;
}

void DruckauftragBeenden() {
    drucken.iWasDrucken = -1;
    drucken.SeiteTotal = 0;
    drucken.SeiteCur = 0;
    drucken.KundenID = drucken.VorgangID = drucken.FahrzeugID = drucken.ZeilenHoehe = -1;
    drucken.Vorgangart.clear();
    drucken.Pdf = false;
}

bool VorgangsDruckBeginnen(int kundenId, int vorgangId, const std::string& vorgangsart) {
    if (kundenId <= 0 || vorgangId <= 0)
        return false;
    DruckauftragBeginnen(DRUCK_VORGANG, kundenId, vorgangId, vorgangsart);
    return true;
}

bool VorgangsDruckBeginnen(int vorgangId) {
    // A non-positive id is not looked up and gives false.
    const auto v = vorgangId > 0 ? VorgangLaden(vorgangId) : std::nullopt;
    return v && VorgangsDruckBeginnen(v->ID_K, v->ID_R, v->Art);
}

void SeitenroutineSetzen(int art, Seitenroutine routine) { routinen()[art] = std::move(routine); }

int SeiteMalen(Canvas& canvas, Rechteck rc) {
    auto it = routinen().find(drucken.iWasDrucken);
    // An empty std::function registered for the kind also paints nothing.
    if (it == routinen().end() || !it->second)
        return 0;
    return it->second(canvas, rc);
}

bool SeitenzahlAnzeigen(int art) {
    switch (art) {
    case 0: case 4: case 5: case 7: case 9: case 12: case 15: case 19: case 22: case 23:
        return true;
    default:
        return false;
    }
}

std::string SeitenStatusText() {
    // Both counters are zero-based: SeiteCur 0 with SeiteTotal 2 reads "Seite 1 von 3 Seite(n)".
    return Format("Seite %i von %i Seite(n)", drucken.SeiteCur + 1, drucken.SeiteTotal + 1);
}

int MM(const std::string& millimeter) {
    // Tenths are truncated first, then halved in integers: "12.5" gives 125, then 375 / 6 = 62.
    const int zehntel = static_cast<int>(AtoF(millimeter) * 10.0);
    return zehntel * 3 / 6;
}

Rechteck DokumentSeite() { return {MM(Einstellungen.LAbstandvonRand), 0, 1050, 1485}; }

Schrift SchriftAus(const LOGFONTA& lf, const CHOOSEFONTA& cf) {
    Schrift s;
    // Names of two characters or fewer keep the default "Arial".
    if (lf.lfFaceName.size() > 2)
        s.name = lf.lfFaceName;
    // A negative height counts by its size; 0 falls back to 14.
    s.hoehe = lf.lfHeight != 0 ? std::abs(lf.lfHeight) : 14;
    s.gewicht = lf.lfWeight > 0 ? lf.lfWeight : 400;
    s.kursiv = lf.lfItalic != 0;
    s.unterstrichen = lf.lfUnderline != 0;
    s.farbe = cf.rgbColors;
    return GetRealFontHeight(s);
}

Schrift GetRealFontHeight(const Schrift& schrift) { return schrift; }

std::string ThausenderTrennzeichen(double wert) { return DruckBetrag(wert); }

PdfAngaben PdfAngabenDesAuftrags() {
    PdfAngaben a;
    a.autor = Einstellungen.Firma;
    a.thema = drucken.Vorgangart;
    a.titel = drucken.Vorgangart;
    a.dateiname = drucken.iWasDrucken == DRUCK_ETIKETTEN ? "Etiketten.pdf" : "Ausdruck.pdf";
    if (drucken.iWasDrucken == DRUCK_VORGANG)
        if (const auto v = VorgangLaden(drucken.VorgangID)) {
            a.titel = Format("%s %s", v->Art.c_str(), v->Nummer.c_str());
            a.thema = Format("%s %s, %s", v->Art.c_str(), v->Nummer.c_str(), v->Kunde.c_str());
            std::string name = Format("%s_%s.pdf", v->Art.c_str(), v->Nummer.c_str());
            // These characters would break a file name made of the kind and number, so they become
            // underscores.
            for (char& z : name)
                if (z == '/' || z == '\\' || z == ':' || z == ' ')
                    z = '_';
            a.dateiname = name;
        }
    return a;
}

} // namespace lumora
