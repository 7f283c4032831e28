// The dialogs of the article window: the supplier choice, the entry of a manual stock movement
// and the movement list of the shown article. They bind inputs to the core's forms and call its
// commands; every message comes from the core.
#pragma once

#include "articles/artikel.h"
#include "articles/lager.h"
#include "base/listgrid.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace lumora {

class DatumEingabe;
class ListenAnsicht;

// "Lieferant wählen": the suppliers; "&Übernehmen" writes the chosen one into the form.
class LieferantDialog : public QDialog {
    Q_OBJECT
  public:
    LieferantDialog(ArtikelForm &form, QWidget *parent = nullptr);
    ListGrid &Liste() { return liste_; }
    // "&Übernehmen": closes with Accepted when a supplier was taken.
    void Uebernehmen();

  private:
    ArtikelForm &form_;
    ListGrid liste_;
};

// "Lagerbewegung eingeben", titled by the kind ("Zugang" or "Abgang").
class LagerbewegungDialog : public QDialog {
    Q_OBJECT
  public:
    LagerbewegungDialog(const std::string &art, const LagerBewegungForm &form, QWidget *parent = nullptr);
    LagerBewegungForm Form() const;
    QLineEdit *Eingabe(const char *feld) const;
    // "B&uchen": closes with Accepted only when the core takes the entry.
    void Buchen();

  private:
    DatumEingabe *datum_;
    QLineEdit *nummer_, *bezeichnung_, *menge_, *preis_, *lieferschein_;
};

// "Lagerbewegungen des aktuellen Artikels": the list, the edit fields of the selected movement,
// change and delete of manual movements.
class LagerbewegungenFenster : public QDialog {
    Q_OBJECT
  public:
    // drucken: "&Vorschau/Drucken" of the movement list (disabled when not given).
    LagerbewegungenFenster(int id_a, QWidget *parent = nullptr,
                           std::function<void(QWidget *, int id_a)> drucken = {});
    ListGrid &Liste() { return liste_; }
    QLineEdit *Eingabe(const char *feld) const;
    QPushButton *AendernKnopf() const { return aendern_; }
    QPushButton *LoeschenKnopf() const { return loeschen_; }
    void Aendern();
    void Loeschen();

  private:
    void zeileGewaehlt(int zeile);
    void laden();
    void zustand();

    int id_a_;
    ListGrid liste_;
    ListenAnsicht *ansicht_;
    QLineEdit *nummer_, *bezeichnung_, *menge_, *preis_;
    DatumEingabe *datum_;
    QPushButton *aendern_, *loeschen_;
    bool laedt_ = false;
};

} // namespace lumora
