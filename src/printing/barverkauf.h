// The receipt printer of cash sales: its settings file "Barverkauf.dat" (one record of 932
// bytes) and the receipt of a document.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora {

struct EINST_BV {
    std::string ID_K, Kunde, Mitarbeiter, Drucker, Terminal, Anzahl;
    bool operator==(const EINST_BV&) const = default;
};

constexpr const char* BARVERKAUF_DATEI = "Barverkauf.dat";
constexpr std::size_t BARVERKAUF_GROESSE = 932;
extern const std::vector<std::string> BV_TERMINALS; // "Keine", "B+S Terminal"

// Reads the record; nothing when the file cannot be read whole.
std::optional<EINST_BV> BarverkaufLesen(const std::string& datei = BARVERKAUF_DATEI);
// Writes the record whole; false when the file cannot be written.
bool BarverkaufSchreiben(const EINST_BV& e, const std::string& datei = BARVERKAUF_DATEI);
// The settings as the dialog opens them: the file's, or the message and empty ones.
EINST_BV BarverkaufEinstellungenOeffnen();
// Stores the dialog's settings; the message when the file cannot be written.
bool BarverkaufEinstellungenSpeichern(const EINST_BV& e);
// The number of copies: "1" when empty or not positive.
int BonAnzahl(const EINST_BV& e);

// The receipt printer for printing a receipt: the file is read again when no printer is set;
// still none gives the message and nothing.
std::optional<EINST_BV> BondruckerPruefen(EINST_BV e);

// The lines of a document's receipt: company, document, positions with quantity and amount,
// totals and payment; each line's text and whether it is right-aligned amount text.
struct BonZeile {
    std::string links, rechts;
    bool fett = false;
};
std::vector<BonZeile> BonZeilen(int id_r);

} // namespace lumora
