// The article file from a supplier's file as the user works it: "Artikel importieren" and "All&e
// Artikelpreise aktuallisieren" from the Extras menu, and the settings' "Artikelpreise
// aktualisieren"; afterwards the article window shows the new prices without a new start.
#include "articles/ui/artikelimportdialog.h"

#include "app/module.h"
#include "articles/ui/artikelseite.h"
#include "base/befehle.h"
#include "base/ui/listenmodell.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "settings/ui/einstellungendialog.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

using namespace lumora;

namespace {

// Fixture with a full main window whose modules are created and rights applied, so menu commands
// reach the import dialog the same way the running program does.
class ArtikelImportFenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        InitApplication();
        fenster = std::make_unique<HauptFenster>();
        ModuleAnlegen(*fenster);
        fenster->RechteAnwenden();
        fenster->ErsteSeiteZeigen();
    }
    void TearDown() override {
        // The import hook captures the test's locals by reference; clearing it before the window
        // goes keeps a later command from calling into a finished test.
        ImportDialogAusfuehren() = {};
        fenster.reset();
        Umgebung::TearDown();
    }
    // Picks a column letter in a mapping combo box by its text; findText gives -1 for a letter
    // that is not listed, which clears the choice instead of failing here.
    static void waehlen(QWidget& d, const char* feld, const QString& spalte) {
        auto* wahl = d.findChild<QComboBox*>(QString::fromUtf8(feld));
        ASSERT_NE(wahl, nullptr) << feld;
        wahl->setCurrentIndex(wahl->findText(spalte));
    }
    static void klicken(QWidget& d, const char* name) {
        auto* knopf = d.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(knopf, nullptr) << name;
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    // Written relative to the working directory, while pfad() builds the name from verzeichnis, so
    // both must name the same file for the open button to find it; binary mode keeps the line ends
    // as written.
    void datei(const std::string& text) { std::ofstream("lieferant.csv", std::ios::binary) << text; }
    QString pfad() const { return QString::fromStdString((verzeichnis / "lieferant.csv").string()); }
    // Switching to the article module first makes the page exist before it is looked up; the cast
    // yields null if the area holds another widget type.
    ArtikelSeite* artikelSeite() {
        fenster->Befehl(CMD_ARTIKEL);
        return qobject_cast<ArtikelSeite*>(fenster->Seite(Bereich::Artikel));
    }
    // The VK1 the article list shows for an article number.
    static std::string listenVk1(ListGrid& liste, const std::string& nummer) {
        // Columns are found by their heading text, so the helper keeps working if the list
        // reorders its columns.
        int vk1 = -1, nr = -1;
        for (int s = 0; s < liste.Spalten(); ++s) {
            if (liste.Kopf(s) == "VK1")
                vk1 = s;
            if (liste.Kopf(s) == "Art.-Nr.")
                nr = s;
        }
        for (int z = 0; z < liste.Zeilen(); ++z)
            if (liste.Zelle(z, nr) == nummer)
                return std::string(liste.Zelle(z, vk1));
        return "<keine>";
    }
    // Returns the first field of the query's first row as text, or "<keine>" when the query yields
    // no row.
    std::string wert(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    std::unique_ptr<HauptFenster> fenster;
};

TEST_F(ArtikelImportFenster, ArtikelUndPreiseAusDerHerstellerDatei) {
    ArtikelSeite* seite = artikelSeite();
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->Alle().Zeilen(), 0);

    // The heading has three fields but each data row has a fourth, the order number (B-77, B-88)
    // that the price update matches on later.
    datei("Art.-Nr.|Bezeichnung|Preis\n"
          "GC-50|Gesichtscreme 50 ml|12,50|B-77\n"
          "SR-30|Serum 30 ml|24,90|B-88\n");
    int gezeigt = 0;
    ImportDialogAusfuehren() = [&](ImportDialog& d) {
        ++gezeigt;
        EXPECT_EQ(d.windowTitle(), "Artikeldatenbank importieren");
        EXPECT_EQ(d.findChild<QPushButton*>("Oeffnen")->text(), "Hersteller-Datei &öffnen");
        // Replaces the file chooser so opening reads the written file without a native dialog.
        d.dateiWaehlen = [this](QWidget*) { return pfad(); };
        klicken(d, "Oeffnen");
        // Three rows, because the heading line is read as data too.
        EXPECT_EQ(d.Liste().Zeilen(), 3);
        // The heading line goes too unless it is left out: the user imports the rows one by one.
        waehlen(d, "Artikelnummer", "A");
        waehlen(d, "Bezeichnung", "B");
        waehlen(d, "VK1-Preis", "C");
        waehlen(d, "Bestellnummer", "D");
        // Rows 1 and 2 are the two articles; row 0, the heading, is never imported.
        for (int z : {1, 2}) {
            d.Ansicht()->selectRow(z);
            klicken(d, "EinzelImportieren");
        }
        // Rejecting only closes the dialog; the rows already imported stay in the database.
        d.reject();
    };
    fenster->Befehl(CMD_ARTIKEL_IMPORT);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(meldungen.back().text, "Die Daten wurden in die Datenbank gespeichert.");
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblArtikel;"), "2");
    // The page, loaded before the import, already shows the new article, its price written with a
    // comma.
    EXPECT_EQ(listenVk1(seite->Alle(), "GC-50"), "12,50");

    // Semicolon-separated this time, in the order order number, VK1, EK; the B-88 line carries
    // zeros.
    datei("B-77;13,90;6,10\nB-88;0,00;0,00\n");
    ImportDialogAusfuehren() = [&](ImportDialog& d) {
        ++gezeigt;
        EXPECT_EQ(d.windowTitle(), "Alle Artikelpreise aktuallisieren");
        d.dateiWaehlen = [this](QWidget*) { return pfad(); };
        klicken(d, "Oeffnen");
        // Clicking before any column is chosen brings the message about the order number column
        // and leaves the dialog open.
        klicken(d, "Aktualisieren"); // no columns yet
        EXPECT_EQ(meldungen.back().text,
                  "Bitte geben Sie die Spalte ein, in der sich die Bestellnummer der Artikel befinden!");
        waehlen(d, "Bestellnummer", "A");
        waehlen(d, "VK1-Preis", "B");
        waehlen(d, "EK-Netto", "C");
        klicken(d, "Aktualisieren");
        // A successful update closes the dialog by itself.
        EXPECT_FALSE(d.isVisible());
    };
    fenster->Befehl(CMD_PREISE_AKTUALISIEREN);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(meldungen.back().text, "Alle Ihre Artikelpreise konnten aktuallisiert werden.");
    // B-77 matches GC-50: VK1 takes 13,90 and EK 6,10, stored with points, while VK2 holds 12.50.
    EXPECT_EQ(wert("SELECT EK||' '||VK1||' '||VK2 FROM tblArtikel WHERE Nummer=='GC-50';"), "6.10 13.90 12.50");
    // For B-88 the zero VK1 in the file leaves SR-30's 24.90 in place.
    EXPECT_EQ(wert("SELECT EK||' '||VK1 FROM tblArtikel WHERE Nummer=='SR-30';"), "0.00 24.90");
    EXPECT_EQ(listenVk1(seite->Alle(), "GC-50"), "13,90");
}

// The settings' article page: the surcharges typed there are saved and the group's prices
// recalculated from the purchase prices.
TEST_F(ArtikelImportFenster, EinstellungenBerechnenDieGruppeNeu) {
    // K2 and K1 both start at EK 10.00 and VK 1.00 net and differ only in their calculation group,
    // so only the chosen group's article may change.
    ArtikelSeite* seite = artikelSeite();
    test::Sql("INSERT INTO tblArtikel (Nummer,EK,VK1,VK2,VK3,MwSt,VK_MwSt,Kalk_Gruppe) VALUES "
              "('K2','10.00','1.00','1.00','1.00','19.00','zuzügl. MwSt. (Netto)','Kalkulationsgruppe 2'),"
              "('K1','10.00','1.00','1.00','1.00','19.00','zuzügl. MwSt. (Netto)','Kalkulationsgruppe 1');");
    EinstellungenDialog dialog;
    dialog.findChild<QLineEdit*>("KG2_VK1")->setText("50");
    dialog.findChild<QLineEdit*>("KG2_VK2")->setText("40,00");
    dialog.findChild<QLineEdit*>("KG2_VK3")->setText("30");
    // Typed but not saved by the price button: the check at the end shows that only the group's
    // surcharges reach the options file.
    dialog.findChild<QLineEdit*>("Firma")->setText("Nur getippt");
    auto* gruppe = dialog.findChild<QComboBox*>("KalkGruppe");
    ASSERT_NE(gruppe, nullptr);
    gruppe->setCurrentText("Kalkulationsgruppe 2");
    auto* knopf = dialog.findChild<QPushButton*>("ArtikelpreiseAktualisieren");
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), "Artikelpreise aktualisieren");
    EXPECT_TRUE(knopf->isEnabled());
    meldungen.clear();
    // Scripted answer for the confirmation question the button asks first; that question is the
    // first of the two messages.
    Antworten({6});
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, "Die Daten wurden erfolgreich aktualisiert.");
    // EK 10.00 plus 50, 40 and 30 percent gives 15.00, 14.00 and 13.00; the prices are net, so no
    // tax is added.
    EXPECT_EQ(wert("SELECT VK1||' '||VK2||' '||VK3 FROM tblArtikel WHERE Nummer=='K2';"), "15.00 14.00 13.00");
    EXPECT_EQ(wert("SELECT VK1 FROM tblArtikel WHERE Nummer=='K1';"), "1.00");
    EXPECT_EQ(listenVk1(seite->Alle(), "K2"), "15,00");
    // Reading the options file back shows what was stored: the typed "50" is saved as "50.00".
    OpenEinstellungFile(OPTIONEN_DATEI);
    EXPECT_EQ(Einstellungen.KG2_VK1, "50.00");
    EXPECT_NE(Einstellungen.Firma, "Nur getippt");
}

} // namespace
