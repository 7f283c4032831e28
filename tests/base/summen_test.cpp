// The money rounding of documents, payments and the cash book.
#include "base/summen.h"
#include "base/textformen.h"

#include <gtest/gtest.h>

using namespace lumora;

TEST(Round, ZweiStufenHalbVonNullWeg) {
    struct Fall {
        double x;
        const char* erwartet;
    } faelle[] = {
        {1.2349, "1.24"},   {1.2344, "1.23"},   {0.285, "0.29"},    {2.675, "2.68"},   {1.005, "1.01"},
        {-1.2349, "-1.24"}, {-0.285, "-0.29"},  {0.0, "0.00"},      {19.0 * 0.05 * 2 / 100.0, "0.02"},
        {16777.215, "16777.22"},
        // Two stages: a half thousandth reaches the cent (one stage would give 0.00).
        {0.0045, "0.01"},   {-0.0045, "-0.01"}, {1.0044, "1.00"},   {3 * 0.335, "1.01"},
        // Beyond the reach of single precision no cent is lost.
        {16777.216, "16777.22"}, {199999.995, "200000.00"}, {123456.785, "123456.79"}, {1234567.894, "1234567.89"},
        {-250000.125, "-250000.13"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Fixed(Round(f.x), 2), f.erwartet) << Fixed(f.x, 6);
}

TEST(Round, FuenfRappen) {
    EXPECT_EQ(Fixed(Round005(10.02), 2), "10.00");
    EXPECT_EQ(Fixed(Round005(1.93), 2), "1.95");
    EXPECT_EQ(Fixed(Round005(-1.93), 2), "-1.95");
}

TEST(BruttoAusNetto, EinmalGerundetAufDasGenaueProdukt) {
    struct Fall {
        double netto, satz, brutto;
    } faelle[] = {
        {25.13, 19.0, 29.90},  // 29.9047: Round would step through 29.905 to 29.91
        {12.346, 19.0, 14.69}, // a price with three decimals
        {0.5, 19.0, 0.60},     // 0.595: the half cent goes up
        {10.0, 7.0, 10.70},    {4.2, 0.0, 4.20},   {-25.13, 19.0, -29.90},
        {99999.99, 19.0, 118999.99}, // 118999.9881
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Cent(BruttoAusNetto(f.netto, f.satz)), Cent(f.brutto)) << f.netto << " " << f.satz;
}
