// The typed dates every date input must refuse, shared by the tests of each place that stores a
// date: impossible days and months, a 29 February outside a leap year, a two-digit year, a year
// typed with a digit missing, and text.
#pragma once

#include <string>
#include <vector>

namespace lumora::test {

inline const std::vector<std::string> kUnmoeglicheDaten = {
    "32.13.2025", "29.02.2025", "31.04.2026", "00.01.2025", "1.1.25", "05.03.205", "heute", "05-03-2025",
};

} // namespace lumora::test
