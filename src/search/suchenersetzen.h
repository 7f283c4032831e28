// Bulk correction of one field in the addresses or articles: every record whose chosen field
// holds exactly the search value gets the replacement value in that field.
#pragma once

#include <string>
#include <vector>

namespace lumora {

// The inputs of the dialog: the table ("tblKunde" or "tblArtikel"), the chosen field label and
// the two values.
struct SuchenErsetzenForm {
    std::string Tabelle;
    std::string Feld;
    std::string Suchen;
    std::string Ersetzen;
};

// The field list of the table, in the dialog's order; empty for any other table.
const std::vector<std::string>& SuchenErsetzenFelder(const std::string& tabelle);
// The label preselected when the dialog opens ("Gruppe" for the addresses, else the first).
std::string SuchenErsetzenVorgabe(const std::string& tabelle);

// The column behind a label of the table's list: "Name" is Firma, "Vorname" is FirmaZusatz.
// A label that is not in the list gives an empty text, so user text never becomes a column name.
std::string SuchenErsetzenSpalte(const std::string& tabelle, const std::string& feld);

// The warning the user must confirm before anything changes (the article dialog has its own
// wording).
std::string SuchenErsetzenWarnung(const std::string& tabelle);

// Sets the field to ersetzen in every record where it equals suchen as a whole, not where it
// merely contains it. Returns the number of records changed, or -1 when the table or field is
// not one of the lists (nothing runs).
int SuchenErsetzen(const std::string& tabelle, const std::string& feld, const std::string& suchen,
                   const std::string& ersetzen);

// OK of the dialog: asks the warning (yes/no) and replaces on yes. Returns 1 when the
// replacement ran (the caller refreshes its window), 0 when the user said no.
int SuchenErsetzenOK(const SuchenErsetzenForm& form);

} // namespace lumora
