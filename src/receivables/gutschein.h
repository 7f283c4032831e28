// Gift vouchers: issued to an address with a value, a validity date and a text, marked redeemed by
// hand; numbered by the table key. The voucher page's form rules and lists. This module owns
// tblGutschein.
#pragma once

#include "base/datensatzmodul.h"

#include <optional>
#include <string>

namespace lumora {

class ListGrid;
struct DatumZeit;

// The voucher form in column order; Wert in the screen form (decimal comma).
struct GutscheinForm {
    std::string ID_GU;
    int ID_K = 0;
    std::string Nummer, Datum, Wert, Gueltigbis, Bemerkung, Text;
    bool Eingeloest = false;
    std::string EL_am;
    bool operator==(const GutscheinForm &) const = default;
};

extern const char *const GUTSCHEIN_LOESCHEN_FRAGE;

// "SELECT MAX(ID_GU) FROM tblGutschein;", 0 for an empty table.
int GetMaxGutscheinID();
// The number of a new voucher: the highest key + 1, at least four digits ("0001").
std::string SetBriefnummer();
// Valid until: the same day two years later; 29 February becomes 28 February.
std::string GueltigBisVon(const DatumZeit &ausgestellt);

// Loads a voucher of the address (single 0: the address's first) and counts the address's
// vouchers into MyProg.IGutschein.Total; clears the new/changed flags. Returns 1 when found.
// A voucher chosen from the list of all vouchers is loaded by its key alone (id_k 0).
// A stored voucher, read without touching the page state; nothing when it does not exist.
std::optional<GutscheinForm> GutscheinLesen(int id_gu);
int SetGutscheinRecord(GutscheinForm &form, int id_k, int id_gu, int single = 1);
void GutscheinStatus(const GutscheinForm &form);
int DeleteGutscheinRecord(int id_gu);

// New voucher: right to create, an address exists. Primes the form: not redeemed, value "0,00",
// text BR_Text, issued today, valid two years, the next number.
int GutscheinNeu(GutscheinForm &form);
// Saves the form: a new voucher for the address id_k, a stored one keeps its address. The value is
// stored "%.2f"; the redemption date only while redeemed; the dates must be real dates. Returns
// the saved key (reloaded into the form) or 0.
int GutscheinSpeichern(GutscheinForm &form, int id_k);
int GutscheinLoeschen(int id_gu);

// The voucher module as the record window sees it: the list of the address shown
// (MyProg.Kundennr).
const DatensatzModul &GutscheinModul();

// The lists: (key), (key), "Nummer", "Datum", "Wert", "Gültig bis", "Eingelöst", "am",
// "KundenNr.", "Kunde", (customer key); newest first.
void GutscheinListeAnlegen(ListGrid &grid);
void AddAllGutscheinInList(ListGrid &grid, int id_k);
void AddAllAlleGutscheinInList(ListGrid &grid);

} // namespace lumora
