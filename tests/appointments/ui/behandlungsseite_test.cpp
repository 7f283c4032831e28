/*
 * Drives the treatment page through its numbered commands and its input fields, then checks the
 * list, the fields and the global MyProg state after each step. The fixture opens the database,
 * inserts one customer row, then shows and loads a fresh page, so every test starts from that
 * state. Text reaches the page as synthetic key presses, and the search is replaced by a lambda
 * the test controls. Confirmation answers are queued with Antworten, and messages are collected in
 * meldungen for checking.
 */
#include "appointments/ui/behandlungsseite.h"
#include "data/datenbank.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace lumora;

class BehandlungsFenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        test::Sql("INSERT INTO tblKunde (Art,Nummer,Firma) VALUES ('Kunde','00001','Berger');");
        seite = new BehandlungsSeite;
        seite->resize(1100, 600);
        seite->show();
        seite->Laden();
    }
    void TearDown() override {
        delete seite;
        Umgebung::TearDown();
    }
    // Selecting everything first makes the typed text replace the field's content. Each character
    // arrives as a key press carrying only its text, so the page's editing handlers run as they
    // would for a user, and the Changed checks rely on that.
    void tippen(const char *feld, const QString &text) {
        QLineEdit *e = seite->Eingabe(feld);
        ASSERT_NE(e, nullptr) << feld;
        e->selectAll();
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &druck);
        }
    }
    QString text(const char *feld) { return seite->Eingabe(feld)->text(); }
    // A null dauer skips the field and keeps whatever the page preset. The second treatment uses
    // this to check the default of "0".
    void anlegen(const char *kuerzel, const char *dauer, const char *bezeichnung) {
        seite->Befehl(200);
        tippen("Kuerzel", QString::fromUtf8(kuerzel));
        if (dauer)
            tippen("Dauer", QString::fromUtf8(dauer));
        tippen("Bezeichnung", QString::fromUtf8(bezeichnung));
        seite->Befehl(202);
    }
    BehandlungsSeite *seite = nullptr;
};

TEST_F(BehandlungsFenster, AnlegenSuchenNavigierenLoeschen) {
    EXPECT_FALSE(seite->Eingabe("Bezeichnung")->isEnabled());
    seite->Befehl(200);
    EXPECT_EQ(text("Dauer"), "0");
    EXPECT_TRUE(seite->Eingabe("Bezeichnung")->hasFocus() || !QApplication::focusWidget());
    seite->Befehl(204);

    anlegen("GB", "60", "Gesichtsbehandlung");
    anlegen("MA", nullptr, "Maniküre");
    anlegen("PE'1", "45", "Pediküre 'Spezial'");
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(seite->Liste().Zeilen(), 3);
    EXPECT_EQ(seite->Liste().Zelle(1, 3), "0");
    // The apostrophes typed for the third treatment come back as acute accents, both in its code
    // and in its name.
    EXPECT_EQ(text("Bezeichnung"), QString::fromUtf8("Pediküre ´Spezial´"));
    EXPECT_EQ(MyProg.IBehandlung.Cursor, 3);

    seite->Befehl(207);
    EXPECT_EQ(text("Kuerzel"), "GB");
    seite->Befehl(209);
    EXPECT_EQ(text("Kuerzel"), "MA");

    // The search takes the chosen treatment into the window.
    int gefragt = 0;
    // This lambda replaces the search dialog. It returns the number in column 1 of the third row,
    // so the page loads that treatment and the call count proves it was asked once.
    seite->suche = [&](QWidget *) {
        ++gefragt;
        return AtoI(seite->Liste().Zelle(2, 1));
    };
    seite->Befehl(205);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(text("Kuerzel"), QString::fromUtf8("PE´1"));

    // A change, then the list shows it.
    seite->Liste().AuswahlSetzen(0);
    tippen("Dauer", QStringLiteral("75"));
    // Typing alone raises the Changed flag. Only the save command after it clears the flag and
    // refreshes column 3 of the selected row.
    EXPECT_EQ(MyProg.Behandlung.Changed, 1);
    seite->Befehl(202);
    EXPECT_EQ(seite->Liste().Zelle(0, 3), "75");
    EXPECT_EQ(MyProg.Behandlung.Changed, 0);

    // Deleting the last treatment loads the one before it.
    seite->Befehl(210);
    // The IDJA answer is queued before the command, so the confirmation that the command asks for
    // is answered yes.
    Antworten({IDJA});
    seite->Befehl(206);
    ASSERT_EQ(seite->Liste().Zeilen(), 2);
    EXPECT_EQ(text("Kuerzel"), "MA");
}

TEST_F(BehandlungsFenster, OhneKundenKeineNeueBehandlung) {
    // With the customer table emptied, the command is refused with KUNDENDATENBANK_LEER, and no
    // new record and no enabled field result.
    test::Sql("DELETE FROM tblKunde;");
    seite->Befehl(200);
    EXPECT_EQ(MyProg.Behandlung.New, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, KUNDENDATENBANK_LEER);
    EXPECT_FALSE(seite->Eingabe("Kuerzel")->isEnabled());
}

TEST_F(BehandlungsFenster, BildschirmfotoMitDaten) {
    anlegen("GB", "60", "Gesichtsbehandlung klassisch");
    anlegen("MA", "30", "Maniküre mit Lack");
    anlegen("PE", "45", "Pediküre");
    anlegen("WI", "20", "Wimpern färben");
    seite->Befehl(208);
    // Pending events are handled before grabbing, so the saved image shows the finished layout
    // with all four rows.
    QApplication::processEvents();
    seite->grab().save("/tmp/behandlungsfenster.png");
    EXPECT_EQ(seite->Liste().Zeilen(), 4);
}
