// Booking templates, the chart of accounts and the starting data a new data directory gets.
#include "cashbook/buchungsvorlage.h"
#include "cashbook/kontenrahmen.h"
#include "cashbook/startdaten.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lumora;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode so line ends compare byte for byte against the built-in
// templates.
std::string lesen(const fs::path &datei) {
    std::ifstream f(datei, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Fixture on test::Umgebung that resets the settings to their defaults before each test, so values
// such as the default tax rate of a new form do not depend on what an earlier test changed.
class Vorlagen : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
    }
    // Writes both start files while no database exists yet, expecting 2 files written, and only
    // then opens the database, which takes in their contents.
    void mitStartdaten() {
        ASSERT_EQ(StartdatenAnlegen(), 2);
        DatenbankOeffnen();
    }
    // Searches one column for an exact match and returns the first row found or -1; the tests use
    // EXPECT_GE(..., 0) on it to mean "present".
    int zeileMit(const ListGrid &g, int spalte, std::string_view text) {
        for (int z = 0; z < g.Zeilen(); ++z)
            if (g.Zelle(z, spalte) == text)
                return z;
        return -1;
    }
};

// LUMORA_QUELLEN must point at the source tree; the compiled-in KONTO_DAT_VORLAGE and
// BTEXTE_HDD_VORLAGE must equal the files under daten-vorlage byte for byte, so changing one
// without the other fails here.
TEST_F(Vorlagen, StartdatenStimmenMitDenDateienDesProjektsUeberein) {
    const char *quellen = std::getenv("LUMORA_QUELLEN");
    ASSERT_NE(quellen, nullptr);
    EXPECT_EQ(lesen(fs::path(quellen) / "daten-vorlage" / "Konto.dat"), KONTO_DAT_VORLAGE);
    EXPECT_EQ(lesen(fs::path(quellen) / "daten-vorlage" / "btexte.hdd"), BTEXTE_HDD_VORLAGE);
}

TEST_F(Vorlagen, StartdatenNurFuerEineNeueDatenbankUndOhneUeberschreiben) {
    // An existing Konto.dat is left alone: only btexte.hdd is written, so the result is 1 and the
    // hand-made account file keeps its content.
    std::ofstream("Konto.dat") << "#4711;Eigenes Konto;\n";
    EXPECT_EQ(StartdatenAnlegen(), 1);
    EXPECT_EQ(lesen("Konto.dat"), "#4711;Eigenes Konto;\n");
    EXPECT_EQ(lesen("btexte.hdd"), BTEXTE_HDD_VORLAGE);
    // btexte.hdd is removed before the database opens so the second StartdatenAnlegen call can
    // show that it writes nothing once a database exists.
    fs::remove("btexte.hdd");
    DatenbankOeffnen();
    // The database exists now: nothing is written any more.
    EXPECT_EQ(StartdatenAnlegen(), 0);
    EXPECT_FALSE(fs::exists("btexte.hdd"));
    ListGrid g;
    AddAllKontenInList(g);
    // Only the single hand-made account was taken in, with its number in column 2 and its name in
    // column 3.
    ASSERT_EQ(g.Zeilen(), 1);
    EXPECT_EQ(g.Zelle(0, 2), "4711");
    EXPECT_EQ(g.Zelle(0, 3), "Eigenes Konto");
}

TEST_F(Vorlagen, OhneStartdateienLeereListen) {
    DatenbankOeffnen();
    ListGrid konten, vorlagen;
    AddAllKontenInList(konten);
    AddAllBTexteInList(vorlagen);
    EXPECT_EQ(konten.Zeilen(), 0);
    EXPECT_EQ(vorlagen.Zeilen(), 0);
    // Even an empty template list has its eight columns set up.
    EXPECT_EQ(vorlagen.Spalten(), 8);
}

TEST_F(Vorlagen, ErsteDatenbankBietetKontenUndVorlagen) {
    mitStartdaten();
    ListGrid konten;
    AddAllKontenInList(konten);
    ASSERT_GE(konten.Zeilen(), 30);
    // Text order of the account numbers, names without the line end.
    std::vector<std::string> nummern;
    for (int z = 0; z < konten.Zeilen(); ++z)
        nummern.emplace_back(konten.Zelle(z, 2));
    EXPECT_TRUE(std::is_sorted(nummern.begin(), nummern.end()));
    for (const char *nr : {"1000", "1200", "1800", "1890", "3400", "4210", "8300", "8400", "9000"})
        EXPECT_GE(zeileMit(konten, 2, nr), 0) << nr;
    EXPECT_LT(zeileMit(konten, 2, "1000"), zeileMit(konten, 2, "1200"));
    EXPECT_LT(zeileMit(konten, 2, "8400"), zeileMit(konten, 2, "9000"));
    EXPECT_EQ(konten.Zelle(zeileMit(konten, 2, "1000"), 3), "Kasse");
    EXPECT_EQ(konten.Zelle(zeileMit(konten, 2, "4100"), 3), "Löhne und Gehälter");

    ListGrid vorlagen;
    AddAllBTexteInList(vorlagen);
    const int z = zeileMit(vorlagen, 3, "Privatentnahme");
    ASSERT_GE(z, 0);
    // Columns 0 and 1 both hold the record's key, hence the same cell twice; then come kind, text,
    // account, account name, and amount and rate in German form.
    EXPECT_EQ(vorlagen.Zeile(z),
              (std::vector<std::string>{std::string(vorlagen.Zelle(z, 0)), std::string(vorlagen.Zelle(z, 0)),
                                        "Entnahme", "Privatentnahme", "1800", "Privatentnahmen allgemein",
                                        "0,00", "0,00"}));
    // Every start template must use one of the four kinds and an account that exists in the chart,
    // which keeps the two start files consistent with each other.
    for (int i = 0; i < vorlagen.Zeilen(); ++i) {
        const std::string_view art = vorlagen.Zelle(i, 2);
        EXPECT_TRUE(art == "Ausgabe" || art == "Einnahme" || art == "Entnahme" || art == "Einlage") << art;
        EXPECT_GE(zeileMit(konten, 2, vorlagen.Zelle(i, 4)), 0) << vorlagen.Zelle(i, 3);
    }
}

TEST_F(Vorlagen, VorlageVerwaltenMitMeldungenUndHochkomma) {
    DatenbankOeffnen();
    ListGrid g;
    AddAllBTexteInList(g);
    // Edit and delete need a selected row.
    EXPECT_EQ(BVorlageBearbeitenPruefen(g), 0);
    EXPECT_EQ(BVorlageLoeschen(g), 0);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, "Bitte wählen Sie eine Buchungsvorlage in der Liste!");
    EXPECT_EQ(meldungen[1].text, "Bitte wählen Sie eine Buchungsvorlage in der Liste!");

    // A new form starts as an income with the rate "19.00" in point notation; the amounts set
    // below use commas and test the conversion.
    BVorlageForm f = BVorlageNeuForm();
    EXPECT_EQ(f.Art, "Einnahme");
    EXPECT_EQ(f.MwSt, "19.00");
    // The apostrophe in "für's" checks that text holding a quote is stored and read back
    // unchanged.
    f.BText = "Kaffee für's Wartezimmer";
    f.Konto = "4980";
    f.KntText = "Sonstiger Betriebsbedarf";
    f.Betrag = "12,5";
    f.MwSt = "7";
    // With 1 as the second argument a new record is created and its key returned; with 0 and a
    // key, as further down, that record is updated and the list keeps one row.
    const int id = GetBTextRecord(f, 1);
    ASSERT_GT(id, 0);
    AddAllBTexteInList(g);
    ASSERT_EQ(g.Zeilen(), 1);
    // "12,5" shows as "12,50" and "7" as "7,00": two decimals with a comma.
    EXPECT_EQ(g.Zeile(0), (std::vector<std::string>{std::to_string(id), std::to_string(id), "Einnahme",
                                                    "Kaffee für's Wartezimmer", "4980",
                                                    "Sonstiger Betriebsbedarf", "12,50", "7,00"}));
    BVorlageForm geladen;
    ASSERT_EQ(SetBTextRecord(geladen, id), id);
    EXPECT_EQ(geladen.Betrag, "12,50");
    geladen.Art = "Ausgabe";
    EXPECT_EQ(GetBTextRecord(geladen, 0, id), id);
    AddAllBTexteInList(g);
    EXPECT_EQ(g.Zelle(0, 2), "Ausgabe");
    EXPECT_EQ(g.Zeilen(), 1);

    // With a row selected, BVorlageBearbeitenPruefen returns that row's key instead of 0.
    g.AuswahlSetzen(0);
    EXPECT_EQ(BVorlageBearbeitenPruefen(g), id);
    meldungen.clear();
    // Antworten queues the replies to the confirmation questions in order: with the first the row
    // stays (result 0), with the second the deletion goes through (result 1).
    Antworten({7, 6});
    EXPECT_EQ(BVorlageLoeschen(g), 0);
    EXPECT_EQ(g.Zeilen(), 1);
    g.AuswahlSetzen(0);
    EXPECT_EQ(BVorlageLoeschen(g), 1);
    EXPECT_EQ(g.Zeilen(), 0);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie die Buchungsvorlage wirklich löschen?");
}

TEST_F(Vorlagen, VorlageFuelltDasKassenbuchformular) {
    DatenbankOeffnen();
    // Fields in order: kind, text, account, account name, amount and rate.
    BVorlageForm f{"Entnahme", "Privat", "1800", "Privatentnahmen allgemein", "50", "7.00"};
    GetBTextRecord(f, 1);
    ListGrid g;
    AddAllBTexteInList(g);
    KassenbuchForm form;
    form.Buchungsart = "Ausgabe";
    form.Datum = "05.03.2015";
    // Without a selection nothing is copied and a message asks for one.
    EXPECT_EQ(BVorlageUebernehmen(g, form), 0);
    EXPECT_EQ(meldungen.back().text, "Bitte selektieren Sie eine Buchungsvorlage in der Liste!");
    g.AuswahlSetzen(0);
    ASSERT_EQ(BVorlageUebernehmen(g, form), 1);
    // The kind would set 0 %; the template's own rate wins.
    EXPECT_EQ(form.Buchungsart, "Entnahme");
    EXPECT_EQ(form.Buchungstext, "Privat");
    EXPECT_EQ(form.Gegenkonto, "1800");
    EXPECT_EQ(form.Betragbrutto, "50,00");
    EXPECT_EQ(form.MwSt, "7.00");
    // The tax share comes from the gross amount at the template's rate: 50 × 7 / 107 ≈ 3,27.
    EXPECT_EQ(form.MwSt_Betrag, "3,27");
    // A template holds no date, so the form keeps the one typed before.
    EXPECT_EQ(form.Datum, "05.03.2015");
}

TEST_F(Vorlagen, KontenVerwaltenUndWaehlen) {
    DatenbankOeffnen();
    // Entered out of order so the list's sort by account number can be checked.
    for (const char *nr : {"9000", "1200", "8400", "1000"}) {
        KontoForm k{nr, std::string("Konto ") + nr};
        ASSERT_GT(GetKontoRecord(k, 1), 0);
    }
    BVorlageForm v{"Einnahme", "Umsatz", "8400", "Erlöse 19 % USt", "0", "19.00"};
    GetBTextRecord(v, 1);
    ListGrid g;
    AddAllKontenInList(g);
    ASSERT_EQ(g.Zeilen(), 4);
    EXPECT_EQ((std::vector<std::string_view>{g.Zelle(0, 2), g.Zelle(1, 2), g.Zelle(2, 2), g.Zelle(3, 2)}),
              (std::vector<std::string_view>{"1000", "1200", "8400", "9000"}));

    KontoForm gewaehlt;
    EXPECT_EQ(KontoUebernehmen(g, gewaehlt), 0);
    EXPECT_EQ(KontoBearbeitenPruefen(g), 0);
    EXPECT_EQ(KontoLoeschen(g), 0);
    // Three calls without a selection give three messages; take asks to "selektieren", edit to
    // "wählen".
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].text, "Bitte selektieren Sie ein Konto in der Liste!");
    EXPECT_EQ(meldungen[1].text, "Bitte wählen Sie ein Konto in der Liste!");

    g.AuswahlSetzen(2);
    // Row 2 of the sorted list is account 8400.
    ASSERT_EQ(KontoUebernehmen(g, gewaehlt), 1);
    EXPECT_EQ(gewaehlt, (KontoForm{"8400", "Konto 8400"}));
    const int id = KontoBearbeitenPruefen(g);
    KontoForm k;
    ASSERT_EQ(SetKontoRecord(k, id), id);
    // A name holding % and an apostrophe must be stored and shown unchanged.
    k.KntText = "Erlöse 19 % USt (O'Brien)";
    EXPECT_EQ(GetKontoRecord(k, 0, id), id);
    AddAllKontenInList(g);
    EXPECT_EQ(g.Zelle(2, 3), "Erlöse 19 % USt (O'Brien)");

    // Deleting an account leaves the templates that use its number alone.
    g.AuswahlSetzen(2);
    // A single reply confirms the deletion.
    Antworten({6});
    EXPECT_EQ(KontoLoeschen(g), 1);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie das Konto wirklich löschen?");
    EXPECT_EQ(g.Zeilen(), 3);
    ListGrid vorlagen;
    AddAllBTexteInList(vorlagen);
    EXPECT_EQ(vorlagen.Zelle(0, 4), "8400");
}

} // namespace
