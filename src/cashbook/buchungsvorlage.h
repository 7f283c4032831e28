// Booking templates: a prepared kind, text, counter account, amount and VAT rate that fill the
// cash-book form in one step, managed in a list dialog and picked from the cash book.
#pragma once

#include "cashbook/kassenbuch.h"
#include "base/listgrid.h"

#include <string>
#include <vector>

namespace lumora {

extern const char* const BV_BITTE_WAEHLEN;
extern const char* const BV_BITTE_SELEKTIEREN;
extern const char* const BV_LOESCHEN_FRAGE;

// The template kinds in the order the form offers them.
const std::vector<std::string>& BVorlageArten();

// The template form in screen forms (amount with a decimal comma, rate with a decimal point).
struct BVorlageForm {
    std::string Art;
    std::string BText;
    std::string Konto;
    std::string KntText;
    std::string Betrag;
    std::string MwSt;

    bool operator==(const BVorlageForm&) const = default;
};

// Header texts and widths of the template list (8 columns, keys in 0 and 1).
void BVorlageListeEinrichten(ListGrid& grid);
// Fills the grid with every template in table order.
void AddAllBTexteInList(ListGrid& grid);

// The form of a new template: kind "Einnahme", rate MwSt1, amount "0,00".
BVorlageForm BVorlageNeuForm();
// Loads template ID_BV into form; returns 0 when it does not exist.
int SetBTextRecord(BVorlageForm& form, int ID_BV);
// Saves the form as a new template (neu 1) or over template ID_BV; amount and rate are stored
// as "%.2f". Returns the key saved, 0 when the statement failed.
int GetBTextRecord(BVorlageForm& form, int neu, int ID_BV = 0);
int DeleteBVorlageRecord(int ID_BV);

// The commands of the management dialog on its list. Each needs a selected row, else tells the
// user to choose one and returns 0.
// "Bearbeiten": the key of the selected template.
int BVorlageBearbeitenPruefen(const ListGrid& grid);
// "Löschen": asks, deletes and refills the list. Returns 1 when deleted.
int BVorlageLoeschen(ListGrid& grid);

// The pick dialog's OK: the selected template fills the cash-book form (kind, text, counter
// account, amount with a decimal comma; the template's rate replaces the rate of the kind) and
// the VAT amount is computed again. Returns 0 (and tells the user) without a selected row.
int BVorlageUebernehmen(const ListGrid& grid, KassenbuchForm& form);

} // namespace lumora
