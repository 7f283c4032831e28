// The accounting settings of the DATEV export: the record KONTEN and its file "Fibu.dat", a fixed
// 872-byte record, little-endian, text in Windows-1252.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lumora {

struct KONTEN {
    std::string Lohn;        // revenue account of positions of kind "Lohn"
    std::string Material;    // revenue account of "Material"; counter account of cash postings
    std::string Sonstiges;   // revenue account of "Sonstiges"
    std::string Adress;      // target folder of the export
    std::string BeraterNr, BeraterName, MandantNr, DFV, Password, DiskettenNr, AbrechnungsNr;
    int AusgabenderKasse = 0; // 1: the cash-book expenses go into the export too
    std::string DebVon = "10000";
    std::string DebBis = "69999";
    std::string SKR = "SKR03";
    std::string KntLng = "4";
};

extern KONTEN Konten;
extern const char* const FIBU_DATEI; // "Fibu.dat" in the data directory

constexpr std::size_t FIBU_GROESSE = 872;

// One field of the file. Text fields are NUL-terminated, so they hold groesse - 1 characters.
struct FibuFeld {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
    std::variant<std::string KONTEN::*, int KONTEN::*> feld;
};

// Every field in stored order.
std::span<const FibuFeld> FibuFelder();

// The 872 bytes of the record: texts in Windows-1252 cut to their field, unused bytes zero.
std::string KontenKodieren(const KONTEN& k);
// The record from the bytes; a shorter input reads as if the missing bytes were zero.
KONTEN KontenDekodieren(std::string_view bytes);

// Reads the record into Konten; a missing or unreadable file leaves Konten unchanged (false).
bool OpenFibuFile(const std::string& pfad);
// Writes Konten whole; the file is written beside and renamed, so a failure keeps the old one.
bool SaveFibuFile(const std::string& pfad);
// Saves `Konten` to FIBU_DATEI; a failure is reported to the user. Returns whether it was saved.
bool FibuDateiSichern();

// The revenue account for a position kind: Lohn, Material or Sonstiges when art contains that
// word, otherwise a single blank.
std::string HoleDasKonto(const std::string& art);

// "Buchungen festschreiben": the record has no room for it, so it holds for the program's run.
extern bool FibuFestschreibung;

} // namespace lumora
