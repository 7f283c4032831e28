// The document editor: a new, edited or continued document with its header, its position input
// form and its position list, the rules behind every command of the editor window, and the save.
// The window binds its inputs to a VorgangsEditor and calls these functions.
#pragma once

#include "customers/kunde.h"
#include "documents/position.h"
#include "documents/vorgang.h"

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

struct VorgangsEditor {
    int modus = VORGANG_NEU;
    // The document as the form shows it: header texts, Zahlung with a decimal comma, the
    // positions of the grid.
    Vorgang v;
    KundeForm kunde;
    // The kinds offered for this address, and the accounts offered for the payment kind.
    std::vector<std::string> arten;
    std::vector<std::string> konten;
    // The position input form, and the grid row being changed (-1: none).
    PositionsEingabe eingabe;
    int aenderungsZeile = -1;
    // "Bezahlt am" is ticked: payment amount and date are entered.
    bool bezahlt = false;
    // The totals shown ("%.2f").
    GESWERT summen{};
    std::string titel;
};

// Builds the editor for the address id_k in the mode: a new document (kind by the address kind,
// payment kind from the settings, status "nicht begonnen", account, footer text and number
// proposal), the document id_r to be edited, or a new one continuing id_r's positions. Shows
// the refusal and returns false when the address or document cannot be had.
bool VorgangsEditorOeffnen(VorgangsEditor& e, int modus, int id_k, int id_r = 0);

// The cash or bank accounts offered for a payment kind: the cash account for cash, else the two
// bank accounts.
std::vector<std::string> KontenFuerZahlungsweise(const std::string& zahlungsweise);
// The account a new document proposes: the address's own number for purchase orders and credit
// notes, the cash account for a cash invoice, else the bank account.
std::string KontoVorschlag(const std::string& art, const std::string& zahlungsweise, const std::string& kundenNr);
// The footer text of a kind and payment kind, with the reverse-charge sentence for an address
// with a VAT id and the date placeholders of the document date replaced.
std::string SetVorgangText(const std::string& art, const std::string& zahlungsweise, const std::string& uid,
                           const std::string& datum);

// The kind, payment kind or date was changed: accounts, footer text and (for a new document)
// number follow.
void EditorArtGewechselt(VorgangsEditor& e);

// The article into the input form, with the address's price group, discount and VAT setting.
// False when the article does not exist.
bool EditorArtikelSetzen(VorgangsEditor& e, int id_a);
// The article with this EAN (or number) into the form with the quantity (the barcode entry);
// shows the message and returns false when none matches.
bool EditorArtikelDurchEAN(VorgangsEditor& e, const std::string& ean, const std::string& menge);

// The article whose number was typed into the form while its description is still empty; false
// (nothing changed, no message: the position may be a free one) when none has that number.
bool EditorArtikelDurchNummer(VorgangsEditor& e);

// The VAT rates the position form offers: the three rates of the settings, with a comma.
std::vector<std::string> PositionsSaetze();
// The position kind was changed: layout kinds take no price or quantity (the kind rule of the
// article file), the rate shown with a comma.
void EditorPositionsArtGewechselt(VorgangsEditor& e);

// The paid mark ticked or unticked, on the page or in the editor: ticked proposes the whole
// gross amount (or what was paid, when more) paid on the date given or today; unticked takes the
// payment back. Amount with a comma.
struct ZahlungsMarke {
    std::string zahlung, datum;
};
ZahlungsMarke BezahltMarkeSetzen(bool bezahlt, const std::string& brutto, const std::string& zahlung,
                                 const std::string& datum);

// "Vorgang fortführen": a document chosen in the list, and the right to create one.
bool VorgangFortfuehrenErlaubt(int id_r, int id_k);

// The article chosen in the picker's list (its key), or 0 with the message.
int ArtikelAuswahlGewaehlt(const ListGrid& liste);

// Takes the form into the grid (appended, or replacing the row being changed) and recomputes the
// totals. Returns the row, or -1 when the stock warning was answered with no or the form holds
// nothing to take.
int ArtikelUebernehmen(VorgangsEditor& e);
// Moves a row into the form for changing; false (with the message) without a row.
bool PositionAendern(VorgangsEditor& e, int zeile);
// Removes a row after the question; false when nothing was removed.
bool PositionLoeschen(VorgangsEditor& e, int zeile);
// Swaps a row with the one above (richtung -1) or below (+1); returns the row's new index, or
// -1 when it cannot move.
int PositionVerschieben(VorgangsEditor& e, int zeile, int richtung);
// Empties the input form.
void FelderLeeren(VorgangsEditor& e);
// Asks whether the article's last price for this address should be taken; true when taken.
bool LetzterPreis(VorgangsEditor& e);
// Appends every position of another document; returns how many.
int VorgaengePositionenUebernehmen(VorgangsEditor& e, int id_r);
// Recomputes the totals from the grid.
void EditorSummenBerechnen(VorgangsEditor& e);

// Saves the document (see VorgangSpeichern). Returns its key, or 0 when refused; the editor
// stays open then.
int EditorSpeichern(VorgangsEditor& e);
// Cancel asks "Wollen Sie die Änderungen verwerfen?"; true when the editor may close.
bool EditorVerwerfen();

// The document page as a record window: the shown address's documents (MyProg.Kundennr), the
// document rights, deletion through VorgangLoeschen.
struct DatensatzModul;
const DatensatzModul& VorgangModul();

// The article picker of the editor: the fields it filters by, the values of one field, the
// articles of a value. The last field and value are kept while the program runs.
extern const std::vector<std::string> ARTIKEL_AUSWAHL_FELDER; // Art, Gruppe, Hersteller, Lieferant
std::vector<std::string> ArtikelAuswahlWerte(const std::string& feld);
struct ArtikelAuswahlZustand {
    std::string feld = "Art", wert;
};
ArtikelAuswahlZustand& LetzteArtikelAuswahl();

} // namespace lumora
