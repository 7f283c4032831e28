// The program's own SQL functions: umlaut-aware substring search, number parts of document
// numbers, numbering kinds, zero-padded next numbers and a running cash balance.
#pragma once

#include <string>

struct sqlite3;

namespace lumora {

// Lower case for A-Z and Ä, Ö, Ü in UTF-8 text; ß and everything else stay. In place.
std::string& ZEP_tolower(std::string& str);

// The rules behind the SQL functions, callable from C++ as well.
int ZepLike(const std::string& text, const std::string& muster);
std::string ZepNulling(const std::string& nummer, const std::string& breite);
std::string ZepNullZu1(const std::string* letzte, const std::string& art);
std::string ZepStrChr(const std::string& text);
std::string NummerZuNurNr(const std::string& text);
// The numbering kind of a document kind, or empty when none applies (NULL in SQL).
std::string ArtKurzen(const std::string& art);

// Registers ZEPLIKE, ZEPNULLING, ZEPNULLZU1, ZEPSTRCHR, NZUNURNR, ARTKURZEN, VORGANGSID and
// SUM_BESTAND on the connection.
void RegisterSqlFunktionen(sqlite3* db);

} // namespace lumora
