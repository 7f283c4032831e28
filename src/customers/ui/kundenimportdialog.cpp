/*
 * A customer import dialog for CSV files: the base dialog gets one title per entry of
 * KundenImportFelder, and two buttons import either all rows or a single one. Both paths turn the
 * per-field column choices into KundenImportSpalten and show the result.
 */
#include "customers/ui/kundenimportdialog.h"

#include <QPushButton>

namespace lumora {

namespace {
std::vector<const char*> feldTitel() {
    std::vector<const char*> titel;
    for (const auto& f : KundenImportFelder())
        titel.push_back(f.titel);
    return titel;
}
} // namespace

KundenImportDialog::KundenImportDialog(QWidget* parent)
    : ImportDialog(QStringLiteral("Kundendatenbank importieren"), QStringLiteral("CSV-Datei &Öffnen"),
                   QStringLiteral("CSV-Datei öffnen"), OpenKundenFile, feldTitel(), parent) {
    KnopfHinzufuegen(QStringLiteral("&Importieren"), QStringLiteral("Importieren"), [this] { Importieren(); });
    KnopfHinzufuegen(QStringLiteral("&Einzel Importieren"), QStringLiteral("EinzelImportieren"),
                     [this] { EinzelImportieren(); });
}

KundenImportSpalten KundenImportDialog::Spalten() const {
    KundenImportSpalten s;
    const auto& felder = KundenImportFelder();
    for (std::size_t i = 0; i < felder.size(); ++i)
        s.*felder[i].spalte = Spalte(static_cast<int>(i));
    return s;
}

void KundenImportDialog::Importieren() {
    const ImportErgebnis e =
        AlleKundenUebernehmen(Liste(), Spalten(), Fortschritt(QStringLiteral("Die Kunden werden importiert...")));
    Ergebnis(e);
    // Only a complete import closes the dialog; otherwise it stays open with the result shown.
    if (e.vollstaendig)
        accept();
}

void KundenImportDialog::EinzelImportieren() { Ergebnis(EinzelKundenUebernehmen(Liste(), Spalten())); }

bool ZeigeKundenImport(QWidget* parent) {
    KundenImportDialog dialog(parent);
    return ImportDialogZeigen(dialog);
}

} // namespace lumora
