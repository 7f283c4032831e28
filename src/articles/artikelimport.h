// Bulk work on the article file from a supplier's delimited text file: importing its articles,
// updating purchase and sale prices by the supplier's order number, and recalculating the sale
// prices of a calculation group after its surcharges were changed in the settings.
#pragma once

#include "base/importdatei.h"

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// The grid column (0 = "A") of each article field of the import, -1 for none.
struct ArtikelImportSpalten {
    int Artikelnummer = -1, Bezeichnung = -1, Hersteller = -1, Bestellnummer = -1, VK1 = -1, EK = -1;
};
// The grid columns of the price update, -1 for none.
struct ArtikelPreisSpalten {
    int Bestellnummer = -1, VK1 = -1, EK = -1;
};

// The drop-downs of the two dialogs in their order: the label and its field.
template <class Spalten> struct ImportAuswahl {
    const char* titel;
    int Spalten::*spalte;
};
const std::vector<ImportAuswahl<ArtikelImportSpalten>>& ArtikelImportFelder();
const std::vector<ImportAuswahl<ArtikelPreisSpalten>>& ArtikelPreisFelder();

extern const char* const ARTIKEL_IMPORT_OHNE_NUMMER;
extern const char* const ARTIKEL_IMPORT_OHNE_VK1;
extern const char* const ARTIKEL_IMPORT_OHNE_BESTELLNUMMER;
extern const char* const ARTIKEL_IMPORT_LEER;
extern const char* const ARTIKEL_IMPORT_OHNE_AUSWAHL;
extern const char* const ARTIKEL_IMPORT_FERTIG;
extern const char* const ARTIKEL_PREISE_FERTIG;
extern const char* const ARTIKEL_PREISE_SCHREIBEN;
extern const char* const KALK_GRUPPE_FERTIG;

// "Hersteller-Datei öffnen": reads the supplier's file into the grid (see ImportDateiLesen).
// Returns the number of rows, -1 when the file cannot be opened.
int OpenHerstellerFile(const std::string& pfad, ListGrid& grid);

// "&Importieren": every row becomes a stock article of kind Material priced at its VK1 in all
// three levels, net, at the first VAT rate of the settings; transactions of 5000 rows. At the
// end "Die Daten wurden in die Datenbank gespeichert."; a failed batch or a cancel stops with a
// message of how many rows were stored.
ImportErgebnis AlleArtikelUebernehmen(const ListGrid& grid, const ArtikelImportSpalten& spalten,
                                      const ImportFortschritt& fortschritt = {});
// "&Einzel Importieren": the selected row alone.
ImportErgebnis EinzelArtikelUebernehmen(const ListGrid& grid, const ArtikelImportSpalten& spalten);

// "&Aktualisieren": for every row with an order number, the articles carrying it get the row's
// purchase price, VK1 or both (a zero price is left as it was; a row with both zero changes
// nothing). Transactions of 5000 rows; a failed batch stops the update with a message.
// geschrieben counts the rows of the file whose batch was committed.
ImportErgebnis ArtikelPreiseAktuallisieren(const ListGrid& grid, const ArtikelPreisSpalten& spalten,
                                           const ImportFortschritt& fortschritt = {});

// Recalculates VK1..VK3 of every article of the calculation group ("Kalkulationsgruppe 1" ..
// "Kalkulationsgruppe 4") from its purchase price as BerechnedenVPreis does, with the surcharges
// read anew from "Optionen.dat"; articles without a purchase price keep their prices. One
// transaction. Returns the number of articles changed, -1 after a failure (reported).
int ArtikelPreiseAktuallisierenNachKalkGruppe(const std::string& gruppe);
// The settings' "Artikelpreise aktualisieren": asks first, since the recalculation replaces the
// sale prices typed for those articles, then recalculates. Returns what the recalculation
// returned, 0 when the user said no.
int KalkGruppePreiseNeuBerechnen(const std::string& gruppe);

} // namespace lumora
