// The main window in network operation: another workstation's changes reach the windows at the
// timer's round without moving what the user looks at, and a backup restored elsewhere is opened.
#include "appointments/ui/mitarbeiterseite.h"
#include "base/befehle.h"
#include "customers/ui/kundenseite.h"
#include "data/datenbank.h"
#include "data/netzwerk.h"
#include "documents/ui/vorgangsseite.h"
#include "base/hooks.h"
#include "base/programm.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"
#include "app/module.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <filesystem>

using namespace lumora;

namespace {

class Mehrplatzfenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        InitApplication();
        ZEP_AG = 1;
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (1,'Kunde','10001','Kosmetik Müller'),"
                  "(2,'Kunde','10002','Studio Rosé');"
                  "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Bezeichnung,Netto,Brutto,Zahlung) VALUES "
                  "(1,1,'Rechnung','RE-0001','05.03.2015','Gesichtsbehandlung','10.00','11.90','0.00');");
        MyIDLaden();
        fenster = new HauptFenster;
        Hooks().status = [this](const std::string &text, int teil) {
            fenster->StatusSetzen(teil, QString::fromStdString(text));
        };
        ModuleAnlegen(*fenster);
        fenster->show();
        fenster->ErsteSeiteZeigen();
        kunden = qobject_cast<KundenSeite *>(fenster->Seite(Bereich::Kunde));
        vorgaenge = qobject_cast<VorgangsSeite *>(fenster->Seite(Bereich::Rechnung));
    }
    void TearDown() override {
        delete fenster;
        NetzAnzeigenAbmelden();
        KundenbereichSeite = -1;
        myID = 0;
        Umgebung::TearDown();
    }
    // A statement of another workstation, on its own connection.
    static void anderswo(const char *sql) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open("lumora.crm", &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    QString firma() const { return qobject_cast<QLineEdit *>(kunden->Eingabe("Firma"))->text(); }
    QString bezeichnung() const { return qobject_cast<QLineEdit *>(vorgaenge->Feld("Bezeichnung"))->text(); }

    HauptFenster *fenster = nullptr;
    KundenSeite *kunden = nullptr;
    VorgangsSeite *vorgaenge = nullptr;
};

TEST_F(Mehrplatzfenster, AenderungenAndererArbeitsplaetzeErreichenDieFenster) {
    ASSERT_NE(kunden, nullptr);
    ASSERT_NE(vorgaenge, nullptr);
    ASSERT_EQ(kunden->Alle().Zeilen(), 2);
    EXPECT_EQ(firma(), "Kosmetik Müller");
    fenster->Kundenbereich()->setCurrentIndex(1);
    EXPECT_EQ(KundenbereichSeite, 1);
    EXPECT_EQ(bezeichnung(), "Gesichtsbehandlung");

    anderswo("INSERT INTO tblKunde (Art,Nummer,Firma) VALUES ('Kunde','10003','Neu von A');"
             "UPDATE tblKunde SET Firma='Kosmetik Müller & Töchter' WHERE ID_K==1;"
             "UPDATE tblRechnung SET Bezeichnung='Von A geändert' WHERE ID_R==1;");
    fenster->NetzwerkRundeDrehen();
    // The new address is listed, the changed one's row shows the change; the address on screen is
    // not replaced and the selection stays on it.
    ASSERT_EQ(kunden->Alle().Zeilen(), 3);
    EXPECT_EQ(kunden->Alle().Zelle(2, 5), "Neu von A");
    EXPECT_EQ(kunden->Alle().Zelle(0, 5), "Kosmetik Müller & Töchter");
    EXPECT_EQ(kunden->Alle().Auswahl(), 0);
    EXPECT_EQ(firma(), "Kosmetik Müller");
    EXPECT_EQ(MyProg.IKunde.Total, 3);
    EXPECT_EQ(fenster->StatusText(4), "3");
    // The document on screen shows the change.
    EXPECT_EQ(bezeichnung(), "Von A geändert");
    EXPECT_EQ(vorgaenge->Liste().Zeilen(), 1);

    // On the addresses page the document list is left alone, the document on screen follows.
    fenster->Kundenbereich()->setCurrentIndex(0);
    anderswo("UPDATE tblRechnung SET Bezeichnung='Zweite Änderung' WHERE ID_R==1;"
             "DELETE FROM tblKunde WHERE ID_K==2;");
    fenster->NetzwerkRundeDrehen();
    EXPECT_EQ(bezeichnung(), "Zweite Änderung");
    EXPECT_EQ(vorgaenge->Liste().Zelle(0, 5), "Von A geändert");
    EXPECT_EQ(kunden->Alle().ZeileZuSchluessel("2"), -1);
    EXPECT_TRUE(meldungen.empty());
}

// A staff record being edited keeps the typed input when another workstation changes it; its row
// in the list shows the change, and once saved or dropped the record follows again.
TEST_F(Mehrplatzfenster, BearbeiteterMitarbeiterWirdNichtErsetzt) {
    test::Sql("INSERT INTO tblMitarbeiter (ID_MA,Abteilung,Vorname,Name,Ort,Kundenbetreuer,Monteur,Zugang_sperren) "
              "VALUES ('7','Kosmetik','Anna','Weiß','Köln','1','0','0');");
    MyIDLaden();
    fenster->Befehl(CMD_MITARBEITER);
    auto *personal = qobject_cast<MitarbeiterSeite *>(fenster->Seite(Bereich::Mitarbeiter));
    ASSERT_NE(personal, nullptr);
    auto *ort = qobject_cast<QLineEdit *>(personal->Eingabe("Ort"));
    ASSERT_NE(ort, nullptr);
    ASSERT_EQ(personal->GezeigterSchluessel(), 7);
    ASSERT_EQ(ort->text(), "Köln");
    ort->clear();
    QTest::keyClicks(ort, "Bonn");
    ASSERT_EQ(MyProg.Mitarbeiter.Changed, 1);

    anderswo("UPDATE tblMitarbeiter SET Ort='Aachen' WHERE ID_MA=='7';");
    fenster->NetzwerkRundeDrehen();
    EXPECT_EQ(ort->text(), "Bonn");
    const int zeile = personal->Liste().ZeileZuSchluessel("7");
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(personal->Liste().Zelle(zeile, 7), "Aachen");

    fenster->Befehl(CMD_ABBRECHEN);
    anderswo("UPDATE tblMitarbeiter SET Ort='Düren' WHERE ID_MA=='7';");
    fenster->NetzwerkRundeDrehen();
    EXPECT_EQ(ort->text(), "Düren");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Mehrplatzfenster, ZurueckgespielteSicherungWirdGeoeffnet) {
    ASSERT_NE(kunden, nullptr);
    const std::string sicherung = (verzeichnis / "sicherung.bak").string();
    ASSERT_EQ(SicherungKopieren(sicherung), 0);
    test::Sql("INSERT INTO tblKunde (Art,Nummer,Firma) VALUES ('Kunde','10003','Nach der Sicherung');");
    fenster->NetzwerkRundeDrehen();
    ASSERT_EQ(kunden->Alle().Zeilen(), 3);
    // Another workstation puts the backup in place of the file, as its restore does.
    std::filesystem::rename("lumora.crm", "lumora.crm.alt");
    std::filesystem::copy_file(sicherung, "lumora.crm");

    fenster->NetzwerkRundeDrehen();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, DATENBANK_ERSETZT);
    EXPECT_EQ(kunden->Alle().Zeilen(), 2);
    EXPECT_EQ(ZEP_sqlite_exec(dBase, "UPDATE tblKunde SET Ort='Bonn' WHERE ID_K==1;"), SQLITE_OK);
}

} // namespace
