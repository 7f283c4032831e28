// The login dialog at start-up and the dialog that changes the logged-in user's password. Both
// only bind their inputs to the core's form records; checks and messages come from the core.
#pragma once

#include "shell/anmeldung.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora {

class KennwortDialog : public QDialog {
    Q_OBJECT
public:
    explicit KennwortDialog(QWidget* parent = nullptr);

    QComboBox* benutzerListe() const { return benutzer_; }
    QLineEdit* kennwortFeld() const { return kennwort_; }

private:
    void ok();
    KennwortForm lesen() const;

    QComboBox* benutzer_;
    QLineEdit* kennwort_;
};

class KennwortAendernDialog : public QDialog {
    Q_OBJECT
public:
    explicit KennwortAendernDialog(QWidget* parent = nullptr);

    QLineEdit* kennwortFeld() const { return kennwort_; }
    QLineEdit* bestaetigungFeld() const { return bestaetigung_; }

private:
    void ok();

    QLabel* benutzer_;
    QLineEdit* kennwort_;
    QLineEdit* bestaetigung_;
};

// Runs the login dialog modally: 1 logged in, 0 cancelled.
int ZeigeLoginDialog(QWidget* parent);
// Runs the password change dialog modally.
void ZeigeKennwortAendern(QWidget* parent);

} // namespace lumora
