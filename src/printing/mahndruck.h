// The printed dunning letter (two layouts: with and without the invoice row) and the printed
// voucher (two decorative layouts over a background picture), print kinds 9 and 10.
#pragma once

#include "printing/canvas.h"

#include <string>
#include <vector>

namespace lumora {

// The letter's recipient from the address record: salutation, the name on one line for persons
// and company name and addition on two lines for companies, street, postal code and town.
std::vector<std::string> MahnungsEmpfaenger(int id_k);

int PaintMahnung1_1(Canvas& c, Rechteck rc);
int PaintMahnung2_1(Canvas& c, Rechteck rc);
int PaintGutschein1_1(Canvas& c, Rechteck rc);
int PaintGutschein2_1(Canvas& c, Rechteck rc);

// Background pictures of the two voucher layouts, looked up in the data directory.
extern const char* const GUTSCHEIN_BILD1;
extern const char* const GUTSCHEIN_BILD2;

// A job for the letter id_ma or the voucher id_gu, for the address it belongs to; false (nothing
// started) without a record.
bool MahnungsDruckBeginnen(int id_ma);
bool GutscheinDruckBeginnen(int id_gu);

// Registers the layouts as print kinds 9 (MA_Formular) and 10 (BR_Formular).
void MahnungsDruckAnmelden();

} // namespace lumora
