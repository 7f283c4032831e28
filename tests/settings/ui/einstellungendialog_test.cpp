// The settings window: its pages, filling, saving and cancelling through the real widgets.
#include "articles/ui/artikelseite.h"
#include "base/befehle.h"
#include "base/programm.h"
#include "cashbook/kassenbuch.h"
#include "cashbook/ui/kassenbuchseite.h"
#include "data/datenbank.h"
#include "settings/optionendatei.h"
#include "settings/ui/einstellungendialog.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Helpers that reach the dialog's widgets by object name, which matches the record field name, and
// read back what was saved.
class EinstellungenDialogTest : public test::Umgebung {
  protected:
    // Finds a child of type W by its object name. A missing widget fails the test with that name,
    // and null is returned.
    template <class W> static W* feld(QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads Optionen.dat from the working directory and decodes it. A missing file gives an empty
    // string, and the codec reads a short input's missing part as zero.
    static EINSTELLUNGEN datei() {
        std::ifstream in("Optionen.dat", std::ios::binary);
        return EinstellungenDekodieren(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Clicks a button found by object name, so the click passes through the widget and its signals
    // as a user's click would.
    static void klicken(QWidget& dialog, const char* knopf) {
        QTest::mouseClick(feld<QPushButton>(dialog, knopf), Qt::LeftButton);
    }
};

// Checks the window title, the eight tab titles in order, the button texts with their & mnemonic
// letters and the password checkbox label.
TEST_F(EinstellungenDialogTest, AchtSeitenInDerFestenReihenfolge) {
    EinstellungenDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
    auto* seiten = dialog.findChild<QTabWidget*>();
    ASSERT_NE(seiten, nullptr);
    QStringList titel;
    for (int i = 0; i < seiten->count(); ++i)
        titel << seiten->tabText(i);
    EXPECT_EQ(titel, (QStringList{"Firmenstamm", "Firmenstamm 2", "Drucken/Formulare", "Drucken/Formulare 2",
                                  "Texte1", "Texte2", "Artikel", "Dokumentendaten"}));
    EXPECT_EQ(feld<QPushButton>(dialog, "Speichern")->text(), "&Speichern");
    EXPECT_EQ(feld<QPushButton>(dialog, "Abbrechen")->text(), "Ab&brechen");
    EXPECT_EQ(feld<QCheckBox>(dialog, "Kennwortschutz")->text(), "Kennwortschutz aktivieren");

    // Every text field of the record that the window edits has an input limited to its field.
    for (const char* name : {"Firma", "PLZ", "MwSt1", "Verzisen_ab_Mahnstufe", "RE_Prefix", "Kunde_Aktuell",
                             "Fusszeilentext3", "Firmenlogo", "SB_MwSt", "PosList2SeiteStarten", "KG4_VK3",
                             "D_Monteur", "D_HU", "AW", "Nachkommastellen"}) {
        QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // Some of the listed names are combo boxes and are skipped. Each line edit's maxLength
        // must equal the field's text length, e.g. 7 for the 8-byte PLZ, so nothing typed can be
        // cut when saving.
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->maxLength(), static_cast<int>(OptionenTextLaenge(name))) << name;
        }
    }
    // The long letter texts are edited in multi-line editors.
    for (const char* name : {"RE_Text_Bar", "RE_Text_ARE", "AN_Text", "GU_Text", "AB_Text", "WA_Text",
                             "LI_Text", "BE_Text", "MA1_Text", "MA2_Text", "MA3_Text", "BR_Text"})
        EXPECT_NE(dialog.findChild<QPlainTextEdit*>(QString::fromLatin1(name)), nullptr) << name;
}

// With no Optionen.dat yet, the dialog shows the standard values, with the first rate in German
// form using a comma.
TEST_F(EinstellungenDialogTest, ErsterStartZeigtStandardwerteUndSpeichertSie) {
    EinstellungenDialog dialog;
    dialog.show();
    EXPECT_EQ(feld<QLineEdit>(dialog, "MwSt1")->text(), "19,00");
    EXPECT_EQ(feld<QComboBox>(dialog, "RE_Formular")->currentText(), "Rechnungsformular1_1");
    EXPECT_EQ(feld<QComboBox>(dialog, "RE_Prefix")->currentText(), "RE");

    feld<QLineEdit>(dialog, "Firma")->setText("Kosmetik Sonnenschein");
    feld<QLineEdit>(dialog, "Ort")->setText("Köln");
    // Rates typed in different forms are stored with a dot and two decimals: "19" becomes "19.00"
    // and "1,75" becomes "1.75".
    feld<QLineEdit>(dialog, "MwSt1")->setText("19");
    feld<QLineEdit>(dialog, "MwSt2")->setText("7");
    feld<QLineEdit>(dialog, "MwSt3")->setText("0");
    feld<QLineEdit>(dialog, "KG2_VK1")->setText("1,75");
    feld<QCheckBox>(dialog, "Kennwortschutz")->setChecked(true);
    feld<QCheckBox>(dialog, "Logodrucken")->setChecked(true);
    // Index 2 of the alignment combo is stored as KZ_RECHTS.
    feld<QComboBox>(dialog, "KZ_Ausrichtung")->setCurrentIndex(2);
    feld<QComboBox>(dialog, "MA_Formular")->setCurrentText("Mahnungsformular2_1");
    feld<QComboBox>(dialog, "AN_Prefix")->setCurrentText("Jahr(4)");
    feld<QComboBox>(dialog, "Zahlungsweise")->setCurrentText("EC-Karte");
    feld<QLineEdit>(dialog, "Firmenlogo")->setText("/bilder/logo.png");
    feld<QPlainTextEdit>(dialog, "MA2_Text")->setPlainText("Bitte zahlen Sie bis {R_DATUM+7}.\nDanke.");
    feld<QLineEdit>(dialog, "D_Auftrag")->setText("Behandlungstag");
    // An 11 point bold font is stored with iPointSize 110 (tenths of a point), lfWeight 700 and
    // lfHeight -19.
    dialog.SchriftUebernehmen(7, QFont("Liberation Serif", 11, QFont::Bold)); // Fußtext
    // The colour is stored with red in the low byte, so QColor(0x28, 0x3C, 0x50) becomes
    // 0x00503C28.
    dialog.SchriftfarbeUebernehmen(0, QColor(0x28, 0x3C, 0x50));              // Kopfzeile

    klicken(dialog, "Speichern");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(meldungen.empty());

    ASSERT_TRUE(fs::exists("Optionen.dat"));
    EXPECT_EQ(fs::file_size("Optionen.dat"), OPTIONEN_GROESSE);
    // Both the global in-memory record and the file must hold the saved values, so saving updates
    // both.
    for (const EINSTELLUNGEN& e : {Einstellungen, datei()}) {
        // id is not on any page and keeps its standard value.
        EXPECT_EQ(e.id, "ZEP-ATM40");
        EXPECT_EQ(e.Firma, "Kosmetik Sonnenschein");
        EXPECT_EQ(e.Ort, "Köln");
        EXPECT_EQ(e.MwSt1, "19.00");
        EXPECT_EQ(e.MwSt2, "7.00");
        EXPECT_EQ(e.MwSt3, "0.00");
        EXPECT_EQ(e.KG2_VK1, "1.75");
        EXPECT_EQ(e.Kennwortschutz, 1);
        EXPECT_EQ(e.Logodrucken, 1);
        EXPECT_EQ(e.KZ_Ausrichtung, KZ_RECHTS);
        EXPECT_EQ(e.MA_Formular, "Mahnungsformular2_1");
        EXPECT_EQ(e.AN_Prefix, "Jahr(4)");
        EXPECT_EQ(e.Zahlungsweise, "EC-Karte");
        EXPECT_EQ(e.Firmenlogo, "/bilder/logo.png");
        EXPECT_EQ(e.MA2_Text, "Bitte zahlen Sie bis {R_DATUM+7}.\nDanke.");
        EXPECT_EQ(e.D_Auftrag, "Behandlungstag");
        EXPECT_EQ(e.FUSSTEXT_lf.lfFaceName, "Liberation Serif");
        EXPECT_EQ(e.FUSSTEXT_lf.lfWeight, 700);
        EXPECT_EQ(e.FUSSTEXT_lf.lfHeight, -19);
        EXPECT_EQ(e.FUSSTEXT_cf.iPointSize, 110);
        EXPECT_EQ(e.KZ_cf.rgbColors, 0x00503C28u);
        // Untouched pages keep the standard values.
        EXPECT_EQ(e.BR_Formular, "Gutscheinformular1_1");
        // Values on pages the test never touched keep their standard values after saving.
        EXPECT_EQ(e.Kunde_Aktuell, "10000");
    }
}

// "19,00" and "19" are the same rate once normalised, so the check compares values, not the typed
// text. The window stays open, shows exactly one message and writes no file.
TEST_F(EinstellungenDialogTest, GleicheMwStSaetzeLassenDasFensterOffen) {
    EinstellungenDialog dialog;
    dialog.show();
    feld<QLineEdit>(dialog, "MwSt1")->setText("19,00");
    feld<QLineEdit>(dialog, "MwSt2")->setText("7,00");
    feld<QLineEdit>(dialog, "MwSt3")->setText("19");
    klicken(dialog, "Speichern");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die drei MwSt.-Sätze müssen unterschiedlich sein!\nDeswegen können die "
                                 "Einstellungen nicht gespeichert "
                                 "werden.");
    EXPECT_FALSE(fs::exists("Optionen.dat"));
}

TEST_F(EinstellungenDialogTest, AbbrechenVerwirftDieEingaben) {
    // Writes the standard record to the file, then changes the global record only in memory.
    Einstellungen = EinstellungenStandard();
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    Einstellungen.Firma = "Nur im Speicher";

    EinstellungenDialog dialog;
    dialog.show();
    // The dialog shows the file's value, not the in-memory change.
    EXPECT_EQ(feld<QLineEdit>(dialog, "Firma")->text(),
              QString::fromStdString(EinstellungenStandard().Firma));
    feld<QLineEdit>(dialog, "Firma")->setText("Verworfen");
    klicken(dialog, "Abbrechen");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // After cancelling, the global record equals the file's record again, and the file itself is
    // untouched.
    EXPECT_EQ(Einstellungen, EinstellungenStandard());
    EXPECT_EQ(datei().Firma, EinstellungenStandard().Firma);
}

TEST_F(EinstellungenDialogTest, EnterSpeichertUndOeffnetKeineFarbwahl) {
    Einstellungen = EinstellungenStandard();
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    EinstellungenDialog dialog;
    dialog.show();
    // The window must be active before the key press, or the Return key would not reach the
    // focused button.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // On the colour button, then in a text field: Enter is the save of the dialog.
    QPushButton* farbe = feld<QPushButton>(dialog, "rgbCurrent");
    farbe->setFocus();
    // Because the colour button is not autoDefault, Return on it does not click it. The key goes
    // to the dialog's default button, Speichern.
    EXPECT_FALSE(farbe->autoDefault());
    feld<QLineEdit>(dialog, "Firma")->setText("Kosmetikstudio Jürgens");
    bool farbwahl = false;
    // A colour dialog opened by mistake would block keyClick in its modal loop. The timer closes
    // it after 1.5 s and records that it appeared.
    QTimer::singleShot(1500, [&] { // a colour dialog that opened anyway is closed, not waited for
        if (QWidget* w = QApplication::activeModalWidget(); w && w != &dialog) {
            farbwahl = true;
            w->close();
        }
    });
    QTest::keyClick(farbe, Qt::Key_Return);
    EXPECT_FALSE(farbwahl);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(datei().Firma, "Kosmetikstudio Jürgens");
}

TEST_F(EinstellungenDialogTest, UnbekanntesFormularUndUnbekannteAusrichtungBleibenErhalten) {
    EINSTELLUNGEN e = EinstellungenStandard();
    e.RE_Formular = "Rechnungsformular9_9";
    // Sets a form name the combo does not list and an alignment value with no combo entry.
    e.LOGO_Ausrichtung = 1234;
    Einstellungen = e;
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);

    EinstellungenDialog dialog;
    dialog.show();
    // The combo shows the unknown name as its text instead of falling back to one of its entries.
    EXPECT_EQ(feld<QComboBox>(dialog, "RE_Formular")->currentText(), "Rechnungsformular9_9");
    klicken(dialog, "Speichern");
    EXPECT_EQ(datei().RE_Formular, "Rechnungsformular9_9");
    // Saving without touching either value keeps both exactly as they were read.
    EXPECT_EQ(datei().LOGO_Ausrichtung, 1234);
}

// Returns a combo's entries in order.
QStringList eintraege(QComboBox* c) {
    QStringList liste;
    for (int i = 0; i < c->count(); ++i)
        liste << c->itemText(i);
    return liste;
}

// A rate changed in the dialog must reach an open article page and cash book page without
// reopening them.
TEST_F(EinstellungenDialogTest, NeueMwStSaetzeErreichenOffeneFensterSofort) {
    Einstellungen = EinstellungenStandard();
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    DatenbankOeffnen();
    KassenbuchZuruecksetzen();
    // Article 1 uses 7.00, which is one of the standard rates before the change.
    ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblArtikel (ID_A,Nummer,Bezeichnung,MwSt) VALUES "
                                     "(1,'1001','Tagescreme','7.00');"),
              0);
    ArtikelSeite artikel;
    artikel.Laden();
    auto* artikelSatz = qobject_cast<QComboBox*>(artikel.Eingabe("MwSt"));
    ASSERT_NE(artikelSatz, nullptr);
    EXPECT_EQ(eintraege(artikelSatz), (QStringList{"19,00", "7,00", "0,00"}));
    EXPECT_EQ(artikelSatz->currentText(), "7,00");

    // A booking being entered in the cash book keeps what was typed.
    KassenbuchSeite kasse;
    kasse.Gezeigt();
    // Starts a new booking; its typed text must survive the rate update.
    kasse.Befehl(CMD_NEU);
    kasse.TextFeld()->setText("Wattepads");
    EXPECT_EQ(eintraege(kasse.MwStFeld()), (QStringList{"19,00", "7,00", "0,00"}));

    EinstellungenDialog dialog;
    dialog.show();
    // 10,7 replaces 7,00 as the second rate, and the currency is changed as well.
    feld<QLineEdit>(dialog, "MwSt2")->setText("10,7");
    feld<QLineEdit>(dialog, "Waehrung")->setText("€");
    klicken(dialog, "Speichern");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(meldungen.empty());

    // The shown article keeps its former rate until the user chooses another.
    EXPECT_EQ(eintraege(artikelSatz), (QStringList{"19,00", "10,70", "0,00", "7,00"}));
    EXPECT_EQ(artikelSatz->currentText(), "7,00");
    EXPECT_EQ(MyProg.Artikel.Changed, 0);
    // The cash book offers only the new rates, selects the first, keeps the typed text and shows
    // the balance in the new currency.
    EXPECT_EQ(eintraege(kasse.MwStFeld()), (QStringList{"19,00", "10,70", "0,00"}));
    EXPECT_EQ(kasse.MwStFeld()->currentText(), "19,00");
    EXPECT_EQ(kasse.TextFeld()->text(), "Wattepads");
    EXPECT_EQ(kasse.BestandAnzeige()->text(), "0,00 € ");
    // Clears the cash book state so it does not leak into later tests.
    KassenbuchZuruecksetzen();
}

// With LUMORA_BILDER set to a folder, the pages are saved there as pictures for a visual check.
TEST_F(EinstellungenDialogTest, SeitenAlsBilder) {
    const char* ordner = std::getenv("LUMORA_BILDER");
    if (!ordner)
        GTEST_SKIP() << "LUMORA_BILDER not set";
    EinstellungenDialog dialog;
    dialog.show();
    auto* seiten = dialog.findChild<QTabWidget*>();
    for (int i = 0; i < seiten->count(); ++i) {
        seiten->setCurrentIndex(i);
        // A short wait lets the newly selected page paint before grab captures it.
        QTest::qWait(20);
        // Pictures are numbered from 1, so the first page is saved as einstellungen_1.png.
        EXPECT_TRUE(dialog.grab().save(QStringLiteral("%1/einstellungen_%2.png").arg(ordner).arg(i + 1)));
    }
}

} // namespace
} // namespace lumora
