/*
 * Prints article labels onto sheets described by an ETIKETTE. EtikettenDruckBeginnen loads the
 * articles into the file-local job and starts a DRUCK_ETIKETTEN print job;
 * PaintArtikelEtikette1_1, registered by EtikettendruckAnmelden, is that job's page routine. Each
 * call recomputes the page count, maps drucken.SeiteCur to a run of label numbers and sheet
 * positions, finds each label's article through the running totals in bis, and draws it into the
 * position's rectangle shifted by the printer's unprintable offset. Page 0 starts at the start
 * position, later pages at position 1.
 */
#include "printing/etikettendruck.h"

#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "printing/barcode39.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

struct Auftrag {
    std::vector<EtikettenArtikel> artikel;
    std::vector<long long> bis; // labels up to and including article i
};
// Shared by EtikettenDruckBeginnen and the page routine; replaced at each successful start.
Auftrag auftrag;

// Free places on the first sheet: 24 per sheet with start position 5 gives 20.
long long erstePlaetze(const ETIKETTE& e) { return EtikettenProBogen(e) - EtikettenStartPosition(e) + 1; }

// The article of label k (1-based).
const EtikettenArtikel* artikelVon(long long k) {
    // bis rises with each article, so lower_bound finds the first article whose total reaches k:
    // counts 3, 0, 2 give bis 3, 3, 5, label 4 is the third article, and an article with count 0
    // is never chosen; past the end gives nullptr.
    const auto it = std::lower_bound(auftrag.bis.begin(), auftrag.bis.end(), k);
    if (it == auftrag.bis.end())
        return nullptr;
    return &auftrag.artikel[static_cast<std::size_t>(it - auftrag.bis.begin())];
}

// A length in page units as a whole number; a record with absurd lengths stays far off the page
// instead of overflowing.
int ganz(double einheiten) {
    // Casting NaN or an out-of-range double to int is undefined, hence the check and the clamp.
    if (std::isnan(einheiten))
        return 0;
    return static_cast<int>(std::clamp(einheiten, -1e7, 1e7));
}

Rechteck eingerueckt(Rechteck r, int um) { return {r.left + um, r.top + um, r.right - um, r.bottom - um}; }

} // namespace

int EtikettenSeitenTotal(long long etiketten, const ETIKETTE& e) {
    const long long proBogen = EtikettenProBogen(e);
    // The number of pages after the first, matching SeiteTotal as the last page index: 20 first
    // places, 24 per sheet, 50 labels leave 30, which need 2 more sheets, so pages 0 to 2.
    if (proBogen <= 0 || etiketten <= erstePlaetze(e))
        return 0;
    const long long rest = etiketten - erstePlaetze(e);
    return static_cast<int>(std::min<long long>((rest + proBogen - 1) / proBogen, 1 << 30));
}

long long ErstesEtikettDerSeite(int seite, const ETIKETTE& e) {
    if (seite <= 0)
        return 1;
    // With 20 first places and 24 per sheet, page 1 starts at label 21 and page 2 at label 45.
    return erstePlaetze(e) + static_cast<long long>(seite - 1) * EtikettenProBogen(e) + 1;
}

std::vector<EtikettenPlatz> EtikettenDerSeite(int seite, long long etiketten, const ETIKETTE& e) {
    std::vector<EtikettenPlatz> plaetze;
    const int proBogen = EtikettenProBogen(e);
    long long k = ErstesEtikettDerSeite(seite, e);
    // Stops at the sheet's last position or after the last label, whichever comes first.
    for (int p = seite == 0 ? EtikettenStartPosition(e) : 1; p <= proBogen && k <= etiketten; ++p, ++k)
        plaetze.push_back({k, p});
    return plaetze;
}

EtikettenVersatz EtikettenVersatzAus(const DruckerSeite& d) {
    EtikettenVersatz v;
    // Whole pixels per millimetre, 2100 / 210 = 10; an unknown size leaves that offset 0.
    const int proMMx = d.breiteMM > 0 ? d.breitePixel / d.breiteMM : 0;
    const int proMMy = d.hoeheMM > 0 ? d.hoehePixel / d.hoeheMM : 0;
    if (proMMx > 0)
        v.x = 31.5 * (static_cast<double>(d.versatzXPixel) / proMMx) / 6.0;
    if (proMMy > 0)
        v.y = 31.5 * (static_cast<double>(d.versatzYPixel) / proMMy) / 6.0;
    return v;
}

Rechteck EtikettenRechteck(const ETIKETTE& e, int position, const EtikettenVersatz& versatz) {
    const int spalten = std::max(1, AtoI(e.E_Spalte));
    // Positions are numbered row by row from 1; with 3 columns, position 5 is column 1 of row 1,
    // counted from 0.
    const int c = (position - 1) % spalten, r = (position - 1) / spalten;
    const double breite = AtoF(e.Breite), hoehe = AtoF(e.Hoehe);
    const double k = ETIKETT_EINHEITEN_PRO_MM;
    Rechteck rc;
    // Sheet margin plus the columns before it, each gap and width, in millimetres, scaled, then
    // minus the printer offset because drawing starts at the printable corner.
    rc.left = ganz(k * (AtoF(e.S_Links) + (AtoF(e.Abs_Hor) + breite) * c) - versatz.x);
    rc.top = ganz(k * (AtoF(e.S_Oben) + (AtoF(e.Abs_Ver) + hoehe) * r) - versatz.y);
    rc.right = ganz(rc.left + k * breite);
    rc.bottom = ganz(rc.top + k * hoehe);
    return rc;
}

std::string EtikettenPreis(const EtikettenArtikel& a) {
    const double vk = AtoF(a.VK1);
    // A net price gets its tax added; the decimal point becomes a comma and the currency follows.
    const double preis = Enthaelt(a.VK_MwSt, "zuzügl. MwSt. (Netto)") ? BruttoAusNetto(vk, AtoF(a.MwSt)) : Round(vk);
    std::string text = Fixed(preis, 2);
    PunktZuKoma(text);
    return Format("%s %s", text.c_str(), Einstellungen.Waehrung.c_str());
}

bool EtikettenDruckBeginnen(int id_a) {
    auto artikel = EtikettenArtikelLesen(Etikette, id_a);
    if (artikel.empty()) {
        ZEPMBox("Es wurden keine Artikel gefunden!", MB_FEHLER);
        return false;
    }
    // The previous job is replaced only after articles were found.
    auftrag = Auftrag{};
    long long summe = 0;
    for (const auto& a : artikel) {
        summe += a.anzahl;
        auftrag.bis.push_back(summe);
    }
    auftrag.artikel = std::move(artikel);
    DruckauftragBeginnen(DRUCK_ETIKETTEN, -1, -1, "Etiketten");
    return true;
}

const std::vector<EtikettenArtikel>& EtikettenDesAuftrags() { return auftrag.artikel; }

long long EtikettenGesamt() { return auftrag.bis.empty() ? 0 : auftrag.bis.back(); }

void PaintArtikelEtikette(Canvas& c, Rechteck r, const EtikettenArtikel& a, const Schrift& schrift) {
    const ETIKETTE& e = Etikette;
    r = eingerueckt(r, 5);
    if (e.OhneReck)
        c.RundRahmen(r, 10);
    r = eingerueckt(r, 3);
    if (!e.NurBarCode) {
        c.SchriftSetzen(schrift);
        c.Text(r, a.Nummer, TEXT_LINKS | TEXT_UMBRUCH);
        Schrift preis = schrift;
        // 16 units smaller, but a small label font keeps a readable price.
        preis.hoehe = std::max(schrift.hoehe - 16, schrift.hoehe / 2);
        c.SchriftSetzen(preis);
        c.Text(r, EtikettenPreis(a), TEXT_RECHTS | TEXT_EINZEILIG);
        Schrift text = schrift;
        text.hoehe = schrift.hoehe + 2;
        c.SchriftSetzen(text);
        // Five thirds of the label height in millimetres, so 30 mm gives 50 units; number and
        // price share the first band, the description takes at most the second, and the barcode
        // gets what is left below.
        const int schritt = ganz(5.0 * AtoF(e.Hoehe) / 3.0);
        if (!e.Bezeichnungnichtdrucken) {
            r.top += schritt;
            c.Text({r.left, r.top, r.right, std::min(r.bottom, r.top + schritt)}, a.Bezeichnung, TEXT_LINKS | TEXT_UMBRUCH);
        }
        r.top += schritt;
    }
    // The barcode is drawn only when the text leaves room.
    if (r.top < r.bottom && r.left < r.right)
        BC39_Draw(c, r, a.EANNr, true);
}

int PaintArtikelEtikette1_1(Canvas& c, Rechteck) {
    // Set before anything is drawn or measured on the page.
    c.EinheitenProMillimeter(ETIKETT_EINHEITEN_PRO_MM);
    const auto drucker = c.Drucker();
    if (!drucker) {
        ZEPMBox("Sie haben keinen Drucker installiert.", MB_FEHLER);
        return 1;
    }
    const EtikettenVersatz versatz = EtikettenVersatzAus(*drucker);
    Schrift schrift = GetRealFontHeight(SchriftAus(Etikette.lfEtikette, Etikette.cfEtikette));
    schrift.gewicht = 700;
    schrift.kursiv = schrift.unterstrichen = false;

    const long long gesamt = EtikettenGesamt();
    drucken.SeiteTotal = EtikettenSeitenTotal(gesamt, Etikette);
    // Keeps a page index past the end on the last page.
    const int seite = std::clamp(drucken.SeiteCur, 0, drucken.SeiteTotal);
    long long naechstes = ErstesEtikettDerSeite(seite, Etikette);
    for (const EtikettenPlatz& p : EtikettenDerSeite(seite, gesamt, Etikette)) {
        if (const EtikettenArtikel* a = artikelVon(p.etikett))
            PaintArtikelEtikette(c, EtikettenRechteck(Etikette, p.position, versatz), *a, schrift);
        naechstes = p.etikett + 1;
    }
    // Records where the next page starts, bounded by the array's size and clamped to int.
    if (seite + 1 < static_cast<int>(drucken.SeitenPosAnfang.size()))
        drucken.SeitenPosAnfang[static_cast<std::size_t>(seite + 1)] = static_cast<int>(std::min<long long>(naechstes, 1 << 30));
    return 1;
}

void EtikettendruckAnmelden() { SeitenroutineSetzen(DRUCK_ETIKETTEN, PaintArtikelEtikette1_1); }

} // namespace lumora
