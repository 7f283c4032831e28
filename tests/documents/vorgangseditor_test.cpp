// Rules of the document page and editor that both windows share.
#include "documents/vorgangseditor.h"

#include "settings/einstellungen.h"
#include "support/testumgebung.h"

using namespace lumora;

namespace {

class Editorregeln : public test::Umgebung {};

TEST_F(Editorregeln, BezahltMarkeSchlaegtDenBetragVorUndNimmtIhnZurueck) {
    UhrStellen(2026, 12, 12);
    struct Fall {
        bool an;
        const char *brutto, *zahlung, *datum, *sollZahlung, *sollDatum;
    } faelle[] = {
        {true, "119.00", "0,00", "", "119,00", "12.12.2026"},     // the whole amount, today
        {true, "119.00", "100,00", "03.12.2026", "119,00", "03.12.2026"}, // a date given stays
        {true, "119.00", "150,00", "", "150,00", "12.12.2026"},   // more already paid is kept
        {false, "119.00", "119,00", "03.12.2026", "0,00", ""},    // unticked: no payment
    };
    for (const Fall& f : faelle) {
        const ZahlungsMarke m = BezahltMarkeSetzen(f.an, f.brutto, f.zahlung, f.datum);
        EXPECT_EQ(m.zahlung, f.sollZahlung) << f.zahlung;
        EXPECT_EQ(m.datum, f.sollDatum) << f.zahlung;
    }
}

TEST_F(Editorregeln, FortfuehrenBrauchtEinenGewaehltenVorgang) {
    EXPECT_FALSE(VorgangFortfuehrenErlaubt(0, 1));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Bitte markieren Sie zuerst einen Vorgang in der Liste.");
    Einstellungen = EinstellungenStandard();
    EXPECT_EQ(PositionsSaetze(), (std::vector<std::string>{"19,00", "7,00", "0,00"}));
}

} // namespace
