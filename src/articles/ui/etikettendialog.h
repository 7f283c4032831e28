// "BarCode-Etikette drucken": the label sheet, the first position, which articles, the filters,
// what a label shows and its font; printing stores the settings and shows the labels' preview.
#pragma once

#include "articles/etikette.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora {

class EtikettenDialog : public QDialog {
    Q_OBJECT
  public:
    // id_a: the article shown in the article window. ausgeben runs the label printout of the
    // stored settings for that article (the preview); the module registration hands it in.
    EtikettenDialog(int id_a, std::function<void(QWidget *, int id_a)> ausgeben, QWidget *parent = nullptr);

    // The inputs as a record (font and colour as chosen).
    ETIKETTE Lesen() const;
    // "&Drucken": the inputs are checked and stored, then the printout runs.
    void Drucken();
    // The font chooser's result: stored at once.
    void SchriftUebernehmen(const SchriftWahl &wahl);

    QLineEdit *Feld(const char *name) const;
    QCheckBox *Schalter(const char *name) const;
    QComboBox *Auswahl(const char *name) const;
    QLabel *SchriftAnzeige() const { return schrift_; }

  private:
    void zeigen(const ETIKETTE &e);
    void startListeFuellen();
    void umfangGewaehlt(int ETIKETTE::*umfang, bool an);
    // The range, the filters and the stock flag count only for all articles.
    void auswahlFreigeben();
    void schriftZeigen();
    void schriftWaehlen();
    void farbeWaehlen();

    int id_a_;
    std::function<void(QWidget *, int)> ausgeben_;
    std::map<std::string, QLineEdit *> felder_;
    std::map<std::string, QCheckBox *> schalter_;
    std::map<std::string, QComboBox *> auswahl_;
    QLabel *schrift_ = nullptr;
    bool laedt_ = false;
};

} // namespace lumora
