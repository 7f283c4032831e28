// The dunning letter and the voucher as PDF files, checked with real PDF tools, and the voucher
// pictures the program brings into the data directory.
#include "printing/mahndruck.h"
#include "printing/ui/druckausgabe.h"
#include "printing/ui/vorlagebilder.h"

#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QImage>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace lumora;

namespace {

// Fixture whose SetUp stores one customer, one dunning letter and one voucher, each with ID 1, so
// both tests can begin their print job by that key.
class MahnAusgabe : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        // The defaults replace all settings first, so Ort must be set after them; the voucher test
        // expects this town in "Lübeck, 05.03.2015".
        Einstellungen = EinstellungenStandard();
        Einstellungen.Ort = "Lübeck";
        DatenbankOeffnen();
        MahnungsDruckAnmelden();
        // Amounts are stored with a decimal point; the PDF is expected to show them with a comma.
        // Gesamt 372.00 is 365.00 open + 5.00 fee + 2.00 interest.
        test::Sql("INSERT INTO tblKunde (ID_K,Nummer,Anrede,Firma,FirmaZusatz,Strasse,PLZ,Ort) VALUES (1,'10001','Frau',"
            "'Jürgens','Maren','Mühlenstraße 4','24103','Kiel');"
            "INSERT INTO tblMahnung (ID_MA,ID_K,Nummer,Datum,Mahnstufe,Mahnkosten,Mitarbeiter,Betreff,R_Nummer,R_Datum,"
            "R_Betrag,R_Bezahlt,R_Offen,R_Zinsen,Gesamt,Anrede,Text) VALUES (1,'1','MA-0007','05.03.2015','2','5.00',"
            "'Anna Weiß','2. Mahnung','RE-0042','24.01.2015','365.00','0.00','365.00','2.00','372.00','Sehr geehrte "
            "Frau Jürgens','leider konnten wir für die oben genannte Rechnung noch keinen Zahlungseingang feststellen. "
            "Bitte überweisen Sie den Gesamtbetrag bis zum 19.03.2015.\n\nMit freundlichen Grüßen\nIhr Studio-Team');"
            "INSERT INTO tblGutschein (ID_GU,ID_K,Nummer,Datum,Wert,Gueltigbis,Text) VALUES (1,'1','0001','05.03.2015',"
            "'50.00','05.03.2017','Für eine Gesichtsbehandlung nach Wahl in unserem Studio.');");
    }
    void TearDown() override {
        // Ends any job a test began before the base environment is torn down.
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // Waits up to 60 seconds and returns only standard output, decoded as UTF-8. The exit code and
    // error output are ignored, so a program that cannot start yields empty text.
    static QString ausfuehren(const QString& programm, const QStringList& argumente) {
        QProcess p;
        p.start(programm, argumente);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // With LUMORA_BILDER set, the files go to that folder and stay for inspection; otherwise they
    // go to the environment's own directory.
    QString ordner() const {
        return std::getenv("LUMORA_BILDER") ? QString::fromUtf8(std::getenv("LUMORA_BILDER"))
                                             : QString::fromStdString(verzeichnis.string());
    }
    // Writes the job to name.pdf; its text (when pdftotext is there), and with LUMORA_BILDER a PNG.
    QString pdf(const char* name) {
        const QString datei = ordner() + QStringLiteral("/") + QString::fromUtf8(name) + QStringLiteral(".pdf");
        // PrintPDF is expected to return the path it wrote.
        EXPECT_EQ(PrintPDF(datei, nullptr), datei);
        // More than 1000 bytes is taken as a sign that the page content was written, not just an
        // empty file.
        EXPECT_GT(std::filesystem::file_size(datei.toStdString()), 1000u);
        if (std::getenv("LUMORA_BILDER"))
            ausfuehren("pdftoppm", {"-png", "-r", "60", datei, datei.chopped(4)});
        // The shell check fails when pdftotext is not on the path, and the marker string then
        // tells the tests to skip their text checks.
        if (QProcess::execute("sh", {"-c", "command -v pdftotext >/dev/null"}) != 0)
            return QStringLiteral("<kein pdftotext>");
        // -layout keeps each printed line together, so strings such as "24103 Kiel" can be found
        // whole; "-" sends the text to standard output.
        return ausfuehren("pdftotext", {"-layout", datei, "-"});
    }
};

TEST_F(MahnAusgabe, MahnungAlsPdf) {
    ASSERT_TRUE(MahnungsDruckBeginnen(1));
    const QString text = pdf("Mahnung");
    if (text == QStringLiteral("<kein pdftotext>"))
        return;
    // "Maren Jürgens" joins FirmaZusatz and Firma in that order. The salutation is expected to end
    // with a comma added to the stored text.
    for (const char* t : {"2. Mahnung", "MA-0007", "Maren Jürgens", "Mühlenstraße 4", "24103 Kiel", "RE-0042",
                          "372,00", "Sehr geehrte Frau Jürgens,", "Zahlungseingang"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << S(text);
}

TEST_F(MahnAusgabe, GutscheinMitMitgeliefertemBild) {
    // The first call creates both pictures. The second finds them present and creates none.
    ASSERT_EQ(VorlagebilderAnlegen(), 2);
    EXPECT_EQ(VorlagebilderAnlegen(), 0);  // present files stay as they are
    for (const char* name : {GUTSCHEIN_BILD1, GUTSCHEIN_BILD2}) {
        const QImage bild(QString::fromUtf8(name));
        EXPECT_FALSE(bild.isNull()) << name;
        // Both pictures are expected to be landscape.
        EXPECT_GT(bild.width(), bild.height()) << name;
    }
    ASSERT_TRUE(GutscheinDruckBeginnen(1));
    // The form name is set after the job begins, so the test depends on it being read when pdf()
    // draws the page.
    Einstellungen.BR_Formular = "Gutscheinformular2_1";
    const QString text = pdf("Gutschein");
    if (text == QStringLiteral("<kein pdftotext>"))
        return;
    // The date line joins Einstellungen.Ort with the voucher's Datum.
    for (const char* t : {"Gutschein 0001", "Im Wert von 50,00 EUR", "Gültig bis: 05.03.2017", "Lübeck, 05.03.2015"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << S(text);
}

} // namespace
