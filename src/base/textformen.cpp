/*
 * Converts between stored amounts with a decimal point, displayed amounts with a comma and printed
 * amounts with grouping. It parses and formats numbers without regard to locale through
 * from_chars, to_chars and vsnprintf. Input goes through KomaZuPunkt and AtoF, and stored text
 * comes from Fixed. Lists show amounts through ListenBetrag or its buffered form ListenBetragIn,
 * which skips the parse for text already in stored form.
 */
#include "base/textformen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lumora {

namespace {
// Only the first occurrence changes: "12,50" becomes "12.50".
std::string& ersetzeErstes(std::string& str, char von, char nach) {
    auto pos = str.find(von);
    if (pos != std::string::npos)
        str[pos] = nach;
    return str;
}

bool istLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
} // namespace

std::string& KomaZuPunkt(std::string& str) { return ersetzeErstes(str, ',', '.'); }
std::string& PunktZuKoma(std::string& str) { return ersetzeErstes(str, '.', ','); }
std::string& DoppelpunktZuPunkt(std::string& str) { return ersetzeErstes(str, ':', '.'); }

// "1,234.56" becomes "1.234.56" after the first loop. Then the point among the last three
// characters turns back into a comma, giving "1.234,56".
std::string& ThausenderTrennzeichen(std::string& str) {
    for (auto& c : str)
        if (c == ',')
            c = '.';
    const auto n = str.size();
    for (std::size_t hinten = 1; hinten <= 3 && hinten <= n; ++hinten)
        if (str[n - hinten] == '.')
            str[n - hinten] = ',';
    return str;
}

std::string::size_type StrReplace(std::string& str, std::string_view pattern, std::string_view src) {
    if (pattern.empty())
        return std::string::npos;
    std::string::size_type hinter = std::string::npos;
    // When src cannot contain the pattern, the search restarts from the front, so occurrences
    // formed by joining a replacement with its neighbours are replaced too. Otherwise the search
    // continues after the inserted text. Returns the position after the last replacement, or npos
    // when there was none.
    const bool wiederholen = src.find(pattern) == std::string_view::npos;
    std::string::size_type ab = 0;
    for (;;) {
        auto pos = str.find(pattern, wiederholen ? 0 : ab);
        if (pos == std::string::npos)
            break;
        str.replace(pos, pattern.size(), src);
        hinter = pos + src.size();
        ab = hinter;
    }
    return hinter;
}

double AtoF(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && istLeer(text[i]))
        ++i;
    bool negativ = false;
    // The sign is taken here because from_chars accepts no leading '+'. Parsing stops at the first
    // character that is not part of the number, so "12abc" gives 12, and text without a number
    // gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    double wert = 0.0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), wert,
                                     std::chars_format::general);
    if (ec != std::errc{} && ec != std::errc::result_out_of_range)
        return 0.0;
    (void)ptr;
    return negativ ? -wert : wert;
}

long long AtoLL(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && istLeer(text[i]))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    long long wert = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), wert);
    (void)ptr;
    // No digits, or a value beyond long long, gives 0.
    if (ec != std::errc{})
        return 0;
    return negativ ? -wert : wert;
}

int AtoI(std::string_view text) { return static_cast<int>(AtoLL(text)); }

std::string Fixed(double wert, int stellen) {
    // Infinite or NaN input prints as zero with the requested decimals.
    if (!std::isfinite(wert))
        wert = 0.0;
    char puffer[400];
    auto [ptr, ec] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (ec != std::errc{})
        return "0";
    std::string text(puffer, ptr);
    // printf writes -0.00 for tiny negative values as well; keep that form.
    return text;
}

std::string GruppiertFixed(double wert) {
    std::string text = Fixed(wert, 2);
    std::size_t anfang = (!text.empty() && text[0] == '-') ? 1 : 0;
    std::size_t punkt = text.find('.');
    if (punkt == std::string::npos)
        punkt = text.size();
    std::string ergebnis = text.substr(0, anfang);
    const std::size_t ziffern = punkt - anfang;
    // A comma goes before each digit that begins a group of three counted back from the point, so
    // 1234567.89 becomes 1,234,567.89.
    for (std::size_t k = 0; k < ziffern; ++k) {
        if (k > 0 && (ziffern - k) % 3 == 0)
            ergebnis += ',';
        ergebnis += text[anfang + k];
    }
    ergebnis += text.substr(punkt);
    return ergebnis;
}

std::string DruckBetrag(double wert) {
    // Swaps the separators of GruppiertFixed, so 1,234,567.89 prints as 1.234.567,89.
    std::string text = GruppiertFixed(wert);
    return ThausenderTrennzeichen(text);
}

std::string EingabeZuBetrag(std::string eingabe, int stellen) {
    KomaZuPunkt(eingabe);
    return Fixed(AtoF(eingabe), stellen);
}

std::string BetragZuAnzeige(std::string gespeichert) { return PunktZuKoma(gespeichert); }

std::string ListenBetrag(const std::string &gespeichert) {
    // Blank cells stay empty. Anything else is parsed and shown with two decimals and a comma, so
    // "3" shows as "3,00".
    if (gespeichert.find_first_not_of(" \t") == std::string::npos)
        return {};
    std::string wert = gespeichert;
    return BetragZuAnzeige(Fixed(AtoF(KomaZuPunkt(wert)), 2));
}

namespace {

// A stored amount already in the form "%.2f" writes: an optional minus, digits without a leading
// zero (or a single 0), a point and two digits.
bool gespeicherterBetrag(std::string_view t) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    const std::size_t punkt = t.size() >= 3 ? t.size() - 3 : std::string_view::npos;
    if (punkt == std::string_view::npos || punkt <= i || t[punkt] != '.')
        return false;
    // A leading zero is allowed only as the single integer digit: "0.50" passes, "012.50" does
    // not.
    if (t[i] == '0' && punkt != i + 1)
        return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (k != punkt && (t[k] < '0' || t[k] > '9'))
            return false;
    return true;
}

} // namespace

double TextZahl(std::string text) { return AtoF(KomaZuPunkt(text)); }

bool Enthaelt(std::string_view text, std::string_view teil) { return text.find(teil) != std::string_view::npos; }

std::string_view ListenBetragIn(std::string_view gespeichert, std::string &puffer) {
    if (gespeicherterBetrag(gespeichert)) {
        // The stored form shown with a comma: what printing it again would give, without the parse.
        puffer.assign(gespeichert);
        puffer[puffer.size() - 3] = ',';
    } else {
        puffer = ListenBetrag(std::string(gespeichert));
    }
    // The view points into puffer and is valid until puffer changes.
    return puffer;
}

std::string VFormat(const char* fmt, va_list args) {
    va_list kopie;
    va_copy(kopie, args);
    // The measuring pass uses up a copy, since a va_list can be read only once. A negative count
    // from a bad format yields empty text.
    int n = std::vsnprintf(nullptr, 0, fmt, kopie);
    va_end(kopie);
    if (n <= 0)
        return {};
    // The extra byte holds vsnprintf's terminator, and the resize drops it.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = VFormat(fmt, args);
    va_end(args);
    return text;
}

} // namespace lumora
