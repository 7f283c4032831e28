/*
 * Builds each list printout as a Liste of ready-printed texts and paints one page of it per call.
 * Each page routine reads its job's parameters from MyProg, drucken or MyKasse, queries its rows
 * again, fills column titles, widths and cells, and hands the list to ListeMalen. ListeMalen draws
 * the frame and the page's slice of rows, then stores the next page's first row in
 * drucken.SeitenPosAnfang. The Beginnen functions start the job and store the parameters, so they
 * must run before the page routines. The invoice book paints its totals on the extra page, and the
 * cash book builds its table at the start and drops it at the end.
 */
#include "printing/listendruck.h"

#include "articles/artikel.h"
#include "articles/lager.h"
#include "base/datum.h"
#include "base/programm.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "cashbook/kassenbuch.h"
#include "customers/kunde.h"
#include "documents/vorgang.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"

#include <algorithm>

namespace lumora {

namespace {

constexpr int LINKS = 50, OBEN = 35, RECHTS = 1020, UNTEN = 1435;
// The rows start at 192 and are 37 high, so 32 rows end at 192 + 32 * 37 = 1376, inside the inner
// frame that ends at UNTEN - 30 = 1405 and above the footer box at UNTEN - 27.
constexpr int KOPF_OBEN = 136, KOPF_UNTEN = 173, ZEILEN_OBEN = 155 + 37, ZEILE = 37;
constexpr std::uint32_t GRAU = 0xECECEC, FUSS_GRAU = 0xF0F0F0;

// The body font of the settings with its height and weight replaced (700 bold, 400 normal), and
// italics, underline and colour reset, so every list prints alike whatever the setting holds.
Schrift schrift(int hoehe, bool fett = false) {
    Schrift s = SchriftAus(Einstellungen.BDY_lf, Einstellungen.BDY_cf);
    s.hoehe = hoehe;
    s.gewicht = fett ? 700 : 400;
    s.kursiv = s.unterstrichen = false;
    s.farbe = 0;
    return s;
}

struct Grenzen {
    int links, rechts;
};

// Each column starts where the previous one ended and takes its breite, cut at RECHTS; a breite of
// 0 or less runs to RECHTS. For example, widths 100, 250, 0 give 50..150, 150..400 and 400..1020.
// A column after one that reached RECHTS gets no width.
std::vector<Grenzen> spaltenGrenzen(const Liste& l) {
    std::vector<Grenzen> g;
    int x = LINKS;
    for (const auto& s : l.spalten) {
        const int r = s.breite > 0 ? std::min(x + s.breite, RECHTS) : RECHTS;
        g.push_back({x, r});
        x = r;
    }
    return g;
}

// The text is inset 5 units on the left, 5 on the right (10 when right-aligned) and 1 at top and
// bottom; an empty text draws nothing. Only single-line texts are centred vertically, so a
// two-line cell starts at the top and both lines fit in the 37-unit row.
void zelle(Canvas& c, const Grenzen& g, int y, int h, const std::string& text, bool rechts) {
    if (text.empty())
        return;
    c.Text({g.links + 5, y + 1, g.rechts - (rechts ? 10 : 5), y + h - 1}, text,
           (rechts ? TEXT_RECHTS : TEXT_LINKS) | (text.find('\n') == std::string::npos ? TEXT_V_ZENTRIERT : 0u));
}

// This is what every page shows, including the extra pages. Page numbers are printed from 1, and
// the total is SeiteTotal + 1, which ListeMalen sets before calling this.
void rahmenMalen(Canvas& c, const Liste& l) {
    c.SchriftSetzen(schrift(12, true));
    c.Text({LINKS, OBEN - 18, RECHTS, OBEN - 2},
           Format("%s %s-%s", Einstellungen.Firma.c_str(), Einstellungen.PLZ.c_str(), Einstellungen.Ort.c_str()),
           TEXT_LINKS | TEXT_EINZEILIG);
    c.Rahmen({LINKS, OBEN, RECHTS, UNTEN});

    const Rechteck titel{LINKS + 10, OBEN + 8, RECHTS - 10, OBEN + 46};
    c.Fuellen(titel, GRAU);
    c.RundRahmen(titel, 4);
    c.SchriftSetzen(schrift(24, true));
    c.Text({titel.left + 10, titel.top, titel.right - 10, titel.bottom}, l.titel,
           TEXT_LINKS | TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
    c.SchriftSetzen(schrift(16, true));
    c.Text({LINKS + 20, OBEN + 52, RECHTS - 20, KOPF_OBEN - 4}, l.untertitel, TEXT_LINKS);

    const Rechteck fuss{LINKS + 10, UNTEN - 27, RECHTS - 10, UNTEN - 2};
    c.Fuellen(fuss, FUSS_GRAU);
    c.RundRahmen(fuss, 2);
    c.SchriftSetzen(schrift(14));
    const std::string seite = l.seitenGesamt ? Format("Seite : %i von %i", drucken.SeiteCur + 1, drucken.SeiteTotal + 1)
                                             : Format("Seite : %i", drucken.SeiteCur + 1);
    c.Text(fuss, seite, TEXT_ZENTRIERT | TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
}

void summenZeile(Canvas& c, int y, const ListenZeile& z) {
    // The label over the first columns, the value beside it, a third text (the counted cash of
    // the daily closing with its dotted field) after that.
    const Grenzen label{LINKS, LINKS + 350}, wert{LINKS + 350, LINKS + 480}, rest{LINKS + 480, RECHTS - 230};
    // The frame stops 230 short of the right edge, and missing texts come back empty, so zelle
    // skips them.
    c.Rahmen({LINKS + 2, y, RECHTS - 230, y + ZEILE});
    auto text = [&](std::size_t k) { return k < z.zellen.size() ? z.zellen[k] : std::string(); };
    zelle(c, label, y, ZEILE, text(0), false);
    zelle(c, wert, y, ZEILE, text(1), true);
    zelle(c, rest, y, ZEILE, text(2), false);
}

} // namespace

// Row pages are rounded up: 33 rows give (33 + 31) / 32 = 2 pages. No rows still give one page, so
// the frame prints. A negative extraSeiten counts as 0.
int ListenSeiten(const Liste& liste) {
    const int n = static_cast<int>(liste.zeilen.size());
    const int zeilenSeiten = n > 0 ? (n + LISTE_ZEILEN_PRO_SEITE - 1) / LISTE_ZEILEN_PRO_SEITE : 1;
    return zeilenSeiten + std::max(0, liste.extraSeiten);
}

int ListeMalen(Canvas& c, const Liste& l) {
    const int n = static_cast<int>(l.zeilen.size());
    const int zeilenSeiten = ListenSeiten(l) - std::max(0, l.extraSeiten);
    // SeiteTotal is the zero-based index of the last page.
    drucken.SeiteTotal = ListenSeiten(l) - 1;
    // The clamp keeps seite + 1 a valid index for the store at the end of this function.
    const int seite = std::clamp(drucken.SeiteCur, 0, static_cast<int>(drucken.SeitenPosAnfang.size()) - 2);

    rahmenMalen(c, l);
    // An extra page gets the frame only, and its index is returned: with 2 row pages, page 2
    // returns 0.
    if (seite >= zeilenSeiten)
        return seite - zeilenSeiten;

    const auto g = spaltenGrenzen(l);
    c.RundRahmen({LINKS + 2, KOPF_OBEN, RECHTS - 2, UNTEN - 30}, 4);
    c.SchriftSetzen(schrift(14, true));
    for (std::size_t k = 0; k < g.size(); ++k) {
        c.Rahmen({g[k].links + 2, KOPF_OBEN, g[k].rechts - 2, KOPF_UNTEN});
        c.Text({g[k].links + 2, KOPF_OBEN, g[k].rechts - 2, KOPF_UNTEN}, l.spalten[k].titel, TEXT_ZENTRIERT);
    }

    // Rows are numbered from 1 like the rows of a result table.
    int zeile = drucken.SeitenPosAnfang[seite];
    // An entry below 1 means no earlier page stored a start here, so the start is computed: page 1
    // starts at row 33.
    if (zeile < 1)
        zeile = seite * LISTE_ZEILEN_PRO_SEITE + 1;
    int y = ZEILEN_OBEN;
    // The loop stops after 32 rows or after the last row. zeile ends one past the last row
    // painted.
    for (int i = 0; i < LISTE_ZEILEN_PRO_SEITE && zeile <= n; ++i, ++zeile, y += ZEILE) {
        const ListenZeile& z = l.zeilen[zeile - 1];
        // A summary row skips the fill and the column grid but still counts toward the 32 rows of
        // the page.
        if (z.summe) {
            c.SchriftSetzen(schrift(14, true));
            summenZeile(c, y, z);
            continue;
        }
        // i counts from 0 on each page, so the filling restarts with the page.
        if (i % 2 == 1)
            c.Fuellen({LINKS + 3, y, RECHTS - 3, y + ZEILE}, GRAU);
        c.SchriftSetzen(schrift(14));
        // Cells beyond the columns are dropped, and missing cells stay blank.
        for (std::size_t k = 0; k < g.size() && k < z.zellen.size(); ++k)
            zelle(c, g[k], y, ZEILE, z.zellen[k], l.spalten[k].rechts);
    }
    // This becomes the start of the next page, read when that page is painted.
    drucken.SeitenPosAnfang[seite + 1] = zeile;
    return -1;
}

// An empty stored value prints an empty cell, not a zero amount.
std::string ListenGeld(const std::string& gespeichert) {
    if (gespeichert.empty())
        return {};
    // Rounded first; a rounded zero prints without sign.
    return DruckBetrag(Round(TextZahl(gespeichert)) + 0.0);
}

std::string ListenDezimal(const std::string& gespeichert) { return ListenBetrag(gespeichert); }

namespace {

// Trailing blanks and empty lines of a cell (the counter account column of tblKD is a blank).
std::string ohneLeerzeilen(std::string text) {
    // Only the end is stripped, so leading blanks stay, and a text of blanks alone becomes empty.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

// ---- Cash book and daily closing --------------------------------------------------------------

void KassendruckBeginnen(const std::string& von, const std::string& bis) {
    // The exact text "Kassenabschluss" picks the daily closing. The same text is the job title and
    // decides the subtitle in PaintKasseListe1_1.
    const bool abschluss = MyKasse.KassendruckSort == "Kassenabschluss";
    DruckauftragBeginnen(abschluss ? DRUCK_TAGESABSCHLUSS : DRUCK_KASSENBUCH, -1, -1, MyKasse.KassendruckSort);
    // The period is read back by PaintKasseListe1_1 on every page.
    MyProg.drkArt = von;
    MyProg.drkGruppe = bis;
    // A table left over from an interrupted job would hold another year.
    if (KassenDruckTabelleDa())
        DeleteViewKDB();
    // The table is built from von alone.
    CreateViewKBD(von);
}

void KassendruckBeenden() {
    // The table is dropped before the job ends, and only when it exists.
    if (KassenDruckTabelleDa())
        DeleteViewKDB();
    DruckauftragBeenden();
}

int PaintKasseListe1_1(Canvas& c, Rechteck) {
    const std::string& von = MyProg.drkArt;
    const std::string& bis = MyProg.drkGruppe;
    Liste l;
    l.titel = MyKasse.KassendruckSort;
    l.untertitel = MyKasse.KassendruckSort == "Kassenabschluss"
                       ? Format("vom: %s", von.c_str())
                       : Format("Zeitraum:   vom: %s  bis: %s", von.c_str(), bis.c_str());
    l.spalten = {{" Beleg ", 100},          {" Bezeichnung ", 250},       {" Datum\nGegenkonto ", 130},
                 {" MwSt. ", 100, true},    {" Einnahme\nEinlage ", 115, true}, {" Ausgabe\nEntnahme ", 115, true},
                 {" Bestand ", 0, true}};
    // The data is read again on each page. The routine always returns 1.
    const KassenDruckDaten d = KassenDruckLesen(von, bis);
    for (const auto& b : d.buchungen) {
        // Every kind other than KB_AUSGABE and KB_ENTNAHME counts as income. The amount goes into
        // the income or the expense column, and the other column stays empty.
        const bool einnahme = b.Buchungsart != KB_AUSGABE && b.Buchungsart != KB_ENTNAHME;
        const std::string betrag = ListenGeld(b.Betragbrutto);
        l.zeilen.push_back({{b.Belegnummer, b.Buchungstext, ohneLeerzeilen(b.Datum), ListenDezimal(b.MwSt),
                             einnahme ? betrag : std::string(), einnahme ? std::string() : betrag,
                             ListenGeld(b.Bestand)}});
    }
    for (std::size_t i = 0; i < d.summen.size(); ++i) {
        const auto& s = d.summen[i];
        std::string zusatz = s.zusatz;
        // The dotted field follows a third text only when that text holds more than blanks and
        // line breaks.
        if (!ohneLeerzeilen(zusatz).empty())
            zusatz += " .................";
        // The empty row stays a plain row; the sums and balances are the framed bold rows.
        l.zeilen.push_back({{s.text, ListenGeld(s.betrag), ohneLeerzeilen(zusatz)}, i > 0});
    }
    // The list has no extra pages, so the result is always -1 and is ignored.
    ListeMalen(c, l);
    return 1;
}

// ---- Address list ------------------------------------------------------------------------------

void KundenlisteBeginnen() { DruckauftragBeginnen(DRUCK_KUNDENLISTE, -1, -1, "Adressenliste"); }

int PaintKundenListe1_1(Canvas& c, Rechteck) {
    // An empty filter means "Alle", both for the query and for the subtitle.
    const std::string art = MyProg.drkArt.empty() ? "Alle" : MyProg.drkArt;
    const std::string gruppe = MyProg.drkGruppe.empty() ? "Alle" : MyProg.drkGruppe;
    Liste l;
    l.titel = "Adressenliste";
    l.untertitel = Format("Art: %s\nGruppe: %s", art.c_str(), gruppe.c_str());
    // The footer shows the page number without the total.
    l.seitenGesamt = false;
    l.spalten = {{" Nummer ", 110}, {" Kategorie ", 120}, {" Firma/Name ", 250},
                 {" Strasse ", 200}, {" PLZ ", 70},       {" Ort-Tel. ", 0}};
    for (const auto& k : KundenListeLesen(art, gruppe))
        l.zeilen.push_back({{k.Nummer, k.Art, k.Firma, k.Strasse, k.PLZ,
                             k.Telefon.empty() ? k.Ort : k.Ort + "\n" + k.Telefon}});
    ListeMalen(c, l);
    return 1;
}

// ---- Article list ------------------------------------------------------------------------------

void ArtikellisteBeginnen() { DruckauftragBeginnen(DRUCK_ARTIKELLISTE, -1, -1, "Artikelliste"); }

int PaintArtikelListe1_1(Canvas& c, Rechteck) {
    // Here drkDatum carries the storage place.
    const auto alle = [](const std::string& s) { return s.empty() ? std::string("Alle") : s; };
    const std::string art = alle(MyProg.drkArt), gruppe = alle(MyProg.drkGruppe), ort = alle(MyProg.drkDatum);
    // drkGroesserNull wins when both flags are set.
    const ArtikelListenArt liste = MyProg.drkGroesserNull ? ArtikelListenArt::Inventurzaehlliste
                                   : MyProg.drkKleineNull ? ArtikelListenArt::Bestellliste
                                                          : ArtikelListenArt::Artikelliste;
    const DatumZeit heute = HeuteLokal();
    const char* titel = liste == ArtikelListenArt::Inventurzaehlliste ? "Inventurzählliste vom %.2i.%.2i.%.4i"
                        : liste == ArtikelListenArt::Bestellliste     ? "Bestellliste vom %.2i.%.2i.%.4i"
                                                                      : "Artikelliste vom %.2i.%.2i.%.4i";
    Liste l;
    l.titel = Format(titel, heute.wDay, heute.wMonth, heute.wYear);
    l.untertitel = Format("Art: %s       Gruppe: %s       Lagerort: %s", art.c_str(), gruppe.c_str(), ort.c_str());
    const char* bestand = liste == ArtikelListenArt::Inventurzaehlliste ? " Lagerbestand "
                          : liste == ArtikelListenArt::Bestellliste     ? " LagerBestand "
                                                                        : " Bestand ";
    l.spalten = {{" Nummer ", 110},        {" Bezeichnung ", 280},  {" EK ", 100, true}, {" VK1 ", 100, true},
                 {" Verkauft ", 100, true}, {" Bestand ", 100, true}, {" Lagerort ", 0}};
    l.spalten[5].titel = bestand;
    // The order list narrows the description by 50 and inserts Bestellmenge before Lagerort at
    // index 6. Each row gets a dotted blank at the same index, so the cells stay under their
    // columns.
    if (liste == ArtikelListenArt::Bestellliste) {
        l.spalten[1].breite = 230;
        l.spalten.insert(l.spalten.begin() + 6, ListenSpalte{"Bestellmenge", 140});
    }
    for (const auto& a : ArtikelListeLesen(liste, art, gruppe, ort)) {
        ListenZeile z{{a.Nummer, a.Bezeichnung, ListenGeld(a.EK), ListenGeld(a.VK1), ListenDezimal(a.Verkauft),
                       ListenDezimal(a.Bestand), a.Lager_Ort}};
        if (liste == ArtikelListenArt::Bestellliste)
            z.zellen.insert(z.zellen.begin() + 6, "...........");
        l.zeilen.push_back(std::move(z));
    }
    ListeMalen(c, l);
    return 1;
}

// ---- Stock movements ----------------------------------------------------------------------------

namespace {
// Set by LagerlisteBeginnen and read by PaintLagerListe1_1; it is -1 until a job sets it.
int lagerArtikel = -1;
}

void LagerlisteBeginnen(int id_a) {
    DruckauftragBeginnen(DRUCK_LAGERLISTE, -1, -1, "Lagerbewegungen");
    lagerArtikel = id_a;
}

int PaintLagerListe1_1(Canvas& c, Rechteck) {
    Liste l;
    l.titel = "Lagerbewegungen";
    l.untertitel = Format("Von: %s", LagerListeArtikel(lagerArtikel).c_str());
    l.seitenGesamt = false;
    l.spalten = {{" ArtikelNr. ", 130}, {" Bezeichnung ", 300},          {" Menge ", 100, true},
                 {" Preis ", 120, true}, {" Vorgangsart\nVorgangsNr. ", 200}, {" Datum ", 0}};
    for (const auto& b : LagerListeLesen(lagerArtikel))
        l.zeilen.push_back({{b.ArtikelNr, b.Bezeichnung, ListenDezimal(b.Menge), ListenGeld(b.Preis),
                             Format("%s\n%s", b.Vorgangsart.c_str(), b.VorgangsNr.c_str()), b.Datum}});
    ListeMalen(c, l);
    return 1;
}

// ---- Articles bought by an address --------------------------------------------------------------

void GekaufteArtikelDruckBeginnen(int id_k) {
    DruckauftragBeginnen(DRUCK_GEKAUFTE_ARTIKEL, id_k, -1, "Kunden-Artikelliste");
}

int PaintKundeGekaufteArtikelListe1_1(Canvas& c, Rechteck) {
    const DatumZeit heute = HeuteLokal();
    // When no address is found, the number and name in the subtitle stay empty.
    const auto kunde = KundeLesen(drucken.KundenID);
    Liste l;
    l.titel = Format("Kunden-Artikelliste vom %.2i.%.2i.%.4i", heute.wDay, heute.wMonth, heute.wYear);
    l.untertitel = Format("Gekauft von: %s , %s", kunde ? kunde->Nummer.c_str() : "", kunde ? kunde->Firma.c_str() : "");
    l.spalten = {{" Nummer ", 150}, {" Bezeichnung ", 380}, {" Gesamtmenge ", 140, true}, {" letzter VK ", 140, true},
                 {" zuletzt gekauft am ", 0}};
    for (const auto& a : GekaufteArtikelLesen(drucken.KundenID))
        l.zeilen.push_back({{a.ArtikelNr, a.Bezeichnung, ListenDezimal(Fixed(AtoF(a.Abb_Einheit))), ListenGeld(a.VK1),
                             a.Datum}});
    ListeMalen(c, l);
    return 1;
}

// ---- Invoice and order books ---------------------------------------------------------------------

void RechnungslisteBeginnen(const std::string& buch, const std::string& von, const std::string& bis) {
    // drkArt, drkGruppe and drkDatum carry the book, the start and the end of the period for the
    // page routine.
    DruckauftragBeginnen(DRUCK_OFFENE_POSTEN, -1, -1, "Rechnungsliste");
    MyProg.drkArt = buch;
    MyProg.drkGruppe = von;
    MyProg.drkDatum = bis;
}

int PaintRechnungsListe1_1(Canvas& c, Rechteck) {
    Liste l;
    l.titel = "Rechnungsliste";
    l.untertitel = Format("Art: %s\nvom: %s  -  bis: %s", MyProg.drkArt.c_str(), MyProg.drkGruppe.c_str(),
                          MyProg.drkDatum.c_str());
    l.spalten = {{"KundenNr\nKunde", 250},  {"Nummer\nDatum", 150},        {"Netto\nBrutto", 140, true},
                 {"DL-Posten", 120, true}, {"Zahlung\nBezahlt am", 150, true}, {" Zahlungsw ", 0}};
    // One page after the rows holds the totals.
    l.extraSeiten = 1;
    // The totals are kept as whole cents from Cent and divided by 100 only when printed. All rows
    // are read and summed on every page, because the totals page needs all of them.
    long long netto = 0, brutto = 0, dlp = 0, gezahlt = 0;
    const auto zeilen = RechnungsBuchLesen(MyProg.drkArt, MyProg.drkGruppe, MyProg.drkDatum);
    for (const auto& z : zeilen) {
        l.zeilen.push_back({{Format("%s\n%s", z.KundenNr.c_str(), z.Kunde.c_str()),
                             Format("%s\n%s", z.Nummer.c_str(), z.Datum.c_str()),
                             Format("%s\n%s", ListenGeld(z.Netto).c_str(), ListenGeld(z.Brutto).c_str()),
                             ListenGeld(z.DLP),
                             Format("%s\n%s", ListenGeld(z.Zahlung).c_str(), z.Bez_Datum.c_str()), z.Zahlungsweise}});
        netto += Cent(AtoF(z.Netto));
        brutto += Cent(AtoF(z.Brutto));
        dlp += Cent(AtoF(z.DLP));
        gezahlt += Cent(AtoF(z.Zahlung));
    }
    // ListeMalen returns -1 on a page of rows and 0 on the single extra page, so every non-zero
    // result means there is nothing more to draw.
    if (ListeMalen(c, l) != 0)
        return 1;
    // The totals page.
    const auto geld = [](long long cent) { return DruckBetrag(static_cast<double>(cent) / 100.0); };
    const std::vector<std::pair<std::string, std::string>> summen = {
        {"Anzahl:", Format("%i", static_cast<int>(zeilen.size()))},
        {"Netto:", geld(netto)},
        {"Brutto:", geld(brutto)},
        {"DL-Posten:", geld(dlp)},
        {"Gezahlt:", geld(gezahlt)},
        {"Offen:", geld(brutto - gezahlt)},
    };
    int y = 200;
    // The box height follows the entry count: with 6 entries it runs from 180 to 200 + 6 * 45 + 10
    // = 480, with each 40-high line placed 45 below the last.
    c.RundRahmen({300, y - 20, 750, y + static_cast<int>(summen.size()) * 45 + 10}, 4);
    for (const auto& [text, wert] : summen) {
        c.SchriftSetzen(schrift(16, true));
        c.Text({330, y, 500, y + 40}, text, TEXT_LINKS | TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
        c.SchriftSetzen(schrift(16));
        c.Text({500, y, 720, y + 40}, wert, TEXT_RECHTS | TEXT_EINZEILIG | TEXT_V_ZENTRIERT);
        y += 45;
    }
    return 1;
}

// ---- Inventory valuation -----------------------------------------------------------------------------

void InventurlisteBeginnen() { DruckauftragBeginnen(DRUCK_INVENTUR, -1, -1, "Inventurliste"); }

int PaintInventurListe1_1(Canvas& c, Rechteck) {
    const DatumZeit heute = HeuteLokal();
    Liste l;
    l.titel = Format("Inventurliste (Gesamtlagerwert: %s)", MyProg.LagerGesamtWert.c_str());
    // The kind "Material" and the group "Alle" are fixed texts, and the date is today's.
    l.untertitel = Format("Art: %s von %.2i.%.2i.%.4i\nGruppe: %s", "Material", heute.wDay, heute.wMonth, heute.wYear,
                          "Alle");
    l.spalten = {{" Nummer ", 150}, {" Bezeichnung ", 370}, {" EK-Mittel ", 150, true}, {" Bestand ", 130, true},
                 {" Lagerwert ", 0, true}};
    for (const auto& z : InventurListeLesen())
        l.zeilen.push_back({{z.Nummer, z.Bezeichnung, DruckBetrag(Round(z.mittel) + 0.0), ListenDezimal(z.Bestand),
                             DruckBetrag(z.wert + 0.0)}});
    ListeMalen(c, l);
    return 1;
}

void ListendruckAnmelden() {
    SeitenroutineSetzen(DRUCK_INVENTUR, PaintInventurListe1_1);
    SeitenroutineSetzen(DRUCK_OFFENE_POSTEN, PaintRechnungsListe1_1);
    SeitenroutineSetzen(DRUCK_GEKAUFTE_ARTIKEL, PaintKundeGekaufteArtikelListe1_1);
    SeitenroutineSetzen(DRUCK_LAGERLISTE, PaintLagerListe1_1);
    SeitenroutineSetzen(DRUCK_ARTIKELLISTE, PaintArtikelListe1_1);
    SeitenroutineSetzen(DRUCK_KUNDENLISTE, PaintKundenListe1_1);
    // The cash book and the daily closing share one routine, which tells them apart by
    // MyKasse.KassendruckSort.
    SeitenroutineSetzen(DRUCK_KASSENBUCH, PaintKasseListe1_1);
    SeitenroutineSetzen(DRUCK_TAGESABSCHLUSS, PaintKasseListe1_1);
}

} // namespace lumora
