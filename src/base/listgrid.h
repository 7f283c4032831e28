// The list grid behind every record list of the module windows and dialogs: rows of texts with
// the record key in the hidden columns 0 and 1, right-aligned amount columns, searches for a row,
// the selected row, the status icons of the document lists and sorting by a column. The UI shows
// a grid through a table model that listens to it; modules and tests use it without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

struct tagTABELLENINFO;

// The nine row icons of a list. The document lists pick the first six by the status rules
// (BelegSymbol); the last three complete the image list and are set by no rule so far.
enum class ZeilenSymbol : int {
    Keins = -1,
    InBearbeitung = 0,
    NichtBegonnen = 1,
    Abgeschlossen = 2,
    TeileBestellt = 3,
    Bezahlt = 4,
    Teilbezahlt = 5,
    Ausrufezeichen = 6,
    Kreuz = 7,
    Stern = 8,
};
constexpr int ANZAHL_ZEILENSYMBOLE = 9;

enum class Ausrichtung { Links, Rechts };

enum class ListenArt {
    // Record key in columns 0 and 1, both always hidden.
    Standard,
    // Every column width as given (the price-update list).
    AlleSpaltenSichtbar,
    // The customer's documents and all documents: widths as given, column 0 emptied when a row
    // is set and a status icon chosen from columns 3, 6, 9 and 10.
    Belegliste,
};

// Text colour of every list, 0x00BBGGRR.
constexpr std::uint32_t LISTEN_TEXTFARBE = 0x320000;

// The status icon of a document row from its kind (column 3), status (6), gross amount (9) and
// paid amount (10). The rules run in a fixed order and a later match replaces an earlier one.
// Amounts are read in the stored form ("119.00") or the screen form ("119,00") and compared in
// cents.
ZeilenSymbol BelegSymbol(std::string_view art, std::string_view status, std::string_view brutto,
                         std::string_view zahlung);

// The header words that make a column right-aligned.
Ausrichtung AusrichtungFuerKopf(const std::string &kopf);

class ListGrid;

// Receives every change of a grid. The Vor... calls come before the grid changes and the Nach...
// calls after, so a Qt model can wrap them in begin/end pairs.
class ListGridBeobachter {
  public:
    virtual ~ListGridBeobachter() = default;
    virtual void VorEinfuegen(int zeile) = 0;
    virtual void NachEinfuegen() = 0;
    virtual void VorEntfernen(int zeile) = 0;
    virtual void NachEntfernen() = 0;
    // Everything may change: rows, order, column count.
    virtual void VorNeuaufbau() = 0;
    virtual void NachNeuaufbau() = 0;
    virtual void ZeileGeaendert(int zeile) = 0;
    // Header texts, alignment or colours changed.
    virtual void DarstellungGeaendert() = 0;
    virtual void BreitenGeaendert() = 0;
    // A cell of this column was written: fit the column to its content and header.
    virtual void SpalteEinpassen(int spalte) = 0;
    // The selected row changed or should be scrolled into view (ScrollAnfrageAbholen).
    virtual void AuswahlGeaendert(int zeile) = 0;
    // The grid is going away; the observer must not touch it afterwards.
    virtual void GridZerstoert() = 0;
};

class ListGrid {
  public:
    explicit ListGrid(int spalten = 1, ListenArt art = ListenArt::Standard);
    ~ListGrid();
    ListGrid(const ListGrid &) = delete;
    ListGrid &operator=(const ListGrid &) = delete;

    // Starts the grid afresh: no rows, `spalten` columns headed "ZEP" and 100 wide (the key
    // columns of a standard list hidden), background crAlle, no selection.
    void Anlegen(int spalten, ListenArt art = ListenArt::Standard);

    int Spalten() const { return static_cast<int>(koepfe_.size()); }
    ListenArt Art() const { return art_; }

    // Header texts of the first columns; the alignment of each named column follows its text.
    void KopfSetzen(const std::vector<std::string> &texte);
    const std::string &Kopf(int spalte) const;
    Ausrichtung SpaltenAusrichtung(int spalte) const;

    // Widths of the first columns in pixels; 0 hides a column. A standard list keeps its key
    // columns 0 and 1 hidden whatever is given.
    void BreitenSetzen(const std::vector<int> &breiten);
    int Breite(int spalte) const;

    // Inserts a row at `zeile` (clamped to 0..Zeilen()), padded or cut to the column count, and
    // returns its index. A selection below moves with its row.
    int ZeileEinfuegen(int zeile, const std::vector<std::string> &texte);
    int ZeileAnhaengen(const std::vector<std::string> &texte) { return ZeileEinfuegen(Zeilen(), texte); }
    // The list-filling convention of the row callbacks: appends argv (argc columns) only when
    // argv[0] reads as a key above 0. Returns the new row or -1 when the row was skipped.
    int ZeileAnhaengen(int argc, char **argv);
    // Appends a row from views, padded or cut like ZeileEinfuegen; the texts are copied.
    int ZeileAnhaengenAus(const std::vector<std::string_view> &texte);
    // The single-record refresh: the row whose column 1 equals texte[0] is replaced at its place,
    // otherwise the row is appended; then it is selected and scrolled into view. Returns the row.
    int ZeileNachSchluesselSetzen(const std::vector<std::string> &texte);
    // The same without touching the selection (a refresh from another workstation).
    int ZeileNachSchluesselAuffrischen(const std::vector<std::string> &texte);
    // As above with the callback's argv; a row without a key above 0 is ignored (-1).
    int ZeileNachSchluesselSetzen(int argc, char **argv);

    void ZeileLoeschen(int zeile);
    // Deletes the row whose column 1 equals the key; returns its former index or -1.
    int ZeileNachSchluesselLoeschen(const std::string &schluessel);
    // The first row whose column 1 equals the key, or -1.
    int ZeileZuSchluessel(std::string_view schluessel) const;

    int Zeilen() const { return static_cast<int>(symbole_.size()); }
    // A copy of the texts of a row; empty for a row that does not exist.
    std::vector<std::string> Zeile(int zeile) const;
    // One cell; an empty text outside the grid. The view stays valid until the grid changes.
    std::string_view Zelle(int zeile, int spalte) const {
        if (zeile < 0 || zeile >= Zeilen() || spalte < 0 || spalte >= Spalten())
            return {};
        const Spanne &s =
            zellen_[static_cast<std::size_t>(zeile) * koepfe_.size() + static_cast<std::size_t>(spalte)];
        return {text_.data() + s.anfang, s.laenge};
    }
    // Writes one cell and asks the views to fit the column (a hidden column stays hidden).
    void ZelleSetzen(int zeile, int spalte, std::string text);

    ZeilenSymbol Symbol(int zeile) const;
    void SymbolSetzen(int zeile, ZeilenSymbol symbol);

    // Removes every row and the selection.
    void Leeren();

    std::uint32_t Hintergrund() const { return hintergrund_; }
    void HintergrundSetzen(std::uint32_t farbe);
    std::uint32_t Textfarbe() const { return LISTEN_TEXTFARBE; }

    // The selected row, -1 for none.
    int Auswahl() const { return auswahl_; }
    // Selects a row (-1 clears). With zeigen the views scroll it into view. A row outside the
    // grid clears the selection.
    void AuswahlSetzen(int zeile, bool zeigen = true);
    // Selects the row of the record with this key (column 1), as after a save; without such a row
    // the selection is cleared. With a module's list info its cursor follows (1-based, 0 for
    // none). Returns the row or -1.
    int SchluesselAuswaehlen(long long schluessel, tagTABELLENINFO *liste = nullptr, bool zeigen = true);
    // The row a view should scroll into view, or -1; the request is cleared by reading it.
    int ScrollAnfrageAbholen();

    // Sorts the rows by one column with the shared list comparison (see lv_sortierung.h); the
    // selected record stays selected at its new index. Equal values keep their order.
    void Sortieren(int spalte, bool aufsteigend);
    // Sorts again by the column and direction of the last Sortieren, if any: a list filled anew
    // or given a saved record shows it at its sorted place.
    void SortierungWiederholen();

    // Groups many changes (a whole list fill) into one rebuild for the views: while a batch is
    // open, observers get VorNeuaufbau at its start and NachNeuaufbau at its end and nothing in
    // between. Batches nest.
    class Stapel {
      public:
        explicit Stapel(ListGrid &grid);
        ~Stapel();
        Stapel(const Stapel &) = delete;
        Stapel &operator=(const Stapel &) = delete;

      private:
        ListGrid &grid_;
    };

    void BeobachterAnmelden(ListGridBeobachter *beobachter);
    void BeobachterAbmelden(ListGridBeobachter *beobachter);

  private:
    // A list holds tens of thousands of rows of short texts, so the texts of all cells live in one
    // buffer and each cell is a span of it; a string per cell would cost an allocation and several
    // times the text's size. Replaced texts leave garbage in the buffer until it is compacted.
    struct Spanne {
        std::uint32_t anfang = 0;
        std::uint32_t laenge = 0;
    };

    template <class Text> void ReiheSchreiben(std::size_t zeile, int anzahl, Text text);
    template <class Text> int ReiheEinfuegen(int zeile, int anzahl, Text text);
    template <class Text> int ReiheNachSchluesselSetzen(int anzahl, Text text, bool auswaehlen = true);
    Spanne Ablegen(std::string_view text) {
        if (text.empty())
            return {};
        if (text.size() > GRENZE - text_.size())
            Platzschaffen(text.size());
        const Spanne spanne{static_cast<std::uint32_t>(text_.size()),
                            static_cast<std::uint32_t>(text.size())};
        text_.append(text);
        return spanne;
    }
    static constexpr std::size_t GRENZE = 0xFFFFFFFFu;
    void Platzschaffen(std::size_t noetig);
    void Freigeben(std::size_t zeile);
    void Verdichten();
    std::size_t Index(int zeile, int spalte) const {
        return static_cast<std::size_t>(zeile) * koepfe_.size() + static_cast<std::size_t>(spalte);
    }
    void SchluesselSpaltenVerstecken();
    bool Gueltig(int zeile) const { return zeile >= 0 && zeile < Zeilen(); }
    template <class F> void Melden(F &&f);

    ListenArt art_ = ListenArt::Standard;
    std::vector<std::string> koepfe_;
    std::vector<Ausrichtung> ausrichtung_;
    std::vector<int> breiten_;
    std::string text_;
    // Spalten() spans per row, row after row.
    std::vector<Spanne> zellen_;
    std::vector<ZeilenSymbol> symbole_;
    // Bytes of text_ no cell refers to any more.
    std::size_t muell_ = 0;
    std::uint32_t hintergrund_ = 0xFFFFFF;
    int auswahl_ = -1;
    int sortSpalte_ = -1; // the last sort, -1 for none
    bool sortAufsteigend_ = true;
    int scrollAnfrage_ = -1;
    int stapelTiefe_ = 0;
    std::vector<ListGridBeobachter *> beobachter_;
    static const std::string leer_;
};

// The list-grid operations under the names the modules use. Rows and columns are 0-based.
void BG_SetHeadText(ListGrid &grid, int count, const std::vector<std::string> &texts);
void BG_SetColsWidth(ListGrid &grid, int count, const std::vector<int> &widths);
// Inserts a row at `row` (callers append with row = BG_GetRowCount) with `count` column texts.
void BG_SetRowText(ListGrid &grid, int count, int row, const std::vector<std::string> &texts);
std::vector<std::string> BG_GetRowText(const ListGrid &grid, int row);
std::string BG_GetItemText(const ListGrid &grid, int row, int column);
void BG_SetItemText(ListGrid &grid, int row, int column, const std::string &text);
int BG_GetRowCount(const ListGrid &grid);
int BG_GetCurSelRow(const ListGrid &grid);
void BG_ClearGrid(ListGrid &grid);
void BG_SetBackColor(ListGrid &grid, std::uint32_t colour);
// Selects the row, makes it the focused row and scrolls it into view.
void BG_SetCurSelRowCol(ListGrid &grid, int row, int column);

// The searches look at rows 0 to lastRow (inclusive; a lastRow beyond the grid means its last
// row) and return the first matching row or -1.
// Cell equals text exactly (case-sensitive).
int BG_FindInCell(const ListGrid &grid, int lastRow, int column, const std::string &text);
// Cell contains text.
int BG_FindInCellNoEx(const ListGrid &grid, int lastRow, int column, const std::string &text);
// Cell equals text ignoring letter case, umlauts included.
int BG_FindInCellEx(const ListGrid &grid, int lastRow, int column, const std::string &text);
// 1 + the index of the row whose cell holds the largest integer value (the first one on ties);
// 1 when no value exceeds 0.
int BG_FindInCellBiggest(const ListGrid &grid, int lastRow, int column);

} // namespace lumora
