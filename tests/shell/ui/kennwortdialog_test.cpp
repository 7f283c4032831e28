/*
 * Drives the login dialog and the password-change dialog with real key and mouse events against a
 * freshly opened database, with password protection switched on. Each test checks the messages
 * collected in meldungen, whether the dialog is still visible, its result, and the global Benutzer
 * that a successful login fills. The login test also checks which staff members are listed and
 * that a failed attempt empties the field.
 */
#include "shell/ui/kennwortdialog.h"

#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "shell/anmeldung.h"
#include "shell/mitarbeiterdaten.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lumora;

namespace {

// Searches every push button below the dialog for an exact text match and returns the first hit,
// or nullptr if none matches, so callers assert before clicking.
QPushButton* knopf(QDialog& dialog, const QString& text) {
    for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class KennwortDialogTest : public test::Umgebung {
protected:
    // meldungen is cleared so each test counts only its own messages, and Benutzer is reset so a
    // login left over from an earlier test cannot satisfy the Name checks.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        meldungen.clear();
        Einstellungen.Kennwortschutz = 1;
        Benutzer = BENUTZER{};
    }
};

TEST_F(KennwortDialogTest, AnmeldungMitFalschemUndRichtigemKennwort) {
    Einstellungen.Kennwort = KennwortAltform("QXV");
    // Dora gets Berecht_OP "0" but no Termine entry, yet the login later yields OP 0 and Termine
    // 1.
    test::MitarbeiterAnlegen(3, "Dora", KennwortSpeicherform("dora"), "0", {{"Berecht_OP", "0"}});
    test::MitarbeiterAnlegen(4, "Gesperrt", "", "1");

    KennwortDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Kennworteingabe");
    QComboBox* liste = dialog.benutzerListe();
    QLineEdit* feld = dialog.kennwortFeld();
    // Only two entries, so staff member 4, created with "1" as its fourth argument, must not be
    // listed.
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->currentText(), "000 - Administrator");
    EXPECT_EQ(liste->itemText(1), "003 - Dora");
    EXPECT_EQ(feld->text(), "QXV") << "factory password pre-filled";
    EXPECT_EQ(feld->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(feld->hasFocus());

    // Choosing another user empties the field.
    liste->setCurrentIndex(1);
    EXPECT_EQ(feld->text(), "");
    dialog.grab().save("/tmp/kennwortdialog.png");

    // "Dora" differs from the stored "dora" only in case and must still be rejected.
    QTest::keyClicks(feld, "Dora");
    QPushButton* ok = knopf(dialog, "OK");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(knopf(dialog, "Abbrechen"), nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, KENNWORT_FALSCH);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(feld->text(), "");
    EXPECT_EQ(Benutzer.Name, "");

    QTest::keyClicks(feld, "dora");
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Benutzer.Name, "003 - Dora");
    EXPECT_EQ(Benutzer.OP, 0);
    EXPECT_EQ(Benutzer.Termine, 1);
    // Still one message, so the successful login adds none.
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(KennwortDialogTest, AbbrechenMeldetNichtAn) {
    KennwortDialog dialog;
    dialog.show();
    QTest::mouseClick(knopf(dialog, "Abbrechen"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Benutzer.Name, "");
}

TEST_F(KennwortDialogTest, KennwortAendernPrueftUndSpeichert) {
    test::MitarbeiterAnlegen(3, "Dora", KennwortAltform("dora"));
    // Marks Dora as logged in; the change dialog shows this name in a label.
    Benutzer.Name = "003 - Dora";
    KennwortAendernDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Kennworteingabe");
    bool zeileGezeigt = false;
    for (auto* l : dialog.findChildren<QLabel*>())
        zeileGezeigt = zeileGezeigt || l->text() == "003 - Dora";
    EXPECT_TRUE(zeileGezeigt);
    EXPECT_TRUE(dialog.kennwortFeld()->hasFocus());

    QTest::keyClicks(dialog.kennwortFeld(), "neu1");
    QTest::keyClicks(dialog.bestaetigungFeld(), "neu2");
    dialog.grab().save("/tmp/kennwortaendern.png");
    QTest::mouseClick(knopf(dialog, "OK"), Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, KENNWORT_UNGLEICH);
    EXPECT_TRUE(dialog.isVisible());

    dialog.bestaetigungFeld()->setText("neu1");
    QTest::mouseClick(knopf(dialog, "OK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    KennwortForm login{"003 - Dora", "neu1"};
    // The login check accepting the new password proves the change dialog stored it.
    EXPECT_EQ(KennwortDialogOK(login), 1);
}
