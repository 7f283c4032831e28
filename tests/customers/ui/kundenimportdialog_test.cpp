// The customer import as the user works it: the dialog from the Extras menu, a file opened into
// the A..Z grid, the columns chosen in the drop-downs, the import, and the customer list showing
// the new addresses without a new start.
#include "customers/ui/kundenimportdialog.h"

#include "app/module.h"
#include "base/befehle.h"
#include "base/ui/listenmodell.h"
#include "customers/ui/kundenseite.h"
#include "data/datenbank.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <fstream>

using namespace lumora;

namespace {

// Saves a screenshot only when LUMORA_BILDER names a folder, as name.png inside it; otherwise no
// file is written.
void bild(QWidget& w, const char* name) {
    const QByteArray ziel = qgetenv("LUMORA_BILDER");
    if (!ziel.isEmpty())
        w.grab().save(QString::fromUtf8(ziel) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

class KundenImportFenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        // The file another program exported: Windows-1252, semicolons, one address per line.
        std::ofstream("adressen.csv", std::ios::binary)
            << "10001;Schr\xF6" "der;Anna;K\xF6nigsallee 12;40212;D\xFC" "sseldorf;0211 55 66\r\n"
            << "10002;Wei\xDF;Bj\xF6rn;Am Gro\xDF" "en Wannsee 3;14109;Berlin;030 12 34\r\n"
            << "10003;O'Neil;Sin\xE9" "ad;Hauptstra\xDF" "e 1;50667;K\xF6ln;\r\n";
    }
    void TearDown() override {
        // Clears the hook that the menu test assigns, since its lambda refers to this fixture and
        // to that test's local counter.
        ImportDialogAusfuehren() = {};
        Umgebung::TearDown();
    }
    static void waehlen(ImportDialog& d, const char* feld, const QString& spalte) {
        auto* wahl = d.findChild<QComboBox*>(QString::fromUtf8(feld));
        ASSERT_NE(wahl, nullptr) << feld;
        // findText gives -1 for a column that is not offered, which leaves the box with no choice.
        wahl->setCurrentIndex(wahl->findText(spalte));
    }
    static void klicken(QWidget& d, const char* name) {
        auto* knopf = d.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(knopf, nullptr) << name;
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    // Opens the file, maps number, surname, first name, street, postal code, town and phone.
    void oeffnenUndZuordnen(KundenImportDialog& d) {
        // Replaces the file chooser with a fixed path, so opening needs no user.
        d.dateiWaehlen = [this](QWidget*) { return QString::fromStdString((verzeichnis / "adressen.csv").string()); };
        klicken(d, "Oeffnen");
        // Fields take columns in order, Kundennummer A and Name1 B through Telefon G, matching the
        // seven values on each line of adressen.csv.
        int i = 0;
        for (const char* feld : {"Kundennummer", "Name1", "Name2", "Strasse", "PLZ", "Ort", "Telefon"})
            waehlen(d, feld, QString(QChar('A' + i++)));
    }
    std::string wert(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        // Returns the first value of the result, or "<keine>" when the query gives no row.
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
};

TEST_F(KundenImportFenster, DateiOeffnenSpaltenWaehlenImportieren) {
    DatenbankOeffnen();
    KundenImportDialog d;
    d.resize(1100, 640);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Kundendatenbank importieren");
    EXPECT_EQ(d.findChild<QPushButton*>("Oeffnen")->text(), "CSV-Datei &Öffnen");
    EXPECT_EQ(d.findChild<QPushButton*>("Importieren")->text(), "&Importieren");
    EXPECT_EQ(d.findChild<QPushButton*>("EinzelImportieren")->text(), "&Einzel Importieren");
    for (const auto& f : KundenImportFelder()) {
        auto* wahl = d.findChild<QComboBox*>(QString::fromUtf8(f.titel));
        ASSERT_NE(wahl, nullptr) << f.titel;
        // Each drop-down holds an empty first entry followed by the letters A to Z.
        ASSERT_EQ(wahl->count(), 27);
        EXPECT_EQ(wahl->itemText(0), "");
        EXPECT_EQ(wahl->itemText(26), "Z");
    }

    // Importing before a column is chosen is refused with the check's message.
    klicken(d, "Importieren");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Bitte geben Sie die Spalte ein, in der sich die Kundennummer der Kunden befinden!");

    oeffnenUndZuordnen(d);
    // Three lines in the file give three rows. The grid has 26 columns, A to Z, although the file
    // fills only seven.
    ASSERT_EQ(d.Liste().Zeilen(), 3);
    auto* modell = d.Ansicht()->Modell();
    EXPECT_EQ(modell->columnCount(), 26);
    EXPECT_EQ(modell->headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(modell->headerData(25, Qt::Horizontal).toString(), "Z");
    EXPECT_EQ(modell->data(modell->index(0, 1)).toString(), "Schröder");
    EXPECT_EQ(modell->data(modell->index(1, 3)).toString(), "Am Großen Wannsee 3");
    EXPECT_TRUE(d.findChild<QLabel*>("Datei")->text().startsWith("adressen.csv"));
    QApplication::processEvents();
    bild(d, "kundenimport");

    // One row first: the selected one.
    d.Ansicht()->selectRow(1);
    meldungen.clear();
    klicken(d, "EinzelImportieren");
    EXPECT_EQ(wert("SELECT group_concat(Nummer||' '||Firma||', '||FirmaZusatz) FROM tblKunde;"), "10002 Weiß, Björn");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Daten wurden erfolgreich importiert.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Geschrieben());

    // Emptying the table makes the count below reflect the full import alone.
    test::Sql("DELETE FROM tblKunde;");
    meldungen.clear();
    klicken(d, "Importieren");
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblKunde;"), "3");
    EXPECT_EQ(wert("SELECT Firma||'|'||Strasse||'|'||PLZ||'|'||Ort||'|'||Telefon FROM tblKunde WHERE Nummer=='10001';"),
              "Schröder|Königsallee 12|40212|Düsseldorf|0211 55 66");
    // The apostrophe in O'Neil is stored as a blank.
    EXPECT_EQ(wert("SELECT Firma||'|'||FirmaZusatz FROM tblKunde WHERE Nummer=='10003';"), "O Neil|Sinéad");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Datenbank wurde erfolgreich importiert.");
    // Unlike the single import, the full import closes the dialog as accepted.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// From the Extras menu; afterwards the customer window lists the imported addresses and the
// program goes on.
TEST_F(KundenImportFenster, UeberDasMenueUndDieListeZeigtSie) {
    InitApplication();
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    fenster.ErsteSeiteZeigen();
    auto* kunden = qobject_cast<KundenSeite*>(fenster.Seite(Bereich::Kunde));
    ASSERT_NE(kunden, nullptr);
    EXPECT_EQ(kunden->Alle().Zeilen(), 0);

    QAction* eintrag = nullptr;
    for (QMenu* menue : fenster.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menue->actions())
            if (a->text() == "Kundendatenbank &importieren")
                eintrag = a;
    ASSERT_NE(eintrag, nullptr);
    EXPECT_TRUE(eintrag->isEnabled());

    int gezeigt = 0;
    // The hook receives the dialog that the menu entry creates and works it like a user would, so
    // the assertions after trigger() see its results.
    ImportDialogAusfuehren() = [&](ImportDialog& dialog) {
        ++gezeigt;
        auto& d = dynamic_cast<KundenImportDialog&>(dialog);
        oeffnenUndZuordnen(d);
        klicken(d, "Importieren");
    };
    eintrag->trigger();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(kunden->Alle().Zeilen(), 3);
    // Column 5 of the list shows Name1 and Name2 joined with a comma, and it is filled without
    // reopening the window.
    EXPECT_EQ(std::string(kunden->Alle().Zelle(0, 5)), "Schröder, Anna");
    EXPECT_EQ(meldungen.back().text, "Datenbank wurde erfolgreich importiert.");
}

} // namespace
