// The appointment dialog: staff member, subject, day, start and end, done, reminder lead time,
// the linked customer ("&Wählen", "&Entfernen"), comment and "&Behandlung"; "&Speichern" saves
// through the core (overlap question included) and closes only when the appointment was saved.
#pragma once

#include "appointments/termin.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace lumora {

class DatumEingabe;

class TerminDialog : public QDialog {
    Q_OBJECT
  public:
    TerminDialog(const TerminForm &form, TerminModus modus, QWidget *parent = nullptr);

    // The customer search: the ID_K chosen, 0 for none.
    std::function<int(QWidget *)> kundeSuchen;
    // The treatment search: calls genommen with the ID_B of every treatment taken while it is open.
    std::function<void(QWidget *, std::function<void(int id_b)> genommen)> behandlungSuchen;

    TerminForm Lesen() const;
    void Zeigen(const TerminForm &form);
    // The key saved, 0 while nothing was saved.
    int Gespeichert() const { return gespeichert_; }

    // The buttons' commands (also for tests).
    void Speichern();
    void KundeWaehlen();
    void KundeEntfernen();
    void BehandlungWaehlen();
    void BehandlungNehmen(int id_b);

    QComboBox *Mitarbeiter() const { return mitarbeiter_; }
    QPlainTextEdit *Betreff() const { return betreff_; }
    DatumEingabe *Tag() const { return tag_; }
    QTimeEdit *Von() const { return vom_; }
    QTimeEdit *Bis() const { return bis_; }
    QCheckBox *Erledigt() const { return erledigt_; }
    QSpinBox *Erinnern() const { return erinnern_; }
    QLineEdit *Kunde() const { return kunde_; }
    QPlainTextEdit *Kommentar() const { return kommentar_; }

  private:
    TerminForm form_;
    TerminModus modus_;
    int gespeichert_ = 0;
    QComboBox *mitarbeiter_;
    QPlainTextEdit *betreff_;
    DatumEingabe *tag_;
    QTimeEdit *vom_;
    QTimeEdit *bis_;
    QCheckBox *erledigt_;
    QSpinBox *erinnern_;
    QLineEdit *kunde_;
    QPlainTextEdit *kommentar_;
};

} // namespace lumora
