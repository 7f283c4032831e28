// The list printouts through the real painter into PDF files, read back with the PDF tools.
#include "printing/ui/druckausgabe.h"

#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "articles/ui/artikelseite.h"
#include "cashbook/kassenbuch.h"
#include "customers/ui/kundenseite.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "printing/listendruck.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

using namespace lumora;

namespace {

// Fixture: the firm's name, postal code and city from the settings appear in the list headers, as
// "Kosmetikstudio Rosé 24103-Kiel". The list print is registered before each test.
class ListenAusgabe : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.Firma = "Kosmetikstudio Rosé";
        Einstellungen.PLZ = "24103";
        Einstellungen.Ort = "Kiel";
        DatenbankOeffnen();
        ListendruckAnmelden();
    }
    void TearDown() override {
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // Writes the job to name.pdf (in LUMORA_BILDER when set, with PNG pages) and returns its text.
    QString pdf(const QString& name) {
        const QString ordner = std::getenv("LUMORA_BILDER") ? QString::fromUtf8(std::getenv("LUMORA_BILDER"))
                                                             : QString::fromStdString(verzeichnis.string());
        const QString datei = ordner + QLatin1Char('/') + name + QStringLiteral(".pdf");
        // The file must exist under the given path and be larger than 1000 bytes.
        EXPECT_EQ(PrintPDF(datei, nullptr), datei);
        EXPECT_GT(std::filesystem::file_size(datei.toStdString()), 1000u);
        if (std::getenv("LUMORA_BILDER"))
            QProcess::execute("pdftoppm", {"-png", "-r", "70", datei, datei.chopped(4)});
        // Without pdftotext this returns an empty string, and the callers then skip their text
        // checks.
        if (QProcess::execute("sh", {"-c", "command -v pdftotext >/dev/null"}) != 0)
            return {};
        QProcess p;
        p.start("pdftotext", {"-layout", datei, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ListenAusgabe, KassenbuchUeberZweiSeiten) {
    // Opening balance row dated 01.01.2015, before the printed range.
    test::Sql("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,Betragbrutto,"
              "MwSt,MwSt_Betrag,Bestand,Sort_Datum) VALUES ('Anfangsbestand','000','EB-Wert','01.01.2015','1000',"
              "'9000','1500.00','0.0','0.00','1500.00','20150101');");
    // 40 March rows. Every fourth is an expense of 23,80 on account 4930, and the rest are income
    // of 1089,50 on 8400. The day i % 28 + 1 wraps at i = 28 back to day 1, and Sort_Datum repeats
    // it as YYYYMMDD.
    for (int i = 1; i <= 40; ++i)
        test::Sql(Format("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                         "Betragbrutto,MwSt,MwSt_Betrag,Bestand,Sort_Datum) VALUES ('%s','%04i','%s','%.2i.03.2015',"
                         "'1000','%s','%s','19.0','0.00','0.00','201503%.2i');",
                         i % 4 == 0 ? "Ausgabe" : "Einnahme", i, i % 4 == 0 ? "Büromaterial" : "Gesichtsbehandlung",
                         i % 28 + 1, i % 4 == 0 ? "4930" : "8400", i % 4 == 0 ? "23.80" : "1089.50", i % 28 + 1));
    // Selects the cash book order before the print begins.
    MyKasse.KassendruckSort = "Kassenbuch";
    KassendruckBeginnen("01.03.2015", "31.03.2015");
    const QString text = pdf(QStringLiteral("Kassenbuch"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Kosmetikstudio Rosé 24103-Kiel"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite : 2 von 2"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("1.089,50"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Endbestand am 31.03.2015:"))) << S(text);
    }
    // Ends the cash book print after the checks.
    KassendruckBeenden();
}

TEST_F(ListenAusgabe, AdressenUndArtikel) {
    // Twelve customers of one kind and group. The phone numbers are padded to three digits, as
    // "0431 55001".
    for (int i = 1; i <= 12; ++i)
        test::Sql(Format("INSERT INTO tblKunde (Nummer,Art,Gruppe,Firma,Strasse,PLZ,Ort,Telefon) VALUES ('%i','Kunde',"
                         "'Stamm','Kundin Nr. %i Müller','Mühlenstraße %i','24103','Kiel','0431 55%.3i');",
                         10000 + i, i, i, i));
    MyProg.drkArt = "Kunde";
    MyProg.drkGruppe = "Alle";
    // Prints with the kind and group filters set above.
    KundenlisteBeginnen();
    QString text = pdf(QStringLiteral("Adressenliste"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Adressenliste"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Mühlenstraße 12"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite : 1"))) << S(text);
    }
    // The address list job is ended before the article list begins.
    DruckauftragBeenden();

    // For article i: EK i × 700 + 0,40 and VK1 i × 1300 + 0,90. Stock is 2 × i against a minimum
    // of 5, and the location is "Regal" i % 3.
    for (int i = 1; i <= 8; ++i)
        test::Sql(Format("INSERT INTO tblArtikel (Nummer,Art,Gruppe,Bezeichnung,EK,VK1,Verkauft,Bestand,Min_Bestand,"
                         "Lagerartikel,Lager_Ort) VALUES ('PF-%03i','Material','Pflege','Gesichtscreme Rosé %i','%i.40',"
                         "'%i.90','%i.00','%i.00','5.00','1','Regal %i');",
                         i, i, i * 700, i * 1300, i, i * 2, i % 3));
    MyProg.drkArt = MyProg.drkGruppe = MyProg.drkDatum = "Alle";
    // With this flag the order list is expected to show article 2 (stock 4, below 5) and not
    // article 3 (stock 6).
    MyProg.drkKleineNull = 1;
    ArtikellisteBeginnen();
    text = pdf(QStringLiteral("Bestellliste"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Bestellliste vom"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Gesichtscreme Rosé 2"))) << S(text);
        EXPECT_FALSE(text.contains(QStringLiteral("Gesichtscreme Rosé 3"))) << S(text);
    }
    MyProg.drkKleineNull = 0;
    // With the flag cleared, the full article list must show article 8's EK: 8 × 700 + 0,40 =
    // 5.600,40.
    ArtikellisteBeginnen();
    text = pdf(QStringLiteral("Artikelliste"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("5.600,40"))) << S(text);
    }
}

TEST_F(ListenAusgabe, RechnungsbuchUndInventur) {
    // 35 invoices with gross i × 119. The odd ones are paid on 31.03.2015, and the even ones are
    // unpaid with no payment date.
    for (int i = 1; i <= 35; ++i)
        test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Sort_Datum,KundenNr,Kunde,Netto,Brutto,"
                         "DL_Posten,Zahlung,Bez_Datum,Zahlungsweise,Rest,Rest_Skonto,Status) VALUES (1,'Rechnung',"
                         "'RE-%04i','%.2i.03.2015','201503%.2i','1001','Marta Jürgens','%i.00','%i.00','0.00','%s','%s',"
                         "'Bar','0.00','0','abgeschlossen');",
                         i, i % 28 + 1, i % 28 + 1, i * 100, i * 119, i % 2 ? Format("%i.00", i * 119).c_str() : "0.00",
                         i % 2 ? "31.03.2015" : ""));
    RechnungslisteBeginnen("Rechnungsausgangsbuch (RAB)", "01.03.2015", "31.03.2015");
    QString text = pdf(QStringLiteral("Rechnungsliste"));
    if (!text.isEmpty()) {
        // 35 rows fill three pages. The gross total is 119 × 630, since 1 + … + 35 = 630.
        EXPECT_TRUE(text.contains(QStringLiteral("Seite : 3 von 3"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("74.970,00"))) << S(text); // 119 x (1 + ... + 35)
    }
    DruckauftragBeenden();

    // Stock values are 3 × 3,00 + 2 × 1500,00 = 3009,00, matching the total set next.
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,Art,Bezeichnung,EK,Bestand,Lagerartikel,Lager_Ort) VALUES "
              "(1,'M-1','Material','Gesichtscreme Rosé','3.00','3.00','1','A'),"
              "(2,'M-2','Material','Körperlotion','1500.00','2.00','1','B');");
    // The inventory list prints this preset total as it stands. It is cleared afterwards so it
    // does not reach other tests.
    MyProg.LagerGesamtWert = "3.009,00 EUR";
    InventurlisteBeginnen();
    text = pdf(QStringLiteral("Inventurliste"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Gesamtlagerwert: 3.009,00 EUR"))) << S(text);
    }
    MyProg.LagerGesamtWert.clear();
}

// The print dialogs of the customer and article windows: their button by the preview flag, the
// choices offered, and what a confirm hands to the list.
TEST_F(ListenAusgabe, DruckdialogeSetzenDieFilter) {
    test::Sql("INSERT INTO tblKunde (Nummer,Art,Gruppe,Firma) VALUES ('1','Kunde','Stamm','A'),('2','Kunde','Neu','B');");
    test::Sql("INSERT INTO tblArtikel (Nummer,Art,Gruppe,Lager_Ort) VALUES ('1','Material','Pflege','Regal 1');");
    // The preview flag decides the confirm button's label: 1 gives "&Vorschau", and 0 gives
    // "&Drucken" below.
    MyProg.KundePreview = 1;
    {
        KundenListeDruckDialog d;
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Ok"))->text(), "&Vorschau");
        // The kind choice offers four entries starting with "Alle". The group choice lists the
        // stored groups after its first entry.
        EXPECT_EQ(d.Art()->count(), 4);
        EXPECT_EQ(d.Art()->itemText(0), "Alle");
        ASSERT_GE(d.Gruppe()->findText(QStringLiteral("Neu")), 1);
        d.Art()->setCurrentText(QStringLiteral("Lieferant"));
        d.Gruppe()->setCurrentText(QStringLiteral("Neu"));
        // Confirming copies the chosen kind and group into the shared print filters.
        d.accept();
        EXPECT_EQ(MyProg.drkArt, "Lieferant");
        EXPECT_EQ(MyProg.drkGruppe, "Neu");
    }
    MyProg.KundePreview = 0;
    {
        ArtikelListeDruckDialog d;
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Ok"))->text(), "&Drucken");
        ASSERT_GE(d.LagerOrt()->findText(QStringLiteral("Regal 1")), 1);
        // List choice 2 with a storage location gives the filters below: the location in drkDatum,
        // drkKleineNull set, drkGroesserNull clear and the kind left at "Alle".
        d.Liste()->setCurrentIndex(2);
        d.LagerOrt()->setCurrentText(QStringLiteral("Regal 1"));
        d.accept();
        EXPECT_EQ(MyProg.drkDatum, "Regal 1");
        EXPECT_EQ(MyProg.drkKleineNull, 1);
        EXPECT_EQ(MyProg.drkGroesserNull, 0);
        EXPECT_EQ(MyProg.drkArt, "Alle");
    }
}

} // namespace

TEST_F(ListenAusgabe, LagerbewegungenUndGekaufteArtikel) {
    test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,Bezeichnung) VALUES (7,'PF-7','Gesichtscreme Rosé');");
    // Twelve movements of one article. Every third is an invoice and the rest are receipts. The
    // price 1234,50 must print with a thousands separator.
    for (int i = 1; i <= 12; ++i)
        test::Sql(Format("INSERT INTO tblLager (ID_A,ArtikelNr,Bezeichnung,Menge,Preis,Vorgangsart,Feld1,Datum) "
                         "VALUES (7,'PF-7','Gesichtscreme Rosé','%i.00','1234.50','%s','LS-%i','%.2i.03.2015');",
                         i, i % 3 ? "Zugang" : "Rechnung", i, i));
    // The movement list for article 7 is headed by its number and name.
    LagerlisteBeginnen(7);
    QString text = pdf(QStringLiteral("Lagerbewegungen"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("PF-7 Gesichtscreme Rosé"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("1.234,50"))) << S(text);
    }

    // One invoice of customer 3 with a material and a labour position. Both are expected in the
    // bought-articles list.
    test::Sql("INSERT INTO tblKunde (ID_K,Nummer,Firma) VALUES (3,'10003','Jürgens');");
    test::Sql("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum) VALUES (1,3,'Rechnung','RE-1','02.03.2015');");
    test::Sql("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,VK1,VorgangsDatum,Vorgangsart) "
              "VALUES ('1','Material','PF-7','Gesichtscreme Rosé','2.00','1234.50','02.03.2015','Rechnung'),"
              "('1','Lohn','L-1','Maniküre','1.00','35.00','02.03.2015','Rechnung');");
    GekaufteArtikelDruckBeginnen(3);
    text = pdf(QStringLiteral("GekaufteArtikel"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Gesichtscreme Rosé"))) << S(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Maniküre"))) << S(text);
    }
}
