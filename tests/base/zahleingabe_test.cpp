/*
 * Checks how ZahlEingabeLesen reads a typed number in German notation for three kinds of field
 * (decimal, decimal allowing a minus, whole number) and how ZahlEingabePruefen turns a refusal
 * into a message naming the field and the raw input. The table pairs each input and kind with the
 * expected error code and, for accepted input, the text the string is rewritten to. A refused
 * input must leave the string exactly as typed. The message test runs on test::Umgebung, whose
 * meldungen list records every message shown, so the count also shows that a valid input adds
 * none.
 */
#include "base/zahleingabe.h"
#include "support/testumgebung.h"

using namespace lumora;

TEST(ZahlEingabe, NurZahlenInDeutscherFormWerdenGenommen) {
    struct Fall {
        const char *eingabe;
        ZahlArt art;
        ZahlFehler fehler;
        const char *danach; // the text after a taken input
    } faelle[] = {
        {"12,50", ZahlArt::Dezimal, ZahlFehler::Keiner, "12,50"},
        {" 3 ", ZahlArt::Dezimal, ZahlFehler::Keiner, "3"},
        {"", ZahlArt::Dezimal, ZahlFehler::Keiner, ""},
        {"   ", ZahlArt::Dezimal, ZahlFehler::Keiner, ""},
        {"0,5", ZahlArt::Dezimal, ZahlFehler::Keiner, "0,5"},
        {",5", ZahlArt::Dezimal, ZahlFehler::Keiner, ",5"},
        {"19.00", ZahlArt::Dezimal, ZahlFehler::Keiner, "19,00"}, // as stored
        {"+4", ZahlArt::Dezimal, ZahlFehler::Keiner, "4"},
        {"-0,00", ZahlArt::Dezimal, ZahlFehler::Keiner, "0,00"},
        {"-2,50", ZahlArt::DezimalNegativ, ZahlFehler::Keiner, "-2,50"},
        {"45", ZahlArt::Ganz, ZahlFehler::Keiner, "45"},
        // Refused, never read as 0 or as the digits before the typo.
        {"abc", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"12abc", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"1.234,50", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"1,2,3", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"12 50", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"5%", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"-", ZahlArt::DezimalNegativ, ZahlFehler::KeineZahl, nullptr},
        {",", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"1e3", ZahlArt::Dezimal, ZahlFehler::KeineZahl, nullptr},
        {"-5", ZahlArt::Dezimal, ZahlFehler::Negativ, nullptr},
        {"1,5", ZahlArt::Ganz, ZahlFehler::NichtGanz, nullptr},
        {"zehn", ZahlArt::Ganz, ZahlFehler::NichtGanz, nullptr},
        {"45x", ZahlArt::Ganz, ZahlFehler::NichtGanz, nullptr},
    };
    // Each case works on its own copy because ZahlEingabeLesen rewrites its argument in place,
    // e.g. "19.00" comes back as "19,00", " 3 " as "3" and "+4" as "4".
    for (const auto &f : faelle) {
        std::string text = f.eingabe;
        EXPECT_EQ(ZahlEingabeLesen(text, f.art), f.fehler) << f.eingabe;
        // nullptr in danach marks a refused case; the text must then equal the input exactly, so a
        // partial read such as "12" out of "12abc" would show up here.
        if (f.danach)
            EXPECT_EQ(text, f.danach) << f.eingabe;
        else
            EXPECT_EQ(text, f.eingabe) << "a refused input stays as typed";
    }
}

class ZahlEingabeMeldung : public test::Umgebung {};

TEST_F(ZahlEingabeMeldung, EineVerweigerteEingabeNenntFeldUndText) {
    std::string text = "12,5o";
    // The letter 'o' where a zero belongs makes "12,5o" no number, so the check returns false and
    // shows exactly one message quoting both the field name and the input as typed.
    EXPECT_FALSE(ZahlEingabePruefen(text, "Rabatt %"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Eingabe \"12,5o\" im Feld \"Rabatt %\" ist keine Zahl.\nBitte geben Sie nur "
                                 "Ziffern und höchstens ein Komma ein, z. B. 12,50.");
    text = "7,25";
    // A valid input returns true and must not add a message, so the count stays at 1.
    EXPECT_TRUE(ZahlEingabePruefen(text, "Rabatt %"));
    EXPECT_EQ(meldungen.size(), 1u);
}
