// The printout of the open appointments of one day in the appointment window: a title with the
// day and the staff member, then a table of time, staff member, customer, treatments and comment
// over as many pages as it needs.
#pragma once

#include "printing/canvas.h"

#include <string>

namespace lumora {

// Starts the job of the day's open appointments of the staff member (or "Alle").
void TermindruckBeginnen(const std::string& mitarbeiter, const std::string& datum);

// The page routine: counts the pages into drucken.SeiteTotal and paints page drucken.SeiteCur.
int PaintTermine(Canvas& c, Rechteck rc);

// Registers the page routine as print kind DRUCK_TERMINE.
void TermindruckAnmelden();

} // namespace lumora
