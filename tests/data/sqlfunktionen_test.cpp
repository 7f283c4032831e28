/*
 * Checks the SQL functions on the opened database by running one-expression SELECT statements and
 * comparing the text of the first result cell. Each test gets a freshly opened database from the
 * fixture. The numbering test first installs a callback that gives the functions a digit template
 * per document kind.
 */
#include "data/datenbank.h"
#include "data/sqlfunktionen.h"
#include "settings/einstellungen.h"
#include "base/programm.h"
#include "support/testumgebung.h"

using namespace lumora;

class SqlFunktionen : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
    }
    // Wraps the expression as SELECT ...; and expects status 0. Row 1 is the first data row, and
    // the placeholders for no row and NULL keep every outcome comparable as a string.
    std::string wert(const std::string& ausdruck) {
        Ergebnis e;
        EXPECT_EQ(ZEP_sqlite_get_table(dBase, "SELECT " + ausdruck + ";", e), 0) << ausdruck;
        if (e.nrow < 1)
            return "<keine Zeile>";
        return e.IstNull(1, 0) ? "<NULL>" : e.Feld(1, 0);
    }
};

TEST_F(SqlFunktionen, ZeplikeKenntUmlaute) {
    struct Fall {
        const char* ausdruck;
        const char* ergebnis;
    } faelle[] = {
        {"ZEPLIKE('Müller','MÜL')", "1"}, {"ZEPLIKE('MÜLLER','mül')", "1"}, {"ZEPLIKE('Strasse','ß')", "0"},
        {"ZEPLIKE('Straße','SS')", "0"},   {"ZEPLIKE('abc','')", "1"},        {"ZEPLIKE('10%','0%')", "1"},
        {"ZEPLIKE('abc','a_c')", "0"},    {"ZEPLIKE('Öl','öl')", "1"},       {"ZEPLIKE('x',NULL)", "1"},
    };
    // '10%' contains '0%' and 'abc' does not match 'a_c', so % and _ are plain characters. ß never
    // matches SS, and an empty or NULL pattern matches.
    for (const auto& f : faelle)
        EXPECT_EQ(wert(f.ausdruck), f.ergebnis) << f.ausdruck;
    std::string s = "ÄÖÜ ABC äöü ß É";
    // Only ASCII letters and Ä, Ö, Ü are lowered; ß and É pass through unchanged.
    EXPECT_EQ(ZEP_tolower(s), "äöü abc äöü ß É");
}

TEST_F(SqlFunktionen, NummernFunktionen) {
    // The templates come from whoever opens the database (the start-up hands in the settings').
    NummernkreiseSetzen([](const std::string& kurz) -> std::string {
        // 'Kostenvoranschlag' is padded to six digits like 'Angebot', while 'Barverkauf' gets no
        // template and comes back unpadded, 12 giving 13.
        return kurz == "Rechnung" ? "0000" : kurz == "Angebot" ? "000000" : "";
    });
    struct Fall {
        const char* ausdruck;
        const char* ergebnis;
    } faelle[] = {
        {"ZEPNULLING('42','5')", "00042"},
        {"ZEPNULLZU1(NULL,'Rechnung')", "0001"},
        {"ZEPNULLZU1('0041','Rechnung')", "0042"},
        {"ZEPNULLZU1('12','Barverkauf')", "13"},
        {"ZEPNULLZU1('0','Kostenvoranschlag')", "000001"},
        {"ZEPNULLZU1(' ','Rechnung')", "0001"},
        {"ZEPSTRCHR('RE2015-00042','-')", "42"},
        {"ZEPSTRCHR('ohne','-')", "0"},
        {"NZUNURNR('12')", ""},
        {"NZUNURNR('RE-12')", "12"},
        {"NZUNURNR('AN-0007')", "7"},
        {"NZUNURNR('RE12')", "0"},
        // A prefix with dashes of its own: the number after the last one.
        {"NZUNURNR('RE-2026-0042')", "42"},
        {"NZUNURNR('2015-0042')", "42"},
        {"NZUNURNR('RE-')", "0"},
        {"ARTKURZEN('Kostenvoranschlag')", "Angebot"},
        {"ARTKURZEN('Rücklieferschein')", "Lieferschein"},
        {"ARTKURZEN('Interne-Rechnung')", "Rechnung"},
        {"ARTKURZEN('Warenzugang')", "Bestellung"},
        {"ARTKURZEN('Barverkauf')", "<NULL>"},
        {"ARTKURZEN('rechnung')", "<NULL>"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(wert(f.ausdruck), f.ergebnis) << f.ausdruck;
}

TEST_F(SqlFunktionen, VorgangsIdMerktDenSchluessel) {
    // VORGANGSID returns its argument and also leaves it in MyProg.Rechnungsnr.
    EXPECT_EQ(wert("VORGANGSID('17')"), "17");
    EXPECT_EQ(MyProg.Rechnungsnr, "17");
}

TEST_F(SqlFunktionen, SumBestandAlsLaufenderKassenbestand) {
    test::Sql("CREATE TEMP TABLE k(b,a);"
                           "INSERT INTO k VALUES ('100','Anfangsbestand'),('50','Einnahme'),('20','Ausgabe'),(NULL,"
                           "'Einnahme');");
    // Anfangsbestand and Einnahme add, Ausgabe subtracts and the NULL amount is skipped: 100 + 50
    // - 20 = 130.0.
    EXPECT_EQ(wert("SUM_BESTAND(b,a) FROM k"), "130.0");
    test::Sql("INSERT INTO k VALUES ('5.5','Entnahme'),('1.25','Einlage');");
    // Entnahme subtracts and Einlage adds: 130 - 5.5 + 1.25 = 125.75. With no rows the aggregate
    // yields 0.0 rather than NULL.
    EXPECT_EQ(wert("SUM_BESTAND(b,a) FROM k"), "125.75");
    EXPECT_EQ(wert("SUM_BESTAND(b,a) FROM k WHERE 0"), "0.0");
}
