/*
 * Two modal password dialogs built on form functions that do the checks. The login dialog lists
 * the employees, takes its first values from KennwortDialogOeffnen and asks
 * KennwortBenutzerGewechselt for the password text when the user changes. OK hands the form to
 * KennwortDialogOK and stays open unless that returns 1. The change dialog shows the current user
 * and hands both entries to KennwortAendernOK. ZeigeLoginDialog and ZeigeKennwortAendern run them
 * with exec.
 */
#include "shell/ui/kennwortdialog.h"

#include "appointments/mitarbeiter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

QLineEdit* kennwortEingabe(QWidget* parent) {
    auto* feld = new QLineEdit(parent);
    feld->setEchoMode(QLineEdit::Password);
    feld->setMinimumWidth(220);
    return feld;
}

// Only the cancel path is connected here. Each dialog connects accepted to its own ok, so the
// dialog closes only when the check passes.
QDialogButtonBox* knoepfe(QDialog* dialog) {
    auto* box = new QDialogButtonBox(dialog);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace

KennwortDialog::KennwortDialog(QWidget* parent)
    : QDialog(parent), benutzer_(new QComboBox(this)), kennwort_(kennwortEingabe(this)) {
    setWindowTitle(QStringLiteral("Kennworteingabe"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    KennwortForm form;
    KennwortDialogOeffnen(form);
    for (const auto& eintrag : AddAllMitarbeiter(1))
        benutzer_->addItem(QString::fromStdString(eintrag));
    // If the stored user is not in the list, findText returns -1 and no user is selected.
    benutzer_->setCurrentIndex(benutzer_->findText(QString::fromStdString(form.Benutzer)));
    kennwort_->setText(QString::fromStdString(form.Kennwort));

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Benutzer"), benutzer_);
    felder->addRow(QStringLiteral("Kennwort"), kennwort_);
    auto* box = knoepfe(this);
    connect(box, &QDialogButtonBox::accepted, this, &KennwortDialog::ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(box);

    // Connected after the first values are set, so filling the list and choosing the stored user
    // do not call KennwortBenutzerGewechselt.
    connect(benutzer_, &QComboBox::currentIndexChanged, this, [this] {
        KennwortForm f = lesen();
        KennwortBenutzerGewechselt(f);
        kennwort_->setText(QString::fromStdString(f.Kennwort));
    });
    kennwort_->setFocus();
}

KennwortForm KennwortDialog::lesen() const {
    return {benutzer_->currentText().toStdString(), kennwort_->text().toStdString()};
}

void KennwortDialog::ok() {
    KennwortForm form = lesen();
    if (KennwortDialogOK(form) == 1) {
        // The field is emptied before accept, so the typed password is no longer held in the
        // widget once the dialog closes.
        kennwort_->clear();
        accept();
        return;
    }
    // After a failed check the field shows form.Kennwort and gets the focus again; the dialog
    // stays open.
    kennwort_->setText(QString::fromStdString(form.Kennwort));
    kennwort_->setFocus();
}

KennwortAendernDialog::KennwortAendernDialog(QWidget* parent)
    : QDialog(parent), benutzer_(new QLabel(this)), kennwort_(kennwortEingabe(this)),
      bestaetigung_(kennwortEingabe(this)) {
    setWindowTitle(QStringLiteral("Kennworteingabe"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    KennwortAendernForm form;
    KennwortAendernOeffnen(form);
    benutzer_->setText(QString::fromStdString(form.Benutzer));

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Benutzer"), benutzer_);
    felder->addRow(QStringLiteral("Kennwort"), kennwort_);
    felder->addRow(QStringLiteral("Kennwortbestädigung"), bestaetigung_);
    auto* box = knoepfe(this);
    connect(box, &QDialogButtonBox::accepted, this, &KennwortAendernDialog::ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(box);
    kennwort_->setFocus();
}

void KennwortAendernDialog::ok() {
    // The brace order must follow KennwortAendernForm's member order: the new password, the
    // confirmation, then the user.
    const KennwortAendernForm form{kennwort_->text().toStdString(), bestaetigung_->text().toStdString(),
                                   benutzer_->text().toStdString()};
    if (KennwortAendernOK(form) == 1)
        accept();
}

// Accepting gives 1. Cancel, Escape or closing the window gives 0.
int ZeigeLoginDialog(QWidget* parent) {
    KennwortDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

void ZeigeKennwortAendern(QWidget* parent) {
    KennwortAendernDialog dialog(parent);
    dialog.exec();
}

} // namespace lumora
