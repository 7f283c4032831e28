/*
 * Reads, numbers, saves, pays, cancels and deletes documents, each a header row in tblRechnung
 * with its positions in tblPosition, and fills the list grids that show them. VorgangSpeichern
 * checks the date and the number prefix and computes the totals from the positions. Inside one
 * exclusive transaction it writes the header (new through kopfEinfuegen, edited through
 * kopfAendern), takes back the old stock effect and rewrites the positions with their stock
 * bookings, recomputes the address's turnover and stamps its last contact. After the commit it
 * copies the range counter into the settings file and brings the cash book into line.
 * SetVorgangsnummer suggests the number that kopfEinfuegen then forms in SQL from the range row in
 * tblVorgangsMaxNr. GetRechnunggedruckt gates editing, paying, cancelling and deleting, and
 * VorgangBeobachterAnmelden registers the callbacks through which article and address changes
 * reach the documents.
 */
#include "documents/vorgang.h"

#include "articles/artikel.h"
#include "articles/lager.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/hooks.h"
#include "base/kodierung.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/textformen.h"
#include "cashbook/kassenbuch.h"
#include "customers/adresse.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "documents/vorgangsarten.h"
#include "settings/einstellungen.h"
#include "settings/nummernkreise.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {


// The year of a document date as its last five characters (".2026"), as the range statements
// match it.
std::string jahrTeil(const std::string& datum) { return datum.size() >= 5 ? datum.substr(datum.size() - 5) : datum; }

// Returns the first column of the first result row, or an empty string when the query fails or
// finds no row, so callers cannot tell an empty value from a missing row. Result rows are numbered
// from 1, as every loop in this file reads them.
std::string einFeld(const std::string& sql) {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, sql, e) != 0 || e.nrow < 1)
        return {};
    return e.Feld(1, 0);
}

// Shown by VorgangNeuErlaubt when the user lacks the right to create documents.
constexpr const char* KEINE_BERECHTIGUNG_NEU =
    "Sie haben keine Berechtigung, einen neuen Vorgang einzugeben.\nDiese Berechtigung wird Ihnen von Ihrem "
    "Administrator bei der Mitarbeiterverwaltung zugeteilt.";
// Shown by kundeGesperrt whenever it refuses an address.
constexpr const char* KUNDE_GESPERRT = "Der Kunde wurde gesperrt.";
// Shown by jahrUnveraendert when the new date leaves the stored document's year.
constexpr const char* JAHR_NICHT_AENDERN = "Das Buchungsjahr eines Vorganges dürfen Sie nicht nicht ändern.";

// True, after an error box, only when the address exists and is blocked; an address that cannot be
// read counts as not blocked here.
bool kundeGesperrt(int id_k) {
    const auto kunde = KundeLesen(id_k);
    if (kunde && kunde->Gesperrt) {
        ZEPMBox(KUNDE_GESPERRT, MB_FEHLER);
        return true;
    }
    return false;
}

// Mode 1 and the page save: the date must stay in the stored document's year.
bool jahrUnveraendert(int id_r, const std::string& datum) {
    // The stored row must end in the new date's year. The "%" goes in as an argument so Format
    // does not read it. Example: stored "03.02.2026", new "15.11.2026" gives the pattern "%2026",
    // which matches, so the result is true. A new date "02.01.2027" finds no row and is refused.
    // An id_r with no row is refused the same way.
    const int jahr = DatumSYS(datum).wYear;
    if (einFeld(Format("SELECT ID_R AS 'ID_R' FROM tblRechnung WHERE ID_R==%i AND Datum LIKE '%s%i';", id_r, "%",
                       jahr))
            .empty()) {
        ZEPMBox(JAHR_NICHT_AENDERN, MB_FEHLER);
        return false;
    }
    return true;
}

// Reverses the stock effect of the stored positions of a document of kind art.
int lagerZuruecknehmen(int id_r, const std::string& art) {
    const Lagerwirkung wirkung = LagerwirkungVon(art);
    // Kinds without a stock effect succeed at once, without reading their positions.
    if (wirkung == Lagerwirkung::Keine)
        return 0;
    Ergebnis e;
    int rc = ZEP_sqlite_get_table(
        dBase, Format("SELECT ID_A AS 'ID_A', Abb_Einheit AS 'Abb_Einheit' FROM tblPosition WHERE ID_R ==%i;", id_r), e);
    // The loop stops at the first failing booking; a failed query also leaves rc non-zero and
    // skips the loop.
    for (int r = 1; rc == 0 && r <= e.nrow; ++r) {
        const int id_a = AtoI(e.Feld(r, 0));
        // Positions without an article (text lines, or positions of a deleted article whose ID_A
        // was cleared) book no stock.
        if (id_a <= 0)
            continue;
        const double menge = AtoF(e.Feld(r, 1));
        // Each effect is booked the other way round. A sale is credited back and a return is sold
        // again. Any other effect, such as an intake, is taken off the stock.
        rc = wirkung == Lagerwirkung::Verkauf     ? LagerGutschriftBuchen(id_a, menge)
             : wirkung == Lagerwirkung::Rueckgabe ? LagerVerkaufBuchen(id_a, menge)
                                                  : LagerBestandAbbuchen(id_a, menge);
    }
    return rc;
}

// Writes the positions of a saved document with their stock bookings and movements.
int positionenSchreiben(const Vorgang& v) {
    // Has 17 placeholders for 22 columns. AT_Steuer, Feld1, Feld3 and Feld4 are written as empty
    // literals and ID_P as NULL, so the database assigns it.
    Anweisung einfuegen(dBase, "INSERT INTO tblPosition (ID_P,ID_R,ID_A,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,"
                               "VK1,GesamtNetto,Rabatt,MwSt,MwStpro,AT_Steuer,Vorgangsart,Vorgangsdatum,Lagerartikel,"
                               "Feld2,Feld1,Feld3,Feld4,Feld5) VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?,?,?,'','','',?);");
    // A statement that could not be prepared returns 1, a non-zero code that makes
    // VorgangSpeichern skip its commit.
    if (!einfuegen.Gueltig())
        return 1;
    const Lagerwirkung wirkung = LagerwirkungVon(v.Art);
    // Only invoices and credit notes of any kind write stock movement rows; other kinds may still
    // change the stock.
    const bool bewegung = Enthaelt(v.Art, "Rechnung") || Enthaelt(v.Art, "Gutschrift");
    LagerBuchungen lager;
    // The document id as text is both the first bound value and the key of the movement rows.
    const std::string schluessel = Format("%i", v.ID_R);
    for (const Position& anzeige : v.positionen) {
        // The shown position is turned into its stored form before binding, the reverse of
        // PositionAusGespeichert when loading.
        const Position p = PositionZumSpeichern(anzeige);
        // Reset before each row so the one prepared statement serves every position.
        einfuegen.Zuruecksetzen();
        int i = 1;
        // The order must follow the placeholders. Menge goes into Abb_Einheit, EK into Feld2
        // (Materialgewinn reads it from there) and ATST into Feld5, while the AT_Steuer column
        // stays empty.
        for (const std::string* w : {&schluessel, &p.ID_A, &p.Art, &p.ArtikelNr, &p.Bezeichnung, &p.Menge, &p.Einheit,
                                     &p.VK1, &p.GesamtNetto, &p.Rabatt, &p.MwSt, &p.MwStpro, &v.Art, &v.Datum,
                                     &p.Lagerartikel, &p.EK, &p.ATST})
            einfuegen.Binde(i++, *w);
        // Anything but SQLITE_DONE, whether an error or a returned row, stops the write with 1.
        if (einfuegen.Schritt() != 101 /* SQLITE_DONE */)
            return 1;
        const int id_a = AtoI(p.ID_A);
        // Positions without an article are stored but book nothing.
        if (id_a <= 0)
            continue;
        const double menge = AtoF(p.Menge);
        int rc = 0;
        // With Lagerwirkung::Keine none of the branches runs and rc stays 0.
        if (wirkung == Lagerwirkung::Verkauf)
            rc = lager.Verkauf(id_a, menge);
        else if (wirkung == Lagerwirkung::Rueckgabe)
            rc = lager.Gutschrift(id_a, menge);
        else if (wirkung == Lagerwirkung::Zugang)
            rc = lager.Zugang(id_a, menge);
        // A movement row follows only a successful booking, only for invoices and credit notes,
        // and only for positions marked as stock articles ("1").
        if (rc == 0 && bewegung && p.Lagerartikel == "1")
            rc = lager.Zeile({schluessel, p.ID_A, p.Art, p.ArtikelNr, p.Bezeichnung, p.Menge, p.Einheit, p.VK1,
                                      p.MwStpro, v.Art, v.Datum, p.Menge, p.Lagerartikel, "", v.Sort_Datum, v.Nummer,
                                      v.Kunde});
        // The first failure is returned as it is; the rows already written are left to the
        // caller's transaction.
        if (rc != 0)
            return rc;
    }
    return 0;
}

// The header columns after Nummer, in the order of the insert's column list.
std::vector<const std::string*> kopfWerte(const Vorgang& v) {
    // Holds 32 pointers that must match, one for one, the columns Datum through Erstelltvom in
    // kopfEinfuegen's column list.
    return {&v.Datum,      &v.Zahlungsweise, &v.Bezeichnung, &v.Gegenkonto,  &v.Status,    &v.Mitarbeiter,
            &v.Monteur,    &v.Bezahlt,       &v.Bez_Datum,   &v.Zahlung,     &v.Rest,      &v.Rest_Skonto,
            &v.KB_Konto,   &v.Netto,         &v.Brutto,      &v.AT_Steuer,   &v.MwSt1,     &v.MwSt2,
            &v.DL_Posten,  &v.Rabatt,        &v.Lohnkosten,  &v.Material,    &v.Kopftext,  &v.Fusstext,
            &v.Interne_Bermerkung, &v.AuftragsNr, &v.Mahnung1, &v.Mahnung2,  &v.KundenNr,  &v.Kunde,
            &v.Sort_Datum, &v.Erstelltvom};
}

// The new document's row with the number computed in SQL from the range of its year. Invoices
// and credit notes never take a number below one their range issued before, so a number that
// went to the tax office is not issued again.
int kopfEinfuegen(Vorgang& v, const std::string& praefix, const std::string& kreis) {
    // For "15.11.2026" this is ".2026", so the patterns below read LIKE '%.2026'.
    const std::string jahr = jahrTeil(v.Datum);
    // These two ranges never reuse a number, even after the document that held it was deleted.
    const bool nieWieder = kreis == "Rechnung" || kreis == "Gutschrift";
    // Sets the range row's Datum to this document's date and Nr to the larger of two values. The
    // first is the highest NurNr of the range's kinds in that year. The second, for invoices and
    // credit notes only, is the row's old Nr when its old Datum is in the same year, and 0
    // otherwise. The CASE sees the old Datum because SQL evaluates SET expressions against the row
    // before the update. Example: highest stored 41, row Nr 45 of this year; Rechnung gets 45,
    // Angebot gets 41.
    int rc = ZEP_sqlite_exec(
        dBase, Format("UPDATE tblVorgangsMaxNr SET Datum='%s', Nr=MAX(IFNULL((SELECT MAX(ABS(NurNr)) FROM tblRechnung "
                      "WHERE %s AND Datum LIKE '%%%s'),0),%s) WHERE VorgangsArt=='%s';",
                      Q(v.Datum).c_str(), KreisArtenBedingung(kreis).c_str(), Q(jahr).c_str(),
                      nieWieder ? Format("CASE WHEN Datum LIKE '%%%s' THEN ABS(Nr) ELSE 0 END", Q(jahr).c_str()).c_str()
                                : "0",
                      Q(kreis).c_str()));
    if (rc != 0)
        return rc;
    // The number is formed in SQL from the prefix, a dash and ZEPNULLZU1 of the range row's Nr and
    // the kind. The subquery finds the row because the update above has just given it this year's
    // date.
    std::string sql = Format("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Zahlungsweise,Bezeichnung,Gegenkonto,"
                             "Status,Mitarbeiter,Monteur,Bezahlt,Bez_Datum,Zahlung,Rest,Rest_SKonto,KB_Konto,Netto,"
                             "Brutto,AT_Steuer,MwSt1,MwSt2,DL_Posten,Rabatt,Lohnkosten,Material,Kopftext,Fusstext,"
                             "Interne_Bermerkung,AuftragsNr,Mahnung1,Mahnung2,KundenNr,Kunde,Sort_Datum,Erstelltvom,"
                             "Feld1,Feld2,Feld3,Feld4,Feld5,NurNr,F_Kennzeichen,F_Kmstand,F_Fahrzeug) VALUES "
                             "(NULL,'%i','%s','%s-'||ZEPNULLZU1((SELECT Nr FROM tblVorgangsMaxNr WHERE VorgangsArt LIKE "
                             "'%s' AND Datum LIKE '%%%s'),'%s')",
                             v.ID_K, Q(v.Art).c_str(), Q(praefix).c_str(), Q(kreis).c_str(), Q(jahr).c_str(),
                             Q(v.Art).c_str());
    // The header values follow as quoted literals in kopfWerte order.
    for (const std::string* w : kopfWerte(v))
        sql += ",'" + Q(*w) + "'";
    // Closes the values: Feld1 empty, Feld2 the address copy, Feld3 to Feld5 empty, NurNr '0', and
    // the three F_ columns empty.
    sql += ",'','" + Q(v.Feld2) + "','','','','0','','','');";
    rc = ZEP_sqlite_exec(dBase, sql);
    if (rc != 0)
        return rc;
    // The new row's id; the number is read back because SQL formed it, so the caller sees the
    // number actually assigned.
    v.ID_R = static_cast<int>(LetzteEinfuegeId());
    v.Nummer = einFeld(Format("SELECT Nummer FROM tblRechnung WHERE ID_R==%i;", v.ID_R));
    return 0;
}

// Rewrites the header by ID_R. ID_K, Mahnung1, Mahnung2, Erstelltvom, Gedruckt and NurNr are left
// as stored. Feld2 takes the address copy, while Feld1, Feld3 to Feld5 and the F_ columns are set
// to empty strings on every edit.
int kopfAendern(const Vorgang& v) {
    return ZEP_sqlite_exec(
        dBase,
        Format("UPDATE tblRechnung SET Art ='%s',Nummer ='%s',Datum ='%s',Zahlungsweise ='%s' ,Bezeichnung ='%s',"
               "Gegenkonto ='%s',Status ='%s',Mitarbeiter ='%s',Monteur ='%s'\t,Bezahlt ='%s',\tBez_Datum ='%s',"
               "Zahlung ='%s',\t\tRest ='%s',Rest_SKonto='%s',KB_Konto='%s',Netto ='%s',Brutto ='%s',AT_Steuer ='%s',"
               "MwSt1 ='%s',MwSt2 ='%s',DL_Posten ='%s',Rabatt ='%s',Lohnkosten ='%s',Material ='%s',Kopftext ='%s',"
               "Fusstext ='%s',Interne_Bermerkung ='%s',AuftragsNr ='%s',KundenNr='%s',Kunde='%s', Sort_Datum='%s',"
               "Feld1='%s',Feld2='%s',Feld3='%s',Feld4='%s',Feld5='%s',F_Kennzeichen='%s',F_Kmstand='%s',"
               "F_Fahrzeug='%s' WHERE  ID_R==%i;",
               Q(v.Art).c_str(), Q(v.Nummer).c_str(), Q(v.Datum).c_str(), Q(v.Zahlungsweise).c_str(),
               Q(v.Bezeichnung).c_str(), Q(v.Gegenkonto).c_str(), Q(v.Status).c_str(), Q(v.Mitarbeiter).c_str(),
               Q(v.Monteur).c_str(), Q(v.Bezahlt).c_str(), Q(v.Bez_Datum).c_str(), Q(v.Zahlung).c_str(),
               Q(v.Rest).c_str(), Q(v.Rest_Skonto).c_str(), Q(v.KB_Konto).c_str(), Q(v.Netto).c_str(),
               Q(v.Brutto).c_str(), Q(v.AT_Steuer).c_str(), Q(v.MwSt1).c_str(), Q(v.MwSt2).c_str(),
               Q(v.DL_Posten).c_str(), Q(v.Rabatt).c_str(), Q(v.Lohnkosten).c_str(), Q(v.Material).c_str(),
               Q(v.Kopftext).c_str(), Q(v.Fusstext).c_str(), Q(v.Interne_Bermerkung).c_str(), Q(v.AuftragsNr).c_str(),
               Q(v.KundenNr).c_str(), Q(v.Kunde).c_str(), Q(v.Sort_Datum).c_str(), "", Q(v.Feld2).c_str(), "", "", "",
               "", "", "", v.ID_R));
}

// The payment columns and the address copies every header save writes.
bool kopfVorbereiten(Vorgang& v) {
    // Without a readable address the save stops here, before any write, with an error box.
    const auto kunde = KundeLesen(v.ID_K);
    if (!kunde) {
        ZEPMBox("Die Adresse konnte in den Vorgang nicht übernommen werden!", MB_FEHLER);
        return false;
    }
    // The entered payment is rounded and written back in the money text form that the rest of the
    // code reads.
    const double zahlung = Round(TextZahl(v.Zahlung));
    v.Zahlung = GeldText(zahlung);
    // A document counts as paid from one cent on.
    const bool bezahlt = Cent(zahlung) > 0;
    v.Bezahlt = bezahlt ? "1" : "";
    // Unpaid clears the payment date. Paid with no valid date (year 0) takes today's date, while
    // an existing payment date is kept.
    if (!bezahlt)
        v.Bez_Datum.clear();
    else if (DatumSYS(v.Bez_Datum).wYear == 0)
        v.Bez_Datum = DatumText(HeuteLokal());
    // More paid than invoiced leaves nothing open; the paid amount keeps the excess.
    v.Rest = GeldText(std::max(0.0, Round(AtoF(v.Brutto) - zahlung)));
    // Any value other than "1" becomes "0".
    v.Rest_Skonto = v.Rest_Skonto == "1" ? "1" : "0";
    // Single quotes in these four free texts become backticks; Kopftext is not in this list.
    for (std::string* text : {&v.Bezeichnung, &v.Fusstext, &v.Interne_Bermerkung, &v.AuftragsNr})
        StrReplace(*text, "'", "`");
    // Sort date, address number, company and address copy are derived again on every save and
    // overwrite whatever the caller set.
    v.Sort_Datum = SortDatum(v.Datum);
    v.KundenNr = kunde->Nummer;
    v.Kunde = kunde->Firma;
    v.Feld2 = GetKundenadresseforVorgang(v.Art, v.ID_K);
    return true;
}

} // namespace

// ---- Reading --------------------------------------------------------------------------------

std::vector<Position> VorgangsPositionenLaden(int id_r) {
    // The query's result code is not read; the list holds whatever rows the result has.
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         Format("SELECT ID_A,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,GesamtNetto,Rabatt,MwSt,"
                                "MwStpro,Feld2,Lagerartikel,Feld5 FROM tblPosition WHERE ID_R==%i ORDER BY ID_P;",
                                id_r),
                         e);
    std::vector<Position> positionen;
    positionen.reserve(static_cast<std::size_t>(e.nrow));
    for (int r = 1; r <= e.nrow; ++r) {
        // The values fill Position in the order of the select list. Feld2 (the buying price) and
        // Feld5 come in as stored, with an empty value between Lagerartikel and Feld5.
        Position p{e.Feld(r, 0), e.Feld(r, 1),  e.Feld(r, 2),  e.Feld(r, 3),  e.Feld(r, 4),  e.Feld(r, 5), e.Feld(r, 6),
                   e.Feld(r, 7), e.Feld(r, 8),  e.Feld(r, 9),  e.Feld(r, 10), e.Feld(r, 11), e.Feld(r, 12), "",
                   e.Feld(r, 13)};
        // Converted into the form the document page shows, the reverse of PositionZumSpeichern.
        positionen.push_back(PositionAusGespeichert(std::move(p)));
    }
    return positionen;
}

// Returns nothing on a query error or when no row has this id. The columns are read by name,
// Gedruckt included, and the positions come from a separate query.
std::optional<Vorgang> VorgangLaden(int id_r) {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblRechnung WHERE ID_R==%i;", id_r), e) != 0 || e.nrow < 1)
        return std::nullopt;
    auto f = [&](const char* spalte) { return e.Feld(1, spalte); };
    Vorgang v;
    v.ID_R = id_r;
    v.ID_K = AtoI(f("ID_K"));
    v.Art = f("Art");
    v.Nummer = f("Nummer");
    v.Datum = f("Datum");
    v.Zahlungsweise = f("Zahlungsweise");
    v.Bezeichnung = f("Bezeichnung");
    v.Gegenkonto = f("Gegenkonto");
    v.Status = f("Status");
    v.Mitarbeiter = f("Mitarbeiter");
    v.Monteur = f("Monteur");
    v.Bezahlt = f("Bezahlt");
    v.Bez_Datum = f("Bez_Datum");
    v.Zahlung = f("Zahlung");
    v.Rest = f("Rest");
    v.Rest_Skonto = f("Rest_Skonto");
    v.KB_Konto = f("KB_Konto");
    v.Netto = f("Netto");
    v.Brutto = f("Brutto");
    v.AT_Steuer = f("AT_Steuer");
    v.MwSt1 = f("MwSt1");
    v.MwSt2 = f("MwSt2");
    v.DL_Posten = f("DL_Posten");
    v.Rabatt = f("Rabatt");
    v.Lohnkosten = f("Lohnkosten");
    v.Material = f("Material");
    v.Kopftext = f("Kopftext");
    v.Fusstext = f("Fusstext");
    v.Interne_Bermerkung = f("Interne_Bermerkung");
    v.AuftragsNr = f("AuftragsNr");
    v.Mahnung1 = f("Mahnung1");
    v.Mahnung2 = f("Mahnung2");
    v.KundenNr = f("KundenNr");
    v.Kunde = f("Kunde");
    v.Sort_Datum = f("Sort_Datum");
    v.Erstelltvom = f("Erstelltvom");
    v.Gedruckt = f("Gedruckt");
    v.Feld2 = f("Feld2");
    v.positionen = VorgangsPositionenLaden(id_r);
    return v;
}

// ---- Numbering ------------------------------------------------------------------------------

std::string SetVorgangsnummer(const std::string& art, const std::string& datum) {
    // Maps a part of a kind's name to its numbering range and to the short code used when the
    // range has no prefix.
    struct Gruppe {
        const char* teil;
        Kreis kreis;
        const char* kuerzel;
    };
    // The first entry whose part occurs in the kind wins, so "Garantie-Rechnung" takes the
    // Rechnung range, and Kostenvoranschlag shares the Angebot range.
    static const Gruppe gruppen[] = {{"Rechnung", Kreis::Rechnung, "RE"},
                                     {"Angebot", Kreis::Angebot, "AN"},
                                     {"Kostenvoranschlag", Kreis::Angebot, "AN"},
                                     {"Auftragsbestätigung", Kreis::Auftragsbestaetigung, "AB"},
                                     {"Gutschrift", Kreis::Gutschrift, "GU"},
                                     {"Lieferschein", Kreis::Lieferschein, "LI"},
                                     {"Bestellung", Kreis::Bestellung, "BE"}};
    const Gruppe* gruppe = nullptr;
    for (const Gruppe& g : gruppen)
        if (Enthaelt(art, g.teil)) {
            gruppe = &g;
            break;
        }
    // A kind that matches none of the entries gets no suggestion.
    if (!gruppe)
        return {};
    const DatumZeit d = DatumSYS(datum);
    const Nummernkreis kreis = NummernkreisVon(gruppe->kreis);
    const std::string& prefix = *kreis.praefix;
    std::string p;
    // These checks are not else-branches, so a later match replaces an earlier one. "Jahr(4)"
    // gives "2026-" and "Jahr(2)" gives "26-", with 1900 subtracted for years 1901 to 1999 and
    // 2000 for the rest. "JahrMo" gives "2611-" for November 2026.
    if (Enthaelt(prefix, "Jahr(4)"))
        p = Format("%.4i-", d.wYear);
    if (Enthaelt(prefix, "Jahr(2)"))
        p = Format("%.2i-", d.wYear >= 1901 && d.wYear <= 1999 ? d.wYear - 1900 : d.wYear - 2000);
    if (Enthaelt(prefix, "JahrMo"))
        p = Format("%.2i%.2i-", d.wYear >= 1901 && d.wYear <= 1999 ? d.wYear - 1900 : d.wYear - 2000, d.wMonth);
    // A prefix without "Jahr" is used literally, so "RE" gives "RE-".
    if (!prefix.empty() && !Enthaelt(prefix, "Jahr"))
        p = prefix + "-";
    // Without a prefix the number would start with the bare counter and could not be stored
    // apart from the next one; the kind's short code stands in.
    if (prefix.empty())
        p = std::string(gruppe->kuerzel) + "-";

    // The counter's width is the template's length in UTF-8 characters: "0000" gives 4, an empty
    // template 1, and more than 10 gives no suggestion.
    std::size_t breite = Utf8Laenge(*kreis.vorlage);
    if (breite == 0)
        breite = 1;
    if (breite > 10)
        return {};
    // The counter of the settings stands until the database has numbered in this range: from then
    // on the suggestion is what the save will assign, the highest number of the document's year
    // in the range (for invoices and credit notes also one issued and since deleted).
    long long zaehler = AtoLL(*kreis.aktuell);
    // The range name under which tblVorgangsMaxNr and the stored documents are matched.
    const std::string kreisArt = VorgangsKreisVon(art);
    // This is the highest number stored in the range for the document's year, or empty when there
    // is none.
    const std::string hoechste = einFeld(Format("SELECT MAX(ABS(NurNr)) FROM tblRechnung WHERE %s AND Datum LIKE '%%%s';",
                                                KreisArtenBedingung(kreisArt).c_str(), Q(jahrTeil(datum)).c_str()));
    Ergebnis e;
    // The range row counts as used once its Datum holds a date with two dots.
    const bool zeileBenutzt =
        ZEP_sqlite_get_table(dBase, Format("SELECT Nr, Datum FROM tblVorgangsMaxNr WHERE VorgangsArt=='%s';",
                                          Q(kreisArt).c_str()),
                             e) == 0 &&
        e.nrow > 0 && std::count(e.Feld(1, 1).begin(), e.Feld(1, 1).end(), '.') == 2; // blank until first used
    // From then on, the settings counter is replaced by the database's highest number. For
    // invoices and credit notes, the row's Nr raises it when that Nr was set in the same year.
    // Example: highest 41, Rechnung row 45 of this year, width 4 and prefix "RE" give "RE-0046".
    // With no stored documents and an unused row, a settings counter of 100 gives "RE-0101".
    if (zeileBenutzt || !hoechste.empty()) {
        zaehler = AtoLL(hoechste);
        const bool nieWieder = kreisArt == "Rechnung" || kreisArt == "Gutschrift";
        if (zeileBenutzt && nieWieder && DatumSYS(e.Feld(1, 1)).wYear == d.wYear)
            zaehler = std::max(zaehler, AtoLL(e.Feld(1, 0)));
    }
    // The counter plus one, zero-padded to the width; a longer counter is printed in full, not
    // cut.
    return p + Format("%0*lld", static_cast<int>(breite), zaehler + 1);
}

std::optional<std::string> NummernPraefix(const std::string& nummernfeld) {
    // The prefix is everything before the last dash, or the whole field when there is none:
    // "RE-0042" gives "RE", and "2611-0042" gives "2611".
    const auto strich = nummernfeld.rfind('-');
    const std::string praefix = strich == std::string::npos ? nummernfeld : nummernfeld.substr(0, strich);
    // An empty or all-space prefix is refused with a message, since kopfEinfuegen builds the
    // number from it.
    if (praefix.find_first_not_of(' ') == std::string::npos) {
        ZEPMBox("Bitte geben Sie eine Vorgangsnummer mit einem Präfix vor dem \"-\" ein (z. B. RE-0001).\nOhne Präfix "
                "kann die Nummer nicht vergeben werden.",
                MB_FEHLER);
        return std::nullopt;
    }
    return praefix;
}

// ---- Saving ---------------------------------------------------------------------------------

int KundenUmsatzberechnen(int id_k) {
    Ergebnis e;
    // Of a guarantee invoice, the address is matched through Feld2 instead of ID_K.
    const int rc = ZEP_sqlite_get_table(
        dBase,
        // The address's own invoices through its index, its guarantee invoices through the kind's.
        Format("SELECT Brutto FROM tblRechnung WHERE ID_K==%i AND Art!='Garantie-Rechnung' AND Art LIKE '%s' UNION ALL "
               "SELECT Brutto FROM tblRechnung WHERE Art=='Garantie-Rechnung' AND Feld2==%i;",
               id_k, "%Rechnung", id_k),
        e);
    // A failed query returns its code unchanged and leaves the stored turnover as it was.
    if (rc != 0)
        return rc;
    // Summed in cents and stored in the amount form; an address without invoices has no
    // turnover (empty, as SUM over no rows leaves it).
    long long cent = 0;
    // Each amount is converted to cents before adding, so fractions cannot add up: 0.10 and 0.20
    // give 10 plus 20, so 30 cents, stored as 0.30.
    for (int r = 1; r <= e.nrow; ++r)
        cent += Cent(AtoF(e.Feld(r, 0)));
    return KundenUmsatzSetzen(id_k, e.nrow > 0 ? GeldText(static_cast<double>(cent) / 100.0) : std::string());
}

// Returns the saved document's ID_R, or 0 after any refusal or failure. VORGANG_BEARBEITEN edits
// the stored document; any other mode creates a new one.
int VorgangSpeichern(Vorgang& v, int modus) {
    // An invalid date stops the save before anything else.
    if (!DatumEingabePruefen(v.Datum, "Datum", false))
        return 0;
    std::string praefix;
    const std::string kreis = VorgangsKreisVon(v.Art);
    // Only a new document needs a numbering range and a number prefix; an edit keeps its Nummer.
    if (modus != VORGANG_BEARBEITEN) {
        if (kreis.empty()) {
            ZEPMBox(Format("Für die Vorgangsart \"%s\" gibt es keinen Nummernkreis.", v.Art.c_str()), MB_FEHLER);
            return 0;
        }
        const auto p = NummernPraefix(v.Nummer);
        if (!p)
            return 0;
        praefix = *p;
    }
    // The totals come from the positions and the address's tax setting, with an empty setting when
    // the address cannot be read.
    const GESWERT w = GesamtWertBerechnen(v.positionen, [&] {
        const auto kunde = KundeLesen(v.ID_K);
        return kunde ? kunde->MwSt : std::string();
    }());
    v.Netto = GeldText(w.Netto);
    v.Brutto = GeldText(w.Brutto);
    v.MwSt1 = GeldText(w.MwSt1);
    v.MwSt2 = GeldText(w.MwSt2);
    v.Lohnkosten = GeldText(w.Lohnkosten);
    v.Material = GeldText(w.Material);
    if (!kopfVorbereiten(v))
        return 0;

    // The writes work on a copy. v keeps the totals and header values prepared above, but gets
    // ID_R, Nummer and Erstelltvom only after the commit.
    Vorgang gespeichert = v;
    {
        // Exclusive, so the number computed in kopfEinfuegen and the stock changes are not
        // interleaved with another save. Every return before Commit leaves the transaction without
        // a commit.
        Transaktion t(dBase, /*exklusiv=*/true);
        if (!t.Offen())
            return 0;
        int rc = 0;
        if (modus == VORGANG_BEARBEITEN) {
            // The year check runs under the lock, against the stored row.
            if (!jahrUnveraendert(v.ID_R, v.Datum))
                return 0;
            // The stored kind is read before the header is overwritten, because the old positions
            // were booked by that kind. Example: an Angebot turned into a Rechnung takes back the
            // Angebot's effect and then books the positions as a sale.
            const std::string alteArt = einFeld(Format("SELECT Art FROM tblRechnung WHERE ID_R==%i;", v.ID_R));
            rc = kopfAendern(gespeichert);
            // The order is header, then old stock taken back, old positions deleted and old
            // movement rows deleted. The positions are then written again below as if new.
            if (rc == 0)
                rc = lagerZuruecknehmen(v.ID_R, alteArt);
            if (rc == 0)
                rc = ZEP_sqlite_exec(dBase, Format("DELETE FROM tblPosition WHERE ID_R==%i;", v.ID_R));
            if (rc == 0)
                rc = LagerVorgangLoeschen(v.ID_R);
        } else {
            // Only a new document records its creator.
            gespeichert.Erstelltvom = Benutzer.Name;
            rc = kopfEinfuegen(gespeichert, praefix, kreis);
        }
        // Both modes write the positions the same way, since an edit has removed the old ones.
        if (rc == 0)
            rc = positionenSchreiben(gespeichert);
        if (rc == 0)
            rc = KundenUmsatzberechnen(v.ID_K);
        // The address's last contact commits with the document: one disk write for the save.
        if (rc == 0)
            rc = SetKundeLKontakt(v.ID_K);
        // Any failing step, or a failing commit, returns 0.
        if (rc != 0 || t.Commit() != 0)
            return 0;
    }
    v = std::move(gespeichert);
    // The program keeps the last saved document's id as text.
    MyProg.Rechnungsnr = Format("%i", v.ID_R);

    // The range row's Nr, just raised by kopfEinfuegen, becomes the settings counter, so
    // suggestions without database numbers go on from it.
    if (modus != VORGANG_BEARBEITEN) {
        const std::string nr = einFeld(Format("SELECT Nr AS 'Nr' FROM tblVorgangsMaxNr WHERE VorgangsArt LIKE '%s';",
                                              Q(kreis).c_str()));
        const auto k = VorgangsKreis(kreis);
        if (!nr.empty() && k) {
            // Read the file again first: another workstation may have stored other counters.
            OpenEinstellungFile(OPTIONEN_DATEI);
            *NummernkreisVon(*k).aktuell = nr;
            // A settings file that cannot be written only shows a message; the document stays
            // saved.
            if (SaveEinstellungFile(OPTIONEN_DATEI) != 1)
                ZEPMBox("Die Einstellungen konnten nicht gespeichert werden!", MB_FEHLER);
        }
    }
    // The cash book follows after the commit, outside the transaction.
    VorgangKassenbuchFolgen(v);
    return v.ID_R;
}

// Returns an empty receipt when the document cannot be loaded. Number and company come from the
// address as it is now, not from the document's copies, and there is one entry per position with
// its kind, net amount, tax rate and tax flag.
KassenBeleg KassenBelegLesen(int id_r) {
    KassenBeleg b;
    const auto v = VorgangLaden(id_r);
    if (!v)
        return b;
    b.ID_R = v->ID_R;
    b.Art = v->Art;
    b.Nummer = v->Nummer;
    b.Bez_Datum = v->Bez_Datum;
    b.KB_Konto = v->KB_Konto;
    b.Brutto = v->Brutto;
    b.bezahlt = v->Bezahlt == "1";
    if (const auto kunde = KundeLesen(v->ID_K)) {
        b.KundenNr = kunde->Nummer;
        b.Kunde = kunde->Firma;
    }
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT Art,GesamtNetto,MwStpro,AT_Steuer FROM tblPosition WHERE ID_R==%i;", id_r),
                         e);
    for (int r = 1; r <= e.nrow; ++r)
        b.posten.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3)});
    return b;
}

void VorgangKassenbuchFolgen(const Vorgang& v) {
    // Only cash reaches the till: a document paid otherwise (or not paid) keeps no postings,
    // also when it was cash before.
    if (v.Bezahlt != "1" || !Enthaelt(v.Zahlungsweise, "Bar")) {
        // The cash book is refreshed only when a posting was actually removed.
        if (KassenbuchungenDesBelegsLoeschen(v.ID_R) > 0)
            KassenbuchAktualisieren();
        return;
    }
    // A part payment without skonto is warned about, yet the whole document still goes to the cash
    // book. Example: Brutto 100.00 and Zahlung 60.00 leave 40.00 and bring the notice.
    if (AtoF(v.Brutto) - AtoF(v.Zahlung) > 0 && v.Rest_Skonto != "1")
        ZEPMBox("BITTE BEACHTEN SIE,\n dass das Programm nur den gesamten Betrag in die Kasse übernehmen kann.\n Eine "
                "Teilbuchung in die Kasse ist leider technisch nicht möglich. Bitte korrigieren Sie diese Buchung in "
                "der Kasse!",
                MB_INFO);
    UpdateKassenbuch(KassenBelegLesen(v.ID_R), v.Zahlungsweise);
}

// Returns 1 after a successful commit and 0 otherwise. It adds the entered amount to the stored
// payment and records an instalment row.
int VorgangZahlungSpeichern(const VorgangZahlung& z) {
    Transaktion t(dBase);
    if (!t.Offen())
        return 0;
    // Read under the write lock: a payment entered meanwhile elsewhere must not be overwritten.
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, Format("SELECT Zahlung,Interne_Bermerkung FROM tblRechnung WHERE ID_R==%i;", z.ID_R),
                             e) != 0 ||
        e.nrow < 1)
        return 0;
    // The payment the dialog was opened with must still be the stored one, compared in cents;
    // otherwise the user must reopen it.
    if (Cent(AtoF(e.Feld(1, 0))) != Cent(AtoF(z.BisherGezahlt))) {
        ZEPMBox("Für diesen Vorgang wurde inzwischen eine andere Zahlung erfasst.\nBitte öffnen Sie die Zahlung neu.",
                MB_FEHLER);
        return 0;
    }
    // The new payment total is the earlier one plus this amount: 50.00 and 30.00 give 80.00.
    const std::string zahlung = GeldText(AtoF(z.BisherGezahlt) + AtoF(z.Betrag));
    std::string bemerkung = e.Feld(1, 1);
    // A note is added on a new line after the existing remark.
    if (!z.Bemerkung.empty())
        bemerkung += (bemerkung.empty() ? "" : "\r\n") + z.Bemerkung;
    StrReplace(bemerkung, "'", "`");
    // Bezahlt is always set to "1" here, and Rest and the skonto flag come from the dialog, not
    // from a computation.
    if (ZEP_sqlite_exec(dBase,
                        Format("UPDATE tblRechnung SET Bezahlt ='%s' ,Bez_Datum ='%s' ,Zahlung ='%s' ,Rest ='%s',"
                               "Rest_SKonto='%s',Zahlungsweise='%s',KB_Konto='%s',Interne_Bermerkung='%s' WHERE  "
                               "ID_R==%i;",
                               "1", Q(z.Datum).c_str(), zahlung.c_str(), Q(z.Rest).c_str(), z.Skonto ? "1" : "0",
                               Q(z.Zahlungsweise).c_str(), Q(z.KB_Konto).c_str(), Q(bemerkung).c_str(), z.ID_R)) != 0)
        return 0;
    // Each payment also gets its own row with date and amount.
    if (ZEP_sqlite_exec(dBase, Format("INSERT INTO tblTeilzahlung (ID_TZ,ID_R,Datum,Betrag) VALUES (NULL,'%i','%s','%s');",
                                      z.ID_R, Q(z.Datum).c_str(), GeldText(AtoF(z.Betrag)).c_str())) != 0)
        return 0;
    return t.Commit() == 0 ? 1 : 0;
}

// ---- Guard, cancellation, deletion ----------------------------------------------------------

int GetRechnunggedruckt(int id_r, const std::string& verb) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         Format("SELECT Art AS 'ART',Status AS 'Status', Bezahlt AS 'Bezahlt',Gedruckt AS 'Gedruckt' "
                                "FROM tblRechnung WHERE ID_R=='%i';",
                                id_r),
                         e);
    if (e.nrow < 1)
        return 0;
    const std::string art = e.Feld(1, 0), status = e.Feld(1, 1);
    // Cancellation documents are checked first, for every verb.
    if (IstStorno(art)) {
        // A cancellation stays in the system as the record of the cancelled number.
        if (verb == "löschen") {
            ZEPMBox(Format("Ein Stornobeleg (%s) bleibt im System und darf nicht gelöscht werden!", art.c_str()),
                    MB_FEHLER);
            return 1;
        }
        // The kind check refuses cancelling it again.
        if (verb == "stornieren")
            return 0;
        // Nor is it edited or paid: it must keep the cancelled amounts.
        ZEPMBox(Format("Einen Stornobeleg (%s) dürfen Sie nicht mehr %s!", art.c_str(),
                       verb == "Zahlung" ? "bezahlen" : verb.c_str()),
                MB_FEHLER);
        return 1;
    }
    // Kinds other than invoices and credit notes carry no restriction.
    if (!Enthaelt(art, "Rechnung") && !Enthaelt(art, "Gutschrift"))
        return 0;
    const bool abgeschlossen = Enthaelt(status, "abgeschlossen");
    // A closed invoice or credit note may not be edited, changed or cancelled; the message always
    // names it Rechnung.
    if ((verb == "bearbeiten" || verb == "ändern" || verb == "stornieren") && abgeschlossen) {
        ZEPMBox(Format("Eine abgeschlosse %s dürfen Sie nicht mehr %s!", "Rechnung", verb.c_str()), MB_FEHLER);
        return 1;
    }
    // An invoice or credit note may never be deleted, closed or not; cancelling is the way out.
    // Paying is still allowed.
    if (verb == "löschen") {
        ZEPMBox(Format("Eine erstellte %s dürfen Sie nicht mehr %s!\n\nDurch Stornierung können Sie von der %s einen "
                       "Stornobeleg erstellen.",
                       art.c_str(), verb.c_str(), art.c_str()),
                MB_FEHLER);
        return 1;
    }
    return 0;
}

// Turns the document into its cancellation kind, closes it, books its stock back and removes its
// movement rows, all in one transaction. Returns 1 only after a successful commit.
int GetPositionenbeiStorno(int id_r) {
    const std::string art = einFeld(Format("SELECT Art FROM tblRechnung WHERE ID_R==%i;", id_r));
    const std::string storno = StornoArtVon(art);
    // A kind with no cancellation counterpart cannot be cancelled and returns 0.
    if (storno.empty())
        return 0;
    // Tells LagerStornoBuchen whether a credit note or an invoice is being reversed.
    const bool gutschrift = storno == "STORNO-GU";
    Transaktion t(dBase);
    if (!t.Offen())
        return 0;
    int rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Art=='%s', status='abgeschlossen' WHERE ID_R ==%i;",
                                           storno.c_str(), id_r));
    Ergebnis e;
    if (rc == 0)
        rc = ZEP_sqlite_get_table(dBase,
                                  Format("SELECT ID_A AS 'ID_A', Abb_Einheit AS 'Abb_Einheit',Art AS 'Art', Lagerartikel "
                                         "AS 'Lagerartikel',Feld3 AS 'ID_ALO' FROM tblPosition WHERE ID_R ==%i;",
                                         id_r),
                                  e);
    // Each position with an article is booked back, and the loop stops at the first failure.
    for (int r = 1; rc == 0 && r <= e.nrow; ++r) {
        const int id_a = AtoI(e.Feld(r, 0));
        if (id_a <= 0)
            continue;
        // The last argument is true only for Material positions marked as stock articles.
        rc = LagerStornoBuchen(id_a, AtoF(e.Feld(r, 1)), gutschrift,
                               e.Feld(r, 2) == "Material" && e.Feld(r, 3) == "1");
    }
    if (rc == 0)
        rc = LagerVorgangLoeschen(id_r);
    if (rc != 0 || t.Commit() != 0)
        return 0;
    return 1;
}

// Deletes the header and its positions. Cash book entries are kept but detached by setting their
// link to a single space. It stops at the first error and opens no transaction of its own;
// VorgangLoeschen wraps it in one.
int DeleteRechnungRecord(int id_r) {
    for (const char* sql : {"DELETE FROM tblRechnung WHERE ID_R==%i;", "DELETE FROM tblPosition WHERE ID_R==%i;",
                            "UPDATE tblKassenbuch SET ID_Rechnung=' ' WHERE ID_Rechnung==%i;"}) {
        const int rc = ZEP_sqlite_exec(dBase, Format(sql, id_r));
        if (rc != 0)
            return rc;
    }
    return 0;
}

// ---- Document page commands -----------------------------------------------------------------

bool VorgangNeuErlaubt(int id_k) {
    // Three checks in turn: the user's right to create, at least one address in the database
    // together with a positive id_k, and the address not blocked.
    if (!Benutzer.Kunde_Neu) {
        ZEPMBox(KEINE_BERECHTIGUNG_NEU, MB_FEHLER);
        return false;
    }
    if (einFeld("SELECT ID_K FROM tblKunde LIMIT 1;").empty() || id_k <= 0) {
        ZEPMBox("Die Kundendatenbank ist leer. Bitte geben Sie zu erst einen Kunden ein.\n Danach können Sie für diesen "
                "Kunden Fahrzeuge, Werkstattaufträge, Rechnungen, Briefe eingeben.",
                MB_FEHLER);
        return false;
    }
    return !kundeGesperrt(id_k);
}

bool VorgangBearbeitenErlaubt(int id_r, int id_k) {
    // A document that does not exist yet cannot be edited.
    if (id_r <= 0)
        return false;
    if (GetRechnunggedruckt(id_r, "bearbeiten") != 0)
        return false;
    // A document marked fully paid stays closed to editing.
    if (einFeld(Format("SELECT Bezahlt FROM tblRechnung WHERE ID_R==%i;", id_r)) == "1") {
        ZEPMBox("Diesen Vorgang können Sie nicht mehr bearbeiten,\n da Sie den als vollständig bezahlt markiert haben!",
                MB_FEHLER);
        return false;
    }
    return !kundeGesperrt(id_k);
}

int VorgangLoeschen(int id_r) {
    // Needs the delete right, a document the guard allows deleting, and the user's confirmation
    // naming kind, number and date. Then, in one transaction, the records go and the address's
    // turnover is recomputed.
    if (!BerechtigungPruefen(Fenster::Vorgang, Aktion::Loeschen))
        return 0;
    if (GetRechnunggedruckt(id_r, "löschen") != 0)
        return 0;
    const auto v = VorgangLaden(id_r);
    if (!v)
        return 0;
    if (ZEPMBox(Format("Wollen Sie den Vorgang wirklich löschen?\n\n%s %s vom %s", v->Art.c_str(), v->Nummer.c_str(),
                       v->Datum.c_str()),
                MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    Transaktion t(dBase);
    if (!t.Offen() || DeleteRechnungRecord(id_r) != 0 || KundenUmsatzberechnen(v->ID_K) != 0 || t.Commit() != 0)
        return 0;
    return 1;
}

int VorgangStornieren(int id_r) {
    // The guard refuses closed documents and cancellations. Only invoices and credit notes may
    // then go on.
    if (GetRechnunggedruckt(id_r, "stornieren") != 0)
        return 0;
    const auto v = VorgangLaden(id_r);
    if (!v)
        return 0;
    if (!Enthaelt(v->Art, "Rechnung") && !Enthaelt(v->Art, "Gutschrift")) {
        ZEPMBox("Sie können nur eine Rechnung oder Gutschrift stornieren!", MB_FEHLER);
        return 0;
    }
    if (ZEPMBox("!!!BITTE BEACHTEN!!!\nDurch die Stornierung werden alle Lagerbewegungen rückgängig gemacht.\nDer Beleg "
                "bleibt als STORNO im System.\n\nWollen Sie trotzdem WEITERMACHEN?",
                MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    if (!GetPositionenbeiStorno(id_r))
        return 0;
    // Runs after the cancellation's commit, and its result does not change the return value.
    KundenUmsatzberechnen(v->ID_K);
    return 1;
}

// Saves only the header from the document page: no totals computed from positions, no position
// rewrite, no stock change. Returns 1 on success.
int VorgangSeiteSpeichern(Vorgang& v) {
    if (GetRechnunggedruckt(v.ID_R, "ändern") != 0)
        return 0;
    if (kundeGesperrt(v.ID_K))
        return 0;
    if (!BerechtigungPruefen(Fenster::Vorgang, Aktion::Aendern))
        return 0;
    const double zahlung = Round(TextZahl(v.Zahlung));
    // A part payment is refused unless the payment method is instalments or the rest is written
    // off as skonto. Example: Brutto 100.00 and payment 40.00 leave 6000 cents open and are
    // refused.
    if (!Enthaelt(v.Zahlungsweise, "Ratenzahlung") && Cent(zahlung) > 0 && Cent(AtoF(v.Brutto) - zahlung) > 0 &&
        v.Rest_Skonto != "1") {
        ZEPMBox("Wenn die Rechnung nicht auf einmal gezahlt wird, bitte als Zahlungsweise \"Ratenzahlung\" "
                "einstellen.\n\nWenn Sie dem Kunden Skonto gewähren möchten, markieren Sie bitte das Feld \"Rest als "
                "Skonto ausbuchen\".",
                MB_FEHLER);
        return 0;
    }
    if (!DatumEingabePruefen(v.Datum, "Datum", false) || !jahrUnveraendert(v.ID_R, v.Datum))
        return 0;
    if (!kopfVorbereiten(v))
        return 0;
    if (kopfAendern(v) != 0)
        return 0;
    KundenUmsatzberechnen(v.ID_K);
    // A cash document already paid is added to the cash book only if it is not there yet; every
    // other case goes through VorgangKassenbuchFolgen, which removes the postings.
    if (v.Bezahlt == "1" && Enthaelt(v.Zahlungsweise, "Bar")) {
        if (!IsRechnungImKassenbuch(v.ID_R))
            UpdateKassenbuch(KassenBelegLesen(v.ID_R), v.Zahlungsweise);
    } else {
        VorgangKassenbuchFolgen(v);
    }
    return 1;
}

int Ratenzahlung(int id_r) {
    if (ZEPMBox("Wollen Sie die Zahlungsart auf \"Ratenzahlung\" ändern?\n BITTE BEACHTEN\n Diesen Vorgang können Sie "
                "nicht mehr rückgängig machen!",
                MB_JANEIN) != IDJA)
        return 0;
    // Returns 1 when the update succeeds and 0 when it fails or the user declines.
    return ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Zahlungsweise=='Ratenzahlung' WHERE ID_R==%i;", id_r)) ==
           0;
}

void Materialgewinn(int id_r) {
    Ergebnis e;
    // Profit is net amount minus quantity times buying price (Feld2) over the Material positions,
    // and percent is that profit over their net sum. Example: net 200, quantity 4, buying price 30
    // give 80 and 40.00 %.
    ZEP_sqlite_get_table(dBase,
                         Format("SELECT SUM(GesamtNetto - (Abb_Einheit*Feld2)) AS  'Gewinn', ROUND(SUM(GesamtNetto - "
                                "(Abb_Einheit*Feld2))/(SUM(GesamtNetto))*100,2) AS  'Prozent' FROM tblPosition WHERE "
                                "ID_R==%i AND Art=='Material';",
                                id_r),
                         e);
    // A document without Material positions yields NULL and shows that no value could be found.
    if (e.nrow < 1 || e.IstNull(1, 0)) {
        ZEPMBox("Ermittlung des Gewinns war nicht möglich!", MB_INFO);
        return;
    }
    ZEPMBox(Format("Materialgewinn für den Vorgang:\n%s (Netto) (%s %s)\nDas Programm kann den Wert nur dann richtig "
                   "ermitteln, wenn Sie bei der Erfassung der Positionen den EK eingegeben haben.",
                   BetragZuAnzeige(GeldText(AtoF(e.Feld(1, 0)))).c_str(),
                   BetragZuAnzeige(Fixed(AtoF(e.Feld(1, 1)), 2)).c_str(), "%"),
            MB_INFO);
}

void GewichtMasse(int id_r) {
    Ergebnis e;
    // Weight (article Feld3) and volume (Feld4) are summed as absolute values over the Material
    // positions whose article still exists, rounded to four places.
    ZEP_sqlite_get_table(dBase,
                         Format("SELECT ROUND(SUM(ABS(tblArtikel.Feld3)),4) AS  'Gewicht', "
                                "ROUND(SUM(ABS(tblArtikel.Feld4)),4) AS  'Masse' FROM tblPosition,tblArtikel WHERE "
                                "tblPosition.ID_A==tblArtikel.ID_A AND ID_R==%i AND tblPosition.Art=='Material';",
                                id_r),
                         e);
    if (e.nrow < 1 || e.IstNull(1, 0)) {
        ZEPMBox("Ermittlung des Gewichtes war nicht möglich!", MB_INFO);
        return;
    }
    ZEPMBox(Format("Das Gewicht für den Vorgang:\n%s kg\nDie Masse: %s m3\nDas Programm kann die Werte nur dann richtig "
                   "ermitteln, wenn Sie bei der Erfassung der Artikel die Felder \"Gewicht\" und \"Masse\" eingegeben "
                   "haben.",
                   BetragZuAnzeige(e.Feld(1, 0)).c_str(), BetragZuAnzeige(e.Feld(1, 1)).c_str()),
            MB_INFO);
}

bool VorgangUebertragbar(int id_r) {
    // Only documents whose status is not closed may move to another address.
    if (Enthaelt(einFeld(Format("SELECT Status AS 'St' FROM tblRechnung WHERE ID_R=='%i';", id_r)), "abgeschlossen")) {
        ZEPMBox("Bitte beachten!\nEinen abgeschlossenen Vorgang können Sie nicht mehr übertragen!", MB_FEHLER);
        return false;
    }
    return true;
}

int VorgangUebertragen(int id_r, int neuerKunde) {
    // Without the new address's number and name nothing is changed.
    const auto kunde = KundenNummerUndName(neuerKunde);
    if (!kunde)
        return 0;
    const int alterKunde = AtoI(einFeld(Format("SELECT ID_K FROM tblRechnung WHERE ID_R==%i;", id_r)));
    Transaktion t(dBase);
    // The new address's number and name replace the copies, and the address copy in Feld2 is
    // cleared. The turnover of both addresses is recomputed in the same transaction.
    if (!t.Offen() ||
        ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET ID_K ='%i', KundenNr = '%s', Kunde = '%s',Feld2='' WHERE "
                                      "ID_R=%i;",
                                      neuerKunde, Q(kunde->first).c_str(), Q(kunde->second).c_str(), id_r)) != 0 ||
        KundenUmsatzberechnen(alterKunde) != 0 || KundenUmsatzberechnen(neuerKunde) != 0 || t.Commit() != 0)
        return 0;
    ZEPMBox("Die Rechnung wurde erfolgreich übertragen!", MB_INFO);
    return 1;
}

// ---- Lists ----------------------------------------------------------------------------------

namespace {

// Has 14 columns, with ID_R twice (row key and visible ID), Netto, Brutto and Zahlung at indices 8
// to 10 and ID_K at 13. It ends in WHERE, so callers append only a condition.
constexpr const char* LISTEN_SPALTEN =
    "SELECT ID_R AS 'ID_R',ID_R AS 'ID_R',Nummer AS 'Nummer',Art AS 'Art',Datum AS 'Datum',Bezeichnung AS "
    "'Bezeichnung',Status AS 'Status',Mitarbeiter AS 'Mitarbeiter',Netto AS 'Netto',Brutto AS 'Brutto',Zahlung AS "
    "'Zahlung',Bez_Datum AS 'Bez_Datum',Kunde AS 'Kunde', ID_K AS 'ID_K' FROM tblRechnung WHERE ";

void listeFuellen(ListGrid& grid, const std::string& sql) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    // The views point into the current row's values and the amount buffers, and are filled again
    // for each row.
    std::vector<std::string_view> zeile(14);
    std::string betraege[3];
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char** argv, char**) {
        // Rows with fewer columns or without a positive id are skipped; returning 0 lets the query
        // go on.
        if (argc < 14 || !argv[0] || AtoLL(argv[0]) <= 0)
            return 0;
        for (int i = 0; i < 14; ++i)
            zeile[static_cast<std::size_t>(i)] = argv[i] ? argv[i] : "";
        // The three amount columns are converted into list form into buffers that the next row
        // overwrites.
        for (int i = 0; i < 3; ++i)
            zeile[static_cast<std::size_t>(8 + i)] = ListenBetragIn(argv[8 + i] ? argv[8 + i] : "", betraege[i]);
        grid.ZeileAnhaengenAus(zeile);
        return 0;
    });
}

} // namespace

void VorgangsListeAnlegen(ListGrid& grid) {
    grid.Anlegen(14, ListenArt::Belegliste);
    grid.KopfSetzen({"", "ID", "Nummer", "Art", "Datum", "Bezeichnung", "Status", "Mitarbeiter", "Netto", "Brutto",
                     "Zahlung", "Bezahlt am", "Kunde", "ID_K"});
    // Width 0 hides the ID and ID_K columns.
    grid.BreitenSetzen({24, 0, 110, 110, 80, 200, 100, 100, 80, 80, 80, 80, 160, 0});
}

// Brings one document's row up to date in the address's list and, when given, in the tree list.
void AddEineRechnungInList(ListGrid& kunde, ListGrid* baum, int id_k, int id_r) {
    std::vector<std::string> zeile;
    ZEP_sqlite_exec(dBase, Format("%sID_R==%i;", LISTEN_SPALTEN, id_r), [&](int argc, char** argv, char**) {
        if (argc < 14 || !argv[0] || AtoLL(argv[0]) <= 0)
            return 0;
        zeile.assign(14, std::string());
        for (int i = 0; i < 14; ++i)
            zeile[static_cast<std::size_t>(i)] = argv[i] ? argv[i] : "";
        for (int i = 8; i <= 10; ++i)
            zeile[static_cast<std::size_t>(i)] = ListenBetrag(zeile[static_cast<std::size_t>(i)]);
        return 0;
    });
    const std::string schluessel = Format("%i", id_r);
    // A document that no longer exists leaves both lists.
    if (zeile.empty()) {
        kunde.ZeileNachSchluesselLoeschen(schluessel);
        if (baum)
            baum->ZeileNachSchluesselLoeschen(schluessel);
        return;
    }
    // The tree list is only refreshed, never given new rows here.
    if (baum && baum->ZeileZuSchluessel(schluessel) >= 0)
        baum->ZeileNachSchluesselAuffrischen(zeile);
    // The address's list holds its documents, newest first; a document moved to another address
    // leaves it.
    if (AtoI(zeile[13]) != id_k)
        kunde.ZeileNachSchluesselLoeschen(schluessel);
    else if (kunde.ZeileZuSchluessel(schluessel) >= 0)
        kunde.ZeileNachSchluesselAuffrischen(zeile);
    else
        kunde.ZeileEinfuegen(0, zeile);
}

void AddAllVorgaengeInList(ListGrid& grid, int id_k) {
    // Newest documents first, by id and then by number.
    listeFuellen(grid, Format("%sID_K==%i ORDER BY ID_R DESC,Nummer DESC;", LISTEN_SPALTEN, id_k));
}

std::vector<VorgangsBaumGruppe> VorgangsBaum() {
    // The payment group lists the fixed payment methods plus instalments.
    std::vector<std::string> zahlungen = ZAHLUNGSWEISEN;
    zahlungen.push_back("Ratenzahlung");
    return {{"ZEITRAUM",
             {"Alle Vorgänge Heute", "Alle Vorgänge in d. Woche", "Alle Vorgänge in d. Monat", "Alle Vorgänge in d. Jahr",
              "Alle Rechnungen Heute", "Alle Rechnungen in d. Woche", "Alle Rechnungen in d. Monat",
              "Alle Rechnungen in d. Jahr"}},
            {"ART", VORGANGSARTEN},
            {"ZAHLUNGSWEISE", zahlungen},
            {"OFFENE VORGÄNGE", VORGANGSARTEN}};
}

std::string VorgangsBaumAbfrage(const std::string& gruppe, const std::string& eintrag, const DatumZeit& heute) {
    std::string bedingung;
    if (gruppe == "ZEITRAUM") {
        // "Heute" matches the exact date in the stored form dd.mm.yyyy.
        if (Enthaelt(eintrag, "Heute"))
            bedingung = Format("Datum == '%.2i.%.2i.%.4i'", heute.wDay, heute.wMonth, heute.wYear);
        else if (Enthaelt(eintrag, "Woche")) {
            // The week runs from Sunday to Saturday: on a Wednesday (day 3) Sunday lies three days
            // back.
            const DatumZeit sonntag = PlusTageST(heute, -heute.wDayOfWeek);
            const DatumZeit samstag = PlusTageST(sonntag, 6);
            bedingung = Format("Sort_Datum BETWEEN %s AND %s", SortDatumText(sonntag).c_str(),
                               SortDatumText(samstag).c_str());
        } else if (Enthaelt(eintrag, "Monat"))
            bedingung = Format("Datum LIKE '%s.%.2i.%.4i'", "%", heute.wMonth, heute.wYear);
        else
            bedingung = Format("Datum LIKE '%s.%.4i'", "%", heute.wYear);
        // Entries naming Rechnungen also require a kind ending in Rechnung.
        if (Enthaelt(eintrag, "Rechnungen"))
            bedingung += " AND Art LIKE '%Rechnung'";
    } else if (gruppe == "ART") {
        bedingung = Format("Art == '%s'", Q(eintrag).c_str());
    } else if (gruppe == "ZAHLUNGSWEISE") {
        bedingung = Format("Zahlungsweise == '%s' AND (Art LIKE '%%Rechnung' OR Art == 'Gutschrift')", Q(eintrag).c_str());
    } else {
        // Any group other than the three above lists the open documents of the entry's kind.
        bedingung = Format("Status != 'abgeschlossen' AND Art == '%s'", Q(eintrag).c_str());
    }
    // ErstelltVom LIKE '%' lets through every row whose creator is not NULL.
    return Format("%s%s AND ErstelltVom %s '%s' ORDER BY ID_R DESC,Nummer DESC;", LISTEN_SPALTEN, bedingung.c_str(),
                  "LIKE", "%");
}

void AddAllVorgaengeInListforTreeView(ListGrid& grid, const std::string& gruppe, const std::string& eintrag) {
    listeFuellen(grid, VorgangsBaumAbfrage(gruppe, eintrag, HeuteLokal()));
}

// ---- Connections to the modules beneath -----------------------------------------------------

void VorgangBeobachterAnmelden() {
    // Positions of a deleted article stay in their documents as text.
    ArtikelGeloeschtVorgaenge() = [](int id_a) {
        // Deleted articles keep their positions as text lines, with the article link cleared.
        return ZEP_sqlite_exec(dBase, Format("UPDATE tblPosition SET ID_A='' WHERE ID_A==%i;", id_a));
    };
    KundenVorgangsAnbindung& a = VorgangsAnbindung();
    // Invoices, credit notes and their cancellations keep the address: their numbers are on record
    // with the tax office and are never deleted.
    a.rechnungen = [](int id_k) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase,
                             Format("SELECT ID_R FROM tblRechnung WHERE (Art LIKE '%%Rechnung' OR Art LIKE '%%Gutschrift' "
                                    "OR Art LIKE 'STORNO%%') AND ID_K==%i;",
                                    id_k),
                             e);
        // The count of such documents for the address is the result.
        return e.nrow;
    };
    // Deletes every document of the address, stopping at the first error.
    a.geloescht = [](int id_k) {
        Ergebnis vorgaenge;
        int rc = ZEP_sqlite_get_table(dBase, Format("SELECT ID_R FROM tblRechnung WHERE ID_K==%i;", id_k), vorgaenge);
        for (int r = 1; rc == 0 && r <= vorgaenge.nrow; ++r)
            rc = DeleteRechnungRecord(AtoI(vorgaenge.Feld(r, 0)));
        return rc;
    };
    // Only open delivery notes take the address's new delivery address.
    a.lieferadresseGeaendert = [](int id_k) {
        return ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Feld2 ='%s' WHERE ID_K==%i AND Art=='Lieferschein' "
                                             "AND status!='abgeschlossen';",
                                             Q(GetKundenadresseforVorgang("Lieferschein", id_k)).c_str(), id_k));
    };
    // Open documents take the new number and name. Then open delivery notes take the delivery
    // address and all other open documents take the invoice address, stopping at the first error.
    a.geaendert = [](int id_k, const std::string& nummer, const std::string& firma) {
        int rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET KundenNr='%s',Kunde='%s' WHERE ID_K==%i AND "
                                               "Status!='abgeschlossen';",
                                               Q(nummer).c_str(), Q(firma).c_str(), id_k));
        if (rc == 0)
            rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Feld2 ='%s' WHERE ID_K==%i AND Art=='Lieferschein' "
                                               "AND status!='abgeschlossen';",
                                               Q(GetKundenadresseforVorgang("Lieferschein", id_k)).c_str(), id_k));
        if (rc == 0)
            rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Feld2 ='%s' WHERE ID_K==%i AND Art!='Lieferschein' "
                                               "AND status!='abgeschlossen';",
                                               Q(GetKundenadresseforVorgang("Rechnung", id_k)).c_str(), id_k));
        return rc;
    };
}

void GekaufteArtikelListeAnlegen(ListGrid& grid) {
    grid.Anlegen(7);
    grid.KopfSetzen({"", "ID", "Artikel-Nr.", "Bezeichnung", "Menge", "Preis", "Datum"});
    // The first two columns are hidden.
    grid.BreitenSetzen({0, 0, 110, 320, 80, 90, 90});
}

// One entry per purchased article from GekaufteArtikelAbfrage, with number, name, summed quantity,
// price and date; the result code is ignored.
std::vector<GekaufterArtikel> GekaufteArtikelLesen(int id_k) {
    std::vector<GekaufterArtikel> zeilen;
    Ergebnis e;
    (void)ZEP_sqlite_get_table(dBase, GekaufteArtikelAbfrage(id_k), e);
    for (int r = 1; r <= e.nrow; ++r)
        zeilen.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3), e.Feld(r, 4)});
    return zeilen;
}

std::vector<BuchZeile> RechnungsBuchLesen(const std::string& buch, const std::string& von, const std::string& bis) {
    std::string bedingung;
    // The open amount compared as a number.
    const char* offen = " AND (Rest+0)>0.00 AND Rest_Skonto!=1";
    // Four named books are known; any other name gives an empty list.
    if (buch == "Rechnungsausgangsbuch (RAB)")
        bedingung = "Art LIKE '%Rechnung'";
    else if (buch == "Offene Posten (OP) (Forderungen)")
        bedingung = std::string("Art LIKE '%Rechnung'") + offen;
    else if (buch == "Bestellungsausgangsbuch (BAB)")
        bedingung = "Art=='Bestellung'";
    else if (buch == "Offene Posten (OP) (Verbindlichkeiten)")
        bedingung = std::string("(Art=='Bestellung' OR Art=='Gutschrift')") + offen;
    else
        return {};
    std::vector<BuchZeile> zeilen;
    Ergebnis e;
    (void)ZEP_sqlite_get_table(
        dBase,
        Format("SELECT KundenNr,Kunde,Nummer,Datum,Netto,Brutto,DL_Posten as 'DLP',Zahlung,Bez_Datum,Zahlungsweise "
               "FROM tblRechnung WHERE %s AND Status=='abgeschlossen' AND (Sort_Datum+0)>=%i AND (Sort_Datum+0)<=%i "
               "ORDER BY Sort_Datum, Nummer;",
               bedingung.c_str(), AtoI(SortDatum(von)), AtoI(SortDatum(bis))),
        e);
    for (int r = 1; r <= e.nrow; ++r)
        zeilen.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3), e.Feld(r, 4), e.Feld(r, 5),
                          e.Feld(r, 6), e.Feld(r, 7), e.Feld(r, 8), e.Feld(r, 9)});
    return zeilen;
}

void AddAllGekaufteArtikelInList(ListGrid& grid, int id_k) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    // The same query as GekaufteArtikelAbfrage with ID_P twice in front as key and ID. Quantities
    // of positions stored as Rechnung, not text and above zero are summed per article number. The
    // date "15.11.2026" is sorted as "20261115", newest first.
    ZEP_sqlite_exec(
        dBase,
        Format("SELECT ID_P AS 'ID_P',ID_P AS 'ID_P',ArtikelNr AS 'ANr',tblPosition.Bezeichnung AS "
               "'Be',SUM(Abb_Einheit) AS 'Abb_E',VK1 AS 'VK1',VorgangsDatum AS 'Dt' FROM tblPosition,tblRechnung WHERE "
               "tblRechnung.ID_K==%i AND tblPosition.ID_R==tblRechnung.ID_R AND tblPosition.Vorgangsart == 'Rechnung' AND "
               "tblPosition.Art!='Text' AND (tblPosition.Abb_Einheit+0)>0 GROUP BY tblPosition.Artikelnr ORDER BY "
               "substr(VorgangsDatum,7,4)||substr(VorgangsDatum,4,2)||substr(VorgangsDatum,1,2) DESC;",
               id_k),
        [&](int argc, char** argv, char**) {
            // Rows without a positive key are skipped.
            if (argc > 0 && argv[0] && AtoLL(argv[0]) > 0) {
                std::vector<std::string> zeile(7);
                for (int i = 0; i < argc && i < 7; ++i)
                    zeile[static_cast<std::size_t>(i)] = argv[i] ? argv[i] : "";
                // Quantity and price in the screen form.
                zeile[4] = BetragZuAnzeige(Fixed(AtoF(zeile[4]), 2));
                zeile[5] = BetragZuAnzeige(zeile[5]);
                grid.ZeileAnhaengen(zeile);
            }
            return 0;
        });
}

std::string GekaufteArtikelAbfrage(int id_k) {
    // Used by GekaufteArtikelLesen; the select list, without the key columns, gives the five
    // values of each entry.
    return Format("SELECT ArtikelNr AS 'ArtikelNr',tblPosition.Bezeichnung AS 'Bezeichnung',SUM(Abb_Einheit) AS "
                  "'Abb_Einheit',VK1 AS 'VK1',VorgangsDatum AS 'Datum' FROM tblPosition,tblRechnung WHERE "
                  "tblRechnung.ID_K==%i AND tblPosition.ID_R==tblRechnung.ID_R AND tblPosition.Vorgangsart == "
                  "'Rechnung' AND tblPosition.Art!='Text' AND (tblPosition.Abb_Einheit+0)>0 GROUP BY "
                  "tblPosition.Artikelnr ORDER BY substr(VorgangsDatum,7,4)||substr(VorgangsDatum,4,2)||"
                  "substr(VorgangsDatum,1,2) DESC;",
                  id_k);
}

} // namespace lumora
