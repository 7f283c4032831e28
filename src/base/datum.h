// Date and time forms: dd.mm.yyyy on screen and in the database, yyyymmdd for sorting,
// hh:mm for times, and the date arithmetic the modules do on them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace lumora {

// A calendar date with time of day; all fields 0 means "no date".
struct DatumZeit {
    int wYear = 0;
    int wMonth = 0;
    int wDayOfWeek = 0; // 0 = Sunday
    int wDay = 0;
    int wHour = 0;
    int wMinute = 0;
    int wSecond = 0;
    int wMilliseconds = 0;
    bool operator==(const DatumZeit&) const = default;
};

// day '.' month '.' year; two-digit years 10..99 get 1900, years below 10 get 2000 added.
DatumZeit DatumSYS(const std::string& text);
// The fixed form dd.mm.yyyy, read at positions 0, 3 and 6 without year correction.
DatumZeit Datum(const std::string& text);
// hour ':' minute.
DatumZeit ZeitSYS(const std::string& text);
// Today's local date with the time read at positions 0, 3 and 6 (seconds only when the text
// has at least 6 characters); milliseconds 1.
DatumZeit ZeitSYSWA(const std::string& text);

// Date arithmetic in whole days; month and year boundaries and leap years are handled.
// An invalid date (month or day out of range) gives the all-zero date.
DatumZeit PlusTageST(const DatumZeit& datum, long long tage);
DatumZeit PlusTage(const std::string& text, long long tage);
DatumZeit MinusTage(const std::string& text, long long tage);

// The time of text plus n minutes with one carry into the hour (see PlusMinutenST).
DatumZeit PlusMinuten(const std::string& text, int minuten);
DatumZeit PlusMinutenST(const DatumZeit& zeit, int minuten);

// Whole days from b to a, truncated toward zero (time of day included).
int DiffDatum(const DatumZeit& a, const DatumZeit& b);
int DiffDatum(const std::string& a, const std::string& b);

int IsLeapYr(int jahr);
// Day of the year, 1 for 1 January.
int GetDayNum(const DatumZeit& datum);

// "%.2i.%.2i.%.4i", "%.4i%.2i%.2i" and "%.2i:%.2i" of a date record.
std::string DatumText(const DatumZeit& d);
std::string SortDatumText(const DatumZeit& d);
std::string ZeitText(const DatumZeit& d);
// The sortable form of a screen date dd.mm.yyyy (parsed by DatumSYS).
std::string SortDatum(const std::string& datum);

// Today and now from the program clock, local time and UTC.
DatumZeit HeuteLokal();
DatumZeit HeuteUTC();
std::string HeuteText(); // dd.mm.yyyy, local

// Typed dates. Every date input takes a real calendar date in the form dd.mm.yyyy from 1900 on;
// d.m.yyyy and eight digits ddmmyyyy are taken too and written back as dd.mm.yyyy. Two-digit
// years are refused: their century would be a guess, and in a stock or cash date a wrong century
// silently reorders the history.
enum class DatumFehler { Keiner, Leer, Form, GibtEsNicht, VorNeunzehnhundert };

// Reads a typed date in place: blanks around it dropped, the short forms written out. Gives
// Keiner when text now holds a date of the form dd.mm.yyyy, or is empty and leerErlaubt; text
// stays as typed otherwise.
DatumFehler DatumEingabeLesen(std::string &text, bool leerErlaubt);

// The message for a refused date input: feld is the input's label, eingabe what was typed.
std::string DatumFehlerText(DatumFehler fehler, const std::string &feld, const std::string &eingabe);

// The check every save of a date runs: DatumEingabeLesen, and on a refusal the message as an
// error box. Returns true when text holds a date to store (or an allowed empty one).
bool DatumEingabePruefen(std::string &text, const std::string &feld, bool leerErlaubt);

// In a text field, the placeholder from the first '{' through the first '}' is replaced by the
// date datum (parsed by DatumSYS) plus n days when it reads {R_DATUM+n}; any other placeholder
// stays unchanged.
std::string ReplaceVariabelInText(const std::string& text, const std::string& datum);

} // namespace lumora
