// The treatment window: the list of all treatments and the form with short code, duration and
// description, with the record commands and the treatment search.
#pragma once

#include "appointments/behandlung.h"
#include "base/ui/datensatzseite.h"

#include <map>
#include <string>

class QLineEdit;

namespace lumora {

class BehandlungsSeite : public DatensatzFormSeite<BehandlungForm> {
    Q_OBJECT
  public:
    explicit BehandlungsSeite(QWidget *parent = nullptr);
    void StatusZeigen() override { BehandlungStatus(geladen_); }
    QString HilfeThema() const override { return QStringLiteral("Behandlung"); }

    // The treatment with this key becomes the shown one (search).
    void BehandlungZeigen(int id_b) { schluesselZeigen(id_b); }

    // The input of a form member ("Kuerzel", "Dauer", "Bezeichnung"), or nullptr.
    QLineEdit *Eingabe(const std::string &feld) const;
    BehandlungForm FormLesen() const override;

  private:
    std::string schluessel() const override { return geladen_.ID_B; }
    std::string datensatzBezeichnung() const override { return "der Behandlung"; }
    void formZeigen(const BehandlungForm &form) override;

    std::map<std::string, QLineEdit *> eingaben_;
};

} // namespace lumora
