/*
 * Turns the position input form into a grid line, sums lines into document totals, and converts
 * lines between the grid's decimal-comma form and the stored decimal-point form. PositionBerechnen
 * reads quantity, discount and rate at two decimals but the price as entered. It then rounds unit
 * price, line net and line VAT with PositionsBetrag to the count of decimals from
 * Nachkommastellen. GesamtWertBerechnen sums only the lines that PreisPosition accepts, and takes
 * VAT from the per-rate bases of the two rates in the settings. PositionZuZeile and
 * ZeileZuPosition must keep the column order that PositionsListeAnlegen sets up.
 */
#include "documents/position.h"

#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "documents/vorgangsarten.h"
#include "settings/einstellungen.h"

#include <cmath>
#include <cstdlib>

namespace lumora {

namespace {

std::string punkt(std::string text) { return KomaZuPunkt(text); }

// Rates compare in hundredths: "19", "19.00" and "19,00" are one rate.
bool gleicherSatz(const std::string& a, const std::string& b) { return Cent(TextZahl(a)) == Cent(TextZahl(b)); }

} // namespace

// Width 0 hides ID_A, the VAT amount and the two helper columns. The header list and the width
// list must both stay at the 16 columns passed to Anlegen.
void PositionsListeAnlegen(ListGrid& grid) {
    grid.Anlegen(16, ListenArt::AlleSpaltenSichtbar);
    grid.KopfSetzen({"Pos", "", "Art", "Art.-Nr.", "Bezeichnung", "Menge", "Einheit", "VK-Netto", "G.-Netto", "Rabatt",
                     "", "MwSt. %", "EK", "LA", "", ""});
    grid.BreitenSetzen({35, 0, 60, 110, 380, 60, 60, 100, 100, 60, 0, 60, 60, 50, 0, 0});
}

// Column 0 ("Pos") is left empty. The other fifteen columns take the fields in declaration order,
// and ZeileZuPosition reads them back at the same indices.
std::vector<std::string> PositionZuZeile(const Position& p) {
    return {"",        p.ID_A, p.Art,    p.ArtikelNr, p.Bezeichnung, p.Menge,        p.Einheit, p.VK1,
            p.GesamtNetto, p.Rabatt, p.MwSt, p.MwStpro, p.EK,          p.Lagerartikel, p.Hilfe,   p.ATST};
}

Position ZeileZuPosition(const std::vector<std::string>& z) {
    // Cells past the end of a short row read as empty, so a row with fewer than 16 cells still
    // gives a Position whose trailing fields are empty.
    auto f = [&](std::size_t i) { return i < z.size() ? z[i] : std::string(); };
    return {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14), f(15)};
}

int Nachkommastellen() {
    // Any value outside 1 to 6 falls back to 2, so "8" or "0" gives 2.
    const int n = AtoI(Einstellungen.Nachkommastellen);
    return n > 0 && n <= 6 ? n : 2;
}

// For 3 × 0,335 at two decimals, the text at four decimals is "1.0050". The digits give 10050,
// adding 50 and dividing by 100 gives 101, and dividing by a teiler of 100 gives "1" and ".01", so
// the result is "1.01".
std::string PositionsBetrag(double wert, int stellen) {
    // Two more decimals than wanted take the binary representation error away (0.335 * 3 is
    // 1.00499999…); the half is then rounded up on whole numbers.
    const std::string text = Fixed(std::fabs(wert), stellen + 2);
    // The point is skipped, so ganz is the magnitude counted in units of the last of the stellen +
    // 2 decimals.
    long long ganz = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            ganz = ganz * 10 + (c - '0');
    // Adding half of the two extra places and dropping them rounds a half up on the magnitude;
    // with fabs above, this is half away from zero.
    ganz = (ganz + 50) / 100;
    long long teiler = 1;
    for (int i = 0; i < stellen; ++i)
        teiler *= 10;
    std::string ergebnis = Format("%lld", ganz / teiler);
    // The fraction is zero-padded to `stellen` digits: with stellen 2, a remainder of 5 becomes
    // ".05".
    if (stellen > 0)
        ergebnis += Format(".%0*lld", stellen, ganz % teiler);
    // The sign is added only when the rounded magnitude is not zero, so -0,001 gives "0.00" rather
    // than "-0.00".
    if (wert < 0 && ganz != 0)
        ergebnis = "-" + ergebnis;
    return ergebnis;
}

// Passes without asking when the warning flag is off or the document kind contains "Bestellung".
// Otherwise it passes only when stock exceeds quantity plus minimum. For example, stock 10,
// quantity 7 and minimum 3 leave 0, so the user is asked, and answering no rejects the position.
bool BestandswarnungBestanden(const PositionsEingabe& e, const std::string& vorgangsArt) {
    const ArtikelPositionForm& a = e.artikel;
    if (!a.Bestandswarnung || vorgangsArt.find("Bestellung") != std::string::npos)
        return true;
    const double bestand = TextZahl(a.Bestand), menge = TextZahl(a.Menge), minimum = TextZahl(a.Min_Bestand);
    if (bestand - (menge + minimum) > 0)
        return true;
    return ZEPMBox(Format("BESTANDSWARNUNG!!!\n\nArtikelnummer: %s\nBezeichnung: %s\nBestand: %.2f\nMindestbestand: "
                          "%.2f\nMenge: %.2f\n\n Möchten Sie diesen Artikel trotzdem übernehmen?",
                          a.ArtikelNr.c_str(), a.Bezeichnung.c_str(), bestand, minimum, menge),
                   MB_JANEIN) == IDJA;
}

Position PositionBerechnen(PositionsEingabe& e, const std::string& kundenMwSt) {
    ArtikelPositionForm& a = e.artikel;
    const int stellen = Nachkommastellen();
    // The flag is cleared so that a second call on the same form does not convert the price again.
    // Example: 119 at 19 % gives 119 − 19·119/119 = 100.
    if (e.preisIstBrutto) {
        e.preisIstBrutto = false;
        const double p = TextZahl(a.Preis), r = TextZahl(a.MwSt);
        // The net price is written back into the form, so the line below reads the converted
        // price.
        a.Preis = BetragZuAnzeige(PositionsBetrag(p - (r * p) / (r + 100.0), stellen));
    }

    Position pos;
    pos.ID_A = a.ID_A;
    pos.Art = a.Art.empty() ? "Material" : a.Art;
    pos.ArtikelNr = a.ArtikelNr;
    pos.Bezeichnung = a.Bezeichnung;
    // Apostrophes become "´" in the description and "`" in the article number and the unit.
    StrReplace(pos.Bezeichnung, "'", "´");
    pos.Einheit = a.Einheit;
    for (std::string* feld : {&pos.ArtikelNr, &pos.Einheit})
        StrReplace(*feld, "'", "`");

    // Quantity, discount and rate are cut to two decimals through their text form before use. The
    // price is not.
    const double q = AtoF(Fixed(TextZahl(a.Menge), 2));
    const double d = AtoF(Fixed(TextZahl(a.Rabatt), 2));
    const double r = AtoF(Fixed(TextZahl(a.MwSt), 2));
    // The line is computed from the price as entered; the grid shows it to the decimals set
    // (3 x 0,335 is 1,01 although the unit price shows as 0,34).
    const double p = TextZahl(a.Preis);
    // Example: quantity 3, price 0,335 and discount 10 give a gross of 1,005 and a net of 0,9045,
    // which is shown as "0,90" at two decimals.
    const double brutto = q * p;
    const double netto = brutto - (d / 100.0) * brutto;

    // When LayoutPosition accepts the kind, the position returns with its identity and text fields
    // only. Quantity, amounts, rates and Lagerartikel stay empty.
    if (LayoutPosition(pos.Art))
        return pos;
    pos.Menge = BetragZuAnzeige(Fixed(q, 2));
    pos.VK1 = BetragZuAnzeige(PositionsBetrag(p, stellen));
    pos.GesamtNetto = BetragZuAnzeige(PositionsBetrag(netto, stellen));
    pos.Rabatt = BetragZuAnzeige(Fixed(d, 2));
    // The VAT uses the unrounded net, so 0,9045 at 19 % gives 0,171855 and then "0.17". A customer
    // whose VAT text contains "Keine" gets "0,00" whatever the rate.
    pos.MwSt = kundenMwSt.find("Keine") != std::string::npos ? "0,00" : BetragZuAnzeige(PositionsBetrag(r / 100.0 * netto, stellen));
    pos.MwStpro = BetragZuAnzeige(Fixed(r, 2));
    pos.EK = BetragZuAnzeige(Fixed(TextZahl(a.EK), 2));
    pos.Lagerartikel = Format("%i", a.Lagerartikel ? 1 : 0);
    return pos;
}

// A line whose rate matches neither of the two rates in the settings still counts toward net,
// material or labour, but adds to no VAT base.
GESWERT GesamtWertBerechnen(const std::vector<Position>& positionen, const std::string& kundenMwSt) {
    const bool volle = kundenMwSt.find("Volle") != std::string::npos;
    double material = 0, lohn = 0, netto = 0, basis1 = 0, basis2 = 0;
    for (const Position& p : positionen) {
        if (!PreisPosition(p.Art))
            continue;
        const double g = TextZahl(p.GesamtNetto);
        if (p.Art.find("Material") != std::string::npos)
            material += g;
        if (p.Art.find("Lohn") != std::string::npos)
            lohn += g;
        netto += g;
        if (volle) {
            // Rates compare in hundredths, so a line at "19,00" matches a setting of "19". When
            // both settings hold the same rate, every matching line goes to basis1.
            if (gleicherSatz(p.MwStpro, Einstellungen.MwSt1))
                basis1 += g;
            else if (gleicherSatz(p.MwStpro, Einstellungen.MwSt2))
                basis2 += g;
        }
    }
    GESWERT w;
    w.Material = Round(material);
    w.Lohnkosten = Round(lohn);
    // VAT comes from the per-rate net sums and the settings' rates, not from the lines' MwSt
    // column. The total can therefore differ from the sum of the line VAT amounts.
    double mwst2 = TextZahl(Einstellungen.MwSt2) * basis2 / 100.0;
    double mwst1 = TextZahl(Einstellungen.MwSt1) * basis1 / 100.0;
    // Only the two VAT sums and the net pass through Round005. Material and labour go straight to
    // Round.
    if (iLand == 41) {
        mwst1 = Round005(mwst1);
        mwst2 = Round005(mwst2);
        netto = Round005(netto);
    }
    w.MwSt1 = Round(mwst1);
    w.MwSt2 = Round(mwst2);
    w.Netto = Round(netto);
    // Gross is built from the already rounded net and VAT parts, so it equals the shown Netto +
    // MwSt1 + MwSt2 and not the rounding of the exact sum.
    w.Brutto = Round(Round(netto) + Round(mwst1) + Round(mwst2));
    return w;
}

// Converts the same seven numeric fields as PositionZumSpeichern, in the other direction. A
// numeric field added to one list belongs in the other as well.
Position PositionAusGespeichert(Position p) {
    for (std::string* f : {&p.Menge, &p.VK1, &p.GesamtNetto, &p.Rabatt, &p.MwSt, &p.MwStpro, &p.EK})
        *f = BetragZuAnzeige(*f);
    return p;
}

Position PositionZumSpeichern(Position p) {
    for (std::string* f : {&p.Menge, &p.VK1, &p.GesamtNetto, &p.Rabatt, &p.MwSt, &p.MwStpro, &p.EK})
        *f = punkt(*f);
    return p;
}

} // namespace lumora
