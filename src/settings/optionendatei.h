// The byte layout of "Optionen.dat": a fixed 13900-byte record, little-endian, text in
// Windows-1252, and the codec between those bytes and the EINSTELLUNGEN record.
#pragma once

#include "settings/einstellungen.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lumora {

constexpr std::size_t OPTIONEN_GROESSE = 13900;

// One field of the file: its name, where it starts, how many bytes it takes, and the member of
// the record it maps to. Text fields are NUL-terminated in the file, so they hold at most
// groesse - 1 characters.
struct OptionenFeld {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
    std::variant<std::string EINSTELLUNGEN::*, int EINSTELLUNGEN::*, std::uint32_t EINSTELLUNGEN::*,
                 LOGFONTA EINSTELLUNGEN::*, CHOOSEFONTA EINSTELLUNGEN::*>
        feld;
};

// Every field in stored order.
std::span<const OptionenFeld> OptionenFelder();

// The field of that name, or nullptr.
const OptionenFeld* OptionenFeldSuchen(std::string_view name);

// The number of characters a text field can hold in the file (its size less the NUL); 0 for an
// unknown name or a field that is not text.
std::size_t OptionenTextLaenge(std::string_view name);

// The 13900 bytes of the record. Texts are converted to Windows-1252 (characters without a
// Windows-1252 form become '?') and cut to their field; unused bytes are zero.
std::string EinstellungenKodieren(const EINSTELLUNGEN& e);

// Reads the record from the bytes; a shorter input reads as if the missing bytes were zero,
// bytes beyond the record are ignored.
EINSTELLUNGEN EinstellungenDekodieren(std::string_view bytes);

// The 60-byte forms of the font description and the font dialog record at offset o of a
// record's bytes, shared by every record file that stores a font. bytes must hold o + 60.
void SchriftbeschreibungSchreiben(std::string& bytes, std::size_t o, const LOGFONTA& lf);
LOGFONTA SchriftbeschreibungLesen(std::string_view bytes, std::size_t o);
void SchriftdialogSchreiben(std::string& bytes, std::size_t o, const CHOOSEFONTA& cf);
CHOOSEFONTA SchriftdialogLesen(std::string_view bytes, std::size_t o);

} // namespace lumora
