// The accounting export: the bookings of a period (invoices, credit notes, their payments and the
// cash-book expenses) and the debtor master records, through a DatevSchreiber.
#pragma once

#include "base/datum.h"
#include "export/datevschreiber.h"
#include "export/fibudatei.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

// Progress of a long export: rows done of total; returns false to cancel.
using ExportFortschritt = std::function<bool(long long erledigt, long long gesamt)>;

struct DatevErgebnis {
    bool geschrieben = false; // the files are in place
    bool abgebrochen = false; // cancelled by the user; no file was left
    long long saetze = 0;
    long long kontrollsumme = 0; // whole cents
    std::vector<std::string> dateien;
    std::vector<DatevFehler> fehler;
};

// The writer the dialogs use: the EXTF files with the chart of accounts of Konten, the logged-in
// user, the lock choice of this run and the clock.
std::unique_ptr<DatevSchreiber> DatevSchreiberAnlegen();

// The one statement the bookings export steps: the completed invoices and credit notes dated
// von..bis (keys "yyyymmdd") with their positions grouped by kind and rate.
std::string DatevBuchungenAbfrage(const std::string& vonKey, const std::string& bisKey);

// The bookings of the completed invoices and credit notes dated von..bis, their payments and,
// with Konten.AusgabenderKasse, the cash-book expenses. Reports failures, the writer's error list
// and at the end the record count and the control sum in message boxes.
DatevErgebnis DATEV_ExportNEU(DatevSchreiber& schreiber, const DatumZeit& von, const DatumZeit& bis,
                              const ExportFortschritt& fortschritt = {});

// The master records of the customers numbered von..bis (text comparison), interested parties
// left out.
DatevErgebnis DATEV_DebitorenExport(DatevSchreiber& schreiber, const std::string& von, const std::string& bis,
                                    const ExportFortschritt& fortschritt = {});

// The writer's error list in the message format of the export (the first 30 entries, then how
// many more there are).
std::string DatevFehlerText(const std::vector<DatevFehler>& fehler);

// The checks of the bookings dialog before it exports: each account of Lohn, Material and
// Sonstiges longer than one character. Shows the message of the first missing one and returns
// its field name ("Lohn", "Material", "Sonstiges"); "" when all are there.
std::string FibuKontenPruefen(const KONTEN& konten);

// The period of the bookings export: von not after bis, both in one calendar year (one DATEV
// file holds one year). Shows the message and returns false otherwise.
bool FibuZeitraumPruefen(const DatumZeit& von, const DatumZeit& bis);

} // namespace lumora
