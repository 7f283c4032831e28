// Payments of a document ("Zahlung eingeben"): the dialog's form with its payment kinds and
// accounts, the live remaining amount, the checks before booking, the write through the document
// module and the cash-book posting of a cash payment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora {

// The messages of the payment dialog.
extern const char* const ZAHLUNG_NULL;
extern const char* const ZAHLUNG_NIEDRIGER;
extern const char* const ZAHLUNG_JAHR_FEHLT;
extern const char* const ZAHLUNG_SKONTO_HINWEIS;
extern const char* const ZAHLUNG_TEIL_KASSE;
extern const char* const ZAHLUNG_SCHON_BEZAHLT;

// The dialog's form. Amounts of the document in the stored form, the inputs in the screen form
// (decimal comma); BisherGezahlt is the hidden field with the amount paid before this payment.
struct ZahlungForm {
    int ID_R = 0;
    std::string Art, Nummer, Brutto, BisherGezahlt;
    // The payment kind stored on the document ("Ratenzahlung" allows partial payments).
    std::string VorgangZahlungsweise;
    std::string Datum, Zahlung, Zahlungsweise, Konto;
    bool Skonto = false;
};

// The payment kinds the dialog offers; a document paid by instalments keeps "Ratenzahlung" at
// the top, so its next instalment is entered as one (partial payments are allowed by the kind
// chosen for this payment).
std::vector<std::string> ZahlungsArten(const std::string& vorgangZahlungsweise);

// The accounts of a payment kind: the cash account for a kind containing "Bar", else the two bank
// accounts with the first preselected.
struct ZahlungsKonten {
    std::vector<std::string> konten;
    std::string vorauswahl;
};
ZahlungsKonten KontenFuerZahlungsart(const std::string& zahlungsweise);

// Opens the payment of a document: the guard (a cancellation is not paid), then the amount still
// open (gross minus paid so far) as the proposed payment, today, the document's payment kind and
// its account. Nothing (after the message) when the document does not exist, is refused by the
// guard, or has nothing left to pay.
std::optional<ZahlungForm> ZahlungOeffnen(int id_r);

// The open amount after this payment: (gross − paid so far) − amount, in the screen form, never
// "-0,00"; negative when more is paid than is open.
std::string Restbetrag(const ZahlungForm& form);

// "&Verbuchen": checks and writes the payment. Refused with the message (nothing written): an
// amount of zero or less; a payment below the open amount without the discount tick, unless the
// document is paid by instalments; an invalid date; a cash payment in a year the cash book does
// not have. More than is open is booked only after the question, with Rest 0.00 and the excess
// noted on the document. A cash payment that writes a remainder off shows the note that the
// discount must be booked by hand. Returns 1 when booked; a cash payment is then in the cash book.
int GetRechnungZahlungRecord(ZahlungForm& form);

} // namespace lumora
