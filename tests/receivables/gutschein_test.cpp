// Vouchers: numbering by the highest key, the defaults of a new voucher, redemption and the value
// as stored.
#include "receivables/gutschein.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

using namespace lumora;

namespace {

// The fixture has two customers, 1 and 2. BR_Text is the text a new voucher starts with, and the
// message list is cleared so each test counts only its own messages.
class Gutscheine : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.BR_Text = "Für eine Gesichtsbehandlung nach Wahl.";
        DatenbankOeffnen();
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Anrede) VALUES "
                               "(1,'Kunde','10001','Schönfeld','Jürgen','Herr'),(2,'Kunde','10002','Weiß','Anna','Frau');");
        meldungen.clear();
    }
    std::string wert(const std::string &sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        // Row 0 of the result holds the column names, so Feld(1, 0) is the first value; a query
        // with no rows gives "<keine>".
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    int ausstellen(int id_k, const std::string &wert = "25,00") {
        GutscheinForm f;
        EXPECT_EQ(GutscheinNeu(f), 1);
        f.Wert = wert;
        // Returns what GutscheinSpeichern returns: the new ID_GU, which is above 0 in these tests.
        return GutscheinSpeichern(f, id_k);
    }
};

TEST_F(Gutscheine, NeuerGutscheinMitVorgaben) {
    GutscheinForm f;
    ASSERT_EQ(GutscheinNeu(f), 1);
    // With no vouchers stored, the first number is "0001".
    EXPECT_EQ(f.Nummer, "0001");
    EXPECT_EQ(f.Wert, "0,00");
    EXPECT_EQ(f.Text, "Für eine Gesichtsbehandlung nach Wahl.");
    // The issue date is the environment's today. The expiry date is two years later.
    EXPECT_EQ(f.Datum, "05.03.2015");
    EXPECT_EQ(f.Gueltigbis, "05.03.2017");
    EXPECT_FALSE(f.Eingeloest);
    EXPECT_EQ(MyProg.Gutschein.New, 1);

    // 29 February has no day in the year two later: 28 February.
    struct Fall {
        const char *ausgestellt, *gueltig;
    };
    // A leap-day issue has no matching day two years on, so the expiry falls back to 28 February.
    // Other dates keep their day.
    for (const Fall &fall : {Fall{"29.02.2016", "28.02.2018"}, Fall{"29.02.2024", "28.02.2026"},
                             Fall{"28.02.2015", "28.02.2017"}, Fall{"31.12.2015", "31.12.2017"}})
        EXPECT_EQ(GueltigBisVon(DatumSYS(fall.ausgestellt)), fall.gueltig) << fall.ausgestellt;
}

TEST_F(Gutscheine, NummerFolgtDemHoechstenSchluessel) {
    // The proposal is the highest number plus one: "0001" on an empty table, and "0002" after a
    // and b exist.
    EXPECT_EQ(SetBriefnummer(), "0001");
    const int a = ausstellen(1);
    const int b = ausstellen(2);
    ASSERT_GT(b, a);
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblGutschein WHERE ID_GU==%i;", b)), "0002");
    // The newest deleted: its number is issued again.
    Antworten({IDJA});
    ASSERT_EQ(GutscheinLoeschen(b), 1);
    EXPECT_EQ(SetBriefnummer(), "0002");
    test::Sql("INSERT INTO tblGutschein (ID_GU,Nummer) VALUES (9999,'9999');");
    // After 9999, the next number is "10000": it grows past four digits and does not wrap.
    EXPECT_EQ(SetBriefnummer(), "10000");
}

TEST_F(Gutscheine, WertUndEinloesung) {
    struct Fall {
        const char *eingabe, *gespeichert, *angezeigt;
    };
    // Input uses a comma. It is stored with a point and two decimals, rounded ("19,999" gives
    // "20.00"), and an empty value gives "0.00". The form field is rewritten in the comma form.
    for (const Fall &fall : {Fall{"12,5", "12.50", "12,50"}, Fall{"30", "30.00", "30,00"},
                             Fall{"19,999", "20.00", "20,00"}, Fall{"", "0.00", "0,00"}}) {
        GutscheinForm f;
        ASSERT_EQ(GutscheinNeu(f), 1);
        f.Wert = fall.eingabe;
        const int id = GutscheinSpeichern(f, 1);
        ASSERT_GT(id, 0);
        EXPECT_EQ(wert(Format("SELECT Wert FROM tblGutschein WHERE ID_GU==%i;", id)), fall.gespeichert);
        EXPECT_EQ(f.Wert, fall.angezeigt);
    }

    GutscheinForm f;
    ASSERT_EQ(GutscheinNeu(f), 1);
    f.Bemerkung = "Geburtstag 'Anna'";
    const int id = GutscheinSpeichern(f, 2);
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(Format("SELECT KundenNr||'|'||Kunde||'|'||Eingeloest||'|'||EL_am||'|'||Bemerkung FROM tblGutschein "
                          "WHERE ID_GU==%i;",
                          id)),
              "10002|Weiß|0||Geburtstag ´Anna´");

    // Redeemed with its date; an expired voucher is redeemed all the same.
    f.Gueltigbis = "01.01.2015";
    f.Eingeloest = true;
    f.EL_am = "04.03.2015";
    // Changed marks the form as edited, so saving updates the existing row and returns the same
    // id.
    MyProg.Gutschein.Changed = 1;
    ASSERT_EQ(GutscheinSpeichern(f, 2), id);
    EXPECT_EQ(wert(Format("SELECT Eingeloest||'|'||EL_am FROM tblGutschein WHERE ID_GU==%i;", id)), "1|04.03.2015");

    // Unticked: the date typed before goes.
    f.Eingeloest = false;
    f.EL_am = "05.03.2015";
    MyProg.Gutschein.Changed = 1;
    ASSERT_EQ(GutscheinSpeichern(f, 1), id);
    // Unticking clears EL_am in the row and in the form. ID_K stays 2 even though this save passes
    // customer 1.
    EXPECT_EQ(wert(Format("SELECT Eingeloest||'|'||EL_am||'|'||ID_K FROM tblGutschein WHERE ID_GU==%i;", id)), "0||2");
    EXPECT_EQ(f.EL_am, "");

    // A date that does not exist is refused.
    f.Eingeloest = true;
    f.EL_am = "31.02.2015";
    MyProg.Gutschein.Changed = 1;
    meldungen.clear();
    EXPECT_EQ(GutscheinSpeichern(f, 2), 0);
    // The impossible date gives 0, exactly one message, and no update.
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Gutscheine, RechteUndListen) {
    Benutzer.Kunde_Neu = 0;
    GutscheinForm f;
    // Without the Kunde_Neu right, no form is prepared and one message is shown.
    EXPECT_EQ(GutscheinNeu(f), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("einen neuen Gutschein  einzugeben"), std::string::npos);
    Benutzer.Kunde_Neu = 1;
    ausstellen(1, "10,00");
    ausstellen(1, "1234,5");
    ausstellen(2, "5,00");
    ListGrid l;
    GutscheinListeAnlegen(l);
    AddAllGutscheinInList(l, 1);
    ASSERT_EQ(l.Zeilen(), 2);
    // The list holds only customer 1's vouchers, newest first; column 4 is the value in comma form
    // and column 6 shows "nein" when not redeemed.
    EXPECT_EQ(l.Zelle(0, 2), "0002");
    EXPECT_EQ(l.Zelle(0, 4), "1234,50");
    EXPECT_EQ(l.Zelle(0, 6), "nein");
    AddAllAlleGutscheinInList(l);
    // The list of all vouchers includes customer 2's, giving 3 rows.
    EXPECT_EQ(l.Zeilen(), 3);

    GutscheinForm g;
    ASSERT_EQ(SetGutscheinRecord(g, 1, 0, 0), 1);
    EXPECT_EQ(g.Nummer, "0001");
    // Total matches customer 1's two vouchers.
    EXPECT_EQ(MyProg.IGutschein.Total, 2);
}

} // namespace
