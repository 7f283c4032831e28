// A small reader of the export files for the tests: semicolon-separated fields, text in double
// quotes with doubled quotes inside, so the tests see what a spreadsheet program sees.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lumora::test {

inline std::string DateiLesen(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of a text split at the line end (CR LF or LF, as given).
inline std::vector<std::string> Zeilen(const std::string& text, const std::string& ende) {
    std::vector<std::string> zeilen;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto e = text.find(ende, pos);
        if (e == std::string::npos) {
            zeilen.push_back(text.substr(pos));
            break;
        }
        zeilen.push_back(text.substr(pos, e - pos));
        pos = e + ende.size();
    }
    return zeilen;
}

// The fields of one line; a quote inside a quoted field is doubled.
inline std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> felder(1);
    bool inText = false;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (inText) {
            if (c == '"' && i + 1 < zeile.size() && zeile[i + 1] == '"') {
                felder.back() += '"';
                ++i;
            } else if (c == '"') {
                inText = false;
            } else {
                felder.back() += c;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == ';') {
            felder.emplace_back();
        } else {
            felder.back() += c;
        }
    }
    return felder;
}

} // namespace lumora::test
