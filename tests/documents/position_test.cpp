// Position lines and document totals.
#include "documents/position.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

using namespace lumora;

namespace {

class Positionen : public test::Umgebung {
protected:
    // Each test starts from the default settings with iLand at 49. TearDown restores iLand as
    // well, because it is assigned apart from Einstellungen and SchweizRundetAufFuenfRappen
    // changes it.
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        iLand = 49;
    }
    void TearDown() override {
        iLand = 49;
        Umgebung::TearDown();
    }

    // Builds the input form of one stock material line with fixed article data. Quantity, price,
    // discount and rate are passed as typed, with decimal commas.
    static PositionsEingabe eingabe(const std::string& menge, const std::string& preis, const std::string& rabatt = "0,00",
                                    const std::string& satz = "19,00") {
        PositionsEingabe e;
        e.artikel.ID_A = "7";
        e.artikel.Art = "Material";
        e.artikel.ArtikelNr = "PF-100";
        e.artikel.Bezeichnung = "Gesichtscreme Rosé";
        e.artikel.Menge = menge;
        e.artikel.Einheit = "St";
        e.artikel.Preis = preis;
        e.artikel.Rabatt = rabatt;
        e.artikel.MwSt = satz;
        e.artikel.EK = "4,5";
        e.artikel.Lagerartikel = 1;
        return e;
    }
    // A stored-looking grid row: kind, line net, rate.
    static Position zeile(const std::string& art, const std::string& netto, const std::string& satz) {
        Position p;
        p.Art = art;
        p.Menge = "1,00";
        p.VK1 = netto;
        p.GesamtNetto = netto;
        p.MwStpro = satz;
        // The stored VAT is zero, so the totals in MwStAufDieSummeJeSatz can only come from each
        // line's net amount and rate.
        p.MwSt = "0,00";
        return p;
    }
    static std::string summen(const GESWERT& w) {
        // All totals go into one string with two decimals, so a failing case prints every field at
        // once.
        return Format("Material %.2f Lohn %.2f MwSt1 %.2f MwSt2 %.2f Netto %.2f Brutto %.2f", w.Material,
                      w.Lohnkosten, w.MwSt1, w.MwSt2, w.Netto, w.Brutto);
    }
};

// A half cent rounds away from zero although its binary value lies just below it, a negative
// line exactly like the positive one, and the correction never shows in more decimals.
TEST_F(Positionen, ZeilenbetragHalbVonNullWeg) {
    // First case worked through: 3 x 0,335 = 1,005, which rounds to 1,01, and 19 % of that is
    // 0,19. Discount case: 2 x 10 = 20, less 10 % = 18,00, with 3,42 VAT. Fractional quantity: 1,5
    // x 2,99 = 4,485, which becomes 4,49.
    struct Fall {
        const char* menge;
        const char* preis;
        const char* rabatt;
        const char* stellen;
        const char* vk;
        const char* netto;
        const char* mwst;
    } faelle[] = {
        {"3", "0,335", "0", "2", "0,34", "1,01", "0,19"},
        {"-3", "0,335", "0", "2", "0,34", "-1,01", "-0,19"},
        {"1", "-1,005", "0", "2", "-1,01", "-1,01", "-0,19"},
        {"1", "1,005", "0", "2", "1,01", "1,01", "0,19"},
        {"3", "0,335", "0", "3", "0,335", "1,005", "0,191"},
        {"3", "0,335", "0", "4", "0,3350", "1,0050", "0,1910"},
        {"-3", "0,335", "0", "4", "0,3350", "-1,0050", "-0,1910"},
        {"2", "10", "10", "2", "10,00", "18,00", "3,42"},
        {"1,5", "2,99", "0", "2", "2,99", "4,49", "0,85"},
        {"0", "12,50", "0", "2", "12,50", "0,00", "0,00"},
    };
    for (const Fall& f : faelle) {
        // The number of decimals is a text setting. It governs unit price, line net and VAT alike,
        // so each case sets it before computing.
        Einstellungen.Nachkommastellen = f.stellen;
        PositionsEingabe e = eingabe(f.menge, f.preis, f.rabatt);
        // 'Volle' charges VAT. MwStpro comes back as the rate typed in the form.
        const Position p = PositionBerechnen(e, "Volle");
        const std::string fall = std::string(f.menge) + " x " + f.preis + " / " + f.stellen;
        EXPECT_EQ(p.VK1, f.vk) << fall;
        EXPECT_EQ(p.GesamtNetto, f.netto) << fall;
        EXPECT_EQ(p.MwSt, f.mwst) << fall;
        EXPECT_EQ(p.MwStpro, "19,00") << fall;
    }
    // The helper alone: the sign never changes the rounding.
    for (double w : {0.005, 0.015, 0.125, 2.675, 1.005, 1234.565})
        EXPECT_EQ("-" + PositionsBetrag(w, 2), PositionsBetrag(-w, 2)) << w;
    // PositionsBetrag writes a decimal point, not a comma. A value that rounds to zero carries no
    // minus sign, and with zero decimals 1,005 becomes 1.
    EXPECT_EQ(PositionsBetrag(-0.004, 2), "0.00");
    EXPECT_EQ(PositionsBetrag(3 * 0.335, 0), "1");
}

TEST_F(Positionen, ZeileAusDemFormular) {
    // A gross price goes back into the form as the net price.
    PositionsEingabe e = eingabe("2", "11,90");
    // 11,90 gross at 19 % is 10,00 net. The input is changed in place: its price is replaced and
    // the gross flag cleared. The line then counts 2 x 10,00 = 20,00 with 3,80 VAT.
    e.preisIstBrutto = true;
    Position p = PositionBerechnen(e, "Volle");
    EXPECT_FALSE(e.preisIstBrutto);
    EXPECT_EQ(e.artikel.Preis, "10,00");
    EXPECT_EQ(p.GesamtNetto, "20,00");
    EXPECT_EQ(p.MwSt, "3,80");
    EXPECT_EQ(p.Lagerartikel, "1");
    // Purchase price and quantity are normalised to two decimals: '4,5' becomes '4,50' and '2'
    // becomes '2,00'.
    EXPECT_EQ(p.EK, "4,50");
    EXPECT_EQ(p.Menge, "2,00");

    // Apostrophes cannot reach a statement: acute accent in the description, backquote elsewhere.
    e = eingabe("1", "5");
    e.artikel.Bezeichnung = "Maske 'Aloe'";
    e.artikel.ArtikelNr = "M'1";
    e.artikel.Einheit = "St'";
    p = PositionBerechnen(e, "Volle");
    EXPECT_EQ(p.Bezeichnung, "Maske ´Aloe´");
    EXPECT_EQ(p.ArtikelNr, "M`1");
    EXPECT_EQ(p.Einheit, "St`");

    // No VAT for a customer without it; layout lines carry no amounts.
    e = eingabe("1", "5");
    EXPECT_EQ(PositionBerechnen(e, "Keine").MwSt, "0,00");
    // Each layout kind keeps its kind and description. Every amount field, the rate and the stock
    // flag come back empty.
    for (const char* art : {"Text", "Titel", "Zwischensumme", "Seitenwechsel"}) {
        e = eingabe("1", "5");
        e.artikel.Art = art;
        p = PositionBerechnen(e, "Volle");
        EXPECT_EQ(p.Art, art);
        EXPECT_EQ(p.Bezeichnung, "Gesichtscreme Rosé");
        EXPECT_EQ(p.Menge + p.VK1 + p.GesamtNetto + p.MwSt + p.MwStpro + p.Lagerartikel, "") << art;
    }
}

TEST_F(Positionen, MwStAufDieSummeJeSatz) {
    // A third rate is configured, yet the third case expects a line at 10,70 to add net and no
    // VAT: 10,00 + 10,00 net plus 1,90 gives 21,90 gross.
    Einstellungen.MwSt3 = "10.70";
    struct Fall {
        const char* name;
        std::vector<Position> zeilen;
        const char* kunde;
        const char* erwartet;
    } faelle[] = {
        {"zwei Zeilen zu 0,05: 0,02 auf die Summe, nicht 0,01 + 0,01",
         {zeile("Material", "0,05", "19,00"), zeile("Material", "0,05", "19,00")}, "Volle",
         "Material 0.10 Lohn 0.00 MwSt1 0.02 MwSt2 0.00 Netto 0.10 Brutto 0.12"},
        {"Sätze in jeder Schreibweise, zweiter Satz, Lohn und Sonstiges",
         {zeile("Material", "10,00", "19"), zeile("Lohn", "20,00", "19.00"), zeile("Sonstiges", "5,00", "7,00")},
         "Volle", "Material 10.00 Lohn 20.00 MwSt1 5.70 MwSt2 0.35 Netto 35.00 Brutto 41.05"},
        {"dritter Satz: nur Netto", {zeile("Material", "10,00", "19,00"), zeile("Lohn", "10,00", "10,70")}, "Volle",
         "Material 10.00 Lohn 10.00 MwSt1 1.90 MwSt2 0.00 Netto 20.00 Brutto 21.90"},
        {"Kunde ohne MwSt", {zeile("Material", "10,00", "19,00"), zeile("Lohn", "3,33", "7,00")}, "Keine",
         "Material 10.00 Lohn 3.33 MwSt1 0.00 MwSt2 0.00 Netto 13.33 Brutto 13.33"},
        {"Layoutzeilen zählen nie",
         {zeile("Material", "1,00", "19,00"), zeile("Text", "99,00", "19,00"), zeile("Zwischensumme", "1,00", "19,00"),
          zeile("Titel", "5,00", "19,00")},
         "Volle", "Material 1.00 Lohn 0.00 MwSt1 0.19 MwSt2 0.00 Netto 1.00 Brutto 1.19"},
        {"Gutschrift negativ wie positiv", {zeile("Material", "-0,05", "19,00"), zeile("Material", "-0,05", "19,00")},
         "Volle", "Material -0.10 Lohn 0.00 MwSt1 -0.02 MwSt2 0.00 Netto -0.10 Brutto -0.12"},
        {"keine Zeilen", {}, "Volle", "Material 0.00 Lohn 0.00 MwSt1 0.00 MwSt2 0.00 Netto 0.00 Brutto 0.00"},
    };
    // In the second case '19', '19.00' and '19,00' fall under one rate: (10 + 20) x 19 % = 5,70.
    // The 5,00 at 7 % adds 0,35 to the second VAT, and 'Sonstiges' counts in Netto only: 10 + 20 +
    // 5 = 35.
    for (const Fall& f : faelle)
        EXPECT_EQ(summen(GesamtWertBerechnen(f.zeilen, f.kunde)), f.erwartet) << f.name;
}

TEST_F(Positionen, SchweizRundetAufFuenfRappen) {
    // With iLand 41, VAT and net come out on multiples of 0,05: 10 x 19,3 % = 1,93 shows as 1,95,
    // and 10,02 net shows as 10,00. With 43 the exact cents stand, and the gross is 11,95 either
    // way.
    iLand = 41;
    Einstellungen.MwSt1 = "19.30";
    const std::vector<Position> zeilen = {zeile("Material", "10,00", "19,30"), zeile("Lohn", "0,02", "0,00")};
    EXPECT_EQ(summen(GesamtWertBerechnen(zeilen, "Volle")),
              "Material 10.00 Lohn 0.02 MwSt1 1.95 MwSt2 0.00 Netto 10.00 Brutto 11.95");
    iLand = 43;
    EXPECT_EQ(summen(GesamtWertBerechnen(zeilen, "Volle")),
              "Material 10.00 Lohn 0.02 MwSt1 1.93 MwSt2 0.00 Netto 10.02 Brutto 11.95");
}

TEST_F(Positionen, GespeichertUndZurueck) {
    Position p = zeile("Material", "1234,5", "19,00");
    p.Menge = "2,5";
    p.EK = "3,1";
    // Storing switches decimal commas to points without padding ('2,5' to '2.5'). Both the stored
    // form and the 16-cell grid row convert back to an equal Position.
    const Position gespeichert = PositionZumSpeichern(p);
    EXPECT_EQ(gespeichert.GesamtNetto, "1234.5");
    EXPECT_EQ(gespeichert.Menge, "2.5");
    EXPECT_EQ(PositionAusGespeichert(gespeichert), p);
    EXPECT_EQ(ZeileZuPosition(PositionZuZeile(p)), p);
    EXPECT_EQ(PositionZuZeile(p).size(), 16u);
}

} // namespace
