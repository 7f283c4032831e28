// Taking customer addresses over from the delimited text file of another program: the file is
// read into a grid of the columns "A" .. "Z", the user names the column of each of twelve
// address fields, and all rows or the selected one become customers.
#pragma once

#include "base/importdatei.h"

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// The grid column (0 = "A") of each address field, -1 for none.
struct KundenImportSpalten {
    int Geburtsdatum = -1, Kundennummer = -1, Gruppe = -1, Anrede = -1, Briefanrede = -1, Name1 = -1, Name2 = -1,
        Strasse = -1, PLZ = -1, Ort = -1, Telefon = -1, Email = -1;
};

// The twelve drop-downs of the import dialog in their order: the label and its field.
struct KundenImportFeld {
    const char* titel;
    int KundenImportSpalten::*spalte;
};
const std::vector<KundenImportFeld>& KundenImportFelder();

extern const char* const KUNDEN_IMPORT_OHNE_NUMMER;
extern const char* const KUNDEN_IMPORT_OHNE_NAME;
extern const char* const KUNDEN_IMPORT_LEER;
extern const char* const KUNDEN_IMPORT_OHNE_AUSWAHL;
extern const char* const KUNDEN_IMPORT_FERTIG;

// The statement each imported row runs, with the twelve fields bound as ?1 .. ?12: number, group,
// title, surname (Name1), first name (Name2), street, postal code, town, phone, e-mail, letter
// salutation, birthday.
extern const char* const KUNDEN_IMPORT_SQL;

// "CSV-Datei &Öffnen": reads the file into the grid (see ImportDateiLesen). Returns the number of
// rows, -1 when the file cannot be opened.
int OpenKundenFile(const std::string& pfad, ListGrid& grid);

// "&Importieren": every row of the grid becomes a customer, in transactions of 5000 rows. Checks
// the columns of number and name and that a file was read; without the right to enter customers
// nothing is written. At the end "Datenbank wurde erfolgreich importiert."; a failed batch or a
// cancel stops the import with a message that says how many rows were stored (the whole batches
// before it).
ImportErgebnis AlleKundenUebernehmen(const ListGrid& grid, const KundenImportSpalten& spalten,
                                     const ImportFortschritt& fortschritt = {});
// "&Einzel Importieren": the selected row alone.
ImportErgebnis EinzelKundenUebernehmen(const ListGrid& grid, const KundenImportSpalten& spalten);

} // namespace lumora
