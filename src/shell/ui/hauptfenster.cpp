/*
 * Builds the main window and routes every menu entry, toolbar button and key through Befehl.
 * Befehl handles module switches and its own file, help and quit commands, then commands
 * registered with BefehlRegistrieren, and hands the rest to the page in aktiv_. The pages live in
 * seiten_, keyed by Bereich. The first five are tabs of tab_, which is itself the first widget of
 * the stacked boden_. The others sit directly in boden_. Pages start as placeholders and are
 * replaced through SeiteSetzen, or built on first use from a builder stored with SeiteBeiBedarf. A
 * three-second timer polls the network and reloads the pages or refreshes the status panes.
 */
#include "shell/ui/hauptfenster.h"

#include <QEvent>
#include <QSignalBlocker>

#include "data/netzwerk.h"
#include "settings/einstellungen.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "shell/start.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/oberflaeche.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora {

// HilfeText may return null. That becomes an empty QString, which aktion treats as "no tooltip".
QString HilfeTextQ(int id) {
    const char* text = HilfeText(id);
    return text ? QString::fromUtf8(text) : QString();
}

namespace {

// A module window not built yet: its title on the page.
class PlatzhalterSeite : public ModulSeite {
public:
    // Fills a Bereich until SeiteSetzen or a registered builder replaces it. It shows only its
    // title, bold and six points larger, and carries the title as its object name.
    PlatzhalterSeite(const QString& titel, QWidget* parent) : ModulSeite(parent) {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(titel, this);
        QFont f = label->font();
        f.setPointSize(f.pointSize() + 6);
        f.setBold(true);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        setObjectName(titel);
    }
};

// The toolbar pictures: a coloured tile with a sign, drawn once.
QIcon modulIcon(const QColor& farbe, const QString& zeichen) {
    // The 48x32 pixmap matches the toolbar icon size set in werkzeugleisteAnlegen. The 31-pixel
    // tile runs from x 8.5 to 39.5, so it sits in the middle. The .5 offsets put the one-pixel
    // outline on pixel centres.
    QPixmap bild(48, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(farbe.darker(140));
    p.setBrush(farbe);
    p.drawRoundedRect(QRectF(8.5, 0.5, 31, 31), 6, 6);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    // Two-character signs such as "OP" get 12-pixel type so they fit the 32-pixel tile. Single
    // characters get 17 pixels.
    f.setPixelSize(zeichen.size() > 1 ? 12 : 17);
    p.setFont(f);
    p.drawText(QRectF(8, 0, 32, 32), Qt::AlignCenter, zeichen);
    return QIcon(bild);
}

struct Knopf {
    int id;
    const char* text;
    QColor farbe;
    const char* zeichen;
};

// The order of this table is the order of the toolbar buttons. Each id is both the button's
// command for Befehl and its key in knoepfe_.
const Knopf kModulKnoepfe[] = {
    {CMD_KUNDEN, "Kunden", QColor(0x2e, 0x7d, 0x32), "K"},
    {CMD_ARTIKEL, "Artikel", QColor(0x15, 0x65, 0xc0), "A"},
    {CMD_OP, "Offene Posten", QColor(0xc6, 0x28, 0x28), "OP"},
    {CMD_TERMINE, "Termine", QColor(0x6a, 0x1b, 0x9a), "T"},
    {CMD_AUSWERTUNGEN, "Auswertungen", QColor(0xef, 0x6c, 0x00), "%"},
    {CMD_MITARBEITER, "Mitarbeiter", QColor(0x00, 0x83, 0x8f), "M"},
    {CMD_KASSENBUCH, "Kassenbuch", QColor(0x5d, 0x40, 0x37), "€"},
    {CMD_BEHANDLUNGEN, "Behandlungen", QColor(0xad, 0x14, 0x57), "B"},
};

} // namespace

HauptFenster::HauptFenster(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(U(MyProg.Prog_Name));
    setMinimumSize(800, 560);

    // This order matters. The end of the constructor checks knoepfe_[CMD_KUNDEN], which exists
    // only after werkzeugleisteAnlegen, and writes part 0 of the status bar, which needs
    // statusleisteAnlegen.
    menueAnlegen();
    werkzeugleisteAnlegen();
    statusleisteAnlegen();

    // The base with the customer area (tabs) and the other module windows.
    boden_ = new QStackedWidget(this);
    tab_ = new QTabWidget(boden_);
    const char* tabs[] = {"Kundenverwaltung F2", "Vorgangsverwaltung F3", "Mahnwesen F4", "Gekaufte Artikel F5",
                          "Gutscheinsverwaltung"};
    // Entry i holds the Bereich whose numeric value is i (0..4). SeiteSetzen relies on this when
    // it uses the Bereich value as the tab index.
    const Bereich tabModule[] = {Bereich::Kunde, Bereich::Rechnung, Bereich::Mahnung, Bereich::GekaufteArt, Bereich::Gutschein};
    for (int i = 0; i < 5; ++i) {
        auto* seite = new PlatzhalterSeite(QString::fromUtf8(tabs[i]), tab_);
        tab_->addTab(seite, QString::fromUtf8(tabs[i]));
        seiten_[tabModule[i]] = seite;
    }
    boden_->addWidget(tab_);
    // These pages are added to boden_ after tab_, so tab_ stays at stack index 0. Each of them is
    // one stack entry that modulZeigen brings forward with setCurrentWidget.
    const std::pair<Bereich, const char*> andere[] = {
        {Bereich::Behandlung, "Behandlungsverwaltung"}, {Bereich::Artikel, "Artikelverwaltung"},
        {Bereich::OP, "Offene Posten"},                {Bereich::Termine, "Terminverwaltung"},
        {Bereich::Auswertungen, "Auswertungen"},       {Bereich::Kassenbuch, "Kassenbuch"},
        {Bereich::Mitarbeiter, "Mitarbeiterverwaltung"}};
    for (const auto& [m, titel] : andere) {
        auto* seite = new PlatzhalterSeite(QString::fromUtf8(titel), boden_);
        boden_->addWidget(seite);
        seiten_[m] = seite;
    }
    setCentralWidget(boden_);
    // Connected only after all five tabs exist, so building the tabs does not run tabGewechselt.
    connect(tab_, &QTabWidget::currentChanged, this, &HauptFenster::tabGewechselt);

    tastenAnlegen();

    // Other workstations' changes are polled every three seconds in network operation.
    timer_ = new QTimer(this);
    timer_->setInterval(3000);
    connect(timer_, &QTimer::timeout, this, [this] { NetzwerkRundeDrehen(); });
    timer_->start();

    // The start shows the first tab of the customer area. The Kunde page becomes aktiv_, and its
    // toolbar button is pressed to match. The page is not told it is shown here; ErsteSeiteZeigen
    // does that later.
    boden_->setCurrentWidget(tab_);
    tab_->setCurrentIndex(0);
    kundenSeiteMerken();
    aktiv_ = seiten_[Bereich::Kunde];
    knoepfe_[CMD_KUNDEN]->setChecked(true);
    StatusSetzen(0, QString::fromUtf8(PROGRAMMNAME));
}

// Each menu entry is kept in aktionen_ by id. This lets BefehlRegistrieren enable it and
// RechteAnwenden hide it. The help text is captured once, when the action is made, and hovering
// writes it (possibly empty) into status part 0.
QAction* HauptFenster::aktion(int id, const QString& text) {
    auto* a = new QAction(text, this);
    a->setData(id);
    const QString hilfe = HilfeTextQ(id);
    if (!hilfe.isEmpty())
        a->setToolTip(hilfe);
    connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
    connect(a, &QAction::hovered, this, [this, hilfe] { StatusSetzen(0, hilfe); });
    aktionen_[id] = a;
    return a;
}

void HauptFenster::menueAnlegen() {
    auto* datenbank = menuBar()->addMenu(QStringLiteral("&Datenbank"));
    datenbank->addAction(aktion(CMD_EINSTELLUNGEN, QStringLiteral("&Einstellungen")));
    datenbank->addSeparator();
    datenbank->addAction(aktion(CMD_DATENSICHERUNG, QStringLiteral("&Datensicherung erstellen...")));
    datenbank->addAction(aktion(CMD_WIEDERHERSTELLUNG, QStringLiteral("&Datenbankwiederherstellung")));
    datenbank->addSeparator();
    datenbank->addAction(aktion(CMD_BEENDEN, QStringLiteral("&Beenden")));

    // Every module in the order of the toolbar; the key that switches to it stands beside the
    // entry (the text after the tab is only shown, the keys themselves are set up by tastenAnlegen).
    auto* module = menuBar()->addMenu(QStringLiteral("&Verwaltung"));
    module->addAction(aktion(CMD_KUNDEN, QStringLiteral("&Kundenverwaltung\tF8")));
    module->addAction(aktion(CMD_ARTIKEL, QStringLiteral("&Artikelverwaltung\tF9")));
    module->addAction(aktion(CMD_OP, QStringLiteral("&Offene Posten\tF10")));
    module->addAction(aktion(CMD_TERMINE, QStringLiteral("&Terminverwaltung\tF11")));
    module->addAction(aktion(CMD_AUSWERTUNGEN, QStringLiteral("A&uswertungen")));
    module->addAction(aktion(CMD_MITARBEITER, QStringLiteral("&Mitarbeiterverwaltung")));
    module->addAction(aktion(CMD_KASSENBUCH, QStringLiteral("Kassen&buch")));
    module->addAction(aktion(CMD_BEHANDLUNGEN, QStringLiteral("Be&handlungen")));

    auto* kennwort = menuBar()->addMenu(QStringLiteral("&Kennwort"));
    kennwort->addAction(aktion(CMD_KENNWORT, QStringLiteral("&Mein Kennwort ändern")));

    auto* extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
    extras->addAction(aktion(CMD_INVENTUR, QStringLiteral("I&nventur drucken")));
    extras->addAction(aktion(CMD_ETIKETTEN, QStringLiteral("BarCode-E&tiketten drucken")));
    auto* kasse = extras->addMenu(QStringLiteral("Kassenbuch"));
    kasse->addAction(aktion(CMD_BUCHUNGSVORLAGEN, QStringLiteral("&Buchungsvorlagen")));
    kasse->addAction(aktion(CMD_KONTENRAHMEN, QStringLiteral("&Kontenrahmen")));
    extras->addSeparator();
    extras->addAction(aktion(CMD_KUNDEN_IMPORT, QStringLiteral("Kundendatenbank &importieren")));
    extras->addAction(aktion(CMD_PREISE_AKTUALISIEREN, QStringLiteral("All&e Artikelpreise aktuallisieren")));
    extras->addAction(aktion(CMD_ARTIKEL_IMPORT, QStringLiteral("Artikel importieren")));
    extras->addSeparator();
    extras->addAction(aktion(CMD_KUNDEN_EXPORT, QStringLiteral("Kundendatenbank e&xportieren")));
    extras->addAction(aktion(CMD_ARTIKEL_EXPORT, QStringLiteral("Artikeldatenbank exportieren")));
    extras->addAction(aktion(CMD_RECHNUNGEN_EXPORT, QStringLiteral("Rechnungsdatenbank exportieren")));

    auto* datev = menuBar()->addMenu(QStringLiteral("DATEV-&Schnittstellen"));
    datev->addAction(aktion(CMD_DATEV_BELEGE, QStringLiteral("&Belege exportieren")));
    datev->addAction(aktion(CMD_DATEV_DEBITOREN, QStringLiteral("&Debitoren exportieren")));

    auto* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(aktion(CMD_HILFE, QStringLiteral("&Hilfe ... F1")));
    hilfe->addSeparator();
    hilfe->addAction(aktion(CMD_UEBER, QStringLiteral("&Über Lumora Office ")));

    // Commands whose windows arrive with their modules stay visible but disabled until then.
    for (int id : {CMD_INVENTUR, CMD_ETIKETTEN, CMD_BUCHUNGSVORLAGEN, CMD_KONTENRAHMEN, CMD_KUNDEN_IMPORT, CMD_PREISE_AKTUALISIEREN,
                   CMD_ARTIKEL_IMPORT, CMD_DATEV_BELEGE, CMD_DATEV_DEBITOREN, CMD_EINSTELLUNGEN, CMD_KENNWORT,
                   CMD_KUNDEN_EXPORT, CMD_ARTIKEL_EXPORT, CMD_RECHNUNGEN_EXPORT})
        aktionen_[id]->setEnabled(false);
}

void HauptFenster::werkzeugleisteAnlegen() {
    toolbar_ = addToolBar(QStringLiteral("Module"));
    toolbar_->setObjectName(QStringLiteral("Hauptwerkzeugleiste"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(48, 32));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // In an exclusive group, checking one module button unchecks the one before. That keeps
    // exactly one button pressed, and modulZeigen must restore it when a switch is refused.
    modulGruppe_ = new QActionGroup(this);
    modulGruppe_->setExclusive(true);
    for (const auto& k : kModulKnoepfe) {
        auto* a = new QAction(modulIcon(k.farbe, QString::fromUtf8(k.zeichen)), QString::fromUtf8(k.text), this);
        a->setCheckable(true);
        a->setToolTip(HilfeTextQ(k.id));
        a->setData(k.id);
        const int id = k.id;
        connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
        connect(a, &QAction::hovered, this, [this, id] { StatusSetzen(0, HilfeTextQ(id)); });
        modulGruppe_->addAction(a);
        toolbar_->addAction(a);
        knoepfe_[k.id] = a;
    }
    toolbar_->addSeparator();
    // The quit button stays outside the exclusive group and is not checkable, so pressing it never
    // unpresses the shown module's button.
    auto* beenden = new QAction(modulIcon(QColor(0x61, 0x61, 0x61), QStringLiteral("×")), QStringLiteral("Beenden"), this);
    beenden->setToolTip(HilfeTextQ(CMD_BEENDEN));
    connect(beenden, &QAction::triggered, this, [this] { Befehl(CMD_BEENDEN); });
    toolbar_->addAction(beenden);
    knoepfe_[CMD_BEENDEN] = beenden;
}

void HauptFenster::statusleisteAnlegen() {
    auto* leiste = statusBar();
    leiste->setSizeGripEnabled(false);
    // Parts 1, 3 and 5 hold fixed captions. Part 0 takes general messages and help texts. Parts 2,
    // 4 and 6 are the empty value panes the modules fill.
    const char* feste[7] = {"Bereit", "Cursor:", "", "Total:", "", "Kunde:", ""};
    for (int i = 0; i < 7; ++i) {
        status_[i] = new QLabel(QString::fromUtf8(feste[i]), leiste);
        status_[i]->setObjectName(QStringLiteral("Statusteil%1").arg(i));
        status_[i]->setFrameShape(QFrame::Panel);
        // The captions Cursor, Total and Kunde are raised, the value parts sunken.
        status_[i]->setFrameShadow((i == 1 || i == 3 || i == 5) ? QFrame::Raised : QFrame::Sunken);
        status_[i]->setMinimumWidth(10);
        leiste->addWidget(status_[i], 0);
    }
    statusleisteAufteilen();
}

void HauptFenster::statusleisteAufteilen() {
    // Resize events can arrive before statusleisteAnlegen has made the labels; until then there is
    // nothing to lay out.
    if (!status_[0])
        return;
    const int w = width();
    // These are the right edges of the seven parts as fractions of the window width. For w = 900
    // they are 300, 350, 390, 450, 495, 540 and 900. That gives widths of 296, 46, 36, 56, 41, 41
    // and 348: each part loses a 4-pixel gap, and the last loses 12.
    const int rechts[7] = {w / 3, w / 3 + w / 18, w / 3 + w / 10, w / 2, w / 2 + w / 20, w / 2 + 2 * w / 20, w};
    int links = 0;
    for (int i = 0; i < 7; ++i) {
        // Never narrower than the caption it shows.
        const int text = status_[i]->fontMetrics().horizontalAdvance(status_[i]->text()) + 10;
        // A caption part (1, 3, 5) is widened to its text plus 10 pixels when its share is
        // smaller. Value parts only get the 10-pixel floor, so a long value may be cut off.
        const int breite = std::max({10, rechts[i] - links - (i == 6 ? 12 : 4), (i == 1 || i == 3 || i == 5) ? text : 0});
        status_[i]->setFixedWidth(breite);
        links = rechts[i];
    }
}

void HauptFenster::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    statusleisteAufteilen();
}

// Part numbers outside 0..6, or calls made before the labels exist, are ignored without notice.
void HauptFenster::StatusSetzen(int teil, const QString& text) {
    if (teil >= 0 && teil < 7 && status_[teil])
        status_[teil]->setText(text);
}

QString HauptFenster::StatusText(int teil) const {
    return (teil >= 0 && teil < 7 && status_[teil]) ? status_[teil]->text() : QString();
}

// Every key goes through Befehl, just like the menu, so one dispatch serves both.
void HauptFenster::tastenAnlegen() {
    const std::pair<QKeySequence, int> tasten[] = {
        {QKeySequence(Qt::Key_F1), CMD_HILFE},
        {QKeySequence(Qt::Key_F2), 3020},
        {QKeySequence(Qt::Key_F3), 3021},
        {QKeySequence(Qt::Key_F4), 3022},
        {QKeySequence(Qt::Key_F5), 3023},
        {QKeySequence(Qt::Key_F6), 3024},
        {QKeySequence(Qt::Key_F7), 3025},
        {QKeySequence(Qt::Key_F8), CMD_KUNDEN},
        {QKeySequence(Qt::Key_F9), CMD_ARTIKEL},
        {QKeySequence(Qt::Key_F10), CMD_OP},
        {QKeySequence(Qt::Key_F11), CMD_TERMINE},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), CMD_BEENDEN},
        {QKeySequence(Qt::CTRL | Qt::Key_N), CMD_NEU},
        {QKeySequence(Qt::CTRL | Qt::Key_S), CMD_SPEICHERN},
        {QKeySequence(Qt::CTRL | Qt::Key_X), CMD_ABBRECHEN},
        {QKeySequence(Qt::CTRL | Qt::Key_F), CMD_SUCHEN},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), CMD_LOESCHEN},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), CMD_ERSTER},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), CMD_VORHERIGER},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), CMD_NAECHSTER},
        {QKeySequence(Qt::CTRL | Qt::Key_End), CMD_LETZTER},
        {QKeySequence(Qt::CTRL | Qt::Key_R), CMD_VORSCHAU},
        {QKeySequence(Qt::CTRL | Qt::Key_P), CMD_DRUCKEN},
    };
    for (const auto& [taste, id] : tasten) {
        auto* kurz = new QShortcut(taste, this);
        // ApplicationShortcut makes the keys work whenever any window of the application is
        // active, not only when the main window has focus.
        kurz->setContext(Qt::ApplicationShortcut);
        const int befehl = id;
        connect(kurz, &QShortcut::activated, this, [this, befehl] { Befehl(befehl); });
    }
}

// take removes the builder as it returns it, so a registered page is built only once. If there is
// neither a page nor a builder for the Bereich, the result is null.
ModulSeite* HauptFenster::Seite(Bereich m) {
    if (auto bauplan = bauplaene_.take(m))
        SeiteSetzen(m, bauplan());
    return seiten_.value(m);
}

void HauptFenster::SeiteBeiBedarf(Bereich m, std::function<ModulSeite*()> anlegen) {
    bauplaene_[m] = std::move(anlegen);
}

void HauptFenster::SeiteSetzen(Bereich m, ModulSeite* seite) {
    bauplaene_.remove(m);
    // alt may be null. indexOf then gives -1, and QStackedWidget appends the new page at the end.
    ModulSeite* alt = seiten_.value(m);
    const bool warAktiv = alt == aktiv_;
    const int tabIndex = static_cast<int>(m);
    // Putting a page in place is not showing it: the module loads its lists when it is first
    // shown.
    const QSignalBlocker still(tab_);
    if (m <= Bereich::Gutschein) {
        // Taking the tab out and putting the new page back at the same index keeps its title and
        // its place among the five tabs. If it was the current tab, the removal moves the
        // selection, so it is set back.
        const QString titel = tab_->tabText(tabIndex);
        const bool sichtbar = tab_->currentIndex() == tabIndex;
        tab_->removeTab(tabIndex);
        tab_->insertTab(tabIndex, seite, titel);
        if (sichtbar)
            tab_->setCurrentIndex(tabIndex);
    } else {
        const int index = boden_->indexOf(alt);
        // The new page is inserted at the old page's index before the old one is removed, so the
        // order of the stack does not change.
        boden_->insertWidget(index, seite);
        boden_->removeWidget(alt);
    }
    seiten_[m] = seite;
    // deleteLater postpones deleting the replaced page until control is back in the event loop.
    if (alt)
        alt->deleteLater();
    // If the replaced page was the one taking commands, the new page takes over aktiv_ and is
    // brought into view in the same place.
    if (warAktiv) {
        aktiv_ = seite;
        if (m > Bereich::Gutschein)
            boden_->setCurrentWidget(seite);
        else
            tab_->setCurrentIndex(tabIndex);
    }
}

void HauptFenster::NetzwerkRundeDrehen() {
    // Does nothing unless ZEP_AG is set. The timer still fires every three seconds either way.
    if (!ZEP_AG)
        return;
    // A backup restored on another workstation (the database was opened again), or changes lost
    // from the log before they were read: every page reads its lists again.
    if (NetzwerkRunde() != 0)
        allesNeuLaden();
    else
        ModulStatusZeigen(); // the totals may have changed
}

void HauptFenster::allesNeuLaden() {
    // Every page is told to reload. Only the active page then gets Gezeigt, so it fills its lists
    // at once.
    for (ModulSeite* seite : std::as_const(seiten_))
        if (seite)
            seite->Neuladen();
    if (aktiv_)
        aktiv_->Gezeigt();
    ModulStatusZeigen();
}

void HauptFenster::kundenSeiteMerken() {
    // -1 means another module is shown. Otherwise the value is the index of the current customer
    // tab.
    KundenbereichSeite = boden_->currentWidget() == tab_ ? tab_->currentIndex() : -1;
}

// currentChanged can also fire while another module is in front. aktiv_ only moves to the tab's
// page while the customer area is the shown stack entry.
void HauptFenster::tabGewechselt(int index) {
    kundenSeiteMerken();
    // Every page of the customer area, the vouchers included, takes the keys while it is shown:
    // Strg+N on the voucher page makes a voucher, not a record of a page out of sight.
    if (index >= 0 && index <= 4 && boden_->currentWidget() == tab_)
        aktiv_ = Seite(static_cast<Bereich>(index));
    tab_->setFocus();
    if (aktiv_)
        aktiv_->Gezeigt();
    ModulStatusZeigen();
}

void HauptFenster::ErsteSeiteZeigen() {
    if (aktiv_)
        aktiv_->Gezeigt();
    ModulStatusZeigen();
}

void HauptFenster::ModulStatusZeigen() {
    // While the customer area is shown, the Kunde page writes the panes, whichever of its tabs is
    // current.
    ModulSeite* seite = boden_->currentWidget() == tab_ ? seiten_.value(Bereich::Kunde) : aktiv_;
    if (seite)
        seite->StatusZeigen();
}

void HauptFenster::modulZeigen(int id) {
    // Typed input is not dropped without asking; staying keeps the shown module's button pressed.
    if (!BefehlErlaubt(id) || (aktiv_ && !aktiv_->Verlassen())) {
        if (knoepfe_.contains(gezeigtesModul_))
            knoepfe_[gezeigtesModul_]->setChecked(true);
        return;
    }
    gezeigtesModul_ = id;
    StatusSetzen(0, QString());
    if (knoepfe_.contains(id))
        knoepfe_[id]->setChecked(true);
    if (id == CMD_KUNDEN) {
        boden_->setCurrentWidget(tab_);
        // Only tabs 0 to 3 change aktiv_ here. If tab 4 is current, aktiv_ keeps the page it had
        // before.
        const int seite = tab_->currentIndex();
        if (seite >= 0 && seite <= 3)
            aktiv_ = Seite(static_cast<Bereich>(seite));
    } else {
        Bereich m = Bereich::Artikel;
        switch (id) {
        case CMD_ARTIKEL: m = Bereich::Artikel; break;
        case CMD_OP: m = Bereich::OP; break;
        case CMD_TERMINE: m = Bereich::Termine; break;
        case CMD_AUSWERTUNGEN: m = Bereich::Auswertungen; break;
        case CMD_KASSENBUCH: m = Bereich::Kassenbuch; break;
        case CMD_MITARBEITER: m = Bereich::Mitarbeiter; break;
        case CMD_BEHANDLUNGEN: m = Bereich::Behandlung; break;
        // Only the module commands listed in Befehl reach this function. Any other id leaves it
        // without changes.
        default: return;
        }
        aktiv_ = Seite(m);
        boden_->setCurrentWidget(aktiv_);
    }
    kundenSeiteMerken();
    if (aktiv_) {
        aktiv_->Gezeigt();
        // After switching to the open-items module, that page also receives CMD_OP_NEU_LADEN.
        if (id == CMD_OP)
            aktiv_->Befehl(CMD_OP_NEU_LADEN);
    }
    ModulStatusZeigen();
}

void HauptFenster::Befehl(int id) {
    // Commands are tried in a fixed order: the ones handled here first, then registered commands,
    // then the F-key range, and last the active page. So a registered id is never passed to the
    // page.
    switch (id) {
    case CMD_KUNDEN:
    case CMD_ARTIKEL:
    case CMD_OP:
    case CMD_TERMINE:
    case CMD_AUSWERTUNGEN:
    case CMD_KASSENBUCH:
    case CMD_MITARBEITER:
    case CMD_BEHANDLUNGEN:
        modulZeigen(id);
        return;
    case CMD_DATENSICHERUNG:
        fileSaveAs();
        return;
    case CMD_WIEDERHERSTELLUNG:
        datenretten();
        return;
    case CMD_BEENDEN:
        close();
        return;
    case CMD_UEBER:
        QMessageBox::about(this, U(MyProg.Prog_Name), U(UeberText()));
        return;
    case CMD_HILFE:
        // Help opens at the topic of the module the user is working in.
        hilfeZeigen(aktiv_ ? aktiv_->HilfeThema() : QStringLiteral("Willkommen"));
        return;
    default:
        break;
    }
    if (befehle_.contains(id)) {
        befehle_[id]();
        return;
    }
    // With the customer area in front, id CMD_F2 + 2 selects tab 2. With five tabs, CMD_F2 + 5 and
    // above, or any id while another module is shown, go to the active page instead.
    if (id >= CMD_F2 && id <= CMD_F8) {
        // F2..F7 choose a page of the customer area while it is shown.
        if (boden_->currentWidget() == tab_ && id - CMD_F2 < tab_->count())
            tab_->setCurrentIndex(id - CMD_F2);
        else if (aktiv_)
            aktiv_->Befehl(id);
        return;
    }
    if (aktiv_)
        aktiv_->Befehl(id);
}

// A later registration for the same id replaces the earlier function. The menu entry is enabled
// even if menueAnlegen had disabled it.
void HauptFenster::BefehlRegistrieren(int id, std::function<void()> ausfuehren) {
    befehle_[id] = std::move(ausfuehren);
    if (aktionen_.contains(id))
        aktionen_[id]->setEnabled(true);
}

void HauptFenster::RechteAnwenden() {
    // The customer module is not in this list, so its button and menu entry are never hidden.
    for (int id : {CMD_ARTIKEL, CMD_OP, CMD_TERMINE, CMD_AUSWERTUNGEN, CMD_KASSENBUCH, CMD_MITARBEITER,
                   CMD_BEHANDLUNGEN}) {
        const bool erlaubt = BefehlErlaubt(id) != 0;
        if (knoepfe_.contains(id))
            knoepfe_[id]->setVisible(erlaubt);
        if (aktionen_.contains(id))
            aktionen_[id]->setVisible(erlaubt);
    }
}

int HauptFenster::fileSaveAs() {
    QString vorschlag = U(DatensicherungVorschlag());
    // The loop ends in two ways. An empty path (the dialog was cancelled) returns 0. A
    // non-negative result from DatensicherungErstellen is returned as is. A negative result asks
    // again, starting from the folder DatensicherungImHeimordner proposes.
    for (;;) {
        QString ziel;
        if (sicherungsDateiWaehlen)
            ziel = sicherungsDateiWaehlen(vorschlag);
        else
            ziel = QFileDialog::getSaveFileName(this, QStringLiteral("Datensicherung erstellen"), vorschlag,
                                                QStringLiteral("SQL-Datenbank (*.crm)"));
        if (ziel.isEmpty())
            return 0;
        // BeginnWait and EndWait bracket only the backup itself, not the file dialog.
        BeginnWait();
        const int ergebnis = DatensicherungErstellen(S(ziel));
        EndWait();
        if (ergebnis >= 0)
            return ergebnis;
        // A folder in the data directory was refused: ask again, starting in the home folder.
        vorschlag = U(DatensicherungImHeimordner(S(ziel)));
    }
}

int HauptFenster::datenretten() {
    QString quelle;
    if (wiederherstellungsDateiWaehlen)
        quelle = wiederherstellungsDateiWaehlen();
    else
        quelle = QFileDialog::getOpenFileName(this, QStringLiteral("Datenwiederherstellung"),
                                              U(Einstellungen.SaveAsOrdner), QStringLiteral("SQL-Datenbank (*.crm)"));
    // Returns 0 only when no file was chosen. Once a file is given the result is 1, whether
    // Datenretten succeeded or not; the pages reload only on success.
    if (quelle.isEmpty())
        return 0;
    // Every module reads the restored data; the shown one at once.
    if (Datenretten(S(quelle)))
        allesNeuLaden();
    return 1;
}

void HauptFenster::hilfeZeigen(const QString& thema) { HilfeFenster::Zeigen(this, thema); }

void HauptFenster::closeEvent(QCloseEvent* e) {
    // The questions are asked once. After the user confirms, later close events skip straight to
    // stopping the timer and quitting.
    if (!beendenBestaetigt_) {
        // ProgrammEnde receives a function that runs fileSaveAs, so it can offer a backup before
        // closing. A false result, or the shown page refusing to be left, keeps the window open.
        if ((aktiv_ && !aktiv_->Verlassen()) || !ProgrammEnde([this] { fileSaveAs(); })) {
            e->ignore();
            return;
        }
        beendenBestaetigt_ = true;
    }
    timer_->stop();
    e->accept();
    QApplication::quit();
}

namespace {

// An event filter on the window, owned by the window. If the window is destroyed before it is ever
// painted, the filter goes with it and danach never runs.
class ErstesBild : public QObject {
public:
    ErstesBild(QWidget* fenster, std::function<void()> danach) : QObject(fenster), danach_(std::move(danach)) {
        fenster->installEventFilter(this);
    }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // The filter is removed on the first paint event and the object deletes itself, so danach
        // runs at most once. Returning false lets the paint go ahead as normal.
        if (ereignis->type() == QEvent::Paint) {
            objekt->removeEventFilter(this);
            // After this paint has been done, not inside it.
            QTimer::singleShot(0, parent(), std::move(danach_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> danach_;
};

} // namespace

void NachErstemBild(QWidget* fenster, std::function<void()> danach) { new ErstesBild(fenster, std::move(danach)); }

} // namespace lumora
