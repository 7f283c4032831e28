/*
 * Drives the cash book page through its widgets and commands as a user would, and checks the page,
 * the shared Kasse state, MyProg.Kassenbuch.Changed and the messages collected in meldungen. Every
 * modal dialog the page opens goes through the hook KassenDialogAusfuehrer, which the tests set to
 * a lambda that fills in or picks from the dialog and returns its result. Those lambdas capture
 * test locals by reference, so the hook is cleared before the test's locals end. KassenbuchFenster
 * tests a standalone page; KassenbuchImHauptfenster tests the page inside the main window with its
 * menus, commands and keys. Dialogs that run their own event loop, the preview and the search
 * dialog, are reached through timers started before the click that opens them.
 */
#include "cashbook/kassenbuch.h"
#include "cashbook/startdaten.h"
#include "cashbook/ui/kassenbuchseite.h"
#include "cashbook/ui/kassendialoge.h"
#include "search/ui/kundensuche.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/befehle.h"
#include "shell/start.h"
#include "base/ui/eingaben.h"
#include "shell/ui/hauptfenster.h"
#include "base/ui/listenmodell.h"
#include "app/module.h"
#include "printing/drucken.h"
#include "printing/ui/druckausgabe.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace lumora;

namespace {

// Saves a picture of the widget for looking at the layout, when a folder for it is given.
void bild(QWidget& w, const char* name) {
    // If the variable is unset or empty, nothing is saved, so the tests behave the same without a
    // folder.
    const QByteArray ziel = qgetenv("LUMORA_BILDER");
    if (!ziel.isEmpty())
        w.grab().save(QString::fromUtf8(ziel) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Returns the first row whose cell in the given column equals the text exactly, or -1 if none
// does; callers pass the result straight to AuswahlSetzen or check it with ASSERT_GE.
int zeileMit(const ListGrid& g, int spalte, const std::string& text) {
    for (int z = 0; z < g.Zeilen(); ++z)
        if (g.Zelle(z, spalte) == text)
            return z;
    return -1;
}

class KassenbuchFenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        // The counter is reset so that the first new booking gets 0001, as the first test expects.
        Einstellungen.BelegNr = "0000";
        // The templates and accounts the tests pick are never inserted by the tests, so they must
        // already be in the data set up before the page opens.
        StartdatenAnlegen();
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        seite = new KassenbuchSeite;
        seite->resize(1180, 720);
        seite->show();
        // Gezeigt is called by hand after show; the first test reads the year and the balance
        // straight away.
        seite->Gezeigt();
    }
    void TearDown() override {
        // Cleared before the page is deleted, so a dialog opened later cannot call a lambda whose
        // captured locals are gone.
        KassenDialogAusfuehrer() = nullptr;
        delete seite;
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }
    void klick(const QString& knopf) {
        QPushButton* k = seite->Knopf(knopf);
        // Both checks stop the helper with a failure: a click on a missing or disabled button
        // would do nothing, and the test would go on as if it had worked.
        ASSERT_NE(k, nullptr) << knopf.toStdString();
        ASSERT_TRUE(k->isEnabled()) << knopf.toStdString();
        QTest::mouseClick(k, Qt::LeftButton);
    }
    void eingeben(QLineEdit* feld, const QString& text) {
        // The field is cleared and then typed into key by key, so the page reacts as it does to
        // user input; the tests rely on this to recompute the tax amount and to set the change
        // mark.
        feld->clear();
        QTest::keyClicks(feld, text);
    }
    KassenbuchSeite* seite = nullptr;
};

TEST_F(KassenbuchFenster, JahrBuchungenVorlagenKontenUndLoeschen) {
    EXPECT_EQ(seite->Jahr()->currentText(), "2015");
    EXPECT_EQ(seite->BestandAnzeige()->text(), "0,00 EUR ");
    EXPECT_FALSE(seite->ArtFeld()->isEnabled());
    // New year: the dialog offers 2014 and 2015 and preselects 2015.
    KassenDialogAusfuehrer() = [](QDialog& d) {
        auto* jahr = dynamic_cast<NeuesJahrDialog&>(d).Jahre();
        EXPECT_EQ(jahr->count(), 2);
        EXPECT_EQ(jahr->currentText(), "2015");
        return int(QDialog::Accepted);
    };
    klick("Neues Jahr anlegen");
    // Accepting the year dialog adds one row: the opening value, shown as "EB-Wert" in column 4.
    ASSERT_EQ(Kasse.Liste.Zeilen(), 1);
    EXPECT_EQ(Kasse.Liste.Zelle(0, 4), "EB-Wert");

    // A deposit typed into the form.
    klick("Neu");
    // Neu unlocks the form and proposes the next voucher number, 0001, since the counter was reset
    // to 0000.
    EXPECT_TRUE(seite->ArtFeld()->isEnabled());
    EXPECT_EQ(seite->BelegFeld()->text(), "0001");
    EXPECT_EQ(seite->DatumFeld()->text(), QStringLiteral("05.03.2015"));
    seite->ArtFeld()->setCurrentText("Einlage");
    // Choosing Einlage sets the tax rate to 0.
    EXPECT_EQ(seite->MwStFeld()->currentText(), "0");
    seite->TextFeld()->setText("Wechselgeld für's Studio");
    eingeben(seite->BetragFeld(), "500,00");
    klick("Speichern");
    // No message means the save passed the page's checks.
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(Kasse.Liste.Zeilen(), 2);
    EXPECT_EQ(seite->BestandAnzeige()->text(), "500,00 EUR ");
    EXPECT_EQ(Kasse.Liste.Zelle(Kasse.Liste.Auswahl(), 4), "Wechselgeld für's Studio");

    // A purchase from a template, with an account picked for the counter account.
    klick("Neu");
    KassenDialogAusfuehrer() = [](QDialog& d) {
        auto& vorlagen = dynamic_cast<BuchungsvorlagenDialog&>(d);
        // Column 3 of the template list holds the booking text.
        vorlagen.Liste().AuswahlSetzen(zeileMit(vorlagen.Liste(), 3, "Einkauf Kosmetikprodukte"));
        bild(d, "kassenbuch_vorlage_waehlen");
        vorlagen.Uebernehmen();
        return d.result();
    };
    klick("Vorlagen");
    EXPECT_EQ(seite->ArtFeld()->currentText(), "Ausgabe");
    EXPECT_EQ(seite->TextFeld()->text(), "Einkauf Kosmetikprodukte");
    EXPECT_EQ(seite->GegenkontoFeld()->text(), "3400");
    EXPECT_EQ(seite->MwStFeld()->currentText(), "19,00");
    // Gross 59,50 at 19 %: 59,50 − 59,50 / 1,19 = 59,50 − 50,00 = 9,50 tax.
    eingeben(seite->BetragFeld(), "59,5");
    EXPECT_EQ(seite->MwStBetragFeld()->text(), "9,50");
    KassenDialogAusfuehrer() = [](QDialog& d) {
        auto& konten = dynamic_cast<KontenDialog&>(d);
        // In the accounts list, column 2 holds the account number; picking 4980 replaces the
        // template's 3400.
        konten.Liste().AuswahlSetzen(zeileMit(konten.Liste(), 2, "4980"));
        konten.Uebernehmen();
        return d.result();
    };
    klick("Konten");
    EXPECT_EQ(seite->GegenkontoFeld()->text(), "4980");
    klick("Speichern");
    EXPECT_TRUE(meldungen.empty());
    // 500,00 − 59,50 = 440,50; the saved booking keeps voucher 0002, and the amount typed as
    // "59,5" is shown as "59,50".
    EXPECT_EQ(seite->BestandAnzeige()->text(), "440,50 EUR ");
    EXPECT_EQ(seite->BelegFeld()->text(), "0002");
    EXPECT_EQ(seite->BetragFeld()->text(), "59,50");

    // A payment beyond the balance is refused and stays in the form.
    klick("Neu");
    eingeben(seite->TextFeld(), "Neue Liege");
    // This is one cent more than the balance of 440,50, so the save is refused and the form keeps
    // what was typed.
    eingeben(seite->BetragFeld(), "440,51");
    klick("Speichern");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("Minusbestand"), std::string::npos);
    EXPECT_EQ(seite->BetragFeld()->text(), "440,51");
    EXPECT_EQ(seite->TextFeld()->text(), "Neue Liege");
    klick("Abbrechen");
    EXPECT_FALSE(seite->ArtFeld()->isEnabled());

    // Choosing a row loads it; delete asks first.
    Kasse.Liste.AuswahlSetzen(2);
    // Row 2 is the purchase, after the opening value and the deposit; processEvents lets the
    // selection reach the page before the form is read.
    QApplication::processEvents();
    EXPECT_EQ(seite->TextFeld()->text(), "Einkauf Kosmetikprodukte");
    EXPECT_TRUE(seite->ArtFeld()->isEnabled());
    bild(*seite, "kassenbuch");
    // Queues the answer to the confirmation question that delete asks.
    Antworten({6});
    klick("Beleg LÖSCHEN");
    EXPECT_EQ(meldungen.back().text, "Wollen Sie diese Buchung wirklich löschen?");
    EXPECT_EQ(Kasse.Liste.Zeilen(), 2);
    // Back to two rows and the balance from before the purchase.
    EXPECT_EQ(seite->BestandAnzeige()->text(), "500,00 EUR ");
}

// The record commands of the toolbar follow the shared record rules: navigation walks the list
// of the year shown, an edit of a loaded booking marks it changed and holds the list and the
// navigation until it is saved or cancelled.
TEST_F(KassenbuchFenster, BlaetternUndAenderungsmarke) {
    // The three bookings are written straight into the table with running balances 50.00, 60.00
    // and 55.00; without a year row, the list shows exactly these three.
    ASSERT_EQ(ZEP_sqlite_exec(
                  dBase, "INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,"
                         "Betragbrutto,MwSt,MwSt_Betrag,Bestand,Sort_Datum) VALUES "
                         "('Einlage','0001','Erste','02.03.2015','1000','50.00','0','0.00','50.00',"
                         "'20150302'),"
                         "('Einnahme','0002','Zweite','03.03.2015','1000','10.00','19.00','1.60','60.00',"
                         "'20150303'),"
                         "('Ausgabe','0003','Dritte','04.03.2015','1000','5.00','19.00','0.80','55.00',"
                         "'20150304');"),
              0);
    // Choosing the year reloads the list from the table.
    KassenbuchJahrWaehlen("2015");
    ASSERT_EQ(Kasse.Liste.Zeilen(), 3);
    struct Schritt {
        int befehl;
        const char *text;
    } schritte[] = {{CMD_ERSTER, "Erste"},
                    {CMD_NAECHSTER, "Zweite"},
                    {CMD_LETZTER, "Dritte"},
                    {CMD_NAECHSTER, "Dritte"},
                    {CMD_VORHERIGER, "Zweite"}};
    // The fourth step shows that "next" on the last row stays there instead of wrapping.
    for (const Schritt &s : schritte) {
        EXPECT_TRUE(seite->Befehl(s.befehl));
        EXPECT_EQ(seite->TextFeld()->text(), s.text) << s.befehl;
        EXPECT_EQ(Kasse.Liste.Zelle(Kasse.Liste.Auswahl(), 4), s.text) << s.befehl;
    }
    // A loaded booking unchanged: nothing to save, delete offered.
    EXPECT_FALSE(seite->Knopf("Speichern")->isEnabled());
    EXPECT_TRUE(seite->Knopf("Beleg LÖSCHEN")->isEnabled());

    // Typing into a loaded booking sets the change mark and locks the list, Neu and delete until
    // the booking is saved or cancelled.
    eingeben(seite->TextFeld(), "Zweite, berichtigt");
    EXPECT_EQ(MyProg.Kassenbuch.Changed, 1);
    EXPECT_TRUE(seite->Knopf("Speichern")->isEnabled());
    EXPECT_FALSE(seite->Knopf("Beleg LÖSCHEN")->isEnabled());
    EXPECT_FALSE(seite->Knopf("Neu")->isEnabled());
    EXPECT_FALSE(seite->Liste()->isEnabled());
    // Navigation is ignored while the mark is set, so the form still holds the edit.
    seite->Befehl(CMD_LETZTER);
    EXPECT_EQ(seite->TextFeld()->text(), "Zweite, berichtigt");

    klick("Speichern");
    EXPECT_TRUE(meldungen.empty());
    // Saving clears the mark and writes the new text into the selected row.
    EXPECT_EQ(MyProg.Kassenbuch.Changed, 0);
    EXPECT_EQ(Kasse.Liste.Zelle(Kasse.Liste.Auswahl(), 4), "Zweite, berichtigt");
    EXPECT_TRUE(seite->Liste()->isEnabled());

    // Cancel of a changed booking leaves none loaded.
    eingeben(seite->BetragFeld(), "12,00");
    // Cancelling a changed booking unloads it instead of restoring it.
    klick("Abbrechen");
    EXPECT_EQ(MyProg.Kassenbuch.Changed, 0);
    EXPECT_EQ(Kasse.ID_KB, 0);
    EXPECT_FALSE(seite->ArtFeld()->isEnabled());
    EXPECT_FALSE(seite->Knopf("Beleg LÖSCHEN")->isEnabled());
    // Row 1 still shows 10,00 in column 7, so the typed 12,00 was discarded.
    EXPECT_EQ(Kasse.Liste.Zelle(1, 7), "10,00");
}

TEST_F(KassenbuchFenster, VorlagenUndKontenVerwalten) {
    // runde counts the template forms seen; because of the post-increment it is already 1 while
    // the first form's KontoWaehlen opens the accounts dialog.
    int runde = 0;
    // One hook handles every dialog by its type, because the management dialogs open form and
    // account dialogs from inside their own hook call, and those re-enter the hook.
    KassenDialogAusfuehrer() = [&runde](QDialog& d) {
        if (auto* verwalten = dynamic_cast<BuchungsvorlagenDialog*>(&d)) {
            bild(d, "buchungsvorlagen");
            // Neu opens the template form (runde 0); Bearbeiten then opens it again for the new
            // template (runde 1), which the else branch checks and renames.
            verwalten->Neu();
            verwalten->Liste().AuswahlSetzen(zeileMit(verwalten->Liste(), 3, "Wimpernfarbe"));
            verwalten->Bearbeiten();
            return int(QDialog::Accepted);
        }
        if (auto* form = dynamic_cast<BuchungsvorlageFormDialog*>(&d)) {
            if (runde++ == 0) {
                EXPECT_EQ(form->Art()->currentText(), "Einnahme");
                EXPECT_EQ(form->MwSt()->currentText(), "19.00");
                form->Art()->setCurrentText("Ausgabe");
                form->Text()->setText("Wimpernfarbe");
                form->Betrag()->setText("12,9");
                // The accounts dialog this opens sees runde 1, so it picks 3400 instead of adding
                // an account.
                form->KontoWaehlen();
                bild(d, "buchungsvorlage_form");
            } else {
                // The amount typed as "12,9" comes back as "12,90".
                EXPECT_EQ(form->Betrag()->text(), "12,90");
                form->Text()->setText("Wimpern- und Brauenfarbe");
            }
            return int(QDialog::Accepted);
        }
        if (auto* konten = dynamic_cast<KontenDialog*>(&d)) {
            if (runde == 1) {
                // Picked from the template form.
                konten->Liste().AuswahlSetzen(zeileMit(konten->Liste(), 2, "3400"));
                konten->Uebernehmen();
                return d.result();
            }
            // Reached from KontenVerwalten with runde at 2: Neu opens the account form, which adds
            // 4985.
            bild(d, "kontenrahmen");
            konten->Neu();
            return int(QDialog::Accepted);
        }
        if (auto* konto = dynamic_cast<KontoFormDialog*>(&d)) {
            konto->Konto()->setText("4985");
            konto->KontoText()->setText("Werkzeuge und Kleingeräte (O'Neill)");
            return int(QDialog::Accepted);
        }
        // Any other dialog fails the test and is rejected, so the flow still ends.
        ADD_FAILURE() << "unerwarteter Dialog";
        return int(QDialog::Rejected);
    };
    // The hook drives the whole chain; the results are then read from freshly filled lists, not
    // from the dialogs.
    seite->BuchungsvorlagenVerwalten();
    ListGrid vorlagen;
    AddAllBTexteInList(vorlagen);
    const int z = zeileMit(vorlagen, 3, "Wimpern- und Brauenfarbe");
    ASSERT_GE(z, 0);
    EXPECT_EQ(vorlagen.Zelle(z, 2), "Ausgabe");
    EXPECT_EQ(vorlagen.Zelle(z, 4), "3400");
    // Column 5 holds the text of account 3400, the account picked in the form.
    EXPECT_EQ(vorlagen.Zelle(z, 5), "Wareneingang 19 % Vorsteuer");
    EXPECT_EQ(vorlagen.Zelle(z, 6), "12,90");

    seite->KontenVerwalten();
    ListGrid konten;
    AddAllKontenInList(konten);
    const int k = zeileMit(konten, 3, "Werkzeuge und Kleingeräte (O'Neill)");
    ASSERT_GE(k, 0);
    EXPECT_EQ(konten.Zelle(k, 2), "4985");
    EXPECT_TRUE(meldungen.empty());
}

class KassenbuchImHauptfenster : public test::Umgebung {
protected:
    // Unlike klick, this checks no enabled state.
    static void klickeSuchen(KassenbuchSeite& seite) {
        QPushButton* k = seite.Knopf(QStringLiteral("Suchen"));
        ASSERT_NE(k, nullptr);
        QTest::mouseClick(k, Qt::LeftButton);
    }
};

TEST_F(KassenbuchImHauptfenster, SeiteUndMenuebefehle) {
    // The main window with every module is built here, so the data in use is whatever the
    // application start prepares.
    InitApplication();
    KassenbuchZuruecksetzen();
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    fenster.show();
    auto* seite = qobject_cast<KassenbuchSeite*>(fenster.Seite(Bereich::Kassenbuch));
    ASSERT_NE(seite, nullptr);
    QList<QAction*> aktionen;
    // Actions are collected from every menu by their exact text, ampersand included; exactly two
    // must be found, and both must be enabled after RechteAnwenden.
    for (QMenu* menue : fenster.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menue->actions())
            if (a->text() == "&Buchungsvorlagen" || a->text() == "&Kontenrahmen")
                aktionen << a;
    ASSERT_EQ(aktionen.size(), 2);
    for (QAction* a : aktionen)
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    fenster.Befehl(CMD_KASSENBUCH);
    // The cash book command makes the page the active one.
    EXPECT_EQ(fenster.Aktiv(), seite);
    EXPECT_EQ(seite->Jahr()->currentText(), "2015");
    // The record commands of the toolbar and keys reach the cash book.
    fenster.Befehl(CMD_NEU);
    // The record commands of the main window reach the page: new opens the form with the next
    // voucher number, and cancel closes it.
    EXPECT_EQ(Kasse.FormAktiv, 1);
    EXPECT_EQ(Kasse.Form.Belegnummer, "0002");
    fenster.Befehl(CMD_ABBRECHEN);
    EXPECT_EQ(Kasse.FormAktiv, 0);

    bool gezeigt = false;
    // Rejected so that nothing changes; gezeigt records whether the accounts dialog appeared at
    // all.
    KassenDialogAusfuehrer() = [&gezeigt](QDialog& d) {
        gezeigt = dynamic_cast<KontenDialog*>(&d) != nullptr;
        // The first database offers the starting chart of accounts.
        EXPECT_GT(dynamic_cast<KontenDialog&>(d).Liste().Zeilen(), 30);
        return int(QDialog::Rejected);
    };
    // The second collected action is expected to open the accounts dialog.
    aktionen[1]->trigger();
    EXPECT_TRUE(gezeigt);
    KassenDialogAusfuehrer() = nullptr;
}

// "Kassenbuch DRUCKVORSCHAU" through the module registry: the period dialog, then the preview of
// the cash book with its pages; afterwards the job is ended and the print table dropped.
TEST_F(KassenbuchImHauptfenster, DruckvorschauDesZeitraums) {
    InitApplication();
    KassenbuchZuruecksetzen();
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    fenster.show();
    fenster.Befehl(CMD_KASSENBUCH);
    auto* seite = qobject_cast<KassenbuchSeite*>(fenster.Seite(Bereich::Kassenbuch));
    ASSERT_NE(seite, nullptr);
    KassenDialogAusfuehrer() = [](QDialog& d) {
        auto& k = dynamic_cast<KasseDruckenDialog&>(d);
        k.Von()->setText(QStringLiteral("01.01.2015"));
        k.Bis()->setText(QStringLiteral("31.03.2015"));
        k.accept();
        return k.result();
    };
    QString status;
    int art = -1;
    // The preview runs its own loop: a timer looks for it there and closes it.
    QTimer schliessen;
    // Each tick scans the top-level windows; the first visible preview is read, pictured and
    // closed, which ends its loop and lets the click return. The timer is stopped first so it does
    // not fire again.
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<VorschauFenster*>(w); v && v->isVisible()) {
                schliessen.stop();
                status = v->Status();
                // The print kind is read while the preview is open; once the click returns, it is
                // expected back at -1.
                art = drucken.iWasDrucken;
                bild(*v, "kassenbuch_vorschau");
                v->Befehl(2);
                return;
            }
    });
    schliessen.start(50);
    QTest::mouseClick(seite->Knopf(QStringLiteral("Kassenbuch DRUCKVORSCHAU")), Qt::LeftButton);
    EXPECT_EQ(art, 15);
    EXPECT_EQ(status, "Seite 1 von 1 Seite(n)");
    EXPECT_EQ(drucken.iWasDrucken, -1);
    // Once the job ends, the print table is gone.
    EXPECT_FALSE(KassenDruckTabelleDa());
    KassenDialogAusfuehrer() = nullptr;
}

// Works the search dialog that the next command opens, once it is on screen; returns whether
// it came.
std::shared_ptr<bool> imSuchdialog(std::function<void(SuchDialog&)> bedienen) {
    // Held in a shared pointer so the flag outlives the timer's lambda and the caller can read it
    // after the command returns.
    auto gesehen = std::make_shared<bool>(false);
    // A zero timer started now runs the next time events are processed, which happens inside the
    // search dialog's modal loop; if no modal dialog is active then, the flag stays false.
    QTimer::singleShot(0, [gesehen, bedienen] {
        if (auto* dialog = qobject_cast<SuchDialog*>(QApplication::activeModalWidget())) {
            *gesehen = true;
            bedienen(*dialog);
            // The dialog is rejected if still open, so its modal loop ends and the command returns
            // instead of hanging.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    return gesehen;
}

TEST_F(KassenbuchImHauptfenster, BelegsucheLaedtDieGewaehlteBuchung) {
    InitApplication();
    KassenbuchZuruecksetzen();
    // Three bookings fall in 2015 and one in 2014 (sort date 20141010), so the 2015 list shows
    // three.
    ASSERT_EQ(
        ZEP_sqlite_exec(
            dBase,
            "INSERT INTO tblKassenbuch "
            "(Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,Betragbrutto,"
            "MwSt,MwSt_Betrag,Bestand,Sort_Datum) VALUES "
            "('Einlage','0001','Wechselgeld','02.03.2015','1000','1360','500.00','0','0.00','500.00','"
            "20150302'),"
            "('Ausgabe','0002','Wimpernfarbe (O''Neill)','03.03.2015','1000','3400','12.90','19.00','2.06',"
            "'487.10','20150303'),"
            "('Ausgabe','0003','Wattepads','04.03.2015','1000','3400','4.50','19.00','0.72','482.60','"
            "20150304'),"
            "('Ausgabe','0007','Wimpernzange','10.10.2014','1000','3400','9.90','19.00','1.58','0.00',"
            "'20141010');"),
        0);
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    fenster.resize(1280, 800);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    auto* seite = qobject_cast<KassenbuchSeite*>(fenster.Seite(Bereich::Kassenbuch));
    ASSERT_NE(seite, nullptr);
    fenster.Befehl(CMD_KASSENBUCH);
    ASSERT_EQ(Kasse.Liste.Zeilen(), 3);

    // Strg+F opens "Belegsuche" over the year shown; the hit is loaded and selected.
    auto gesehen = imSuchdialog([](SuchDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Belegsuche");
        d.feld1()->setCurrentText("Buchungstext");
        // The lowercase term matches only "Wimpernfarbe (O'Neill)"; "Wimpernzange" lies in 2014,
        // outside the year shown.
        d.begriff1()->setText("wimpern");
        d.Suchen();
        EXPECT_EQ(d.trefferAnzeige()->text(), "1 Datensatz wurde gefunden!");
        ASSERT_EQ(d.ergebnis().Zeilen(), 1);
        EXPECT_EQ(d.ergebnis().Zelle(0, 3), "Wimpernfarbe (O'Neill)");
        d.ergebnisListe()->selectRow(0);
        bild(d, "belegsuche");
        // GeheZu loads the chosen booking into the form and selects its row in the list and in the
        // view.
        d.GeheZu();
    });
    // The search callback was queued before this key press and runs inside the dialog's own loop.
    QTest::keyClick(&fenster, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(*gesehen);
    EXPECT_EQ(seite->TextFeld()->text(), "Wimpernfarbe (O'Neill)");
    EXPECT_EQ(seite->BelegFeld()->text(), "0002");
    EXPECT_TRUE(seite->ArtFeld()->isEnabled());
    EXPECT_EQ(Kasse.Liste.Zelle(Kasse.Liste.Auswahl(), 4), "Wimpernfarbe (O'Neill)");
    EXPECT_EQ(seite->Liste()->currentIndex().row(), Kasse.Liste.Auswahl());

    // The window's "Suchen" searches the year chosen in it; "Ab&brechen" changes nothing.
    gesehen = imSuchdialog([](SuchDialog& d) { d.reject(); });
    // Rejecting the dialog leaves the loaded booking as it was.
    klickeSuchen(*seite);
    EXPECT_TRUE(*gesehen);
    EXPECT_EQ(seite->TextFeld()->text(), "Wimpernfarbe (O'Neill)");
    // After the year is switched, the dialog still holds the last search term, as the next check
    // shows.
    seite->Jahr()->setCurrentText("2014");
    gesehen = imSuchdialog([](SuchDialog& d) {
        EXPECT_EQ(d.begriff1()->text(), "wimpern");
        d.Suchen();
        ASSERT_EQ(d.ergebnis().Zeilen(), 1);
        EXPECT_EQ(d.ergebnis().Zelle(0, 3), "Wimpernzange");
        d.ergebnisListe()->selectRow(0);
        d.GeheZu();
    });
    klickeSuchen(*seite);
    EXPECT_TRUE(*gesehen);
    // The page stays on 2014 and loads the 2014 booking, voucher 0007.
    EXPECT_EQ(seite->Jahr()->currentText(), "2014");
    EXPECT_EQ(seite->TextFeld()->text(), "Wimpernzange");
    EXPECT_EQ(seite->BelegFeld()->text(), "0007");
    EXPECT_TRUE(meldungen.empty());
}

// The print buttons: the period dialog (its button by the preview flag, the period checked
// against the year shown), then the printout of the period; the daily closing prints today.
TEST_F(KassenbuchFenster, DruckenMitZeitraumUndTagesabschluss) {
    struct Druck {
        std::string von, bis, titel;
        bool vorschau;
    };
    std::vector<Druck> gedruckt;
    // The print function is replaced by a recorder, so nothing is printed; it keeps the period,
    // the title the page set in MyKasse.KassendruckSort and the preview flag.
    seite->drucken = [&](QWidget*, const std::string& von, const std::string& bis, bool vorschau) {
        gedruckt.push_back({von, bis, MyKasse.KassendruckSort, vorschau});
    };
    QString knopfText;
    std::string vonEingabe = "01.12.2014";
    // One hook serves all three print buttons; vonEingabe lets each call use a different start
    // date.
    KassenDialogAusfuehrer() = [&](QDialog& d) {
        auto& k = dynamic_cast<KasseDruckenDialog&>(d);
        knopfText = k.Ok()->text();
        k.Von()->setText(QString::fromStdString(vonEingabe));
        k.Bis()->setText(QStringLiteral("31.03.2015"));
        k.accept();
        return k.result();
    };
    // 01.12.2014 lies in 2014 while 2015 is shown, so nothing is printed and KB_ZEITRAUM_FALSCH is
    // reported.
    klick("Kassenbuch DRUCKVORSCHAU");
    EXPECT_EQ(knopfText, "&Vorschau");
    EXPECT_TRUE(gedruckt.empty()); // the period starts in another year
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().text, KB_ZEITRAUM_FALSCH);

    vonEingabe = "01.03.2015";
    // A start date in 2015 passes; the dialog's button reads "&Drucken", and the period is handed
    // on unchanged with vorschau false.
    klick("Kassenbuch DRUCKEN");
    EXPECT_EQ(knopfText, "&Drucken");
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt[0].von, "01.03.2015");
    EXPECT_EQ(gedruckt[0].bis, "31.03.2015");
    EXPECT_EQ(gedruckt[0].titel, "Kassenbuch");
    EXPECT_FALSE(gedruckt[0].vorschau);

    // The daily closing prints from TagesabschlussDatum() under the title Kassenabschluss.
    klick("Tagesabschluß drucken");
    ASSERT_EQ(gedruckt.size(), 2u);
    EXPECT_EQ(gedruckt[1].von, TagesabschlussDatum());
    EXPECT_EQ(gedruckt[1].titel, "Kassenabschluss");
}

} // namespace
