/*
 * Implements the document editor for one address: opening a new, edited or continued document, the
 * position input form, the position list commands, the totals and the save. VorgangsEditorOeffnen
 * first resets the whole VorgangsEditor, then loads the address and, except for a new document,
 * the source document. For new and continued documents EditorArtGewechselt then derives the
 * accounts, footer text and number. The position commands change e.v.positionen and
 * e.aenderungsZeile, and each command that changes the list calls EditorSummenBerechnen, which
 * copies the totals into the header amounts. EditorSpeichern refuses while a row is still being
 * changed. The document page module and the article picker state are function-local statics built
 * on first use.
 */
#include "documents/vorgangseditor.h"

#include "appointments/mitarbeiter.h"
#include "articles/artikel.h"
#include "base/benutzer.h"
#include "base/datensatzmodul.h"
#include "base/listgrid.h"
#include "base/datum.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "documents/vorgangsarten.h"
#include "settings/einstellungen.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace lumora {

namespace {

// Strips spaces, tabs, CR and LF from both ends; an empty or all-whitespace text gives "", e.g. "
// 12\n" gives "12".
std::string Trim(const std::string& text) {
    const auto a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    const auto b = text.find_last_not_of(" \t\r\n");
    return text.substr(a, b - a + 1);
}
// The article lookups get the address discount in this point form, converted by KomaZuPunkt.
std::string punktText(std::string text) { return KomaZuPunkt(text); }

// The rate the position form starts with: the first rate for an address with full VAT, the
// third otherwise.
std::string standardSatz(const KundeForm& kunde) {
    return BetragZuAnzeige(Enthaelt(kunde.MwSt, "Volle") ? Einstellungen.MwSt1 : Einstellungen.MwSt3);
}

std::string jetzt() { return HeuteText(); }

// Resets the input form to a material position with quantity 1 and the address's default rate; the
// previous position's unit is carried over so consecutive positions share it, and "St" is used
// when there was none.
void formularLeeren(VorgangsEditor& e) {
    // Copied before the reset on the next line, which would wipe it.
    const std::string einheit = e.eingabe.artikel.Einheit;
    e.eingabe = PositionsEingabe{};
    e.eingabe.artikel.Art = "Material";
    e.eingabe.artikel.Einheit = einheit.empty() ? "St" : einheit;
    e.eingabe.artikel.Menge = "1";
    e.eingabe.artikel.MwSt = standardSatz(e.kunde);
}

// Header defaults shared by new and continued documents; AuftragsNr starts as the date text, and
// the payment kind falls back to "Bar" when the settings give none.
void neuerVorgangKopf(VorgangsEditor& e) {
    Vorgang& v = e.v;
    v.Datum = jetzt();
    v.AuftragsNr = v.Datum;
    v.Zahlungsweise = Einstellungen.Zahlungsweise.empty() ? "Bar" : Einstellungen.Zahlungsweise;
    v.Status = "nicht begonnen";
    v.Zahlung = "0,00";
    v.Bez_Datum.clear();
    v.Rest_Skonto = "0";
    // The logged-in user is preselected when the staff list knows the name.
    v.Mitarbeiter.clear();
    // A name beginning with a digit is accepted without being looked up in the staff list.
    const auto mitarbeiter = AddAllMitarbeiter(0);
    if (!Benutzer.Name.empty() &&
        (std::isdigit(static_cast<unsigned char>(Benutzer.Name[0])) ||
         std::find(mitarbeiter.begin(), mitarbeiter.end(), Benutzer.Name) != mitarbeiter.end()))
        v.Mitarbeiter = Benutzer.Name;
    e.bezahlt = false;
}

} // namespace

// ---- Opening ----------------------------------------------------------------------------------

bool VorgangsEditorOeffnen(VorgangsEditor& e, int modus, int id_k, int id_r) {
    // Everything of the previous document (rows, aenderungsZeile, bezahlt) is gone even when the
    // open fails below.
    e = VorgangsEditor{};
    e.modus = modus;
    const auto kunde = KundeLesen(id_k);
    if (!kunde) {
        ZEPMBox("Die Kundendatenbank ist leer. Bitte geben Sie zu erst einen Kunden ein.\n Danach können Sie für diesen "
                "Kunden Fahrzeuge, Werkstattaufträge, Rechnungen, Briefe eingeben.",
                MB_FEHLER);
        return false;
    }
    e.kunde = *kunde;
    std::size_t vorauswahl = 0;
    // vorauswahl receives the index of the preselected kind, used for new and continued documents
    // further down.
    e.arten = VorgangsArtenFuerAdresse(e.kunde.Art, &vorauswahl);

    std::optional<Vorgang> quelle;
    // Edit and continue both need the source document; a new document never reads id_r.
    if (modus != VORGANG_NEU) {
        quelle = VorgangLaden(id_r);
        if (!quelle) {
            ZEPMBox("Der Vorgang wurde nicht gefunden. Vielleicht hat ihn ein anderer Arbeitsplatz gelöscht.", MB_FEHLER);
            return false;
        }
    }

    if (modus == VORGANG_BEARBEITEN) {
        e.v = std::move(*quelle);
        // The stored amount is turned into comma display form, and an empty stored amount counts
        // as zero.
        e.v.Zahlung = BetragZuAnzeige(e.v.Zahlung.empty() ? "0.00" : e.v.Zahlung);
        // Ticked when the amount is at least one cent or the flag is "1", so "0,00" with Bezahlt
        // "1" still shows as paid.
        e.bezahlt = Cent(TextZahl(e.v.Zahlung)) > 0 || e.v.Bezahlt == "1";
        // A stored kind the address would not be offered (a cancelled or internal invoice) stays
        // selectable as it is.
        if (std::find(e.arten.begin(), e.arten.end(), e.v.Art) == e.arten.end())
            e.arten.insert(e.arten.begin(), e.v.Art);
        // Edit mode does not call EditorArtGewechselt, so the stored account, footer text and
        // number stay; only the offered accounts are rebuilt.
        e.konten = KontenFuerZahlungsweise(e.v.Zahlungsweise);
        e.titel = "Vorgang bearbeiten";
    } else {
        e.v = Vorgang{};
        e.v.ID_K = id_k;
        neuerVorgangKopf(e);
        e.v.Art = e.arten[vorauswahl];
        // Continuing takes the successor kind when the address is offered it, otherwise the
        // preselection stays; positions and description are copied while the header stays new
        // (today's date, fresh number).
        if (modus == VORGANG_FORTFUEHREN) {
            const std::string folge = FolgeArtVon(quelle->Art);
            if (std::find(e.arten.begin(), e.arten.end(), folge) != e.arten.end())
                e.v.Art = folge;
            e.v.positionen = quelle->positionen;
            e.v.Bezeichnung = quelle->Bezeichnung;
        }
        e.titel = "Einen neuen Vorgang erstellen";
        // Must come after neuerVorgangKopf and the kind choice, because it reads Art, Datum and
        // Zahlungsweise.
        EditorArtGewechselt(e);
    }
    // Runs after kunde is set, since the form's default rate depends on the address's VAT setting.
    formularLeeren(e);
    // Totals are computed from the loaded or copied positions so e.summen and the header amounts
    // agree from the start.
    EditorSummenBerechnen(e);
    return true;
}

std::vector<std::string> KontenFuerZahlungsweise(const std::string& zahlungsweise) {
    std::vector<std::string> konten;
    // Adds an account only once and skips empty ones, e.g. KontoBank and KontoBank2 both "1200"
    // give one entry.
    auto dazu = [&](const std::string& konto) {
        if (!konto.empty() && std::find(konten.begin(), konten.end(), konto) == konten.end())
            konten.push_back(konto);
    };
    // Any payment kind containing "Bar" gets only the cash account.
    if (Enthaelt(zahlungsweise, "Bar")) {
        dazu(Einstellungen.KontoKasse);
    } else {
        dazu(Einstellungen.KontoBank);
        dazu(Einstellungen.KontoBank2);
    }
    return konten;
}

std::string KontoVorschlag(const std::string& art, const std::string& zahlungsweise, const std::string& kundenNr) {
    // The checks run in order and the first match wins, so a kind containing both "Bestellung" and
    // "Rechnung" gets the address number.
    if (Enthaelt(art, "Bestellung") || Enthaelt(art, "Gutschrift"))
        return kundenNr;
    if (Enthaelt(art, "Rechnung") && Enthaelt(zahlungsweise, "Bar"))
        return Einstellungen.KontoKasse;
    return Einstellungen.KontoBank;
}

std::string SetVorgangText(const std::string& art, const std::string& zahlungsweise, const std::string& uid,
                           const std::string& datum) {
    std::string text;
    if (Enthaelt(art, "Rechnung")) {
        // A payment kind containing "Rechnung" gets RE_Text_ARE; every other payment kind gets the
        // cash text.
        text = Enthaelt(zahlungsweise, "Rechnung") ? Einstellungen.RE_Text_ARE : Einstellungen.RE_Text_Bar;
        // A VAT id of at least 5 characters, as Utf8Laenge counts them, appends the reverse-charge
        // sentence on its own line.
        if (Utf8Laenge(uid) >= 5)
            text = Format("%s\n%s", text.c_str(),
                          "Diese Rechnung wird ohne USt ausgestellt, da gemäß § 19 Abs. 1 UStG 1994 die Steuerschuld "
                          "auf den Leistungsempfänger übergeht.");
    } else if (Enthaelt(art, "Angebot") || Enthaelt(art, "Kostenvoranschlag")) {
        text = Einstellungen.AN_Text;
    } else if (Enthaelt(art, "Auftragsbestätigung")) {
        text = Einstellungen.AB_Text;
    } else if (Enthaelt(art, "Gutschrift")) {
        text = Einstellungen.GU_Text;
    } else if (Enthaelt(art, "Lieferschein")) {
        text = Einstellungen.LI_Text;
    } else if (Enthaelt(art, "Bestellung")) {
        text = Einstellungen.BE_Text;
    }
    // A kind matching none of the branches gets an empty text; placeholders are filled from the
    // document date.
    return ReplaceVariabelInText(text, datum);
}

void EditorArtGewechselt(VorgangsEditor& e) {
    Vorgang& v = e.v;
    e.konten = KontenFuerZahlungsweise(v.Zahlungsweise);
    v.KB_Konto = KontoVorschlag(v.Art, v.Zahlungsweise, e.kunde.Nummer);
    v.Fusstext = SetVorgangText(v.Art, v.Zahlungsweise, e.kunde.UID_Nr, v.Datum);
    // Edit mode keeps the stored number; new and continued documents get a fresh proposal each
    // time kind, payment kind or date changes.
    if (e.modus != VORGANG_BEARBEITEN) {
        // Counters another workstation stored since are seen by the number proposal.
        OpenEinstellungFile(OPTIONEN_DATEI);
        v.Nummer = SetVorgangsnummer(v.Art, v.Datum);
    }
}


// ---- Positions --------------------------------------------------------------------------------

namespace {

// Fills the form from the article a finder locates with the address's price group, discount and
// VAT setting (the articles' lookups all take these); the form stays as it was when none is found.
template <class Finder> bool artikelNehmen(VorgangsEditor& e, Finder finden) {
    // The lookup fills a copy, so a failed lookup leaves e.eingabe.artikel untouched.
    ArtikelPositionForm form = e.eingabe.artikel;
    if (!finden(form, e.kunde.VK, punktText(e.kunde.Rabatt), e.kunde.MwSt, e.v.Art))
        return false;
    form.MwSt = BetragZuAnzeige(form.MwSt);
    // An article without a quantity per sale (imported, or older data) is sold one at a time.
    if (form.PreisUndMenge && Cent(TextZahl(form.Menge)) == 0)
        form.Menge = "1";
    e.eingabe.artikel = std::move(form);
    return true;
}

} // namespace

bool EditorArtikelSetzen(VorgangsEditor& e, int id_a) {
    // The address arguments supplied by artikelNehmen are forwarded after the article id.
    return artikelNehmen(e, [id_a](ArtikelPositionForm& f, auto&&... kunde) { return SetArtikelRecordAW(f, id_a, kunde...); });
}

bool EditorArtikelDurchEAN(VorgangsEditor& e, const std::string& ean, const std::string& menge) {
    // A blank EAN is treated like one that was not found and shows the same message.
    const std::string text = Trim(ean);
    if (text.empty() || !artikelNehmen(e, [&text](ArtikelPositionForm& f, auto&&... kunde) {
            return GetArtikeldurchEANNummer(f, text, kunde...);
        })) {
        ZEPMBox("Der Artikel mit der EAN-Nummer wurde nicht gefunden!", MB_FEHLER);
        return false;
    }
    // A non-blank quantity from the barcode entry overrides the article's; a blank one keeps the
    // article's quantity.
    if (!Trim(menge).empty())
        e.eingabe.artikel.Menge = Trim(menge);
    return true;
}

bool EditorArtikelDurchNummer(VorgangsEditor& e) {
    const ArtikelPositionForm& a = e.eingabe.artikel;
    const std::string nummer = Trim(a.ArtikelNr);
    // Only a typed number with empty description and no article id triggers a lookup, so a form
    // already filled from an article or holding free text is never overwritten.
    if (nummer.empty() || !Trim(a.Bezeichnung).empty() || !a.ID_A.empty())
        return false;
    return artikelNehmen(e, [&nummer](ArtikelPositionForm& f, auto&&... kunde) {
        return GetArtikeldurchArtikelNummer(f, nummer, kunde...);
    });
}

std::vector<std::string> PositionsSaetze() {
    // Same order as the settings' MwSt1 to MwSt3; PositionAendern checks stored rates against
    // these three.
    return {BetragZuAnzeige(Einstellungen.MwSt1), BetragZuAnzeige(Einstellungen.MwSt2), BetragZuAnzeige(Einstellungen.MwSt3)};
}

void EditorPositionsArtGewechselt(VorgangsEditor& e) {
    // Reapplies the field rule for the new kind, then shows the rate in comma form.
    EnableEditFelderArtikel(e.eingabe.artikel, true);
    e.eingabe.artikel.MwSt = BetragZuAnzeige(e.eingabe.artikel.MwSt);
}

ZahlungsMarke BezahltMarkeSetzen(bool bezahlt, const std::string& brutto, const std::string& zahlung,
                                 const std::string& datum) {
    // Unticked takes the payment back: "0,00" and no date.
    if (!bezahlt)
        return {"0,00", ""};
    // The greater of the two rounded amounts is proposed, e.g. gross 119.00 and paid 120.00 give
    // 120,00.
    const double voll = std::max(Round(TextZahl(brutto)), Round(TextZahl(zahlung)));
    // The given date is kept when DatumSYS finds a year in it; otherwise, e.g. for an empty date,
    // today is used.
    return {BetragZuAnzeige(GeldText(voll)), DatumSYS(datum).wYear != 0 ? datum : HeuteText()};
}

bool VorgangFortfuehrenErlaubt(int id_r, int id_k) {
    // A key of zero or less means no document is marked.
    if (id_r <= 0) {
        ZEPMBox("Bitte markieren Sie zuerst einen Vorgang in der Liste.", MB_FEHLER);
        return false;
    }
    return VorgangNeuErlaubt(id_k);
}

int ArtikelAuswahlGewaehlt(const ListGrid& liste) {
    // A negative row means nothing is selected; otherwise the key is read from column 1 with AtoI.
    const int zeile = liste.Auswahl();
    if (zeile < 0) {
        ZEPMBox("Bitte markieren Sie einen Artikel in der Liste.", MB_FEHLER);
        return 0;
    }
    return AtoI(std::string(liste.Zelle(zeile, 1)));
}

int ArtikelUebernehmen(VorgangsEditor& e) {
    const ArtikelPositionForm& a = e.eingabe.artikel;
    // A form with no kind counts as a material position.
    const std::string art = a.Art.empty() ? "Material" : a.Art;
    // An empty form would add a line of nothing; page breaks and subtotals need no text.
    if (Trim(a.ArtikelNr).empty() && Trim(a.Bezeichnung).empty() && art != "Seitenwechsel" &&
        art != "Zwischensumme") {
        ZEPMBox("Bitte geben Sie eine Artikelnummer oder eine Bezeichnung ein.", MB_FEHLER);
        return -1;
    }
    // The stock check may ask the user; a refusal returns -1 with the form left as it was.
    if (!BestandswarnungBestanden(e.eingabe, e.v.Art))
        return -1;
    Position p = PositionBerechnen(e.eingabe, e.kunde.MwSt);
    int zeile;
    // Only a row index still inside the list is replaced; an out-of-range index appends instead.
    if (e.aenderungsZeile >= 0 && e.aenderungsZeile < static_cast<int>(e.v.positionen.size())) {
        zeile = e.aenderungsZeile;
        e.v.positionen[static_cast<std::size_t>(zeile)] = std::move(p);
    } else {
        e.v.positionen.push_back(std::move(p));
        zeile = static_cast<int>(e.v.positionen.size()) - 1;
    }
    // Ends change mode; EditorSpeichern refuses while aenderungsZeile is 0 or more.
    e.aenderungsZeile = -1;
    formularLeeren(e);
    EditorSummenBerechnen(e);
    return zeile;
}

bool PositionAendern(VorgangsEditor& e, int zeile) {
    if (zeile < 0 || zeile >= static_cast<int>(e.v.positionen.size())) {
        ZEPMBox("Bitte markieren Sie zuerst eine Position.", MB_FEHLER);
        return false;
    }
    const Position& p = e.v.positionen[static_cast<std::size_t>(zeile)];
    // The form is cleared and refilled from the article first, then the row's stored values
    // overwrite it, so the row's own prices and texts win over the current article data.
    formularLeeren(e);
    if (!p.ID_A.empty())
        EditorArtikelSetzen(e, AtoI(p.ID_A));
    ArtikelPositionForm& a = e.eingabe.artikel;
    a.ID_A = p.ID_A;
    a.Art = p.Art;
    a.ArtikelNr = p.ArtikelNr;
    a.Bezeichnung = p.Bezeichnung;
    a.Menge = p.Menge;
    a.Einheit = p.Einheit;
    a.EK = p.EK;
    // The position's VK1 is what the form edits as its price.
    a.Preis = p.VK1;
    a.Rabatt = p.Rabatt;
    a.Lagerartikel = p.Lagerartikel == "1";
    // A rate the list does not offer falls back to its first one.
    a.MwSt = p.MwStpro;
    const double satz = TextZahl(p.MwStpro);
    bool angeboten = false;
    // Compared in cents, so a stored "20" matches a setting "20,00" (both 2000).
    for (const std::string* s : {&Einstellungen.MwSt1, &Einstellungen.MwSt2, &Einstellungen.MwSt3})
        angeboten = angeboten || Cent(TextZahl(*s)) == Cent(satz);
    // Layout positions keep their stored rate.
    if (!angeboten && !LayoutPosition(p.Art))
        a.MwSt = BetragZuAnzeige(Einstellungen.MwSt1);
    e.aenderungsZeile = zeile;
    EditorSummenBerechnen(e);
    return true;
}

bool PositionLoeschen(VorgangsEditor& e, int zeile) {
    if (zeile < 0 || zeile >= static_cast<int>(e.v.positionen.size())) {
        ZEPMBox("Bitte markieren Sie eine Position in der Liste, die Sie löschen wollen!", MB_FEHLER);
        return false;
    }
    // Nothing is removed unless the question is answered yes.
    if (ZEPMBox("Wollen Sie die Position entfernen?", MB_JANEIN_VORSICHT) != IDJA)
        return false;
    e.v.positionen.erase(e.v.positionen.begin() + zeile);
    EditorSummenBerechnen(e);
    return true;
}

int PositionVerschieben(VorgangsEditor& e, int zeile, int richtung) {
    // Any negative richtung moves up, zero or positive moves down; e.g. row 0 moving up gives ziel
    // -1 and returns -1.
    const int ziel = zeile + (richtung < 0 ? -1 : 1);
    const int n = static_cast<int>(e.v.positionen.size());
    if (zeile < 0 || zeile >= n || ziel < 0 || ziel >= n)
        return -1;
    std::swap(e.v.positionen[static_cast<std::size_t>(zeile)], e.v.positionen[static_cast<std::size_t>(ziel)]);
    return ziel;
}

void FelderLeeren(VorgangsEditor& e) {
    // With the unit cleared, formularLeeren falls back to "St".
    e.eingabe.artikel.Einheit.clear();
    formularLeeren(e);
}

bool LetzterPreis(VorgangsEditor& e) {
    const std::string& id_a = e.eingabe.artikel.ID_A;
    if (id_a.empty()) {
        ZEPMBox("Bitte wählen Sie zuerst einen Artikel aus.", MB_FEHLER);
        return false;
    }
    Ergebnis r;
    // Joins this article's positions with their documents of this address; of the returned rows,
    // the one at index r.nrow is read.
    ZEP_sqlite_get_table(dBase,
                         Format("SELECT tblPosition.VK1 AS 'VK1',tblPosition.Rabatt AS 'Rabatt',tblRechnung.Datum AS "
                                "'Datum' FROM tblPosition,tblRechnung, tblKunde WHERE tblPosition.ID_A==%i AND "
                                "tblKunde.ID_K==%i AND tblPosition.ID_R==tblRechnung.ID_R AND "
                                "tblRechnung.ID_K==tblKunde.ID_K;",
                                AtoI(id_a), e.v.ID_K),
                         r);
    if (r.nrow < 1) {
        ZEPMBox("Der Artikel konnte bei dem Kunden nicht gefunden werden!", MB_INFO);
        return false;
    }
    const double vk = AtoF(r.Feld(r.nrow, 0)), rabatt = AtoF(r.Feld(r.nrow, 1));
    // The question shows the discounted net, e.g. VK 100 and discount 10 give 90, rounded to
    // Nachkommastellen places.
    const std::string preis = BetragZuAnzeige(PositionsBetrag((100.0 - rabatt) * vk / 100.0, Nachkommastellen()));
    if (ZEPMBox(Format("Der letzte Preis war: %s (Netto)\nmit %.2f Rabatt am %s!\n\nWollen Sie den so übernehmen?",
                       preis.c_str(), rabatt, std::string(r.Feld(r.nrow, 2)).c_str()),
                MB_JANEIN) != IDJA)
        return false;
    // The form gets the undiscounted price and the discount separately, so the position
    // calculation applies the discount itself.
    e.eingabe.artikel.Preis = BetragZuAnzeige(PositionsBetrag(vk, Nachkommastellen()));
    e.eingabe.artikel.Rabatt = BetragZuAnzeige(Fixed(rabatt, 2));
    return true;
}

int VorgaengePositionenUebernehmen(VorgangsEditor& e, int id_r) {
    // Appended after the existing rows, with no duplicate check.
    auto positionen = VorgangsPositionenLaden(id_r);
    for (auto& p : positionen)
        e.v.positionen.push_back(std::move(p));
    EditorSummenBerechnen(e);
    return static_cast<int>(positionen.size());
}

void EditorSummenBerechnen(VorgangsEditor& e) {
    // The header amounts are taken from the same totals as the display, so the saved document
    // carries what was shown.
    e.summen = GesamtWertBerechnen(e.v.positionen, e.kunde.MwSt);
    e.v.Netto = GeldText(e.summen.Netto);
    e.v.Brutto = GeldText(e.summen.Brutto);
    e.v.MwSt1 = GeldText(e.summen.MwSt1);
    e.v.MwSt2 = GeldText(e.summen.MwSt2);
    e.v.Lohnkosten = GeldText(e.summen.Lohnkosten);
    e.v.Material = GeldText(e.summen.Material);
}

// ---- Saving -----------------------------------------------------------------------------------

int EditorSpeichern(VorgangsEditor& e) {
    // Saving now would drop the change still in the form.
    if (e.aenderungsZeile >= 0) {
        ZEPMBox("Bitte übernehmen Sie zuerst die geänderte Position mit \"Übernehmen\".", MB_FEHLER);
        return 0;
    }
    // A copy is saved, with payment and date cleared when unticked; if the save fails, e.v keeps
    // what the user entered.
    Vorgang v = e.v;
    if (!e.bezahlt) {
        v.Zahlung = "0";
        v.Bez_Datum.clear();
    }
    const int id = VorgangSpeichern(v, e.modus);
    if (id > 0) {
        // After a successful save the editor takes the saved copy, with the amount back in comma
        // display form.
        v.Zahlung = BetragZuAnzeige(v.Zahlung);
        e.v = std::move(v);
    }
    return id;
}

bool EditorVerwerfen() { return ZEPMBox("Wollen Sie die Änderungen verwerfen?", MB_JANEIN_VORSICHT) == IDJA; }

// ---- Document page ----------------------------------------------------------------------------

const DatensatzModul& VorgangModul() {
    // Built once on first call; the list callback fills the grid with the documents of
    // MyProg.Kundennr and stores the row count in MyProg.IRechnung.Total, and deletion goes
    // through DeleteRechnungRecord.
    static const DatensatzModul modul{MyProg.Rechnung,
                                      MyProg.IRechnung,
                                      Fenster::Vorgang,
                                      [](ListGrid& grid) {
                                          AddAllVorgaengeInList(grid, AtoI(MyProg.Kundennr));
                                          MyProg.IRechnung.Total = grid.Zeilen();
                                      },
                                      [](int id_r) { return DeleteRechnungRecord(id_r); },
                                      {},
                                      "Wollen Sie den Vorgang wirklich löschen?",
                                      {},
                                      nullptr,
                                      {}};
    return modul;
}

// ---- Article picker ---------------------------------------------------------------------------

const std::vector<std::string> ARTIKEL_AUSWAHL_FELDER = {"Art", "Gruppe", "Hersteller", "Lieferant"};

std::vector<std::string> ArtikelAuswahlWerte(const std::string& feld) {
    // Article kinds come in the tree's order; the other fields' values are sorted by std::sort's
    // byte order.
    if (feld == "Art")
        return ArtikelArtenImBaum();
    auto werte = AddAllArtikelFelder(feld);
    std::sort(werte.begin(), werte.end());
    return werte;
}

ArtikelAuswahlZustand& LetzteArtikelAuswahl() {
    // One state for the whole run; callers change it through the returned reference.
    static ArtikelAuswahlZustand zustand;
    return zustand;
}

} // namespace lumora
