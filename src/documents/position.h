// Position lines of a document and the document totals: how a line is computed from the input
// form, how the totals follow from the lines, and the grid the editor shows them in.
#pragma once

#include "articles/artikel.h"
#include "base/summen.h"

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// One position as the editor's grid holds it. Amounts, quantity and rates are in the screen
// form (decimal comma); ID_A is empty for a free position; Lagerartikel is "1" or "0".
struct Position {
    std::string ID_A, Art, ArtikelNr, Bezeichnung, Menge, Einheit, VK1, GesamtNetto, Rabatt, MwSt, MwStpro, EK,
        Lagerartikel, Hilfe;
    // "1" when the line's prices are printed gross (stored in Feld5; the editor writes it empty).
    std::string ATST;
    bool operator==(const Position&) const = default;
};

// The 16 columns of the position grid ("Pos", hidden ID_A, "Art", "Art.-Nr.", "Bezeichnung",
// "Menge", "Einheit", "VK-Netto", "G.-Netto", "Rabatt", hidden VAT amount, "MwSt. %", "EK",
// "LA", two hidden helpers).
void PositionsListeAnlegen(ListGrid& grid);
std::vector<std::string> PositionZuZeile(const Position& p);
Position ZeileZuPosition(const std::vector<std::string>& zeile);

// The number of decimals of unit price, line amount and line VAT (settings "Nachkommastellen",
// 2 when unset).
int Nachkommastellen();

// A line amount rounded to `stellen` decimals, half away from zero: a half in the last place
// rounds up although the binary value lies just below it (3 × 0,335 gives 1,01), and a negative
// line rounds like the same positive one with the sign turned. Decimal point.
std::string PositionsBetrag(double wert, int stellen);

// The input form of a position: what an article fills in, plus "E-Preis ist Brutto".
struct PositionsEingabe {
    ArtikelPositionForm artikel;
    bool preisIstBrutto = false;
};

// The stock warning of a position that would take stock to or below its minimum (never in a
// purchase order); asks whether to take it anyway. True when the position may be taken.
bool BestandswarnungBestanden(const PositionsEingabe& eingabe, const std::string& vorgangsArt);

// Computes the line from the form (gross-price conversion, apostrophe replacements, quantity ×
// price less discount, VAT of the line; layout kinds carry no amounts; a customer without VAT
// shows "0,00"). The form's price field receives the converted net price when the price was
// gross.
Position PositionBerechnen(PositionsEingabe& eingabe, const std::string& kundenMwSt);

// The document totals from the lines: material, labour and net sums of the priced kinds, VAT
// on the per-rate net sums of the first two rates (only for customers with full VAT), Swiss
// rounding to 0,05 when iLand is 41, every amount through Round.
GESWERT GesamtWertBerechnen(const std::vector<Position>& positionen, const std::string& kundenMwSt);

// A stored position row (decimal point) in the grid form, and back.
Position PositionAusGespeichert(Position p);
Position PositionZumSpeichern(Position p);

} // namespace lumora
