#include "base/meldung.h"
#include "support/testumgebung.h"

using namespace lumora;

class Meldungen : public test::Umgebung {};

TEST_F(Meldungen, ArtenUndAntworten) {
    Antworten({IDJA, IDABBRECHEN, IDNEIN});
    EXPECT_EQ(ZEPMBox("Wirklich?", MB_JANEIN), IDJA);
    EXPECT_EQ(ZEPMBox("Speichern?", MB_JANEINABB), IDABBRECHEN);
    EXPECT_EQ(ZEPMBox("Fehler", MB_FEHLER), IDOK_);
    EXPECT_EQ(ZEPMBox("Info", MB_INFO), IDOK_);
    // A question whose yes destroys something is a question too (its default button is "Nein").
    EXPECT_EQ(ZEPMBox("Löschen?", MB_JANEIN_VORSICHT), IDNEIN);
    ASSERT_EQ(meldungen.size(), 5u);
    EXPECT_EQ(meldungen[0].art, MB_JANEIN);
    // Unknown kinds show nothing.
    EXPECT_EQ(ZEPMBox("nichts", 700), -1);
    EXPECT_EQ(ZEPMBox("nichts", 716), -1);
    EXPECT_EQ(meldungen.size(), 5u);
}
