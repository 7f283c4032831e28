// Message boxes and the wait cursor as the whole program uses them.
#pragma once

#include <string>

namespace lumora {

constexpr int MB_FEHLER = 711;    // error icon, OK
constexpr int MB_INFO = 712;      // information icon, OK
constexpr int MB_JANEIN = 713;    // question, yes/no -> IDJA / IDNEIN
constexpr int MB_JANEINABB = 714; // question, yes/no/cancel -> IDJA / IDNEIN / IDABBRECHEN
// A question whose yes destroys something (delete, restore): yes/no with "Nein" as the default,
// so an Enter pressed too soon destroys nothing.
constexpr int MB_JANEIN_VORSICHT = 715;

constexpr int IDOK_ = 1;
constexpr int IDABBRECHEN = 2;
constexpr int IDJA = 6;
constexpr int IDNEIN = 7;

// Shows text in a box of the given kind, titled with the program name, and returns the button
// pressed. Any other kind shows nothing and returns -1.
int ZEPMBox(const std::string& text, int art);

// A question about one record: the text stays as it is and the box names the record beneath it
// (as „Jürgens“), so the user sees which record a delete takes. An empty name shows the text only.
int ZEPMBoxZu(const std::string& text, int art, const std::string& datensatz);
// The record the box being shown names ("" for a box about no record).
const std::string& MeldungsDatensatz();

// Wait cursor on and off. Calls do not nest: the first EndWait restores the arrow.
void BeginnWait();
void EndWait();

} // namespace lumora
