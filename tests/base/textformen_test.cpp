/*
 * Checks the conversions between typed input, stored amounts and displayed or printed amounts,
 * which store a point and show a comma, together with the string helpers beneath them. Most cases
 * are data tables run through each function, with the input streamed on failure so the failing row
 * is named. Several cases fix behaviour that a change could alter unnoticed: replacement of only
 * the first character, search that restarts from the start, formatting that ignores the locale,
 * and no extra rounding of binary values in Fixed.
 */
#include "base/textformen.h"

#include <gtest/gtest.h>

using namespace lumora;

// Input may use either separator; the stored form always has a point and two decimals.
TEST(Textformen, EingabeMitKommaOderPunktWirdGespeichertUndAngezeigt) {
    EXPECT_EQ(EingabeZuBetrag("12,5"), "12.50");
    EXPECT_EQ(EingabeZuBetrag("12.5"), "12.50");
    EXPECT_EQ(BetragZuAnzeige("12.50"), "12,50");
    // Grouping is not recognised on input: 1.234,50 -> 1.234.50 -> 1.234 -> 1.23
    EXPECT_EQ(EingabeZuBetrag("1.234,50"), "1.23");
    // Letters read as 0; reading stops at the first non-number character.
    EXPECT_EQ(EingabeZuBetrag("abc"), "0.00");
    // Leading spaces are skipped and the unit after the number ends the reading, giving 7.25.
    EXPECT_EQ(EingabeZuBetrag(" 7,25 EUR"), "7.25");
    EXPECT_EQ(EingabeZuBetrag(""), "0.00");
    EXPECT_EQ(EingabeZuBetrag("-3,1"), "-3.10");
}

// Each helper replaces only the first matching character, so 1,2,3 becomes 1.2,3, and an empty
// string stays empty.
TEST(Textformen, ErsetzenBetrifftNurDasErsteZeichen) {
    struct Fall {
        std::string ein, koma, punkt, doppel;
    } faelle[] = {
        {"1,2,3", "1.2,3", "1,2,3", "1,2,3"},
        {"1.2.3", "1.2.3", "1,2.3", "1.2.3"},
        {"10:30:15", "10:30:15", "10:30:15", "10.30:15"},
        {"", "", "", ""},
    };
    for (const auto& f : faelle) {
        // Each helper gets its own copy, so changes made by one call cannot reach the next.
        std::string a = f.ein, b = f.ein, c = f.ein;
        EXPECT_EQ(KomaZuPunkt(a), f.koma) << f.ein;
        EXPECT_EQ(PunktZuKoma(b), f.punkt) << f.ein;
        EXPECT_EQ(DoppelpunktZuPunkt(c), f.doppel) << f.ein;
    }
}

// Swaps the two separators of the grouped point form to give the printed comma form; DruckBetrag
// rounds to cents first, so 999.999 becomes 1.000,00.
TEST(Textformen, TausendertrennzeichenImDruck) {
    struct Fall {
        std::string ein, aus;
    } faelle[] = {
        {"1,234.50", "1.234,50"},      {"1234.50", "1234,50"}, {"-1,234.50", "-1.234,50"},
        {"1,234,567.89", "1.234.567,89"}, {"0.05", "0,05"},      {"", ""},
    };
    for (const auto& f : faelle) {
        std::string s = f.ein;
        EXPECT_EQ(ThausenderTrennzeichen(s), f.aus) << f.ein;
    }
    EXPECT_EQ(DruckBetrag(1234.5), "1.234,50");
    EXPECT_EQ(DruckBetrag(-1234567.891), "-1.234.567,89");
    EXPECT_EQ(DruckBetrag(999.999), "1.000,00");
    EXPECT_EQ(DruckBetrag(0), "0,00");
    EXPECT_EQ(GruppiertFixed(1234567.5), "1,234,567.50");
}

TEST(Textformen, StrReplaceWiederholtVomAnfang) {
    std::string s = "a'b'c";
    // The returned position is just past the last replacement, here at the c.
    auto pos = StrReplace(s, "'", "´");
    EXPECT_EQ(s, "a´b´c");
    EXPECT_EQ(pos, s.find("c"));
    // Searching again from the start after each replacement collapses repetitions.
    std::string t = "aaaa";
    // aaaa becomes aaa, then aa, then a, because each pass starts again at the beginning.
    StrReplace(t, "aa", "a");
    EXPECT_EQ(t, "a");
    std::string u = "nichts";
    EXPECT_EQ(StrReplace(u, "x", "y"), std::string::npos);
    EXPECT_EQ(u, "nichts");
    // A replacement that contains the pattern must not loop forever.
    std::string v = "ab";
    // The test expects a single replacement here, giving aab.
    StrReplace(v, "a", "aa");
    EXPECT_EQ(v, "aab");
}

TEST(Textformen, FormatUndZahlenUnabhaengigVomGebietsschema) {
    // Fixed formats the binary value without first rounding it, so 2.675 gives 2.67.
    EXPECT_EQ(Fixed(2.675, 2), "2.67"); // binary value of 2.675 lies below
    EXPECT_EQ(Fixed(19, 2), "19.00");
    EXPECT_EQ(Fixed(1.23456, 3), "1.235");
    // AtoI reads the leading digits after any spaces and gives 0 when there are none.
    EXPECT_EQ(AtoI("42abc"), 42);
    EXPECT_EQ(AtoI("  -7"), -7);
    EXPECT_EQ(AtoI("x"), 0);
    EXPECT_DOUBLE_EQ(AtoF("3.5e2"), 350.0);
    // The printf-style precision pads 42 to four digits.
    EXPECT_EQ(Format("%s-%.4i", "RE", 42), "RE-0042");
}

// The list shows stored amounts with a comma and two decimals; empty or blank gives empty text,
// and other inputs are read as numbers and printed again, e.g. 12.345 as 12,35 and 007.50 as 7,50.
TEST(Textformen, ListenBetragMitKommaUndZweiStellen) {
    struct Fall {
        const char *gespeichert, *angezeigt;
    } faelle[] = {
        {"100.00", "100,00"},
        {"0.0", "0,00"},
        {"1234.5", "1234,50"},
        {"-5", "-5,00"},
        {"12,5", "12,50"},
        {"", ""},
        {" ", ""},
        // Stored forms taken as they are, and near misses that must be printed again.
        {"0.05", "0,05"},
        {"-1234.56", "-1234,56"},
        {"007.50", "7,50"},
        {"-0.00", "-0,00"},
        {"12.345", "12,35"},
        {".50", "0,50"},
        {"1e2.00", "100,00"},
    };
    // One buffer is reused for every case, so the buffer form must not carry text over from an
    // earlier call.
    std::string puffer;
    for (const auto &f : faelle) {
        EXPECT_EQ(ListenBetrag(f.gespeichert), f.angezeigt) << f.gespeichert;
        // The row builder's form gives the same text.
        EXPECT_EQ(ListenBetragIn(f.gespeichert, puffer), f.angezeigt) << f.gespeichert;
    }
}
