/*
 * Drives the customer page the way a user does: typing into its inputs, issuing numbered commands
 * through Befehl, and reading back the inputs, the list Alle and the database. The fixture opens a
 * database, sets customer numbering, shows a KundenSeite and loads it. Each test creates records
 * with Befehl(200), fills them with tippen and saves them with Befehl(202). Record state is
 * observed through MyProg, and messages the page shows through meldungen.
 */
#include "customers/ui/kundenseite.h"
#include "customers/plz.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/lv_sortierung.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace lumora;

class KundenFenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        // Pattern "00000" with counter 0 numbers new customers 00001, 00002, 00003 in turn.
        Einstellungen.Kunde_Nummernkreis = "00000";
        Einstellungen.Kunde_Aktuell = "0";
        seite = new KundenSeite;
        seite->resize(1300, 800);
        seite->show();
        seite->Laden();
    }
    void TearDown() override {
        delete seite;
        Umgebung::TearDown();
    }
    // Types like a user, umlauts included (QTest's key clicks know only ASCII).
    void tippen(const char* feld, const QString& text) {
        QWidget* w = seite->Eingabe(feld);
        ASSERT_NE(w, nullptr) << feld;
        // Combo boxes take the text in their line edit. selectAll first makes the typed characters
        // replace what was there.
        QLineEdit* e = qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        e->selectAll();
        for (QChar c : text) {
            // Each event carries one character as its text, which the line edit inserts whatever
            // the character is.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &druck);
        }
    }
    QString text(const char* feld) {
        QWidget* w = seite->Eingabe(feld);
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    // Created without a parent and deleted in TearDown.
    KundenSeite* seite = nullptr;
};

TEST_F(KundenFenster, NeuerKundeSpeichernNavigierenLoeschen) {
    // With no record shown, the inputs are disabled.
    EXPECT_FALSE(seite->Eingabe("Firma")->isEnabled());
    for (const char* name : {"Berger", "Albers", "Czerny"}) {
        // 200 starts a new record (Kunde.New becomes 1), and 202 saves it (New returns to 0).
        seite->Befehl(200);
        EXPECT_EQ(MyProg.Kunde.New, 1);
        tippen("Firma", QString::fromUtf8(name));
        tippen("Strasse", "Lindenweg 3");
        // "5,5" comes back formatted with two decimals, as "5,50".
        tippen("Rabatt", "5,5");
        seite->Befehl(202);
        EXPECT_EQ(MyProg.Kunde.New, 0) << name;
    }
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(seite->Alle().Zeilen(), 3);
    EXPECT_EQ(seite->Alle().Zelle(2, 2), "00003");
    EXPECT_EQ(seite->Alle().Zelle(2, 5), "Czerny");
    EXPECT_EQ(text("Rabatt"), "5,50");
    EXPECT_EQ(text("Nummer"), "00003");
    EXPECT_EQ(MyProg.IKunde.Cursor, 3);

    // From Czerny, 207 shows Berger, the first saved; 209 then shows Albers and 210 Czerny again.
    seite->Befehl(207);
    EXPECT_EQ(text("Firma"), "Berger");
    seite->Befehl(209);
    EXPECT_EQ(text("Firma"), "Albers");
    seite->Befehl(210);
    EXPECT_EQ(text("Firma"), "Czerny");

    // An edit makes the record changed; the lists are locked until save or cancel.
    tippen("Ort", "Hamburg");
    EXPECT_EQ(MyProg.Kunde.Changed, 1);
    // While the record is changed, 207 does not leave it. 204 then drops the edit, so Ort is empty
    // again, as stored.
    seite->Befehl(207);
    EXPECT_EQ(text("Firma"), "Czerny");
    seite->Befehl(204);
    EXPECT_EQ(MyProg.Kunde.Changed, 0);
    EXPECT_EQ(text("Ort"), "");

    Antworten({6});
    seite->Befehl(206);
    // After the delete, two rows remain and Albers is shown.
    EXPECT_EQ(seite->Alle().Zeilen(), 2);
    EXPECT_EQ(text("Firma"), "Albers");
}

TEST_F(KundenFenster, NachNamenSortiertErscheintDieNeueAdresseAnIhremPlatz) {
    for (const char* name : {"Berger", "Zander", "Albers"}) {
        seite->Befehl(200);
        tippen("Firma", QString::fromUtf8(name));
        seite->Befehl(202);
    }
    // Clears the shared sort directions, so the click sorts column 5 ascending with Albers first.
    nSortDir.fill(0);
    ListeSpalteGeklickt(seite->Alle(), 5, &MyProg.IKunde);
    ASSERT_EQ(seite->Alle().Zelle(0, 5), "Albers");
    seite->Befehl(200);
    tippen("Firma", QStringLiteral("Öztürk"));
    seite->Befehl(202);
    std::vector<std::string> namen;
    for (int i = 0; i < seite->Alle().Zeilen(); ++i)
        namen.emplace_back(seite->Alle().Zelle(i, 5));
    // Öztürk lands between Berger and Zander. Plain UTF-8 byte order would put it after Zander,
    // since its first byte is above 'Z'.
    EXPECT_EQ(namen, (std::vector<std::string>{"Albers", "Berger", "Öztürk", "Zander"}));
    EXPECT_EQ(seite->Alle().Auswahl(), 2);
    EXPECT_EQ(text("Firma"), QStringLiteral("Öztürk"));
    // Resets the shared sort state and the active grid that the click set.
    nSortDir.fill(0);
    hGridAktiv = nullptr;
}

TEST_F(KundenFenster, UnmoeglicheDatenWerdenNichtGespeichert) {
    auto gespeichert = [](const char *spalte) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, std::string("SELECT ") + spalte + " FROM tblKunde", e);
        return e.nrow > 0 ? e.Feld(1, 0) : std::string("<keine>");
    };
    seite->Befehl(200);
    tippen("Firma", "Berger");
    seite->Befehl(202);
    ASSERT_EQ(gespeichert("count(*)"), "1");
    const std::string vorher = gespeichert("E_Kontakt||'|'||L_Kontakt||'|'||Feld1");
    struct Fall {
        const char *feld, *beschriftung;
    } faelle[] = {{"E_Kontakt", "Erstkontakt"}, {"L_Kontakt", "Letzter Kontakt"}, {"Feld1", "Geburtstag"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.feld);
        // All three fields use DatumEingabe, so one date check covers them.
        ASSERT_NE(qobject_cast<DatumEingabe *>(seite->Eingabe(f.feld)), nullptr) << "the shared date input";
        meldungen.clear();
        // April has 30 days, so saving refuses 31.04.2026 with a message naming the field's label;
        // nothing is stored and the text stays.
        tippen(f.feld, "31.04.2026");
        EXPECT_EQ(MyProg.Kunde.Changed, 1);
        seite->Befehl(202);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text,
                  std::string("Das Datum \"31.04.2026\" im Feld \"") + f.beschriftung +
                      "\" gibt es nicht.\nBitte geben Sie ein Datum in der Form TT.MM.JJJJ ein, "
                      "das es im Kalender gibt.");
        EXPECT_EQ(gespeichert("E_Kontakt||'|'||L_Kontakt||'|'||Feld1"), vorher);
        EXPECT_EQ(text(f.feld), "31.04.2026") << "the entry stays for a correction";
        // 204 drops the bad entry before the next field is tried.
        seite->Befehl(204);
    }
    // Typed short and without dots, the birthday is saved written out.
    meldungen.clear();
    // Eight digits without dots are saved written out: "03041980" becomes 03.04.1980.
    tippen("Feld1", "03041980");
    seite->Befehl(202);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(gespeichert("Feld1"), "03.04.1980");
    EXPECT_EQ(text("Feld1"), "03.04.1980");

    // The contact dialog: an impossible date keeps it open and stores nothing.
    QPushButton *neu = nullptr;
    for (auto *k : seite->findChildren<QPushButton *>())
        if (k->text() == QStringLiteral("&Neu"))
            neu = k;
    ASSERT_NE(neu, nullptr);
    int schritte = 0;
    // neu->click() does not return while the modal contact dialog is open. This callback therefore
    // runs from a timer inside that dialog's event loop, retrying every 10 ms until the dialog is
    // the active modal widget.
    std::function<void()> imDialog = [&] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg) {
            QTimer::singleShot(10, imDialog);
            return;
        }
        auto *datum = dlg->findChild<DatumEingabe *>(QStringLiteral("Datum"));
        QPushButton *speichern = nullptr;
        for (auto *k : dlg->findChildren<QPushButton *>())
            if (k->text() == QStringLiteral("&Speichern"))
                speichern = k;
        if (!datum || !speichern) {
            ADD_FAILURE() << "date input or save button missing";
            dlg->reject();
            return;
        }
        datum->selectAll();
        // Day 32 and month 13 are both impossible, so the first save is refused and the dialog
        // stays open; the valid date then saves.
        for (QChar c : QStringLiteral("32.13.2025")) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(datum, &druck);
        }
        speichern->click();
        ++schritte;
        EXPECT_TRUE(dlg->isVisible()) << "refused: the dialog stays open";
        datum->setText(QStringLiteral("04.03.2015"));
        speichern->click();
        ++schritte;
    };
    meldungen.clear();
    QTimer::singleShot(0, imDialog);
    neu->click();
    // Both steps ran before click() returned, and only the refused date produced a message.
    EXPECT_EQ(schritte, 2);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("\"32.13.2025\" im Feld \"Datum\" gibt es nicht"), std::string::npos);
    ASSERT_EQ(seite->Kontakte().Zeilen(), 1);
    EXPECT_EQ(seite->Kontakte().Zelle(0, 2), "04.03.2015");
}

TEST_F(KundenFenster, ArtWechselSchlaegtNummerVor) {
    Einstellungen.Lieferant_Nummernkreis = "000";
    Einstellungen.Lieferant_Aktuell = "9";
    // Supplier pattern "000" with counter 9 suggests 010 when the category switches to index 1.
    SaveEinstellungFile("Optionen.dat");
    seite->Befehl(200);
    auto* art = qobject_cast<QComboBox*>(seite->Eingabe("Art"));
    art->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it the way a user's choice would.
    emit art->activated(1);
    EXPECT_EQ(text("Nummer"), "010");
}

TEST_F(KundenFenster, GruppeErgaenztGetipptesFesteListenNehmenKeinenText) {
    seite->Befehl(200);
    tippen("Firma", QStringLiteral("Albers"));
    tippen("Gruppe", QStringLiteral("Stammkundin"));
    tippen("Land", QStringLiteral("Österreich"));
    seite->Befehl(202);
    ASSERT_EQ(MyProg.Kunde.New, 0);

    // The next address: a typed beginning completes from the stored groups, in any case.
    QApplication::setActiveWindow(seite);
    ASSERT_TRUE(QTest::qWaitForWindowActive(seite));
    seite->Befehl(200);
    auto* gruppe = qobject_cast<QComboBox*>(seite->Eingabe("Gruppe"));
    gruppe->setFocus(Qt::TabFocusReason);
    // Completion ignores case: "sta" completes to the stored group while keeping the typed case,
    // until Return takes the stored spelling.
    QTest::keyClicks(gruppe->lineEdit(), "sta");
    EXPECT_EQ(gruppe->currentText(), "stammkundin");
    QTest::keyClick(gruppe->lineEdit(), Qt::Key_Return); // on to the next input
    EXPECT_EQ(gruppe->currentText(), "Stammkundin");
    auto* land = qobject_cast<QComboBox*>(seite->Eingabe("Land"));
    land->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(land->lineEdit(), QStringLiteral("Ö"));
    EXPECT_EQ(land->currentText(), QStringLiteral("Österreich"));

    // USt, price level and category offer their lists only; typing picks an entry by its start.
    for (const char* feld : {"MwSt", "VK", "Art"})
        EXPECT_FALSE(qobject_cast<QComboBox*>(seite->Eingabe(feld))->isEditable()) << feld;
    auto* ust = qobject_cast<QComboBox*>(seite->Eingabe("MwSt"));
    ust->setFocus();
    // On a non-editable box, a key selects an entry starting with it. "x" matches none, so "Keine"
    // stays.
    QTest::keyClicks(ust, "k");
    EXPECT_EQ(ust->currentText(), "Keine");
    QTest::keyClicks(ust, "x");
    EXPECT_EQ(ust->currentText(), "Keine");
    // Cancels the unsaved new record.
    seite->Befehl(204);
}

TEST_F(KundenFenster, BildschirmfotoMitDaten) {
    const char* namen[][4] = {{"Frau", "Berger", "Anna", "Hamburg"},
                              {"Herr", "Schmidt", "Jonas", "Köln"},
                              {"Firma", "Beauty Supply", "GmbH", "München"}};
    for (auto& n : namen) {
        seite->Befehl(200);
        tippen("Anrede", QString::fromUtf8(n[0]));
        tippen("Firma", QString::fromUtf8(n[1]));
        tippen("FirmaZusatz", QString::fromUtf8(n[2]));
        tippen("Ort", QString::fromUtf8(n[3]));
        tippen("PLZ", "20095");
        tippen("Strasse", "Alsterweg 12");
        seite->Befehl(202);
    }
    seite->grab().save("/tmp/kundenfenster.png");
    EXPECT_EQ(seite->Alle().Zeilen(), 3);
}

// The postal-code lookup as a user meets it: the code typed and left fills the town and the area
// code; choosing the other town of the code brings its area code.
TEST_F(KundenFenster, PLZVerlassenFuelltOrtUndVorwahl) {
    {
        // The block ends this DatenbankDatei before OpenPLZDatabase opens the same file.
        DatenbankDatei plz(PLZ_DATEI);
        ASSERT_EQ(DirektAusfuehren(plz.Db(),
                                   "CREATE TABLE tblPLZ (PLZ, Staat, Bundesland, Kreis, Ort, Ortsteil, Schluessel, "
                                   "Breite, Laenge, Land, Vorwahl);"
                                   "INSERT INTO tblPLZ VALUES ('20095','DE','','','Hamburg','','','','','','040');"
                                   "INSERT INTO tblPLZ VALUES ('20095','DE','','','Hamburg-Neustadt','','','','','',"
                                   "'0401');"),
                  0);
    }
    ASSERT_EQ(OpenPLZDatabase(PLZ_DATEI), 1);
    QApplication::setActiveWindow(seite);
    ASSERT_TRUE(QTest::qWaitForWindowActive(seite));

    seite->Befehl(200);
    tippen("Firma", QStringLiteral("Berger"));
    tippen("Telefon", QStringLiteral("0171 999"));
    auto* plz = qobject_cast<QComboBox*>(seite->Eingabe("PLZ"));
    plz->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(plz->lineEdit(), "20095");
    // Moving the focus to Strasse leaves PLZ and runs the lookup. Ort gets the first town, and the
    // typed "0171 999" is replaced by "040-" in Telefon, with Fax filled the same way.
    seite->Eingabe("Strasse")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("Ort"), "Hamburg");
    EXPECT_EQ(text("Telefon"), "040-");
    EXPECT_EQ(text("Fax"), "040-");
    auto* ort = qobject_cast<QComboBox*>(seite->Eingabe("Ort"));
    ASSERT_EQ(ort->count(), 2);
    EXPECT_EQ(ort->itemText(1), QStringLiteral("Hamburg-Neustadt"));

    // Choosing Hamburg-Neustadt, with activated emitted by hand as above, brings its area code
    // "0401-".
    ort->setCurrentIndex(1);
    emit ort->activated(1);
    EXPECT_EQ(text("Telefon"), "0401-");

    seite->Befehl(202);
    // front() is only evaluated when the assertion fails, that is, when a message exists.
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text;
    ASSERT_EQ(MyProg.Kunde.New, 0);
    // Reads back the record under the number the page now holds.
    const auto gespeichert = KundeLesen(AtoI(MyProg.Kundennr));
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(gespeichert->PLZ, "20095");
    EXPECT_EQ(gespeichert->Ort, "Hamburg-Neustadt");
    EXPECT_EQ(gespeichert->Fax, "0401-");

    // The saved address is shown afresh, without the towns the code offered.
    EXPECT_EQ(ort->count(), 0);

    // A shown address that is not being changed keeps its telephone when the code is only passed.
    tippen("Telefon", QStringLiteral("040 123"));
    seite->Befehl(202);
    // With the shown address unchanged, passing through PLZ leaves the saved "040 123" in place.
    plz->setFocus(Qt::TabFocusReason);
    seite->Eingabe("Strasse")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("Telefon"), "040 123");
}
