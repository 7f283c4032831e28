/*
 * Paints dunning letters and vouchers. MahnungsDruckBeginnen and GutscheinDruckBeginnen read the
 * record, start the job with its address and title, and store the record id in drucken. The
 * routines registered by MahnungsDruckAnmelden read the record again by that id and pick a variant
 * by the form setting: the letter with or without the invoice row, or voucher layout 1 or 2. A
 * letter is painted in order, because kopfZeileMA sets drucken.Kundennummer before mahnungsDaten
 * prints it: letterhead and recipient, data rows and text, then footers.
 */
#include "printing/mahndruck.h"

#include "base/kodierung.h"
#include "base/textformen.h"
#include "customers/kunde.h"
#include "printing/drucken.h"
#include "printing/vorgangsdruck.h"
#include "receivables/gutschein.h"
#include "receivables/mahnung.h"
#include "settings/einstellungen.h"

#include <optional>

namespace lumora {

// The picture under the voucher, chosen by layout 1 or 2.
const char* const GUTSCHEIN_BILD1 = "gutschein1.bmp";
const char* const GUTSCHEIN_BILD2 = "gutschein2.bmp";

namespace {


Schrift bdy() { return SchriftAus(Einstellungen.BDY_lf, Einstellungen.BDY_cf); }
Schrift fett(Schrift s) {
    s.gewicht = 700;
    return s;
}
Schrift groesse(Schrift s, int hoehe) {
    s.hoehe = hoehe;
    return s;
}

// The height is measured in the font set at the time of the call, so it follows the address font
// set just before.
int zeilenHoehe(Canvas& c) { return c.TextMessen({0, 0, 2000, 0}, "Bezeichnung", TEXT_EINZEILIG).Hoehe(); }

// Keeps the last word after the final blank; a name without a blank is kept whole.
std::string mitarbeiterName(const std::string& name) {
    const auto blank = name.rfind(' ');
    return blank == std::string::npos ? name : name.substr(blank + 1);
}

// "Firma" wins over any form of address; otherwise only the spellings listed below mark a person.
bool person(const std::string& anrede) {
    if (Enthaelt(anrede, "Firma") || Enthaelt(anrede, "FIRMA"))
        return false;
    for (const char* p : {"Herr", "Frau", "Fräulein", "HERR", "FRAU", "FRÄULEIN"})
        if (Enthaelt(anrede, p))
            return true;
    return false;
}

// The letterhead with the recipient from the address record.
void kopfZeileMA(Canvas& c, int id_k) {
    Briefkopf(c, true);
    const auto kunde = KundeLesen(id_k);
    // This number is printed in the data row later; it is empty when the address is missing.
    drucken.Kundennummer = kunde ? kunde->Nummer : std::string();
    c.SchriftSetzen(SchriftAus(Einstellungen.KUNEDADRESSE_lf, Einstellungen.KUNEDADRESSE_cf));
    const int x = MM(Einstellungen.LAbstandAdresse);
    int y = MM(Einstellungen.AbstandAdresse) + 20;
    const int h = zeilenHoehe(c);
    // One single-line entry per line, each 450 wide, one measured line height apart.
    for (const std::string& zeile : MahnungsEmpfaenger(id_k)) {
        c.Text({x, y, x + 450, y + h}, zeile, TEXT_EINZEILIG);
        y += h;
    }
    Falthilfen(c);
}

struct Spalte {
    std::string titel, wert;
    int breite;
};

// Each column shows its title in normal weight in the top 26 units and its value in bold below,
// and x moves on by breite. Both rows add up to 950 (5 * 190, and 5 * 150 + 200), the frame's
// width.
void zeile(Canvas& c, int left, int y, const std::vector<Spalte>& spalten) {
    int x = left;
    for (const Spalte& s : spalten) {
        c.SchriftSetzen(bdy());
        c.Text({x, y + 2, x + s.breite, y + 28}, s.titel, TEXT_ZENTRIERT | TEXT_EINZEILIG);
        c.SchriftSetzen(fett(bdy()));
        c.Text({x, y + 30, x + s.breite, y + 66}, s.wert, TEXT_ZENTRIERT | TEXT_EINZEILIG);
        x += s.breite;
    }
}

void mahnungsDaten(Canvas& c, const MahnungForm& m, bool rechnungsZeile) {
    const int left = DokumentSeite().left;
    const int y0 = MM(Einstellungen.AbstandvonRand);
    // This uses the same setting as y0 but scaled by 27 / 6 rather than through MM: a value of 10
    // gives 45.
    const int betreffY = static_cast<int>(AtoF(Einstellungen.AbstandvonRand) * 27 / 6);
    c.SchriftSetzen(SchriftAus(Einstellungen.VORGANGSART_lf, Einstellungen.VORGANGSART_cf));
    c.Text({left, betreffY, left + 950, betreffY + 50}, m.Betreff, TEXT_LINKS | TEXT_EINZEILIG);

    // The rows sit 75 units apart, each in its own frame or over its hairline.
    const int y1 = y0 + 75;
    // RechteckDaten chooses a rounded frame around each row; otherwise a line runs under each row.
    if (Einstellungen.RechteckDaten) {
        c.RundRahmen({left, y0 - 2, left + 950, y0 + 68}, 4);
        if (rechnungsZeile)
            c.RundRahmen({left, y1 - 2, left + 950, y1 + 68}, 4);
    } else {
        c.Linie(left, y0 + 68, left + 950, y0 + 68);
        if (rechnungsZeile)
            c.Linie(left, y1 + 68, left + 950, y1 + 68);
    }
    zeile(c, left, y0,
          {{Einstellungen.D_Nummer, m.Nummer, 190},
           {Einstellungen.D_Datum, m.Datum, 190},
           {Einstellungen.D_KundenNr, drucken.Kundennummer, 190},
           {"Mahnkosten", m.Mahnkosten, 190},
           {Einstellungen.D_Mitarbeiter, mitarbeiterName(m.Mitarbeiter), 190}});
    if (rechnungsZeile)
        zeile(c, left, y1,
              {{"R-Nummer", m.R_Nummer, 150},
               {"Datum", m.R_Datum, 150},
               {"Betrag", m.R_Betrag, 150},
               {"Bezahlt / Offen", Format("%s / %s ", m.R_Bezahlt.c_str(), m.R_Offen.c_str()), 150},
               {"Zinsen", m.R_Zinsen, 150},
               {"Gesamt", m.Gesamt, 200}});

    // The letter text starts 87 units below the first row, or 175 when the invoice row is present.
    const int textY = y0 + (rechnungsZeile ? 175 : 87);
    c.SchriftSetzen(bdy());
    // The salutation, a comma and an empty line come first. The text wraps, expands tabs and stops
    // 100 units above the bottom of the document page.
    const std::string brief = Format("%s,\n\n%s", m.Anrede.c_str(), m.Text.c_str());
    const int unten = DokumentSeite().bottom - 100;
    c.Text({left, textY, left + 950, unten}, brief, TEXT_LINKS | TEXT_UMBRUCH | TEXT_TABS);
}

int mahnungMalen(Canvas& c, bool rechnungsZeile) {
    const auto m = MahnungLesen(drucken.MahnungID);
    // Without a record the page stays empty but still counts as one page.
    if (!m)
        return 1;
    // The letter's own address, whichever address the window shows.
    kopfZeileMA(c, m->ID_K);
    mahnungsDaten(c, *m, rechnungsZeile);
    Fusszeilen(c);
    return 1;
}

// The layout picks the picture and the signature form: layout 1 puts place, date and the signature
// line on one line, layout 2 puts the line two lines below.
int gutscheinMalen(Canvas& c, int layout) {
    const auto g = GutscheinLesen(drucken.GutscheinID);
    if (!g)
        return 1;
    const Rechteck s = DokumentSeite();
    // A missing or unreadable picture leaves the texts on a white page.
    // The voucher takes the upper half of the sheet.
    c.Bild({s.left, 0, s.right - 25, 760}, layout == 1 ? GUTSCHEIN_BILD1 : GUTSCHEIN_BILD2);
    const Schrift grund = bdy();
    const int l = s.left + 60, r = s.right - 85;
    c.SchriftSetzen(fett(groesse(grund, 64)));
    c.Text({l, 10, r, 110}, Format("Gutschein %s", g->Nummer.c_str()), TEXT_ZENTRIERT | TEXT_EINZEILIG);
    c.SchriftSetzen(fett(groesse(grund, 40)));
    c.Text({l, 125, r, 185}, Format("Im Wert von %s %s", g->Wert.c_str(), Einstellungen.Waehrung.c_str()),
           TEXT_ZENTRIERT | TEXT_EINZEILIG);
    c.SchriftSetzen(groesse(grund, 28));
    c.Text({l + 40, 230, r - 40, 530}, g->Text, TEXT_ZENTRIERT | TEXT_UMBRUCH);
    c.SchriftSetzen(groesse(grund, 26));
    c.Text({l, 550, r, 600}, Format("Gültig bis: %s", g->Gueltigbis.c_str()), TEXT_ZENTRIERT | TEXT_EINZEILIG);
    const std::string unterschrift =
        layout == 1 ? Format("%s, %s: __________________________", Einstellungen.Ort.c_str(), g->Datum.c_str())
                    : Format("%s, %s\n\n__________________________", Einstellungen.Ort.c_str(), g->Datum.c_str());
    c.Text({l, 620, r, 760}, unterschrift, TEXT_ZENTRIERT | (layout == 1 ? TEXT_EINZEILIG : TEXT_UMBRUCH));
    return 1;
}

} // namespace

// The salutation is kept only when it is longer than one character. For a person, Firma follows
// FirmaZusatz when that is set. Otherwise each of Firma and FirmaZusatz is kept only when it has
// more than two characters. Then come the street and the place line, with the country first when
// it is set. A missing address gives no lines.
std::vector<std::string> MahnungsEmpfaenger(int id_k) {
    std::vector<std::string> z;
    const auto k = KundeLesen(id_k);
    if (!k)
        return z;
    if (Utf8Laenge(k->Anrede) > 1)
        z.push_back(k->Anrede);
    if (person(k->Anrede)) {
        if (!k->FirmaZusatz.empty())
            z.push_back(Format("%s %s", k->FirmaZusatz.c_str(), k->Firma.c_str()));
        else if (!k->Firma.empty())
            z.push_back(k->Firma);
    } else {
        for (const std::string* t : {&k->Firma, &k->FirmaZusatz})
            if (Utf8Laenge(*t) > 2)
                z.push_back(*t);
    }
    if (!k->Strasse.empty())
        z.push_back(k->Strasse);
    if (!k->Land.empty())
        z.push_back(Format("%s %s %s", k->Land.c_str(), k->PLZ.c_str(), k->Ort.c_str()));
    else if (!k->PLZ.empty() || !k->Ort.empty())
        z.push_back(Format("%s %s", k->PLZ.c_str(), k->Ort.c_str()));
    return z;
}

// Form 1_1 prints the invoice row; form 2_1 prints without it.
int PaintMahnung1_1(Canvas& c, Rechteck) { return mahnungMalen(c, true); }
int PaintMahnung2_1(Canvas& c, Rechteck) { return mahnungMalen(c, false); }
int PaintGutschein1_1(Canvas& c, Rechteck) { return gutscheinMalen(c, 1); }
int PaintGutschein2_1(Canvas& c, Rechteck) { return gutscheinMalen(c, 2); }

bool MahnungsDruckBeginnen(int id_ma) {
    // An id of 0 or less is not read: the result is false and no job starts.
    const auto m = id_ma > 0 ? MahnungLesen(id_ma) : std::nullopt;
    if (!m)
        return false;
    DruckauftragBeginnen(DRUCK_MAHNUNG, m->ID_K, -1, Format("Mahnung %s", m->Nummer.c_str()));
    // The page routine reads the letter again by this id.
    drucken.MahnungID = id_ma;
    return true;
}

bool GutscheinDruckBeginnen(int id_gu) {
    const auto g = id_gu > 0 ? GutscheinLesen(id_gu) : std::nullopt;
    if (!g)
        return false;
    DruckauftragBeginnen(DRUCK_GUTSCHEIN, g->ID_K, -1, Format("Gutschein %s", g->Nummer.c_str()));
    drucken.GutscheinID = id_gu;
    return true;
}

void MahnungsDruckAnmelden() {
    // The form is checked on each page. Any MA_Formular without "Mahnungsformular2_1", and
    // likewise any BR_Formular without "Gutscheinformular2_1", gives the 1_1 variant.
    SeitenroutineSetzen(DRUCK_MAHNUNG, [](Canvas& c, Rechteck rc) {
        return Enthaelt(Einstellungen.MA_Formular, "Mahnungsformular2_1") ? PaintMahnung2_1(c, rc)
                                                                          : PaintMahnung1_1(c, rc);
    });
    SeitenroutineSetzen(DRUCK_GUTSCHEIN, [](Canvas& c, Rechteck rc) {
        return Enthaelt(Einstellungen.BR_Formular, "Gutscheinformular2_1") ? PaintGutschein2_1(c, rc)
                                                                           : PaintGutschein1_1(c, rc);
    });
}

} // namespace lumora
