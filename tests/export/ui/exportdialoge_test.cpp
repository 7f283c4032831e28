// The export dialogs as the user reaches them: the DATEV menu of the main window, the text
// exports in the Extras menu and the button on the page of bought articles.
#include "export/ui/exportdialoge.h"

#include "app/module.h"
#include "base/befehle.h"
#include "base/programm.h"
#include "base/ui/eingaben.h"
#include "data/datenbank.h"
#include "documents/ui/gekaufteartikelseite.h"
#include "export/csvlesen.h"
#include "export/fibudatei.h"
#include "settings/einstellungen.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace lumora;

namespace {

namespace fs = std::filesystem;

// Saves a PNG of the widget into the folder named by LUMORA_BILDER; without that variable it does
// nothing.
void bild(QWidget& w, const char* name) {
    const QByteArray ziel = qgetenv("LUMORA_BILDER");
    if (!ziel.isEmpty())
        w.grab().save(QString::fromUtf8(ziel) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The clock is set to 10.02.2026. The data holds one customer and one completed invoice of
// 05.02.2026, whose single Lohn position is 10.00 net plus 1.90 tax, giving the 11.90 gross.
class ExportImHauptfenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        UhrStellen(2026, 2, 10);
        Einstellungen = EinstellungenStandard();
        Einstellungen.KontoKasse = "1000";
        Einstellungen.KontoBank = "1200";
        DatenbankOeffnen();
        Konten = KONTEN{};
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,Ort) VALUES (1,'Kunde','10001','Schönfeld','Köln');");
        test::Sql("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Sort_Datum,Status,Brutto,KundenNr,Kunde) VALUES "
                  "(1,1,'Rechnung','RE-1','05.02.2026','20260205','abgeschlossen','11.90','10001','Schönfeld');");
        test::Sql("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,GesamtNetto,MwSt,MwStpro,VK1,"
                  "Vorgangsart,VorgangsDatum) VALUES (1,'Lohn','A-1','Maniküre','1','10.00','1.90','19','10.00',"
                  "'Rechnung','05.02.2026');");
        meldungen.clear();
    }
    // Resets the hooks, Konten and FibuFestschreibung so that no later test inherits them.
    void TearDown() override {
        ExportHaken() = {};
        Konten = KONTEN{};
        FibuFestschreibung = false;
        Umgebung::TearDown();
    }
};

TEST_F(ExportImHauptfenster, DatevBelegeUeberDasMenue) {
    InitApplication();
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    // After rights are applied, every menu action whose text contains "exportieren" must be
    // enabled.
    for (QMenu* menue : fenster.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menue->actions()) {
            if (a->text().contains(QStringLiteral("exportieren"))) {
                EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
            }
        }

    const fs::path ziel = verzeichnis / "an den Steuerberater";
    fs::create_directories(ziel);
    int gezeigt = 0;
    // The hooks replace the folder picker and the modal run. ausfuehren gets the open dialog,
    // drives it like a user and returns its result.
    ExportHaken().ordnerWaehlen = [&](QWidget*, const QString&) { return QString::fromStdString(ziel.string()); };
    ExportHaken().ausfuehren = [&](QDialog& d) {
        auto& dialog = dynamic_cast<FibuExportDialog&>(d);
        ++gezeigt;
        dialog.resize(dialog.sizeHint());
        dialog.show();
        // Von starts at the first of the clock's month (10.02.2026 gives 01.02.2026); SKR03 and an
        // unchecked Festschreiben are the defaults.
        EXPECT_EQ(dialog.Von()->text(), "01.02.2026");
        EXPECT_EQ(dialog.Skr()->currentText(), "SKR03");
        EXPECT_FALSE(dialog.Festschreiben()->isChecked());
        // A missing account: its message, the cursor in its input, nothing written.
        dialog.Feld("Lohn")->setText("8400");
        dialog.Exportieren();
        EXPECT_EQ(meldungen.back().text, "Bitte geben Sie das Konto für \"Material\" ein!");
        // Either focus state is accepted, since the Material input can only hold focus while some
        // widget has focus.
        EXPECT_TRUE(dialog.Feld("Material")->hasFocus() || QApplication::focusWidget() == nullptr);
        dialog.Feld("Material")->setText("8300");
        dialog.Feld("Sonstiges")->setText("8200");
        dialog.Feld("BeraterNr")->setText("29098");
        dialog.Feld("MandantNr")->setText("55003");
        dialog.Festschreiben()->setChecked(true);
        // The picker goes through the ordnerWaehlen hook, so the folder input shows the test
        // folder.
        dialog.OrdnerWaehlen();
        EXPECT_EQ(dialog.Ordner()->text().toStdString(), ziel.string());
        bild(dialog, "datev_export");
        dialog.Exportieren();
        return dialog.result();
    };
    // Running the command must show the dialog exactly once.
    fenster.Befehl(CMD_DATEV_BELEGE);
    EXPECT_EQ(gezeigt, 1);
    // The file name holds the range: 20260201 from Von and 20260210, the clock date.
    const fs::path datei = ziel / "EXTF_Buchungsstapel_20260201_20260210.csv";
    ASSERT_TRUE(fs::exists(datei)) << (meldungen.empty() ? "" : meldungen.back().text);
    const auto zeilen = test::Zeilen(test::DateiLesen(datei.string()), "\r\n");
    // CR LF lines: two header rows and the one booking.
    ASSERT_EQ(zeilen.size(), 3u);
    // With Festschreiben checked, field 20 of the first header row is "1"; each booking row has
    // 125 fields.
    EXPECT_EQ(test::Felder(zeilen[0])[20], "1");
    EXPECT_EQ(test::Felder(zeilen[2]).size(), 125u);
    EXPECT_NE(meldungen.back().text.find("Buchungssätze: 1"), std::string::npos);
    // The inputs were kept in "Fibu.dat".
    Konten = KONTEN{};
    // Konten was cleared first, so the values come from the file; Adress holds the folder picked
    // in the dialog.
    ASSERT_TRUE(OpenFibuFile(FIBU_DATEI));
    EXPECT_EQ(Konten.Material, "8300");
    EXPECT_EQ(Konten.Adress, ziel.string());

    // The debtors go to the folder picked when exporting.
    ExportHaken().ausfuehren = [&](QDialog& d) {
        auto& dialog = dynamic_cast<DebitorenExportDialog&>(d);
        // The debtor range comes prefilled as 10000 to 69999.
        EXPECT_EQ(dialog.Von()->text(), "10000");
        EXPECT_EQ(dialog.Bis()->text(), "69999");
        dialog.Exportieren();
        return dialog.result();
    };
    fenster.Befehl(CMD_DATEV_DEBITOREN);
    // The debtor file lands in the folder picked when exporting the bookings.
    EXPECT_TRUE(fs::exists(ziel / "EXTF_Debitoren.csv"));
}

TEST_F(ExportImHauptfenster, TextexporteAusMenueUndSeite) {
    InitApplication();
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    QString titel, start, filter;
    QString antwort;
    // Records the title, start path and filter of each save dialog and answers with antwort; while
    // antwort is empty, the dialog counts as cancelled.
    ExportHaken().speichernUnter = [&](QWidget*, const QString& t, const QString& s, const QString& f) {
        titel = t;
        start = s;
        filter = f;
        return antwort;
    };
    // Cancelled save dialog: no file, no message.
    fenster.Befehl(CMD_KUNDEN_EXPORT);
    EXPECT_EQ(titel, "Kundendatenbank exportieren");
    EXPECT_TRUE(start.endsWith("Kundenexport.txt"));
    // The customer export from the menu offers the CSV filter, although its default name ends in
    // ".txt".
    EXPECT_EQ(filter, "CSV (*.csv)");
    EXPECT_TRUE(meldungen.empty());

    // With a path given, the file holds the customer's quoted name.
    antwort = QString::fromStdString((verzeichnis / "kunden.csv").string());
    fenster.Befehl(CMD_KUNDEN_EXPORT);
    EXPECT_NE(test::DateiLesen((verzeichnis / "kunden.csv").string()).find("\"Schönfeld\";"), std::string::npos);

    antwort = QString::fromStdString((verzeichnis / "rechnungen.csv").string());
    fenster.Befehl(CMD_RECHNUNGEN_EXPORT);
    EXPECT_EQ(titel, "Rechnungsdatenbank exportieren");
    EXPECT_TRUE(fs::exists(verzeichnis / "rechnungen.csv"));

    // The fixture has no articles, so the export shows its message and writes no file.
    antwort = QString::fromStdString((verzeichnis / "artikel.csv").string());
    fenster.Befehl(CMD_ARTIKEL_EXPORT);
    EXPECT_EQ(meldungen.back().text, "Es wurden keine Fahrzeuge gefunden!");
    EXPECT_FALSE(fs::exists(verzeichnis / "artikel.csv"));

    auto* seite = qobject_cast<GekaufteArtikelSeite*>(fenster.Seite(Bereich::GekaufteArt));
    ASSERT_NE(seite, nullptr);
    // The page lists the positions bought by the customer in MyProg.Kundennr; Gezeigt loads them.
    MyProg.Kundennr = "1";
    seite->resize(900, 400);
    seite->Gezeigt();
    bild(*seite, "gekaufte_artikel");
    antwort = QString::fromStdString((verzeichnis / "gekauft.csv").string());
    // The page's button writes the KundenArtikel format: BOM, no column-name row, one quoted line
    // for the Lohn position of invoice 1.
    QTest::mouseClick(seite->Knopf("Liste EXPORTIEREN"), Qt::LeftButton);
    EXPECT_EQ(titel, "Kundenartikel exportieren");
    EXPECT_EQ(filter, "TXT (*.txt)");
    EXPECT_EQ(test::DateiLesen((verzeichnis / "gekauft.csv").string()),
              "\xEF\xBB\xBF\"A-1\";\"Maniküre\";\"1\";\"10.00\";\"05.02.2026\";\n");
}

} // namespace
