// Stock movements of the articles: manual receipts and withdrawals from the article window, the
// movement list of one article, the statements by which sales documents move stock, and the
// stock value by first-in-first-out from the movement history.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class ListGrid;
struct ArtikelForm;

// The inputs of the dialog "Lagerbewegung eingeben" and of the movement list's edit fields, in
// the screen form. ID_L is the movement being edited (empty for a new one).
struct LagerBewegungForm {
    std::string ID_L, Datum, ArtikelNr, Bezeichnung, Menge, Preis, LieferschNr;
    bool operator==(const LagerBewegungForm &) const = default;
};

// "Artikelzugang eingeben" for "Zugang", "Artikelabgang eingeben" for "Abgang".
std::string LagerDialogTitel(const std::string &art);

// Opens a manual movement: today, the article's number, description and purchase price,
// quantity "1,00". Sets MyProg.Lagerbewegung.New.
LagerBewegungForm LagerBewegungNeu(const ArtikelForm &artikel);

// The inputs a movement needs before it is booked or rewritten: a real date (written back as
// dd.mm.yyyy). Shows the message and returns 0 otherwise.
int LagerBewegungPruefen(LagerBewegungForm &form);

// "B&uchen" of a new movement (MyProg.Lagerbewegung.New) of kind "Zugang" or "Abgang": adjusts
// the article's Bestand and adds the movement row, both or neither; or, while
// MyProg.Lagerbewegung.Changed, rewrites the movement id_l without touching Bestand. Returns
// SQLite's result code (0 success) and clears the flags on success. A movement that fails
// LagerBewegungPruefen writes nothing and gives 1 (SQLITE_ERROR), the flags kept for a retry.
int GetLagerRecord(const std::string &art, LagerBewegungForm &form, int id_a, int id_l = 0);

// "DELETE FROM tblLager WHERE ID_L==%i;"
int DeleteLagerbewegungRecord(int id_l);

// Whether a movement of this kind was entered by hand (only those can be changed or deleted).
bool LagerbewegungManuell(std::string_view vorgangsart);

// The delete command of the movement list: refuses movements of documents, asks, deletes the
// row only (Bestand stays). Returns 1 when deleted.
int LagerbewegungLoeschen(int id_l, const std::string &vorgangsart);

// The movement list of one article.
void LagerListeAnlegen(ListGrid &grid);
void AddAllLagerInList(ListGrid &grid, int id_a);
// The selected movement into the edit fields; returns 0 when no row is selected.
int SetLagerBewegung(const ListGrid &grid, LagerBewegungForm &form);

// One movement row as the FIFO valuation reads it.
struct LagerWertZeile {
    double Menge = 0.0;
    double Summe = 0.0; // Menge * |Preis|
    double Preis = 0.0;
    std::string Vorgangsart;
};

// The FIFO value of one article's movement history, fed row by row in Sort_Datum, ID_L order:
// stock = inflows - outflows (never below 0), valued from the newest inflows backwards. Only the
// inflows are kept, so one object serves article after article (Zuruecksetzen between them).
class FifoBewertung {
public:
    // One movement: quantity, unit price (its absolute value counts) and kind of the movement.
    void Zeile(double menge, double preis, std::string_view vorgangsart);
    // The value; genommen receives the quantity valued (value / genommen is the average price).
    double Wert(double *genommen = nullptr) const;
    void Zuruecksetzen();

private:
    struct Zugang {
        double menge, summe, preis;
    };
    std::vector<Zugang> zugaenge_;
    double zu_ = 0.0, ab_ = 0.0;
};

// The FIFO value of a whole movement history (see FifoBewertung). taken receives the quantity
// valued (value / taken is the average unit price).
double LagerWertAusBewegungen(const std::vector<LagerWertZeile> &zeilen, double *genommen = nullptr);

// FIFO value of one article's stock; durchschnitt receives the average unit price (0 when
// nothing was valued).
double GetLagerGesamtWertProArtikel(int id_a, double *durchschnitt = nullptr);

// Total stock value over the stock-kept material with positive stock: each article's FIFO value,
// or Bestand x EK when that is 0 or less. Reads the movements in one pass.
double LagerGesamtwertBerechnen();

// The stock statements of sales documents; they run inside the caller's transaction and return
// SQLite's code. A non-stock article's Bestand becomes 0; text positions are never touched.
int LagerVerkaufBuchen(int id_a, double menge);
int LagerGutschriftBuchen(int id_a, double menge);
int LagerBestandAbbuchen(int id_a, double menge);
int LagerBestandZubuchen(int id_a, double menge);
// A cancelled position gives its sold quantity back (invoice: down, credit note: up), and a
// stock-kept material position its stock with it.
int LagerStornoBuchen(int id_a, double menge, bool gutschrift, bool mitBestand);

// One movement row of a document position, texts as stored.
struct LagerVorgangsZeile {
    std::string ID_R, ID_A, Art, ArtikelNr, Bezeichnung, Menge, Einheit, Preis, MwStpro, Vorgangsart, Datum,
        LieferMenge, Lagerartikel, Aktl_Bestand, Sort_Datum, Feld1, Feld2;
};
int LagerZeileEintragen(const LagerVorgangsZeile &zeile);
// The stock bookings of one document save, each statement prepared once and stepped per
// position (same statements as LagerVerkaufBuchen, LagerGutschriftBuchen, LagerBestandZubuchen,
// LagerZeileEintragen). Each returns 0, or SQLite's code (reported by the access layer).
class LagerBuchungen {
public:
    LagerBuchungen();
    ~LagerBuchungen();
    LagerBuchungen(const LagerBuchungen &) = delete;
    LagerBuchungen &operator=(const LagerBuchungen &) = delete;
    int Verkauf(int id_a, double menge);
    int Gutschrift(int id_a, double menge);
    int Zugang(int id_a, double menge);
    int Zeile(const LagerVorgangsZeile &zeile);

private:
    struct Anweisungen;
    std::unique_ptr<Anweisungen> a_;
};

// Removes the movements of a document (deleted or cancelled).
int LagerVorgangLoeschen(int id_r);

// The stock movement list printout of an article: its movements as stored, and the article's
// number and description for the subtitle.
struct LagerListenZeile {
    std::string ArtikelNr, Bezeichnung, Menge, Preis, Vorgangsart, VorgangsNr, Datum;
};
std::vector<LagerListenZeile> LagerListeLesen(int id_a);
std::string LagerListeArtikel(int id_a);

// The inventory valuation list: the stock-kept material with positive stock by storage place,
// each with its FIFO average purchase price and value (Bestand x EK when FIFO gives nothing).
struct InventurZeile {
    std::string Nummer, Bezeichnung, Bestand;
    double mittel = 0.0, wert = 0.0;
};
std::vector<InventurZeile> InventurListeLesen();

} // namespace lumora
