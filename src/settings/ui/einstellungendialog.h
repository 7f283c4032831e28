// The settings window "Einstellungen": eight pages bound to the settings form, saved through the
// core's GetEinstellungen.
#pragma once

#include "settings/einstellungenform.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QColor;
class QComboBox;
class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace lumora {

// Opens the settings window modally over parent; returns 1 when the settings were saved.
int ZeigeEinstellungenDialog(QWidget* parent);

// "Artikelpreise aktualisieren" on the article page recalculates the sale prices of a calculation
// group ("Kalkulationsgruppe 1" .. "Kalkulationsgruppe 4") after the page was saved. The articles
// belong to a module above the settings, so the program hands the command in at start; without
// it the button is disabled.
void ArtikelpreiseBefehlSetzen(std::function<void(const std::string& gruppe)> befehl);

class EinstellungenDialog : public QDialog {
    Q_OBJECT
  public:
    explicit EinstellungenDialog(QWidget* parent = nullptr);

    // The chosen font or colour of print font i (order of DruckSchriften()); what the choosers
    // call, and what tests call in their place.
    void SchriftUebernehmen(int i, const QFont& schrift);
    void SchriftfarbeUebernehmen(int i, const QColor& farbe);
    void FensterfarbeUebernehmen(const QColor& farbe);

    const EinstellungenForm& Form() const { return form_; }

  private:
    void speichern();
    void formAnzeigen();
    void formLesen();
    void schriftenAnzeigen();
    void logoWaehlen();
    void artikelpreiseAktualisieren();

    QWidget* seiteFirmenstamm();
    QWidget* seiteNummern();
    QWidget* seiteDrucken();
    QWidget* seiteDrucken2();
    QWidget* seiteTexte(const std::vector<std::pair<const char*, std::string EINSTELLUNGEN::*>>& texte);
    QWidget* seiteArtikel();
    QWidget* seiteDokumentendaten();

    QLineEdit* zeile(QGridLayout* raster, int reihe, int spalte, const QString& beschriftung,
                     std::string EINSTELLUNGEN::*feld, const char* name);
    QLineEdit* eingabe(std::string EINSTELLUNGEN::*feld, const char* name);
    QComboBox* auswahl(std::string EINSTELLUNGEN::*feld, const char* name,
                       const std::vector<std::string>& werte);
    QComboBox* ausrichtung(int EINSTELLUNGEN::*feld, const char* name, const int codes[3]);
    QCheckBox* haken(const QString& text, int EINSTELLUNGEN::*feld, const char* name);

    EinstellungenForm form_;
    QTabWidget* seiten_ = nullptr;

    struct Text {
        QLineEdit* widget;
        std::string EINSTELLUNGEN::*feld;
    };
    struct LangText {
        QPlainTextEdit* widget;
        std::string EINSTELLUNGEN::*feld;
    };
    struct Wahl {
        QComboBox* widget;
        std::string EINSTELLUNGEN::*feld;
    };
    struct Code {
        QComboBox* widget;
        int EINSTELLUNGEN::*feld;
    };
    struct Haken {
        QCheckBox* widget;
        int EINSTELLUNGEN::*feld;
    };
    struct Schrift {
        QLabel* beschreibung;
        QPushButton* farbe;
    };
    std::vector<Text> texte_;
    std::vector<LangText> langTexte_;
    std::vector<Wahl> wahlen_;
    std::vector<Code> codes_;
    std::vector<Haken> haken_;
    std::vector<Schrift> schriften_;
    QPushButton* fensterfarbe_ = nullptr;
    QComboBox* kalkGruppe_ = nullptr;
};

} // namespace lumora
