// Conversions between UTF-8 (everything inside the program) and Windows-1252 (the fixed-layout
// record files and DATEV files).
#pragma once

#include <string>
#include <string_view>

namespace lumora {

bool IstUtf8(std::string_view bytes);
std::string Cp1252ZuUtf8(std::string_view bytes);
// Characters without a Windows-1252 form become '?'.
std::string Utf8ZuCp1252(std::string_view text);
// Import files: UTF-8 as they are, otherwise read as Windows-1252.
std::string ImportText(std::string_view bytes);
// Number of characters of a UTF-8 text.
std::size_t Utf8Laenge(std::string_view text);
// Cuts a UTF-8 text to at most n bytes without splitting a character.
std::string Utf8Kuerzen(std::string_view text, std::size_t n);

// Lower case for A-Z and Ä, Ö, Ü in UTF-8 text; ß and everything else stay. In place.
std::string& ZEP_tolower(std::string& str);

} // namespace lumora
