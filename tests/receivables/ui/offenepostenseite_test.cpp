// The open-items window and the payment dialog on the offscreen platform.
#include "receivables/ui/offenepostenseite.h"
#include "receivables/ui/zahlungsdialog.h"

#include "base/datum.h"
#include "base/programm.h"
#include "documents/ui/vorgangsseite.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "cashbook/kassenbuch.h"
#include "data/datenbank.h"
#include "receivables/offeneposten.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lumora;

namespace {

// Saves a screenshot only when LUMORA_BILDER names a folder; otherwise nothing is written.
void bild(QWidget& w, const char* name) {
    const QByteArray ziel = qgetenv("LUMORA_BILDER");
    if (!ziel.isEmpty())
        w.grab().save(QString::fromUtf8(ziel) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Fixture with four invoices over two addresses. Only the closed ones with something left open
// appear in the receivables list, which gives two rows.
class OffenePostenFenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        DatenbankOeffnen();
        // The cash book is reset before and after each test, so bookings from one test do not show
        // in another.
        KassenbuchZuruecksetzen();
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (1,'Kunde','10001','Jürgen Schönfeld'),"
                               "(2,'Kunde','10002','Käthe Müller-Lüdenscheidt');");
        // 40 days old and open; 20 days old by instalments, partly paid; one settled; one open
        // but not closed.
        rechnung(1, "RE-0001", tage(40), "119.00", "Rechnung");
        rechnung(2, "RE-0002", tage(20), "365.00", "Ratenzahlung", "100.00");
        rechnung(1, "RE-0003", tage(10), "59.50", "Bar", "59.50");
        rechnung(2, "RE-0004", tage(5), "80.00", "Rechnung", "0.00", "in Bearbeitung");
        // Owned by the fixture and deleted in TearDown.
        seite = new OffenePostenSeite;
        seite->resize(1180, 560);
        seite->show();
        seite->Gezeigt();
        meldungen.clear();
    }
    void TearDown() override {
        delete seite;
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }
    std::string tage(int n) { return DatumText(PlusTageST(HeuteLokal(), -n)); }
    // Netto is Brutto / 1.19 and Rest is Brutto minus the payment. Bezahlt and Bez_Datum are set
    // only when something is paid. KundenNr 10000 + id_k matches the address numbers from SetUp.
    // Worked for RE-0002: 365.00 - 100.00 leaves 265.00 open.
    void rechnung(int id_k, const char* nummer, const std::string& datum, const std::string& brutto, const char* weise,
                  const std::string& zahlung = "0.00", const char* status = "abgeschlossen") {
        const double b = AtoF(brutto);
        test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Sort_Datum,Status,Zahlungsweise,"
                                      "Netto,Brutto,Zahlung,Rest,Rest_SKonto,Bezahlt,Bez_Datum,KundenNr,Kunde,Mahnung1) "
                                      "VALUES (%i,'Rechnung','%s','%s','%s','%s','%s','%s','%s','%s','%s','0','%s','%s',"
                                      "'%i','Kunde','');",
                                      id_k, nummer, datum.c_str(), SortDatum(datum).c_str(), status, weise,
                                      GeldText(b / 1.19).c_str(), GeldText(b).c_str(), zahlung.c_str(),
                                      GeldText(b - AtoF(zahlung)).c_str(), AtoF(zahlung) > 0 ? "1" : "",
                                      AtoF(zahlung) > 0 ? datum.c_str() : "", 10000 + id_k));
    }
    // Looks a row up by invoice number, since row order is not fixed; -1 means not listed.
    int zeile(const char* nummer) {
        for (int r = 0; r < seite->Liste().Zeilen(); ++r)
            if (seite->Liste().Zelle(r, OP_NUMMER) == nummer)
                return r;
        return -1;
    }
    OffenePostenSeite* seite = nullptr;
};

TEST_F(OffenePostenFenster, ListeModiSummenUndMahnstufe) {
    EXPECT_EQ(seite->Modus()->currentText(), QStringLiteral("Offene Posten (OP) (Forderungen)"));
    EXPECT_EQ(seite->Modus()->count(), 3);
    // RE-0003 is settled and RE-0004 is not closed, which leaves RE-0001 and RE-0002.
    ASSERT_EQ(seite->Liste().Zeilen(), 2);
    EXPECT_EQ(seite->Ansicht()->model()->rowCount(), 2);
    // At 40 days with thresholds 14/28/42 the level is 2, and RE-0002 at 20 days is level 1.
    EXPECT_EQ(seite->Liste().Zelle(zeile("RE-0001"), OP_MSTUFE), "2");
    // Partly paid by instalments and overdue: its level shows too.
    EXPECT_EQ(seite->Liste().Zelle(zeile("RE-0002"), OP_MSTUFE), "1");
    EXPECT_EQ(seite->Liste().Zelle(zeile("RE-0002"), OP_BEZAHLT), "100,00");
    // 119,00 + 365,00 = 484,00, the gross amounts of both listed invoices.
    EXPECT_EQ(seite->Brutto()->text(), QStringLiteral("484,00"));
    bild(*seite, "offene_posten");

    // The outgoing-invoice book lists every closed invoice; the settled one without level.
    seite->Modus()->setCurrentText(QStringLiteral("Rechnungsausgangsbuch (RAB)"));
    // setCurrentText() does not emit activated, so the signal is sent by hand to switch the mode.
    emit seite->Modus()->activated(seite->Modus()->currentIndex());
    // All three closed invoices, settled or not; RE-0004 is still being worked on.
    ASSERT_EQ(seite->Liste().Zeilen(), 3);
    EXPECT_EQ(seite->Liste().Zelle(zeile("RE-0003"), OP_MSTUFE), "");
    // 119,00 + 365,00 + 59,50 = 543,50.
    EXPECT_EQ(seite->Brutto()->text(), QStringLiteral("543,50"));

    // A narrower period, confirmed with the button.
    seite->Von()->setText(QString::fromStdString(tage(15)));
    // findChild() matches the object name, so the confirm button carries the object name "OK".
    QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(seite->Liste().Zeilen(), 1);
}

TEST_F(OffenePostenFenster, ZahlungErfassenUeberDenDialog) {
    // Without a row: the message, no dialog.
    int dialoge = 0;
    // The hook runs in place of executing the dialog modally; it counts how often a dialog was
    // offered.
    seite->zahlungAusfuehren = [&](ZahlungsDialog&) { ++dialoge; };
    seite->ZahlungErfassen();
    EXPECT_EQ(dialoge, 0);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().text, "Bitte markieren Sie eine Rechnung in der Liste.");

    seite->Liste().AuswahlSetzen(zeile("RE-0001"));
    seite->zahlungAusfuehren = [&](ZahlungsDialog& d) {
        ++dialoge;
        EXPECT_EQ(d.Betrag()->text(), QStringLiteral("119,00"));
        // The proposed amount is the whole open amount, so nothing remains.
        EXPECT_EQ(d.Restbetrag()->text(), QStringLiteral("0,00"));
        EXPECT_EQ(d.Zahlungsweise()->currentText(), QStringLiteral("Rechnung"));
        // "Rechnung" offers the two bank accounts from the settings.
        EXPECT_EQ(d.Konto()->count(), 2);
        // The remaining amount follows every keystroke.
        d.Betrag()->clear();
        // keyClicks() types key by key, so the remaining amount is recalculated each time: 119,00
        // - 100,00 = 19,00.
        QTest::keyClicks(d.Betrag(), "100,00");
        EXPECT_EQ(d.Restbetrag()->text(), QStringLiteral("19,00"));
        // Cash has one account, the till.
        d.Zahlungsweise()->setCurrentText(QStringLiteral("Bar"));
        EXPECT_EQ(d.Konto()->count(), 1);
        EXPECT_EQ(d.Konto()->currentText(), QString::fromStdString(Einstellungen.KontoKasse));
        d.Zahlungsweise()->setCurrentText(QStringLiteral("Bankeinzug"));
        // Below the total without the tick: refused, the dialog stays.
        QTest::mouseClick(d.VerbuchenKnopf(), Qt::LeftButton);
        // The dialog was never accepted, so its result is still Rejected.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_NE(meldungen.back().text.find("niedriger als der Endbetrag"), std::string::npos);
        // With the discount tick, the 19,00 below the total is written off and booking goes
        // through.
        d.Skonto()->setChecked(true);
        bild(d, "zahlung_eingeben");
        QTest::mouseClick(d.VerbuchenKnopf(), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    };
    seite->ZahlungErfassen();
    EXPECT_EQ(dialoge, 1);
    // Written off: it leaves the list, the sums follow.
    EXPECT_EQ(zeile("RE-0001"), -1);
    EXPECT_EQ(seite->Liste().Zeilen(), 1);
    EXPECT_EQ(seite->Brutto()->text(), QStringLiteral("365,00"));

    // The instalment invoice takes a part payment as an instalment and stays.
    seite->Liste().AuswahlSetzen(zeile("RE-0002"));
    seite->zahlungAusfuehren = [&](ZahlungsDialog& d) {
        EXPECT_EQ(d.Zahlungsweise()->currentText(), QStringLiteral("Ratenzahlung"));
        // Proposed amount: 365,00 - 100,00 already paid = 265,00.
        EXPECT_EQ(d.Betrag()->text(), QStringLiteral("265,00"));
        d.Betrag()->setText(QStringLiteral("65,00"));
        // Books directly rather than through the button; the result must still be Accepted.
        d.Verbuchen();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    };
    seite->ZahlungErfassen();
    const int r = zeile("RE-0002");
    ASSERT_GE(r, 0);
    // 100,00 earlier + 65,00 now = 165,00 paid, and the invoice stays listed because instalments
    // allow part payments.
    EXPECT_EQ(seite->Liste().Zelle(r, OP_BEZAHLT), "165,00");
    // After the list reloads, the selection is back on the same invoice.
    EXPECT_EQ(seite->Liste().Auswahl(), r);
}

TEST_F(OffenePostenFenster, MahnenUndZumVorgangUeberDieHaken) {
    seite->Liste().AuswahlSetzen(zeile("RE-0002"));
    int kunde = 0, vorgang = 0;
    std::string nummer;
    // With no mahnen hook set, Mahnen() only shows an info message.
    seite->Mahnen();
    EXPECT_EQ(meldungen.back().art, MB_INFO);
    seite->mahnen = [&](int id_k, int id_r, const std::string& nr) {
        kunde = id_k;
        vorgang = id_r;
        nummer = nr;
    };
    seite->Mahnen();
    EXPECT_EQ(kunde, 2);
    EXPECT_EQ(nummer, "RE-0002");
    // OP_ID_R holds the invoice id passed to the hook.
    EXPECT_EQ(vorgang, AtoI(seite->Liste().Zelle(zeile("RE-0002"), OP_ID_R)));
    kunde = vorgang = 0;
    seite->vorgangZeigen = [&](int id_k, int id_r) {
        kunde = id_k;
        vorgang = id_r;
    };
    QTest::mouseClick(seite->Knopf(QStringLiteral("Gehe z.d. Vorgang")), Qt::LeftButton);
    EXPECT_EQ(kunde, 2);
    // The id is only required to be positive.
    EXPECT_GT(vorgang, 0);
    EXPECT_FALSE(seite->Knopf(QStringLiteral("Liste der Vorgänge DRUCKEN"))->isEnabled());
}

// The document page's "Zahlung &eingeben" opens the same dialog on the shown document and shows
// the document again after the payment.
TEST_F(OffenePostenFenster, ZahlungVonDerVorgangsseite) {
    // The document page loads the address in MyProg.Kundennr, which owns RE-0001.
    MyProg.Kundennr = "1";
    VorgangsSeite vorgaenge;
    vorgaenge.resize(1300, 820);
    vorgaenge.show();
    vorgaenge.Gezeigt();
    // The invoice id is taken from the open-items list, so both pages refer to the same record.
    const int id = AtoI(seite->Liste().Zelle(zeile("RE-0001"), OP_ID_R));
    vorgaenge.VorgangZeigen(id);
    int dialoge = 0;
    // Wraps the real ZahlungEingeben, passing a callback that fills and books the dialog instead
    // of showing it modally.
    vorgaenge.zahlungEingeben = [&](QWidget* p, int id_r) {
        return ZahlungEingeben(p, id_r, [&](ZahlungsDialog& d) {
            ++dialoge;
            EXPECT_EQ(d.Form().ID_R, id);
            d.Betrag()->setText(QStringLiteral("119,00"));
            d.Verbuchen();
        });
    };
    QPushButton* knopf = vorgaenge.Knopf("Zahlung &eingeben");
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(dialoge, 1);
    // The document page shows the booked payment and the zero rest, so it reloads the document
    // after the dialog.
    EXPECT_EQ(qobject_cast<QLineEdit*>(vorgaenge.Feld("Zahlung"))->text(), QStringLiteral("119,00"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(vorgaenge.Feld("Rest"))->text(), QStringLiteral("0,00"));
    // Paid: a second try says so and opens nothing.
    meldungen.clear();
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(dialoge, 1);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().text, ZAHLUNG_SCHON_BEZAHLT);
    // The document page left its global state set; it is reset so it does not leak.
    MyProg.Rechnung = tagSTATUS{};
}

} // namespace
