// The search dialog of every module, one class configured by its family: two field choices with
// their terms and the connector, the result list and the button that takes the chosen record.
// "Kundensuche" is the customer family of it; the other modules open the same dialog with theirs.
#pragma once

#include "search/finden.h"
#include "base/listgrid.h"

#include <QDialog>
#include <QString>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora {

class ListenAnsicht;

// How a module uses the dialog beyond its family.
struct SuchDialogArt {
    // Text of the button that takes the chosen row ("&Gehe zu", "&Übernehmen").
    QString knopf = QStringLiteral("&Gehe zu");
    // A hint shown above the result list, empty for none.
    QString hinweis;
    // The dialog stays open after a pick (several treatments for one appointment); every pick
    // is reported through Gewaehlt.
    bool bleibtOffen = false;
    // The cash-book year the booking search is limited to.
    std::string jahr;
};

class SuchDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SuchDialog(SuchFamilie familie, QWidget* parent = nullptr, SuchDialogArt art = {});

    // The row taken by the button or a double-click; id 0 when none was taken.
    SuchTreffer Treffer() const { return treffer_; }

    QComboBox* feld1() const { return feld1_; }
    QLineEdit* begriff1() const { return begriff1_; }
    QComboBox* verknuepfung() const { return verk_; }
    QComboBox* feld2() const { return feld2_; }
    QLineEdit* begriff2() const { return begriff2_; }
    QPushButton* suchenKnopf() const { return suchen_; }
    QPushButton* geheZuKnopf() const { return geheZu_; }
    QLabel* trefferAnzeige() const { return anzahl_; }
    ListenAnsicht* ergebnisListe() const { return ansicht_; }
    ListGrid& ergebnis() { return grid_; }

    // "&Suchen" and the take button, also for tests.
    void Suchen();
    void GeheZu();

  signals:
    void Gewaehlt(lumora::SuchTreffer treffer);

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    SucheForm lesen() const;
    void verknuepfungGeaendert();

    SuchFamilie familie_;
    SuchDialogArt art_;
    ListGrid grid_;
    SuchTreffer treffer_;
    QComboBox* feld1_;
    QLineEdit* begriff1_;
    QComboBox* verk_;
    QComboBox* feld2_;
    QLineEdit* begriff2_;
    QPushButton* suchen_;
    QPushButton* geheZu_;
    QLabel* anzahl_;
    ListenAnsicht* ansicht_;
};

// Runs the dialog of a family modally and returns the row taken (id 0 after "Ab&brechen").
SuchTreffer ZeigeSuche(QWidget* parent, SuchFamilie familie, SuchDialogArt art = {});

// "Kundensuche": the ID_K of the chosen address, or 0.
int ZeigeKundensuche(QWidget* parent);

} // namespace lumora
