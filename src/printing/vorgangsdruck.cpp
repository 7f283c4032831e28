/*
 * Paints one page of a business document (invoice, delivery note and similar kinds) in one of
 * three layouts, each in two forms, picked by name from the settings. PaintVorgang chooses the
 * layout, and seiteMalen then paints the letterhead and customer address, the document data, the
 * footer lines, the position rows of the current page and the title and totals. It reads the
 * document once into a shared state and splits its rows into pages with BerechneVorgangsSeiten,
 * which fills drucken.SeiteTotal and drucken.SeitenPosAnfang. The row painter depends on those
 * values, so the count must run before the rows are painted. Row heights are measured the same way
 * in counting and painting, so changes to either side must be made in both.
 */
#include "printing/vorgangsdruck.h"

#include "base/kodierung.h"
#include "base/textformen.h"
#include "customers/kunde.h"
#include "documents/position.h"
#include "documents/vorgang.h"
#include "printing/drucken.h"
#include "settings/druckschrift.h"
#include "settings/einstellungen.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace lumora {

namespace {


// Settings as page values.
int mm5(const std::string& mm) { return MM(mm); }
// Tenths of a millimetre, truncated: "24.5" gives 245.
int zehntel(const std::string& mm) { return static_cast<int>(AtoF(mm) * 10.0); }

// A text with a decimal comma.
std::string zahl2(const std::string& wert) { return BetragZuAnzeige(Fixed(AtoF(wert), 2)); }

// The body font from the settings, used for document data labels and values.
Schrift bdy() { return SchriftAus(Einstellungen.BDY_lf, Einstellungen.BDY_cf); }
// Takes the font by value and returns the bold copy, so the caller's font is left as it was.
Schrift fett(Schrift s) {
    s.gewicht = 700;
    return s;
}
Schrift posSchrift() { return SchriftAus(Einstellungen.POS_lf, Einstellungen.POS_cf); }

// Layout-wide values of the page being painted.
struct Layout {
    // Layout 3 has no document data band under the header and prints that data in the sender's
    // place instead.
    int form = 1;            // 1, 2 or 3
    bool daten1_2 = false;   // document data with the order reference column
    std::string formName;
    Rechteck seite;
    PosStart start;
    int gesamtStart = 0;     // top of the totals block (units)
    int fussStart = 0;       // top of the footer text (units)
    int fussHoehe = 0;       // height of the footer text (units)
};

// Page positions are halved tenths of a millimetre, using integer division. For example,
// GesamtwerteStarten "240" gives 2400 and gesamtStart 1200. The footer then starts at (2400 + 118)
// * 3 / 6 = 1259.
Layout layoutFuer(int form, bool daten1_2, const char* name) {
    Layout l;
    l.form = form;
    l.daten1_2 = daten1_2;
    l.formName = name;
    l.seite = DokumentSeite();
    const int gesamtWerteStart = zehntel(Einstellungen.GesamtwerteStarten);
    l.gesamtStart = gesamtWerteStart * 3 / 6;
    l.fussStart = (gesamtWerteStart + 118) * 3 / 6;
    l.fussHoehe = zehntel(Einstellungen.FusstextHoehe) * 3 / 6;
    // Layouts 1 and 2 leave 140 tenths for the document data band before the positions start;
    // layout 3 leaves none. With AbstandvonRand "40", page 1 starts at (400 + 140) * 3 / 6 = 270
    // in layouts 1 and 2, and at 200 in layout 3.
    const double hAllePos = form == 3 ? 0.0 : 1.0;
    const int seite1 = static_cast<int>((zehntel(Einstellungen.AbstandvonRand) + hAllePos * 140) * 3 / 6);
    l.start.Seite1 = seite1;
    // With the header on page 1 only, later pages start their rows at PosList2SeiteStarten.
    // Otherwise every page uses the page 1 start.
    l.start.Seite2 = Einstellungen.KZ_Nur1Seite == 1 ? mm5(Einstellungen.PosList2SeiteStarten) : seite1;
    return l;
}

// The letterhead parts are left off on paper that carries them already, unless a PDF is made.
bool briefkopf() { return Einstellungen.KZE_NurbeiPDFs == 0 || drucken.Pdf; }

// Any code other than the left or centre code prints right-aligned.
unsigned ausrichtung(int code, int links, int mitte) {
    if (code == links)
        return TEXT_LINKS;
    if (code == mitte)
        return TEXT_ZENTRIERT;
    return TEXT_RECHTS;
}

// Height of one line of the sample text in the current font, measured in a box wide enough that it
// does not wrap.
int zeilenHoehe(Canvas& c, const char* probe = "Bezeichnung") {
    return c.TextMessen({0, 0, 2000, 0}, probe, TEXT_EINZEILIG).Hoehe();
}

// ---- Header ---------------------------------------------------------------------------------

} // namespace

// Paints the letterhead parts switched on in the settings: header frame, logo, company line with
// its addition, the small sender line above the address, and, when absender is set, the company
// address block.
void Briefkopf(Canvas& c, bool absender) {
    const Rechteck s = DokumentSeite();
    if (briefkopf()) {
        if (Einstellungen.RechteckKopfzeile)
            c.RundRahmen({s.left, 25, s.right - 25, 220}, 4);
        if (Einstellungen.Logodrucken && !Einstellungen.Firmenlogo.empty())
            c.Bild({s.left + 2, 27, s.right - 27, 220}, Einstellungen.Firmenlogo);
        if (Einstellungen.Kopfzeiledrucken) {
            const LOGFONTA kz = KopfzeileSchrift(Einstellungen);
            c.SchriftSetzen(SchriftAus(kz, Einstellungen.KZ_cf));
            const unsigned a = ausrichtung(Einstellungen.KZ_Ausrichtung, KZ_LINKS, KZ_ZENTRIERT);
            // An empty company name is measured as "Firma" so the line still gets a height.
            const int h = zeilenHoehe(c, Einstellungen.Firma.empty() ? "Firma" : Einstellungen.Firma.c_str());
            c.Text({s.left, 25, s.right - 25, 220}, Einstellungen.Firma, a | TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
            c.SchriftSetzen(SchriftAus(Einstellungen.TITELZUSATZ_lf, Einstellungen.TITELZUSATZ_cf));
            // The company line sits centred in the band; the addition below it.
            const int firmaUnten = (25 + 220) / 2 + h / 2;
            c.Text({s.left, firmaUnten + 20 - h / 2, s.right - 25, 220}, Einstellungen.Zusatz,
                   a | TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
        }
        if (Einstellungen.AdresszeileDrucken) {
            Schrift z = bdy();
            // The sender line above the window uses 60 percent of the body font height at normal
            // weight.
            z.hoehe = static_cast<int>(z.hoehe * 0.6);
            z.gewicht = 400;
            c.SchriftSetzen(z);
            const std::string zeile = Format("%s   %s   %s %s", Einstellungen.Firma.c_str(),
                                             Einstellungen.Strasse.c_str(), Einstellungen.PLZ.c_str(),
                                             Einstellungen.Ort.c_str());
            const int x = mm5(Einstellungen.LAbstandAdresse), y = mm5(Einstellungen.AbstandAdresse);
            const Rechteck m = c.TextMessen({x, y, x + 2000, y}, zeile, TEXT_EINZEILIG);
            // The box is fitted to the measured text, and the optional underline runs exactly the
            // text's width.
            c.Text({x, y, x + m.Breite() + 2, y + m.Hoehe()}, zeile, TEXT_EINZEILIG);
            if (Einstellungen.AdresszeileUnterstreichen)
                c.Linie(x, y + m.Hoehe(), x + m.Breite(), y + m.Hoehe());
        }
        if (absender && Einstellungen.Firmenadressedrucken) {
            c.SchriftSetzen(SchriftAus(Einstellungen.MEINEADRESSE_lf, Einstellungen.MEINEADRESSE_cf));
            std::vector<std::string> zeilen;
            auto dazu = [&](const char* form, const std::string& wert) {
                if (!wert.empty())
                    zeilen.push_back(Format(form, wert.c_str()));
            };
            dazu("Inh.: %s", Einstellungen.Inhaber);
            dazu("%s", Einstellungen.Strasse);
            // Postcode and town share one line, which is printed when either of them is set.
            if (!Einstellungen.PLZ.empty() || !Einstellungen.Ort.empty())
                zeilen.push_back(Format("%s %s", Einstellungen.PLZ.c_str(), Einstellungen.Ort.c_str()));
            dazu("Tel.: %s", Einstellungen.Tel);
            dazu("Fax: %s", Einstellungen.Fax);
            dazu("Email: %s", Einstellungen.Email);
            dazu("Web: %s", Einstellungen.Web);
            // This blank line is always present and separates the contact lines from the tax
            // numbers.
            zeilen.push_back("");
            dazu("U-ID.: %s", Einstellungen.UID);
            dazu("Steuer Nr.: %s", Einstellungen.StNr);
            const int x = mm5(Einstellungen.AbstandLinksMeinerAdresse);
            int y = mm5(Einstellungen.AbstandObenMeinerAdresse);
            const int h = zeilenHoehe(c);
            for (const auto& z : zeilen) {
                c.Text({x, y, s.right - 25, y + h}, z, TEXT_EINZEILIG);
                y += h;
            }
        }
    }
}

// Two short marks at the left edge, printed only where the letterhead is printed.
void Falthilfen(Canvas& c) {
    if (briefkopf() && Einstellungen.OhneFalthilfenDrucken == 0) {
        c.Linie(10, 507, 15, 507);
        c.Linie(10, 742, 15, 742);
    }
}

namespace {

// The header of the document page: letterhead, customer address and fold marks.
void kopfZeile(Canvas& c, const Layout&, const Vorgang& v, bool absender) {
    Briefkopf(c, absender);
    // The customer's address as stored with the document, with the VAT id.
    drucken.Kundennummer = v.KundenNr;
    std::string adresse = v.Feld2;
    // The address block is printed only when the stored address text is longer than 3 characters.
    // The customer is read by ID_K only to add the VAT id line.
    if (Utf8Laenge(adresse) > 3) {
        const auto kunde = KundeLesen(v.ID_K);
        adresse += "\n";
        if (kunde && Utf8Laenge(kunde->UID_Nr) > 3)
            adresse += Format("UID-Nr: %s", kunde->UID_Nr.c_str());
        if (!adresse.empty() && adresse[0] == '\n')
            adresse.erase(0, 1);
        c.SchriftSetzen(SchriftAus(Einstellungen.KUNEDADRESSE_lf, Einstellungen.KUNEDADRESSE_cf));
        const int x = mm5(Einstellungen.LAbstandAdresse), y = mm5(Einstellungen.AbstandAdresse) + 20;
        const int h = zeilenHoehe(c);
        // The address wraps inside a box 450 units wide and six lines high.
        c.Text({x, y, x + 450, y + 6 * h}, adresse, TEXT_UMBRUCH);
    }
    Falthilfen(c);
}

// ---- Document data --------------------------------------------------------------------------

std::string mitarbeiterName(const std::string& name) {
    // Keeps only the part after the last blank, so "A B C" gives "C", and a name without a blank
    // is kept whole.
    const auto blank = name.rfind(' ');
    return blank == std::string::npos ? name : name.substr(blank + 1);
}

// Any payment method text containing "Rechnung" prints as "Überweisung".
std::string zahlungsweiseText(const std::string& z) { return Enthaelt(z, "Rechnung") ? "Überweisung" : z; }

// Paints the row of document data captions and values under the header. Each column is centred in
// its own width: five columns of 190 fill 950 in the second form, and in the first form 183 * 3 +
// 175 = 724, plus 175 for invoices.
void vorgangsDaten(Canvas& c, const Layout& l, const Vorgang& v) {
    const int y0 = mm5(Einstellungen.AbstandvonRand);
    const int left = l.seite.left;
    if (Einstellungen.RechteckDaten)
        c.RundRahmen({left, y0, left + 950, y0 + 70}, 4);
    struct Spalte {
        std::string titel, wert;
        int breite;
    };
    std::vector<Spalte> spalten;
    if (l.daten1_2) {
        // The order reference column has a caption only, with an empty value.
        spalten = {{"Ihre Bestellung", std::string(), 190},
                   {Einstellungen.D_KundenNr, drucken.Kundennummer, 190},
                   {Einstellungen.D_Auftrag, v.AuftragsNr, 190},
                   {Einstellungen.D_Mitarbeiter, mitarbeiterName(v.Mitarbeiter), 190},
                   {Einstellungen.D_Datum, v.Datum, 190}};
    } else {
        spalten = {{Einstellungen.D_Datum, v.Datum, 183},
                   {Einstellungen.D_KundenNr, drucken.Kundennummer, 183},
                   {Einstellungen.D_Auftrag, v.AuftragsNr, 183},
                   {Einstellungen.D_Mitarbeiter, mitarbeiterName(v.Mitarbeiter), 175}};
        if (Enthaelt(drucken.Vorgangart, "Rechnung"))
            spalten.push_back({"Zahlungsweise", zahlungsweiseText(v.Zahlungsweise), 175});
    }
    int x = left;
    for (const Spalte& s : spalten) {
        c.SchriftSetzen(bdy());
        c.Text({x, y0 + 2, x + s.breite, y0 + 28}, s.titel, TEXT_ZENTRIERT | TEXT_EINZEILIG);
        c.SchriftSetzen(fett(bdy()));
        c.Text({x, y0 + 30, x + s.breite, y0 + 68}, s.wert, TEXT_ZENTRIERT | TEXT_EINZEILIG);
        x += s.breite;
    }
}

// ---- Positions ------------------------------------------------------------------------------

struct Spalten {
    int pos, artikel, bezeichnung, menge, epreis, rabatt, gesamt, mwst, ende;
    bool mitMwSt;
};

// Each column starts where the one before it ends, and the widths come from the settings. A VAT
// column width of zero or less removes that column, so the total column runs on to 950 units from
// the left edge.
Spalten spalten(const Layout& l) {
    Spalten s{};
    s.pos = l.seite.left;
    s.artikel = s.pos + mm5(Einstellungen.SB_Pos);
    s.bezeichnung = s.artikel + mm5(Einstellungen.SB_Artikelnr);
    s.menge = s.bezeichnung + mm5(Einstellungen.SB_Bezeichnung);
    s.epreis = s.menge + mm5(Einstellungen.SB_Menge);
    s.rabatt = s.epreis + mm5(Einstellungen.SB_EPreis);
    s.gesamt = s.rabatt + mm5(Einstellungen.SB_Rabatt);
    s.mitMwSt = mm5(Einstellungen.SB_MwSt) > 0;
    s.mwst = s.mitMwSt ? s.gesamt + mm5(Einstellungen.SB_Gesamt) : l.seite.left + 950;
    s.ende = s.mitMwSt ? s.mwst + mm5(Einstellungen.SB_MwSt) : l.seite.left + 950;
    return s;
}

bool titelOderSumme(const std::string& art) { return Enthaelt(art, "Titel") || Enthaelt(art, "Zwischensumme"); }
bool breiteZeile(const std::string& art) { return Enthaelt(art, "Text") || Enthaelt(art, "Titel"); }
// Everything that is neither text, title nor subtotal counts as an article row and gets a position
// number.
bool artikelZeile(const std::string& art) { return !Enthaelt(art, "Text") && !titelOderSumme(art); }

// The height a row takes, measured as the page count measures it.
int zeilenHoeheVon(Canvas& c, const Rechteck& rc, const Position& p) {
    c.SchriftSetzen(titelOderSumme(p.Art) ? fett(posSchrift()) : posSchrift());
    const int left = rc.left + mm5(Einstellungen.SB_Pos) + mm5(Einstellungen.SB_Artikelnr);
    // Text and title rows wrap over the full width up to 900 units. Other rows wrap in the
    // description column only.
    const int right = breiteZeile(p.Art) ? rc.left + 900 : left + mm5(Einstellungen.SB_Bezeichnung);
    // An empty description is measured as a sample word so the row keeps one line of height.
    const std::string& text = p.Bezeichnung.empty() ? std::string("Bezeichnung") : p.Bezeichnung;
    const int h = c.TextMessen({left, 0, right, 0}, text, TEXT_UMBRUCH).Hoehe();
    // Titles and subtotals are given 160 percent of their text height. With h = 20 that is 32.
    return titelOderSumme(p.Art) ? h * 160 / 100 : h;
}

int titelHoehe(Canvas& c, const Rechteck& rc) {
    c.SchriftSetzen(posSchrift());
    const int h = c.TextMessen({rc.left, 0, rc.left + mm5(Einstellungen.SB_Bezeichnung), 0}, "Bezeichnung",
                               TEXT_UMBRUCH)
                      .Hoehe();
    // Falls back to 16 when the font measures no height.
    return h <= 0 ? 16 : h;
}

// Document kinds that print no price, discount or VAT columns.
bool keinePreise(const std::string& art) {
    return Enthaelt(art, "Werkstattauftrag") || Enthaelt(art, "Lieferschein") || Enthaelt(art, "Rücklieferschein") ||
           Enthaelt(art, "Preisanfrage");
}

// Paints the column titles and the rows that belong to the current page, drucken.SeiteCur, using
// the page starts from BerechneVorgangsSeiten. Row numbers there are one-based.
void positionen(Canvas& c, const Layout& l, const std::vector<Position>& zeilen) {
    const Rechteck& rc = l.seite;
    const int p = drucken.SeiteCur;
    const Spalten s = spalten(l);
    const int top = p == 0 ? l.start.Seite1 : l.start.Seite2;
    const int h = titelHoehe(c, rc);
    // The title row is 1.4 times the measured title height, so h = 20 gives 28 units. The rows
    // begin 5 units below it, which is the same offset the page count adds.
    const int titelUnten = top + h + h * 40 / 100;

    // Title row.
    c.SchriftSetzen(fett(posSchrift()));
    const Rechteck titel{rc.left, top, s.ende, titelUnten};
    if (Einstellungen.RechteckPositionstitel)
        c.RundRahmen(titel, 4);
    else
        c.Linie(rc.left, titelUnten, s.ende, titelUnten, 2);
    if (Einstellungen.RechteckPos)
        c.RundRahmen({rc.left, top, s.ende, l.gesamtStart - 2}, 4);
    const std::pair<int, const char*> titelTexte[] = {{s.pos, " Pos."},          {s.artikel, " Artikelnr."},
                                                      {s.bezeichnung, " Bezeichnung"}, {s.menge, " Menge"},
                                                      {s.epreis, " E-Preis"},     {s.rabatt, " Rabatt%"},
                                                      {s.gesamt, " Gesamt"}};
    const int spaltenEnden[] = {s.artikel, s.bezeichnung, s.menge, s.epreis, s.rabatt, s.gesamt, s.mwst};
    for (std::size_t i = 0; i < std::size(titelTexte); ++i)
        c.Text({titelTexte[i].first, top, spaltenEnden[i], titelUnten}, titelTexte[i].second,
               TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
    if (s.mitMwSt)
        c.Text({s.mwst, top, s.ende, titelUnten}, " MwSt.% ", TEXT_EINZEILIG | TEXT_V_ZENTRIERT);

    // The rows of this page, from the first one the page count gave it.
    const int erste = std::max(1, drucken.SeitenPosAnfang[static_cast<std::size_t>(p)]);
    // On the last page the range runs to the end of the rows; on earlier pages it stops before the
    // next page's first row.
    const int naechste = p < drucken.SeiteTotal ? drucken.SeitenPosAnfang[static_cast<std::size_t>(p) + 1]
                                                : static_cast<int>(zeilen.size()) + 1;
    // Numbers, fill and subtotals count across the pages before.
    int nummer = 0, gezaehlt = 0;
    double zwischensumme = 0.0;
    // Replays the rows of the pages before this one, so numbering, row shading and the running
    // subtotal carry on across pages.
    for (int i = 1; i < erste && i <= static_cast<int>(zeilen.size()); ++i) {
        const Position& z = zeilen[static_cast<std::size_t>(i - 1)];
        if (Enthaelt(z.Art, "Seitenwechsel"))
            continue;
        ++gezaehlt;
        if (artikelZeile(z.Art))
            ++nummer;
        if (Enthaelt(z.Art, "Zwischensumme"))
            zwischensumme = 0.0;
        else
            zwischensumme += AtoF(z.GesamtNetto);
    }
    const bool preise = !keinePreise(drucken.Vorgangart);
    int y = titelUnten + 5;
    for (int i = erste; i < naechste && i <= static_cast<int>(zeilen.size()); ++i) {
        const Position& z = zeilen[static_cast<std::size_t>(i - 1)];
        if (Enthaelt(z.Art, "Seitenwechsel"))
            continue;
        const int zh = zeilenHoeheVon(c, rc, z);
        const int unten = y + zh;
        // Every second counted row is shaded, and page breaks are not counted, so the alternation
        // carries on across pages.
        if (Einstellungen.HintergrundfarbePosition && gezaehlt % 2 == 1)
            c.Fuellen({rc.left, y, s.ende, unten}, 0xF0F0F0);
        ++gezaehlt;
        const bool fettZeile = titelOderSumme(z.Art);
        c.SchriftSetzen(fettZeile ? fett(posSchrift()) : posSchrift());
        if (artikelZeile(z.Art)) {
            ++nummer;
            // Gives "03" for the third article, or "03 A" when the kind's first letter is added
            // for a kind starting with "A".
            const std::string nr = Einstellungen.ArtikelArtPOSDrucken == 1 && !z.Art.empty()
                                       ? Format("%.2i %c", nummer, z.Art[0])
                                       : Format("%.2i", nummer);
            c.Text({s.pos + 3, y, s.artikel, unten}, nr, TEXT_EINZEILIG);
            c.Text({s.artikel + 3, y, s.bezeichnung, unten}, z.ArtikelNr, TEXT_EINZEILIG);
            c.Text({s.bezeichnung + 3, y, s.menge - 3, unten}, z.Bezeichnung, TEXT_UMBRUCH);
            // The quantity takes the first 60 percent of its column and the unit the rest. With
            // menge 400 and epreis 500, the split falls at 460.
            const int mengeTeil = s.menge + (s.epreis - s.menge) * 60 / 100;
            c.Text({s.menge, y, mengeTeil - 3, unten}, zahl2(z.Menge), TEXT_RECHTS | TEXT_EINZEILIG);
            c.Text({mengeTeil + 3, y, s.epreis, unten}, z.Einheit, TEXT_EINZEILIG);
            if (preise) {
                // Vehicle kinds print the lines marked so at their gross prices.
                const bool brutto = Enthaelt(drucken.Vorgangart, "Fahrzeug-") && z.ATST == "1";
                const double menge = AtoF(z.Menge);
                // Gross prices add the row's VAT to the total, and the VAT per unit to the unit
                // price. VK1 10, MwSt 3.8 and Menge 2 give 11.90 each and a total 3.8 above the
                // net. A quantity of zero adds nothing to the unit price.
                const double einzel = AtoF(z.VK1) + (brutto && menge != 0 ? AtoF(z.MwSt) / menge : 0.0);
                const double gesamt = AtoF(z.GesamtNetto) + (brutto ? AtoF(z.MwSt) : 0.0);
                c.Text({s.epreis, y, s.rabatt - 3, unten}, BetragZuAnzeige(Fixed(einzel, 2)), TEXT_RECHTS | TEXT_EINZEILIG);
                if (AtoF(z.Rabatt) > 0)
                    c.Text({s.rabatt, y, s.gesamt - 3, unten}, zahl2(z.Rabatt), TEXT_RECHTS | TEXT_EINZEILIG);
                c.Text({s.gesamt, y, s.mwst - 3, unten}, BetragZuAnzeige(Fixed(gesamt, 2)), TEXT_RECHTS | TEXT_EINZEILIG);
                if (s.mitMwSt && !z.MwStpro.empty())
                    c.Text({s.mwst, y, s.ende - 3, unten}, BetragZuAnzeige(Fixed(AtoF(z.MwStpro), 1)),
                           TEXT_RECHTS | TEXT_EINZEILIG);
            }
            // Text and title rows add their net amount to the subtotal as well.
            zwischensumme += AtoF(z.GesamtNetto);
        } else if (Enthaelt(z.Art, "Zwischensumme")) {
            c.Linie(s.bezeichnung, y, s.ende, y);
            c.Text({s.bezeichnung + 3, y, s.menge - 3, unten}, z.Bezeichnung, TEXT_UMBRUCH);
            if (preise)
                c.Text({s.gesamt, y, s.mwst - 3, unten}, DruckBetrag(zwischensumme), TEXT_RECHTS | TEXT_EINZEILIG);
            // A subtotal row prints the sum since the previous subtotal and then starts the sum
            // again from zero.
            zwischensumme = 0.0;
        } else {
            // Text and title rows run across to 900 units from the left edge.
            c.Text({s.bezeichnung + 3, y, rc.left + 900, unten}, z.Bezeichnung, TEXT_UMBRUCH);
            zwischensumme += AtoF(z.GesamtNetto);
        }
        y = unten;
    }
}

// ---- Totals ---------------------------------------------------------------------------------

// The document title and the page number, every page.
void titelUndSeite(Canvas& c, const Layout& l, const Vorgang& v) {
    const Rechteck& rc = l.seite;
    // On later pages with the header on page 1 only, the title sits at that page's row start.
    // Otherwise it comes from AbstandvonRand: "40" gives 40 * 27 / 6 + 45 = 225.
    const int basis = drucken.SeiteCur > 0 && Einstellungen.KZ_Nur1Seite == 1
                          ? l.start.Seite2
                          : AtoI(Einstellungen.AbstandvonRand) * 27 / 6 + 45;
    c.SchriftSetzen(SchriftAus(Einstellungen.VORGANGSART_lf, Einstellungen.VORGANGSART_cf));
    int h = zeilenHoehe(c);
    if (h <= 0)
        h = 18;
    // Warranty documents print the title "Rechnung".
    const std::string art = Enthaelt(v.Art, "Garantie") ? std::string("Rechnung") : v.Art;
    const std::string titel = l.form == 3 ? Format("%s  %s", v.Nummer.c_str(), art.c_str())
                                          : Format("%s     %s", art.c_str(), v.Nummer.c_str());
    // The title box ends just above the base. With h = 28 its top is 225 - 30 = 195.
    const int oben = static_cast<int>(basis - 7.5 * h / 7.0);
    c.Text({rc.left, oben, rc.left + 950, oben + h}, titel, TEXT_EINZEILIG);
    // The page number is printed only for documents of more than one page, counted from 1, as in
    // "Seite 1 / 2".
    if (drucken.SeiteTotal > 0) {
        c.SchriftSetzen(bdy());
        int hb = zeilenHoehe(c);
        if (hb <= 0)
            hb = 13;
        c.Text({rc.left, basis - hb, rc.left + 950, basis},
               Format("Seite %i / %i ", drucken.SeiteCur + 1, drucken.SeiteTotal + 1), TEXT_RECHTS | TEXT_EINZEILIG);
    }
}

void fussText(Canvas& c, const Layout& l, const Vorgang& v, bool ohneSummen) {
    const Rechteck& rc = l.seite;
    // Without a totals block, the footer text moves up to where the totals would have started.
    const int oben = ohneSummen ? l.gesamtStart : l.fussStart;
    const Rechteck box{rc.left, oben, rc.left + 950, oben + l.fussHoehe};
    c.SchriftSetzen(SchriftAus(Einstellungen.FUSSTEXT_lf, Einstellungen.FUSSTEXT_cf));
    c.Text({box.left + 4, box.top + 2, box.right - 4, box.bottom}, v.Fusstext, TEXT_UMBRUCH | TEXT_TABS);
    if (Einstellungen.RechteckFusstext)
        c.RundRahmen(box, 4);
}

// "MwSt. 19,0 %" with the label ending of the layout.
std::string satzText(const std::string& satz, const char* ende) {
    // The percent sign is passed as an argument so that Format does not read it as a conversion.
    return Format("MwSt. %s %c%s", BetragZuAnzeige(Fixed(AtoF(satz), 1)).c_str(), '%', ende);
}

void summenSpalten(Canvas& c, const Layout& l, const Vorgang& v) {
    const Rechteck& rc = l.seite;
    const int oben = l.gesamtStart;
    const Rechteck box{rc.left, oben, rc.left + 950, oben + 60};
    if (Einstellungen.RechteckGesamtwerte)
        c.RundRahmen(box, 4);
    else
        c.Linie(box.left, box.top, box.right, box.top);
    struct Spalte {
        std::string titel, wert;
        int breite;
        bool weg, fett;
    };
    const std::string waehrung = Einstellungen.Waehrung.empty() ? "EUR" : Einstellungen.Waehrung;
    // The widths add up to 950, the width of the box. Hidden columns still advance x, so the
    // others keep their places.
    const Spalte spalten[] = {
        {"Lohn", DruckBetrag(AtoF(v.Lohnkosten)), 140, Einstellungen.GW_Lohn == 1, false},
        {"Material", DruckBetrag(AtoF(v.Material)), 140, Einstellungen.GW_Material == 1, false},
        {Format("Netto (%s)", waehrung.c_str()), DruckBetrag(AtoF(v.Netto)), 180, false, false},
        {satzText(Einstellungen.MwSt2, ""), DruckBetrag(AtoF(v.MwSt2)), 140, Einstellungen.GW_MwSt2 == 1, false},
        {satzText(Einstellungen.MwSt1, ""), DruckBetrag(AtoF(v.MwSt1)), 140, false, false},
        {Format("Endbetrag (%s)", waehrung.c_str()), DruckBetrag(AtoF(v.Brutto)), 210, false, true}};
    const Schrift s = SchriftAus(Einstellungen.GESAMTWERTE_lf, Einstellungen.GESAMTWERTE_cf);
    int x = rc.left;
    for (const Spalte& sp : spalten) {
        if (!sp.weg) {
            c.SchriftSetzen(sp.fett ? fett(s) : s);
            c.Text({x, oben + 4, x + sp.breite, oben + 28}, sp.titel, TEXT_ZENTRIERT | TEXT_EINZEILIG);
            c.Text({x, oben + 33, x + sp.breite, oben + 58}, sp.wert, TEXT_ZENTRIERT | TEXT_EINZEILIG);
        }
        x += sp.breite;
    }
}

// The vertical totals list of layouts 2 and 3.
void summenListe(Canvas& c, const Layout& l, const Vorgang& v) {
    const Rechteck& rc = l.seite;
    const bool form3 = l.form == 3;
    const char* ende = form3 ? " : " : ": ";
    // Layout 3 puts captions from 445 to 605 and values up to 765. Layout 2 puts captions from 610
    // and values from 780 to 950.
    const int links = rc.left + (form3 ? 605 : 610) - (form3 ? 160 : 0);
    const int wertLinks = form3 ? rc.left + 605 : rc.left + 610 + 170;
    const int wertRechts = form3 ? rc.left + 765 : rc.left + 950;
    const std::string waehrung = Einstellungen.Waehrung.empty() ? "EUR" : Einstellungen.Waehrung;
    const Schrift s = SchriftAus(Einstellungen.GESAMTWERTE_lf, Einstellungen.GESAMTWERTE_cf);
    c.SchriftSetzen(s);
    int h = zeilenHoehe(c);
    if (h <= 0)
        h = 16;
    int y = l.gesamtStart + 4 + 6;
    auto zeile = [&](const std::string& titel, const std::string& wert, bool fettZeile) {
        c.SchriftSetzen(fettZeile ? fett(s) : s);
        c.Text({links, y, wertLinks - 4, y + h}, titel, TEXT_EINZEILIG);
        c.Text({wertLinks, y, wertRechts, y + h}, wert, TEXT_RECHTS | TEXT_EINZEILIG);
        y += h + 4;
    };
    if (Einstellungen.GW_Lohn != 1)
        zeile(Format("Lohn%s", ende), DruckBetrag(AtoF(v.Lohnkosten)), false);
    if (Einstellungen.GW_Material != 1)
        zeile(Format("Material%s", ende), DruckBetrag(AtoF(v.Material)), false);
    zeile(Format("Netto (%s)%s", waehrung.c_str(), ende), DruckBetrag(AtoF(v.Netto)), false);
    if (Einstellungen.GW_MwSt2 != 1)
        zeile(satzText(Einstellungen.MwSt2, ende), DruckBetrag(AtoF(v.MwSt2)), false);
    zeile(satzText(Einstellungen.MwSt1, ende), DruckBetrag(AtoF(v.MwSt1)), false);
    // Two rules 4 units apart go above the final amount.
    c.Linie(links, y - 2, wertRechts, y - 2);
    y += 4;
    c.Linie(links, y - 2, wertRechts, y - 2);
    zeile(Format("Endbetrag (%s)%s", waehrung.c_str(), ende), DruckBetrag(AtoF(v.Brutto)), true);
    // The frame has a fixed height of 180, however many lines are printed.
    if (Einstellungen.RechteckGesamtwerte)
        c.RundRahmen({links - 6, l.gesamtStart + 4, wertRechts + 6, l.gesamtStart + 4 + 180}, 4);
}

// Layout 3 prints the document data at the sender position.
void datenBlock3(Canvas& c, const Layout& l, const Vorgang& v) {
    const int x = mm5(Einstellungen.AbstandLinksMeinerAdresse);
    const int y0 = mm5(Einstellungen.AbstandObenMeinerAdresse);
    c.SchriftSetzen(bdy());
    const int h = zeilenHoehe(c);
    // The label column is as wide as its widest expected caption plus 8.
    const int labelBreite = c.TextMessen({0, 0, 2000, 0}, "Tag der Leistung:", TEXT_EINZEILIG).Breite() + 8;
    std::vector<std::pair<std::string, std::string>> zeilen = {
        {Einstellungen.D_Nummer, v.Nummer},
        {Einstellungen.D_Datum, v.Datum},
        {Einstellungen.D_KundenNr, drucken.Kundennummer},
        {Einstellungen.D_Auftrag, v.AuftragsNr}};
    if (Enthaelt(drucken.Vorgangart, "Rechnung"))
        zeilen.push_back({"Zahlungsweise", zahlungsweiseText(v.Zahlungsweise)});
    // The second form of the layout names the staff member instead of leaving the line out.
    if (l.daten1_2)
        zeilen.push_back({Einstellungen.D_Mitarbeiter, mitarbeiterName(v.Mitarbeiter)});
    const int rechts = l.seite.right - 25;
    // The grey background is sized to the number of lines, so the optional payment and staff lines
    // extend it.
    c.Fuellen({x - 6, y0 - 4, rechts, y0 + static_cast<int>(zeilen.size()) * h + 4}, 0xE0E0E0);
    int y = y0;
    for (const auto& [titel, wert] : zeilen) {
        c.SchriftSetzen(bdy());
        c.Text({x, y, x + labelBreite, y + h}, Format("%s:", titel.c_str()), TEXT_EINZEILIG);
        c.SchriftSetzen(fett(bdy()));
        c.Text({x + labelBreite, y, rechts, y + h}, wert, TEXT_EINZEILIG);
        y += h;
    }
}

// Paints the title and page number on every page. The footer text and totals are painted only on
// the last page.
void gesamtWerte(Canvas& c, const Layout& l, const Vorgang& v) {
    titelUndSeite(c, l, v);
    // Layout 3 keeps its document data where the header is: with the header on page 1 only, there.
    if (l.form == 3 && (Einstellungen.KZ_Nur1Seite != 1 || drucken.SeiteCur == 0))
        datenBlock3(c, l, v);
    if (drucken.SeiteCur != drucken.SeiteTotal)
        return;
    // Work orders and delivery notes get the footer text but no totals.
    const bool ohneSummen = Enthaelt(v.Art, "Werkstattauftrag") || Enthaelt(v.Art, "Lieferschein");
    fussText(c, l, v, ohneSummen);
    if (ohneSummen)
        return;
    if (l.form == 1)
        summenSpalten(c, l, v);
    else
        summenListe(c, l, v);
}

} // namespace

void Fusszeilen(Canvas& c) {
    // The footer lines follow the same letterhead rule as the header.
    if (!Einstellungen.Fusszeiledrucken || !briefkopf())
        return;
    const Rechteck rc = DokumentSeite();
    c.Linie(rc.left, rc.bottom - 93, rc.right - 25, rc.bottom - 93);
    c.SchriftSetzen(SchriftAus(Einstellungen.FUSSZEILE_lf, Einstellungen.FUSSZEILE_cf));
    const int h = zeilenHoehe(c);
    const unsigned a = ausrichtung(Einstellungen.FZ_Ausrichtung, FZ_LINKS, FZ_ZENTRIERT);
    int y = rc.bottom - 90;
    // All three lines take their height even when empty, so the second and third keep their
    // places.
    for (const std::string* t :
         {&Einstellungen.Fusszeilentext1, &Einstellungen.Fusszeilentext2, &Einstellungen.Fusszeilentext3}) {
        c.Text({rc.left, y, rc.right - 25, y + h}, *t, a | TEXT_EINZEILIG);
        y += h + 2;
    }
}

namespace {

void fussZeile(Canvas& c, const Layout&) { Fusszeilen(c); }

std::vector<Position> gespeichertePositionen(const Vorgang& v) {
    std::vector<Position> p;
    p.reserve(v.positionen.size());
    for (const Position& z : v.positionen)
        p.push_back(PositionZumSpeichern(z));
    return p;
}

// The document of the running job, read once per job, and the positions area its page count
// was made for: every page of a job paints the same state, and a long document is neither read
// nor counted again for each of its pages.
struct AuftragsStand {
    // -1 means that no document has been read yet.
    int vorgang = -1;
    std::optional<Vorgang> v;
    std::vector<Position> zeilen;
    // -1 for both starts guarantees a recount on the first page painted.
    PosStart gezaehltFuer{-1, -1};
};

AuftragsStand& stand() {
    static AuftragsStand s;
    return s;
}

const AuftragsStand& auftragsStand() {
    AuftragsStand& s = stand();
    // The document is read again whenever the page count is unset or the job's document id differs
    // from the one read last.
    if (drucken.SeitenZahlberechnet == 0 || s.vorgang != drucken.VorgangID) {
        s.vorgang = drucken.VorgangID;
        s.v = VorgangLaden(drucken.VorgangID);
        s.zeilen = s.v ? gespeichertePositionen(*s.v) : std::vector<Position>{};
        s.gezaehltFuer = {-1, -1};
    }
    return s;
}

int seiteMalen(Canvas& c, const Layout& l) {
    const AuftragsStand& s = auftragsStand();
    if (!s.v)
        return 1;
    const Vorgang& v = *s.v;
    // With the header on page 1 only, later pages still set the customer number that the layout 3
    // data block prints.
    const bool kopfAufDieserSeite = Einstellungen.KZ_Nur1Seite != 1 || drucken.SeiteCur == 0;
    if (kopfAufDieserSeite) {
        kopfZeile(c, l, v, l.form != 3);
        if (l.form != 3)
            vorgangsDaten(c, l, v);
    } else {
        drucken.Kundennummer = v.KundenNr;
    }
    // Recounts when no count exists or this layout's row start differs from the one counted for.
    // The count must come before the rows, which read its page starts.
    if (drucken.SeitenZahlberechnet == 0 || s.gezaehltFuer.Seite1 != l.start.Seite1 ||
        s.gezaehltFuer.Seite2 != l.start.Seite2)
        BerechneVorgangsSeiten(c, l.seite, l.start);
    fussZeile(c, l);
    positionen(c, l, s.zeilen);
    gesamtWerte(c, l, v);
    return 1;
}

} // namespace

// Splits the document's rows into pages. drucken.SeitenPosAnfang[p] gets the one-based number of
// the first row of page p, and drucken.SeiteTotal gets the index of the last page. Without a
// document, the count is one page starting at row 1.
int BerechneVorgangsSeiten(Canvas& c, Rechteck rc, const PosStart& start) {
    const auto& v = auftragsStand().v;
    stand().gezaehltFuer = start;
    drucken.SeiteTotal = 0;
    drucken.SeitenPosAnfang[0] = 1;
    if (!v) {
        drucken.SeitenZahlberechnet = 1;
        return 1;
    }
    const int h = titelHoehe(c, rc);
    // Rows must end before the totals block: one unit above gesamtStart, computed the same way as
    // in layoutFuer.
    const int grenze = zehntel(Einstellungen.GesamtwerteStarten) * 3 / 6 - 1;
    int aktStelle = 0, aufSeite = 0;
    const int n = static_cast<int>(v->positionen.size());
    for (int i = 0; i < n; ++i) {
        const Position& p = v->positionen[static_cast<std::size_t>(i)];
        // The first row's top on this page, matching titelUnten + 5 in the row painter.
        const int position = (drucken.SeiteTotal == 0 ? start.Seite1 : start.Seite2) + h + h * 40 / 100 + 5;
        if (Enthaelt(p.Art, "Seitenwechsel")) {
            // A page break row at zero-based index i starts the next page at row i + 2, the row
            // after it, while there is still space in the page table.
            if (drucken.SeiteTotal + 1 < static_cast<int>(drucken.SeitenPosAnfang.size()) - 1) {
                ++drucken.SeiteTotal;
                drucken.SeitenPosAnfang[static_cast<std::size_t>(drucken.SeiteTotal)] = i + 2;
            }
            aktStelle = 0;
            aufSeite = 0;
            continue;
        }
        ++aufSeite;
        aktStelle += zeilenHoeheVon(c, rc, p);
        // A first row that is taller than the page is clamped to fit, so it takes a page of its
        // own instead of moving to the next page again and again.
        if (aufSeite == 1 && aktStelle + position >= grenze)
            aktStelle = grenze - position - 1;
        if (aktStelle + position >= grenze) {
            // The row opens the next page and is measured again there.
            if (drucken.SeiteTotal + 1 >= static_cast<int>(drucken.SeitenPosAnfang.size()) - 1)
                break;
            ++drucken.SeiteTotal;
            drucken.SeitenPosAnfang[static_cast<std::size_t>(drucken.SeiteTotal)] = i + 1;
            aktStelle = 0;
            aufSeite = 0;
            // The overflowing row at index i starts the next page as row i + 1. Stepping back
            // makes it measured again against the fresh page. When the page table is full,
            // counting stops and the rest is left out.
            --i;
        }
    }
    drucken.SeitenZahlberechnet = 1;
    return 1;
}

// Each entry point paints the current page in one layout and form; the rectangle it gets is not
// used.
int PaintRechnung1_1(Canvas& c, Rechteck) { return seiteMalen(c, layoutFuer(1, false, "Rechnungsformular1_1")); }
int PaintRechnung1_2(Canvas& c, Rechteck) { return seiteMalen(c, layoutFuer(1, true, "Rechnungsformular1_2")); }
int PaintRechnung2_1(Canvas& c, Rechteck) { return seiteMalen(c, layoutFuer(2, false, "Rechnungsformular2_1")); }
int PaintRechnung2_2(Canvas& c, Rechteck) { return seiteMalen(c, layoutFuer(2, true, "Rechnungsformular2_2")); }
int PaintRechnung3_1(Canvas& c, Rechteck) { return seiteMalen(c, layoutFuer(3, false, "Rechnungsformular3_1")); }
int PaintRechnung3_2(Canvas& c, Rechteck) { return seiteMalen(c, layoutFuer(3, true, "Rechnungsformular3_2")); }

int PaintVorgang(Canvas& c, Rechteck rc) {
    struct Form {
        const char* name;
        int (*malen)(Canvas&, Rechteck);
    };
    static const Form formen[] = {{"Rechnungsformular1_1", PaintRechnung1_1}, {"Rechnungsformular1_2", PaintRechnung1_2},
                                  {"Rechnungsformular2_1", PaintRechnung2_1}, {"Rechnungsformular2_2", PaintRechnung2_2},
                                  {"Rechnungsformular3_1", PaintRechnung3_1}, {"Rechnungsformular3_2", PaintRechnung3_2}};
    // Every form whose name occurs in RE_Formular is painted, and the last result is returned. If
    // no name matches, nothing is painted and 0 is returned.
    int ergebnis = 0;
    for (const Form& f : formen)
        if (Enthaelt(Einstellungen.RE_Formular, f.name))
            ergebnis = f.malen(c, rc);
    return ergebnis;
}

// Registers the page painter for document printing.
void VorgangsDruckAnmelden() { SeitenroutineSetzen(DRUCK_VORGANG, PaintVorgang); }

} // namespace lumora
