// The article window "Artikelverwaltung": the article lists with the kind and group tree, the
// article form with its commands, the supplier choice and the stock buttons.
#pragma once

#include "articles/artikel.h"
#include "articles/lager.h"
#include "base/listgrid.h"
#include "base/ui/datensatzseite.h"
#include "settings/einstellungenform.h"

#include <QDialog>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

class ListenAnsicht;

// "Drucken"/"Druckvorschau" of the article window: which list (article list, inventory count
// list, order list), kind, group and storage place ("Alle" filters nothing); the confirm button
// reads "&Drucken" or "&Vorschau" as MyProg.KundePreview is 0 or 1. Confirming writes MyProg's
// drkArt, drkGruppe, drkDatum, drkGroesserNull and drkKleineNull.
class ArtikelListeDruckDialog : public QDialog {
public:
    explicit ArtikelListeDruckDialog(QWidget *parent = nullptr);
    QComboBox *Liste() const { return liste_; }
    QComboBox *Art() const { return art_; }
    QComboBox *Gruppe() const { return gruppe_; }
    QComboBox *LagerOrt() const { return ort_; }
    void accept() override;

private:
    QComboBox *liste_, *art_, *gruppe_, *ort_;
};

class ArtikelSeite : public DatensatzSeite {
    Q_OBJECT
  public:
    // "BarCode-Etikette drucken" for the article shown (the button and the Extras menu).
    void EtikettenDrucken() { etiketten(); }
    explicit ArtikelSeite(QWidget *parent = nullptr);
    QString HilfeThema() const override { return QStringLiteral("Artikelverwaltung"); }

    // The article with this key becomes the shown one (search, navigation, other windows).
    void ArtikelZeigen(int id_a) { schluesselZeigen(id_a); }

    ListGrid &Alle() { return liste_; }
    ListGrid &Gruppiert() { return gruppiert_; }
    QTreeWidget *Baum() const { return baum_; }
    QTabWidget *ListenTabs() const { return listenTabs_; }
    // The input of a form field by its column name (check boxes included).
    QWidget *Eingabe(const char *feld) const;
    QPushButton *Knopf(const char *name) const;
    QLabel *BruttoAnzeige(int stufe) const { return brutto_[stufe - 1]; }
    ArtikelForm FormLesen() const;

    // Search-and-replace, set by the module registration.
    std::function<void(QWidget *)> suchenErsetzen;
    // The dialogs; tests replace them. The movement entry returns true when "B&uchen" was chosen.
    std::function<bool(const std::string &art, LagerBewegungForm &form)> bewegungEingeben;
    std::function<bool(ArtikelForm &form)> lieferantWaehlen;
    std::function<void(int id_a)> bewegungenZeigen;
    // The movement list printout of the movement window, set by the module registration.
    std::function<void(QWidget *, int id_a)> bewegungenDrucken;
    // The label printout of the label dialog (the preview), set by the module registration.
    std::function<void(QWidget *, int id_a)> etikettenDrucken;
    // "BarCode-Etikette drucken" for the shown article; tests replace the dialog.
    std::function<void(int id_a)> etikettenDialog;

  private:
    std::string schluessel() const override;
    std::string datensatzBezeichnung() const override { return "dem Artikel"; }
    void datensatzZeigen(int id_a) override;
    bool formNeu() override;
    int formSpeichern() override;
    void zustandErgaenzen(const DatensatzBefehle &befehle) override;
    void listeNachSpeichern(int id_a, bool warNeu) override;
    void listeGefuellt() override { baumFuellen(); }
    bool datensatzLoeschen(int id_a) override { return ArtikelLoeschen(id_a) != 0; }
    DatensatzBefehle befehle() const override;
    int navigationsZeile(int befehl) const override;
    int abbrechenZeile() const override;
    void nachLoeschen() override;
    // The form's kind and flags, which decide the commands.
    ArtikelBefehle artikelBefehle() const;
    void formAufbauen(QWidget *bereich);
    void formZeigen(const ArtikelForm &form);
    void baumGewaehlt(QTreeWidgetItem *eintrag);
    void baumFuellen();
    void bruttoAktualisieren();
    void preiseBerechnen();
    void duplizieren();
    void ersetzen();
    void lagerBewegung(const std::string &art);
    void etiketten();
    void lieferantWahl();
    void lieferantEntfernen();
    void nummerVerlassen();
    void artikelNeuLaden();
    void einstellungenGeaendert();

    ListGrid gruppiert_;
    ListenAnsicht *gruppiertAnsicht_ = nullptr;
    QTreeWidget *baum_ = nullptr;
    std::map<std::string, QWidget *> eingaben_;
    std::map<std::string, QPushButton *> knoepfe_;
    QLabel *brutto_[3] = {};
    ArtikelForm gezeigt_;
    // The VAT choice offers the rates of the settings.
    EinstellungenBeobachter einstellungen_{[this] { einstellungenGeaendert(); }};
};

} // namespace lumora
