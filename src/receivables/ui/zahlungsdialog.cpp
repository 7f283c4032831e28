/*
 * Builds the payment dialog from a ZahlungForm and keeps form_ in step with the inputs. Typing an
 * amount refreshes the read-only remaining field, a new payment kind refills the accounts, and
 * Verbuchen copies every input into form_ before the core books it. ZahlungEingeben opens the form
 * for an invoice, runs the dialog modally or through a supplied callback, and reports whether it
 * was accepted.
 */
#include "receivables/ui/zahlungsdialog.h"

#include "base/ui/eingaben.h"
#include "base/ui/oberflaeche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

ZahlungsDialog::ZahlungsDialog(const ZahlungForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("Zahlung eingeben"));
    setWindowTitle(QStringLiteral("Zahlung eingeben"));
    auto* layout = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    datum_ = new DatumEingabe(QStringLiteral("Datum"), this);
    datum_->setObjectName(QStringLiteral("Datum"));
    datum_->setText(U(form_.Datum));
    felder->addRow(QStringLiteral("&Datum"), datum_);
    betrag_ = new QLineEdit(U(form_.Zahlung), this);
    betrag_->setObjectName(QStringLiteral("Zahlung"));
    betrag_->setAlignment(Qt::AlignRight);
    felder->addRow(QStringLiteral("&Zahlung"), betrag_);
    rest_ = new QLineEdit(this);
    rest_->setObjectName(QStringLiteral("Restbetrag"));
    rest_->setReadOnly(true);
    rest_->setAlignment(Qt::AlignRight);
    felder->addRow(QStringLiteral("Restbetrag"), rest_);
    skonto_ = new QCheckBox(QStringLiteral("Rest als Skonto ausbuchen"), this);
    skonto_->setObjectName(QStringLiteral("Rest als Skonto ausbuchen"));
    skonto_->setChecked(form_.Skonto);
    felder->addRow(skonto_);
    zahlungsweise_ = new QComboBox(this);
    zahlungsweise_->setObjectName(QStringLiteral("Zahlungsweise"));
    for (const auto& art : ZahlungsArten(form_.VorgangZahlungsweise))
        zahlungsweise_->addItem(U(art));
    const int gewaehlt = zahlungsweise_->findText(U(form_.Zahlungsweise));
    if (gewaehlt >= 0)
        zahlungsweise_->setCurrentIndex(gewaehlt);
    else if (!form_.Zahlungsweise.empty()) {
        zahlungsweise_->insertItem(0, U(form_.Zahlungsweise));
        zahlungsweise_->setCurrentIndex(0);
    }
    felder->addRow(QStringLiteral("Zahlungs&weise"), zahlungsweise_);
    konto_ = new QComboBox(this);
    konto_->setObjectName(QStringLiteral("Konto"));
    felder->addRow(QStringLiteral("&Konto"), konto_);
    layout->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    verbuchen_ = new QPushButton(QStringLiteral("&Verbuchen"), this);
    verbuchen_->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addWidget(verbuchen_);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);

    // The signals are connected only afterwards, so the accounts and the remaining amount are
    // filled once here by direct calls.
    kontenFuellen();
    restZeigen();
    connect(betrag_, &QLineEdit::textChanged, this, [this] { restZeigen(); });
    connect(zahlungsweise_, &QComboBox::currentTextChanged, this, [this] { kontenFuellen(); });
    connect(verbuchen_, &QPushButton::clicked, this, &ZahlungsDialog::Verbuchen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    betrag_->selectAll();
    betrag_->setFocus();
}

void ZahlungsDialog::formLesen() {
    form_.Datum = S(datum_->text());
    form_.Zahlung = S(betrag_->text());
    form_.Skonto = skonto_->isChecked();
    form_.Zahlungsweise = S(zahlungsweise_->currentText());
    form_.Konto = S(konto_->currentText());
}

void ZahlungsDialog::restZeigen() {
    // Only the amount is copied into form_, since Restbetrag needs nothing else that the user can
    // change.
    form_.Zahlung = S(betrag_->text());
    rest_->setText(U(lumora::Restbetrag(form_)));
}

void ZahlungsDialog::kontenFuellen() {
    const auto konten = KontenFuerZahlungsart(S(zahlungsweise_->currentText()));
    konto_->clear();
    for (const auto& k : konten.konten)
        konto_->addItem(U(k));
    // findText gives -1 when the preselected account is missing, and max then falls back to the
    // first entry.
    konto_->setCurrentIndex(std::max(0, konto_->findText(U(konten.vorauswahl))));
}

void ZahlungsDialog::Verbuchen() {
    formLesen();
    // Only a result of 1 closes the dialog. Otherwise the inputs stay as entered, and the date
    // field gets form_.Datum back, which shows any change the core made to it.
    if (GetRechnungZahlungRecord(form_) == 1)
        accept();
    else
        datum_->setText(U(form_.Datum));
}

bool ZahlungEingeben(QWidget* parent, int id_r, const std::function<void(ZahlungsDialog&)>& ausfuehren) {
    const auto form = ZahlungOeffnen(id_r);
    // An empty result means ZahlungOeffnen refused and already showed its message, so no dialog
    // opens.
    if (!form)
        return false;
    ZahlungsDialog dialog(*form, parent);
    if (ausfuehren)
        ausfuehren(dialog);
    else
        dialog.exec();
    // A callback that neither accepts nor rejects counts as not booked, because result() starts as
    // Rejected.
    return dialog.result() == QDialog::Accepted;
}

} // namespace lumora
