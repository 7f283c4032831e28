// "Fibu.dat": the byte layout of existing installations, its codec and the account of a kind.
#include "export/fibudatei.h"

#include "base/kodierung.h"
#include "support/testumgebung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace lumora {
namespace {

// Expected place of one field in the record: its name, its byte offset and its size in bytes.
struct Lage {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
};

// Fields in record order, each starting where the one before ends; for example Adress at 96 with
// 512 bytes puts BeraterNr at 608. KntLng ends at 870, and the two bytes up to 872 belong to no
// field here.
const Lage kLayout[] = {
    {"Lohn", 0, 32},           {"Material", 32, 32},      {"Sonstiges", 64, 32},   {"Adress", 96, 512},
    {"BeraterNr", 608, 32},    {"BeraterName", 640, 32},  {"MandantNr", 672, 32},  {"DFV", 704, 32},
    {"Password", 736, 32},     {"DiskettenNr", 768, 32},  {"AbrechnungsNr", 800, 32},
    {"AusgabenderKasse", 832, 4}, {"DebVon", 836, 12},    {"DebBis", 848, 12},     {"SKR", 860, 8},
    {"KntLng", 868, 2},
};

// The comparison goes index by index, so the order of FibuFelder counts as well as each offset and
// size; the field name goes into any failure message.
TEST(FibuDatei, FelderLiegenWoBestehendeInstallationenSieHaben) {
    const auto felder = FibuFelder();
    ASSERT_EQ(felder.size(), std::size(kLayout));
    for (std::size_t i = 0; i < felder.size(); ++i) {
        EXPECT_STREQ(felder[i].name, kLayout[i].name);
        EXPECT_EQ(felder[i].offset, kLayout[i].offset) << kLayout[i].name;
        EXPECT_EQ(felder[i].groesse, kLayout[i].groesse) << kLayout[i].name;
    }
    // 872 is the end of KntLng (868 + 2 = 870) plus the two unassigned bytes.
    EXPECT_EQ(FIBU_GROESSE, 872u);
}

TEST(FibuDatei, KodierenUndLesenGebenDenSatzZurueck) {
    KONTEN k;
    k.Lohn = "8400";
    k.Material = "8300";
    k.Sonstiges = "8200";
    k.Adress = "/home/studio/Übergabe";
    k.BeraterNr = "29098";
    k.BeraterName = "Steuerbüro Köhler";
    k.MandantNr = "55003";
    k.AusgabenderKasse = 1;
    k.DebVon = "10000";
    k.DebBis = "69999";
    k.SKR = "SKR04";
    k.KntLng = "4";
    const std::string bytes = KontenKodieren(k);
    ASSERT_EQ(bytes.size(), 872u);
    // Text in Windows-1252, the integer little-endian.
    EXPECT_EQ(bytes.substr(640, 17), Utf8ZuCp1252("Steuerbüro Köhler"));
    // "Steuerbüro Köhler" has 17 characters but 19 UTF-8 bytes; in Windows-1252 each umlaut takes
    // one byte, so the text fills offsets 640 to 656 and the NUL sits at 657.
    EXPECT_EQ(bytes[640 + 17], '\0');
    // AusgabenderKasse = 1 as a 4-byte little-endian integer at offset 832.
    EXPECT_EQ(bytes.substr(832, 4), std::string("\x01\0\0\0", 4));
    // The two bytes after KntLng stay zero.
    EXPECT_EQ(bytes.substr(870, 2), std::string(2, '\0'));

    const KONTEN z = KontenDekodieren(bytes);
    EXPECT_EQ(z.BeraterName, k.BeraterName);
    EXPECT_EQ(z.Adress, k.Adress);
    EXPECT_EQ(z.AusgabenderKasse, 1);
    EXPECT_EQ(z.SKR, "SKR04");
    EXPECT_EQ(z.KntLng, "4");
}

TEST(FibuDatei, ZuLangeTexteWerdenAufIhrFeldGekuerzt) {
    KONTEN k;
    k.KntLng = "45";                 // one character and the NUL
    k.DebVon = std::string(20, '1'); // eleven characters
    // The cut happens when encoding: a 2-byte field keeps one character, a 12-byte field keeps
    // eleven, and decoding returns what was kept.
    const KONTEN z = KontenDekodieren(KontenKodieren(k));
    EXPECT_EQ(z.KntLng, "4");
    EXPECT_EQ(z.DebVon, std::string(11, '1'));
    // A short file reads as if the rest were zero.
    const KONTEN kurz = KontenDekodieren(KontenKodieren(k).substr(0, 100));
    // Material lies inside the first 100 bytes but was never set; KntLng at 868 lies past the cut,
    // so "4" is lost.
    EXPECT_EQ(kurz.Material, "");
    EXPECT_EQ(kurz.KntLng, "");
}

class FibuDateiAufPlatte : public test::Umgebung {};

// Konten is shared state, so it is set first and reset at the end for the tests that follow.
TEST_F(FibuDateiAufPlatte, FehlendeDateiLaesstDenSatzUnveraendert) {
    Konten = KONTEN{};
    Konten.Lohn = "8400";
    EXPECT_FALSE(OpenFibuFile("gibtesnicht.dat"));
    EXPECT_EQ(Konten.Lohn, "8400");

    // Saving writes the whole 872-byte record; clearing Lohn before reopening shows the value
    // really comes from the file.
    ASSERT_TRUE(SaveFibuFile(FIBU_DATEI));
    EXPECT_EQ(std::filesystem::file_size(verzeichnis / FIBU_DATEI), 872u);
    Konten.Lohn = "";
    ASSERT_TRUE(OpenFibuFile(FIBU_DATEI));
    EXPECT_EQ(Konten.Lohn, "8400");
    Konten = KONTEN{};
}

// "Lohn extern" maps to the Lohn account as well, and an unknown kind such as "Artikel" gives a
// single space, not an empty string.
TEST(FibuDatei, HoleDasKontoNachArt) {
    Konten = KONTEN{};
    Konten.Lohn = "8400";
    Konten.Material = "8300";
    Konten.Sonstiges = "8200";
    EXPECT_EQ(HoleDasKonto("Lohn"), "8400");
    EXPECT_EQ(HoleDasKonto("Lohn extern"), "8400");
    EXPECT_EQ(HoleDasKonto("Material"), "8300");
    EXPECT_EQ(HoleDasKonto("Sonstiges"), "8200");
    EXPECT_EQ(HoleDasKonto("Artikel"), " ");
    Konten = KONTEN{};
}

} // namespace
} // namespace lumora
