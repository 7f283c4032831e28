/*
 * Holds the cash book's dialogs: a new year, booking templates to manage or pick, the template
 * form, the chart of accounts to manage or pick, the account form, and the print period. Each
 * modal run goes through KassenDialogAusfuehren, which hands the dialog to a settable runner when
 * one is set and otherwise calls exec. Each list is a core ListGrid filled by the core. After a
 * new or edited record is saved, the list is refilled and that record is selected again by its
 * key. In pick mode, OK and double-click both go through the core's take-over function, which
 * refuses when no row is selected.
 */
#include "cashbook/ui/kassendialoge.h"

#include "cashbook/kassenbuch.h"
#include "settings/einstellungen.h"
#include "base/datum.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

DialogAusfuehrer& KassenDialogAusfuehrer() {
    // One runner for the whole program, empty until something assigns it.
    static DialogAusfuehrer ausfuehrer;
    return ausfuehrer;
}

int KassenDialogAusfuehren(QDialog& dialog) {
    // With a runner set, its result stands for the dialog's result; the dialog's own exec is not
    // called.
    if (KassenDialogAusfuehrer())
        return KassenDialogAusfuehrer()(dialog);
    return dialog.exec();
}

namespace {

QPushButton* knopf(const QString& text, QWidget* parent, QBoxLayout* layout) {
    auto* k = new QPushButton(text, parent);
    // Unlike the page's helper, the object name keeps the '&' of the caption.
    k->setObjectName(text);
    k->setAutoDefault(false);
    layout->addWidget(k);
    return k;
}

QStringList saetze() {
    // The three settings rates as stored, without the display conversion the cash-book page uses.
    return {U(Einstellungen.MwSt1), U(Einstellungen.MwSt2), U(Einstellungen.MwSt3)};
}

// The list of a dialog: the core grid shown full width, key columns hidden.
ListenAnsicht* liste(ListGrid& grid, QWidget* parent) {
    auto* ansicht = new ListenAnsicht(grid, parent);
    ansicht->setObjectName(QStringLiteral("Liste"));
    ansicht->horizontalHeader()->setStretchLastSection(true);
    // At least 560 by 300 pixels, so the list stays readable in the smaller dialogs.
    ansicht->setMinimumSize(560, 300);
    return ansicht;
}

} // namespace

// ---- New year -------------------------------------------------------------------------------

NeuesJahrDialog::NeuesJahrDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Neues Jahr anlegen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie das Jahr, das im Kassenbuch angelegt werden soll.\n"
                                                "Der Anfangsbestand wird aus dem Vorjahr übernommen."),
                                 this));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Jahr:"), this));
    jahre_ = new QComboBox(this);
    jahre_->setObjectName(QStringLiteral("Jahre"));
    std::string vorauswahl;
    // SetWJ_ListeForNeu also fills vorauswahl, which becomes the preselected year.
    for (const std::string& j : SetWJ_ListeForNeu(&vorauswahl))
        jahre_->addItem(U(j));
    jahre_->setCurrentText(U(vorauswahl));
    zeile->addWidget(jahre_);
    zeile->addStretch();
    layout->addLayout(zeile);
    auto* knoepfe = new QDialogButtonBox(this);
    auto* anlegen = knoepfe->addButton(QStringLiteral("Anlegen"), QDialogButtonBox::AcceptRole);
    anlegen->setObjectName(QStringLiteral("Anlegen"));
    knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
}

// toInt yields 0 for empty or non-numeric text.
int NeuesJahrDialog::Jahr() const { return jahre_->currentText().toInt(); }

// ---- Booking templates ----------------------------------------------------------------------

BuchungsvorlagenDialog::BuchungsvorlagenDialog(Modus modus, QWidget* parent) : QDialog(parent), modus_(modus) {
    setWindowTitle(modus == Modus::Verwalten ? QStringLiteral("Buchungsvorlagen")
                                             : QStringLiteral("Buchungsvorlage wählen"));
    // The grid is filled before the view that shows it is built.
    AddAllBTexteInList(liste_);
    auto* layout = new QHBoxLayout(this);
    ansicht_ = liste(liste_, this);
    layout->addWidget(ansicht_, 1);
    auto* spalte = new QVBoxLayout;
    layout->addLayout(spalte);
    // Manage mode edits on double-click and gets New, Edit, Delete, Help and Close. Pick mode
    // takes the row on double-click and gets only OK and Cancel.
    if (modus == Modus::Verwalten) {
        connect(knopf(QStringLiteral("&Neu"), this, spalte), &QPushButton::clicked, this, &BuchungsvorlagenDialog::Neu);
        connect(knopf(QStringLiteral("&Bearbeiten"), this, spalte), &QPushButton::clicked, this,
                &BuchungsvorlagenDialog::Bearbeiten);
        connect(knopf(QStringLiteral("&Löschen"), this, spalte), &QPushButton::clicked, this,
                &BuchungsvorlagenDialog::Loeschen);
        connect(ansicht_, &QTableView::doubleClicked, this, &BuchungsvorlagenDialog::Bearbeiten);
        spalte->addStretch();
        connect(knopf(QStringLiteral("&Hilfe"), this, spalte), &QPushButton::clicked, this,
                [this] { HilfeFenster::Zeigen(this, QStringLiteral("Buchungsvorlage")); });
        // Closing the manage dialog counts as accepted.
        connect(knopf(QStringLiteral("&Schließen"), this, spalte), &QPushButton::clicked, this, &QDialog::accept);
    } else {
        auto* ok = knopf(QStringLiteral("OK"), this, spalte);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &BuchungsvorlagenDialog::Uebernehmen);
        connect(ansicht_, &QTableView::doubleClicked, this, &BuchungsvorlagenDialog::Uebernehmen);
        connect(knopf(QStringLiteral("Abbrechen"), this, spalte), &QPushButton::clicked, this, &QDialog::reject);
        spalte->addStretch();
    }
    resize(980, 440);
}

void BuchungsvorlagenDialog::Uebernehmen() {
    // The template is applied to a copy. ziel is written only after the core accepted the
    // selection. With no ziel, the copy starts from an empty form and is dropped after the check.
    KassenbuchForm form = ziel ? *ziel : KassenbuchForm{};
    if (BVorlageUebernehmen(liste_, form) == 0)
        return;
    if (ziel)
        *ziel = form;
    accept();
}

void BuchungsvorlagenDialog::Neu() {
    // A new template starts from the core's defaults.
    BuchungsvorlageFormDialog form(BVorlageNeuForm(), true, this);
    if (KassenDialogAusfuehren(form) != QDialog::Accepted)
        return;
    BVorlageForm f = form.Form();
    // The list is refilled and the template is selected by the key GetBTextRecord returns.
    const int id = GetBTextRecord(f, 1);
    AddAllBTexteInList(liste_);
    liste_.SchluesselAuswaehlen(id);
}

void BuchungsvorlagenDialog::Bearbeiten() {
    // A key of 0 means no row was selected, and a failed load returns 0; either way no form opens.
    const int id = BVorlageBearbeitenPruefen(liste_);
    BVorlageForm f;
    if (id == 0 || SetBTextRecord(f, id) == 0)
        return;
    BuchungsvorlageFormDialog form(f, false, this);
    if (KassenDialogAusfuehren(form) != QDialog::Accepted)
        return;
    f = form.Form();
    // Saved over the same key, so that key is selected again after the refill.
    GetBTextRecord(f, 0, id);
    AddAllBTexteInList(liste_);
    liste_.SchluesselAuswaehlen(id);
}

void BuchungsvorlagenDialog::Loeschen() { BVorlageLoeschen(liste_); }

BuchungsvorlageFormDialog::BuchungsvorlageFormDialog(const BVorlageForm& form, bool neu, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(neu ? QStringLiteral("Neue Buchungsvorlage") : QStringLiteral("Buchungsvorlage bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    layout->addLayout(felder);
    art_ = new QComboBox(this);
    for (const std::string& a : BVorlageArten())
        art_->addItem(U(a));
    // On this non-editable combo a kind not in the list leaves the first entry selected.
    art_->setCurrentText(U(form.Art));
    felder->addRow(QStringLiteral("Buchungsart:"), art_);
    text_ = new QLineEdit(U(form.BText), this);
    text_->setMinimumWidth(320);
    felder->addRow(QStringLiteral("Buchungstext:"), text_);
    auto* kontoZeile = new QHBoxLayout;
    konto_ = new QLineEdit(U(form.Konto), this);
    konto_->setMaximumWidth(90);
    kntText_ = new QLineEdit(U(form.KntText), this);
    kntText_->setMinimumWidth(240);
    auto* waehlen = new QPushButton(QStringLiteral("Konto ..."), this);
    waehlen->setObjectName(QStringLiteral("KontoWaehlen"));
    waehlen->setAutoDefault(false);
    connect(waehlen, &QPushButton::clicked, this, &BuchungsvorlageFormDialog::KontoWaehlen);
    kontoZeile->addWidget(konto_);
    kontoZeile->addWidget(kntText_, 1);
    kontoZeile->addWidget(waehlen);
    felder->addRow(QStringLiteral("Gegenkonto:"), kontoZeile);
    betrag_ = new QLineEdit(U(form.Betrag), this);
    betrag_->setAlignment(Qt::AlignRight);
    betrag_->setMaximumWidth(120);
    felder->addRow(QStringLiteral("Betrag (brutto):"), betrag_);
    mwst_ = new QComboBox(this);
    // Editable, so a rate other than the three settings rates can be entered.
    mwst_->setEditable(true);
    mwst_->addItems(saetze());
    mwst_->setCurrentText(U(form.MwSt));
    mwst_->setMaximumWidth(120);
    felder->addRow(QStringLiteral("MwSt. %:"), mwst_);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
}

BVorlageForm BuchungsvorlageFormDialog::Form() const {
    // The order follows BVorlageForm's fields: kind, text, account, account name, amount, rate.
    return {S(art_->currentText()), S(text_->text()),    S(konto_->text()),
            S(kntText_->text()),    S(betrag_->text()), S(mwst_->currentText())};
}

void BuchungsvorlageFormDialog::KontoWaehlen() {
    KontenDialog konten(KontenDialog::Modus::Waehlen, this);
    if (KassenDialogAusfuehren(konten) != QDialog::Accepted)
        return;
    // Both account number and name are taken from the pick, so the two never disagree.
    konto_->setText(U(konten.Gewaehlt().Konto));
    kntText_->setText(U(konten.Gewaehlt().KntText));
}

// ---- Chart of accounts ----------------------------------------------------------------------

KontenDialog::KontenDialog(Modus modus, QWidget* parent) : QDialog(parent), modus_(modus) {
    setWindowTitle(modus == Modus::Verwalten ? QStringLiteral("Kontenrahmen") : QStringLiteral("Konto wählen"));
    AddAllKontenInList(liste_);
    auto* layout = new QHBoxLayout(this);
    ansicht_ = liste(liste_, this);
    layout->addWidget(ansicht_, 1);
    auto* spalte = new QVBoxLayout;
    layout->addLayout(spalte);
    if (modus == Modus::Verwalten) {
        connect(knopf(QStringLiteral("&Neu"), this, spalte), &QPushButton::clicked, this, &KontenDialog::Neu);
        connect(knopf(QStringLiteral("&Bearbeiten"), this, spalte), &QPushButton::clicked, this, &KontenDialog::Bearbeiten);
        connect(knopf(QStringLiteral("&Löschen"), this, spalte), &QPushButton::clicked, this, &KontenDialog::Loeschen);
        connect(ansicht_, &QTableView::doubleClicked, this, &KontenDialog::Bearbeiten);
        spalte->addStretch();
        connect(knopf(QStringLiteral("&Hilfe"), this, spalte), &QPushButton::clicked, this,
                [this] { HilfeFenster::Zeigen(this, QStringLiteral("Kontenrahmen")); });
        connect(knopf(QStringLiteral("&Schließen"), this, spalte), &QPushButton::clicked, this, &QDialog::accept);
    } else {
        auto* ok = knopf(QStringLiteral("OK"), this, spalte);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &KontenDialog::Uebernehmen);
        connect(ansicht_, &QTableView::doubleClicked, this, &KontenDialog::Uebernehmen);
        connect(knopf(QStringLiteral("Abbrechen"), this, spalte), &QPushButton::clicked, this, &QDialog::reject);
        spalte->addStretch();
    }
    resize(560, 460);
}

void KontenDialog::Uebernehmen() {
    // KontoUebernehmen fills gewaehlt_ and returns nonzero only for a selected row; otherwise the
    // dialog stays open.
    if (KontoUebernehmen(liste_, gewaehlt_))
        accept();
}

void KontenDialog::Neu() {
    // A new account starts with empty number and name.
    KontoFormDialog form(KontoForm{}, true, this);
    if (KassenDialogAusfuehren(form) != QDialog::Accepted)
        return;
    KontoForm f = form.Form();
    // GetKontoRecord returns the key saved or 0; the list is refilled either way.
    const int id = GetKontoRecord(f, 1);
    AddAllKontenInList(liste_);
    liste_.SchluesselAuswaehlen(id);
}

void KontenDialog::Bearbeiten() {
    const int id = KontoBearbeitenPruefen(liste_);
    KontoForm f;
    // Nothing opens when no row is selected or the account cannot be loaded.
    if (id == 0 || SetKontoRecord(f, id) == 0)
        return;
    KontoFormDialog form(f, false, this);
    if (KassenDialogAusfuehren(form) != QDialog::Accepted)
        return;
    f = form.Form();
    // Saved over account id, so that row is selected again after the refill.
    GetKontoRecord(f, 0, id);
    AddAllKontenInList(liste_);
    liste_.SchluesselAuswaehlen(id);
}

void KontenDialog::Loeschen() { KontoLoeschen(liste_); }

KontoFormDialog::KontoFormDialog(const KontoForm& form, bool neu, QWidget* parent) : QDialog(parent) {
    setWindowTitle(neu ? QStringLiteral("Neues Konto") : QStringLiteral("Konto bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    layout->addLayout(felder);
    konto_ = new QLineEdit(U(form.Konto), this);
    konto_->setMaximumWidth(120);
    felder->addRow(QStringLiteral("Kontonummer:"), konto_);
    kntText_ = new QLineEdit(U(form.KntText), this);
    kntText_->setMinimumWidth(300);
    felder->addRow(QStringLiteral("Kontobezeichnung:"), kntText_);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
}

// Number first, name second, as KontoForm declares them.
KontoForm KontoFormDialog::Form() const { return {S(konto_->text()), S(kntText_->text())}; }

// ---- Period of the printout ------------------------------------------------------------------

KasseDruckenDialog::KasseDruckenDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kassenbuch drucken"));
    // The core proposes the period shown at first.
    const auto [von, bis] = KassenbuchDruckZeitraum();
    auto* form = new QFormLayout;
    von_ = new DatumEingabe(QStringLiteral("Von"), this);
    bis_ = new DatumEingabe(QStringLiteral("Bis"), this);
    von_->setObjectName(QStringLiteral("Von"));
    bis_->setObjectName(QStringLiteral("Bis"));
    von_->setText(QString::fromStdString(von));
    bis_->setText(QString::fromStdString(bis));
    form->addRow(QStringLiteral("&vom:"), von_);
    form->addRow(QStringLiteral("&bis:"), bis_);
    // The shared print-dialog setup gets the preview flag kept in MyProg.
    ok_ = DruckDialogAufbauen(this, form, MyProg.KassePreview);
}

// Surrounding blanks are cut before the dates are checked.
std::string KasseDruckenDialog::VonText() const { return von_->text().trimmed().toStdString(); }
std::string KasseDruckenDialog::BisText() const { return bis_->text().trimmed().toStdString(); }

void KasseDruckenDialog::accept() {
    std::string von = VonText(), bis = BisText();
    // Each failed check keeps the dialog open. Both dates must pass DatumEingabePruefen, and the
    // checked forms are written back into the inputs. Only when the core accepts the period does
    // the dialog close.
    if (!DatumEingabePruefen(von, "Von", false) || !DatumEingabePruefen(bis, "Bis", false))
        return;
    von_->setText(QString::fromStdString(von));
    bis_->setText(QString::fromStdString(bis));
    if (!KassenbuchDruckPruefen(von, bis))
        return;
    QDialog::accept();
}

} // namespace lumora
