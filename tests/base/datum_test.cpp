/*
 * Checks the date and time helpers against fixed cases. It covers parsing with and without
 * two-digit year correction, day and minute arithmetic across month, year and hour boundaries,
 * leap years and day numbers, and the due-date placeholder. It also covers values taken from the
 * program clock and the strict TT.MM.JJJJ input check with its error messages. Table-driven cases
 * stream their input into each failure so a failing row names itself.
 */
#include "base/datum.h"
#include "support/testumgebung.h"

using namespace lumora;

namespace {
// Builds a DatumZeit with only year, month and day set; the other fields are left as DatumZeit's
// default construction leaves them.
DatumZeit tag(int y, int m, int d) {
    DatumZeit z;
    z.wYear = y;
    z.wMonth = m;
    z.wDay = d;
    return z;
}
} // namespace

// The expected years show the correction: 15 becomes 1915 while 05 becomes 2005, a four-digit year
// is kept, and empty text gives all three parts zero.
TEST(Datum, DatumSYSKorrigiertZweistelligeJahre) {
    struct Fall {
        std::string text;
        int y, m, d;
    } faelle[] = {
        {"1.2.15", 1915, 2, 1}, {"1.2.05", 2005, 2, 1}, {"01.02.2015", 2015, 2, 1},
        {"31.12.99", 1999, 12, 31}, {"", 0, 0, 0},
    };
    for (const auto& f : faelle) {
        const auto d = DatumSYS(f.text);
        EXPECT_EQ(d.wYear, f.y) << f.text;
        EXPECT_EQ(d.wMonth, f.m) << f.text;
        EXPECT_EQ(d.wDay, f.d) << f.text;
        // Parsing a date never sets a time of day.
        EXPECT_EQ(d.wHour, 0);
    }
    // The fixed form reads positions 0, 3, 6 without correction.
    const auto fest = Datum("05.03.15");
    // Year 15 stays 15 here, unlike the 1915 DatumSYS gives.
    EXPECT_EQ(fest.wYear, 15);
    EXPECT_EQ(fest.wMonth, 3);
    EXPECT_EQ(fest.wDay, 5);
}

TEST(Datum, TageRechnenUeberMonatsUndJahresgrenzen) {
    EXPECT_EQ(DatumText(PlusTage("28.02.2016", 1)), "29.02.2016");
    EXPECT_EQ(DatumText(PlusTage("28.02.2015", 1)), "01.03.2015");
    EXPECT_EQ(DatumText(PlusTage("31.12.2015", 1)), "01.01.2016");
    EXPECT_EQ(DatumText(MinusTage("01.03.2016", 1)), "29.02.2016");
    // 20.02.2015 plus 14 days: February 2015 has 28 days, so 8 days reach 28.02 and the remaining
    // 6 land on 06.03.2015.
    EXPECT_EQ(DatumText(PlusTage("20.02.2015", 14)), "06.03.2015");
    EXPECT_EQ(PlusTage("20.02.2015", 14).wDayOfWeek, 5); // a Friday
    EXPECT_EQ(DiffDatum("01.03.2015", "28.02.2015"), 1);
    EXPECT_EQ(DiffDatum("28.02.2015", "01.03.2015"), -1);
    // The first argument minus the second gives the sign, and 2015 is not a leap year, so the year
    // holds 365 days.
    EXPECT_EQ(DiffDatum("01.01.2016", "01.01.2015"), 365);
    // Time of day counts and the result is truncated toward zero.
    DatumZeit a = tag(2015, 3, 2), b = tag(2015, 3, 1);
    b.wHour = 1;
    // From 01.03 01:00 to 02.03 00:00 is 23 hours, less than one day.
    EXPECT_EQ(DiffDatum(a, b), 0);
    // An impossible date gives no date instead of a wrong one.
    EXPECT_EQ(PlusTage("", 3), DatumZeit{});
}

TEST(Datum, SchaltjahreUndTagImJahr) {
    EXPECT_EQ(IsLeapYr(2016), 1);
    // Divisible by 100 but not by 400, so not a leap year, while 2000 is.
    EXPECT_EQ(IsLeapYr(1900), 0);
    EXPECT_EQ(IsLeapYr(2000), 1);
    EXPECT_EQ(IsLeapYr(2015), 0);
    // Day numbers start at 1: 31 days of January plus 28 of February plus 1 gives 60, and leap
    // year 2016 gives 61.
    EXPECT_EQ(GetDayNum(tag(2015, 3, 1)), 60);
    EXPECT_EQ(GetDayNum(tag(2016, 3, 1)), 61);
    EXPECT_EQ(GetDayNum(tag(2016, 12, 31)), 366);
}

TEST(Datum, MinutenMitEinemUebertrag) {
    // 10:50 plus 20 is 70 minutes past 10, carried into 11:10; no case needs more than one carry.
    EXPECT_EQ(ZeitText(PlusMinuten("10:50", 20)), "11:10");
    EXPECT_EQ(ZeitText(PlusMinuten("10:00", 59)), "10:59");
    EXPECT_EQ(ZeitText(PlusMinuten("10:30", 30)), "11:00");
    DatumZeit z = ZeitSYS("9:45");
    EXPECT_EQ(z.wHour, 9);
    EXPECT_EQ(z.wMinute, 45);
    EXPECT_EQ(ZeitText(PlusMinutenST(z, 15)), "10:00");
}

TEST(Datum, PlatzhalterFuerFaelligkeitsdatum) {
    EXPECT_EQ(ReplaceVariabelInText("Zahlbar bis {R_DATUM+14} ohne Abzug.", "20.02.2015"),
              "Zahlbar bis 06.03.2015 ohne Abzug.");
    EXPECT_EQ(ReplaceVariabelInText("Bitte {ANDERES} beachten", "20.02.2015"), "Bitte {ANDERES} beachten");
    EXPECT_EQ(ReplaceVariabelInText("Ohne Platzhalter", "20.02.2015"), "Ohne Platzhalter");
    // Only the first placeholder is replaced.
    EXPECT_EQ(ReplaceVariabelInText("{R_DATUM+1} und {R_DATUM+2}", "31.12.2015"), "01.01.2016 und {R_DATUM+2}");
}

class DatumUhr : public test::Umgebung {};

TEST_F(DatumUhr, HeuteUndZeitAusDerProgrammuhr) {
    // Sets the program clock so today's date is known to the checks below.
    UhrStellen(2015, 3, 5, 9, 30);
    EXPECT_EQ(HeuteText(), "05.03.2015");
    EXPECT_EQ(SortDatumText(HeuteLokal()), "20150305");
    // The date comes from the program clock and only the time from the text.
    const auto z = ZeitSYSWA("14:05:33");
    EXPECT_EQ(DatumText(z), "05.03.2015");
    EXPECT_EQ(z.wHour, 14);
    EXPECT_EQ(z.wMinute, 5);
    EXPECT_EQ(z.wSecond, 33);
    EXPECT_EQ(z.wMilliseconds, 1);
    EXPECT_EQ(ZeitSYSWA("14:05").wSecond, 0);
    EXPECT_EQ(SortDatum("5.3.2015"), "20150305");
}

// Only four-digit years are accepted. On success the text is rewritten to padded TT.MM.JJJJ; on
// any error it stays as typed, as the loop's second check requires. Allowing empty input changes
// only the result for blank text, so an impossible date is still rejected.
TEST(Datum, EingabeNurEchteDatenInDerFormTTMMJJJJ) {
    struct Fall {
        std::string ein;
        bool leerErlaubt;
        DatumFehler fehler;
        std::string aus; // the text after reading (only checked when accepted)
    } faelle[] = {
        {"05.03.2025", false, DatumFehler::Keiner, "05.03.2025"},
        {" 5.3.2025 ", false, DatumFehler::Keiner, "05.03.2025"},
        {"05032025", false, DatumFehler::Keiner, "05.03.2025"},
        {"29.02.2024", false, DatumFehler::Keiner, "29.02.2024"},
        {"31.12.1900", false, DatumFehler::Keiner, "31.12.1900"},
        {"", true, DatumFehler::Keiner, ""},
        {"   ", true, DatumFehler::Keiner, ""},
        {"", false, DatumFehler::Leer, ""},
        {"32.13.2025", false, DatumFehler::GibtEsNicht, ""},
        {"29.02.2025", true, DatumFehler::GibtEsNicht, ""},
        {"31.04.2026", false, DatumFehler::GibtEsNicht, ""},
        {"29.02.1900", false, DatumFehler::GibtEsNicht, ""},
        {"00.01.2025", false, DatumFehler::GibtEsNicht, ""},
        {"1.1.25", false, DatumFehler::Form, ""},
        {"05.03.205", false, DatumFehler::Form, ""},
        {"05.03.20255", false, DatumFehler::Form, ""},
        {"heute", true, DatumFehler::Form, ""},
        {"05-03-2025", false, DatumFehler::Form, ""},
        {"5.3", false, DatumFehler::Form, ""},
        {"+5.3.2025", false, DatumFehler::Form, ""},
        {"05.03.0202", false, DatumFehler::VorNeunzehnhundert, ""},
    };
    for (const auto &f : faelle) {
        std::string t = f.ein;
        EXPECT_EQ(DatumEingabeLesen(t, f.leerErlaubt), f.fehler) << "'" << f.ein << "'";
        EXPECT_EQ(t, f.fehler == DatumFehler::Keiner ? f.aus : f.ein) << "'" << f.ein << "'";
    }
}

// Each error kind has its own message naming the field and quoting the input; the empty-input
// message quotes nothing, and no error gives no text.
TEST(Datum, FehlerTextNenntFeldUndEingabe) {
    EXPECT_EQ(
        DatumFehlerText(DatumFehler::GibtEsNicht, "Datum", "32.13.2025"),
        "Das Datum \"32.13.2025\" im Feld \"Datum\" gibt es nicht.\nBitte geben Sie ein Datum in der Form "
        "TT.MM.JJJJ ein, das es im Kalender gibt.");
    EXPECT_EQ(DatumFehlerText(DatumFehler::Form, "Erstkontakt", "1.1.25"),
              "Die Eingabe \"1.1.25\" im Feld \"Erstkontakt\" ist kein Datum in der Form TT.MM.JJJJ.\nBitte "
              "geben Sie "
              "das Datum in dieser Form ein, z. B. 05.03.2025.");
    EXPECT_EQ(DatumFehlerText(DatumFehler::Leer, "Datum", ""),
              "Bitte geben Sie im Feld \"Datum\" ein Datum in der Form TT.MM.JJJJ ein.");
    EXPECT_EQ(
        DatumFehlerText(DatumFehler::VorNeunzehnhundert, "Aktion bis", "01.01.0202"),
        "Das Datum \"01.01.0202\" im Feld \"Aktion bis\" liegt vor dem Jahr 1900.\nBitte prüfen Sie das Jahr "
        "und geben Sie das Datum in der Form TT.MM.JJJJ ein.");
    EXPECT_EQ(DatumFehlerText(DatumFehler::Keiner, "Datum", "05.03.2025"), "");
}
