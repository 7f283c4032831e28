// The appointment book: appointments of the staff on a day between a start and an end time,
// linked to a customer or not; the overlap check and the save in one transaction, the day list
// in quarter-hour rows, the boxes of the weekly view, the window's command checks, treatments
// taken into an appointment, the open appointments of a day for the printout and the reminders.
#pragma once

#include <string>
#include <vector>

namespace lumora {

class ListGrid;

// The appointment dialog's inputs and the key of the appointment loaded (empty for a new one).
struct TerminForm {
    std::string ID_TV, ID_K, Datum;
    std::string Bemerkung, Mitarbeiter, Termin_am, Termin_vom, Termin_bis;
    int Status = 0; // "Erledigt"
    std::string Erinnern, Kundenname, Kommentar;
    bool operator==(const TerminForm &) const = default;
};

// How the dialog saves: a new appointment, a change of the loaded one, or a copy of the loaded
// one saved as new without the overlap check.
enum class TerminModus { Neu, Aendern, Duplizieren };

extern const char *const TERMIN_UEBERSCHNEIDUNG_FRAGE;
extern const char *const TERMIN_BEARBEITEN_MARKIEREN;
extern const char *const TERMIN_LOESCHEN_MARKIEREN;
extern const char *const TERMIN_DUPLIZIEREN_MARKIEREN;
extern const char *const TERMIN_KUNDE_MARKIEREN;
extern const char *const TERMIN_OHNE_KUNDE;
extern const char *const TERMIN_LOESCHEN_FRAGE;
extern const char *const TERMIN_KUNDE_ENTFERNEN_FRAGE;
extern const char *const TERMIN_ZEIT_UNGUELTIG;
extern const char *const TERMIN_ENDE_VOR_BEGINN;
// The staff choice of the window that shows every staff member's appointments.
extern const char *const TERMIN_ALLE;

// Day list: 56 quarter-hour rows from 07:00 to 20:45.
constexpr int TERMIN_ZEILEN = 56;
// "07:00" for row 1 ... "20:45" for row 56.
std::string TerminZeitText(int zeile);
// Minutes after midnight of a time "HH:mm" (also "H:mm"); -1 when it is no time of the day.
int TerminMinuten(const std::string &zeit);
// The day-list row (1..56) of an appointment starting at this time; 0 when it lies before
// 07:00, after 20:45 or is no time.
int TerminZeile(const std::string &vom);
// The reminder moment in minutes after midnight: start hour × 60 + minute − lead minutes.
int TerminSortTime(const std::string &vom, const std::string &erinnern);
// "Montag" .. "Samstag" for 1..6, "Sonntag" for 0.
std::string TerminTagName(int wochentag);

// The day's label in the day list's header: the day name and " - dd.mm.yyyy".
std::string TerminTagesKopf(const std::string &datum);
// Monday .. Saturday (dd.mm.yyyy) of the week of the date, the week counted from the Sunday
// before it; empty when the date is no date.
std::vector<std::string> TerminWoche(const std::string &datum);

// Loads an appointment into the form; returns 1 when found, else the form is emptied and 0.
int SetTerminverwaltungRecord(TerminForm &form, int id_tv);
int UpdateTerminverwaltungRecord(int id_tv, int status);
int DeleteTerminverwaltungRecord(int id_tv);
int GetAnzahlTermine();

// The number of appointments of the staff member on the day (dd.mm.yyyy) that overlap start to
// end ("HH:mm"); touching times count. A changed appointment (id_tv > 0) does not find itself.
int GetMonteuerTermin(const std::string &mitarbeiter, const std::string &tag, const std::string &vom,
                      const std::string &bis, int id_tv);

// What a write of the form did.
enum class TerminSchreibErgebnis { Gespeichert, Ueberschneidung, Fehler };
// Writes the form in one immediate transaction: with pruefen, the overlap check runs inside it
// first and a hit writes nothing. Insert when id_tv is 0 (the new key in neueId), else update.
// Sort_Datum and Sort_Time are derived, Erstelltvom is the logged-in user, Erinnert "0".
TerminSchreibErgebnis GetTerminverwaltungRecord(const TerminForm &form, int id_tv, bool pruefen,
                                               long long *neueId = nullptr);

// The dialog's save: checks day and times, asks the overlap question when an overlapping
// appointment exists (no overlap check for a copy) and writes. Returns the saved key, or 0 when
// nothing was saved (the dialog stays open).
int TerminSpeichern(TerminForm &form, TerminModus modus);

// The form of a new appointment: the staff member preset (the logged-in user's entry when the
// list holds it, else the first entry), the day and optionally the start time (a day-list row);
// the end 30 minutes after the start, reminder lead 0.
TerminForm TerminNeu(const std::vector<std::string> &mitarbeiter, const std::string &tag,
                     const std::string &vom = {});

// The staff of the appointment dialog: every staff member as "%.3i - %s", no empty entry.
std::vector<std::string> TerminMitarbeiterListe();
// The staff choice of the window: "Alle" and then every staff member.
std::vector<std::string> TerminMitarbeiterAuswahl();

// Links a customer (ID_K and name); returns 1 when the customer exists.
int TerminKundeVerknuepfen(TerminForm &form, int id_k);
// Asks and unlinks; returns 1 when unlinked.
int TerminKundeEntfernen(TerminForm &form);
// Takes a treatment: appends "\r\n%s %s" (description and duration) to the subject and moves the
// end time later by the duration (at most to 23:59). Returns 1 when the treatment exists.
int TerminBehandlungUebernehmen(TerminForm &form, int id_b);

// The window's commands on the appointment selected in the day list (id 0 for none): each shows
// its message and returns false when the command cannot go on.
bool TerminGewaehlt(int id_tv, const char *meldung);
// Delete with the question; returns 1 when deleted.
int TerminLoeschen(int id_tv);
// "&Gehe zu dem Kunden": the linked customer, or 0 after the message.
int TerminKunde(int id_tv, bool zeileGewaehlt);

// The day list: time, (ID_TV), (ID_K), the day's label, "Erledigt", "Mitarbeiter".
void TerminListeAnlegen(ListGrid &grid);
// Fills the 56 rows with the appointments of the staff member (or "Alle") on the date; the
// header of column 3 becomes the day's label. A staff text shorter than 2 characters leaves the
// list unchanged (returns false).
bool SetKundenTermine(ListGrid &grid, const std::string &mitarbeiter, const std::string &datum);

// One appointment of the weekly view.
struct WochenTermin {
    int id = 0;
    int tag = 0; // 1 Monday .. 6 Saturday
    std::string vom, bis;
    std::string text; // "%c%s / %s\n%s"
    std::string status;
    // Overlapping appointments of a day share its column: this one's lane of the group's lanes.
    int spur = 0, spuren = 1;
};
// The appointments of the week of the date, Monday to Saturday, of the staff member (or "Alle").
std::vector<WochenTermin> SetTermineWAGrafisch(const std::string &mitarbeiter, const std::string &datum);

// The geometry of the weekly view in pixels for a client area of this size (already inset).
struct WochenRaster {
    int breite = 0, hoehe = 0;
    int spalte() const { return (breite - 70) / 6; } // cw
    int stunde() const { return (hoehe - 70) / 13; } // rh
    // y of a time of the day ("HH:mm"): 40 at 07:00.
    int y(const std::string &zeit) const;
};
struct TerminKastenLage {
    int x = 0, y = 0, breite = 0, hoehe = 0;
};
TerminKastenLage TerminKasten(const WochenRaster &raster, const WochenTermin &termin);

// The open appointments of the day of the staff member (or "Alle"), by start time: the printout.
std::vector<TerminForm> OffeneTermine(const std::string &mitarbeiter, const std::string &datum);

// A reminder that is due: the appointment and what the notice shows.
struct TerminErinnerung {
    int id = 0;
    std::string vom, bis, kunde, bemerkung, mitarbeiter;
};
// The notice line of a reminder: time, customer and subject.
std::string ErinnerungText(const TerminErinnerung &e);
// The open appointments of today whose reminder moment has come and that nobody was reminded of
// yet; marks them Erinnert "1" in one immediate transaction, so another workstation asking
// afterwards gets none of them.
std::vector<TerminErinnerung> FaelligeErinnerungen();

} // namespace lumora
