/*
 * Runs the command flow of a record page. Befehl dispatches new, save, cancel, search, delete,
 * print and navigation to private steps, which call the window's form hooks (formNeu,
 * formSpeichern, datensatzZeigen) and the module's rules, then refresh the lists. The laedt_ flag
 * is raised around list fills and selections made by code, so the list's selection signal is not
 * taken as a user's choice; datensatzWaehlen and geaendert ignore events while it is set. Lists
 * load lazily: Laden sets geladen_, and LadenWennNoetig runs it on first show, command or lookup.
 * Most steps end with zustandAktualisieren, which enables actions and buttons from befehle().
 */
#include "base/ui/datensatzseite.h"

#include "base/meldung.h"

#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumora {

// liste_ is bound to the core's rows when the module supplies zeilen, otherwise to the page's own
// eigene_.
DatensatzSeite::DatensatzSeite(const DatensatzModul &modul, QWidget *parent)
    : ModulSeite(parent), modul_(modul), liste_(modul.zeilen ? *modul.zeilen : eigene_) {}

// The list view becomes tab 0; navigieren and gefunden switch back to index 0 because row numbers
// refer to this main list.
QSplitter *DatensatzSeite::geruestAnlegen(std::initializer_list<int> befehle, const QString &listenTitel) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // aktionen_ keeps the bar's actions by command id so zustandAktualisieren can enable each one.
    aktionen_ = DatensatzLeiste(this, layout, befehle);

    auto *teiler = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(teiler, 1);
    listenTabs_ = new QTabWidget(teiler);
    auto *ansicht = new ListenAnsicht(liste_, listenTabs_);
    listeAnbinden(ansicht);
    listenTabs_->addTab(ansicht, listenTitel);
    teiler->addWidget(listenTabs_);
    return teiler;
}

// A selection change goes to zeileGewaehlt, which ignores row -1 (nothing selected).
void DatensatzSeite::listeAnbinden(ListenAnsicht *ansicht) {
    ansicht_ = ansicht;
    ansicht_->ListeninfoSetzen(&modul_.liste);
    ansicht_->LeerHinweisSetzen(QStringLiteral("Noch keine Einträge.\nMit „Neu“ (Strg+N) legen Sie den ersten an."));
    connect(ansicht_, &ListenAnsicht::AuswahlGeaendert, this, [this](int z) { zeileGewaehlt(z); });
}

// Keyed by command, so zustandAktualisieren enables the button by the same rule as a bar action; a
// click takes the same Befehl path.
void DatensatzSeite::befehlsKnopf(int befehl, QAbstractButton *knopf) {
    knoepfe_[befehl] = knopf;
    connect(knopf, &QAbstractButton::clicked, this, [this, befehl] { Befehl(befehl); });
}

// aufbauen builds into the form widget before it is placed in the scroll area; stretch factor 1 on
// index 0 (list tabs) and 1 (scroll area) splits the width evenly.
void DatensatzSeite::rollbarerFormBereich(QSplitter *teiler, const std::function<void(QWidget *)> &aufbauen) {
    auto *scroll = new QScrollArea(teiler);
    scroll->setWidgetResizable(true);
    formBereich_ = new QWidget(scroll);
    aufbauen(formBereich_);
    scroll->setWidget(formBereich_);
    teiler->addWidget(scroll);
    teiler->setStretchFactor(0, 1);
    teiler->setStretchFactor(1, 1);
}

// laedt_ is reset to false afterwards, not to its previous value, unlike alleFuellen and
// ListeAendern.
void DatensatzSeite::listeFuellen() {
    laedt_ = true;
    modul_.listeFuellen(liste_);
    laedt_ = false;
}

// The default ignores both arguments: it refills the main list and the all-addresses list;
// speichern then selects the saved key.
void DatensatzSeite::listeNachSpeichern(int schluessel, bool warNeu) {
    Q_UNUSED(schluessel);
    Q_UNUSED(warNeu);
    modul_.listeFuellen(liste_);
    alleFuellen();
}

// alle must outlive the page since only its address is kept. Added after geruestAnlegen, this tab
// is index 1, the index gefunden switches to; binding it as the second list makes deletes remove
// rows from it too.
void DatensatzSeite::alleListeAnlegen(ListGrid &alle, const QString &titel, const QString &name,
                                      std::function<void(ListGrid &)> fuellen) {
    adresseFolgen_ = true;
    alle_ = &alle;
    alleFuellen_ = std::move(fuellen);
    auto *ansicht = new ListenAnsicht(alle, listenTabs_);
    ansicht->setObjectName(name);
    listenTabs_->addTab(ansicht, titel);
    zweiteListeAnbinden(ansicht);
}

// The previous laedt_ is restored because callers such as speichern already hold it raised.
void DatensatzSeite::alleFuellen() {
    if (!alle_ || !alleFuellen_)
        return;
    const bool vorher = laedt_;
    laedt_ = true;
    alleFuellen_(*alle_);
    laedt_ = vorher;
}

// With a second list only the deleted key's rows are removed from both lists, with no reread;
// otherwise the main list is filled again.
void DatensatzSeite::listeNachLoeschen(int schluessel) {
    if (zweite_)
        zeilenEntfernen(schluessel);
    else
        modul_.listeFuellen(liste_);
}

void DatensatzSeite::zweiteListeAnbinden(ListenAnsicht *ansicht) {
    zweite_ = ansicht->Grid();
    connect(ansicht, &ListenAnsicht::AuswahlGeaendert, this, [this](int zeile) {
        if (zeile < 0)
            return;
        // Column 1 holds the key as text; the cursor is the key's main-list row plus one, so a row
        // of -1 gives cursor 0.
        const std::string schluessel(zweite_->Zelle(zeile, 1));
        datensatzWaehlen(AtoI(schluessel), liste_.ZeileZuSchluessel(schluessel) + 1);
    });
}

void DatensatzSeite::zeilenEntfernen(int schluessel) {
    // "%i" gives the key column's text, e.g. 42 becomes "42".
    const std::string text = Format("%i", schluessel);
    if (zweite_)
        zweite_->ZeileNachSchluesselLoeschen(text);
    liste_.ZeileNachSchluesselLoeschen(text);
}

bool DatensatzSeite::datensatzLoeschen(int schluessel) {
    // Any nonzero result of the module's delete counts as deleted.
    return DatensatzLoeschen(modul_, schluessel) != 0;
}

DatensatzBefehle DatensatzSeite::befehle() const {
    // The module decides from whether a record is shown, i.e. a non-empty key.
    return DatensatzBefehlsZustand(modul_, !schluessel().empty());
}

int DatensatzSeite::navigationsZeile(int befehl) const {
    return DatensatzNavigation(modul_, befehl);
}

int DatensatzSeite::abbrechenZeile() const {
    return liste_.Auswahl();
}

// kundeGeladen_ records the customer number the lists were read for, which Gezeigt compares later.
void DatensatzSeite::Laden() {
    geladen_ = true;
    kundeGeladen_ = MyProg.Kundennr;
    listeFuellen();
    listeGefuellt();
    alleFuellen();
    // With rows, selecting row 0 shows its record; an empty list sets cursor 0, empties the form
    // and refreshes the state itself, since no selection does it.
    if (liste_.Zeilen() > 0) {
        auswaehlen(0);
    } else {
        modul_.liste.Cursor = 0;
        datensatzZeigen(0);
        zustandAktualisieren();
    }
}

// An empty key or customer number reads as 0.
int DatensatzSeite::GeladeneAdresse() const { return AtoI(kundeGeladen_); }

int DatensatzSeite::GezeigterSchluessel() const { return AtoI(schluessel()); }

// The previous laedt_ is restored, so calls may nest inside other loading steps.
void DatensatzSeite::ListeAendern(const std::function<void()> &aendern) {
    const bool vorher = laedt_;
    laedt_ = true;
    aendern();
    laedt_ = vorher;
}

// The cursor and selection stay; only the form is reloaded, without marking it changed.
void DatensatzSeite::DatensatzNeuLaden(int schluessel) {
    const bool vorher = laedt_;
    laedt_ = true;
    datensatzZeigen(schluessel);
    laedt_ = vorher;
    zustandAktualisieren();
}

// A page following the address reloads when the customer number changed since loading, but not
// over a new or changed record; clearing geladen_ makes LadenWennNoetig run Laden.
void DatensatzSeite::Gezeigt() {
    if (adresseFolgen_ && geladen_ && kundeGeladen_ != MyProg.Kundennr && !modul_.status.New &&
        !modul_.status.Changed)
        geladen_ = false;
    LadenWennNoetig();
    zustandAktualisieren();
}

void DatensatzSeite::zeileGewaehlt(int zeile) {
    // Row 0 gives cursor 1: the cursor is 1-based.
    if (zeile >= 0)
        datensatzWaehlen(AtoI(liste_.Zelle(zeile, 1)), zeile + 1);
}

void DatensatzSeite::datensatzWaehlen(int schluessel, int cursor) {
    // A click in a list while a record is new or changed is ignored, so pending edits are not
    // replaced.
    if (laedt_ || modul_.status.New || modul_.status.Changed)
        return;
    modul_.liste.Cursor = cursor;
    datensatzZeigen(schluessel);
    zustandAktualisieren();
    gewaehlt(schluessel);
}

// The selection made by code is muted through laedt_, then zeileGewaehlt shows the record exactly
// once.
void DatensatzSeite::auswaehlen(int zeile) {
    laedt_ = true;
    liste_.AuswahlSetzen(zeile);
    laedt_ = false;
    zeileGewaehlt(zeile);
}

void DatensatzSeite::schluesselZeigen(int schluessel) {
    // Loading first gives the list its rows; a key not in the list changes nothing.
    LadenWennNoetig();
    const int zeile = liste_.ZeileZuSchluessel(Format("%i", schluessel));
    if (zeile >= 0)
        auswaehlen(zeile);
}

void DatensatzSeite::geaendert() {
    // Filling the form while loading fires the inputs' signals; those do not mark the record
    // changed.
    if (laedt_)
        return;
    DatensatzGeaendert(modul_.status);
    zustandAktualisieren();
}

void DatensatzSeite::tastaturEinrichten() {
    // Runs once, and only after a form area exists; zustandAktualisieren calls it every time.
    if (tastatur_ || !formBereich_)
        return;
    tastatur_ = true;
    eingaben_ = EingabenInLeseReihenfolge(formBereich_);
    TabReihenfolgeSetzen(eingaben_);
    // Not the lists of open drop-downs or calendars (windows of their own): there Escape closes
    // the list, Enter takes the entry.
    for (QWidget *w : formBereich_->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->window() == formBereich_->window())
            w->installEventFilter(this);
}

QWidget *DatensatzSeite::neuFokus() const {
    // The first enabled, visible input in reading order, else the form area itself.
    for (QWidget *w : eingaben_)
        if (w->isEnabled() && !w->isHidden())
            return w;
    return formBereich_;
}

bool DatensatzSeite::eventFilter(QObject *objekt, QEvent *ereignis) {
    if (ereignis->type() != QEvent::KeyPress)
        return ModulSeite::eventFilter(objekt, ereignis);
    auto *taste = static_cast<QKeyEvent *>(ereignis);
    // The keypad modifier is dropped so keypad Enter counts as plain Enter.
    const auto mods = taste->modifiers() & ~Qt::KeypadModifier;
    if (taste->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        // When cancel is not offered, Escape is left to the widget.
        if (!befehle().Abbrechen)
            return false;
        Befehl(CMD_ABBRECHEN);
        return true;
    }
    if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // One line inputs, drop-downs and check boxes; a text area keeps its line break, a
        // button its click.
        QWidget *w = qobject_cast<QWidget *>(objekt);
        // The filter sees a combo box's line edit; its parent combo box is tested instead.
        if (w && qobject_cast<QComboBox *>(w->parentWidget()))
            w = w->parentWidget();
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) && !qobject_cast<QCheckBox *>(w))
            return false;
        // Moves to the next widget of the Tab order set by tastaturEinrichten.
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

void DatensatzSeite::zustandAktualisieren() {
    tastaturEinrichten();
    const bool gezeigt = !schluessel().empty();
    const DatensatzBefehle b = befehle();
    const std::pair<int, bool> zustand[] = {{CMD_NEU, b.Neu},
                                            {CMD_SPEICHERN, b.Speichern},
                                            {CMD_ABBRECHEN, b.Abbrechen},
                                            {CMD_SUCHEN, b.Suchen && static_cast<bool>(suche)},
                                            {CMD_LOESCHEN, b.Loeschen},
                                            {CMD_ERSTER, b.Erster},
                                            {CMD_VORHERIGER, b.Vorheriger},
                                            {CMD_NAECHSTER, b.Naechster},
                                            {CMD_LETZTER, b.Letzter}};
    // Commands of the bar beyond the record commands (print, preview) are not offered here.
    for (const auto &[id, aktion] : aktionen_)
        aktion->setEnabled(false);
    // A command enables both its bar action and its own button, whichever exist.
    for (const auto &[id, an] : zustand) {
        if (auto it = aktionen_.find(id); it != aktionen_.end())
            it->second->setEnabled(an);
        if (auto it = knoepfe_.find(id); it != knoepfe_.end())
            it->second->setEnabled(an);
    }
    if (listenTabs_)
        listenTabs_->setEnabled(b.Liste);
    else if (ansicht_)
        ansicht_->setEnabled(b.Liste);
    // The form is editable for a new record or when a record is shown.
    formBereich_->setEnabled(modul_.status.New || gezeigt);
    zustandErgaenzen(b);
}

bool DatensatzSeite::Befehl(int id) {
    // Loading first lets a command reach a page never shown. Returns false for commands this page
    // does not handle.
    LadenWennNoetig();
    switch (id) {
    case CMD_NEU:
        neu();
        return true;
    case CMD_SPEICHERN:
        speichern();
        return true;
    case CMD_ABBRECHEN:
        abbrechen();
        return true;
    case CMD_SUCHEN:
        // Only where the bar offers the search.
        if (!aktionen_.count(CMD_SUCHEN) && !knoepfe_.count(CMD_SUCHEN))
            return false;
        suchen();
        return true;
    case CMD_LOESCHEN:
        loeschen();
        return true;
    case CMD_DRUCKEN:
    case CMD_VORSCHAU: {
        const auto &wie = id == CMD_DRUCKEN ? drucken : vorschau;
        // Print or preview return false when the registration set no printout.
        if (!wie)
            return false;
        druckeMit(wie);
        return true;
    }
    case CMD_ERSTER:
    case CMD_VORHERIGER:
    case CMD_NAECHSTER:
    case CMD_LETZTER:
        navigieren(id);
        return true;
    default:
        return false;
    }
}

void DatensatzSeite::druckeMit(const std::function<void(QWidget *, int)> &wie) {
    if (wie && !schluessel().empty() && !modul_.status.New)
        wie(this, AtoI(schluessel()));
}

void DatensatzSeite::neu() {
    // Focus is set after the refresh because the form area is enabled only then.
    if (!befehle().Neu || !formNeu())
        return;
    zustandAktualisieren();
    neuFokus()->setFocus();
}

void DatensatzSeite::speichern() {
    if (!befehle().Speichern)
        return;
    // Taken before formSpeichern runs; a result of 0 or less means nothing was saved and the page
    // stays as it is.
    const bool warNeu = modul_.status.New;
    const int id = formSpeichern();
    if (id <= 0)
        return;
    // List refresh, re-sort and selection of the saved key run muted; datensatzZeigen then shows
    // the saved record once.
    laedt_ = true;
    listeNachSpeichern(id, warNeu);
    liste_.SortierungWiederholen();
    liste_.SchluesselAuswaehlen(id, &modul_.liste);
    laedt_ = false;
    datensatzZeigen(id);
    zustandAktualisieren();
}

bool DatensatzSeite::Verlassen() {
    // Yes saves, No drops pending edits; any other answer keeps the page.
    switch (DatensatzVerlassen(modul_, datensatzBezeichnung())) {
    case IDJA:
        speichern();
        // A refused save (a missing or wrong input) keeps the page open with its message.
        return !modul_.status.New && !modul_.status.Changed;
    case IDNEIN:
        if (modul_.status.New || modul_.status.Changed)
            abbrechen();
        return true;
    default:
        return false;
    }
}

void DatensatzSeite::abbrechen() {
    // The module clears the editing state; nachAbbrechen then chooses the record shown.
    DatensatzAbbrechen(modul_);
    nachAbbrechen();
    zustandAktualisieren();
}

void DatensatzSeite::nachAbbrechen() {
    const int zeile = abbrechenZeile();
    if (zeile >= 0)
        auswaehlen(zeile);
    else
        Laden();
}

void DatensatzSeite::loeschen() {
    // The key is read before the delete removes the record.
    const int id = AtoI(schluessel());
    if (!befehle().Loeschen || !datensatzLoeschen(id))
        return;
    laedt_ = true;
    listeNachLoeschen(id);
    laedt_ = false;
    nachLoeschen();
}

void DatensatzSeite::nachLoeschen() {
    // Cursor is the deleted row plus one, so cursor minus one now holds the next record: deleting
    // row 2 (cursor 3) selects the new row 2; if it was the last row, the list is loaded afresh.
    const int zeile = modul_.liste.Cursor - 1;
    if (zeile >= 0 && zeile < liste_.Zeilen())
        auswaehlen(zeile);
    else
        Laden();
}

void DatensatzSeite::navigieren(int befehl) {
    const int zeile = navigationsZeile(befehl);
    // Rows outside the main list are ignored.
    if (zeile < 0 || zeile >= liste_.Zeilen())
        return;
    if (listenTabs_)
        listenTabs_->setCurrentIndex(0);
    auswaehlen(zeile);
}

void DatensatzSeite::suchen() {
    if (!befehle().Suchen || !suche)
        return;
    // A key of 0 or less means nothing was chosen.
    const int id = suche(this);
    if (id > 0)
        gefunden(id);
}

void DatensatzSeite::gefunden(int schluessel) {
    // A record of another address is shown from the list of every address.
    if (alle_ && liste_.ZeileZuSchluessel(Format("%i", schluessel)) < 0) {
        listenTabs_->setCurrentIndex(1);
        alle_->SchluesselAuswaehlen(schluessel, nullptr);
        datensatzWaehlen(schluessel, 0);
        return;
    }
    listenTabs_->setCurrentIndex(0);
    schluesselZeigen(schluessel);
}

} // namespace lumora
