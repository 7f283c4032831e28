// "etikette.dat" and the label dialog's rules: the byte layout of existing installations, the
// EAN check, the start positions, the scope boxes, and which articles give how many labels.
#include "articles/etikette.h"

#include "base/kodierung.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "support/testumgebung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

using namespace lumora;

namespace {

// A field's name, byte offset and byte size in the label record.
struct Lage {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
};

// Expected order and position of every field: 32-byte texts, 4-byte flags, three 512-byte texts
// and two 60-byte font blocks, 2040 bytes in all.
const Lage kLayout[] = {
    {"Breite", 0, 32},           {"Hoehe", 32, 32},
    {"E_Spalte", 64, 32},        {"E_Zeile", 96, 32},
    {"S_Oben", 128, 32},         {"S_Links", 160, 32},
    {"Abs_Hor", 192, 32},        {"Abs_Ver", 224, 32},
    {"Et_Nr", 256, 32},          {"Alle", 288, 4},
    {"Einzeln", 292, 4},         {"GanzeSeiteDrucken", 296, 4},
    {"Svon", 300, 32},           {"Sbis", 332, 32},
    {"NurBarCode", 364, 4},      {"OhneReck", 368, 4},
    {"NurLagerartikel", 372, 4}, {"BestandIgnorieren", 376, 4},
    {"Bezeichnungnichtdrucken", 380, 4}, {"Art", 384, 512},
    {"Gruppe", 896, 512},        {"Lagerort", 1408, 512},
    {"cfEtikette", 1920, 60},    {"lfEtikette", 1980, 60},
};

// The program's field table must match kLayout name by name, with no gap between fields and ending
// exactly at ETIKETTE_GROESSE.
TEST(EtiketteDatei, FelderLiegenWoBestehendeInstallationenSieHaben) {
    const auto felder = EtikettenFelder();
    ASSERT_EQ(felder.size(), std::size(kLayout));
    std::size_t ende = 0;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        EXPECT_STREQ(felder[i].name, kLayout[i].name);
        EXPECT_EQ(felder[i].offset, kLayout[i].offset) << kLayout[i].name;
        EXPECT_EQ(felder[i].groesse, kLayout[i].groesse) << kLayout[i].name;
        // Each offset must equal the end of the previous field.
        EXPECT_EQ(felder[i].offset, ende) << "no gap before " << kLayout[i].name;
        ende = felder[i].offset + felder[i].groesse;
    }
    EXPECT_EQ(ende, ETIKETTE_GROESSE);
    EXPECT_EQ(ETIKETTE_GROESSE, 2040u);
}

// Resets the global Etikette to its defaults before and after each test so one test's settings
// never reach the next.
class Etikettendatei : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Etikette = EtiketteStandard();
    }
    void TearDown() override {
        Etikette = EtiketteStandard();
        Umgebung::TearDown();
    }
};

TEST_F(Etikettendatei, DateiMitUmlautenUndSchriftKommtUnveraendertZurueck) {
    ETIKETTE e = EtiketteStandard();
    e.Breite = "63.5";
    e.Hoehe = "38.1";
    e.E_Spalte = "3";
    e.E_Zeile = "7";
    e.S_Oben = "15.1";
    e.S_Links = "7.2";
    e.Abs_Hor = "2.5";
    e.Abs_Ver = "0";
    e.Et_Nr = "5";
    e.Alle = 1;
    e.Einzeln = 0;
    e.Svon = "12";
    e.Sbis = "480";
    e.OhneReck = 1;
    e.BestandIgnorieren = 1;
    e.Art = "Material";
    e.Gruppe = "Gesichtspflege Größe S";
    e.Lagerort = "Regal Süd – Fach 3";
    SchriftWahl w;
    w.name = "Liberation Sans";
    w.punkte = 12;
    w.fett = true;
    w.farbe = 0x00336699;
    // Fills both font structures of the record from one font choice.
    SchriftSetzen(&e.lfEtikette, e.cfEtikette, w);
    Etikette = e;
    ASSERT_TRUE(EtiketteSchreiben());

    std::ifstream in(ETIKETTE_DATEI, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 2040u);
    // Text in Windows-1252, numbers little-endian, the face name inside the font description.
    EXPECT_EQ(bytes.substr(896, 22), Utf8ZuCp1252("Gesichtspflege Größe S"));
    EXPECT_EQ(bytes[896 + 22], '\0');
    // Flags are stored as 32-bit little-endian integers: Alle at offset 288, OhneReck at 368.
    EXPECT_EQ(bytes.substr(288, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.substr(368, 4), std::string("\x01\0\0\0", 4));
    // The face name starts 28 bytes into lfEtikette and the colour 24 bytes into cfEtikette.
    EXPECT_EQ(bytes.substr(1980 + 28, 15), "Liberation Sans");
    EXPECT_EQ(static_cast<unsigned char>(bytes[1920 + 24]), 0x99u); // rgbColors, low byte first
    // Writing leaves no temporary ".neu" file behind.
    EXPECT_FALSE(std::filesystem::exists(std::string(ETIKETTE_DATEI) + ".neu"));

    // Resetting first proves that the compared values come from the file, not from memory.
    Etikette = EtiketteStandard();
    ASSERT_TRUE(EtiketteLesen());
    EXPECT_EQ(Etikette, e);
    EXPECT_EQ(EtikettenSchrift(Etikette).name, "Liberation Sans");
}

// A missing file and a 4-byte file both return false and leave the settings in memory, here Breite
// "99", unchanged.
TEST_F(Etikettendatei, FehlendeOderKurzeDateiLaesstDieEinstellungen) {
    Etikette.Breite = "99";
    EXPECT_FALSE(EtiketteLesen());
    std::ofstream(ETIKETTE_DATEI, std::ios::binary) << "kurz";
    EXPECT_FALSE(EtiketteLesen());
    EXPECT_EQ(Etikette.Breite, "99");
}

// Texts are cut to the field size minus one byte for the terminating NUL: 40 characters become 31,
// 600 become 511.
TEST_F(Etikettendatei, ZuLangeTexteWerdenImFeldAbgeschnitten) {
    ETIKETTE e;
    e.Breite = std::string(40, '7');
    e.Art = std::string(600, 'x');
    const ETIKETTE zurueck = EtiketteDekodieren(EtiketteKodieren(e));
    EXPECT_EQ(zurueck.Breite, std::string(31, '7'));
    EXPECT_EQ(zurueck.Art, std::string(511, 'x'));
}

// Fewer than two characters is refused with message art 711; accepted codes add no message.
TEST_F(Etikettendatei, EinZeichenEANWirdAbgewiesen) {
    EXPECT_FALSE(EtikettenEANPruefen("4"));
    EXPECT_FALSE(EtikettenEANPruefen(""));
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, "Die EAN-Nr des Artikels ist zu kurz!\nUm ein BarCode-Etikett zu drucken, "
                                 "benötigt das Programm mindestens zwei Zeichen als EAN-Nr!");
    EXPECT_EQ(meldungen[0].art, 711);
    EXPECT_TRUE(EtikettenEANPruefen("40"));
    EXPECT_TRUE(EtikettenEANPruefen("Ä1"));
    EXPECT_EQ(meldungen.size(), 2u);
}

// Start positions run from 1 to columns × rows: a 3 × 8 sheet gives "1" to "24", and zero rows
// gives none.
TEST_F(Etikettendatei, StartPositionenUndUmfang) {
    ETIKETTE e;
    e.E_Spalte = "3";
    e.E_Zeile = "8";
    const auto p = EtikettenStartPositionen(e);
    ASSERT_EQ(p.size(), 24u);
    EXPECT_EQ(p.front(), "1");
    EXPECT_EQ(p.back(), "24");
    e.E_Zeile = "0";
    EXPECT_TRUE(EtikettenStartPositionen(e).empty());

    e.E_Zeile = "8";
    // Et_Nr is clamped into that range: 0 and empty become 1, and 25 becomes 24.
    for (const auto& [et, erwartet] : {std::pair{"5", 5}, {"0", 1}, {"25", 24}, {"", 1}}) {
        e.Et_Nr = et;
        EXPECT_EQ(EtikettenStartPosition(e), erwartet) << et;
    }

    // The three scope flags exclude each other: setting one clears the other two.
    e.Alle = 1;
    EtikettenUmfangSetzen(e, &ETIKETTE::GanzeSeiteDrucken);
    EXPECT_EQ(std::tuple(e.Alle, e.Einzeln, e.GanzeSeiteDrucken), std::tuple(0, 0, 1));
    EtikettenUmfangSetzen(e, &ETIKETTE::Einzeln);
    EXPECT_EQ(std::tuple(e.Alle, e.Einzeln, e.GanzeSeiteDrucken), std::tuple(0, 1, 0));
}

// Saving accepts comma decimals and surrounding spaces, stores them trimmed with a point, and
// writes the 2040-byte file.
TEST_F(Etikettendatei, DruckenNimmtKommaLaengenUndPrueftDenBogen) {
    ETIKETTE e = EtiketteStandard();
    e.Breite = "63,5";
    e.Hoehe = " 38,1 ";
    e.S_Links = "7,25";
    ASSERT_TRUE(EtikettenEinstellungenSpeichern(e));
    EXPECT_EQ(Etikette.Breite, "63.5");
    EXPECT_EQ(Etikette.Hoehe, "38.1");
    EXPECT_EQ(Etikette.S_Links, "7.25");
    ASSERT_TRUE(std::filesystem::exists(ETIKETTE_DATEI));
    EXPECT_EQ(std::filesystem::file_size(ETIKETTE_DATEI), 2040u);

    // A sheet with zero columns is refused with one message, and the global settings keep the last
    // saved E_Spalte.
    ETIKETTE falsch = e;
    falsch.E_Spalte = "0";
    EXPECT_FALSE(EtikettenEinstellungenSpeichern(falsch));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(Etikette.E_Spalte, "3");
}

class Etikettenartikel : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Etikette = EtiketteStandard();
    }
    void TearDown() override {
        Etikette = EtiketteStandard();
        Umgebung::TearDown();
    }
    // Inserts an article with a fixed ID_A, number "A-<id>" and VK1 10.00 gross. The strings go
    // into the SQL as given, so a caller doubles an apostrophe itself, as for "Kunde''s Wahl".
    static void artikel(int id, const std::string& ean, const std::string& bestand, const std::string& art = "Material",
                        const std::string& gruppe = "Pflege", const std::string& lagerartikel = "1",
                        const std::string& ort = "Regal 1") {
        test::Sql(Format("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Bezeichnung,VK1,Bestand,VK_MwSt,MwSt,Art,Gruppe,"
                         "Lagerartikel,Lager_Ort) VALUES (%i,'A-%i','%s','Artikel %i','10.00','%s','Inkl. MwSt. "
                         "(Brutto)','19.00','%s','%s','%s','%s');",
                         id, id, ean.c_str(), id, bestand.c_str(), art.c_str(), gruppe.c_str(), lagerartikel.c_str(),
                         ort.c_str()));
    }
    // Reduces each label article to its number and label count.
    static std::vector<std::pair<std::string, long long>> lesen(const ETIKETTE& e, int id_a = 0) {
        std::vector<std::pair<std::string, long long>> r;
        for (const auto& a : EtikettenArtikelLesen(e, id_a))
            r.emplace_back(a.Nummer, a.anzahl);
        return r;
    }
};

TEST_F(Etikettenartikel, EinEtikettJeStueckImLagerMindestensEins) {
    // The count is the whole units in stock, with at least 1: 2.75 gives 2, while 0.50, zero,
    // negative, empty and "nan" give 1. 1e300 is capped at 1000000000000. With BestandIgnorieren
    // the count is always 1.
    for (const auto& [bestand, anzahl] : {std::pair{"3.00", 3LL}, {"0.00", 1LL}, {"-2.00", 1LL}, {"2.75", 2LL},
                                          {"0.50", 1LL}, {"", 1LL},
                                          {"-1e300", 1LL}, {"nan", 1LL}, {"1e300", 1000000000000LL}}) {
        EXPECT_EQ(EtikettenAnzahl(bestand, false), anzahl) << bestand;
        EXPECT_EQ(EtikettenAnzahl(bestand, true), 1) << bestand;
    }
    artikel(1, "4001", "3.00");
    artikel(2, "4002", "0.00");
    ETIKETTE e = Etikette;
    EtikettenUmfangSetzen(e, &ETIKETTE::Alle);
    using V = std::vector<std::pair<std::string, long long>>;
    // Under Alle, A-1 with 3 in stock gets 3 labels and A-2 with none gets 1.
    EXPECT_EQ(lesen(e), (V{{"A-1", 3}, {"A-2", 1}}));
    e.BestandIgnorieren = 1;
    EXPECT_EQ(lesen(e), (V{{"A-1", 1}, {"A-2", 1}}));
}

TEST_F(Etikettenartikel, UmfangBereichUndFilter) {
    artikel(1, "4001", "1.00");
    artikel(2, "", "1.00"); // no EAN, never a label
    artikel(3, "4003", "1.00", "Lohn", "Pflege", "0");
    artikel(4, "4004", "1.00", "Material", "Make-up");
    artikel(5, "4005", "1.00", "Material", "Pflege", "1", "Keller");
    artikel(6, "4006", "1.00", "Material", "Kunde''s Wahl");
    using N = std::vector<std::string>;
    const auto nummern = [&](const ETIKETTE& e, int id_a = 0) {
        N n;
        for (const auto& [nr, anzahl] : lesen(e, id_a))
            n.push_back(nr);
        return n;
    };
    ETIKETTE e = Etikette;
    EtikettenUmfangSetzen(e, &ETIKETTE::Alle);
    // Every article with an EAN: A-2 is left out.
    EXPECT_EQ(nummern(e), (N{"A-1", "A-3", "A-4", "A-5", "A-6"}));
    // Svon and Sbis bound the ID_A range on both ends inclusively: 3 to 4 keeps A-3 and A-4.
    e.Svon = "3";
    EXPECT_EQ(nummern(e), (N{"A-3", "A-4", "A-5", "A-6"}));
    e.Sbis = "4";
    EXPECT_EQ(nummern(e), (N{"A-3", "A-4"}));
    e.Svon = e.Sbis = "";
    // NurLagerartikel drops A-3, which has Lagerartikel 0.
    e.NurLagerartikel = 1;
    EXPECT_EQ(nummern(e), (N{"A-1", "A-4", "A-5", "A-6"}));
    e.NurLagerartikel = 0;
    e.Gruppe = "Pflege";
    // Art, Gruppe and Lagerort filters combine, and the value "Alle" switches a filter off.
    EXPECT_EQ(nummern(e), (N{"A-1", "A-3", "A-5"}));
    e.Art = "Material";
    e.Lagerort = "Regal 1";
    EXPECT_EQ(nummern(e), (N{"A-1"}));
    // A user's apostrophe is a value, not SQL.
    e.Art = e.Lagerort = "Alle";
    e.Gruppe = "Kunde's Wahl";
    // The plain "Kunde's Wahl" matches the stored value.
    EXPECT_EQ(nummern(e), (N{"A-6"}));

    // Einzeln takes only the given ID_A, and an article without an EAN gives nothing.
    EtikettenUmfangSetzen(e, &ETIKETTE::Einzeln);
    EXPECT_EQ(nummern(e, 4), (N{"A-4"}));
    EXPECT_TRUE(nummern(e, 2).empty());
    // The single-article query aliases each column and requires a non-empty EANNr as well as the
    // ID_A.
    EXPECT_EQ(EtikettenSql(e, 4), "SELECT Nummer AS 'Nummer',EANNr AS 'EANNr',Bezeichnung AS 'Bezeichnung',VK1 AS "
                                  "'VK1',Bestand AS 'Bestand',VK_MwSt AS 'VK_MwSt',MwSt AS 'MwSt' FROM tblArtikel "
                                  "WHERE (LENGTH(EANNr)>0 AND ID_A==4 );");
}

// A whole page from start position 5 on the default 3 × 8 sheet gives 24 − 5 + 1 = 20 labels,
// whatever the stock.
TEST_F(Etikettenartikel, GanzeSeiteFuelltDenBogenAbDerStartPosition) {
    artikel(7, "4007", "2.00");
    ETIKETTE e = Etikette; // 3 × 8
    EtikettenUmfangSetzen(e, &ETIKETTE::GanzeSeiteDrucken);
    e.Et_Nr = "5";
    const auto r = lesen(e, 7);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (std::pair<std::string, long long>{"A-7", 20}));
}

} // namespace
