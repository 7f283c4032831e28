// The main window: menu, module toolbar, seven-part status bar, the key commands, the customer
// area with its tabs and the other module windows of which exactly one is shown.
#pragma once

#include "base/befehle.h"
#include "base/ui/modulseite.h"

#include <QMainWindow>
#include <QMap>

#include <functional>

class QActionGroup;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;

namespace lumora {

// The module windows, in the order the customer area's tabs and the base hold them.
enum class Bereich {
    Kunde,
    Rechnung,
    Mahnung,
    GekaufteArt,
    Gutschein,
    Artikel,
    OP,
    Termine,
    Auswertungen,
    Kassenbuch,
    Mitarbeiter,
    Behandlung
};

class HauptFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit HauptFenster(QWidget* parent = nullptr);

    // Runs a command as the menu, toolbar or keys do (550-559, 211, 217, 500, 510, 557, 619,
    // 620, 200-216 and 3020-3026 for the shown module).
    void Befehl(int id);

    // The module window shown now (hwndAktiv).
    ModulSeite* Aktiv() const { return aktiv_; }
    // The window of a module; one registered with SeiteBeiBedarf is built now if it is not yet.
    ModulSeite* Seite(Bereich m);
    // Replaces the window of a module (module windows register themselves here).
    void SeiteSetzen(Bereich m, ModulSeite* seite);
    // Registers a module window that is built the first time it is shown or asked for: the
    // start builds only what the first picture needs.
    void SeiteBeiBedarf(Bereich m, std::function<ModulSeite*()> anlegen);
    // Sets the text of one status-bar part (0..6).
    void StatusSetzen(int teil, const QString& text);
    QString StatusText(int teil) const;
    QTabWidget* Kundenbereich() const { return tab_; }
    QToolBar* Werkzeugleiste() const { return toolbar_; }
    // Gives a menu command (e.g. 557 settings, 223 booking templates) its action and enables it.
    void BefehlRegistrieren(int id, std::function<void()> ausfuehren);
    // Hides toolbar buttons and menu commands of the modules the user's rights forbid.
    void RechteAnwenden();
    // Lets the shown module write its status-bar panes (after start-up loaded every module, and
    // at each module change). The pages of the customer area show that address's documents,
    // dunning letters and purchases, so there the panes stay the customer window's.
    void ModulStatusZeigen();
    // The shown module at start is told it is shown (it loads its lists); main calls it once the
    // window has been painted.
    void ErsteSeiteZeigen();
    // The 3-second timer's round in network operation: the other workstations' changes, or the
    // database opened again after another workstation restored a backup.
    void NetzwerkRundeDrehen();
    // Every page reads its lists again (after a restored backup or an import); the shown one at
    // once, the others when they are next shown.
    void AllesNeuLaden() { allesNeuLaden(); }

    // Commands that ask for a file take it from these when set (tests); otherwise a file dialog.
    std::function<QString(const QString& vorschlag)> sicherungsDateiWaehlen;
    std::function<QString()> wiederherstellungsDateiWaehlen;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void menueAnlegen();
    void werkzeugleisteAnlegen();
    void statusleisteAnlegen();
    void statusleisteAufteilen();
    void tastenAnlegen();
    void modulZeigen(int id);
    void tabGewechselt(int index);
    void kundenSeiteMerken();
    // Every page reads its lists again (the database was replaced); the shown one at once.
    void allesNeuLaden();
    int fileSaveAs();
    int datenretten();
    void hilfeZeigen(const QString& thema);
    QAction* aktion(int id, const QString& text);

    QStackedWidget* boden_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QActionGroup* modulGruppe_ = nullptr;
    QMap<int, QAction*> aktionen_;     // menu commands by id
    QMap<int, QAction*> knoepfe_;      // toolbar buttons by id
    int gezeigtesModul_ = CMD_KUNDEN;  // the module command whose page is shown
    QMap<Bereich, ModulSeite*> seiten_;
    QMap<Bereich, std::function<ModulSeite*()>> bauplaene_; // module windows not built yet
    QMap<int, std::function<void()>> befehle_; // registered menu commands
    ModulSeite* aktiv_ = nullptr;
    QLabel* status_[7] = {};
    QTimer* timer_ = nullptr;
    bool beendenBestaetigt_ = false;
};

// The help texts of the commands (tooltips and status-bar part 0).
QString HilfeTextQ(int id);

// Runs danach once, from the event loop, after the widget's first paint.
void NachErstemBild(QWidget* fenster, std::function<void()> danach);

} // namespace lumora
