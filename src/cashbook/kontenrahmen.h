// The chart of accounts: account numbers with their names, managed in a list dialog and picked
// wherever an account is entered (the cash book's counter account, the template's account).
#pragma once

#include "base/listgrid.h"

#include <string>

namespace lumora {

extern const char* const KONTO_BITTE_WAEHLEN;
extern const char* const KONTO_BITTE_SELEKTIEREN;
extern const char* const KONTO_LOESCHEN_FRAGE;

struct KontoForm {
    std::string Konto;
    std::string KntText;

    bool operator==(const KontoForm&) const = default;
};

// Header texts and widths of the account list (4 columns, keys in 0 and 1).
void KontoListeEinrichten(ListGrid& grid);
// Fills the grid with every account in text order of the account numbers.
void AddAllKontenInList(ListGrid& grid);

int SetKontoRecord(KontoForm& form, int ID_KO);
// Saves the form as a new account (neu 1) or over account ID_KO. Returns the key saved or 0.
int GetKontoRecord(KontoForm& form, int neu, int ID_KO = 0);
// Removes the account; templates and bookings keep the number they carry.
int DeleteKontoRecord(int ID_KO);

// The commands of the management dialog; each needs a selected row, else tells the user to
// choose one and returns 0.
int KontoBearbeitenPruefen(const ListGrid& grid);
int KontoLoeschen(ListGrid& grid);

// The pick dialog's OK: the selected account's number and name. Returns 0 (and tells the user)
// without a selected row.
int KontoUebernehmen(const ListGrid& grid, KontoForm& gewaehlt);

} // namespace lumora
