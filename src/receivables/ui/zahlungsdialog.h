// The payment dialog "Zahlung eingeben": date, amount with the live remaining amount, the discount
// tick, payment kind and account; "&Verbuchen" books through the core and closes.
#pragma once

#include "receivables/zahlung.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumora {

class DatumEingabe;

class ZahlungsDialog : public QDialog {
    Q_OBJECT
  public:
    ZahlungsDialog(const ZahlungForm& form, QWidget* parent = nullptr);

    // Reads the inputs, books through GetRechnungZahlungRecord and closes when booked; a refused
    // payment keeps the dialog open as entered.
    void Verbuchen();
    const ZahlungForm& Form() const { return form_; }

    DatumEingabe* Datum() const { return datum_; }
    QLineEdit* Betrag() const { return betrag_; }
    QLineEdit* Restbetrag() const { return rest_; }
    QCheckBox* Skonto() const { return skonto_; }
    QComboBox* Zahlungsweise() const { return zahlungsweise_; }
    QComboBox* Konto() const { return konto_; }
    QPushButton* VerbuchenKnopf() const { return verbuchen_; }

  private:
    void formLesen();
    void restZeigen();
    void kontenFuellen();

    ZahlungForm form_;
    DatumEingabe* datum_;
    QLineEdit* betrag_;
    QLineEdit* rest_;
    QCheckBox* skonto_;
    QComboBox* zahlungsweise_;
    QComboBox* konto_;
    QPushButton* verbuchen_;
};

// Opens the payment of a document (the checks and messages of ZahlungOeffnen first) and runs the
// dialog, by default modally; tests hand in ausfuehren to drive it. True when a payment was booked.
bool ZahlungEingeben(QWidget* parent, int id_r, const std::function<void(ZahlungsDialog&)>& ausfuehren = {});

} // namespace lumora
