// The program's own SQL functions: umlaut-aware substring search, number parts of document
// numbers, numbering kinds, zero-padded next numbers and a running cash balance.
#pragma once

#include "base/kodierung.h"

#include <functional>
#include <string>

struct sqlite3;

namespace lumora {

// The number template of a numbering kind ("Rechnung", "Angebot", "Auftragsbestätigung",
// "Lieferschein", "Bestellung", "Gutschrift"); its length is the width of the next number.
// Asked each time, so a changed template applies at once. The settings module hands it in.
using NummernkreisVorlage = std::function<std::string(const std::string& kurzart)>;
void NummernkreiseSetzen(NummernkreisVorlage vorlage);

// The rules behind the SQL functions, callable from C++ as well.
int ZepLike(const std::string& text, const std::string& muster);
std::string ZepNulling(const std::string& nummer, const std::string& breite);
std::string ZepNullZu1(const std::string* letzte, const std::string& art);
std::string ZepStrChr(const std::string& text);
// The running number of a document number: the integer after its last '-' ("0" without one),
// empty for a text of two characters or fewer.
std::string NummerZuNurNr(const std::string& text);
// The numbering kind of a document kind, or empty when none applies (NULL in SQL).
std::string ArtKurzen(const std::string& art);

// Registers ZEPLIKE, ZEPNULLING, ZEPNULLZU1, ZEPSTRCHR, NZUNURNR, ARTKURZEN, VORGANGSID and
// SUM_BESTAND on the connection.
void RegisterSqlFunktionen(sqlite3* db);

} // namespace lumora
