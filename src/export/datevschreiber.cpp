/*
 * Writes the accounting exports as semicolon-separated EXTF text files in Windows-1252 through
 * ExtfSchreiber, which callers drive as a record protocol: Open picks the format and folder, each
 * record is CreateTempSet, SetField calls and WriteTempSet, and Close puts the files in place. The
 * header and version records must come before the first booking or master record, because the
 * first written line opens the file and its header takes the adviser, client, period and account
 * length from them. Booking records are checked and become one line each. Master records are
 * gathered per debtor over several Kennziffer records and written when the next debtor or the end
 * arrives. Lines go to ".teil" files, which Close renames and Verwerfen deletes, and every refused
 * or corrected value goes into a numbered error list read back with GetFirstError and
 * GetNextError.
 */
#include "export/datevschreiber.h"

#include "base/kodierung.h"
#include "base/textformen.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace lumora {

namespace fs = std::filesystem;

namespace {

// Column headings of a booking batch in file order: 20 named, 8 Beleginfo pairs, 11 named, 20
// Zusatzinformation pairs and 38 named, 125 in all. buchungSchreiben pads each line with
// semicolons to this count.
std::vector<std::string> buchungsstapelSpaltenAnlegen() {
    std::vector<std::string> s = {"Umsatz (ohne Soll/Haben-Kz)", "Soll/Haben-Kennzeichen", "WKZ Umsatz", "Kurs",
                                  "Basis-Umsatz", "WKZ Basis-Umsatz", "Konto", "Gegenkonto (ohne BU-Schlüssel)",
                                  "BU-Schlüssel", "Belegdatum", "Belegfeld 1", "Belegfeld 2", "Skonto",
                                  "Buchungstext", "Postensperre", "Diverse Adressnummer", "Geschäftspartnerbank",
                                  "Sachverhalt", "Zinssperre", "Beleglink"};
    for (int i = 1; i <= 8; ++i) {
        s.push_back(Format("Beleginfo - Art %d", i));
        s.push_back(Format("Beleginfo - Inhalt %d", i));
    }
    for (const char* name : {"KOST1 - Kostenstelle", "KOST2 - Kostenstelle", "Kost-Menge", "EU-Land u. UStID (Bestimmung)",
                             "EU-Steuersatz (Bestimmung)", "Abw. Versteuerungsart", "Sachverhalt L+L",
                             "Funktionsergänzung L+L", "BU 49 Hauptfunktionstyp", "BU 49 Hauptfunktionsnummer",
                             "BU 49 Funktionsergänzung"})
        s.emplace_back(name);
    for (int i = 1; i <= 20; ++i) {
        s.push_back(Format("Zusatzinformation - Art %d", i));
        s.push_back(Format("Zusatzinformation - Inhalt %d", i));
    }
    for (const char* name :
         {"Stück", "Gewicht", "Zahlweise", "Forderungsart", "Veranlagungsjahr", "Zugeordnete Fälligkeit", "Skontotyp",
          "Auftragsnummer", "Buchungstyp", "USt-Schlüssel (Anzahlungen)", "EU-Land (Anzahlungen)",
          "Sachverhalt L+L (Anzahlungen)", "EU-Steuersatz (Anzahlungen)", "Erlöskonto (Anzahlungen)", "Herkunft-Kz",
          "Buchungs GUID", "KOST-Datum", "SEPA-Mandatsreferenz", "Skontosperre", "Gesellschaftername",
          "Beteiligtennummer", "Identifikationsnummer", "Zeichnernummer", "Postensperre bis",
          "Bezeichnung SoBil-Sachverhalt", "Kennzeichen SoBil-Buchung", "Festschreibung", "Leistungsdatum",
          "Datum Zuord. Steuerperiode", "Fälligkeit", "Generalumkehr (GU)", "Steuersatz", "Land",
          "Abrechnungsreferenz", "BVV-Position", "EU-Land u. UStID (Ursprung)", "EU-Steuersatz (Ursprung)",
          "Abw. Skontokonto"})
        s.emplace_back(name);
    return s;
}

// Appends the 11 headings of bank connection n: five numbered fields, an unnumbered "Leerfeld",
// then five more. Each template carries %d, so n fills it, e.g. "IBAN-Nr. 3".
void bankverbindung(std::vector<std::string>& s, int n) {
    for (const char* name : {"Bankleitzahl %d", "Bankbezeichnung %d", "Bank-Kontonummer %d", "Länderkennzeichen %d",
                             "IBAN-Nr. %d"})
        s.push_back(Format(name, n));
    s.emplace_back("Leerfeld");
    for (const char* name : {"SWIFT-Code %d", "Abw. Kontoinhaber %d", "Kennz. Hauptbankverb. %d",
                             "Bankverb %d Gültig von", "Bankverb %d Gültig bis"})
        s.push_back(Format(name, n));
}

// Column headings of the debtor master file. stammsatzSchreiben addresses columns by index into
// this order (0 Konto, 1 company name, 6 Adressattyp, 15 Straße, 17 Postleitzahl, 18 Ort, 19 Land,
// 98 Kunden-/Lief.-Nr.), so inserting or moving a heading before index 98 shifts those positions.
std::vector<std::string> debitorenSpaltenAnlegen() {
    std::vector<std::string> s = {"Konto", "Name (Adressattyp Unternehmen)", "Unternehmensgegenstand",
                                  "Name (Adressattyp natürl. Person)", "Vorname (Adressattyp natürl. Person)",
                                  "Name (Adressattyp keine Angabe)", "Adressattyp", "Kurzbezeichnung", "EU-Land",
                                  "EU-UStID", "Anrede", "Titel/Akad. Grad", "Adelstitel", "Namensvorsatz",
                                  "Adressart", "Straße", "Postfach", "Postleitzahl", "Ort", "Land", "Versandzusatz",
                                  "Adresszusatz", "Abweichende Anrede", "Abw. Zustellbezeichnung 1",
                                  "Abw. Zustellbezeichnung 2", "Kennz. Korrespondenzadresse", "Adresse Gültig von",
                                  "Adresse Gültig bis"};
    // Each contact kind is followed by its remark column, e.g. "Fax" then "Bemerkung (Fax)".
    for (const char* art : {"Telefon", "Telefon GL", "E-Mail", "Internet", "Fax", "Sonstige"}) {
        s.emplace_back(art);
        s.push_back(Format("Bemerkung (%s)", art));
    }
    for (int n = 1; n <= 5; ++n)
        bankverbindung(s, n);
    for (const char* name :
         {"Leerfeld", "Briefanrede", "Grußformel", "Kunden-/Lief.-Nr.", "Steuernummer", "Sprache", "Ansprechpartner",
          "Vertreter", "Sachbearbeiter", "Diverse-Konto", "Ausgabeziel", "Währungssteuerung", "Kreditlimit (Debitor)",
          "Zahlungsbedingung", "Fälligkeit in Tagen (Debitor)", "Skonto in Prozent (Debitor)",
          "Kreditoren-Ziel 1 Tg.", "Kreditoren-Skonto 1 %", "Kreditoren-Ziel 2 Tg.", "Kreditoren-Skonto 2 %",
          "Kreditoren-Ziel 3 Brutto Tg.", "Kreditoren-Ziel 4 Tg.", "Kreditoren-Skonto 4 %", "Kreditoren-Ziel 5 Tg.",
          "Kreditoren-Skonto 5 %", "Mahnung", "Kontoauszug", "Mahntext 1", "Mahntext 2", "Mahntext 3",
          "Kontoauszugstext", "Mahnlimit Betrag", "Mahnlimit %", "Zinsberechnung", "Mahnzinssatz 1", "Mahnzinssatz 2",
          "Mahnzinssatz 3", "Lastschrift", "Leerfeld", "Mandantenbank", "Zahlungsträger"})
        s.emplace_back(name);
    for (int i = 1; i <= 15; ++i)
        s.push_back(Format("Indiv. Feld %d", i));
    for (const char* name : {"Abweichende Anrede", "Adressart", "Straße", "Postfach", "Postleitzahl", "Ort", "Land",
                             "Versandzusatz", "Adresszusatz", "Abw. Zustellbezeichnung 1", "Abw. Zustellbezeichnung 2",
                             "Adresse Gültig von", "Adresse Gültig bis"})
        s.push_back(Format("%s (Rechnungsadresse)", name));
    // Bank connections 6 to 10 come after the invoice address block, not with 1 to 5.
    for (int n = 6; n <= 10; ++n)
        bankverbindung(s, n);
    s.emplace_back("Nummer Fremdsystem");
    s.emplace_back("Insolvent");
    for (int i = 1; i <= 10; ++i)
        s.push_back(Format("SEPA-Mandatsreferenz %d", i));
    for (const char* name :
         {"Verknüpftes OPOS-Konto", "Mahnsperre bis", "Lastschriftsperre bis", "Zahlungssperre bis",
          "Gebührenberechnung", "Mahngebühr 1", "Mahngebühr 2", "Mahngebühr 3", "Pauschalenberechnung",
          "Verzugspauschale 1", "Verzugspauschale 2", "Verzugspauschale 3", "Alternativer Suchname", "Status",
          "Anschrift manuell geändert (Korrespondenzadresse)", "Anschrift individuell (Korrespondenzadresse)",
          "Anschrift manuell geändert (Rechnungsadresse)", "Anschrift individuell (Rechnungsadresse)",
          "Fristberechnung bei Debitor", "Mahnfrist 1", "Mahnfrist 2", "Mahnfrist 3", "Letzte Frist"})
        s.emplace_back(name);
    return s;
}

// Byte test: every byte is below 0x80. An empty view counts as ASCII.
bool nurAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A text field in Windows-1252: in double quotes, a quote inside doubled, no line breaks. The
// line is built in Windows-1252, so only a value with other than ASCII characters is converted.
void textFeld(std::string& zeile, std::string_view wert) {
    // Holds the converted text so that wert, a view, stays valid after it is pointed here.
    std::string umgewandelt;
    if (!nurAscii(wert)) {
        umgewandelt = Utf8ZuCp1252(wert);
        wert = umgewandelt;
    }
    zeile += '"';
    // Example: ab"c becomes "ab""c". A line break inside becomes a space, so a value can never end
    // the record line.
    for (const char c : wert) {
        if (c == '"')
            zeile += "\"\"";
        else if (c == '\r' || c == '\n' || c == '\t')
            zeile += ' ';
        else
            zeile += c;
    }
    zeile += '"';
}

// Trims only spaces, not tabs: "  12 " gives "12", and a value of only spaces gives "".
std::string ohneRaender(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(a, e - a + 1));
}

// ASCII digits only. An empty text is not a number, so an empty account fails every check that
// uses this.
bool nurZiffern(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The characters DATEV takes in "Belegfeld 1".
bool belegZeichen(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::strchr("$&%*+-/", c) != nullptr;
}

// Cuts a text to n characters of Windows-1252 (the length DATEV counts); true when it was cut.
bool kuerzen(std::string& text, std::size_t n) {
    // Pure ASCII is one byte per character, so the byte length is the character count and cutting
    // needs no conversion.
    if (nurAscii(text)) {
        if (text.size() <= n)
            return false;
        text.resize(n);
        return true;
    }
    // Windows-1252 has one byte per character, so cutting the converted text at n bytes cuts at n
    // characters, and converting back keeps the text in UTF-8. Example: "Müller" is 7 bytes of
    // UTF-8 but 6 here, so n = 6 leaves it whole and n = 5 gives "Mülle".
    const std::string cp = Utf8ZuCp1252(text);
    if (cp.size() <= n)
        return false;
    text = Cp1252ZuUtf8(std::string_view(cp).substr(0, n));
    return true;
}

} // namespace

// Built on first use and kept for the program's run. C++ runs the first initialisation of a
// function-local static only once, even with several threads.
const std::vector<std::string>& BuchungsstapelSpalten() {
    static const std::vector<std::string> spalten = buchungsstapelSpaltenAnlegen();
    return spalten;
}

const std::vector<std::string>& DebitorenSpalten() {
    static const std::vector<std::string> spalten = debitorenSpaltenAnlegen();
    return spalten;
}

// Formats whole cents with a decimal comma and no thousands separator: 12345 gives "123,45", 5
// gives "0,05", -12345 gives "-123,45".
std::string DatevBetrag(long long cent) {
    const bool negativ = cent < 0;
    // Negating in unsigned arithmetic also yields the magnitude of the smallest long long, whose
    // signed negation would overflow.
    const unsigned long long betrag = negativ ? 0ULL - static_cast<unsigned long long>(cent)
                                               : static_cast<unsigned long long>(cent);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%llu,%02llu", negativ ? "-" : "", betrag / 100, betrag % 100);
    return buf;
}

ExtfSchreiber::ExtfSchreiber(ExtfVorgaben vorgaben) : vorgaben_(std::move(vorgaben)) {
    puffer_.reserve(1024);
}

// A writer destroyed while a part is open, or before Close has renamed its parts, deletes the
// ".teil" files, so an abandoned export leaves none behind.
ExtfSchreiber::~ExtfSchreiber() {
    if (datei_ || !offen_.empty())
        Verwerfen();
}

// Keeps the message for the caller and returns the code unchanged, so each failure is a single
// return fehler(...).
int ExtfSchreiber::fehler(int code, const std::string& text) {
    letzterFehler_ = text;
    return code;
}

// Adds one entry to the list read back by GetFirstError/GetNextError. korrigiert tells whether the
// value was changed and written (korrigiertZu then holds the new value) or left as it was.
void ExtfSchreiber::eintragen(int kategorie, bool korrigiert, std::string feldname, std::string beschreibung,
                              std::string inhalt, std::string korrigiertZu) {
    DatevFehler f;
    // Entries are numbered from 1 in the order they arise. Open empties the list and so restarts
    // the numbering.
    f.nummer = static_cast<int>(fehlerliste_.size()) + 1;
    // saetze_ counts the data lines already written, so the entry names the line the current
    // record would become: with 10 lines written, an error in the next booking names record 11.
    f.satznummer = static_cast<int>(saetze_ + 1);
    f.kategorie = kategorie;
    f.korrigiert = korrigiert;
    f.feldname = std::move(feldname);
    f.beschreibung = std::move(beschreibung);
    f.feldinhalt = std::move(inhalt);
    f.inhaltKorrigiert = std::move(korrigiertZu);
    fehlerliste_.push_back(std::move(f));
}

// Starts a run: the format name selects bookings or debtors, and an unknown name returns before
// anything is reset. On success the error list, counters, part number and finished files start
// from zero. Adviser, client, period and account length are not touched here; the header and
// version records set them.
int ExtfSchreiber::Open(const std::string& ordner, const std::string& format) {
    if (format == "Datev-FBOP-BW-KNE")
        format_ = Art::buchungen;
    else if (format == "Datev-OPOS-ST-KNE")
        format_ = Art::debitoren;
    else
        return fehler(DATEV_UNBEKANNT, "Unbekanntes Format: " + format);
    std::error_code ec;
    // A missing or empty folder closes the run again, so the record calls that follow fail with
    // DATEV_KEIN_SATZ instead of writing.
    if (ordner.empty() || !fs::is_directory(ordner, ec)) {
        format_ = Art::keins;
        return fehler(DATEV_DATEI, "Der Ordner \"" + ordner + "\" existiert nicht.");
    }
    ordner_ = ordner;
    fehlerliste_.clear();
    naechsterFehler_ = 0;
    saetze_ = 0;
    kontrollsumme_ = 0;
    teil_ = 0;
    fertig_.clear();
    return DATEV_OK;
}

// Chooses the kind of the next record and empties all field values. Header, version and end
// records are accepted in both formats; booking and sum records only in a bookings run; master
// records only in a debtor run.
int ExtfSchreiber::CreateTempSet(const std::string& satzart) {
    if (format_ == Art::keins)
        return fehler(DATEV_KEIN_SATZ, "Der Export ist nicht geöffnet.");
    felderLeeren();
    if (satzart == "Datev-FBOP-Vollvorlauf-KNE" || satzart == "Datev-OPOS-Kurzvorlauf-KNE")
        satz_ = Satz::vorlauf;
    else if (satzart == "Datev-FBOP-Versionssatz" || satzart == "Datev-OPOS-Versionssatz")
        satz_ = Satz::version;
    else if (satzart == "Datev-FBOP-Buchungssatz-KNE" && format_ == Art::buchungen)
        satz_ = Satz::buchung;
    else if (satzart == "Datev-FIBU-KNE-Gruppensumme" && format_ == Art::buchungen)
        satz_ = Satz::summe;
    else if (satzart == "Datev-Stammsatz-KNE" && format_ == Art::debitoren)
        satz_ = Satz::stammsatz;
    else if (satzart == "Datev-Mandantenende")
        satz_ = Satz::ende;
    else {
        // With no kind chosen, SetField and WriteTempSet refuse until a valid CreateTempSet
        // follows.
        satz_ = Satz::keiner;
        return fehler(DATEV_UNBEKANNT, "Unbekannte Satzart: " + satzart);
    }
    return DATEV_OK;
}

// Keeps the names in felder_, so the list only grows by names never seen before. Only the values
// and the gesetzt flags are reset.
void ExtfSchreiber::felderLeeren() {
    for (auto& f : felder_) {
        f.wert.clear();
        f.gesetzt = false;
    }
}

// Linear lookup by name. A name never set returns a shared static string that is emptied on every
// such call, so a missing field reads as "". That reference stays valid only until the next lookup
// of a missing name, and writing to it changes no field.
std::string& ExtfSchreiber::feld(std::string_view name) {
    for (auto& f : felder_)
        if (f.name == name)
            return f.wert;
    static std::string leer;
    leer.clear();
    return leer;
}

// Tells a field set to an empty value apart from one not set in this record, which the value alone
// cannot do. buchungSchreiben uses this for the currency.
bool ExtfSchreiber::feldGesetzt(std::string_view name) const {
    for (const auto& f : felder_)
        if (f.name == name)
            return f.gesetzt;
    return false;
}

// Fields are free-form: the first SetField of a name adds it and later calls overwrite it. A
// record kind must have been chosen, but the name is not checked against that kind.
int ExtfSchreiber::SetField(const std::string& name, const std::string& wert) {
    if (satz_ == Satz::keiner)
        return fehler(DATEV_KEIN_SATZ, "Keine Satzart angelegt.");
    for (auto& f : felder_) {
        if (f.name == name) {
            f.wert = wert;
            f.gesetzt = true;
            return DATEV_OK;
        }
    }
    felder_.push_back({name, wert, true});
    return DATEV_OK;
}

// Empties the values for another record of the same kind; the kind stays chosen.
int ExtfSchreiber::ResetTempSet() {
    felderLeeren();
    return DATEV_OK;
}

// Builds the first line of each part. The fixed numbers after "EXTF" differ between the bookings
// and debtor formats. The bookings form adds the period, a batch name, the lock flag and the
// currency.
std::string ExtfSchreiber::kopfzeile() const {
    std::string z;
    const bool buchungen = format_ == Art::buchungen;
    char zeit[32] = "";
    // The creation time comes from the writer's settings, so all parts of one run carry the same
    // timestamp. localtime_r gives local time, and "000" fills the milliseconds.
    std::time_t t = vorgaben_.erzeugt;
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(zeit, sizeof zeit, "%Y%m%d%H%M%S000", &tm);
    // The fiscal year begins on 1 January of the year in datumVon_ (yyyymmdd). Without a period,
    // as in the debtor export, the year of the creation time is used.
    const std::string jahr = datumVon_.size() == 8 ? datumVon_.substr(0, 4) : Format("%04d", tm.tm_year + 1900);
    std::string benutzer = vorgaben_.benutzer;
    // The user name is cut to 25 characters and then written as a quoted text field.
    kuerzen(benutzer, 25);
    z += "\"EXTF\";700;";
    z += buchungen ? "21;\"Buchungsstapel\";13;" : "16;\"Debitoren/Kreditoren\";5;";
    z += zeit;
    z += ";;\"RE\";";
    textFeld(z, benutzer);
    // Adviser and client go in unquoted and trimmed, as the header record gave them. kontenlaenge_
    // is the account length from the version record.
    z += ";\"\";" + Utf8ZuCp1252(berater_) + ";" + Utf8ZuCp1252(mandant_) + ";" + jahr + "0101;" + kontenlaenge_ + ";";
    if (buchungen) {
        z += datumVon_ + ";" + datumBis_ + ";\"Lumora Office Buchungen\";\"\";1;0;";
        z += vorgaben_.festschreibung ? "1" : "0";
        z += ";\"EUR\";;\"\";;;";
    } else {
        z += ";;\"\";\"\";;;;\"\";;\"\";;;";
    }
    // Any setting other than "SKR04" gives "03".
    z += vorgaben_.skr == "SKR04" ? "\"04\"" : "\"03\"";
    z += ";;;\"\";\"\"";
    return z;
}

// Opens the next part. The file name is built from the period for bookings and is fixed for
// debtors; the first part keeps the plain name, and later parts get _2, _3 and so on.
int ExtfSchreiber::dateiBeginnen() {
    ++teil_;
    std::string name = format_ == Art::buchungen ? "EXTF_Buchungsstapel_" + datumVon_ + "_" + datumBis_
                                                    : std::string("EXTF_Debitoren");
    if (teil_ > 1)
        name += Format("_%d", teil_);
    ziel_ = (fs::path(ordner_) / (name + ".csv")).string();
    // Lines go to name.csv.teil, and only Close renames them to name.csv, so an incomplete file
    // never carries the final name.
    temp_ = ziel_ + ".teil";
    datei_ = std::fopen(temp_.c_str(), "wb");
    if (!datei_)
        return fehler(DATEV_DATEI, Format("Die Datei \"%s\" konnte nicht erstellt werden: %s", temp_.c_str(),
                                          std::strerror(errno)));
    // Listed as soon as the file exists, so Verwerfen deletes it even if writing the header fails.
    offen_.push_back(temp_);
    inDatei_ = 0;
    std::string kopf = kopfzeile();
    kopf += "\r\n";
    // Each part begins with the header line and the column headings, so every part can be read on
    // its own.
    const auto& spalten = format_ == Art::buchungen ? BuchungsstapelSpalten() : DebitorenSpalten();
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        if (i)
            kopf += ';';
        kopf += Utf8ZuCp1252(spalten[i]);
    }
    kopf += "\r\n";
    if (std::fwrite(kopf.data(), 1, kopf.size(), datei_) != kopf.size())
        return fehler(DATEV_DATEI, "Die Datei konnte nicht geschrieben werden: " + temp_);
    return DATEV_OK;
}

int ExtfSchreiber::dateiAbschliessen() {
    if (!datei_)
        return DATEV_OK;
    // fflush pushes the buffered lines out before the error flag is read, so a failure in the last
    // buffered writes is caught before the file is closed.
    const bool ok = std::fflush(datei_) == 0 && !std::ferror(datei_);
    std::fclose(datei_);
    datei_ = nullptr;
    if (!ok)
        return fehler(DATEV_DATEI, "Die Datei konnte nicht geschrieben werden: " + temp_);
    // Only a part closed without error is queued for renaming. A failed one stays in offen_ for
    // Verwerfen.
    fertig_.push_back(ziel_);
    return DATEV_OK;
}

// The line is built in Windows-1252 already (text fields converted as they are appended).
int ExtfSchreiber::zeileSchreiben(const std::string& zeile) {
    // Only booking files are split: when the current part holds MAX_BUCHUNGEN_JE_DATEI lines, it
    // is closed and the next one is opened with its own header. Debtor files stay one file.
    if (format_ == Art::buchungen && datei_ && inDatei_ >= MAX_BUCHUNGEN_JE_DATEI) {
        if (const int rc = dateiAbschliessen(); rc != DATEV_OK)
            return rc;
    }
    // The first line of a run opens the file, which is why the header and version records must be
    // written before it.
    if (!datei_) {
        if (const int rc = dateiBeginnen(); rc != DATEV_OK)
            return rc;
    }
    if (std::fwrite(zeile.data(), 1, zeile.size(), datei_) != zeile.size() || std::fwrite("\r\n", 1, 2, datei_) != 2)
        return fehler(DATEV_DATEI, "Die Datei konnte nicht geschrieben werden: " + temp_);
    // inDatei_ counts the lines of the current part for the split. saetze_ counts all data lines
    // of the run and gives error entries their record number.
    ++inDatei_;
    ++saetze_;
    return DATEV_OK;
}

// Checks a booking record and writes it as one line. An invalid amount, account, key, date or
// document number adds an entry and returns DATEV_FELD without writing. A date outside the period
// or an over-long text is still written and only listed.
int ExtfSchreiber::buchungSchreiben() {
    const std::string umsatz = ohneRaender(feld("Umsatz"));
    long long cent = 0;
    // Umsatz is signed whole cents, and the whole trimmed text must parse, so "12,50" or "1 2" is
    // refused. Zero is refused, and the amount is limited to 12 digits of cents.
    const auto [ende, ec] = std::from_chars(umsatz.data(), umsatz.data() + umsatz.size(), cent);
    if (umsatz.empty() || ec != std::errc() || ende != umsatz.data() + umsatz.size() || cent == 0 ||
        cent > 999999999999LL || cent < -999999999999LL) {
        eintragen(2, false, "Umsatz", "Der Umsatz fehlt, ist 0 oder keine Zahl; die Buchung wurde nicht geschrieben.",
                  umsatz);
        return fehler(DATEV_FELD, "Umsatz ungültig");
    }
    const std::string konto = ohneRaender(feld("Konto"));
    const std::string gegenkonto = ohneRaender(feld("Gegenkonto"));
    // Both accounts must be 1 to 9 ASCII digits after trimming; the first failing one stops the
    // record.
    for (const auto& [name, wert] : {std::pair<const char*, const std::string&>{"Konto", konto},
                                     std::pair<const char*, const std::string&>{"Gegenkonto", gegenkonto}}) {
        if (!nurZiffern(wert) || wert.size() > 9) {
            eintragen(2, false, name,
                      "Das Konto muss aus 1 bis 9 Ziffern bestehen; die Buchung wurde nicht geschrieben.", wert);
            return fehler(DATEV_FELD, std::string(name) + " ungültig");
        }
    }
    const std::string bu = ohneRaender(feld("BU-Schluessel"));
    // The key may be empty; otherwise it must be 1 to 4 digits.
    if (!bu.empty() && (!nurZiffern(bu) || bu.size() > 4)) {
        eintragen(2, false, "BU-Schluessel", "Der BU-Schlüssel hat mehr als 4 Ziffern; die Buchung wurde nicht geschrieben.",
                  bu);
        return fehler(DATEV_FELD, "BU-Schlüssel ungültig");
    }
    const std::string datum = ohneRaender(feld("Datum"));
    // Datum is TTMM. A text that is not exactly four digits gives day and month 0 and fails. Day
    // and month are checked only against 1..31 and 1..12.
    const int tag = datum.size() == 4 && nurZiffern(datum) ? AtoI(datum.substr(0, 2)) : 0;
    const int monat = datum.size() == 4 && nurZiffern(datum) ? AtoI(datum.substr(2, 2)) : 0;
    if (tag < 1 || tag > 31 || monat < 1 || monat > 12) {
        eintragen(2, false, "Datum", "Das Belegdatum (TTMM) ist ungültig; die Buchung wurde nicht geschrieben.", datum);
        return fehler(DATEV_FELD, "Datum ungültig");
    }
    // DATEV takes the year from the header and refuses a date outside the batch's period; the
    // record is written (it belongs to the bookings) and listed, so the adviser sees why.
    if (datumVon_.size() == 8 && datumBis_.size() == 8) {
        // TTMM is turned into MMTT so that, as fixed-width digit strings, it compares in calendar
        // order with the month-day part of datumVon_ and datumBis_. The year is not compared.
        const std::string mmtt = datum.substr(2, 2) + datum.substr(0, 2);
        if (mmtt < datumVon_.substr(4) || mmtt > datumBis_.substr(4))
            eintragen(2, false, "Datum", "Das Belegdatum liegt außerhalb des Zeitraums des Stapels.", datum);
    }
    // The document number is not trimmed, so a space is outside belegZeichen and refuses the
    // record. An empty number passes.
    const std::string& beleg = feld("Belegfeld1");
    if (beleg.size() > 36 || !std::all_of(beleg.begin(), beleg.end(), belegZeichen)) {
        eintragen(2, false, "Belegfeld1",
                  "Die Belegnummer ist länger als 36 Zeichen oder enthält andere Zeichen als Buchstaben, Ziffern und "
                  "$ & % * + - /; die Buchung wurde nicht geschrieben.",
                  beleg);
        return fehler(DATEV_FELD, "Belegfeld1 ungültig");
    }
    // Tabs and line breaks become spaces before the length check, so the listed original and the
    // cut value match what the file holds.
    std::string text = feld("Text");
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    const std::string vorher = text;
    if (kuerzen(text, 60))
        eintragen(2, true, "Text", "Der Buchungstext ist länger als 60 Zeichen und wurde gekürzt.", vorher, text);
    // Without a Waehrungskennung field in this record the currency is EUR. A field set to empty
    // writes an empty currency.
    std::string wkz = feldGesetzt("Waehrungskennung") ? ohneRaender(feld("Waehrungskennung")) : "EUR";

    // The line is built in a reused member buffer, which keeps its capacity between records.
    std::string& z = puffer_;
    z.clear();
    // The amount is written without a sign, and the sign goes into the debit/credit mark: -12345
    // cents becomes 123,45 with "H", and 12345 becomes 123,45 with "S".
    z += DatevBetrag(cent < 0 ? -cent : cent);
    z += cent < 0 ? ";\"H\";" : ";\"S\";";
    textFeld(z, wkz);
    z += ";;;;";
    z += konto;
    z += ';';
    z += gegenkonto;
    z += ';';
    textFeld(z, bu);
    z += ';';
    z += datum;
    z += ';';
    textFeld(z, beleg);
    z += ";\"\";;";
    textFeld(z, text);
    // The 14 filled columns are followed by 125 - 14 = 111 semicolons, so each line has as many
    // fields as the heading line.
    z.append(BuchungsstapelSpalten().size() - 14, ';');
    return zeileSchreiben(z);
}

// Writes the debtor gathered from the Kennziffer records; with none pending it does nothing.
int ExtfSchreiber::stammsatzSchreiben() {
    if (!debitorOffen_)
        return DATEV_OK;
    // Cleared first, so a debtor refused below is dropped and not offered again by the next 101,
    // the end record or Close.
    debitorOffen_ = false;
    std::vector<std::string>& d = debitor_;
    const std::string konto = ohneRaender(d[0]);
    if (!nurZiffern(konto) || konto.size() > 9) {
        eintragen(3, false, "Konto", "Die Kundennummer ist kein Konto aus 1 bis 9 Ziffern; der Debitor wurde nicht geschrieben.",
                  konto);
        return fehler(DATEV_FELD, "Konto ungültig");
    }
    // An account whose length is not the account length plus one is listed, but the debtor is
    // still written. With length 4, "12345" passes and "1234" is listed.
    if (konto.size() != static_cast<std::size_t>(AtoI(kontenlaenge_) + 1))
        eintragen(3, false, "Konto",
                  Format("Das Debitorenkonto sollte %d Stellen haben (Sachkontenlänge + 1).", AtoI(kontenlaenge_) + 1),
                  konto);
    struct Laenge {
        std::size_t spalte, max;
        const char* name;
    };
    // Columns are cut to the lengths given here, and each cut is listed as corrected with the old
    // and new value.
    for (const Laenge& l : {Laenge{1, 50, "Firma"}, Laenge{15, 36, "Strasse"}, Laenge{17, 10, "PLZ"},
                            Laenge{18, 30, "Ort"}, Laenge{98, 15, "Kunden-/Lief.-Nr."}}) {
        const std::string vorher = d[l.spalte];
        if (kuerzen(d[l.spalte], l.max))
            eintragen(3, true, l.name, Format("Der Inhalt ist länger als %zu Zeichen und wurde gekürzt.", l.max), vorher,
                      d[l.spalte]);
    }
    std::string& z = puffer_;
    z.clear();
    const auto& spalten = DebitorenSpalten();
    // Only columns 0, 1, 6, 15, 17, 18, 19 and 98 get content; the rest stay empty between their
    // semicolons. The account goes in unquoted and the others as quoted text, so Land, which no
    // Kennziffer sets, still appears as "".
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        if (i)
            z += ';';
        if (i == 0)
            z += konto;
        else if (i == 1 || i == 6 || i == 15 || i == 17 || i == 18 || i == 19 || i == 98)
            textFeld(z, d[i]);
    }
    return zeileSchreiben(z);
}

// Acts on the record assembled since CreateTempSet. Only booking and master records produce lines;
// the others store values for the header or the run.
int ExtfSchreiber::WriteTempSet() {
    switch (satz_) {
    case Satz::keiner:
        return fehler(DATEV_KEIN_SATZ, "Keine Satzart angelegt.");
    case Satz::vorlauf: {
        berater_ = ohneRaender(feld("Berater"));
        mandant_ = ohneRaender(feld("Mandant"));
        // The ranges are checked and listed, but the numbers are kept and the run goes on.
        const long long b = AtoLL(berater_), m = AtoLL(mandant_);
        if (!nurZiffern(berater_) || b < 1001 || b > 9999999)
            eintragen(1, false, "Berater", "Die Beraternummer muss zwischen 1001 und 9999999 liegen.", berater_);
        if (!nurZiffern(mandant_) || m < 1 || m > 99999)
            eintragen(1, false, "Mandant", "Die Mandantennummer muss zwischen 1 und 99999 liegen.", mandant_);
        if (format_ == Art::buchungen) {
            // In a bookings run both dates are required as TTMMJJ and stored as yyyymmdd, with the
            // century fixed at 20. The first invalid one stops the record, and Datum-von may
            // already have been stored by then.
            for (auto [name, ziel] : {std::pair<const char*, std::string*>{"Datum-von", &datumVon_},
                                      std::pair<const char*, std::string*>{"Datum-bis", &datumBis_}}) {
                const std::string d = ohneRaender(feld(name));
                if (d.size() != 6 || !nurZiffern(d)) {
                    eintragen(1, false, name, "Das Datum (TTMMJJ) ist ungültig.", d);
                    return fehler(DATEV_FELD, std::string(name) + " ungültig");
                }
                *ziel = "20" + d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2);
            }
        }
        return DATEV_OK;
    }
    case Satz::version: {
        // "1,<length>,<length>,SELF"
        const std::string& v = feld("Versionskennzeichen");
        // The length is the text between the first and second comma. With fewer than two commas it
        // counts as 0 and is refused. Example: "1,4,4,SELF" gives 4.
        const auto k1 = v.find(',');
        const auto k2 = k1 == std::string::npos ? k1 : v.find(',', k1 + 1);
        const int laenge = k2 == std::string::npos ? 0 : AtoI(v.substr(k1 + 1, k2 - k1 - 1));
        if (laenge < 4 || laenge > 8) {
            eintragen(1, false, "Versionskennzeichen", "Die Sachkontenlänge muss zwischen 4 und 8 liegen.", v);
            return fehler(DATEV_FELD, "Sachkontenlänge ungültig");
        }
        kontenlaenge_ = std::to_string(laenge);
        return DATEV_OK;
    }
    case Satz::buchung:
        return buchungSchreiben();
    case Satz::summe:
        // The sum is only stored; it is not compared with the written amounts here.
        kontrollsumme_ = AtoLL(feld("Summe"));
        return DATEV_OK;
    case Satz::stammsatz: {
        const int kennziffer = AtoI(feld("Kennziffer"));
        const std::string& wert = feld("Wert");
        // Kennziffer 101 starts a new debtor, and the pending one is written first. A refused
        // field in that debtor does not stop the new one, which starts with all columns empty and
        // Adressattyp "2".
        if (kennziffer == 101) {
            if (const int rc = stammsatzSchreiben(); rc != DATEV_OK && rc != DATEV_FELD)
                return rc;
            debitor_.assign(DebitorenSpalten().size(), std::string());
            debitor_[6] = "2";
            debitorOffen_ = true;
            return DATEV_OK;
        }
        if (!debitorOffen_)
            return fehler(DATEV_KEIN_SATZ, "Stammsatz ohne Kennziffer 101.");
        switch (kennziffer) {
        case 102:
            // The customer number fills both the account and the Kunden-/Lief.-Nr. column.
            debitor_[0] = wert;
            debitor_[98] = wert;
            break;
        case 103: debitor_[1] = wert; break;
        case 108: debitor_[15] = wert; break;
        case 106: debitor_[17] = wert; break;
        case 107: debitor_[18] = wert; break;
        default:
            return fehler(DATEV_UNBEKANNT, Format("Unbekannte Kennziffer %d", kennziffer));
        }
        return DATEV_OK;
    }
    case Satz::ende:
        // The end record writes the last pending debtor; in a bookings run it does nothing.
        if (format_ == Art::debitoren)
            return stammsatzSchreiben();
        return DATEV_OK;
    }
    return DATEV_OK;
}

// Finishes the run: writes a pending debtor, closes the current part and renames every finished
// part from .teil to its final name. A DATEV_FELD from the last debtor does not stop the files
// being kept; any other failure discards them.
int ExtfSchreiber::Close() {
    int rc = DATEV_OK;
    if (format_ == Art::debitoren && debitorOffen_)
        rc = stammsatzSchreiben();
    // When no line was written at all, a file with only the two heading lines is still created, so
    // an empty export yields a file.
    if (format_ != Art::keins && !datei_ && teil_ == 0 && rc == DATEV_OK)
        rc = dateiBeginnen();
    // rc2 replaces rc when rc is OK or only DATEV_FELD, so a field error from the last debtor
    // gives way to the result of closing.
    if (const int rc2 = dateiAbschliessen(); rc == DATEV_OK || rc == DATEV_FELD)
        rc = rc2;
    if (rc != DATEV_OK && rc != DATEV_FELD) {
        Verwerfen();
        return rc;
    }
    // Every part is complete: put them under their names.
    for (std::size_t i = 0; i < fertig_.size(); ++i) {
        std::error_code ec;
        // The renames start only after every part closed without error. A failed rename calls
        // Verwerfen and returns DATEV_DATEI.
        fs::rename(fertig_[i] + ".teil", fertig_[i], ec);
        if (ec) {
            Verwerfen();
            return fehler(DATEV_DATEI, "Die Datei \"" + fertig_[i] + "\" konnte nicht angelegt werden: " + ec.message());
        }
    }
    // The parts now carry their final names, so they are dropped from offen_ and the destructor
    // deletes nothing. The run is closed and needs Open again.
    offen_.clear();
    format_ = Art::keins;
    satz_ = Satz::keiner;
    return DATEV_OK;
}

// Abandons the run: closes an open part, deletes every ".teil" file listed in offen_ and closes
// the run. The error list stays readable.
void ExtfSchreiber::Verwerfen() {
    if (datei_) {
        std::fclose(datei_);
        datei_ = nullptr;
    }
    for (const auto& pfad : offen_) {
        std::error_code ec;
        fs::remove(pfad, ec);
    }
    offen_.clear();
    fertig_.clear();
    format_ = Art::keins;
    satz_ = Satz::keiner;
}

// Restarts reading the error list at the first entry.
bool ExtfSchreiber::GetFirstError(DatevFehler& f) {
    naechsterFehler_ = 0;
    return GetNextError(f);
}

// Returns a copy of each entry in order, and false once all are read. Entries added later are
// returned by further calls.
bool ExtfSchreiber::GetNextError(DatevFehler& f) {
    if (naechsterFehler_ >= fehlerliste_.size())
        return false;
    f = fehlerliste_[naechsterFehler_++];
    return true;
}

} // namespace lumora
