// "Kundendatenbank importieren": the customer addresses of another program's text file, with the
// column of each of the twelve address fields chosen by the user.
#pragma once

#include "base/ui/importdialog.h"
#include "customers/kundenimport.h"

namespace lumora {

class KundenImportDialog : public ImportDialog {
    Q_OBJECT
  public:
    explicit KundenImportDialog(QWidget* parent = nullptr);

    // The columns the twelve drop-downs name.
    KundenImportSpalten Spalten() const;
    // "&Importieren": every row; closes the dialog when all were written.
    void Importieren();
    // "&Einzel Importieren": the selected row.
    void EinzelImportieren();
};

// Opens the dialog over parent; returns true when customers were written, so the caller reads
// the program's lists again.
bool ZeigeKundenImport(QWidget* parent);

} // namespace lumora
