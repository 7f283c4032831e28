/*
 * Builds the shared search dialog from a family's data (field lists, connectors, column widths,
 * number of conditions) and restores the family's last form. Suchen reads the widgets into a
 * SucheForm, lets SucheAusfuehren fill grid_ and selects the first hit; GeheZu asks SucheGeheZu
 * for the selected row, keeps it, emits Gewaehlt and closes unless the kind keeps the dialog open.
 * The list view shows grid_, so grid_ is filled by SuchListeAnlegen before the view is built on
 * it. An event filter links the keyboard between the search texts and the hits.
 */
#include "search/ui/kundensuche.h"

#include "base/ui/listenmodell.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

// Entries are added in list order, so a combo box index is the index into that list; lesen passes
// indices, not labels.
QComboBox* auswahlListe(QWidget* parent, const std::vector<std::string>& eintraege) {
    auto* liste = new QComboBox(parent);
    for (const auto& eintrag : eintraege)
        liste->addItem(QString::fromStdString(SuchFeldBeschriftung(eintrag)));
    liste->setMaxVisibleItems(16);
    liste->setMinimumWidth(150);
    return liste;
}

QPushButton* knopf(const QString& text, QWidget* parent) {
    auto* k = new QPushButton(text, parent);
    // No auto-default, so Enter in a text field never presses this button; only "&Suchen" is made
    // the default below.
    k->setAutoDefault(false);
    k->setMinimumWidth(100);
    return k;
}

} // namespace

SuchDialog::SuchDialog(SuchFamilie familie, QWidget* parent, SuchDialogArt art)
    : QDialog(parent), familie_(familie), art_(std::move(art)) {
    const SuchFamilieDaten& daten = SucheDaten(familie_);
    setWindowTitle(QString::fromUtf8(daten.titel));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    feld1_ = auswahlListe(this, daten.felder);
    feld2_ = auswahlListe(this, daten.felder);
    verk_ = auswahlListe(this, SuchVerknuepfungen());
    verk_->setMinimumWidth(80);
    begriff1_ = new QLineEdit(this);
    begriff2_ = new QLineEdit(this);
    begriff1_->setMinimumWidth(260);

    suchen_ = knopf(QStringLiteral("&Suchen"), this);
    suchen_->setDefault(true);
    suchen_->setAutoDefault(true);
    geheZu_ = knopf(art_.knopf, this);
    auto* abbrechen = knopf(QStringLiteral("Ab&brechen"), this);

    SuchListeAnlegen(familie_, grid_);
    ansicht_ = new ListenAnsicht(grid_, this);
    anzahl_ = new QLabel(this);

    auto* bedingungen = new QGridLayout;
    bedingungen->setColumnStretch(2, 1);
    auto* feldText = new QLabel(QStringLiteral("&Feld"), this);
    feldText->setBuddy(feld1_);
    auto* begriffText = new QLabel(QStringLiteral("Such&text"), this);
    begriffText->setBuddy(begriff1_);
    bedingungen->addWidget(feldText, 0, 1);
    bedingungen->addWidget(begriffText, 0, 2);
    // With fewer than two conditions the second row is still built but hidden below, so lesen can
    // read every widget in either case.
    const bool zwei = daten.bedingungen >= 2;
    bedingungen->addWidget(
        new QLabel(zwei ? QStringLiteral("1. Bedingung") : QStringLiteral("Bedingung"), this), 1, 0);
    bedingungen->addWidget(feld1_, 1, 1);
    bedingungen->addWidget(begriff1_, 1, 2);
    auto* verkText = new QLabel(QStringLiteral("&Verknüpfung"), this);
    verkText->setBuddy(verk_);
    bedingungen->addWidget(verkText, 2, 0);
    bedingungen->addWidget(verk_, 2, 1, Qt::AlignLeft);
    auto* zweiteText = new QLabel(QStringLiteral("2. Bedingung"), this);
    bedingungen->addWidget(zweiteText, 3, 0);
    bedingungen->addWidget(feld2_, 3, 1);
    bedingungen->addWidget(begriff2_, 3, 2);
    bedingungen->addWidget(suchen_, 1, 3);
    if (!zwei) {
        for (QWidget* w : {static_cast<QWidget*>(verkText), static_cast<QWidget*>(verk_),
                           static_cast<QWidget*>(zweiteText), static_cast<QWidget*>(feld2_),
                           static_cast<QWidget*>(begriff2_)})
            w->hide();
    }

    auto* unten = new QHBoxLayout;
    unten->addWidget(anzahl_, 1);
    unten->addWidget(geheZu_);
    unten->addWidget(abbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bedingungen);
    if (!art_.hinweis.isEmpty()) {
        auto* hinweis = new QLabel(art_.hinweis, this);
        hinweis->setWordWrap(true);
        layout->addWidget(hinweis);
    }
    layout->addWidget(ansicht_, 1);
    layout->addLayout(unten);
    ansicht_->horizontalHeader()->setStretchLastSection(true);
    int breite = 0;
    for (int b : daten.breiten)
        breite += b;
    // Example: column widths 120, 200 and 300 give 620 + 60 = 680 pixels; sums below 600 keep the
    // minimum of 660.
    resize(std::max(660, breite + 60), 480);

    const SucheForm form = SucheOeffnen(familie_);
    feld1_->setCurrentIndex(form.Feld1);
    begriff1_->setText(QString::fromStdString(form.Begriff1));
    verk_->setCurrentIndex(form.Verk);
    feld2_->setCurrentIndex(form.Feld2);
    begriff2_->setText(QString::fromStdString(form.Begriff2));
    // Called by hand because the connector's connect comes after the restored index is set, so the
    // second row's enabled state would not follow it otherwise.
    verknuepfungGeaendert();
    // Nothing is selected yet, so the take button stays off until a search or a selection enables
    // it.
    geheZu_->setEnabled(false);

    connect(verk_, &QComboBox::currentIndexChanged, this, &SuchDialog::verknuepfungGeaendert);
    connect(suchen_, &QPushButton::clicked, this, &SuchDialog::Suchen);
    connect(geheZu_, &QPushButton::clicked, this, &SuchDialog::GeheZu);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ansicht_, &ListenAnsicht::AuswahlGeaendert, this,
            [this](int zeile) { geheZu_->setEnabled(zeile >= 0); });
    connect(ansicht_, &QAbstractItemView::doubleClicked, this, [this] { GeheZu(); });

    // Down from a search text goes into the hits, Enter in the hits opens the one selected.
    begriff1_->installEventFilter(this);
    begriff2_->installEventFilter(this);
    ansicht_->installEventFilter(this);

    begriff1_->setFocus();
    begriff1_->selectAll();
}

bool SuchDialog::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objekt, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    // Enter in the hits is consumed here, so it takes the row instead of reaching the default
    // button "&Suchen".
    if (objekt == ansicht_ && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter)) {
        GeheZu();
        return true;
    }
    // With no rows the key goes on as usual; with rows but no selection the first row is selected
    // first, so the list never gets focus without a current hit.
    if ((objekt == begriff1_ || objekt == begriff2_) && taste->key() == Qt::Key_Down && grid_.Zeilen() > 0) {
        if (grid_.Auswahl() < 0)
            grid_.AuswahlSetzen(0);
        ansicht_->setFocus();
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

SucheForm SuchDialog::lesen() const {
    SucheForm form;
    form.Feld1 = feld1_->currentIndex();
    form.Begriff1 = begriff1_->text().toStdString();
    form.Verk = verk_->currentIndex();
    form.Feld2 = feld2_->currentIndex();
    form.Begriff2 = begriff2_->text().toStdString();
    return form;
}

void SuchDialog::verknuepfungGeaendert() {
    const bool zweite = SucheZweiteBedingung(verk_->currentIndex());
    feld2_->setEnabled(zweite);
    begriff2_->setEnabled(zweite);
}

void SuchDialog::Suchen() {
    // The kind's year goes to every family's search; the returned count is what TrefferText shows.
    const int anzahl = SucheAusfuehren(familie_, lesen(), grid_, art_.jahr);
    anzahl_->setText(QString::fromStdString(TrefferText(anzahl)));
    // The first hit is selected, so Enter in the hits (or "Gehe zu") takes it at once.
    if (grid_.Auswahl() < 0 && grid_.Zeilen() > 0)
        grid_.AuswahlSetzen(0);
    geheZu_->setEnabled(grid_.Auswahl() >= 0);
}

void SuchDialog::GeheZu() {
    const SuchTreffer treffer = SucheGeheZu(familie_, grid_);
    // An id of 0 or less means no row was taken, so nothing is kept or emitted and the dialog
    // stays open.
    if (treffer.id <= 0)
        return;
    treffer_ = treffer;
    emit Gewaehlt(treffer);
    // With bleibtOffen each pick is only reported through Gewaehlt, and treffer_ holds the latest
    // one.
    if (!art_.bleibtOffen)
        accept();
}

SuchTreffer ZeigeSuche(QWidget* parent, SuchFamilie familie, SuchDialogArt art) {
    SuchDialog dialog(familie, parent, std::move(art));
    // A dialog that was not accepted returns a default hit, whatever was picked while it stayed
    // open.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.Treffer();
}

int ZeigeKundensuche(QWidget* parent) {
    return ZeigeSuche(parent, SuchFamilie::Kunde).id;
}

} // namespace lumora
