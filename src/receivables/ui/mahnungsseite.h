// The dunning page of the customer area ("Mahnwesen F4"): the shown address's letters and all
// letters, the letter form with level, fee, interest, total and text, the invoice choice of a new
// letter, the letter text from a file and the printout.
#pragma once

#include "base/ui/datensatzseite.h"
#include "receivables/mahnung.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class ListenAnsicht;

// "Rechnung wählen": the address's invoices that can be dunned; "&Übernehmen" takes the chosen.
class RechnungsAuswahlDialog : public QDialog {
    Q_OBJECT
  public:
    RechnungsAuswahlDialog(std::vector<MahnbareRechnung> rechnungen, QWidget *parent = nullptr);
    // The chosen invoice (index into the list), -1 while none.
    int Gewaehlt() const;
    ListGrid &Liste() { return liste_; }
    void Uebernehmen();

  private:
    ListGrid liste_;
    ListenAnsicht *ansicht_ = nullptr;
    int gewaehlt_ = -1;
};

class MahnungsSeite : public DatensatzSeite {
    Q_OBJECT
  public:
    explicit MahnungsSeite(QWidget *parent = nullptr);
    void StatusZeigen() override { MahnungStatus(form_); }
    QString HilfeThema() const override { return QStringLiteral("Mahnwesen"); }

    // A new letter for the invoice id_r of the address shown (from the open items).
    bool MahnungFuerRechnung(int id_r);
    // The letter with this key becomes the shown one (search).
    void MahnungZeigen(int id_ma) { schluesselZeigen(id_ma); }

    QWidget *Feld(const std::string &name) const;
    QPushButton *Knopf(const std::string &text) const;
    MahnungForm FormLesen() const;
    ListGrid &AlleListe() { return alle_; }

    // Handed in by the module registration: the invoice choice of a new letter (returns the
    // chosen index or -1; by default the dialog) and the text file of "&Öffnen" (empty: none).
    // The printouts are the record-window base's drucken, vorschau and pdf.
    std::function<int(QWidget *, const std::vector<MahnbareRechnung> &)> rechnungWaehlen;
    std::function<std::string(QWidget *)> textDateiWaehlen;

  private:
    std::string schluessel() const override { return form_.ID_MA; }
    std::string datensatzBezeichnung() const override { return "der Mahnung"; }
    void datensatzZeigen(int id_ma) override;
    bool formNeu() override;
    int formSpeichern() override;
    QWidget *neuFokus() const override;
    void zustandErgaenzen(const DatensatzBefehle &befehle) override;

    void formZeigen(const MahnungForm &form);
    void stufeGewaehlt(int stufe);
    void betraegeGeaendert();
    void textOeffnen();
    int kunde() const;

    MahnungForm form_;
    ListGrid alle_;
    std::map<std::string, QWidget *> felder_;
    std::map<std::string, QPushButton *> knoepfe_;
};

} // namespace lumora
