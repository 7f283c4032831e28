/*
 * Exercises the staff page the same way: numbered commands, key presses into its fields, and
 * checks of the list, the fields and the MyProg Mitarbeiter state. Each test starts from an opened
 * database and a shown, loaded page; the fixture itself inserts no staff rows. The first test
 * walks through creating, navigating, editing, cancelling and deleting. The second covers the
 * password-length check and the lock box, and the third fills in data for a screenshot.
 */
#include "appointments/ui/mitarbeiterseite.h"
#include "data/datenbank.h"
#include "shell/anmeldung.h"
#include "base/benutzer.h"
#include "base/kennwortform.h"
#include "shell/anmeldung.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace lumora;

class MitarbeiterFenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        seite = new MitarbeiterSeite;
        seite->resize(1300, 760);
        seite->show();
        seite->Laden();
    }
    void TearDown() override {
        delete seite;
        Umgebung::TearDown();
    }
    // Types like a user, umlauts and apostrophes included.
    void tippen(const std::string &feld, const QString &text) {
        QWidget *w = seite->Eingabe(feld);
        ASSERT_NE(w, nullptr) << feld;
        // A combo box is typed into through its line edit. Any other widget has to be a line edit,
        // or the assertion stops the test.
        QLineEdit *e = qobject_cast<QComboBox *>(w) ? qobject_cast<QComboBox *>(w)->lineEdit()
                                                    : qobject_cast<QLineEdit *>(w);
        ASSERT_NE(e, nullptr) << feld;
        e->selectAll();
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &druck);
        }
    }
    // Combo boxes report their current text; every other field is read as a line edit.
    QString text(const std::string &feld) {
        QWidget *w = seite->Eingabe(feld);
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        return qobject_cast<QLineEdit *>(w)->text();
    }
    QCheckBox *kasten(const std::string &feld) { return qobject_cast<QCheckBox *>(seite->Eingabe(feld)); }
    // Both password fields get the same value so the pair matches. Ort and PLZ are the same for
    // every staff member created here.
    void anlegen(const char *vorname, const char *name, const char *abteilung, const char *kennwort) {
        seite->Befehl(200);
        tippen("Abteilung", QString::fromUtf8(abteilung));
        tippen("Vorname", QString::fromUtf8(vorname));
        tippen("Name", QString::fromUtf8(name));
        tippen("Ort", QStringLiteral("Hamburg"));
        tippen("PLZ", QStringLiteral("20095"));
        tippen("Password", QString::fromUtf8(kennwort));
        tippen("Password2", QString::fromUtf8(kennwort));
        seite->Befehl(202);
    }
    MitarbeiterSeite *seite = nullptr;
};

TEST_F(MitarbeiterFenster, AnlegenNavigierenAendernLoeschen) {
    EXPECT_FALSE(seite->Eingabe("Name")->isEnabled());
    seite->Befehl(200);
    // A new record starts with Verkauf as its department, Berecht_KV ticked and Berecht_AV clear.
    EXPECT_EQ(text("Abteilung"), "Verkauf");
    EXPECT_TRUE(kasten("Berecht_KV")->isChecked());
    EXPECT_FALSE(kasten("Berecht_AV")->isChecked());
    seite->Befehl(204);

    anlegen("Anna", "O'Brien", "Management", "geheim");
    anlegen("Jonas", "Müller", "Azubi", "sonne1");
    anlegen("Lea", "Schmidt", "Praktikant", "mond12");
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(seite->Liste().Zeilen(), 3);
    // Unlike the treatment page, this page stores and shows the apostrophe in O'Brien unchanged.
    // The numbers in column 2 are padded to three digits.
    EXPECT_EQ(seite->Liste().Zelle(0, 5), "O'Brien");
    EXPECT_EQ(seite->Liste().Zelle(2, 2), "003");
    EXPECT_EQ(text("ID_MA"), "003");
    // The field is left empty after a save, and the expectation confirms this.
    EXPECT_EQ(text("Password"), ""); // a stored password is never shown
    EXPECT_EQ(MyProg.IMitarbeiter.Cursor, 3);

    seite->Befehl(207);
    EXPECT_EQ(text("Name"), "O'Brien");
    EXPECT_EQ(text("Abteilung"), "Management");
    seite->Befehl(209);
    EXPECT_EQ(text("Name"), QString::fromUtf8("Müller"));
    seite->Befehl(210);
    EXPECT_EQ(text("Name"), "Schmidt");

    // Selecting a row loads it.
    seite->Liste().AuswahlSetzen(0);
    EXPECT_EQ(text("Name"), "O'Brien");

    // An edit without a new password keeps the stored one; the list follows.
    tippen("Ort", QStringLiteral("Köln"));
    EXPECT_EQ(MyProg.Mitarbeiter.Changed, 1);
    // While a change is pending, this navigation leaves the current record in place instead of
    // moving.
    seite->Befehl(209); // navigation waits for save or cancel
    EXPECT_EQ(text("Name"), "O'Brien");
    seite->Befehl(202);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(MyProg.Mitarbeiter.Changed, 0);
    EXPECT_EQ(seite->Liste().Zelle(0, 7), "Köln");
    // Logging in with the password given at creation still succeeds after the edit, which shows
    // the stored password was kept.
    KennwortForm anmeldung{"001 - O'Brien", "geheim"};
    EXPECT_EQ(KennwortDialogOK(anmeldung), 1);
    AlsAdministratorAnmelden();

    // Cancel restores the stored values.
    tippen("Ort", QStringLiteral("Bonn"));
    seite->Befehl(204);
    EXPECT_EQ(text("Ort"), "Köln");

    // Deleting the last row loads the one before it.
    seite->Befehl(210);
    Antworten({IDJA});
    seite->Befehl(206);
    ASSERT_EQ(seite->Liste().Zeilen(), 2);
    EXPECT_EQ(text("Name"), QString::fromUtf8("Müller"));
    EXPECT_EQ(MyProg.IMitarbeiter.Cursor, 2);
}

TEST_F(MitarbeiterFenster, ZugangSperrenSchaltetKennwortUndRechteAb) {
    seite->Befehl(200);
    tippen("Name", QStringLiteral("Gast"));
    tippen("Password", QStringLiteral("abc"));
    tippen("Password2", QStringLiteral("abc"));
    seite->Befehl(202);
    // The three-letter password is refused with MITARBEITER_KENNWORT_ZU_KURZ. The record stays
    // new, and the typed password stays in the field for correction.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, MITARBEITER_KENNWORT_ZU_KURZ);
    EXPECT_EQ(MyProg.Mitarbeiter.New, 1);
    EXPECT_EQ(text("Password"), "abc");

    // Locking the account disables both password fields and the permission boxes. Name and
    // Kundenbetreuer stay editable, and the save below then passes without a further message.
    kasten("Zugang_sperren")->click();
    for (const char *feld : {"Password", "Password2", "Berecht_KV", "Berecht_MA_Del", "Berecht_Self"})
        EXPECT_FALSE(seite->Eingabe(feld)->isEnabled()) << feld;
    EXPECT_TRUE(seite->Eingabe("Name")->isEnabled());
    EXPECT_TRUE(kasten("Kundenbetreuer")->isEnabled());
    seite->Befehl(202);
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(MyProg.Mitarbeiter.New, 0);
    // The new row's column 10 shows the lock as Ja.
    EXPECT_EQ(seite->Liste().Zelle(0, 10), "Ja");
    // Loading a locked staff member keeps the inputs disabled; unlocking enables them.
    EXPECT_FALSE(seite->Eingabe("Password")->isEnabled());
    kasten("Zugang_sperren")->click();
    // Unlocking re-enables the password and permission inputs, and the page counts it as an
    // unsaved change.
    EXPECT_TRUE(seite->Eingabe("Password")->isEnabled());
    EXPECT_TRUE(seite->Eingabe("Berecht_AV")->isEnabled());
    EXPECT_EQ(MyProg.Mitarbeiter.Changed, 1);
}

TEST_F(MitarbeiterFenster, BildschirmfotoMitDaten) {
    anlegen("Anna", "Berger", "Management", "geheim");
    anlegen("Jonas", "Schäfer", "Verkauf", "sonne1");
    anlegen("Mia", "Yilmaz", "Azubi", "mond12");
    // These clicks come after the third save, so they change that loaded record, and the following
    // save stores them.
    kasten("Berecht_AV")->click();
    kasten("Berecht_Termine")->click();
    kasten("Kundenbetreuer")->click();
    seite->Befehl(202);
    EXPECT_TRUE(meldungen.empty());
    QApplication::processEvents();
    seite->grab().save("/tmp/mitarbeiterfenster.png");
    EXPECT_EQ(seite->Liste().Zeilen(), 3);
}
