// The document editor window ("Einen neuen Vorgang erstellen" / "Vorgang bearbeiten") with its
// header, position grid, position input form, totals and footer text; the article picker and
// the barcode entry it opens.
#pragma once

#include "base/listgrid.h"
#include "documents/vorgangseditor.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class DatumEingabe;
class ListenAnsicht;

// The searches the editor opens; the module registration hands them in. Each returns the chosen
// key, 0 when none was chosen.
struct VorgangsSuchen {
    std::function<int(QWidget*)> artikel;  // "Artikel suchen"
    std::function<int(QWidget*)> vorgang;  // "Weitere Vorgänge übernehmen"
    std::function<int(QWidget*)> kunde;    // moving a document to another address
};

class VorgangsEditorDialog : public QDialog {
    Q_OBJECT
public:
    // Opens nothing by itself: Oeffnen prepares the editor; false when refused (message shown).
    explicit VorgangsEditorDialog(const VorgangsSuchen& suchen, QWidget* parent = nullptr);
    bool Oeffnen(int modus, int id_k, int id_r);

    // The key of the saved document once "&Speichern" succeeded, else 0.
    int Gespeichert() const { return gespeichert_; }
    VorgangsEditor& Editor() { return e_; }
    ListGrid& Positionen() { return grid_; }
    // Inputs and buttons by name (tests): header "Art", "Nummer", "Datum", "Zahlungsweise",
    // "Status", "KB_Konto", "Mitarbeiter", "AuftragsNr", "Bezeichnung", "Interne_Bermerkung",
    // "Zahlung", "Bez_Datum", "Fusstext"; form "P_Art", "P_ArtikelNr", "P_Bezeichnung", "P_Menge",
    // "P_Einheit", "P_Preis", "P_Rabatt", "P_MwSt", "P_EK"; totals "S_Netto" ….
    QWidget* Feld(const std::string& name) const;
    QPushButton* Knopf(const std::string& text) const;

    // The commands, also for tests.
    void Uebernehmen();
    void Aendern();
    void Loeschen();
    void Verschieben(int richtung);
    void ArtikelSuchen();
    void ArtikelWaehlen();
    void Barcode();
    void Leeren();
    void LetzterPreisFragen();
    void VorgaengeUebernehmen();
    void Speichern();
    void reject() override;

    // Hands the picker and barcode dialogs to tests before they run modally.
    std::function<void(QDialog*)> dialogOeffnen;

private:
    void kopfZeigen();
    void kopfLesen();
    void formZeigen();
    void formLesen();
    void positionenZeigen(int auswahl = -1);
    void summenZeigen();
    void bezahltUmschalten(bool an);
    void zeilenKnoepfe();
    int ausgewaehlt() const;
    int modal(QDialog* d);

    VorgangsSuchen suchen_;
    VorgangsEditor e_;
    ListGrid grid_;
    ListenAnsicht* ansicht_ = nullptr;
    std::map<std::string, QWidget*> felder_;
    std::map<std::string, QPushButton*> knoepfe_;
    QCheckBox* bezahlt_ = nullptr;
    QCheckBox* brutto_ = nullptr;
    QCheckBox* lager_ = nullptr;
    QCheckBox* warnung_ = nullptr;
    QLabel* bestand_ = nullptr;
    bool laedt_ = false;
    int gespeichert_ = 0;
};

// "Artikel wählen": the article list filtered by a field and one of its values, with search by
// number and description. Returns the chosen ID_A through Gewaehlt() after accept.
class ArtikelWahlDialog : public QDialog {
    Q_OBJECT
public:
    explicit ArtikelWahlDialog(QWidget* parent = nullptr);
    int Gewaehlt() const { return gewaehlt_; }
    ListGrid& Liste() { return liste_; }
    QComboBox* FeldWahl() const { return feld_; }
    QComboBox* WertWahl() const { return wert_; }
    QLineEdit* NummerSuche() const { return nummer_; }
    QLineEdit* TextSuche() const { return text_; }
    void Uebernehmen();

private:
    void feldGewechselt();
    void wertGewechselt();
    void suchen();
    ListGrid liste_;
    ListenAnsicht* ansicht_;
    QComboBox* feld_;
    QComboBox* wert_;
    QLineEdit* nummer_;
    QLineEdit* text_;
    int gewaehlt_ = 0;
};

// "Barcodeleser // EAN-Nummer": each confirmed EAN takes its article into the document with the
// quantity; the inputs are emptied for the next scan.
class BarcodeDialog : public QDialog {
    Q_OBJECT
public:
    BarcodeDialog(std::function<bool(const std::string& ean, const std::string& menge)> nehmen,
                  QWidget* parent = nullptr);
    QLineEdit* Ean() const { return ean_; }
    QLineEdit* Menge() const { return menge_; }
    void Bestaetigen();

private:
    std::function<bool(const std::string&, const std::string&)> nehmen_;
    QLineEdit* ean_;
    QLineEdit* menge_;
};

} // namespace lumora
