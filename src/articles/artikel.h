// The article file: goods, services and text items with their purchase and sale prices, the
// article form's rules (new, duplicate, save, delete, navigation), the sale-price calculation
// from the calculation groups, the article lists and group tree, and the rule by which a
// document position takes its values from an article.
#pragma once

#include "base/datensatzmodul.h"

#include <functional>
#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// The article form: one input per column Nummer .. Feld2 of tblArtikel in column order, in the
// screen form (decimal comma). Check boxes are int. Fahrzeugtyp and Altteilsteuer are not shown
// but carried, so an update keeps what the row held.
struct ArtikelForm {
    std::string Nummer, Gruppe, EANNr, Art, Bezeichnung, Info, Abb_Einheit, Einheit, Zub_Einheit, Hersteller,
        Fahrzeugtyp;
    int Lagerartikel = 0;
    std::string Altteilsteuer = "0";
    int Bestandswarnung = 0;
    int Kundenrabatverbot = 0;
    std::string EK, VK_MwSt, MwSt, Kalk_Gruppe, VK1, VK2, VK3, Rabatt, Verkauft, Bestand, Min_Bestand,
        Lieferant, BestellNr, BestellBezeichnung, LagerNr, Lager_Ort, Aktionspreis;
    int A_Aktiviert = 0;
    std::string A_Vom, A_Bis, Feld1, Feld2;
    bool operator==(const ArtikelForm &) const = default;
};

// Drop-down contents of the form, in order.
extern const std::vector<std::string> ARTIKEL_ARTEN;        // Material, Lohn, Text, Sonstiges
extern const std::vector<std::string> ARTIKEL_VK_MWST;      // Inkl. MwSt. (Brutto), zuzügl. MwSt. (Netto)
extern const std::vector<std::string> ARTIKEL_KALK_GRUPPEN; // " ", Kalkulationsgruppe 1 .. 4
extern const std::vector<std::string> ARTIKEL_EINHEITEN;    // St, h, lt, ... gr
// The VAT rates of the settings (MwSt1, MwSt2, MwSt3) in the screen form.
std::vector<std::string> ArtikelMwStSaetze();

// Decimals of purchase and sale prices: the setting Nachkommastellen (2 when it is empty).
int PreisNachkommastellen();
// A price in the stored form with those decimals; at two decimals through the money rounding.
std::string PreisText(double preis);

// Recomputes VK1..VK3 of the form from EK, the VAT mode and rate and the calculation group.
// EK 0 leaves the prices untouched. Results in the screen form with two decimals.
void BerechnedenVPreis(ArtikelForm &form);

// The gross equivalents of VK1..VK3 shown beside them (screen form, two decimals): the prices
// themselves when they include VAT, else price plus VAT.
std::vector<std::string> ArtikelBruttoPreise(const ArtikelForm &form);

// Loads an article into the form (single 0: the first row of the table). Sets MyProg.Artikelnr
// and the total and clears the new/changed flags. Returns 1 when found; otherwise the form is
// emptied, MyProg.Artikelnr cleared and 0 returned.
int SetArtikelRecord(ArtikelForm &form, int id_a, int single = 1);

// The promotion dates: real dates (written back as dd.mm.yyyy), both required while the
// promotion is on. Shows the message and returns 0 otherwise.
int ArtikelAktionPruefen(ArtikelForm &form);

// Writes the form: insert for a new article (id_a 0), else update. Returns SQLite's result code
// (0 success); the new key in neueId. A form that fails ArtikelAktionPruefen writes nothing and
// gives 1.
int GetArtikelRecord(ArtikelForm &form, int id_a, long long *neueId = nullptr);

// Deletes an article: its document positions keep their text and lose the link, its stock
// movements and booked-along links go. One transaction; returns SQLite's code.
int DeleteArtikelRecord(int id_a);
// The documents keep their positions of a deleted article as text; the document module, which
// owns them, hands in this step at start (VorgangBeobachterAnmelden). Runs inside the deletion's
// transaction; returns 0 or SQLite's code.
std::function<int(int id_a)> &ArtikelGeloeschtVorgaenge();

// Number of articles with exactly this number.
int GetArtikelNummer(const std::string &nummer);

// Navigation by identity; 0 when there is no such article.
int GetStartArtikelID();
int GetPrevArtikelID(int id_a);
int GetNextArtikelID(int id_a);
int GetEndArtikelID();

// The commands of the article window. Each checks the rights and shows every message itself.
// New: primes the form; returns 1 when the form is now in the new state.
int ArtikelNeu(ArtikelForm &form);
// "&Duplizieren": the shown article becomes a new one with its values (stock and sold figures
// zero, promotion dates today). Returns 1 when the form is now in the new state.
int ArtikelDuplizieren(ArtikelForm &form);
// The number input of a new article lost focus: asks when the number exists; no empties it.
void ArtikelNummerVerlassen(ArtikelForm &form);
// Save: returns the key of the saved article, or 0 when nothing was saved. A refused stock flag
// is cleared in the form.
int ArtikelSpeichern(ArtikelForm &form);
// Delete with the question; returns 1 when the article was deleted.
int ArtikelLoeschen(int id_a);
// Cancel: ends the new/changed state.
void ArtikelAbbrechen();
// An edit of an input while not new marks the record changed.
void ArtikelGeaendert();

// What the window offers in its current state for the shown article.
struct ArtikelBefehle {
    bool Neu, Speichern, Abbrechen, Suchen, Loeschen, Erster, Vorheriger, Naechster, Letzter, Listen,
        Duplizieren, Lager, Lieferant;
    // Price and stock inputs (off for the kinds Text and Titel).
    bool PreisFelder;
    // The two promotion dates.
    bool AktionsDatum;
};
ArtikelBefehle ArtikelBefehlsZustand(const ArtikelForm &form);
// The article a navigation command (207-210) leads to from the shown one, or 0.
int ArtikelNavigation(int befehl);
// The article register as the record window sees it; its delete is ArtikelLoeschen.
const DatensatzModul &ArtikelModul();

// The kind rule of the article window: Text and Titel disable price and stock inputs.
bool EnableEditFelderArtikelArt(const std::string &art);

// The supplier choice: the suppliers list, the take-over of the selected row ("%.3i - %s"),
// and the removal with its question. Each returns 1 when the form changed.
void LieferantenListeAnlegen(ListGrid &grid);
void AddAllLieferantenInList(ListGrid &grid);
int LieferantUebernehmen(ArtikelForm &form, const ListGrid &lieferanten);
int LieferantEntfernen(ArtikelForm &form);

// Distinct stored values of Gruppe, Hersteller, LagerNr or Lager_Ort for the drop-downs (any
// other column gives nothing).
std::vector<std::string> AddAllArtikelFelder(const std::string &spalte);
// The unit list: the fixed units, then every other unit in use.
std::vector<std::string> SetEinheitfromArtikelVerwaltung();

// The article lists: all articles, and the view filtered by kind or group (was: "Art" or
// "Gruppe", "Hersteller", "Lieferant").
void ArtikelListeAnlegen(ListGrid &grid);
void AddAllArtikelInList(ListGrid &grid);
void AddAllArtikelInListforTreeView(ListGrid &grid, const std::string &was, const std::string &wert);
// Refreshes or appends the row of one article in both lists (id_a -1: the highest key).
void AddEinenArtikelInList(ListGrid &alle, ListGrid *gruppiert, int id_a, bool auswaehlen = true);
// The children of the tree's roots ART and GRUPPEN.
std::vector<std::string> ArtikelArtenImBaum();
std::vector<std::string> AddAllArtikelGruppenInList();

// The article list printout: the whole list, the inventory count list (articles with stock) or
// the order list (stock articles at or below their minimum stock), filtered by kind, group and
// storage place ("Alle" filters nothing), ordered by storage place.
enum class ArtikelListenArt { Artikelliste, Inventurzaehlliste, Bestellliste };
struct ArtikelListenZeile {
    std::string Nummer, Gruppe, Bezeichnung, EK, VK1, Verkauft, Bestand, Lager_Ort;
};
std::string ArtikelListeSql(ArtikelListenArt liste, const std::string &art, const std::string &gruppe,
                            const std::string &lagerOrt);
std::vector<ArtikelListenZeile> ArtikelListeLesen(ArtikelListenArt liste, const std::string &art,
                                                  const std::string &gruppe, const std::string &lagerOrt);

// The input form of a document position as an article fills it. Amounts and quantities are in
// the screen form (decimal comma); MwSt is one of the settings rates in the stored form, as the
// rate list offers it.
struct ArtikelPositionForm {
    std::string ID_A, Art, ArtikelNr, Bezeichnung, Menge, Einheit, Preis, Rabatt, MwSt, EK;
    int Lagerartikel = 0;
    int Bestandswarnung = 0;
    std::string Bestand, Min_Bestand;
    // Price and quantity inputs enabled (EnableEditFelderArtikel).
    bool PreisUndMenge = true;
};

// Fills a position from an article: the customer's price level ("1".."3"), standing discount
// (stored form) and VAT mode ("Volle"/"Keine"), the document kind (purchase orders take the
// supplier's number, description, packing quantity and EK). Returns 1, or 0 when the article
// does not exist (the form stays as it was).
int SetArtikelRecordAW(ArtikelPositionForm &form, int id_a, const std::string &preisstufe,
                       const std::string &kundenrabatt, const std::string &mwstModus,
                       const std::string &vorgangsart);
// The first article whose EAN or number matches (LIKE) fills the position; 1 when found, else 0.
int GetArtikeldurchEANNummer(ArtikelPositionForm &form, const std::string &ean, const std::string &preisstufe,
                             const std::string &kundenrabatt, const std::string &mwstModus,
                             const std::string &vorgangsart);
int GetArtikeldurchArtikelNummer(ArtikelPositionForm &form, const std::string &nummer,
                                 const std::string &preisstufe, const std::string &kundenrabatt,
                                 const std::string &mwstModus, const std::string &vorgangsart);

// The kind rule of document positions: sets the VAT rate of the kind and whether price and
// quantity can be entered. satzBehalten keeps the rate for the priced kinds (the position
// window that keeps it).
void EnableEditFelderArtikel(ArtikelPositionForm &form, bool satzBehalten = false);

} // namespace lumora
