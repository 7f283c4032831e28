// The cash-book window: year selector, balance, booking list and the booking form, with the
// commands of the toolbar and its own buttons. Every rule is in cashbook/kassenbuch.h; this
// window binds its inputs to Kasse.Form and shows what the core says.
#pragma once

#include "settings/einstellungenform.h"
#include "base/ui/modulseite.h"

#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora {

class DatumEingabe;
class ListenAnsicht;

class KassenbuchSeite : public ModulSeite {
    Q_OBJECT
public:
    explicit KassenbuchSeite(QWidget* parent = nullptr);
    ~KassenbuchSeite() override;

    bool Befehl(int id) override;
    void Gezeigt() override;
    QString HilfeThema() const override { return QStringLiteral("Kassenbuch"); }

    // The buttons and menu commands.
    void Neu();
    void Speichern();
    void Abbrechen();
    void Loeschen();
    // "Suchen" (205, Strg+F): the booking search of the year shown; the chosen booking is loaded.
    void Suchen();
    void NeuesJahr();
    void Vorlagen();
    void Konten();
    void Hilfe();
    // Extras menu: template and account management.
    void BuchungsvorlagenVerwalten();
    void KontenVerwalten();

    // For tests and screenshots.
    ListenAnsicht* Liste() const { return liste_; }
    QComboBox* Jahr() const { return jahr_; }
    QLabel* BestandAnzeige() const { return bestand_; }
    QComboBox* ArtFeld() const { return art_; }
    QLineEdit* BelegFeld() const { return beleg_; }
    QLineEdit* TextFeld() const { return text_; }
    DatumEingabe *DatumFeld() const { return datum_; }
    QComboBox* KontoFeld() const { return konto_; }
    QLineEdit* GegenkontoFeld() const { return gegenkonto_; }
    QLineEdit* BetragFeld() const { return betrag_; }
    QComboBox* MwStFeld() const { return mwst_; }
    QLineEdit* MwStBetragFeld() const { return mwstBetrag_; }
    QPushButton* Knopf(const QString& name) const;

    // The booking search "Belegsuche", set by the module registration: searches the bookings of
    // the year given and returns the chosen ID_KB, or 0.
    std::function<int(QWidget*, const std::string& jahr)> suche;

private:
    void formLesen();
    void anzeigen();
    void artGewaehlt();
    void betragGeaendert();
    void zeileGewaehlt(int zeile);
    void einstellungenGeaendert();

    bool geoeffnet_ = false;
    bool zeigt_ = false; // while the window writes the core's state into its inputs
    QComboBox* jahr_;
    QLabel* bestand_;
    ListenAnsicht* liste_;
    QGroupBox* formular_;
    QComboBox* art_;
    QLineEdit* beleg_;
    QLineEdit* text_;
    DatumEingabe *datum_;
    QComboBox* konto_;
    QLineEdit* gegenkonto_;
    QLineEdit* betrag_;
    QComboBox* mwst_;
    QLineEdit* mwstBetrag_;
    // The VAT rates, the cash account and the currency of the balance come from the settings.
    EinstellungenBeobachter einstellungen_{[this] { einstellungenGeaendert(); }};
};

} // namespace lumora
