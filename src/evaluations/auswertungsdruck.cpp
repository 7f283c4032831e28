/*
 * Prints an evaluation as a list page. AuswertungsDruckAnmelden registers PaintAuswertung for the
 * print kind. AuswertungsDruckBeginnen then starts a job and copies the evaluation into the one
 * stored job. The page routine paints from that copy, one page per call, chosen by
 * drucken.SeiteCur. Each page carries the title lines, a four-column table of count, net and gross
 * (paid and open are not printed), its share of the rows, and a footer.
 */
#include "evaluations/auswertungsdruck.h"

#include "base/datum.h"
#include "base/textformen.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"

#include <algorithm>

namespace lumora {

namespace {

// The evaluation of the running job; each AuswertungsDruckBeginnen overwrites it, and
// PaintAuswertung reads only this copy.
Auswertung auftrag;

constexpr int LINKS = 70;    // the table's left edge
constexpr int TABELLE = 150; // the page frame's top 50 plus 100
constexpr int KOPF_HOEHE = 20;
constexpr int ZEILE = 30;
// With these edges (1400 - 150 - 20) / 30 gives 41 rows per page.
constexpr int UNTEN = 1400; // rows end above this
constexpr int FUSS = 1420;

// Twelve months and the total fit on one page; a long ranking of treatments or staff members
// goes on over as many pages as it needs.
constexpr int ZEILEN_JE_SEITE = (UNTEN - TABELLE - KOPF_HOEHE) / ZEILE;

Schrift bdy() {
    return SchriftAus(Einstellungen.BDY_lf, Einstellungen.BDY_cf);
}

Schrift schrift(int hoehe, int gewicht = 400) {
    Schrift s = bdy();
    s.hoehe = hoehe;
    s.gewicht = gewicht;
    s.farbe = 0;
    return s;
}

// Tabs of a customer or article entry become spaces. The checks run in this order on parts of the
// category name, so both article categories take the article form, the business shows its
// selection alone and any other category prints as staff.
std::string untertitel(const Auswertung& a) {
    std::string auswahl = a.Auswahl;
    std::replace(auswahl.begin(), auswahl.end(), '\t', ' ');
    if (Enthaelt(a.Kategorie, "Kunde"))
        return Format("Kunde : %s Jahr : %s", auswahl.c_str(), a.Jahr.c_str());
    if (Enthaelt(a.Kategorie, "Artikel"))
        return Format("Artikel : %s Jahr : %s", auswahl.c_str(), a.Jahr.c_str());
    if (Enthaelt(a.Kategorie, "Firmen"))
        return Format("%s Jahr : %s", auswahl.c_str(), a.Jahr.c_str());
    if (Enthaelt(a.Kategorie, "Behandlung"))
        return Format("Behandlung : %s Jahr : %s", auswahl.c_str(), a.Jahr.c_str());
    return Format("Mitarbeiter : %s Jahr : %s", auswahl.c_str(), a.Jahr.c_str());
}

std::string betrag(long long cent) {
    // DruckBetrag takes whole units, so cents are divided by 100: 123450 becomes 1234.5.
    return DruckBetrag(static_cast<double>(cent) / 100.0);
}

} // namespace

void AuswertungsDruckBeginnen(const Auswertung& a) {
    DruckauftragBeginnen(DRUCK_AUSWERTUNG, -1, -1, "Auswertung");
    auftrag = a;
}

int PaintAuswertung(Canvas& c, Rechteck rc) {
    const Auswertung& a = auftrag;
    // The rows and the total line.
    const int zeilen = static_cast<int>(a.Zeilen.size()) + 1;
    // SeiteTotal is the zero-based index of the last page. Twelve months make 13 rows and
    // (13-1)/41 = 0, one page. 82 ranked rows make 83 and 82/41 = 2, three pages, the last holding
    // only the total.
    drucken.SeiteTotal = std::max(0, (zeilen - 1) / ZEILEN_JE_SEITE);
    drucken.SeitenZahlberechnet = 1;
    const int l = rc.left;

    const Schrift titel = bdy();
    Schrift gross = titel;
    gross.hoehe = titel.hoehe + 4;
    gross.gewicht = 700;
    c.SchriftSetzen(gross);
    c.Text({l + 60, 20, 1000, 20 + gross.hoehe + 4}, Format("Auswertung: %s", a.Kategorie.c_str()),
           TEXT_LINKS | TEXT_EINZEILIG);
    c.SchriftSetzen(schrift(16));
    // Below the title; a large title face pushes it down.
    const int y2 = std::max(40, 20 + gross.hoehe + 4);
    c.Text({l + 60, y2, 1000, y2 + 20}, untertitel(a), TEXT_LINKS | TEXT_EINZEILIG);

    struct Spalte {
        const char* kopf;
        int breite;
    };
    const std::string ersteSpalte = a.Monate ? "Monat" : a.Spaltentitel();
    // Month tables are 900 wide (150+250+250+250); rankings are 950 with a wider name column.
    const Spalte spalten[] = {{ersteSpalte.c_str(), a.Monate ? 150 : 300},
                              {"Anzahl", a.Monate ? 250 : 150},
                              {"Netto-Umsatz", 250},
                              {"Brutto-Umsatz", 250}};
    c.SchriftSetzen(schrift(16, 700));
    int x = l + LINKS;
    for (const auto& s : spalten) {
        const Rechteck zelle{x, TABELLE, x + s.breite, TABELLE + KOPF_HOEHE};
        c.Rahmen(zelle);
        c.Text({zelle.left + 4, zelle.top, zelle.right - 4, zelle.bottom}, s.kopf,
               TEXT_ZENTRIERT | TEXT_V_ZENTRIERT | TEXT_EINZEILIG);
        x += s.breite;
    }
    const int rechts = x;

    // Places the texts by position, the first left-aligned and the rest right-aligned, 6 inside
    // each border; texte is indexed against spalten, so it holds at most four entries.
    auto zeileMalen = [&](int y, const std::vector<std::string>& texte) {
        int xs = l + LINKS;
        for (std::size_t k = 0; k < texte.size(); ++k) {
            const Rechteck box{xs + 6, y, xs + spalten[k].breite - 6, y + ZEILE};
            c.Text(box, texte[k], (k == 0 ? TEXT_LINKS : TEXT_RECHTS) | TEXT_V_ZENTRIERT | TEXT_EINZEILIG);
            xs += spalten[k].breite;
        }
    };

    c.SchriftSetzen(schrift(16));
    // Page p starts at row p*41; index Zeilen.size() is the total line, so it falls on the last
    // page.
    const int erste = drucken.SeiteCur * ZEILEN_JE_SEITE;
    int y = TABELLE + KOPF_HOEHE;
    for (int i = erste; i < zeilen && i < erste + ZEILEN_JE_SEITE; ++i) {
        if (i < static_cast<int>(a.Zeilen.size())) {
            const auto& z = a.Zeilen[static_cast<std::size_t>(i)];
            zeileMalen(y, {z.Bezeichnung, Format("%lli", z.Anzahl), betrag(z.Netto), betrag(z.Brutto)});
            c.Linie(l + LINKS, y + ZEILE, rechts, y + ZEILE, 1);
        } else {
            // The year total under the last row.
            c.Linie(l + LINKS, y, rechts, y, 2);
            c.SchriftSetzen(schrift(16, 700));
            zeileMalen(y, {"Gesamt", Format("%lli", a.Summe.Anzahl), betrag(a.Summe.Netto), betrag(a.Summe.Brutto)});
            c.SchriftSetzen(schrift(16));
        }
        y += ZEILE;
    }

    c.SchriftSetzen(schrift(14));
    c.Linie(l + LINKS, FUSS, rechts, FUSS, 1);
    std::string links = "Gedruckt am " + HeuteText();
    if (!Einstellungen.Firma.empty())
        links = Einstellungen.Firma + "   " + links;
    c.Text({l + LINKS, FUSS + 8, rechts, FUSS + 26}, links, TEXT_LINKS | TEXT_EINZEILIG);
    // SeiteCur and SeiteTotal are zero-based, hence the +1 on both.
    c.Text({l + LINKS, FUSS + 8, rechts, FUSS + 26},
           Format("Seite %i von %i", drucken.SeiteCur + 1, drucken.SeiteTotal + 1), TEXT_RECHTS | TEXT_EINZEILIG);
    return 1;
}

void AuswertungsDruckAnmelden() {
    SeitenroutineSetzen(DRUCK_AUSWERTUNG, PaintAuswertung);
}

} // namespace lumora
