// The search dialog bound to the core: restored inputs, the connector switch, search, count and
// taking the chosen row.
#include "search/ui/kundensuche.h"

#include "data/datenbank.h"
#include "base/ui/listenmodell.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace lumora {
namespace {

// FindenLaden runs before any dialog is built, because the dialog opens with the remembered
// inputs. Two of the three customers contain "Müller" in Firma, one at the start and one inside
// the value.
class SuchDialogTest : public test::Umgebung {
  protected:
    void SetUp() override {
        test::Umgebung::SetUp();
        DatenbankOeffnen();
        FindenLaden();
        ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblKunde (ID_K,Nummer,Firma,FirmaZusatz,Ort) VALUES "
                                         "(7,'00007','Müller','Anna','Köln'),(8,'00008','Meier','','Bonn'),"
                                         "(9,'00009','Kosmetik Müller','','Berlin');"),
                  0);
    }
};

TEST_F(SuchDialogTest, KundensucheOeffnetMitDenGemerktenFeldern) {
    SuchDialog dialog(SuchFamilie::Kunde);
    EXPECT_EQ(dialog.windowTitle(), "Kundensuche");
    EXPECT_EQ(dialog.feld1()->currentText(), "Firma/Name");
    EXPECT_EQ(dialog.feld2()->currentText(), "Nummer");
    EXPECT_EQ(dialog.feld1()->count(), 16);
    // The connector entry of two spaces means no second condition. While it is selected, the
    // second field and term stay disabled.
    EXPECT_EQ(dialog.verknuepfung()->currentText(), "  ");
    EXPECT_FALSE(dialog.feld2()->isEnabled());
    EXPECT_FALSE(dialog.begriff2()->isEnabled());
    // "Gehe zu" stays disabled until a hit row is selected.
    EXPECT_FALSE(dialog.geheZuKnopf()->isEnabled());

    // Choosing OR enables the second field and term at once; going back to the blank entry
    // disables them again.
    dialog.verknuepfung()->setCurrentText("OR");
    EXPECT_TRUE(dialog.feld2()->isEnabled());
    EXPECT_TRUE(dialog.begriff2()->isEnabled());
    dialog.verknuepfung()->setCurrentText("  ");
    EXPECT_FALSE(dialog.begriff2()->isEnabled());
}

TEST_F(SuchDialogTest, SuchenZeigtTrefferUndGeheZuNimmtDieAuswahl) {
    SuchDialog dialog(SuchFamilie::Kunde);
    dialog.show();
    // Lowercase "mül" finds rows 7 and 9, "Müller" and "Kosmetik Müller". So the match ignores
    // case, including the umlaut, and also hits inside a value.
    dialog.begriff1()->setText(QStringLiteral("mül"));
    // Return in the first term field starts the search, which needs the shown dialog to receive
    // the key.
    QTest::keyClick(dialog.begriff1(), Qt::Key_Return);
    EXPECT_EQ(dialog.trefferAnzeige()->text(), "2 Datensätze wurden gefunden!");
    ASSERT_EQ(dialog.ergebnis().Zeilen(), 2);
    EXPECT_EQ(dialog.ergebnisListe()->model()->headerData(3, Qt::Horizontal).toString(), "Name1 / Name2");
    // The term typed is written back into the shared finden record, which is what FindenLaden
    // restores.
    EXPECT_EQ(finden.Kd_Begriff1, "mül");

    // A click on a row enables "&Gehe zu", which closes the dialog with the row's key.
    dialog.ergebnisListe()->selectRow(1);
    ASSERT_TRUE(dialog.geheZuKnopf()->isEnabled());
    QTest::mouseClick(dialog.geheZuKnopf(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Row 1 yields id 9, so customer 7 is listed first among the two hits.
    EXPECT_EQ(dialog.Treffer().id, 9);
}

TEST_F(SuchDialogTest, OhneTrefferEinzahl) {
    SuchDialog dialog(SuchFamilie::Kunde);
    dialog.begriff1()->setText("O'Hara");
    dialog.Suchen();
    // Zero hits use the singular wording, while two hits read "2 Datensätze wurden gefunden!".
    EXPECT_EQ(dialog.trefferAnzeige()->text(), "0 Datensatz wurde gefunden!");
    EXPECT_FALSE(dialog.geheZuKnopf()->isEnabled());
    // GeheZu with no selection leaves Treffer().id at 0. It raises no message, and neither does
    // the apostrophe in the term.
    dialog.GeheZu();
    EXPECT_EQ(dialog.Treffer().id, 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(SuchDialogTest, FamilienKonfiguration) {
    ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblBehandlung (ID_B,Kuerzel,Bezeichnung,Dauer) VALUES "
                                     "(3,'GB','Gesichtsbehandlung','60'),(4,'MP','Maniküre','30');"),
              0);
    // SuchDialogArt changes the choose button's caption. With bleibtOffen set, each choice emits
    // Gewaehlt and the dialog stays visible.
    SuchDialogArt art;
    art.knopf = "&Übernehmen";
    art.bleibtOffen = true;
    SuchDialog dialog(SuchFamilie::Behandlung, nullptr, art);
    EXPECT_EQ(dialog.windowTitle(), "Behandlungsssuche");
    EXPECT_EQ(dialog.geheZuKnopf()->text(), "&Übernehmen");
    QSignalSpy gewaehlt(&dialog, &SuchDialog::Gewaehlt);
    dialog.show();
    // No term is typed, and Suchen lists both inserted treatments.
    dialog.Suchen();
    ASSERT_EQ(dialog.ergebnis().Zeilen(), 2);
    for (int zeile : {0, 1}) {
        dialog.ergebnisListe()->selectRow(zeile);
        dialog.GeheZu();
    }
    EXPECT_EQ(gewaehlt.count(), 2);
    EXPECT_TRUE(dialog.isVisible());

    SuchDialog aw(SuchFamilie::ArtikelAW);
    EXPECT_EQ(aw.windowTitle(), "Artikelsuche");
    // The ArtikelAW family hides the connector and the second term instead of disabling them.
    EXPECT_TRUE(aw.verknuepfung()->isHidden());
    EXPECT_TRUE(aw.begriff2()->isHidden());
}

TEST_F(SuchDialogTest, ArtikelsucheMitDerTastaturDeutscheFeldnamen) {
    ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblArtikel (ID_A,Nummer,Bezeichnung,Bestand,VK1) VALUES "
                                     "(4,'PF-100','Gesichtscreme Rose','12.50','25.13'),"
                                     "(5,'PF-110','Handcreme Rose','3','8.9');"),
              0);
    SuchDialog dialog(SuchFamilie::Artikel);
    QStringList felder;
    for (int i = 0; i < dialog.feld1()->count(); ++i)
        felder << dialog.feld1()->itemText(i);
    // The field box shows German labels such as "EAN-Nr." and "Lagerort" in a fixed order, and it
    // preselects Bezeichnung rather than the first entry.
    EXPECT_EQ(felder, (QStringList{"Nummer", "Bezeichnung", "Gruppe", "EAN-Nr.", "Art", "Info", "Hersteller",
                                   "Lieferant", "Lager-Nr.", "Lagerort", "Bestell-Nr."}));
    EXPECT_EQ(dialog.feld1()->currentText(), "Bezeichnung");
    QSignalSpy gewaehlt(&dialog, &SuchDialog::Gewaehlt);
    dialog.show();
    // Keyboard focus moves only in an active window, and the focusWidget check below depends on
    // that. So the test waits until activation has taken effect.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Term, Enter: the first hit is selected; Down goes into the hits, Down to the next, Enter takes it.
    QTest::keyClicks(dialog.begriff1(), "rose");
    QTest::keyClick(dialog.begriff1(), Qt::Key_Return);
    ASSERT_EQ(dialog.ergebnis().Zeilen(), 2);
    EXPECT_EQ(dialog.ergebnis().Auswahl(), 0);
    // Stock and price as everywhere: two decimals and the comma.
    EXPECT_EQ(dialog.ergebnis().Zeile(0), (std::vector<std::string>{"4", "4", "PF-100", "Gesichtscreme Rose", "12,50",
                                                                    "25,13", "", ""}));
    EXPECT_EQ(dialog.ergebnis().Zelle(1, 4), "3,00");
    EXPECT_EQ(dialog.ergebnis().Zelle(1, 5), "8,90");
    EXPECT_TRUE(dialog.geheZuKnopf()->isEnabled());
    // Down in the term field moves focus into the hit list. The next Down moves from row 0 (id 4)
    // to row 1 (id 5), and Return takes that row, emitting Gewaehlt once and accepting.
    QTest::keyClick(dialog.begriff1(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), dialog.ergebnisListe());
    QTest::keyClick(dialog.ergebnisListe(), Qt::Key_Down);
    QTest::keyClick(dialog.ergebnisListe(), Qt::Key_Return);
    ASSERT_EQ(gewaehlt.count(), 1);
    EXPECT_EQ(dialog.Treffer().id, 5);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace lumora
