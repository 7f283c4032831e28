#include "articles/ui/artikelseite.h"

#include <sqlite3.h>

#include "articles/ui/lagerdialoge.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/oberflaeche.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>

using namespace lumora;

class ArtikelFenster : public test::Umgebung {
  protected:
    // The tax rates and the group 2 surcharges of 50, 40 and 30 percent are what the price checks
    // below compute with.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Einstellungen.MwSt1 = "19.00";
        Einstellungen.MwSt2 = "7.00";
        Einstellungen.MwSt3 = "0.00";
        Einstellungen.Nachkommastellen = "2";
        Einstellungen.KG2_VK1 = "50", Einstellungen.KG2_VK2 = "40", Einstellungen.KG2_VK3 = "30";
        seite = new ArtikelSeite;
        seite->resize(1400, 860);
        seite->show();
        seite->Laden();
    }
    void TearDown() override {
        delete seite;
        Umgebung::TearDown();
    }
    // Types like a user, umlauts included.
    void tippen(const char *feld, const QString &text) {
        QWidget *w = seite->Eingabe(feld);
        ASSERT_NE(w, nullptr) << feld;
        // Combo boxes are typed through their own line edit; a widget that is neither gives null
        // and stops the test at the next assertion.
        QLineEdit *e = qobject_cast<QComboBox *>(w) ? qobject_cast<QComboBox *>(w)->lineEdit()
                                                    : qobject_cast<QLineEdit *>(w);
        ASSERT_NE(e, nullptr) << feld;
        // Selecting all first makes the typed text replace the old value instead of being
        // appended.
        e->selectAll();
        for (QChar c : text) {
            // Each character goes as a key press carrying its text, so validators and the change
            // tracking driven by textEdited react as they do for real typing.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &druck);
        }
    }
    void waehlen(const char *feld, const QString &text) {
        auto *c = qobject_cast<QComboBox *>(seite->Eingabe(feld));
        ASSERT_NE(c, nullptr) << feld;
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << feld << " " << text.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted by hand to run the page's reaction, such as recalculating the prices.
        emit c->activated(i);
    }
    void ankreuzen(const char *feld, bool an) {
        qobject_cast<QCheckBox *>(seite->Eingabe(feld))->setChecked(an);
    }
    QString text(const char *feld) {
        QWidget *w = seite->Eingabe(feld);
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        return qobject_cast<QLineEdit *>(w)->text();
    }
    // Command 200 starts a new record and 202 stores it; the number returned is what
    // MyProg.Artikelnr holds after saving, used by the tests as the article's key.
    int neuerArtikel(const char *nummer, const char *bezeichnung, const char *gruppe, bool lager = false) {
        seite->Befehl(200);
        tippen("Nummer", QString::fromUtf8(nummer));
        tippen("Bezeichnung", QString::fromUtf8(bezeichnung));
        tippen("Gruppe", QString::fromUtf8(gruppe));
        tippen("EK", "10,00");
        tippen("VK1", "19,90");
        tippen("Einheit", "St");
        ankreuzen("Lagerartikel", lager);
        seite->Befehl(202);
        return AtoI(MyProg.Artikelnr);
    }
    ArtikelSeite *seite = nullptr;
};

TEST_F(ArtikelFenster, NeuSpeichernNavigierenAbbrechenLoeschen) {
    EXPECT_FALSE(seite->Eingabe("Bezeichnung")->isEnabled());
    neuerArtikel("100", "Gesichtscreme 'Rose'", "Pflege");
    neuerArtikel("200", "Nagellack", "Nägel");
    neuerArtikel("300", "Massage 30 min", "Behandlung");
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(seite->Alle().Zeilen(), 3);
    // The apostrophes typed in the name come back in the list as acute accents.
    EXPECT_EQ(seite->Alle().Zelle(0, 5), "Gesichtscreme ´Rose´");
    EXPECT_EQ(seite->Alle().Zelle(2, 8), "19,90");
    EXPECT_EQ(text("Nummer"), "300");
    // 19,90 net plus 19 percent is 23,681, shown rounded as 23,68.
    EXPECT_EQ(seite->BruttoAnzeige(1)->text(), "Brutto: 23,68");

    // Going by the numbers shown, command 207 moves to the first article, 209 to the next and 210
    // to the last.
    seite->Befehl(207);
    EXPECT_EQ(text("Nummer"), "100");
    seite->Befehl(209);
    EXPECT_EQ(text("Nummer"), "200");
    seite->Befehl(210);
    EXPECT_EQ(text("Nummer"), "300");

    // An edit makes the record changed and locks the lists until save or cancel.
    tippen("Info", "neu");
    EXPECT_EQ(MyProg.Artikel.Changed, 1);
    EXPECT_FALSE(seite->ListenTabs()->isEnabled());
    // While the record is changed, moving to the first article is refused and 300 stays shown.
    seite->Befehl(207);
    EXPECT_EQ(text("Nummer"), "300");
    // Command 204 discards the edit: the change flag clears and Info returns to empty.
    seite->Befehl(204);
    EXPECT_EQ(MyProg.Artikel.Changed, 0);
    EXPECT_EQ(text("Info"), "");

    // Duplicate: a new article with the values, saved under the same number after the question.
    seite->Knopf("Duplizieren")->click();
    EXPECT_EQ(MyProg.Artikel.New, 1);
    EXPECT_EQ(text("Bezeichnung"), "Massage 30 min");
    // Answers the question about saving under an existing number; the copy is then stored beside
    // the original, making four rows.
    Antworten({6});
    seite->Befehl(202);
    EXPECT_EQ(seite->Alle().Zeilen(), 4);

    // Answer for the delete question, whose text becomes the last message.
    Antworten({6});
    seite->Befehl(206);
    EXPECT_EQ(seite->Alle().Zeilen(), 3);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie den Artikel wirklich löschen?");
    // After the copy is deleted, the remaining article with number 300 is shown.
    EXPECT_EQ(text("Nummer"), "300");
}

TEST_F(ArtikelFenster, KalkulationsgruppeBerechnetVerkaufspreise) {
    seite->Befehl(200);
    // EK 10,00 with the group 2 surcharges: 50 percent gives VK1 15,00 and 30 percent gives VK3
    // 13,00.
    tippen("EK", "10,00");
    waehlen("Kalk_Gruppe", "Kalkulationsgruppe 2");
    EXPECT_EQ(text("VK1"), "15,00");
    EXPECT_EQ(text("VK3"), "13,00");
    // Gross pricing adds 19 percent: 15,00 becomes 17,85 and 14,00 becomes 16,66.
    waehlen("VK_MwSt", QString::fromUtf8("Inkl. MwSt. (Brutto)"));
    EXPECT_EQ(text("VK1"), "17,85");
    EXPECT_EQ(text("VK2"), "16,66");
    EXPECT_EQ(seite->BruttoAnzeige(2)->text(), "Brutto: 16,66");
    // Kinds without prices lock the price and stock inputs.
    waehlen("Art", "Text");
    EXPECT_FALSE(seite->Eingabe("VK1")->isEnabled());
    EXPECT_FALSE(seite->Eingabe("Lagerartikel")->isEnabled());
    // The promotion dates follow their check box.
    waehlen("Art", "Material");
    EXPECT_FALSE(seite->Eingabe("A_Vom")->isEnabled());
    ankreuzen("A_Aktiviert", true);
    EXPECT_TRUE(seite->Eingabe("A_Vom")->isEnabled());
}

TEST_F(ArtikelFenster, LagerknoepfeNurFuerLagerartikel) {
    // Held only to show that the button stays off for an article saved without stock.
    const int ohne = neuerArtikel("1", "Massage", "Behandlung");
    EXPECT_FALSE(seite->Knopf("Zugang")->isEnabled());
    const int lager = neuerArtikel("2", "Creme", "Pflege", true);
    EXPECT_TRUE(seite->Knopf("Zugang")->isEnabled());
    EXPECT_TRUE(seite->Knopf("Lager")->isEnabled());

    std::string titel;
    // Replaces the modal movement dialog: builds it, checks its defaults, changes the amount and
    // the delivery note and hands the form back; returning true books it.
    seite->bewegungEingeben = [&](const std::string &art, LagerBewegungForm &form) {
        LagerbewegungDialog dlg(art, form);
        titel = dlg.windowTitle().toStdString();
        EXPECT_EQ(dlg.Eingabe("Menge")->text(), "1,00");
        // The price starts at the article's EK of 10,00.
        EXPECT_EQ(dlg.Eingabe("Preis")->text(), "10,00");
        dlg.Eingabe("Menge")->setText("12,5");
        dlg.Eingabe("LieferschNr")->setText("LS-'7'");
        form = dlg.Form();
        return true;
    };
    seite->Knopf("Zugang")->click();
    EXPECT_EQ(titel, "Artikelzugang eingeben");
    EXPECT_EQ(text("Bestand"), "12,50");
    // The same hook books 12,5 out again, so the stock returns to 0,00 and the list's column 6
    // follows.
    seite->Knopf("Abgang")->click();
    EXPECT_EQ(titel, "Artikelabgang eingeben");
    EXPECT_EQ(text("Bestand"), "0,00");
    const int zeile = seite->Alle().ZeileZuSchluessel(std::to_string(lager));
    EXPECT_EQ(seite->Alle().Zelle(zeile, 6), "0,00");

    // The movement window: the two manual rows; a document row can not be deleted.
    test::Sql("INSERT INTO tblLager (ID_R,ID_A,Menge,Preis,Vorgangsart,Datum) VALUES ('5','" +
                               std::to_string(lager) + "','1.00','19.90','Rechnung','06.03.2015');");
    LagerbewegungenFenster fenster(lager);
    ASSERT_EQ(fenster.Liste().Zeilen(), 3);
    // Unlike article names, the delivery note keeps its apostrophes.
    EXPECT_EQ(fenster.Liste().Zelle(0, 7), "LS-'7'");
    fenster.Liste().AuswahlSetzen(2);
    // The invoice row is the third; its delete button is off, and calling delete anyway only
    // brings the refusal message.
    EXPECT_FALSE(fenster.LoeschenKnopf()->isEnabled());
    fenster.Loeschen();
    EXPECT_EQ(meldungen.back().text, "Sie können nur die manuell eingegebenenen Lagerbewegungen löschen.");
    fenster.Liste().AuswahlSetzen(0);
    EXPECT_TRUE(fenster.LoeschenKnopf()->isEnabled());
    // Changing stays off until an input is edited.
    EXPECT_FALSE(fenster.AendernKnopf()->isEnabled());
    EXPECT_EQ(fenster.Eingabe("Menge")->text(), "12,50");
    fenster.Eingabe("Menge")->setText("10");
    // setText does not emit textEdited, so the signal is sent by hand to turn the change button
    // on.
    emit fenster.Eingabe("Menge")->textEdited("10");
    EXPECT_TRUE(fenster.AendernKnopf()->isEnabled());
    fenster.Aendern();
    EXPECT_EQ(fenster.Liste().Zelle(0, 4), "10,00");
    // Answer for the delete question of the first manual row.
    Antworten({6});
    fenster.Loeschen();
    EXPECT_EQ(fenster.Liste().Zeilen(), 2);
    (void)ohne;
}

namespace {
// Types into a line edit like a user: each character is a key press, so the input's validator
// sees it.
void eintippen(QLineEdit *e, const QString &text) {
    e->setFocus();
    e->selectAll();
    for (QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &druck);
    }
}
// Returns the first field of the first result row, or "<keine>" when there is none.
std::string wert(const std::string &sql) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
}
// Finds the booking button by its shown text, mnemonic included; null if no button carries that
// text.
QPushButton *buchenKnopf(QDialog &dlg) {
    for (auto *k : dlg.findChildren<QPushButton *>())
        if (k->text() == QStringLiteral("B&uchen"))
            return k;
    return nullptr;
}
} // namespace

TEST_F(ArtikelFenster, UnmoeglichesDatumImLagerdialogWirdNichtGebucht) {
    const int lager = neuerArtikel("2", "Creme", "Pflege", true);
    // Stock before any booking, to show later that the corrected date did book.
    const std::string bestand = wert("SELECT Bestand FROM tblArtikel");
    int dialoge = 0;
    seite->bewegungEingeben = [&](const std::string &art, LagerBewegungForm &form) {
        ++dialoge;
        LagerbewegungDialog dlg(art, form);
        // Shown so that isVisible tells whether a refused booking kept the dialog open.
        dlg.show();
        auto *datum = qobject_cast<DatumEingabe *>(dlg.Eingabe("Datum"));
        EXPECT_NE(datum, nullptr) << "the dialog's date is the shared date input";
        if (!datum)
            return false;
        // Letters do not get in at all.
        eintippen(datum, "heute");
        // The letters are rejected, so the default date stays.
        EXPECT_EQ(datum->text(), "05.03.2015");
        // Each is well formed but missing from the calendar: day 32 with month 13, 29 February in
        // a year that is not a leap year, and 31 April.
        for (const char *falsch : {"32.13.2025", "29.02.2025", "31.04.2026"}) {
            meldungen.clear();
            eintippen(datum, QString::fromLatin1(falsch));
            // The input takes the digits and dots, so the date is checked on booking, not on
            // typing.
            EXPECT_EQ(datum->text(), falsch);
            EXPECT_FALSE(datum->Gueltig());
            EXPECT_TRUE(datum->toolTip().contains(QStringLiteral("gibt es nicht"))) << falsch;
            buchenKnopf(dlg)->click();
            EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open for a correction";
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(meldungen.size(), 1u);
            if (!meldungen.empty()) {
                EXPECT_EQ(meldungen[0].text,
                          "Das Datum \"" + std::string(falsch) +
                              "\" im Feld \"Datum\" gibt es nicht.\nBitte geben Sie ein "
                              "Datum in der Form TT.MM.JJJJ ein, das es im Kalender gibt.");
            }
            // Nothing is written for any refused date.
            EXPECT_EQ(wert("SELECT COUNT(*) FROM tblLager"), "0");
        }
        // Corrected, short form: it books, written out.
        meldungen.clear();
        // Day and month without leading zeros are accepted and later written out in full.
        eintippen(datum, "1.3.2015");
        EXPECT_TRUE(datum->Gueltig());
        buchenKnopf(dlg)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(meldungen.empty());
        form = dlg.Form();
        return true;
    };
    seite->Knopf("Zugang")->click();
    EXPECT_EQ(dialoge, 1);
    // Stored as 01.03.2015 with the sort key 20150301, year, month and day.
    EXPECT_EQ(wert("SELECT Datum||'|'||Sort_Datum FROM tblLager"), "01.03.2015|20150301");
    EXPECT_NE(wert("SELECT Bestand FROM tblArtikel"), bestand);

    // The movement list's date is the same input; an impossible date is not written.
    LagerbewegungenFenster fenster(lager);
    fenster.show();
    // The first row is the movement booked above.
    fenster.Liste().AuswahlSetzen(0);
    auto *datum = qobject_cast<DatumEingabe *>(fenster.Eingabe("Datum"));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->text(), "01.03.2015");
    meldungen.clear();
    eintippen(datum, "32.13.2025");
    // The typed impossible date counts as an edit, so the change button is on.
    EXPECT_TRUE(fenster.AendernKnopf()->isEnabled());
    fenster.Aendern();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("\"32.13.2025\""), std::string::npos);
    EXPECT_EQ(wert("SELECT Datum||'|'||Sort_Datum FROM tblLager"), "01.03.2015|20150301");
    EXPECT_EQ(datum->text(), "32.13.2025") << "the entry stays for a correction";
    // Clears the shared movement status so the next test starts without it.
    MyProg.Lagerbewegung = tagSTATUS{};
}

TEST_F(ArtikelFenster, DatumAusDemKalender) {
    LagerbewegungDialog dlg("Zugang", LagerBewegungNeu(ArtikelForm{}));
    dlg.show();
    auto *datum = qobject_cast<DatumEingabe *>(dlg.Eingabe("Datum"));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->text(), "05.03.2015");
    int bearbeitet = 0;
    QObject::connect(datum, &QLineEdit::textEdited, [&] { ++bearbeitet; });
    // F4 opens the calendar on the shown date; a click on a day takes it and closes it.
    datum->setFocus();
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(datum, &f4);
    QCalendarWidget *kalender = datum->Kalender();
    ASSERT_NE(kalender, nullptr);
    EXPECT_EQ(kalender->selectedDate(), QDate(2015, 3, 5));
    // Emitting clicked stands in for a mouse click on a day.
    emit kalender->clicked(QDate(2015, 2, 28));
    EXPECT_EQ(datum->text(), "28.02.2015");
    EXPECT_EQ(bearbeitet, 1) << "a picked day counts as the user's edit";
    EXPECT_EQ(datum->Kalender(), nullptr);
    // An impossible typed date opens the calendar on today.
    eintippen(datum, "31.02.2015");
    // 31 February does not exist, so the calendar opens on 05.03.2015 instead of the typed value.
    datum->KalenderOeffnen();
    ASSERT_NE(datum->Kalender(), nullptr);
    EXPECT_EQ(datum->Kalender()->selectedDate(), QDate(2015, 3, 5));
    datum->Kalender()->hide();
    MyProg.Lagerbewegung = tagSTATUS{};
}

// With LUMORA_BILDER set (run under xvfb-run on a real screen), the stock dialog refusing an
// impossible date is saved as a picture of the screen, message box included.
TEST_F(ArtikelFenster, BildschirmfotoUnmoeglichesDatum) {
    const char *ordner = std::getenv("LUMORA_BILDER");
    if (!ordner)
        GTEST_SKIP() << "LUMORA_BILDER not set";
    LagerbewegungDialog dlg("Zugang", LagerBewegungNeu(ArtikelForm{}));
    dlg.move(40, 40);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Replaces the message hook: records the message, then queues a grab 300 ms ahead, because
    // QtMeldung blocks in its own loop until the box closes; the timer fires inside that loop,
    // saves the whole screen and accepts the box.
    Hooks().meldung = [&](const std::string &text, int art) {
        meldungen.push_back({text, art, MeldungsDatensatz()});
        QTimer::singleShot(300, [ordner] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QStringLiteral("%1/lagerdialog_unmoegliches_datum.png").arg(QString::fromUtf8(ordner)));
                box->accept();
            }
        });
        return QtMeldung(&dlg, U(text), art);
    };
    eintippen(dlg.Eingabe("Datum"), "32.13.2025");
    buchenKnopf(dlg)->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    MyProg.Lagerbewegung = tagSTATUS{};
}

TEST_F(ArtikelFenster, BaumFiltertNachArtUndGruppe) {
    neuerArtikel("1", "Creme", "Pflege");
    neuerArtikel("2", "Serum", "Pflege");
    neuerArtikel("3", "Lack", "Nägel");
    QTreeWidget *baum = seite->Baum();
    ASSERT_EQ(baum->topLevelItemCount(), 2);
    EXPECT_EQ(baum->topLevelItem(0)->text(0), "ART");
    // The kind node has four children here.
    EXPECT_EQ(baum->topLevelItem(0)->childCount(), 4);
    QTreeWidgetItem *gruppen = baum->topLevelItem(1);
    EXPECT_EQ(gruppen->text(0), "GRUPPEN");
    ASSERT_EQ(gruppen->childCount(), 2);
    // Groups are sorted: Nägel comes before Pflege.
    EXPECT_EQ(gruppen->child(0)->text(0), QString::fromUtf8("Nägel"));
    baum->setCurrentItem(gruppen->child(1));
    EXPECT_EQ(seite->Gruppiert().Zeilen(), 2);
    // The first kind holds all three articles.
    baum->setCurrentItem(baum->topLevelItem(0)->child(0));
    EXPECT_EQ(seite->Gruppiert().Zeilen(), 3);
    // A row of the filtered list loads its article.
    seite->Gruppiert().AuswahlSetzen(2);
    EXPECT_EQ(text("Bezeichnung"), "Lack");
}

TEST_F(ArtikelFenster, LieferantWaehlenUndEntfernen) {
    // A supplier with ID_K 7 and the number '001'.
    test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (7,'Lieferant','001','Beauty Großhandel');");
    neuerArtikel("1", "Creme", "Pflege");
    EXPECT_FALSE(seite->Knopf("LieferantEntfernen")->isEnabled());
    seite->lieferantWaehlen = [](ArtikelForm &form) {
        LieferantDialog dlg(form);
        dlg.Uebernehmen(); // nothing marked: the core refuses
        dlg.Liste().AuswahlSetzen(0);
        dlg.Uebernehmen();
        return dlg.result() == QDialog::Accepted;
    };
    seite->Knopf("LieferantWaehlen")->click();
    EXPECT_EQ(meldungen.at(0).text, "Bitte markieren Sie zuerst einen Lieferanten in der Liste!");
    // The field shows ID_K padded to 007, not the number 001, followed by the firm.
    EXPECT_EQ(text("Lieferant"), QString::fromUtf8("007 - Beauty Großhandel"));
    EXPECT_EQ(MyProg.Artikel.Changed, 1);
    // The choice is saved before the removal, whose question is answered next.
    seite->Befehl(202);
    Antworten({6});
    seite->Knopf("LieferantEntfernen")->click();
    EXPECT_EQ(text("Lieferant"), "");
}

TEST_F(ArtikelFenster, BildschirmfotoMitDaten) {
    const char *daten[][3] = {{"PF-100", "Gesichtscreme Rose 50 ml", "Pflege"},
                              {"PF-110", "Hyaluron-Serum 30 ml", "Pflege"},
                              {"NA-200", "Nagellack Kirschrot", "Nägel"},
                              {"MU-300", "Lippenstift Nude", "Make-up"},
                              {"BH-010", "Gesichtsbehandlung Klassik", "Behandlung"}};
    for (auto &d : daten)
        neuerArtikel(d[0], d[1], d[2], std::string(d[2]) != "Behandlung");
    seite->Befehl(207);
    QApplication::processEvents();
    seite->grab().save("/tmp/artikelfenster.png");
    LagerbewegungDialog dlg("Zugang", LagerBewegungNeu(ArtikelForm{}));
    dlg.show();
    QApplication::processEvents();
    dlg.grab().save("/tmp/lagerbewegung.png");
    MyProg.Lagerbewegung = tagSTATUS{};
    EXPECT_EQ(seite->Alle().Zeilen(), 5);
}

TEST_F(ArtikelFenster, FuenfzigtausendArtikelOhneSpuerbarePause) {
    {
        // One transaction for all rows; the statement is bound, stepped and reset for each row
        // instead of being prepared anew.
        Transaktion t(dBase);
        Anweisung a(dBase,
                    "INSERT INTO tblArtikel (Nummer,Gruppe,Art,Bezeichnung,Bestand,Verkauft,VK1,EK) VALUES "
                    "(?,?,'Material',?,'1.00','0.00','9.90','4.00');");
        static const char *const gruppen[] = {"Pflege", "Nägel", "Make-up", "Parfum", "Haare"};
        for (int i = 1; i <= 50000; ++i) {
            // i % 5 spreads the rows evenly, 10000 in each of the five groups.
            a.Binde(1, std::to_string(i)).Binde(2, gruppen[i % 5]).Binde(3, "Artikel " + std::to_string(i));
            EXPECT_EQ(a.Schritt(), SQLITE_DONE);
            a.Zuruecksetzen();
        }
        EXPECT_EQ(t.Commit(), SQLITE_OK);
    }
    QElapsedTimer uhr;
    uhr.start();
    seite->Laden();
    QApplication::processEvents();
    // restart returns the load time and starts timing the filter.
    const qint64 laden = uhr.restart();
    QTreeWidget *baum = seite->Baum();
    // The first group node, which holds a fifth of the rows.
    baum->setCurrentItem(baum->topLevelItem(1)->child(0));
    QApplication::processEvents();
    const qint64 filtern = uhr.elapsed();
    EXPECT_EQ(seite->Alle().Zeilen(), 50000);
    EXPECT_EQ(seite->Gruppiert().Zeilen(), 10000);
    // Generous bounds for a loaded machine; the benchmark records the real figures.
    EXPECT_LT(laden, 3000);
    EXPECT_LT(filtern, 1500);
    RecordProperty("LadenMs", static_cast<int>(laden));
    RecordProperty("FilternMs", static_cast<int>(filtern));
}
