// The staff window: the list of all staff members and the staff form with address, activities,
// login password and the sixteen right boxes, with the record commands of the module.
#pragma once

#include "appointments/mitarbeiter.h"
#include "base/ui/datensatzseite.h"

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace lumora {

class MitarbeiterSeite : public DatensatzFormSeite<MitarbeiterForm> {
    Q_OBJECT
  public:
    explicit MitarbeiterSeite(QWidget *parent = nullptr);
    void StatusZeigen() override { MitarbeiterStatus(geladen_); }
    QString HilfeThema() const override { return QStringLiteral("Mitarbeiterverwaltung"); }

    // The input of a form member by its column name ("Name", "Password", "Berecht_AV", ...), or
    // nullptr.
    QWidget *Eingabe(const std::string &feld) const;
    MitarbeiterForm FormLesen() const override;

  private:
    std::string schluessel() const override { return geladen_.ID_MA; }
    std::string datensatzBezeichnung() const override { return "dem Mitarbeiter"; }
    void zustandErgaenzen(const DatensatzBefehle &befehle) override;
    void formAufbauen(QWidget *bereich);
    void formZeigen(const MitarbeiterForm &form) override;

    QLineEdit *personalNr_ = nullptr;
    QComboBox *abteilung_ = nullptr;
    std::map<std::string, QLineEdit *> texte_;
    std::map<std::string, QCheckBox *> kaesten_;
    QPlainTextEdit *bemerkung_ = nullptr;
};

} // namespace lumora
