// The dunning and voucher pages driven as a user would: a new letter with its invoice chosen, the
// level changed by hand, the number question, the text from a file, printing; a voucher issued,
// redeemed and unticked again.
#include "receivables/ui/gutscheinseite.h"
#include "receivables/ui/mahnungsseite.h"

#include "base/befehle.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>

using namespace lumora;

namespace {

// Fixture with two addresses. The first has two closed, unpaid invoices; the second has none.
// MyProg.Kundennr selects the first address for the pages.
class Seiten : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.MA_Prefix = "MA";
        Einstellungen.MA_Nummernkreis = "0000";
        Einstellungen.MA_Aktuell = "0";
        // Interest starts at level 2, so the new level-2 letter already shows interest in
        // R_Zinsen.
        Einstellungen.Verzisen_ab_Mahnstufe = "2";
        // The level-2 text the new letter's "Text" field is expected to take.
        Einstellungen.MA2_Text = "Zweite Mahnung.";
        // The default text a new voucher takes.
        Einstellungen.BR_Text = "Für eine Gesichtsbehandlung nach Wahl.";
        DatenbankOeffnen();
        // Each address stores its own Briefanrede; the page appends the name to it for the
        // letter's salutation.
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Anrede,Briefanrede) VALUES "
                        "(1,'Kunde','10001','Schönfeld','Jürgen','Herr','Sehr geehrter Herr'),"
                        "(2,'Kunde','10002','Weiß','Anna','Frau','Sehr geehrte Frau');"
                        "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Status,Brutto,Zahlung,Rest,Rest_Skonto,"
                        "Sort_Datum) VALUES (1,1,'Rechnung','RE-0001','24.01.2015','abgeschlossen','365.00','0.00',"
                        "'365.00','0','20150124'),(2,1,'Rechnung','RE-0002','01.03.2015','abgeschlossen','50.00',"
                        "'0.00','50.00','0','20150301');");
        MyProg.Kundennr = "1";
        // Drops messages left from setup, so each test sees only its own.
        meldungen.clear();
    }
    void TearDown() override {
        // Global page states are reset so a pending letter or voucher does not leak into the next
        // test.
        MyProg.Mahnung = tagSTATUS{};
        MyProg.Gutschein = tagSTATUS{};
        Umgebung::TearDown();
    }
    // Unlike the helper in the open-items dunning test, this one also reads QPlainTextEdit, which
    // holds the letter text.
    template <class Seite> static QString text(Seite& s, const char* feld) {
        QWidget* w = s.Feld(feld);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            return t->toPlainText();
        return QStringLiteral("<kein Feld>");
    }
    static void tippen(QWidget* w, const char* wert) {
        auto* e = qobject_cast<QLineEdit*>(w);
        ASSERT_NE(e, nullptr);
        e->setText(QString::fromUtf8(wert));
        // setText() does not emit textEdited, which Qt emits only for user edits. It is emitted by
        // hand so the page's edit handlers run, for example the recalculation of the total.
        emit e->textEdited(e->text());
    }
    std::string wert(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        // Returns "<keine>" when the query yields no row, so an empty table fails the comparison
        // visibly.
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
};

TEST_F(Seiten, MahnungAnlegenStufeNummerTextDrucken) {
    MahnungsSeite s;
    s.resize(1200, 800);
    s.show();
    s.Gezeigt();
    EXPECT_EQ(s.Liste().Zeilen(), 0);

    // The choice offers both overdue invoices; the older one is taken.
    std::vector<MahnbareRechnung> angeboten;
    // The hook returns the index of the offered invoice to take; 0 takes the first, which the
    // comment above says is the older one.
    s.rechnungWaehlen = [&](QWidget*, const std::vector<MahnbareRechnung>& r) {
        angeboten = r;
        return 0;
    };
    // CMD_NEU collects the address's overdue invoices and asks the hook before filling the letter.
    ASSERT_TRUE(s.Befehl(CMD_NEU));
    ASSERT_EQ(angeboten.size(), 2u);
    EXPECT_EQ(text(s, "Nummer"), "MA-0001");
    EXPECT_EQ(text(s, "R_Nummer"), "RE-0001");
    EXPECT_EQ(text(s, "Mahnstufe"), "2");
    EXPECT_EQ(text(s, "Betreff"), "2. Mahnung");
    EXPECT_EQ(text(s, "R_Zinsen"), "2,00");
    EXPECT_EQ(text(s, "Gesamt"), "372,00");
    EXPECT_EQ(text(s, "Anrede"), QString::fromUtf8("Sehr geehrter Herr Schönfeld"));
    EXPECT_EQ(text(s, "Text"), "Zweite Mahnung.");

    // Level 3 chosen by hand; a changed fee gives a new total.
    auto* stufe = qobject_cast<QComboBox*>(s.Feld("Mahnstufe"));
    stufe->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated, so the signal is sent by hand. Index 3 is level
    // 3, as the subject shows.
    emit stufe->activated(3);
    EXPECT_EQ(text(s, "Betreff"), "3. Mahnung");
    EXPECT_EQ(text(s, "Gesamt"), "377,00");
    tippen(s.Feld("Mahnkosten"), "7,50");
    // Worked: 365,00 open + 2,00 interest + 7,50 fee = 374,50, so the total is the sum of the
    // three.
    EXPECT_EQ(text(s, "Gesamt"), "374,50");

    // The text from a file, with its placeholder filled from the letter date.
    {
        // The temporary stream is flushed and closed at the end of the statement, before the page
        // reads the file.
        std::ofstream("brief.txt") << "Bitte zahlen Sie bis {R_DATUM+10}.";
    }
    // The hook returns the file path in place of a file dialog.
    s.textDateiWaehlen = [](QWidget*) { return std::string("brief.txt"); };
    s.Knopf("&Öffnen")->click();
    EXPECT_EQ(text(s, "Text"), "Bitte zahlen Sie bis 15.03.2015.");

    ASSERT_TRUE(s.Befehl(CMD_SPEICHERN));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text;
    ASSERT_EQ(s.Liste().Zeilen(), 1);
    EXPECT_EQ(s.AlleListe().Zeilen(), 1);
    // The database stores amounts with a decimal point, while the fields show a comma.
    EXPECT_EQ(wert("SELECT Mahnkosten||'|'||Gesamt||'|'||Text FROM tblMahnung;"),
              "7.50|374.50|Bitte zahlen Sie bis 15.03.2015.");

    // Printing hands the shown letter on.
    int gedruckt = 0;
    // The vorschau hook receives the id of the letter to preview.
    s.vorschau = [&](QWidget*, int id) { gedruckt = id; };
    ASSERT_TRUE(s.Knopf("DRUCKVORSCHAU")->isEnabled());
    s.Knopf("DRUCKVORSCHAU")->click();
    // Column 1 of the list is the letter id.
    EXPECT_EQ(gedruckt, AtoI(s.Liste().Zelle(0, 1)));

    // A taken number answered "Nein": nothing stored, the free number in the field.
    ASSERT_TRUE(s.Befehl(CMD_NEU));
    tippen(s.Feld("Nummer"), "MA-0001");
    // Queues the answer to the question about the number already in use.
    Antworten({IDNEIN});
    s.Befehl(CMD_SPEICHERN);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMahnung;"), "1");
    EXPECT_EQ(text(s, "Nummer"), "MA-0002");
    // The second save uses the free number put into the field and asks nothing.
    s.Befehl(CMD_SPEICHERN);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMahnung;"), "2");
    EXPECT_EQ(s.Liste().Zeilen(), 2);
}

// Address 2 has no invoices: a message, no choice, and no new letter pending.
TEST_F(Seiten, KeineMahnungOhneOffeneRechnung) {
    MyProg.Kundennr = "2";
    MahnungsSeite s;
    s.show();
    s.Gezeigt();
    bool gefragt = false;
    s.rechnungWaehlen = [&](QWidget*, const std::vector<MahnbareRechnung>&) {
        gefragt = true;
        return -1;
    };
    s.Befehl(CMD_NEU);
    EXPECT_FALSE(gefragt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, KEINE_MAHNBAREN_RECHNUNGEN);
    // New stays 0, so no letter record was started.
    EXPECT_EQ(MyProg.Mahnung.New, 0);
}

TEST_F(Seiten, GutscheinAusgebenEinloesenUndZuruecknehmen) {
    GutscheinSeite s;
    s.resize(1200, 800);
    s.show();  // the tab loads itself when it appears
    EXPECT_EQ(s.Liste().Zeilen(), 0);
    ASSERT_TRUE(s.Befehl(CMD_NEU));
    // No voucher prefix is set, so the number is the padded counter alone.
    EXPECT_EQ(text(s, "Nummer"), "0001");
    EXPECT_EQ(text(s, "Wert"), "0,00");
    // The validity runs two years past the date that ticking "Eingeloest" fills in below.
    EXPECT_EQ(text(s, "Gueltigbis"), "05.03.2017");
    EXPECT_EQ(text(s, "Text"), QString::fromUtf8("Für eine Gesichtsbehandlung nach Wahl."));
    // "12,5" is shown as "12,50" after the save.
    tippen(s.Feld("Wert"), "12,5");
    s.Befehl(CMD_SPEICHERN);
    ASSERT_EQ(s.Liste().Zeilen(), 1);
    EXPECT_EQ(text(s, "Wert"), "12,50");
    // KundenNr is stored as the address number 10001, not as its id.
    EXPECT_EQ(wert("SELECT Wert||'|'||Eingeloest||'|'||KundenNr FROM tblGutschein;"), "12.50|0|10001");

    // Redeemed: ticking fills today's date.
    auto* eingeloest = qobject_cast<QCheckBox*>(s.Feld("Eingeloest"));
    ASSERT_NE(eingeloest, nullptr);
    eingeloest->click();
    EXPECT_EQ(text(s, "EL_am"), "05.03.2015");
    s.Befehl(CMD_SPEICHERN);
    EXPECT_EQ(wert("SELECT Eingeloest||'|'||EL_am FROM tblGutschein;"), "1|05.03.2015");
    // Column 6 of the voucher list shows the redeemed flag as "ja".
    EXPECT_EQ(s.Liste().Zelle(0, 6), "ja");

    // Unticked again: the date is not kept.
    eingeloest->click();
    s.Befehl(CMD_SPEICHERN);
    // Unticking stores an empty date along with 0.
    EXPECT_EQ(wert("SELECT Eingeloest||'|'||EL_am FROM tblGutschein;"), "0|");
    EXPECT_EQ(text(s, "EL_am"), "");

    // The search finds a voucher of another address in the list of all vouchers.
    test::Sql("INSERT INTO tblGutschein (ID_GU,ID_K,Nummer,Wert) VALUES (7,'2','0007','20.00');");
    // The search hook returns the voucher id in place of a search dialog.
    s.suche = [](QWidget*) { return 7; };
    // Reload, then Gezeigt(), so the page sees the inserted row before searching.
    s.Neuladen();
    s.Gezeigt();
    s.Befehl(CMD_SUCHEN);
    EXPECT_EQ(text(s, "Nummer"), "0007");
    EXPECT_EQ(text(s, "Wert"), "20,00");
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
