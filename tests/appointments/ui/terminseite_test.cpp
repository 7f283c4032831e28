/*
 * Tests the appointment page: its day and week views, its commands and its reminder window. The
 * fixture sets the clock to 08:00 on Wednesday 11.03.2015 and inserts two staff members, one
 * customer with key 7 and two treatments. It makes Anna the current user and replaces the dialog
 * runner, so each TerminDialog is counted and handed to the imDialog hook instead of being run.
 * Searches, printing and customer display are replaced by lambdas in the same way, so each test
 * can script answers and see what the page passes out. Appointments needed beforehand are written
 * directly with TerminSpeichern, bypassing the dialog.
 */
#include "appointments/ui/terminseite.h"
#include "appointments/ui/termindialog.h"
#include "data/datenbank.h"
#include "base/benutzer.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include <map>

using namespace lumora;

namespace {

// These must match the staff combo entries exactly, as number, dash and name, because tests
// compare and select by them.
const std::string ANNA = "001 - Anna Bäcker";
const std::string BEA = "002 - Beate Müller";

class TerminFenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        UhrStellen(2015, 3, 11, 8, 0); // a Wednesday
        DatenbankOeffnen();
        test::Sql("INSERT INTO tblMitarbeiter (ID_MA,Name) VALUES (1,'Anna Bäcker');");
        test::Sql("INSERT INTO tblMitarbeiter (ID_MA,Name) VALUES (2,'Beate Müller');");
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (7,'Kunde','00007','Jörg Öztürk');");
        test::Sql("INSERT INTO tblBehandlung (ID_B,Kuerzel,Dauer,Bezeichnung) VALUES (1,'MA','30','Massage');");
        test::Sql("INSERT INTO tblBehandlung (ID_B,Kuerzel,Dauer,Bezeichnung) VALUES (2,'GB','45','Gesichtsbehandlung');");
        Benutzer.Name = ANNA;
        seite = new TerminSeite;
        seite->resize(1180, 760);
        seite->show();
        seite->Gezeigt();
        // Assigned after Gezeigt, so only dialogs opened by later test steps are counted.
        seite->dialogAusfuehren = [this](TerminDialog &d) {
            ++dialoge;
            if (imDialog)
                imDialog(d);
        };
    }
    void TearDown() override {
        delete seite;
        Umgebung::TearDown();
    }
    // Any non-empty customer name links key 7, the only customer inserted, so a name like Clara
    // Weiß appears only as text. The returned value is used as the appointment's id.
    int termin(const std::string &mitarbeiter, const std::string &tag, const std::string &vom, const std::string &bis,
               const std::string &bemerkung, const std::string &kunde = {}) {
        TerminForm f;
        f.Mitarbeiter = mitarbeiter;
        f.Termin_am = tag;
        f.Termin_vom = vom;
        f.Termin_bis = bis;
        f.Bemerkung = bemerkung;
        f.Kundenname = kunde;
        if (!kunde.empty())
            f.ID_K = "7";
        return TerminSpeichern(f, TerminModus::Neu);
    }
    // Column 1 of the day list holds the appointment id; -1 means no row shows it.
    int zeileVon(int id) {
        for (int z = 0; z < seite->Liste().Zeilen(); ++z)
            if (seite->Liste().Zelle(z, 1) == std::to_string(id))
                return z;
        return -1;
    }
    void mitarbeiterWaehlen(const std::string &m) {
        seite->Mitarbeiter()->setCurrentIndex(seite->Mitarbeiter()->findText(QString::fromStdString(m)));
    }
    TerminSeite *seite = nullptr;
    int dialoge = 0;
    std::function<void(TerminDialog &)> imDialog;
};

TEST_F(TerminFenster, TagesansichtUndBefehle) {
    // The logged-in staff member and today are preset.
    EXPECT_EQ(seite->Mitarbeiter()->currentText().toStdString(), ANNA);
    EXPECT_EQ(seite->Mitarbeiter()->itemText(0), "Alle");
    EXPECT_EQ(seite->Datum()->text(), "11.03.2015");
    // Row 14 is 10:30 and each row is a quarter hour, so the 56 rows start at 07:00 and span
    // fourteen hours.
    EXPECT_EQ(seite->Liste().Zeilen(), 56);
    EXPECT_EQ(seite->Liste().Kopf(3), "Mittwoch - 11.03.2015");

    // Commands without a selected appointment.
    seite->Aendern();
    seite->Duplizieren();
    seite->ZumKunden();
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].text, TERMIN_BEARBEITEN_MARKIEREN);
    EXPECT_EQ(meldungen[1].text, TERMIN_DUPLIZIEREN_MARKIEREN);
    EXPECT_EQ(meldungen[2].text, TERMIN_KUNDE_MARKIEREN);
    EXPECT_EQ(dialoge, 0);

    // A double-click on the empty 10:30 row opens a new appointment there; two treatments are
    // taken and a customer chosen.
    seite->behandlungSuchen = [](QWidget *, std::function<void(int)> genommen) {
        genommen(1);
        genommen(2);
    };
    seite->kundeSuchen = [](QWidget *) { return 7; };
    imDialog = [](TerminDialog &d) {
        EXPECT_EQ(d.Mitarbeiter()->currentText().toStdString(), ANNA);
        EXPECT_EQ(d.Tag()->text(), "11.03.2015");
        EXPECT_EQ(d.Von()->time(), QTime(10, 30));
        // Before any treatment is taken, the end is 30 minutes after the start.
        EXPECT_EQ(d.Bis()->time(), QTime(11, 0));
        d.Betreff()->setPlainText("Termin");
        d.BehandlungWaehlen();
        // Treatments of 30 and 45 minutes add up to 75, so the end moves from 10:30 to 12:15.
        EXPECT_EQ(d.Bis()->time(), QTime(12, 15));
        d.KundeWaehlen();
        EXPECT_EQ(d.Kunde()->text().toStdString(), "Jörg Öztürk");
        d.Erinnern()->setValue(15);
        d.Speichern();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    };
    const QModelIndex zelle = seite->Ansicht()->model()->index(14, 3);
    const QPoint punkt = seite->Ansicht()->visualRect(zelle).center();
    // The single click selects the 10:30 cell in column 3 before the double-click opens the dialog
    // there.
    QTest::mouseClick(seite->Ansicht()->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(seite->Ansicht()->viewport(), Qt::LeftButton, {}, punkt);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(GetAnzahlTermine(), 1);
    const int id = AtoI(seite->Liste().Zelle(14, 1));
    ASSERT_GT(id, 0);
    // The cell joins customer, subject and each treatment with its duration, separated by CR LF.
    EXPECT_EQ(seite->Liste().Zelle(14, 3), " Jörg Öztürk - Termin\r\nMassage 30\r\nGesichtsbehandlung 45 ");
    EXPECT_EQ(seite->Liste().Zelle(14, 4), "FALSE");
    TerminForm f;
    SetTerminverwaltungRecord(f, id);
    EXPECT_EQ(f.Termin_bis, "12:15");
    EXPECT_EQ(f.Erinnern, "15");

    // The done box saves at once.
    const QModelIndex erledigt = seite->Ansicht()->model()->index(14, 4);
    // Clicking the done column flips it to TRUE and stores Status 1 without opening a dialog.
    QTest::mouseClick(seite->Ansicht()->viewport(), Qt::LeftButton, {}, seite->Ansicht()->visualRect(erledigt).center());
    EXPECT_EQ(seite->Liste().Zelle(14, 4), "TRUE");
    SetTerminverwaltungRecord(f, id);
    EXPECT_EQ(f.Status, 1);

    // A new appointment touching it is asked about; "no" keeps the dialog open.
    meldungen.clear();
    // A start of 12:15 equals the existing end, so merely touching counts and triggers
    // TERMIN_UEBERSCHNEIDUNG_FRAGE. The queued no leaves the dialog open and nothing saved.
    Antworten({IDNEIN});
    imDialog = [](TerminDialog &d) {
        d.Von()->setTime(QTime(12, 15));
        d.Bis()->setTime(QTime(13, 0));
        d.Speichern();
        EXPECT_EQ(d.Gespeichert(), 0);
        EXPECT_NE(d.result(), QDialog::Accepted);
    };
    seite->Neu();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, TERMIN_UEBERSCHNEIDUNG_FRAGE);
    EXPECT_EQ(GetAnzahlTermine(), 1);

    // Duplicating saves a copy without asking; going to the customer hands over its key.
    seite->Liste().AuswahlSetzen(14);
    meldungen.clear();
    imDialog = [](TerminDialog &d) { d.Speichern(); };
    // The duplicate is saved unchanged at the very same time as the original, yet no question is
    // asked.
    seite->Duplizieren();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(GetAnzahlTermine(), 2);
    // The copy starts in the same quarter hour: it takes the row (the later one shows).
    const int kopie = AtoI(seite->Liste().Zelle(14, 1));
    EXPECT_GT(kopie, id);
    int gezeigt = 0;
    // The selected copy hands its customer key, 7, to kundeZeigen.
    seite->kundeZeigen = [&](int id_k) { gezeigt = id_k; };
    seite->Liste().AuswahlSetzen(14);
    seite->ZumKunden();
    EXPECT_EQ(gezeigt, 7);

    // Delete asks first; the original shows in its row again.
    Antworten({IDJA});
    // The queued IDJA answers the TERMIN_LOESCHEN_FRAGE question, and the selected copy is
    // deleted.
    seite->Loeschen();
    EXPECT_EQ(GetAnzahlTermine(), 1);
    EXPECT_EQ(meldungen.back().text, TERMIN_LOESCHEN_FRAGE);
    EXPECT_EQ(zeileVon(id), 14);

    // The print button hands over the staff member and date shown.
    std::string gedruckt;
    seite->drucken = [&](QWidget *, const std::string &m, const std::string &d) { gedruckt = m + "|" + d; };
    seite->DruckKnopf()->click();
    // Staff text and date are joined with a bar, so one comparison checks both.
    EXPECT_EQ(gedruckt, ANNA + "|11.03.2015");
}

// Appointments of two staff members in one week, shown with "Alle" in the weekly view.
TEST_F(TerminFenster, WocheZweierMitarbeiter) {
    // Five appointments run from Monday to Saturday. Anna's Monday 09:00–10:30 and Beate's
    // 10:00–11:00 overlap by half an hour.
    termin(ANNA, "09.03.2015", "09:00", "10:30", "Massage", "Jörg Öztürk");
    termin(BEA, "09.03.2015", "10:00", "11:00", "Maniküre", "Clara Weiß");
    termin(ANNA, "11.03.2015", "13:00", "14:30", "Gesichtsbehandlung", "Dörte Schäfer");
    const int fr = termin(BEA, "13.03.2015", "16:00", "17:00", "Pediküre", "Jörg Öztürk");
    termin(BEA, "14.03.2015", "08:30", "09:15", "Beratung");
    UpdateTerminverwaltungRecord(fr, 1);

    // Tab index 1 is the week view. Processing events lets it build its boxes before they are
    // read.
    mitarbeiterWaehlen("Alle");
    seite->Reiter()->setCurrentIndex(1);
    QApplication::processEvents();
    auto kaesten = seite->Woche()->Kaesten();
    // Under Alle there is one box for each of the five appointments.
    ASSERT_EQ(kaesten.size(), 5u);
    for (auto *k : kaesten)
        EXPECT_EQ(k->objectName(), "ZEP_T_Ctrl");
    // Monday's two overlapping appointments sit side by side within the Monday column.
    const WochenRaster r = seite->Woche()->Raster();
    std::map<int, QRect> lage;
    for (auto *k : kaesten)
        lage[k->Id()] = k->geometry();
    // The first two boxes are Monday's overlapping pair. They must not cover each other, and both
    // must fit inside the Monday column.
    const QRect anna = kaesten[0]->geometry(), bea = kaesten[1]->geometry();
    EXPECT_FALSE(anna.intersects(bea));
    EXPECT_EQ(anna.left(), 50 + 5);
    EXPECT_LE(bea.right(), 50 + 5 + r.spalte());
    // The top edge is the grid's y position for the start time plus the same 5 used for the left
    // edge.
    EXPECT_EQ(anna.top(), r.y("09:00") + 5);

    // Only one staff member: their boxes only, at full column width.
    mitarbeiterWaehlen(ANNA);
    kaesten = seite->Woche()->Kaesten();
    // Anna has two appointments, on Monday and Wednesday. With no neighbour, a box takes the
    // column width less one pixel.
    ASSERT_EQ(kaesten.size(), 2u);
    EXPECT_EQ(kaesten[0]->width(), r.spalte() - 1);

    // Images are written only when LUMORA_BILDER names a directory. The block then returns to the
    // week tab and Alle, so the checks below are unaffected.
    if (const QByteArray ziel = qgetenv("LUMORA_BILDER"); !ziel.isEmpty()) {
        mitarbeiterWaehlen("Alle");
        QApplication::processEvents();
        seite->grab().save(QString::fromUtf8(ziel) + "/terminverwaltung_woche.png");
        seite->Reiter()->setCurrentIndex(0);
        seite->Datum()->setText("09.03.2015");
        QApplication::processEvents();
        seite->grab().save(QString::fromUtf8(ziel) + "/terminverwaltung_tag.png");
        seite->Reiter()->setCurrentIndex(1);
        mitarbeiterWaehlen("Alle");
    }

    // A click on a box opens that appointment.
    mitarbeiterWaehlen("Alle");
    int geoeffnet = 0;
    imDialog = [&](TerminDialog &d) { geoeffnet = AtoI(d.Lesen().ID_TV); };
    TerminKastenFeld *freitag = nullptr;
    for (auto *k : seite->Woche()->Kaesten())
        if (k->Id() == fr)
            freitag = k;
    ASSERT_NE(freitag, nullptr);
    // A single click on a box runs the dialog with that appointment loaded, as its ID_TV shows.
    QTest::mouseClick(freitag, Qt::LeftButton, {}, freitag->rect().center());
    EXPECT_EQ(geoeffnet, fr);
}

TEST_F(TerminFenster, ErinnerungEinmalUndVerpassteBeimStart) {
    TerminForm f;
    f.Mitarbeiter = ANNA;
    f.Termin_am = "11.03.2015";
    // This appointment starts at 07:30, before the clock's 08:00, and has no reminder time.
    f.Termin_vom = "07:30";
    f.Termin_bis = "08:00";
    f.Bemerkung = "Verpasst";
    TerminSpeichern(f, TerminModus::Neu);
    f.Termin_vom = "09:00";
    f.Termin_bis = "09:30";
    f.Bemerkung = "Massage";
    f.Erinnern = "10";
    // The form is reused for the second appointment, which reminds 10 minutes ahead and is linked
    // to customer 7.
    TerminKundeVerknuepfen(f, 7);
    TerminSpeichern(f, TerminModus::Neu);

    // The check with true at 08:00 lists only the past 07:30 appointment, in a visible non-modal
    // window.
    seite->ErinnerungenPruefen(true);
    ASSERT_NE(seite->Erinnerung(), nullptr);
    EXPECT_TRUE(seite->Erinnerung()->isVisible());
    EXPECT_FALSE(seite->Erinnerung()->isModal());
    ASSERT_EQ(seite->ErinnerungsListe()->count(), 1);
    EXPECT_EQ(seite->ErinnerungsListe()->item(0)->text().toStdString(), "07:30 Uhr - Verpasst (" + ANNA + ")");

    // 08:50 is 09:00 minus the 10 reminder minutes, so the second appointment becomes due and is
    // appended with its customer name.
    UhrStellen(2015, 3, 11, 8, 50);
    seite->ErinnerungenPruefen();
    ASSERT_EQ(seite->ErinnerungsListe()->count(), 2);
    EXPECT_EQ(seite->ErinnerungsListe()->item(1)->text().toStdString(),
              "09:00 Uhr - Jörg Öztürk - Massage (" + ANNA + ")");
    // Checking again at the same time adds nothing, so each reminder is listed once.
    seite->ErinnerungenPruefen();
    EXPECT_EQ(seite->ErinnerungsListe()->count(), 2);
}

} // namespace
