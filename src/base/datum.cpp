/*
 * Converts between German date text (TT.MM.JJJJ) and DatumZeit, counts days via day numbers since
 * 1970-01-01, and formats dates. It also checks typed dates, each failure with its own message,
 * and fills an {R_DATUM+n} placeholder. Parsing is lenient in DatumSYS, Datum and ZeitSYS, while
 * DatumEingabeLesen is strict and rewrites the text in normalized form.
 */
#include "base/datum.h"

#include "base/hooks.h"
#include "base/meldung.h"
#include "base/textformen.h"

namespace lumora {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long tageAusDatum(long long y, unsigned m, unsigned d) {
    // The year is counted from March so the leap day falls at its end; e.g. 1970-01-01 gives y
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// This is the inverse of tageAusDatum: day 0 comes back as 1970, month 1, day 1.
void datumAusTagen(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int wochentag(long long tage) {
    // 1970-01-01 was a Thursday.
    long long w = (tage + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

// monat must be 1..12 because the table is indexed without a check; callers test the range first.
int tageImMonat(int jahr, int monat) {
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat == 2 && IsLeapYr(jahr))
        return 29;
    return tage[monat - 1];
}

bool gueltig(const DatumZeit& d) {
    return d.wYear >= 1601 && d.wMonth >= 1 && d.wMonth <= 12 && d.wDay >= 1 &&
           d.wDay <= tageImMonat(d.wYear, d.wMonth);
}

long long millisekunden(const DatumZeit& d) {
    const long long tage = tageAusDatum(d.wYear, static_cast<unsigned>(d.wMonth), static_cast<unsigned>(d.wDay));
    // The count of milliseconds since 1970 is built from the fields as given, with no time zone
    // applied.
    return ((tage * 24 + d.wHour) * 60 + d.wMinute) * 60000LL + d.wSecond * 1000LL + d.wMilliseconds;
}

// The integer after the first occurrence of c, or 0 when c does not occur.
int zahlNach(const std::string& text, char c) {
    auto pos = text.find(c);
    if (pos == std::string::npos)
        return 0;
    return AtoI(std::string_view(text).substr(pos + 1));
}

int zahlAb(const std::string& text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    return AtoI(std::string_view(text).substr(pos));
}

DatumZeit ausZeitstempel(std::time_t t, bool utc) {
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    DatumZeit d;
    d.wYear = tm.tm_year + 1900;
    d.wMonth = tm.tm_mon + 1;
    d.wDay = tm.tm_mday;
    d.wDayOfWeek = tm.tm_wday;
    d.wHour = tm.tm_hour;
    d.wMinute = tm.tm_min;
    d.wSecond = tm.tm_sec;
    return d;
}

} // namespace

// The day is read from the start, the month after the first dot and the year after the second.
// Empty text gives a default DatumZeit.
DatumZeit DatumSYS(const std::string& text) {
    DatumZeit d;
    if (text.empty())
        return d;
    d.wDay = AtoI(text);
    d.wMonth = zahlNach(text, '.');
    auto erster = text.find('.');
    int jahr = 0;
    if (erster != std::string::npos) {
        auto zweiter = text.find('.', erster + 1);
        if (zweiter != std::string::npos)
            jahr = AtoI(std::string_view(text).substr(zweiter + 1));
    }
    // Two-digit years 10..99 become 19xx and years below 10 become 20xx: "5.3.07" gives 2007,
    // "5.3.25" gives 1925, and text without a year gives 2000.
    if (jahr >= 10 && jahr <= 99)
        jahr += 1900;
    else if (jahr < 10)
        jahr += 2000;
    d.wYear = jahr;
    return d;
}

// This parser uses fixed positions 0, 3 and 6, so it expects exactly TT.MM.JJJJ.
DatumZeit Datum(const std::string& text) {
    DatumZeit d;
    d.wDay = zahlAb(text, 0);
    d.wMonth = zahlAb(text, 3);
    d.wYear = zahlAb(text, 6);
    return d;
}

DatumZeit ZeitSYS(const std::string& text) {
    DatumZeit d;
    d.wHour = AtoI(text);
    d.wMinute = zahlNach(text, ':');
    return d;
}

DatumZeit ZeitSYSWA(const std::string& text) {
    DatumZeit d = HeuteLokal();
    d.wHour = zahlAb(text, 0);
    d.wMinute = zahlAb(text, 3);
    d.wSecond = text.size() >= 6 ? zahlAb(text, 6) : 0;
    d.wMilliseconds = 1;
    return d;
}

DatumZeit PlusTageST(const DatumZeit& datum, long long tage) {
    // An invalid date gives a default DatumZeit; otherwise the weekday is set to match the new
    // date.
    if (!gueltig(datum))
        return DatumZeit{};
    DatumZeit d = datum;
    const long long neu =
        tageAusDatum(datum.wYear, static_cast<unsigned>(datum.wMonth), static_cast<unsigned>(datum.wDay)) + tage;
    datumAusTagen(neu, d.wYear, d.wMonth, d.wDay);
    d.wDayOfWeek = wochentag(neu);
    return d;
}

DatumZeit PlusTage(const std::string& text, long long tage) { return PlusTageST(DatumSYS(text), tage); }
DatumZeit MinusTage(const std::string& text, long long tage) { return PlusTageST(DatumSYS(text), -tage); }

// Only one hour is carried when the sum reaches 60, and the hour is not wrapped at 24; e.g. 10:50
// plus 20 gives 11:10.
DatumZeit PlusMinutenST(const DatumZeit& zeit, int minuten) {
    DatumZeit d = zeit;
    int summe = d.wMinute + minuten;
    if (summe >= 60) {
        d.wHour += 1;
        summe %= 60;
    }
    d.wMinute = summe;
    return d;
}

DatumZeit PlusMinuten(const std::string& text, int minuten) { return PlusMinutenST(ZeitSYS(text), minuten); }

int DiffDatum(const DatumZeit& a, const DatumZeit& b) {
    if (!gueltig(a) || !gueltig(b))
        return 0;
    const long long tag = 24LL * 60 * 60 * 1000;
    return static_cast<int>((millisekunden(a) - millisekunden(b)) / tag);
}

int DiffDatum(const std::string& a, const std::string& b) { return DiffDatum(DatumSYS(a), DatumSYS(b)); }

int IsLeapYr(int jahr) { return ((jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0) ? 1 : 0; }

// Example: 1 March in a leap year gives 60 + 1 = 61; a month outside 1..12 returns the day alone.
int GetDayNum(const DatumZeit& datum) {
    static const int gemein[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static const int schalt[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    if (datum.wMonth < 1 || datum.wMonth > 12)
        return datum.wDay;
    const int* tabelle = IsLeapYr(datum.wYear) ? schalt : gemein;
    return tabelle[datum.wMonth - 1] + datum.wDay;
}

// %.2i pads with zeros, so 5.3.2025 becomes "05.03.2025"; the sort form "20250305" orders
// correctly as plain text.
std::string DatumText(const DatumZeit& d) { return Format("%.2i.%.2i.%.4i", d.wDay, d.wMonth, d.wYear); }
std::string SortDatumText(const DatumZeit& d) { return Format("%.4i%.2i%.2i", d.wYear, d.wMonth, d.wDay); }
std::string ZeitText(const DatumZeit& d) { return Format("%.2i:%.2i", d.wHour, d.wMinute); }
std::string SortDatum(const std::string& datum) { return SortDatumText(DatumSYS(datum)); }

DatumZeit HeuteLokal() { return ausZeitstempel(Jetzt(), false); }
DatumZeit HeuteUTC() { return ausZeitstempel(Jetzt(), true); }
std::string HeuteText() { return DatumText(HeuteLokal()); }

// Leading and trailing spaces and tabs are trimmed first. Eight digits such as "05032025" are
// split 2/2/4; anything else needs two dots. Day and month take one or two digits and the year
// exactly four, so "1.1.25" is Form. On success the text is rewritten, e.g. " 5.3.2025 " becomes
// "05.03.2025".
DatumFehler DatumEingabeLesen(std::string &text, bool leerErlaubt) {
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string::npos)
        return leerErlaubt ? (text.clear(), DatumFehler::Keiner) : DatumFehler::Leer;
    const std::string eingabe = text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
    auto ziffern = [](std::string_view t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::string tag, monat, jahr;
    if (eingabe.size() == 8 && ziffern(eingabe)) {
        tag = eingabe.substr(0, 2);
        monat = eingabe.substr(2, 2);
        jahr = eingabe.substr(4);
    } else {
        const auto p1 = eingabe.find('.');
        const auto p2 = p1 == std::string::npos ? p1 : eingabe.find('.', p1 + 1);
        if (p2 == std::string::npos)
            return DatumFehler::Form;
        tag = eingabe.substr(0, p1);
        monat = eingabe.substr(p1 + 1, p2 - p1 - 1);
        jahr = eingabe.substr(p2 + 1);
    }
    if (!ziffern(tag) || !ziffern(monat) || !ziffern(jahr) || tag.size() > 2 || monat.size() > 2 ||
        jahr.size() != 4)
        return DatumFehler::Form;
    DatumZeit d;
    d.wDay = AtoI(tag);
    d.wMonth = AtoI(monat);
    d.wYear = AtoI(jahr);
    // The calendar is checked before the 1900 limit, so "31.02.1850" reports GibtEsNicht.
    if (d.wMonth < 1 || d.wMonth > 12 || d.wDay < 1 || d.wDay > tageImMonat(d.wYear, d.wMonth))
        return DatumFehler::GibtEsNicht;
    if (d.wYear < 1900)
        return DatumFehler::VorNeunzehnhundert;
    text = DatumText(d);
    return DatumFehler::Keiner;
}

std::string DatumFehlerText(DatumFehler fehler, const std::string &feld, const std::string &eingabe) {
    switch (fehler) {
    case DatumFehler::Keiner:
        return {};
    case DatumFehler::Leer:
        return Format("Bitte geben Sie im Feld \"%s\" ein Datum in der Form TT.MM.JJJJ ein.", feld.c_str());
    case DatumFehler::Form:
        return Format(
            "Die Eingabe \"%s\" im Feld \"%s\" ist kein Datum in der Form TT.MM.JJJJ.\nBitte geben Sie "
            "das Datum in dieser Form ein, z. B. 05.03.2025.",
            eingabe.c_str(), feld.c_str());
    case DatumFehler::GibtEsNicht:
        return Format("Das Datum \"%s\" im Feld \"%s\" gibt es nicht.\nBitte geben Sie ein Datum in der Form "
                      "TT.MM.JJJJ ein, das es im Kalender gibt.",
                      eingabe.c_str(), feld.c_str());
    case DatumFehler::VorNeunzehnhundert:
        return Format(
            "Das Datum \"%s\" im Feld \"%s\" liegt vor dem Jahr 1900.\nBitte prüfen Sie das Jahr und "
            "geben Sie das Datum in der Form TT.MM.JJJJ ein.",
            eingabe.c_str(), feld.c_str());
    }
    return {};
}

bool DatumEingabePruefen(std::string &text, const std::string &feld, bool leerErlaubt) {
    // The copy is taken before the call because the message quotes the text as it was typed.
    const std::string eingabe = text;
    const DatumFehler fehler = DatumEingabeLesen(text, leerErlaubt);
    if (fehler == DatumFehler::Keiner)
        return true;
    ZEPMBox(DatumFehlerText(fehler, feld, eingabe), MB_FEHLER);
    return false;
}

// Only the first '{' and the first '}' count, and only when the block names R_DATUM; the number
// after '+' is added in days. E.g. "fällig am {R_DATUM+14}" with "01.03.2025" gives "fällig am
// 15.03.2025", and without '+' the date itself is inserted.
std::string ReplaceVariabelInText(const std::string& text, const std::string& datum) {
    const auto auf = text.find('{');
    const auto zu = text.find('}');
    if (auf == std::string::npos || zu == std::string::npos || zu < auf)
        return text;
    const std::string auswahl = text.substr(auf, zu - auf + 1);
    if (auswahl.find("R_DATUM") == std::string::npos)
        return text;
    const int tage = zahlNach(auswahl, '+');
    std::string ergebnis = text;
    ergebnis.replace(auf, zu - auf + 1, DatumText(PlusTage(datum, tage)));
    return ergebnis;
}

} // namespace lumora
