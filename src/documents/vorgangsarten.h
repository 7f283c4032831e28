// What a document's kind implies: its number range, its stock effect, whether and into what it
// is cancelled, which kinds an address may receive, and the fixed choice lists of the document
// forms. The document page and the editor both ask these; kind tests are substring tests, so
// "Interne-Rechnung" counts as "Rechnung" and "Rücklieferschein" as "Lieferschein".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lumora {

// The kinds of the document list's kind field, in its order.
extern const std::vector<std::string> VORGANGSARTEN;
// The payment kinds offered (the instalment kind "Ratenzahlung" is set only by its command).
extern const std::vector<std::string> ZAHLUNGSWEISEN;
extern const std::vector<std::string> VORGANGS_STATUS; // "nicht begonnen", "in Bearbeitung", "abgeschlossen"
extern const std::vector<std::string> POSITIONSARTEN;  // "Material" … "Seitenwechsel"
// The fixed units of a position; the article file's own units follow them in the form.
extern const std::vector<std::string> POSITIONS_EINHEITEN;

// The kinds a new document for an address of this kind may take (customer, supplier, prospect),
// and which is preselected.
std::vector<std::string> VorgangsArtenFuerAdresse(const std::string& adressArt, std::size_t* vorauswahl = nullptr);

// The number range of a kind ("Rechnung", "Angebot", "Auftragsbestätigung", "Lieferschein",
// "Bestellung", "Gutschrift"), empty for kinds without one (the cancelled kinds).
std::string VorgangsKreisVon(const std::string& art);
// The kinds a range's maximum counts: every kind numbered from it, the cancelled ones included.
// An SQL condition on tblRechnung.Art.
std::string KreisArtenBedingung(const std::string& kreis);

enum class Lagerwirkung {
    Keine,
    Verkauf,  // invoices: sold up, stock down
    Rueckgabe, // credit notes: sold down, stock up
    Zugang,   // goods received: stock up
};
Lagerwirkung LagerwirkungVon(const std::string& art);

// The kind a cancellation turns this kind into ("STORNO-RE", "STORNO-GU"); empty when the kind
// cannot be cancelled.
std::string StornoArtVon(const std::string& art);
// The kind a document is usually continued into (quote → order confirmation → delivery note →
// invoice); the editor preselects it when the address may receive it. Other kinds continue as
// themselves.
std::string FolgeArtVon(const std::string& art);
bool IstStorno(const std::string& art);
// Invoices and credit notes: their numbers go to the tax office, so they are guarded and never
// deleted (a cancelled one stays as its cancellation).
bool IstBuchungsbeleg(const std::string& art);

// Priced position kinds ("Material", "Lohn", "Sonstiges") add to the totals; layout kinds
// ("Text", "Titel", "Zwischensumme", "Seitenwechsel") carry no amounts.
bool PreisPosition(const std::string& positionsArt);
bool LayoutPosition(const std::string& positionsArt);

} // namespace lumora
