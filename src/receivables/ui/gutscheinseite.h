// The voucher page of the customer area ("Gutscheinsverwaltung"): the shown address's vouchers and
// all vouchers, the voucher form with redemption, the text from a file and the printout.
#pragma once

#include "base/ui/datensatzseite.h"
#include "receivables/gutschein.h"

#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QPushButton;

namespace lumora {

class GutscheinSeite : public DatensatzSeite {
    Q_OBJECT
  public:
    explicit GutscheinSeite(QWidget *parent = nullptr);
    void StatusZeigen() override { GutscheinStatus(form_); }
    QString HilfeThema() const override { return QStringLiteral("Gutscheinsverwaltung"); }

    // The voucher with this key becomes the shown one (search "Gutscheinssuche").
    void GutscheinZeigen(int id_gu) { schluesselZeigen(id_gu); }

    QWidget *Feld(const std::string &name) const;
    QPushButton *Knopf(const std::string &text) const;
    GutscheinForm FormLesen() const;
    ListGrid &AlleListe() { return alle_; }

    // Handed in by the module registration: the text file of "&Öffnen". The printouts are the
    // record-window base's drucken, vorschau and pdf.
    std::function<std::string(QWidget *)> textDateiWaehlen;

  private:
    std::string schluessel() const override { return form_.ID_GU; }
    std::string datensatzBezeichnung() const override { return "dem Gutschein"; }
    void datensatzZeigen(int id_gu) override;
    bool formNeu() override;
    int formSpeichern() override;
    QWidget *neuFokus() const override;
    void zustandErgaenzen(const DatensatzBefehle &befehle) override;

    void formZeigen(const GutscheinForm &form);
    void textOeffnen();
    int kunde() const;

    GutscheinForm form_;
    ListGrid alle_;
    QCheckBox *eingeloest_ = nullptr;
    std::map<std::string, QWidget *> felder_;
    std::map<std::string, QPushButton *> knoepfe_;
};

} // namespace lumora
