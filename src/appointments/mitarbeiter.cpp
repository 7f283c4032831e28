/*
 * Keeps the staff rows of tblMitarbeiter and the rights of whoever is logged in.
 * SetMitarbeiterRecord and GetMitarbeiterRecord map between MitarbeiterForm and the columns.
 * MITARBEITER_RECHTE pairs the sixteen right columns with form members, so load and save walk them
 * in the same order. MitarbeiterSpeichern runs the rights, self-lock and password checks, then
 * writes and reloads. MitarbeiterAnmelden checks the stored hash and fills the global Benutzer
 * with the member's entry and rights. AddAllMitarbeiterInList refills the staff list, then hands
 * every staff entry to each callback registered through MitarbeiterAuswahlBeobachten.
 */
#include "appointments/mitarbeiter.h"

#include "data/datenbank.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/kennwortform.h"
#include "base/kodierung.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/textformen.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace lumora {

// The order is binding: GetMitarbeiterRecord appends the flags in this order, and the INSERT and
// UPDATE texts name the Berecht_ columns in the same order. Reordering only one of them writes
// rights into the wrong columns.
const std::array<MitarbeiterRecht, 16> MITARBEITER_RECHTE = {{
    {"Berecht_KV", &MitarbeiterForm::Berecht_KV},
    {"Berecht_KV_New", &MitarbeiterForm::Berecht_KV_New},
    {"Berecht_KV_Chang", &MitarbeiterForm::Berecht_KV_Chang},
    {"Berecht_KV_Del", &MitarbeiterForm::Berecht_KV_Del},
    {"Berecht_AV", &MitarbeiterForm::Berecht_AV},
    {"Berecht_AV_New", &MitarbeiterForm::Berecht_AV_New},
    {"Berecht_AV_Chang", &MitarbeiterForm::Berecht_AV_Chang},
    {"Berecht_AV_Del", &MitarbeiterForm::Berecht_AV_Del},
    {"Berecht_OP", &MitarbeiterForm::Berecht_OP},
    {"Berecht_Termine", &MitarbeiterForm::Berecht_Termine},
    {"Berecht_Auswertung", &MitarbeiterForm::Berecht_Auswertung},
    {"Berecht_Self", &MitarbeiterForm::Berecht_Self},
    {"Berecht_Mitarbeiter", &MitarbeiterForm::Berecht_Mitarbeiter},
    {"Berecht_MA_New", &MitarbeiterForm::Berecht_MA_New},
    {"Berecht_MA_Chang", &MitarbeiterForm::Berecht_MA_Chang},
    {"Berecht_MA_Del", &MitarbeiterForm::Berecht_MA_Del},
}};

// MitarbeiterNeu takes front() as the department of a new member.
const std::vector<std::string> MITARBEITER_ABTEILUNGEN = {"Verkauf", "Management", "Aushilfe", "Azubi",
                                                          "Praktikant"};

const char *const MITARBEITER_KENNWORT_ZU_KURZ =
    "Das eingegebene Kennwort ist möglicherweise zu kurz oder zu einfach.\nWenn Sie jemanden den Zugang "
    "verweigern "
    "wollen, bitte aktivieren Sie die Schaltfläche \"Zungang sperren\".";
const char *const MITARBEITER_KENNWORT_UNGLEICH = "Die eingegebenen Kennwörter stimmen nicht überein.\nGeben "
                                                  "Sie das Kennwort in beide Textfelder erneut ein.";
const char *const MITARBEITER_EIGENER_ZUGANG_LOESCHEN =
    "Sie sind selbst mit diesem Mitarbeiter angemeldet und können ihn daher nicht löschen.\nBitte melden Sie sich "
    "als Administrator oder als anderer Mitarbeiter an.";
const char *const MITARBEITER_EIGENER_ZUGANG_SPERREN =
    "Sie sind selbst mit diesem Mitarbeiter angemeldet und können seinen Zugang daher nicht sperren.\nBitte melden "
    "Sie sich als Administrator oder als anderer Mitarbeiter an.";
const char *const MITARBEITER_LOESCHEN_FRAGE = "Wollen Sie den Mitarbeiter wirklich löschen?\n ";

namespace {

// Measured with Utf8Laenge on each of the two inputs, so a three-character password is refused.
constexpr std::size_t kMindestlaenge = 4;

// Puts the values into a statement text in order: each '%s' takes the next value quoted, '%i'
// takes the key. The statement texts stay as they are written.
std::string mitWerten(const char *vorlage, const std::vector<std::string> &werte, int schluessel = 0) {
    std::string sql;
    std::size_t n = 0;
    for (const char *p = vorlage; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            sql += Q(n < werte.size() ? werte[n] : std::string());
            ++n;
            ++p;
        } else if (p[0] == '%' && p[1] == 'i') {
            sql += Format("%i", schluessel);
            ++p;
        } else {
            sql += *p;
        }
    }
    return sql;
}

// The rights of a staff row, read by column name; every right column holds 1 or 0 as text.
void mitarbeiterRechte(const Ergebnis &e, int zeile) {
    const std::pair<int BENUTZER::*, const char*> zuordnung[] = {
        {&BENUTZER::Kunde_Neu, "Berecht_KV_New"},
        {&BENUTZER::Kunde_Change, "Berecht_KV_Chang"},
        {&BENUTZER::Kunde_Del, "Berecht_KV_Del"},
        {&BENUTZER::Artikel, "Berecht_AV"},
        {&BENUTZER::Artikel_Neu, "Berecht_AV_New"},
        {&BENUTZER::Artikel_Change, "Berecht_AV_Chang"},
        {&BENUTZER::Artikel_Del, "Berecht_AV_Del"},
        {&BENUTZER::OP, "Berecht_OP"},
        {&BENUTZER::Termine, "Berecht_Termine"},
        {&BENUTZER::Auswertungen, "Berecht_Auswertung"},
        {&BENUTZER::Kassenbuch, "Berecht_Self"},
        {&BENUTZER::Mitarbeiter, "Berecht_Mitarbeiter"},
        {&BENUTZER::Mitarbeiter_Neu, "Berecht_MA_New"},
        {&BENUTZER::Mitarbeiter_Change, "Berecht_MA_Chang"},
        {&BENUTZER::Mitarbeiter_Del, "Berecht_MA_Del"},
    };
    for (const auto& [recht, name] : zuordnung)
        Benutzer.*recht = AtoI(e.Feld(zeile, name));
    // Only the administrator edits the company's own data.
    Benutzer.EingeneDaten = 0;
}

// Turns any nonzero check box into "1", the text SetMitarbeiterRecord compares against.
std::string flag(int wert) {
    return wert ? "1" : "0";
}

// The stored password columns of a staff member, empty for none.
std::pair<std::string, std::string> gespeicherteKennwoerter(int id_ma) {
    Ergebnis e;
    if (id_ma <= 0 ||
        ZEP_sqlite_get_table(
            dBase, Format("SELECT Password,Password2 FROM tblMitarbeiter WHERE ID_MA==%i;", id_ma), e) != 0 ||
        e.nrow < 1)
        return {};
    return {e.Feld(1, 0), e.Feld(1, 1)};
}

// A function-local static holds the callbacks keyed by handle. Because std::map is ordered, they
// run in handle order, which is registration order.
std::map<int, MitarbeiterAuswahlRueckruf> &beobachter() {
    static std::map<int, MitarbeiterAuswahlRueckruf> liste;
    return liste;
}

// Eleven columns for the eleven values each list row gets. The two width-0 columns hold rowid and
// ID_MA.
const std::vector<std::string> kKoepfe = {
    "",    "ID",  "PersonalNr.",    "Abteilung", "Vorname",        "Name",
    "PLZ", "Ort", "Kundenbetreuer", "Behandler", "Zugang gesperrt"};
const std::vector<int> kBreiten = {0, 0, 75, 90, 90, 110, 50, 100, 100, 75, 105};

// A SQL NULL, or any text other than "1", reads "Nein".
std::string jaNein(const char *wert) {
    return wert && std::string(wert) == "1" ? "Ja" : "Nein";
}

} // namespace

// %.3i pads to at least three digits: key 7 and "Meier" give "007 - Meier", while key 1234 stays
// "1234 - Meier".
std::string MitarbeiterEintrag(int id_ma, const std::string &name) {
    return Format("%.3i - %s", id_ma, name.c_str());
}

// Same load pattern as the treatments, but the columns are read by name, not by position.
int SetMitarbeiterRecord(MitarbeiterForm &form, int id_ma, int single) {
    Ergebnis anzahl;
    ZEP_sqlite_get_table(dBase, "SELECT ID_MA AS 'ID_MA' FROM tblMitarbeiter;", anzahl);
    MyProg.IMitarbeiter.Total = anzahl.nrow;
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         single ? Format("SELECT * FROM tblMitarbeiter WHERE ID_MA==%i;", id_ma)
                                : std::string("SELECT * FROM tblMitarbeiter;"),
                         e);
    MyProg.Mitarbeiter = tagSTATUS{};
    form = MitarbeiterForm{};
    if (e.nrow < 1) {
        StatusText("", 6);
        return 0;
    }
    form.ID_MA = e.Feld(1, "ID_MA");
    form.Abteilung = e.Feld(1, "Abteilung");
    form.Vorname = e.Feld(1, "Vorname");
    form.Name = e.Feld(1, "Name");
    form.Strasse = e.Feld(1, "Strasse");
    form.PLZ = e.Feld(1, "PLZ");
    form.Ort = e.Feld(1, "Ort");
    form.Tel = e.Feld(1, "Tel");
    form.Handy = e.Feld(1, "Handy");
    form.Kundenbetreuer = e.Feld(1, "Kundenbetreuer") == "1";
    form.Monteur = e.Feld(1, "Monteur") == "1";
    form.Zugang_sperren = e.Feld(1, "Zugang_sperren") == "1";
    for (const auto &r : MITARBEITER_RECHTE)
        form.*r.feld = e.Feld(1, r.spalte) == "1";
    form.Bemerkung = e.Feld(1, "Bemerkung");
    // Only whether a hash is stored reaches the form. Password and Password2 stay empty from the
    // reset above.
    form.KennwortGespeichert = KennwortLeer(e.Feld(1, "Password")) ? 0 : 1;
    MitarbeiterStatus(form);
    return 1;
}

void MitarbeiterStatus(const MitarbeiterForm &form) {
    // With no key loaded the name is empty. With no first name only Name is shown.
    const std::string name = form.ID_MA.empty()     ? std::string()
                             : form.Vorname.empty() ? form.Name
                                                    : form.Vorname + " " + form.Name;
    DatensatzStatus(MyProg.IMitarbeiter.Cursor, MyProg.IMitarbeiter.Total, name);
}

int GetMitarbeiterRecord(MitarbeiterForm &form, int id_ma, long long *neueId) {
    // Nothing typed: the stored password stays. Otherwise the typed one is hashed into both
    // columns (the login reads Password).
    std::string kennwort1, kennwort2;
    // Only Password is hashed, and its hash fills both columns. MitarbeiterSpeichern compares the
    // two inputs before this runs, unless access is locked.
    if (form.Password.empty() && form.Password2.empty()) {
        std::tie(kennwort1, kennwort2) = gespeicherteKennwoerter(id_ma);
    } else {
        kennwort1 = KennwortSpeicherform(form.Password);
        if (kennwort1.empty()) {
            ZEPMBox(KENNWORT_NICHT_GESPEICHERT, MB_FEHLER);
            // Returns 1 so MitarbeiterSpeichern treats the save as failed and keeps what was
            // typed.
            return 1;
        }
        kennwort2 = kennwort1;
    }
    // The order of werte must follow the order of the '%s' placeholders in both statements. That
    // is 13 values, then 16 rights, then Bemerkung, and on insert Erstelltvom.
    std::vector<std::string> werte = {form.Abteilung,
                                      form.Vorname,
                                      form.Name,
                                      form.Strasse,
                                      form.PLZ,
                                      form.Ort,
                                      form.Tel,
                                      form.Handy,
                                      flag(form.Kundenbetreuer),
                                      flag(form.Monteur),
                                      flag(form.Zugang_sperren),
                                      kennwort1,
                                      kennwort2};
    for (const auto &r : MITARBEITER_RECHTE)
        werte.push_back(flag(form.*r.feld));
    werte.push_back(form.Bemerkung);

    // The creator goes only into the INSERT, whose 31 placeholders include it. The UPDATE has 30
    // and never changes Erstelltvom. The split "'%" "s'" pieces join into one literal at compile
    // time, so the scanner sees a whole '%s'.
    if (id_ma == 0) {
        werte.push_back(Benutzer.Name);
        const int rc = ZEP_sqlite_exec(
            dBase,
            mitWerten(
                "INSERT INTO tblMitarbeiter (ID_MA,Abteilung,Vorname,Name,Strasse,PLZ,Ort,Tel,Handy,"
                "Kundenbetreuer,Monteur,Zugang_sperren,Password,Password2,Berecht_KV,Berecht_KV_New,"
                "Berecht_KV_Chang,Berecht_KV_Del,Berecht_AV,Berecht_AV_New,Berecht_AV_Chang,Berecht_AV_Del,"
                "Berecht_OP,Berecht_Termine,Berecht_Auswertung,Berecht_Self,Berecht_Mitarbeiter,Berecht_MA_"
                "New,"
                "Berecht_MA_Chang,Berecht_MA_Del,Bemerkung,Erstelltvom) VALUES "
                "(NULL,'%s','%s','%s','%s','%s',"
                "'%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%"
                "s',"
                "'%s','%s','%s','%s','%s','%s','%s')",
                werte));
        if (rc == 0 && neueId)
            *neueId = LetzteEinfuegeId();
        return rc;
    }
    return ZEP_sqlite_exec(
        dBase,
        mitWerten(
            "UPDATE tblMitarbeiter SET  Abteilung ='%s' ,Vorname ='%s' ,Name ='%s' ,Strasse ='%s' ,PLZ ='%s' "
            ",Ort ='%s' ,Tel ='%s' ,Handy ='%s' ,Kundenbetreuer ='%s' ,Monteur ='%s' ,Zugang_sperren ='%s' "
            ",Password ='%s' ,Password2 ='%s' ,Berecht_KV ='%s' ,Berecht_KV_New ='%s' ,Berecht_KV_Chang "
            "='%s' "
            ",Berecht_KV_Del ='%s' ,Berecht_AV ='%s' ,Berecht_AV_New ='%s' ,Berecht_AV_Chang ='%s' "
            ",Berecht_AV_Del ='%s' ,Berecht_OP ='%s' ,Berecht_Termine ='%s' ,Berecht_Auswertung ='%s' "
            ",Berecht_Self ='%s',Berecht_Mitarbeiter ='%s' ,Berecht_MA_New ='%s' ,Berecht_MA_Chang ='%s' "
            ",Berecht_MA_Del ='%s' ,Bemerkung ='%s'  WHERE ID_MA==%i",
            werte, id_ma));
}

int DeleteMitarbeiterRecord(int id_ma) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblMitarbeiter WHERE ID_MA==%i;", id_ma));
}

bool EnableMAWindowforZugang(const MitarbeiterForm &form) {
    return form.Zugang_sperren == 0;
}

// A new member starts in the first department with the customer-window right ticked. Unlike a new
// treatment, no customer needs to exist.
int MitarbeiterNeu(MitarbeiterForm &form) {
    if (!BerechtigungPruefen(Fenster::Mitarbeiter, Aktion::Neu))
        return 0;
    form = MitarbeiterForm{};
    form.Abteilung = MITARBEITER_ABTEILUNGEN.front();
    form.Berecht_KV = 1;
    MyProg.Mitarbeiter.New = 1;
    MyProg.Mitarbeiter.Changed = 0;
    return 1;
}

int MitarbeiterSpeichern(MitarbeiterForm &form) {
    if (!MyProg.Mitarbeiter.New && !MyProg.Mitarbeiter.Changed)
        return 0;
    const int id_ma = MyProg.Mitarbeiter.New ? 0 : AtoI(form.ID_MA);
    if (MyProg.Mitarbeiter.Changed && !BerechtigungPruefen(Fenster::Mitarbeiter, Aktion::Aendern))
        return 0;
    // MitarbeiterAnmelden sets Benutzer.Name to the zero-padded key and the name, e.g. "007 -
    // Meier" for key 7. AtoI of that entry is compared with the key of the member being saved.
    if (form.Zugang_sperren && id_ma > 0 && id_ma == AtoI(Benutzer.Name)) {
        ZEPMBox(MITARBEITER_EIGENER_ZUGANG_SPERREN, MB_FEHLER);
        return 0;
    }
    // This is true when an existing member already has a stored hash and both inputs are left
    // empty. In that case the length and equality checks are skipped and the hash is kept. A new
    // member always needs a password unless access is locked.
    const bool behaltenesKennwort = form.Password.empty() && form.Password2.empty() && id_ma > 0 &&
                                    !KennwortLeer(gespeicherteKennwoerter(id_ma).first);
    // With access locked both checks are skipped. A password typed anyway is still hashed and
    // stored.
    if (!form.Zugang_sperren && !behaltenesKennwort) {
        // Length is checked before equality, so a short, mismatched pair reports the length
        // message.
        if (Utf8Laenge(form.Password) < kMindestlaenge || Utf8Laenge(form.Password2) < kMindestlaenge) {
            ZEPMBox(MITARBEITER_KENNWORT_ZU_KURZ, MB_FEHLER);
            return 0;
        }
        if (form.Password != form.Password2) {
            ZEPMBox(MITARBEITER_KENNWORT_UNGLEICH, MB_FEHLER);
            return 0;
        }
    }
    long long neu = 0;
    if (GetMitarbeiterRecord(form, id_ma, &neu) != 0)
        return 0;
    const int gespeichert = id_ma ? id_ma : static_cast<int>(neu);
    SetMitarbeiterRecord(form, gespeichert, 1);
    return gespeichert;
}

const DatensatzModul &MitarbeiterModul() {
    static const DatensatzModul modul{
        MyProg.Mitarbeiter,
        MyProg.IMitarbeiter,
        Fenster::Mitarbeiter,
        AddAllMitarbeiterInList,
        DeleteMitarbeiterRecord,
        // Whoever is logged in would be shut out at the next start.
        [](int id_ma) {
            // Returns true to refuse, after showing the message, only for a positive key equal to
            // AtoI of Benutzer.Name. Any other key returns false.
            if (id_ma <= 0 || id_ma != AtoI(Benutzer.Name))
                return false;
            ZEPMBox(MITARBEITER_EIGENER_ZUGANG_LOESCHEN, MB_FEHLER);
            return true;
        },
        MITARBEITER_LOESCHEN_FRAGE,
        {},
        nullptr,
        [](int id_ma) {
            // Trimmed, so a member without a first name gives just the name.
            return ErsterWert(Format("SELECT trim(ifnull(Vorname,'')||' '||ifnull(Name,'')) FROM tblMitarbeiter "
                                     "WHERE ID_MA==%i;",
                                     id_ma));
        },
    };
    return modul;
}

int MitarbeiterLoeschen(int id_ma) {
    return DatensatzLoeschen(MitarbeiterModul(), id_ma);
}

void MitarbeiterListeAnlegen(ListGrid &grid) {
    grid.Anlegen(static_cast<int>(kKoepfe.size()));
    grid.KopfSetzen(kKoepfe);
    grid.BreitenSetzen(kBreiten);
}

void AddAllMitarbeiterInList(ListGrid &grid) {
    std::vector<std::string> eintraege;
    {
        ListGrid::Stapel stapel(grid);
        grid.Leeren();
        ZEP_sqlite_exec(
            dBase,
            "SELECT rowid AS 'rowid', ID_MA AS 'ID_MA',Abteilung AS 'Abteilung',Vorname AS "
            "'Vorname',Name AS 'Name',PLZ AS 'PLZ', Ort AS 'Ort',Kundenbetreuer AS "
            "'Kundenbetreuer',Monteur AS 'Monteur',Zugang_sperren AS 'Zugang_sperren' FROM tblMitarbeiter;",
            [&](int argc, char **argv, char **) {
                // Rows with fewer than ten fields, or without a positive ID_MA, are left out of
                // both the list and the entries. The argc check also guards the reads up to
                // argv[9].
                if (argc < 10 || !argv[1] || AtoLL(argv[1]) <= 0)
                    return 0;
                // SQL NULL columns become empty strings.
                const auto text = [&](int k) { return std::string(argv[k] ? argv[k] : ""); };
                const int id = AtoI(text(1));
                // The PersonalNr. column shows the padded key. The entry built below uses Name
                // only, not Vorname.
                grid.ZeileAnhaengen({text(0), text(1), Format("%.3i", id), text(2), text(3), text(4), text(5),
                                     text(6), jaNein(argv[7]), jaNein(argv[8]), jaNein(argv[9])});
                eintraege.push_back(MitarbeiterEintrag(id, text(4)));
                return 0;
            });
    }
    // Copy first: a window may sign off while being told.
    const auto rueckrufe = beobachter();
    for (const auto &[handle, rueckruf] : rueckrufe)
        if (rueckruf)
            rueckruf(eintraege);
}

// Handles start at 1 and grow with each registration, so none is reused.
int MitarbeiterAuswahlBeobachten(MitarbeiterAuswahlRueckruf rueckruf) {
    static int naechster = 0;
    beobachter()[++naechster] = std::move(rueckruf);
    return naechster;
}

// Erasing a handle that is not registered does nothing.
void MitarbeiterAuswahlNichtMehrBeobachten(int handle) {
    beobachter().erase(handle);
}

// Any flag other than 1 takes the path for flag 0. When the query fails, only the leading entry is
// returned.
std::vector<std::string> AddAllMitarbeiter(int flag) {
    std::vector<std::string> eintraege;
    if (flag == 1)
        eintraege.emplace_back(ADMINISTRATOR_EINTRAG);
    else
        eintraege.emplace_back();
    // Under SQL rules a NULL Zugang_sperren fails the != comparison, so such rows are left out of
    // the login list too. Rows written by GetMitarbeiterRecord always hold "0" or "1".
    const char* sql = flag == 1
                          ? "SELECT ID_MA AS 'ID_MA',Name AS 'Name' FROM tblMitarbeiter WHERE Zugang_sperren!='1';"
                          : "SELECT ID_MA AS 'ID_MA',Name AS 'Name' FROM tblMitarbeiter;";
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, sql, e) != 0)
        return eintraege;
    // Data rows in Ergebnis run from 1 to nrow, as in the Feld(1, …) reads above.
    for (int r = 1; r <= e.nrow; ++r)
        eintraege.push_back(Format("%.3i - %s", AtoI(e.Feld(r, 0)), e.Feld(r, 1).c_str()));
    return eintraege;
}

// Returns -1 also when the query fails. Benutzer is reset only after the password matched, so
// nothing of the previous user's rights survives a successful login.
int MitarbeiterAnmelden(int id_ma, std::string_view kennwort) {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblMitarbeiter WHERE ID_MA==%i;", id_ma), e) != 0 ||
        e.nrow < 1)
        return -1;
    if (!KennwortPruefen(e.Feld(1, "Password"), kennwort))
        return 0;
    Benutzer = BENUTZER{};
    // This is the same "%.3i - %s" form as the drop-down entries, which the self-delete and
    // self-lock checks read the key back from.
    Benutzer.Name = Format("%.3i - %s", id_ma, e.Feld(1, "Name").c_str());
    mitarbeiterRechte(e, 1);
    return 1;
}

// Writes the same hash into both columns and turns the result code into 1 for success and 0 for
// failure.
int MitarbeiterKennwortSetzen(int id_ma, const std::string &gespeichert) {
    // The access layer reports a failed statement itself.
    return ZEP_sqlite_exec(dBase, Format("UPDATE tblMitarbeiter SET Password='%s', Password2='%s' WHERE ID_MA==%i;",
                                         Q(gespeichert).c_str(), Q(gespeichert).c_str(), id_ma)) == 0
               ? 1
               : 0;
}

} // namespace lumora
