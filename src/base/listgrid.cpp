#include "base/listgrid.h"

#include "base/kodierung.h"
#include "base/lv_sortierung.h"
#include "base/programm.h"
#include "base/textformen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumora {

const std::string ListGrid::leer_;
const std::vector<std::string> ListGrid::leereZeile_;

namespace {

bool enthaelt(const std::string& text, const char* teil) {
    return text.find(teil) != std::string::npos;
}

// An amount in cents, read in the stored form ("119.50") or the screen form ("119,50").
long long Cent(const std::string& betrag) {
    std::string t = betrag;
    const double wert = AtoF(KomaZuPunkt(t));
    if (!std::isfinite(wert))
        return 0;
    return std::llround(wert * 100.0);
}

// Columns a document row's icon depends on.
constexpr int BELEG_ART = 3, BELEG_STATUS = 6, BELEG_BRUTTO = 9, BELEG_ZAHLUNG = 10;

} // namespace

ZeilenSymbol BelegSymbol(const std::string& art, const std::string& status, const std::string& brutto,
                         const std::string& zahlung) {
    ZeilenSymbol symbol = ZeilenSymbol::Keins;
    const long long b = Cent(brutto), z = Cent(zahlung);
    if (enthaelt(status, "nicht begonnen"))
        symbol = ZeilenSymbol::NichtBegonnen;
    if (enthaelt(status, "in Bearbeitung"))
        symbol = ZeilenSymbol::InBearbeitung;
    if (enthaelt(status, "abgeschlossen"))
        symbol = ZeilenSymbol::Abgeschlossen;
    if (b - z <= 0 && z > 0)
        symbol = ZeilenSymbol::Bezahlt;
    if (enthaelt(status, "Teile bestellt"))
        symbol = ZeilenSymbol::TeileBestellt;
    if (!enthaelt(art, "Rechnung") && !enthaelt(art, "Gutschrift") && enthaelt(status, "abgeschlossen"))
        symbol = ZeilenSymbol::Bezahlt;
    if (b - z > 0 && z > 0)
        symbol = ZeilenSymbol::Teilbezahlt;
    return symbol;
}

Ausrichtung AusrichtungFuerKopf(const std::string& kopf) {
    static const char* const rechts[] = {"Menge",   "Einzelpreis", "Gesamt",   "Netto", "Brutto", "MwSt",
                                         "Zahlung", "Bestand",     "Verkauft", "VK1",   "VK2",    "VK3"};
    for (const char* wort : rechts)
        if (enthaelt(kopf, wort))
            return Ausrichtung::Rechts;
    return Ausrichtung::Links;
}

template <class F> void ListGrid::Melden(F&& f) {
    if (stapelTiefe_ > 0)
        return;
    for (std::size_t i = 0; i < beobachter_.size(); ++i)
        f(*beobachter_[i]);
}

ListGrid::ListGrid(int spalten, ListenArt art) {
    Anlegen(spalten, art);
}

ListGrid::~ListGrid() {
    if (hGridAktiv == this)
        hGridAktiv = nullptr;
    const auto beobachter = beobachter_;
    beobachter_.clear();
    for (auto* b : beobachter)
        b->GridZerstoert();
}

void ListGrid::Anlegen(int spalten, ListenArt art) {
    Melden([](ListGridBeobachter& b) { b.VorNeuaufbau(); });
    const auto n = static_cast<std::size_t>(std::max(spalten, 0));
    art_ = art;
    koepfe_.assign(n, "ZEP");
    ausrichtung_.assign(n, Ausrichtung::Links);
    breiten_.assign(n, 100);
    SchluesselSpaltenVerstecken();
    zeilen_.clear();
    hintergrund_ = Farben.crAlle;
    auswahl_ = -1;
    scrollAnfrage_ = -1;
    Melden([](ListGridBeobachter& b) { b.NachNeuaufbau(); });
}

void ListGrid::SchluesselSpaltenVerstecken() {
    if (art_ != ListenArt::Standard)
        return;
    for (std::size_t i = 0; i < 2 && i < breiten_.size(); ++i)
        breiten_[i] = 0;
}

void ListGrid::KopfSetzen(const std::vector<std::string>& texte) {
    const std::size_t n = std::min(texte.size(), koepfe_.size());
    for (std::size_t i = 0; i < n; ++i) {
        koepfe_[i] = texte[i];
        ausrichtung_[i] = AusrichtungFuerKopf(texte[i]);
    }
    Melden([](ListGridBeobachter& b) { b.DarstellungGeaendert(); });
}

const std::string& ListGrid::Kopf(int spalte) const {
    return spalte >= 0 && spalte < Spalten() ? koepfe_[static_cast<std::size_t>(spalte)] : leer_;
}

Ausrichtung ListGrid::SpaltenAusrichtung(int spalte) const {
    return spalte >= 0 && spalte < Spalten() ? ausrichtung_[static_cast<std::size_t>(spalte)]
                                             : Ausrichtung::Links;
}

void ListGrid::BreitenSetzen(const std::vector<int>& breiten) {
    const std::size_t n = std::min(breiten.size(), breiten_.size());
    for (std::size_t i = 0; i < n; ++i)
        breiten_[i] = std::max(breiten[i], 0);
    SchluesselSpaltenVerstecken();
    Melden([](ListGridBeobachter& b) { b.BreitenGeaendert(); });
}

int ListGrid::Breite(int spalte) const {
    return spalte >= 0 && spalte < Spalten() ? breiten_[static_cast<std::size_t>(spalte)] : 0;
}

void ListGrid::ReiheVorbereiten(Reihe& reihe) const {
    reihe.texte.resize(koepfe_.size());
    if (art_ != ListenArt::Belegliste)
        return;
    auto text = [&](int spalte) -> const std::string& {
        return spalte < Spalten() ? reihe.texte[static_cast<std::size_t>(spalte)] : leer_;
    };
    reihe.symbol = BelegSymbol(text(BELEG_ART), text(BELEG_STATUS), text(BELEG_BRUTTO), text(BELEG_ZAHLUNG));
    if (!reihe.texte.empty())
        reihe.texte[0].clear();
}

int ListGrid::ZeileEinfuegen(int zeile, std::vector<std::string> texte) {
    zeile = std::clamp(zeile, 0, Zeilen());
    Reihe reihe{std::move(texte)};
    ReiheVorbereiten(reihe);
    Melden([zeile](ListGridBeobachter& b) { b.VorEinfuegen(zeile); });
    zeilen_.insert(zeilen_.begin() + zeile, std::move(reihe));
    if (auswahl_ >= zeile)
        ++auswahl_;
    if (scrollAnfrage_ >= zeile)
        ++scrollAnfrage_;
    Melden([](ListGridBeobachter& b) { b.NachEinfuegen(); });
    return zeile;
}

namespace {

bool HatSchluessel(int argc, char** argv) {
    return argc >= 1 && argv != nullptr && argv[0] != nullptr && AtoLL(argv[0]) > 0;
}

std::vector<std::string> Texte(int spalten, int argc, char** argv) {
    std::vector<std::string> texte(static_cast<std::size_t>(spalten));
    for (int i = 0; i < argc && i < spalten; ++i)
        if (argv[i] != nullptr)
            texte[static_cast<std::size_t>(i)] = argv[i];
    return texte;
}

} // namespace

int ListGrid::ZeileAnhaengen(int argc, char** argv) {
    if (!HatSchluessel(argc, argv))
        return -1;
    return ZeileAnhaengen(Texte(Spalten(), argc, argv));
}

int ListGrid::ZeileZuSchluessel(const std::string& schluessel) const {
    if (Spalten() < 2)
        return -1;
    for (int i = 0; i < Zeilen(); ++i)
        if (zeilen_[static_cast<std::size_t>(i)].texte[1] == schluessel)
            return i;
    return -1;
}

int ListGrid::ZeileNachSchluesselSetzen(std::vector<std::string> texte) {
    const std::string schluessel = texte.empty() ? std::string() : texte[0];
    int zeile = ZeileZuSchluessel(schluessel);
    if (zeile >= 0) {
        Reihe reihe{std::move(texte)};
        ReiheVorbereiten(reihe);
        zeilen_[static_cast<std::size_t>(zeile)] = std::move(reihe);
        Melden([zeile](ListGridBeobachter& b) { b.ZeileGeaendert(zeile); });
    } else {
        zeile = ZeileAnhaengen(std::move(texte));
    }
    AuswahlSetzen(zeile, true);
    return zeile;
}

int ListGrid::ZeileNachSchluesselSetzen(int argc, char** argv) {
    if (!HatSchluessel(argc, argv))
        return -1;
    return ZeileNachSchluesselSetzen(Texte(Spalten(), argc, argv));
}

void ListGrid::ZeileLoeschen(int zeile) {
    if (!Gueltig(zeile))
        return;
    Melden([zeile](ListGridBeobachter& b) { b.VorEntfernen(zeile); });
    zeilen_.erase(zeilen_.begin() + zeile);
    const bool auswahlWeg = auswahl_ == zeile;
    if (auswahlWeg)
        auswahl_ = -1;
    else if (auswahl_ > zeile)
        --auswahl_;
    if (scrollAnfrage_ == zeile)
        scrollAnfrage_ = -1;
    else if (scrollAnfrage_ > zeile)
        --scrollAnfrage_;
    Melden([](ListGridBeobachter& b) { b.NachEntfernen(); });
    if (auswahlWeg)
        Melden([](ListGridBeobachter& b) { b.AuswahlGeaendert(-1); });
}

int ListGrid::ZeileNachSchluesselLoeschen(const std::string& schluessel) {
    const int zeile = ZeileZuSchluessel(schluessel);
    ZeileLoeschen(zeile);
    return zeile;
}

const std::vector<std::string>& ListGrid::Zeile(int zeile) const {
    return Gueltig(zeile) ? zeilen_[static_cast<std::size_t>(zeile)].texte : leereZeile_;
}

void ListGrid::ZelleSetzen(int zeile, int spalte, std::string text) {
    if (!Gueltig(zeile) || spalte < 0 || spalte >= Spalten())
        return;
    auto& reihe = zeilen_[static_cast<std::size_t>(zeile)];
    reihe.texte[static_cast<std::size_t>(spalte)] = std::move(text);
    // The icon follows the cells it is chosen from, so it never shows a stale status.
    if (art_ == ListenArt::Belegliste &&
        (spalte == BELEG_ART || spalte == BELEG_STATUS || spalte == BELEG_BRUTTO || spalte == BELEG_ZAHLUNG))
        reihe.symbol = BelegSymbol(Zelle(zeile, BELEG_ART), Zelle(zeile, BELEG_STATUS),
                                   Zelle(zeile, BELEG_BRUTTO), Zelle(zeile, BELEG_ZAHLUNG));
    Melden([zeile](ListGridBeobachter& b) { b.ZeileGeaendert(zeile); });
    if (Breite(spalte) > 0)
        Melden([spalte](ListGridBeobachter& b) { b.SpalteEinpassen(spalte); });
}

ZeilenSymbol ListGrid::Symbol(int zeile) const {
    return Gueltig(zeile) ? zeilen_[static_cast<std::size_t>(zeile)].symbol : ZeilenSymbol::Keins;
}

void ListGrid::SymbolSetzen(int zeile, ZeilenSymbol symbol) {
    if (!Gueltig(zeile))
        return;
    zeilen_[static_cast<std::size_t>(zeile)].symbol = symbol;
    Melden([zeile](ListGridBeobachter& b) { b.ZeileGeaendert(zeile); });
}

void ListGrid::Leeren() {
    const bool hatteAuswahl = auswahl_ >= 0;
    Melden([](ListGridBeobachter& b) { b.VorNeuaufbau(); });
    zeilen_.clear();
    auswahl_ = -1;
    scrollAnfrage_ = -1;
    Melden([](ListGridBeobachter& b) { b.NachNeuaufbau(); });
    if (hatteAuswahl)
        Melden([](ListGridBeobachter& b) { b.AuswahlGeaendert(-1); });
}

void ListGrid::HintergrundSetzen(std::uint32_t farbe) {
    hintergrund_ = farbe;
    Melden([](ListGridBeobachter& b) { b.DarstellungGeaendert(); });
}

int ListGrid::SchluesselAuswaehlen(long long schluessel, tagTABELLENINFO* liste, bool zeigen) {
    const int zeile = ZeileZuSchluessel(std::to_string(schluessel));
    AuswahlSetzen(zeile, zeigen);
    if (liste)
        liste->Cursor = zeile + 1;
    return zeile;
}

void ListGrid::AuswahlSetzen(int zeile, bool zeigen) {
    if (!Gueltig(zeile))
        zeile = -1;
    auswahl_ = zeile;
    if (zeigen)
        scrollAnfrage_ = zeile;
    Melden([zeile](ListGridBeobachter& b) { b.AuswahlGeaendert(zeile); });
}

int ListGrid::ScrollAnfrageAbholen() {
    const int zeile = scrollAnfrage_;
    scrollAnfrage_ = -1;
    return zeile;
}

void ListGrid::Sortieren(int spalte, bool aufsteigend) {
    if (spalte < 0 || spalte >= Spalten() || zeilen_.size() < 2)
        return;
    const std::size_t n = zeilen_.size();
    std::vector<SortSchluessel> schluessel;
    schluessel.reserve(n);
    for (const auto& reihe : zeilen_)
        schluessel.push_back(SortSchluesselFuer(reihe.texte[static_cast<std::size_t>(spalte)]));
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

    Melden([](ListGridBeobachter& b) { b.VorNeuaufbau(); });
    std::vector<Reihe> neu;
    neu.reserve(n);
    int neueAuswahl = -1, neueAnfrage = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const auto alt = static_cast<int>(folge[i]);
        if (alt == auswahl_)
            neueAuswahl = static_cast<int>(i);
        if (alt == scrollAnfrage_)
            neueAnfrage = static_cast<int>(i);
        neu.push_back(std::move(zeilen_[folge[i]]));
    }
    zeilen_ = std::move(neu);
    auswahl_ = neueAuswahl;
    scrollAnfrage_ = neueAnfrage;
    Melden([](ListGridBeobachter& b) { b.NachNeuaufbau(); });
    if (auswahl_ >= 0)
        Melden([this](ListGridBeobachter& b) { b.AuswahlGeaendert(auswahl_); });
}

ListGrid::Stapel::Stapel(ListGrid& grid) : grid_(grid) {
    if (grid_.stapelTiefe_++ > 0)
        return;
    for (auto* b : grid_.beobachter_)
        b->VorNeuaufbau();
}

ListGrid::Stapel::~Stapel() {
    if (--grid_.stapelTiefe_ > 0)
        return;
    for (std::size_t i = 0; i < grid_.beobachter_.size(); ++i)
        grid_.beobachter_[i]->NachNeuaufbau();
    // Views lose their selection in a rebuild, so they always hear the grid's selection again.
    const int zeile = grid_.auswahl_;
    for (std::size_t i = 0; i < grid_.beobachter_.size(); ++i)
        grid_.beobachter_[i]->AuswahlGeaendert(zeile);
}

void ListGrid::BeobachterAnmelden(ListGridBeobachter* beobachter) {
    if (beobachter != nullptr &&
        std::find(beobachter_.begin(), beobachter_.end(), beobachter) == beobachter_.end())
        beobachter_.push_back(beobachter);
}

void ListGrid::BeobachterAbmelden(ListGridBeobachter* beobachter) {
    beobachter_.erase(std::remove(beobachter_.begin(), beobachter_.end(), beobachter), beobachter_.end());
}

// ---- The operations under the modules' names ----

void BG_SetHeadText(ListGrid& grid, int count, const std::vector<std::string>& texts) {
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), texts.size());
    grid.KopfSetzen(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(n)));
}

void BG_SetColsWidth(ListGrid& grid, int count, const std::vector<int>& widths) {
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), widths.size());
    grid.BreitenSetzen(std::vector<int>(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n)));
}

void BG_SetRowText(ListGrid& grid, int count, int row, const std::vector<std::string>& texts) {
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), texts.size());
    grid.ZeileEinfuegen(
        row, std::vector<std::string>(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(n)));
}

std::vector<std::string> BG_GetRowText(const ListGrid& grid, int row) {
    return grid.Zeile(row);
}

std::string BG_GetItemText(const ListGrid& grid, int row, int column) {
    return grid.Zelle(row, column);
}

void BG_SetItemText(ListGrid& grid, int row, int column, const std::string& text) {
    grid.ZelleSetzen(row, column, text);
}

int BG_GetRowCount(const ListGrid& grid) {
    return grid.Zeilen();
}

int BG_GetCurSelRow(const ListGrid& grid) {
    return grid.Auswahl();
}

void BG_ClearGrid(ListGrid& grid) {
    grid.Leeren();
}

void BG_SetBackColor(ListGrid& grid, std::uint32_t colour) {
    grid.HintergrundSetzen(colour);
}

void BG_SetCurSelRowCol(ListGrid& grid, int row, int column) {
    (void)column; // a report list selects and focuses whole rows
    grid.AuswahlSetzen(row, true);
}

namespace {

// The last row a search looks at, or -1 when it has nothing to look at.
int LetzteZeile(const ListGrid& grid, int lastRow, int column) {
    if (column < 0 || column >= grid.Spalten())
        return -1;
    return std::min(lastRow, grid.Zeilen() - 1);
}

} // namespace

int BG_FindInCell(const ListGrid& grid, int lastRow, int column, const std::string& text) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    for (int i = 0; i <= letzte; ++i)
        if (grid.Zelle(i, column) == text)
            return i;
    return -1;
}

int BG_FindInCellNoEx(const ListGrid& grid, int lastRow, int column, const std::string& text) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    for (int i = 0; i <= letzte; ++i)
        if (grid.Zelle(i, column).find(text) != std::string::npos)
            return i;
    return -1;
}

int BG_FindInCellEx(const ListGrid& grid, int lastRow, int column, const std::string& text) {
    const int letzte = LetzteZeile(grid, lastRow, column);
    std::string gesucht = text;
    ZEP_tolower(gesucht);
    std::string zelle;
    for (int i = 0; i <= letzte; ++i) {
        const std::string& z = grid.Zelle(i, column);
        // Folding keeps the byte length, so cells of another length cannot match.
        if (z.size() != gesucht.size())
            continue;
        zelle.assign(z);
        if (ZEP_tolower(zelle) == gesucht)
            return i;
    }
    return -1;
}

int BG_FindInCellBiggest(const ListGrid& grid, int lastRow, int column) {
    const int letzte = LetzteZeile(grid, lastRow, column);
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
