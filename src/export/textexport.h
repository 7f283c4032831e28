// The text exports of whole tables for spreadsheets: customers, articles, documents, and the
// articles one customer bought. UTF-8 with a byte-order mark, so spreadsheet programs show the
// umlauts.
#pragma once

#include "export/datevexport.h"

#include <string>

namespace lumora {

enum class TextExportArt { Kunden, Artikel, Rechnungen, KundenArtikel };

// What the save dialog of an export shows.
struct TextExportVorgabe {
    const char* titel;
    const char* datei;  // default file name
    const char* filter; // "CSV (*.csv)"
};
const TextExportVorgabe& TextExportVorgaben(TextExportArt art);

// Writes the export to pfad; id_k is the customer of the customer-articles export. The file is
// written beside under a temporary name and renamed at the end, so a failed or cancelled export
// leaves nothing under pfad. No rows: the export's message and no file. Returns true when the
// file was written.
bool TextExportSchreiben(TextExportArt art, const std::string& pfad, int id_k = 0,
                         const ExportFortschritt& fortschritt = {});

} // namespace lumora
