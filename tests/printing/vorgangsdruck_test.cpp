// The printed document on a recording surface: page count and page breaks, the blocks of the
// layouts, what a delivery note leaves out.
#include "printing/vorgangsdruck.h"

#include "base/textformen.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"
#include "support/aufzeichnung.h"
#include "support/testumgebung.h"

#include <algorithm>

using namespace lumora;

namespace {

class Vorgangsdruck : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        // Fonts of known heights: 14 units for positions (7 per character on the recording).
        for (LOGFONTA* lf : {&Einstellungen.POS_lf, &Einstellungen.BDY_lf, &Einstellungen.GESAMTWERTE_lf,
                             &Einstellungen.VORGANGSART_lf, &Einstellungen.FUSSTEXT_lf, &Einstellungen.FUSSZEILE_lf}) {
            lf->lfHeight = -14;
            lf->lfWeight = 400;
        }
        Einstellungen.AbstandvonRand = "95";       // positions start at 545 on every page
        Einstellungen.GesamtwerteStarten = "240";  // the totals block at 1200
        Einstellungen.PosList2SeiteStarten = "40"; // later pages at 200 with KZ_Nur1Seite
        Einstellungen.SB_Bezeichnung = "72";       // 360 units: 51 characters a line
        Einstellungen.RE_Formular = "Rechnungsformular1_1";
        DatenbankOeffnen();
        test::Sql("INSERT INTO tblKunde (ID_K,Nummer,Firma,UID_Nr) VALUES (1,'10001','Jürgens','');");
    }
    void TearDown() override {
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // A document with positions given as (kind, description, net).
    struct Zeile {
        const char* art;
        std::string text;
        const char* netto = "10.00";
    };
    void vorgang(const char* art, const std::vector<Zeile>& zeilen, const char* brutto = "1234.56") {
        test::Sql(Format("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,KundenNr,Kunde,Feld2,Netto,"
                                      "Brutto,MwSt1,MwSt2,Lohnkosten,Material,Fusstext,Zahlungsweise) VALUES (1,'1','%s',"
                                      "'RE-00042','12.12.2026','10001','Jürgens','Frau\nJürgens\nMühlenstraße 4\n24103 "
                                      "Kiel','1037.45','%s','197.11','0.00','0.00','1037.45','Vielen Dank!','Bar');",
                                      art, brutto));
        for (const Zeile& z : zeilen)
            test::Sql(Format("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,"
                                          "GesamtNetto,Rabatt,MwSt,MwStpro) VALUES (1,'%s','A-1','%s','1.00','St',"
                                          "'%s','%s','0.00','0.00','19.00');",
                                          z.art, Q(z.text).c_str(), z.netto, z.netto));
        VorgangsDruckBeginnen(1, 1, art);
    }
    static std::vector<Zeile> material(int n) { return std::vector<Zeile>(static_cast<std::size_t>(n), {"Material", "Creme"}); }
    int seiten() {
        test::AufzeichnungsCanvas c;
        BerechneVorgangsSeiten(c, DokumentSeite(), {545, Einstellungen.KZ_Nur1Seite ? 200 : 545});
        return drucken.SeiteTotal + 1;
    }
    test::AufzeichnungsCanvas seite(int s) {
        test::AufzeichnungsCanvas c;
        drucken.SeiteCur = s;
        PaintVorgang(c, DokumentSeite());
        return c;
    }
};

// The positions area runs from 545 + 14 + 5 + 5 = 569 to 1199: 630 units, 45 rows of 14.
TEST_F(Vorgangsdruck, SeitenumbruchGenauAmRand) {
    vorgang("Rechnung", material(44));
    EXPECT_EQ(seiten(), 1);
    DruckauftragBeenden();
    test::Sql("DELETE FROM tblPosition; DELETE FROM tblRechnung;");
    // The 45th row would end exactly at the totals: it opens page 2.
    vorgang("Rechnung", material(45));
    EXPECT_EQ(seiten(), 2);
    EXPECT_EQ(drucken.SeitenPosAnfang[1], 45);
}

TEST_F(Vorgangsdruck, SonderfaelleDerSeitenzahl) {
    struct Fall {
        const char* name;
        std::vector<Zeile> zeilen;
        int seiten;
        int zweiteSeiteAb;
    };
    std::string lang;
    for (int i = 0; i < 600; ++i)
        lang += "Pflegehinweis ";
    std::vector<Zeile> titel(27, {"Titel", "Gesichtspflege"}); // 27 × 22 = 594 fit, 29 do not
    std::vector<Zeile> titel29(29, {"Titel", "Gesichtspflege"});
    const Fall faelle[] = {
        {"ohne Positionen", {}, 1, 0},
        {"Seitenwechsel als letzte Zeile gibt eine leere Seite", {{"Material", "Creme"}, {"Seitenwechsel", ""}}, 2, 3},
        // A row taller than the page stays on it (clamped) and does not loop.
        {"überlange Position", {{"Material", lang}, {"Material", "Creme"}}, 2, 2},
        {"Titel zählen 1,6-fach", titel, 1, 0},
        {"29 Titel brechen um", titel29, 2, 29},
    };
    for (const Fall& f : faelle) {
        test::Sql("DELETE FROM tblPosition; DELETE FROM tblRechnung;");
        vorgang("Rechnung", f.zeilen);
        EXPECT_EQ(seiten(), f.seiten) << f.name;
        if (f.zweiteSeiteAb) {
            EXPECT_EQ(drucken.SeitenPosAnfang[1], f.zweiteSeiteAb) << f.name;
        }
        DruckauftragBeenden();
    }
}

TEST_F(Vorgangsdruck, RechnungMitNummernZwischensummenUndSummen) {
    vorgang("Rechnung", {{"Titel", "Gesicht", ""},
                         {"Material", "Creme", "10.00"},
                         {"Text", "Anwendung morgens", ""},
                         {"Lohn", "Massage", "25.50"},
                         {"Zwischensumme", "Summe Gesicht", ""},
                         {"Material", "Maske", "4.50"},
                         {"Zwischensumme", "Summe Maske", ""}});
    const auto c = seite(0);
    const auto texte = c.Texte();
    auto hat = [&](const std::string& t) { return std::find(texte.begin(), texte.end(), t) != texte.end(); };
    // Articles are numbered, text, title and subtotal rows are not.
    EXPECT_TRUE(hat("01"));
    EXPECT_TRUE(hat("02"));
    EXPECT_TRUE(hat("03"));
    EXPECT_FALSE(hat("04"));
    // Each subtotal sums the rows since the previous one.
    EXPECT_TRUE(hat("35,50"));
    EXPECT_TRUE(hat("4,50"));
    // Title line, the stored totals with thousands separators, the footer text.
    EXPECT_TRUE(hat("Rechnung     RE-00042"));
    EXPECT_TRUE(hat("1.234,56"));
    EXPECT_TRUE(hat("1.037,45"));
    EXPECT_TRUE(hat("Endbetrag (EUR)"));
    EXPECT_TRUE(hat("Vielen Dank!"));
    EXPECT_TRUE(hat("Frau\nJürgens\nMühlenstraße 4\n24103 Kiel\n"));
    EXPECT_TRUE(hat("Bar")); // payment kind in the data block of an invoice
    EXPECT_EQ(c.TextAufruf("Gesicht")->schrift.gewicht, 700);
}

TEST_F(Vorgangsdruck, LieferscheinOhnePreiseUndSummen) {
    vorgang("Lieferschein", {{"Material", "Creme", "24.90"}});
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("1,00"));
    EXPECT_FALSE(c.Enthaelt("24,90"));
    EXPECT_FALSE(c.Enthaelt("Endbetrag (EUR)"));
    // The footer text moves up to where the totals would start.
    ASSERT_NE(c.TextAufruf("Vielen Dank!"), nullptr);
    EXPECT_EQ(c.TextAufruf("Vielen Dank!")->r.top, 1200 + 2);
}

TEST_F(Vorgangsdruck, GarantieHeisstRechnungUndKopfNurAufSeiteEins) {
    Einstellungen.KZ_Nur1Seite = 1;
    // Page 1 holds 44 rows from 569; later pages start at 200: 200 + 24 = 224, 975 units, 69 rows.
    vorgang("Garantie-Rechnung", material(44 + 69 + 1));
    EXPECT_EQ(seiten(), 3);
    for (int s = 0; s < 3; ++s) {
        const auto c = seite(s);
        EXPECT_TRUE(c.Enthaelt(Format("Seite %i / 3 ", s + 1))) << s;
        EXPECT_EQ(c.Enthaelt(Einstellungen.Firma), s == 0) << s;
        if (s > 0) {
            EXPECT_EQ(c.TextAufruf(" Pos.")->r.top, 200) << s;
        }
        EXPECT_TRUE(c.Enthaelt("Rechnung     RE-00042")) << s;
        EXPECT_EQ(c.Enthaelt("1.234,56"), s == 2) << s; // totals on the last page only
    }
}

TEST_F(Vorgangsdruck, FahrzeugArtenDruckenMarkierteZeilenBrutto) {
    vorgang("Fahrzeug-Rechnung", {});
    test::Sql("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,GesamtNetto,"
                           "Rabatt,MwSt,MwStpro,Feld5) VALUES (1,'Material','A-1','Brutto','2.00','St','10.00','20.00',"
                           "'0.00','3.80','19.00','1'),(1,'Material','A-2','Netto','1.00','St','7.50','7.50','0.00',"
                           "'1.43','19.00','');");
    const auto c = seite(0);
    EXPECT_TRUE(c.Enthaelt("11,90"));
    EXPECT_TRUE(c.Enthaelt("23,80"));
    EXPECT_TRUE(c.Enthaelt("7,50")); // an unmarked line stays net
    EXPECT_FALSE(c.Enthaelt("10,00"));
}

TEST_F(Vorgangsdruck, AlleSechsFormulareMalenIhreBloecke) {
    vorgang("Rechnung", material(3));
    const char* formen[] = {"Rechnungsformular1_1", "Rechnungsformular1_2", "Rechnungsformular2_1",
                            "Rechnungsformular2_2", "Rechnungsformular3_1", "Rechnungsformular3_2"};
    for (const char* f : formen) {
        Einstellungen.RE_Formular = f;
        const auto c = seite(0);
        const std::string form = f;
        const bool drei = form.find("3_") != std::string::npos;
        EXPECT_TRUE(c.Enthaelt(drei ? "RE-00042  Rechnung" : "Rechnung     RE-00042")) << f;
        EXPECT_TRUE(c.Enthaelt(form.find("formular1_") != std::string::npos ? "Endbetrag (EUR)"
                               : drei                                  ? "Endbetrag (EUR) : "
                                                                       : "Endbetrag (EUR): "))
            << f;
        EXPECT_EQ(c.Enthaelt("Ihre Bestellung"), !drei && form.back() == '2') << f;
        EXPECT_EQ(c.Enthaelt("Nummer:"), drei) << f; // layout 3 prints its data block at the sender
    }
}

} // namespace
