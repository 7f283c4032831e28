// The starting data of a new data directory: the SKR03 accounts a small studio books on
// ("Konto.dat") and common cash-book templates ("btexte.hdd"), in the import format the database
// reads when it is created.
#pragma once

#include <string>

namespace lumora {

// The texts of the two files as the program ships them.
extern const char* const KONTO_DAT_VORLAGE;
extern const char* const BTEXTE_HDD_VORLAGE;

// Before the database "lumora.crm" of the current directory exists, writes each of the two files
// that is missing there, so the first database offers them. An existing database or an existing
// file is left alone. Returns the number of files written.
int StartdatenAnlegen();

} // namespace lumora
