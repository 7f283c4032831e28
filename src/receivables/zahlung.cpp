/*
 * Implements booking a payment on a document. ZahlungOeffnen loads the document, refuses it when
 * nothing is open or its rest was written off as discount, and prefills a ZahlungForm with the
 * open amount. Restbetrag and GetRechnungZahlungRecord then work from that form, which holds gross
 * and earlier payments as money text. GetRechnungZahlungRecord checks amount, remainder, date and
 * the cash-book year, asks on overpayment, stores the payment and then updates the cash book for
 * cash. Comparisons use Cent values, and the stored rest is turned back into money by dividing by
 * 100.
 */
#include "receivables/zahlung.h"

#include "base/datum.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "cashbook/kassenbuch.h"
#include "documents/vorgang.h"
#include "settings/einstellungen.h"

#include <algorithm>

namespace lumora {

const char* const ZAHLUNG_NULL = "Der Betrag darf nicht Null oder Minus sein!";
const char* const ZAHLUNG_NIEDRIGER =
    "Die Zahlung ist niedriger als der Endbetrag.\n\nWenn Sie dem Kunden Skonto gewähren möchten, markieren Sie bitte "
    "das Feld \"Rest als Skonto ausbuchen\".";
const char* const ZAHLUNG_JAHR_FEHLT =
    "Das angegebene Jahr existiert noch nicht im Kassenbuch. Daher kann diese Buchung in das Kassenbuch nicht "
    "übernommen werden.\nDies können Sie mit der Schaltfläche \"Jahr neu\" erstellen.";
const char* const ZAHLUNG_SKONTO_HINWEIS =
    "BITTE BEACHTEN!!!.\n\nDas Programm überträgt die Buchung komplett in das Kassenbuch, die Skonto-Buchung müssen Sie "
    "selber als Ausgabe eingeben!";
const char* const ZAHLUNG_TEIL_KASSE =
    "BITTE BEACHTEN SIE,\n dass das Programm nur den gesamten Betrag in die Kasse übernehmen kann.\n Eine Teilbuchung "
    "in die Kasse ist leider technisch nicht möglich. Bitte korrigieren Sie diese Buchung in der Kasse!";
const char* const ZAHLUNG_SCHON_BEZAHLT =
    "Diese Rechnung wurde schon bezahlt.\nBitte markieren Sie eine unbezahlte Rechnung in der Liste.";

namespace {

std::string anzeige(double betrag) { return BetragZuAnzeige(GeldText(betrag)); }

bool ratenzahlung(const ZahlungForm& f) { return Enthaelt(f.Zahlungsweise, "Ratenzahlung"); }

// What is still open before this payment.
double offenVorher(const ZahlungForm& f) { return Round(AtoF(f.Brutto) - AtoF(f.BisherGezahlt)); }

} // namespace

std::vector<std::string> ZahlungsArten(const std::string& vorgangZahlungsweise) {
    std::vector<std::string> arten = {"Bar",         "Rechnung",          "Vorkasse",     "PayPal",
                                      "Nachnahme",   "Bankeinzug",        "EC-Karte",     "Kreditkarte",
                                      "Sofortüberweisung", "Moneybookers", "Scheck"};
    // A payment plan kind from the document is put first so it can still be chosen.
    if (Enthaelt(vorgangZahlungsweise, "Ratenzahlung"))
        arten.insert(arten.begin(), vorgangZahlungsweise);
    return arten;
}

ZahlungsKonten KontenFuerZahlungsart(const std::string& zahlungsweise) {
    // Any kind containing "Bar" offers only the cash account; every other kind offers both bank
    // accounts and preselects the first.
    if (Enthaelt(zahlungsweise, "Bar"))
        return {{Einstellungen.KontoKasse}, Einstellungen.KontoKasse};
    return {{Einstellungen.KontoBank, Einstellungen.KontoBank2}, Einstellungen.KontoBank};
}

std::optional<ZahlungForm> ZahlungOeffnen(int id_r) {
    // Any nonzero result stops before the document is loaded.
    if (GetRechnunggedruckt(id_r, "Zahlung") != 0)
        return std::nullopt;
    const auto v = VorgangLaden(id_r);
    if (!v)
        return std::nullopt;
    ZahlungForm f;
    f.ID_R = v->ID_R;
    f.Art = v->Art;
    f.Nummer = v->Nummer;
    f.Brutto = GeldText(AtoF(v->Brutto));
    f.BisherGezahlt = GeldText(AtoF(v->Zahlung));
    const double offen = offenVorher(f);
    // For example, gross 119,00 with 119,00 already paid leaves 0 open and is refused, as is a
    // document whose rest was booked as discount.
    if (Cent(offen) <= 0 || v->Rest_Skonto == "1") {
        ZEPMBox(ZAHLUNG_SCHON_BEZAHLT, MB_FEHLER);
        return std::nullopt;
    }
    f.VorgangZahlungsweise = v->Zahlungsweise;
    f.Zahlungsweise = v->Zahlungsweise;
    f.Konto = KontenFuerZahlungsart(f.Zahlungsweise).vorauswahl;
    f.Datum = DatumText(HeuteLokal());
    // The amount is prefilled with everything still open, for example gross 119,00 minus 50,00
    // paid gives 69,00.
    f.Zahlung = anzeige(offen);
    return f;
}

// The result goes negative on overpayment: with 69,00 open and 80,00 typed it shows -11,00.
std::string Restbetrag(const ZahlungForm& form) { return anzeige(offenVorher(form) - Round(TextZahl(form.Zahlung))); }

int GetRechnungZahlungRecord(ZahlungForm& form) {
    const double betrag = Round(TextZahl(form.Zahlung));
    if (Cent(betrag) <= 0) {
        ZEPMBox(ZAHLUNG_NULL, MB_FEHLER);
        return 0;
    }
    const double offen = offenVorher(form);
    // For example, paying 50,00 on 69,00 open leaves a rest of 1900, which is refused unless the
    // payment is an instalment or the discount box is ticked.
    const long long rest = Cent(offen - betrag);
    // The remainder after this payment decides, not the gross amount: the payment that settles
    // what earlier payments left open goes through without the discount tick.
    if (rest > 0 && !ratenzahlung(form) && !form.Skonto) {
        ZEPMBox(ZAHLUNG_NIEDRIGER, MB_FEHLER);
        return 0;
    }
    if (!DatumEingabePruefen(form.Datum, "Datum", false))
        return 0;
    const bool bar = Enthaelt(form.Zahlungsweise, "Bar");
    // Cash payments go to the cash book, so the year of the payment date must exist there; any
    // nonzero answer refuses.
    if (bar && IsJahrDrin(Format("%.4i", DatumSYS(form.Datum).wYear)) != 0) {
        ZEPMBox(ZAHLUNG_JAHR_FEHLT, MB_FEHLER);
        return 0;
    }
    VorgangZahlung z;
    // Paying 80,00 on 69,00 open gives an excess of 11,00; the user must confirm, and the remark
    // records the amounts.
    if (rest < 0) {
        const std::string mehr = anzeige(betrag - offen);
        if (ZEPMBox(Format("Die Zahlung von %s ist um %s höher als der offene Betrag von %s.\nDer Mehrbetrag wird beim "
                           "Vorgang vermerkt, der offene Betrag wird 0,00.\n\nWollen Sie die Zahlung trotzdem "
                           "verbuchen?",
                           anzeige(betrag).c_str(), mehr.c_str(), anzeige(offen).c_str()),
                    MB_JANEIN) != IDJA)
            return 0;
        z.Bemerkung = Format("Überzahlung %s am %s (Zahlung %s, offen waren %s)", mehr.c_str(), form.Datum.c_str(),
                             anzeige(betrag).c_str(), anzeige(offen).c_str());
    }
    // The cash book takes the whole document; a discount written off must be booked by hand.
    if (bar && form.Skonto && rest > 0)
        ZEPMBox(ZAHLUNG_SKONTO_HINWEIS, MB_INFO);
    // Nor can it take the last part of a document paid in parts before.
    else if (bar && Cent(AtoF(form.BisherGezahlt)) > 0)
        ZEPMBox(ZAHLUNG_TEIL_KASSE, MB_INFO);
    z.ID_R = form.ID_R;
    z.Datum = form.Datum;
    z.Betrag = GeldText(betrag);
    z.BisherGezahlt = form.BisherGezahlt;
    // An overpayment's negative rest is stored as 0.
    z.Rest = GeldText(static_cast<double>(std::max(0LL, rest)) / 100.0);
    z.Skonto = form.Skonto;
    z.Zahlungsweise = form.Zahlungsweise;
    z.KB_Konto = form.Konto;
    // A failed store returns before BisherGezahlt changes, so the form still describes the
    // document as it was.
    if (VorgangZahlungSpeichern(z) != 1)
        return 0;
    // After storing, the form counts this payment too, so Restbetrag on it now starts from the new
    // open amount.
    form.BisherGezahlt = GeldText(AtoF(form.BisherGezahlt) + betrag);
    // The cash book is updated only after the payment is stored, from the receipt read back for
    // this document.
    if (bar)
        UpdateKassenbuch(KassenBelegLesen(form.ID_R), form.Zahlungsweise);
    return 1;
}

} // namespace lumora
