// The delimited text files the customer and article imports read (address lists of another
// program, supplier article and price lists): one record per line, fields separated by tab, ";"
// or "|" in any mix, no quoting, at most 26 fields "A" .. "Z". Files come in UTF-8 or, when the
// bytes are not valid UTF-8, in Windows-1252.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class ListGrid;

constexpr int IMPORT_SPALTEN = 26;

// The message of a file that cannot be read.
extern const char* const IMPORT_DATEI_FEHLT;

// The grid's column names "A" .. "Z".
std::string ImportSpaltenName(int spalte);
// The choices of a column drop-down: "" (no column) followed by "A" .. "Z"; entry i is column
// i - 1.
std::vector<std::string> ImportSpaltenAuswahl();

// The fields of one line (without its line end): the text between separators, at most 26.
std::vector<std::string_view> ImportZeileTeilen(std::string_view zeile);
// The same into felder (emptied first), so a long file reuses one vector.
void ImportZeileTeilen(std::string_view zeile, std::vector<std::string_view>& felder);

// Starts a grid of 26 visible columns headed "A" .. "Z".
void ImportListeAnlegen(ListGrid& grid);

// Reads the file at pfad into the grid (cleared first, and made the grid of the columns "A" ..
// "Z" when it is not), one row per line, up to the first empty
// line or the end of the file. The line end is no part of the last field; a UTF-8 byte-order
// mark is skipped. The status text fortschritt (a format with one %i, the running line number)
// is shown while reading, ende after the last line. A file that cannot be opened is reported
// with IMPORT_DATEI_FEHLT and never created; then -1 is returned, else the number of rows.
int ImportDateiLesen(const std::string& pfad, ListGrid& grid, const char* fortschritt, const std::string& ende);

// Cleans a value before it is stored: every apostrophe, double quote, line feed and carriage
// return becomes a blank. In place.
std::string& StrichZuAFZeichen(std::string& wert);

// A price of an import file as a number: decimal comma (a point before a comma groups
// thousands, "1.234,50"), or a decimal point when there is no comma; blanks and a currency
// sign after the number are ignored, no number is 0.
double ImportPreis(std::string_view text);

// Progress of a long import: rows done of all; returns false to cancel. Called between
// batches, when no transaction is open, so it may let the event loop run.
using ImportFortschritt = std::function<bool(long long erledigt, long long gesamt)>;

// What an import or update wrote.
struct ImportErgebnis {
    // Rows written and committed.
    long long geschrieben = 0;
    // Every row was written (false after a refusal, an error or a cancel).
    bool vollstaendig = false;
};

// How often the status text and the progress of a long import are brought up to date (rows).
constexpr int IMPORT_MELDEN_ALLE = 500;

} // namespace lumora
