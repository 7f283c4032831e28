// The dialog "Suchen und Ersetzen" of the customer and article windows: table, field, the value
// to look for and its replacement. The warning and the replacement come from the core.
#pragma once

#include "search/suchenersetzen.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora {

class SuchenErsetzenDialog : public QDialog {
    Q_OBJECT
  public:
    SuchenErsetzenDialog(const std::string& tabelle, QWidget* parent = nullptr);

    QLabel* tabelleAnzeige() const { return tabelle_; }
    QComboBox* feld() const { return feld_; }
    QLineEdit* suchen() const { return suchen_; }
    QLineEdit* ersetzen() const { return ersetzen_; }
    QPushButton* okKnopf() const { return ok_; }

    // OK: the warning, then the replacement; the dialog closes once it ran.
    void OK();

  private:
    std::string tabellenName_;
    QLabel* tabelle_;
    QComboBox* feld_;
    QLineEdit* suchen_;
    QLineEdit* ersetzen_;
    QPushButton* ok_;
};

// Runs the dialog for "tblKunde" or "tblArtikel" modally. Returns 1 when fields were replaced
// (the window reloads its list and record), 0 when nothing changed.
int ZeigeSuchenErsetzen(QWidget* parent, const std::string& tabelle);

} // namespace lumora
