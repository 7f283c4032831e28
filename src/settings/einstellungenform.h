// The settings window without its widgets: the inputs of its eight pages as one record, filling
// them from "Optionen.dat", and the save rules (distinct VAT rates, number forms, the mark).
#pragma once

#include "settings/einstellungen.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The inputs of the settings window. Every input carries the name of its record field; rates,
// interest, dunning fees and calculation factors hold their screen form with a decimal comma,
// check boxes 0 or 1, alignments their stored codes.
struct EinstellungenForm : EINSTELLUNGEN {};

extern const char* const MWST_NICHT_UNTERSCHIEDLICH;
extern const char* const EINSTELLUNGEN_NICHT_GESPEICHERT;

// The file the settings window reads and writes.

// Reloads the record from "Optionen.dat" and fills the form from it. Without a usable file the
// form shows the record completed with the standard settings, which the first save writes.
// Returns what OpenEinstellungFile returned.
int SetEinstellungen(EinstellungenForm& form);

// "&Speichern": refuses equal VAT rates with MWST_NICHT_UNTERSCHIEDLICH (error box); otherwise
// copies the form into the record with rates, interest, fees and factors as "%.2f", sets the mark
// and saves "Optionen.dat". Returns 1 when saved; 0 when refused or when the file could not be
// written (then EINSTELLUNGEN_NICHT_GESPEICHERT is shown and the record stays as it was).
int GetEinstellungen(EinstellungenForm& form);

// The article page alone, saved before its prices are recalculated: the twelve surcharges of the
// form ("%.2f") go into the record and "Optionen.dat"; every other setting is saved as the record
// holds it, whatever the other pages show. Returns 1 when saved; 0 when the file could not be
// written (reported; the record stays as it was).
int GetEinstellungenArtikel(const EinstellungenForm& form);

// Keeps a window informed while it lives: f runs after every save of the settings window, so
// choices filled from the settings (VAT rates, cash account, currency) show the new values at
// once. Windows hold one as a member; destroying it ends the notices.
class EinstellungenBeobachter {
  public:
    explicit EinstellungenBeobachter(std::function<void()> f);
    ~EinstellungenBeobachter();
    EinstellungenBeobachter(const EinstellungenBeobachter&) = delete;
    EinstellungenBeobachter& operator=(const EinstellungenBeobachter&) = delete;

  private:
    int nummer_;
};

// Runs every observer's function (GetEinstellungen does it after a successful save).
void EinstellungenGeaendertMelden();

// The number fields of the form that are stored "%.2f" and shown with a decimal comma.
std::span<std::string EINSTELLUNGEN::*const> EinstellungenZahlenfelder();

// The layouts offered for a form field ("RE_Formular" ... "IL_Formular"): the document layouts
// for the document kinds, the dunning, voucher and list layouts for theirs.
std::vector<std::string> FormularAuswahl(std::string_view feld);

// The prefixes offered for a number range: its own letters and the date prefixes.
std::vector<std::string> PrefixAuswahl(std::string_view kuerzel);

// The payment methods offered as the default payment method, in order.
std::vector<std::string> Zahlungsweisen();

// A print font of the settings: its name prefix, its description (nullptr for the header font,
// which has only a dialog record) and its dialog record.
struct DruckSchriftFeld {
    const char* name;
    LOGFONTA EINSTELLUNGEN::*lf;
    CHOOSEFONTA EINSTELLUNGEN::*cf;
};

// KZ_, BDY_, TITELZUSATZ_, KUNEDADRESSE_, MEINEADRESSE_, VORGANGSART_, GESAMTWERTE_, FUSSTEXT_,
// FUSSZEILE_, POS_.
std::span<const DruckSchriftFeld> DruckSchriften();

} // namespace lumora
