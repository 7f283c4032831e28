/*
 * Loads, checks, saves, deletes and lists articles of tblArtikel, and turns an article into the
 * price and discount of a document line. The form holds display text, with comma decimals from
 * BetragZuAnzeige; SetArtikelRecord fills it from the table and GetArtikelRecord writes it back
 * through an INSERT or UPDATE. The commands ArtikelNeu, ArtikelDuplizieren, ArtikelSpeichern and
 * ArtikelLoeschen share the status MyProg.Artikel (New and Changed) and the current key
 * MyProg.Artikelnr. ArtikelNummerVerlassen and ArtikelSpeichern share the file-level
 * duplicate-number confirmation, so a number confirmed when its input is left is not asked about
 * again on save. The list, supplier and printout functions build their SQL from fixed column sets.
 */
#include "articles/artikel.h"

#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "base/zahleingabe.h"
#include "data/datenbank.h"
#include "data/listenfuellen.h"
#include "settings/einstellungen.h"

#include <algorithm>

namespace lumora {

// Entry 0, "Material", is the kind of a new article (ArtikelNeu), and only this kind may be a
// stock article (ArtikelSpeichern).
const std::vector<std::string> ARTIKEL_ARTEN = {"Material", "Lohn", "Text", "Sonstiges"};
// Entry 1 is the default of a new article. BerechnedenVPreis only looks for "zuzügl." in the text,
// while ArtikelBruttoPreise compares with entry 0 exactly.
const std::vector<std::string> ARTIKEL_VK_MWST = {"Inkl. MwSt. (Brutto)", "zuzügl. MwSt. (Netto)"};
// The blank entry holds no digit, so BerechnedenVPreis finds no group in it and leaves the selling
// prices alone.
const std::vector<std::string> ARTIKEL_KALK_GRUPPEN = {" ", "Kalkulationsgruppe 1", "Kalkulationsgruppe 2",
                                                       "Kalkulationsgruppe 3", "Kalkulationsgruppe 4"};
// SetEinheitfromArtikelVerwaltung starts from these units, and its query excludes exactly them
// (plus "Paar") so none is listed twice.
const std::vector<std::string> ARTIKEL_EINHEITEN = {"St", "h",   "lt",  "AE", "AW",  "m", "cm",
                                                    "mm", "m^2", "m^3", "kg", "min", "gr"};

namespace {

// A stored or typed decimal, comma or point.
// Quantities and rates: "%.2f" through the money rounding.
std::string betrag(const std::string &eingabe) {
    // Example: "12,5" is parsed to 12.5 and comes back as "12.50". Every quantity the table stores
    // passes through here.
    return Fixed(Round(TextZahl(eingabe)), 2);
}

// Stored amount to display text with two decimals. Used for quantities, stock and the discount,
// not for prices.
std::string anzeige(const std::string &gespeichert) {
    return BetragZuAnzeige(betrag(gespeichert));
}
// Prices keep the decimals of the Nachkommastellen setting (see PreisText) rather than the fixed
// two of anzeige.
std::string preisAnzeige(const std::string &gespeichert) {
    return BetragZuAnzeige(PreisText(TextZahl(gespeichert)));
}

// Only the description is passed through this before it is written (GetArtikelRecord).
std::string ohneApostroph(std::string text) {
    StrReplace(text, "'", "´");
    return text;
}

// Reads the first column of the first data row and gives 0 when the query returns no row. Callers
// read a result above 0 as an existing article.
int zahlAusAbfrage(const std::string &sql) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    return e.nrow > 0 ? AtoI(e.Feld(1, 0)) : 0;
}

// The number the user already confirmed as a duplicate when the number input lost focus, so
// the save does not ask again.
std::string bestaetigteNummer;
// The skip needs both the flag and an equal number. A different number typed later is therefore
// asked about again, even while the flag is still set.
bool nummerBestaetigt = false;

// The columns of every article list statement; rows are mapped to the list's column order.
const char *const kListenSpalten = "SELECT ID_A AS 'ID_A', ID_A AS 'ID_A',Nummer AS 'Nummer',Bezeichnung AS "
                                   "'Bezeichnung',Gruppe AS 'Gruppe',Art "
                                   "AS 'Art', Bestand AS 'Bestand',Verkauft AS 'Verkauft',VK1 AS 'VK1',EK AS "
                                   "'EK','' AS 'Fahrzeugtyp',LagerNr AS "
                                   "'LagerNr',Lager_Ort AS 'Lager_Ort' FROM tblArtikel";

// In the order listenZeile produces. The first two columns have width 0 in kBreiten, so the keys
// are carried but not seen.
const std::vector<std::string> kKoepfe = {
    "", "ID", "Art.-Nr.", "Gruppe", "Art", "Bezeichnung", "Bestand", "Verkauft", "VK1", "EK (Netto)"};
// One width per header, index by index with kKoepfe.
const std::vector<int> kBreiten = {0, 0, 75, 90, 65, 200, 60, 60, 60, 70};

// The query yields ID_A, ID_A, Nummer, Bezeichnung, Gruppe, Art, Bestand, Verkauft, VK1, EK, then
// three more. This reorders to the header order by moving Bezeichnung behind Gruppe and Art,
// formats the amounts, and drops the last three columns.
std::vector<std::string> listenZeile(int argc, char **argv) {
    // A missing or NULL column becomes an empty string, so a short row is never read past argc.
    auto t = [&](int k) { return k < argc && argv[k] ? std::string(argv[k]) : std::string(); };
    return {t(0),
            t(1),
            t(2),
            t(4),
            t(5),
            t(3),
            anzeige(t(6)),
            anzeige(t(7)),
            preisAnzeige(t(8)),
            preisAnzeige(t(9))};
}

// The same formatting as anzeige, used for the three VAT rates of the settings.
std::string settingsSatz(const std::string &satz) {
    return BetragZuAnzeige(betrag(satz));
}

} // namespace

// The three rates in display form. Entry 0 is the rate of a new article.
std::vector<std::string> ArtikelMwStSaetze() {
    return {settingsSatz(Einstellungen.MwSt1), settingsSatz(Einstellungen.MwSt2),
            settingsSatz(Einstellungen.MwSt3)};
}

// A blank or all-space setting (also an empty one) means 2 decimals. Any other value is parsed and
// clamped, e.g. "8" gives 6 and "-1" gives 0.
int PreisNachkommastellen() {
    if (Einstellungen.Nachkommastellen.find_first_not_of(' ') == std::string::npos)
        return 2;
    return std::clamp(AtoI(Einstellungen.Nachkommastellen), 0, 6);
}

std::string PreisText(double preis) {
    const int stellen = PreisNachkommastellen();
    // Up to two decimals the value goes through Round first; with 3 to 6 decimals it is formatted
    // unrounded, e.g. 1.23456 with setting 4 goes to Fixed(1.23456, 4).
    return stellen <= 2 ? Fixed(Round(preis), stellen) : Fixed(preis, stellen);
}

// Derives VK1 to VK3 from the purchase price and the surcharges of the article's calculation
// group. A zero purchase price leaves all three untouched.
void BerechnedenVPreis(ArtikelForm &form) {
    double basis = TextZahl(form.EK);
    if (basis == 0.0)
        return;
    // When the sale price is gross, the VAT is added to the base. Example: EK 10 at 19 % gives a
    // base of 11.90, and a group 1 surcharge of 30 then gives VK1 = 11.90 * 30 / 100 + 11.90 =
    // 15.47.
    if (!Enthaelt(form.VK_MwSt, "zuzügl."))
        basis = basis * TextZahl(form.MwSt) / 100 + basis;
    const std::string *zuschlaege[4][3] = {
        {&Einstellungen.KG1_VK1, &Einstellungen.KG1_VK2, &Einstellungen.KG1_VK3},
        {&Einstellungen.KG2_VK1, &Einstellungen.KG2_VK2, &Einstellungen.KG2_VK3},
        {&Einstellungen.KG3_VK1, &Einstellungen.KG3_VK2, &Einstellungen.KG3_VK3},
        {&Einstellungen.KG4_VK1, &Einstellungen.KG4_VK2, &Einstellungen.KG4_VK3}};
    std::string *vk[3] = {&form.VK1, &form.VK2, &form.VK3};
    // Each digit 1 to 4 found in the group text applies its group. If the text held several
    // digits, the later group overwrites the prices.
    for (int g = 0; g < 4; ++g) {
        if (form.Kalk_Gruppe.find(static_cast<char>('1' + g)) == std::string::npos)
            continue;
        for (int n = 0; n < 3; ++n)
            *vk[n] = BetragZuAnzeige(Fixed(Round(basis * TextZahl(*zuschlaege[g][n]) / 100 + basis), 2));
    }
}

// Gross prices are only rounded. Net prices are raised by the form's VAT rate through
// BruttoAusNetto. The result lists VK1, VK2 and VK3 in that order.
std::vector<std::string> ArtikelBruttoPreise(const ArtikelForm &form) {
    const bool brutto = form.VK_MwSt == "Inkl. MwSt. (Brutto)";
    const double satz = TextZahl(form.MwSt);
    std::vector<std::string> aus;
    for (const std::string *vk : {&form.VK1, &form.VK2, &form.VK3}) {
        const double p = TextZahl(*vk);
        aus.push_back(BetragZuAnzeige(Fixed(brutto ? Round(p) : BruttoAusNetto(p, satz), 2)));
    }
    return aus;
}

// Returns 1 and fills the form from the first row, or returns 0 with an emptied form and key when
// no row exists. With single 0 the whole table is read but only row 1 is used.
int SetArtikelRecord(ArtikelForm &form, int id_a, int single) {
    // The total is refreshed on every load, before the record query.
    MyProg.IArtikel.Total = zahlAusAbfrage("SELECT count(*) FROM tblArtikel;");
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         single ? Format("SELECT * FROM tblArtikel WHERE ID_A==%i", id_a)
                                : std::string("SELECT * FROM tblArtikel;"),
                         e);
    // Any load, found or not, leaves both the article and the stock movement status reset to their
    // value-initialized state.
    MyProg.Artikel = tagSTATUS{};
    MyProg.Lagerbewegung = tagSTATUS{};
    if (e.nrow < 1) {
        form = ArtikelForm{};
        MyProg.Artikelnr.clear();
        return 0;
    }
    auto f = [&](const char *spalte) { return e.Feld(1, spalte); };
    form.Nummer = f("Nummer");
    form.Gruppe = f("Gruppe");
    form.EANNr = f("EANNr");
    form.Art = f("Art");
    form.Bezeichnung = f("Bezeichnung");
    form.Info = f("Info");
    form.Abb_Einheit = anzeige(f("Abb_Einheit"));
    form.Einheit = f("Einheit");
    form.Zub_Einheit = anzeige(f("Zub_Einheit"));
    form.Hersteller = f("Hersteller");
    form.Fahrzeugtyp = f("Fahrzeugtyp");
    form.Lagerartikel = f("Lagerartikel") == "1";
    // An empty value reads as "0", the same as GetArtikelRecord writes it.
    form.Altteilsteuer = f("Altteilsteuer").empty() ? "0" : f("Altteilsteuer");
    form.Bestandswarnung = f("Bestandswarnung") == "1";
    form.Kundenrabatverbot = f("Kundenrabatverbot") == "1";
    form.EK = preisAnzeige(f("EK"));
    form.VK_MwSt = f("VK_MwSt");
    form.MwSt = anzeige(f("MwSt"));
    form.Kalk_Gruppe = f("Kalk_Gruppe");
    form.VK1 = preisAnzeige(f("VK1"));
    form.VK2 = preisAnzeige(f("VK2"));
    form.VK3 = preisAnzeige(f("VK3"));
    form.Rabatt = anzeige(f("Rabatt"));
    form.Verkauft = anzeige(f("Verkauft"));
    form.Bestand = anzeige(f("Bestand"));
    form.Min_Bestand = anzeige(f("Min_Bestand"));
    form.Lieferant = f("Lieferant");
    form.BestellNr = f("BestellNr");
    form.BestellBezeichnung = f("BestellBezeichnung");
    form.LagerNr = f("LagerNr");
    form.Lager_Ort = f("Lager_Ort");
    // Passed to display as stored, without the rounding of PreisText that the other prices get.
    form.Aktionspreis = BetragZuAnzeige(f("Aktionspreis"));
    form.A_Aktiviert = f("A_Aktiviert") == "1";
    form.A_Vom = f("A_Vom");
    form.A_Bis = f("A_Bis");
    form.Feld1 = f("Feld1");
    form.Feld2 = f("Feld2");
    // The key of the loaded row becomes the current article. ArtikelSpeichern, ArtikelNavigation
    // and ArtikelBefehlsZustand read it from here.
    MyProg.Artikelnr = f("ID_A");
    return 1;
}

// Returns 0 at the first input that fails, in form order, after that input's check has run.
// Returns 1 when everything passes.
int ArtikelAktionPruefen(ArtikelForm &form) {
    // Dates of a promotion that is off are not used, so they may be empty, but never impossible.
    const bool aktiv = form.A_Aktiviert != 0;
    if (!DatumEingabePruefen(form.A_Vom, "Aktion vom", !aktiv) ||
        !DatumEingabePruefen(form.A_Bis, "Aktion bis", !aktiv))
        return 0;
    // Every number input in the order of the form; prices may be negative (a returned deposit),
    // quantities and the discount may not. The stock is typed only for a new article.
    const std::pair<std::string ArtikelForm::*, const char *> mengen[] = {
        {&ArtikelForm::Abb_Einheit, "Menge je Verkauf"}, {&ArtikelForm::Zub_Einheit, "Verpackungseinheit"},
        {&ArtikelForm::EK, "EK (Netto)"},                 {&ArtikelForm::Rabatt, "Rabatt %"},
        {&ArtikelForm::Min_Bestand, "Mindestbestand"}};
    // Prices are checked with the negative-allowing decimal kind, quantities with the default
    // kind.
    const std::pair<std::string ArtikelForm::*, const char *> preise[] = {
        {&ArtikelForm::VK1, "VK1"}, {&ArtikelForm::VK2, "VK2"}, {&ArtikelForm::VK3, "VK3"},
        {&ArtikelForm::Aktionspreis, "Aktionspreis"}};
    for (const auto &[feld, name] : mengen)
        if (!ZahlEingabePruefen(form.*feld, name))
            return 0;
    for (const auto &[feld, name] : preise)
        if (!ZahlEingabePruefen(form.*feld, name, ZahlArt::DezimalNegativ))
            return 0;
    // Stock is only checked for a new article, matching GetArtikelRecord, which leaves Bestand out
    // of the UPDATE.
    if (MyProg.Artikel.New && !ZahlEingabePruefen(form.Bestand, "Bestand"))
        return 0;
    return 1;
}

// Returns 1 without writing when the checks fail, otherwise the result code of the statement. On a
// successful insert the new key goes to neueId.
int GetArtikelRecord(ArtikelForm &form, int id_a, long long *neueId) {
    if (!ArtikelAktionPruefen(form))
        return 1; // SQLITE_ERROR: nothing written
    // The stored article discount is capped at 99, e.g. a typed 120 is stored as 99.00.
    const std::string rabatt = Fixed(Round(std::min(TextZahl(form.Rabatt), 99.0)), 2);
    // Flags become "1" or "0", the values SetArtikelRecord compares with "1".
    auto schalter = [](int wert) { return std::string(wert ? "1" : "0"); };
    // Column order of tblArtikel from Nummer to Feld2.
    const std::vector<std::pair<const char *, std::string>> werte = {
        {"Nummer", form.Nummer},
        {"Gruppe", form.Gruppe},
        {"EANNr", form.EANNr},
        {"Art", form.Art},
        {"Bezeichnung", ohneApostroph(form.Bezeichnung)},
        {"Info", form.Info},
        {"Abb_Einheit", betrag(form.Abb_Einheit)},
        {"Einheit", form.Einheit},
        {"Zub_Einheit", betrag(form.Zub_Einheit)},
        {"Hersteller", form.Hersteller},
        {"Fahrzeugtyp", form.Fahrzeugtyp},
        {"Lagerartikel", schalter(form.Lagerartikel)},
        {"Altteilsteuer", form.Altteilsteuer.empty() ? std::string("0") : form.Altteilsteuer},
        {"Bestandswarnung", schalter(form.Bestandswarnung)},
        {"Kundenrabatverbot", schalter(form.Kundenrabatverbot)},
        {"EK", PreisText(TextZahl(form.EK))},
        {"VK_MwSt", form.VK_MwSt},
        {"MwSt", betrag(form.MwSt)},
        {"Kalk_Gruppe", form.Kalk_Gruppe},
        {"VK1", PreisText(TextZahl(form.VK1))},
        {"VK2", PreisText(TextZahl(form.VK2))},
        {"VK3", PreisText(TextZahl(form.VK3))},
        {"Rabatt", rabatt},
        {"Verkauft", betrag(form.Verkauft)},
        {"Bestand", betrag(form.Bestand)},
        {"Min_Bestand", betrag(form.Min_Bestand)},
        {"Lieferant", form.Lieferant},
        {"BestellNr", form.BestellNr},
        {"BestellBezeichnung", form.BestellBezeichnung},
        {"LagerNr", form.LagerNr},
        {"Lager_Ort", form.Lager_Ort},
        // A promotional price typed with a decimal comma would read as its whole units in every
        // document, so it is stored like the other prices.
        {"Aktionspreis", PreisText(TextZahl(form.Aktionspreis))},
        {"A_Aktiviert", schalter(form.A_Aktiviert)},
        {"A_Vom", form.A_Vom},
        {"A_Bis", form.A_Bis},
        {"Feld1", form.Feld1},
        {"Feld2", form.Feld2}};

    std::string sql;
    // Key 0 means insert: ID_A is given as NULL so SQLite assigns the key. Erstelltvom gets the
    // user's name, and Feld3 to Feld5 each get a single space.
    if (id_a == 0) {
        sql = "INSERT INTO tblArtikel (ID_A";
        for (const auto &[spalte, wert] : werte)
            sql += std::string(",") + spalte;
        sql += ",Erstelltvom,Feld3,Feld4,Feld5)VALUES (NULL";
        for (const auto &[spalte, wert] : werte)
            sql += ",'" + Q(wert) + "'";
        sql += ",'" + Q(Benutzer.Name) + "',' ',' ',' ');";
    } else {
        // Stock and sold quantity change only through stock movements: a movement booked on
        // another workstation (or by a document) since the form was loaded must not be undone.
        sql = "UPDATE tblArtikel SET ";
        bool erste = true;
        for (const auto &[spalte, wert] : werte) {
            // Skipping these two keeps the stored stock and sold quantity even when the form's
            // copies are stale.
            if (std::string_view(spalte) == "Bestand" || std::string_view(spalte) == "Verkauft")
                continue;
            // The flag keeps the first assignment free of a leading comma.
            sql += std::string(erste ? "" : " ,") + spalte + " ='" + Q(wert) + "'";
            erste = false;
        }
        // Feld3 to Feld5 are reset to a space on each update, just as an insert sets them.
        sql += Format(",Feld3=' ',Feld4=' ',Feld5=' '  WHERE ID_A==%i", id_a);
    }
    const int rc = ZEP_sqlite_exec(dBase, sql);
    // The key is only taken after a successful insert and only when a pointer was given.
    if (rc == 0 && id_a == 0 && neueId)
        *neueId = LetzteEinfuegeId();
    return rc;
}

// A single slot for all callers, empty until something assigns it. DeleteArtikelRecord runs it
// inside its transaction before deleting any row, and a nonzero result stops the delete.
std::function<int(int id_a)> &ArtikelGeloeschtVorgaenge() {
    static std::function<int(int)> schritt;
    return schritt;
}

// Returns 5 when no transaction could be opened. Otherwise it returns the first nonzero code of
// the hook and the three deletes, without commit, or the result of the commit.
int DeleteArtikelRecord(int id_a) {
    Transaktion t(dBase);
    if (!t.Offen())
        return 5;
    int rc = ArtikelGeloeschtVorgaenge() ? ArtikelGeloeschtVorgaenge()(id_a) : 0;
    if (rc == 0)
        rc = ZEP_sqlite_exec(dBase, Format("DELETE FROM tblLager WHERE ID_A==%i;", id_a));
    if (rc == 0)
        rc = ZEP_sqlite_exec(dBase,
                             Format("DELETE FROM tblMitabbuchen WHERE ID_A==%i OR ID_FA==%i;", id_a, id_a));
    if (rc == 0)
        rc = ZEP_sqlite_exec(dBase, Format("DELETE FROM tblArtikel WHERE ID_A==%i;", id_a));
    if (rc != 0)
        return rc;
    return t.Commit();
}

// Returns the number of rows with exactly this number: 0 means free, more than 0 means taken.
int GetArtikelNummer(const std::string &nummer) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblArtikel WHERE Nummer=='%s';", Q(nummer).c_str()), e);
    return e.nrow;
}

int GetStartArtikelID() {
    // Only column 0 (the smallest key) is read; the count column is ignored.
    return zahlAusAbfrage("SELECT MIN(ID_A) AS 'ID_A', COUNT(ID_A) 'Anzahl' FROM tblArtikel;");
}
// The largest key below id_a. ArtikelBefehlsZustand reads a result above 0 as an existing
// predecessor.
int GetPrevArtikelID(int id_a) {
    return zahlAusAbfrage(Format("SELECT MAX(ID_A) AS 'ID_A' FROM tblArtikel WHERE ID_A<%i LIMIT 1;", id_a));
}
int GetNextArtikelID(int id_a) {
    return zahlAusAbfrage(Format("SELECT MIN(ID_A) AS 'ID_A' FROM tblArtikel WHERE ID_A>%i LIMIT 1;", id_a));
}
int GetEndArtikelID() {
    return zahlAusAbfrage("SELECT MAX(ID_A) AS 'ID_A', COUNT(ID_A) 'Anzahl' FROM tblArtikel;");
}

namespace {
// Marks the form as a new, unchanged record and forgets any confirmed number, so a duplicate
// number of the new article is asked about again.
void neuerZustand() {
    MyProg.Artikel.New = 1;
    MyProg.Artikel.Changed = 0;
    nummerBestaetigt = false;
    bestaetigteNummer.clear();
}
} // namespace

// Returns 0 without touching the form when the user may not create articles. Otherwise it resets
// the form to the defaults: Material, net price, first VAT rate, no group, quantities 1,00,
// amounts 0,00 and promotion dates of today.
int ArtikelNeu(ArtikelForm &form) {
    if (!BerechtigungPruefen(Fenster::Artikel, Aktion::Neu))
        return 0;
    form = ArtikelForm{};
    form.Art = ARTIKEL_ARTEN[0];
    form.VK_MwSt = ARTIKEL_VK_MWST[1];
    form.MwSt = ArtikelMwStSaetze()[0];
    form.Kalk_Gruppe = ARTIKEL_KALK_GRUPPEN[0];
    form.Abb_Einheit = form.Zub_Einheit = "1,00";
    for (std::string *feld : {&form.EK, &form.VK1, &form.VK2, &form.VK3, &form.Rabatt, &form.Verkauft,
                              &form.Bestand, &form.Min_Bestand, &form.Aktionspreis})
        *feld = "0,00";
    form.A_Vom = form.A_Bis = HeuteText();
    neuerZustand();
    return 1;
}

// Keeps every field of the shown article except the sold quantity, stock and promotion dates. With
// New set, ArtikelSpeichern ignores the current key and inserts a copy.
int ArtikelDuplizieren(ArtikelForm &form) {
    if (!BerechtigungPruefen(Fenster::Artikel, Aktion::Neu))
        return 0;
    form.Verkauft = form.Bestand = "0,00";
    form.A_Vom = form.A_Bis = HeuteText();
    neuerZustand();
    return 1;
}

void ArtikelNummerVerlassen(ArtikelForm &form) {
    // Only a new article with a typed number that already exists is asked about.
    if (!MyProg.Artikel.New || form.Nummer.empty() || GetArtikelNummer(form.Nummer) < 1)
        return;
    if (nummerBestaetigt && bestaetigteNummer == form.Nummer)
        return;
    // Yes remembers the number for ArtikelSpeichern; No empties the number input.
    if (ZEPMBox("Diese Artikelnummer existiert schon im System,\nmöchten Sie diesen Artikel trotzdem unter "
                "dieser "
                "Nummer eingeben?",
                MB_JANEIN) == IDJA) {
        nummerBestaetigt = true;
        bestaetigteNummer = form.Nummer;
    } else {
        form.Nummer.clear();
    }
}

// Returns the key of the saved article, or 0 when a check, a question or the write stops it.
int ArtikelSpeichern(ArtikelForm &form) {
    const int id_a = MyProg.Artikel.New ? 0 : AtoI(MyProg.Artikelnr);
    // An edit needs a current key above 0.
    if (!MyProg.Artikel.New && id_a <= 0)
        return 0;
    if (MyProg.Artikel.Changed && !BerechtigungPruefen(Fenster::Artikel, Aktion::Aendern))
        return 0;
    // The stock flag is switched off and the save stops, so the user sees the change and must save
    // again.
    if (form.Art != "Material" && form.Lagerartikel) {
        ZEPMBox("Sie können nur Material als \"Lagerartikel\" definieren!", MB_FEHLER);
        form.Lagerartikel = 0;
        return 0;
    }
    if (!ArtikelAktionPruefen(form))
        return 0;
    // The questions about the number apply only to a new article.
    if (id_a == 0) {
        if (form.Nummer.empty()) {
            if (ZEPMBox("Sie haben keine Artikelnummer angegeben,\nmöchten Sie diesen Artikel trotzdem so "
                        "speichern?",
                        MB_JANEIN) != IDJA)
                return 0;
        } else if (!(nummerBestaetigt && bestaetigteNummer == form.Nummer) &&
                   GetArtikelNummer(form.Nummer) > 0) {
            if (ZEPMBox("Diese Artikelnummer existiert schon im System,\nmöchten Sie diesen Artikel trotzdem "
                        "unter "
                        "dieser Nummer speichern?",
                        MB_JANEIN) != IDJA)
                return 0;
        }
    }
    // Only the exact kind "Durchlaufender Posten" with a rate above 0 asks for confirmation.
    if (form.Art == "Durchlaufender Posten" && TextZahl(form.MwSt) > 0 &&
        ZEPMBox("Durchlaufende Posten (AU, HU usw.) werden in der Regel nicht mit Mehrwertsteuer versehen. "
                "Sie haben "
                "aber eine Mehrwertsteuer größer Null angegeben.\nMöchten Sie diesen Artikel trotzdem so "
                "speichern?",
                MB_JANEIN) != IDJA)
        return 0;
    long long neu = 0;
    // GetArtikelRecord runs the input checks again before it writes.
    if (GetArtikelRecord(form, id_a, &neu) != 0)
        return 0;
    const int gespeichert = id_a ? id_a : static_cast<int>(neu);
    nummerBestaetigt = false;
    // Reloading shows the stored formatting and, through SetArtikelRecord, resets the status to
    // viewing.
    SetArtikelRecord(form, gespeichert, 1);
    return gespeichert;
}

// Returns 1 only when the user confirmed and the delete committed. The question shows the
// article's number and description.
int ArtikelLoeschen(int id_a) {
    if (id_a <= 0 || !BerechtigungPruefen(Fenster::Artikel, Aktion::Loeschen))
        return 0;
    if (ZEPMBoxZu("Wollen Sie den Artikel wirklich löschen?", MB_JANEIN_VORSICHT,
                  ErsterWert(Format("SELECT trim(ifnull(Nummer,'')||' '||ifnull(Bezeichnung,'')) FROM tblArtikel "
                                    "WHERE ID_A==%i;",
                                    id_a))) !=
        IDJA)
        return 0;
    if (DeleteArtikelRecord(id_a) != 0)
        return 0;
    // The count never drops below 0.
    MyProg.IArtikel.Total = std::max(0, MyProg.IArtikel.Total - 1);
    return 1;
}

// Clears only the flag; the remembered number alone never skips a question.
void ArtikelAbbrechen() {
    MyProg.Artikel = tagSTATUS{};
    nummerBestaetigt = false;
}

void ArtikelGeaendert() {
    DatensatzGeaendert(MyProg.Artikel);
}

// Text and title lines have no price; every other kind keeps the price inputs open.
bool EnableEditFelderArtikelArt(const std::string &art) {
    return art != "Text" && art != "Titel";
}

// While editing, only save and cancel are on. While viewing, delete, duplicate and navigation need
// a current key, and navigation also needs a neighbour. Example: with keys 3, 7, 9 and 3 shown,
// first and previous are off and next and last are on.
ArtikelBefehle ArtikelBefehlsZustand(const ArtikelForm &form) {
    const bool bearbeitet = MyProg.Artikel.New || MyProg.Artikel.Changed;
    const bool zeigt = !bearbeitet;
    const int id = AtoI(MyProg.Artikelnr);
    const bool hatArtikel = zeigt && id > 0;
    ArtikelBefehle b{};
    b.Neu = zeigt;
    b.Speichern = b.Abbrechen = bearbeitet;
    b.Suchen = zeigt;
    b.Loeschen = hatArtikel;
    b.Erster = b.Vorheriger = hatArtikel && GetPrevArtikelID(id) > 0;
    b.Naechster = b.Letzter = hatArtikel && GetNextArtikelID(id) > 0;
    b.Listen = zeigt;
    b.Duplizieren = hatArtikel;
    // The stock button also needs the form's stock flag.
    b.Lager = hatArtikel && form.Lagerartikel;
    b.Lieferant = MyProg.Artikel.New || id > 0;
    b.PreisFelder = EnableEditFelderArtikelArt(form.Art);
    b.AktionsDatum = form.A_Aktiviert != 0;
    return b;
}

// One static descriptor shared by every caller. It ties the article status, the list fill and the
// cancel step together.
const DatensatzModul &ArtikelModul() {
    // Cancel also forgets that the typed number was confirmed.
    static const DatensatzModul modul{
        MyProg.Artikel, MyProg.IArtikel, Fenster::Artikel, AddAllArtikelInList, {}, {},
        nullptr,        ArtikelAbbrechen, nullptr, {}};
    return modul;
}

// Maps a navigation command to the key to show. Any other command gives 0.
int ArtikelNavigation(int befehl) {
    const int id = AtoI(MyProg.Artikelnr);
    switch (befehl) {
    case CMD_ERSTER:
        return GetStartArtikelID();
    case CMD_VORHERIGER:
        return GetPrevArtikelID(id);
    case CMD_NAECHSTER:
        return GetNextArtikelID(id);
    case CMD_LETZTER:
        return GetEndArtikelID();
    default:
        return 0;
    }
}

void LieferantenListeAnlegen(ListGrid &grid) {
    // Nine columns; the first two have width 0, like the article list.
    grid.Anlegen(9);
    grid.KopfSetzen({"", "ID", "Nummer", "Art", "Gruppe", "Firma", "Strasse", "PLZ", "Ort"});
    grid.BreitenSetzen({0, 0, 70, 80, 90, 220, 170, 60, 130});
}

void AddAllLieferantenInList(ListGrid &grid) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    ZEP_sqlite_exec(
        dBase,
        "SELECT ID_K AS 'ID_K',ID_K AS 'ID_K',Nummer AS 'Nummer',Art AS 'Art',Gruppe AS 'Gruppe',Firma AS "
        "'Firma',Strasse AS 'Strasse',PLZ AS 'PLZ',Ort AS 'Ort', FirmaZusatz AS 'FirmaZusatz',Anrede AS "
        "Anrede, Briefanrede AS Briefanrede, Land AS 'Land',Feld1 AS 'Feld1' FROM tblKunde WHERE "
        "Art=='Lieferant' ORDER BY FIRMA DESC;",
        [&](int argc, char **argv, char **) {
            // The query returns more columns, but at most the first nine reach the grid.
            grid.ZeileAnhaengen(std::min(argc, 9), argv);
            return 0;
        });
}

// Returns 0 with a notice when no row is selected. Otherwise it writes key and firm, e.g. key 7
// and firm "ABC" become "007 - ABC".
int LieferantUebernehmen(ArtikelForm &form, const ListGrid &lieferanten) {
    const int zeile = lieferanten.Auswahl();
    if (zeile < 0) {
        ZEPMBox("Bitte markieren Sie zuerst einen Lieferanten in der Liste!", MB_INFO);
        return 0;
    }
    form.Lieferant = Format("%.3i - %s", AtoI(lieferanten.Zelle(zeile, 1)),
                            std::string(lieferanten.Zelle(zeile, 5)).c_str());
    return 1;
}

// Clears the supplier only after a Yes.
int LieferantEntfernen(ArtikelForm &form) {
    if (ZEPMBox("Wollen Sie den Lieferanten wirklich entfernen?", MB_JANEIN) != IDJA)
        return 0;
    form.Lieferant.clear();
    return 1;
}

std::vector<std::string> AddAllArtikelFelder(const std::string &spalte) {
    // Only these five columns are served; any other name gives an empty list without a query.
    static const std::vector<std::string> erlaubt = {"Gruppe", "Hersteller", "Lieferant", "LagerNr", "Lager_Ort"};
    if (std::find(erlaubt.begin(), erlaubt.end(), spalte) == erlaubt.end())
        return {};
    return SpaltenWerte("tblArtikel", spalte);
}

// The fixed units come first, then every other non-blank unit found in the table, once each.
std::vector<std::string> SetEinheitfromArtikelVerwaltung() {
    std::vector<std::string> einheiten = ARTIKEL_EINHEITEN;
    Ergebnis e;
    ZEP_sqlite_get_table(
        dBase,
        "SELECT Einheit AS 'Einheit' FROM tblArtikel WHERE Einheit!='St' AND Einheit!='h' AND "
        "Einheit!='lt' AND Einheit!='AE' AND Einheit!='AW' AND Einheit!='m' AND Einheit!='cm' AND "
        "Einheit!='mm' AND Einheit!='m^2' AND Einheit!='m^3' AND Einheit!='kg' AND Einheit!='min' AND "
        "Einheit!='gr' AND Einheit!='Paar' GROUP BY Einheit;",
        e);
    // Rows are read from 1 to nrow, the same row numbering as Feld(1, ...) elsewhere. NULL and
    // blank units are skipped.
    for (int r = 1; r <= e.nrow; ++r)
        if (!e.IstNull(r, 0) && e.Feld(r, 0).find_first_not_of(' ') != std::string::npos)
            einheiten.push_back(e.Feld(r, 0));
    return einheiten;
}

void ArtikelListeAnlegen(ListGrid &grid) {
    grid.Anlegen(static_cast<int>(kKoepfe.size()));
    grid.KopfSetzen(kKoepfe);
    grid.BreitenSetzen(kBreiten);
}

void AddAllArtikelInList(ListGrid &grid) {
    // All articles in key order.
    ListeFuellen(grid, std::string(kListenSpalten) + " ORDER BY ID_A;", listenZeile);
}

void AddAllArtikelInListforTreeView(ListGrid &grid, const std::string &was, const std::string &wert) {
    // Any grouping other than Art, Hersteller or Lieferant filters by Gruppe. The column name
    // always comes from a fixed literal; only the value is quoted through Q.
    const char *spalte = was == "Art" ? "Art" : was == "Hersteller" ? "Hersteller" : was == "Lieferant" ? "Lieferant" : "Gruppe";
    ListeFuellen(grid, std::string(kListenSpalten) + Format(" WHERE %s=='%s';", spalte, Q(wert).c_str()),
                 listenZeile);
}

// With id_a -1 the newest article (highest key) is taken, otherwise the given key.
// ZeilenAktualisieren refreshes it in the full list and, when given, the grouped one.
void AddEinenArtikelInList(ListGrid &alle, ListGrid *gruppiert, int id_a, bool auswaehlen) {
    const std::string sql = std::string(kListenSpalten) +
                            (id_a == -1 ? std::string(" WHERE ID_A==(SELECT MAX(ID_A) FROM tblArtikel);")
                                        : Format(" WHERE ID_A==%i;", id_a));
    ZeilenAktualisieren(alle, gruppiert, sql, listenZeile, auswaehlen);
}

std::vector<std::string> ArtikelArtenImBaum() {
    // The order of the tree, which differs from ARTIKEL_ARTEN.
    return {"Material", "Lohn", "Sonstiges", "Text"};
}

std::vector<std::string> AddAllArtikelGruppenInList() {
    auto gruppen = AddAllArtikelFelder("Gruppe");
    std::sort(gruppen.begin(), gruppen.end());
    return gruppen;
}

// Fills a document line from the article and returns 0 when the key is not found. Orders use the
// order number and name (when at least two characters long), the package quantity and the purchase
// price. Other documents use the price level, or the promotion price while the promotion runs.
int SetArtikelRecordAW(ArtikelPositionForm &form, int id_a, const std::string &preisstufe,
                       const std::string &kundenrabatt, const std::string &mwstModus,
                       const std::string &vorgangsart) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblArtikel WHERE ID_A==%i", id_a), e);
    if (e.nrow < 1)
        return 0;
    auto f = [&](const char *spalte) { return e.Feld(1, spalte); };
    const bool bestellung = Enthaelt(vorgangsart, "Bestellung");
    const bool mitabbuchen = MyProg.Art_Mitabbuchen != 0;

    form.ID_A = f("ID_A");
    form.Art = f("Art");
    form.ArtikelNr = f("Nummer");
    form.Bezeichnung = f("Bezeichnung");
    form.Menge = anzeige(f("Abb_Einheit"));
    form.Einheit = f("Einheit");
    form.EK = preisAnzeige(f("EK"));
    form.Lagerartikel = f("Lagerartikel") == "1";
    form.Bestandswarnung = f("Bestandswarnung") == "1";
    form.Bestand = anzeige(f("Bestand"));
    form.Min_Bestand = anzeige(f("Min_Bestand"));
    if (bestellung) {
        if (f("BestellNr").size() >= 2)
            form.ArtikelNr = f("BestellNr");
        if (f("BestellBezeichnung").size() >= 2)
            form.Bezeichnung = f("BestellBezeichnung");
        form.Menge = anzeige(f("Zub_Einheit"));
    }

    // Article discount plus the customer's standing discount; together never more than the
    // whole price, so a line can not turn negative.
    double rabatt = TextZahl(f("Rabatt"));
    // The customer's discount is added unless the article forbids it or the line is booked with
    // another article.
    if (f("Kundenrabatverbot") != "1" && !mitabbuchen)
        rabatt += TextZahl(kundenrabatt);
    // Capped at 100 %, e.g. 60 + 50 gives 100.00.
    form.Rabatt = BetragZuAnzeige(Fixed(Round(std::min(rabatt, 100.0)), 2));

    const double artikelSatz = TextZahl(f("MwSt"));
    // The rate is kept only in a mode containing "Volle", otherwise "0.00". Both use a point, not
    // display form.
    form.MwSt = Enthaelt(mwstModus, "Volle") ? Fixed(Round(artikelSatz), 2) : "0.00";

    // Level 2 and 3 pick VK2 and VK3; any other value, and any line booked with another article,
    // picks VK1.
    const int stufe = mitabbuchen ? 1 : AtoI(preisstufe);
    const long heute = AtoI(SortDatumText(HeuteLokal()));
    // Dates are compared as integers of their sortable form, both bounds inclusive.
    const bool aktion = f("A_Aktiviert") == "1" && AtoI(SortDatum(f("A_Vom"))) <= heute &&
                        heute <= AtoI(SortDatum(f("A_Bis")));
    double preis = aktion ? TextZahl(f("Aktionspreis"))
                          : TextZahl(f(stufe == 2   ? "VK2"
                                   : stufe == 3 ? "VK3"
                                                : "VK1"));
    // Gross prices are turned to net, e.g. 119 at 19 % gives 119 * 100 / 119 = 100.
    if (!bestellung && Enthaelt(f("VK_MwSt"), "Inkl. MwSt. (Brutto)"))
        preis = preis * 100 / (100 + artikelSatz);
    // Orders always use the purchase price, whatever the level or promotion.
    if (bestellung)
        preis = TextZahl(f("EK"));
    form.Preis = BetragZuAnzeige(PreisText(preis));
    return 1;
}

namespace {
// Only the key of the first matching row is used; no match gives 0.
int artikelFinden(ArtikelPositionForm &form, const std::string &sql, const std::string &preisstufe,
                  const std::string &kundenrabatt, const std::string &mwstModus,
                  const std::string &vorgangsart) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    if (e.nrow < 1)
        return 0;
    return SetArtikelRecordAW(form, AtoI(e.Feld(1, 0)), preisstufe, kundenrabatt, mwstModus, vorgangsart);
}
} // namespace

int GetArtikeldurchEANNummer(ArtikelPositionForm &form, const std::string &ean, const std::string &preisstufe,
                             const std::string &kundenrabatt, const std::string &mwstModus,
                             const std::string &vorgangsart) {
    // LIKE treats % and _ in the input as wildcards, and SQLite's LIKE ignores ASCII case.
    return artikelFinden(
        form, Format("SELECT ID_A AS 'ID_A' FROM tblArtikel WHERE EANNr LIKE '%s';", Q(ean).c_str()),
        preisstufe, kundenrabatt, mwstModus, vorgangsart);
}

int GetArtikeldurchArtikelNummer(ArtikelPositionForm &form, const std::string &nummer,
                                 const std::string &preisstufe, const std::string &kundenrabatt,
                                 const std::string &mwstModus, const std::string &vorgangsart) {
    return artikelFinden(form,
                         Format("SELECT ID_A FROM tblArtikel WHERE Nummer LIKE '%s';", Q(nummer).c_str()),
                         preisstufe, kundenrabatt, mwstModus, vorgangsart);
}

void EnableEditFelderArtikel(ArtikelPositionForm &form, bool satzBehalten) {
    const std::string &art = form.Art;
    // Lines without a price get the third rate and no price or quantity. Priced kinds keep their
    // rate only with satzBehalten. Any kind not named here leaves the line unchanged.
    if (art == "Text" || art == "Titel" || art == "Zwischensumme" || art == "Seitenwechsel") {
        form.MwSt = Einstellungen.MwSt3;
        form.PreisUndMenge = false;
    } else if (art == "Lohn" || art == "Material" || art == "Sonstiges" || art == "Fremdware" ||
               art == "Fremdleistung") {
        if (!satzBehalten)
            form.MwSt = Einstellungen.MwSt1;
        form.PreisUndMenge = true;
    } else if (art == "Durchlaufender Posten") {
        form.MwSt = Einstellungen.MwSt3;
        form.PreisUndMenge = true;
    }
}

// ---- List printout ----------------------------------------------------------------------------

std::string ArtikelListeSql(ArtikelListenArt liste, const std::string &art, const std::string &gruppe,
                            const std::string &lagerOrt) {
    std::string sql = "SELECT Nummer AS 'Nummer',Gruppe AS 'Gruppe',Bezeichnung AS 'Bezeichnung',EK AS 'EK',VK1 AS "
                      "'VK1',Verkauft AS 'Verkauft',Bestand AS 'Bestand',Lager_Ort AS 'Lager_Ort' FROM tblArtikel";
    // Each list adds a WHERE clause, so the filters below can always append AND.
    switch (liste) {
    case ArtikelListenArt::Inventurzaehlliste:
        // Adding 0 makes SQLite compare the text columns as numbers.
        sql += " WHERE (Bestand+0)>0.00";
        break;
    case ArtikelListenArt::Bestellliste:
        // Stock and minimum compared as numbers: cutting the decimals off the texts would read
        // one-digit stocks as nothing and ten as one.
        sql += " WHERE  Lagerartikel==1 AND  (Min_Bestand+0)>0.00 AND ((Bestand+0) - (Min_Bestand+0))<=0";
        break;
    case ArtikelListenArt::Artikelliste:
        sql += " WHERE ID_A>0";
        break;
    }
    const auto filter = [&](const char *spalte, const std::string &wert) {
        // Empty or "Alle" means no filter for that column.
        if (!wert.empty() && wert != "Alle")
            sql += Format(" AND %s=='%s'", spalte, Q(wert).c_str());
    };
    filter("Art", art);
    filter("Gruppe", gruppe);
    filter("Lager_Ort", lagerOrt);
    return sql + "  ORDER BY Lager_Ort;";
}

std::vector<ArtikelListenZeile> ArtikelListeLesen(ArtikelListenArt liste, const std::string &art,
                                                  const std::string &gruppe, const std::string &lagerOrt) {
    std::vector<ArtikelListenZeile> zeilen;
    Ergebnis e;
    (void)ZEP_sqlite_get_table(dBase, ArtikelListeSql(liste, art, gruppe, lagerOrt), e);
    // The eight fields follow the column order of the SELECT of ArtikelListeSql.
    for (int r = 1; r <= e.nrow; ++r)
        zeilen.push_back({e.Feld(r, 0), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3), e.Feld(r, 4), e.Feld(r, 5),
                          e.Feld(r, 6), e.Feld(r, 7)});
    return zeilen;
}

} // namespace lumora
