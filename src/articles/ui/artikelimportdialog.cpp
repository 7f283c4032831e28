/*
 * Two supplier-file dialogs built on ImportDialog: each passes its title, the open-button text,
 * the file-dialog title, OpenHerstellerFile and the column titles of its field table to the base,
 * then adds its action buttons. An action first reads the column chosen for each field into a
 * Spalten struct, then hands the loaded list, those columns and a progress display to the import
 * or price-update function, and shows the result.
 */
#include "articles/ui/artikelimportdialog.h"

#include <QPushButton>

namespace lumora {

namespace {

const QString kOeffnen = QStringLiteral("Hersteller-Datei &öffnen");
const QString kDateiTitel = QStringLiteral("Hersteller-Datei öffnen");

// The titles come out in table order, so title i is the one whose column choice Spalte(i) returns
// later.
template <class Spalten> std::vector<const char*> feldTitel(const std::vector<ImportAuswahl<Spalten>>& felder) {
    std::vector<const char*> titel;
    for (const auto& f : felder)
        titel.push_back(f.titel);
    return titel;
}

// Each table entry holds a pointer to a member of Spalten; the column chosen in slot i is written
// into that member. This needs the same table order that feldTitel used to build the dialog.
template <class Spalten>
Spalten spaltenLesen(const ImportDialog& dialog, const std::vector<ImportAuswahl<Spalten>>& felder) {
    Spalten s;
    for (std::size_t i = 0; i < felder.size(); ++i)
        s.*felder[i].spalte = dialog.Spalte(static_cast<int>(i));
    return s;
}

} // namespace

ArtikelImportDialog::ArtikelImportDialog(QWidget* parent)
    : ImportDialog(QStringLiteral("Artikeldatenbank importieren"), kOeffnen, kDateiTitel, OpenHerstellerFile,
                   feldTitel(ArtikelImportFelder()), parent) {
    KnopfHinzufuegen(QStringLiteral("&Importieren"), QStringLiteral("Importieren"), [this] { Importieren(); });
    KnopfHinzufuegen(QStringLiteral("&Einzel Importieren"), QStringLiteral("EinzelImportieren"),
                     [this] { EinzelImportieren(); });
}

ArtikelImportSpalten ArtikelImportDialog::Spalten() const { return spaltenLesen(*this, ArtikelImportFelder()); }

void ArtikelImportDialog::Importieren() {
    const ImportErgebnis e =
        AlleArtikelUebernehmen(Liste(), Spalten(), Fortschritt(QStringLiteral("Die Artikel werden importiert...")));
    Ergebnis(e);
    // The result is shown even when the import is not complete; only a complete run closes the
    // dialog, otherwise it stays open for another try.
    if (e.vollstaendig)
        accept();
}

// Imports only the selected row and never closes the dialog.
void ArtikelImportDialog::EinzelImportieren() { Ergebnis(EinzelArtikelUebernehmen(Liste(), Spalten())); }

ArtikelPreisDialog::ArtikelPreisDialog(QWidget* parent)
    : ImportDialog(QStringLiteral("Alle Artikelpreise aktuallisieren"), kOeffnen, kDateiTitel, OpenHerstellerFile,
                   feldTitel(ArtikelPreisFelder()), parent) {
    KnopfHinzufuegen(QStringLiteral("&Aktualisieren"), QStringLiteral("Aktualisieren"), [this] { Aktualisieren(); });
}

ArtikelPreisSpalten ArtikelPreisDialog::Spalten() const { return spaltenLesen(*this, ArtikelPreisFelder()); }

void ArtikelPreisDialog::Aktualisieren() {
    const ImportErgebnis e = ArtikelPreiseAktuallisieren(
        Liste(), Spalten(), Fortschritt(QStringLiteral("Die Artikelpreise werden aktualisiert...")));
    Ergebnis(e);
    if (e.vollstaendig)
        accept();
}

// The dialog lives only for this call; the return value is ImportDialogZeigen's result for it.
bool ZeigeArtikelImport(QWidget* parent) {
    ArtikelImportDialog dialog(parent);
    return ImportDialogZeigen(dialog);
}

bool ZeigeArtikelPreise(QWidget* parent) {
    ArtikelPreisDialog dialog(parent);
    return ImportDialogZeigen(dialog);
}

} // namespace lumora
