// The bar chart of an evaluation: what it shows (the gross turnover of each row in whole units,
// the caption, the labels, the value axis), the ten bar styles and the named colours the chart
// dialog offers, and the rules of its picture export.
#pragma once

#include "evaluations/auswertung.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

// The styles of the style list, "RMC_BAR_FLAT" first (preselected).
const std::vector<std::string>& DiagrammStile();

// How a style is drawn: vertical bars or horizontal columns, and the fill of a bar.
enum class BalkenFuellung { Flach, VerlaufLaengs, VerlaufQuer, Schwebend, Schattiert, SchattiertVerlauf, Kanneliert };
struct DiagrammStil {
    bool waagerecht = false; // the column styles lie on their side
    BalkenFuellung fuellung = BalkenFuellung::Flach;
};
// The look of a style of the list; an unknown name draws flat bars.
DiagrammStil DiagrammStilVon(const std::string& name);

struct NamedFarbe {
    const char* name;
    std::uint32_t rgb; // 0xRRGGBB
};
// The named colours of the three colour lists.
const std::vector<NamedFarbe>& DiagrammFarben();
// The colour of a name of the list; black for an unknown one.
std::uint32_t DiagrammFarbe(const std::string& name);
inline constexpr const char* DIAGRAMM_BALKEN_STANDARD = "Königsblau";
inline constexpr const char* DIAGRAMM_HINTERGRUND_STANDARD = "Weiß";
inline constexpr const char* DIAGRAMM_TEXT_STANDARD = "Schwarz";

struct DiagrammDaten {
    std::string Titel;                       // "%s - %s\n%s": category, year, selection
    std::vector<std::string> Beschriftungen; // the month names, or the treatments / staff members
    std::vector<long long> Werte;            // gross turnover per row in whole units
    long long AchseMax = 0;                  // the largest value plus 10 % of it (at least 10)
    bool Monate = true;                      // twelve months, or named rows
};
DiagrammDaten DiagrammAus(const Auswertung& a);

// The distance of the value axis's grid lines: 1, 2 or 5 times a power of ten, so that at most
// about `linien` of them fit up to `bis` (at least 1).
long long RundeSchrittweite(long long bis, int linien);

// The picture export: the dialog's title, filter and default suffix, the file actually written
// (a name without a picture suffix gets ".png") and its format ("PNG" or "JPG").
inline constexpr const char* DIAGRAMM_EXPORT_TITEL = "EXPORT Chart";
inline constexpr const char* DIAGRAMM_EXPORT_FILTER =
    "Graphic Files (*.jpg *.png)|*.png;*.jpg;*.jpeg|ALL Files (*.*)|*.*";
inline constexpr const char* DIAGRAMM_EXPORT_ENDUNG = ".png";
std::string DiagrammExportDatei(const std::string& gewaehlt);
std::string DiagrammExportFormat(const std::string& datei);
// The message when the picture could not be written.
std::string DiagrammExportFehler(const std::string& datei);

} // namespace lumora
