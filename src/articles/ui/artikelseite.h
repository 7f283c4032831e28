// The article window "Artikelverwaltung": the article lists with the kind and group tree, the
// article form with its commands, the supplier choice and the stock buttons.
#pragma once

#include "articles/artikel.h"
#include "articles/lager.h"
#include "settings/einstellungenform.h"
#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

class ListenAnsicht;

class ArtikelSeite : public ModulSeite {
    Q_OBJECT
  public:
    explicit ArtikelSeite(QWidget *parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    QString HilfeThema() const override { return QStringLiteral("Artikelverwaltung"); }

    // Fills the lists and the tree and shows the first article (start-up).
    void Laden();
    // The article with this key becomes the shown one (search, navigation, other windows).
    void ArtikelZeigen(int id_a);

    ListGrid &Alle() { return alle_; }
    ListGrid &Gruppiert() { return gruppiert_; }
    QTreeWidget *Baum() const { return baum_; }
    QTabWidget *ListenTabs() const { return listenTabs_; }
    // The input of a form field by its column name (check boxes included).
    QWidget *Eingabe(const char *feld) const;
    QPushButton *Knopf(const char *name) const;
    QLabel *BruttoAnzeige(int stufe) const { return brutto_[stufe - 1]; }
    ArtikelForm FormLesen() const;

    // The search dialog and search-and-replace, set by the module registration; the search
    // returns the chosen key or 0.
    std::function<int(QWidget *)> suche;
    std::function<void(QWidget *)> suchenErsetzen;
    // The dialogs; tests replace them. The movement entry returns true when "B&uchen" was chosen.
    std::function<bool(const std::string &art, LagerBewegungForm &form)> bewegungEingeben;
    std::function<bool(ArtikelForm &form)> lieferantWaehlen;
    std::function<void(int id_a)> bewegungenZeigen;

  private:
    void formAufbauen(QWidget *bereich);
    void formZeigen(const ArtikelForm &form);
    void zeileGewaehlt(int zeile, ListGrid &grid);
    void baumGewaehlt(QTreeWidgetItem *eintrag);
    void baumFuellen();
    void zustandAktualisieren();
    void bruttoAktualisieren();
    void preiseBerechnen();
    void geaendert();
    void neu();
    void duplizieren();
    void speichern();
    void abbrechen();
    void loeschen();
    void navigieren(int befehl);
    void suchen();
    void ersetzen();
    void lagerBewegung(const std::string &art);
    void lieferantWahl();
    void lieferantEntfernen();
    void nummerVerlassen();
    void artikelNeuLaden();
    void einstellungenGeaendert();

    ListGrid alle_, gruppiert_;
    ListenAnsicht *alleAnsicht_ = nullptr;
    ListenAnsicht *gruppiertAnsicht_ = nullptr;
    QTabWidget *listenTabs_ = nullptr;
    QTreeWidget *baum_ = nullptr;
    std::map<std::string, QWidget *> eingaben_;
    std::map<std::string, QPushButton *> knoepfe_;
    QLabel *brutto_[3] = {};
    std::map<int, QAction *> aktionen_;
    QWidget *formBereich_ = nullptr;
    ArtikelForm gezeigt_;
    bool laedt_ = false;
    // The VAT choice offers the rates of the settings.
    EinstellungenBeobachter einstellungen_{[this] { einstellungenGeaendert(); }};
};

} // namespace lumora
