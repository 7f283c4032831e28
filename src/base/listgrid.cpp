/*
 * Keeps a record list as rows of cell texts stored as spans into one shared byte buffer, with a
 * status icon per row, a selection and a pending scroll request, and reports each change to the
 * registered observers. Writes append text to the buffer or overwrite in place; freed bytes are
 * counted as garbage, and the buffer is compacted when that pays off or when the 32-bit span range
 * runs out. Inserts, deletes and sorts keep the selection and the scroll request on the same
 * record, and each change is wrapped in Vor/Nach notifications, which an open Stapel replaces with
 * one rebuild. The BG_ functions at the end map the modules' call names onto these methods.
 */
#include "base/listgrid.h"

#include "base/kodierung.h"
#include "base/lv_sortierung.h"
#include "base/programm.h"
#include "base/textformen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace lumora {

// Returned by Kopf for a column outside the grid, so it can hand out a reference without
// allocating.
const std::string ListGrid::leer_;

namespace {

// An amount in cents, read in the stored form ("119.50") or the screen form ("119,50").
long long Cent(std::string_view betrag) {
    std::string t(betrag);
    // The text goes through KomaZuPunkt and AtoF. A non-finite result counts as 0 cents, and
    // llround rounds to the nearest cent, so "119,50" gives 11950.
    const double wert = AtoF(KomaZuPunkt(t));
    if (!std::isfinite(wert))
        return 0;
    return std::llround(wert * 100.0);
}

// Columns a document row's icon depends on.
constexpr int BELEG_ART = 3, BELEG_STATUS = 6, BELEG_BRUTTO = 9, BELEG_ZAHLUNG = 10;

} // namespace

// Each rule overwrites the symbol, so the last matching line wins. Example: a Rechnung with status
// "abgeschlossen", gross 119.00 and paid 50.00 first becomes Abgeschlossen, then Teilbezahlt
// because 11900 - 5000 > 0 and something was paid. A kind other than Rechnung or Gutschrift that
// is abgeschlossen shows Bezahlt even over "Teile bestellt", unless it is partly paid. A payment
// of 0 never yields Bezahlt or Teilbezahlt.
ZeilenSymbol BelegSymbol(std::string_view art, std::string_view status, std::string_view brutto,
                         std::string_view zahlung) {
    ZeilenSymbol symbol = ZeilenSymbol::Keins;
    const long long b = Cent(brutto), z = Cent(zahlung);
    if (Enthaelt(status, "nicht begonnen"))
        symbol = ZeilenSymbol::NichtBegonnen;
    if (Enthaelt(status, "in Bearbeitung"))
        symbol = ZeilenSymbol::InBearbeitung;
    if (Enthaelt(status, "abgeschlossen"))
        symbol = ZeilenSymbol::Abgeschlossen;
    if (b - z <= 0 && z > 0)
        symbol = ZeilenSymbol::Bezahlt;
    if (Enthaelt(status, "Teile bestellt"))
        symbol = ZeilenSymbol::TeileBestellt;
    if (!Enthaelt(art, "Rechnung") && !Enthaelt(art, "Gutschrift") && Enthaelt(status, "abgeschlossen"))
        symbol = ZeilenSymbol::Bezahlt;
    if (b - z > 0 && z > 0)
        symbol = ZeilenSymbol::Teilbezahlt;
    return symbol;
}

Ausrichtung AusrichtungFuerKopf(const std::string &kopf) {
    // The match is on a substring, so "Nettobetrag" or "Gesamtpreis" is right-aligned as well; any
    // other header is left-aligned.
    static const char *const rechts[] = {"Menge",   "Einzelpreis", "Gesamt",   "Netto", "Brutto", "MwSt",
                                         "Zahlung", "Bestand",     "Verkauft", "VK1",   "VK2",    "VK3"};
    for (const char *wort : rechts)
        if (Enthaelt(kopf, wort))
            return Ausrichtung::Rechts;
    return Ausrichtung::Links;
}

template <class F> void ListGrid::Melden(F &&f) {
    // Inside an open Stapel single notifications are dropped, because the batch's closing rebuild
    // covers them.
    if (stapelTiefe_ > 0)
        return;
    for (std::size_t i = 0; i < beobachter_.size(); ++i)
        f(*beobachter_[i]);
}

ListGrid::ListGrid(int spalten, ListenArt art) {
    Anlegen(spalten, art);
}

ListGrid::~ListGrid() {
    // hGridAktiv is cleared when it names this grid, so it is not left pointing at a destroyed
    // object.
    if (hGridAktiv == this)
        hGridAktiv = nullptr;
    // The list is copied and emptied first, so an observer that unregisters from within
    // GridZerstoert does not change the list being walked.
    const auto beobachter = beobachter_;
    beobachter_.clear();
    for (auto *b : beobachter)
        b->GridZerstoert();
}

void ListGrid::Anlegen(int spalten, ListenArt art) {
    // Observers hear VorNeuaufbau before any column data changes, because the column count itself
    // may change. A negative count yields zero columns. The sort column and direction are left as
    // they were.
    Melden([](ListGridBeobachter &b) { b.VorNeuaufbau(); });
    const auto n = static_cast<std::size_t>(std::max(spalten, 0));
    art_ = art;
    koepfe_.assign(n, "ZEP");
    ausrichtung_.assign(n, Ausrichtung::Links);
    breiten_.assign(n, 100);
    // This runs after breiten_ is refilled with 100, so a standard list starts with columns 0 and
    // 1 at width 0.
    SchluesselSpaltenVerstecken();
    text_.clear();
    zellen_.clear();
    symbole_.clear();
    muell_ = 0;
    hintergrund_ = Farben.crAlle;
    auswahl_ = -1;
    scrollAnfrage_ = -1;
    Melden([](ListGridBeobachter &b) { b.NachNeuaufbau(); });
}

void ListGrid::SchluesselSpaltenVerstecken() {
    if (art_ != ListenArt::Standard)
        return;
    // The i < size check keeps a grid with fewer than two columns in range.
    for (std::size_t i = 0; i < 2 && i < breiten_.size(); ++i)
        breiten_[i] = 0;
}

void ListGrid::KopfSetzen(const std::vector<std::string> &texte) {
    // Texts beyond the column count are ignored. Columns beyond the texts keep their previous
    // header and alignment.
    const std::size_t n = std::min(texte.size(), koepfe_.size());
    for (std::size_t i = 0; i < n; ++i) {
        koepfe_[i] = texte[i];
        ausrichtung_[i] = AusrichtungFuerKopf(texte[i]);
    }
    Melden([](ListGridBeobachter &b) { b.DarstellungGeaendert(); });
}

const std::string &ListGrid::Kopf(int spalte) const {
    return spalte >= 0 && spalte < Spalten() ? koepfe_[static_cast<std::size_t>(spalte)] : leer_;
}

Ausrichtung ListGrid::SpaltenAusrichtung(int spalte) const {
    return spalte >= 0 && spalte < Spalten() ? ausrichtung_[static_cast<std::size_t>(spalte)]
                                             : Ausrichtung::Links;
}

void ListGrid::BreitenSetzen(const std::vector<int> &breiten) {
    const std::size_t n = std::min(breiten.size(), breiten_.size());
    // Negative widths become 0 (hidden). The key columns are hidden again afterwards, so in a
    // standard list a width given for them has no effect.
    for (std::size_t i = 0; i < n; ++i)
        breiten_[i] = std::max(breiten[i], 0);
    SchluesselSpaltenVerstecken();
    Melden([](ListGridBeobachter &b) { b.BreitenGeaendert(); });
}

int ListGrid::Breite(int spalte) const {
    return spalte >= 0 && spalte < Spalten() ? breiten_[static_cast<std::size_t>(spalte)] : 0;
}

// The spans address the buffer with 32 bits; beyond that the garbage goes first, then the row.
void ListGrid::Platzschaffen(std::size_t noetig) {
    // Compaction comes first, because the garbage may be enough room. If the live text plus the
    // new text still passes GRENZE, the write fails with length_error and the buffer is left
    // compacted.
    Verdichten();
    if (noetig > GRENZE - text_.size())
        throw std::length_error("ListGrid: zu viel Text in einer Liste");
}

void ListGrid::Freigeben(std::size_t zeile) {
    // Precondition: zeile is a valid row. The bytes of every cell become garbage and each span is
    // emptied. The spans stay in zellen_ for the caller to rewrite or erase.
    const std::size_t n = koepfe_.size();
    for (std::size_t i = zeile * n; i < (zeile + 1) * n; ++i) {
        muell_ += zellen_[i].laenge;
        zellen_[i] = Spanne{};
    }
}

void ListGrid::Verdichten() {
    std::string neu;
    // The live text is exactly the size minus the garbage, so one reservation suffices. Cells are
    // copied in row order, which puts each row's texts next to each other again. Empty spans are
    // reset to offset 0.
    neu.reserve(text_.size() - muell_);
    for (auto &spanne : zellen_) {
        if (spanne.laenge == 0) {
            spanne.anfang = 0;
            continue;
        }
        const auto anfang = static_cast<std::uint32_t>(neu.size());
        neu.append(text_, spanne.anfang, spanne.laenge);
        spanne.anfang = anfang;
    }
    text_ = std::move(neu);
    muell_ = 0;
}

namespace {

// Compacting pays off once the garbage is both large and the bigger part of the buffer.
bool LohntVerdichten(std::size_t muell, std::size_t groesse) {
    // Example: 100 KiB of garbage in a 150 KiB buffer is compacted, because it is over 64 KiB and
    // more than half. The same garbage in a 300 KiB buffer is not.
    return muell > 64 * 1024 && muell * 2 > groesse;
}

} // namespace

// Writes the texts of a row whose spans are empty: padded or cut to the column count; a document
// list takes the icon from the texts and leaves column 0 empty.
template <class Text> void ListGrid::ReiheSchreiben(std::size_t zeile, int anzahl, Text text) {
    // Precondition: the row's spans are empty, either new or freed by Freigeben, so no old bytes
    // go uncounted.
    const int spalten = Spalten();
    // Missing texts read as empty: with anzahl 3 in a five-column grid, columns 3 and 4 get empty
    // spans.
    auto quelle = [&](int spalte) {
        return spalte < anzahl && spalte < spalten ? text(spalte) : std::string_view();
    };
    const bool beleg = art_ == ListenArt::Belegliste;
    // A document list starts at column 1, leaving column 0 an empty span. Its icon is taken from
    // the source texts of columns 3, 6, 9 and 10.
    for (int i = beleg ? 1 : 0; i < spalten; ++i)
        zellen_[zeile * koepfe_.size() + static_cast<std::size_t>(i)] = Ablegen(quelle(i));
    symbole_[zeile] = beleg ? BelegSymbol(quelle(BELEG_ART), quelle(BELEG_STATUS), quelle(BELEG_BRUTTO),
                                          quelle(BELEG_ZAHLUNG))
                            : ZeilenSymbol::Keins;
}

template <class Text> int ListGrid::ReiheEinfuegen(int zeile, int anzahl, Text text) {
    // An index below 0 inserts at the top and one past the end appends. Observers and the return
    // value see the clamped index.
    zeile = std::clamp(zeile, 0, Zeilen());
    Melden([zeile](ListGridBeobachter &b) { b.VorEinfuegen(zeile); });
    // Appending only grows the vectors. An insert shifts every later span by one row of Spalten()
    // entries.
    if (zeile == Zeilen()) {
        zellen_.resize(zellen_.size() + koepfe_.size());
        symbole_.push_back(ZeilenSymbol::Keins);
    } else {
        zellen_.insert(zellen_.begin() + static_cast<std::ptrdiff_t>(Index(zeile, 0)), koepfe_.size(),
                       Spanne{});
        symbole_.insert(symbole_.begin() + zeile, ZeilenSymbol::Keins);
    }
    ReiheSchreiben(static_cast<std::size_t>(zeile), anzahl, text);
    // With >=, a selected row at the insertion point moves down with its record, because the new
    // row takes its index. The scroll request follows the same rule.
    if (auswahl_ >= zeile)
        ++auswahl_;
    if (scrollAnfrage_ >= zeile)
        ++scrollAnfrage_;
    Melden([](ListGridBeobachter &b) { b.NachEinfuegen(); });
    return zeile;
}

template <class Text> int ListGrid::ReiheNachSchluesselSetzen(int anzahl, Text text, bool auswaehlen) {
    // The first text is the key and is matched against column 1 of the existing rows.
    int zeile = ZeileZuSchluessel(anzahl > 0 ? text(0) : std::string_view());
    if (zeile >= 0) {
        // An existing row is freed and rewritten in place, so its index, selection and scroll
        // request stay. Observers get only ZeileGeaendert, not an insert.
        Freigeben(static_cast<std::size_t>(zeile));
        ReiheSchreiben(static_cast<std::size_t>(zeile), anzahl, text);
        if (LohntVerdichten(muell_, text_.size()))
            Verdichten();
        Melden([zeile](ListGridBeobachter &b) { b.ZeileGeaendert(zeile); });
    } else {
        // With no match the row is appended at the end. No sort runs here, so the row stays last
        // until the list is sorted.
        zeile = ReiheEinfuegen(Zeilen(), anzahl, text);
    }
    if (auswaehlen)
        AuswahlSetzen(zeile, true);
    return zeile;
}

namespace {

bool HatSchluessel(int argc, char **argv) {
    // argv[0] must be non-null and parse to a key above 0; a first column of "0" or a negative
    // number skips the row.
    return argc >= 1 && argv != nullptr && argv[0] != nullptr && AtoLL(argv[0]) > 0;
}

// The cell texts of a result row; a NULL column reads as empty.
auto ArgvTexte(char **argv) {
    // The lambda keeps the argv pointer, and ReiheSchreiben asks only for indices below argc.
    return [argv](int i) { return argv[i] != nullptr ? std::string_view(argv[i]) : std::string_view(); };
}

auto VektorTexte(const std::vector<std::string> &texte) {
    // Captures the vector by reference, so the reader must be used while the caller's vector
    // lives, as the calls below do.
    return [&texte](int i) { return std::string_view(texte[static_cast<std::size_t>(i)]); };
}

int Anzahl(const std::vector<std::string> &texte) {
    // A size beyond int is clamped to its maximum, so the column count cannot turn negative.
    return static_cast<int>(std::min<std::size_t>(texte.size(), std::numeric_limits<int>::max()));
}

} // namespace

int ListGrid::ZeileEinfuegen(int zeile, const std::vector<std::string> &texte) {
    return ReiheEinfuegen(zeile, Anzahl(texte), VektorTexte(texte));
}

int ListGrid::ZeileAnhaengenAus(const std::vector<std::string_view> &texte) {
    return ReiheEinfuegen(
        Zeilen(), static_cast<int>(std::min<std::size_t>(texte.size(), std::numeric_limits<int>::max())),
        [&texte](int i) { return texte[static_cast<std::size_t>(i)]; });
}

int ListGrid::ZeileAnhaengen(int argc, char **argv) {
    if (!HatSchluessel(argc, argv))
        return -1;
    // argc is passed as the column count, so columns past argc are padded empty.
    return ReiheEinfuegen(Zeilen(), argc, ArgvTexte(argv));
}

int ListGrid::ZeileZuSchluessel(std::string_view schluessel) const {
    // With fewer than two columns there is no column 1 to hold a key. The scan is linear, and
    // among duplicate keys the first row wins.
    if (Spalten() < 2)
        return -1;
    for (int i = 0; i < Zeilen(); ++i)
        if (Zelle(i, 1) == schluessel)
            return i;
    return -1;
}

int ListGrid::ZeileNachSchluesselSetzen(const std::vector<std::string> &texte) {
    return ReiheNachSchluesselSetzen(Anzahl(texte), VektorTexte(texte));
}

int ListGrid::ZeileNachSchluesselAuffrischen(const std::vector<std::string> &texte) {
    return ReiheNachSchluesselSetzen(Anzahl(texte), VektorTexte(texte), false);
}

int ListGrid::ZeileNachSchluesselSetzen(int argc, char **argv) {
    if (!HatSchluessel(argc, argv))
        return -1;
    return ReiheNachSchluesselSetzen(argc, ArgvTexte(argv));
}

void ListGrid::ZeileLoeschen(int zeile) {
    if (!Gueltig(zeile))
        return;
    // The order matters. Observers hear VorEntfernen while the row is still present. Its bytes are
    // counted as garbage before its spans are erased. Compaction runs only after the erase, so it
    // does not copy the removed texts.
    Melden([zeile](ListGridBeobachter &b) { b.VorEntfernen(zeile); });
    Freigeben(static_cast<std::size_t>(zeile));
    const auto erste = zellen_.begin() + static_cast<std::ptrdiff_t>(Index(zeile, 0));
    zellen_.erase(erste, erste + static_cast<std::ptrdiff_t>(koepfe_.size()));
    symbole_.erase(symbole_.begin() + zeile);
    if (LohntVerdichten(muell_, text_.size()))
        Verdichten();
    // A selection on the removed row is cleared and one below it moves up a row; the scroll
    // request follows the same rule. AuswahlGeaendert(-1) comes after NachEntfernen, and only when
    // the selected row itself went.
    const bool auswahlWeg = auswahl_ == zeile;
    if (auswahlWeg)
        auswahl_ = -1;
    else if (auswahl_ > zeile)
        --auswahl_;
    if (scrollAnfrage_ == zeile)
        scrollAnfrage_ = -1;
    else if (scrollAnfrage_ > zeile)
        --scrollAnfrage_;
    Melden([](ListGridBeobachter &b) { b.NachEntfernen(); });
    if (auswahlWeg)
        Melden([](ListGridBeobachter &b) { b.AuswahlGeaendert(-1); });
}

int ListGrid::ZeileNachSchluesselLoeschen(const std::string &schluessel) {
    const int zeile = ZeileZuSchluessel(schluessel);
    // A missing key gives -1, which ZeileLoeschen ignores, so nothing changes and -1 is returned.
    ZeileLoeschen(zeile);
    return zeile;
}

std::vector<std::string> ListGrid::Zeile(int zeile) const {
    std::vector<std::string> texte;
    // An invalid row gives an empty vector rather than one of empty texts.
    if (!Gueltig(zeile))
        return texte;
    texte.reserve(koepfe_.size());
    for (int i = 0; i < Spalten(); ++i)
        texte.emplace_back(Zelle(zeile, i));
    return texte;
}

void ListGrid::ZelleSetzen(int zeile, int spalte, std::string text) {
    if (!Gueltig(zeile) || spalte < 0 || spalte >= Spalten())
        return;
    const std::size_t index = Index(zeile, spalte);
    Spanne &alt = zellen_[index];
    // A text no longer than the old one is copied over it. Old "12345" replaced by "99" keeps its
    // offset, gets length 2 and adds 3 bytes of garbage. An empty text leaves the span empty at
    // offset 0.
    if (text.size() <= alt.laenge) {
        // A text that fits is written over the old one.
        if (!text.empty())
            std::memcpy(text_.data() + alt.anfang, text.data(), text.size());
        muell_ += alt.laenge - text.size();
        alt.laenge = static_cast<std::uint32_t>(text.size());
        if (alt.laenge == 0)
            alt.anfang = 0;
    } else {
        // A longer text makes all the old bytes garbage. alt is emptied before Ablegen, because
        // Ablegen may compact, and compaction must not copy the old text.
        muell_ += alt.laenge;
        alt = Spanne{};
        const Spanne neu = Ablegen(text);
        zellen_[index] = neu;
    }
    if (LohntVerdichten(muell_, text_.size()))
        Verdichten();
    // The icon follows the cells it is chosen from, so it never shows a stale status.
    if (art_ == ListenArt::Belegliste &&
        (spalte == BELEG_ART || spalte == BELEG_STATUS || spalte == BELEG_BRUTTO || spalte == BELEG_ZAHLUNG))
        symbole_[static_cast<std::size_t>(zeile)] =
            BelegSymbol(Zelle(zeile, BELEG_ART), Zelle(zeile, BELEG_STATUS), Zelle(zeile, BELEG_BRUTTO),
                        Zelle(zeile, BELEG_ZAHLUNG));
    Melden([zeile](ListGridBeobachter &b) { b.ZeileGeaendert(zeile); });
    // Fitting is requested only for visible columns, so a hidden column stays at width 0.
    if (Breite(spalte) > 0)
        Melden([spalte](ListGridBeobachter &b) { b.SpalteEinpassen(spalte); });
}

ZeilenSymbol ListGrid::Symbol(int zeile) const {
    return Gueltig(zeile) ? symbole_[static_cast<std::size_t>(zeile)] : ZeilenSymbol::Keins;
}

void ListGrid::SymbolSetzen(int zeile, ZeilenSymbol symbol) {
    if (!Gueltig(zeile))
        return;
    // In a document list, an icon set here lasts only until ZelleSetzen writes one of the columns
    // the icon rules read.
    symbole_[static_cast<std::size_t>(zeile)] = symbol;
    Melden([zeile](ListGridBeobachter &b) { b.ZeileGeaendert(zeile); });
}

void ListGrid::Leeren() {
    // Columns, headers, widths, background and the last sort stay. Only the rows, the buffer, the
    // selection and the scroll request go. AuswahlGeaendert is sent only if a row was selected.
    const bool hatteAuswahl = auswahl_ >= 0;
    Melden([](ListGridBeobachter &b) { b.VorNeuaufbau(); });
    text_.clear();
    zellen_.clear();
    symbole_.clear();
    muell_ = 0;
    auswahl_ = -1;
    scrollAnfrage_ = -1;
    Melden([](ListGridBeobachter &b) { b.NachNeuaufbau(); });
    if (hatteAuswahl)
        Melden([](ListGridBeobachter &b) { b.AuswahlGeaendert(-1); });
}

void ListGrid::HintergrundSetzen(std::uint32_t farbe) {
    hintergrund_ = farbe;
    Melden([](ListGridBeobachter &b) { b.DarstellungGeaendert(); });
}

int ListGrid::SchluesselAuswaehlen(long long schluessel, tagTABELLENINFO *liste, bool zeigen) {
    // The key is compared as its decimal text, so 42 finds "42" but not "042".
    const int zeile = ZeileZuSchluessel(std::to_string(schluessel));
    AuswahlSetzen(zeile, zeigen);
    if (liste)
        liste->Cursor = zeile + 1;
    return zeile;
}

void ListGrid::AuswahlSetzen(int zeile, bool zeigen) {
    // An invalid row becomes -1. Without zeigen, the pending scroll request stays as it was.
    // Observers are told even when the selection has not changed.
    if (!Gueltig(zeile))
        zeile = -1;
    auswahl_ = zeile;
    if (zeigen)
        scrollAnfrage_ = zeile;
    Melden([zeile](ListGridBeobachter &b) { b.AuswahlGeaendert(zeile); });
}

int ListGrid::ScrollAnfrageAbholen() {
    const int zeile = scrollAnfrage_;
    // Reading clears the request, so only the first view to ask for it scrolls.
    scrollAnfrage_ = -1;
    return zeile;
}

void ListGrid::SortierungWiederholen() {
    if (sortSpalte_ >= 0)
        Sortieren(sortSpalte_, sortAufsteigend_);
}

void ListGrid::Sortieren(int spalte, bool aufsteigend) {
    if (spalte < 0 || spalte >= Spalten())
        return;
    // Column and direction are stored even for lists of fewer than two rows, so
    // SortierungWiederholen applies them after the next fill.
    sortSpalte_ = spalte;
    sortAufsteigend_ = aufsteigend;
    if (Zeilen() < 2)
        return;
    const auto n = static_cast<std::size_t>(Zeilen());
    std::vector<SortSchluessel> schluessel;
    schluessel.reserve(n);
    // Each cell's sort key is built once rather than in every comparison, and an index permutation
    // is sorted instead of moving rows.
    for (int i = 0; i < Zeilen(); ++i)
        schluessel.push_back(SortSchluesselFuer(Zelle(i, spalte)));
    std::vector<std::uint32_t> folge(n);
    std::iota(folge.begin(), folge.end(), 0u);
    if (aufsteigend)
        std::stable_sort(folge.begin(), folge.end(), [&](std::uint32_t a, std::uint32_t b) {
            return SortSchluesselVergleichen(schluessel[a], schluessel[b]) < 0;
        });
    else
        std::stable_sort(folge.begin(), folge.end(), [&](std::uint32_t a, std::uint32_t b) {
            return SortSchluesselVergleichen(schluessel[b], schluessel[a]) < 0;
        });

    Melden([](ListGridBeobachter &b) { b.VorNeuaufbau(); });
    const std::size_t breite = koepfe_.size();
    std::vector<Spanne> neueZellen;
    neueZellen.reserve(zellen_.size());
    std::vector<ZeilenSymbol> neueSymbole;
    neueSymbole.reserve(n);
    int neueAuswahl = -1, neueAnfrage = -1;
    // Whole rows of spans are copied in the new order, and text_ is left alone because the spans
    // still point into it. The selection and scroll request map from old index folge[i] to i.
    // Example: keys b, a, b sorted ascending give folge 1, 0, 2, so a selection on row 0 ends on
    // row 1.
    for (std::size_t i = 0; i < n; ++i) {
        const auto alt = static_cast<int>(folge[i]);
        if (alt == auswahl_)
            neueAuswahl = static_cast<int>(i);
        if (alt == scrollAnfrage_)
            neueAnfrage = static_cast<int>(i);
        const auto erste = zellen_.begin() + static_cast<std::ptrdiff_t>(folge[i] * breite);
        neueZellen.insert(neueZellen.end(), erste, erste + static_cast<std::ptrdiff_t>(breite));
        neueSymbole.push_back(symbole_[folge[i]]);
    }
    zellen_ = std::move(neueZellen);
    symbole_ = std::move(neueSymbole);
    auswahl_ = neueAuswahl;
    scrollAnfrage_ = neueAnfrage;
    Melden([](ListGridBeobachter &b) { b.NachNeuaufbau(); });
    if (auswahl_ >= 0)
        Melden([this](ListGridBeobachter &b) { b.AuswahlGeaendert(auswahl_); });
}

ListGrid::Stapel::Stapel(ListGrid &grid) : grid_(grid) {
    // Only the outermost batch notifies. The depth is raised before the check, so Melden would
    // already be silent here, which is why the observers are called directly.
    if (grid_.stapelTiefe_++ > 0)
        return;
    for (auto *b : grid_.beobachter_)
        b->VorNeuaufbau();
}

ListGrid::Stapel::~Stapel() {
    // Inner batches only lower the depth. The outermost one sends NachNeuaufbau and then the
    // current selection, which may be -1.
    if (--grid_.stapelTiefe_ > 0)
        return;
    for (std::size_t i = 0; i < grid_.beobachter_.size(); ++i)
        grid_.beobachter_[i]->NachNeuaufbau();
    // Views lose their selection in a rebuild, so they always hear the grid's selection again.
    const int zeile = grid_.auswahl_;
    for (std::size_t i = 0; i < grid_.beobachter_.size(); ++i)
        grid_.beobachter_[i]->AuswahlGeaendert(zeile);
}

void ListGrid::BeobachterAnmelden(ListGridBeobachter *beobachter) {
    // Null and an already registered observer are ignored, so each observer gets each notification
    // once.
    if (beobachter != nullptr &&
        std::find(beobachter_.begin(), beobachter_.end(), beobachter) == beobachter_.end())
        beobachter_.push_back(beobachter);
}

void ListGrid::BeobachterAbmelden(ListGridBeobachter *beobachter) {
    // Removes every copy of the pointer; a pointer that is not registered changes nothing.
    beobachter_.erase(std::remove(beobachter_.begin(), beobachter_.end(), beobachter), beobachter_.end());
}

// ---- The operations under the modules' names ----

void BG_SetHeadText(ListGrid &grid, int count, const std::vector<std::string> &texts) {
    // count is clamped to the range 0 to texts.size(), so a larger count does not read past the
    // vector.
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), texts.size());
    grid.KopfSetzen(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(n)));
}

void BG_SetColsWidth(ListGrid &grid, int count, const std::vector<int> &widths) {
    // Clamped the same way as the header texts.
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), widths.size());
    grid.BreitenSetzen(std::vector<int>(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n)));
}

void BG_SetRowText(ListGrid &grid, int count, int row, const std::vector<std::string> &texts) {
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), texts.size());
    // This always inserts a new row at row; it never overwrites an existing one.
    grid.ZeileEinfuegen(
        row, std::vector<std::string>(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(n)));
}

std::vector<std::string> BG_GetRowText(const ListGrid &grid, int row) {
    return grid.Zeile(row);
}

std::string BG_GetItemText(const ListGrid &grid, int row, int column) {
    return std::string(grid.Zelle(row, column));
}

void BG_SetItemText(ListGrid &grid, int row, int column, const std::string &text) {
    grid.ZelleSetzen(row, column, text);
}

int BG_GetRowCount(const ListGrid &grid) {
    return grid.Zeilen();
}

int BG_GetCurSelRow(const ListGrid &grid) {
    return grid.Auswahl();
}

void BG_ClearGrid(ListGrid &grid) {
    grid.Leeren();
}

void BG_SetBackColor(ListGrid &grid, std::uint32_t colour) {
    grid.HintergrundSetzen(colour);
}

void BG_SetCurSelRowCol(ListGrid &grid, int row, int column) {
    (void)column; // a report list selects and focuses whole rows
    grid.AuswahlSetzen(row, true);
}

namespace {

// The last row a search looks at, or -1 when it has nothing to look at.
int LetzteZeile(const ListGrid &grid, int lastRow, int column) {
    // An invalid column gives -1, so the search loops check no rows; a negative lastRow has the
    // same effect.
    if (column < 0 || column >= grid.Spalten())
        return -1;
    return std::min(lastRow, grid.Zeilen() - 1);
}

} // namespace

int BG_FindInCell(const ListGrid &grid, int lastRow, int column, const std::string &text) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    for (int i = 0; i <= letzte; ++i)
        if (grid.Zelle(i, column) == text)
            return i;
    return -1;
}

int BG_FindInCellNoEx(const ListGrid &grid, int lastRow, int column, const std::string &text) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    for (int i = 0; i <= letzte; ++i)
        if (grid.Zelle(i, column).find(text) != std::string_view::npos)
            return i;
    return -1;
}

int BG_FindInCellEx(const ListGrid &grid, int lastRow, int column, const std::string &text) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    std::string gesucht = text;
    // The search text is folded once. Each candidate cell is copied into one reused buffer and
    // folded there.
    ZEP_tolower(gesucht);
    std::string zelle;
    for (int i = 0; i <= letzte; ++i) {
        const std::string_view z = grid.Zelle(i, column);
        // Folding keeps the byte length, so cells of another length cannot match.
        if (z.size() != gesucht.size())
            continue;
        zelle.assign(z);
        if (ZEP_tolower(zelle) == gesucht)
            return i;
    }
    return -1;
}

int BG_FindInCellBiggest(const ListGrid &grid, int lastRow, int column) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    // Starting at 0 means only values above 0 count, and on ties the first row is kept. Cells 3,
    // 7, 7 give row 1 and return 2. No rows, an invalid column or no positive value return 1.
    int groesster = 0, zeile = 0;
    for (int i = 0; i <= letzte; ++i) {
        const int wert = AtoI(grid.Zelle(i, column));
        if (wert > groesster) {
            groesster = wert;
            zeile = i;
        }
    }
    return zeile + 1;
}

} // namespace lumora
