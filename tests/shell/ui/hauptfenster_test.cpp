/*
 * Drives the main window as a real shown widget. It is built, given the user's rights, shown and
 * activated; the tests then press keys, trigger toolbar actions and call Befehl, and check titles,
 * menus, status panes, help, quitting and restore. SetUp starts the application, so each test has
 * an open database, and TearDown deletes the window. ModuleAnlegen must run before tests that need
 * the real module pages, and ErsteSeiteZeigen stands in for the first paint. Dialog answers come
 * from Antworten, shown messages land in meldungen, and the file choosers are replaced through
 * assignable callbacks.
 */
#include "appointments/ui/behandlungsseite.h"
#include "base/meldung.h"
#include "customers/ui/kundenseite.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/programm.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"
#include "base/ui/hilfefenster.h"
#include "app/module.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <filesystem>

using namespace lumora;

class Hauptfenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        InitApplication();
    }
    void TearDown() override {
        delete fenster;
        Umgebung::TearDown();
    }
    // Rights are applied before the window is shown, then it is activated and waited for, because
    // Qt fires keyboard shortcuts only in the active window.
    HauptFenster* oeffnen() {
        fenster = new HauptFenster;
        fenster->RechteAnwenden();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
        return fenster;
    }
    // Finds a toolbar action by its exact text and returns nullptr if none matches, so callers
    // must use only texts that exist.
    QAction* knopf(const QString& text) {
        for (QAction* a : fenster->Werkzeugleiste()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // The object name of the page now shown, or an empty string when no page is active.
    QString sichtbar() { return fenster->Aktiv() ? fenster->Aktiv()->objectName() : QString(); }
    // Owned by the fixture and deleted in TearDown; in tests that never open a window it stays
    // nullptr, and deleting nullptr does nothing.
    HauptFenster* fenster = nullptr;
};

TEST_F(Hauptfenster, TitelMenueWerkzeugleisteUndStatusleiste) {
    oeffnen();
    EXPECT_EQ(fenster->windowTitle(), "Lumora Office Warenwirtschaftssystem");
    QStringList menues;
    for (QAction* a : fenster->menuBar()->actions())
        menues << a->text();
    EXPECT_EQ(menues, (QStringList{"&Datenbank", "&Verwaltung", "&Kennwort", "E&xtras", "DATEV-&Schnittstellen", "&Hilfe"}));
    QStringList knoepfe;
    for (QAction* a : fenster->Werkzeugleiste()->actions())
        if (!a->isSeparator())
            knoepfe << a->text();
    EXPECT_EQ(knoepfe, (QStringList{"Kunden", "Artikel", "Offene Posten", "Termine", "Auswertungen", "Mitarbeiter",
                                    "Kassenbuch", "Behandlungen", "Beenden"}));
    EXPECT_EQ(knopf("Artikel")->toolTip(), "Wechselt zu der Artikelverwaltung!");
    // The menu reaches every module of the toolbar, with the key beside it.
    QStringList verwaltung;
    // actions()[1] is the second menu, Verwaltung; where an entry has a key, the key follows its
    // text after a tab.
    for (QAction* a : fenster->menuBar()->actions()[1]->menu()->actions())
        verwaltung << a->text();
    EXPECT_EQ(verwaltung, (QStringList{"&Kundenverwaltung\tF8", "&Artikelverwaltung\tF9", "&Offene Posten\tF10",
                                       "&Terminverwaltung\tF11", "A&uswertungen", "&Mitarbeiterverwaltung",
                                       "Kassen&buch", "Be&handlungen"}));
    // Menu and toolbar must carry the same command ids in the same order; toolbar actions whose
    // data is 0 have no menu entry and are left out.
    std::vector<int> menueBefehle, knopfBefehle;
    for (QAction* a : fenster->menuBar()->actions()[1]->menu()->actions())
        menueBefehle.push_back(a->data().toInt());
    for (QAction* a : fenster->Werkzeugleiste()->actions())
        if (!a->isSeparator() && a->data().toInt() != 0)
            knopfBefehle.push_back(a->data().toInt());
    EXPECT_EQ(menueBefehle, knopfBefehle);
    // Panes 0, 1, 3 and 5 hold fixed labels; the value panes 2, 4 and 6 are checked in a later
    // test.
    EXPECT_EQ(fenster->StatusText(0), "Lumora Office Warenwirtschaftssystem");
    EXPECT_EQ(fenster->StatusText(1), "Cursor:");
    EXPECT_EQ(fenster->StatusText(3), "Total:");
    EXPECT_EQ(fenster->StatusText(5), "Kunde:");
    EXPECT_EQ(sichtbar(), "Kundenverwaltung F2");
}

TEST_F(Hauptfenster, NetzwerkversionImTitel) {
    // Network mode is set before the window is built, so the title takes the network suffix.
    ProgrammZustandInitialisieren(1);
    oeffnen();
    EXPECT_EQ(fenster->windowTitle(), "Lumora Office Warenwirtschaftssystem -Netzwerkversion-");
}

TEST_F(Hauptfenster, ModulwechselPerWerkzeugleisteUndTasten) {
    oeffnen();
    knopf("Kassenbuch")->trigger();
    EXPECT_EQ(sichtbar(), "Kassenbuch");
    EXPECT_TRUE(fenster->Aktiv()->isVisible());
    // Toolbar buttons act as a group: only the shown module's button is checked.
    EXPECT_TRUE(knopf("Kassenbuch")->isChecked());
    EXPECT_FALSE(knopf("Kunden")->isChecked());

    struct Fall {
        Qt::Key taste;
        const char* modul;
    } faelle[] = {{Qt::Key_F9, "Artikelverwaltung"},  {Qt::Key_F10, "Offene Posten"},
                  {Qt::Key_F11, "Terminverwaltung"},  {Qt::Key_F8, "Kundenverwaltung F2"}};
    for (const auto& f : faelle) {
        QTest::keyClick(fenster, f.taste);
        EXPECT_EQ(sichtbar(), f.modul);
        // Exactly one module window is visible.
        int sichtbare = 0;
        // Counts the visible pages over the listed areas, which must be exactly one after each
        // key.
        for (Bereich m : {Bereich::Artikel, Bereich::OP, Bereich::Termine, Bereich::Auswertungen, Bereich::Kassenbuch,
                        Bereich::Mitarbeiter, Bereich::Behandlung, Bereich::Kunde})
            sichtbare += fenster->Seite(m)->isVisible() ? 1 : 0;
        EXPECT_EQ(sichtbare, 1) << f.modul;
    }
    // F3 and F4 choose pages of the customer area while it is shown.
    QTest::keyClick(fenster, Qt::Key_F3);
    EXPECT_EQ(fenster->Kundenbereich()->currentIndex(), 1);
    EXPECT_EQ(sichtbar(), "Vorgangsverwaltung F3");
    QTest::keyClick(fenster, Qt::Key_F4);
    EXPECT_EQ(sichtbar(), "Mahnwesen F4");
    // The voucher page takes the keys while it is shown, like every page of the customer area.
    fenster->Kundenbereich()->setCurrentIndex(4);
    EXPECT_EQ(fenster->Aktiv(), fenster->Seite(Bereich::Gutschein));
    QTest::keyClick(fenster, Qt::Key_F4);
    EXPECT_EQ(sichtbar(), "Mahnwesen F4");
    knopf("Behandlungen")->trigger();
    EXPECT_EQ(sichtbar(), "Behandlungsverwaltung");
    // Returning to the customers shows the customer area's last page, Mahnwesen, not its first.
    knopf("Kunden")->trigger();
    EXPECT_EQ(sichtbar(), "Mahnwesen F4");
}

namespace {
// Records the commands the shown module receives.
class Protokollseite : public ModulSeite {
public:
    // Accepts every command and records its id in order of arrival.
    bool Befehl(int id) override {
        befehle.push_back(id);
        return true;
    }
    std::vector<int> befehle;
};
} // namespace

TEST_F(Hauptfenster, DatensatzbefehleGehenAnDasGezeigteModul) {
    oeffnen();
    auto* seite = new Protokollseite;
    seite->setObjectName("Artikelprotokoll");
    // Puts the recording page in place of the article page, so the F9 key shows it.
    fenster->SeiteSetzen(Bereich::Artikel, seite);
    QTest::keyClick(fenster, Qt::Key_F9);
    ASSERT_EQ(fenster->Aktiv(), seite);
    const std::pair<QKeyCombination, int> tasten[] = {
        {Qt::CTRL | Qt::Key_N, 200},    {Qt::CTRL | Qt::Key_S, 202},     {Qt::CTRL | Qt::Key_X, 204},
        {Qt::CTRL | Qt::Key_F, 205},    {Qt::CTRL | Qt::Key_Delete, 206}, {Qt::CTRL | Qt::Key_Home, 207},
        {Qt::CTRL | Qt::Key_Left, 208}, {Qt::CTRL | Qt::Key_Right, 209}, {Qt::CTRL | Qt::Key_End, 210},
        {Qt::CTRL | Qt::Key_R, 216},    {Qt::CTRL | Qt::Key_P, 213}};
    std::vector<int> erwartet;
    // Each Ctrl combination must reach the shown page as exactly one command, in the order
    // pressed: for example, Ctrl+N gives 200 and Ctrl+P gives 213.
    for (const auto& [taste, id] : tasten) {
        QTest::keyClick(fenster, taste.key(), taste.keyboardModifiers());
        erwartet.push_back(id);
    }
    EXPECT_EQ(seite->befehle, erwartet);
    // The open-items window is told to reload when it is chosen.
    auto* op = new Protokollseite;
    fenster->SeiteSetzen(Bereich::OP, op);
    QTest::keyClick(fenster, Qt::Key_F10);
    // Choosing open items with F10 sends that page only the command 7160.
    EXPECT_EQ(op->befehle, std::vector<int>{7160});
}

TEST_F(Hauptfenster, RechteBlendenModuleAus) {
    // With the article and cash book rights cleared, three buttons hide, among them Behandlungen,
    // while Termine stays.
    Benutzer.Artikel = 0;
    Benutzer.Kassenbuch = 0;
    oeffnen();
    EXPECT_FALSE(knopf("Artikel")->isVisible());
    EXPECT_FALSE(knopf("Behandlungen")->isVisible());
    EXPECT_FALSE(knopf("Kassenbuch")->isVisible());
    EXPECT_TRUE(knopf("Termine")->isVisible());
    QTest::keyClick(fenster, Qt::Key_F9);
    EXPECT_EQ(sichtbar(), "Kundenverwaltung F2");
    // Calling Befehl directly must not show a hidden module either.
    fenster->Befehl(555);
    EXPECT_EQ(sichtbar(), "Kundenverwaltung F2");
}

TEST_F(Hauptfenster, BeendenFragtUndBietetNachAenderungDieSicherungAn) {
    oeffnen();
    // The declining answer keeps the window open: close returns false after one question, and the
    // database stays open.
    Antworten({7});
    EXPECT_FALSE(fenster->close());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Wollen Sie das Programm wirklich beenden?");
    EXPECT_NE(dBase, nullptr);

    // Without changes only the first question.
    Antworten({6});
    // Accepting closes the window and the database; with nothing changed, no backup question
    // follows, so only one new message appears.
    EXPECT_TRUE(fenster->close());
    EXPECT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(dBase, nullptr);
}

TEST_F(Hauptfenster, BeendenNachAenderungMitSicherung) {
    oeffnen();
    // This insert changes the database, so closing then offers a backup.
    test::Sql("INSERT INTO tblKonto (Konto,KntText) VALUES ('1000','Kasse');");
    // The backup folder lies beside the data directory, never in it.
    const std::filesystem::path sich = verzeichnis.string() + "_sich";
    std::filesystem::create_directory(sich);
    Einstellungen.SaveAsOrdner = sich.string() + "/";
    QStringList vorgeschlagen;
    // First the live database itself is chosen (refused), then a file beside the data directory.
    const std::string zweite = (sich / "zweite.crm").string();
    // The stub records every proposal it is given; the second proposal shows where the window
    // points after the refusal.
    fenster->sicherungsDateiWaehlen = [&](const QString& vorschlag) {
        vorgeschlagen << vorschlag;
        return QString::fromStdString(vorgeschlagen.size() == 1 ? (verzeichnis / "lumora.crm").string() : zweite);
    };
    // Two yes answers are queued, one for quitting and one for the backup question; the four
    // messages are the two questions, the refusal and the success.
    Antworten({6, 6});
    EXPECT_TRUE(fenster->close());
    ASSERT_EQ(meldungen.size(), 4u);
    EXPECT_EQ(meldungen[1].text, "Die Datenbank wurde geändert. Wollen Sie die Datensicherung durchführen?");
    EXPECT_EQ(meldungen[2].text, SICHERUNG_IM_DATENVERZEICHNIS);
    ASSERT_EQ(vorgeschlagen.size(), 2);
    EXPECT_EQ(vorgeschlagen[0].toStdString(), (sich / "sicherung20150305.crm").string());
    // After a refused target, the next proposal is the home folder joined with the refused file's
    // name.
    EXPECT_EQ(vorgeschlagen[1], QDir::home().filePath(QStringLiteral("lumora.crm")));
    EXPECT_EQ(meldungen[3].text, "Sicherung gespeichert unter " + zweite);
    EXPECT_TRUE(std::filesystem::exists(zweite));
    std::filesystem::remove_all(sich);
}

TEST_F(Hauptfenster, HilfeZeigtDasThema) {
    oeffnen();
    // Before ModuleAnlegen runs, F1 opens help at the Willkommen topic.
    QTest::keyClick(fenster, Qt::Key_F1);
    auto* hilfe = fenster->findChild<HilfeFenster*>();
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->isVisible());
    EXPECT_TRUE(hilfe->Browser()->toPlainText().contains("Willkommen bei Lumora Office"));
    EXPECT_EQ(hilfe->Browser()->source().fragment(), "Willkommen");
    hilfe->close();
}

TEST_F(Hauptfenster, HilfeOeffnetBeimThemaDesGezeigtenModuls) {
    oeffnen();
    ModuleAnlegen(*fenster);
    QAction* hilfeBefehl = nullptr;
    // The last menu is Hilfe, and its entry is matched by its full text.
    for (QAction* a : fenster->menuBar()->actions().last()->menu()->actions())
        if (a->text() == "&Hilfe ... F1")
            hilfeBefehl = a;
    ASSERT_NE(hilfeBefehl, nullptr);
    struct Fall {
        int modul;
        const char* thema;
        const char* ueberschrift;
    } faelle[] = {{CMD_ARTIKEL, "Artikelverwaltung", "Artikel und Lager"},
                  {CMD_KASSENBUCH, "Kassenbuch", "Kassenbuch, Buchungsvorlagen"},
                  {CMD_MITARBEITER, "Mitarbeiterverwaltung", "Mitarbeiter"},
                  {CMD_BEHANDLUNGEN, "Behandlung", "Behandlungen"},
                  {CMD_KUNDEN, "Kundenverwaltung", "Kundenverwaltung"},
                  {CMD_OP, "OffenePosten", "Offene Posten und Zahlungen"},
                  {CMD_AUSWERTUNGEN, "Auswertungen", "Auswertungen und Grafiken"}};
    for (const auto& f : faelle) {
        fenster->Befehl(f.modul);
        // Each module is checked twice, by the F1 key and by the menu entry, and both must open
        // the same topic.
        for (bool taste : {true, false}) {
            if (taste)
                QTest::keyClick(fenster, Qt::Key_F1);
            else
                hilfeBefehl->trigger();
            auto* hilfe = fenster->findChild<HilfeFenster*>();
            ASSERT_NE(hilfe, nullptr);
            EXPECT_TRUE(hilfe->isVisible());
            EXPECT_EQ(hilfe->Browser()->source().fragment(), f.thema) << f.thema << (taste ? " F1" : " Menü");
            EXPECT_TRUE(hilfe->Browser()->toPlainText().contains(QString::fromUtf8(f.ueberschrift)))
                << f.thema;
            // Shown elsewhere meanwhile, so the next call must really move it.
            hilfe->ThemaZeigen(QStringLiteral("Tasten"));
        }
    }
}

TEST_F(Hauptfenster, StatusleisteZeigtNurDieFelderDesGezeigtenModuls) {
    // One customer and two treatments give known values for the line, total and record panes.
    ASSERT_EQ(ZEP_sqlite_exec(dBase,
                              "INSERT INTO tblKunde (ID_K,Nummer,Firma) VALUES (7,'10007','Kosmetik Müller');"
                              "INSERT INTO tblBehandlung (ID_B,Kuerzel,Bezeichnung,Dauer) VALUES "
                              "(3,'GB','Gesichtsbehandlung','60'),(4,'MP','Maniküre','30');"),
              0);
    oeffnen();
    // Routes status texts into the window's panes; it is cleared at the end because the lambda
    // reaches the window that TearDown deletes.
    Hooks().status = [this](const std::string& text, int teil) {
        fenster->StatusSetzen(teil, QString::fromStdString(text));
    };
    ModuleAnlegen(*fenster);
    // As the program does after the window's first paint.
    fenster->ErsteSeiteZeigen();
    struct Fall {
        int befehl;
        const char* zeile;
        const char* total;
        const char* datensatz;
    } faelle[] = {
        // After start-up the customer window is shown: its panes, not those of the module loaded last.
        {0, "1", "1", "Kosmetik Müller"},
        {CMD_BEHANDLUNGEN, "1", "2", "Gesichtsbehandlung"},
        // The cash book and the articles own none of the panes.
        {CMD_KASSENBUCH, "", "", ""},
        {CMD_BEHANDLUNGEN, "1", "2", "Gesichtsbehandlung"},
        {CMD_ARTIKEL, "", "", ""},
        {CMD_KUNDEN, "1", "1", "Kosmetik Müller"},
        // The documents page of the customer area still belongs to that customer.
        {CMD_F2 + 1, "1", "1", "Kosmetik Müller"},
        {CMD_OP, "", "", ""},
    };
    // A befehl of 0 checks the state right after ErsteSeiteZeigen without switching; panes 2, 4
    // and 6 hold line, total and record, for example 1, 2 and Gesichtsbehandlung for the
    // treatments.
    for (const auto& f : faelle) {
        if (f.befehl)
            fenster->Befehl(f.befehl);
        EXPECT_EQ(fenster->StatusText(2), QString::fromUtf8(f.zeile)) << f.befehl;
        EXPECT_EQ(fenster->StatusText(4), QString::fromUtf8(f.total)) << f.befehl;
        EXPECT_EQ(fenster->StatusText(6), QString::fromUtf8(f.datensatz)) << f.befehl;
    }
    Hooks().status = nullptr;
}

// Leaving a treatment typed but not saved asks first: cancel stays with the input, no drops it,
// yes saves it.
TEST_F(Hauptfenster, UngespeicherteAenderungenWerdenBeimVerlassenErfragt) {
    // Treatments are entered once a customer exists.
    test::Sql("INSERT INTO tblKunde (Nummer,Firma) VALUES ('10001','Kosmetik Müller');");
    oeffnen();
    ModuleAnlegen(*fenster);
    fenster->ErsteSeiteZeigen();
    fenster->Befehl(CMD_BEHANDLUNGEN);
    auto* seite = qobject_cast<BehandlungsSeite*>(fenster->Seite(Bereich::Behandlung));
    ASSERT_NE(seite, nullptr);
    // Starts a new record and fills three fields without saving.
    auto neueBehandlung = [&](const char* kuerzel, const char* bezeichnung) {
        fenster->Befehl(CMD_NEU);
        seite->Eingabe("Kuerzel")->setText(QString::fromUtf8(kuerzel));
        seite->Eingabe("Dauer")->setText(QStringLiteral("45"));
        seite->Eingabe("Bezeichnung")->setText(QString::fromUtf8(bezeichnung));
    };
    // Counts the stored treatments and returns the count as text.
    auto anzahl = [] {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, "SELECT count(*) FROM tblBehandlung;", e);
        return e.Feld(1, 0);
    };
    neueBehandlung("MK", "Maniküre mit Lack");
    meldungen.clear();
    // Two cancel answers are queued, one for the command and one for the later button click; each
    // must keep the page and the typed input.
    Antworten({IDABBRECHEN, IDABBRECHEN});
    fenster->Befehl(CMD_ARTIKEL);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Änderungen an der Behandlung speichern?");
    EXPECT_EQ(meldungen[0].art, MB_JANEINABB);
    EXPECT_EQ(fenster->Aktiv(), seite);
    EXPECT_EQ(seite->Eingabe("Bezeichnung")->text(), QStringLiteral("Maniküre mit Lack"));
    // Staying keeps the shown module's button pressed, also after a click on another button.
    knopf(QStringLiteral("Artikel"))->trigger();
    EXPECT_EQ(fenster->Aktiv(), seite);
    EXPECT_TRUE(knopf(QStringLiteral("Behandlungen"))->isChecked());
    EXPECT_FALSE(knopf(QStringLiteral("Artikel"))->isChecked());

    // Answering no drops the input: the page is left and no row was stored.
    Antworten({IDNEIN});
    fenster->Befehl(CMD_ARTIKEL);
    EXPECT_NE(fenster->Aktiv(), seite);
    EXPECT_EQ(anzahl(), "0");

    fenster->Befehl(CMD_BEHANDLUNGEN);
    neueBehandlung("PD", "Pediküre");
    // Answering yes stores the new treatment before leaving, so exactly one row exists, because
    // the first entry was dropped.
    Antworten({IDJA});
    fenster->Befehl(CMD_ARTIKEL);
    EXPECT_NE(fenster->Aktiv(), seite);
    EXPECT_EQ(anzahl(), "1");
}

// After a restore the program goes on with the restored data: the customer list shows the
// backup's addresses without a new start.
TEST_F(Hauptfenster, NachDerWiederherstellungZeigenDieFensterDieSicherung) {
    // One customer is in the backup and a second one is added after it, so the list goes from 2
    // rows to 1 after the restore.
    test::Sql("INSERT INTO tblKunde (Nummer,Firma) VALUES ('10001','Kosmetik Müller');");
    const std::filesystem::path sich = verzeichnis.string() + "_sich";
    std::filesystem::create_directory(sich);
    ASSERT_EQ(DatensicherungErstellen((sich / "vorher.crm").string()), 1);
    test::Sql("INSERT INTO tblKunde (Nummer,Firma) VALUES ('10002','Haut & Seele');");
    oeffnen();
    ModuleAnlegen(*fenster);
    fenster->ErsteSeiteZeigen();
    auto* kunden = qobject_cast<KundenSeite*>(fenster->Seite(Bereich::Kunde));
    ASSERT_NE(kunden, nullptr);
    EXPECT_EQ(kunden->Alle().Zeilen(), 2);
    // The chooser is replaced so the restore takes the backup file without a dialog.
    fenster->wiederherstellungsDateiWaehlen = [&] { return QString::fromStdString((sich / "vorher.crm").string()); };
    meldungen.clear();
    // One yes answer confirms the restore; the second message reports that it is done.
    Antworten({IDJA});
    fenster->Befehl(CMD_WIEDERHERSTELLUNG);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, WIEDERHERSTELLUNG_FERTIG);
    EXPECT_TRUE(fenster->isVisible());
    ASSERT_NE(dBase, nullptr);
    // The same KundenSeite object now shows the backup's only customer, with the company name in
    // column 5.
    EXPECT_EQ(kunden->Alle().Zeilen(), 1);
    EXPECT_EQ(std::string(kunden->Alle().Zelle(0, 5)), "Kosmetik Müller");
    std::filesystem::remove_all(sich);
}
