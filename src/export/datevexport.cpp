/*
 * Writes two kinds of DATEV file through a DatevSchreiber. DATEV_ExportNEU writes bookings: the
 * revenue and payment records of finished invoices and credit notes in a period, plus, when
 * Konten.AusgabenderKasse is set, the cash book's expenses and withdrawals. DATEV_DebitorenExport
 * writes one master record per customer in a number range. Each run opens the writer, writes a
 * header and a version record through SatzSchreiben, then the data records, then an end record,
 * and Abschliessen closes the writer, gathers its error list and reports. A failure or a cancel
 * from the progress callback ends in Verworfen, which discards the writer's output.
 */
#include "export/datevexport.h"

#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"

#include <sqlite3.h>

#include <cmath>

namespace lumora {

namespace {

// How often the progress is reported, in documents or rows.
constexpr long long FORTSCHRITT_SCHRITT = 256;

// The documents of the period with their positions grouped by kind and rate, in one pass:
// newest document first, the groups of a document in the order of kind and rate. Text lines,
// subtotals, titles and page breaks carry no amount. The positions' ID_R is a text column: the
// key is compared as text, so the lookup goes through the index on tblPosition(ID_R).
const char* const BUCHUNGEN_SQL =
    "SELECT r.ID_R,r.Datum,r.Nummer,r.KB_Konto,r.Bez_Datum,r.Brutto,r.KundenNr,r.Kunde,r.Art,r.Bezahlt,r.Zahlung,"
    "r.Zahlungsweise,p.Art,SUM(p.GesamtNetto),SUM(p.MwSt) FROM tblRechnung r LEFT JOIN tblPosition p ON "
    "p.ID_R==CAST(r.ID_R AS TEXT) AND p.Art!='Text' AND p.Art!='Zwischensumme' AND p.Art!='Titel' AND p.Art!='Seitenwechsel' "
    "WHERE (r.Art=='Gutschrift' OR r.Art LIKE '%%Rechnung') AND r.Status=='abgeschlossen' AND r.Sort_Datum>='%s' "
    "AND r.Sort_Datum<='%s' GROUP BY r.ID_R,p.Art,p.MwStpro ORDER BY r.Sort_Datum DESC,r.ID_R,p.Art,p.MwStpro;";

// Unlike the document query, Sort_Datum is compared here as a number: the keys are inserted
// unquoted and compared with Sort_Datum+0. Columns are 0 ID, 1 date, 2 receipt, 3 counter account,
// 4 account, 5 gross, 6 tax rate and 7 text.
const char* const KASSE_SQL =
    "SELECT ID_KB,Datum,BelegNummer,Gegenkonto,Konto,BetragBrutto,MwSt,Buchungstext FROM tblKassenbuch WHERE "
    "(BuchungsArt=='Ausgabe' OR BuchungsArt=='Entnahme') AND (Sort_Datum+0)>=%s AND (Sort_Datum+0)<=%s ORDER BY "
    "Sort_Datum DESC;";

// Day and month of a stored date "dd.mm.yyyy" as DATEV's "TTMM".
std::string TagMonat(const std::string& datum) {
    // A day of 7 and a month of 3 give "0703", because %.2i pads each part to two digits.
    const DatumZeit d = Datum(datum);
    return Format("%.2i%.2i", d.wDay, d.wMonth);
}

// Compares the parsed numbers within 0.0001 rather than the texts. An empty rate or an empty
// setting never matches, so a rate that is not set selects no key.
bool GleicherSatz(const std::string& satz, const std::string& einstellung) {
    if (einstellung.empty() || satz.empty())
        return false;
    return std::fabs(TextZahl(satz) - TextZahl(einstellung)) < 0.0001;
}

// Holds the field values of one booking record. umsatz is signed: credit notes and cash expenses
// are negative.
struct Buchung {
    long long umsatz = 0;
    std::string gegenkonto, bu, beleg, datum, konto, text;
};

// Writes into the booking record type that DATEV_ExportNEU creates once before the first booking;
// every Buchen call refills that same record.
class Lauf {
public:
    explicit Lauf(DatevSchreiber& s) : s_(s) {}

    // Writes one booking record; false when the export cannot go on (the file failed).
    bool Buchen(const Buchung& b, const char* meldung = nullptr) {
        // All eight fields are set on every call, so no value carries over from the previous
        // booking, and the currency is always EUR.
        s_.SetField("Umsatz", std::to_string(b.umsatz));
        s_.SetField("Gegenkonto", b.gegenkonto);
        s_.SetField("BU-Schluessel", b.bu);
        s_.SetField("Belegfeld1", b.beleg);
        s_.SetField("Datum", b.datum);
        s_.SetField("Konto", b.konto);
        s_.SetField("Text", b.text);
        s_.SetField("Waehrungskennung", "EUR");
        // The record is reset whether or not the write succeeded, so the next booking starts
        // empty. DATEV_FELD is accepted like DATEV_OK, and the export goes on.
        const int rc = s_.WriteTempSet();
        s_.ResetTempSet();
        if (rc == DATEV_OK || rc == DATEV_FELD)
            return true;
        // With meldung, the message names the record and the code; without it, the writer's last
        // error text is shown.
        if (meldung)
            ZEPMBox(Format("%s konnte nicht geschrieben werden. Fehlercode: (%i)", meldung, rc), MB_FEHLER);
        else
            ZEPMBox("Die DATEV-Datei konnte nicht geschrieben werden.\n" + s_.LetzterFehler(), MB_FEHLER);
        return false;
    }

private:
    DatevSchreiber& s_;
};

// Ends an export that failed or was cancelled: nothing stays on disk.
DatevErgebnis& Verworfen(DatevSchreiber& s, DatevErgebnis& e, bool abgebrochen) {
    // Clears the result's file list and written flag. Only a cancel gets a message here, since
    // every failure path has already shown its own.
    s.Verwerfen();
    e.geschrieben = false;
    e.abgebrochen = abgebrochen;
    e.dateien.clear();
    if (abgebrochen)
        ZEPMBox("Der Export wurde abgebrochen. Es wurde keine Datei geschrieben.", MB_INFO);
    return e;
}

// Closes the writer and reports its error list and the outcome.
DatevErgebnis& Abschliessen(DatevSchreiber& s, DatevErgebnis& e, bool buchungen) {
    // Errors are gathered before Close; if Close fails, the whole result is discarded through
    // Verworfen.
    DatevFehler f;
    for (bool da = s.GetFirstError(f); da; da = s.GetNextError(f))
        e.fehler.push_back(f);
    if (const int rc = s.Close(); rc != DATEV_OK) {
        ZEPMBox("Die DATEV-Datei konnte nicht angelegt werden.\n" + s.LetzterFehler(), MB_FEHLER);
        return Verworfen(s, e, false);
    }
    e.geschrieben = true;
    e.saetze = s.Saetze();
    e.dateien = s.Dateien();
    // Errors in the list are shown, but the result still counts as written.
    if (!e.fehler.empty())
        ZEPMBox(DatevFehlerText(e.fehler), MB_FEHLER);
    std::string dateien;
    for (const auto& d : e.dateien)
        dateien += "\n" + d;
    // buchungen picks the closing message: the booking export reports records and control sum, the
    // debtor export reports the number of debtors.
    if (buchungen)
        ZEPMBox(Format("Der DATEV-Export ist beendet.\n\nBuchungssätze: %lld\nKontrollsumme: %s EUR\n\nDatei:%s",
                       e.saetze, DatevBetrag(e.kontrollsumme).c_str(), dateien.c_str()),
                MB_INFO);
    else
        ZEPMBox(Format("Der Debitoren-Export ist beendet.\n\nDebitoren: %lld\n\nDatei:%s", e.saetze, dateien.c_str()),
                MB_INFO);
    return e;
}

// Creates a record type and writes it with its fields; shows meldung (with the code) on failure.
bool SatzSchreiben(DatevSchreiber& s, const std::string& satzart,
                   std::initializer_list<std::pair<const char*, std::string>> felder, const std::string& meldung) {
    // Fields are set in the given order and stop at the first one that is not DATEV_OK, whose code
    // goes into the message. Unlike Buchen, DATEV_FELD counts as a failure here. An empty field
    // list writes a record with no fields, as the client end record does.
    if (s.CreateTempSet(satzart) != DATEV_OK) {
        ZEPMBox("SELF32-CREATETEMP konnte nicht durchgeführt werden", MB_FEHLER);
        return false;
    }
    int rc = DATEV_OK;
    for (const auto& [name, wert] : felder)
        if ((rc = s.SetField(name, wert)) != DATEV_OK)
            break;
    if (rc == DATEV_OK)
        rc = s.WriteTempSet();
    if (rc != DATEV_OK) {
        // Only a meldung containing "%i" is formatted with the code; any other is shown as it
        // stands.
        ZEPMBox(meldung.find("%i") != std::string::npos ? Format(meldung.c_str(), rc) : meldung, MB_FEHLER);
        return false;
    }
    return true;
}

} // namespace

// Both keys are passed through Q before they go between the query's quotes.
std::string DatevBuchungenAbfrage(const std::string& vonKey, const std::string& bisKey) {
    return Format(BUCHUNGEN_SQL, Q(vonKey).c_str(), Q(bisKey).c_str());
}

// The writer's defaults come from the chart of accounts setting, the user's name, the ledger lock
// setting and the current time. The result is an ExtfSchreiber behind the DatevSchreiber
// interface.
std::unique_ptr<DatevSchreiber> DatevSchreiberAnlegen() {
    ExtfVorgaben v;
    v.skr = Konten.SKR;
    v.benutzer = Benutzer.Name;
    v.festschreibung = FibuFestschreibung;
    v.erzeugt = Jetzt();
    return std::make_unique<ExtfSchreiber>(std::move(v));
}

// Lists at most 30 errors; 45 errors give 30 blocks followed by "... und 15 weitere Fehler.".
std::string DatevFehlerText(const std::vector<DatevFehler>& fehler) {
    constexpr std::size_t MAX = 30;
    std::string text;
    for (std::size_t i = 0; i < fehler.size() && i < MAX; ++i) {
        const auto& f = fehler[i];
        text += Format("Fehlernummer : %i\n", f.nummer);
        text += Format("Satznummer : %i\n", f.satznummer);
        text += Format("Kategorie : %i\n", f.kategorie);
        text += Format("Korrigiert : %s\n", f.korrigiert ? "Ja" : "Nein");
        text += "Feldname : " + f.feldname + "\n";
        text += "Beschreibung : " + f.beschreibung + "\n";
        text += "Feldinhalt : " + f.feldinhalt + "\n";
        text += "Inhalt korrigiert : " + f.inhaltKorrigiert + "\n\n";
    }
    if (fehler.size() > MAX)
        text += Format("... und %zu weitere Fehler.\n", fehler.size() - MAX);
    return text;
}

// Checks Lohn, Material and Sonstiges in that order. An account of zero or one character counts as
// missing, and the first missing one is named in a message and returned; an empty string means all
// three are set.
std::string FibuKontenPruefen(const KONTEN& k) {
    for (const auto& [name, wert] : {std::pair<const char*, const std::string*>{"Lohn", &k.Lohn},
                                     std::pair<const char*, const std::string*>{"Material", &k.Material},
                                     std::pair<const char*, const std::string*>{"Sonstiges", &k.Sonstiges}}) {
        if (wert->size() <= 1) {
            ZEPMBox(Format("Bitte geben Sie das Konto für \"%s\" ein!", name), MB_FEHLER);
            return name;
        }
    }
    return {};
}

// A year of 0 is taken as a date not entered; the order is checked on the sort texts, and both
// ends must lie in the same calendar year.
bool FibuZeitraumPruefen(const DatumZeit& von, const DatumZeit& bis) {
    if (von.wYear == 0 || bis.wYear == 0) {
        ZEPMBox("Bitte geben Sie den Zeitraum des Exports ein!", MB_FEHLER);
        return false;
    }
    if (SortDatumText(von) > SortDatumText(bis)) {
        ZEPMBox("Das Datum \"von\" liegt nach dem Datum \"bis\".", MB_FEHLER);
        return false;
    }
    if (von.wYear != bis.wYear) {
        ZEPMBox("Der Zeitraum muss in einem Kalenderjahr liegen: DATEV nimmt je Datei die Buchungen eines Jahres an.",
                MB_FEHLER);
        return false;
    }
    return true;
}

DatevErgebnis DATEV_ExportNEU(DatevSchreiber& s, const DatumZeit& von, const DatumZeit& bis,
                              const ExportFortschritt& fortschritt) {
    DatevErgebnis e;
    // Year, month and day are zero-padded to 4, 2 and 2 digits, so the order of the keys as text
    // matches date order.
    const std::string vonKey = Format("%.4i%.2i%.2i", von.wYear, von.wMonth, von.wDay);
    const std::string bisKey = Format("%.4i%.2i%.2i", bis.wYear, bis.wMonth, bis.wDay);

    // The total is counted only when there is a callback to report to; it adds the documents and,
    // where included, the cash rows, which are what erledigt counts.
    long long gesamt = 0;
    if (fortschritt) {
        gesamt = AtoLL(ErsterWert(Format("SELECT COUNT(*) FROM tblRechnung WHERE (Art=='Gutschrift' OR Art LIKE "
                                         "'%%Rechnung') AND Status=='abgeschlossen' AND Sort_Datum>='%s' AND "
                                         "Sort_Datum<='%s';",
                                         vonKey.c_str(), bisKey.c_str())));
        if (Konten.AusgabenderKasse)
            gesamt += AtoLL(ErsterWert(Format("SELECT COUNT(*) FROM tblKassenbuch WHERE (BuchungsArt=='Ausgabe' OR "
                                              "BuchungsArt=='Entnahme') AND (Sort_Datum+0)>=%s AND "
                                              "(Sort_Datum+0)<=%s;",
                                              vonKey.c_str(), bisKey.c_str())));
    }

    if (s.Open(Konten.Adress, "Datev-FBOP-BW-KNE") != DATEV_OK) {
        ZEPMBox("SELF32-OPEN konnte nicht initialisiert werden\n" + s.LetzterFehler(), MB_FEHLER);
        return e;
    }
    // wYear % 100 and wYear - 2000 both give the last two digits for years 2000 to 2099, so the
    // billing number and both dates in ddmmyy form share them.
    if (!SatzSchreiben(s, "Datev-FBOP-Vollvorlauf-KNE",
                       {{"Datentraegernummer", Konten.DiskettenNr},
                        {"DFV-Kennzeichen", Konten.DFV},
                        {"Berater", Konten.BeraterNr},
                        {"Mandant", Konten.MandantNr},
                        {"Abrechnungsnummer", Format("0001%.2i", von.wYear % 100)},
                        {"Datum-von", Format("%.2i%.2i%.2i", von.wDay, von.wMonth, von.wYear - 2000)},
                        {"Datum-bis", Format("%.2i%.2i%.2i", bis.wDay, bis.wMonth, bis.wYear - 2000)},
                        {"PN-Seite", "001"},
                        {"Passwort", Konten.Password}},
                       "SELF32-Datev-FBOP-Vollvorlauf-KNE konnte nicht geschrieben werden. Fehlercode: (%i)"))
        return Verworfen(s, e, false);
    // The account length from the settings fills both numbers of the version mark; a length of 4
    // gives "1,4,4,SELF".
    const int laenge = AtoI(Konten.KntLng);
    if (!SatzSchreiben(s, "Datev-FBOP-Versionssatz", {{"Versionskennzeichen", Format("1,%i,%i,SELF", laenge, laenge)}},
                       "SELF32-Versionskennzeichen konnte nicht geschrieben werden. Fehlercode: (%i)"))
        return Verworfen(s, e, false);
    // The booking record type is created once here, and every later Buchen call reuses it after a
    // reset.
    if (s.CreateTempSet("Datev-FBOP-Buchungssatz-KNE") != DATEV_OK) {
        ZEPMBox("SELF32-CREATETEMP konnte nicht durchgeführt werden", MB_FEHLER);
        return Verworfen(s, e, false);
    }

    Lauf lauf(s);
    long long summe = 0;
    long long erledigt = 0;

    // One kind of position of a document with its gross amount (net plus tax) in cents.
    struct Gruppe {
        std::string art;
        long long cent;
    };
    std::vector<Gruppe> gruppen;
    // Holds the ID of the document whose rows are being gathered; it is empty until the first row.
    std::string aktuell;
    // Holds the document's header values, taken from its first row and reused for all of its
    // groups.
    struct Kopf {
        std::string datum, nummer, kbKonto, bezDatum, kundenNr, kunde, art, zahlungsweise, tagMonat;
        long long brutto = 0, zahlung = 0;
        bool bezahlt = false;
    } kopf;

    // The revenue records of one document and its payment.
    auto vorgangBuchen = [&]() -> bool {
        // For credit notes every amount changes sign, both the revenue records and the payment.
        const bool gutschrift = kopf.art == "Gutschrift";
        const int faktor = gutschrift ? -1 : 1;
        long long bisher = 0;
        for (std::size_t k = 0; k < gruppen.size(); ++k) {
            // The last group takes what is left of the total, so the records add up to it.
            const long long cent = k + 1 == gruppen.size() ? kopf.brutto - bisher : gruppen[k].cent;
            // For example, gross 11900 with groups of 5950 and 5949 books 5950 and then 11900 −
            // 5950 = 5950. A document without groups books no revenue, though its payment may
            // still be booked.
            bisher += cent;
            const long long umsatz = faktor * cent;
            // A group whose amount comes to zero is skipped, but its cents still count in bisher.
            if (umsatz == 0)
                continue;
            Buchung b;
            b.umsatz = umsatz;
            b.gegenkonto = HoleDasKonto(gruppen[k].art);
            // Revenue records carry a key of one space, payment records one of two spaces.
            b.bu = " ";
            b.beleg = kopf.nummer;
            b.datum = kopf.tagMonat;
            b.konto = kopf.kundenNr;
            // "AR-Lohn, Kunde: 10001 - Schönfeld, Jürgen"
            b.text = gutschrift ? "GU-" : "AR-";
            b.text += gruppen[k].art;
            b.text += ", Kunde: ";
            b.text += kopf.kundenNr;
            b.text += " - ";
            b.text += kopf.kunde;
            if (!lauf.Buchen(b))
                return false;
            // summe adds the revenue amounts, payments are subtracted, and the result is written
            // as the group sum and reported as the control sum.
            summe += umsatz;
        }
        // A payment is booked only for a document marked paid with a positive amount; the customer
        // is the counter account, and the payment date supplies day and month.
        if (kopf.bezahlt && kopf.zahlung > 0) {
            Buchung b;
            b.umsatz = faktor * kopf.zahlung;
            b.bu = "  ";
            b.gegenkonto = kopf.kundenNr;
            b.beleg = kopf.nummer;
            b.datum = TagMonat(kopf.bezDatum);
            // The payment account is the document's own cash-book account when it has at least two
            // characters, otherwise the cash account for a payment way containing "Bar", otherwise
            // the bank account.
            if (kopf.kbKonto.size() >= 2)
                b.konto = kopf.kbKonto;
            else if (Enthaelt(kopf.zahlungsweise, "Bar"))
                b.konto = Einstellungen.KontoKasse;
            else
                b.konto = Einstellungen.KontoBank;
            b.text = Format("Zahlungsausgleich, %s", kopf.kundenNr.c_str());
            if (!lauf.Buchen(b))
                return false;
            summe -= b.umsatz;
        }
        return true;
    };

    {
        // This block closes the document statement before the cash book is queried.
        Anweisung a(dBase, DatevBuchungenAbfrage(vonKey, bisKey));
        if (!a.Gueltig()) {
            ZEPMBox("Die Vorgänge konnten nicht gelesen werden.", MB_FEHLER);
            return Verworfen(s, e, false);
        }
        int rc;
        while ((rc = a.Schritt()) == SQLITE_ROW) {
            const std::string_view id = a.TextSicht(0);
            // The query orders rows by document, so a new ID means the previous document is
            // complete and can be booked. Progress is reported after every 256th document, and a
            // false answer cancels.
            if (id != aktuell) {
                if (!aktuell.empty()) {
                    if (!vorgangBuchen())
                        return Verworfen(s, e, false);
                    if (fortschritt && ++erledigt % FORTSCHRITT_SCHRITT == 0 && !fortschritt(erledigt, gesamt))
                        return Verworfen(s, e, true);
                }
                aktuell = id;
                gruppen.clear();
                kopf.datum = a.Text(1);
                kopf.tagMonat = TagMonat(kopf.datum);
                kopf.nummer = a.Text(2);
                kopf.kbKonto = a.Text(3);
                kopf.bezDatum = a.Text(4);
                // Amounts arrive as text and become cents through AtoF and Cent.
                kopf.brutto = Cent(AtoF(a.Text(5)));
                kopf.kundenNr = a.Text(6);
                kopf.kunde = a.Text(7);
                kopf.art = a.Text(8);
                // A document counts as paid only when the flag reads exactly 1.
                kopf.bezahlt = AtoI(a.Text(9)) == 1;
                kopf.zahlung = Cent(AtoF(a.Text(10)));
                kopf.zahlungsweise = a.Text(11);
            }
            const std::string_view art = a.TextSicht(12);
            const double netto = AtoF(a.TextSicht(13));
            // A document with no positions still yields one joined row with an empty kind and zero
            // net; that row adds no group.
            if (!art.empty() || netto != 0.0)
                gruppen.push_back({std::string(art), Cent(netto + AtoF(a.TextSicht(14)))});
        }
        // Any end other than SQLITE_DONE is a read error, and the partial export is discarded.
        if (rc != SQLITE_DONE) {
            ZEPMBox("Die Vorgänge konnten nicht gelesen werden.", MB_FEHLER);
            return Verworfen(s, e, false);
        }
        // The last document is booked after the loop, since no following ID triggers it.
        if (!aktuell.empty() && !vorgangBuchen())
            return Verworfen(s, e, false);
    }

    if (Konten.AusgabenderKasse) {
        Anweisung a(dBase, Format(KASSE_SQL, vonKey.c_str(), bisKey.c_str()));
        int rc;
        while (a.Gueltig() && (rc = a.Schritt()) == SQLITE_ROW) {
            Buchung b;
            const std::string satz = a.Text(6);
            // The tax key is chosen by matching the row's rate against the three rate settings in
            // order; a rate that matches none leaves the key empty.
            if (GleicherSatz(satz, Einstellungen.MwSt1))
                b.bu = " 9";
            else if (GleicherSatz(satz, Einstellungen.MwSt2))
                b.bu = " 8";
            else if (GleicherSatz(satz, Einstellungen.MwSt3))
                b.bu = " 1";
            // Cash amounts are booked negative. For a gross of 50.00 the record carries −5000, and
            // summe -= umsatz adds 5000 to the control sum.
            b.umsatz = -Cent(AtoF(a.Text(5)));
            b.gegenkonto = a.Text(3);
            b.beleg = a.Text(2);
            b.datum = TagMonat(a.Text(1));
            b.konto = a.Text(4);
            b.text = a.Text(7);
            if (!lauf.Buchen(b, "SELF32-SATZ-3-Kasse"))
                return Verworfen(s, e, false);
            summe -= b.umsatz;
            // Cash rows share erledigt with the documents, so the count of 256 runs on across both
            // parts.
            if (fortschritt && ++erledigt % FORTSCHRITT_SCHRITT == 0 && !fortschritt(erledigt, gesamt))
                return Verworfen(s, e, true);
        }
    }

    // The control sum is stored in the result before the group sum record is written.
    e.kontrollsumme = summe;
    if (!SatzSchreiben(s, "Datev-FIBU-KNE-Gruppensumme", {{"Summe", std::to_string(summe)}},
                       "SELF32-SUMME konnte nicht geschrieben werden. Fehlercode: (%i)"))
        return Verworfen(s, e, false);
    if (!SatzSchreiben(s, "Datev-Mandantenende", {}, "SELF32-Datev-Mandantenende konnte nicht geschrieben werden"))
        return Verworfen(s, e, false);
    // A last report of gesamt of gesamt can still cancel; the export is then discarded even though
    // every record was written.
    if (fortschritt && !fortschritt(gesamt, gesamt))
        return Verworfen(s, e, true);
    return Abschliessen(s, e, true);
}

// A customer whose kind is 'Interessent' is left out, and the number range is compared as text.
DatevErgebnis DATEV_DebitorenExport(DatevSchreiber& s, const std::string& von, const std::string& bis,
                                    const ExportFortschritt& fortschritt) {
    DatevErgebnis e;
    Anweisung a(dBase, Format("SELECT Nummer,Firma,Strasse,PLZ,Ort FROM tblKunde WHERE Art!='Interessent' AND "
                              "Nummer>='%s' AND Nummer<='%s';",
                              Q(von).c_str(), Q(bis).c_str()));
    // The first row is read before the writer is opened, so an empty range shows its message and
    // returns without touching any file.
    int rc = a.Gueltig() ? a.Schritt() : SQLITE_ERROR;
    if (rc != SQLITE_ROW) {
        ZEPMBox("Es wurden keine Kunden gefunden!", MB_FEHLER);
        return e;
    }
    long long gesamt = 0;
    if (fortschritt)
        gesamt = AtoLL(ErsterWert(Format("SELECT COUNT(*) FROM tblKunde WHERE Art!='Interessent' AND Nummer>='%s' AND "
                                         "Nummer<='%s';",
                                         Q(von).c_str(), Q(bis).c_str())));
    if (s.Open(Konten.Adress, "Datev-OPOS-ST-KNE") != DATEV_OK) {
        ZEPMBox("SELF32-OPEN konnte nicht initialisiert werden\n" + s.LetzterFehler(), MB_FEHLER);
        return e;
    }
    // This header carries no period, unlike the booking header, and a fixed billing number.
    if (!SatzSchreiben(s, "Datev-OPOS-Kurzvorlauf-KNE",
                       {{"Datentraegernummer", Konten.DiskettenNr},
                        {"DFV-Kennzeichen", Konten.DFV},
                        {"Berater", Konten.BeraterNr},
                        {"Mandant", Konten.MandantNr},
                        {"Abrechnungsnummer", "018910"},
                        {"PN-Seite", "001"},
                        {"Passwort", Konten.Password}},
                       "SELF32-Datev-OPOS-Kurzvorlauf-KNE konnte nicht geschrieben werden. Fehlercode: (%i)"))
        return Verworfen(s, e, false);
    const int laenge = AtoI(Konten.KntLng);
    if (!SatzSchreiben(s, "Datev-OPOS-Versionssatz", {{"Versionskennzeichen", Format("1,%i,%i,SELF", laenge, laenge)}},
                       "SELF32-OPOS-Versionssatz konnte nicht geschrieben werden"))
        return Verworfen(s, e, false);

    long long erledigt = 0;
    // The loop starts on the row already read before the writer was opened.
    for (; rc == SQLITE_ROW; rc = a.Schritt()) {
        // Each customer gets its own master record type, and each of the six number and value
        // pairs is written and reset as a separate record, in the order listed: the 101 pair first
        // with "1", then number, company, street, postcode and town.
        if (s.CreateTempSet("Datev-Stammsatz-KNE") != DATEV_OK) {
            ZEPMBox("SELF32-Datev-Stammsatz-KNE konnte nicht geschrieben werden", MB_FEHLER);
            return Verworfen(s, e, false);
        }
        const std::pair<int, std::string> paare[] = {{101, "1"},         {102, a.Text(0)}, {103, a.Text(1)},
                                                     {108, a.Text(2)},   {106, a.Text(3)}, {107, a.Text(4)}};
        for (const auto& [kennziffer, wert] : paare) {
            s.SetField("Kennziffer", std::to_string(kennziffer));
            s.SetField("Wert", wert);
            const int w = s.WriteTempSet();
            s.ResetTempSet();
            // DATEV_FELD is accepted here as it is in Buchen. The message names the master record
            // for the first pair and the number for every other pair.
            if (w != DATEV_OK && w != DATEV_FELD) {
                ZEPMBox(kennziffer == 101 ? std::string("SELF32-Datev-Stammsatz-KNE konnte nicht geschrieben werden")
                                          : Format("SELF32-Debitor-Satz-%d konnte nicht geschrieben werden", kennziffer),
                        MB_FEHLER);
                return Verworfen(s, e, false);
            }
        }
        // Progress is reported after every 256th customer, and a false answer discards the file.
        if (fortschritt && ++erledigt % FORTSCHRITT_SCHRITT == 0 && !fortschritt(erledigt, gesamt))
            return Verworfen(s, e, true);
    }
    if (rc != SQLITE_DONE) {
        ZEPMBox("Die Kunden konnten nicht gelesen werden.", MB_FEHLER);
        return Verworfen(s, e, false);
    }
    if (!SatzSchreiben(s, "Datev-Mandantenende", {}, "SELF32-Datev-Mandantenende konnte nicht geschrieben werden"))
        return Verworfen(s, e, false);
    return Abschliessen(s, e, false);
}

} // namespace lumora
