// Opens "lumora.crm", configures the connection and brings the file to the current schema
// through the recorded upgrade steps.
#pragma once

#include <string>
#include <vector>

namespace lumora {

// Opens, configures and upgrades the database into dBase. A file that cannot be opened is
// reported and ends the program with exit code 1.
void OpenDatabase(const std::string& pfad);

// Checks a file before it replaces "lumora.crm": it must open as an SQLite database, pass
// SQLite's integrity check and hold the program's tables. Returns an empty text when the file
// is usable, else the German reason; the file is opened read-only and never changed.
std::string DatenbankDateiPruefen(const std::string& datei);

// The upgrade steps "UPDATE1", "CREATETRIGGER1" and "UPDATE2"; each does nothing when its step
// is recorded in tblUpdates.
void CreateTable();
void Create_Triggers();
void Update_2();

// The DDL of a table as the program writes it: every column after the key VARCHAR.
std::string TabellenDDL(const std::string& tabelle, const std::vector<std::string>& spalten, bool wennNichtDa);
// The columns of a table in stored order (the tables the schema steps create).
const std::vector<std::string>& TabellenSpalten(const std::string& tabelle);

// Splits the lines of an import file ("btexte.hdd", "Konto.dat") into fields by the import
// rules: tab, ';' and '|' separate, at most 8 fields, 512 bytes per field, empty fields become
// 40 blanks, fields a line does not reach keep the previous line's value, the line end stays in
// the last field, reading stops at the first line shorter than 2 characters.
std::vector<std::vector<std::string>> ImportZeilenLesen(const std::string& datei);

} // namespace lumora
