/*
 * Maps each kind of number range to pointers into the global settings record: its prefix, its
 * range and its current number. Callers therefore read and change the values in place, and the
 * changes persist only if the record is saved. Two helpers pick the kind: one from an address
 * type, one from a document type.
 */
#include "settings/nummernkreise.h"

#include "settings/einstellungen.h"

namespace lumora {

// Address ranges have no prefix (nullptr), and receipts have only a current number; a value
// outside the enum yields three null pointers.
Nummernkreis NummernkreisVon(Kreis kreis) {
    EINSTELLUNGEN& e = Einstellungen;
    switch (kreis) {
    case Kreis::Kunde: return {nullptr, &e.Kunde_Nummernkreis, &e.Kunde_Aktuell};
    case Kreis::Lieferant: return {nullptr, &e.Lieferant_Nummernkreis, &e.Lieferant_Aktuell};
    case Kreis::Interessent: return {nullptr, &e.Interesent_Nummernkreis, &e.Interesent_Aktuell};
    case Kreis::Rechnung: return {&e.RE_Prefix, &e.RE_Nummernkreis, &e.RE_Aktuell};
    case Kreis::Angebot: return {&e.AN_Prefix, &e.AN_Nummernkreis, &e.AN_Aktuell};
    case Kreis::Auftragsbestaetigung: return {&e.AB_Prefix, &e.AB_Nummernkreis, &e.AB_Aktuell};
    case Kreis::Gutschrift: return {&e.GU_Prefix, &e.GU_Nummernkreis, &e.GU_Aktuell};
    case Kreis::Lieferschein: return {&e.LI_Prefix, &e.LI_Nummernkreis, &e.LI_Aktuell};
    case Kreis::Bestellung: return {&e.BE_Prefix, &e.BE_Nummernkreis, &e.BE_Aktuell};
    case Kreis::Mahnung: return {&e.MA_Prefix, &e.MA_Nummernkreis, &e.MA_Aktuell};
    case Kreis::Brief: return {&e.BR_Prefix, &e.BR_Nummernkreis, &e.BR_Aktuell};
    case Kreis::Kassenbeleg: return {nullptr, nullptr, &e.BelegNr};
    }
    return {};
}

// This is a substring search, and "Kunde" is tested first, so any text without either word,
// including an empty one, yields Interessent.
Kreis AdressKreis(const std::string& art) {
    if (art.find("Kunde") != std::string::npos)
        return Kreis::Kunde;
    if (art.find("Lieferant") != std::string::npos)
        return Kreis::Lieferant;
    return Kreis::Interessent;
}

// Only exact matches count; dunning letters, letters and receipts, like any other text, give
// nullopt.
std::optional<Kreis> VorgangsKreis(const std::string& kurzart) {
    if (kurzart == "Rechnung")
        return Kreis::Rechnung;
    if (kurzart == "Angebot")
        return Kreis::Angebot;
    if (kurzart == "Auftragsbestätigung")
        return Kreis::Auftragsbestaetigung;
    if (kurzart == "Lieferschein")
        return Kreis::Lieferschein;
    if (kurzart == "Bestellung")
        return Kreis::Bestellung;
    if (kurzart == "Gutschrift")
        return Kreis::Gutschrift;
    return std::nullopt;
}

} // namespace lumora
