/*
 * Holds the global settings record and moves it between memory and the settings file: loading
 * refuses files without the "ZEP" mark and fills missing distances and defaults, saving writes the
 * encoded record over the start of the file. EinstellungenStandard builds the factory record,
 * EinstellungenVervollstaendigen fills every unset field of a record from it, and
 * SchriftenErgaenzen gives print fonts without a face the body font. At start
 * EinstellungenBeimStartLaden either completes the record for a missing file or loads a file of at
 * least OPTIONEN_GROESSE bytes, and reports anything else as damaged.
 */
#include "settings/einstellungen.h"

#include "settings/druckschrift.h"
#include "settings/optionendatei.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <variant>

namespace lumora {

// The one record all parts read and write; loading replaces it only from a marked file.
EINSTELLUNGEN Einstellungen;

namespace {

// Deleter for Datei, so every return path closes the file.
struct DateiSchliessen {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Datei = std::unique_ptr<std::FILE, DateiSchliessen>;

// Resets a text whose number is below the minimum, e.g. FusstextHoehe "1" with minimum 2 becomes
// "22".
void mindestens(std::string& feld, int minimum, const char* ersatz) {
    if (AtoI(feld) < minimum)
        feld = ersatz;
}

// Distances, decimals and the payment method that older or damaged files lack.
void ladeVorgabenAnwenden(EINSTELLUNGEN& e) {
    mindestens(e.GesamtwerteStarten, 30, "240");
    mindestens(e.FusstextHoehe, 2, "22");
    mindestens(e.AbstandObenMeinerAdresse, 10, "45");
    mindestens(e.AbstandLinksMeinerAdresse, 30, "150");
    mindestens(e.Nachkommastellen, 2, "2");
    // Counted in UTF-8 characters, so any payment method shorter than three characters falls back
    // to "Bar".
    if (Utf8Laenge(e.Zahlungsweise) < 3)
        e.Zahlungsweise = "Bar";
    // A colour of 0 counts as unset and gets the same value as the factory record.
    if (e.rgbCurrent == 0)
        e.rgbCurrent = 0xBEE6F0;
}

// A face name of more than two characters counts as set and is kept; otherwise the whole pair is
// copied from the body font and only its height replaced, so BDY_lf must already hold a font.
void ergaenzen(EINSTELLUNGEN& e, LOGFONTA& lf, CHOOSEFONTA& cf, int hoehe) {
    if (lf.lfFaceName.size() > 2)
        return;
    lf = e.BDY_lf;
    cf = e.BDY_cf;
    lf.lfHeight = hoehe;
}

// Arial pair as the factory settings use it; underline and strike-out stay off.
void schrift(LOGFONTA& lf, CHOOSEFONTA& cf, double punkte, bool fett, std::uint32_t farbe = 0) {
    SchriftWahl w;
    w.name = "Arial";
    w.punkte = punkte;
    w.fett = fett;
    w.farbe = farbe;
    SchriftSetzen(&lf, cf, w);
}

// Overload set for std::visit: one lambda per member-pointer type of the field list.
template <class... F> struct Besucher : F... { using F::operator()...; };
template <class... F> Besucher(F...) -> Besucher<F...>;

} // namespace

int OpenEinstellungFile(const std::string& datei, const std::string& modus) {
    Datei f(std::fopen(datei.c_str(), "rb"));
    if (!f)
        return 0;
    // A mode starting with 'w' only checks that the file opens and applies the load defaults to
    // the record already in memory.
    if (modus.empty() || modus[0] != 'w') {
        std::string bytes(OPTIONEN_GROESSE, '\0');
        // At most OPTIONEN_GROESSE bytes are read; the string is cut to what fread returned.
        bytes.resize(std::fread(bytes.data(), 1, OPTIONEN_GROESSE, f.get()));
        // The record is only replaced by a marked file, so a foreign file leaves it as it was.
        if (bytes.size() < 3 || bytes.compare(0, 3, "ZEP") != 0)
            return 0;
        Einstellungen = EinstellungenDekodieren(bytes);
    }
    // Runs after every successful open, so a record from an old file gets its minimum distances,
    // decimals and payment method.
    ladeVorgabenAnwenden(Einstellungen);
    return 1;
}

const char* const EINSTELLUNGEN_BESCHAEDIGT =
    "Die Einstellungsdatei %s ist beschädigt oder unvollständig und kann nicht gelesen werden.\n"
    "Damit Kennwort, Firmendaten und Nummernkreise nicht verloren gehen, wird das Programm beendet; die Datei "
    "bleibt unverändert.\n\nBitte spielen Sie die Datei aus einer Sicherung zurück. Wer mit den "
    "Werkseinstellungen neu beginnen will, benennt die Datei um oder löscht sie (dann ist der Kennwortschutz "
    "ausgeschaltet, bis er in den Einstellungen wieder aktiviert wird).";

int EinstellungenBeimStartLaden(const std::string& datei) {
    std::error_code ec;
    const bool da = std::filesystem::exists(datei, ec);
    // Only a file known to be missing starts from the completed factory record; an existence check
    // that fails falls through to the size check.
    if (!ec && !da) {
        EinstellungenVervollstaendigen(Einstellungen);
        return 1;
    }
    const auto groesse = std::filesystem::is_regular_file(datei, ec) ? std::filesystem::file_size(datei, ec) : 0;
    // A file shorter than the record, a directory or an unmarked file all end in the message and
    // 0.
    if (!ec && groesse >= OPTIONEN_GROESSE && OpenEinstellungFile(datei) == 1)
        return 1;
    ZEPMBox(Format(EINSTELLUNGEN_BESCHAEDIGT, datei.c_str()), MB_FEHLER);
    return 0;
}

int SaveEinstellungFile(const std::string& datei) {
    // A record without the mark was never loaded from a valid file nor saved by the settings
    // window; written as it is, it would be refused at the next start.
    if (Einstellungen.id.compare(0, 3, "ZEP") != 0)
        EinstellungenVervollstaendigen(Einstellungen);
    int ergebnis = 0;
    std::error_code ec;
    // Only a missing file is created; of an existing one just the record's bytes are replaced.
    const bool neu = !std::filesystem::exists(datei, ec) && !ec;
    // rb+ writes from the first byte without truncating, so bytes after the record stay in the
    // file.
    Datei f(std::fopen(datei.c_str(), neu ? "wb" : "rb+"));
    if (f) {
        const std::string bytes = EinstellungenKodieren(Einstellungen);
        // 1 only when every byte was written and the flush succeeded; the file closes when f
        // leaves scope.
        ergebnis =
            std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() && std::fflush(f.get()) == 0;
    }
    // The fonts are filled after the bytes are written, so the file keeps the record as it was and
    // only memory gets the body-font copies.
    SchriftenErgaenzen(Einstellungen);
    return ergebnis;
}

void SchriftenErgaenzen(EINSTELLUNGEN& e) {
    ergaenzen(e, e.TITELZUSATZ_lf, e.TITELZUSATZ_cf, -28);
    ergaenzen(e, e.KUNEDADRESSE_lf, e.KUNEDADRESSE_cf, -16);
    ergaenzen(e, e.MEINEADRESSE_lf, e.MEINEADRESSE_cf, -16);
    // Checked before ergaenzen, which fills the face, so the bold weight is set only for a font
    // that was just copied.
    if (e.VORGANGSART_lf.lfFaceName.size() <= 2) {
        ergaenzen(e, e.VORGANGSART_lf, e.VORGANGSART_cf, -26);
        e.VORGANGSART_lf.lfWeight = 700;
    }
    if (e.GESAMTWERTE_lf.lfFaceName.size() <= 2) {
        ergaenzen(e, e.GESAMTWERTE_lf, e.GESAMTWERTE_cf, -16);
        e.GESAMTWERTE_lf.lfWeight = 700;
    }
    ergaenzen(e, e.FUSSTEXT_lf, e.FUSSTEXT_cf, -14);
    // An empty footer font also makes the body weight bold and sets the position height to -14.
    if (e.FUSSZEILE_lf.lfFaceName.size() <= 2) {
        ergaenzen(e, e.FUSSZEILE_lf, e.FUSSZEILE_cf, -14);
        e.BDY_lf.lfWeight = 700;
        e.POS_lf.lfHeight = -14;
    }
}

EINSTELLUNGEN EinstellungenStandard() {
    EINSTELLUNGEN e;
    e.id = EINSTELLUNGEN_KENNUNG;

    e.Firma = "Mein Kosmetikstudio";
    e.Zusatz = "Kosmetik, Pflege und Wellness";
    e.Strasse = "Musterstraße 1";
    e.PLZ = "12345";
    e.Ort = "Musterstadt";
    e.Tel = "01234 567890";
    e.Email = "info@mein-kosmetikstudio.de";
    e.Web = "www.mein-kosmetikstudio.de";
    e.Inhaber = "Vorname Nachname";
    e.Waehrung = "EUR";
    e.MwSt1 = "19.00";
    e.MwSt2 = "7.00";
    e.MwSt3 = "0.00";
    e.KontoKasse = "1000";
    e.KontoBank = "1200";
    e.KontoBank2 = "1210";
    e.Mahntage1 = "14";
    e.Mahntage2 = "28";
    e.Mahntage3 = "42";
    e.Mahngebueren1 = "0.00";
    e.Mahngebueren2 = "5.00";
    e.Mahngebueren3 = "10.00";
    e.Verzinsen_pro = "5.00";
    e.Verzisen_ab_Mahnstufe = "3";
    e.Zahlungsweise = "Bar";
    e.Nachkommastellen = "2";
    e.Tooltips = 1;

    // Member pointers let one loop give all eight document ranges the same range "00000" and
    // counter "0"; only the prefix differs, e.g. "RE" for RE_Prefix.
    const struct {
        std::string EINSTELLUNGEN::*prefix;
        std::string EINSTELLUNGEN::*kreis;
        std::string EINSTELLUNGEN::*aktuell;
        const char* kuerzel;
    } kreise[] = {
        {&EINSTELLUNGEN::RE_Prefix, &EINSTELLUNGEN::RE_Nummernkreis, &EINSTELLUNGEN::RE_Aktuell, "RE"},
        {&EINSTELLUNGEN::AN_Prefix, &EINSTELLUNGEN::AN_Nummernkreis, &EINSTELLUNGEN::AN_Aktuell, "AN"},
        {&EINSTELLUNGEN::GU_Prefix, &EINSTELLUNGEN::GU_Nummernkreis, &EINSTELLUNGEN::GU_Aktuell, "GU"},
        {&EINSTELLUNGEN::AB_Prefix, &EINSTELLUNGEN::AB_Nummernkreis, &EINSTELLUNGEN::AB_Aktuell, "AB"},
        {&EINSTELLUNGEN::LI_Prefix, &EINSTELLUNGEN::LI_Nummernkreis, &EINSTELLUNGEN::LI_Aktuell, "LI"},
        {&EINSTELLUNGEN::BE_Prefix, &EINSTELLUNGEN::BE_Nummernkreis, &EINSTELLUNGEN::BE_Aktuell, "BE"},
        {&EINSTELLUNGEN::MA_Prefix, &EINSTELLUNGEN::MA_Nummernkreis, &EINSTELLUNGEN::MA_Aktuell, "MA"},
        {&EINSTELLUNGEN::BR_Prefix, &EINSTELLUNGEN::BR_Nummernkreis, &EINSTELLUNGEN::BR_Aktuell, "BR"},
    };
    for (const auto& k : kreise) {
        e.*k.prefix = k.kuerzel;
        e.*k.kreis = "00000";
        e.*k.aktuell = "0";
    }
    // Customers, prospects and suppliers in separate ranges, as accounting expects them.
    e.Kunde_Nummernkreis = "00000";
    e.Kunde_Aktuell = "10000";
    e.Interesent_Nummernkreis = "00000";
    e.Interesent_Aktuell = "50000";
    e.Lieferant_Nummernkreis = "00000";
    e.Lieferant_Aktuell = "70000";
    e.BelegNr = "0000";

    e.Fusszeilentext1 = "Mein Kosmetikstudio · Musterstraße 1 · 12345 Musterstadt · Tel. 01234 567890";
    e.Fusszeilentext2 = "Bankverbindung: Musterbank · IBAN DE00 0000 0000 0000 0000 00 · BIC XXXXDEXXXXX";
    e.Fusszeilentext3 = "Steuernummer 000/000/00000 · Inhaberin: Vorname Nachname";

    e.RE_Formular = e.AN_Formular = e.GU_Formular = e.AB_Formular = e.LI_Formular = e.BE_Formular =
        "Rechnungsformular1_1";
    e.MA_Formular = "Mahnungsformular1_1";
    e.BR_Formular = "Gutscheinformular1_1";
    e.KL_Formular = "Kundenliste1_1";
    e.LL_Formular = "Artikelliste1_1";
    e.IL_Formular = "Rechnungsliste1_1";

    e.RE_Text_Bar = "Betrag dankend in bar erhalten.\nVielen Dank für Ihren Besuch, wir freuen uns auf Sie!";
    e.RE_Text_ARE = "Bitte überweisen Sie den Rechnungsbetrag ohne Abzug bis zum {R_DATUM+14} auf unser "
                    "Konto.\nVielen Dank für Ihren Besuch, wir freuen uns auf Sie!";
    e.AN_Text = "Gerne erwarten wir Ihren Auftrag. Dieses Angebot ist gültig bis zum {R_DATUM+30}.";
    e.GU_Text = "Den Betrag dieser Gutschrift verrechnen wir mit Ihrem nächsten Einkauf oder überweisen "
                "ihn auf Ihr Konto.";
    e.AB_Text = "Vielen Dank für Ihren Auftrag, den wir hiermit wie oben aufgeführt bestätigen.";
    e.WA_Text = "Vielen Dank für Ihren Auftrag. Die Leistungen werden wie vereinbart ausgeführt.";
    e.LI_Text = "Die Ware bleibt bis zur vollständigen Bezahlung unser Eigentum.";
    e.BE_Text = "Bitte liefern Sie die oben aufgeführten Artikel an unsere Anschrift und bestätigen Sie "
                "uns den Liefertermin.";
    e.MA1_Text = "Sicher ist es Ihrer Aufmerksamkeit entgangen, dass die folgende Rechnung noch offen ist. "
                 "Bitte überweisen Sie den Betrag bis zum {R_DATUM+10}.\nSollten Sie inzwischen bezahlt "
                 "haben, betrachten Sie dieses Schreiben bitte als gegenstandslos.";
    e.MA2_Text = "Leider konnten wir trotz unserer Zahlungserinnerung noch keinen Zahlungseingang "
                 "feststellen. Bitte überweisen Sie den offenen Betrag zuzüglich der Mahngebühr bis "
                 "spätestens {R_DATUM+7}.";
    e.MA3_Text = "Trotz mehrfacher Aufforderung ist die folgende Rechnung noch immer nicht bezahlt. Bitte "
                 "überweisen Sie den Gesamtbetrag bis zum {R_DATUM+7}. Nach Ablauf dieser Frist müssen "
                 "wir die Forderung ohne weitere Ankündigung gerichtlich geltend machen.";
    e.BR_Text = "Dieser Gutschein kann für alle Behandlungen und Produkte unseres Studios eingelöst "
                "werden. Eine Barauszahlung ist nicht möglich.";

    // Surcharges in percent on the purchase price: group 1 doubles it for VK 1.
    e.KG1_VK1 = "100.00", e.KG1_VK2 = "80.00", e.KG1_VK3 = "60.00";
    e.KG2_VK1 = "80.00", e.KG2_VK2 = "60.00", e.KG2_VK3 = "40.00";
    e.KG3_VK1 = "50.00", e.KG3_VK2 = "40.00", e.KG3_VK3 = "30.00";
    e.KG4_VK1 = "30.00", e.KG4_VK2 = "20.00", e.KG4_VK3 = "10.00";

    e.Kopfzeiledrucken = 1;
    e.KZ_Ausrichtung = KZ_ZENTRIERT;
    e.Logodrucken = 0;
    e.LOGO_Ausrichtung = LOGO_LINKS;
    e.Fusszeiledrucken = 1;
    e.FZ_Ausrichtung = FZ_ZENTRIERT;
    e.Firmenadressedrucken = 1;
    e.AdresszeileDrucken = 1;
    e.AdresszeileUnterstreichen = 1;
    e.RechteckDaten = 1;
    e.RechteckGesamtwerte = 1;
    e.RechteckPositionstitel = 1;
    e.HintergrundfarbePosition = 1;
    e.KZ_Nur1Seite = 1;

    // Millimetres on the A4 page; the position columns add up to the 190 mm of the printed width.
    e.LAbstandvonRand = "10";
    e.AbstandvonRand = "95";
    e.LAbstandAdresse = "15";
    e.AbstandAdresse = "45";
    e.AbstandObenMeinerAdresse = "45";
    e.AbstandLinksMeinerAdresse = "150";
    e.GesamtwerteStarten = "240";
    e.FusstextHoehe = "22";
    e.PosList2SeiteStarten = "40";
    e.SB_Pos = "10";
    e.SB_Artikelnr = "25";
    e.SB_Bezeichnung = "72";
    e.SB_Menge = "20";
    e.SB_EPreis = "20";
    e.SB_Rabatt = "12";
    e.SB_Gesamt = "20";
    // Sum: 10 + 25 + 72 + 20 + 20 + 12 + 20 + 11 = 190.
    e.SB_MwSt = "11";

    e.D_Nummer = "Nummer";
    e.D_Datum = "Datum";
    e.D_KundenNr = "Kunden-Nr.";
    e.D_Auftrag = "Tag der Leistung";
    e.D_Kennzeichen = "Kennzeichen";
    e.D_Km_Stand = "Stand";
    e.D_Fahrzeug = "Bezeichnung";
    e.D_Zu_2 = "Zusatz 2";
    e.D_Zu_3 = "Zusatz 3";
    e.D_FG_Nummer = "Seriennummer";
    e.D_EZ = "Erstbehandlung";
    e.D_Hubraum = "Hauttyp";
    e.D_Leistung = "Leistung";
    e.D_HU = "Nächster Termin";
    e.D_AU = "Letzter Termin";
    e.D_Mitarbeiter = "Ihre Beraterin";
    e.D_Monteur = "Behandelt von";

    // BDY is the pair ergaenzen copies into any print font left without a face.
    schrift(e.BDY_lf, e.BDY_cf, 9, false);
    // The header keeps only a dialog record; KopfzeileSchrift takes its face from BDY_lf.
    e.KZ_cf = SchriftDialogAus({"Arial", 22, true, false, false, false, 0x00503C28});
    schrift(e.TITELZUSATZ_lf, e.TITELZUSATZ_cf, 12, false, 0x00503C28);
    schrift(e.KUNEDADRESSE_lf, e.KUNEDADRESSE_cf, 10, false);
    schrift(e.MEINEADRESSE_lf, e.MEINEADRESSE_cf, 8, false);
    schrift(e.VORGANGSART_lf, e.VORGANGSART_cf, 14, true);
    schrift(e.GESAMTWERTE_lf, e.GESAMTWERTE_cf, 9, true);
    schrift(e.FUSSTEXT_lf, e.FUSSTEXT_cf, 9, false);
    schrift(e.FUSSZEILE_lf, e.FUSSZEILE_cf, 7, false, 0x00505050);
    schrift(e.POS_lf, e.POS_cf, 9, false);

    e.rgbCurrent = 0xBEE6F0;
    return e;
}

void EinstellungenVervollstaendigen(EINSTELLUNGEN& e) {
    const EINSTELLUNGEN standard = EinstellungenStandard();
    using E = EINSTELLUNGEN;
    // Each entry of OptionenFelder names one member by pointer; a text counts as unset when empty,
    // a number or colour when 0, a description when it has no face and a dialog record when it
    // equals a default one. A deliberate 0 therefore takes the factory value too, e.g.
    // Kopfzeiledrucken 0 becomes 1.
    for (const auto& f : OptionenFelder()) {
        std::visit(Besucher{
                       [&](std::string E::*m) {
                           if ((e.*m).empty())
                               e.*m = standard.*m;
                       },
                       [&](int E::*m) {
                           if (e.*m == 0)
                               e.*m = standard.*m;
                       },
                       [&](std::uint32_t E::*m) {
                           if (e.*m == 0)
                               e.*m = standard.*m;
                       },
                       [&](LOGFONTA E::*m) {
                           if ((e.*m).lfFaceName.empty())
                               e.*m = standard.*m;
                       },
                       [&](CHOOSEFONTA E::*m) {
                           if (e.*m == CHOOSEFONTA{})
                               e.*m = standard.*m;
                       },
                   },
                   f.feld);
    }
    // Set last and unconditionally, so every record passed through here carries the id whatever it
    // held before.
    e.id = EINSTELLUNGEN_KENNUNG;
}

} // namespace lumora
