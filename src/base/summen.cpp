/*
 * Money rounding and conversion: two-stage cent rounding, Swiss 0.05 rounding, whole cents, and
 * gross-from-net worked out by integer arithmetic.
 */
#include "base/summen.h"

#include "base/textformen.h"

#include <cmath>

namespace lumora {

namespace {

// Truncates toward zero after adding one half away from zero.
float halbWeg(float t) { return std::trunc(t < 0.0f ? t - 0.5f : t + 0.5f); }

// Below this |x|, 1000*x stays under 2^24, where float holds every integer exactly.
constexpr double kEinfacheGrenze = 16777216.0 / 1000.0; // 2^24 thousandths

} // namespace

double Round(double x) {
    if (!std::isfinite(x))
        return x;
    if (std::fabs(x) < kEinfacheGrenze) {
        const float a = halbWeg(static_cast<float>(1000.0 * x));
        const double b = static_cast<double>(a) / 1000.0;
        const float c = halbWeg(static_cast<float>(100.0 * b));
        return static_cast<double>(c) / 100.0;
    }
    // Whole thousandths first, then hundredths by integer arithmetic on them.
    const double tausendstel = std::round(1000.0 * x);
    // Rounds half away from zero on whole thousandths. 20000125 thousandths give
    // floor(20000130/10) = 2000013, so 20000.125 becomes 20000.13.
    const double hundertstel = tausendstel < 0.0 ? -std::floor((-tausendstel + 5.0) / 10.0)
                                                 : std::floor((tausendstel + 5.0) / 10.0);
    return hundertstel / 100.0;
}

double Round005(double x) { return std::round(20.0 * x) / 20.0; }

std::string GeldText(double betrag) {
    const double r = Round(betrag);
    // Round can return -0.0, which compares equal to 0.0 and is replaced here so it prints without
    // a sign.
    return Fixed(r == 0.0 ? 0.0 : r, 2);
}

long long Cent(double betrag) { return std::llround(betrag * 100.0); }

double BruttoAusNetto(double netto, double satz) {
    const long long netto4 = std::llround(netto * 10000.0);    // ten-thousandths
    const long long faktor = 10000 + std::llround(satz * 100.0); // 1 + rate, in ten-thousandths
    const long long produkt = netto4 * faktor;                   // units of 1e-8
    const long long halb = produkt < 0 ? -500000 : 500000;
    // Integer division truncates toward zero, so adding a signed half rounds away from zero.
    // 2990470000 + 500000 divided by 1000000 gives 2990, which is 29.90.
    return static_cast<double>((produkt + halb) / 1000000) / 100.0;
}

} // namespace lumora
