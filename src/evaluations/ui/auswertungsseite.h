// The evaluations window ("Auswertungen"): category, selection and year, the twelve months (or
// the treatments, the staff members) with count, net, gross, paid and open, the year totals,
// the list printout and the chart.
#pragma once

#include "base/listgrid.h"
#include "base/ui/modulseite.h"
#include "evaluations/auswertung.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QKeyEvent;
class QSpinBox;

namespace lumora {

class DiagrammDialog;
class ListenAnsicht;

class AuswertungsSeite : public ModulSeite {
    Q_OBJECT
  public:
    explicit AuswertungsSeite(QWidget* parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    void Neuladen() override { geladen_ = false; }
    QString HilfeThema() const override { return QStringLiteral("Auswertungen"); }

    // The list printout's preview, handed in by the module registry.
    std::function<void(QWidget*, const Auswertung&)> listeDrucken;
    // Runs the chart dialog; by default modal. Tests drive it.
    std::function<void(DiagrammDialog&)> diagrammAusfuehren;

    // Fills the second list for the chosen category and selects its first entry.
    void KategorieGewaehlt();
    // "&Zeigen": reads the evaluation into the list and the year totals.
    void Zeigen();
    // "&Liste drucken" and "&Nur Grafik" show the evaluation of the choices made.
    void ListeDrucken();
    void NurGrafik();

    const Auswertung& Gezeigte() const { return gezeigt_; }
    ListGrid& Liste() { return liste_; }
    ListenAnsicht* Ansicht() const { return ansicht_; }
    QComboBox* Kategorie() const { return kategorie_; }
    QComboBox* Auswahl() const { return auswahl_; }
    QSpinBox* Jahr() const { return jahr_; }
    // The year totals: "Anzahl", "Netto", "Brutto", "Gezahlt", "Offen".
    QLabel* Summe(const std::string& name) const { return summen_.at(name); }
    QPushButton* Knopf(const std::string& text) const { return knoepfe_.at(text); }

  protected:
    // Enter in the choices shows the evaluation, as "Zeigen" does.
    void keyPressEvent(QKeyEvent* ereignis) override;

  private:
    std::string auswahl() const;
    void auswahlSetzen(std::vector<std::string> eintraege);
    ListGrid liste_;
    ListenAnsicht* ansicht_;
    QComboBox* kategorie_;
    QComboBox* auswahl_;
    std::vector<std::string> auswahlWerte_; // the core's texts of the entries shown
    QSpinBox* jahr_;
    std::map<std::string, QLabel*> summen_;
    std::map<std::string, QPushButton*> knoepfe_;
    Auswertung gezeigt_;
    bool geladen_ = false;
};

} // namespace lumora
