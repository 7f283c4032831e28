// The postal-code lookup of the address form: the separate database "plz.db" (table tblPLZ) that
// fills in the town and the telephone area code while an address is typed, and the builder that
// makes "plz.db" from the published postal-code and area-code lists.
#pragma once

#include "customers/kunde.h"

#include <string>
#include <vector>

namespace lumora {

// The file name of the postal-code database.
constexpr const char* PLZ_DATEI = "plz.db";

// Where "plz.db" is looked for besides the data directory: the program's own folder, handed in
// at start (empty: only the data directory).
void PLZProgrammOrdnerSetzen(const std::string& ordner);
// The "plz.db" to open: the one in the data directory (the current directory), else the one in
// the program's folder; empty when there is none.
std::string PLZDateiSuchen();

// Opens the postal-code database at pfad. A file that does not exist is no error (a program
// without the postal-code data simply has no lookup); a file that exists but cannot be opened
// shows PLZ_NICHT_GEOEFFNET. Returns 1 when the lookup is available.
int OpenPLZDatabase(const std::string& pfad);
extern const char* const PLZ_NICHT_GEOEFFNET;

// The positions (0-based) of the town and the area code in a row of "SELECT * FROM tblPLZ".
constexpr int PLZ_SPALTE_ORT = 4;
constexpr int PLZ_SPALTE_VORWAHL = 10;

// Town by postal code, when the postal-code input of a new or changed address is left: with
// hits, orte holds the town of every hit for the town drop-down, form.Ort the first one, and
// Telefon and Fax its area code followed by "-". Returns the number of hits (0 without the
// database or without a hit: nothing changes).
int GetOrtdurchPLZ(KundeForm& form, std::vector<std::string>& orte, const std::string& plz);
// Area code by postal code and town, when a town is chosen: with a hit, form.Ort becomes the
// hit's town and Telefon and Fax its area code followed by "-". Returns the number of hits.
int GetVorwahldurchPLZundORT(KundeForm& form, const std::string& plz, const std::string& ort);

// What the customer form looks up when its postal code is left: only for a new or changed address
// with a postal code (GetOrtdurchPLZ). And when a town is chosen: only with postal code and town
// (GetVorwahldurchPLZundORT). Both return the number of hits.
int PLZVerlassen(KundeForm& form, std::vector<std::string>& orte);
int OrtGewaehlt(KundeForm& form);

// The sources of the postal-code data and their licences, for the about box.
extern const char* const PLZ_QUELLEN;

// Builds "plz.db" at ziel from the lists in the folder quelle: "zipcodes.de.csv",
// "zipcodes.at.csv", "zipcodes.ch.csv" (postal codes and places) and "vorwahlen.de.json" (area
// codes by place). The file is written under a temporary name and replaces ziel only when it is
// complete.
struct PLZBauBericht {
    bool ok = false;
    std::string fehler;       // German reason when not ok
    int zeilenDE = 0, zeilenAT = 0, zeilenCH = 0;
    int grosskunden = 0;      // German large-customer rows left out
    int plzDE = 0;            // distinct German postal codes
    int plzDEmitVorwahl = 0;  // of those, the ones with an area code
};
PLZBauBericht PLZDatenbankBauen(const std::string& quelle, const std::string& ziel);

} // namespace lumora
