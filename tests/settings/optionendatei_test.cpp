// The byte layout of "Optionen.dat" and its codec.
#include "settings/optionendatei.h"

#include "base/kodierung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumora {
namespace {

// One expected field of the fixed-size record: its name, the offset in bytes where it starts, and
// its length in bytes.
struct Lage {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
};

// The layout of the file as existing installations have it.
const Lage kLayout[] = {
    {"id", 0, 10},
    {"Firma", 10, 128},
    {"Zusatz", 138, 128},
    {"Strasse", 266, 128},
    {"PLZ", 394, 8},
    {"Ort", 402, 128},
    {"Tel", 530, 64},
    {"Fax", 594, 64},
    {"Email", 658, 64},
    {"Web", 722, 128},
    {"Inhaber", 850, 64},
    {"UID", 914, 32},
    {"StNr", 946, 32},
    {"Waehrung", 978, 8},
    {"MwSt1", 986, 8},
    {"MwSt2", 994, 8},
    {"MwSt3", 1002, 8},
    {"KontoKasse", 1010, 8},
    {"KontoBank", 1018, 8},
    {"Mahntage1", 1026, 8},
    {"Mahntage2", 1034, 8},
    {"Mahntage3", 1042, 8},
    {"Mahngebueren1", 1050, 8},
    {"Mahngebueren2", 1058, 8},
    {"Mahngebueren3", 1066, 8},
    {"Verzinsen_pro", 1074, 8},
    {"Verzisen_ab_Mahnstufe", 1082, 8},
    {"Firmenlogo", 1090, 256},
    {"RE_Prefix", 1346, 8},
    {"RE_Nummernkreis", 1354, 32},
    {"RE_Aktuell", 1386, 64},
    {"AN_Prefix", 1450, 32},
    {"AN_Nummernkreis", 1482, 32},
    {"AN_Aktuell", 1514, 64},
    {"GU_Prefix", 1578, 8},
    {"GU_Nummernkreis", 1586, 32},
    {"GU_Aktuell", 1618, 64},
    {"AB_Prefix", 1682, 8},
    {"AB_Nummernkreis", 1690, 32},
    {"AB_Aktuell", 1722, 64},
    {"LI_Prefix", 1786, 8},
    {"LI_Nummernkreis", 1794, 32},
    {"LI_Aktuell", 1826, 64},
    {"BE_Prefix", 1890, 8},
    {"BE_Nummernkreis", 1898, 32},
    {"BE_Aktuell", 1930, 64},
    {"MA_Prefix", 1994, 8},
    {"MA_Nummernkreis", 2002, 32},
    {"MA_Aktuell", 2034, 64},
    {"BR_Prefix", 2098, 8},
    {"BR_Nummernkreis", 2106, 32},
    {"BR_Aktuell", 2138, 64},
    {"Kunde_Nummernkreis", 2202, 32},
    {"Kunde_Aktuell", 2234, 64},
    {"Lieferant_Nummernkreis", 2298, 32},
    {"Lieferant_Aktuell", 2330, 64},
    {"Interesent_Nummernkreis", 2394, 32},
    {"Interesent_Aktuell", 2426, 64},
    {"Fusszeilentext1", 2490, 512},
    {"Fusszeilentext2", 3002, 512},
    {"Fusszeilentext3", 3514, 512},
    {"RE_Formular", 4026, 32},
    {"AN_Formular", 4058, 32},
    {"GU_Formular", 4090, 32},
    {"AB_Formular", 4122, 32},
    {"LI_Formular", 4154, 32},
    {"BE_Formular", 4186, 32},
    {"MA_Formular", 4218, 32},
    {"BR_Formular", 4250, 32},
    {"KL_Formular", 4282, 32},
    {"LL_Formular", 4314, 32},
    {"IL_Formular", 4346, 32},
    {"Kennwortschutz", 4380, 4},
    {"Tooltips", 4384, 4},
    {"MS_Agent", 4388, 4},
    {"RE_Text_Bar", 4392, 512},
    {"RE_Text_ARE", 4904, 512},
    {"AN_Text", 5416, 512},
    {"GU_Text", 5928, 512},
    {"AB_Text", 6440, 512},
    {"WA_Text", 6952, 512},
    {"LI_Text", 7464, 512},
    {"BE_Text", 7976, 512},
    {"MA1_Text", 8488, 512},
    {"MA2_Text", 9000, 512},
    {"MA3_Text", 9512, 512},
    {"BR_Text", 10024, 512},
    {"KG1_VK1", 10536, 32},
    {"KG1_VK2", 10568, 32},
    {"KG1_VK3", 10600, 32},
    {"KG2_VK1", 10632, 32},
    {"KG2_VK2", 10664, 32},
    {"KG2_VK3", 10696, 32},
    {"KG3_VK1", 10728, 32},
    {"KG3_VK2", 10760, 32},
    {"KG3_VK3", 10792, 32},
    {"KG4_VK1", 10824, 32},
    {"KG4_VK2", 10856, 32},
    {"KG4_VK3", 10888, 32},
    {"AW_bGruppe", 10920, 4},
    {"Kopfzeiledrucken", 10924, 4},
    {"KZ_Ausrichtung", 10928, 4},
    {"Logodrucken", 10932, 4},
    {"LOGO_Ausrichtung", 10936, 4},
    {"Fusszeiledrucken", 10940, 4},
    {"FZ_Ausrichtung", 10944, 4},
    {"KZ_cf", 10948, 60},
    {"BDY_cf", 11008, 60},
    {"BDY_lf", 11068, 60},
    {"Firmenadressedrucken", 11128, 4},
    {"SB_Pos", 11132, 8},
    {"SB_Artikelnr", 11140, 8},
    {"SB_Bezeichnung", 11148, 8},
    {"SB_Menge", 11156, 8},
    {"SB_EPreis", 11164, 8},
    {"SB_Gesamt", 11172, 8},
    {"RechteckPos", 11180, 4},
    {"RechteckFusstext", 11184, 4},
    {"RechteckDaten", 11188, 4},
    {"AbstandvonRand", 11192, 8},
    {"SaveAsOrdner", 11200, 512},
    {"rgbCurrent", 11712, 4},
    {"AbstandAdresse", 11716, 8},
    {"BelegNr", 11724, 64},
    {"LAbstandAdresse", 11788, 32},
    {"LAbstandvonRand", 11820, 32},
    {"D_Nummer", 11852, 32},
    {"D_Datum", 11884, 32},
    {"D_KundenNr", 11916, 32},
    {"D_Auftrag", 11948, 32},
    {"D_Kennzeichen", 11980, 32},
    {"D_Km_Stand", 12012, 32},
    {"D_Fahrzeug", 12044, 32},
    {"D_Zu_2", 12076, 32},
    {"D_Zu_3", 12108, 32},
    {"D_FG_Nummer", 12140, 32},
    {"D_EZ", 12172, 32},
    {"D_Hubraum", 12204, 32},
    {"D_Leistung", 12236, 32},
    {"D_HU", 12268, 32},
    {"D_AU", 12300, 32},
    {"D_Mitarbeiter", 12332, 32},
    {"D_Monteur", 12364, 32},
    {"Kennwort", 12396, 128},
    {"AdresszeileDrucken", 12524, 4},
    {"AdresszeileUnterstreichen", 12528, 4},
    {"AW", 12532, 128},
    {"RechteckGesamtwerte", 12660, 4},
    {"SB_Rabatt", 12664, 32},
    {"AbstandObenMeinerAdresse", 12696, 32},
    {"AbstandLinksMeinerAdresse", 12728, 32},
    {"GesamtwerteStarten", 12760, 32},
    {"FusstextHoehe", 12792, 32},
    {"PositionHintergrundfarbe", 12824, 4},
    {"RechteckKopfzeile", 12828, 4},
    {"RechteckPositionstitel", 12832, 4},
    {"HintergrundfarbePosition", 12836, 4},
    {"OhneFalthilfenDrucken", 12840, 4},
    {"ArtikelArtPOSDrucken", 12844, 4},
    {"KZ_Nur1Seite", 12848, 4},
    {"PosList2SeiteStarten", 12852, 8},
    {"GW_Anhaengen", 12860, 4},
    {"GW_Lohn", 12864, 4},
    {"GW_Material", 12868, 4},
    {"GW_DLPosten", 12872, 4},
    {"GW_ATSteuer", 12876, 4},
    {"GW_MwSt2", 12880, 4},
    {"KontoBank2", 12884, 8},
    {"Nachkommastellen", 12892, 4},
    {"SB_MwSt", 12896, 8},
    {"TITELZUSATZ_cf", 12904, 60},
    {"KUNEDADRESSE_cf", 12964, 60},
    {"MEINEADRESSE_cf", 13024, 60},
    {"VORGANGSART_cf", 13084, 60},
    {"GESAMTWERTE_cf", 13144, 60},
    {"FUSSTEXT_cf", 13204, 60},
    {"FUSSZEILE_cf", 13264, 60},
    {"POS_cf", 13324, 60},
    {"TITELZUSATZ_lf", 13384, 60},
    {"KUNEDADRESSE_lf", 13444, 60},
    {"MEINEADRESSE_lf", 13504, 60},
    {"VORGANGSART_lf", 13564, 60},
    {"GESAMTWERTE_lf", 13624, 60},
    {"FUSSTEXT_lf", 13684, 60},
    {"FUSSZEILE_lf", 13744, 60},
    {"POS_lf", 13804, 60},
    {"Zahlungsweise", 13864, 32},
    {"KZE_NurbeiPDFs", 13896, 4},
};

// Compares the codec's field table with the fixed layout entry by entry. A field that is inserted,
// renamed, moved or resized anywhere is reported under its own name. The size check runs first and
// stops the loop from indexing past the shorter table.
TEST(OptionenDatei, JedesFeldLiegtAnSeinerStelle) {
    const auto felder = OptionenFelder();
    ASSERT_EQ(felder.size(), std::size(kLayout));
    for (std::size_t i = 0; i < felder.size(); ++i) {
        SCOPED_TRACE(kLayout[i].name);
        EXPECT_STREQ(felder[i].name, kLayout[i].name);
        EXPECT_EQ(felder[i].offset, kLayout[i].offset);
        EXPECT_EQ(felder[i].groesse, kLayout[i].groesse);
    }
}

// Walks the fields in order and requires each to start where the previous one ended. The only
// allowed gap is the two bytes before Kennwortschutz: IL_Formular ends at 4346 + 32 = 4378, and
// Kennwortschutz begins at 4380. The last field ends at 13896 + 4 = 13900, which must be the
// record size.
TEST(OptionenDatei, FelderFuellenDenSatzLueckenlosBisAufZweiFuellbytes) {
    std::size_t ende = 0;
    for (const auto& f : OptionenFelder()) {
        SCOPED_TRACE(f.name);
        const std::size_t luecke = std::string_view(f.name) == "Kennwortschutz" ? 2 : 0;
        EXPECT_EQ(f.offset, ende + luecke);
        ende = f.offset + f.groesse;
    }
    EXPECT_EQ(ende, OPTIONEN_GROESSE);
    EXPECT_EQ(OPTIONEN_GROESSE, 13900u);
}

// A record in which every field differs from zero and from every other field.
EINSTELLUNGEN vollerSatz() {
    // Default-constructed record. Every member is then overwritten through the member pointer that
    // the field table stores in its variant.
    EINSTELLUNGEN e;
    int n = 1;
    using E = EINSTELLUNGEN;
    for (const auto& f : OptionenFelder()) {
        // n grows before each field, so the first field gets 2 and no two fields share a number.
        // Int fields therefore get n * 1000 + 7, which is never zero.
        ++n;
        if (auto m = std::get_if<std::string E::*>(&f.feld)) {
            // Umlauts, the euro sign and a byte Windows-1252 leaves undefined must survive.
            std::string text = std::string(f.name) + "äÖß€\u0081" + std::to_string(n);
            // Padding to ten bytes beyond the field makes every text longer than its slot. This
            // drives the encoder's truncation path for every text field.
            while (text.size() < f.groesse + 10)
                text += "x";
            e.*(*m) = text;
        } else if (auto m = std::get_if<int E::*>(&f.feld)) {
            e.*(*m) = n * 1000 + 7;
        } else if (auto m = std::get_if<std::uint32_t E::*>(&f.feld)) {
            // Adding n to the base keeps the colour values distinct from field to field.
            e.*(*m) = 0xBEE6F0u + n;
        } else if (auto m = std::get_if<LOGFONTA E::*>(&f.feld)) {
            LOGFONTA& lf = e.*(*m);
            // The numeric members are small distinct values, and the face name carries an umlaut
            // and n. A swapped or dropped member would show up after the round trip.
            lf = {-n, n + 1, n + 2, n + 3, 700, 1, 1, 0, 2, 3, 4, 5, 34, "Schrift Ä " + std::to_string(n)};
        } else if (auto m = std::get_if<CHOOSEFONTA E::*>(&f.feld)) {
            CHOOSEFONTA& cf = e.*(*m);
            // Sixteen values fill the 60-byte font choice record; the first is its own length, 60.
            cf = {60, 0x1234u + n, 2, 3, 100 + n, 0x141, 0x00FF00u + n, 7, 8, 9, 10, 11, 0x2100, 0, 6, 72};
        }
    }
    return e;
}

// Encoding the full record must give exactly the record size. Decoding and re-encoding must then
// give the same bytes, so the decoder loses nothing the encoder wrote.
TEST(OptionenDatei, GeschriebenerSatzLiestSichGleichUndSchreibtSichByteGleich) {
    const EINSTELLUNGEN voll = vollerSatz();
    const std::string bytes = EinstellungenKodieren(voll);
    ASSERT_EQ(bytes.size(), OPTIONEN_GROESSE);

    const EINSTELLUNGEN gelesen = EinstellungenDekodieren(bytes);
    EXPECT_EQ(EinstellungenKodieren(gelesen), bytes);

    // The texts come back cut to their field (one byte stays for the terminating NUL).
    for (const auto& f : OptionenFelder())
        if (auto m = std::get_if<std::string EINSTELLUNGEN::*>(&f.feld)) {
            const std::string& text = gelesen.*(*m);
            // Each Windows-1252 byte decodes to one UTF-8 character. The character count, not the
            // byte count, therefore equals the field size less the NUL; an 8-byte field yields 7
            // characters.
            EXPECT_EQ(Utf8Laenge(text), f.groesse - 1) << f.name;
            // The decoded text must be a prefix of the written one, so truncation keeps the start
            // of the text.
            EXPECT_EQ((voll.*(*m)).compare(0, text.size(), text), 0) << f.name;
        }
    // "Firma" is 5 bytes; ä, Ö and ß take 2 each, € takes 3 and U+0081 takes 2 in UTF-8. That
    // makes 16 bytes, so all special characters, including the undefined one, come back unchanged.
    EXPECT_EQ(gelesen.Firma.substr(0, 16), "FirmaäÖß€\u0081");
    EXPECT_EQ(gelesen.BDY_lf, voll.BDY_lf);
    EXPECT_EQ(gelesen.POS_cf, voll.POS_cf);
    EXPECT_EQ(gelesen.rgbCurrent, voll.rgbCurrent);
    EXPECT_EQ(gelesen.KZE_NurbeiPDFs, voll.KZE_NurbeiPDFs);
}

// The standard values must fit their fields. If one were cut by truncation, the decoded record
// would differ from the original.
TEST(OptionenDatei, StandardSatzUeberstehtDieDateiUnveraendert) {
    const EINSTELLUNGEN standard = EinstellungenStandard();
    EXPECT_EQ(EinstellungenDekodieren(EinstellungenKodieren(standard)), standard);
}

// Pins single bytes at fixed offsets so the file stays byte-compatible with existing
// installations. Multi-byte integers are written lowest byte first.
TEST(OptionenDatei, BytesAnDenFestenStellen) {
    EINSTELLUNGEN e;
    e.id = "ZEP-ATM40";
    e.Firma = "Müller € GmbH";
    e.PLZ = "123456789"; // 8 bytes: seven characters and the NUL
    e.Kennwortschutz = 1;
    e.rgbCurrent = 0xBEE6F0;
    e.BDY_lf.lfHeight = -14;
    e.BDY_lf.lfWeight = 700;
    e.BDY_lf.lfPitchAndFamily = 34;
    e.BDY_lf.lfFaceName = "Arial";
    e.KZ_cf.iPointSize = 220;
    e.KZ_cf.rgbColors = 0x00503C28;
    e.KZ_cf.nFontType = 0x2100;
    e.KZE_NurbeiPDFs = 1;
    const std::string b = EinstellungenKodieren(e);

    // Checks the bytes from the given offset one by one and reports the offset of each mismatch.
    auto bytesAb = [&](std::size_t offset, std::initializer_list<int> erwartet) {
        std::size_t i = offset;
        for (int x : erwartet)
            EXPECT_EQ(static_cast<unsigned char>(b[i++]), x) << "Offset " << i - 1;
    };
    bytesAb(0, {'Z', 'E', 'P', '-', 'A', 'T', 'M', '4', '0', 0});
    // Windows-1252 stores ü as 0xFC and € as 0x80, one byte each.
    bytesAb(10, {'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0x80, ' ', 'G', 'm', 'b', 'H', 0});
    // The nine digits are cut to seven so that the NUL still fits in the eight-byte field.
    bytesAb(394, {'1', '2', '3', '4', '5', '6', '7', 0});
    // Ort was left empty, so its first byte is the NUL.
    bytesAb(402, {0});
    // Two zero fill bytes come before Kennwortschutz, followed by the int 1 in little-endian
    // order.
    bytesAb(4378, {0, 0, 1, 0, 0, 0});
    // 0xBEE6F0 is written lowest byte first: F0 E6 BE 00.
    bytesAb(11712, {0xF0, 0xE6, 0xBE, 0x00});
    // BDY_lf starts at 11068. lfHeight -14 is 0xFFFFFFF2 in two's complement and is stored as F2
    // FF FF FF.
    bytesAb(11068, {0xF2, 0xFF, 0xFF, 0xFF});
    // lfWeight sits 16 bytes into the font; 700 is 0x02BC, stored as BC 02 00 00.
    bytesAb(11068 + 16, {0xBC, 0x02, 0, 0});
    // lfPitchAndFamily is the byte at +27, followed directly by the face name and its NUL from
    // +28. The 60-byte slot is therefore 28 bytes of numbers and 32 of name.
    bytesAb(11068 + 27, {34, 'A', 'r', 'i', 'a', 'l', 0});
    // Inside the font choice record at KZ_cf, iPointSize sits at +16, rgbColors at +24 and the
    // 16-bit nFontType at +48. Its value 0x2100 is stored as 00 21.
    bytesAb(10948 + 16, {220, 0, 0, 0});
    bytesAb(10948 + 24, {0x28, 0x3C, 0x50, 0x00});
    bytesAb(10948 + 48, {0x00, 0x21});
    bytesAb(13896, {1, 0, 0, 0});
}

// Only the first 500 bytes are passed in. Fields wholly inside them, such as Firma and Strasse,
// come back. Fields beyond them (Tel from 530, rgbCurrent, POS_lf) read as zero or empty instead
// of failing.
TEST(OptionenDatei, KurzeEingabeLiestRestAlsNull) {
    EINSTELLUNGEN e = EinstellungenStandard();
    const std::string bytes = EinstellungenKodieren(e).substr(0, 500);
    const EINSTELLUNGEN gelesen = EinstellungenDekodieren(bytes);
    EXPECT_EQ(gelesen.Firma, e.Firma);
    EXPECT_EQ(gelesen.Strasse, e.Strasse);
    EXPECT_EQ(gelesen.Tel, "");
    EXPECT_EQ(gelesen.rgbCurrent, 0u);
    EXPECT_EQ(gelesen.POS_lf, LOGFONTA{});
}

// Ł and ź have no Windows-1252 byte and each becomes '?', while ó has one and survives.
TEST(OptionenDatei, ZeichenOhneWindows1252FormWerdenFragezeichen) {
    EINSTELLUNGEN e;
    e.Ort = "Łódź";
    EXPECT_EQ(EinstellungenDekodieren(EinstellungenKodieren(e)).Ort, "?ód?");
}

// The text length is the field size minus one for the NUL. A number field or an unknown name gives
// 0.
TEST(OptionenDatei, TextLaengeDerFelder) {
    EXPECT_EQ(OptionenTextLaenge("PLZ"), 7u);
    EXPECT_EQ(OptionenTextLaenge("RE_Text_Bar"), 511u);
    EXPECT_EQ(OptionenTextLaenge("Kennwortschutz"), 0u);
    EXPECT_EQ(OptionenTextLaenge("GibtEsNicht"), 0u);
}

} // namespace
} // namespace lumora
