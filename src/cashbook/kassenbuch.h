// The cash book: every movement of cash by calendar year, entered by hand in the cash-book window
// or posted when a sales document is paid in cash, with its voucher numbering, the running
// balance that may never go negative through a payment, and one opening balance per year.
#pragma once

#include "base/datum.h"
#include "base/listgrid.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

struct DatensatzModul;

// The booking kinds as stored in Buchungsart.
inline constexpr const char* KB_EINNAHME = "Einnahme";
inline constexpr const char* KB_AUSGABE = "Ausgabe";
inline constexpr const char* KB_ANFANGSBESTAND = "Anfangsbestand";
inline constexpr const char* KB_ENTNAHME = "Entnahme";
inline constexpr const char* KB_EINLAGE = "Einlage";
// The kinds in the order the form's list offers them.
const std::vector<std::string>& KassenbuchArten();

// The messages of the cash book.
extern const char* const KB_MINUSBESTAND;
extern const char* const KB_ANFANGSBESTAND_DOPPELT;
extern const char* const KB_JAHR_FEHLT;
extern const char* const KB_LOESCHEN_FRAGE;
extern const char* const KB_ZEITRAUM_FALSCH;
extern const char *const KB_ANFANGSBESTAENDE_MEHRERE;
extern const char* const KB_BETRAG_UNGUELTIG;

// The summary of the cash-book printout being made.
struct KASSENBUCH {
    // Title of the current printout: "Kassenbuch" or "Kassenabschluss".
    std::string KassendruckSort;
};
extern KASSENBUCH MyKasse;

// The booking form in screen forms: amounts with a decimal comma, rates with a decimal point,
// the date dd.mm.yyyy. Bestand and ID_Rechnung are the hidden values of a loaded booking.
struct KassenbuchForm {
    std::string Buchungsart;
    std::string Belegnummer;
    std::string Buchungstext;
    std::string Datum;
    std::string Konto;
    std::string Gegenkonto;
    std::string Betragbrutto;
    std::string MwSt;
    std::string MwSt_Betrag;
    std::string Bestand;
    std::string ID_Rechnung;

    bool operator==(const KassenbuchForm&) const = default;
};

// What the cash-book window shows; the commands below work on it and the window draws it.
struct KassenbuchAnsicht {
    // The booking list, 12 columns; keys in the hidden columns 0 and 1.
    ListGrid Liste{12};
    // The year selector and the year shown.
    std::vector<std::string> Jahre;
    std::string Jahr;
    // Balance of the year shown and its text "%s %s " (grouped amount and currency).
    double Bestand = 0.0;
    std::string BestandText;
    KassenbuchForm Form;
    // Key of the booking in the form; 0 while nothing is loaded or a new booking is entered.
    int ID_KB = 0;
    // 0 browsing (form disabled), 1 entering a new or changing a loaded booking.
    int FormAktiv = 0;
    // Called after a command changed anything the window shows besides the list rows (years,
    // balance, form); the window reads the record again.
    std::function<void()> geaendert;
};
extern KassenbuchAnsicht Kasse;

// Resets the window state (tests, new database).
void KassenbuchZuruecksetzen();

// ---- Statements and single steps ------------------------------------------------------------

// Fills grid with the bookings of the year in booking order: "Sort_Datum", "Belegnummer",
// "ID_KB" ascending. One statement, one row per booking.
void AddAllKassenbuchInList(ListGrid &grid, const std::string &jahr);
// Lets the change log of other workstations refresh the booking list, the balance and the booking
// on screen (when it is not being edited). Called once at start.
void KassenbuchNetzAnmelden();
// Reads one booking again into the list of the year without moving the selection; a booking of
// another year, or one that is gone, leaves it.
void AddEinenKassenbelegInList(ListGrid &grid, const std::string &jahr, int id_kb);
// The header texts and widths of the booking list.
void KassenbuchListeEinrichten(ListGrid& grid);

// Balance of a year by the sign rule (payments and withdrawals negative), rounded to cents;
// 0 for a year without bookings.
double KassenBestand(const std::string& jahr);
// "%s %s ": the amount grouped with thousands separators, then the currency.
std::string KassenBestandText(double bestand);
// Balance of the year shown into Kasse.Bestand and Kasse.BestandText.
void SetKassenbuchWerte();

// Loads booking ID_KB (flag 1) or the first booking of the table (flag 0) into form. Returns the
// key loaded, 0 when there is none (form unchanged).
int SetKassenbuchRecord(KassenbuchForm& form, int ID_KB, int flag);

// Saves form as a new booking (ID_KB 0) or as an update of booking ID_KB, without the checks of
// the window (see KassenbuchSpeichern). The voucher counter BelegNr follows a higher entered
// number; a new booking's balance is the running balance in booking order. Returns the key
// saved, 0 when the statement failed.
int GetKassenbuchRecord(KassenbuchForm& form, int ID_KB);

int DeleteKassenbuchRecord(int ID_KB);
// Removes the bookings of a document on one day.
int DeleteKassenbuchRecordMitRechnungsnummer(int ID_R, const DatumZeit& datum);
bool IsRechnungImKassenbuch(int ID_R);
// True when any booking carries the voucher number.
bool GetBelegsNummer(const std::string& nummer);
// The highest voucher number of the bookings whose date matches muster (a percent sign and the
// year), as a plain number text; fallback when no booking matches.
std::string GetMaxBelegNummer(const std::string& muster, const std::string& fallback);
// The next voucher number of a year: the highest of the year (or fallback) plus 1, "%.4i".
std::string NaechsteBelegNummer(const std::string& jahr, const std::string& fallback);

// ---- Fiscal years ---------------------------------------------------------------------------

// The years that hold bookings, ascending.
std::vector<std::string> SetWirtJahrKasse();
// The years the new-year dialog offers: the one before the earliest and the one after the
// latest year of the cash book; an empty cash book offers the year before the current one and
// the current one. vorauswahl receives the later one.
std::vector<std::string> SetWJ_ListeForNeu(std::string* vorauswahl = nullptr);
// 0 when the year holds bookings, else 2.
int IsJahrDrin(const std::string& jahr);
// Opening balances of the year other than booking ID_KB.
int AnzahlAnfangbestandimJahr(const std::string& jahr, int ID_KB);
// Opens a year with its opening balance "EB-Wert", carried from the previous year's balance
// (0.00 for an empty previous year). Returns the new booking's key; 0 when the year already
// holds bookings (nothing is inserted) or the insert failed.
int ErzeugeDasJahr(int jahr);

// ---- Postings of paid documents --------------------------------------------------------------

// The counter account of document postings: the revenue account "Material" of the accounting
// settings ("Fibu.dat"); empty when none is set.
std::string KassenGegenkonto();

// A paid document as the cash book posts it, handed in by the document module: its kind, number,
// payment date, cash or bank account, gross amount (stored forms), the address's number and
// name, and its positions (kind, net line amount, rate, old-part tax).
struct KassenBeleg {
    int ID_R = 0;
    std::string Art, Nummer, Bez_Datum, KB_Konto, Brutto, KundenNr, Kunde;
    bool bezahlt = false;
    struct Posten {
        std::string Art, GesamtNetto, MwStpro, AT_Steuer;
    };
    std::vector<Posten> posten;
};

// Called when a document is saved: posts it when the payment method contains "Bar" and the
// year of the payment date exists in the cash book; otherwise tells the user that the year is
// missing and posts nothing. Returns 1 when RechnungExportierenKassenbuch ran.
int UpdateKassenbuch(const KassenBeleg& beleg, const std::string& Zahlungsweise);

// Posts a paid document of kind "Rechnung", "Interne-Rechnung" or "Gutschrift": removes its
// earlier bookings, then books one receipt (credit note: payment) per VAT rate with one shared
// voucher number (the rates of the settings first, then any other rate a position carries).
// Sort_Datum is the payment date as yyyymmdd (empty: taken from the document). Returns the
// number of bookings made; the removal and the bookings commit together.
int RechnungExportierenKassenbuch(const KassenBeleg& beleg, const std::string& Sort_Datum);

// Removes every posting of a document (its payment kind is no longer cash, or it is no longer
// paid) and brings the balances of the touched years in line. Returns the number removed.
int KassenbuchungenDesBelegsLoeschen(int ID_R);
// ---- Print table ----------------------------------------------------------------------------

// Builds the temporary table tblKD of the year of von (dd.mm.yyyy) with the running balance in
// booking order; DeleteViewKDB drops it.
int CreateViewKBD(const std::string& von);
int DeleteViewKDB();
// Whether tblKD exists on the connection (a job was interrupted before it dropped it).
bool KassenDruckTabelleDa();

// What the printout of a period reads from tblKD: the bookings of the period in booking order,
// then the rows after them (an empty row, the balance of the year, the receipts and payments of
// the period, the opening and the closing balance), each as label, stored amount and a further
// text ("Kassenbestand (ist):" of the daily closing).
struct KassenDruckBuchung {
    std::string Belegnummer, Buchungstext, Datum, MwSt, Betragbrutto, Buchungsart, Bestand;
};
struct KassenDruckSumme {
    std::string text, betrag, zusatz;
};
struct KassenDruckDaten {
    std::vector<KassenDruckBuchung> buchungen;
    std::vector<KassenDruckSumme> summen;
};
// The period von..bis (dd.mm.yyyy); "Kassenabschluss" in MyKasse.KassendruckSort gives the
// daily closing's rows. tblKD must have been built (CreateViewKBD).
KassenDruckDaten KassenDruckLesen(const std::string& von, const std::string& bis);

// ---- Form rules -----------------------------------------------------------------------------

// The rate a kind sets: "0" for opening balance, withdrawal and deposit, MwSt1 otherwise.
void KassenbuchArtGewaehlt(KassenbuchForm& form);
// The VAT contained in the gross amount at the form's rate, in screen form.
void KassenbuchMwStBerechnen(KassenbuchForm& form);

// ---- Commands of the cash-book window -------------------------------------------------------

// The cash book as a record module: its state, list rows, delete and cancel (leaves new or edit
// without saving and without a loaded booking) for the shared record rules and the window.
const DatensatzModul &KassenbuchModul();

// Opens the window on the current calendar year: year selector, list, balance, browsing.
void KassenbuchOeffnen();
// Shows the bookings and balance of another year; the form returns to browsing.
void KassenbuchJahrWaehlen(const std::string& jahr);
// "Neu": the form cleared for a new booking: kind "Ausgabe", today (in the year shown), cash
// account, rate MwSt1, amounts "0,00", the next voucher number of the year.
void KassenbuchNeu();
// Saves Kasse.Form after the checks (valid date and amount, no negative balance through a new
// payment or withdrawal, one opening balance per year). Returns the key saved or 0 when refused;
// a refused booking stays in the form as entered.
int KassenbuchSpeichern();
// Loads the booking of a list row into the form for changing.
void KassenbuchZeileGewaehlt(int zeile);
// "Beleg LÖSCHEN": deletes the loaded booking by the record rules (question first), then shows
// the year without a loaded booking. Returns 1 when deleted, 0 when none is loaded or refused.
int KassenbuchLoeschen();
// After the new-year dialog: opens the year and shows it. Returns the new booking's key or 0.
int KassenbuchJahrAnlegen(int jahr);
// Rereads list, years and balance of the year shown (after a posting from another module).
void KassenbuchAktualisieren();
// "&Gehe zu" of the booking search: shows the year of booking ID_KB when another one is shown,
// selects the booking in the list and loads it into the form. Returns the key loaded, 0 when the
// booking does not exist (nothing changes then).
int KassenbuchBuchungZeigen(int ID_KB);

// The checks of the printouts: both dates in the year shown, at most one opening balance in it.
// Shows the message and returns 0 when printing must not go on; 1 and KassendruckSort set
// otherwise.
int KassenbuchDruckPruefen(const std::string& von, const std::string& bis);
// The period a printout proposes: from the first of this month to today, in the year shown
// (this year when none is).
std::pair<std::string, std::string> KassenbuchDruckZeitraum();
// The period of the daily closing: today in UTC, from and to.
std::string TagesabschlussDatum();
int TagesabschlussPruefen();

} // namespace lumora
