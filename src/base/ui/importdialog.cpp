/*
 * The ImportDialog constructor builds its layout from top to bottom: an open button with a file
 * label, a list view on liste_, a group with one column drop-down per field, and a button row
 * ending in "Schließen". DateiOeffnen hands the chosen path to DateiLaden, which fills liste_
 * through the lesen function and then sizes the columns. A derived dialog adds its commands with
 * KnopfHinzufuegen, wraps long runs with Fortschritt and reports each result to Ergebnis.
 * ImportDialogZeigen runs the dialog and reports whether any run wrote rows.
 */
#include "base/ui/importdialog.h"

#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace lumora {

ImportDialog::ImportDialog(const QString& titel, const QString& oeffnenText, const QString& dateiTitel,
                           std::function<int(const std::string&, ListGrid&)> lesen,
                           const std::vector<const char*>& felder, QWidget* parent)
    : QDialog(parent), lesen_(std::move(lesen)), dateiTitel_(dateiTitel) {
    setWindowTitle(titel);
    resize(980, 620);
    // The grid is prepared before the view that shows it is created.
    ImportListeAnlegen(liste_);
    auto* layout = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    auto* oeffnen = new QPushButton(oeffnenText, this);
    oeffnen->setObjectName(QStringLiteral("Oeffnen"));
    connect(oeffnen, &QPushButton::clicked, this, [this] { DateiOeffnen(); });
    datei_ = new QLabel(this);
    datei_->setObjectName(QStringLiteral("Datei"));
    oben->addWidget(oeffnen);
    oben->addWidget(datei_, 1);
    layout->addLayout(oben);

    ansicht_ = new ListenAnsicht(liste_, this);
    ansicht_->LeerHinweisSetzen(QStringLiteral("Öffnen Sie zuerst die Datei, die Sie übernehmen wollen."));
    // The columns keep the widths of their contents and the list scrolls sideways: squeezing 26
    // columns into the window would hide what the user has to read to choose them.
    ansicht_->horizontalHeader()->setSectionResizeMode(IMPORT_SPALTEN - 1, QHeaderView::Stretch);
    layout->addWidget(ansicht_, 1);

    // The drop-downs three to a line, label beside its choice.
    auto* raster = new QGridLayout;
    const auto spalten = ImportSpaltenAuswahl();
    QStringList eintraege;
    for (const auto& s : spalten)
        eintraege << U(s);
    int i = 0;
    for (const char* feld : felder) {
        auto* wahl = new QComboBox(this);
        wahl->addItems(eintraege);
        wahl->setObjectName(QString::fromUtf8(feld));
        wahl->setMinimumContentsLength(3);
        auto* beschriftung = new QLabel(QString::fromUtf8(feld) + QStringLiteral(":"), this);
        beschriftung->setBuddy(wahl);
        // Field i goes to row i / 3, with its label in column (i % 3) * 2 and its drop-down beside
        // it. For example, field 4 goes to row 1, with the label in column 2 and the drop-down in
        // column 3.
        raster->addWidget(beschriftung, i / 3, (i % 3) * 2);
        raster->addWidget(wahl, i / 3, (i % 3) * 2 + 1);
        auswahl_.push_back(wahl);
        ++i;
    }
    // Only the drop-down columns 1, 3 and 5 widen; the label columns keep their natural width.
    for (int k = 0; k < 3; ++k)
        raster->setColumnStretch(k * 2 + 1, 1);
    auto* zuordnung = new QGroupBox(QStringLiteral("Spalte der Datei für jedes Feld"), this);
    zuordnung->setLayout(raster);
    layout->addWidget(zuordnung);

    knoepfe_ = new QHBoxLayout;
    knoepfe_->addStretch();
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schliessen"));
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe_->addWidget(schliessen);
    layout->addLayout(knoepfe_);
}

// The first entry of the drop-down stands for no column. Index 0 therefore gives -1, and index 1
// gives grid column 0.
int ImportDialog::Spalte(int feld) const { return Auswahl(feld)->currentIndex() - 1; }

QPushButton* ImportDialog::KnopfHinzufuegen(const QString& text, const QString& name, std::function<void()> aktion) {
    auto* knopf = new QPushButton(text, this);
    knopf->setObjectName(name);
    knopf->setAutoDefault(false);
    connect(knopf, &QPushButton::clicked, this, std::move(aktion));
    // The row holds the stretch first and "Schließen" last, so inserting at count - 1 places the
    // added buttons before "Schließen" in the order they were added.
    knoepfe_->insertWidget(knoepfe_->count() - 1, knopf);
    return knopf;
}

void ImportDialog::DateiOeffnen() {
    const QString filter = QStringLiteral("CSV-Datei (*.csv);;Alle Dateien (*)");
    // An empty path (a cancelled choice) changes nothing.
    const QString pfad =
        dateiWaehlen ? dateiWaehlen(this) : QFileDialog::getOpenFileName(this, dateiTitel_, QString(), filter);
    if (!pfad.isEmpty())
        DateiLaden(pfad);
}

bool ImportDialog::DateiLaden(const QString& pfad) {
    // The label is cleared first, so a failed read shows no earlier file name.
    datei_->clear();
    const int zeilen = lesen_(S(pfad), liste_);
    if (zeilen < 0)
        return false;
    datei_->setText(QStringLiteral("%1: %2 Zeilen").arg(QFileInfo(pfad).fileName()).arg(zeilen));
    breitenEinpassen();
    return true;
}

void ImportDialog::breitenEinpassen() {
    const QFontMetrics masse(ansicht_->font());
    // Only the first 200 rows are measured. Each width is the widest text plus 16, kept between 36
    // and 320; for example, a 400-pixel cell gives 320.
    const int probe = std::min(liste_.Zeilen(), 200);
    std::vector<int> breiten;
    for (int s = 0; s < IMPORT_SPALTEN; ++s) {
        int breite = masse.horizontalAdvance(U(liste_.Kopf(s)));
        for (int z = 0; z < probe; ++z)
            breite = std::max(breite, masse.horizontalAdvance(U(std::string(liste_.Zelle(z, s)))));
        breiten.push_back(std::clamp(breite + 16, 36, 320));
    }
    liste_.BreitenSetzen(breiten);
}

ImportFortschritt ImportDialog::Fortschritt(const QString& text) {
    // The shared pointer lets every copy of the returned function use one progress window, which
    // is created on the first call.
    auto fenster = std::make_shared<std::unique_ptr<QProgressDialog>>();
    return [this, text, fenster](long long erledigt, long long gesamt) {
        if (!*fenster) {
            *fenster = std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, 1000, this);
            (*fenster)->setWindowTitle(windowTitle());
            (*fenster)->setWindowModality(Qt::WindowModal);
            (*fenster)->setMinimumDuration(500);
        }
        QProgressDialog& d = **fenster;
        // Progress is scaled to 0..1000, so large counts fit the int range. For example, 3 of 8
        // gives 375, and a total of 0 gives 0.
        d.setValue(gesamt > 0 ? static_cast<int>(std::min<long long>(1000, erledigt * 1000 / gesamt)) : 0);
        // Processing events here shows the window and lets a click on "Abbrechen" register during
        // the run.
        QCoreApplication::processEvents();
        const bool weiter = !d.wasCanceled();
        if (!weiter || erledigt >= gesamt)
            d.reset();
        return weiter;
    };
}

std::function<void(ImportDialog&)>& ImportDialogAusfuehren() {
    // While this hook is empty, ImportDialogZeigen falls back to exec().
    static std::function<void(ImportDialog&)> ausfuehren;
    return ausfuehren;
}

bool ImportDialogZeigen(ImportDialog& dialog) {
    if (ImportDialogAusfuehren())
        ImportDialogAusfuehren()(dialog);
    else
        dialog.exec();
    return dialog.Geschrieben();
}

void ImportDialog::Ergebnis(const ImportErgebnis& ergebnis) {
    // The flag is only ever set, so a later run that writes nothing leaves it true.
    if (ergebnis.geschrieben > 0)
        geschrieben_ = true;
}

} // namespace lumora
