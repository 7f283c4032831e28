/*
 * Answers what a document kind implies by testing the kind text for substrings, and holds the
 * fixed choice lists of the forms. VorgangsKreisVon maps a kind to its number range, and
 * KreisArtenBedingung turns that range into the SQL condition on Art that selects every kind
 * counted in it, cancellations included. LagerwirkungVon, StornoArtVon and FolgeArtVon give a
 * kind's stock effect, its cancellation kind and its continuation kind. No state is shared beyond
 * the constant lists.
 */
#include "documents/vorgangsarten.h"

#include "base/textformen.h"

namespace lumora {

const std::vector<std::string> VORGANGSARTEN = {"Rechnung",     "Angebot",  "Auftragsbestätigung",
                                                "Kostenvoranschlag", "Gutschrift", "Lieferschein",
                                                "Bestellung",   "STORNO-RE", "STORNO-GU"};
const std::vector<std::string> ZAHLUNGSWEISEN = {"Bar",        "Rechnung",   "PayPal",  "EC-Karte",
                                                 "Kreditkarte", "Vorkasse",   "Bankeinzug", "Nachnahme",
                                                 "Sofortüberweisung", "Moneybookers", "Scheck"};
const std::vector<std::string> VORGANGS_STATUS = {"nicht begonnen", "in Bearbeitung", "abgeschlossen"};
const std::vector<std::string> POSITIONSARTEN = {"Material", "Lohn",          "Text",         "Sonstiges",
                                                 "Titel",    "Zwischensumme", "Seitenwechsel"};
const std::vector<std::string> POSITIONS_EINHEITEN = {"St", "AW",  "AE",  "lt", "m",   "cm",
                                                      "mm", "m^2", "m^3", "kg", "min", "gr"};

// The supplier test comes first, so an address kind containing both "Lieferant" and "Interessent"
// gets only "Bestellung". Every other address gets the six sales kinds, and the preselection is
// always the first entry.
std::vector<std::string> VorgangsArtenFuerAdresse(const std::string& adressArt, std::size_t* vorauswahl) {
    if (vorauswahl)
        *vorauswahl = 0;
    if (Enthaelt(adressArt, "Lieferant"))
        return {"Bestellung"};
    if (Enthaelt(adressArt, "Interessent"))
        return {"Angebot", "Kostenvoranschlag"};
    return {"Rechnung", "Angebot", "Kostenvoranschlag", "Auftragsbestätigung", "Gutschrift", "Lieferschein"};
}

std::string VorgangsKreisVon(const std::string& art) {
    // A later match replaces an earlier one, as the SQL function ARTKURZEN does.
    std::string kreis;
    // Example: "Gutschrift-Rechnung" first gets "Rechnung", then "Gutschrift", because the credit
    // note test runs last. "STORNO-RE" matches no test and stays empty.
    if (Enthaelt(art, "Rechnung"))
        kreis = "Rechnung";
    if (Enthaelt(art, "Angebot") || Enthaelt(art, "Kostenvoranschlag"))
        kreis = "Angebot";
    if (Enthaelt(art, "Auftragsbestätigung"))
        kreis = "Auftragsbestätigung";
    if (Enthaelt(art, "Lieferschein") || Enthaelt(art, "Rücklieferschein") || Enthaelt(art, "Preisanfrage"))
        kreis = "Lieferschein";
    if (Enthaelt(art, "Bestellung") || Enthaelt(art, "Warenzugang"))
        kreis = "Bestellung";
    if (Enthaelt(art, "Gutschrift"))
        kreis = "Gutschrift";
    return kreis;
}

std::string KreisArtenBedingung(const std::string& kreis) {
    // LIKE '%Rechnung' matches kinds ending in the word, such as "Interne-Rechnung", while the
    // cancelled kind is named exactly. An unknown range gives "(0)", which no row meets, so its
    // maximum counts nothing.
    if (kreis == "Rechnung")
        return "(Art LIKE '%Rechnung' OR Art == 'STORNO-RE')";
    if (kreis == "Gutschrift")
        return "(Art LIKE '%Gutschrift' OR Art == 'STORNO-GU')";
    if (kreis == "Angebot")
        return "(Art LIKE '%Angebot' OR Art == 'Kostenvoranschlag')";
    if (kreis == "Lieferschein")
        return "(Art LIKE '%Lieferschein' OR Art == 'Preisanfrage')";
    if (kreis == "Bestellung")
        return "(Art LIKE '%Bestellung' OR Art == 'Warenzugang')";
    if (kreis == "Auftragsbestätigung")
        return "(Art LIKE '%Auftragsbestätigung')";
    return "(0)";
}

Lagerwirkung LagerwirkungVon(const std::string& art) {
    // The tests run in order, so a kind containing both "Rechnung" and "Gutschrift" counts as a
    // sale. The cancelled kinds fall through to Keine.
    if (Enthaelt(art, "Rechnung"))
        return Lagerwirkung::Verkauf;
    if (Enthaelt(art, "Gutschrift"))
        return Lagerwirkung::Rueckgabe;
    if (Enthaelt(art, "Warenzugang"))
        return Lagerwirkung::Zugang;
    return Lagerwirkung::Keine;
}

std::string StornoArtVon(const std::string& art) {
    // A cancellation is never cancelled again. "Gutschrift" is tested before "Rechnung", so a kind
    // containing both becomes "STORNO-GU".
    if (IstStorno(art))
        return {};
    if (Enthaelt(art, "Gutschrift"))
        return "STORNO-GU";
    if (Enthaelt(art, "Rechnung"))
        return "STORNO-RE";
    return {};
}

std::string FolgeArtVon(const std::string& art) {
    struct Folge {
        const char* art;
        const char* folge;
    };
    static const Folge folgen[] = {{"Angebot", "Auftragsbestätigung"},
                                   {"Kostenvoranschlag", "Auftragsbestätigung"},
                                   {"Auftragsbestätigung", "Lieferschein"},
                                   {"Lieferschein", "Rechnung"},
                                   {"STORNO-RE", "Rechnung"},
                                   {"STORNO-GU", "Gutschrift"}};
    // The match is exact, so "Interne-Rechnung" continues as itself. A cancelled invoice continues
    // as a new "Rechnung".
    for (const Folge& f : folgen)
        if (art == f.art)
            return f.folge;
    return art;
}

bool IstStorno(const std::string& art) { return Enthaelt(art, "STORNO"); }

bool IstBuchungsbeleg(const std::string& art) {
    return Enthaelt(art, "Rechnung") || Enthaelt(art, "Gutschrift") || IstStorno(art);
}

bool PreisPosition(const std::string& positionsArt) {
    // Priced kinds match by substring, layout kinds only exactly. An empty or unknown kind is
    // neither.
    return Enthaelt(positionsArt, "Material") || Enthaelt(positionsArt, "Lohn") || Enthaelt(positionsArt, "Sonstiges");
}

bool LayoutPosition(const std::string& positionsArt) {
    return positionsArt == "Text" || positionsArt == "Titel" || positionsArt == "Zwischensumme" ||
           positionsArt == "Seitenwechsel";
}

} // namespace lumora
