/*
 * Keeps the remembered searches of all families in the global finden, converts them to and from
 * the fixed byte record of the search file, and runs each family's search against the database. A
 * dialog first calls SucheOeffnen to fill its inputs from finden (or from the per-session store
 * for vouchers), then SucheAusfuehren, which clamps the inputs, stores and saves them, and hands
 * them to familieFinden. familieFinden maps field labels to checked column names, builds the WHERE
 * condition with SuchBedingung, runs the family's select and fills the list. SucheGeheZu then
 * reads the record and customer keys back from the selected row.
 */
#include "search/finden.h"

#include "data/datenbank.h"
#include "base/kodierung.h"
#include "base/listgrid.h"
#include "base/textformen.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <iterator>

namespace lumora {

// Starts with the defaults so a search works even before InitSuchfelder or FindenLaden has read
// the file.
FINDEN finden = FindenVorgaben();

namespace {

using F = FINDEN;

// The offsets are the file format of existing installations; a test holds each one.
const FindenFeld kFelder[] = {
    {"Kd_Begriff1", 0, 128, &F::Kd_Begriff1},
    {"Kd_Begriff2", 128, 128, &F::Kd_Begriff2},
    {"Kd_Feld1", 256, 4, &F::Kd_Feld1},
    {"Kd_Feld2", 260, 4, &F::Kd_Feld2},
    {"Kd_Verk", 264, 4, &F::Kd_Verk},
    {"Fz_Begriff1", 268, 128, &F::Fz_Begriff1},
    {"Fz_Begriff2", 396, 128, &F::Fz_Begriff2},
    {"Fz_Feld1", 524, 4, &F::Fz_Feld1},
    {"Fz_Feld2", 528, 4, &F::Fz_Feld2},
    {"Fz_Verk", 532, 4, &F::Fz_Verk},
    {"Wa_Begriff1", 536, 128, &F::Wa_Begriff1},
    {"Wa_Begriff2", 664, 128, &F::Wa_Begriff2},
    {"Wa_Feld1", 792, 4, &F::Wa_Feld1},
    {"Wa_Feld2", 796, 4, &F::Wa_Feld2},
    {"Wa_Verk", 800, 4, &F::Wa_Verk},
    {"Re_Begriff1", 804, 128, &F::Re_Begriff1},
    {"Re_Begriff2", 932, 128, &F::Re_Begriff2},
    {"Re_Feld1", 1060, 4, &F::Re_Feld1},
    {"Re_Feld2", 1064, 4, &F::Re_Feld2},
    {"Re_Verk", 1068, 4, &F::Re_Verk},
    {"Ma_Begriff1", 1072, 128, &F::Ma_Begriff1},
    {"Ma_Begriff2", 1200, 128, &F::Ma_Begriff2},
    {"Ma_Feld1", 1328, 4, &F::Ma_Feld1},
    {"Ma_Feld2", 1332, 4, &F::Ma_Feld2},
    {"Ma_Verk", 1336, 4, &F::Ma_Verk},
    {"Br_Begriff1", 1340, 128, &F::Br_Begriff1},
    {"Br_Begriff2", 1468, 128, &F::Br_Begriff2},
    {"Br_Feld1", 1596, 4, &F::Br_Feld1},
    {"Br_Feld2", 1600, 4, &F::Br_Feld2},
    {"Br_Verk", 1604, 4, &F::Br_Verk},
    {"Ar_Begriff1", 1608, 128, &F::Ar_Begriff1},
    {"Ar_Begriff2", 1736, 128, &F::Ar_Begriff2},
    {"Ar_Feld1", 1864, 4, &F::Ar_Feld1},
    {"Ar_Feld2", 1868, 4, &F::Ar_Feld2},
    {"Ar_Verk", 1872, 4, &F::Ar_Verk},
    {"Kb_Begriff1", 1876, 128, &F::Kb_Begriff1},
    {"Kb_Begriff2", 2004, 128, &F::Kb_Begriff2},
    {"Kb_Feld1", 2132, 4, &F::Kb_Feld1},
    {"Kb_Feld2", 2136, 4, &F::Kb_Feld2},
    {"Kb_Verk", 2140, 4, &F::Kb_Verk},
    {"Be_Begriff1", 2144, 128, &F::Be_Begriff1},
    {"Be_Begriff2", 2272, 128, &F::Be_Begriff2},
    {"Be_Feld1", 2400, 4, &F::Be_Feld1},
    {"Be_Feld2", 2404, 4, &F::Be_Feld2},
    {"Be_Verk", 2408, 4, &F::Be_Verk},
    {"Gruppe", 2412, 512, &F::Gruppe},
    {"Art", 2924, 512, &F::Art},
    {"Ar_AW_Begriff1", 3436, 128, &F::Ar_AW_Begriff1},
    {"Ar_AW_Feld1", 3564, 4, &F::Ar_AW_Feld1},
};

// Writes wert as 32-bit little-endian at offset; the caller must leave offset + 4 within bytes.
// Going through uint32_t keeps negatives well defined: -1 becomes FF FF FF FF.
void intSchreiben(std::string& bytes, std::size_t offset, int wert) {
    const auto u = static_cast<std::uint32_t>(wert);
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Reverses intSchreiben: the bytes are taken as unsigned so a high byte does not sign-extend, and
// the final cast turns FF FF FF FF back into -1.
int intLesen(std::string_view bytes, std::size_t offset) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(
                 static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]))
             << (8 * i);
    return static_cast<int>(u);
}

// These lists are what the drop-downs show and what SuchSpalte accepts; the saved Feld indices
// point into them, so reordering or inserting entries changes which field a stored index selects.
const std::vector<std::string> kKundeFelder = {
    "Art", "Nummer", "Gruppe",  "Suchbegriff", "Betreuer", "Firma/Name", "Zusatz/Vorname", "Strasse",
    "PLZ", "Ort",    "Telefon", "E_Mail",      "K_Name",   "K_Vorname",  "K_Funktion",     "Bemerkung"};
const std::vector<std::string> kRechnungFelder = {"Art",         "Nummer",      "Datum", "Zahlungsweise",
                                                  "Bezeichnung", "Mitarbeiter", "Netto", "Brutto"};
const std::vector<std::string> kArtikelFelder = {"Nummer",  "Bezeichnung", "Gruppe",     "EANNr",
                                                 "Art",     "Info",        "Hersteller", "Lieferant",
                                                 "LagerNr", "Lager_Ort",   "BestellNr"};
const std::vector<std::string> kBuchungFelder = {"Buchungsart",  "Belegnummer", "Buchungstext", "Datum",
                                                 "Betragbrutto", "Konto",       "Gegenkonto"};
const std::vector<std::string> kMahnungFelder = {"Nummer",   "Datum",   "Mahnstufe", "Mitarbeiter", "Betreff",
                                                 "R_Nummer", "R_Datum", "R_Betrag",  "Text",        "Kunde"};
const std::vector<std::string> kGutscheinFelder = {"Nummer",     "Datum",     "Wert",
                                                   "Gueltigbis", "Bemerkung", "Text"};
const std::vector<std::string> kBehandlungFelder = {"Kürzel", "Bezeichnung", "Dauer"};

// The descriptions are function-local statics, built once on first call; artikelAW can therefore
// copy artikel's titles and widths because artikel is constructed before it.
const SuchFamilieDaten& daten(SuchFamilie familie) {
    static const SuchFamilieDaten kunde{"Kundensuche",
                                        kKundeFelder,
                                        {"ID_K", "ID_K", "Nummer", "Name1 / Name2", "Ort"},
                                        {0, 0, 90, 280, 160},
                                        -1,
                                        2,
                                        &F::Kd_Begriff1,
                                        &F::Kd_Begriff2,
                                        &F::Kd_Feld1,
                                        &F::Kd_Feld2,
                                        &F::Kd_Verk};
    static const SuchFamilieDaten rechnung{"Rechnungssuche",
                                           kRechnungFelder,
                                           {"ID_R", "ID_R", "Art", "Nummer", "Datum", "ID_K"},
                                           {0, 0, 160, 120, 100, 0},
                                           5,
                                           2,
                                           &F::Re_Begriff1,
                                           &F::Re_Begriff2,
                                           &F::Re_Feld1,
                                           &F::Re_Feld2,
                                           &F::Re_Verk};
    static const SuchFamilieDaten artikel{
        "Artikelsuche",
        kArtikelFelder,
        {"ID_A", "ID_A", "Artikelnummer", "Bezeichnung", "Bestand", "VK1", "Info", "Hersteller"},
        {0, 0, 110, 220, 70, 70, 140, 120},
        -1,
        2,
        &F::Ar_Begriff1,
        &F::Ar_Begriff2,
        &F::Ar_Feld1,
        &F::Ar_Feld2,
        &F::Ar_Verk};
    // Same list and columns as the article search, but one condition only and its own remembered
    // term and field.
    static const SuchFamilieDaten artikelAW{
        "Artikelsuche",     kArtikelFelder, artikel.koepfe,  artikel.breiten, -1,     1,
        &F::Ar_AW_Begriff1, nullptr,        &F::Ar_AW_Feld1, nullptr,         nullptr};
    static const SuchFamilieDaten buchung{
        "Belegsuche",
        kBuchungFelder,
        {"ID_KB", "ID_KB", "Belegnummer", "Buchungstext", "Betrag (Brutto)"},
        {0, 0, 110, 260, 110},
        -1,
        2,
        &F::Kb_Begriff1,
        &F::Kb_Begriff2,
        &F::Kb_Feld1,
        &F::Kb_Feld2,
        &F::Kb_Verk};
    static const SuchFamilieDaten mahnung{"Mahnungssuche",
                                          kMahnungFelder,
                                          {"ID_MA", "ID_MA", "Nummer", "Datum", "R-Nummer", "ID_K"},
                                          {0, 0, 120, 100, 120, 0},
                                          5,
                                          2,
                                          &F::Ma_Begriff1,
                                          &F::Ma_Begriff2,
                                          &F::Ma_Feld1,
                                          &F::Ma_Feld2,
                                          &F::Ma_Verk};
    // All FINDEN pointers are null, which sends SucheOeffnen and SucheAusfuehren to sitzungsSuche
    // instead of the file.
    static const SuchFamilieDaten gutschein{"Gutscheinssuche",
                                            kGutscheinFelder,
                                            {"ID_GU", "ID_GU", "Nummer", "Datum", "Wert", "ID_K"},
                                            {0, 0, 120, 100, 100, 0},
                                            5,
                                            2,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr};
    static const SuchFamilieDaten behandlung{"Behandlungsssuche",
                                             kBehandlungFelder,
                                             {"ID_B", "ID_B", "Kürzel", "Bezeichnung", "Dauer"},
                                             {0, 0, 90, 260, 70},
                                             -1,
                                             2,
                                             &F::Be_Begriff1,
                                             &F::Be_Begriff2,
                                             &F::Be_Feld1,
                                             &F::Be_Feld2,
                                             &F::Be_Verk};
    switch (familie) {
    case SuchFamilie::Kunde:
        return kunde;
    case SuchFamilie::Rechnung:
        return rechnung;
    case SuchFamilie::Artikel:
        return artikel;
    case SuchFamilie::ArtikelAW:
        return artikelAW;
    case SuchFamilie::Buchung:
        return buchung;
    case SuchFamilie::Mahnung:
        return mahnung;
    case SuchFamilie::Gutschein:
        return gutschein;
    case SuchFamilie::Behandlung:
        return behandlung;
    }
    // Reached only for a value outside the enumerators.
    return kunde;
}

// The select part of each family's statement and, per result column after the keys, whether it
// holds an amount (stored with a decimal point, shown with a comma).
struct Abfrage {
    const char* select;
    std::vector<bool> betrag;
};

// Each select ends in WHERE so the condition can be appended directly. Column order after the key
// must match the list columns, since familieFinden copies the values by position.
const Abfrage& abfrage(SuchFamilie familie) {
    static const Abfrage kunde{
        "SELECT ID_K AS 'ID_K',Nummer AS 'Nummer', Firma AS 'Firma',Ort AS 'Ort', FirmaZusatz AS "
        "'FirmaZusatz' FROM tblKunde WHERE  ",
        {}};
    static const Abfrage rechnung{
        "SELECT ID_R AS 'ID_R',Art AS 'Art',Nummer AS 'Nummer', Datum AS 'Datum', ID_K AS "
        "'ID_K' FROM tblRechnung WHERE ",
        {false, false, false, false}};
    // The six flags cover Nummer, Bezeichnung, Bestand, VK1, Info and Hersteller; Bestand and VK1
    // are formatted as amounts. The loop stops once the eight list columns are full, so the
    // trailing Fahrzeugtyp value is not copied.
    static const Abfrage artikel{
        "SELECT ID_A AS 'ID_A',Nummer AS 'Nummer', Bezeichnung AS 'Bezeichnung',Bestand AS "
        "'Bestand',VK1 AS 'VK1',Info AS 'Info',Hersteller AS 'Hersteller','' AS "
        "'Fahrzeugtyp' FROM tblArtikel WHERE ",
        {false, false, true, true, false, false}};
    static const Abfrage buchung{"SELECT ID_KB AS 'ID_KB',Belegnummer AS 'Belegnummer', Buchungstext AS "
                                 "'Buchungstext',Betragbrutto AS 'Betragbrutto' FROM tblKassenbuch WHERE ",
                                 {false, false, true}};
    static const Abfrage mahnung{"SELECT ID_MA AS 'ID_MA',Nummer AS 'Nummer',Datum AS 'Datum', R_Nummer AS "
                                 "'R_Nummer', ID_K AS 'ID_K' FROM tblMahnung WHERE ",
                                 {false, false, false, false}};
    static const Abfrage gutschein{
        "SELECT ID_GU AS 'ID_GU',Nummer AS 'Nummer',Datum AS 'Datum', Wert AS 'Wert', "
        "ID_K AS 'ID_K' FROM tblGutschein WHERE ",
        {false, false, true, false}};
    // The column under "Kürzel" shows the treatment's Kuerzel, not a second copy of its key.
    static const Abfrage behandlung{
        "SELECT ID_B AS 'ID_B',Kuerzel AS 'Kuerzel',Bezeichnung AS 'Bezeichnung',Dauer "
        "AS 'Dauer' FROM tblBehandlung WHERE ",
        {false, false, false}};
    switch (familie) {
    case SuchFamilie::Kunde:
        return kunde;
    case SuchFamilie::Rechnung:
        return rechnung;
    case SuchFamilie::Artikel:
    // The article search from a document position uses the same statement as the normal article
    // search.
    case SuchFamilie::ArtikelAW:
        return artikel;
    case SuchFamilie::Buchung:
        return buchung;
    case SuchFamilie::Mahnung:
        return mahnung;
    case SuchFamilie::Gutschein:
        return gutschein;
    case SuchFamilie::Behandlung:
        return behandlung;
    }
    return kunde;
}

// Turns a NULL cell into an empty text so the row building never constructs a string from a null
// pointer.
std::string text(char* wert) {
    return wert ? std::string(wert) : std::string();
}

// The normalised connector: "OR", "AND" or empty for a single condition.
std::string verknuepfung(const std::string& verk) {
    // Searches for a substring, so "  " (index 0 of SuchVerknuepfungen) or any other text yields
    // an empty connector, meaning a single condition.
    if (verk.find("OR") != std::string::npos)
        return "OR";
    if (verk.find("AND") != std::string::npos)
        return "AND";
    return {};
}

// Gives the list the family's columns unless it has them already, otherwise only empties it.
void listeVorbereiten(SuchFamilie familie, ListGrid& liste) {
    const SuchFamilieDaten& d = daten(familie);
    // Column count plus the title of column 2 identify the family; artikel and artikelAW share
    // both, so switching between them only empties the list. Every family has at least three
    // titles, so Kopf(2) is valid.
    if (liste.Spalten() == static_cast<int>(d.koepfe.size()) && liste.Kopf(2) == d.koepfe[2]) {
        liste.Leeren();
        return;
    }
    liste.Anlegen(static_cast<int>(d.koepfe.size()));
    liste.KopfSetzen(d.koepfe);
    liste.BreitenSetzen(d.breiten);
}

int familieFinden(SuchFamilie familie, ListGrid& liste, const std::string& begriff1,
                  const std::string& begriff2, const std::string& feld1, const std::string& feld2,
                  const std::string& verk, int exakt, const std::string* jahr) {
    // Held for the whole call, spanning both the preparation and the filling of the list.
    ListGrid::Stapel stapel(liste);
    // Runs before the field checks, so the list is emptied even when the search is refused and
    // returns 0.
    listeVorbereiten(familie, liste);

    const std::string spalte1 = SuchSpalte(familie, feld1);
    const std::string verbindung = verknuepfung(verk);
    // The second field is resolved only when there is a connector, so an unknown second label does
    // not block a single-condition search.
    const std::string spalte2 = verbindung.empty() ? std::string() : SuchSpalte(familie, feld2);
    // An empty column means the label was not in the family's list; no statement is built from it.
    if (spalte1.empty() || (!verbindung.empty() && spalte2.empty()))
        return 0;

    const std::string bedingung = SuchBedingung(spalte1, begriff1, verbindung, spalte2, begriff2, exakt);
    const Abfrage& a = abfrage(familie);
    std::string sql = a.select;
    // The year limit holds for both conditions, so an OR must not escape it.
    if (jahr)
        sql += "Datum LIKE '%" + Q(*jahr) + "' AND  (" + bedingung + ");";
    else
        sql += bedingung + ";";

    // The number of list columns bounds the row: two key columns plus the visible and hidden ones.
    const std::size_t spalten = daten(familie).koepfe.size();
    ZEP_sqlite_exec(dBase, sql, [&](int argc, char** argv, char**) {
        // Rows without a positive key, as AtoI reads it, are left out of the list.
        if (argc < 1 || AtoI(text(argv[0])) <= 0)
            return 0;
        std::vector<std::string> zeile;
        zeile.reserve(spalten);
        // The key fills both hidden columns 0 and 1; SucheGeheZu reads column 1.
        zeile.push_back(text(argv[0]));
        zeile.push_back(text(argv[0]));
        // Customers are laid out by hand: Nummer, then "Firma, FirmaZusatz" in one column (argv 2
        // and 4), then Ort (argv 3), matching the five list titles.
        if (familie == SuchFamilie::Kunde) {
            zeile.push_back(text(argc > 1 ? argv[1] : nullptr));
            zeile.push_back(Format("%s, %s", text(argc > 2 ? argv[2] : nullptr).c_str(),
                                   text(argc > 4 ? argv[4] : nullptr).c_str()));
            zeile.push_back(text(argc > 3 ? argv[3] : nullptr));
        } else {
            // Copies result columns by position from 1 until the row has as many cells as titles;
            // for a document that is Art, Nummer, Datum and ID_K, giving six cells with ID_K in
            // column 5. Missing result columns become empty cells.
            for (std::size_t k = 1; zeile.size() < spalten; ++k) {
                std::string wert = static_cast<int>(k) < argc ? text(argv[k]) : std::string();
                // Amounts and quantities as in every list: two decimals with the comma.
                if (k - 1 < a.betrag.size() && a.betrag[k - 1])
                    wert = ListenBetrag(wert);
                zeile.push_back(std::move(wert));
            }
        }
        liste.ZeileAnhaengen(std::move(zeile));
        return 0;
    });
    // 1 means the statement ran; how many rows matched is read from the list.
    return 1;
}

// Searches of families without a block in the file, remembered while the program runs.
SucheForm& sitzungsSuche(SuchFamilie familie) {
    // Statics keep the voucher search across dialogs until the program ends; every other family
    // that has no FINDEN block would share sonst.
    static SucheForm gutschein;
    static SucheForm sonst;
    return familie == SuchFamilie::Gutschein ? gutschein : sonst;
}

// Returns index when it lies in 0..anzahl-1, else 0; with three fields, 7 and -1 both give 0. This
// keeps the indices used in d.felder[...] in range.
int feldIndex(int index, std::size_t anzahl) {
    return index >= 0 && static_cast<std::size_t>(index) < anzahl ? index : 0;
}

} // namespace

std::span<const FindenFeld> FindenFelder() {
    return kFelder;
}

// The buffer starts zero-filled, so every text is followed by a NUL and bytes no field covers stay
// zero.
std::string FindenKodieren(const FINDEN& f) {
    std::string bytes(FINDEN_GROESSE, '\0');
    for (const FindenFeld& feld : kFelder) {
        if (const auto* t = std::get_if<std::string FINDEN::*>(&feld.feld)) {
            // The cut is made after conversion, in Windows-1252 bytes: a 200-character term in a
            // 128-byte field keeps 127 bytes, leaving the last byte as the terminator.
            std::string cp = Utf8ZuCp1252(f.*(*t));
            cp.resize(std::min(cp.size(), feld.groesse - 1));
            std::copy(cp.begin(), cp.end(), bytes.begin() + static_cast<std::ptrdiff_t>(feld.offset));
        } else {
            intSchreiben(bytes, feld.offset, f.*std::get<int FINDEN::*>(feld.feld));
        }
    }
    return bytes;
}

FINDEN FindenDekodieren(std::string_view eingabe) {
    // Longer input is cut at 3568 bytes, shorter input is padded with zeros, so every field offset
    // is readable.
    std::string bytes(eingabe.substr(0, std::min(eingabe.size(), FINDEN_GROESSE)));
    bytes.resize(FINDEN_GROESSE, '\0');
    FINDEN f;
    for (const FindenFeld& feld : kFelder) {
        if (const auto* t = std::get_if<std::string FINDEN::*>(&feld.feld)) {
            std::string_view roh(bytes.data() + feld.offset, feld.groesse);
            // A text ends at its first NUL, or at the field end when none is found (find gives
            // npos, and the min picks the size).
            roh = roh.substr(0, std::min(roh.find('\0'), roh.size()));
            f.*(*t) = Cp1252ZuUtf8(roh);
        } else {
            // Integers are taken as stored without a range check; SucheOeffnen and SucheAusfuehren
            // clamp the field indices later.
            f.*std::get<int FINDEN::*>(feld.feld) = intLesen(bytes, feld.offset);
        }
    }
    return f;
}

FINDEN FindenVorgaben() {
    // Values are indices into the field lists: Kd 5 and 1 are "Firma/Name" and "Nummer", Re 1 and
    // 5 "Nummer" and "Mitarbeiter", Ma 0 and 8 "Nummer" and "Text", Kb 1 and 2 "Belegnummer" and
    // "Buchungstext". Be stays at 0, "Kürzel".
    FINDEN f;
    f.Kd_Feld1 = 5;
    f.Kd_Feld2 = 1;
    f.Fz_Feld1 = 0;
    f.Fz_Feld2 = 3;
    f.Wa_Feld1 = 0;
    f.Wa_Feld2 = 4;
    f.Re_Feld1 = 1;
    f.Re_Feld2 = 5;
    f.Ma_Feld1 = 0;
    f.Ma_Feld2 = 8;
    f.Br_Feld1 = 0;
    f.Br_Feld2 = 9;
    // The article searches start on the description, what a customer at the desk names.
    f.Ar_Feld1 = 1;
    f.Ar_Feld2 = 0;
    f.Ar_AW_Feld1 = 1;
    f.Kb_Feld1 = 1;
    f.Kb_Feld2 = 2;
    return f;
}

void InitSuchfelder() {
    std::ifstream datei(SUCHFELDER_DATEI, std::ios::binary);
    // Only a file that cannot be opened gives the defaults; a file that exists but is short or
    // empty is decoded with zeros for the missing bytes.
    if (!datei) {
        finden = FindenVorgaben();
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    finden = FindenDekodieren(bytes);
}

int SaveSuchfelder() {
    // Truncates first, so a failed write can leave an empty or partial file.
    std::ofstream datei(SUCHFELDER_DATEI, std::ios::binary | std::ios::trunc);
    if (!datei)
        return 0;
    const std::string bytes = FindenKodieren(finden);
    datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reports 1 only if the stream is still good after writing the full 3568 bytes.
    return datei.good() ? 1 : 0;
}

void FindenLaden() {
    InitSuchfelder();
    // Overrides whatever tree selection the file held, so every start begins at the kinds.
    finden.Gruppe = "Art";
    finden.Art.clear();
}

std::string SuchFeldBeschriftung(const std::string& feld) {
    static const std::map<std::string, std::string> beschriftungen = {
        {"Strasse", "Straße"},
        {"E_Mail", "E-Mail"},
        {"K_Name", "Ansprechpartner Name"},
        {"K_Vorname", "Ansprechpartner Vorname"},
        {"K_Funktion", "Ansprechpartner Funktion"},
        {"EANNr", "EAN-Nr."},
        {"LagerNr", "Lager-Nr."},
        {"Lager_Ort", "Lagerort"},
        {"BestellNr", "Bestell-Nr."},
        {"Belegnummer", "Beleg-Nr."},
        {"Betragbrutto", "Betrag (brutto)"},
        {"R_Nummer", "Rechnungs-Nr."},
        {"R_Datum", "Rechnungsdatum"},
        {"R_Betrag", "Rechnungsbetrag"},
        {"Gueltigbis", "Gültig bis"},
    };
    const auto it = beschriftungen.find(feld);
    // A field without an entry is shown under its own name, e.g. "Nummer".
    return it == beschriftungen.end() ? feld : it->second;
}

const SuchFamilieDaten& SucheDaten(SuchFamilie familie) {
    return daten(familie);
}

const std::vector<std::string>& SetKundeFelder() {
    return kKundeFelder;
}
const std::vector<std::string>& SetRechnungFelder() {
    return kRechnungFelder;
}
const std::vector<std::string>& SetArtikelFelder() {
    return kArtikelFelder;
}
const std::vector<std::string>& SetBuchungFelder() {
    return kBuchungFelder;
}
const std::vector<std::string>& SetMahnungFelder() {
    return kMahnungFelder;
}
const std::vector<std::string>& SetGutscheinFelder() {
    return kGutscheinFelder;
}
const std::vector<std::string>& SetBehandlungFelder() {
    return kBehandlungFelder;
}

const std::vector<std::string>& SuchVerknuepfungen() {
    // Indexed by SucheForm::Verk; entry 0 holds blanks, which verknuepfung maps to a single
    // condition.
    static const std::vector<std::string> v = {"  ", "AND", "OR"};
    return v;
}

std::string SuchSpalte(SuchFamilie familie, const std::string& feld) {
    const auto& felder = daten(familie).felder;
    // Only a label from the family's own list passes, so the column name in the statement always
    // comes from the fixed lists.
    if (std::find(felder.begin(), felder.end(), feld) == felder.end())
        return {};
    if (feld == "Firma/Name")
        return "Firma";
    if (feld == "Zusatz/Vorname")
        return "FirmaZusatz";
    std::string spalte = feld;
    // tblBehandlung's column is Kuerzel, so the label "Kürzel" becomes "Kuerzel" to match the
    // select.
    if (familie == SuchFamilie::Behandlung)
        StrReplace(spalte, "ü", "ue");
    return spalte;
}

// For Firma, "Mei", no connector and exakt 0 the result is ZEPLIKE(Firma,'Mei'); with connector
// "OR", Ort and "Bonn" it is ZEPLIKE(Firma,'Mei') OR ZEPLIKE(Ort,'Bonn'). The caller adds the
// parentheses when a year limit follows.
std::string SuchBedingung(const std::string& spalte1, const std::string& begriff1, const std::string& verk,
                          const std::string& spalte2, const std::string& begriff2, int exakt) {
    const std::string verbindung = verknuepfung(verk);
    if (!verbindung.empty()) {
        if (exakt)
            return Format("%s=='%s' %s %s=='%s'", spalte1.c_str(), Q(begriff1).c_str(), verbindung.c_str(),
                          spalte2.c_str(), Q(begriff2).c_str());
        return Format("ZEPLIKE(%s,'%s') %s ZEPLIKE(%s,'%s')", spalte1.c_str(), Q(begriff1).c_str(),
                      verbindung.c_str(), spalte2.c_str(), Q(begriff2).c_str());
    }
    if (exakt)
        return Format("%s == '%s'", spalte1.c_str(), Q(begriff1).c_str());
    return Format("ZEPLIKE(%s,'%s')", spalte1.c_str(), Q(begriff1).c_str());
}

std::string TrefferText(int anzahl) {
    // 0 and 1 both take the singular wording.
    if (anzahl < 2)
        return Format("%i Datensatz wurde gefunden!", anzahl);
    return Format("%i Datensätze wurden gefunden!", anzahl);
}

int KundeFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt) {
    // No year limit: the statement is the select plus the condition alone.
    return familieFinden(SuchFamilie::Kunde, liste, begriff1, begriff2, feld1, feld2, verk, exakt, nullptr);
}

int RechnungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                   const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt) {
    return familieFinden(SuchFamilie::Rechnung, liste, begriff1, begriff2, feld1, feld2, verk, exakt,
                         nullptr);
}

int ArtikelFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                  const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt) {
    return familieFinden(SuchFamilie::Artikel, liste, begriff1, begriff2, feld1, feld2, verk, exakt, nullptr);
}

int BuchungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                  const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt,
                  const std::string& jahr) {
    // Always passes the year, so even an empty one adds the Datum LIKE '%' filter.
    return familieFinden(SuchFamilie::Buchung, liste, begriff1, begriff2, feld1, feld2, verk, exakt, &jahr);
}

int MahnungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                  const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt) {
    return familieFinden(SuchFamilie::Mahnung, liste, begriff1, begriff2, feld1, feld2, verk, exakt, nullptr);
}

int GutscheinFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                    const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt) {
    return familieFinden(SuchFamilie::Gutschein, liste, begriff1, begriff2, feld1, feld2, verk, exakt,
                         nullptr);
}

int BehandlungFinden(ListGrid& liste, const std::string& begriff1, const std::string& begriff2,
                     const std::string& feld1, const std::string& feld2, const std::string& verk, int exakt) {
    return familieFinden(SuchFamilie::Behandlung, liste, begriff1, begriff2, feld1, feld2, verk, exakt,
                         nullptr);
}

void SuchListeAnlegen(SuchFamilie familie, ListGrid& liste) {
    listeVorbereiten(familie, liste);
}

SucheForm SucheOeffnen(SuchFamilie familie) {
    const SuchFamilieDaten& d = daten(familie);
    SucheForm form;
    // Only the vouchers have no FINDEN block; their inputs come from the session store whole,
    // connector included, before the reset below.
    if (!d.begriff1) {
        form = sitzungsSuche(familie);
    } else {
        form.Begriff1 = finden.*d.begriff1;
        form.Feld1 = finden.*d.feld1;
        // ArtikelAW has no second block, so its Begriff2 stays empty and Feld2 stays 0.
        if (d.begriff2) {
            form.Begriff2 = finden.*d.begriff2;
            form.Feld2 = finden.*d.feld2;
        }
    }
    // The stored connector is not restored; each dialog opens with a single condition.
    form.Verk = 0;
    form.Feld1 = feldIndex(form.Feld1, d.felder.size());
    form.Feld2 = feldIndex(form.Feld2, d.felder.size());
    return form;
}

bool SucheZweiteBedingung(int verk) {
    return verk == 1 || verk == 2;
}

int SucheAusfuehren(SuchFamilie familie, const SucheForm& eingabe, ListGrid& liste, const std::string& jahr) {
    const SuchFamilieDaten& d = daten(familie);
    SucheForm form = eingabe;
    form.Feld1 = feldIndex(form.Feld1, d.felder.size());
    form.Feld2 = feldIndex(form.Feld2, d.felder.size());
    // Families with one condition, and any connector index other than 1 or 2, fall back to 0,
    // which also keeps the index into SuchVerknuepfungen in range.
    if (d.bedingungen < 2 || !SucheZweiteBedingung(form.Verk))
        form.Verk = 0;

    if (!d.begriff1) {
        sitzungsSuche(familie) = form;
    } else {
        finden.*d.begriff1 = form.Begriff1;
        finden.*d.feld1 = form.Feld1;
        if (d.begriff2) {
            finden.*d.begriff2 = form.Begriff2;
            finden.*d.feld2 = form.Feld2;
            // The connector is stored only for families with a second condition; ArtikelAW has no
            // field for it.
            finden.*d.verk = form.Verk;
        }
        // Saved before the query runs; a failed write is ignored and the search still goes ahead.
        SaveSuchfelder();
    }

    const std::string& feld1 = d.felder[static_cast<std::size_t>(form.Feld1)];
    const std::string& feld2 = d.felder[static_cast<std::size_t>(form.Feld2)];
    const std::string& verk = SuchVerknuepfungen()[static_cast<std::size_t>(form.Verk)];
    // Dialog searches always use ZEPLIKE (exakt 0); only the bookings get the year limit.
    familieFinden(familie, liste, form.Begriff1, form.Begriff2, feld1, feld2, verk, 0,
                  familie == SuchFamilie::Buchung ? &jahr : nullptr);
    return liste.Zeilen();
}

SuchTreffer SucheGeheZu(SuchFamilie familie, const ListGrid& liste) {
    SuchTreffer treffer;
    const int zeile = liste.Auswahl();
    // No selection or a stale index past the last row returns both keys as 0.
    if (zeile < 0 || zeile >= liste.Zeilen())
        return treffer;
    treffer.id = AtoI(liste.Zelle(zeile, 1));
    const int kundenSpalte = daten(familie).kundenSpalte;
    // Only documents, dunning letters and vouchers have a customer column (5); for the others id_k
    // stays 0.
    if (kundenSpalte >= 0)
        treffer.id_k = AtoI(liste.Zelle(zeile, kundenSpalte));
    return treffer;
}

} // namespace lumora
