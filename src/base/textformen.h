// Text forms of numbers and money: decimal comma on screen, decimal point in the database,
// thousands grouping in print. Every conversion between them goes through these helpers, and
// none of them depends on the C locale (Qt switches it to the user's locale).
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace lumora {

// Replace the first ',' by '.' (or '.' by ',', ':' by '.'); other texts stay unchanged.
std::string& KomaZuPunkt(std::string& str);
std::string& PunktZuKoma(std::string& str);
std::string& DoppelpunktZuPunkt(std::string& str);

// For text produced by "%'.2f" (grouped with ',' and decimal point '.'): every ',' becomes '.',
// then a '.' in one of the last three positions becomes ','. 1,234.50 -> 1.234,50.
std::string& ThausenderTrennzeichen(std::string& str);

// Replaces every occurrence of pattern by src, searching again from the start after each
// replacement. Returns the position just behind the last inserted src, or npos when pattern did
// not occur. A src that contains pattern is replaced in one pass so the loop always ends.
std::string::size_type StrReplace(std::string& str, std::string_view pattern, std::string_view src);

// The runtime's text-to-number conversions with the C locale: leading blanks skipped, reading
// stops at the first character that does not belong to the number, no number gives 0.
double AtoF(std::string_view text);
int AtoI(std::string_view text);
long long AtoLL(std::string_view text);

// A number as typed (decimal comma) or stored (decimal point).
double TextZahl(std::string text);
// Whether text contains teil (the kind, payment and status tests are substring tests).
bool Enthaelt(std::string_view text, std::string_view teil);

// "%.*f" with a decimal point whatever the locale.
std::string Fixed(double wert, int stellen = 2);
// "%'.2f": two decimals, thousands grouped with ',', decimal point '.'.
std::string GruppiertFixed(double wert);
// The printed form of money: "%'.2f" passed through ThausenderTrennzeichen, e.g. 1.234,50.
std::string DruckBetrag(double wert);

// Reads a money or quantity input: first comma to point, then converted; stored "%.2f".
std::string EingabeZuBetrag(std::string eingabe, int stellen = 2);
// The screen form of a stored amount: the stored text with its first point turned into a comma.
std::string BetragZuAnzeige(std::string gespeichert);

// The list form of a stored amount, quantity or rate: two decimals with a comma ("100.0" gives
// "100,00"), like the form inputs show it. An empty value stays empty.
std::string ListenBetrag(const std::string &gespeichert);
// The same written into puffer (reused from row to row); returns the text.
std::string_view ListenBetragIn(std::string_view gespeichert, std::string &puffer);

// printf-style formatting into a std::string. Callers format amounts with Fixed, not %f.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* fmt, va_list args);

} // namespace lumora
