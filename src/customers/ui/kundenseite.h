// The customer window: the address lists and group tree, the address form with its commands,
// the contacts, delivery address and map buttons; and the page of articles a customer bought.
#pragma once

#include "customers/kunde.h"
#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <functional>
#include <map>

class QAction;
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

class KundenSeite : public ModulSeite {
    Q_OBJECT
public:
    explicit KundenSeite(QWidget* parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    void StatusZeigen() override;
    QString HilfeThema() const override { return QStringLiteral("Kundenverwaltung"); }

    // Fills the lists and shows the first address (start-up).
    void Laden();
    // The address with this key becomes the shown one (search, other windows).
    void KundeZeigen(int id_k);

    ListGrid& Alle() { return alle_; }
    ListGrid& Gruppiert() { return gruppiert_; }
    ListGrid& Kontakte() { return kontakte_; }
    QWidget* Eingabe(const char* feld) const;
    KundeForm FormLesen() const;

    // The search dialog and search-and-replace, when they are available (set by the module
    // registration); the search returns the chosen key or 0.
    std::function<int(QWidget*)> suche;
    std::function<void(QWidget*)> suchenErsetzen;
    // Opens a web page; tests record the address instead.
    std::function<void(const std::string&)> webseiteOeffnen;

signals:
    void KundeGewechselt(int id_k);

private:
    void formAufbauen(QWidget* bereich);
    void formZeigen(const KundeForm& form);
    void zeileGewaehlt(int zeile, ListGrid& grid);
    void baumGewaehlt(QTreeWidgetItem* eintrag);
    void baumFuellen();
    void kontakteLaden();
    void zustandAktualisieren();
    void geaendert();
    void neu();
    void speichern();
    void abbrechen();
    void loeschen();
    void navigieren(int befehl);
    void suchen();
    void kontaktBearbeiten(bool neu);
    void kontaktLoeschen();
    void lieferadresse();
    int kontaktAuswahl() const;

    ListGrid alle_, gruppiert_, kontakte_;
    ListenAnsicht* alleAnsicht_ = nullptr;
    ListenAnsicht* gruppiertAnsicht_ = nullptr;
    ListenAnsicht* kontaktAnsicht_ = nullptr;
    QTabWidget* listenTabs_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    std::map<std::string, QWidget*> eingaben_;
    QCheckBox* gesperrt_ = nullptr;
    QPlainTextEdit* bemerkung_ = nullptr;
    std::map<int, QAction*> aktionen_;
    QPushButton *kontaktNeu_ = nullptr, *kontaktAendern_ = nullptr, *kontaktLoeschen_ = nullptr;
    QPushButton *lieferadresse_ = nullptr, *karte_ = nullptr, *route_ = nullptr, *ersetzen_ = nullptr;
    QWidget* formBereich_ = nullptr;
    bool laedt_ = false;
};

} // namespace lumora
