// Loading and saving "Optionen.dat", the load defaults, the standard settings and the completion of
// the print fonts.
#include "settings/druckschrift.h"
#include "settings/einstellungen.h"
#include "settings/optionendatei.h"
#include "support/testumgebung.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumora {
namespace {

namespace fs = std::filesystem;

class EinstellungenDatei : public test::Umgebung {
  protected:
    // Binary mode writes the bytes without newline translation. The temporary stream closes at the
    // end of the statement, so the file is complete before the next line opens it.
    static void schreiben(const std::string& bytes, const char* datei = "Optionen.dat") {
        std::ofstream(datei, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string lesen(const char* datei = "Optionen.dat") {
        std::ifstream in(datei, std::ios::binary);
        // Reads the whole file into one string; if the file is missing, the stream fails and the
        // result is empty.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(EinstellungenDatei, NurEineDateiMitKennungWirdGeladen) {
    const struct {
        const char* kennung;
        int ergebnis;
    } faelle[] = {
        {"ZEP-ATM40", 1}, {"ZEP", 1}, {"ZEX-ATM40", 0}, {"XEP-ATM40", 0}, {"zep-ATM40", 0}, {"", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kennung);
        EINSTELLUNGEN datei = EinstellungenStandard();
        datei.id = fall.kennung;
        datei.Firma = "Aus der Datei";
        schreiben(EinstellungenKodieren(datei));
        // Emptying the record and marking Firma shows whether a load replaced it. On refusal,
        // Firma must still read "Vorher".
        Einstellungen = EINSTELLUNGEN{};
        Einstellungen.Firma = "Vorher";
        EXPECT_EQ(OpenEinstellungFile("Optionen.dat", "rb"), fall.ergebnis);
        EXPECT_EQ(Einstellungen.Firma, fall.ergebnis ? "Aus der Datei" : "Vorher");
    }
}

TEST_F(EinstellungenDatei, FehlendeDateiLaesstDenSatzUnveraendert) {
    Einstellungen.Firma = "Vorher";
    // The default mode reads. A missing file returns 0, keeps the record and is not created.
    EXPECT_EQ(OpenEinstellungFile("Optionen.dat"), 0);
    EXPECT_EQ(Einstellungen.Firma, "Vorher");
    EXPECT_FALSE(fs::exists("Optionen.dat"));
}

// Member pointers let one loop cover fields of different meaning. Each case stores a value and
// checks it after loading.
TEST_F(EinstellungenDatei, LadeVorgabenErsetzenFehlendeOderZuKleineWerte) {
    using E = EINSTELLUNGEN;
    const struct {
        std::string E::*feld;
        const char* gespeichert;
        const char* geladen;
    } faelle[] = {
        {&E::GesamtwerteStarten, "29", "240"},
        {&E::GesamtwerteStarten, "30", "30"},
        {&E::GesamtwerteStarten, "", "240"},
        {&E::FusstextHoehe, "1", "22"},
        {&E::FusstextHoehe, "2", "2"},
        {&E::AbstandObenMeinerAdresse, "9", "45"},
        {&E::AbstandObenMeinerAdresse, "10", "10"},
        {&E::AbstandLinksMeinerAdresse, "29", "150"},
        {&E::AbstandLinksMeinerAdresse, "30", "30"},
        {&E::Nachkommastellen, "1", "2"},
        {&E::Nachkommastellen, "3", "3"},
        {&E::Zahlungsweise, "EC", "Bar"},
        {&E::Zahlungsweise, "Üb", "Bar"},
        {&E::Zahlungsweise, "Rechnung", "Rechnung"},
        {&E::Zahlungsweise, "Übw", "Übw"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.gespeichert) + " -> " + fall.geladen);
        EINSTELLUNGEN datei = EinstellungenStandard();
        // Writes through the member pointer into the field this case names.
        datei.*fall.feld = fall.gespeichert;
        schreiben(EinstellungenKodieren(datei));
        ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
        EXPECT_EQ(Einstellungen.*fall.feld, fall.geladen);
    }
}

TEST_F(EinstellungenDatei, FensterfarbeNullWirdBeimLadenGesetzt) {
    EINSTELLUNGEN datei = EinstellungenStandard();
    // A stored colour of 0 loads as 0xBEE6F0, and any other value, such as 0x123456, is kept.
    datei.rgbCurrent = 0;
    schreiben(EinstellungenKodieren(datei));
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    EXPECT_EQ(Einstellungen.rgbCurrent, 0xBEE6F0u);

    datei.rgbCurrent = 0x123456;
    schreiben(EinstellungenKodieren(datei));
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    EXPECT_EQ(Einstellungen.rgbCurrent, 0x123456u);
}

TEST_F(EinstellungenDatei, SchreibmodusLiestNichtUndLeertDieDateiNicht) {
    const std::string bytes = EinstellungenKodieren(EinstellungenStandard());
    schreiben(bytes);
    Einstellungen.Firma = "Im Speicher";
    // Mode "wb" returns 1 but does not read the file into the record. It also leaves every byte of
    // the file as it was.
    EXPECT_EQ(OpenEinstellungFile("Optionen.dat", "wb"), 1);
    EXPECT_EQ(Einstellungen.Firma, "Im Speicher");
    EXPECT_EQ(lesen(), bytes);
}

TEST_F(EinstellungenDatei, GekuerzteDateiMitKennungLaedtIhrenAnfang) {
    EINSTELLUNGEN datei = EinstellungenStandard();
    datei.Firma = "Kurz GmbH";
    // Only the first 1000 bytes are written. Firma lies inside them and loads, while RE_Prefix
    // lies past the cut and stays empty.
    schreiben(EinstellungenKodieren(datei).substr(0, 1000));
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    EXPECT_EQ(Einstellungen.Firma, "Kurz GmbH");
    EXPECT_EQ(Einstellungen.RE_Prefix, "");
    // GesamtwerteStarten lies past the cut too; its empty value becomes the load default "240".
    EXPECT_EQ(Einstellungen.GesamtwerteStarten, "240");
}

TEST_F(EinstellungenDatei, GespeicherteDateiLaedtMitAllenFeldern) {
    Einstellungen = EinstellungenStandard();
    // A file of exactly OPTIONEN_GROESSE zero bytes exists before saving, so the save writes into
    // an existing file of record size.
    schreiben(std::string(OPTIONEN_GROESSE, '\0'));
    Einstellungen.Firma = "Haut & Seele Kosmetik";
    Einstellungen.RE_Aktuell = "41";
    // An old stored password form holds bytes Windows-1252 leaves undefined ('u' + 12).
    Einstellungen.Kennwort = "\x5D\u0081\x62\x0C";
    Einstellungen.KZ_Ausrichtung = KZ_RECHTS;
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    // The copy is taken after saving, because saving can change fonts in memory.
    const EINSTELLUNGEN gespeichert = Einstellungen;

    const std::string bytes = lesen();
    EXPECT_EQ(bytes.size(), OPTIONEN_GROESSE);
    Einstellungen = EINSTELLUNGEN{};
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    // The whole record survives the round trip, including the password bytes and the header
    // alignment.
    EXPECT_EQ(Einstellungen, gespeichert);

    // Saving what was loaded writes the same bytes again.
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    EXPECT_EQ(lesen(), bytes);
}

TEST_F(EinstellungenDatei, SpeichernUeberschreibtNurDenSatz) {
    const std::string anhang = "danach";
    // Trailing bytes after the record must survive, so saving overwrites in place and does not
    // truncate the file.
    schreiben(std::string(OPTIONEN_GROESSE, 'x') + anhang);
    Einstellungen = EinstellungenStandard();
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    const std::string bytes = lesen();
    EXPECT_EQ(bytes.size(), OPTIONEN_GROESSE + anhang.size());
    EXPECT_EQ(bytes.substr(0, OPTIONEN_GROESSE), EinstellungenKodieren(Einstellungen));
    EXPECT_EQ(bytes.substr(OPTIONEN_GROESSE), anhang);
}

TEST_F(EinstellungenDatei, FehlendeDateiEntstehtBeimErstenSpeichernMitStandardwerten) {
    // As after a first start: an empty record with the start-up colour, and fields that other
    // modules changed in memory since.
    Einstellungen.rgbCurrent = 0xBEE6F0;
    Einstellungen.RE_Aktuell = "3";
    Einstellungen.SaveAsOrdner = "/sicherung/";
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    ASSERT_TRUE(fs::exists("Optionen.dat"));
    // A newly created file is exactly one record long.
    EXPECT_EQ(fs::file_size("Optionen.dat"), OPTIONEN_GROESSE);

    EINSTELLUNGEN erwartet = EinstellungenStandard();
    erwartet.RE_Aktuell = "3";
    erwartet.SaveAsOrdner = "/sicherung/";
    // After this save the record in memory equals the standard settings, except for the two fields
    // set above.
    EXPECT_EQ(Einstellungen, erwartet);

    Einstellungen = EINSTELLUNGEN{};
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    EXPECT_EQ(Einstellungen, erwartet);
    // The reloaded file carries the standard id, and its VAT rates are stored with a decimal
    // point.
    EXPECT_EQ(Einstellungen.id, "ZEP-ATM40");
    EXPECT_EQ(Einstellungen.MwSt1, "19.00");
    EXPECT_EQ(Einstellungen.MwSt2, "7.00");
    EXPECT_EQ(Einstellungen.MwSt3, "0.00");
}

TEST_F(EinstellungenDatei, UnbrauchbareDateiWirdBeimSpeichernWiederLadbar) {
    // The start refuses such a file (EinstellungenBeimStartLaden); saving into it on its own, as
    // the function allows, must still write a record that loads next time.
    schreiben(std::string(OPTIONEN_GROESSE, 'x'));
    // A file of 'x' bytes has no valid id, so loading returns 0.
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 0);
    Einstellungen.rgbCurrent = 0xBEE6F0;
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    Einstellungen = EINSTELLUNGEN{};
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    // The saved record equals the standard settings, so nothing of the unusable file reaches it.
    EXPECT_EQ(Einstellungen, EinstellungenStandard());
}

TEST_F(EinstellungenDatei, NichtBeschreibbareDateiMeldetFehlschlag) {
    // A directory at the file's path makes the save fail with 0 and leaves the directory in place.
    fs::create_directory("Optionen.dat");
    Einstellungen = EinstellungenStandard();
    EXPECT_EQ(SaveEinstellungFile("Optionen.dat"), 0);
    EXPECT_TRUE(fs::is_directory("Optionen.dat"));
}

TEST(StandardEinstellungen, SindDeutschUndVollstaendig) {
    const EINSTELLUNGEN e = EinstellungenStandard();
    EXPECT_EQ(e.id, "ZEP-ATM40");
    EXPECT_EQ(e.RE_Formular, "Rechnungsformular1_1");
    EXPECT_EQ(e.MA_Formular, "Mahnungsformular1_1");
    EXPECT_EQ(e.BR_Formular, "Gutscheinformular1_1");
    EXPECT_EQ(e.BDY_lf.lfFaceName, "Arial");
    // The invoice and offer prefixes must differ in the standard settings.
    EXPECT_NE(e.RE_Prefix, e.AN_Prefix);
    // Every text and font is filled, so nothing needs completing and no text is cut in the file.
    for (const auto& f : OptionenFelder()) {
        // Each OptionenFelder entry holds a variant of member pointers. get_if picks the string
        // fields here and the font fields below, and entries of other kinds are skipped.
        if (auto m = std::get_if<std::string EINSTELLUNGEN::*>(&f.feld)) {
            // Only these seven text fields may be empty in the standard settings.
            const bool leerErlaubt = std::string_view(f.name) == "Fax" || std::string_view(f.name) == "UID" ||
                                     std::string_view(f.name) == "StNr" || std::string_view(f.name) == "AW" ||
                                     std::string_view(f.name) == "Firmenlogo" ||
                                     std::string_view(f.name) == "SaveAsOrdner" ||
                                     std::string_view(f.name) == "Kennwort";
            if (!leerErlaubt) {
                EXPECT_FALSE((e.*(*m)).empty()) << f.name;
            }
        }
        if (auto m = std::get_if<LOGFONTA EINSTELLUNGEN::*>(&f.feld)) {
            EXPECT_EQ((e.*(*m)).lfFaceName, "Arial") << f.name;
        }
    }
    EINSTELLUNGEN ergaenzt = e;
    SchriftenErgaenzen(ergaenzt);
    // Completing the standard settings changes nothing, since every font face is filled.
    EXPECT_EQ(ergaenzt, e);
}

TEST(SchriftenErgaenzen, LeereSchriftenBekommenDieTextschriftInFesterReihenfolge) {
    EINSTELLUNGEN e = EinstellungenStandard();
    // Gives the body font values that differ from the standard ones, so each copy can be traced to
    // the body font.
    e.BDY_lf.lfHeight = -20;
    e.BDY_lf.lfWeight = 400;
    e.BDY_lf.lfFaceName = "Liberation Sans";
    e.BDY_cf.rgbColors = 0x112233;
    e.FUSSTEXT_lf.lfFaceName = "";
    // Only the footer text font is emptied, including its CHOOSEFONTA.
    e.FUSSTEXT_cf = CHOOSEFONTA{};
    const EINSTELLUNGEN vorher = e;

    SchriftenErgaenzen(e);
    LOGFONTA erwartet = vorher.BDY_lf;
    erwartet.lfHeight = -14;
    // The empty font becomes a copy of BDY_lf with height -14, and its colour data becomes a copy
    // of BDY_cf.
    EXPECT_EQ(e.FUSSTEXT_lf, erwartet);
    EXPECT_EQ(e.FUSSTEXT_cf, vorher.BDY_cf);
    // Fonts with a face keep it; completion only touches empty fonts.
    EXPECT_EQ(e.BDY_lf, vorher.BDY_lf);
    EXPECT_EQ(e.POS_lf, vorher.POS_lf);
    EXPECT_EQ(e.TITELZUSATZ_lf, vorher.TITELZUSATZ_lf);

    // All empty: each gets its own height; the footer-line case comes last and only then makes
    // the body font bold, so the fonts copied before keep the body's weight.
    EINSTELLUNGEN leer = vorher;
    for (auto lf :
         {&EINSTELLUNGEN::TITELZUSATZ_lf, &EINSTELLUNGEN::KUNEDADRESSE_lf, &EINSTELLUNGEN::MEINEADRESSE_lf,
          &EINSTELLUNGEN::VORGANGSART_lf, &EINSTELLUNGEN::GESAMTWERTE_lf, &EINSTELLUNGEN::FUSSTEXT_lf,
          &EINSTELLUNGEN::FUSSZEILE_lf})
        (leer.*lf).lfFaceName = "Ab"; // two characters count as none
    SchriftenErgaenzen(leer);
    const struct {
        LOGFONTA EINSTELLUNGEN::*lf;
        int hoehe;
        int gewicht;
    } faelle[] = {
        {&EINSTELLUNGEN::TITELZUSATZ_lf, -28, 400},  {&EINSTELLUNGEN::KUNEDADRESSE_lf, -16, 400},
        {&EINSTELLUNGEN::MEINEADRESSE_lf, -16, 400}, {&EINSTELLUNGEN::VORGANGSART_lf, -26, 700},
        {&EINSTELLUNGEN::GESAMTWERTE_lf, -16, 700},  {&EINSTELLUNGEN::FUSSTEXT_lf, -14, 400},
        {&EINSTELLUNGEN::FUSSZEILE_lf, -14, 400},
    };
    // Every completed font takes the body's face. Its height comes from the table, and its weight
    // is either its own 700 (VORGANGSART, GESAMTWERTE) or the body's 400 from before it turned
    // bold.
    for (const auto& fall : faelle) {
        EXPECT_EQ((leer.*fall.lf).lfFaceName, "Liberation Sans");
        EXPECT_EQ((leer.*fall.lf).lfHeight, fall.hoehe);
        EXPECT_EQ((leer.*fall.lf).lfWeight, fall.gewicht);
    }
    // The body font ends up bold after the footer-line case has run.
    EXPECT_EQ(leer.BDY_lf.lfWeight, 700);
    EXPECT_EQ(leer.POS_lf.lfHeight, -14);
    // POS_lf was not emptied and keeps its face.
    EXPECT_EQ(leer.POS_lf.lfFaceName, vorher.POS_lf.lfFaceName);
    EXPECT_EQ(leer.FUSSZEILE_cf, vorher.BDY_cf);
}

TEST_F(EinstellungenDatei, NachDemSpeichernSindLeereSchriftenImSpeicherErgaenzt) {
    Einstellungen = EinstellungenStandard();
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    Einstellungen.FUSSTEXT_lf.lfFaceName = "";
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    // After the second save, the emptied footer text font in memory is the body font with height
    // -14, as SchriftenErgaenzen produces.
    LOGFONTA erwartet = Einstellungen.BDY_lf;
    erwartet.lfHeight = -14;
    EXPECT_EQ(Einstellungen.FUSSTEXT_lf, erwartet);
    // The file still has the empty face; the completion reaches it with the next save.
    EXPECT_EQ(EinstellungenDekodieren(lesen()).FUSSTEXT_lf.lfFaceName, "");
}

TEST(DruckSchrift, PunktUndHoeheEntsprechenSich) {
    const struct {
        double punkte;
        int hoehe;
    } faelle[] = {{8, -14}, {9, -16}, {10, -18}, {12, -21}, {14, -25}, {22, -39}};
    for (const auto& fall : faelle) {
        // Conversion must round-trip exactly in both directions: 8 pt is -14, 12 pt is -21 and 22
        // pt is -39.
        EXPECT_EQ(SchriftHoeheAusPunkt(fall.punkte), fall.hoehe) << fall.punkte;
        EXPECT_DOUBLE_EQ(PunktAusSchriftHoehe(fall.hoehe), fall.punkte) << fall.hoehe;
    }
}

TEST(DruckSchrift, GewaehlteSchriftKommtAusDemPaarZurueck) {
    // By the checks below, the flags are bold, italic, underlined and struck out in that order;
    // here underline is the only one off.
    SchriftWahl w{"Liberation Serif", 11.5, true, true, false, true, 0x00336699};
    LOGFONTA lf;
    CHOOSEFONTA cf;
    SchriftSetzen(&lf, cf, w);
    EXPECT_EQ(lf.lfWeight, 700);
    // 11.5 pt is stored in tenths as 115, and bold sets weight 700.
    EXPECT_EQ(cf.iPointSize, 115);
    EXPECT_EQ(cf.rgbColors, 0x00336699u);
    // SchriftWahlAus takes a font pointer, the CHOOSEFONTA and a separate font; the header case
    // below passes a null pointer with the body font.
    const SchriftWahl zurueck = SchriftWahlAus(&lf, cf, LOGFONTA{});
    EXPECT_EQ(zurueck.name, w.name);
    EXPECT_DOUBLE_EQ(zurueck.punkte, 11.5);
    EXPECT_TRUE(zurueck.fett && zurueck.kursiv && zurueck.durchgestrichen && !zurueck.unterstrichen);
    EXPECT_EQ(zurueck.farbe, w.farbe);
    // The text uses the decimal comma and names only the flags that are set.
    EXPECT_EQ(SchriftText(zurueck), "Liberation Serif, 11,5 pt, fett, kursiv, durchgestrichen");
}

TEST(DruckSchrift, KopfzeileNimmtDieSchriftartDerTextschrift) {
    EINSTELLUNGEN e = EinstellungenStandard();
    e.BDY_lf.lfFaceName = "Liberation Sans";
    SchriftWahl kopf{"Egal", 20, true, false, false, false, 0x000000FF};
    // A null font pointer makes SchriftSetzen fill only KZ_cf, so the face "Egal" is never stored.
    SchriftSetzen(nullptr, e.KZ_cf, kopf);
    // The header font takes its face from the body font, and its height and weight from KZ_cf.
    const LOGFONTA lf = KopfzeileSchrift(e);
    EXPECT_EQ(lf.lfFaceName, "Liberation Sans");
    EXPECT_EQ(lf.lfHeight, SchriftHoeheAusPunkt(20));
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(SchriftWahlAus(nullptr, e.KZ_cf, e.BDY_lf).farbe, 0x000000FFu);

    e.KZ_cf = CHOOSEFONTA{};
    // With an empty KZ_cf, the header font is the body font unchanged.
    EXPECT_EQ(KopfzeileSchrift(e), e.BDY_lf);
}

} // namespace
} // namespace lumora
