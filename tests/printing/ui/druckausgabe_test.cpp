// The preview window and the PDF file of a document, checked with real PDF tools.
#include "printing/ui/druckausgabe.h"

#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "printing/termindruck.h"
#include "printing/vorgangsdruck.h"
#include "appointments/termin.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace lumora;

namespace {

// Fixture: one customer and one invoice with 60 positions, so the invoice in layout 1_1 runs to
// two pages. The invoice print job is begun before each test.
class Druckausgabe : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.RE_Formular = "Rechnungsformular1_1";
        DatenbankOeffnen();
        VorgangsDruckAnmelden();
        test::Sql("INSERT INTO tblKunde (ID_K,Nummer,Firma,UID_Nr) VALUES (1,'10001','Jürgens','');");
        // The totals agree with the positions: 60 × 24,90 = 1494,00 net, 19 % of that is 283,86,
        // and together 1777,86 gross.
        test::Sql("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,KundenNr,Kunde,Feld2,Netto,Brutto,"
                               "MwSt1,MwSt2,Lohnkosten,Material,Fusstext,Zahlungsweise,Mitarbeiter,AuftragsNr) VALUES "
                               "(1,'1','Rechnung','RE-00042','12.12.2026','10001','Jürgens','Frau\nMarta Jürgens\n"
                               "Mühlenstraße 4\n24103 Kiel','1494.00','1777.86','283.86','0.00','0.00','1494.00',"
                               "'Zahlbar sofort ohne Abzug.','Bar','1 Anna','12.12.2026');");
        const char* namen[] = {"Gesichtscreme Rosé 50 ml", "Hyaluron-Serum 30 ml", "Augenpflege mit Koffein",
                               "Handcreme Ringelblume", "Körperöl Mandel"};
        // Article numbers PF-000 to PF-059, and the five names repeat in turn.
        for (int i = 0; i < 60; ++i)
            test::Sql(Format("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,"
                                          "VK1,GesamtNetto,Rabatt,MwSt,MwStpro) VALUES (1,'Material','PF-%03i','%s',"
                                          "'1.00','St','24.90','24.90','0.00','4.73','19.00');",
                                          i, namen[i % 5]));
        VorgangsDruckBeginnen(1, 1, "Rechnung");
    }
    void TearDown() override {
        DruckauftragBeenden();
        // Resets the dialog hooks, so a file-name callback set by one test does not answer in the
        // next.
        Fragen() = DruckFragen{};
        Umgebung::TearDown();
    }
    // Runs an external tool for up to 60 seconds. It returns standard output followed by standard
    // error and reports the exit code when asked.
    static QString ausfuehren(const QString& programm, const QStringList& argumente, int* rc = nullptr) {
        QProcess p;
        p.start(programm, argumente);
        p.waitForFinished(60000);
        if (rc)
            *rc = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }
};

TEST_F(Druckausgabe, VorschauBlaettertUndZoomt) {
    VorschauFenster v;
    v.show();
    QApplication::processEvents();
    // The invoice opens on its first page of two. The back command 3001 is disabled there, and the
    // forward command 3002 is enabled.
    EXPECT_EQ(v.Status(), "Seite 1 von 2 Seite(n)");
    EXPECT_FALSE(v.Aktion(3001)->isEnabled());
    EXPECT_TRUE(v.Aktion(3002)->isEnabled());
    v.Befehl(3002);
    EXPECT_EQ(v.Status(), "Seite 2 von 2 Seite(n)");
    EXPECT_FALSE(v.Aktion(3002)->isEnabled());
    // Commands past either end leave the current page unchanged.
    v.Befehl(3002); // nothing after the last page
    EXPECT_EQ(drucken.SeiteCur, 1);
    v.Befehl(3001);
    EXPECT_EQ(drucken.SeiteCur, 0);
    v.Befehl(3001);
    EXPECT_EQ(drucken.SeiteCur, 0);

    // Each zoom-in (3003) adds 596 to the page height until 2877, and the last press changes
    // nothing. The width then equals 781 + 3 × 422 = 2047.
    const int hoehen[] = {1685, 2281, 2877, 2877};
    for (int h : hoehen) {
        v.Befehl(3003);
        EXPECT_EQ(v.Seite()->height(), h);
    }
    EXPECT_EQ(v.Seite()->width(), 781 + 3 * 422);
    // Zooming out (3004) goes back down in the same steps and stops at 1089.
    for (int h : {2281, 1685, 1089, 1089}) {
        v.Befehl(3004);
        EXPECT_EQ(v.Seite()->height(), h);
    }
}

TEST_F(Druckausgabe, PdfMitSummenWieGespeichert) {
    const auto ordner = std::filesystem::current_path();
    const QString pfad = U((ordner / "rechnung.pdf").string());
    // The file question is answered without a dialog. The suggested name must end in the document
    // kind and number, and the callback returns the fixed path.
    Fragen().pdfDatei = [&](const QString& vorschlag, QWidget*) {
        EXPECT_TRUE(vorschlag.endsWith("Rechnung_RE-00042.pdf")) << S(vorschlag);
        return pfad;
    };
    // PrintPDF returns the path it wrote. Afterwards the PDF flag in the print state is expected
    // to be clear.
    ASSERT_EQ(PrintPDF(QString(), nullptr), pfad);
    ASSERT_TRUE(std::filesystem::exists(S(pfad)));
    EXPECT_EQ(drucken.Pdf, false);

    int rc = 0;
    // pdftotext with -layout keeps the columns, so amounts and page labels can be searched as
    // printed.
    const QString text = ausfuehren("pdftotext", {"-layout", pfad, "-"}, &rc);
    ASSERT_EQ(rc, 0) << S(text);
    EXPECT_TRUE(text.contains("1.777,86")) << S(text);
    EXPECT_TRUE(text.contains("1.494,00"));
    EXPECT_TRUE(text.contains("283,86"));
    EXPECT_TRUE(text.contains("Seite 2 / 2"));
    EXPECT_TRUE(text.contains("Mühlenstraße 4"));
    EXPECT_TRUE(text.contains("Gesichtscreme Rosé 50 ml"));
    const QString info = ausfuehren("pdfinfo", {pfad});
    // The document has two pages, and its metadata holds the kind and number.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << S(info);
    EXPECT_TRUE(info.contains("Rechnung RE-00042")) << S(info);
    const QString fonts = ausfuehren("pdffonts", {pfad});
    // This matches a pdffonts row whose "emb" column is "no", followed by the sub and uni columns
    // and the object numbers. Any match is a font that was not embedded.
    EXPECT_FALSE(fonts.contains(QRegularExpression("\\bno\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$",
                                                   QRegularExpression::MultilineOption)))
        << "every font embedded:\n"
        << S(fonts);
    // The structural check runs only where qpdf is installed.
    if (QProcess::execute("sh", {"-c", "command -v qpdf >/dev/null"}) == 0) {
        ausfuehren("qpdf", {"--check", pfad}, &rc);
        EXPECT_EQ(rc, 0);
    }

    // Every layout, as pictures to look at.
    if (const char* bilder = std::getenv("LUMORA_BILDER")) {
        for (const char* form : {"Rechnungsformular1_1", "Rechnungsformular1_2", "Rechnungsformular2_1",
                                 "Rechnungsformular2_2", "Rechnungsformular3_1", "Rechnungsformular3_2"}) {
            Einstellungen.RE_Formular = form;
            const QString datei = QStringLiteral("%1/%2.pdf").arg(QString::fromUtf8(bilder), QString::fromUtf8(form));
            PrintPDF(datei, nullptr);
            ausfuehren("pdftoppm", {"-png", "-r", "60", datei, datei.chopped(4)});
        }
    }
}

// The day's open appointments through the real painter into a PDF file.
TEST_F(Druckausgabe, OffeneTermineAlsPdf) {
    // Three appointments at 09:00, 10:00 and 11:00 on one day. The middle one belongs to another
    // employee, and only the first carries a comment.
    const char* bemerkung[] = {"\r\nGesichtsbehandlung 60", "\r\nMassage 30\r\nPediküre 45", "Beratung"};
    for (int i = 0; i < 3; ++i) {
        TerminForm f;
        f.Mitarbeiter = i == 1 ? "002 - Beate Müller" : "001 - Anna Bäcker";
        f.Termin_am = "09.03.2015";
        f.Termin_vom = Format("%.2i:00", 9 + i);
        f.Termin_bis = Format("%.2i:45", 9 + i);
        f.Bemerkung = bemerkung[i];
        f.Kundenname = "Jörg Öztürk";
        f.Kommentar = i == 0 ? "Empfindliche Haut, keine Duftstoffe" : "";
        ASSERT_EQ(GetTerminverwaltungRecord(f, 0, false), TerminSchreibErgebnis::Gespeichert);
    }
    TermindruckAnmelden();
    TermindruckBeginnen("Alle", "09.03.2015");
    // Writes into LUMORA_BILDER when it is set, else into the test's own folder.
    const QString ordner = std::getenv("LUMORA_BILDER") ? QString::fromUtf8(std::getenv("LUMORA_BILDER"))
                                                         : QString::fromStdString(verzeichnis.string());
    const QString datei = ordner + QStringLiteral("/Termine.pdf");
    ASSERT_EQ(PrintPDF(datei, nullptr), datei);
    EXPECT_GT(std::filesystem::file_size(datei.toStdString()), 1000u);
    // The text is checked only where pdftotext is installed. The file size check above runs in
    // every case.
    if (QProcess::execute("sh", {"-c", "command -v pdftotext >/dev/null"}) == 0) {
        const QString text = ausfuehren("pdftotext", {"-layout", datei, "-"});
        EXPECT_TRUE(text.contains(QStringLiteral("Offene Termine"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Montag - 09.03.2015"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Pediküre 45"))) << S(text);
    }
    if (std::getenv("LUMORA_BILDER"))
        ausfuehren("pdftoppm", {"-png", "-r", "60", datei, datei.chopped(4)});
}

TEST_F(Druckausgabe, BonEinstellungenUndBondrucker) {
    // Without a printer the receipt refuses with the message.
    EXPECT_FALSE(Print_Barverkauf(nullptr, 1));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text,
              "Der Bondrucker wurde nicht gewählt!\nBitte wählen Sie im Modul Barverkauf den Bondrucker aus!");
    EINST_BV e{"1", "Laufkundschaft Müller", "Anna", "Bondrucker Kasse", "B+S Terminal", "2"};
    // The settings file must come out at its fixed size and read back equal to what was written.
    ASSERT_TRUE(BarverkaufSchreiben(e));
    EXPECT_EQ(std::filesystem::file_size(BARVERKAUF_DATEI), BARVERKAUF_GROESSE);
    EXPECT_EQ(BarverkaufLesen(), e);
    EXPECT_EQ(BonAnzahl(e), 2);
    // A count of "0" still gives one receipt.
    e.Anzahl = "0";
    EXPECT_EQ(BonAnzahl(e), 1);
    // The receipt holds the positions and the stored total.
    const auto zeilen = BonZeilen(1);
    ASSERT_FALSE(zeilen.empty());
    bool summe = false;
    for (const auto& z : zeilen)
        summe = summe || (z.links == "Summe EUR" && z.rechts == "1.777,86");
    EXPECT_TRUE(summe);
}

} // namespace
