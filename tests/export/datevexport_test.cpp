// The DATEV export: the bookings of a month of a sample studio written as EXTF files and read
// back as a spreadsheet reads them, the amounts per group, credit notes, payments and cash-book
// expenses, the error list, cancelling, and the debtor file.
#include "export/datevexport.h"

#include "base/kodierung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "export/csvlesen.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Each test gets a clock on 3 Feb 2026, cash account 1000 and bank account 1200, and revenue
// accounts 8400/8300/8200 for Lohn/Material/Sonstiges. Export files are written into the test
// folder (Konten.Adress). The setup also creates two customers and one interested party.
class DatevExport : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        UhrStellen(2026, 2, 3, 9, 30);
        Einstellungen = EinstellungenStandard();
        Einstellungen.KontoKasse = "1000";
        Einstellungen.KontoBank = "1200";
        Einstellungen.MwSt1 = "19";
        Einstellungen.MwSt2 = "7";
        Einstellungen.MwSt3 = "0";
        DatenbankOeffnen();
        Konten = KONTEN{};
        Konten.Lohn = "8400";
        Konten.Material = "8300";
        Konten.Sonstiges = "8200";
        Konten.Adress = verzeichnis.string();
        Konten.BeraterNr = "29098";
        Konten.MandantNr = "55003";
        Konten.SKR = "SKR03";
        Konten.KntLng = "4";
        FibuFestschreibung = false;
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Strasse,PLZ,Ort) VALUES "
                  "(1,'Kunde','10001','Schönfeld','Jürgen','Hauptstraße 5','50667','Köln'),"
                  "(2,'Kunde','10002','Müller-Lüdenscheidt','Käthe','Am Bärenzwinger 1','10179','Berlin'),"
                  "(3,'Interessent','10003','Weiß','Ömer','Gasse 2','80331','München');");
        // Clears the messages left by setup, so tests count only the messages their own export
        // produced.
        meldungen.clear();
    }
    void TearDown() override {
        // Konten and FibuFestschreibung are globals that outlive the fixture, so they are reset
        // here for the next test.
        Konten = KONTEN{};
        FibuFestschreibung = false;
        Umgebung::TearDown();
    }

    // A completed document with grouped positions {Art, net, VAT, rate}.
    struct Pos {
        const char* art;
        const char* netto;
        const char* mwst;
        const char* satz;
    };
    // Inserts one document with its positions and returns its ID_R. A non-empty zahlung also marks
    // the document paid, with the document date as payment date. KundenNr is 10000+id_k, so
    // customer 1 becomes 10001.
    int vorgang(const std::string& art, const std::string& nummer, const std::string& datum, const std::string& brutto,
                std::initializer_list<Pos> positionen, int id_k = 1, const std::string& zahlung = "",
                const std::string& zahlungsweise = "Bar", const std::string& kbKonto = "",
                const std::string& status = "abgeschlossen") {
        const std::string kunde = id_k == 1 ? "Schönfeld, Jürgen" : "Müller-Lüdenscheidt, Käthe";
        test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Sort_Datum,Status,Zahlungsweise,Brutto,"
                         "Zahlung,Bezahlt,Bez_Datum,KB_Konto,KundenNr,Kunde) VALUES (%i,'%s','%s','%s','%s','%s','%s',"
                         "'%s','%s','%s','%s','%s','%i','%s');",
                         id_k, art.c_str(), nummer.c_str(), datum.c_str(), SortDatum(datum).c_str(), status.c_str(),
                         zahlungsweise.c_str(), brutto.c_str(), zahlung.c_str(), zahlung.empty() ? "" : "1",
                         zahlung.empty() ? "" : datum.c_str(), kbKonto.c_str(), 10000 + id_k, Q(kunde).c_str()));
        // The id is read right after the document insert, before the position inserts change the
        // last inserted id.
        const int id_r = static_cast<int>(LetzteEinfuegeId());
        for (const auto& p : positionen)
            test::Sql(Format("INSERT INTO tblPosition (ID_R,Art,Bezeichnung,GesamtNetto,MwSt,MwStpro,Vorgangsart) "
                             "VALUES (%i,'%s','Behandlung','%s','%s','%s','%s');",
                             id_r, p.art, p.netto, p.mwst, p.satz, art.c_str()));
        return id_r;
    }
    void kasse(const std::string& art, const std::string& beleg, const std::string& datum, const std::string& brutto,
               const std::string& satz, const std::string& text, const std::string& gegenkonto = "4930") {
        // Each cash-book line is booked on cash account 1000. The counter account defaults to
        // 4930, and Sort_Datum is derived from the date, as for documents.
        test::Sql(Format("INSERT INTO tblKassenbuch (Buchungsart,Belegnummer,Buchungstext,Datum,Konto,Gegenkonto,"
                         "Betragbrutto,MwSt,Sort_Datum) VALUES ('%s','%s','%s','%s','1000','%s','%s','%s','%s');",
                         art.c_str(), beleg.c_str(), Q(text).c_str(), datum.c_str(), gegenkonto.c_str(),
                         brutto.c_str(), satz.c_str(), SortDatum(datum).c_str()));
    }

    // Runs the booking export for January 2026 with a fixed user, the fixture's clock as creation
    // time, the fixing flag and the chart of accounts. The default progress callback is empty.
    DatevErgebnis exportieren(const ExportFortschritt& f = {}) {
        ExtfVorgaben v;
        v.benutzer = "Anna Maßmann";
        v.erzeugt = uhr;
        v.festschreibung = FibuFestschreibung;
        v.skr = Konten.SKR;
        ExtfSchreiber s(v);
        return DATEV_ExportNEU(s, Datum("01.01.2026"), Datum("31.01.2026"), f);
    }
    // The booking file name carries the period's first and last day as YYYYMMDD.
    fs::path buchungsdatei() const { return verzeichnis / "EXTF_Buchungsstapel_20260101_20260131.csv"; }

    // The file read back: Windows-1252 decoded, lines at CR LF, fields as a spreadsheet reads them.
    std::vector<std::vector<std::string>> lesen(const fs::path& pfad) {
        // The file must be non-empty and end in CR LF. After Windows-1252 decoding, no line may
        // hold a bare LF, or the CR LF split would hide a broken line.
        const std::string roh = test::DateiLesen(pfad.string());
        EXPECT_FALSE(roh.empty()) << pfad;
        EXPECT_EQ(roh.substr(roh.size() - 2), "\r\n");
        std::vector<std::vector<std::string>> zeilen;
        for (const auto& z : test::Zeilen(Cp1252ZuUtf8(roh), "\r\n")) {
            EXPECT_EQ(z.find('\n'), std::string::npos);
            zeilen.push_back(test::Felder(z));
        }
        return zeilen;
    }
    // The data lines (from line 3).
    std::vector<std::vector<std::string>> buchungen() {
        // The first two lines are the header and the column names, so the bookings start at index
        // 2. A file with only those two lines gives no bookings.
        auto z = lesen(buchungsdatei());
        return z.size() > 2 ? std::vector<std::vector<std::string>>(z.begin() + 2, z.end())
                            : std::vector<std::vector<std::string>>{};
    }
    // Reads the amount field, written with a decimal comma, as cents. A credit side "H" makes it
    // negative, so "23,80","H" gives -2380.
    static long long cent(const std::vector<std::string>& b) {
        const long long c = Cent(TextZahl(b[0]));
        return b[1] == "H" ? -c : c;
    }
};

// A month of the sample studio: invoices at 19 % and 7 %, a credit note, cash and bank payments
// and cash-book expenses, read back as 125 columns with the umlauts right.
TEST_F(DatevExport, MonatDesStudiosAlsBuchungsstapel) {
    // AusgabenderKasse 1 lets cash-book expenses and withdrawals into the batch. The test with 0
    // shows that they stay out otherwise.
    Konten.AusgabenderKasse = 1;
    vorgang("Rechnung", "RE-2026-0001", "05.01.2026", "59.50",
            {{"Lohn", "33.33", "6.33", "19"}, {"Material", "16.67", "3.16", "19"}}, 1, "59.50", "Bar");
    vorgang("Rechnung", "RE-2026-0002", "12.01.2026", "32.10", {{"Material", "30.00", "2.10", "7"}}, 2, "32.10",
            "Überweisung");
    vorgang("Gutschrift", "GU-2026-0001", "20.01.2026", "23.80", {{"Material", "20.00", "3.80", "19"}}, 2, "23.80",
            "Überweisung");
    vorgang("Rechnung", "RE-2026-0003", "25.01.2026", "119.00", {{"Lohn", "100.00", "19.00", "19"}}, 1, "119.00",
            "Bar", "1210");
    // RE-2026-0004 is still open and RE-2026-0009 lies in February. Neither may appear among the
    // expected bookings.
    vorgang("Rechnung", "RE-2026-0004", "26.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}}, 1, "", "Bar", "",
            "offen");
    vorgang("Rechnung", "RE-2026-0009", "02.02.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    kasse("Ausgabe", "0007", "15.01.2026", "11.90", "19", "Handtücher für die Kabine");
    kasse("Entnahme", "0008", "16.01.2026", "10.70", "7", "Blumen für den Empfang");
    // The cash-book income Barverkauf also has no expected record; only the expense and the
    // withdrawal are booked.
    kasse("Einnahme", "0009", "17.01.2026", "50.00", "19", "Barverkauf");

    const DatevErgebnis e = exportieren();
    ASSERT_TRUE(e.geschrieben);
    ASSERT_TRUE(fs::exists(buchungsdatei()));
    // No leftover ".teil" file may remain beside the finished booking file.
    EXPECT_FALSE(fs::exists(buchungsdatei().string() + ".teil"));

    // A copy for looking at it in a spreadsheet program, when a folder for it is given.
    if (const char* ablage = std::getenv("LUMORA_BILDER"))
        fs::copy_file(buchungsdatei(), fs::path(ablage) / buchungsdatei().filename(), fs::copy_options::overwrite_existing);

    const auto zeilen = lesen(buchungsdatei());
    ASSERT_GE(zeilen.size(), 3u);
    // Header: 31 fields, from Konten; line 2 the column names.
    const auto& kopf = zeilen[0];
    // The header has 31 fields. Consultant and client numbers sit at 10 and 11, account length 4
    // at 13, the period at 14 and 15, fixing 0 at 20 and the chart of accounts "03" at 26.
    ASSERT_EQ(kopf.size(), 31u);
    EXPECT_EQ(kopf[0], "EXTF");
    EXPECT_EQ(kopf[1], "700");
    EXPECT_EQ(kopf[2], "21");
    EXPECT_EQ(kopf[3], "Buchungsstapel");
    EXPECT_EQ(kopf[4], "13");
    EXPECT_EQ(kopf[5].size(), 17u);
    EXPECT_EQ(kopf[8], "Anna Maßmann");
    EXPECT_EQ(kopf[10], "29098");
    EXPECT_EQ(kopf[11], "55003");
    EXPECT_EQ(kopf[12], "20260101");
    EXPECT_EQ(kopf[13], "4");
    EXPECT_EQ(kopf[14], "20260101");
    EXPECT_EQ(kopf[15], "20260131");
    EXPECT_EQ(kopf[20], "0");
    EXPECT_EQ(kopf[21], "EUR");
    EXPECT_EQ(kopf[26], "03");
    // The column-name line and every booking line have 125 fields.
    ASSERT_EQ(zeilen[1].size(), 125u);
    EXPECT_EQ(zeilen[1][7], "Gegenkonto (ohne BU-Schlüssel)");
    for (std::size_t i = 2; i < zeilen.size(); ++i)
        EXPECT_EQ(zeilen[i].size(), 125u) << "Zeile " << i + 1;

    const auto b = buchungen();
    // Newest document first; per document its groups by kind, then the payment; then the cash book.
    struct Soll {
        const char* umsatz;
        const char* sh;
        const char* konto;
        const char* gegenkonto;
        const char* bu;
        const char* datum;
        const char* beleg;
        const char* text;
    };
    // The dates read as DDMM, with 25.01 as "2501", newest first. Each document's revenue groups
    // come before its payment. RE-0003's payment goes to its own cash-book account 1210, and the
    // credit note books on the credit side. In the cash book the expected BU key is 8 for the 7 %
    // entry and 9 for the 19 % one.
    const Soll soll[] = {
        {"119,00", "S", "10001", "8400", "", "2501", "RE-2026-0003", "AR-Lohn, Kunde: 10001 - Schönfeld, Jürgen"},
        {"119,00", "S", "1210", "10001", "", "2501", "RE-2026-0003", "Zahlungsausgleich, 10001"},
        {"23,80", "H", "10002", "8300", "", "2001", "GU-2026-0001",
         "GU-Material, Kunde: 10002 - Müller-Lüdenscheidt, Käthe"},
        {"23,80", "H", "1200", "10002", "", "2001", "GU-2026-0001", "Zahlungsausgleich, 10002"},
        {"32,10", "S", "10002", "8300", "", "1201", "RE-2026-0002",
         "AR-Material, Kunde: 10002 - Müller-Lüdenscheidt, Käthe"},
        {"32,10", "S", "1200", "10002", "", "1201", "RE-2026-0002", "Zahlungsausgleich, 10002"},
        {"39,66", "S", "10001", "8400", "", "0501", "RE-2026-0001", "AR-Lohn, Kunde: 10001 - Schönfeld, Jürgen"},
        {"19,84", "S", "10001", "8300", "", "0501", "RE-2026-0001", "AR-Material, Kunde: 10001 - Schönfeld, Jürgen"},
        {"59,50", "S", "1000", "10001", "", "0501", "RE-2026-0001", "Zahlungsausgleich, 10001"},
        {"10,70", "H", "1000", "4930", "8", "1601", "0008", "Blumen für den Empfang"},
        {"11,90", "H", "1000", "4930", "9", "1501", "0007", "Handtücher für die Kabine"},
    };
    ASSERT_EQ(b.size(), std::size(soll));
    for (std::size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i][0], soll[i].umsatz);
        EXPECT_EQ(b[i][1], soll[i].sh);
        EXPECT_EQ(b[i][2], "EUR");
        EXPECT_EQ(b[i][6], soll[i].konto);
        EXPECT_EQ(b[i][7], soll[i].gegenkonto);
        EXPECT_EQ(b[i][8], soll[i].bu);
        EXPECT_EQ(b[i][9], soll[i].datum);
        EXPECT_EQ(b[i][10], soll[i].beleg);
        EXPECT_EQ(b[i][13], soll[i].text);
    }
    // The two groups of the first invoice add up to its total in cents, the last taking the rest.
    EXPECT_EQ(cent(b[6]) + cent(b[7]), 5950);
    // Control sum: revenue less payments less cash-book amounts; reported at the end.
    EXPECT_EQ(e.saetze, 11);
    // Revenue 11900-2380+3210+5950 = 18680, with the credit note negative, minus the same 18680 in
    // payments gives 0. Adding the cash-book amounts 1070+1190 gives 2260, reported as 22,60 EUR.
    EXPECT_EQ(e.kontrollsumme, (11900 - 2380 + 3210 + 5950) - (11900 - 2380 + 3210 + 5950) + 1070 + 1190);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_NE(meldungen.back().text.find("Buchungssätze: 11"), std::string::npos) << meldungen.back().text;
    EXPECT_NE(meldungen.back().text.find("Kontrollsumme: 22,60 EUR"), std::string::npos) << meldungen.back().text;
}

TEST_F(DatevExport, ZahlungOhneKassenbuchkontoGehtNachZahlungsweiseAufKasseOderBank) {
    struct Fall {
        const char* zahlungsweise;
        const char* kbKonto;
        const char* konto;
    };
    // Without a usable cash-book account, the payment goes by payment method: cash words go to
    // 1000 and anything else goes to bank 1200. A KB_Konto of "1" is still treated as cash, while
    // "1360" is used as given.
    const Fall faelle[] = {{"Bar", "", "1000"}, {"Barzahlung", "1", "1000"}, {"Überweisung", "", "1200"},
                           {"EC-Karte", "", "1200"}, {"Bar", "1360", "1360"}};
    int n = 0;
    for (const auto& f : faelle) {
        ++n;
        vorgang("Rechnung", Format("RE-%d", n), Format("%.2d.01.2026", n), "11.90", {{"Lohn", "10.00", "1.90", "19"}},
                1, "11.90", f.zahlungsweise, f.kbKonto);
    }
    ASSERT_TRUE(exportieren().geschrieben);
    const auto b = buchungen();
    ASSERT_EQ(b.size(), 10u);
    // Newest first: the last case comes first.
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        // Each case gives an invoice and a payment record, newest date first. Case i's payment
        // therefore sits at 2*(4-i)+1; case 0 (dated 01.01) is at index 9.
        const auto& zahlung = b[2 * (std::size(faelle) - 1 - i) + 1];
        EXPECT_EQ(zahlung[6], faelle[i].konto) << faelle[i].zahlungsweise << " / " << faelle[i].kbKonto;
        EXPECT_EQ(zahlung[13], "Zahlungsausgleich, 10001");
    }
}

TEST_F(DatevExport, OhneAusgabenDerKasseKeinKassenbuchSatz) {
    // With AusgabenderKasse 0 the cash-book expense gives no record, only the invoice does.
    Konten.AusgabenderKasse = 0;
    vorgang("Rechnung", "RE-1", "05.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    kasse("Ausgabe", "0001", "06.01.2026", "5.00", "19", "Porto");
    ASSERT_TRUE(exportieren().geschrieben);
    const auto b = buchungen();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0][10], "RE-1");
}

// Unpaid and open documents, offers and documents outside the period give no records; an
// amount of 0 gives none.
TEST_F(DatevExport, NurAbgeschlosseneRechnungenUndGutschriftenDesZeitraums) {
    vorgang("Angebot", "AN-1", "05.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    vorgang("Rechnung", "RE-1", "05.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}}, 1, "", "Bar", "", "offen");
    vorgang("Rechnung", "RE-2", "31.12.2025", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    // A zero-amount cash invoice gives no record. Its Text position, with an empty rate, gives
    // none either.
    vorgang("Barrechnung", "BR-1", "31.01.2026", "0.00", {{"Lohn", "0.00", "0.00", "19"}, {"Text", "0", "0", ""}});
    vorgang("Barrechnung", "BR-2", "31.01.2026", "5.35", {{"Sonstiges", "5.00", "0.35", "7"}, {"Text", "0", "0", ""}});
    ASSERT_TRUE(exportieren().geschrieben);
    const auto b = buchungen();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0][10], "BR-2");
    EXPECT_EQ(b[0][7], "8200");
    // Only BR-2 is booked, on the Sonstiges account 8200, for its gross 5,35.
    EXPECT_EQ(b[0][0], "5,35");
}

// What DATEV would refuse is listed in the error report, not silently cut: an over-long or
// invalid document number leaves its record out; an over-long text is cut and listed as corrected.
TEST_F(DatevExport, FeldlaengenLandenInDerFehlerliste) {
    // A 40-character number and "RE 2" with a space are refused, and their records are left out.
    // RE-3's customer text is too long, so it is cut to 60 characters (counted as UTF-8
    // characters, not bytes) and listed as corrected.
    const std::string langeNummer(40, '7');
    vorgang("Rechnung", langeNummer, "05.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    vorgang("Rechnung", "RE 2", "06.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    test::Sql("UPDATE tblKunde SET Firma='Schönfeld-Mayer-Oberbichler-Zwetschgenbaum' WHERE ID_K=1;");
    vorgang("Rechnung", "RE-3", "07.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    test::Sql("UPDATE tblRechnung SET Kunde='Schönfeld-Mayer-Oberbichler-Zwetschgenbaum, Jürgen' WHERE Nummer='RE-3';");
    const DatevErgebnis e = exportieren();
    ASSERT_TRUE(e.geschrieben);
    const auto b = buchungen();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0][10], "RE-3");
    EXPECT_EQ(Utf8Laenge(b[0][13]), 60u);
    // The errors come in record order, newest document first: RE-3's text, then "RE 2", then the
    // long number.
    ASSERT_EQ(e.fehler.size(), 3u);
    EXPECT_EQ(e.fehler[0].feldname, "Text");
    EXPECT_TRUE(e.fehler[0].korrigiert);
    EXPECT_EQ(e.fehler[1].feldinhalt, "RE 2");
    EXPECT_FALSE(e.fehler[1].korrigiert);
    EXPECT_EQ(e.fehler[2].feldinhalt, langeNummer);
    // The error report in the export's message format.
    const auto fehlerbox = std::find_if(meldungen.begin(), meldungen.end(), [](const test::Meldung& m) {
        return m.text.find("Fehlernummer : 1\n") != std::string::npos;
    });
    ASSERT_NE(fehlerbox, meldungen.end());
    EXPECT_NE(fehlerbox->text.find("Korrigiert : Ja\nFeldname : Text\n"), std::string::npos);
    EXPECT_NE(fehlerbox->text.find("Feldinhalt : " + langeNummer + "\nInhalt korrigiert : \n\n"), std::string::npos);
}

// A payment made after the period is written with its date and listed, since DATEV refuses a
// date outside the batch.
TEST_F(DatevExport, ZahlungNachDemZeitraumWirdGemeldet) {
    const int id = vorgang("Rechnung", "RE-1", "30.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}}, 1, "11.90");
    // The payment date moves to 3 Feb, after the January period.
    test::Sql(Format("UPDATE tblRechnung SET Bez_Datum='03.02.2026' WHERE ID_R=%i;", id));
    const DatevErgebnis e = exportieren();
    const auto b = buchungen();
    ASSERT_EQ(b.size(), 2u);
    // The payment is record 2 and keeps its date as "0302". It is listed under Datum with record
    // number 2, so nothing is silently shifted into the period.
    EXPECT_EQ(b[1][9], "0302");
    ASSERT_EQ(e.fehler.size(), 1u);
    EXPECT_EQ(e.fehler[0].feldname, "Datum");
    EXPECT_EQ(e.fehler[0].satznummer, 2);
}

TEST_F(DatevExport, FestschreibungImKopf) {
    FibuFestschreibung = true;
    vorgang("Rechnung", "RE-1", "05.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    ASSERT_TRUE(exportieren().geschrieben);
    // Fixing switched on shows as "1" in header field 20.
    EXPECT_EQ(lesen(buchungsdatei())[0][20], "1");
}

TEST_F(DatevExport, AbbruchLaesstKeineDatei) {
    // The 600 documents are inserted inside one transaction.
    test::Sql("BEGIN;");
    for (int i = 1; i <= 600; ++i)
        vorgang("Rechnung", Format("RE-%d", i), "05.01.2026", "11.90", {{"Lohn", "10.00", "1.90", "19"}});
    test::Sql("COMMIT;");
    long long gemeldet = 0;
    // The callback gets done and total counts. Returning false stops the export, so the first
    // report of 512 cancels it. The total is checked to be all 600 documents.
    const DatevErgebnis e = exportieren([&](long long erledigt, long long gesamt) {
        gemeldet = erledigt;
        EXPECT_EQ(gesamt, 600);
        return erledigt < 512;
    });
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(gemeldet, 512);
    // A cancelled export leaves no EXTF_ file of any kind in the folder, finished or partial.
    for (const auto& d : fs::directory_iterator(verzeichnis))
        EXPECT_EQ(d.path().filename().string().find("EXTF_"), std::string::npos) << d.path();
    EXPECT_EQ(meldungen.back().text, "Der Export wurde abgebrochen. Es wurde keine Datei geschrieben.");
}

TEST_F(DatevExport, FehlenderOrdnerWirdGemeldet) {
    // The output folder does not exist, so opening the file set fails. Exactly one message
    // appears, beginning with the text checked next.
    Konten.Adress = (verzeichnis / "fehlt").string();
    const DatevErgebnis e = exportieren();
    EXPECT_FALSE(e.geschrieben);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text.rfind("SELF32-OPEN konnte nicht initialisiert werden", 0), 0u);
}

TEST_F(DatevExport, DialogPruefungen) {
    KONTEN k;
    k.Lohn = "8400";
    k.Material = "8";
    k.Sonstiges = "";
    // FibuKontenPruefen checks Lohn, Material and Sonstiges in that order and returns the name of
    // the first one it rejects, with a message. A one-digit "8" is rejected like an empty account.
    // When Lohn is empty it is named first, although Material is wrong too.
    EXPECT_EQ(FibuKontenPruefen(k), "Material");
    EXPECT_EQ(meldungen.back().text, "Bitte geben Sie das Konto für \"Material\" ein!");
    k.Lohn = "";
    EXPECT_EQ(FibuKontenPruefen(k), "Lohn");
    EXPECT_EQ(meldungen.back().text, "Bitte geben Sie das Konto für \"Lohn\" ein!");
    k.Lohn = k.Material = "8400";
    EXPECT_EQ(FibuKontenPruefen(k), "Sonstiges");
    EXPECT_EQ(meldungen.back().text, "Bitte geben Sie das Konto für \"Sonstiges\" ein!");
    k.Sonstiges = "8200";
    // With all three accounts valid the result is empty.
    EXPECT_EQ(FibuKontenPruefen(k), "");

    EXPECT_TRUE(FibuZeitraumPruefen(Datum("01.01.2026"), Datum("31.01.2026")));
    EXPECT_FALSE(FibuZeitraumPruefen(Datum("01.02.2026"), Datum("31.01.2026")));
    // A period that runs backwards is rejected, and so is one that crosses from 2025 into 2026.
    EXPECT_FALSE(FibuZeitraumPruefen(Datum("01.12.2025"), Datum("31.01.2026")));
}

TEST_F(DatevExport, Debitorenstammdaten) {
    ExtfVorgaben v;
    v.erzeugt = uhr;
    ExtfSchreiber s(v);
    // Exports debtors numbered 10000 to 69999. The interested party 10003 is left out, so the file
    // holds the header, the column names and two customers.
    const DatevErgebnis e = DATEV_DebitorenExport(s, "10000", "69999");
    ASSERT_TRUE(e.geschrieben);
    const auto zeilen = lesen(verzeichnis / "EXTF_Debitoren.csv");
    ASSERT_EQ(zeilen.size(), 4u); // interested parties are left out
    EXPECT_EQ(zeilen[0].size(), 31u);
    // The debtor header carries its own category 16, name and version 5. Its data lines have 254
    // fields, with the number repeated at field 98.
    EXPECT_EQ(zeilen[0][2], "16");
    EXPECT_EQ(zeilen[0][3], "Debitoren/Kreditoren");
    EXPECT_EQ(zeilen[0][4], "5");
    EXPECT_EQ(zeilen[1].size(), 254u);
    EXPECT_EQ(zeilen[1][98], "Kunden-/Lief.-Nr.");
    const auto& d = zeilen[3];
    ASSERT_EQ(d.size(), 254u);
    EXPECT_EQ(d[0], "10002");
    EXPECT_EQ(d[1], "Müller-Lüdenscheidt");
    EXPECT_EQ(d[6], "2");
    EXPECT_EQ(d[15], "Am Bärenzwinger 1");
    EXPECT_EQ(d[17], "10179");
    EXPECT_EQ(d[18], "Berlin");
    EXPECT_EQ(d[98], "10002");
    EXPECT_EQ(zeilen[2][18], "Köln");

    meldungen.clear();
    ExtfSchreiber leer(v);
    // A number range with no customers writes no file and gives exactly one message.
    EXPECT_FALSE(DATEV_DebitorenExport(leer, "20000", "29999").geschrieben);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Es wurden keine Kunden gefunden!");
}

// More than 99 999 bookings continue in a second file with its own header.
TEST(ExtfSchreiberTeile, GrosserStapelWirdGeteilt) {
    // The test builds the writer by hand, in its required call order. Open comes first, then a
    // header set with period fields. Then come booking sets: each is filled, written and reset
    // before the next, and Close finishes all the files.
    const fs::path ordner = fs::temp_directory_path() / "lumora_extf_teile";
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    ExtfSchreiber s(ExtfVorgaben{});
    ASSERT_EQ(s.Open(ordner.string(), "Datev-FBOP-BW-KNE"), DATEV_OK);
    ASSERT_EQ(s.CreateTempSet("Datev-FBOP-Vollvorlauf-KNE"), DATEV_OK);
    s.SetField("Berater", "1001");
    s.SetField("Mandant", "1");
    s.SetField("Datum-von", "010126");
    // The period 010126 to 311226 gives the date part 20260101_20261231 of the file names.
    s.SetField("Datum-bis", "311226");
    ASSERT_EQ(s.WriteTempSet(), DATEV_OK);
    ASSERT_EQ(s.CreateTempSet("Datev-FBOP-Buchungssatz-KNE"), DATEV_OK);
    // Three records more than one file may hold. The writer must start a second file, named with
    // the suffix "_2".
    for (long long i = 0; i < ExtfSchreiber::MAX_BUCHUNGEN_JE_DATEI + 3; ++i) {
        s.SetField("Umsatz", "100");
        s.SetField("Konto", "10001");
        s.SetField("Gegenkonto", "8400");
        s.SetField("Datum", "0101");
        s.SetField("Belegfeld1", "RE-1");
        ASSERT_EQ(s.WriteTempSet(), DATEV_OK);
        s.ResetTempSet();
    }
    ASSERT_EQ(s.Close(), DATEV_OK);
    ASSERT_EQ(s.Dateien().size(), 2u);
    const auto zweite = test::Zeilen(test::DateiLesen((ordner / "EXTF_Buchungsstapel_20260101_20261231_2.csv").string()),
                                     "\r\n");
    // The second file holds its own header, the column names and the three overflow records. It
    // starts with "EXTF" quoted and the numbers unquoted.
    EXPECT_EQ(zweite.size(), 5u);
    EXPECT_EQ(zweite[0].rfind("\"EXTF\";700;21;", 0), 0u);
    fs::remove_all(ordner);
}

} // namespace
} // namespace lumora
