// "BarCode-Etikette drucken": opened from the article window, its inputs from and back into
// "etikette.dat", the start positions, the scope boxes and the filters.
#include "articles/ui/etikettendialog.h"

#include "app/module.h"
#include "base/befehle.h"
#include "printing/drucken.h"
#include "printing/ui/druckausgabe.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"

#include "articles/etikette.h"
#include "articles/ui/artikelseite.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

using namespace lumora;

namespace {

class EtikettenFenster : public test::Umgebung {
protected:
    // Two articles whose EANs differ in length, '4' with one character and '4001' with four; their
    // groups and storage places fill the dialog's filters.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Einstellungen.MwSt1 = "19.00";
        // The label settings are one global; resetting it here and in TearDown keeps one test's
        // values from reaching the next.
        Etikette = EtiketteStandard();
        test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Art,Gruppe,Lager_Ort,Bezeichnung,Bestand) VALUES "
                  "(1,'A-1','4','Material','Gesichtspflege','Regal Süd','Kurz','1.00');");
        test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Art,Gruppe,Lager_Ort,Bezeichnung,Bestand) VALUES "
                  "(2,'A-2','4001','Material','Make-up','Keller','Lang','1.00');");
    }
    void TearDown() override {
        Etikette = EtiketteStandard();
        Umgebung::TearDown();
    }
    // Lists a combo box's entries in their order.
    static QStringList eintraege(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

TEST_F(EtikettenFenster, ArtikelfensterPrueftDieEANVorDemDialog) {
    ArtikelSeite seite;
    // The print hook does nothing, and the dialog hook records the article id instead of opening
    // the dialog.
    seite.etikettenDrucken = [](QWidget*, int) {};
    std::vector<int> geoeffnet;
    seite.etikettenDialog = [&](int id_a) { geoeffnet.push_back(id_a); };
    seite.show();
    seite.Laden();
    QPushButton* knopf = seite.Knopf("Etiketten");
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), "&Etiketten drucken");

    // Article 1's EAN has one character, below the two the message asks for, so the click brings
    // the message and no dialog.
    seite.ArtikelZeigen(1);
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    EXPECT_TRUE(geoeffnet.empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die EAN-Nr des Artikels ist zu kurz!\nUm ein BarCode-Etikett zu drucken, "
                                 "benötigt das Programm mindestens zwei Zeichen als EAN-Nr!");

    seite.ArtikelZeigen(2);
    knopf->click();
    EXPECT_EQ(geoeffnet, std::vector<int>{2});
    EXPECT_EQ(meldungen.size(), 1u);

    seite.Befehl(200); // a new article has nothing stored to print
    EXPECT_FALSE(knopf->isEnabled());
}

TEST_F(EtikettenFenster, DialogZeigtDieDateiUndSchreibtSieBeimDrucken) {
    Etikette.Et_Nr = "7";
    Etikette.Breite = "63.5";
    Etikette.Gruppe = "Make-up";
    // Written to the file and the global reset afterwards, so the dialog can only show these
    // values by reading the file.
    ASSERT_TRUE(EtiketteSchreiben());
    Etikette = EtiketteStandard();

    std::vector<int> gedruckt;
    ETIKETTE beimDrucken;
    EtikettenDialog d(2, [&](QWidget*, int id_a) {
        gedruckt.push_back(id_a);
        // Copied at print time, to be compared later with what the file holds.
        beimDrucken = Etikette;
    });
    EXPECT_EQ(d.windowTitle(), "BarCode-Etikette drucken");
    // The file was read: comma on screen, the stored start position and filter chosen.
    EXPECT_EQ(d.Feld("Breite")->text(), "63,5");
    QComboBox* start = d.Auswahl("Et_Nr");
    // The standard sheet offers 24 start positions.
    ASSERT_EQ(start->count(), 24);
    EXPECT_EQ(start->itemText(0), "1");
    EXPECT_EQ(start->itemText(23), "24");
    EXPECT_EQ(start->currentText(), "7");
    EXPECT_EQ(d.Auswahl("Gruppe")->currentText(), "Make-up");
    EXPECT_EQ(eintraege(d.Auswahl("Gruppe")), (QStringList{"Alle", "Gesichtspflege", "Make-up"}));
    EXPECT_EQ(eintraege(d.Auswahl("Art")), (QStringList{"Alle", "Material", "Lohn", "Text", "Sonstiges"}));
    EXPECT_EQ(eintraege(d.Auswahl("Lagerort")), (QStringList{"Alle", "Keller", QStringLiteral("Regal Süd")}));

    // Fewer rows make fewer positions; the chosen one stays while it exists.
    d.Feld("E_Zeile")->setText("2");
    EXPECT_EQ(start->count(), 6);
    EXPECT_EQ(start->currentText(), "6");
    // Back to 8 rows the list grows again, but the choice stays 6, as the print shows.
    d.Feld("E_Zeile")->setText("8");

    // The scope boxes exclude each other; range and filters count only for all articles.
    EXPECT_TRUE(d.Schalter("Einzeln")->isChecked());
    EXPECT_FALSE(d.Auswahl("Gruppe")->isEnabled());
    EXPECT_FALSE(d.Feld("Svon")->isEnabled());
    d.Schalter("Alle")->setChecked(true);
    EXPECT_FALSE(d.Schalter("Einzeln")->isChecked());
    EXPECT_TRUE(d.Auswahl("Gruppe")->isEnabled());
    EXPECT_TRUE(d.Feld("Svon")->isEnabled());
    EXPECT_TRUE(d.Schalter("NurLagerartikel")->isEnabled());
    d.Schalter("GanzeSeiteDrucken")->setChecked(true);
    EXPECT_FALSE(d.Schalter("Alle")->isChecked());
    EXPECT_FALSE(d.Schalter("Einzeln")->isChecked());
    // With the whole page chosen, the filters are off too.
    EXPECT_FALSE(d.Auswahl("Lagerort")->isEnabled());

    d.Feld("Hoehe")->setText("38,1");
    d.Schalter("OhneReck")->setChecked(true);
    // Set while disabled; it is still stored and printed with.
    d.Auswahl("Lagerort")->setCurrentText(QStringLiteral("Regal Süd"));
    d.findChild<QPushButton*>("Drucken")->click();
    // Printing reaches the hook once with the dialog's article 2.
    EXPECT_EQ(gedruckt, std::vector<int>{2});
    // The comma typed for Hoehe is stored with a point.
    EXPECT_EQ(beimDrucken.Hoehe, "38.1");
    EXPECT_EQ(beimDrucken.GanzeSeiteDrucken, 1);
    EXPECT_EQ(beimDrucken.OhneReck, 1);
    EXPECT_EQ(beimDrucken.Lagerort, "Regal Süd");
    EXPECT_EQ(beimDrucken.Et_Nr, "6");

    Etikette = EtiketteStandard();
    ASSERT_TRUE(EtiketteLesen());
    EXPECT_EQ(Etikette, beimDrucken);
    // The file read back matches the printed values, and it is 2040 bytes long.
    EXPECT_EQ(std::filesystem::file_size(ETIKETTE_DATEI), 2040u);
}

TEST_F(EtikettenFenster, FalscherBogenDrucktNichtUndSchriftWirdSofortGespeichert) {
    std::vector<int> gedruckt;
    EtikettenDialog d(2, [&](QWidget*, int id_a) { gedruckt.push_back(id_a); });
    // Emptying the column count leaves no start position.
    d.Feld("E_Spalte")->setText("");
    EXPECT_EQ(d.Auswahl("Et_Nr")->count(), 0);
    // Without a position, printing is refused with one message and the file is not written.
    d.findChild<QPushButton*>("Drucken")->click();
    EXPECT_TRUE(gedruckt.empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(ETIKETTE_DATEI));

    SchriftWahl w;
    w.name = "Liberation Serif";
    w.punkte = 11;
    w.fett = true;
    // Taking a font writes it at once, without printing.
    d.SchriftUebernehmen(w);
    EXPECT_EQ(d.SchriftAnzeige()->text(), "Liberation Serif, 11 pt, fett");
    Etikette = EtiketteStandard();
    ASSERT_TRUE(EtiketteLesen());
    EXPECT_EQ(EtikettenSchrift(Etikette).name, "Liberation Serif");
    // The font alone was stored: the sheet stays as it was.
    EXPECT_EQ(Etikette.E_Spalte, "3");
}

// Through the module registry: the article window's button opens the dialog, "&Drucken" writes
// the file and shows the preview of the label sheets (print kind 21); the job ends with it.
class EtikettenImHauptfenster : public test::Umgebung {
protected:
    void TearDown() override {
        Etikette = EtiketteStandard();
        Umgebung::TearDown();
    }
};

TEST_F(EtikettenImHauptfenster, DruckenZeigtDieVorschauDerEtiketten) {
    InitApplication();
    // A stock of 30 gives the label count the preview shows.
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Art,Bezeichnung,VK1,VK_MwSt,MwSt,Bestand) VALUES "
              "(5,'A-5','4005','Material','Rosencreme','9.90','Inkl. MwSt. (Brutto)','19.00','30.00');");
    Etikette = EtiketteStandard();
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    fenster.show();
    fenster.Befehl(CMD_ARTIKEL);
    auto* seite = qobject_cast<ArtikelSeite*>(fenster.Seite(Bereich::Artikel));
    ASSERT_NE(seite, nullptr);
    seite->ArtikelZeigen(5);
    ASSERT_TRUE(seite->Knopf("Etiketten")->isEnabled());

    // Filled by the timer from the preview while it is open.
    int art = -1, seiten = -1;
    bool gedrueckt = false;
    QTimer bedienen;
    // Dialog and preview each run a modal loop, so the test acts through a 50 ms timer: a visible
    // preview is recorded and closed first; a visible dialog gets position 5 and a queued print
    // click the first time and is rejected on a later tick, after the preview closed.
    QObject::connect(&bedienen, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = qobject_cast<VorschauFenster*>(w); v && v->isVisible()) {
                art = drucken.iWasDrucken;
                // One is added to SeiteTotal to give the page count checked below.
                seiten = drucken.SeiteTotal + 1;
                v->Befehl(2);
                return;
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<EtikettenDialog*>(w); d && d->isVisible()) {
                if (gedrueckt) {
                    bedienen.stop();
                    d->reject();
                    return;
                }
                gedrueckt = true;
                d->Auswahl("Et_Nr")->setCurrentText("5");
                // Clicked after this slot returned: the preview's own loop must see the timer.
                QTimer::singleShot(0, d, [d] { d->findChild<QPushButton*>("Drucken")->click(); });
                return;
            }
        }
    });
    bedienen.start(50);
    seite->Knopf("Etiketten")->click();
    EXPECT_EQ(art, DRUCK_ETIKETTEN);
    // Positions 5 to 24 of the first sheet hold 20 labels; the other 10 go on a second sheet.
    EXPECT_EQ(seiten, 2); // 30 labels from position 5
    // The print kind is back at -1 once the job ends.
    EXPECT_EQ(drucken.iWasDrucken, -1);
    EXPECT_TRUE(std::filesystem::exists(ETIKETTE_DATEI));
    EXPECT_EQ(Etikette.Et_Nr, "5");
}

// "BarCode-Etiketten drucken" of the Extras menu, from another module: the article window comes
// up and the dialog opens for the article it shows.
TEST_F(EtikettenImHauptfenster, MenueBefehlOeffnetDenDialogImArtikelfenster) {
    InitApplication();
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Art,Bezeichnung,VK1,VK_MwSt,MwSt,Bestand) VALUES "
              "(5,'A-5','4005','Material','Rosencreme','9.90','Inkl. MwSt. (Brutto)','19.00','30.00');");
    HauptFenster fenster;
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    fenster.show();
    // Starts in the customers module so the command has to switch to the article window.
    fenster.Befehl(CMD_KUNDEN);
    bool geoeffnet = false;
    QTimer bedienen;
    QObject::connect(&bedienen, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<EtikettenDialog*>(w); d && d->isVisible()) {
                geoeffnet = true;
                bedienen.stop();
                d->reject();
            }
    });
    bedienen.start(50);
    // Returns once the timer has rejected the dialog.
    fenster.Befehl(CMD_ETIKETTEN);
    EXPECT_TRUE(geoeffnet);
    auto* seite = qobject_cast<ArtikelSeite*>(fenster.Seite(Bereich::Artikel));
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->isVisible());
}

} // namespace
