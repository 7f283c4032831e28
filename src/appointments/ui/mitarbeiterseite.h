// The staff window: the list of all staff members and the staff form with address, activities,
// login password and the sixteen right boxes, with the record commands of the module.
#pragma once

#include "appointments/mitarbeiter.h"
#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <map>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace lumora {

class ListenAnsicht;

class MitarbeiterSeite : public ModulSeite {
    Q_OBJECT
  public:
    explicit MitarbeiterSeite(QWidget *parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    void StatusZeigen() override { MitarbeiterStatus(geladen_); }
    QString HilfeThema() const override { return QStringLiteral("Mitarbeiterverwaltung"); }

    // Fills the list and shows the first staff member.
    void Laden();

    ListGrid &Liste() { return liste_; }
    // The input of a form member by its column name ("Name", "Password", "Berecht_AV", ...), or
    // nullptr.
    QWidget *Eingabe(const std::string &feld) const;
    MitarbeiterForm FormLesen() const;

  private:
    void formAufbauen(QWidget *bereich);
    void formZeigen(const MitarbeiterForm &form);
    void zeileGewaehlt(int zeile);
    // Selects a list row and loads its staff member.
    void auswaehlen(int zeile);
    void zustandAktualisieren();
    void geaendert();
    void neu();
    void speichern();
    void abbrechen();
    void loeschen();
    void navigieren(int befehl);

    ListGrid liste_;
    ListenAnsicht *ansicht_ = nullptr;
    QTabWidget *listenTabs_ = nullptr;
    QWidget *formBereich_ = nullptr;
    QLineEdit *personalNr_ = nullptr;
    QComboBox *abteilung_ = nullptr;
    std::map<std::string, QLineEdit *> texte_;
    std::map<std::string, QCheckBox *> kaesten_;
    QPlainTextEdit *bemerkung_ = nullptr;
    std::map<int, QAction *> aktionen_;
    // The staff member as loaded: key and whether a password is stored.
    MitarbeiterForm geladen_;
    bool laedt_ = false;
};

} // namespace lumora
