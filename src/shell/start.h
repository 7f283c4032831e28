// Start-up of the program before any window exists: program state, settings, database and the
// change-log mark; and the backup and restore of the database file.
#pragma once

#include <functional>
#include <string>

namespace lumora {

// Creates the data directory when it does not exist yet, readable for the program's user only
// (it holds customer data and password hashes); an existing directory keeps its permissions (a
// shared network folder is set up by its administrator). Returns false when it cannot be created.
bool DatenverzeichnisAnlegen(const std::string& pfad);

// Program state, settings "Optionen.dat", database "lumora.crm" with its upgrades and the
// change-log mark, in that order, in the current (data) directory. The network switch comes
// from "lumora.ini". A database that cannot be opened ends the program with exit code 1.
void InitApplication();

// The proposed backup name "%ssicherung%s.crm": the backup folder (the home folder while none is
// remembered) and today's UTC date.
std::string DatensicherungVorschlag();
// The file name of datei in the user's home folder: where the backup dialog starts again after a
// target in the data directory was refused.
std::string DatensicherungImHeimordner(const std::string& datei);

// Copies the open database into ziel as a consistent snapshot (overwriting) and confirms it with
// the path. On success the backup folder setting remembers the folder of ziel. Returns 1 on
// success; a failure is reported and returns 0; a target inside the data directory (the live
// database included) is refused with SICHERUNG_IM_DATENVERZEICHNIS and returns -1, so the caller
// can ask for another folder.
int DatensicherungErstellen(const std::string& ziel);
extern const char* const SICHERUNG_IM_DATENVERZEICHNIS;
extern const char* const WIEDERHERSTELLUNG_FERTIG;
// True when the file pfad would lie in the data directory (the current directory) or below it.
bool ImDatenverzeichnis(const std::string& pfad);

// The warning question before a restore.
extern const char* const DATENRETTEN_FRAGE;

// Closes the database, copies quelle over "lumora.crm" and opens the restored database again
// (WIEDERHERSTELLUNG_FERTIG is shown); returns 1 then, and the windows must reload their lists. A file that is no database is refused before anything is
// touched; when the copy fails, "lumora.crm" is opened again and the failure reported (0).
int DatensicherungZurueckspielen(const std::string& quelle);

// Shutdown: asks whether to end; on yes saves the settings, offers a backup when the database was
// changed (sicherung runs it) and closes the database. Returns 1 when the program may end.
int ProgrammEnde(const std::function<void()>& sicherung);

// The restore command for a chosen file: asks the warning question, then restores. Returns 1
// when the restored database is open.
int Datenretten(const std::string& quelle);

// One round of the 3-second timer in network operation. When another workstation restored a
// backup over the database, the user is told (DATENBANK_ERSETZT), the restored file is opened
// and 1 is returned: the windows must read their lists again. Otherwise the other workstations'
// changes are applied (UpdatesLaden) and 0 is returned, or 2 when changes were lost from the log
// before they were read (the windows read their lists again too).
int NetzwerkRunde();
extern const char* const DATENBANK_ERSETZT;

// The text of the about box.
std::string UeberText();

} // namespace lumora
