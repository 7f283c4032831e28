// Code 39 and the label printout on a recording surface: the symbol's elements and width, the
// sheet positions over pages, the label rectangles with the printer's border, and what a label
// shows.
#include "printing/etikettendruck.h"

#include "base/textformen.h"
#include "data/datenbank.h"
#include "printing/barcode39.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"
#include "support/aufzeichnung.h"
#include "support/testumgebung.h"

#include <algorithm>
#include <bit>

using namespace lumora;

namespace {

// Keeps the rectangle of every recorded fill call, in drawing order. The tests treat these as the
// symbol's bars, so spaces show only as distances between neighbouring bars.
std::vector<Rechteck> balken(const test::AufzeichnungsCanvas& c) {
    std::vector<Rechteck> b;
    for (const auto& a : c.aufrufe)
        if (a.was == "Fuellen")
            b.push_back(a.r);
    return b;
}

// Decode maps one character to a nine-bit pattern with exactly three wide elements. Expand turns
// it into ten letters, N or W, and the tenth is always the narrow gap between symbols. Sorting the
// patterns first lets adjacent_find detect any two characters that share a pattern. Characters
// outside the set decode to 0.
TEST(Code39, JedesZeichenHatNeunElementeDavonDreiBreit) {
    const std::string zeichen = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    std::vector<int> muster;
    for (char z : zeichen) {
        const int m = BC39_Decode(z);
        EXPECT_EQ(std::popcount(static_cast<unsigned>(m)), 3) << z;
        EXPECT_LT(m, 1 << 9) << z;
        muster.push_back(m);
        const std::string e = BC39_Expand(m);
        ASSERT_EQ(e.size(), 10u);
        EXPECT_EQ(std::count(e.begin(), e.end(), 'W'), 3);
        EXPECT_EQ(e.back(), 'N');
    }
    std::sort(muster.begin(), muster.end());
    EXPECT_EQ(std::adjacent_find(muster.begin(), muster.end()), muster.end()) << "patterns are distinct";
    // Lower-case 'a' also decodes to 0 here, so folding to upper case has to happen in BC39_Draw
    // and BC39_Elemente, as the next test shows.
    for (char z : {'a', '!', '#', '_', '[', '\xE4', '\0'})
        EXPECT_EQ(BC39_Decode(z), 0) << static_cast<int>(z);
    // The most significant of the nine bits is the first element.
    EXPECT_EQ(BC39_Expand(BC39_Decode('A')), "WNNNNWNNWN");
    EXPECT_EQ(BC39_Expand(BC39_Decode('*')), "NWNNWNWNNN");
}

// BC39_Draw returns the symbol width in units: 16 for each symbol, start and stop included, plus
// 20. For "*ABC-1*" that is 7 × 16 + 20 = 132, and the bars are centred on that width inside the
// rectangle.
TEST(Code39, KleinschreibungWirdGrossUndDasSymbolZentriert) {
    test::AufzeichnungsCanvas c;
    const Rechteck r{100, 50, 500, 120};
    EXPECT_EQ(BC39_Draw(c, r, "abc-1"), 132); // *ABC-1*: 7 symbols
    EXPECT_EQ(BC39_Elemente("abc-1"), BC39_Elemente("ABC-1"));
    // Ten elements for each of the seven symbols, the start and stop characters included.
    EXPECT_EQ(BC39_Elemente("abc-1").size(), 70u);
    const auto b = balken(c);
    // Each symbol has nine elements that alternate bar and space, beginning with a bar, so five of
    // them are bars and are filled.
    ASSERT_EQ(b.size(), 35u); // five bars a symbol
    // Centred: offset = 400 / 2 - 132 / 2 + 1 from the left edge.
    EXPECT_EQ(b.front().left, 100 + 200 - 66 + 1);
    // Narrow 1, wide 3 units; the last bar ends before the stop's gap.
    EXPECT_EQ(b.back().right - b.front().left, 7 * 16 - 1);
    for (const auto& x : b) {
        EXPECT_TRUE(x.Breite() == 1 || x.Breite() == 3);
        EXPECT_EQ(x.top, 50);
        EXPECT_EQ(x.bottom, 120);
    }
    // The start character "*" begins narrow bar, wide space, narrow bar.
    EXPECT_EQ(b[0].Breite(), 1);
    // The start pattern NWNNWNWNNN gives a narrow bar of width 1, then a wide space, so the second
    // bar begins 3 units after the first ends.
    EXPECT_EQ(b[1].left - b[0].right, 3);
}

// The non-ASCII letter is dropped, so "Aä1" draws exactly as "A1": four symbols, 4 × 16 + 20 = 84.
// Thirty characters is the limit. With 30, 32 symbols give 16 × 32 + 20 = 532 units and 160 bars.
// With 31 characters the function returns 0 and records no call at all.
TEST(Code39, ZeichenAusserhalbWerdenUebersprungenZuLangeTexteNichtGezeichnet) {
    test::AufzeichnungsCanvas mit, ohne;
    EXPECT_EQ(BC39_Draw(mit, {0, 0, 300, 40}, "Aä1"), 84);
    BC39_Draw(ohne, {0, 0, 300, 40}, "A1");
    EXPECT_EQ(balken(mit), balken(ohne));
    // An inner "*" would end the symbol early.
    EXPECT_EQ(BC39_Elemente("A*1"), BC39_Elemente("A1"));

    test::AufzeichnungsCanvas lang, grenze;
    EXPECT_EQ(BC39_Draw(lang, {0, 0, 1000, 40}, std::string(31, '7')), 0);
    EXPECT_TRUE(lang.aufrufe.empty());
    EXPECT_EQ(BC39_Draw(grenze, {0, 0, 1000, 40}, std::string(30, '7')), 16 * 32 + 20);
    EXPECT_EQ(balken(grenze).size(), 32u * 5);
}

// With the last argument false, the symbol runs down the rectangle and every bar spans its full
// width. "*1*" is three symbols, 3 × 16 + 20 = 68 units, centred in 400: the first bar starts at
// 200 − 34 + 1.
TEST(Code39, SenkrechtLiegenDieBalkenQuer) {
    test::AufzeichnungsCanvas c;
    BC39_Draw(c, {10, 0, 60, 400}, "1", false);
    const auto b = balken(c);
    ASSERT_EQ(b.size(), 15u);
    EXPECT_EQ(b.front().top, 200 - (3 * 16 + 20) / 2 + 1);
    for (const auto& x : b) {
        EXPECT_EQ(x.left, 10);
        EXPECT_EQ(x.right, 60);
    }
}

// A surface on a printer with an unprintable border, or on none.
class DruckerCanvas : public test::AufzeichnungsCanvas {
public:
    // Engaged by default with a default page, so painting goes ahead. Resetting it simulates a
    // machine without a printer.
    std::optional<DruckerSeite> drucker = DruckerSeite{};
    std::optional<DruckerSeite> Drucker() const override { return drucker; }
};

// The sheet holds 3 × 8 = 24 positions. Starting at position 5, the first page holds positions 5
// to 24, which is 20 labels, and the remaining 10 start page two at position 1.
// EtikettenSeitenTotal gives the index of the last page, not the page count.
TEST(Etikettenbogen, DreissigEtikettenAbPositionFuenfAufZweiSeiten) {
    ETIKETTE e = EtiketteStandard();
    e.E_Spalte = "3";
    e.E_Zeile = "8";
    e.Et_Nr = "5";
    EXPECT_EQ(EtikettenSeitenTotal(30, e), 1);
    const auto erste = EtikettenDerSeite(0, 30, e);
    ASSERT_EQ(erste.size(), 20u);
    EXPECT_EQ(erste.front().position, 5);
    EXPECT_EQ(erste.front().etikett, 1);
    EXPECT_EQ(erste.back().position, 24);
    EXPECT_EQ(erste.back().etikett, 20);
    const auto zweite = EtikettenDerSeite(1, 30, e);
    ASSERT_EQ(zweite.size(), 10u);
    EXPECT_EQ(zweite.front().position, 1);
    EXPECT_EQ(zweite.front().etikett, 21);
    EXPECT_EQ(zweite.back().position, 10);
    EXPECT_EQ(zweite.back().etikett, 30);

    // 20 labels still fit on page 0. 21 spill onto page 1. 44 = 20 + 24 fill page 1 exactly. 45
    // need page 2. 0 labels give 0.
    for (const auto& [anzahl, seiten] : {std::pair{0LL, 0}, {20LL, 0}, {21LL, 1}, {44LL, 1}, {45LL, 2}})
        EXPECT_EQ(EtikettenSeitenTotal(anzahl, e), seiten) << anzahl;
}

// Lengths are in millimetres, at 5.25 units each. For position 1, left is 7 × 5.25 = 36.75 and top
// is 10 × 5.25 = 52.5, truncated to 36 and 52. The truncated width 367 (from 367.5) and height 194
// (from 194.25) are then added.
TEST(Etikettenbogen, RechteckMitDruckerrandIn525EinheitenJeMillimeter) {
    ETIKETTE e = EtiketteStandard();
    e.Breite = "70";
    e.Hoehe = "37";
    e.E_Spalte = "3";
    e.S_Links = "7";
    e.S_Oben = "10";
    e.Abs_Hor = "2.5";
    e.Abs_Ver = "0";
    // Position 5 is one column and one row on. Left is (7 + 70 + 2.5) × 5.25 = 417.375, giving
    // 417. Top is (10 + 37) × 5.25 = 246.75, giving 246. Right and bottom are 417 + 367 and 246 +
    // 194.
    EXPECT_EQ(EtikettenRechteck(e, 1, {}), (Rechteck{36, 52, 403, 246}));
    // Position 5: second column, second row.
    EXPECT_EQ(EtikettenRechteck(e, 5, {}), (Rechteck{417, 246, 784, 440}));

    // 600 dpi: 4960 pixels over 210 mm give 23 pixels a millimetre (whole pixels).
    const DruckerSeite d{4960, 7016, 210, 297, 100, 120};
    // Pixels per millimetre come from whole-number division: 4960 / 210 gives 23. The printer
    // border of 100 × 120 pixels thus becomes 100/23 and 120/23 mm, times 5.25 units.
    const EtikettenVersatz v = EtikettenVersatzAus(d);
    EXPECT_NEAR(v.x, 31.5 * (100.0 / 23) / 6.0, 1e-9);
    EXPECT_NEAR(v.y, 31.5 * (120.0 / 23) / 6.0, 1e-9);
    // The offset is subtracted before truncating. Left is 417.375 − 22.83 = 394.5, giving 394. Top
    // is 246.75 − 27.39 = 219.4, giving 219. The size stays 367 × 194.
    EXPECT_EQ(EtikettenRechteck(e, 5, v), (Rechteck{394, 219, 761, 413}));
    // A damaged file's lengths put the label off the page, never overflow.
    ETIKETTE riesig = e;
    riesig.Breite = "1e300";
    // A width of 1e300 clamps the next column's left edge at 10,000,000 units.
    EXPECT_EQ(EtikettenRechteck(riesig, 2, {}).left, 10000000);
    // A page with zero sizes yields no offset rather than a division by zero.
    const EtikettenVersatz null = EtikettenVersatzAus(DruckerSeite{});
    EXPECT_EQ(null.x, 0);
    EXPECT_EQ(null.y, 0);
}

// Each test opens the database, sets the currency used in label prices and starts from the
// standard label. TearDown ends the print job and restores the shared Etikette, because the tests
// change its flags.
class Etikettendruck : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Einstellungen.Waehrung = "EUR";
        Etikette = EtiketteStandard(); // 3 × 8 labels of 70 × 37 mm
        EtikettendruckAnmelden();
    }
    void TearDown() override {
        DruckauftragBeenden();
        Etikette = EtiketteStandard();
        Umgebung::TearDown();
    }
    // The bar code encodes the EAN, "40" followed by the id. So article 2 gives "402", which is
    // five symbols with start and stop.
    static void artikel(int id, const std::string& bestand, const std::string& vk1 = "10.00",
                        const std::string& vkMwSt = "Inkl. MwSt. (Brutto)") {
        test::Sql(Format("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Bezeichnung,VK1,Bestand,VK_MwSt,MwSt) VALUES "
                         "(%i,'A-%i','40%i','Rosencreme %i','%s','%s','%s','19.00');",
                         id, id, id, id, vk1.c_str(), bestand.c_str(), vkMwSt.c_str()));
    }
    static int anzahl(const test::AufzeichnungsCanvas& c, const std::string& text) {
        const auto texte = c.Texte();
        return static_cast<int>(std::count(texte.begin(), texte.end(), text));
    }
};

// With Alle set and Einzeln cleared, each article gives one label per stock unit: 18 + 12 = 30.
// Page one takes 20, 18 of A-1 and then 2 of A-2. SeitenPosAnfang[1] holds 21, the first label
// number of the second page.
TEST_F(Etikettendruck, SeitenroutineVerteiltDieEtikettenUeberZweiSeiten) {
    artikel(1, "18.00");
    artikel(2, "12.00");
    Etikette.Alle = 1;
    Etikette.Einzeln = 0;
    Etikette.Et_Nr = "5";
    ASSERT_TRUE(EtikettenDruckBeginnen(0));
    EXPECT_EQ(EtikettenGesamt(), 30);

    DruckerCanvas erste;
    drucken.SeiteCur = 0;
    EXPECT_EQ(SeiteMalen(erste, DokumentSeite()), 1);
    EXPECT_EQ(erste.EinheitenProMM(), 5.25);
    EXPECT_EQ(drucken.SeiteTotal, 1);
    EXPECT_EQ(drucken.SeitenPosAnfang[1], 21);
    EXPECT_EQ(anzahl(erste, "A-1"), 18);
    EXPECT_EQ(anzahl(erste, "A-2"), 2);
    // The first label stands on position 5: second column, second row.
    const auto* nummer = erste.TextAufruf("A-1");
    ASSERT_NE(nummer, nullptr);
    const Rechteck fuenf = EtikettenRechteck(Etikette, 5, {});
    // Text inside a label starts 8 units in from its rectangle's top-left corner.
    EXPECT_EQ(nummer->r.left, fuenf.left + 8);
    EXPECT_EQ(nummer->r.top, fuenf.top + 8);

    DruckerCanvas zweite;
    drucken.SeiteCur = 1;
    SeiteMalen(zweite, DokumentSeite());
    EXPECT_EQ(anzahl(zweite, "A-1"), 0);
    EXPECT_EQ(anzahl(zweite, "A-2"), 10);
    EXPECT_EQ(zweite.TextAufruf("A-2")->r.top, EtikettenRechteck(Etikette, 1, {}).top + 8);
    // Ten labels, five bars each of the nine symbols *402*... per label.
    EXPECT_EQ(balken(zweite).size(), 10u * 5 * 5);
}

TEST_F(Etikettendruck, KeineArtikelKeinAuftrag) {
    artikel(1, "1.00");
    // No article matches 99, so only the message remains and no print kind is set.
    EXPECT_FALSE(EtikettenDruckBeginnen(99));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Es wurden keine Artikel gefunden!");
    EXPECT_EQ(drucken.iWasDrucken, -1);
}

TEST_F(Etikettendruck, OhneDruckerWirdNichtsGemalt) {
    artikel(1, "1.00");
    ASSERT_TRUE(EtikettenDruckBeginnen(1));
    DruckerCanvas c;
    c.drucker.reset();
    // A surface without a printer gets no drawing call at all, only the message.
    SeiteMalen(c, DokumentSeite());
    EXPECT_TRUE(c.aufrufe.empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Sie haben keinen Drucker installiert.");
}

TEST_F(Etikettendruck, EtikettZeigtNummerPreisBezeichnungUndBarcode) {
    const Rechteck r{100, 200, 467, 394}; // 70 × 37 mm
    Schrift s;
    s.hoehe = 40;
    s.gewicht = 700;
    // For a net price, 19 % tax is added before formatting: 10.00 × 1.19 gives 11,90. For 25.13,
    // 25.13 × 1.19 = 29.9047 is rounded only at the end, to 29,90.
    EtikettenArtikel netto{"A-1", "4001", "Rosencreme", "10.00", "1", "zuzügl. MwSt. (Netto)", "19.00", 1};
    EXPECT_EQ(EtikettenPreis(netto), "11,90 EUR");
    netto.VK1 = "25.13";
    EXPECT_EQ(EtikettenPreis(netto), "29,90 EUR"); // rounded once, to the cent
    EtikettenArtikel brutto = netto;
    brutto.VK_MwSt = "Inkl. MwSt. (Brutto)";
    brutto.VK1 = "7.5";
    EXPECT_EQ(EtikettenPreis(brutto), "7,50 EUR");

    test::AufzeichnungsCanvas c;
    PaintArtikelEtikette(c, r, brutto, s);
    EXPECT_EQ(c.Texte(), (std::vector<std::string>{"A-1", "7,50 EUR", "Rosencreme"}));
    EXPECT_EQ(c.TextAufruf("7,50 EUR")->schrift.hoehe, 24);
    EXPECT_TRUE(c.TextAufruf("7,50 EUR")->art & TEXT_RECHTS);
    EXPECT_EQ(c.TextAufruf("Rosencreme")->schrift.hoehe, 42);
    // The label height of 37 mm at 5 units each is split into three rows: 185 / 3 = 61 in whole
    // numbers. Number and price share the first row at 208, the name takes the second, and the
    // bars run from the third row down to 8 units above the bottom.
    const int schritt = 5 * 37 / 3;
    EXPECT_EQ(c.TextAufruf("Rosencreme")->r.top, 208 + schritt);
    const auto b = balken(c);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front().top, 208 + 2 * schritt);
    EXPECT_EQ(b.front().bottom, 394 - 8);
    EXPECT_TRUE(std::none_of(c.aufrufe.begin(), c.aufrufe.end(), [](const auto& a) { return a.was == "RundRahmen"; }));

    // Setting OhneReck makes a rounded frame appear first, 5 units inside the label.
    // Bezeichnungnichtdrucken drops the name, and the bars move up one row into its place.
    Etikette.OhneReck = 1;
    Etikette.Bezeichnungnichtdrucken = 1;
    test::AufzeichnungsCanvas ohne;
    PaintArtikelEtikette(ohne, r, brutto, s);
    EXPECT_EQ(ohne.Texte(), (std::vector<std::string>{"A-1", "7,50 EUR"}));
    ASSERT_EQ(ohne.aufrufe.front().was, "RundRahmen");
    EXPECT_EQ(ohne.aufrufe.front().r, (Rechteck{105, 205, 462, 389}));
    EXPECT_EQ(balken(ohne).front().top, 208 + schritt);

    // With NurBarCode no text is drawn, and the bars fill the label from 208 to 386, 8 units
    // inside top and bottom.
    Etikette.NurBarCode = 1;
    test::AufzeichnungsCanvas nur;
    PaintArtikelEtikette(nur, r, brutto, s);
    EXPECT_TRUE(nur.Texte().empty());
    EXPECT_EQ(balken(nur).front().top, 208);
    EXPECT_EQ(balken(nur).front().bottom, 386);
}

} // namespace
