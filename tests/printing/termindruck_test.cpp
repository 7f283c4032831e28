// The day's open appointments on a recording surface: what is printed, what is left out, and
// the rows running on over pages without loss.
#include "printing/termindruck.h"

#include "appointments/termin.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "support/aufzeichnung.h"
#include "support/testumgebung.h"

#include <algorithm>

using namespace lumora;

namespace {

// Fixture: an opened database before each test, and an ended print job after it.
class Termindruck : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
    }
    void TearDown() override {
        DruckauftragBeenden();
        Umgebung::TearDown();
    }
    // Stores one appointment through the normal save path, always for the same customer. Status 0
    // is an open appointment, and the day defaults to Monday, 09.03.2015.
    void termin(const std::string& mitarbeiter, const std::string& vom, const std::string& bis,
                const std::string& bemerkung, int status = 0, const std::string& tag = "09.03.2015") {
        TerminForm f;
        f.Mitarbeiter = mitarbeiter;
        f.Termin_am = tag;
        f.Termin_vom = vom;
        f.Termin_bis = bis;
        f.Bemerkung = bemerkung;
        f.Kundenname = "Jörg Öztürk";
        f.Status = status;
        ASSERT_EQ(GetTerminverwaltungRecord(f, 0, false), TerminSchreibErgebnis::Gespeichert);
    }
    test::AufzeichnungsCanvas seite(int s) {
        test::AufzeichnungsCanvas c;
        // The current page is set before painting, so one job can paint any page on request.
        drucken.SeiteCur = s;
        EXPECT_EQ(SeiteMalen(c, DokumentSeite()), 1);
        return c;
    }
};

TEST_F(Termindruck, NurOffeneTermineDesTages) {
    // One of each case: an open appointment of the chosen employee, one done (status 1), one of
    // another employee and one on the next day. Only the first should be printed.
    termin("001 - Anna Bäcker", "10:00", "10:30", "\r\nMassage 30\r\nPediküre 45");
    termin("001 - Anna Bäcker", "08:00", "08:30", "Erledigt", 1);
    termin("002 - Beate Müller", "09:00", "09:30", "Maniküre");
    termin("001 - Anna Bäcker", "09:00", "09:30", "Morgen", 0, "10.03.2015");
    TermindruckAnmelden();
    TermindruckBeginnen("001 - Anna Bäcker", "09.03.2015");
    // Painting page 0 fills in the page count of the job.
    auto c = seite(0);
    // SeiteTotal counts the pages after the first, so 0 matches "Seite 1 von 1".
    EXPECT_EQ(drucken.SeiteTotal, 0);
    EXPECT_TRUE(c.Enthaelt("Montag - 09.03.2015"));
    EXPECT_TRUE(c.Enthaelt("Mitarbeiter: 001 - Anna Bäcker"));
    EXPECT_TRUE(c.Enthaelt("10:00 - 10:30"));
    // The remark's leading line break is dropped, and CRLF becomes a plain newline.
    EXPECT_TRUE(c.Enthaelt("Massage 30\nPediküre 45"));
    EXPECT_TRUE(c.Enthaelt("Jörg Öztürk"));
    EXPECT_FALSE(c.Enthaelt("08:00 - 08:30"));
    EXPECT_FALSE(c.Enthaelt("09:00 - 09:30"));
    EXPECT_TRUE(c.Enthaelt("Seite 1 von 1"));

    // "Alle" takes in both employees, so the 09:00 appointment of the second employee appears
    // before the 10:00 one.
    TermindruckBeginnen("Alle", "09.03.2015");
    c = seite(0);
    const auto texte = c.Texte();
    const auto neun = std::find(texte.begin(), texte.end(), "09:00 - 09:30");
    const auto zehn = std::find(texte.begin(), texte.end(), "10:00 - 10:30");
    ASSERT_NE(neun, texte.end());
    EXPECT_LT(neun, zehn); // by start time

    TermindruckBeginnen("Alle", "11.03.2015");
    // A day with no open appointments prints only the message.
    EXPECT_TRUE(seite(0).Enthaelt("Keine offenen Termine."));
}

// Fifty appointments run over more than one page; each is printed exactly once, in order, and
// no row crosses the footer.
TEST_F(Termindruck, SeitenumbruchOhneVerlust) {
    // Starts run in quarter hours from 07:00: i = 49 gives 7 + 12 = 19 and 1 × 15, that is 19:15.
    // Zero padding makes the text order the time order.
    for (int i = 0; i < 50; ++i)
        termin("001 - Anna Bäcker", Format("%.2i:%.2i", 7 + i / 4, (i % 4) * 15), "21:00",
               "Gesichtsbehandlung mit Reinigung, Peeling und Maske " + std::to_string(i));
    TermindruckAnmelden();
    TermindruckBeginnen("001 - Anna Bäcker", "09.03.2015");
    // Painting page 0 first sets SeiteTotal, which gives the page count.
    seite(0);
    const int seiten = drucken.SeiteTotal + 1;
    ASSERT_GT(seiten, 1);
    std::vector<std::string> zeiten;
    for (int s = 0; s < seiten; ++s) {
        const auto c = seite(s);
        EXPECT_TRUE(c.Enthaelt(Format("Seite %i von %i", s + 1, seiten)));
        for (const auto& a : c.aufrufe) {
            // A time row is recognised as 13 characters with " - " at index 5, as in "07:00 -
            // 21:00". The start time is kept.
            if (a.was == "Text" && a.text.size() == 13 && a.text.find(" - ") == 5)
                zeiten.push_back(a.text.substr(0, 5));
            if (a.was == "Text" && a.text.rfind("Gesichtsbehandlung", 0) == 0) {
                // Every remark row must end above 1410, the footer bound this test checks.
                EXPECT_LT(a.r.bottom, 1410) << a.text;
            }
        }
    }
    // Exactly 50 starts across all pages means no row was lost or printed twice at a page break.
    ASSERT_EQ(zeiten.size(), 50u);
    EXPECT_TRUE(std::is_sorted(zeiten.begin(), zeiten.end()));
    EXPECT_EQ(zeiten.front(), "07:00");
    EXPECT_EQ(zeiten.back(), "19:15");
}

} // namespace
