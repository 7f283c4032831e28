// The totals of a document and the money rounding every amount of documents, payments and the
// cash book goes through.
#pragma once

#include <string>

namespace lumora {

// The totals of a document; the editor keeps them as texts and stores them in the tblRechnung
// columns of the same names.
struct GESWERT {
    double Lohnkosten = 0.0;
    double Material = 0.0;
    double DL_Posten = 0.0;
    double AT_Steuer = 0.0;
    double MwSt1 = 0.0;
    double MwSt2 = 0.0;
    double MwSt3 = 0.0;
    double Netto = 0.0;
    double Brutto = 0.0;
    double Rabat = 0.0;
};

// Rounds to cents in two half-away-from-zero stages, first to thousandths and then to
// hundredths, with single-precision intermediates: 1.2349 -> 1.235 -> 1.24. The single-precision
// steps absorb the representation error of amounts like 0.285. Where single precision can no
// longer hold an amount to the thousandth (|x| >= 16777.216) the same two stages run on whole
// thousandths in double precision, so large amounts never lose a cent.
double Round(double x);

// An amount in whole cents, for sums and comparisons of stored amounts ("119.00" and 119 are
// the same 11900).
long long Cent(double betrag);

// The stored form of an amount: Round, then "%.2f"; a rounded zero is "0.00", never "-0.00".
std::string GeldText(double betrag);

// A net price plus VAT at satz percent, rounded once to the cent (half away from zero) on the
// exact product: 25.13 at 19 % is 29.90. Net and rate are taken to four and two decimals, the
// product is formed in whole units of those, so no intermediate rounding can add a cent (Round's
// step through the thousandths would take 29.9047 to 29.905 and then to 29.91).
double BruttoAusNetto(double netto, double satz);

// Rounds to multiples of 0.05, half away from zero (Swiss totals).
double Round005(double x);

} // namespace lumora
