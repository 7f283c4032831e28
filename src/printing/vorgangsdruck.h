// The printed sales document: six layouts of header, document data, positions table, totals
// with footer text, and footer lines; the page count that the positions table follows.
#pragma once

#include "printing/canvas.h"

#include <string>

namespace lumora {

// Top of the positions area on the first and on later pages.
struct PosStart {
    int Seite1 = 0, Seite2 = 0;
};

// The layouts by form name ("Rechnungsformular1_1" … "Rechnungsformular3_2").
int PaintRechnung1_1(Canvas& c, Rechteck rc);
int PaintRechnung1_2(Canvas& c, Rechteck rc);
int PaintRechnung2_1(Canvas& c, Rechteck rc);
int PaintRechnung2_2(Canvas& c, Rechteck rc);
int PaintRechnung3_1(Canvas& c, Rechteck rc);
int PaintRechnung3_2(Canvas& c, Rechteck rc);
// The layout the setting RE_Formular names (each name it contains, in the listed order).
int PaintVorgang(Canvas& c, Rechteck rc);

// Counts the pages of document drucken.VorgangID into drucken.SeiteTotal and records the first
// position row of every page in drucken.SeitenPosAnfang (1 = the first position), with the
// positions area starting at start and ending above the totals block.
int BerechneVorgangsSeiten(Canvas& c, Rechteck rc, const PosStart& start);

// The letterhead parts every letter shares, under the settings: frame, logo, company name and
// addition, sender line and (absender) the sender block; the fold marks; the footer lines.
void Briefkopf(Canvas& c, bool absender);
void Falthilfen(Canvas& c);
void Fusszeilen(Canvas& c);

// Registers the document layouts as print kind 7.
void VorgangsDruckAnmelden();

} // namespace lumora
