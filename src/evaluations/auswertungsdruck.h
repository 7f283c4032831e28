// The list page of an evaluation (print kind DRUCK_AUSWERTUNG): title with the category, the
// selection and the year, and the table of months (or treatments, staff members) with count, net
// and gross turnover and the year total.
#pragma once

#include "evaluations/auswertung.h"
#include "printing/canvas.h"

namespace lumora {

// Starts the job of the evaluation shown; the page routine prints this copy.
void AuswertungsDruckBeginnen(const Auswertung& a);

// The page routine: counts the pages into drucken.SeiteTotal and paints page drucken.SeiteCur.
int PaintAuswertung(Canvas& c, Rechteck rc);

// Registers the page routine as print kind DRUCK_AUSWERTUNG.
void AuswertungsDruckAnmelden();

} // namespace lumora
