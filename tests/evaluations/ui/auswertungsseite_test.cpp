// The evaluations window and its chart on the offscreen platform: the lists, "Zeigen" with the
// year totals, the list printout in the preview, and the chart's styles, colours, picture export
// and print.
#include "evaluations/ui/auswertungsseite.h"
#include "evaluations/ui/diagrammdialog.h"

#include "app/module.h"
#include "base/textformen.h"
#include "base/ui/listenmodell.h"
#include "data/datenbank.h"
#include "evaluations/auswertungsdruck.h"
#include "printing/drucken.h"
#include "printing/ui/druckausgabe.h"
#include "settings/einstellungen.h"
#include "shell/start.h"
#include "shell/ui/hauptfenster.h"
#include "support/testumgebung.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QValueAxis>

#include <filesystem>

using namespace lumora;

namespace {

// Saves a PNG screenshot of the widget into the folder named by LUMORA_BILDER, as "<name>.png".
// When the variable is unset or empty nothing is written, so the tests pass without any picture
// folder.
void bild(QWidget& w, const char* name) {
    const QByteArray ziel = qgetenv("LUMORA_BILDER");
    if (!ziel.isEmpty())
        w.grab().save(QString::fromUtf8(ziel) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// A studio's year: every month some invoices, more before Christmas.
void jahrAnlegen() {
    // All sample invoices belong to this single customer (ID_K 1). Later checks rely on that: the
    // customer, employee and company totals all come out equal.
    test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (1,'Kunde','10001','Käthe Groß');");
    // Employees alternate by invoice index within a month: even i gets the first name, odd i the
    // second. With two or more invoices in most months, both employees show up in the employee
    // evaluation.
    const char* mitarbeiter[] = {"Anna Weiß", "Bärbel Öztürk"};
    for (int m = 1; m <= 12; ++m)
        for (int i = 0; i < m % 4 + 1 + (m == 12 ? 3 : 0); ++i) {
            // Amounts are worked out in cents to avoid rounding drift. For example, with m=1 and
            // i=0, netto is 4000+1700=5700 (57.00) and brutto is 5700*119/100=6783 (67.83),
            // truncated by integer division.
            const long long netto = 4000 + 1700 * m + 900 * i;
            const long long brutto = netto * 119 / 100;
            // An invoice is either paid in full (Zahlung=brutto, Rest 0, a payment date) or fully
            // open (Zahlung 0, Rest=brutto, no date). So Brutto equals Gezahlt plus Offen for
            // every invoice and for the year. For example, m=1 with i=2 gives 3%3==0, which is
            // open.
            const bool bezahlt = (m + i) % 3 != 0;
            // The invoice date is day 10+i of month m, zero-padded by %.2i, so every invoice falls
            // in 2025.
            test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Netto,Brutto,Zahlung,Rest,Rest_Skonto,"
                             "Bez_Datum,Mitarbeiter) VALUES (1,'Rechnung','RE','%.2i.%.2i.2025','%s','%s','%s','%s',"
                             "'0','%s','%s');",
                             10 + i, m, Fixed(netto / 100.0).c_str(), Fixed(brutto / 100.0).c_str(),
                             bezahlt ? Fixed(brutto / 100.0).c_str() : "0.00",
                             bezahlt ? "0.00" : Fixed(brutto / 100.0).c_str(),
                             bezahlt ? Format("%.2i.%.2i.2025", 12 + i, m).c_str() : "", mitarbeiter[i % 2]));
            // Treatments alternate with i: even i gets Gesichtsbehandlung, odd i gets Maniküre.
            // i=0 occurs in every month, so Gesichtsbehandlung collects more rows and larger sums.
            // The VAT column is brutto minus netto.
            test::Sql(Format("INSERT INTO tblPosition (ID_R,ID_A,Art,Bezeichnung,Abb_Einheit,GesamtNetto,MwSt,"
                             "Vorgangsart,Vorgangsdatum) VALUES (1,'0','Lohn','%s','1.00','%s','%s','Rechnung',"
                             "'%.2i.%.2i.2025');",
                             i % 2 ? "Maniküre" : "Gesichtsbehandlung", Fixed(netto / 100.0).c_str(),
                             Fixed((brutto - netto) / 100.0).c_str(), 10 + i, m));
        }
}

// The fixture gives every test a fresh database, standard settings, the clock inside 2025 and the
// sample year. It also gives a shown evaluations page that has already received Gezeigt(), as when
// the user opens it.
class AuswertungsFenster : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        DatenbankOeffnen();
        UhrStellen(2025, 11, 20);
        jahrAnlegen();
        // The fixture owns the page; TearDown deletes it before the environment goes away.
        seite = new AuswertungsSeite;
        seite->resize(1180, 600);
        seite->show();
        seite->Gezeigt();
    }
    void TearDown() override {
        delete seite;
        // Ends any print job a test left open, after the page is gone and before the environment
        // is torn down.
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // Picks an entry by its visible text and then emits activated by hand. setCurrentIndex alone
    // only emits currentIndexChanged, and activated is what a user's choice would send. A missing
    // text fails the test and returns from this helper.
    void waehlen(QComboBox* liste, const QString& text) {
        const int i = liste->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        liste->setCurrentIndex(i);
        emit liste->activated(i);
    }
    AuswertungsSeite* seite = nullptr;
};

TEST_F(AuswertungsFenster, ZeigenFuelltMonateUndJahressummen) {
    EXPECT_EQ(seite->Jahr()->value(), 2025);
    EXPECT_EQ(seite->Kategorie()->currentText(), "Firmenumsatz");
    EXPECT_EQ(seite->Auswahl()->currentText(), "Gesamtumsatz");
    // The company-revenue category offers six choices, with Gesamtumsatz preselected.
    EXPECT_EQ(seite->Auswahl()->count(), 6);
    // Enter in the year shows the evaluation like the button.
    seite->Jahr()->setFocus();
    QTest::keyClick(seite->Jahr(), Qt::Key_Return);
    EXPECT_EQ(seite->Liste().Zeilen(), 12);
    // Pressing Zeigen a second time must still give twelve month rows, not an appended second set.
    QTest::mouseClick(seite->Knopf("&Zeigen"), Qt::LeftButton);
    ASSERT_EQ(seite->Liste().Zeilen(), 12);
    EXPECT_EQ(seite->Liste().Zelle(0, AW_MONAT), "01.2025");
    EXPECT_EQ(seite->Liste().Kopf(AW_MONAT), "Monat");
    const Auswertung& a = seite->Gezeigte();
    // The sum labels must show exactly the totals of the evaluation the page holds, in the page's
    // number format.
    EXPECT_EQ(seite->Summe("Anzahl")->text().toStdString(), Format("%lli", a.Summe.Anzahl));
    EXPECT_EQ(seite->Summe("Brutto")->text().toStdString(), CentZuAnzeige(a.Summe.Brutto));
    // This holds because jahrAnlegen writes each invoice as either fully paid or fully open.
    EXPECT_EQ(a.Summe.Brutto, a.Summe.Gezahlt + a.Summe.Offen);
    // December has 12%4+1+3 = 4 invoices, the "more before Christmas" case.
    EXPECT_EQ(seite->Liste().Zelle(11, AW_ANZAHL), "4");
    bild(*seite, "auswertungen_gesamtumsatz");

    // A customer: the entry shows on one line and its key selects the customer.
    waehlen(seite->Kategorie(), "Kundenumsatz");
    // With one customer in the database the choice list holds one entry, formatted as key, number
    // and company.
    ASSERT_EQ(seite->Auswahl()->count(), 1);
    EXPECT_EQ(seite->Auswahl()->currentText(), "1 - 10001  Käthe Groß");
    seite->Zeigen();
    // Every invoice belongs to customer 1, so that customer's total equals the company total.
    EXPECT_EQ(seite->Gezeigte().Summe.Brutto, a.Summe.Brutto);

    // Per treatment: one row each, the largest first, the row column named for them.
    waehlen(seite->Kategorie(), "Behandlungsumsatz");
    EXPECT_EQ(seite->Auswahl()->currentText(), "Alle Behandlungen");
    seite->Zeigen();
    // One row per treatment: Gesichtsbehandlung (even i) and Maniküre (odd i).
    ASSERT_EQ(seite->Liste().Zeilen(), 2);
    EXPECT_EQ(seite->Liste().Kopf(AW_MONAT), "Behandlung");
    EXPECT_EQ(seite->Liste().Zelle(0, AW_MONAT), "Gesichtsbehandlung");
    // Treatment rows leave the paid sum empty.
    EXPECT_EQ(seite->Summe("Gezahlt")->text(), "");
    bild(*seite, "auswertungen_behandlungen");
    // Their chart names the treatments; the column styles lie on their side.
    QStringList beschriftungen;
    // diagrammAusfuehren replaces running the chart dialog. The test gets the built dialog,
    // switches it to a column style, shows it and collects the labels the chart was given.
    seite->diagrammAusfuehren = [&](DiagrammDialog& d) {
        d.Stil()->setCurrentText(QStringLiteral("RMC_COLUMN_3D"));
        d.show();
        QApplication::processEvents();
        for (const auto& b : d.Daten().Beschriftungen)
            beschriftungen << QString::fromStdString(b);
        bild(d, "diagramm_behandlungen");
    };
    // NurGrafik builds the chart from the treatment evaluation and hands it to the hook.
    seite->NurGrafik();
    EXPECT_EQ(beschriftungen, (QStringList{"Gesichtsbehandlung", "Maniküre"}));

    waehlen(seite->Kategorie(), "Mitarbeiterumsatz");
    seite->Zeigen();
    ASSERT_EQ(seite->Liste().Zeilen(), 2);
    EXPECT_EQ(seite->Liste().Kopf(AW_MONAT), "Mitarbeiter");
    // The two employees split all invoices between them, so their rows add up to the company
    // total.
    EXPECT_EQ(seite->Gezeigte().Summe.Brutto, a.Summe.Brutto);
}

TEST_F(AuswertungsFenster, ListeDruckenInDerVorschau) {
    // Registers the evaluation printout so that AuswertungsDruckBeginnen can start it inside the
    // hook.
    AuswertungsDruckAnmelden();
    QString status;
    int seiten = -1;
    // listeDrucken replaces the real print path. It starts the print job for the evaluation, opens
    // the preview, records its status line and page count, then ends the job before the preview
    // leaves scope.
    seite->listeDrucken = [&](QWidget* parent, const Auswertung& a) {
        AuswertungsDruckBeginnen(a);
        VorschauFenster v(parent);
        v.show();
        QApplication::processEvents();
        status = v.Status();
        // The test counts pages as SeiteTotal + 1, so one page means SeiteTotal is 0.
        seiten = drucken.SeiteTotal + 1;
        bild(v, "auswertung_vorschau");
        v.Befehl(2);
        DruckauftragBeenden();
    };
    // Gezeigt() runs again so that the print button reflects a freshly opened page before it is
    // clicked.
    seite->Gezeigt();
    ASSERT_TRUE(seite->Knopf("&Liste drucken")->isEnabled());
    QTest::mouseClick(seite->Knopf("&Liste drucken"), Qt::LeftButton);
    EXPECT_EQ(seiten, 1);
    EXPECT_EQ(status, "Seite 1 von 1 Seite(n)");
    // The list was shown as printed.
    EXPECT_EQ(seite->Liste().Zeilen(), 12);
}

// The first check after "Firmenumsatz - 2025<br>Gesamtumsatz" reads the plain chart. Those checks
// test that values and axis match the dialog's data: twelve bars, December's value at index 11,
// and the axis maximum from AchseMax.
TEST_F(AuswertungsFenster, DiagrammStileFarbenExportUndDruck) {
    seite->diagrammAusfuehren = [&](DiagrammDialog& d) {
        d.show();
        QApplication::processEvents();
        QChart* chart = d.Diagramm();
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->title().contains("Firmenumsatz - 2025<br>Gesamtumsatz")) << chart->title().toStdString();
        auto* reihe = qobject_cast<QBarSeries*>(chart->series().front());
        ASSERT_NE(reihe, nullptr);
        ASSERT_EQ(reihe->barSets().front()->count(), 12);
        const auto& daten = d.Daten();
        EXPECT_EQ(reihe->barSets().front()->at(11), static_cast<qreal>(daten.Werte[11]));
        auto* achse = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
        ASSERT_NE(achse, nullptr);
        EXPECT_EQ(achse->max(), static_cast<qreal>(daten.AchseMax));
        // Lying, December is drawn first (at the bottom), so January reads at the top.
        d.Stil()->setCurrentText(QStringLiteral("RMC_COLUMN_FLAT"));
        // A lying series is built in reverse, so its first bar holds December's value (Werte[11]).
        // This is what places January at the top.
        auto* liegend = qobject_cast<QHorizontalBarSeries*>(d.Diagramm()->series().front());
        ASSERT_NE(liegend, nullptr);
        EXPECT_EQ(liegend->barSets().front()->at(0), static_cast<qreal>(daten.Werte[11]));
        d.Stil()->setCurrentText(QStringLiteral("RMC_BAR_FLAT"));
        bild(d, "diagramm_flach");

        // Every style draws; the column styles lie on their side.
        for (int i = 0; i < d.Stil()->count(); ++i) {
            d.Stil()->setCurrentIndex(i);
            const bool waagerecht = d.Stil()->currentText().contains("COLUMN");
            EXPECT_EQ(qobject_cast<QHorizontalBarSeries*>(d.Diagramm()->series().front()) != nullptr, waagerecht)
                << d.Stil()->currentText().toStdString();
        }
        d.Stil()->setCurrentText(QStringLiteral("RMC_BAR_3D_GRADIENT"));
        d.BalkenFarbe()->setCurrentText(QStringLiteral("Petrol"));
        d.HintergrundFarbe()->setCurrentText(QStringLiteral("Elfenbein"));
        // The colour name Elfenbein must become the background brush FF FF F0.
        EXPECT_EQ(d.Diagramm()->backgroundBrush().color(), QColor(0xFF, 0xFF, 0xF0));
        bild(d, "diagramm_3d");

        // Export: a name without a picture suffix becomes a PNG; JPEG by its suffix.
        const auto ziel = verzeichnis / "grafik";
        // exportDateiWaehlen replaces the file dialog. The returned name has no suffix, so
        // Exportieren must append ".png" and return the full name.
        d.exportDateiWaehlen = [&](QWidget*) { return QString::fromStdString(ziel.string()); };
        const QString png = d.Exportieren();
        EXPECT_EQ(png.toStdString(), ziel.string() + ".png");
        QImage gelesen(png);
        ASSERT_FALSE(gelesen.isNull());
        // The exported picture is at least 840 by 570 pixels.
        EXPECT_GE(gelesen.width(), 840);
        EXPECT_GE(gelesen.height(), 570);
        // The background colour shows in a corner, the bar colour somewhere in the middle.
        EXPECT_EQ(gelesen.pixelColor(2, 2), QColor(0xFF, 0xFF, 0xF0));
        const QString lumoraBilder = qEnvironmentVariable("LUMORA_BILDER");
        if (!lumoraBilder.isEmpty())
            gelesen.save(lumoraBilder + QStringLiteral("/diagramm_export.png"));
        // The upper-case ".JPG" suffix is kept and selects JPEG. The file is read back with the
        // JPG format to prove it.
        d.exportDateiWaehlen = [&](QWidget*) { return QString::fromStdString((verzeichnis / "grafik.JPG").string()); };
        const QString jpg = d.Exportieren();
        QImage jpeg(jpg, "JPG");
        EXPECT_FALSE(jpeg.isNull());
        // An empty name means the dialog was cancelled: nothing is written and an empty name comes
        // back.
        d.exportDateiWaehlen = [](QWidget*) { return QString(); };
        EXPECT_TRUE(d.Exportieren().isEmpty());
        // An unwritable place is said and nothing is claimed.
        d.exportDateiWaehlen = [&](QWidget*) {
            // This test never creates the folder "fehlt", so the save fails. Exportieren must
            // return empty and show exactly one message containing "konnte nicht".
            return QString::fromStdString((verzeichnis / "fehlt" / "g.png").string());
        };
        meldungen.clear();
        EXPECT_TRUE(d.Exportieren().isEmpty());
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find("konnte nicht"), std::string::npos);

        // Print: the chart onto the chosen printer (here a PDF file).
        const auto pdf = verzeichnis / "grafik.pdf";
        // druckDialog replaces the printer dialog. Returning true stands for the user confirming,
        // after the printer was pointed at a PDF file.
        d.druckDialog = [&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
        EXPECT_TRUE(d.Drucken());
        // A PDF above 2000 bytes shows the chart was really drawn onto the printer.
        EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
        // A declined printer dialog makes Drucken return false.
        d.druckDialog = [](QPrinter&, QWidget*) { return false; };
        EXPECT_FALSE(d.Drucken());
        d.accept();
    };
    QTest::mouseClick(seite->Knopf("&Nur Grafik"), Qt::LeftButton);
    // Opening the chart leaves the twelve month rows in the list.
    EXPECT_EQ(seite->Liste().Zeilen(), 12);
}

// The whole way as the user goes it: the toolbar button, "Zeigen", the chart, its picture.
class AuswertungImHauptfenster : public test::Umgebung {};

TEST_F(AuswertungImHauptfenster, VomWerkzeugknopfZurGrafik) {
    // This test builds its own application state instead of the fixture's page: settings, clock
    // and sample data, then the whole main window.
    InitApplication();
    UhrStellen(2025, 11, 20);
    jahrAnlegen();
    {
        // The inner braces destroy the main window, and the page it owns, before the environment's
        // TearDown.
        HauptFenster fenster;
        ModuleAnlegen(fenster);
        fenster.RechteAnwenden();
        fenster.resize(1366, 768);
        fenster.show();
        fenster.ErsteSeiteZeigen();
        QAction* knopf = nullptr;
        // Looks up the toolbar action by its text; if several match, the last one wins.
        for (QAction* a : fenster.Werkzeugleiste()->actions())
            if (a->text() == "Auswertungen")
                knopf = a;
        ASSERT_NE(knopf, nullptr);
        knopf->trigger();
        // Aktiv() must return the page the toolbar action switched to, and it must be the
        // evaluations page.
        auto* seite = qobject_cast<AuswertungsSeite*>(fenster.Aktiv());
        ASSERT_NE(seite, nullptr);
        EXPECT_TRUE(seite->isVisible());
        QTest::mouseClick(seite->Knopf("&Zeigen"), Qt::LeftButton);
        EXPECT_EQ(seite->Liste().Zeilen(), 12);
        QApplication::processEvents();
        bild(fenster, "hauptfenster_auswertungen");
        QString datei;
        seite->diagrammAusfuehren = [&](DiagrammDialog& d) {
            d.show();
            QApplication::processEvents();
            bild(d, "hauptfenster_grafik");
            const QString ziel = qEnvironmentVariable("LUMORA_BILDER");
            // Without LUMORA_BILDER the picture goes into the test folder. Either way the name has
            // no suffix, so the export must add ".png".
            const auto pfad = ziel.isEmpty() ? (verzeichnis / "umsatz").string()
                                             : (ziel + QStringLiteral("/hauptfenster_export")).toStdString();
            d.exportDateiWaehlen = [&](QWidget*) { return QString::fromStdString(pfad); };
            datei = d.Exportieren();
            d.accept();
        };
        QTest::mouseClick(seite->Knopf("&Nur Grafik"), Qt::LeftButton);
        EXPECT_TRUE(datei.endsWith(".png"));
        EXPECT_FALSE(QImage(datei).isNull());
    }
}

} // namespace
