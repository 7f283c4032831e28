// The label printout (print kind DRUCK_ETIKETTEN): the labels of the chosen articles laid out on
// sheets of self-adhesive labels, each with article number, price, description and the Code 39
// barcode of the EAN. Positions are millimetres of the sheet at 5.25 page units per millimetre,
// shifted by the printer's unprintable border, so that they land on the pre-cut labels.
#pragma once

#include "articles/etikette.h"
#include "printing/canvas.h"

#include <vector>

namespace lumora {

constexpr double ETIKETT_EINHEITEN_PRO_MM = 31.5 / 6.0;

// The zero-based index of the last page for that many labels from the start position on.
int EtikettenSeitenTotal(long long etiketten, const ETIKETTE& e);
// The number (1-based) of the first label on a page (0-based).
long long ErstesEtikettDerSeite(int seite, const ETIKETTE& e);
// The positions (1-based, row by row) page seite fills with the labels from its first one:
// the start position to the sheet's end on the first page, the whole sheet after it.
struct EtikettenPlatz {
    long long etikett;
    int position;
};
std::vector<EtikettenPlatz> EtikettenDerSeite(int seite, long long etiketten, const ETIKETTE& e);

// The printer's unprintable border in label units (5.25 per millimetre).
struct EtikettenVersatz {
    double x = 0, y = 0;
};
EtikettenVersatz EtikettenVersatzAus(const DruckerSeite& drucker);
// The rectangle of a position in label units: column and row from the position, margins, gaps
// and label size from the record, less the printer's border; each edge cut to whole units.
Rechteck EtikettenRechteck(const ETIKETTE& e, int position, const EtikettenVersatz& versatz);

// The price a label shows: VK1, with VAT added for net prices, as "12,50 EUR" (the currency of
// the settings).
std::string EtikettenPreis(const EtikettenArtikel& a);

// Starts the job of the labels Etikette asks for (id_a: the shown article). No article: the
// message and false; nothing started.
bool EtikettenDruckBeginnen(int id_a);
// The job's articles and the number of labels they give.
const std::vector<EtikettenArtikel>& EtikettenDesAuftrags();
long long EtikettenGesamt();

// Draws one label into its rectangle: frame, number, price, description and barcode as the
// record says. schrift is the label font.
void PaintArtikelEtikette(Canvas& c, Rechteck r, const EtikettenArtikel& a, const Schrift& schrift);
// The page routine: counts the pages into drucken.SeiteTotal, paints page drucken.SeiteCur and
// notes the first label of the next page. Without a printer it shows the message and paints
// nothing.
int PaintArtikelEtikette1_1(Canvas& c, Rechteck rc);

// Registers the page routine as print kind DRUCK_ETIKETTEN.
void EtikettendruckAnmelden();

} // namespace lumora
