// Every number range of the program in one place: which settings fields hold a range's prefix,
// template (its length is the width of a number) and last number taken. The modules that number
// records (addresses, documents, cash vouchers, later dunning letters and vouchers) take their
// range from here; the settings in memory are the source.
#pragma once

#include <optional>
#include <string>

namespace lumora {

enum class Kreis {
    Kunde,
    Lieferant,
    Interessent,
    Rechnung,
    Angebot,
    Auftragsbestaetigung,
    Gutschrift,
    Lieferschein,
    Bestellung,
    Mahnung,
    Brief,
    Kassenbeleg,
};

// The fields of one range in Einstellungen; a range without a prefix or template has nullptr
// there (cash vouchers have only their last number).
struct Nummernkreis {
    std::string* praefix = nullptr;
    std::string* vorlage = nullptr;
    std::string* aktuell = nullptr;
};

Nummernkreis NummernkreisVon(Kreis kreis);

// The range of an address kind: "Kunde", "Lieferant", everything else numbers as prospect.
Kreis AdressKreis(const std::string& art);

// The range of a numbering kind as the document numbering names it ("Rechnung", "Angebot",
// "Auftragsbestätigung", "Lieferschein", "Bestellung", "Gutschrift"); nothing for other texts.
std::optional<Kreis> VorgangsKreis(const std::string& kurzart);

} // namespace lumora
