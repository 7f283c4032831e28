// The settings record of the whole program and its file "Optionen.dat": company data, VAT rates,
// number ranges, default texts, print layout and fonts. Loaded once at start-up, edited in the
// settings window, saved when that window is confirmed and at shutdown.
#pragma once

#include <cstdint>
#include <string>

namespace lumora {

// A font description as the file stores it (60 bytes). Heights are logical units of the page
// system (1 unit = 0.2 mm), negative for the character height.
struct LOGFONTA {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName; // at most 31 characters in the file

    bool operator==(const LOGFONTA&) const = default;
};

// The font dialog's record as the file stores it (60 bytes). Only the point size (tenths of a
// point), the colour (0x00BBGGRR) and the font type flags mean anything after loading; the handle
// and pointer members are kept as raw values so that a file is written back as it was read.
struct CHOOSEFONTA {
    std::uint32_t lStructSize = 0;
    std::uint32_t hwndOwner = 0;
    std::uint32_t hDC = 0;
    std::uint32_t lpLogFont = 0;
    std::int32_t iPointSize = 0;
    std::uint32_t Flags = 0;
    std::uint32_t rgbColors = 0;
    std::uint32_t lCustData = 0;
    std::uint32_t lpfnHook = 0;
    std::uint32_t lpTemplateName = 0;
    std::uint32_t hInstance = 0;
    std::uint32_t lpszStyle = 0;
    std::uint16_t nFontType = 0;
    std::uint16_t Ausrichtung = 0; // the record's alignment gap
    std::int32_t nSizeMin = 0;
    std::int32_t nSizeMax = 0;

    bool operator==(const CHOOSEFONTA&) const = default;
};

// Font type flags of CHOOSEFONTA::nFontType.
constexpr std::uint16_t BOLD_FONTTYPE = 0x0100;
constexpr std::uint16_t ITALIC_FONTTYPE = 0x0200;
constexpr std::uint16_t REGULAR_FONTTYPE = 0x0400;
constexpr std::uint16_t SCREEN_FONTTYPE = 0x2000;

// Stored alignment codes of the header, logo and footer lines.
constexpr int KZ_LINKS = 2931, KZ_ZENTRIERT = 2932, KZ_RECHTS = 2933;
constexpr int LOGO_LINKS = 2935, LOGO_ZENTRIERT = 2936, LOGO_RECHTS = 2937;
constexpr int FZ_LINKS = 2939, FZ_ZENTRIERT = 2940, FZ_RECHTS = 2941;

// The mark of a valid settings file.
constexpr const char* EINSTELLUNGEN_KENNUNG = "ZEP-ATM40";

// Text fields hold UTF-8 in memory and Windows-1252 in the file, cut to their field size there.
// Flags are 0 or 1. Numbers and rates are text; rates and factors "%.2f" with a decimal point.
struct EINSTELLUNGEN {
    std::string id;
    std::string Firma, Zusatz, Strasse, PLZ, Ort, Tel, Fax, Email, Web, Inhaber, UID, StNr, Waehrung;
    std::string MwSt1, MwSt2, MwSt3;
    std::string KontoKasse, KontoBank;
    std::string Mahntage1, Mahntage2, Mahntage3;
    std::string Mahngebueren1, Mahngebueren2, Mahngebueren3;
    std::string Verzinsen_pro, Verzisen_ab_Mahnstufe;
    std::string Firmenlogo;
    std::string RE_Prefix, RE_Nummernkreis, RE_Aktuell;
    std::string AN_Prefix, AN_Nummernkreis, AN_Aktuell;
    std::string GU_Prefix, GU_Nummernkreis, GU_Aktuell;
    std::string AB_Prefix, AB_Nummernkreis, AB_Aktuell;
    std::string LI_Prefix, LI_Nummernkreis, LI_Aktuell;
    std::string BE_Prefix, BE_Nummernkreis, BE_Aktuell;
    std::string MA_Prefix, MA_Nummernkreis, MA_Aktuell;
    std::string BR_Prefix, BR_Nummernkreis, BR_Aktuell;
    std::string Kunde_Nummernkreis, Kunde_Aktuell;
    std::string Lieferant_Nummernkreis, Lieferant_Aktuell;
    std::string Interesent_Nummernkreis, Interesent_Aktuell;
    std::string Fusszeilentext1, Fusszeilentext2, Fusszeilentext3;
    std::string RE_Formular, AN_Formular, GU_Formular, AB_Formular, LI_Formular, BE_Formular, MA_Formular,
        BR_Formular, KL_Formular, LL_Formular, IL_Formular;
    int Kennwortschutz = 0;
    int Tooltips = 0;
    int MS_Agent = 0;
    std::string RE_Text_Bar, RE_Text_ARE, AN_Text, GU_Text, AB_Text, WA_Text, LI_Text, BE_Text;
    std::string MA1_Text, MA2_Text, MA3_Text, BR_Text;
    std::string KG1_VK1, KG1_VK2, KG1_VK3, KG2_VK1, KG2_VK2, KG2_VK3;
    std::string KG3_VK1, KG3_VK2, KG3_VK3, KG4_VK1, KG4_VK2, KG4_VK3;
    int AW_bGruppe = 0;
    int Kopfzeiledrucken = 0;
    int KZ_Ausrichtung = 0;
    int Logodrucken = 0;
    int LOGO_Ausrichtung = 0;
    int Fusszeiledrucken = 0;
    int FZ_Ausrichtung = 0;
    CHOOSEFONTA KZ_cf;
    CHOOSEFONTA BDY_cf;
    LOGFONTA BDY_lf;
    int Firmenadressedrucken = 0;
    std::string SB_Pos, SB_Artikelnr, SB_Bezeichnung, SB_Menge, SB_EPreis, SB_Gesamt;
    int RechteckPos = 0;
    int RechteckFusstext = 0;
    int RechteckDaten = 0;
    std::string AbstandvonRand;
    std::string SaveAsOrdner;
    std::uint32_t rgbCurrent = 0;
    std::string AbstandAdresse;
    std::string BelegNr;
    std::string LAbstandAdresse, LAbstandvonRand;
    std::string D_Nummer, D_Datum, D_KundenNr, D_Auftrag, D_Kennzeichen, D_Km_Stand, D_Fahrzeug, D_Zu_2,
        D_Zu_3, D_FG_Nummer, D_EZ, D_Hubraum, D_Leistung, D_HU, D_AU, D_Mitarbeiter, D_Monteur;
    // The administrator password in its stored form (see shell/kennwort.h), never as typed.
    std::string Kennwort;
    int AdresszeileDrucken = 0;
    int AdresszeileUnterstreichen = 0;
    std::string AW;
    int RechteckGesamtwerte = 0;
    std::string SB_Rabatt;
    std::string AbstandObenMeinerAdresse, AbstandLinksMeinerAdresse;
    std::string GesamtwerteStarten, FusstextHoehe;
    int PositionHintergrundfarbe = 0;
    int RechteckKopfzeile = 0;
    int RechteckPositionstitel = 0;
    int HintergrundfarbePosition = 0;
    int OhneFalthilfenDrucken = 0;
    int ArtikelArtPOSDrucken = 0;
    int KZ_Nur1Seite = 0;
    std::string PosList2SeiteStarten;
    int GW_Anhaengen = 0;
    int GW_Lohn = 0;
    int GW_Material = 0;
    int GW_DLPosten = 0;
    int GW_ATSteuer = 0;
    int GW_MwSt2 = 0;
    std::string KontoBank2;
    std::string Nachkommastellen;
    std::string SB_MwSt;
    CHOOSEFONTA TITELZUSATZ_cf, KUNEDADRESSE_cf, MEINEADRESSE_cf, VORGANGSART_cf, GESAMTWERTE_cf, FUSSTEXT_cf,
        FUSSZEILE_cf, POS_cf;
    LOGFONTA TITELZUSATZ_lf, KUNEDADRESSE_lf, MEINEADRESSE_lf, VORGANGSART_lf, GESAMTWERTE_lf, FUSSTEXT_lf,
        FUSSZEILE_lf, POS_lf;
    std::string Zahlungsweise;
    int KZE_NurbeiPDFs = 0;

    bool operator==(const EINSTELLUNGEN&) const = default;
};

extern EINSTELLUNGEN Einstellungen;

// The settings file in the data directory.
constexpr const char* OPTIONEN_DATEI = "Optionen.dat";

// Loads the record from the file. Returns 1 when the file exists and carries the mark (its first
// three bytes are Z, E, P); then the load defaults are applied (too small distances, decimals and
// payment method are replaced, a colour of 0 becomes 0xBEE6F0). Otherwise returns 0 and the
// record keeps its previous content. A file shorter than the record reads as if the rest were
// zero. A mode beginning with 'w' opens the file without reading it (and without emptying it).
int OpenEinstellungFile(const std::string& datei, const std::string& modus = "rb");

// Loads the settings at start-up. A missing file means a new installation: the German defaults
// apply in memory and the file follows at the first save (returns 1). A file that exists but
// cannot be read whole (no mark, shorter than the record, unreadable) is reported and left
// exactly as it is (returns 0): the caller must not go on, since running on the defaults would
// switch password protection off and the next save would overwrite password, company data and
// number ranges.
int EinstellungenBeimStartLaden(const std::string& datei);
extern const char* const EINSTELLUNGEN_BESCHAEDIGT;

// Writes the record into the first 13900 bytes of the file; returns 1 when written, 0 when the
// file could not be opened or written. An existing file is neither shortened nor replaced; a
// missing one is created. A record without the mark (nothing valid was loaded or saved yet) is
// first completed from EinstellungenStandard() and marked (EinstellungenVervollstaendigen), so
// that a new installation is usable at once and no unloadable file is written.
// Afterwards, whatever the result, the print fonts are completed in memory (SchriftenErgaenzen).
int SaveEinstellungFile(const std::string& datei);

// Gives every print font whose face name has 2 characters or fewer a copy of the body font with
// its own height, in a fixed order; an empty footer-line font also makes the body font bold and
// sets the positions' height. The corrections reach the file at the next save.
void SchriftenErgaenzen(EINSTELLUNGEN& e);

// The settings of a new installation: a company placeholder, German VAT rates, number ranges,
// forms, texts and Arial fonts, marked "ZEP-ATM40".
EINSTELLUNGEN EinstellungenStandard();

// Fills every field of e that is empty (text), zero (number, colour) or without a face name
// (font) from the standard settings, and sets the mark.
void EinstellungenVervollstaendigen(EINSTELLUNGEN& e);

} // namespace lumora
