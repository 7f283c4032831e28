// The article file from a supplier's text file: "Artikeldatenbank importieren" takes its articles
// over, "Alle Artikelpreise aktuallisieren" its prices by order number.
#pragma once

#include "articles/artikelimport.h"
#include "base/ui/importdialog.h"

namespace lumora {

class ArtikelImportDialog : public ImportDialog {
    Q_OBJECT
  public:
    explicit ArtikelImportDialog(QWidget* parent = nullptr);
    ArtikelImportSpalten Spalten() const;
    // "&Importieren": every row; closes the dialog when all were written.
    void Importieren();
    // "&Einzel Importieren": the selected row.
    void EinzelImportieren();
};

class ArtikelPreisDialog : public ImportDialog {
    Q_OBJECT
  public:
    explicit ArtikelPreisDialog(QWidget* parent = nullptr);
    ArtikelPreisSpalten Spalten() const;
    // "&Aktualisieren": closes the dialog when every row was applied.
    void Aktualisieren();
};

// Open the dialogs over parent; each returns true when articles were written, so the caller reads
// the program's lists again.
bool ZeigeArtikelImport(QWidget* parent);
bool ZeigeArtikelPreise(QWidget* parent);

} // namespace lumora
