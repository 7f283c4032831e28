/*
 * Keeps the appointment book in the table tblTerminverwaltung: it reads and writes appointments,
 * checks a staff member's overlapping times, fills the quarter-hour day list and lays out the
 * boxes of the weekly view. Times travel as "HH:mm" text and are turned into minutes after
 * midnight by TerminMinuten, which the row, reminder, overlap and pixel calculations all build on.
 * Saving goes TerminSpeichern → GetTerminverwaltungRecord → GetMonteuerTermin, with the overlap
 * question asked between two write attempts. The shared database handle dBase and the logged-in
 * user Benutzer are used throughout, and reminders are fetched and marked in one transaction so
 * that each is handed out once.
 */
#include "appointments/termin.h"

#include "appointments/behandlung.h"
#include "appointments/mitarbeiter.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <algorithm>
#include <cctype>

namespace lumora {

// Message texts shown through ZEPMBox by the window and by the functions below.
const char *const TERMIN_UEBERSCHNEIDUNG_FRAGE =
    "Für den gewählten Mitarbeiter wurde für den Zeitraum einen Termin gefunden. Dieser überschneidet sich mit "
    "dem eingegebenen Termin!\n Wollen Sie den Termin trozdem speichern?";
const char *const TERMIN_BEARBEITEN_MARKIEREN =
    "Bitte markieren Sie in der Liste (Tagesansicht) einen Termin, den Sie bearbeiten wollen!";
const char *const TERMIN_LOESCHEN_MARKIEREN =
    "Bitte markieren Sie in der Liste (Tagesansicht) einen Termin, den Sie löschen wollen!";
const char *const TERMIN_DUPLIZIEREN_MARKIEREN =
    "Bitte markieren Sie in der Liste (Tagesansicht) einen Termin, den Sie duplizieren wollen!";
const char *const TERMIN_KUNDE_MARKIEREN = "Bitte wählen Sie in der Liste (Tagesansicht) einen Termin!";
const char *const TERMIN_OHNE_KUNDE = "Dieser Termin ist mit keinem Kunden verknüpft!";
const char *const TERMIN_LOESCHEN_FRAGE = "Wollen Sie den Termin löschen?";
const char *const TERMIN_KUNDE_ENTFERNEN_FRAGE = "Soll die Verknüpfung zu dem Kunden entfernt werden?";
const char *const TERMIN_ZEIT_UNGUELTIG = "Bitte geben Sie die Uhrzeit in der Form SS:MM ein (00:00 bis 23:59).";
const char *const TERMIN_ENDE_VOR_BEGINN = "Das Ende des Termins liegt vor seinem Beginn.";
const char *const TERMIN_ALLE = "Alle";

namespace {

// Indexed by wDayOfWeek, where 0 is Sunday.
const char *const kTagNamen[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};

// The "%.2i" precision pads to two digits: 545 minutes gives "09:05".
std::string minutenText(int minuten) { return Format("%.2i:%.2i", minuten / 60, minuten % 60); }

// The time as the number the overlap statement compares: 10:30 as 10.30.
std::string zeitZahl(const std::string &zeit) {
    // An invalid time counts as 0 minutes, so it becomes "0.00" rather than breaking the SQL. The
    // minutes keep two digits, so 10:05 gives 10.05, which correctly compares below 10:30 given as
    // 10.30.
    const int m = std::max(0, TerminMinuten(zeit));
    return Format("%i.%.2i", m / 60, m % 60);
}

// Only the exact choice text "Alle" means every staff member; every other text filters by
// Mitarbeiter.
bool alle(const std::string &mitarbeiter) { return mitarbeiter == TERMIN_ALLE; }

// The date with its weekday; the all-zero date when it is none.
DatumZeit tag(const std::string &datum) { return PlusTageST(DatumSYS(datum), 0); }

// Copies one result row into the form; any Status other than "1" reads as not done.
void formAusZeile(TerminForm &f, const Ergebnis &e, int r) {
    f.ID_TV = e.Feld(r, "ID_TV");
    f.ID_K = e.Feld(r, "ID_K");
    f.Datum = e.Feld(r, "Datum");
    f.Bemerkung = e.Feld(r, "Bemerkung");
    f.Mitarbeiter = e.Feld(r, "Mitarbeiter");
    f.Termin_am = e.Feld(r, "Termin_am");
    f.Termin_vom = e.Feld(r, "Termin_vom");
    f.Termin_bis = e.Feld(r, "Termin_bis");
    f.Status = e.Feld(r, "Status") == "1" ? 1 : 0;
    f.Erinnern = e.Feld(r, "Erinnern");
    f.Kundenname = e.Feld(r, "Kundenname");
    f.Kommentar = e.Feld(r, "Kommentar");
}

// Used both for the day list and for the printout, so the two show the same rows in the same
// start-time order.
std::string tagesAbfrage(const std::string &sortDatum, const std::string &mitarbeiter) {
    if (alle(mitarbeiter))
        return Format("SELECT * FROM tblTerminverwaltung WHERE Sort_Datum=='%s' ORDER BY Termin_vom ASC;",
                      Q(sortDatum).c_str());
    return Format("SELECT * FROM tblTerminverwaltung WHERE (Sort_Datum=='%s' AND Mitarbeiter=='%s') ORDER BY "
                  "Termin_vom ASC;",
                  Q(sortDatum).c_str(), Q(mitarbeiter).c_str());
}

} // namespace

// Row 1 is 07:00 and each further row adds 15 minutes: row 56 gives 420 + 55 × 15 = 1245 minutes,
// which is "20:45".
std::string TerminZeitText(int zeile) { return minutenText(7 * 60 + (zeile - 1) * 15); }

int TerminMinuten(const std::string &zeit) {
    const auto doppelpunkt = zeit.find(':');
    // Accepts only one or two hour digits followed by exactly two minute digits: "9:05" passes
    // (colon at 1, size 4), while "10:5" and "123:00" are rejected.
    if (doppelpunkt == std::string::npos || doppelpunkt == 0 || doppelpunkt > 2 || zeit.size() != doppelpunkt + 3)
        return -1;
    for (std::size_t i = 0; i < zeit.size(); ++i)
        if (i != doppelpunkt && !std::isdigit(static_cast<unsigned char>(zeit[i])))
            return -1;
    const int h = AtoI(zeit.substr(0, doppelpunkt));
    const int m = AtoI(zeit.substr(doppelpunkt + 1));
    // The digit check already excludes negatives, so only the upper bounds need testing.
    if (h > 23 || m > 59)
        return -1;
    return h * 60 + m;
}

int TerminZeile(const std::string &vom) {
    const int m = TerminMinuten(vom);
    // Also catches -1 from an invalid time.
    if (m < 7 * 60)
        return 0;
    // The start is rounded down to its quarter hour: 07:10 gives row 1, 20:45 gives (1245 − 420) /
    // 15 + 1 = 56, and 21:00 would be 57, which is mapped to 0.
    const int zeile = (m - 7 * 60) / 15 + 1;
    return zeile <= TERMIN_ZEILEN ? zeile : 0;
}

int TerminSortTime(const std::string &vom, const std::string &erinnern) {
    // Example: a start of "10:30" with lead "15" gives 630 − 15 = 615. An invalid start counts as
    // 0, so the result can be negative.
    return std::max(0, TerminMinuten(vom)) - AtoI(erinnern);
}

std::string TerminTagName(int wochentag) { return wochentag >= 0 && wochentag <= 6 ? kTagNamen[wochentag] : ""; }

std::string TerminTagesKopf(const std::string &datum) {
    const DatumZeit d = tag(datum);
    if (d.wYear == 0)
        return {};
    // Example: "Mittwoch - 05.03.2025" style, day and month zero-padded.
    return TerminTagName(d.wDayOfWeek) + Format(" - %.2i.%.2i.%.4i", d.wDay, d.wMonth, d.wYear);
}

std::vector<std::string> TerminWoche(const std::string &datum) {
    const DatumZeit d = tag(datum);
    if (d.wYear == 0)
        return {};
    std::vector<std::string> woche;
    // Monday is i = 1, so the offset i − wDayOfWeek goes back to Monday: a Wednesday (3) gives −2
    // .. +3. A Sunday (0) gives the following Monday to Saturday.
    for (int i = 1; i <= 6; ++i)
        woche.push_back(DatumText(PlusTageST(d, i - d.wDayOfWeek)));
    return woche;
}

int SetTerminverwaltungRecord(TerminForm &form, int id_tv) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblTerminverwaltung WHERE (ID_TV==%i);", id_tv), e);
    // The form is emptied before the lookup, so a missing key leaves no stale values from an
    // earlier load.
    form = TerminForm{};
    if (e.nrow < 1)
        return 0;
    // Result rows are numbered from 1 to nrow, as in every loop of this file.
    formAusZeile(form, e, 1);
    return 1;
}

int UpdateTerminverwaltungRecord(int id_tv, int status) {
    // Returns the exec result; callers here treat 0 as success.
    return ZEP_sqlite_exec(dBase,
                           Format("UPDATE tblTerminverwaltung SET Status='%i' WHERE ID_TV=='%i';", status, id_tv));
}

int DeleteTerminverwaltungRecord(int id_tv) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblTerminverwaltung WHERE ID_TV=='%i';", id_tv));
}

int GetAnzahlTermine() {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT ID_TV FROM tblTerminverwaltung;", e);
    // The number of rows is the count of all appointments.
    return e.nrow;
}

int GetMonteuerTermin(const std::string &mitarbeiter, const std::string &tag, const std::string &vom,
                      const std::string &bis, int id_tv) {
    const std::string s = zeitZahl(vom), e = zeitZahl(bis);
    // Leaves out the appointment being changed, so it does not collide with its own old times.
    const std::string selbst = id_tv > 0 ? Format("ID_TV!=%i AND ", id_tv) : std::string();
    Ergebnis r;
    // Three cases overlap: an existing appointment spans the new start, spans the new end, or lies
    // strictly inside. Because of <= and >= touching times count: an existing 09:00–10:00 matches
    // a new 10:00–10:30 through the first case.
    ZEP_sqlite_get_table(
        dBase,
        Format("SELECT ID_TV FROM tblTerminverwaltung WHERE %sMitarbeiter=='%s' AND Termin_am='%s' AND (   ( "
               "(replace(Termin_vom,':','.')+0)<=%s AND (replace(Termin_bis,':','.')+0)>=%s) OR   ( "
               "(replace(Termin_vom,':','.')+0)<=%s AND (replace(Termin_bis,':','.')+0)>=%s) OR ( "
               "(replace(Termin_vom,':','.')+0)>%s AND (replace(Termin_bis,':','.')+0)<%s) );",
               selbst.c_str(), Q(mitarbeiter).c_str(), Q(tag).c_str(), s.c_str(), s.c_str(), e.c_str(), e.c_str(),
               s.c_str(), e.c_str()),
        r);
    return r.nrow;
}

TerminSchreibErgebnis GetTerminverwaltungRecord(const TerminForm &form, int id_tv, bool pruefen,
                                               long long *neueId) {
    const std::string sortDatum = SortDatum(form.Termin_am);
    const std::string sortTime = Format("%i", TerminSortTime(form.Termin_vom, form.Erinnern));
    // The lead is stored as a number, so an empty or non-numeric lead is saved as "0".
    const std::string erinnern = Format("%i", AtoI(form.Erinnern));
    const std::string status = Format("%i", form.Status);
    // An empty Datum is filled with today, which is how new appointments and copies get their
    // entry date.
    const std::string datum = form.Datum.empty() ? HeuteText() : form.Datum;
    // The order must match the column lists of both statements below. The final "0" resets
    // Erinnert on every write, so a changed appointment reminds again.
    const std::string werte[] = {form.ID_K,     datum,           form.Bemerkung,   form.Mitarbeiter,
                                 form.Termin_am, form.Termin_vom, form.Termin_bis,  status,
                                 erinnern,       form.Kundenname, form.Kommentar,   Benutzer.Name,
                                 sortDatum,      sortTime,        std::string("0")};
    std::vector<std::string> q;
    for (const auto &w : werte)
        q.push_back(Q(w));

    // The check and the write run inside the same transaction t, so no other write can slip in
    // between them. Every early return leaves t uncommitted.
    Transaktion t(dBase);
    if (!t.Offen())
        return TerminSchreibErgebnis::Fehler;
    if (pruefen && GetMonteuerTermin(form.Mitarbeiter, form.Termin_am, form.Termin_vom, form.Termin_bis, id_tv) > 0)
        return TerminSchreibErgebnis::Ueberschneidung;
    int rc;
    if (id_tv == 0)
        rc = ZEP_sqlite_exec(
            dBase,
            Format("INSERT INTO tblTerminverwaltung "
                   "(ID_TV,ID_K,Datum,Bemerkung,Mitarbeiter,Termin_am,Termin_vom,Termin_bis,Status,Erinnern,"
                   "Kundenname,Kommentar,Erstelltvom,Sort_Datum,Sort_Time,Erinnert)VALUES "
                   "(NULL,'%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s');",
                   q[0].c_str(), q[1].c_str(), q[2].c_str(), q[3].c_str(), q[4].c_str(), q[5].c_str(), q[6].c_str(),
                   q[7].c_str(), q[8].c_str(), q[9].c_str(), q[10].c_str(), q[11].c_str(), q[12].c_str(),
                   q[13].c_str(), q[14].c_str()));
    else
        rc = ZEP_sqlite_exec(
            dBase,
            Format("UPDATE tblTerminverwaltung SET ID_K='%s',Datum='%s',Bemerkung='%s',Mitarbeiter='%s',"
                   "Termin_am='%s',Termin_vom='%s',Termin_bis='%s',Status='%s',Erinnern='%s',Kundenname='%s',"
                   "Kommentar='%s',Erstelltvom='%s',Sort_Datum='%s',Sort_Time='%s',Erinnert='%s' WHERE ID_TV=='%i'",
                   q[0].c_str(), q[1].c_str(), q[2].c_str(), q[3].c_str(), q[4].c_str(), q[5].c_str(), q[6].c_str(),
                   q[7].c_str(), q[8].c_str(), q[9].c_str(), q[10].c_str(), q[11].c_str(), q[12].c_str(),
                   q[13].c_str(), q[14].c_str(), id_tv));
    // The new key is read right after the insert, before the commit, while it still belongs to
    // this write.
    if (rc == 0 && id_tv == 0 && neueId)
        *neueId = LetzteEinfuegeId();
    // A failed statement or commit reports Fehler even though neueId may already be set.
    if (rc != 0 || t.Commit() != 0)
        return TerminSchreibErgebnis::Fehler;
    return TerminSchreibErgebnis::Gespeichert;
}

int TerminSpeichern(TerminForm &form, TerminModus modus) {
    if (!DatumEingabePruefen(form.Termin_am, "Termin am", false))
        return 0;
    const int vom = TerminMinuten(form.Termin_vom), bis = TerminMinuten(form.Termin_bis);
    if (vom < 0 || bis < 0) {
        ZEPMBox(TERMIN_ZEIT_UNGUELTIG, MB_FEHLER);
        return 0;
    }
    // An end before the start would escape the overlap check and draw no box in the week.
    if (bis < vom) {
        ZEPMBox(TERMIN_ENDE_VOR_BEGINN, MB_FEHLER);
        return 0;
    }
    // Only a change reuses the loaded key; a new appointment and a copy both insert with id_tv 0.
    const int id_tv = modus == TerminModus::Aendern ? AtoI(form.ID_TV) : 0;
    if (modus != TerminModus::Aendern)
        form.Datum.clear(); // a new appointment is entered today
    bool pruefen = modus != TerminModus::Duplizieren;
    // At most two passes: after a yes, pruefen is false and the second write can only return saved
    // or error.
    for (;;) {
        long long neu = 0;
        switch (GetTerminverwaltungRecord(form, id_tv, pruefen, &neu)) {
        case TerminSchreibErgebnis::Gespeichert:
            // For an insert the new row id is narrowed to int, which is the key the caller gets
            // back.
            return id_tv ? id_tv : static_cast<int>(neu);
        case TerminSchreibErgebnis::Fehler:
            return 0;
        case TerminSchreibErgebnis::Ueberschneidung:
            // Asked outside the transaction, so no other workstation waits for the answer; yes
            // writes without the check.
            if (ZEPMBox(TERMIN_UEBERSCHNEIDUNG_FRAGE, MB_JANEIN) != IDJA)
                return 0;
            pruefen = false;
            break;
        }
    }
}

TerminForm TerminNeu(const std::vector<std::string> &mitarbeiter, const std::string &tag, const std::string &vom) {
    TerminForm f;
    if (std::find(mitarbeiter.begin(), mitarbeiter.end(), Benutzer.Name) != mitarbeiter.end())
        f.Mitarbeiter = Benutzer.Name;
    else if (!mitarbeiter.empty())
        f.Mitarbeiter = mitarbeiter.front();
    f.Termin_am = tag.empty() ? HeuteText() : tag;
    // Without a valid start time (no day-list row chosen) the start defaults to 09:00.
    const int beginn = TerminMinuten(vom) >= 0 ? TerminMinuten(vom) : 9 * 60;
    f.Termin_vom = minutenText(beginn);
    // Clamped to the last minute of the day: a start of 23:45 ends at 23:59, not at a time past
    // midnight.
    f.Termin_bis = minutenText(std::min(beginn + 30, 23 * 60 + 59));
    f.Erinnern = "0";
    return f;
}

std::vector<std::string> TerminMitarbeiterListe() {
    std::vector<std::string> liste = AddAllMitarbeiter(0);
    // Empty names are dropped, so the dialog offers no blank staff choice.
    liste.erase(std::remove(liste.begin(), liste.end(), std::string()), liste.end());
    return liste;
}

std::vector<std::string> TerminMitarbeiterAuswahl() {
    std::vector<std::string> liste = TerminMitarbeiterListe();
    liste.insert(liste.begin(), TERMIN_ALLE);
    return liste;
}

int TerminKundeVerknuepfen(TerminForm &form, int id_k) {
    // Returns empty when the customer does not exist; only the name (second) is copied into the
    // form.
    const auto kunde = KundenNummerUndName(id_k);
    if (!kunde)
        return 0;
    form.ID_K = Format("%i", id_k);
    form.Kundenname = kunde->second;
    return 1;
}

int TerminKundeEntfernen(TerminForm &form) {
    if (ZEPMBox(TERMIN_KUNDE_ENTFERNEN_FRAGE, MB_JANEIN) != IDJA)
        return 0;
    form.ID_K.clear();
    form.Kundenname.clear();
    return 1;
}

int TerminBehandlungUebernehmen(TerminForm &form, int id_b) {
    BehandlungForm b;
    if (!SetBehandlungRecord(b, id_b, 1))
        return 0;
    // The subject is appended to even when the end time below cannot be moved.
    form.Bemerkung += Format("\r\n%s %s", b.Bezeichnung.c_str(), b.Dauer.c_str());
    const int bis = TerminMinuten(form.Termin_bis);
    // Example: end "10:00" with Dauer "45" gives "10:45". A negative duration adds nothing, and an
    // invalid end stays as it is.
    if (bis >= 0)
        form.Termin_bis = minutenText(std::min(bis + std::max(0, AtoI(b.Dauer)), 23 * 60 + 59));
    return 1;
}

bool TerminGewaehlt(int id_tv, const char *meldung) {
    if (id_tv > 0)
        return true;
    ZEPMBox(meldung, MB_INFO);
    return false;
}

int TerminLoeschen(int id_tv) {
    if (!TerminGewaehlt(id_tv, TERMIN_LOESCHEN_MARKIEREN))
        return 0;
    if (ZEPMBox(TERMIN_LOESCHEN_FRAGE, MB_JANEIN) != IDJA)
        return 0;
    // The delete's 0 on success is turned into the 1 that callers test for.
    return DeleteTerminverwaltungRecord(id_tv) == 0 ? 1 : 0;
}

int TerminKunde(int id_tv, bool zeileGewaehlt) {
    // No row selected and a selected row holding no appointment lead to different messages: the
    // second case falls through to TERMIN_OHNE_KUNDE.
    if (!zeileGewaehlt) {
        ZEPMBox(TERMIN_KUNDE_MARKIEREN, MB_INFO);
        return 0;
    }
    TerminForm f;
    // An empty or zero ID_K counts as no customer.
    if (id_tv <= 0 || !SetTerminverwaltungRecord(f, id_tv) || AtoI(f.ID_K) <= 0) {
        ZEPMBox(TERMIN_OHNE_KUNDE, MB_INFO);
        return 0;
    }
    return AtoI(f.ID_K);
}

void TerminListeAnlegen(ListGrid &grid) {
    grid.Anlegen(6, ListenArt::AlleSpaltenSichtbar);
    grid.KopfSetzen({"Zeit", "ID_TV", "ID_K", "Behandlungen-Kunde", "Erledigt", "Mitarbeiter"});
    // Width 0 hides the two key columns, which still carry ID_TV and ID_K for the window's
    // commands.
    grid.BreitenSetzen({60, 0, 0, 420, 80, 200});
    ListGrid::Stapel stapel(grid);
    // Each row starts with only its time text; the other cells are filled by SetKundenTermine.
    for (int z = 1; z <= TERMIN_ZEILEN; ++z)
        grid.ZeileAnhaengen({TerminZeitText(z)});
}

bool SetKundenTermine(ListGrid &grid, const std::string &mitarbeiter, const std::string &datum) {
    // A staff text shorter than 2 characters does not change the list.
    if (mitarbeiter.size() < 2)
        return false;
    ListGrid::Stapel stapel(grid);
    // The selection is saved before any rebuild and restored at the end, so refreshing keeps the
    // chosen row.
    const int auswahl = grid.Auswahl();
    if (grid.Spalten() != 6 || grid.Zeilen() != TERMIN_ZEILEN)
        TerminListeAnlegen(grid);
    for (int z = 0; z < TERMIN_ZEILEN; ++z)
        for (int k = 1; k < 6; ++k)
            grid.ZelleSetzen(z, k, {});
    grid.KopfSetzen({"Zeit", "ID_TV", "ID_K", TerminTagesKopf(datum), "Erledigt", "Mitarbeiter"});
    const std::string sortDatum = SortDatum(datum);
    if (!sortDatum.empty()) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, tagesAbfrage(sortDatum, mitarbeiter), e);
        for (int r = 1; r <= e.nrow; ++r) {
            // Appointments outside 07:00–20:45 or with an invalid start are not listed. Two
            // appointments in the same quarter hour share a row, and the later one in the start
            // order fills the cells.
            const int zeile = TerminZeile(e.Feld(r, "Termin_vom"));
            if (zeile == 0)
                continue;
            // The grid rows are 0-based while TerminZeile counts from 1.
            const int z = zeile - 1;
            grid.ZelleSetzen(z, 1, e.Feld(r, "ID_TV"));
            grid.ZelleSetzen(z, 2, e.Feld(r, "ID_K"));
            grid.ZelleSetzen(z, 3,
                             Format(" %s - %s ", e.Feld(r, "Kundenname").c_str(), e.Feld(r, "Bemerkung").c_str()));
            grid.ZelleSetzen(z, 4, e.Feld(r, "Status") == "1" ? "TRUE" : "FALSE");
            grid.ZelleSetzen(z, 5, e.Feld(r, "Mitarbeiter"));
        }
    }
    grid.AuswahlSetzen(auswahl, false);
    return true;
}

std::vector<WochenTermin> SetTermineWAGrafisch(const std::string &mitarbeiter, const std::string &datum) {
    std::vector<WochenTermin> termine;
    const auto woche = TerminWoche(datum);
    // t is the weekday 1 (Monday) .. 6 (Saturday), the order TerminWoche returns.
    for (int t = 1; t <= static_cast<int>(woche.size()); ++t) {
        const std::string sortDatum = SortDatum(woche[static_cast<std::size_t>(t - 1)]);
        const std::string bedingung =
            alle(mitarbeiter) ? Format("Sort_Datum=='%s'", Q(sortDatum).c_str())
                              : Format("Sort_Datum=='%s' AND Mitarbeiter=='%s'", Q(sortDatum).c_str(),
                                       Q(mitarbeiter).c_str());
        Ergebnis e;
        ZEP_sqlite_get_table(dBase,
                             Format("SELECT Bemerkung AS 'Nr',Status AS 'St',Mitarbeiter AS 'Mn',' ' AS "
                                    "'FK',Kundenname AS 'Kn',Termin_vom AS 'AV',Termin_Bis AS 'AB',ID_TV AS 'ID' "
                                    "FROM tblTerminverwaltung WHERE (%s) ORDER BY Termin_vom ASC; ",
                                    bedingung.c_str()),
                             e);
        const std::size_t erster = termine.size();
        for (int r = 1; r <= e.nrow; ++r) {
            WochenTermin w;
            w.id = AtoI(e.Feld(r, "ID"));
            w.tag = t;
            w.vom = e.Feld(r, "AV");
            w.bis = e.Feld(r, "AB");
            w.status = e.Feld(r, "St");
            // The first character of the status marks the box ("1" for done); no status gives a
            // blank.
            const char erstes = w.status.empty() ? ' ' : w.status[0];
            w.text = Format("%c%s / %s\n%s", erstes, e.Feld(r, "Nr").c_str(), e.Feld(r, "Mn").c_str(),
                            e.Feld(r, "Kn").c_str());
            termine.push_back(std::move(w));
        }
        // Overlapping boxes of one day (several staff members at once) go side by side: each
        // group of overlapping appointments gets as many lanes as it needs at most at once.
        std::vector<int> spurEnde; // end minute per lane of the open group
        std::size_t gruppe = erster;
        int gruppeEnde = -1;
        auto gruppeSchliessen = [&](std::size_t bis) {
            for (std::size_t i = gruppe; i < bis; ++i)
                termine[i].spuren = static_cast<int>(spurEnde.size());
            spurEnde.clear();
        };
        for (std::size_t i = erster; i < termine.size(); ++i) {
            // An invalid time counts as 0, and an end before the start is raised to the start, so
            // every box has a length of zero or more.
            const int a = std::max(0, TerminMinuten(termine[i].vom));
            const int b = std::max(a, TerminMinuten(termine[i].bis));
            // A new group starts only once no earlier appointment of the day still runs; i >
            // gruppe keeps the first appointment from closing an empty group.
            if (a >= gruppeEnde && i > gruppe) {
                gruppeSchliessen(i);
                gruppe = i;
            }
            std::size_t spur = 0;
            // The first lane whose last end is at or before this start is reused, so back-to-back
            // appointments share a lane.
            while (spur < spurEnde.size() && spurEnde[spur] > a)
                ++spur;
            if (spur == spurEnde.size())
                spurEnde.push_back(b);
            else
                spurEnde[spur] = b;
            termine[i].spur = static_cast<int>(spur);
            gruppeEnde = std::max(gruppeEnde, b);
        }
        // Closes the day's last group. On an empty day gruppe equals the size and nothing is
        // touched.
        gruppeSchliessen(termine.size());
    }
    return termine;
}

int WochenRaster::y(const std::string &zeit) const {
    const int m = std::max(0, TerminMinuten(zeit));
    const int h = m / 60, min = m % 60;
    // Example with stunde() = 50: 10:30 gives 50 × 30 / 60 + 50 × 3 + 40 = 215. Times before 07:00
    // lie above 40, and an invalid time is drawn at 00:00.
    return stunde() * min / 60 + stunde() * (h - 7) + 40;
}

TerminKastenLage TerminKasten(const WochenRaster &raster, const WochenTermin &termin) {
    TerminKastenLage l;
    const int cw = raster.spalte();
    // Guards against division by zero for a termin whose spuren was never set above 0.
    const int spuren = std::max(1, termin.spuren);
    const int spurBreite = cw / spuren;
    l.x = 50 + cw * (termin.tag - 1) + spurBreite * termin.spur;
    // The last lane takes the remainder of the integer division: with cw 100 and 3 lanes the
    // widths are 32, 32 and 33. The −1 leaves a one-pixel gap between boxes.
    l.breite = (termin.spur == spuren - 1 ? cw - spurBreite * termin.spur : spurBreite) - 1;
    l.y = raster.y(termin.vom);
    l.hoehe = raster.y(termin.bis) - l.y - 1;
    return l;
}

std::vector<TerminForm> OffeneTermine(const std::string &mitarbeiter, const std::string &datum) {
    std::vector<TerminForm> termine;
    const std::string sortDatum = SortDatum(datum);
    // Returns empty for an invalid date or a staff text shorter than 2 characters, the same limit
    // as the day list.
    if (sortDatum.empty() || mitarbeiter.size() < 2)
        return termine;
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, tagesAbfrage(sortDatum, mitarbeiter), e);
    for (int r = 1; r <= e.nrow; ++r) {
        // Only Status "1" counts as done; empty or other values are printed as open.
        if (e.Feld(r, "Status") == "1")
            continue;
        TerminForm f;
        formAusZeile(f, e, r);
        termine.push_back(std::move(f));
    }
    return termine;
}

std::string ErinnerungText(const TerminErinnerung &e) {
    std::string text = e.vom + " Uhr";
    if (!e.kunde.empty())
        text += " - " + e.kunde;
    std::string betreff = e.bemerkung;
    // "\r\n" is replaced first, so a Windows line break becomes a single ", " rather than two.
    StrReplace(betreff, "\r\n", ", ");
    StrReplace(betreff, "\n", ", ");
    if (!betreff.empty())
        text += " - " + betreff;
    if (!e.mitarbeiter.empty())
        text += " (" + e.mitarbeiter + ")";
    return text;
}

std::vector<TerminErinnerung> FaelligeErinnerungen() {
    std::vector<TerminErinnerung> faellig;
    // Without an open database nothing is due.
    if (!dBase)
        return faellig;
    const DatumZeit jetzt = HeuteLokal();
    const std::string heute = SortDatumText(jetzt);
    // Compared against Sort_Time, which holds the start minus the lead. At 10:20 (620) an
    // appointment at 10:30 with lead 15 (615) is due.
    const int minute = jetzt.wHour * 60 + jetzt.wMinute;
    const std::string bedingung =
        Format("Sort_Datum=='%s' AND IFNULL(Status,'')!='1' AND IFNULL(Erinnert,'')!='1' AND "
               "CAST(Sort_Time AS INTEGER)<=%i",
               heute.c_str(), minute);
    Transaktion t(dBase);
    if (!t.Offen())
        return faellig;
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase,
                             "SELECT ID_TV,Termin_vom,Termin_bis,Kundenname,Bemerkung,Mitarbeiter FROM "
                             "tblTerminverwaltung WHERE " +
                                 bedingung + " ORDER BY Termin_vom ASC;",
                             e) != 0)
        return faellig;
    for (int r = 1; r <= e.nrow; ++r)
        faellig.push_back({AtoI(e.Feld(r, 0)), e.Feld(r, 1), e.Feld(r, 2), e.Feld(r, 3), e.Feld(r, 4), e.Feld(r, 5)});
    if (faellig.empty())
        return faellig;
    // The UPDATE uses the same condition as the SELECT inside the same transaction, so it marks
    // the rows just read. If marking or committing fails, the list is emptied and no reminders are
    // returned.
    if (ZEP_sqlite_exec(dBase, "UPDATE tblTerminverwaltung SET Erinnert='1' WHERE " + bedingung + ";") != 0 ||
        t.Commit() != 0)
        faellig.clear();
    return faellig;
}

} // namespace lumora
