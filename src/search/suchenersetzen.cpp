/*
 * Maps the table names "tblKunde" and "tblArtikel" to fixed field lists, turns a chosen label into
 * a column name and runs one UPDATE that overwrites the field where it equals the search value.
 * SuchenErsetzenSpalte is the gate for the other steps: the replacement and the dialog's OK both
 * refuse a label it returns no column for. SuchenErsetzenOK asks the warning first and only then
 * calls SuchenErsetzen.
 */
#include "search/suchenersetzen.h"

#include "data/datenbank.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <sqlite3.h>

#include <algorithm>

namespace lumora {

namespace {

const std::vector<std::string> kKundeFelder = {"Gruppe", "Anrede",  "Briefanrede", "Suchbegriff", "Betreuer",
                                               "Name",   "Vorname", "Strasse",     "PLZ",         "Ort"};
const std::vector<std::string> kArtikelFelder = {"Nummer",     "Gruppe",    "EANNr",   "Info",
                                                 "Hersteller", "Lieferant", "LagerNr", "Lager_Ort"};
// Shared empty list handed out by reference for any other table, so callers always get a valid,
// empty range.
const std::vector<std::string> kKeine;

const char* const kWarnung =
    "BITTE BEACHTEN:\nDas Programm aktuallisiert das ganze Feld. d. H. Wenn das gewählte "
    "Feld den Suchbegriff beinhaltet (nichts Weiteres) wird der mit dem Begriff im Feld "
    "\"Ersetzen durch\" überschrieben!!!";

} // namespace

const std::vector<std::string>& SuchenErsetzenFelder(const std::string& tabelle) {
    if (tabelle == "tblKunde")
        return kKundeFelder;
    if (tabelle == "tblArtikel")
        return kArtikelFelder;
    return kKeine;
}

std::string SuchenErsetzenVorgabe(const std::string& tabelle) {
    const auto& felder = SuchenErsetzenFelder(tabelle);
    if (tabelle == "tblKunde")
        return "Gruppe";
    // For the articles the first label is the default; an unknown table gives an empty text
    // because its list is empty.
    return felder.empty() ? std::string() : felder.front();
}

std::string SuchenErsetzenSpalte(const std::string& tabelle, const std::string& feld) {
    const auto& felder = SuchenErsetzenFelder(tabelle);
    // The label must be in this table's own list, so "Name" for tblArtikel gives an empty text
    // although the addresses know it.
    if (std::find(felder.begin(), felder.end(), feld) == felder.end())
        return {};
    if (feld == "Name")
        return "Firma";
    if (feld == "Vorname")
        return "FirmaZusatz";
    return feld;
}

std::string SuchenErsetzenWarnung(const std::string& tabelle) {
    if (tabelle == "tblArtikel")
        return std::string(kWarnung) + "\n\nWollen trotzdem weitermachen?";
    return std::string(kWarnung) + "\n\nWollen Sie trotzdem weitermachen?";
}

int SuchenErsetzen(const std::string& tabelle, const std::string& feld, const std::string& suchen,
                   const std::string& ersetzen) {
    const std::string spalte = SuchenErsetzenSpalte(tabelle, feld);
    if (spalte.empty())
        return -1;
    // Only a column from the fixed list reaches the statement; the table name comes from the
    // caller and both values pass through Q.
    const std::string sql = Format("UPDATE %s SET %s=='%s' WHERE %s=='%s';", tabelle.c_str(), spalte.c_str(),
                                   Q(ersetzen).c_str(), spalte.c_str(), Q(suchen).c_str());
    // A failed statement reports 0 changes, not -1, so -1 means only an unknown table or field.
    if (ZEP_sqlite_exec(dBase, sql) != SQLITE_OK)
        return 0;
    return GeaenderteZeilen();
}

int SuchenErsetzenOK(const SuchenErsetzenForm& form) {
    if (SuchenErsetzenSpalte(form.Tabelle, form.Feld).empty())
        return 0;
    if (ZEPMBox(SuchenErsetzenWarnung(form.Tabelle), MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    // The count is not used here; every confirmed run gives 1.
    SuchenErsetzen(form.Tabelle, form.Feld, form.Suchen, form.Ersetzen);
    return 1;
}

} // namespace lumora
