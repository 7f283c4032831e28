// Labels as the user gets them: the label sheet and a single barcode written to PDF through the
// preview's PDF command, rendered to pictures with pdftoppm and read back with a barcode reader.
#include "printing/ui/druckausgabe.h"

#include "articles/etikette.h"
#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "data/datenbank.h"
#include "printing/barcode39.h"
#include "printing/drucken.h"
#include "printing/etikettendruck.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

using namespace lumora;

namespace {

class Etikettenausgabe : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        if (QStandardPaths::findExecutable("zbarimg").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "zbarimg (zbar-tools) and pdftoppm (poppler-utils) are needed";
        DatenbankOeffnen();
        Einstellungen = EinstellungenStandard();
        Einstellungen.Waehrung = "EUR";
        Etikette = EtiketteStandard();
        EtikettendruckAnmelden();
    }
    void TearDown() override {
        DruckauftragBeenden();
        Etikette = EtiketteStandard();
        Umgebung::TearDown();
    }
    static QString ausfuehren(const QString& programm, const QStringList& argumente, int* rc = nullptr) {
        QProcess p;
        p.start(programm, argumente);
        p.waitForFinished(120000);
        if (rc)
            *rc = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The texts the barcode reader finds in a picture, sorted.
    static QStringList lesen(const QString& bild) {
        QStringList t = ausfuehren("zbarimg", {"--quiet", "--raw", bild}).split('\n', Qt::SkipEmptyParts);
        t.sort();
        return t;
    }
    // The pages of a PDF as pictures at 400 dpi: one narrow module (1/5.25 mm) is three pixels.
    static QStringList seitenbilder(const QString& pdf) {
        int rc = -1;
        ausfuehren("pdftoppm", {"-r", "400", "-gray", "-png", pdf, "seite"}, &rc);
        EXPECT_EQ(rc, 0);
        QStringList bilder;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path()))
            if (e.path().filename().string().rfind("seite", 0) == 0)
                bilder << U(e.path().string());
        bilder.sort();
        return bilder;
    }
    static void artikel(int id, const std::string& ean, const std::string& bestand) {
        test::Sql(Format("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Bezeichnung,VK1,Bestand,VK_MwSt,MwSt,Art) VALUES "
                         "(%i,'A-%i','%s','Rosencreme Größe %i','12.50','%s','Inkl. MwSt. (Brutto)','19.00',"
                         "'Material');",
                         id, id, ean.c_str(), id, bestand.c_str()));
    }
};

TEST_F(Etikettenausgabe, BogenAlsPdfLiestSichZurueckZurEAN) {
    artikel(1, "4006381333931", "18.00");
    artikel(2, "lum-4711", "12.00");
    Etikette.Alle = 1;
    Etikette.Einzeln = 0;
    Etikette.Et_Nr = "5";
    Etikette.OhneReck = 1;
    ASSERT_TRUE(EtikettenDruckBeginnen(0));
    const QString pdf = U((std::filesystem::current_path() / "etiketten.pdf").string());
    ASSERT_EQ(PrintPDF(pdf, nullptr), pdf);

    int rc = -1;
    const QString text = ausfuehren("pdftotext", {"-layout", pdf, "-"}, &rc);
    EXPECT_TRUE(text.contains("12,50 EUR")) << S(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Rosencreme Größe 1")));

    const QStringList bilder = seitenbilder(pdf);
    ASSERT_EQ(bilder.size(), 2) << "30 labels from position 5 take two sheets";
    // The reader reports each text once a picture, so every label is cut out and read alone:
    // positions 5 to 24 of the first sheet, 1 to 10 of the second; empty positions stay empty.
    const QImage seiten[] = {QImage(bilder[0]), QImage(bilder[1])};
    const auto etikett = [&](const QImage& bild, int position) {
        const double proMM = 400 / 25.4;
        const int spalte = (position - 1) % 3, zeile = (position - 1) / 3;
        const QRect r(static_cast<int>(70 * spalte * proMM), static_cast<int>(37 * zeile * proMM),
                      static_cast<int>(70 * proMM), static_cast<int>(37 * proMM));
        const QString datei = U((std::filesystem::current_path() / "etikett.png").string());
        EXPECT_TRUE(bild.copy(r).save(datei));
        const QStringList t = lesen(datei);
        return t.isEmpty() ? QString() : t.join('|');
    };
    for (int p = 1; p <= 24; ++p) {
        const QString erwartet = p < 5 ? QString() : p <= 22 ? QStringLiteral("4006381333931") : QStringLiteral("LUM-4711");
        EXPECT_EQ(etikett(seiten[0], p), erwartet) << "Seite 1, Position " << p;
        EXPECT_EQ(etikett(seiten[1], p), p <= 10 ? QStringLiteral("LUM-4711") : QString()) << "Seite 2, Position " << p;
    }

    // The first label stands on position 5 (second column, second row): its frame begins
    // 5.25 × 70 + 5 units, that is 70.95 mm, from the left edge of the sheet.
    const QImage& seite = seiten[0];
    ASSERT_FALSE(seite.isNull());
    const double proMM = 400 / 25.4;
    const int y = static_cast<int>((37 + 37 / 2.0) * proMM);
    int links = -1;
    for (int x = static_cast<int>(60 * proMM); x < static_cast<int>(80 * proMM); ++x)
        if (qGray(seite.pixel(x, y)) < 128) {
            links = x;
            break;
        }
    EXPECT_NEAR(links / proMM, 70 + 5 / 5.25, 0.3);
}

TEST_F(Etikettenausgabe, EinzelnerBarcodeUndJedesZeichenLesbar) {
    artikel(3, "abc-1", "1.00");
    Etikette.NurBarCode = 1;
    ASSERT_TRUE(EtikettenDruckBeginnen(3));
    const QString pdf = U((std::filesystem::current_path() / "barcode.pdf").string());
    ASSERT_EQ(PrintPDF(pdf, nullptr), pdf);
    const QStringList bilder = seitenbilder(pdf);
    ASSERT_EQ(bilder.size(), 1);
    EXPECT_EQ(lesen(bilder[0]), QStringList{"ABC-1"});

    // Every character of the symbology, drawn straight into a picture at 300 dpi.
    QImage bild(2480, 600, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        QPainterCanvas c(p, QRect(0, 0, 2480, 3508));
        c.EinheitenProMillimeter(5.25);
        EXPECT_GT(BC39_Draw(c, {20, 20, 1080, 120}, "0123456789ABCDEFGHIJKLM"), 0);
        EXPECT_GT(BC39_Draw(c, {20, 140, 1080, 240}, "NOPQRSTUVWXYZ-. $/+%"), 0);
    }
    const QString png = U((std::filesystem::current_path() / "zeichen.png").string());
    ASSERT_TRUE(bild.save(png));
    EXPECT_EQ(lesen(png), (QStringList{"0123456789ABCDEFGHIJKLM", "NOPQRSTUVWXYZ-. $/+%"}));
}

// The printer's border as the label page sees it: none in full-page mode, where the origin is
// the sheet's corner (how the program prints); the margins otherwise.
TEST(EtikettenDrucker, RandAusDemSeitenlayoutDesDruckers) {
    const auto pfad = std::filesystem::temp_directory_path() / "lumora_etiketten_drucker.pdf";
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(U(pfad.string()));
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setFullPage(true);
    {
        QPainter p(&drucker);
        QPainterCanvas c(p, QRect(0, 0, drucker.width(), drucker.height()));
        const auto d = c.Drucker();
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->breiteMM, 210);
        EXPECT_EQ(d->hoeheMM, 297);
        EXPECT_EQ(d->versatzXPixel, 0);
        EXPECT_EQ(d->versatzYPixel, 0);
    }
    drucker.setFullPage(false);
    drucker.setPageMargins(QMarginsF(10, 6, 10, 6), QPageLayout::Millimeter);
    {
        QPainter p(&drucker);
        QPainterCanvas c(p, QRect(0, 0, drucker.width(), drucker.height()));
        const auto d = c.Drucker();
        ASSERT_TRUE(d.has_value());
        const EtikettenVersatz v = EtikettenVersatzAus(*d);
        EXPECT_NEAR(v.x, 10 * 5.25, 2.0);
        EXPECT_NEAR(v.y, 6 * 5.25, 2.0);
    }
    std::filesystem::remove(pfad);
}

} // namespace
