/*
 * Converts the EINSTELLUNGEN record to and from the fixed byte block of the options file. kFelder
 * gives each field its name, offset, size and member pointer. EinstellungenKodieren and
 * EinstellungenDekodieren each walk that table once and use std::visit on the member pointer's
 * type to hand the field to a text, 32-bit, font-description or font-dialog helper. Texts pass
 * through zuBytes and Cp1252ZuUtf8, numbers are written little-endian one byte at a time, and both
 * font forms take 60 bytes. OptionenFeldSuchen and OptionenTextLaenge give the dialog its input
 * limits from the same table the file uses.
 */
#include "settings/optionendatei.h"

#include "base/kodierung.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lumora {

namespace {

using E = EINSTELLUNGEN;

// The offsets are the file format of existing installations; a test holds each one.
const OptionenFeld kFelder[] = {
    {"id", 0, 10, &E::id},
    {"Firma", 10, 128, &E::Firma},
    {"Zusatz", 138, 128, &E::Zusatz},
    {"Strasse", 266, 128, &E::Strasse},
    {"PLZ", 394, 8, &E::PLZ},
    {"Ort", 402, 128, &E::Ort},
    {"Tel", 530, 64, &E::Tel},
    {"Fax", 594, 64, &E::Fax},
    {"Email", 658, 64, &E::Email},
    {"Web", 722, 128, &E::Web},
    {"Inhaber", 850, 64, &E::Inhaber},
    {"UID", 914, 32, &E::UID},
    {"StNr", 946, 32, &E::StNr},
    {"Waehrung", 978, 8, &E::Waehrung},
    {"MwSt1", 986, 8, &E::MwSt1},
    {"MwSt2", 994, 8, &E::MwSt2},
    {"MwSt3", 1002, 8, &E::MwSt3},
    {"KontoKasse", 1010, 8, &E::KontoKasse},
    {"KontoBank", 1018, 8, &E::KontoBank},
    {"Mahntage1", 1026, 8, &E::Mahntage1},
    {"Mahntage2", 1034, 8, &E::Mahntage2},
    {"Mahntage3", 1042, 8, &E::Mahntage3},
    {"Mahngebueren1", 1050, 8, &E::Mahngebueren1},
    {"Mahngebueren2", 1058, 8, &E::Mahngebueren2},
    {"Mahngebueren3", 1066, 8, &E::Mahngebueren3},
    {"Verzinsen_pro", 1074, 8, &E::Verzinsen_pro},
    {"Verzisen_ab_Mahnstufe", 1082, 8, &E::Verzisen_ab_Mahnstufe},
    {"Firmenlogo", 1090, 256, &E::Firmenlogo},
    {"RE_Prefix", 1346, 8, &E::RE_Prefix},
    {"RE_Nummernkreis", 1354, 32, &E::RE_Nummernkreis},
    {"RE_Aktuell", 1386, 64, &E::RE_Aktuell},
    {"AN_Prefix", 1450, 32, &E::AN_Prefix},
    {"AN_Nummernkreis", 1482, 32, &E::AN_Nummernkreis},
    {"AN_Aktuell", 1514, 64, &E::AN_Aktuell},
    {"GU_Prefix", 1578, 8, &E::GU_Prefix},
    {"GU_Nummernkreis", 1586, 32, &E::GU_Nummernkreis},
    {"GU_Aktuell", 1618, 64, &E::GU_Aktuell},
    {"AB_Prefix", 1682, 8, &E::AB_Prefix},
    {"AB_Nummernkreis", 1690, 32, &E::AB_Nummernkreis},
    {"AB_Aktuell", 1722, 64, &E::AB_Aktuell},
    {"LI_Prefix", 1786, 8, &E::LI_Prefix},
    {"LI_Nummernkreis", 1794, 32, &E::LI_Nummernkreis},
    {"LI_Aktuell", 1826, 64, &E::LI_Aktuell},
    {"BE_Prefix", 1890, 8, &E::BE_Prefix},
    {"BE_Nummernkreis", 1898, 32, &E::BE_Nummernkreis},
    {"BE_Aktuell", 1930, 64, &E::BE_Aktuell},
    {"MA_Prefix", 1994, 8, &E::MA_Prefix},
    {"MA_Nummernkreis", 2002, 32, &E::MA_Nummernkreis},
    {"MA_Aktuell", 2034, 64, &E::MA_Aktuell},
    {"BR_Prefix", 2098, 8, &E::BR_Prefix},
    {"BR_Nummernkreis", 2106, 32, &E::BR_Nummernkreis},
    {"BR_Aktuell", 2138, 64, &E::BR_Aktuell},
    {"Kunde_Nummernkreis", 2202, 32, &E::Kunde_Nummernkreis},
    {"Kunde_Aktuell", 2234, 64, &E::Kunde_Aktuell},
    {"Lieferant_Nummernkreis", 2298, 32, &E::Lieferant_Nummernkreis},
    {"Lieferant_Aktuell", 2330, 64, &E::Lieferant_Aktuell},
    {"Interesent_Nummernkreis", 2394, 32, &E::Interesent_Nummernkreis},
    {"Interesent_Aktuell", 2426, 64, &E::Interesent_Aktuell},
    {"Fusszeilentext1", 2490, 512, &E::Fusszeilentext1},
    {"Fusszeilentext2", 3002, 512, &E::Fusszeilentext2},
    {"Fusszeilentext3", 3514, 512, &E::Fusszeilentext3},
    {"RE_Formular", 4026, 32, &E::RE_Formular},
    {"AN_Formular", 4058, 32, &E::AN_Formular},
    {"GU_Formular", 4090, 32, &E::GU_Formular},
    {"AB_Formular", 4122, 32, &E::AB_Formular},
    {"LI_Formular", 4154, 32, &E::LI_Formular},
    {"BE_Formular", 4186, 32, &E::BE_Formular},
    {"MA_Formular", 4218, 32, &E::MA_Formular},
    {"BR_Formular", 4250, 32, &E::BR_Formular},
    {"KL_Formular", 4282, 32, &E::KL_Formular},
    {"LL_Formular", 4314, 32, &E::LL_Formular},
    {"IL_Formular", 4346, 32, &E::IL_Formular},
    {"Kennwortschutz", 4380, 4, &E::Kennwortschutz},
    {"Tooltips", 4384, 4, &E::Tooltips},
    {"MS_Agent", 4388, 4, &E::MS_Agent},
    {"RE_Text_Bar", 4392, 512, &E::RE_Text_Bar},
    {"RE_Text_ARE", 4904, 512, &E::RE_Text_ARE},
    {"AN_Text", 5416, 512, &E::AN_Text},
    {"GU_Text", 5928, 512, &E::GU_Text},
    {"AB_Text", 6440, 512, &E::AB_Text},
    {"WA_Text", 6952, 512, &E::WA_Text},
    {"LI_Text", 7464, 512, &E::LI_Text},
    {"BE_Text", 7976, 512, &E::BE_Text},
    {"MA1_Text", 8488, 512, &E::MA1_Text},
    {"MA2_Text", 9000, 512, &E::MA2_Text},
    {"MA3_Text", 9512, 512, &E::MA3_Text},
    {"BR_Text", 10024, 512, &E::BR_Text},
    {"KG1_VK1", 10536, 32, &E::KG1_VK1},
    {"KG1_VK2", 10568, 32, &E::KG1_VK2},
    {"KG1_VK3", 10600, 32, &E::KG1_VK3},
    {"KG2_VK1", 10632, 32, &E::KG2_VK1},
    {"KG2_VK2", 10664, 32, &E::KG2_VK2},
    {"KG2_VK3", 10696, 32, &E::KG2_VK3},
    {"KG3_VK1", 10728, 32, &E::KG3_VK1},
    {"KG3_VK2", 10760, 32, &E::KG3_VK2},
    {"KG3_VK3", 10792, 32, &E::KG3_VK3},
    {"KG4_VK1", 10824, 32, &E::KG4_VK1},
    {"KG4_VK2", 10856, 32, &E::KG4_VK2},
    {"KG4_VK3", 10888, 32, &E::KG4_VK3},
    {"AW_bGruppe", 10920, 4, &E::AW_bGruppe},
    {"Kopfzeiledrucken", 10924, 4, &E::Kopfzeiledrucken},
    {"KZ_Ausrichtung", 10928, 4, &E::KZ_Ausrichtung},
    {"Logodrucken", 10932, 4, &E::Logodrucken},
    {"LOGO_Ausrichtung", 10936, 4, &E::LOGO_Ausrichtung},
    {"Fusszeiledrucken", 10940, 4, &E::Fusszeiledrucken},
    {"FZ_Ausrichtung", 10944, 4, &E::FZ_Ausrichtung},
    {"KZ_cf", 10948, 60, &E::KZ_cf},
    {"BDY_cf", 11008, 60, &E::BDY_cf},
    {"BDY_lf", 11068, 60, &E::BDY_lf},
    {"Firmenadressedrucken", 11128, 4, &E::Firmenadressedrucken},
    {"SB_Pos", 11132, 8, &E::SB_Pos},
    {"SB_Artikelnr", 11140, 8, &E::SB_Artikelnr},
    {"SB_Bezeichnung", 11148, 8, &E::SB_Bezeichnung},
    {"SB_Menge", 11156, 8, &E::SB_Menge},
    {"SB_EPreis", 11164, 8, &E::SB_EPreis},
    {"SB_Gesamt", 11172, 8, &E::SB_Gesamt},
    {"RechteckPos", 11180, 4, &E::RechteckPos},
    {"RechteckFusstext", 11184, 4, &E::RechteckFusstext},
    {"RechteckDaten", 11188, 4, &E::RechteckDaten},
    {"AbstandvonRand", 11192, 8, &E::AbstandvonRand},
    {"SaveAsOrdner", 11200, 512, &E::SaveAsOrdner},
    {"rgbCurrent", 11712, 4, &E::rgbCurrent},
    {"AbstandAdresse", 11716, 8, &E::AbstandAdresse},
    {"BelegNr", 11724, 64, &E::BelegNr},
    {"LAbstandAdresse", 11788, 32, &E::LAbstandAdresse},
    {"LAbstandvonRand", 11820, 32, &E::LAbstandvonRand},
    {"D_Nummer", 11852, 32, &E::D_Nummer},
    {"D_Datum", 11884, 32, &E::D_Datum},
    {"D_KundenNr", 11916, 32, &E::D_KundenNr},
    {"D_Auftrag", 11948, 32, &E::D_Auftrag},
    {"D_Kennzeichen", 11980, 32, &E::D_Kennzeichen},
    {"D_Km_Stand", 12012, 32, &E::D_Km_Stand},
    {"D_Fahrzeug", 12044, 32, &E::D_Fahrzeug},
    {"D_Zu_2", 12076, 32, &E::D_Zu_2},
    {"D_Zu_3", 12108, 32, &E::D_Zu_3},
    {"D_FG_Nummer", 12140, 32, &E::D_FG_Nummer},
    {"D_EZ", 12172, 32, &E::D_EZ},
    {"D_Hubraum", 12204, 32, &E::D_Hubraum},
    {"D_Leistung", 12236, 32, &E::D_Leistung},
    {"D_HU", 12268, 32, &E::D_HU},
    {"D_AU", 12300, 32, &E::D_AU},
    {"D_Mitarbeiter", 12332, 32, &E::D_Mitarbeiter},
    {"D_Monteur", 12364, 32, &E::D_Monteur},
    {"Kennwort", 12396, 128, &E::Kennwort},
    {"AdresszeileDrucken", 12524, 4, &E::AdresszeileDrucken},
    {"AdresszeileUnterstreichen", 12528, 4, &E::AdresszeileUnterstreichen},
    {"AW", 12532, 128, &E::AW},
    {"RechteckGesamtwerte", 12660, 4, &E::RechteckGesamtwerte},
    {"SB_Rabatt", 12664, 32, &E::SB_Rabatt},
    {"AbstandObenMeinerAdresse", 12696, 32, &E::AbstandObenMeinerAdresse},
    {"AbstandLinksMeinerAdresse", 12728, 32, &E::AbstandLinksMeinerAdresse},
    {"GesamtwerteStarten", 12760, 32, &E::GesamtwerteStarten},
    {"FusstextHoehe", 12792, 32, &E::FusstextHoehe},
    {"PositionHintergrundfarbe", 12824, 4, &E::PositionHintergrundfarbe},
    {"RechteckKopfzeile", 12828, 4, &E::RechteckKopfzeile},
    {"RechteckPositionstitel", 12832, 4, &E::RechteckPositionstitel},
    {"HintergrundfarbePosition", 12836, 4, &E::HintergrundfarbePosition},
    {"OhneFalthilfenDrucken", 12840, 4, &E::OhneFalthilfenDrucken},
    {"ArtikelArtPOSDrucken", 12844, 4, &E::ArtikelArtPOSDrucken},
    {"KZ_Nur1Seite", 12848, 4, &E::KZ_Nur1Seite},
    {"PosList2SeiteStarten", 12852, 8, &E::PosList2SeiteStarten},
    {"GW_Anhaengen", 12860, 4, &E::GW_Anhaengen},
    {"GW_Lohn", 12864, 4, &E::GW_Lohn},
    {"GW_Material", 12868, 4, &E::GW_Material},
    {"GW_DLPosten", 12872, 4, &E::GW_DLPosten},
    {"GW_ATSteuer", 12876, 4, &E::GW_ATSteuer},
    {"GW_MwSt2", 12880, 4, &E::GW_MwSt2},
    {"KontoBank2", 12884, 8, &E::KontoBank2},
    {"Nachkommastellen", 12892, 4, &E::Nachkommastellen},
    {"SB_MwSt", 12896, 8, &E::SB_MwSt},
    {"TITELZUSATZ_cf", 12904, 60, &E::TITELZUSATZ_cf},
    {"KUNEDADRESSE_cf", 12964, 60, &E::KUNEDADRESSE_cf},
    {"MEINEADRESSE_cf", 13024, 60, &E::MEINEADRESSE_cf},
    {"VORGANGSART_cf", 13084, 60, &E::VORGANGSART_cf},
    {"GESAMTWERTE_cf", 13144, 60, &E::GESAMTWERTE_cf},
    {"FUSSTEXT_cf", 13204, 60, &E::FUSSTEXT_cf},
    {"FUSSZEILE_cf", 13264, 60, &E::FUSSZEILE_cf},
    {"POS_cf", 13324, 60, &E::POS_cf},
    {"TITELZUSATZ_lf", 13384, 60, &E::TITELZUSATZ_lf},
    {"KUNEDADRESSE_lf", 13444, 60, &E::KUNEDADRESSE_lf},
    {"MEINEADRESSE_lf", 13504, 60, &E::MEINEADRESSE_lf},
    {"VORGANGSART_lf", 13564, 60, &E::VORGANGSART_lf},
    {"GESAMTWERTE_lf", 13624, 60, &E::GESAMTWERTE_lf},
    {"FUSSTEXT_lf", 13684, 60, &E::FUSSTEXT_lf},
    {"FUSSZEILE_lf", 13744, 60, &E::FUSSZEILE_lf},
    {"POS_lf", 13804, 60, &E::POS_lf},
    {"Zahlungsweise", 13864, 32, &E::Zahlungsweise},
    {"KZE_NurbeiPDFs", 13896, 4, &E::KZE_NurbeiPDFs},
};

// Size of the face-name slot in the font description. Five 32-bit values end at 20 and eight
// single bytes end at 28, so 28 + 32 gives the 60 bytes that the font fields take in kFelder.
constexpr std::size_t kFaceName = 32;

// Windows-1252 bytes of a UTF-8 text. Unlike Utf8ZuCp1252 this also gives back the bytes 0x80-0x9F
// that Windows-1252 leaves undefined (read as U+0080-U+009F), so that every byte survives a load
// and a save; stored password forms rely on that.
std::string zuBytes(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    // ab marks the start of the stretch not yet converted. Each kept C1 byte closes one stretch,
    // and the next one starts after its two-byte sequence.
    std::size_t ab = 0;
    // Stops one byte before the end because a pair needs a following byte. A lone 0xC2 in the last
    // place goes to the final conversion.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto f = static_cast<unsigned char>(text[i + 1]);
        // 0xC2 followed by 0x80-0x9F is the UTF-8 form of U+0080-U+009F. For "a", C2 81, "b": "a"
        // is converted, the raw byte 0x81 is appended, ab jumps past the pair, and the final call
        // converts "b".
        if (b == 0xC2 && f >= 0x80 && f < 0xA0) {
            aus += Utf8ZuCp1252(text.substr(ab, i - ab));
            aus += static_cast<char>(f);
            ab = i + 2;
            // Steps over the continuation byte so it is never taken as the start of another pair.
            ++i;
        }
    }
    // Converts the tail after the last kept byte, or the whole text when no such pair was found.
    aus += Utf8ZuCp1252(text.substr(ab));
    return aus;
}

// Copies the converted bytes into the field and leaves the rest of the field unwritten, so the
// caller's buffer must already be zero there. EinstellungenKodieren ensures this by starting from
// 13900 NUL bytes. The cut happens after conversion, so each character is one byte and no UTF-8
// sequence is split: a 10-character entry in the 8-byte PLZ field keeps its first 7 characters.
void textSchreiben(std::string& bytes, std::size_t offset, std::size_t groesse, std::string_view text) {
    const std::string cp = zuBytes(text);
    // The last byte stays NUL so the text is terminated within its field.
    const std::size_t n = std::min(cp.size(), groesse - 1);
    std::memcpy(bytes.data() + offset, cp.data(), n);
}

std::string textLesen(std::string_view bytes, std::size_t offset, std::size_t groesse) {
    const std::string_view feld = bytes.substr(offset, groesse);
    // find returns npos when the field holds no NUL, and the min with the field size then takes
    // the whole field. A field whose first byte is NUL reads as an empty string.
    return Cp1252ZuUtf8(feld.substr(0, std::min(feld.find('\0'), feld.size())));
}

// Little-endian: 0x12345678 goes in as the bytes 78 56 34 12 at offset to offset + 3.
void u32Schreiben(std::string& bytes, std::size_t offset, std::uint32_t wert) {
    for (int k = 0; k < 4; ++k)
        bytes[offset + k] = static_cast<char>((wert >> (8 * k)) & 0xFF);
}

// Rebuilds the value in the same byte order. Each byte is taken as unsigned char first, so a byte
// of 0x80 or above does not sign-extend into the higher bits.
std::uint32_t u32Lesen(std::string_view bytes, std::size_t offset) {
    std::uint32_t wert = 0;
    for (int k = 0; k < 4; ++k)
        wert |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + k])) << (8 * k);
    return wert;
}

// Two-byte little-endian form, used for the two 16-bit members of the font dialog record.
void u16Schreiben(std::string& bytes, std::size_t offset, std::uint16_t wert) {
    bytes[offset] = static_cast<char>(wert & 0xFF);
    bytes[offset + 1] = static_cast<char>(wert >> 8);
}

std::uint16_t u16Lesen(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// Layout of the 60-byte font description. Five signed 32-bit values sit at 0-19 as their
// two's-complement bit patterns, eight single bytes sit at 20-27 in the order of b, and the face
// name fills 28-59 with at least one closing NUL. A height of -13 is written as 0xFFFFFFF3, and
// the casts in schriftLesen read it back as -13.
void schriftSchreiben(std::string& bytes, std::size_t o, const LOGFONTA& lf) {
    u32Schreiben(bytes, o, static_cast<std::uint32_t>(lf.lfHeight));
    u32Schreiben(bytes, o + 4, static_cast<std::uint32_t>(lf.lfWidth));
    u32Schreiben(bytes, o + 8, static_cast<std::uint32_t>(lf.lfEscapement));
    u32Schreiben(bytes, o + 12, static_cast<std::uint32_t>(lf.lfOrientation));
    u32Schreiben(bytes, o + 16, static_cast<std::uint32_t>(lf.lfWeight));
    const std::uint8_t b[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                               lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    for (int k = 0; k < 8; ++k)
        bytes[o + 20 + k] = static_cast<char>(b[k]);
    textSchreiben(bytes, o + 28, kFaceName, lf.lfFaceName);
}

LOGFONTA schriftLesen(std::string_view bytes, std::size_t o) {
    LOGFONTA lf;
    lf.lfHeight = static_cast<std::int32_t>(u32Lesen(bytes, o));
    lf.lfWidth = static_cast<std::int32_t>(u32Lesen(bytes, o + 4));
    lf.lfEscapement = static_cast<std::int32_t>(u32Lesen(bytes, o + 8));
    lf.lfOrientation = static_cast<std::int32_t>(u32Lesen(bytes, o + 12));
    lf.lfWeight = static_cast<std::int32_t>(u32Lesen(bytes, o + 16));
    // Pointers to the eight byte members let one loop fill them in the same order that
    // schriftSchreiben writes. The two lists must stay in step, or members would swap on load.
    std::uint8_t* b[8] = {&lf.lfItalic,       &lf.lfUnderline,     &lf.lfStrikeOut, &lf.lfCharSet,
                          &lf.lfOutPrecision, &lf.lfClipPrecision, &lf.lfQuality,   &lf.lfPitchAndFamily};
    for (int k = 0; k < 8; ++k)
        *b[k] = static_cast<std::uint8_t>(bytes[o + 20 + k]);
    lf.lfFaceName = textLesen(bytes, o + 28, kFaceName);
    return lf;
}

// The 60-byte font dialog form: twelve 32-bit values at 0-47, the two 16-bit values at 48 and 50,
// and the two signed size limits at 52 and 56. iPointSize is the fifth value, at offset 16, and is
// cast because it is signed while its neighbours are unsigned.
void dialogSchreiben(std::string& bytes, std::size_t o, const CHOOSEFONTA& cf) {
    const std::uint32_t vorne[12] = {
        cf.lStructSize, cf.hwndOwner, cf.hDC,       cf.lpLogFont, static_cast<std::uint32_t>(cf.iPointSize),
        cf.Flags,       cf.rgbColors, cf.lCustData, cf.lpfnHook,  cf.lpTemplateName,
        cf.hInstance,   cf.lpszStyle};
    for (int k = 0; k < 12; ++k)
        u32Schreiben(bytes, o + 4 * k, vorne[k]);
    u16Schreiben(bytes, o + 48, cf.nFontType);
    u16Schreiben(bytes, o + 50, cf.Ausrichtung);
    u32Schreiben(bytes, o + 52, static_cast<std::uint32_t>(cf.nSizeMin));
    u32Schreiben(bytes, o + 56, static_cast<std::uint32_t>(cf.nSizeMax));
}

CHOOSEFONTA dialogLesen(std::string_view bytes, std::size_t o) {
    CHOOSEFONTA cf;
    // The fifth slot is nullptr because iPointSize is signed and cannot be pointed to as uint32_t.
    // The loop skips it, and the next statement reads it from offset 16 (4 x 4) with a cast.
    std::uint32_t* vorne[12] = {&cf.lStructSize, &cf.hwndOwner,      &cf.hDC,       &cf.lpLogFont,
                                nullptr,         &cf.Flags,          &cf.rgbColors, &cf.lCustData,
                                &cf.lpfnHook,    &cf.lpTemplateName, &cf.hInstance, &cf.lpszStyle};
    for (int k = 0; k < 12; ++k)
        if (vorne[k])
            *vorne[k] = u32Lesen(bytes, o + 4 * k);
    cf.iPointSize = static_cast<std::int32_t>(u32Lesen(bytes, o + 16));
    cf.nFontType = u16Lesen(bytes, o + 48);
    cf.Ausrichtung = u16Lesen(bytes, o + 50);
    cf.nSizeMin = static_cast<std::int32_t>(u32Lesen(bytes, o + 52));
    cf.nSizeMax = static_cast<std::int32_t>(u32Lesen(bytes, o + 56));
    return cf;
}

// Joins the lambdas into one callable that holds every overload, so std::visit picks the lambda
// whose parameter matches the member-pointer type in the variant. The deduction guide that follows
// lets Besucher{...} be written without template arguments.
template <class... F> struct Besucher : F... { using F::operator()...; };
template <class... F> Besucher(F...) -> Besucher<F...>;

} // namespace

// The array kFelder converts to a span of its full length, so callers get every entry in stored
// order.
std::span<const OptionenFeld> OptionenFelder() {
    return kFelder;
}

// Linear search for an exact, case-sensitive name. The first entry that matches wins.
const OptionenFeld* OptionenFeldSuchen(std::string_view name) {
    for (const auto& f : kFelder)
        if (name == f.name)
            return &f;
    return nullptr;
}

// The variant check gives 0 for int, uint32_t and font fields, and eingabe then sets no limit. For
// "Firma", which has 128 bytes, the result is 127.
std::size_t OptionenTextLaenge(std::string_view name) {
    const OptionenFeld* f = OptionenFeldSuchen(name);
    if (!f || !std::holds_alternative<std::string EINSTELLUNGEN::*>(f->feld))
        return 0;
    return f->groesse - 1;
}

std::string EinstellungenKodieren(const EINSTELLUNGEN& e) {
    // Every byte starts as NUL, so gaps between fields and the unused tail of each text field come
    // out zero.
    std::string bytes(OPTIONEN_GROESSE, '\0');
    for (const auto& f : kFelder) {
        // int members are stored by their bit pattern, so -1 is written as FF FF FF FF and decodes
        // back to -1.
        std::visit(Besucher{
                       [&](std::string E::*m) { textSchreiben(bytes, f.offset, f.groesse, e.*m); },
                       [&](int E::*m) { u32Schreiben(bytes, f.offset, static_cast<std::uint32_t>(e.*m)); },
                       [&](std::uint32_t E::*m) { u32Schreiben(bytes, f.offset, e.*m); },
                       [&](LOGFONTA E::*m) { schriftSchreiben(bytes, f.offset, e.*m); },
                       [&](CHOOSEFONTA E::*m) { dialogSchreiben(bytes, f.offset, e.*m); },
                   },
                   f.feld);
    }
    return bytes;
}

EINSTELLUNGEN EinstellungenDekodieren(std::string_view eingabe) {
    // Takes at most 13900 bytes and pads a shorter input with NUL, so every read below stays in
    // range. A 100-byte input fills id and part of Firma from its own bytes, and every later field
    // decodes as empty text or 0.
    std::string bytes(eingabe.substr(0, std::min(eingabe.size(), OPTIONEN_GROESSE)));
    bytes.resize(OPTIONEN_GROESSE, '\0');
    // A member that no table entry names keeps the value it gets from default construction.
    EINSTELLUNGEN e;
    for (const auto& f : kFelder) {
        std::visit(Besucher{
                       [&](std::string E::*m) { e.*m = textLesen(bytes, f.offset, f.groesse); },
                       [&](int E::*m) { e.*m = static_cast<int>(u32Lesen(bytes, f.offset)); },
                       [&](std::uint32_t E::*m) { e.*m = u32Lesen(bytes, f.offset); },
                       [&](LOGFONTA E::*m) { e.*m = schriftLesen(bytes, f.offset); },
                       [&](CHOOSEFONTA E::*m) { e.*m = dialogLesen(bytes, f.offset); },
                   },
                   f.feld);
    }
    return e;
}

// Public wrappers over the same helpers. Record files that embed fonts use them to write the same
// 60-byte forms as the options file.
void SchriftbeschreibungSchreiben(std::string& bytes, std::size_t o, const LOGFONTA& lf) { schriftSchreiben(bytes, o, lf); }
LOGFONTA SchriftbeschreibungLesen(std::string_view bytes, std::size_t o) { return schriftLesen(bytes, o); }
void SchriftdialogSchreiben(std::string& bytes, std::size_t o, const CHOOSEFONTA& cf) { dialogSchreiben(bytes, o, cf); }
CHOOSEFONTA SchriftdialogLesen(std::string_view bytes, std::size_t o) { return dialogLesen(bytes, o); }

} // namespace lumora
