/*
 * Turns an evaluation into chart data and supplies the chart dialog's fixed choices. Style names
 * map to an orientation and a bar fill, and colour names map to RGB values. A chosen export name
 * becomes the file and picture format actually written. DiagrammAus takes labels and whole-unit
 * gross values from the rows and sizes the value axis, which RundeSchrittweite divides into round
 * steps.
 */
#include "evaluations/diagramm.h"

#include "base/textformen.h"

#include <algorithm>
#include <cctype>

namespace lumora {

namespace {

const char* const MONATE[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

std::string klein(std::string text) {
    // Each character goes through unsigned char so bytes of non-ASCII text, such as UTF-8 umlauts,
    // never reach tolower as negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char z) { return std::tolower(z); });
    return text;
}

bool endetMit(const std::string& text, const std::string& ende) {
    // The size check comes first so the start offset cannot wrap around for a short text.
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

} // namespace

const std::vector<std::string>& DiagrammStile() {
    static const std::vector<std::string> stile = {"RMC_BAR_FLAT",           "RMC_BAR_FLAT_GRADIENT1",
                                                   "RMC_BAR_FLAT_GRADIENT2", "RMC_BAR_HOVER",
                                                   "RMC_COLUMN_FLAT",        "RMC_BAR_3D",
                                                   "RMC_BAR_3D_GRADIENT",    "RMC_COLUMN_3D",
                                                   "RMC_COLUMN_3D_GRADIENT", "RMC_COLUMN_FLUTED"};
    return stile;
}

DiagrammStil DiagrammStilVon(const std::string& name) {
    DiagrammStil s;
    s.waagerecht = Enthaelt(name, "COLUMN");
    // Order matters: "3D_GRADIENT" is tested before "3D", which both 3D gradient names also
    // contain; a name matching none, like the flat styles, keeps the flat fill.
    if (Enthaelt(name, "FLUTED"))
        s.fuellung = BalkenFuellung::Kanneliert;
    else if (Enthaelt(name, "3D_GRADIENT"))
        s.fuellung = BalkenFuellung::SchattiertVerlauf;
    else if (Enthaelt(name, "3D"))
        s.fuellung = BalkenFuellung::Schattiert;
    else if (Enthaelt(name, "GRADIENT1"))
        s.fuellung = BalkenFuellung::VerlaufLaengs;
    else if (Enthaelt(name, "GRADIENT2"))
        s.fuellung = BalkenFuellung::VerlaufQuer;
    else if (Enthaelt(name, "HOVER"))
        s.fuellung = BalkenFuellung::Schwebend;
    return s;
}

const std::vector<NamedFarbe>& DiagrammFarben() {
    static const std::vector<NamedFarbe> farben = {
        {"Schwarz", 0x000000},    {"Weiß", 0xFFFFFF},       {"Elfenbein", 0xFFFFF0},  {"Beige", 0xF5F5DC},
        {"Hellgrau", 0xD3D3D3},   {"Silber", 0xC0C0C0},     {"Grau", 0x808080},       {"Dunkelgrau", 0x404040},
        {"Rot", 0xE53935},        {"Dunkelrot", 0x8B0000},  {"Koralle", 0xFF7F50},    {"Orange", 0xFB8C00},
        {"Gold", 0xFFD700},       {"Gelb", 0xFFEB3B},       {"Hellgrün", 0x90EE90},   {"Grün", 0x43A047},
        {"Dunkelgrün", 0x1B5E20}, {"Oliv", 0x808000},       {"Türkis", 0x40E0D0},     {"Petrol", 0x00838F},
        {"Hellblau", 0xADD8E6},   {"Himmelblau", 0x87CEEB}, {"Königsblau", 0x4169E1}, {"Blau", 0x1E40C8},
        {"Marineblau", 0x000080}, {"Lavendel", 0xE6E6FA},   {"Violett", 0x8E24AA},    {"Flieder", 0xC8A2C8},
        {"Magenta", 0xD81B60},    {"Rosa", 0xF8BBD0},       {"Altrosa", 0xC08081},    {"Braun", 0x6D4C41}};
    return farben;
}

std::uint32_t DiagrammFarbe(const std::string& name) {
    // Exact, case-sensitive match against the list.
    for (const auto& f : DiagrammFarben())
        if (name == f.name)
            return f.rgb;
    return 0;
}

DiagrammDaten DiagrammAus(const Auswertung& a) {
    DiagrammDaten d;
    d.Titel = Format("%s - %s\n%s", a.Kategorie.c_str(), a.Jahr.c_str(), a.Auswahl.c_str());
    d.Monate = a.Monate;
    std::replace(d.Titel.begin(), d.Titel.end(), '\t', ' ');
    long long groesster = 0;
    for (std::size_t i = 0; i < a.Zeilen.size(); ++i) {
        // In month mode the first twelve rows take the German month names; other rows keep their
        // own label.
        d.Beschriftungen.push_back(a.Monate && i < 12 ? MONATE[i] : a.Zeilen[i].Bezeichnung);
        // Whole units: the cents cut off (toward zero, as for a negative month of credits).
        const long long wert = a.Zeilen[i].Brutto / 100;
        d.Werte.push_back(wert);
        groesster = std::max(groesster, wert);
    }
    // A year without turnover still gets an axis to draw.
    d.AchseMax = std::max(10LL, groesster + groesster / 10);
    return d;
}

long long RundeSchrittweite(long long bis, int linien) {
    if (bis <= 0 || linien <= 0)
        return 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on, returning the first step whose linien multiples reach
    // bis. With bis 5500 and 10 lines, 500 reaches only 5000, so 1000 is returned.
    for (long long zehner = 1;; zehner *= 10)
        for (long long faktor : {1LL, 2LL, 5LL})
            if (faktor * zehner * linien >= bis)
                return faktor * zehner;
}

std::string DiagrammExportDatei(const std::string& gewaehlt) {
    // Suffixes are compared in lower case: "Bild.PNG" is kept, "Bild" becomes "Bild.png" and
    // "Bild.gif" becomes "Bild.gif.png".
    const std::string k = klein(gewaehlt);
    if (endetMit(k, ".png") || endetMit(k, ".jpg") || endetMit(k, ".jpeg"))
        return gewaehlt;
    return gewaehlt + DIAGRAMM_EXPORT_ENDUNG;
}

std::string DiagrammExportFormat(const std::string& datei) {
    const std::string k = klein(datei);
    // Any name not ending in .jpg or .jpeg is written as PNG.
    return endetMit(k, ".jpg") || endetMit(k, ".jpeg") ? "JPG" : "PNG";
}

std::string DiagrammExportFehler(const std::string& datei) {
    return Format("Die Grafik konnte nicht unter\n%s\ngespeichert werden.", datei.c_str());
}

} // namespace lumora
