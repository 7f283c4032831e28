// Dunning letters: one letter per overdue invoice of an address, with its level, fee, interest on
// the open amount, total and letter text; the letter numbering, the choice of invoices that can
// be dunned, save and delete with their rights, and the lists of the dunning page. This module
// owns tblMahnung.
#pragma once

#include "base/datensatzmodul.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora {

class ListGrid;
struct DatumZeit;

// The dunning form in field order. Amounts in the screen form (decimal comma, two decimals);
// they are stored in the amount form ("%.2f", decimal point). Mahnstufe is "", "1", "2" or "3".
struct MahnungForm {
    std::string ID_MA;
    int ID_K = 0;
    std::string Nummer, Datum, Mahnstufe, Mahnkosten, Mitarbeiter, Betreff, Status, Bemerkung, R_Nummer, R_Datum,
        R_Betrag, R_Bezahlt, R_Offen, R_Zinsen, Gesamt, ID_R, Anrede, Text;
    bool operator==(const MahnungForm &) const = default;
};

// The fixed lists of the form.
extern const std::vector<std::string> MAHNSTUFEN;      // "", "1", "2", "3"
extern const std::vector<std::string> MAHN_BETREFFE;   // "Erinnerung", "1. Mahnung" … "3. Mahnung"
extern const std::vector<std::string> MAHNUNG_STATUS;  // "nicht begonnen", "in Bearbeitung", "abgeschlossen"

extern const char *const KEINE_MAHNBAREN_RECHNUNGEN;
extern const char *const MAHNUNGSNUMMER_EXISTIERT;
extern const char *const MAHNUNG_LOESCHEN_FRAGE;

// ---- Numbering ------------------------------------------------------------------------------

// The number proposed for a new letter: the settings file read again, the prefix of MA_Prefix
// ("Jahr(4)", "Jahr(2)", "JahrMo" of today or a text, each followed by "-"; none when empty) and
// MA_Aktuell + 1 padded to the template width (1 to 10, empty template 1). A number some letter
// already carries is never proposed: the running number goes on to the first free one.
std::string SetMahnungsnummer();
// The running number of a letter number: the digits after its last "-" (the whole number when it
// has none); empty when that part is not a number.
std::string MahnungsLaufnummer(const std::string &nummer);

// ---- Level, fee, interest -------------------------------------------------------------------

// The dunning level (0 to 3) of an invoice dated rDatum on the day heute: level n from the day
// rDatum + Mahntage<n> on.
int MahnstufeAm(const std::string &rDatum, const DatumZeit &heute);
// Interest on the open amount for the level: Verzinsen_pro percent a year for the days from the
// invoice date to heute, when Verzisen_ab_Mahnstufe is between 1 and the level; else 0.
double MahnZinsen(int stufe, const std::string &rDatum, const std::string &rOffen, const DatumZeit &heute);
// The automatic choice after an invoice was taken: level, subject, fee, interest and (levels 1 to
// 3) the letter text of the settings, then the total and the placeholders.
void SetMahneinstellugen(MahnungForm &form);
// A level chosen by hand (0 to 3, the position in the level list): the same values for that level
// (level 0: "Erinnerung" without fee and interest, the text kept), then the total.
void SetMahneinstellugenDirekt(MahnungForm &form, int stufe);
// Gesamt = Round(open amount + interest + fee).
void MahnungGesamt(MahnungForm &form);

// ---- Invoices that can be dunned ------------------------------------------------------------

// An invoice of the choice dialog; amounts in the stored form.
struct MahnbareRechnung {
    int ID_R = 0;
    std::string Nummer, Datum, Brutto, Zahlung, Rest;
};
// What the open items show as overdue for the address: its closed invoices with a positive open
// amount that is not written off, dated before today; oldest first.
std::vector<MahnbareRechnung> MahnbareRechnungen(int id_k);
// Takes the invoice into the form and runs the automatic choice.
void RechnungUebernehmen(MahnungForm &form, const MahnbareRechnung &r);

// A letter or voucher text from a text file ("&Öffnen"): read as UTF-8 or else Windows-1252, cut
// at 2048 characters; with a letter date the placeholders are replaced. Empty when the file cannot
// be read.
std::string BriefTextLesen(const std::string &datei, const std::string &datum = {});

// ---- Records --------------------------------------------------------------------------------

// Loads a letter (single 0: the address's newest) and counts the address's letters into
// MyProg.IMahnung.Total; clears the new/changed flags. Returns 1 when found, else 0 with an
// empty form.
// A stored letter, read without touching the page state; nothing when it does not exist.
std::optional<MahnungForm> MahnungLesen(int id_ma);
int SetMahnungRecord(MahnungForm &form, int id_k, int id_ma, int single = 1);
void MahnungStatus(const MahnungForm &form);
int DeleteMahnungRecord(int id_ma);

// New letter for the address: right to create, an address exists, the address has invoices to
// dun (else the message). Primes the form (today, level "1", "nicht begonnen", the proposed
// number, the salutation from the address's letter salutation and name). Returns 1 when the form
// is now in the new state; the invoice is chosen next (MahnbareRechnungen, RechnungUebernehmen).
int MahnungNeu(MahnungForm &form, int id_k);
// Saves the form: a new letter for the address id_k, a stored one keeps its address. A new
// letter's number that is already stored is asked about (checked and inserted in one immediate
// transaction, the question asked after it was rolled back); no: the form gets a free number and
// nothing is stored. After a new letter MA_Aktuell takes its running number (when it has one)
// and the settings file is written. Returns the key of the saved letter (reloaded into the form)
// or 0.
int MahnungSpeichern(MahnungForm &form, int id_k);
// Delete with rights and question; returns 1 when deleted.
int MahnungLoeschen(int id_ma);

// The dunning module as the record window sees it: the list of the address shown
// (MyProg.Kundennr).
const DatensatzModul &MahnungModul();

// The lists: (key), (key), "Nummer", "Datum", "Status", "R-Nummer", "R-Datum", "R-Betrag",
// "KundenNr.", "Kunde", (customer key); newest first.
void MahnungsListeAnlegen(ListGrid &grid);
void AddAllMahnungInList(ListGrid &grid, int id_k);
void AddAllAlleMahnungInList(ListGrid &grid);
// Reads one dunning letter again into the lists without moving their selection: the list of the
// address id_k when it belongs to it, the list of every address's letters (alle) always; a new
// letter at the top, one that is gone leaves both.
void AddEineMahnungInList(ListGrid &kunde, ListGrid *alle, int id_k, int id_ma);

// The dunning letters go with a deleted address. Called once at start.
void MahnungBeobachterAnmelden();

} // namespace lumora
