/*
 * Shows the table name, a combo box of the table's labels with its default preselected and the two
 * values; OK packs them into a SuchenErsetzenForm and hands it to SuchenErsetzenOK, which asks the
 * warning and replaces.
 */
#include "search/ui/suchenersetzendialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

SuchenErsetzenDialog::SuchenErsetzenDialog(const std::string& tabelle, QWidget* parent)
    : QDialog(parent), tabellenName_(tabelle), tabelle_(new QLabel(QString::fromStdString(tabelle), this)),
      feld_(new QComboBox(this)), suchen_(new QLineEdit(this)), ersetzen_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Suchen und Ersetzen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    for (const auto& eintrag : SuchenErsetzenFelder(tabelle))
        feld_->addItem(QString::fromStdString(eintrag));
    // For a table outside the two lists the box stays empty and the default is an empty text, so
    // OK stops in SuchenErsetzenOK without a warning.
    feld_->setCurrentText(QString::fromStdString(SuchenErsetzenVorgabe(tabelle)));
    feld_->setMaxVisibleItems(12);
    suchen_->setMinimumWidth(280);

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Tabelle"), tabelle_);
    felder->addRow(QStringLiteral("&Feld"), feld_);
    felder->addRow(QStringLiteral("&Suchen"), suchen_);
    felder->addRow(QStringLiteral("&Ersetzen durch"), ersetzen_);

    auto* box = new QDialogButtonBox(this);
    ok_ = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // accepted goes to OK, not to accept, so a declined warning leaves the dialog open with its
    // entries.
    connect(box, &QDialogButtonBox::accepted, this, &SuchenErsetzenDialog::OK);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(box);
    suchen_->setFocus();
}

void SuchenErsetzenDialog::OK() {
    // The label, not a column, is passed; SuchenErsetzenOK maps it through SuchenErsetzenSpalte.
    const SuchenErsetzenForm form{tabellenName_, feld_->currentText().toStdString(),
                                  suchen_->text().toStdString(), ersetzen_->text().toStdString()};
    if (SuchenErsetzenOK(form) == 1)
        accept();
}

int ZeigeSuchenErsetzen(QWidget* parent, const std::string& tabelle) {
    SuchenErsetzenDialog dialog(tabelle, parent);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

} // namespace lumora
