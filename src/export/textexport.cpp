/*
 * Exports a whole SQLite table, or the articles one customer bought, as semicolon-separated text
 * for spreadsheets. The first query step tells the code whether there are any rows. The lines are
 * then written to pfad plus ".teil", starting with a UTF-8 byte-order mark. For every kind but the
 * customer articles, a column-name line comes first. While the rows are written, an optional
 * progress callback is called and may cancel the export. Any failure or cancellation removes the
 * partial file. Only a complete file is renamed to pfad.
 */
#include "export/textexport.h"

#include "base/meldung.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "documents/vorgang.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace lumora {

namespace {

// The progress callback is called once per this many rows, at 512, 1024 and so on.
constexpr long long FORTSCHRITT_SCHRITT = 512;

// These entries are indexed by the numeric value of TextExportArt, so their order must stay
// Kunden, Artikel, Rechnungen, KundenArtikel.
const TextExportVorgabe kVorgaben[] = {
    {"Kundendatenbank exportieren", "Kundenexport.txt", "CSV (*.csv)"},
    {"Artikeldatenbank exportieren", "Artikelexport.csv", "CSV (*.csv)"},
    {"Rechnungsdatenbank exportieren", "Rechnungenexport.txt", "CSV (*.csv)"},
    {"Kundenartikel exportieren", "KundenArtikel.csv", "TXT (*.txt)"},
};

// A value between double quotes; a quote inside is doubled, so a spreadsheet reads the value
// back whole.
void inAnfuehrung(std::string& zeile, std::string_view wert) {
    // Each value ends with ';', so every line carries a trailing separator. For example, a"b
    // becomes "a""b";.
    zeile += '"';
    for (const char c : wert) {
        if (c == '"')
            zeile += '"';
        zeile += c;
    }
    zeile += "\";";
}

// Articles: apostrophes, double quotes and line breaks become blanks.
void bereinigt(std::string& zeile, std::string_view wert) {
    // These values get no quotes, so the characters that could split a value or a line are
    // replaced in place of being escaped.
    for (const char c : wert)
        zeile += (c == '\'' || c == '"' || c == '\r' || c == '\n') ? ' ' : c;
    zeile += ';';
}

// Customer articles: line breaks of the description become blanks, between quotes.
void ohneZeilenumbruch(std::string& zeile, std::string_view wert) {
    // The value is copied so that its line breaks can be replaced before quoting.
    std::string text(wert);
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    inAnfuehrung(zeile, text);
}

} // namespace

// The enum value indexes the table directly, with no range check.
const TextExportVorgabe& TextExportVorgaben(TextExportArt art) { return kVorgaben[static_cast<int>(art)]; }

bool TextExportSchreiben(TextExportArt art, const std::string& pfad, int id_k, const ExportFortschritt& fortschritt) {
    std::string sql;
    const char* keine = "";
    std::string tabelle;
    switch (art) {
    case TextExportArt::Kunden:
        sql = "SELECT * FROM tblKunde;";
        tabelle = "tblKunde";
        keine = "Es wurden keine Kunden gefunden!";
        break;
    case TextExportArt::Artikel:
        sql = "SELECT * FROM tblArtikel;";
        tabelle = "tblArtikel";
        keine = "Es wurden keine Fahrzeuge gefunden!";
        break;
    case TextExportArt::Rechnungen:
        sql = "SELECT * FROM tblRechnung;";
        tabelle = "tblRechnung";
        keine = "Es wurden keine Rechnungen gefunden!";
        break;
    case TextExportArt::KundenArtikel:
        // This kind sets no table, so no row count is taken below, and the progress callback then
        // receives a total of 0.
        sql = GekaufteArtikelAbfrage(id_k);
        keine = "Es wurden keine Artikel gefunden!";
        break;
    }
    Anweisung a(dBase, sql);
    // An invalid statement counts as an error. Reading the first row here tells an empty result
    // (SQLITE_DONE) apart from a failure.
    int rc = a.Gueltig() ? a.Schritt() : SQLITE_ERROR;
    if (rc != SQLITE_ROW) {
        // Only an empty result shows the "nothing found" message. A failed query returns false
        // with no message from here.
        if (rc == SQLITE_DONE)
            ZEPMBox(keine, MB_FEHLER);
        return false;
    }
    long long gesamt = 0;
    // The count is a separate query, used only as the total shown by the progress callback.
    if (fortschritt && !tabelle.empty())
        gesamt = AtoLL(ErsterWert("SELECT COUNT(*) FROM " + tabelle + ";"));

    // Everything is written to this partial file first, so pfad is touched only by the final
    // rename.
    const std::string teil = pfad + ".teil";
    std::FILE* datei = std::fopen(teil.c_str(), "wb");
    if (!datei) {
        ZEPMBox("Die Datei konnte nicht erstellt werden!", MB_FEHLER);
        return false;
    }
    auto verwerfen = [&] {
        std::fclose(datei);
        std::error_code ec;
        std::filesystem::remove(teil, ec);
    };
    // The byte-order mark starts the first line that is written. For customer articles, which have
    // no header line, it therefore goes out with the first data row.
    std::string zeile = "\xEF\xBB\xBF";
    bool ok = true;
    auto schreiben = [&] {
        // Once a write has failed, ok stays false and no further bytes are written. The line is
        // cleared in every case.
        ok = ok && std::fwrite(zeile.data(), 1, zeile.size(), datei) == zeile.size();
        zeile.clear();
    };

    const int spalten = a.Spalten();
    // The first three begin with the column names, formatted like a data line.
    if (art != TextExportArt::KundenArtikel) {
        for (int k = 0; k < spalten; ++k) {
            const std::string name = a.Spaltenname(k);
            if (art == TextExportArt::Artikel)
                bereinigt(zeile, name);
            else
                inAnfuehrung(zeile, name);
        }
        zeile += art == TextExportArt::Artikel ? " \n" : "\n";
        schreiben();
    }
    long long erledigt = 0;
    // The loop also stops after a failed write. rc is still SQLITE_ROW then, so the check after
    // the loop uses ok to tell the two failures apart.
    for (; rc == SQLITE_ROW && ok; rc = a.Schritt()) {
        switch (art) {
        case TextExportArt::Kunden:
        case TextExportArt::Rechnungen:
            for (int k = 0; k < spalten; ++k)
                inAnfuehrung(zeile, a.TextSicht(k));
            zeile += '\n';
            break;
        case TextExportArt::Artikel:
            for (int k = 0; k < spalten; ++k)
                bereinigt(zeile, a.TextSicht(k));
            zeile += " \n";
            break;
        case TextExportArt::KundenArtikel:
            inAnfuehrung(zeile, a.TextSicht(0));
            ohneZeilenumbruch(zeile, a.TextSicht(1));
            // Columns 2 to 4 are quoted as they are, so the customer-articles query must return at
            // least five columns.
            for (int k = 2; k < 5; ++k)
                inAnfuehrung(zeile, a.TextSicht(k));
            zeile += '\n';
            break;
        }
        schreiben();
        // The counter only advances when a callback was given. A callback that returns false
        // discards the partial file, and pfad is left untouched.
        if (fortschritt && ++erledigt % FORTSCHRITT_SCHRITT == 0 && !fortschritt(erledigt, gesamt)) {
            verwerfen();
            ZEPMBox("Der Export wurde abgebrochen. Es wurde keine Datei geschrieben.", MB_INFO);
            return false;
        }
    }
    // After the loop, rc is SQLITE_DONE on success, SQLITE_ROW after a failed write, or an error
    // code from a failed step.
    if (!ok || (rc != SQLITE_DONE && rc != SQLITE_ROW)) {
        verwerfen();
        ZEPMBox(ok ? "Die Tabelle konnte nicht gelesen werden." : "Die Datei konnte nicht geschrieben werden!",
                MB_FEHLER);
        return false;
    }
    // fclose flushes buffered data, so a write error can first show up here.
    if (std::fclose(datei) != 0) {
        std::error_code ec;
        std::filesystem::remove(teil, ec);
        ZEPMBox("Die Datei konnte nicht geschrieben werden!", MB_FEHLER);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(teil, pfad, ec);
    if (ec) {
        // The same error_code is reused, and a failure to remove the partial file is not reported.
        std::filesystem::remove(teil, ec);
        ZEPMBox("Die Datei konnte nicht erstellt werden!", MB_FEHLER);
        return false;
    }
    return true;
}

} // namespace lumora
