// The keys of every record window: after "Neu" the cursor stands in the first input at the top
// left, Tab runs through the form in reading order (the left column down, then the right one),
// Enter moves on like Tab and Escape cancels the editing.
#include "appointments/ui/behandlungsseite.h"
#include "appointments/ui/mitarbeiterseite.h"
#include "articles/ui/artikelseite.h"
#include "base/befehle.h"
#include "base/programm.h"
#include "base/ui/eingaben.h"
#include "cashbook/kassenbuch.h"
#include "cashbook/startdaten.h"
#include "cashbook/ui/kassenbuchseite.h"
#include "customers/ui/kundenseite.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace lumora;

namespace {

// One record window under test: a label for SCOPED_TRACE, a factory that builds a fresh page, the
// MyProg status whose New and Changed flags the Escape checks read, and the expected focus order
// as object names.
struct Seite {
    const char *name;
    std::function<DatensatzSeite *()> anlegen;
    tagSTATUS &status;
    // The inputs in reading order, as the eye runs over the form.
    std::vector<const char *> reihenfolge;
};

// The pages are built anew on each call, and the customer page must stay first because two tests
// pick it as seiten()[0]. The names in reihenfolge are compared with the focused widget's
// objectName, so they must match the object names the pages give their inputs, not the labels on
// screen.
std::vector<Seite> seiten() {
    return {
        {"Kunden", [] { return new KundenSeite; }, MyProg.Kunde,
         {"Art", "Nummer", "Anrede", "Firma", "FirmaZusatz", "Strasse", "Land", "PLZ", "Ort",     // Adresse
          "Telefon", "Mobil", "Fax", "E_Mail", "Internet",                                      // Kommunikation
          "K_Name", "K_Vorname", "K_Tel", "K_Funktion",                                         // Ansprechpartner
          "Gruppe", "Suchbegriff", "Betreuer", "E_Kontakt", "L_Kontakt", "Feld1", "Briefanrede", // Allgemein
          "MwSt", "VK", "Rabatt", "Umsatz", "UID_Nr", "Gesperrt",                               // Konditionen
          "KontoNr", "BLZ", "Bank",                                                             // Bank
          "Bemerkung"}},
        {"Artikel", [] { return new ArtikelSeite; }, MyProg.Artikel,
         {"Nummer", "EANNr", "Art", "Gruppe", "Bezeichnung", "Info", "Hersteller",                    // Artikel
          "Einheit", "Abb_Einheit", "Zub_Einheit",                                                   // Einheiten
          "Lagerartikel", "Bestand", "Min_Bestand", "Bestandswarnung", "Verkauft", "LagerNr", "Lager_Ort", // Lager
          "Feld1", "Feld2",                                                                          // Konten
          "EK", "VK_MwSt", "MwSt", "Kalk_Gruppe", "VK1", "VK2", "VK3", "Rabatt", "Kundenrabatverbot", // Preise
          "A_Aktiviert", "Aktionspreis", // Aktion (its dates only with the promotion ticked)
          "Lieferant", "BestellNr", "BestellBezeichnung"}},                                          // Lieferant
        {"Kassenbuch", [] { return new KassenbuchSeite; }, MyProg.Kassenbuch,
         {"Buchungsart", "Belegnummer", "Datum", "Konto", "Buchungstext", "Vorlagen", "Gegenkonto", "Konten",
          "Betragbrutto", "MwSt"}},
        {"Mitarbeiter", [] { return new MitarbeiterSeite; }, MyProg.Mitarbeiter,
         {"Abteilung", "Vorname", "Name", "Strasse", "PLZ", "Ort", "Tel", "Handy",                    // Mitarbeiter
          "Kundenbetreuer", "Monteur",                                                              // Tätigkeit
          "Zugang_sperren", "Password", "Password2",                                                // Anmeldung
          "Berecht_KV", "Berecht_KV_New", "Berecht_KV_Chang", "Berecht_KV_Del",                     // Berechtigungen
          "Berecht_AV", "Berecht_AV_New", "Berecht_AV_Chang", "Berecht_AV_Del",
          "Berecht_Mitarbeiter", "Berecht_MA_New", "Berecht_MA_Chang", "Berecht_MA_Del",
          "Berecht_OP", "Berecht_Termine", "Berecht_Auswertung", "Berecht_Self",
          "Bemerkung"}},
        {"Behandlungen", [] { return new BehandlungsSeite; }, MyProg.Behandlung, {"Kuerzel", "Dauer", "Bezeichnung"}},
    };
}

class Tastatur : public test::Umgebung {
  protected:
    // The customer inserted here means the customer page opens on an existing record, which the
    // Escape test relies on to find "Jürgens" in Firma.
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        StartdatenAnlegen();
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        test::Sql("INSERT INTO tblKunde (Art,Nummer,Firma) VALUES ('Kunde','00001','Jürgens');");
    }
    // The page is destroyed first, while the database and cash book it works on still exist.
    void TearDown() override {
        seite.reset();
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }
    // Any previous page is deleted by the reset. The window is made active and the helper waits
    // for that, because key clicks sent to an inactive window would not move the focus the tests
    // read back.
    void oeffnen(const Seite &f) {
        seite.reset(f.anlegen());
        seite->resize(1366, 700);
        seite->show();
        seite->Gezeigt();
        QApplication::setActiveWindow(seite.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(seite.get()));
    }
    // A missing focus widget becomes "(keiner)", so a lost focus shows up as a readable mismatch
    // in the compared names instead of a crash.
    static QString fokus() {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(keiner)");
    }
    std::unique_ptr<DatensatzSeite> seite;
};

} // namespace

// For each page, the first recorded name checks where New puts the cursor, and each of the
// remaining n-1 Tabs adds one name. For example, Behandlungen has three names, so Tab is pressed
// twice and the walk must read Kuerzel, Dauer, Bezeichnung. Comparing whole vectors shows the full
// walk on failure.
TEST_F(Tastatur, NeuSetztDenCursorObenLinksUndTabFolgtDerLeserichtung) {
    for (const Seite &f : seiten()) {
        SCOPED_TRACE(f.name);
        oeffnen(f);
        ASSERT_TRUE(seite->Befehl(CMD_NEU));
        // Pending events are processed so the focus that New sets has settled before it is read.
        QApplication::processEvents();
        std::vector<std::string> gelaufen{fokus().toStdString()};
        for (size_t i = 1; i < f.reihenfolge.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            gelaufen.push_back(fokus().toStdString());
        }
        EXPECT_EQ(gelaufen, std::vector<std::string>(f.reihenfolge.begin(), f.reihenfolge.end()));
        // Cancelling clears the New flag in the global MyProg status before the next page is
        // opened.
        seite->Befehl(CMD_ABBRECHEN);
    }
}

// ASSERT stops the walk at the first wrong step, because every later key would start from the
// wrong widget.
TEST_F(Tastatur, EnterGehtZumNaechstenFeldEscapeBrichtAb) {
    for (const Seite &f : seiten()) {
        SCOPED_TRACE(f.name);
        oeffnen(f);
        ASSERT_TRUE(seite->Befehl(CMD_NEU));
        QApplication::processEvents();
        // Enter walks the form like Tab, through inputs, drop-downs and check boxes alike; on a
        // push button it stays the button's click, so the walk goes on with Tab there.
        for (size_t i = 1; i < f.reihenfolge.size(); ++i) {
            QWidget *w = QApplication::focusWidget();
            QTest::keyClick(w, qobject_cast<QPushButton *>(w) ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_EQ(fokus().toStdString(), f.reihenfolge[i]);
        }
        // The record is still new after all those Enters, so Enter never saved it.
        EXPECT_TRUE(f.status.New);
        // Escape anywhere in the form drops the new record.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(f.status.New);
        EXPECT_FALSE(f.status.Changed);
    }
}

// The customer page is opened without New, so the existing record is edited. Typing in Firma sets
// Changed. Return inside the note field must keep the focus there instead of moving on, and Escape
// from that field drops the edit and restores the stored name.
TEST_F(Tastatur, EscapeVerwirftGeaenderteAdresseEnterImTextbereichBleibtZeilenumbruch) {
    oeffnen(seiten()[0]);
    auto *kunden = static_cast<KundenSeite *>(seite.get());
    auto *firma = qobject_cast<QLineEdit *>(kunden->Eingabe("Firma"));
    ASSERT_EQ(firma->text(), "Jürgens");
    firma->setFocus();
    QTest::keyClicks(firma, "-Lange");
    EXPECT_TRUE(MyProg.Kunde.Changed);
    auto *bemerkung = kunden->Eingabe("Bemerkung");
    bemerkung->setFocus();
    QTest::keyClicks(bemerkung, "erste Zeile");
    QTest::keyClick(bemerkung, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), bemerkung);
    QTest::keyClick(bemerkung, Qt::Key_Escape);
    EXPECT_FALSE(MyProg.Kunde.Changed);
    EXPECT_EQ(firma->text(), "Jürgens");
    // Without an edit Escape does nothing (and asks nothing).
    QTest::keyClick(firma, Qt::Key_Escape);
    EXPECT_EQ(firma->text(), "Jürgens");
    EXPECT_TRUE(meldungen.empty());
}

// Every record window with a morning's data at the width of a 1366×768 screen, for the eye:
// LUMORA_BILDER names the folder the pictures go to.
TEST_F(Tastatur, BildschirmfotosBei1366) {
    // The pictures are only written when the variable names a folder, so ordinary runs skip the
    // test.
    const char *ordner = std::getenv("LUMORA_BILDER");
    if (!ordner)
        GTEST_SKIP() << "LUMORA_BILDER not set";
    test::Sql("INSERT INTO tblKunde (Art,Nummer,Gruppe,Anrede,Firma,FirmaZusatz,Strasse,PLZ,Ort,Rabatt) VALUES "
                    "('Kunde','00002','Stammkundin','Frau','Bergmann-Schüttler','Annegret','Lindenstraße 12',"
                    "'20095','Hamburg','5.0'),"
                    "('Kunde','00003','Stammkundin','Frau','Öztürk','Ayşe','Mühlenweg 3','22761','Hamburg','0.0'),"
                    "('Kunde','00004','Neukundin','Frau','Wagner','Lena','Am Großmarkt 7','20457','Hamburg','2.5');");
    test::Sql("INSERT INTO tblArtikel (Nummer,Gruppe,Art,Bezeichnung,Bestand,Verkauft,VK1,EK,MwSt,VK_MwSt,"
                    "Abb_Einheit,Zub_Einheit,Rabatt,Min_Bestand,Lagerartikel) VALUES "
                    "('PF-100','Pflege','Material','Gesichtscreme Rose 50 ml','12.5','3','25.13','11.2','19.00',"
                    "'zuzügl. MwSt. (Netto)','1.00','1.00','0','2','1'),"
                    "('NA-200','Nägel','Material','Nagellack Kirschrot','4','1','8.9','3.1','19.00',"
                    "'zuzügl. MwSt. (Netto)','1.00','1.00','0','1','1');");
    test::Sql("INSERT INTO tblMitarbeiter (ID_MA,Name,Vorname,Abteilung,Kundenbetreuer,Monteur) VALUES "
                           "(1,'Schröder','Jana','Verkauf','1','1'),(2,'Krüger','Maja','Azubi','0','1');");
    test::Sql("INSERT INTO tblBehandlung (Kuerzel,Dauer,Bezeichnung) VALUES "
                           "('GB-K','60','Gesichtsbehandlung Klassik'),('MAN','45','Maniküre mit Lack');");
    for (const Seite &f : seiten()) {
        SCOPED_TRACE(f.name);
        oeffnen(f);
        // The height is lowered from the 700 set by oeffnen to 620, the space a 1366×768 screen
        // leaves.
        seite->resize(1366, 620);
        seite->Laden();
        QApplication::processEvents();
        // Two files per page, e.g. fenster_Kunden.png with the loaded record and
        // fenster_Kunden_neu.png after New.
        seite->grab().save(QStringLiteral("%1/fenster_%2.png").arg(QString::fromUtf8(ordner), f.name));
        seite->Befehl(CMD_NEU);
        QApplication::processEvents();
        seite->grab().save(QStringLiteral("%1/fenster_%2_neu.png").arg(QString::fromUtf8(ordner), f.name));
        seite->Befehl(CMD_ABBRECHEN);
    }
}

// Escape inside an open popup list must only close that list; the record being entered, still New,
// must survive it.
TEST_F(Tastatur, EscapeInEinerOffenenAuswahlSchliesstNurDieListe) {
    oeffnen(seiten()[0]);
    auto *kunden = static_cast<KundenSeite *>(seite.get());
    ASSERT_TRUE(seite->Befehl(CMD_NEU));
    auto *anrede = qobject_cast<QComboBox *>(kunden->Eingabe("Anrede"));
    auto *ust = qobject_cast<QComboBox *>(kunden->Eingabe("MwSt"));
    for (QComboBox *auswahl : {anrede, ust}) {
        auswahl->setFocus();
        auswahl->showPopup();
        // The popup is shown asynchronously, so events are processed before its visibility is
        // asserted.
        QApplication::processEvents();
        ASSERT_TRUE(auswahl->view()->isVisible());
        QTest::keyClick(auswahl->view(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(auswahl->view()->isVisible());
        EXPECT_TRUE(MyProg.Kunde.New) << "the record is still being entered";
    }
    // The same for the calendar of a date input.
    auto *geburtstag = qobject_cast<DatumEingabe *>(kunden->Eingabe("Feld1"));
    geburtstag->setFocus();
    geburtstag->KalenderOeffnen();
    ASSERT_NE(geburtstag->Kalender(), nullptr);
    QTest::keyClick(geburtstag->Kalender(), Qt::Key_Escape);
    EXPECT_EQ(geburtstag->Kalender(), nullptr);
    EXPECT_TRUE(MyProg.Kunde.New);
    seite->Befehl(CMD_ABBRECHEN);
}
