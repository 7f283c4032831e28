// The open-items window ("Offene Posten", F10): the list mode and period, the open items with
// their dunning level, the sums of net and gross, and the commands on the selected item.
#pragma once

#include "base/listgrid.h"
#include "base/ui/modulseite.h"
#include "receivables/ui/zahlungsdialog.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace lumora {

class DatumEingabe;
class ListenAnsicht;

class OffenePostenSeite : public ModulSeite {
    Q_OBJECT
  public:
    explicit OffenePostenSeite(QWidget* parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    void Neuladen() override { geladen_ = false; }
    QString HilfeThema() const override { return QStringLiteral("OffenePosten"); }

    // What the window gets from the modules above it: showing a document of an address (the
    // customer window), starting a dunning letter for an invoice of an address (the dunning page;
    // without it the command says so), printing the list with its mode and period.
    std::function<void(int id_k, int id_r)> vorgangZeigen;
    std::function<void(int id_k, int id_r, const std::string& nummer)> mahnen;
    std::function<void(QWidget*, const std::string& modus, const std::string& von, const std::string& bis)> drucken;
    // Runs the payment dialog; by default modal. Tests drive it.
    std::function<void(ZahlungsDialog&)> zahlungAusfuehren;

    // Reads the list of the chosen mode and period and shows the sums.
    void Laden();
    // The commands.
    void ZahlungErfassen();
    void Mahnen();
    void ZumVorgang();
    void Drucken();

    ListGrid& Liste() { return liste_; }
    ListenAnsicht* Ansicht() const { return ansicht_; }
    QComboBox* Modus() const { return modus_; }
    DatumEingabe* Von() const { return von_; }
    DatumEingabe* Bis() const { return bis_; }
    QLabel* Netto() const { return netto_; }
    QLabel* Brutto() const { return brutto_; }
    QPushButton* Knopf(const QString& text) const;

  private:
    std::string modus() const;
    ListGrid liste_;
    ListenAnsicht* ansicht_;
    QComboBox* modus_;
    DatumEingabe* von_;
    DatumEingabe* bis_;
    QLabel* netto_;
    QLabel* brutto_;
    bool geladen_ = false;
};

} // namespace lumora
