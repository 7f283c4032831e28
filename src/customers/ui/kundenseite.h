// The customer window: the address lists and group tree, the address form with its commands,
// the contacts, delivery address and map buttons; and the page of articles a customer bought.
#pragma once

#include "customers/kunde.h"
#include "base/listgrid.h"
#include "base/ui/datensatzseite.h"
#include "base/ui/modulseite.h"

#include <QDialog>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

class ListenAnsicht;

// "Drucken"/"Druckvorschau" of the customer window: the kind ("Alle" and the three kinds) and the
// group ("Alle" and the stored groups) of the address list; the confirm button reads "&Drucken" or
// "&Vorschau" as MyProg.KundePreview is 0 or 1. Confirming writes MyProg.drkArt and drkGruppe.
class KundenListeDruckDialog : public QDialog {
public:
    explicit KundenListeDruckDialog(QWidget* parent = nullptr);
    QComboBox* Art() const { return art_; }
    QComboBox* Gruppe() const { return gruppe_; }
    void accept() override;

private:
    QComboBox* art_;
    QComboBox* gruppe_;
};

class KundenSeite : public DatensatzSeite {
    Q_OBJECT
public:
    explicit KundenSeite(QWidget* parent = nullptr);
    void StatusZeigen() override;
    QString HilfeThema() const override { return QStringLiteral("Kundenverwaltung"); }

    // The address with this key becomes the shown one (search, other windows).
    void KundeZeigen(int id_k) { schluesselZeigen(id_k); }

    ListGrid& Alle() { return liste_; }
    ListGrid& Gruppiert() { return gruppiert_; }
    ListGrid& Kontakte() { return kontakte_; }
    QWidget* Eingabe(const char* feld) const;
    KundeForm FormLesen() const;

    // Search-and-replace, when it is available (set by the module registration).
    std::function<void(QWidget*)> suchenErsetzen;
    // Opens a web page; tests record the address instead.
    std::function<void(const std::string&)> webseiteOeffnen;

signals:
    void KundeGewechselt(int id_k);

private:
    std::string schluessel() const override;
    std::string datensatzBezeichnung() const override { return "der Adresse"; }
    void datensatzZeigen(int id_k) override;
    bool formNeu() override;
    int formSpeichern() override;
    void zustandErgaenzen(const DatensatzBefehle& befehle) override;
    void listeNachSpeichern(int id_k, bool warNeu) override;
    void listeGefuellt() override { baumFuellen(); }
    bool datensatzLoeschen(int id_k) override { return KundeLoeschen(id_k) != 0; }
    void gewaehlt(int id_k) override { emit KundeGewechselt(id_k); }
    void formAufbauen(QWidget* bereich);
    void formZeigen(const KundeForm& form);
    // The postal-code lookup: leaving the postal code fills the towns, choosing a town the area code.
    void plzNachschlagenAnbinden();
    void baumGewaehlt(QTreeWidgetItem* eintrag);
    void baumFuellen();
    void kontakteLaden();
    void kontaktBearbeiten(bool neu);
    void kontaktLoeschen();
    void lieferadresse();
    int kontaktAuswahl() const;

    ListGrid gruppiert_, kontakte_;
    ListenAnsicht* gruppiertAnsicht_ = nullptr;
    ListenAnsicht* kontaktAnsicht_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    std::map<std::string, QWidget*> eingaben_;
    QCheckBox* gesperrt_ = nullptr;
    QPlainTextEdit* bemerkung_ = nullptr;
    QPushButton *kontaktNeu_ = nullptr, *kontaktAendern_ = nullptr, *kontaktLoeschen_ = nullptr;
    QPushButton *lieferadresse_ = nullptr, *karte_ = nullptr, *route_ = nullptr, *ersetzen_ = nullptr;
};

} // namespace lumora
