// The treatment window: the list of all treatments and the form with short code, duration and
// description, with the record commands and the treatment search.
#pragma once

#include "appointments/behandlung.h"
#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <functional>
#include <map>
#include <string>

class QAction;
class QLineEdit;
class QTabWidget;

namespace lumora {

class ListenAnsicht;

class BehandlungsSeite : public ModulSeite {
    Q_OBJECT
  public:
    explicit BehandlungsSeite(QWidget *parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    void StatusZeigen() override { BehandlungStatus(geladen_); }
    QString HilfeThema() const override { return QStringLiteral("Behandlung"); }

    // Fills the list and shows the first treatment.
    void Laden();
    // The treatment with this key becomes the shown one (search).
    void BehandlungZeigen(int id_b);

    ListGrid &Liste() { return liste_; }
    // The input of a form member ("Kuerzel", "Dauer", "Bezeichnung"), or nullptr.
    QLineEdit *Eingabe(const std::string &feld) const;
    BehandlungForm FormLesen() const;

    // The treatment search "Behandlungsssuche", set by the module registration; returns the
    // chosen key or 0.
    std::function<int(QWidget *)> suche;

  private:
    void formZeigen(const BehandlungForm &form);
    void zeileGewaehlt(int zeile);
    void auswaehlen(int zeile);
    void zustandAktualisieren();
    void geaendert();
    void neu();
    void speichern();
    void abbrechen();
    void loeschen();
    void navigieren(int befehl);
    void suchen();

    ListGrid liste_;
    ListenAnsicht *ansicht_ = nullptr;
    QTabWidget *listenTabs_ = nullptr;
    QWidget *formBereich_ = nullptr;
    std::map<std::string, QLineEdit *> eingaben_;
    std::map<int, QAction *> aktionen_;
    // The treatment as loaded (its key).
    BehandlungForm geladen_;
    bool laedt_ = false;
};

} // namespace lumora
