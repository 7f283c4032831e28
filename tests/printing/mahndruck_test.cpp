// The printed dunning letter and voucher on a recording surface: the recipient block from the
// address record, both letter layouts, both voucher layouts with and without their picture.
#include "printing/mahndruck.h"

#include "base/textformen.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"
#include "support/aufzeichnung.h"
#include "support/testumgebung.h"

#include <algorithm>

using namespace lumora;

namespace {

// Fixture: the four letter fonts get one fixed height and normal weight, so the positions in the
// recording do not depend on the defaults. It then stores three customers, one dunning letter for
// customer 1 and one voucher, and registers the dunning print before each test.
class Mahndruck : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        // A negative lfHeight asks for a character height rather than a cell height, and 400 is
        // normal weight. All four fonts get the same values.
        for (LOGFONTA* lf : {&Einstellungen.BDY_lf, &Einstellungen.VORGANGSART_lf, &Einstellungen.KUNEDADRESSE_lf,
                             &Einstellungen.FUSSZEILE_lf}) {
            lf->lfHeight = -14;
            lf->lfWeight = 400;
        }
        Einstellungen.AbstandvonRand = "90";
        // The city is printed in the voucher's signature line, ahead of the voucher date.
        Einstellungen.Ort = "Lübeck";
        DatenbankOeffnen();
        // Customer 3 has only a name, and customer 2 has a country code. Together with customer 1
        // they cover the short, foreign and full recipient blocks. The dunning row refers to
        // customer 1 through ID_K '1'.
        ausfuehren("INSERT INTO tblKunde (ID_K,Nummer,Anrede,Firma,FirmaZusatz,Strasse,Land,PLZ,Ort) VALUES "
                   "(1,'10001','Frau','Jürgens','Maren','Mühlenstraße 4','','24103','Kiel'),"
                   "(2,'10002','Firma','Beauté Genève SA','Parfümerie','Rue du Rhône 12','CH','1204','Genève'),"
                   "(3,'10003','','Öztürk','','','','','');"
                   "INSERT INTO tblMahnung (ID_MA,ID_K,Nummer,Datum,Mahnstufe,Mahnkosten,Mitarbeiter,Betreff,R_Nummer,"
                   "R_Datum,R_Betrag,R_Bezahlt,R_Offen,R_Zinsen,Gesamt,Anrede,Text) VALUES (1,'1','MA-0007','05.03.2015',"
                   "'2','5.00','Anna Weiß','2. Mahnung','RE-0042','23.01.2015','365.00','0.00','365.00','2.00','372.00',"
                   "'Sehr geehrte Frau Jürgens','leider konnten wir keinen Zahlungseingang feststellen.');"
                   "INSERT INTO tblGutschein (ID_GU,ID_K,Nummer,Datum,Wert,Gueltigbis,Text) VALUES (1,'1','0001',"
                   "'05.03.2015','50.00','05.03.2017','Für eine Gesichtsbehandlung nach Wahl.');");
        // Registers the dunning print only after the rows exist.
        MahnungsDruckAnmelden();
    }
    void TearDown() override {
        // Ends the print job first so no open job carries into the next test.
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // A failing ASSERT here only returns from this helper. The test is still marked failed, and
    // the caller goes on.
    void ausfuehren(const std::string& sql) { ASSERT_EQ(ZEP_sqlite_exec(dBase, sql), 0); }
    test::AufzeichnungsCanvas seite() {
        test::AufzeichnungsCanvas c;
        // Paints the current page of the job onto a fresh recording canvas. The painter must
        // report 1.
        EXPECT_EQ(SeiteMalen(c, DokumentSeite()), 1);
        return c;
    }
};

// Empty address fields produce no line. For customer 2 the country code goes in front of the
// postal code, giving "CH 1204 Genève". An unknown id gives an empty block.
TEST_F(Mahndruck, EmpfaengerAusDerAdresse) {
    EXPECT_EQ(MahnungsEmpfaenger(1),
              (std::vector<std::string>{"Frau", "Maren Jürgens", "Mühlenstraße 4", "24103 Kiel"}));
    EXPECT_EQ(MahnungsEmpfaenger(2), (std::vector<std::string>{"Firma", "Beauté Genève SA", "Parfümerie",
                                                               "Rue du Rhône 12", "CH 1204 Genève"}));
    EXPECT_EQ(MahnungsEmpfaenger(3), (std::vector<std::string>{"Öztürk"}));
    EXPECT_TRUE(MahnungsEmpfaenger(99).empty());
}

TEST_F(Mahndruck, BeideMahnungsformulare) {
    // Beginning the job for an existing letter also selects the dunning kind in the shared print
    // state.
    ASSERT_TRUE(MahnungsDruckBeginnen(1));
    EXPECT_EQ(drucken.iWasDrucken, DRUCK_MAHNUNG);
    EXPECT_FALSE(MahnungsDruckBeginnen(99));

    // Begins again after the failing call, so the pages below are painted from letter 1.
    ASSERT_TRUE(MahnungsDruckBeginnen(1));
    Einstellungen.MA_Formular = "Mahnungsformular1_1";
    auto c = seite();
    // Amounts print with a decimal comma. Paid and open share one field, "0,00 / 365,00 ", which
    // keeps its trailing space.
    for (const char* t : {"2. Mahnung", "MA-0007", "10001", "Weiß", "RE-0042", "23.01.2015", "365,00", "0,00 / 365,00 ",
                          "2,00", "372,00", "5,00", "Maren Jürgens", "Mühlenstraße 4", "24103 Kiel", "Bezahlt / Offen"})
        EXPECT_TRUE(c.Enthaelt(t)) << t;
    // The stored salutation and body become one text call, joined by a comma and a blank line.
    const auto* brief = c.TextAufruf("Sehr geehrte Frau Jürgens,\n\nleider konnten wir keinen Zahlungseingang feststellen.");
    ASSERT_NE(brief, nullptr);
    // In the first layout the letter body starts 175 units below 450. In the second it starts 87
    // units below, 88 units higher.
    EXPECT_EQ(brief->r.top, 450 + 175);
    const auto* empfaenger = c.TextAufruf("Frau");
    ASSERT_NE(empfaenger, nullptr);
    // The recipient block takes its left edge from the address offset in the settings, converted
    // by MM. Its top is the vertical offset plus 20.
    EXPECT_EQ(empfaenger->r.left, MM(Einstellungen.LAbstandAdresse));
    EXPECT_EQ(empfaenger->r.top, MM(Einstellungen.AbstandAdresse) + 20);

    // The second layout leaves the invoice row out and starts the letter higher.
    Einstellungen.MA_Formular = "Mahnungsformular2_1";
    c = seite();
    EXPECT_FALSE(c.Enthaelt("RE-0042"));
    EXPECT_FALSE(c.Enthaelt("Bezahlt / Offen"));
    EXPECT_TRUE(c.Enthaelt("MA-0007"));
    brief = c.TextAufruf("Sehr geehrte Frau Jürgens,\n\nleider konnten wir keinen Zahlungseingang feststellen.");
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->r.top, 450 + 87);
}

TEST_F(Mahndruck, GutscheinMitUndOhneBild) {
    // Each voucher layout is painted in turn from voucher 1.
    ASSERT_TRUE(GutscheinDruckBeginnen(1));
    for (const char* form : {"Gutscheinformular1_1", "Gutscheinformular2_1"}) {
        Einstellungen.BR_Formular = form;
        const auto c = seite();
        // The recording loads no picture: the texts print all the same.
        ASSERT_FALSE(c.aufrufe.empty());
        // The first recorded call is always the picture, and its file name is chosen by the
        // layout. The recording canvas draws nothing for it.
        EXPECT_EQ(c.aufrufe[0].was, "Bild");
        EXPECT_EQ(c.aufrufe[0].text, std::string(form) == "Gutscheinformular1_1" ? "gutschein1.bmp" : "gutschein2.bmp");
        // Expected top edge of each voucher line. The lines are the same in both layouts, and each
        // is drawn centred.
        const struct {
            const char* text;
            int y;
        } zeilen[] = {{"Gutschein 0001", 10},
                      {"Im Wert von 50,00 EUR", 125},
                      {"Für eine Gesichtsbehandlung nach Wahl.", 230},
                      {"Gültig bis: 05.03.2017", 550}};
        for (const auto& z : zeilen) {
            const auto* a = c.TextAufruf(z.text);
            ASSERT_NE(a, nullptr) << form << " " << z.text;
            EXPECT_EQ(a->r.top, z.y) << z.text;
            EXPECT_TRUE(a->art & TEXT_ZENTRIERT);
        }
        // The first layout puts the city, date and signature line on one line after a colon. The
        // second separates them with a blank line.
        EXPECT_TRUE(c.Enthaelt(std::string(form) == "Gutscheinformular1_1"
                                   ? "Lübeck, 05.03.2015: __________________________"
                                   : "Lübeck, 05.03.2015\n\n__________________________"))
            << form;
    }
}

} // namespace
