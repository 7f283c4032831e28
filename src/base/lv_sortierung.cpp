#include "base/lv_sortierung.h"

#include "base/kodierung.h"
#include "base/listgrid.h"
#include "base/textformen.h"

#include <cmath>
#include <string_view>

namespace lumora {

std::array<int, 255> nSortDir{};
ListGrid *hGridAktiv = nullptr;

namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

// The integer read from position `ab` on; 0 past the end of the text.
int ZahlAb(std::string_view text, std::size_t ab) {
    return ab < text.size() ? AtoI(text.substr(ab)) : 0;
}

// The runtime's text-to-double conversion; a "nan" would break any order, so it counts as 0.
double Zahl(std::string_view text) {
    const double wert = AtoF(text);
    return std::isnan(wert) ? 0.0 : wert;
}

// The comparable number behind the rewritten forms of types 3, 4 and 5: the value of the digit
// text "%i%.6i" (year-counter) or "%.4i%.2i%.2i" (dates), computed directly where the parts fit
// their widths and through the text otherwise.
double Umschreiben(std::string_view text, int typ) {
    if (typ == 3) {
        const int vor = AtoI(text);
        const auto strich = text.find('-');
        const int nach = strich == std::string_view::npos ? 0 : ZahlAb(text, strich + 1);
        if (vor >= 0 && nach >= 0 && nach < 1000000)
            return static_cast<double>(vor) * 1e6 + nach;
        return Zahl(Format("%i%.6i", vor, nach));
    }
    int jahr, monat, tag;
    if (typ == 4) {
        jahr = ZahlAb(text, 3);
        monat = ZahlAb(text, 0);
        tag = 1;
    } else {
        jahr = ZahlAb(text, 6);
        monat = ZahlAb(text, 3);
        tag = ZahlAb(text, 0);
    }
    if (jahr >= 0 && jahr < 10000 && monat >= 0 && monat < 100 && tag >= 0 && tag < 100)
        return jahr * 10000.0 + monat * 100.0 + tag;
    return Zahl(Format("%.4i%.2i%.2i", jahr, monat, tag));
}

int Vorzeichen(int wert) {
    return wert < 0 ? -1 : (wert > 0 ? 1 : 0);
}

// Primary weight of an ASCII character that is neither letter nor digit: below the digits,
// above the separator 0x01 of the collation key, in code order.
char Satzzeichen(unsigned char c) {
    if (c >= 0x20 && c <= 0x2F)
        return static_cast<char>(0x03 + (c - 0x20));
    if (c >= 0x3A && c <= 0x40)
        return static_cast<char>(0x13 + (c - 0x3A));
    if (c >= 0x5B && c <= 0x60)
        return static_cast<char>(0x1A + (c - 0x5B));
    if (c >= 0x7B && c <= 0x7E)
        return static_cast<char>(0x20 + (c - 0x7B));
    return 0x02;
}

// Base letters of U+00C0 .. U+00FF; "" for the two signs × and ÷.
constexpr const char *LATIN1_BASIS[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss", //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

} // namespace

int DetermineDataTypeMyList(std::string_view text) {
    std::string_view t(text);
    if (!t.empty() && t.front() == '-')
        t.remove_prefix(1);
    // Upper case would not change any of the characters looked at below.
    if (!t.empty() && istZiffer(t.front()) && t.find('-') != std::string_view::npos)
        return 3;
    if (t.size() == 7 && t[2] == '.')
        return 4;
    if (t.size() == 10 && t[2] == '.' && t[5] == '.')
        return 5;
    return 1;
}

std::string Sortiertext(std::string_view text) {
    std::string primaer;
    primaer.reserve(text.size());
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                primaer += static_cast<char>(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || istZiffer(static_cast<char>(c)))
                primaer += static_cast<char>(c);
            else if (c != '-' && c != '\'')
                primaer += Satzzeichen(c);
            continue;
        }
        if ((c == 0xC2 || c == 0xC3) && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            const unsigned code = ((c & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
            ++i;
            if (code >= 0xC0) {
                const char *basis = LATIN1_BASIS[code - 0xC0];
                primaer += *basis ? basis : "\x24";
            } else if (code != 0xB4) { // the acute accent that stands for an apostrophe
                primaer += '\x25';
            }
            continue;
        }
        // Other scripts and stray bytes sort after the letters by their bytes.
        primaer += static_cast<char>(c);
    }
    // Texts equal on the primary level are ordered by their case-folded bytes, so accents and
    // hyphens decide only then; case alone never does.
    std::string zweit(text);
    ZEP_tolower(zweit);
    primaer += '\x01';
    primaer += zweit;
    return primaer;
}

int ListViewCompareTexts(std::string_view a, std::string_view b, int up) {
    const int typ = DetermineDataTypeMyList(a);
    if (typ != 1) {
        // The rewritten forms are digit texts, so they compare as numbers.
        const double x = Umschreiben(a, typ), y = Umschreiben(b, typ);
        if (up)
            return x > y ? 1 : -1;
        return y > x ? 1 : -1;
    }
    const bool zahlen =
        (!a.empty() && (istZiffer(a[0]) || a[0] == '-')) || (!b.empty() && (istZiffer(b[0]) || b[0] == '-'));
    if (zahlen) {
        const double x = Zahl(a), y = Zahl(b);
        if (up)
            return x > y ? 1 : -1;
        return y > x ? 1 : -1;
    }
    const int c = Vorzeichen(Sortiertext(a).compare(Sortiertext(b)));
    return up ? c : -c;
}

int ListViewCompareFunc(long item1, long item2, long column) {
    if (hGridAktiv == nullptr)
        return 0;
    const int spalte = static_cast<int>(column);
    const int up = spalte >= 0 && spalte < static_cast<int>(nSortDir.size())
                       ? nSortDir[static_cast<std::size_t>(spalte)]
                       : 0;
    return ListViewCompareTexts(hGridAktiv->Zelle(static_cast<int>(item1), spalte),
                                hGridAktiv->Zelle(static_cast<int>(item2), spalte), up);
}

SortSchluessel SortSchluesselFuer(std::string_view text) {
    SortSchluessel s;
    const int typ = DetermineDataTypeMyList(text);
    if (typ != 1) {
        s.zahl = Umschreiben(text, typ);
    } else if (!text.empty() && (istZiffer(text[0]) || text[0] == '-')) {
        s.zahl = Zahl(text);
    } else {
        s.textrang = 1;
        s.text = Sortiertext(text);
    }
    return s;
}

int SortSchluesselVergleichen(const SortSchluessel &a, const SortSchluessel &b) {
    if (a.zahl < b.zahl)
        return -1;
    if (a.zahl > b.zahl)
        return 1;
    if (a.textrang != b.textrang)
        return a.textrang < b.textrang ? -1 : 1;
    return Vorzeichen(a.text.compare(b.text));
}

void ListeSpalteGeklickt(ListGrid &grid, int spalte, tagTABELLENINFO *listeninfo) {
    if (spalte < 0 || spalte >= static_cast<int>(nSortDir.size()) || spalte >= grid.Spalten())
        return;
    hGridAktiv = &grid;
    auto &richtung = nSortDir[static_cast<std::size_t>(spalte)];
    richtung = richtung == 1 ? 0 : 1;
    grid.Sortieren(spalte, richtung == 1);
    const int zeile = grid.Auswahl();
    if (zeile >= 0) {
        if (listeninfo != nullptr)
            listeninfo->Cursor = zeile + 1;
        grid.AuswahlSetzen(zeile, true);
    }
}

} // namespace lumora
