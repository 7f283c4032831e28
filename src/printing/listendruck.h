// The shared frame and row painter of the list printouts (cash book, stock movements, addresses,
// articles, bought articles, invoice books, inventory): the company line, the title box, the
// subtitle, the column titles, 32 rows per page with every second row filled, and the footer
// with the page number. A list hands in its rows as texts already in their printed form.
#pragma once

#include "printing/canvas.h"

#include <string>
#include <vector>

namespace lumora {

constexpr int LISTE_ZEILEN_PRO_SEITE = 32;

struct ListenSpalte {
    std::string titel;
    int breite = 0; // page units; 0 takes the rest up to the right edge of the frame
    bool rechts = false;
};

// A summary row (the cash book's sums and balances) is drawn bold in a framed box: its first
// text as the label, its second as the value, a third one after it.
struct ListenZeile {
    std::vector<std::string> zellen;
    bool summe = false;
};

struct Liste {
    std::string titel, untertitel;
    std::vector<ListenSpalte> spalten;
    std::vector<ListenZeile> zeilen;
    // Footer "Seite : %i von %i", or "Seite : %i" only.
    bool seitenGesamt = true;
    // Pages after the rows (the totals page of the invoice books); paint with extraSeite.
    int extraSeiten = 0;
};

// The pages the rows take (at least one, none left with the frame only), plus the extra pages.
int ListenSeiten(const Liste& liste);

// Paints page drucken.SeiteCur: sets drucken.SeiteTotal, paints the rows from entry SeiteCur of
// drucken.SeitenPosAnfang (row numbers from 1) and stores the next row in entry SeiteCur + 1.
// Returns the index of the extra page being painted (0, 1, ...) or -1 on a page of rows.
int ListeMalen(Canvas& c, const Liste& liste);

// The cells of a list from a table whose row 0 holds the column names: data rows 1..n.
// Money in the printed form ("%'.2f", thousands grouped), other decimals with decimal comma.
std::string ListenGeld(const std::string& gespeichert);
std::string ListenDezimal(const std::string& gespeichert);

// ---- The lists ------------------------------------------------------------------------------
// Each job reads its parameters from MyProg (drkArt, drkGruppe, drkDatum, drkKleineNull,
// drkGroesserNull, LagerGesamtWert) and the job record; the page routines query again on every
// page, like every page routine.

// Cash book (kind 15) or daily closing (kind 19) by MyKasse.KassendruckSort for von..bis: the
// period goes to drkArt and drkGruppe and tblKD is built. KassendruckBeenden drops it again and
// ends the job.
void KassendruckBeginnen(const std::string& von, const std::string& bis);
void KassendruckBeenden();
int PaintKasseListe1_1(Canvas& c, Rechteck rc);

// The address list (kind 0) of the kind MyProg.drkArt and the group MyProg.drkGruppe.
void KundenlisteBeginnen();
int PaintKundenListe1_1(Canvas& c, Rechteck rc);

// The article list (kind 5): kind drkArt, group drkGruppe, storage place drkDatum; the inventory
// count list when drkGroesserNull is set, the order list when drkKleineNull is set.
void ArtikellisteBeginnen();
int PaintArtikelListe1_1(Canvas& c, Rechteck rc);

// The stock movements (kind 14) of article id_a.
void LagerlisteBeginnen(int id_a);
int PaintLagerListe1_1(Canvas& c, Rechteck rc);

// The articles the address id_k bought (kind 22).
void GekaufteArtikelDruckBeginnen(int id_k);
int PaintKundeGekaufteArtikelListe1_1(Canvas& c, Rechteck rc);

// The invoice and order books (kind 4): the book drkArt for the period drkGruppe to drkDatum,
// with a totals page after the rows.
void RechnungslisteBeginnen(const std::string& buch, const std::string& von, const std::string& bis);
int PaintRechnungsListe1_1(Canvas& c, Rechteck rc);

// The inventory valuation list (kind 17); its title carries MyProg.LagerGesamtWert.
void InventurlisteBeginnen();
int PaintInventurListe1_1(Canvas& c, Rechteck rc);

// Registers the page routines of the lists by their print kinds.
void ListendruckAnmelden();

} // namespace lumora
