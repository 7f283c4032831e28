// Small files read and written whole: the fixed-layout record files of the settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// The whole file as bytes; nothing when it cannot be opened or read.
std::optional<std::string> DateiLesen(const std::string& pfad);

// Writes the bytes under a name beside the file and renames that over it at the end, so a failed
// write keeps the old file. Returns false when the file could not be written.
bool DateiErsetzen(const std::string& pfad, std::string_view bytes);

} // namespace lumora
