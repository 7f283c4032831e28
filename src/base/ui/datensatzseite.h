// Base of the record windows (a list of a table beside the form of one record): the command
// switch for new, save, cancel, search, delete and navigation, the list refresh after save and
// delete, the changed flag and which record commands are enabled, driven by the module's
// DatensatzModul. A window adds its form: building, showing, reading and the core's new and save.
#pragma once

#include "base/datensatzmodul.h"
#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QSplitter;
class QTabWidget;

namespace lumora {

class ListenAnsicht;

class DatensatzSeite : public ModulSeite {
    Q_OBJECT
  public:
    DatensatzSeite(const DatensatzModul &modul, QWidget *parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    bool Verlassen() override;
    void Neuladen() override { geladen_ = false; }

    // Fills the list and shows the first record.
    void Laden();
    // Loads the list the first time the page is needed (shown, a command, a record chosen from
    // elsewhere), so the start of the program does not wait for every module's list.
    void LadenWennNoetig() {
        if (!geladen_)
            Laden();
    }
    ListGrid &Liste() { return liste_; }

    // For the change log of other workstations (see data/netzwerk.h): whether the lists were
    // read, the address they were read for (pages that follow the address), the second list,
    // the key of the record shown (0: none), a list change made by the core without the page
    // taking the change of selection as a choice, and the record shown again.
    bool Geladen() const { return geladen_; }
    int GeladeneAdresse() const;
    ListGrid *ZweiteListe() const { return zweite_; }
    int GezeigterSchluessel() const;
    void ListeAendern(const std::function<void()> &aendern);
    void DatensatzNeuLaden(int schluessel);

    // The module's search, set by the module registration; returns the chosen key or 0. The
    // search command is offered only by windows whose bar holds it.
    std::function<int(QWidget *)> suche;
    // The printout of the shown record, set by the module registration: print (213), preview
    // (216) and PDF. A record not saved yet prints nothing.
    std::function<void(QWidget *, int schluessel)> drucken, vorschau, pdf;

  protected:
    // The record in the question when leaving unsaved changes ("der Adresse", "dem Artikel").
    virtual std::string datensatzBezeichnung() const { return "diesem Datensatz"; }
    // Builds the command bar with these commands and a splitter holding the list under one tab;
    // the window adds its form area to the splitter and sets formBereich_.
    QSplitter *geruestAnlegen(std::initializer_list<int> befehle, const QString &listenTitel);
    // For a window that lays out its own list and buttons instead of the bar: the list whose
    // choice shows a record, and the buttons that carry record commands (enabled by the rules).
    void listeAnbinden(ListenAnsicht *ansicht);
    void befehlsKnopf(int befehl, QAbstractButton *knopf);
    // A second list of the same records (a grouped view): choosing a row there shows its record
    // with the cursor on the record's row in the main list.
    void zweiteListeAnbinden(ListenAnsicht *ansicht);
    // Removes the record's rows from the main list and the second list.
    void zeilenEntfernen(int schluessel);
    // For the pages of the customer area: the main list holds the records of the address shown in
    // the customer window and is read again when that address changed since (not while a record
    // is new or changed).
    void adresseFolgen() { adresseFolgen_ = true; }
    // With a second tab listing the records of every address (filled by alleFuellen with the
    // main list): a search finds a record of any address there.
    void alleListeAnlegen(ListGrid &alle, const QString &titel, const QString &name,
                          std::function<void(ListGrid &)> alleFuellen);
    // The form area, built by aufbauen, in a scroll area as the splitter's second part; list and
    // form share the width evenly.
    void rollbarerFormBereich(QSplitter *teiler, const std::function<void(QWidget *)> &aufbauen);

    // The key of the loaded record ("" while none is loaded).
    virtual std::string schluessel() const = 0;
    // Loads the record with this key into the form (0: none, the form is emptied).
    virtual void datensatzZeigen(int schluessel) = 0;
    // The core's new on a fresh form, shown; false when refused.
    virtual bool formNeu() = 0;
    // The core's save of the form as typed; the saved key, or 0 when nothing was saved.
    virtual int formSpeichern() = 0;
    // Where the cursor goes after new: the first input of the form (top left).
    virtual QWidget *neuFokus() const;
    // The window's own inputs whose state follows the record's.
    virtual void zustandErgaenzen(const DatensatzBefehle &befehle) { Q_UNUSED(befehle); }
    // The list after a save and after a delete; by default it is filled again, or, with a second
    // list, the deleted record's rows leave both.
    virtual void listeNachSpeichern(int schluessel, bool warNeu);
    virtual void listeNachLoeschen(int schluessel);
    // After the list was filled from the table (start-up, cancel without selection).
    virtual void listeGefuellt() {}
    // The delete of the core; by default the module's delete with its question.
    virtual bool datensatzLoeschen(int schluessel);
    // The commands offered now; by default the module's rules for a list-bound record.
    virtual DatensatzBefehle befehle() const;
    // The list row a navigation command leads to, or -1; by default by the list cursor.
    virtual int navigationsZeile(int befehl) const;
    // The list row shown again after cancel, or -1 to load afresh; by default the selected row.
    virtual int abbrechenZeile() const;
    // What is shown after a delete; by default the row at the cursor, or the list afresh.
    virtual void nachLoeschen();
    // What is shown after cancel; by default the row of abbrechenZeile, or the list afresh.
    virtual void nachAbbrechen();
    // A record chosen in the search; by default shown when the main list holds it.
    virtual void gefunden(int schluessel);
    // A record was chosen in a list.
    virtual void gewaehlt(int schluessel) { Q_UNUSED(schluessel); }

    // Runs a printout (drucken, vorschau, pdf) for the shown record.
    void druckeMit(const std::function<void(QWidget *, int)> &wie);

    // Shows the record with this key chosen in any list; cursor: its 1-based row in the main list.
    void datensatzWaehlen(int schluessel, int cursor);

    // The record with this key becomes the shown one, when the list holds it.
    void schluesselZeigen(int schluessel);
    // Selects a row of the main list and shows its record.
    void auswaehlen(int zeile);
    void zustandAktualisieren();
    // The keys of the form, set up once the form is built (the first zustandAktualisieren): the
    // Tab order follows the reading order of the form (EingabenInLeseReihenfolge), Enter in an
    // input moves to the next input, Escape anywhere in the form cancels the editing.
    void tastaturEinrichten();
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    // Connected to every input: an edit marks the record changed.
    void geaendert();

    const DatensatzModul &modul_;

  private:
    ListGrid eigene_; // the rows, unless the core holds them (DatensatzModul::zeilen)

  protected:
    ListGrid &liste_;
    // The address the main list was filled for (pages that follow the address).
    std::string kundeGeladen_;
    QTabWidget *listenTabs_ = nullptr;
    QWidget *formBereich_ = nullptr;
    bool laedt_ = false;
    bool geladen_ = false;

  private:
    void zeileGewaehlt(int zeile);
    void neu();
    void speichern();
    void abbrechen();
    void loeschen();
    void navigieren(int befehl);
    void suchen();
    // The list filled again with the selection event held back.
    void listeFuellen();

    ListenAnsicht *ansicht_ = nullptr;
    ListGrid *zweite_ = nullptr;
    bool adresseFolgen_ = false;
    ListGrid *alle_ = nullptr;
    std::function<void(ListGrid &)> alleFuellen_;
    void alleFuellen();
    std::vector<QWidget *> eingaben_; // the form's inputs in reading order
    bool tastatur_ = false;
    std::map<int, QAction *> aktionen_;
    std::map<int, QAbstractButton *> knoepfe_;
};

// A record window whose form is loaded, primed and saved by the core's three form functions
// (load by key, new, save), as the simple modules have them.
template <class Form> class DatensatzFormSeite : public DatensatzSeite {
  public:
    struct Kern {
        int (*laden)(Form &form, int schluessel, int single);
        int (*neu)(Form &form);
        int (*speichern)(Form &form);
    };
    DatensatzFormSeite(const DatensatzModul &modul, Kern kern, QWidget *parent)
        : DatensatzSeite(modul, parent), kern_(kern) {}
    // The form as typed.
    virtual Form FormLesen() const = 0;

  protected:
    virtual void formZeigen(const Form &form) = 0;
    void datensatzZeigen(int schluessel) override {
        kern_.laden(geladen_, schluessel, 1);
        formZeigen(geladen_);
    }
    bool formNeu() override {
        Form form;
        if (!kern_.neu(form))
            return false;
        formZeigen(form);
        return true;
    }
    int formSpeichern() override {
        Form form = FormLesen();
        return kern_.speichern(form);
    }

    // The record as loaded.
    Form geladen_;

  private:
    Kern kern_;
};

} // namespace lumora
