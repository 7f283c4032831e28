/*
 * Handles manual stock movements of an article, the list of its movements, stock bookings from
 * documents and the FIFO value of the stock. The dialog form is filled by LagerBewegungNeu or
 * SetLagerBewegung, checked by LagerBewegungPruefen and written by GetLagerRecord. GetLagerRecord
 * reads the shared flags MyProg.Lagerbewegung (New, Changed) to choose between update, insert and
 * nothing, and resets the flags after a success. FifoBewertung collects receipts and issues row by
 * row and values the remaining stock from the newest receipts backwards; the per-article and
 * whole-store values feed it tblLager rows in Sort_Datum, ID_L order. LagerBuchungen keeps
 * prepared statements for repeated bookings, while the free functions build each statement as
 * text.
 */
#include "articles/lager.h"

#include "articles/artikel.h"
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "base/zahleingabe.h"
#include "data/datenbank.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace lumora {

namespace {

// The query callbacks pass a null pointer for a NULL column; it reads as empty text.
std::string text(char *wert) {
    return wert ? std::string(wert) : std::string();
}

} // namespace

// Any art other than "Abgang" gets the receipt title.
std::string LagerDialogTitel(const std::string &art) {
    return art == "Abgang" ? "Artikelabgang eingeben" : "Artikelzugang eingeben";
}

LagerBewegungForm LagerBewegungNeu(const ArtikelForm &artikel) {
    LagerBewegungForm form;
    form.Datum = HeuteText();
    form.ArtikelNr = artikel.Nummer;
    form.Bezeichnung = artikel.Bezeichnung;
    // The default price is the article's purchase price EK, rounded and shown with two decimals.
    form.Preis = BetragZuAnzeige(Fixed(Round(TextZahl(artikel.EK)), 2));
    form.Menge = "1,00";
    // New set and Changed cleared mark the form as an insert for GetLagerRecord.
    MyProg.Lagerbewegung.New = 1;
    MyProg.Lagerbewegung.Changed = 0;
    return form;
}

int LagerBewegungPruefen(LagerBewegungForm &form) {
    // Sort_Datum is made from this date and orders the FIFO valuation, so only a real one will do.
    return DatumEingabePruefen(form.Datum, "Datum", false) && ZahlEingabePruefen(form.Menge, "Menge") &&
                   ZahlEingabePruefen(form.Preis, "Preis")
               ? 1
               : 0;
}

int GetLagerRecord(const std::string &art, LagerBewegungForm &form, int id_a, int id_l) {
    // The form is checked only when something is to be written; a failed check returns 1.
    if ((MyProg.Lagerbewegung.Changed || MyProg.Lagerbewegung.New) && !LagerBewegungPruefen(form))
        return 1; // SQLITE_ERROR: nothing written
    // The rounded quantity is written both as Menge and as LieferMenge.
    const double menge = Round(TextZahl(form.Menge));
    const std::string mengeText = Fixed(menge, 2);
    const std::string preisText = Fixed(Round(TextZahl(form.Preis)), 2);
    // Changed without New updates the existing row ID_L in place; no stock correction goes with
    // it.
    if (MyProg.Lagerbewegung.Changed && !MyProg.Lagerbewegung.New) {
        // The sortable date follows the date, so the history keeps its order.
        const int rc = ZEP_sqlite_exec(
            dBase,
            Format(
                "UPDATE tblLager SET Bezeichnung ='%s' ,Menge ='%s',Preis ='%s',LieferMenge ='%s',Datum ='%s'"
                ",Sort_Datum ='%s' WHERE ID_L==%i;",
                Q(form.Bezeichnung).c_str(), mengeText.c_str(), preisText.c_str(), mengeText.c_str(),
                Q(form.Datum).c_str(), SortDatum(form.Datum).c_str(), id_l));
        // The flags are reset only after success, so a failed write can be retried with the same
        // flags.
        if (rc == 0)
            MyProg.Lagerbewegung = tagSTATUS{};
        return rc;
    }
    // With neither flag set there is nothing to write, and 0 is returned.
    if (!MyProg.Lagerbewegung.New)
        return 0;

    Ergebnis artikel;
    // The article is read before the transaction; its number, kind, unit, stock flag and VAT rate
    // are copied into the movement row.
    int rc = ZEP_sqlite_get_table(
        dBase,
        Format("SELECT ID_A,Nummer,Art,Einheit,Lagerartikel,MwSt FROM tblArtikel WHERE ID_A==%i;", id_a),
        artikel);
    if (rc != 0)
        return rc;
    if (artikel.nrow < 1)
        return 12; // SQLITE_NOTFOUND: the article is gone
    // Row 1 is the first data row of the result, as in the list loops below.
    auto a = [&](int k) { return artikel.Feld(1, k); };

    // Stock change and movement row commit together, so Bestand never moves without its row.
    Transaktion t(dBase);
    // When the transaction cannot be opened, nothing is written and 5 is returned.
    if (!t.Offen())
        return 5;
    // "Abgang" subtracts from Bestand and every other art adds to it.
    const char *vorzeichen = art == "Abgang" ? "-" : "+";
    rc = ZEP_sqlite_exec(dBase, Format("UPDATE  tblArtikel SET Bestand = Bestand%s(%s) WHERE ID_A ==%i;",
                                       vorzeichen, Fixed(menge, 6).c_str(), id_a));
    // The movement row is inserted only after the stock update succeeds; any failure returns
    // before Commit.
    if (rc == 0)
        rc = ZEP_sqlite_exec(
            dBase,
            Format("INSERT INTO tblLager "
                   "(ID_L,ID_R,ID_A,ArtikelNr,Art,Bezeichnung,Menge,Einheit,Lagerartikel,Preis,"
                   "Vorgangsart,Datum,LieferMenge,MwStpro,Sort_Datum,Feld1,Feld2,Feld3,Feld4,Feld5) VALUES "
                   "(NULL,'%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%"
                   "s','%s','%s');",
                   "0", a(0).c_str(), Q(a(1)).c_str(), Q(a(2)).c_str(), Q(form.Bezeichnung).c_str(),
                   mengeText.c_str(), Q(a(3)).c_str(), Q(a(4)).c_str(), preisText.c_str(), Q(art).c_str(),
                   Q(form.Datum).c_str(), mengeText.c_str(), Q(a(5)).c_str(), SortDatum(form.Datum).c_str(),
                   Q(form.LieferschNr).c_str(), "", "0", " ", ""));
    if (rc != 0)
        return rc;
    rc = t.Commit();
    if (rc == 0)
        MyProg.Lagerbewegung = tagSTATUS{};
    return rc;
}

int DeleteLagerbewegungRecord(int id_l) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblLager WHERE ID_L==%i;", id_l));
}

bool LagerbewegungManuell(std::string_view vorgangsart) {
    // The match is on a part of the text, so any Vorgangsart containing "Zugang" or "Abgang"
    // counts as manual.
    return Enthaelt(vorgangsart, "Zugang") || Enthaelt(vorgangsart, "Abgang");
}

int LagerbewegungLoeschen(int id_l, const std::string &vorgangsart) {
    // Returns 1 only after a row was deleted; no selection, a document movement, a "no" answer or
    // a failed delete all give 0.
    if (id_l <= 0)
        return 0;
    if (!LagerbewegungManuell(vorgangsart)) {
        ZEPMBox("Sie können nur die manuell eingegebenenen Lagerbewegungen löschen.", MB_INFO);
        return 0;
    }
    if (ZEPMBox("Wollen Sie die Lagerbewegung wirklich löschen?", MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    return DeleteLagerbewegungRecord(id_l) == 0 ? 1 : 0;
}

void LagerListeAnlegen(ListGrid &grid) {
    // The first two of the nine columns both hold ID_L at width 0, so they stay hidden;
    // SetLagerBewegung reads the ID from column 1.
    grid.Anlegen(9);
    grid.KopfSetzen(
        {"", "ID", "ArtikelNr", "Bezeichnung", "Menge", "Preis", "Vorgangsart", "VorgangsNr", "Datum"});
    grid.BreitenSetzen({0, 0, 90, 220, 70, 75, 100, 100, 85});
}

void AddAllLagerInList(ListGrid &grid, int id_a) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    ZEP_sqlite_exec(
        dBase,
        Format("SELECT ID_L AS 'ID_L', ID_L AS 'ID_L',ArtikelNr AS 'ArtikelNr',Bezeichnung AS "
               "'Bezeichnung',Menge AS 'Menge',Preis AS 'Preis', Vorgangsart AS 'Vorgangsart',Feld1 AS "
               "'VorgangsNr',Datum AS 'Datum' FROM tblLager WHERE ID_A==%i;",
               id_a),
        [&](int argc, char **argv, char **) {
            // Rows without a positive ID_L are skipped.
            if (argc < 9 || !argv[0] || AtoLL(argv[0]) <= 0)
                return 0;
            // Menge and Preis are shown rounded with two decimals; the other columns are shown as
            // stored.
            grid.ZeileAnhaengen({text(argv[0]), text(argv[1]), text(argv[2]), text(argv[3]),
                                 BetragZuAnzeige(Fixed(Round(TextZahl(text(argv[4]))), 2)),
                                 BetragZuAnzeige(Fixed(Round(TextZahl(text(argv[5]))), 2)), text(argv[6]),
                                 text(argv[7]), text(argv[8])});
            return 0;
        });
}

int SetLagerBewegung(const ListGrid &grid, LagerBewegungForm &form) {
    const int zeile = grid.Auswahl();
    // Without a selected row the form stays unchanged and 0 is returned.
    if (zeile < 0)
        return 0;
    form.ID_L = grid.Zelle(zeile, 1);
    form.ArtikelNr = grid.Zelle(zeile, 2);
    form.Bezeichnung = grid.Zelle(zeile, 3);
    form.Menge = grid.Zelle(zeile, 4);
    form.Preis = grid.Zelle(zeile, 5);
    form.LieferschNr = grid.Zelle(zeile, 7);
    form.Datum = grid.Zelle(zeile, 8);
    // The flags are cleared, so GetLagerRecord writes nothing for this form until Changed is set.
    MyProg.Lagerbewegung = tagSTATUS{};
    return 1;
}

// Sorts each row by substrings of its Vorgangsart: "Zugang", "Gutschrift", or an invoice with a
// negative quantity is a receipt; "Abgang" or any other invoice is an issue; every other text is
// ignored. A negative invoice row flips to a positive receipt: menge -2 at price 5 gives quantity
// 2 and sum -(-2 × 5) = 10.
void FifoBewertung::Zeile(double menge, double preis, std::string_view vorgangsart) {
    const auto hat = [&](std::string_view teil) { return vorgangsart.find(teil) != std::string_view::npos; };
    const bool rechnung = hat("Rechnung");
    if (hat("Zugang") || hat("Gutschrift") || (rechnung && menge < 0)) {
        const double q = rechnung ? -menge : menge;
        const double summe = menge * std::fabs(preis);
        zugaenge_.push_back({q, rechnung ? -summe : summe, preis});
        zu_ += q;
    } else if (hat("Abgang") || rechnung) {
        // Issues only raise the issued total; which receipts they consumed is settled in Wert.
        ab_ += menge;
    }
}

// The stock is receipts minus issues, never below zero, and is valued as the newest receipts. For
// example, receipts of 10 at 2 then 5 at 3 with 8 issued leave 7: the newer 5 give 15 and 2 of the
// older give 4, so the value is 19 and genommen is 7.
double FifoBewertung::Wert(double *genommen) const {
    const double bestand = std::max(0.0, zu_ - ab_);
    double t = 0.0, wert = 0.0;
    for (auto it = zugaenge_.rbegin(); it != zugaenge_.rend() && t < bestand; ++it) {
        if (t + it->menge > bestand) {
            // Only part of this receipt is still in stock; valued at its unit price like the
            // whole receipts (sum = quantity x |price|).
            wert += (bestand - t) * std::fabs(it->preis);
            t = bestand;
        } else {
            t += it->menge;
            wert += it->summe;
        }
    }
    // genommen receives the quantity that was valued, which the average price divides by.
    if (genommen)
        *genommen = t;
    return wert;
}

void FifoBewertung::Zuruecksetzen() {
    zugaenge_.clear();
    zu_ = ab_ = 0.0;
}

// Feeds the rows in the order given, so the caller must pass them in history order.
double LagerWertAusBewegungen(const std::vector<LagerWertZeile> &zeilen, double *genommen) {
    FifoBewertung fifo;
    for (const auto &z : zeilen)
        fifo.Zeile(z.Menge, z.Preis, z.Vorgangsart);
    return fifo.Wert(genommen);
}

double GetLagerGesamtWertProArtikel(int id_a, double *durchschnitt) {
    FifoBewertung fifo;
    int zeilen = 0;
    bool ersteUnvollstaendig = false;
    // The ORDER BY gives the history order FIFO needs; equal dates fall back to the row ID.
    ZEP_sqlite_exec(dBase,
                    Format("SELECT ((Menge)) AS 'Menge',((Menge)*ABS(Preis)) AS 'Summe',Vorgangsart AS "
                           "'Vorgangsart',Preis AS 'Preis' FROM tblLager WHERE ID_A == %i ORDER BY Sort_Datum,ID_L;",
                           id_a),
                    [&](int argc, char **argv, char **) {
                        if (argc < 4)
                            return 0;
                        // When the first row lacks its quantity or sum, the whole valuation
                        // becomes zero.
                        if (zeilen++ == 0 && (!argv[0] || !argv[1]))
                            ersteUnvollstaendig = true;
                        fifo.Zeile(AtoF(text(argv[0])), AtoF(text(argv[3])), argv[2] ? argv[2] : "");
                        return 0;
                    });
    if (durchschnitt)
        *durchschnitt = 0.0;
    // With no rows or an incomplete first row, the value and the average are both 0.
    if (zeilen == 0 || ersteUnvollstaendig)
        return 0.0;
    double genommen = 0.0;
    const double wert = fifo.Wert(&genommen);
    // The average is the value over the quantity valued; 19 over 7 gives about 2.71.
    if (durchschnitt && genommen > 0)
        *durchschnitt = wert / genommen;
    return wert;
}

double LagerGesamtwertBerechnen() {
    struct Artikel {
        double bestand, ek;
        bool bewertet;
    };
    // Keyed by ID_A, so each movement row finds its article in a single lookup.
    std::unordered_map<long long, Artikel> artikel;
    ZEP_sqlite_exec(dBase,
                    "SELECT Nummer AS 'Nummer',Gruppe AS 'Gruppe',Bezeichnung AS 'Bezeichnung',VK1 AS 'VK1',Verkauft "
                    "AS 'Verkauft',EK AS 'EK',Bestand AS 'Bestand', ID_A AS 'ID_A' FROM tblArtikel WHERE Art == "
                    "'Material' AND Lagerartikel == '1' AND Bestand >'0.00';",
                    [&](int argc, char **argv, char **) {
                        if (argc < 8)
                            return 0;
                        artikel.emplace(AtoLL(text(argv[7])), Artikel{TextZahl(text(argv[6])), TextZahl(text(argv[5])), false});
                        return 0;
                    });
    if (artikel.empty())
        return 0.0;

    // One pass over the movements in article and history order (Sort_Datum, then ID_L), which
    // the index on (ID_A, Sort_Datum) delivers without sorting; each article is valued when its
    // rows end, so only the current article's receipts are held.
    double gesamt = 0.0;
    FifoBewertung fifo;
    std::string aktuell;
    Artikel *bewertet = nullptr;
    bool ohneMenge = false;
    // Closes the current article. A positive FIFO value counts, otherwise Bestand × EK is used,
    // and the article is marked so the final loop skips it.
    const auto abschliessen = [&] {
        if (!bewertet)
            return;
        // A history whose first row lacks its quantity is worth nothing by FIFO.
        const double wert = ohneMenge ? 0.0 : fifo.Wert();
        gesamt += wert > 0 ? wert : bewertet->bestand * bewertet->ek;
        bewertet->bewertet = true;
        bewertet = nullptr;
    };
    ZEP_sqlite_exec(dBase, "SELECT ID_A,Menge,Preis,Vorgangsart FROM tblLager ORDER BY ID_A,Sort_Datum,ID_L;",
                    [&](int argc, char **argv, char **) {
                        if (argc < 4 || !argv[0])
                            return 0;
                        // A new ID starts the next article. Rows of an ID that is not in the map
                        // are skipped because bewertet stays null.
                        if (aktuell != argv[0]) {
                            abschliessen();
                            aktuell = argv[0];
                            const auto it = artikel.find(AtoLL(argv[0]));
                            if (it != artikel.end()) {
                                bewertet = &it->second;
                                fifo.Zuruecksetzen();
                                // Only the first row of each article decides whether its history
                                // lacks a quantity.
                                ohneMenge = argv[1] == nullptr;
                            }
                        }
                        if (bewertet)
                            fifo.Zeile(AtoF(text(argv[1])), AtoF(text(argv[2])), argv[3] ? argv[3] : "");
                        return 0;
                    });
    // The last article has no following ID to close it, so it is closed here.
    abschliessen();
    // Stock articles without any movement count with Bestand x EK.
    for (const auto &[id, a] : artikel)
        if (!a.bewertet)
            gesamt += a.bestand * a.ek;
    return Round(gesamt);
}

// Verkauft rises by the quantity with two decimals; Bestand falls only for stock articles and is
// set to 0 for the rest; Text articles are not touched.
int LagerVerkaufBuchen(int id_a, double menge) {
    const std::string m = Fixed(menge, 2);
    return ZEP_sqlite_exec(
        dBase, Format("UPDATE tblArtikel SET Verkauft =(Verkauft+(%s)), Bestand =(SELECT CASE  WHEN "
                      "Lagerartikel=='1' THEN Bestand-(%s) ELSE 0 END) WHERE ID_A ==%i AND "
                      "Art!='Text';",
                      m.c_str(), m.c_str(), id_a));
}

// The reverse of LagerVerkaufBuchen: Verkauft falls and a stock article's Bestand rises.
int LagerGutschriftBuchen(int id_a, double menge) {
    const std::string m = Fixed(menge, 2);
    return ZEP_sqlite_exec(
        dBase, Format("UPDATE tblArtikel SET Verkauft =(Verkauft-(%s)), Bestand = (SELECT CASE  WHEN "
                      "Lagerartikel=='1' THEN Bestand+(%s) ELSE 0 END) WHERE ID_A ==%i AND "
                      "Art!='Text';",
                      m.c_str(), m.c_str(), id_a));
}

int LagerBestandAbbuchen(int id_a, double menge) {
    return ZEP_sqlite_exec(dBase,
                           Format("UPDATE tblArtikel SET Bestand =(SELECT CASE  WHEN Lagerartikel=='1' THEN "
                                  "Bestand-(%s) ELSE 0 END) WHERE ID_A ==%i AND Art!='Text';",
                                  Fixed(menge, 2).c_str(), id_a));
}

int LagerBestandZubuchen(int id_a, double menge) {
    return ZEP_sqlite_exec(dBase,
                           Format("UPDATE  tblArtikel SET Bestand =(SELECT CASE  WHEN Lagerartikel=='1' THEN "
                                  "Bestand+(%s) ELSE 0 END) WHERE ID_A ==%i  AND Art!='Text';",
                                  Fixed(menge, 2).c_str(), id_a));
}

// With mitBestand, cancelling a credit raises Verkauft and lowers Bestand, and cancelling a sale
// does the opposite, whatever the stock flag is; without it only Verkauft changes.
int LagerStornoBuchen(int id_a, double menge, bool gutschrift, bool mitBestand) {
    const std::string m = Fixed(menge, 2);
    if (mitBestand)
        return ZEP_sqlite_exec(dBase, Format(gutschrift ? "UPDATE tblArtikel SET Verkauft =(Verkauft+(%s)), Bestand "
                                                          "=(Bestand-(%s)) WHERE ID_A ==%i;"
                                                        : "UPDATE tblArtikel SET Verkauft =(Verkauft-(%s)), Bestand "
                                                          "=(Bestand+%s) WHERE ID_A ==%i;",
                                             m.c_str(), m.c_str(), id_a));
    return ZEP_sqlite_exec(dBase, Format(gutschrift ? "UPDATE tblArtikel SET Verkauft =(Verkauft+(%s)) WHERE ID_A ==%i;"
                                                    : "UPDATE tblArtikel SET Verkauft =(Verkauft-(%s)) WHERE ID_A ==%i;",
                                         m.c_str(), id_a));
}

int LagerZeileEintragen(const LagerVorgangsZeile &z) {
    std::string sql =
        "INSERT INTO tblLager (ID_L,ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Menge,Einheit,Preis,MwStpro,"
        "Vorgangsart,Datum,LieferMenge,Lagerartikel,Aktl_Bestand,Sort_Datum,Feld1,Feld2) VALUES (NULL";
    // The values follow the column list in order, each quoted through Q and stored as text.
    for (const std::string *w : {&z.ID_R, &z.ID_A, &z.Art, &z.ArtikelNr, &z.Bezeichnung, &z.Menge, &z.Einheit,
                                 &z.Preis, &z.MwStpro, &z.Vorgangsart, &z.Datum, &z.LieferMenge,
                                 &z.Lagerartikel, &z.Aktl_Bestand, &z.Sort_Datum, &z.Feld1, &z.Feld2})
        sql += ",'" + Q(*w) + "'";
    sql += ");";
    return ZEP_sqlite_exec(dBase, sql);
}

// Holds the four statements of LagerBuchungen; each is prepared on its first use and then reused.
struct LagerBuchungen::Anweisungen {
    std::unique_ptr<Anweisung> verkauf, gutschrift, zugang, zeile;
};

LagerBuchungen::LagerBuchungen() : a_(std::make_unique<Anweisungen>()) {}
LagerBuchungen::~LagerBuchungen() = default;

namespace {

// Binds the quantity (as "%.2f") and the article and steps the prepared booking.
int mengeBuchen(std::unique_ptr<Anweisung> &a, const char *sql, int id_a, double menge) {
    // The statement is prepared once; if it fails to prepare it is kept, and every later call
    // returns SQLITE_ERROR.
    if (!a)
        a = std::make_unique<Anweisung>(dBase, sql);
    if (!a->Gueltig())
        return SQLITE_ERROR;
    // The statement is reset before its values are bound again, so a used statement can run once
    // more.
    a->Zuruecksetzen();
    // ?1 appears twice in each booking, so one bound quantity moves both Verkauft and Bestand.
    a->Binde(1, Fixed(menge, 2)).Binde(2, std::to_string(id_a));
    const int rc = a->Schritt();
    // SQLITE_DONE is mapped to SQLITE_OK, so callers compare with 0 as they do for
    // ZEP_sqlite_exec.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

int LagerBuchungen::Verkauf(int id_a, double menge) {
    return mengeBuchen(a_->verkauf,
                       "UPDATE tblArtikel SET Verkauft =(Verkauft+(?1)), Bestand =(SELECT CASE  WHEN "
                       "Lagerartikel=='1' THEN Bestand-(?1) ELSE 0 END) WHERE ID_A ==?2 AND Art!='Text';",
                       id_a, menge);
}

int LagerBuchungen::Gutschrift(int id_a, double menge) {
    return mengeBuchen(a_->gutschrift,
                       "UPDATE tblArtikel SET Verkauft =(Verkauft-(?1)), Bestand = (SELECT CASE  WHEN "
                       "Lagerartikel=='1' THEN Bestand+(?1) ELSE 0 END) WHERE ID_A ==?2 AND Art!='Text';",
                       id_a, menge);
}

int LagerBuchungen::Zugang(int id_a, double menge) {
    return mengeBuchen(a_->zugang,
                       "UPDATE  tblArtikel SET Bestand =(SELECT CASE  WHEN Lagerartikel=='1' THEN Bestand+(?1) "
                       "ELSE 0 END) WHERE ID_A ==?2  AND Art!='Text';",
                       id_a, menge);
}

// Binds the 17 placeholders from 1 in the order of the list, which must match the column order of
// the INSERT.
int LagerBuchungen::Zeile(const LagerVorgangsZeile &z) {
    auto &a = a_->zeile;
    if (!a)
        a = std::make_unique<Anweisung>(
            dBase, "INSERT INTO tblLager (ID_L,ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Menge,Einheit,Preis,MwStpro,"
                   "Vorgangsart,Datum,LieferMenge,Lagerartikel,Aktl_Bestand,Sort_Datum,Feld1,Feld2) VALUES "
                   "(NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);");
    if (!a->Gueltig())
        return SQLITE_ERROR;
    a->Zuruecksetzen();
    int i = 1;
    for (const std::string *w : {&z.ID_R, &z.ID_A, &z.Art, &z.ArtikelNr, &z.Bezeichnung, &z.Menge, &z.Einheit,
                                 &z.Preis, &z.MwStpro, &z.Vorgangsart, &z.Datum, &z.LieferMenge, &z.Lagerartikel,
                                 &z.Aktl_Bestand, &z.Sort_Datum, &z.Feld1, &z.Feld2})
        a->Binde(i++, *w);
    const int rc = a->Schritt();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int LagerVorgangLoeschen(int id_r) {
    // Removes every movement of document id_r in one statement.
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblLager WHERE ID_R==%i;", id_r));
}

std::vector<LagerListenZeile> LagerListeLesen(int id_a) {
    std::vector<LagerListenZeile> zeilen;
    Ergebnis e;
    (void)ZEP_sqlite_get_table(dBase,
                               Format("SELECT ArtikelNr AS 'ArtikelNr',Bezeichnung AS 'Bezeichnung',Menge AS 'Menge',"
                                      "Preis AS 'Preis',Vorgangsart AS 'Vorgangsart',Feld1 AS 'VorgangsNr',Datum AS "
                                      "'Datum' FROM tblLager WHERE ID_A==%i;",
                                      id_a),
                               e);
    for (int r = 1; r <= e.nrow; ++r)
        zeilen.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3), e.Feld(r, 4), e.Feld(r, 5),
                          e.Feld(r, 6)});
    return zeilen;
}

std::string LagerListeArtikel(int id_a) {
    // The article's number and name joined by a blank, for the heading of the list.
    return ErsterWert(Format("SELECT Nummer||' '||Bezeichnung FROM tblArtikel WHERE ID_A==%i;", id_a));
}

// Only Material stock articles with a positive stock, ordered by storage place and storage number.
std::vector<InventurZeile> InventurListeLesen() {
    std::vector<InventurZeile> zeilen;
    Ergebnis e;
    (void)ZEP_sqlite_get_table(dBase,
                               "SELECT Nummer AS 'Nummer',Gruppe AS 'Gruppe',Bezeichnung AS 'Bezeichnung',VK1 AS 'VK1',"
                               "Verkauft AS 'Verkauft',EK AS 'EK',Bestand AS 'Bestand', ID_A AS 'ID_A' FROM tblArtikel "
                               "WHERE Art == 'Material' AND Lagerartikel == '1' AND (Bestand+0) >0.00 ORDER BY "
                               "Lager_Ort, LagerNr;",
                               e);
    for (int r = 1; r <= e.nrow; ++r) {
        InventurZeile z{e.Feld(r, 0), e.Feld(r, 2), e.Feld(r, 6)};
        double mittel = 0.0;
        const double wert = GetLagerGesamtWertProArtikel(AtoI(e.Feld(r, 7)), &mittel);
        // An article with a FIFO value uses it and its average price; otherwise it uses EK, so a
        // stock of 4 at 2.50 is worth 10.
        if (wert > 0) {
            z.wert = Round(wert);
            z.mittel = mittel;
        } else {
            z.mittel = TextZahl(e.Feld(r, 5));
            z.wert = Round(TextZahl(z.Bestand) * z.mittel);
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

} // namespace lumora
