// The cash-book window: year selector, balance, booking list and the booking form, with the
// commands of the toolbar and its own buttons. The record commands run through DatensatzSeite
// with KassenbuchModul(); every rule is in cashbook/kassenbuch.h; this window binds its inputs
// to Kasse.Form and shows what the core says.
#pragma once

#include "base/ui/datensatzseite.h"
#include "settings/einstellungenform.h"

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

class KassenbuchSeite : public DatensatzSeite {
    Q_OBJECT
public:
    explicit KassenbuchSeite(QWidget* parent = nullptr);
    ~KassenbuchSeite() override;

    bool Befehl(int id) override;
    void Gezeigt() override;
    QString HilfeThema() const override { return QStringLiteral("Kassenbuch"); }

    // The buttons and menu commands beyond the record commands. "Suchen" (205, Strg+F) runs the
    // booking search "Belegsuche" set as DatensatzSeite::suche, over the year shown; the chosen
    // booking is loaded in its year.
    void NeuesJahr();
    void Vorlagen();
    void Konten();
    void Hilfe();
    // "Kassenbuch DRUCKEN" / "Kassenbuch DRUCKVORSCHAU": the period dialog, then the printout;
    // "Tagesabschluß &drucken": today's closing.
    void KassenbuchDrucken(bool vorschau);
    void TagesabschlussDrucken();
    // Prints the checked period (title in MyKasse.KassendruckSort); set by the module registry.
    std::function<void(QWidget*, const std::string& von, const std::string& bis, bool vorschau)> drucken;
    // Extras menu: template and account management.
    void BuchungsvorlagenVerwalten();
    void KontenVerwalten();

    // For tests and screenshots.
    ListenAnsicht *Liste() const { return buchungen_; }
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

  protected:
    std::string schluessel() const override;
    std::string datensatzBezeichnung() const override { return "der Buchung"; }
    void datensatzZeigen(int schluessel) override;
    bool formNeu() override;
    int formSpeichern() override;
    // The core has filled the list of the booking's year, moved the balance and, after a
    // delete, left nothing loaded; cancel leaves nothing loaded either.
    void listeNachSpeichern(int, bool) override {}
    bool datensatzLoeschen(int schluessel) override;
    void listeNachLoeschen(int) override {}
    void nachLoeschen() override {}
    void nachAbbrechen() override {}
    // A hit of the search may lie in another year: the year shown follows it.
    void gefunden(int schluessel) override;

  private:
    void formLesen();
    void anzeigen();
    void artGewaehlt();
    void betragGeaendert();
    // An edit of a loaded booking marks it changed.
    void bearbeitet();
    void einstellungenGeaendert();

    bool geoeffnet_ = false;
    bool zeigt_ = false; // while the window writes the core's state into its inputs
    QComboBox* jahr_;
    QLabel* bestand_;
    ListenAnsicht *buchungen_;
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
