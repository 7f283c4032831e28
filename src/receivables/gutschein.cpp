/*
 * Stores and loads gift vouchers in tblGutschein and feeds the voucher page and its lists.
 * GutscheinNeu primes a form and sets the New flag in MyProg.Gutschein. GutscheinSpeichern then
 * inserts or updates according to that flag and reloads the saved row through SetGutscheinRecord,
 * which also resets MyProg.Gutschein and counts the address's vouchers into
 * MyProg.IGutschein.Total. formAus maps one result row onto the form and turns the stored value
 * into the screen form. GutscheinModul hands these functions to the generic record window, and the
 * two list fillers share one column layout with kKoepfe and kBreiten.
 */
#include "receivables/gutschein.h"

#include "appointments/behandlung.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"

namespace lumora {

const char *const GUTSCHEIN_LOESCHEN_FRAGE = "Wollen Sie den Gutschein wirklich löschen?";

namespace {

// Used only for the free-text fields Bemerkung and Text, before every value is quoted with Q.
std::string ohneApostroph(std::string text) {
    StrReplace(text, "'", "´");
    return text;
}

// GutscheinNeu refuses to start a voucher while this finds no row; LIMIT 1 stops after the first
// key.
bool kundenVorhanden() {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT ID_K FROM tblKunde LIMIT 1;", e);
    return e.nrow > 0;
}

// Eleven columns, in the order of the eleven columns the list queries select; the first, second
// and last columns get width 0.
const std::vector<std::string> kKoepfe = {"", "ID", "Nummer", "Datum", "Wert", "Gültig bis", "Eingelöst", "am",
                                          "KundenNr.", "Kunde", ""};
const std::vector<int> kBreiten = {0, 0, 70, 80, 70, 80, 60, 80, 80, 160, 0};

// Rebuilds the whole grid from one query while the Stapel object lives; NULL fields stay empty
// views. Column 4 (Wert) goes through ListenBetragIn with the shared puffer, and column 6 shows
// "ja" only for exactly "1", so "0" or NULL shows "nein". Both callers select eleven columns, so
// indexes 4 and 6 exist.
void listeFuellen(ListGrid &grid, const std::string &sql) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    std::string puffer;
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char **argv, char **) {
        std::vector<std::string_view> werte(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i)
            if (argv[i])
                werte[static_cast<std::size_t>(i)] = argv[i];
        werte[4] = ListenBetragIn(werte[4], puffer);
        werte[6] = werte[6] == "1" ? std::string_view("ja") : std::string_view("nein");
        grid.ZeileAnhaengenAus(werte);
        return 0;
    });
}

} // namespace

// The result follows the current highest row, so after the newest voucher is deleted,
// SetBriefnummer proposes its number again.
int GetMaxGutscheinID() {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT MAX(ID_GU) FROM tblGutschein;", e);
    return e.nrow > 0 ? AtoI(e.Feld(1, 0)) : 0;
}

// The width 4 is a minimum: highest key 41 gives "0042", and highest key 12345 gives "12346".
std::string SetBriefnummer() { return Format("%0*i", 4, GetMaxGutscheinID() + 1); }

// Only the year field changes: 29 February in a leap year moves to 28 February two years on,
// because that year is not a leap year; 15 March stays 15 March.
std::string GueltigBisVon(const DatumZeit &ausgestellt) {
    DatumZeit d = ausgestellt;
    d.wYear += 2;
    if (d.wMonth == 2 && d.wDay == 29 && !IsLeapYr(d.wYear))
        d.wDay = 28;
    return DatumText(d);
}

namespace {

// Reads only the first result row, so a query matching several vouchers yields whichever one it
// returns first. Eingeloest is true only for the stored text "1".
GutscheinForm formAus(const Ergebnis &e) {
    GutscheinForm form;
    auto f = [&](const char *spalte) { return e.Feld(1, spalte); };
    form.ID_GU = f("ID_GU");
    form.ID_K = AtoI(f("ID_K"));
    form.Nummer = f("Nummer");
    form.Datum = f("Datum");
    form.Wert = BetragZuAnzeige(f("Wert"));
    form.Gueltigbis = f("Gueltigbis");
    form.Bemerkung = f("Bemerkung");
    form.Text = f("Text");
    form.Eingeloest = f("Eingeloest") == "1";
    form.EL_am = f("EL_am");
    return form;
}

} // namespace

// Touches neither MyProg nor the form, which is why the delete question can use it for any key.
std::optional<GutscheinForm> GutscheinLesen(int id_gu) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblGutschein WHERE ID_GU==%i;", id_gu), e);
    if (e.nrow < 1)
        return std::nullopt;
    return formAus(e);
}

// The count always uses id_k, even when the row is then loaded by key alone; with id_k 0 it counts
// the vouchers stored with ID_K 0. single 0 loads the address's first voucher with no ORDER BY;
// otherwise both id_k and id_gu must match, or id_gu alone when id_k is 0 or less.
int SetGutscheinRecord(GutscheinForm &form, int id_k, int id_gu, int single) {
    Ergebnis anzahl;
    ZEP_sqlite_get_table(dBase, Format("SELECT  ID_GU AS 'ID' FROM tblGutschein WHERE ID_K==%i;", id_k), anzahl);
    MyProg.IGutschein.Total = anzahl.nrow;
    Ergebnis e;
    std::string sql;
    if (!single)
        sql = Format("SELECT * FROM tblGutschein WHERE ID_K==%i;", id_k);
    else if (id_k > 0)
        sql = Format("SELECT * FROM tblGutschein WHERE (ID_K==%i AND ID_GU==%i);", id_k, id_gu);
    else
        sql = Format("SELECT * FROM tblGutschein WHERE ID_GU==%i;", id_gu);
    ZEP_sqlite_get_table(dBase, sql, e);
    // Clears New and Changed before the read, so a miss leaves an empty form, and a following
    // GutscheinSpeichern returns 0 until the page sets a flag again.
    MyProg.Gutschein = tagSTATUS{};
    form = GutscheinForm{};
    if (e.nrow < 1) {
        StatusText("", 6);
        return 0;
    }
    form = formAus(e);
    GutscheinStatus(form);
    return 1;
}

// A cleared form (no key) shows the position with an empty label.
void GutscheinStatus(const GutscheinForm &form) {
    DatensatzStatus(MyProg.IGutschein.Cursor, MyProg.IGutschein.Total,
                    form.ID_GU.empty() ? std::string() : "Gutschein " + form.Nummer);
}

// Returns the exec result; callers in this module treat 0 as success.
int DeleteGutscheinRecord(int id_gu) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblGutschein WHERE ID_GU==%i;", id_gu));
}

// On any refusal the form is left as it was; the right check comes before the address check, so a
// user without the right gets no address message.
int GutscheinNeu(GutscheinForm &form) {
    if (!BerechtigungPruefen(Fenster::Gutschein, Aktion::Neu))
        return 0;
    if (!kundenVorhanden()) {
        ZEPMBox(KUNDENDATENBANK_LEER, MB_INFO);
        return 0;
    }
    form = GutscheinForm{};
    form.Wert = "0,00";
    form.Text = Einstellungen.BR_Text;
    const DatumZeit heute = HeuteLokal();
    form.Datum = DatumText(heute);
    form.Gueltigbis = GueltigBisVon(heute);
    form.Nummer = SetBriefnummer();
    MyProg.Gutschein.New = 1;
    MyProg.Gutschein.Changed = 0;
    return 1;
}

// The right to create was checked in GutscheinNeu, so only changes are checked here. EL_am is
// emptied before validation, so an old redemption date on an unredeemed voucher cannot block
// saving.
int GutscheinSpeichern(GutscheinForm &form, int id_k) {
    if (!MyProg.Gutschein.New && !MyProg.Gutschein.Changed)
        return 0;
    const bool neu = MyProg.Gutschein.New;
    if (!neu && !BerechtigungPruefen(Fenster::Gutschein, Aktion::Aendern))
        return 0;
    if (!form.Eingeloest)
        form.EL_am.clear();
    if (!DatumEingabePruefen(form.Datum, "Datum", false) ||
        !DatumEingabePruefen(form.Gueltigbis, "Gültig bis", true) ||
        !DatumEingabePruefen(form.EL_am, "am", true))
        return 0;
    // A stored voucher stays with its address, also when the page shows another one.
    const int kunde = neu ? id_k : (form.ID_K > 0 ? form.ID_K : id_k);
    const auto k = KundenNummerUndName(kunde);
    // Copied because KomaZuPunkt works on its argument; the screen value "12,50" becomes 12.5 and
    // is stored through GeldText.
    std::string wert = form.Wert;
    // The order matches the columns after ID_GU in both the INSERT and the UPDATE; KundenNr and
    // Kunde stay empty when KundenNummerUndName finds no address.
    const std::vector<std::string> w = {Format("%i", kunde),
                                        form.Nummer,
                                        form.Datum,
                                        GeldText(AtoF(KomaZuPunkt(wert))),
                                        form.Gueltigbis,
                                        ohneApostroph(form.Bemerkung),
                                        ohneApostroph(form.Text),
                                        Format("%i", form.Eingeloest ? 1 : 0),
                                        form.EL_am,
                                        k ? k->first : std::string(),
                                        k ? k->second : std::string()};
    std::vector<std::string> q;
    for (const auto &x : w)
        q.push_back(Q(x));
    int gespeichert = 0;
    // ID_GU is passed as NULL so the database assigns the key, which LetzteEinfuegeId then reads;
    // Erstelltvom is written only here, so an update keeps the creator.
    if (neu) {
        const int rc = ZEP_sqlite_exec(
            dBase,
            Format("INSERT INTO tblGutschein (ID_GU,ID_K,\t\t\tNummer,\tDatum,\t\tWert,\tGueltigbis,\t\tBemerkung,\t\t"
                   "Text,\tEingeloest,\tEL_am,\t\tKundenNr,\tKunde,Erstelltvom) VALUES "
                   "(NULL,'%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s')",
                   q[0].c_str(), q[1].c_str(), q[2].c_str(), q[3].c_str(), q[4].c_str(), q[5].c_str(), q[6].c_str(),
                   q[7].c_str(), q[8].c_str(), q[9].c_str(), q[10].c_str(), Q(Benutzer.Name).c_str()));
        if (rc != 0)
            return 0;
        gespeichert = static_cast<int>(LetzteEinfuegeId());
    } else {
        gespeichert = AtoI(form.ID_GU);
        const int rc = ZEP_sqlite_exec(
            dBase, Format("UPDATE tblGutschein SET ID_K ='%s',\tNummer ='%s',Datum ='%s',Wert='%s',\tGueltigbis ='%s',"
                          "\tBemerkung ='%s',\tText ='%s',\t\tEingeloest ='%s',\tEL_am ='%s',\tKundenNr ='%s',\tKunde "
                          "='%s' WHERE ID_GU ==%i;",
                          q[0].c_str(), q[1].c_str(), q[2].c_str(), q[3].c_str(), q[4].c_str(), q[5].c_str(),
                          q[6].c_str(), q[7].c_str(), q[8].c_str(), q[9].c_str(), q[10].c_str(), gespeichert));
        if (rc != 0)
            return 0;
    }
    // Reloads by the saved key, which formats Wert again, clears the page flags and recounts; the
    // reload's own result is not checked.
    SetGutscheinRecord(form, kunde, gespeichert, 1);
    return gespeichert;
}

// Built once, on the first call, and it refers to MyProg.Gutschein and MyProg.IGutschein; the list
// callback reads MyProg.Kundennr each time it runs, not when the module is built.
const DatensatzModul &GutscheinModul() {
    static const DatensatzModul modul{
        MyProg.Gutschein,
        MyProg.IGutschein,
        Fenster::Gutschein,
        [](ListGrid &grid) { AddAllGutscheinInList(grid, AtoI(MyProg.Kundennr)); },
        DeleteGutscheinRecord,
        {},
        GUTSCHEIN_LOESCHEN_FRAGE,
        {},
        nullptr,
        // The delete question names the voucher by its number.
        [](int id_gu) {
            const auto g = GutscheinLesen(id_gu);
            return g ? g->Nummer : std::string();
        },
    };
    return modul;
}

// Deletion, with its question, goes through the generic DatensatzLoeschen and ends in
// DeleteGutscheinRecord.
int GutscheinLoeschen(int id_gu) { return DatensatzLoeschen(GutscheinModul(), id_gu); }

void GutscheinListeAnlegen(ListGrid &grid) {
    grid.Anlegen(static_cast<int>(kKoepfe.size()));
    grid.KopfSetzen(kKoepfe);
    grid.BreitenSetzen(kBreiten);
}

// Only the vouchers stored with ID_K equal to id_k, newest key first.
void AddAllGutscheinInList(ListGrid &grid, int id_k) {
    listeFuellen(grid, Format("SELECT ID_GU AS 'ID_GU',ID_GU AS 'ID_GU',Nummer AS 'Nummer',Datum AS 'Datum',Wert AS "
                              "'Wert',Gueltigbis AS 'Gueltigbis',Eingeloest AS 'Eingeloest',EL_am AS 'EL_am',KundenNr "
                              "AS 'KundenNr',Kunde AS 'Kunde',ID_K AS 'ID_K' FROM tblGutschein WHERE ID_K==%i ORDER BY "
                              "ID_GU DESC;",
                              id_k));
}

// Same columns as the per-address list, but with no address filter.
void AddAllAlleGutscheinInList(ListGrid &grid) {
    listeFuellen(grid, "SELECT ID_GU AS 'ID_GU',ID_GU AS 'ID_GU',Nummer AS 'Nummer',Datum AS 'Datum',Wert AS "
                       "'Wert',Gueltigbis AS 'Gueltigbis',Eingeloest AS 'Eingeloest',EL_am AS 'EL_am',KundenNr AS "
                       "'KundenNr',Kunde AS 'Kunde',ID_K AS 'ID_K' FROM tblGutschein ORDER BY ID_GU DESC;");
}

} // namespace lumora
