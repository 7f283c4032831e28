// Sales documents (invoices, quotes, order confirmations, delivery notes, credit notes,
// purchase orders): the document record with its positions, loaded and saved whole, numbering,
// cancellation and deletion with their guard, the document lists and the commands of the
// document page. This module owns tblRechnung, tblPosition and tblVorgangsMaxNr.
#pragma once

#include "documents/position.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora {

class ListGrid;
struct DatumZeit;

// One document. Header amounts are in the stored form ("%.2f", decimal point); the positions in
// the grid form (decimal comma), in their stored order.
struct Vorgang {
    int ID_R = 0;
    int ID_K = 0;
    std::string Art, Nummer, Datum, Zahlungsweise, Bezeichnung, Gegenkonto, Status, Mitarbeiter, Monteur, Bezahlt,
        Bez_Datum, Zahlung, Rest, Rest_Skonto, KB_Konto, Netto, Brutto, AT_Steuer, MwSt1, MwSt2, DL_Posten, Rabatt,
        Lohnkosten, Material, Kopftext, Fusstext, Interne_Bermerkung, AuftragsNr, Mahnung1, Mahnung2, KundenNr, Kunde,
        Sort_Datum, Erstelltvom, Gedruckt, Feld2;
    std::vector<Position> positionen;
};

// Reads a document with its positions; nothing when it does not exist.
std::optional<Vorgang> VorgangLaden(int id_r);
// The positions of a document in the grid form, in ID_P order (AddAllPositionInList).
std::vector<Position> VorgangsPositionenLaden(int id_r);

// ---- Numbering ------------------------------------------------------------------------------

// The number proposed for a new document of this kind dated datum (dd.mm.yyyy): the prefix of
// the kind's settings (year forms "Jahr(4)", "Jahr(2)", "JahrMo" or a text, followed by "-"; the
// kind's short code when the prefix is empty) and the counter + 1 padded to the template width.
// Empty for a kind without a range or a template longer than 10.
std::string SetVorgangsnummer(const std::string& art, const std::string& datum);

// The prefix a number field gives a new document's number: everything before its last "-".
// Refuses (with the message) a field that is empty or has nothing before its "-", since the
// stored number would carry no prefix and could not be told from the next one.
std::optional<std::string> NummernPraefix(const std::string& nummernfeld);

// ---- Saving ---------------------------------------------------------------------------------

// What a save needs besides the document: the mode (0 new, 1 edit, 2 continue), the address
// (customer number, name, VAT setting) and the logged-in user.
enum VorgangsModus { VORGANG_NEU = 0, VORGANG_BEARBEITEN = 1, VORGANG_FORTFUEHREN = 2 };

// Saves the document whole in one exclusive transaction: for a new one the range maximum of its
// year, the insert with the number computed in SQL and the address block; for an edited one the
// year check, the update, and the stock effect of its stored positions reversed; then the
// positions with their stock bookings and stock movements and the customer's turnover. Nothing
// is written when any step fails. Afterwards the kind's counter goes to the settings, the
// address's last contact to today, and a cash document to the cash book. v.ID_R, v.Nummer and
// MyProg.Rechnungsnr receive the saved document. Returns the key, 0 when refused or failed
// (the message shown).
int VorgangSpeichern(Vorgang& v, int modus);

// The stored document as the cash book posts it (its address's current number and name, its
// stored positions); an empty record (ID_R 0) when the document does not exist.
struct KassenBeleg;
KassenBeleg KassenBelegLesen(int id_r);

// The cash book follows a saved document: a paid cash document is posted (with the note when
// only part is paid), any other document loses its postings.
void VorgangKassenbuchFolgen(const Vorgang& v);

// One payment as the receivables write it: the document, the payment date (dd.mm.yyyy), the
// amount of this payment and the amount paid before it as the payment dialog read it (stored
// forms), the new open amount (already rounded, never negative), whether the remainder is written
// off as cash discount, the payment kind and account, and a line for the internal note (an
// overpayment), empty for none.
struct VorgangZahlung {
    int ID_R = 0;
    std::string Datum, Betrag, BisherGezahlt, Rest, Zahlungsweise, KB_Konto, Bemerkung;
    bool Skonto = false;
};

// Writes a payment in one immediate transaction: Bezahlt "1", Bez_Datum, Zahlung (the amount paid
// before plus this one), Rest, Rest_SKonto, Zahlungsweise and KB_Konto of the document, the note
// line appended to its internal note, and the payment as a row of tblTeilzahlung. When the stored
// paid amount is no longer the one the dialog read (another workstation entered a payment), nothing
// is written and the message is shown. Returns 1 when written.
int VorgangZahlungSpeichern(const VorgangZahlung& z);

// Recomputes the address's turnover: its invoices (guarantee invoices by Feld2), not cancelled.
int KundenUmsatzberechnen(int id_k);

// ---- Guard, cancellation, deletion ----------------------------------------------------------

// Whether the document may undergo the action ("bearbeiten", "ändern", "löschen", "stornieren",
// "Zahlung"): 0 allowed, 1 refused after the message. Invoices and credit notes, and their
// cancellations, are never deleted.
int GetRechnunggedruckt(int id_r, const std::string& verb);

// Cancels an invoice or credit note: its kind becomes "STORNO-RE"/"STORNO-GU", closed; sold and
// stock quantities are reversed and its stock movements removed, in one transaction.
int GetPositionenbeiStorno(int id_r);

// Deletes a document with its positions; its cash bookings stay, detached from it. Stock is not
// touched. Returns 0 on success, else SQLite's code (already reported).
int DeleteRechnungRecord(int id_r);

// ---- Document page commands (each checks rights and shows every message itself) --------------

// New or continue for the address: right to create, an address exists, not blocked.
bool VorgangNeuErlaubt(int id_k);
// Edit: the guard, the paid mark, not blocked.
bool VorgangBearbeitenErlaubt(int id_r, int id_k);
// Delete with rights, guard and question; updates the turnover. Returns 1 when deleted.
int VorgangLoeschen(int id_r);
// Cancel with guard, kind check and question; updates the turnover. Returns 1 when cancelled.
int VorgangStornieren(int id_r);
// The page's own fields saved (payment, status, texts): guard, rights, the instalment note, the
// year check, the update and the cash book. Returns 1 when saved.
int VorgangSeiteSpeichern(Vorgang& v);
// Asks and sets the payment kind "Ratenzahlung". Returns 1 when changed.
int Ratenzahlung(int id_r);
// The material profit and the weight/volume messages.
void Materialgewinn(int id_r);
void GewichtMasse(int id_r);
// A closed document cannot move to another address (the message); true when it may.
bool VorgangUebertragbar(int id_r);
// Moves a document to another address: its address block is emptied. Returns 1 when moved (the
// success message shown).
int VorgangUebertragen(int id_r, int neuerKunde);

// ---- Lists ----------------------------------------------------------------------------------

// The document lists (the address's documents and the tree's selection): 14 columns with the
// status icon.
void VorgangsListeAnlegen(ListGrid& grid);
void AddAllVorgaengeInList(ListGrid& grid, int id_k);
// Reads one document again into the lists without moving their selection: in the list of the
// address id_k when it belongs to it (a new one at the top, one moved to another address leaves
// it), in the tree's list only when that shows it already; a document that is gone leaves both.
void AddEineRechnungInList(ListGrid& kunde, ListGrid* baum, int id_k, int id_r);
// The tree over all documents: its groups with their entries.
struct VorgangsBaumGruppe {
    std::string name;
    std::vector<std::string> eintraege;
};
std::vector<VorgangsBaumGruppe> VorgangsBaum();
// The statement behind one tree entry, for the day heute.
std::string VorgangsBaumAbfrage(const std::string& gruppe, const std::string& eintrag, const DatumZeit& heute);
void AddAllVorgaengeInListforTreeView(ListGrid& grid, const std::string& gruppe, const std::string& eintrag);

// Connects the document module to the article and customer modules: a deleted article's
// positions stay as text; an address's invoices are counted here, deleting an address deletes
// its documents with their positions, and a changed address or delivery address is written into
// its open documents. Called once at start.
void VorgangBeobachterAnmelden();

// The page "Gekaufte Artikel" of an address: the articles of its invoices.
void GekaufteArtikelListeAnlegen(ListGrid& grid);
void AddAllGekaufteArtikelInList(ListGrid& grid, int id_k);
// The articles of an address's invoices for the printed list and the export: article number,
// description, total quantity, last price, last date, newest first.
std::string GekaufteArtikelAbfrage(int id_k);

// The same articles for the printout: number, description, total quantity, last price, date.
struct GekaufterArtikel {
    std::string ArtikelNr, Bezeichnung, Abb_Einheit, VK1, Datum;
};
std::vector<GekaufterArtikel> GekaufteArtikelLesen(int id_k);

// The invoice and order books of a period (dd.mm.yyyy) for the list printout: the completed
// documents of the book's kind, for the open-item books only those still open. An unknown book
// gives no rows.
struct BuchZeile {
    std::string KundenNr, Kunde, Nummer, Datum, Netto, Brutto, DLP, Zahlung, Bez_Datum, Zahlungsweise;
};
std::vector<BuchZeile> RechnungsBuchLesen(const std::string& buch, const std::string& von, const std::string& bis);

} // namespace lumora
