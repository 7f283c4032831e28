/*
 * Reads delimited import files into a ListGrid and supplies the helpers the import modules share.
 * ImportDateiLesen loads the whole file and converts it to UTF-8 when it is not already. It splits
 * the text into lines and hands each line to ImportZeileTeilen, whose fields go straight into the
 * grid row by row. The status bar is brought up to date every IMPORT_MELDEN_ALLE rows and once
 * more at the end.
 */
#include "base/importdatei.h"

#include "base/hooks.h"
#include "base/kodierung.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <array>
#include <fstream>

namespace lumora {

const char* const IMPORT_DATEI_FEHLT = "Die Datei konnte nicht geöffnet werden.";

// Column 0 gives "A" and 25 gives "Z"; only 0..25 yields a letter.
std::string ImportSpaltenName(int spalte) { return std::string(1, static_cast<char>('A' + spalte)); }

std::vector<std::string> ImportSpaltenAuswahl() {
    std::vector<std::string> aus{""};
    for (int i = 0; i < IMPORT_SPALTEN; ++i)
        aus.push_back(ImportSpaltenName(i));
    return aus;
}

std::vector<std::string_view> ImportZeileTeilen(std::string_view zeile) {
    std::vector<std::string_view> felder;
    ImportZeileTeilen(zeile, felder);
    return felder;
}

namespace {
// The field separators of an import line: tab, ";" and "|".
constexpr std::array<bool, 256> kTrenner = [] {
    std::array<bool, 256> t{};
    t[static_cast<unsigned char>('\t')] = t[static_cast<unsigned char>(';')] = t[static_cast<unsigned char>('|')] = true;
    return t;
}();
} // namespace

// Each separator closes a field, so "a;;b" gives "a", "" and "b", an empty line gives one empty
// field, and a line ending in a separator gets a final empty field. After the 26th separator the
// function returns, so any text beyond it is dropped.
void ImportZeileTeilen(std::string_view zeile, std::vector<std::string_view>& felder) {
    felder.clear();
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (!kTrenner[static_cast<unsigned char>(zeile[i])])
            continue;
        felder.push_back(zeile.substr(anfang, i - anfang));
        if (felder.size() == IMPORT_SPALTEN)
            return;
        anfang = i + 1;
    }
    felder.push_back(zeile.substr(anfang));
}

void ImportListeAnlegen(ListGrid& grid) {
    grid.Anlegen(IMPORT_SPALTEN, ListenArt::AlleSpaltenSichtbar);
    std::vector<std::string> koepfe;
    for (int i = 0; i < IMPORT_SPALTEN; ++i)
        koepfe.push_back(ImportSpaltenName(i));
    grid.KopfSetzen(koepfe);
    grid.BreitenSetzen(std::vector<int>(IMPORT_SPALTEN, 100));
}

int ImportDateiLesen(const std::string& pfad, ListGrid& grid, const char* fortschritt, const std::string& ende) {
    // Read only: a mistyped name must not leave an empty file behind.
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        ZEPMBox(IMPORT_DATEI_FEHLT, MB_FEHLER);
        return -1;
    }
    // The size is found by seeking to the end so the whole file is read in one piece; a failed
    // tellg gives -1 and is reported like a file that cannot be opened.
    datei.seekg(0, std::ios::end);
    const std::streamoff groesse = datei.tellg();
    datei.seekg(0, std::ios::beg);
    std::string text(groesse > 0 ? static_cast<std::size_t>(groesse) : 0, '\0');
    if (groesse < 0 || !datei.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        ZEPMBox(IMPORT_DATEI_FEHLT, MB_FEHLER);
        return -1;
    }
    if (!IstUtf8(text))
        text = Cp1252ZuUtf8(text);
    std::string_view rest(text);
    // Checked after the conversion, since only a file taken as UTF-8 still starts with these three
    // bytes.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);

    const ListGrid::Stapel stapel(grid);
    if (grid.Spalten() != IMPORT_SPALTEN)
        ImportListeAnlegen(grid);
    grid.Leeren();
    int zeilen = 0;
    std::vector<std::string_view> felder;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view zeile = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (zeile.ends_with('\r'))
            zeile.remove_suffix(1);
        // The first empty line ends the reading, so later lines are never read; a line holding
        // only "\r" counts as empty.
        if (zeile.empty())
            break;
        ImportZeileTeilen(zeile, felder);
        grid.ZeileAnhaengenAus(felder);
        if (++zeilen % IMPORT_MELDEN_ALLE == 0)
            StatusText(Format(fortschritt, zeilen));
    }
    StatusText(Format(fortschritt, zeilen));
    StatusText(ende);
    return zeilen;
}

std::string& StrichZuAFZeichen(std::string& wert) {
    for (char& c : wert)
        if (c == '\'' || c == '"' || c == '\n' || c == '\r')
            c = ' ';
    return wert;
}

// Only the first comma is the decimal mark, and points before it are dropped: "1.234,50" becomes
// "1234.50" for AtoF, while "12.5" without a comma passes unchanged.
double ImportPreis(std::string_view text) {
    std::string zahl;
    const std::size_t komma = text.find(',');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && komma != std::string_view::npos && i < komma)
            continue; // thousands
        zahl += c == ',' && i == komma ? '.' : c;
    }
    return AtoF(zahl);
}

void ImportAbbruchMelden(long long gesamt, long long geschrieben) {
    ZEPMBox(Format("Der Import wurde abgebrochen.\nVon %lli Datensätzen wurden %lli gespeichert, die übrigen nicht.",
                   gesamt, geschrieben),
            MB_FEHLER);
}

} // namespace lumora
