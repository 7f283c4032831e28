/*
 * Creates, numbers, prices and stores dunning letters in tblMahnung. MahnungNeu checks the right,
 * the address and that MahnbareRechnungen finds an overdue invoice, then primes the form with a
 * number from SetMahnungsnummer. RechnungUebernehmen copies a chosen invoice, and
 * SetMahneinstellugen derives the level from the invoice date and the Mahntage settings, then sets
 * fee, interest, text and total. MahnungSpeichern checks the number and inserts inside one
 * transaction, then writes the running number back to the options file as MA_Aktuell.
 * SetMahnungRecord reloads the stored row and resets MyProg.Mahnung, and the list functions fill
 * and patch the per-address grid and the grid of all letters.
 */
#include "receivables/mahnung.h"

#include "receivables/offeneposten.h"

#include "appointments/behandlung.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/hooks.h"
#include "base/kodierung.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "documents/vorgang.h"
#include "settings/einstellungen.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace lumora {

// Both tables are indexed by level 0 to 3: level 0 has an empty level text and the subject
// "Erinnerung". MAHNUNG_STATUS[0] is the status of every new letter.
const std::vector<std::string> MAHNSTUFEN = {"", "1", "2", "3"};
const std::vector<std::string> MAHN_BETREFFE = {"Erinnerung", "1. Mahnung", "2. Mahnung", "3. Mahnung"};
const std::vector<std::string> MAHNUNG_STATUS = {"nicht begonnen", "in Bearbeitung", "abgeschlossen"};

const char *const KEINE_MAHNBAREN_RECHNUNGEN = "Der Kunde hat keine offenen Rechnungen, die Sie mahnen können!";
const char *const MAHNUNGSNUMMER_EXISTIERT =
    "Diese Mahnungsnummer existiert schon im System, möchten Sie diese Mahnung mit der Nummer trozdem speichern?";
const char *const MAHNUNG_LOESCHEN_FRAGE = "Wollen Sie die Mahnung wirklich löschen?\n ";

namespace {


// Applied to Bemerkung, Anrede and Text before quoting.
std::string ohneApostroph(std::string text) {
    StrReplace(text, "'", "´");
    return text;
}

// Screen form (decimal comma) and stored form (decimal point) of an amount.
double betrag(std::string text) { return AtoF(KomaZuPunkt(text)); }
// Stored text to screen text: GeldText first, then BetragZuAnzeige; betrag goes the other way, so
// the two round-trip.
std::string anzeige(double wert) { return BetragZuAnzeige(GeldText(wert)); }

// Exact match on Nummer; used both for the proposal loop and for the check before inserting.
bool nummerVergeben(const std::string &nummer) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblMahnung WHERE Nummer=='%s';", Q(nummer).c_str()), e);
    return e.nrow > 0;
}

bool kundenVorhanden() {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT ID_K FROM tblKunde LIMIT 1;", e);
    return e.nrow > 0;
}

// Returns the shifted date in SortDatumText form, so MahnstufeAm can compare it as text against
// today in the same form.
std::string tageNach(const std::string &datum, const std::string &tage) {
    return SortDatumText(PlusTage(datum, AtoI(tage)));
}

// Eleven columns in the order of kMahnungsSpalten; column 7 (R-Betrag) is the one listeFuellen
// reformats.
const std::vector<std::string> kKoepfe = {"", "ID", "Nummer", "Datum", "Status", "R-Nummer", "R-Datum",
                                          "R-Betrag", "KundenNr.", "Kunde", ""};
const std::vector<int> kBreiten = {0, 0, 90, 80, 100, 90, 80, 80, 80, 160, 0};

// NULL fields stay empty views; the amount at index 7 is converted through the shared puffer
// before the row is appended.
void listeFuellen(ListGrid &grid, const std::string &sql) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    std::string puffer;
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char **argv, char **) {
        std::vector<std::string_view> werte(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i)
            if (argv[i])
                werte[static_cast<std::size_t>(i)] = argv[i];
        werte[7] = ListenBetragIn(werte[7], puffer);
        grid.ZeileAnhaengenAus(werte);
        return 0;
    });
}

} // namespace

// ---- Numbering ------------------------------------------------------------------------------

std::string MahnungsLaufnummer(const std::string &nummer) {
    // Takes the text after the last '-', or the whole number when there is none, and drops
    // trailing spaces; it must be 1 to 18 digits, which still fits a long long. "MA-00017" gives
    // "00017", "17 " gives "17", and "17a" or "MA-" gives an empty result.
    const auto strich = nummer.rfind('-');
    std::string lauf = strich == std::string::npos ? nummer : nummer.substr(strich + 1);
    while (!lauf.empty() && lauf.back() == ' ')
        lauf.pop_back();
    if (lauf.empty() || lauf.size() > 18 || lauf.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return lauf;
}

// Reads the options file first, so the prefix and the counter are current. The later prefix tests
// overwrite earlier ones, so JahrMo wins over Jahr(2) and Jahr(4). A prefix containing "Jahr" in
// none of these forms gives no prefix at all, and any other prefix is used as written with "-".
std::string SetMahnungsnummer() {
    OpenEinstellungFile(OPTIONEN_DATEI);
    const DatumZeit d = HeuteLokal();
    const std::string &prefix = Einstellungen.MA_Prefix;
    // Two-digit year: subtracts 1900 for 1901 to 1999 and 2000 otherwise.
    const int jahr2 = d.wYear >= 1901 && d.wYear <= 1999 ? d.wYear - 1900 : d.wYear - 2000;
    std::string p;
    if (Enthaelt(prefix, "Jahr(4)"))
        p = Format("%.4i-", d.wYear);
    if (Enthaelt(prefix, "Jahr(2)"))
        p = Format("%.2i-", jahr2);
    if (Enthaelt(prefix, "JahrMo"))
        p = Format("%.2i%.2i-", jahr2, d.wMonth);
    if (!prefix.empty() && !Enthaelt(prefix, "Jahr"))
        p = prefix + "-";
    // The width is the character count of MA_Nummernkreis, kept within 1 to 10: "00000" gives
    // width 5, so counter 41 first proposes prefix plus "00042".
    std::size_t breite = Utf8Laenge(Einstellungen.MA_Nummernkreis);
    breite = std::clamp<std::size_t>(breite, 1, 10);
    // Another workstation may have issued numbers past this one's counter, and a letter may carry a
    // number typed by hand: the proposal goes on to the first number no letter has.
    long long zaehler = AtoLL(Einstellungen.MA_Aktuell);
    std::string nummer;
    // The counter is incremented before formatting, so the proposal is never the stored counter
    // itself.
    do
        nummer = p + Format("%0*lld", static_cast<int>(breite), ++zaehler);
    while (nummerVergeben(nummer));
    return nummer;
}

// ---- Level, fee, interest -------------------------------------------------------------------

int MahnstufeAm(const std::string &rDatum, const DatumZeit &heute) {
    // Thresholds are tested in level order and the loop stops at the first one not reached, so a
    // later, smaller threshold never counts. With Mahntage 14, 28 and 42 and an invoice 30 days
    // old, the result is level 2.
    const std::string t0 = SortDatumText(heute);
    int stufe = 0;
    for (const std::string *tage : {&Einstellungen.Mahntage1, &Einstellungen.Mahntage2, &Einstellungen.Mahntage3})
        if (t0 >= tageNach(rDatum, *tage))
            ++stufe;
        else
            break;
    return stufe;
}

// Interest applies only when the configured start level is 1 to 3 and has been reached. It is
// simple interest per 365 days: 5 percent on 200,00 over 73 days gives 5 * 200 / 100 * 73 / 365 =
// 2.0 before Round.
double MahnZinsen(int stufe, const std::string &rDatum, const std::string &rOffen, const DatumZeit &heute) {
    const int ab = AtoI(Einstellungen.Verzisen_ab_Mahnstufe);
    if (ab < 1 || ab > 3 || stufe < ab)
        return 0.0;
    const int tage = DiffDatum(heute, DatumSYS(rDatum));
    return Round(AtoF(Einstellungen.Verzinsen_pro) * betrag(rOffen) / 100.0 * tage / 365.0);
}

void MahnungGesamt(MahnungForm &form) {
    // The three amounts are added through Cent and divided by 100: 10,10 plus 0,20 plus 5,00 gives
    // "15,30".
    const long long cent = Cent(betrag(form.R_Offen)) + Cent(betrag(form.R_Zinsen)) + Cent(betrag(form.Mahnkosten));
    form.Gesamt = anzeige(static_cast<double>(cent) / 100.0);
}

// The level is clamped, so 5 becomes 3. Level 0 zeroes fee and interest but leaves the text;
// levels 1 to 3 take the fee and text of that level at index stufe - 1. The total is always
// recomputed.
void SetMahneinstellugenDirekt(MahnungForm &form, int stufe) {
    stufe = std::clamp(stufe, 0, 3);
    form.Mahnstufe = MAHNSTUFEN[static_cast<std::size_t>(stufe)];
    form.Betreff = MAHN_BETREFFE[static_cast<std::size_t>(stufe)];
    if (stufe == 0) {
        form.Mahnkosten = anzeige(0.0);
        form.R_Zinsen = anzeige(0.0);
    } else {
        const std::string *gebuehr[] = {&Einstellungen.Mahngebueren1, &Einstellungen.Mahngebueren2,
                                        &Einstellungen.Mahngebueren3};
        const std::string *text[] = {&Einstellungen.MA1_Text, &Einstellungen.MA2_Text, &Einstellungen.MA3_Text};
        form.Mahnkosten = anzeige(betrag(*gebuehr[stufe - 1]));
        form.R_Zinsen = anzeige(MahnZinsen(stufe, form.R_Datum, form.R_Offen, HeuteLokal()));
        // Placeholders are filled from form.Datum, so the letter date must be set before a level
        // is applied.
        form.Text = ReplaceVariabelInText(*text[stufe - 1], form.Datum);
    }
    MahnungGesamt(form);
}

// The level follows today's date, not the letter date.
void SetMahneinstellugen(MahnungForm &form) { SetMahneinstellugenDirekt(form, MahnstufeAm(form.R_Datum, HeuteLokal())); }

// ---- Invoices that can be dunned ------------------------------------------------------------

std::vector<MahnbareRechnung> MahnbareRechnungen(int id_k) {
    // Exactly the open items' overdue invoices of the address, dated before today.
    std::vector<MahnbareRechnung> r;
    // No query at all for a missing address key.
    if (id_k <= 0)
        return r;
    const std::string heute = SortDatumText(HeuteLokal());
    // Compares sort-form dates and keeps only invoices dated strictly before today.
    for (const OffeneRechnung &o : UeberfaelligeRechnungen(id_k))
        if (SortDatum(o.Datum) < heute)
            r.push_back({o.ID_R, o.Nummer, o.Datum, o.Brutto, o.Zahlung, o.Rest});
    return r;
}

// SetMahneinstellugen comes last because it reads R_Datum and R_Offen, which are set just above.
void RechnungUebernehmen(MahnungForm &form, const MahnbareRechnung &r) {
    form.R_Nummer = r.Nummer;
    form.R_Datum = r.Datum;
    form.R_Betrag = anzeige(AtoF(r.Brutto));
    form.R_Bezahlt = anzeige(AtoF(r.Zahlung));
    form.R_Offen = anzeige(AtoF(r.Rest));
    form.ID_R = Format("%i", r.ID_R);
    SetMahneinstellugen(form);
}

// A file that cannot be opened gives an empty text. Content that is not UTF-8 is converted from
// CP1252, shortened by Utf8Kuerzen to 2048, and CRLF becomes LF; placeholders are replaced only
// when datum is not empty.
std::string BriefTextLesen(const std::string &datei, const std::string &datum) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        return {};
    const std::string roh((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    std::string text = Utf8Kuerzen(IstUtf8(roh) ? roh : Cp1252ZuUtf8(roh), 2048);
    StrReplace(text, "\r\n", "\n");
    return datum.empty() ? text : ReplaceVariabelInText(text, datum);
}

// ---- Records --------------------------------------------------------------------------------

namespace {

// Only the first result row is read; geld keeps empty amount columns empty instead of turning them
// into a zero amount.
MahnungForm formAus(const Ergebnis &e) {
    MahnungForm form;
    auto f = [&](const char *spalte) { return e.Feld(1, spalte); };
    auto geld = [&](const char *spalte) {
        const std::string &w = e.Feld(1, spalte);
        return w.empty() ? w : anzeige(AtoF(w));
    };
    form.ID_MA = f("ID_MA");
    form.ID_K = AtoI(f("ID_K"));
    form.Nummer = f("Nummer");
    form.Datum = f("Datum");
    form.Mahnstufe = f("Mahnstufe");
    form.Mahnkosten = geld("Mahnkosten");
    form.Mitarbeiter = f("Mitarbeiter");
    form.Betreff = f("Betreff");
    form.Status = f("Status");
    form.Bemerkung = f("Bemerkung");
    form.R_Nummer = f("R_Nummer");
    form.R_Datum = f("R_Datum");
    form.R_Betrag = geld("R_Betrag");
    form.R_Bezahlt = geld("R_Bezahlt");
    form.R_Offen = geld("R_Offen");
    form.R_Zinsen = geld("R_Zinsen");
    form.Gesamt = geld("Gesamt");
    form.ID_R = f("ID_R");
    form.Anrede = f("Anrede");
    form.Text = f("Text");
    return form;
}

} // namespace

std::optional<MahnungForm> MahnungLesen(int id_ma) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblMahnung WHERE ID_MA==%i;", id_ma), e);
    if (e.nrow < 1)
        return std::nullopt;
    return formAus(e);
}

// With single the row is loaded by key alone, and id_k only drives the count. Otherwise the
// address's newest letter is loaded (ID_MA DESC). The reset before the read clears New and Changed
// in every case.
int SetMahnungRecord(MahnungForm &form, int id_k, int id_ma, int single) {
    Ergebnis anzahl;
    ZEP_sqlite_get_table(dBase, Format("SELECT ID_MA AS 'ID' FROM tblMahnung WHERE ID_K==%i;", id_k), anzahl);
    MyProg.IMahnung.Total = anzahl.nrow;
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         single ? Format("SELECT * FROM tblMahnung WHERE ID_MA==%i;", id_ma)
                                : Format("SELECT * FROM tblMahnung WHERE ID_K==%i ORDER BY ID_MA DESC;", id_k),
                         e);
    MyProg.Mahnung = tagSTATUS{};
    form = MahnungForm{};
    if (e.nrow < 1) {
        StatusText("", 6);
        return 0;
    }
    form = formAus(e);
    MahnungStatus(form);
    return 1;
}

void MahnungStatus(const MahnungForm &form) {
    DatensatzStatus(MyProg.IMahnung.Cursor, MyProg.IMahnung.Total,
                    form.ID_MA.empty() ? std::string() : form.Nummer + "  " + form.Betreff);
}

// Returns the exec result, which callers here treat as success at 0.
int DeleteMahnungRecord(int id_ma) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblMahnung WHERE ID_MA==%i;", id_ma));
}

// An id_k of 0 or less, or an address KundeLesen cannot load, ends in the same message as an empty
// address table. No invoice to dun stops the letter before the form is touched.
int MahnungNeu(MahnungForm &form, int id_k) {
    if (!BerechtigungPruefen(Fenster::Mahnung, Aktion::Neu))
        return 0;
    const auto kunde = id_k > 0 ? KundeLesen(id_k) : std::nullopt;
    if (!kundenVorhanden() || !kunde) {
        ZEPMBox(KUNDENDATENBANK_LEER, MB_INFO);
        return 0;
    }
    if (MahnbareRechnungen(id_k).empty()) {
        ZEPMBox(KEINE_MAHNBAREN_RECHNUNGEN, MB_INFO);
        return 0;
    }
    form = MahnungForm{};
    form.ID_K = id_k;
    form.Datum = HeuteText();
    form.Mahnstufe = "1";
    form.Status = MAHNUNG_STATUS[0];
    form.Nummer = SetMahnungsnummer();
    form.Anrede = kunde->Briefanrede;
    // An address without its salutation (imported, or older data) is greeted by its title.
    if (form.Anrede.find_first_not_of(' ') == std::string::npos)
        form.Anrede = Enthaelt(kunde->Anrede, "Frau")   ? "Sehr geehrte Frau"
                      : Enthaelt(kunde->Anrede, "Herr") ? "Sehr geehrter Herr"
                                                        : "Sehr geehrte Damen und Herren";
    // For example, an empty Briefanrede and Anrede "Herr" give "Sehr geehrter Herr" followed by
    // the Firma field; the collective greeting gets no name.
    if (!Enthaelt(form.Anrede, "Sehr geehrte Damen und Herren"))
        form.Anrede = Format("%s %s", form.Anrede.c_str(), kunde->Firma.c_str());
    MyProg.Mahnung.New = 1;
    MyProg.Mahnung.Changed = 0;
    return 1;
}

namespace {

// 21 values in the column order after ID_MA of both the INSERT and the UPDATE. Amounts go back to
// the stored form through betrag and GeldText, and every value is quoted with Q.
std::vector<std::string> gespeicherteWerte(const MahnungForm &form, int id_k) {
    const auto kunde = KundenNummerUndName(id_k);
    auto geld = [](const std::string &w) { return GeldText(betrag(w)); };
    std::vector<std::string> w = {Format("%i", id_k),
                                  form.Nummer,
                                  form.Datum,
                                  form.Mahnstufe,
                                  geld(form.Mahnkosten),
                                  form.Mitarbeiter,
                                  form.Betreff,
                                  form.Status,
                                  ohneApostroph(form.Bemerkung),
                                  form.R_Nummer,
                                  form.R_Datum,
                                  geld(form.R_Betrag),
                                  geld(form.R_Bezahlt),
                                  geld(form.R_Offen),
                                  geld(form.R_Zinsen),
                                  geld(form.Gesamt),
                                  form.ID_R,
                                  ohneApostroph(form.Anrede),
                                  ohneApostroph(form.Text),
                                  kunde ? kunde->first : std::string(),
                                  kunde ? kunde->second : std::string()};
    for (auto &x : w)
        x = Q(x);
    return w;
}

// Each value ends with a comma, and the user name for Erstelltvom closes the list; neu is written
// only when the insert succeeded.
int einfuegen(const std::vector<std::string> &w, long long &neu) {
    std::string werte;
    for (const auto &x : w)
        werte += "'" + x + "',";
    const int rc = ZEP_sqlite_exec(
        dBase, "INSERT INTO tblMahnung (ID_MA,ID_K,\t\t\tNummer,\tDatum,\t\tMahnstufe,\tMahnkosten,\t\tMitarbeiter,"
               "Betreff,\tStatus,\t\tBemerkung,\tR_Nummer,\tR_Datum,\tR_Betrag,\tR_Bezahlt,\tR_Offen,\tR_Zinsen,\t"
               "Gesamt,\t\tID_R,\t\tAnrede,\t\tText,\t\tKundenNr,\tKunde,Erstelltvom) VALUES (NULL," +
                   werte + "'" + Q(Benutzer.Name) + "');");
    if (rc == 0)
        neu = LetzteEinfuegeId();
    return rc;
}

} // namespace

int MahnungSpeichern(MahnungForm &form, int id_k) {
    if (!MyProg.Mahnung.New && !MyProg.Mahnung.Changed)
        return 0;
    const bool neu = MyProg.Mahnung.New;
    if (!neu && !BerechtigungPruefen(Fenster::Mahnung, Aktion::Aendern))
        return 0;
    if (!DatumEingabePruefen(form.Datum, "Datum", false))
        return 0;
    // A stored letter stays with its address, also when the page shows another one.
    const int kunde = neu ? id_k : (form.ID_K > 0 ? form.ID_K : id_k);
    const std::vector<std::string> w = gespeicherteWerte(form, kunde);
    int gespeichert = 0;
    if (neu) {
        long long schluessel = 0;
        bool vergeben = false;
        {
            // Checked and written under one write lock: no other workstation stores the number in
            // between.
            Transaktion t(dBase);
            // When the transaction cannot be opened, nothing is checked or stored and the result
            // is 0.
            if (!t.Offen())
                return 0;
            vergeben = nummerVergeben(form.Nummer);
            // A taken number skips the insert, and the block ends without a commit.
            if (!vergeben && (einfuegen(w, schluessel) != 0 || t.Commit() != 0))
                return 0;
        }
        if (vergeben) {
            // The question is asked with the lock released.
            if (ZEPMBox(MAHNUNGSNUMMER_EXISTIERT, MB_JANEIN) != IDJA) {
                // On "no", a fresh proposal is put into the form and nothing is saved, so the user
                // can save again with it.
                form.Nummer = SetMahnungsnummer();
                return 0;
            }
            // The user accepted the duplicate, so the number is not checked again here.
            Transaktion t(dBase);
            if (!t.Offen() || einfuegen(w, schluessel) != 0 || t.Commit() != 0)
                return 0;
        }
        gespeichert = static_cast<int>(schluessel);
        // The counter becomes the saved letter's own running number, so "MA-00017" stores
        // MA_Aktuell "00017"; a number without a valid running part leaves the counter alone.
        const std::string lauf = MahnungsLaufnummer(form.Nummer);
        if (!lauf.empty()) {
            // Read the file again first: another workstation may have stored other counters.
            OpenEinstellungFile(OPTIONEN_DATEI);
            Einstellungen.MA_Aktuell = lauf;
            if (SaveEinstellungFile(OPTIONEN_DATEI) != 1)
                ZEPMBox("Die Einstellungen konnten nicht gespeichert werden!", MB_FEHLER);
        }
    } else {
        // The update rewrites all 21 values but never Erstelltvom.
        const int id_ma = AtoI(form.ID_MA);
        const int rc = ZEP_sqlite_exec(
            dBase,
            Format("UPDATE tblMahnung SET ID_K ='%s' \t,Nummer ='%s' \t,Datum ='%s' \t,Mahnstufe ='%s' \t,Mahnkosten "
                   "='%s' \t,Mitarbeiter='%s',\tBetreff ='%s' \t,Status ='%s' \t,Bemerkung ='%s' \t,R_Nummer ='%s' "
                   "\t,R_Datum ='%s' \t,R_Betrag ='%s' ,R_Bezahlt ='%s' \t,R_Offen ='%s' ,R_Zinsen ='%s' ,Gesamt ='%s' "
                   ",ID_R ='%s' \t,Anrede ='%s'\t,Text ='%s' ,KundenNr ='%s' ,Kunde ='%s'  WHERE ID_MA ==%i;",
                   w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str(), w[4].c_str(), w[5].c_str(), w[6].c_str(),
                   w[7].c_str(), w[8].c_str(), w[9].c_str(), w[10].c_str(), w[11].c_str(), w[12].c_str(),
                   w[13].c_str(), w[14].c_str(), w[15].c_str(), w[16].c_str(), w[17].c_str(), w[18].c_str(),
                   w[19].c_str(), w[20].c_str(), id_ma));
        if (rc != 0)
            return 0;
        gespeichert = id_ma;
    }
    // Reloads by key, which reformats the amounts and clears the page flags; the reload result is
    // not checked.
    SetMahnungRecord(form, kunde, gespeichert, 1);
    return gespeichert;
}

// Built once, on the first call; the list callback reads MyProg.Kundennr each time it runs.
const DatensatzModul &MahnungModul() {
    static const DatensatzModul modul{
        MyProg.Mahnung,
        MyProg.IMahnung,
        Fenster::Mahnung,
        [](ListGrid &grid) { AddAllMahnungInList(grid, AtoI(MyProg.Kundennr)); },
        DeleteMahnungRecord,
        {},
        MAHNUNG_LOESCHEN_FRAGE,
        {},
        nullptr,
        // The delete question names the letter by its number.
        [](int id_ma) {
            const auto m = MahnungLesen(id_ma);
            return m ? m->Nummer : std::string();
        },
    };
    return modul;
}

int MahnungLoeschen(int id_ma) { return DatensatzLoeschen(MahnungModul(), id_ma); }

void MahnungsListeAnlegen(ListGrid &grid) {
    grid.Anlegen(static_cast<int>(kKoepfe.size()));
    grid.KopfSetzen(kKoepfe);
    grid.BreitenSetzen(kBreiten);
}

namespace {
// Ends in a space so that a WHERE or ORDER BY clause can be appended directly.
constexpr const char *kMahnungsSpalten =
    "SELECT ID_MA AS 'ID_MA',ID_MA AS 'ID_MA',Nummer AS 'Nummer',Datum AS 'Datum',Status AS "
    "'Status',R_Nummer AS 'R_Nummer',R_Datum AS 'R_Datum',R_Betrag AS 'R_Betrag',KundenNr AS "
    "'KundenNr',Kunde AS 'Kunde',ID_K AS 'ID_K' FROM tblMahnung ";
}

void AddAllMahnungInList(ListGrid &grid, int id_k) {
    listeFuellen(grid, Format("%sWHERE ID_K==%i ORDER BY ID_MA DESC;", kMahnungsSpalten, id_k));
}

void AddAllAlleMahnungInList(ListGrid &grid) {
    listeFuellen(grid, std::string(kMahnungsSpalten) + "ORDER BY ID_MA DESC;");
}

// The row stays empty when the letter is gone or its key is not positive. The address grid drops
// the letter when it is missing or now belongs to another address (column 10 is ID_K); otherwise
// the row is refreshed in place, or inserted at the top when new. alle may be null.
void AddEineMahnungInList(ListGrid &kunde, ListGrid *alle, int id_k, int id_ma) {
    std::vector<std::string> zeile;
    ZEP_sqlite_exec(dBase, Format("%sWHERE ID_MA==%i;", kMahnungsSpalten, id_ma), [&](int argc, char **argv, char **) {
        if (argc < 11 || !argv[0] || AtoLL(argv[0]) <= 0)
            return 0;
        zeile.assign(11, std::string());
        for (int i = 0; i < 11; ++i)
            zeile[static_cast<std::size_t>(i)] = argv[i] ? argv[i] : "";
        return 0;
    });
    const std::string schluessel = Format("%i", id_ma);
    // Both lists hold the newest letter first.
    const auto setzen = [&](ListGrid &grid) {
        if (grid.ZeileZuSchluessel(schluessel) >= 0)
            grid.ZeileNachSchluesselAuffrischen(zeile);
        else
            grid.ZeileEinfuegen(0, zeile);
    };
    if (zeile.empty() || AtoI(zeile[10]) != id_k)
        kunde.ZeileNachSchluesselLoeschen(schluessel);
    else
        setzen(kunde);
    if (alle) {
        if (zeile.empty())
            alle->ZeileNachSchluesselLoeschen(schluessel);
        else
            setzen(*alle);
    }
}

// Registers a handler under the name "Mahnung" that deletes every letter of a deleted address and
// returns the exec result.
void MahnungBeobachterAnmelden() {
    AdresseGeloeschtBeobachten("Mahnung", [](int id_k) {
        return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblMahnung WHERE ID_K==%i;", id_k));
    });
}

} // namespace lumora
