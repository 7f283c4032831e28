// Search and replace in address and article fields: whole-field replacement after the warning.
#include "search/suchenersetzen.h"

#include "data/datenbank.h"
#include "base/meldung.h"
#include "support/testumgebung.h"

namespace lumora {
namespace {

class SuchenErsetzenTest : public test::Umgebung {
  protected:
    void SetUp() override {
        test::Umgebung::SetUp();
        DatenbankOeffnen();
        // Row 2 ("AB") and row 3 ("Gruppe A") hold "A" inside a longer value, and row 4's Ort is
        // "Köln " with a trailing space. An exact whole-field match of "A" or "Köln" must leave
        // these rows alone. The doubled apostrophe is SQL quoting, so row 4 stores O'Brien.
        ausfuehren("INSERT INTO tblKunde (ID_K,Gruppe,Firma,FirmaZusatz,Ort) VALUES "
                   "(1,'A','Müller','Anna','Köln'),(2,'AB','Meier','Bert','Köln'),"
                   "(3,'Gruppe A','Schmidt','','Bonn'),(4,'A','O''Brien','Cara','Köln ');");
        ausfuehren("INSERT INTO tblArtikel (ID_A,Nummer,Hersteller,Lager_Ort) VALUES "
                   "(1,'A-1','Lumen','Regal 1'),(2,'A-2','Lumen GmbH','Regal 1');");
    }
    // ASSERT_EQ in a void helper only leaves this helper on failure, not the calling test. The SQL
    // text is streamed into the failure message.
    void ausfuehren(const std::string& sql) { ASSERT_EQ(ZEP_sqlite_exec(dBase, sql), 0) << sql; }
    // Joins the first column of every result row with "|". Rows are read from index 1 to nrow, so
    // index 0 is skipped. An empty result gives "", and an empty field gives an empty segment, as
    // in "Anna|Berta||Cara".
    std::string spalte(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        std::string werte;
        for (int r = 1; r <= e.nrow; ++r)
            werte += (r > 1 ? "|" : "") + e.Feld(r, 0);
        return werte;
    }
};

// The field passed in and the column read back differ for some cases. "Name" is checked through
// Firma and "Vorname" through FirmaZusatz, so SuchenErsetzen maps these list names onto those
// columns.
TEST_F(SuchenErsetzenTest, NurGanzeFeldinhalteWerdenErsetzt) {
    struct Fall {
        const char* tabelle;
        const char* feld;
        const char* suchen;
        const char* ersetzen;
        int geaendert;
        const char* abfrage;
        const char* danach;
    };
    // Traced: "A"→"B" on Gruppe changes only rows 1 and 4, giving a count of 2 and "B|AB|Gruppe
    // A|B". "Köln"→"Koeln" skips row 4 because of its trailing space. "Hamburg" matches nothing,
    // so the count is 0 and every value stays as seeded.
    const Fall faelle[] = {
        {"tblKunde", "Gruppe", "A", "B", 2, "SELECT Gruppe FROM tblKunde ORDER BY ID_K", "B|AB|Gruppe A|B"},
        {"tblKunde", "Name", "Müller", "Müller-Lüdenscheidt", 1, "SELECT Firma FROM tblKunde ORDER BY ID_K",
         "Müller-Lüdenscheidt|Meier|Schmidt|O'Brien"},
        {"tblKunde", "Vorname", "Bert", "Berta", 1, "SELECT FirmaZusatz FROM tblKunde ORDER BY ID_K",
         "Anna|Berta||Cara"},
        // Apostrophes in either value are plain text.
        {"tblKunde", "Name", "O'Brien", "O'Neil; DROP TABLE tblKunde;", 1,
         "SELECT Firma FROM tblKunde ORDER BY ID_K", "Müller|Meier|Schmidt|O'Neil; DROP TABLE tblKunde;"},
        {"tblKunde", "Ort", "Köln", "Koeln", 2, "SELECT Ort FROM tblKunde ORDER BY ID_K",
         "Koeln|Koeln|Bonn|Köln "},
        {"tblKunde", "Ort", "Hamburg", "x", 0, "SELECT Ort FROM tblKunde ORDER BY ID_K",
         "Köln|Köln|Bonn|Köln "},
        {"tblArtikel", "Hersteller", "Lumen", "Lumora", 1, "SELECT Hersteller FROM tblArtikel ORDER BY ID_A",
         "Lumora|Lumen GmbH"},
        {"tblArtikel", "Lager_Ort", "Regal 1", "Regal 3", 2, "SELECT Lager_Ort FROM tblArtikel ORDER BY ID_A",
         "Regal 3|Regal 3"},
    };
    for (const Fall& f : faelle) {
        // Each case runs inside a savepoint that is rolled back afterwards. This way every case
        // starts from the rows of SetUp rather than from the previous case's replacement.
        ausfuehren("SAVEPOINT fall;");
        EXPECT_EQ(SuchenErsetzen(f.tabelle, f.feld, f.suchen, f.ersetzen), f.geaendert) << f.feld << f.suchen;
        EXPECT_EQ(spalte(f.abfrage), f.danach) << f.feld << f.suchen;
        // ROLLBACK TO undoes the case but keeps the savepoint. RELEASE then removes it, so the
        // next iteration's SAVEPOINT with the same name starts fresh.
        ausfuehren("ROLLBACK TO fall; RELEASE fall;");
    }
    // SuchenErsetzen itself raises no message box; the warning comes only from SuchenErsetzenOK.
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(SuchenErsetzenTest, NurFelderDerListe) {
    struct Fall {
        const char* tabelle;
        const char* feld;
    };
    // Fields of the other table, columns outside the list, unknown tables and injected text.
    const Fall faelle[] = {{"tblKunde", "Firma"},     {"tblKunde", "Hersteller"},
                           {"tblArtikel", "Name"},    {"tblArtikel", "VK1"},
                           {"tblRechnung", "Art"},    {"tblKunde", "Gruppe='x' --"},
                           {"tblKunde; --", "Gruppe"}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(SuchenErsetzen(f.tabelle, f.feld, "A", "B"), -1) << f.tabelle << " " << f.feld;
        // SuchenErsetzenOK returns 0 for the same refused pairs. Because meldungen stays empty, it
        // refuses before asking the warning question.
        EXPECT_EQ(SuchenErsetzenOK({f.tabelle, f.feld, "A", "B"}), 0);
    }
    // No savepoint is used here, so this read proves that none of the refused calls changed a row.
    EXPECT_EQ(spalte("SELECT Gruppe FROM tblKunde ORDER BY ID_K"), "A|AB|Gruppe A|A");
    EXPECT_TRUE(meldungen.empty());
}

// The lists are compared as vectors, so their order is part of the contract. In both tables the
// preselected field is the first entry.
TEST_F(SuchenErsetzenTest, FelderUndVorauswahl) {
    EXPECT_EQ(SuchenErsetzenFelder("tblKunde"),
              (std::vector<std::string>{"Gruppe", "Anrede", "Briefanrede", "Suchbegriff", "Betreuer", "Name",
                                        "Vorname", "Strasse", "PLZ", "Ort"}));
    EXPECT_EQ(SuchenErsetzenFelder("tblArtikel"),
              (std::vector<std::string>{"Nummer", "Gruppe", "EANNr", "Info", "Hersteller", "Lieferant",
                                        "LagerNr", "Lager_Ort"}));
    EXPECT_EQ(SuchenErsetzenVorgabe("tblKunde"), "Gruppe");
    EXPECT_EQ(SuchenErsetzenVorgabe("tblArtikel"), "Nummer");
}

TEST_F(SuchenErsetzenTest, WarnungVorDemErsetzen) {
    // The two expected texts differ only in the closing question. The customer text asks "Wollen
    // Sie trotzdem weitermachen?" and the article text leaves out "Sie".
    const std::string kunde = "BITTE BEACHTEN:\nDas Programm aktuallisiert das ganze Feld. d. H. Wenn das "
                              "gewählte Feld den Suchbegriff "
                              "beinhaltet (nichts Weiteres) wird der mit dem Begriff im Feld \"Ersetzen "
                              "durch\" überschrieben!!!\n\nWollen "
                              "Sie trotzdem weitermachen?";
    const std::string artikel = "BITTE BEACHTEN:\nDas Programm aktuallisiert das ganze Feld. d. H. Wenn das "
                                "gewählte Feld den Suchbegriff "
                                "beinhaltet (nichts Weiteres) wird der mit dem Begriff im Feld \"Ersetzen "
                                "durch\" überschrieben!!!\n\nWollen "
                                "trotzdem weitermachen?";

    // Antworten sets the reply the next message box returns. With 7, the call returns 0 after
    // exactly one caution yes/no box, and no row holds "B".
    Antworten({7});
    EXPECT_EQ(SuchenErsetzenOK({"tblKunde", "Gruppe", "A", "B"}), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, kunde);
    EXPECT_EQ(meldungen[0].art, MB_JANEIN_VORSICHT);
    EXPECT_EQ(spalte("SELECT Gruppe FROM tblKunde WHERE Gruppe=='B'"), "");

    Antworten({6});
    // With reply 6 the replacement goes ahead. The call returns 1 although two rows change, as the
    // read-back shows.
    EXPECT_EQ(SuchenErsetzenOK({"tblKunde", "Gruppe", "A", "B"}), 1);
    EXPECT_EQ(spalte("SELECT Gruppe FROM tblKunde ORDER BY ID_K"), "B|AB|Gruppe A|B");

    Antworten({6});
    EXPECT_EQ(SuchenErsetzenOK({"tblArtikel", "Nummer", "A-1", "A-9"}), 1);
    // meldungen keeps every box of this test, so the last entry is the article warning.
    EXPECT_EQ(meldungen.back().text, artikel);
    EXPECT_EQ(spalte("SELECT Nummer FROM tblArtikel ORDER BY ID_A"), "A-9|A-2");
}

} // namespace
} // namespace lumora
