#include "data/schema.h"

#include "base/hooks.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/sqlfunktionen.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <map>

namespace lumora {

namespace {

using Spalten = std::vector<std::string>;

const std::map<std::string, Spalten> &tabellen() {
    static const std::map<std::string, Spalten> t = {
        {"tblUpdates", {"ID_UP", "UpdateName", "Datum"}},
        {"tblKunde",
         {"ID_K",      "Art",      "Nummer", "Gruppe",    "Suchbegriff", "E_Kontakt",  "Betreuer",
          "MwSt",      "VK",       "Rabatt", "Gesperrt",  "Anrede",      "Firma",      "FirmaZusatz",
          "Strasse",   "Land",     "PLZ",    "Ort",       "Telefon",     "Mobil",      "Fax",
          "E_Mail",    "Internet", "K_Name", "K_Vorname", "K_Tel",       "K_Funktion", "Bemerkung",
          "KontoNr",   "BLZ",      "Bank",   "Umsatz",    "Briefanrede", "UID_Nr",     "Erstelltvom",
          "L_Kontakt", "Feld1",    "Feld2",  "Feld3",     "Feld4",       "Feld5"}},
        {"tblArtikel",
         {"ID_A",
          "Nummer",
          "Gruppe",
          "EANNr",
          "Art",
          "Bezeichnung",
          "Info",
          "Abb_Einheit",
          "Einheit",
          "Zub_Einheit",
          "Hersteller",
          "Fahrzeugtyp",
          "Lagerartikel",
          "Altteilsteuer",
          "Bestandswarnung",
          "Kundenrabatverbot",
          "EK",
          "VK_MwSt",
          "MwSt",
          "Kalk_Gruppe",
          "VK1",
          "VK2",
          "VK3",
          "Rabatt",
          "Verkauft",
          "Bestand",
          "Min_Bestand",
          "Lieferant",
          "BestellNr",
          "BestellBezeichnung",
          "LagerNr",
          "Lager_Ort",
          "Aktionspreis",
          "A_Aktiviert",
          "A_Vom",
          "A_Bis",
          "Erstelltvom",
          "Feld1",
          "Feld2",
          "Feld3",
          "Feld4",
          "Feld5"}},
        {"tblKundenkontakt",
         {"ID_KK", "ID_K", "Datum", "Bemerkung", "Mitarbeiter", "Erstelltvom", "Feld1", "Feld2", "Feld3",
          "Feld4", "Feld5"}},
        {"tblRechnung",
         {"ID_R",
          "ID_K",
          "Art",
          "Nummer",
          "Datum",
          "Zahlungsweise",
          "Bezeichnung",
          "Gegenkonto",
          "Status",
          "Mitarbeiter",
          "Monteur",
          "Bezahlt",
          "Bez_Datum",
          "Zahlung",
          "Rest",
          "Rest_Skonto",
          "KB_Konto",
          "Netto",
          "Brutto",
          "AT_Steuer",
          "MwSt1",
          "MwSt2",
          "DL_Posten",
          "Rabatt",
          "Lohnkosten",
          "Material",
          "Kopftext",
          "Fusstext",
          "Interne_Bermerkung",
          "AuftragsNr",
          "fortgefuehrt",
          "Gedruckt",
          "Mahnung1",
          "Mahnung2",
          "KundenNr",
          "Kunde",
          "Sort_Datum",
          "Erstelltvom",
          "Feld1",
          "Feld2",
          "Feld3",
          "Feld4",
          "Feld5"}},
        {"tblPosition",
         {"ID_P",        "ID_R",      "ID_A",        "Art",           "ArtikelNr",    "Bezeichnung",
          "Abb_Einheit", "Einheit",   "VK1",         "GesamtNetto",   "Rabatt",       "MwSt",
          "MwStpro",     "AT_Steuer", "Vorgangsart", "Vorgangsdatum", "Lagerartikel", "Feld1",
          "Feld2",       "Feld3",     "Feld4",       "Feld5"}},
        {"tblKassenbuch",
         {"ID_KB",      "Buchungsart",  "Belegnummer", "Buchungstext", "Datum",   "Konto",
          "Gegenkonto", "Betragbrutto", "MwSt",        "MwSt_Betrag",  "Bestand", "Tagesabschluss",
          "Status",     "ID_Rechnung",  "Sort_Datum",  "Erstelltvom",  "Feld1",   "Feld2",
          "Feld3",      "Feld4",        "Feld5"}},
        {"tblMahnung",
         {"ID_MA",   "ID_K",        "Nummer",    "Datum",    "Mahnstufe", "Mahnkosten", "Mitarbeiter",
          "Betreff", "Status",      "Bemerkung", "R_Nummer", "R_Datum",   "R_Betrag",   "R_Bezahlt",
          "R_Offen", "R_Zinsen",    "Gesamt",    "ID_R",     "Anrede",    "Text",       "KundenNr",
          "Kunde",   "Erstelltvom", "Feld1",     "Feld2",    "Feld3",     "Feld4",      "Feld5"}},
        {"tblTerminverwaltung",
         {"ID_TV", "ID_K", "Datum", "Bemerkung", "Mitarbeiter", "Termin_am", "Termin_vom", "Termin_bis",
          "Status", "Erinnern", "Kundenname", "Kommentar", "Erstelltvom", "Sort_Datum", "Sort_Time",
          "Erinnert"}},
        {"tblGutschein",
         {"ID_GU", "ID_K", "Nummer", "Datum", "Wert", "Gueltigbis", "Bemerkung", "Text", "Eingeloest",
          "EL_am", "KundenNr", "Kunde", "Erstelltvom"}},
        {"tblMitarbeiter",
         {"ID_MA",
          "Abteilung",
          "Vorname",
          "Name",
          "Strasse",
          "PLZ",
          "Ort",
          "Tel",
          "Handy",
          "Kundenbetreuer",
          "Monteur",
          "Zugang_sperren",
          "Password",
          "Password2",
          "Berecht_KV",
          "Berecht_KV_New",
          "Berecht_KV_Chang",
          "Berecht_KV_Del",
          "Berecht_AV",
          "Berecht_AV_New",
          "Berecht_AV_Chang",
          "Berecht_AV_Del",
          "Berecht_OP",
          "Berecht_Termine",
          "Berecht_Auswertung",
          "Berecht_Self",
          "Berecht_Mitarbeiter",
          "Berecht_MA_New",
          "Berecht_MA_Chang",
          "Berecht_MA_Del",
          "Bemerkung",
          "Erstelltvom",
          "Feld1",
          "Feld2",
          "Feld3",
          "Feld4",
          "Feld5"}},
        {"tblLager",
         {"ID_L",        "ID_R",         "ID_A",         "Art",        "ArtikelNr",   "Bezeichnung",
          "Menge",       "Einheit",      "Preis",        "MwStpro",    "Vorgangsart", "Datum",
          "LieferMenge", "Lagerartikel", "Aktl_Bestand", "Sort_Datum", "Erstelltvom", "Feld1",
          "Feld2",       "Feld3",        "Feld4",        "Feld5"}},
        {"tblVorgangsMaxNr", {"ID_VMN", "VorgangsArt", "Nr", "ID_R", "Datum"}},
        {"tblChanged", {"ID_U", "Tabellenname", "Vorgang", "IDNr", "Benutzer"}},
        {"tblBVorlage", {"ID_BV", "Art", "BText", "Konto", "KntText", "Betrag", "MwSt"}},
        {"tblKonto", {"ID_KO", "Konto", "KntText"}},
        {"tblBehandlung", {"ID_B", "Kuerzel", "Dauer", "Bezeichnung"}},
        // Tables that statements of the modules address although no recorded step creates them.
        {"tblMitabbuchen", {"ID_AMA", "ID_A", "ArtikelNr", "Art", "Bezeichnung", "Menge", "Preis", "ID_FA"}},
        {"tblTeilzahlung", {"ID_TZ", "ID_R", "Datum", "Betrag"}},
        {"tblFahrzeug", {"ID_F", "ID_K", "Kundennummer", "Kundenname"}},
        {"tblHerstellerCD", {"ID_HCD", "Nummer", "Bezeichnung", "Preis", "Marke"}},
    };
    return t;
}

// The document columns of the workshop model that documents are saved with, after NurNr.
const std::array<const char *, 3> kFahrzeugSpalten = {"F_Kennzeichen", "F_Kmstand", "F_Fahrzeug"};

// A schema statement that runs at every start or upgrade and may find its change made already (a
// table, column, index, trigger or row that exists): its failure means there is nothing to do, and
// a real fault of the file shows at the first use of the table, where it is reported.
void schemaAnweisung(const std::string &sql) { (void)DirektAusfuehren(dBase, sql); }

// Commits the open schema transaction; when the commit fails, nothing of it stays, not even the
// record of the step, so the step runs again at the next start.
void transaktionBeenden() {
    if (DirektAusfuehren(dBase, "COMMIT;") != SQLITE_OK)
        (void)DirektAusfuehren(dBase, "ROLLBACK;");
}

bool schrittVerbucht(const char *name) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT * FROM tblUpdates WHERE UpdateName=='%s';", name), e);
    return e.nrow > 0;
}

void schrittVerbuchen(const char *name) {
    schemaAnweisung(Format("INSERT INTO tblUpdates (UpdateName, Datum) VALUES('%s',datetime('now','localtime'));", name));
}

std::string triggerText(const std::string &praefix, const std::string &tabelle, const std::string &schluessel,
                        const char *vorgang) {
    const std::string kurz = std::string(vorgang) == "INSERT"   ? "INS"
                             : std::string(vorgang) == "UPDATE" ? "UPT"
                                                                : "DEL";
    const std::string zeile = std::string(vorgang) == "DELETE" ? "OLD." : "NEW.";
    const std::string wann = std::string(vorgang);
    return "CREATE TRIGGER IF NOT EXISTS " + praefix + "_" + kurz + " AFTER " + wann + " ON " + tabelle +
           " BEGIN INSERT INTO tblChanged(ID_U,Tabellenname,Vorgang,IDNr,Benutzer) VALUES(NULL,'" + tabelle +
           "','" + vorgang + "'," + zeile + schluessel + ",'" + schluessel + "'); END;";
}

void aenderungsTrigger(const std::string &praefix, const std::string &tabelle,
                       const std::string &schluessel) {
    for (const char *vorgang : {"INSERT", "UPDATE", "DELETE"})
        schemaAnweisung(triggerText(praefix, tabelle, schluessel, vorgang));
}

bool spalteVorhanden(const std::string &tabelle, const std::string &spalte) {
    sqlite3_stmt *stmt = nullptr;
    bool gefunden = false;
    if (sqlite3_prepare_v2(dBase, ("PRAGMA table_info(" + tabelle + ");").c_str(), -1, &stmt, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto *name = sqlite3_column_text(stmt, 1);
            if (name && spalte == reinterpret_cast<const char *>(name))
                gefunden = true;
        }
    }
    sqlite3_finalize(stmt);
    return gefunden;
}

// Gives tblRechnung the workshop columns after NurNr when a file lacks them.
void fahrzeugSpaltenErgaenzen() {
    if (!spalteVorhanden("tblRechnung", "NurNr"))
        return;
    for (const char *spalte : kFahrzeugSpalten)
        if (!spalteVorhanden("tblRechnung", spalte))
            schemaAnweisung(Format("ALTER TABLE tblRechnung ADD %s VARCHAR;", spalte));
}

// Lookups by the owning record (documents of a customer, positions of a document, movements of
// an article) stay fast at 100 000 rows. Indexes change neither tables nor triggers, and older
// program versions simply use them too.
void indexeAnlegen() {
    for (const char *sql : {"CREATE INDEX IF NOT EXISTS idxRechnungKunde ON tblRechnung(ID_K);",
                            "CREATE INDEX IF NOT EXISTS idxPositionVorgang ON tblPosition(ID_R);",
                            "CREATE INDEX IF NOT EXISTS idxLagerArtikel ON tblLager(ID_A);",
                            // The stock value reads every movement in article and history order
                            // from this index alone, without sorting and without visiting the table.
                            "CREATE INDEX IF NOT EXISTS idxLagerBewertung ON "
                            "tblLager(ID_A,Sort_Datum,ID_L,Menge,Preis,Vorgangsart);",
                            // Documents by kind: the tree's kind entries, the guarantee invoices
                            // a customer's turnover counts, and the range maximum of a year that
                            // every new document's number needs, read from this index alone.
                            "CREATE INDEX IF NOT EXISTS idxRechnungArt ON tblRechnung(Art,Datum,NurNr);",
                            "CREATE INDEX IF NOT EXISTS idxKontaktKunde ON tblKundenkontakt(ID_K);",
                            "CREATE INDEX IF NOT EXISTS idxMahnungKunde ON tblMahnung(ID_K);",
                            // The group trees of the customer and article windows come from these
                            // without a scan and a temporary sort; the customer count at start
                            // reads the small index instead of the whole table.
                            "CREATE INDEX IF NOT EXISTS idxKundeGruppe ON tblKunde(Gruppe);",
                            "CREATE INDEX IF NOT EXISTS idxArtikelGruppe ON tblArtikel(Gruppe);",
                            // A supplier's price file updates its articles by their order number,
                            // one statement per row of the file.
                            "CREATE INDEX IF NOT EXISTS idxArtikelBestellNr ON tblArtikel(BestellNr);",
                            // The appointments of a day: the day list, the week and the reminders.
                            "CREATE INDEX IF NOT EXISTS idxTerminTag ON tblTerminverwaltung(Sort_Datum);"})
        schemaAnweisung(sql);
}

void zusatzTabellenAnlegen() {
    for (const char *name : {"tblMitabbuchen", "tblTeilzahlung", "tblFahrzeug", "tblHerstellerCD"})
        schemaAnweisung(TabellenDDL(name, TabellenSpalten(name), true) + ";");
}

} // namespace

std::string DatenbankDateiPruefen(const std::string &datei) {
    sqlite3 *db = nullptr;
    std::string grund;
    if (sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        grund = Format("Die Datei %s kann nicht geöffnet werden.", datei.c_str());
    } else {
        std::vector<std::string> befund;
        char *fehler = nullptr;
        const int rc = sqlite3_exec(
            db, "PRAGMA integrity_check(20);",
            [](void *d, int argc, char **argv, char **) {
                if (argc > 0 && argv[0])
                    static_cast<std::vector<std::string> *>(d)->emplace_back(argv[0]);
                return 0;
            },
            &befund, &fehler);
        const std::string text = fehler ? fehler : "";
        sqlite3_free(fehler);
        if (rc == SQLITE_NOTADB) {
            grund = Format("Die Datei %s ist keine Datensicherung einer Datenbank.", datei.c_str());
        } else if (rc != SQLITE_OK || befund.size() != 1 || befund[0] != "ok") {
            std::string meldung = rc != SQLITE_OK ? text : befund.empty() ? std::string() : befund[0];
            grund = Format("Die Datensicherung %s ist beschädigt (%s).", datei.c_str(),
                           Utf8Kuerzen(meldung, 200).c_str());
        } else {
            for (const char *tabelle : {"tblKunde", "tblArtikel", "tblRechnung", "tblPosition",
                                        "tblKassenbuch", "tblMitarbeiter", "tblLager", "tblUpdates"}) {
                sqlite3_stmt *stmt = nullptr;
                bool da = false;
                if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1;", -1,
                                       &stmt, nullptr) == SQLITE_OK) {
                    sqlite3_bind_text(stmt, 1, tabelle, -1, SQLITE_STATIC);
                    da = sqlite3_step(stmt) == SQLITE_ROW;
                }
                sqlite3_finalize(stmt);
                if (!da) {
                    grund = Format(
                        "Die Datei %s ist keine Datensicherung von Lumora Office (die Tabelle %s fehlt).",
                        datei.c_str(), tabelle);
                    break;
                }
            }
        }
    }
    sqlite3_close_v2(db);
    return grund;
}

std::string TabellenDDL(const std::string &tabelle, const std::vector<std::string> &spalten,
                        bool wennNichtDa) {
    std::string sql = wennNichtDa ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ";
    sql += tabelle + "(";
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        if (i > 0)
            sql += ",";
        sql += spalten[i] + (i == 0 ? " INTEGER PRIMARY KEY" : " VARCHAR");
    }
    sql += ")";
    return sql;
}

const std::vector<std::string> &TabellenSpalten(const std::string &tabelle) {
    static const std::vector<std::string> leer;
    auto it = tabellen().find(tabelle);
    return it == tabellen().end() ? leer : it->second;
}

namespace {

// A field keeps at most 512 bytes; in a UTF-8 file the cut falls before a character that would
// not fit whole.
std::string feldKuerzen(const std::string &feld, bool utf8) {
    constexpr std::size_t kFeldGrenze = 512;
    return utf8 ? Utf8Kuerzen(feld, kFeldGrenze) : feld.substr(0, kFeldGrenze);
}

} // namespace

std::vector<std::vector<std::string>> ImportZeilenLesen(const std::string &datei) {
    std::vector<std::vector<std::string>> zeilen;
    std::FILE *f = std::fopen(datei.c_str(), "rb");
    if (!f)
        return zeilen;
    std::string inhalt;
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        inhalt.append(block, n);
    std::fclose(f);
    const bool utf8 = IstUtf8(inhalt);

    std::array<std::string, 8> felder;
    constexpr std::size_t kZeilenGrenze = 1535; // a line buffer of 1536 bytes
    std::size_t pos = 0;
    while (pos < inhalt.size()) {
        std::size_t ende = inhalt.find('\n', pos);
        ende = ende == std::string::npos ? inhalt.size() : ende + 1;
        if (ende - pos > kZeilenGrenze) {
            ende = pos + kZeilenGrenze;
            // The cut must not split a character: the rest would start with its tail bytes.
            while (utf8 && ende > pos + 1 && (static_cast<unsigned char>(inhalt[ende]) & 0xC0) == 0x80)
                --ende;
        }
        const std::string_view zeile(inhalt.data() + pos, ende - pos);
        pos = ende;
        if (zeile.size() < 2)
            break;
        std::size_t feld = 0;
        std::string aktuell;
        bool zeichen = false;
        bool voll = false;
        for (std::size_t i = 0; i < zeile.size() && !voll; ++i) {
            const char c = zeile[i];
            if (c == '\t' || c == ';' || c == '|') {
                felder[feld] = zeichen ? feldKuerzen(aktuell, utf8) : std::string(40, ' ');
                aktuell.clear();
                zeichen = false;
                voll = ++feld == felder.size();
            } else {
                aktuell += c;
                zeichen = true;
            }
        }
        if (!voll)
            felder[feld] = zeichen ? feldKuerzen(aktuell, utf8) : std::string(40, ' ');
        std::vector<std::string> umgesetzt;
        for (const auto &text : felder)
            umgesetzt.push_back(utf8 ? text : Cp1252ZuUtf8(text));
        zeilen.push_back(std::move(umgesetzt));
    }
    return zeilen;
}

namespace {

// Imports the lines of an import file with the statement made from each line's fields.
template <typename ZeileZuSql> void importieren(const std::string &datei, ZeileZuSql zuSql) {
    const auto zeilen = ImportZeilenLesen(datei);
    if (DirektAusfuehren(dBase, "BEGIN EXCLUSIVE;") != SQLITE_OK)
        return;
    // A line the statement cannot take is left out; the others are imported.
    for (const auto &felder : zeilen)
        schemaAnweisung(zuSql(felder));
    transaktionBeenden();
}

std::string ohneErstesZeichen(const std::string &text) {
    if (text.empty())
        return text;
    // The marker in front of the field is one character, which may be more than one byte.
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return text.substr(n);
}

} // namespace

void CreateTable() {
    if (schrittVerbucht("UPDATE1"))
        return;
    for (const char *name :
         {"tblKunde", "tblArtikel", "tblKundenkontakt", "tblRechnung", "tblPosition", "tblKassenbuch",
          "tblMahnung", "tblTerminverwaltung", "tblGutschein", "tblMitarbeiter", "tblLager"})
        schemaAnweisung(TabellenDDL(name, TabellenSpalten(name), false) + ";");
    if (DirektAusfuehren(dBase,
                         "CREATE TABLE IF NOT EXISTS tblVorgangsMaxNr(ID_VMN INTEGER PRIMARY KEY,VorgangsArt "
                         "VARCHAR,Nr VARCHAR,ID_R VARCHAR,Datum VARCHAR)") == SQLITE_OK) {
        for (const char *art :
             {"Rechnung", "Angebot", "Auftragsbestätigung", "Gutschrift", "Lieferschein", "Bestellung"})
            schemaAnweisung(Format("INSERT INTO tblVorgangsMaxNr (ID_VMN,VorgangsArt,Nr,ID_R,Datum) VALUES "
                                    "(NULL,'%s',' ', ' ', ' ')",
                                    art));
    }
    schemaAnweisung("CREATE TABLE IF NOT EXISTS tblChanged(ID_U INTEGER PRIMARY KEY,Tabellenname "
                            "VARCHAR,Vorgang VARCHAR,IDNr VARCHAR,Benutzer VARCHAR);");
    if (DirektAusfuehren(dBase, "ALTER TABLE tblRechnung ADD NurNr VARCHAR;") == SQLITE_OK)
        schemaAnweisung("UPDATE tblRechnung SET NurNr=NZUNURNR(Nummer);");
    fahrzeugSpaltenErgaenzen();
    schemaAnweisung("UPDATE tblRechnung SET Feld2=(SELECT CASE WHEN  LENGTH(Land)>0 AND (Anrede NOT LIKE '%%Firma%%' AND "
        "Anrede!='')  THEN  Anrede||'\n'||FirmaZusatz||' '||Firma||'\n'||Strasse||'\n'||Land||' '||PLZ||' "
        "'||Ort "
        "WHEN  LENGTH(Land)>0 AND (Anrede LIKE '%%firma%%' OR Anrede=='')  THEN  "
        "Anrede||'\n'||Firma||'\n'||FirmaZusatz||'\n'||Strasse||'\n'||Land||' '||PLZ||' '||Ort WHEN  "
        "LENGTH(Land)<1 "
        "AND (Anrede NOT LIKE '%%firma%%' AND Anrede!='')  THEN  Anrede||'\n'||FirmaZusatz||' "
        "'||Firma||'\n'||Strasse||'\n'||PLZ||' '||Ort WHEN  LENGTH(Land)<1 AND (Anrede LIKE '%%firma%%' OR "
        "Anrede=='' OR Anrede==NULL)  THEN  "
        "Anrede||'\n'||Firma||'\n'||FirmaZusatz||'\n'||Strasse||'\n'||PLZ||' "
        "'||Ort END FROM tblKunde WHERE tblRechnung.ID_K==tblKunde.ID_K);");
    for (const char *tabelle :
         {"tblArtikel", "tblKunde", "tblRechnung", "tblKassenbuch", "tblKundenkontakt", "tblPosition"})
        for (int k = 1; k <= 5; ++k)
            schemaAnweisung(Format("UPDATE %s SET Feld%i=' ' WHERE Feld%i IS NULL", tabelle, k, k));
    schrittVerbuchen("UPDATE1");
}

void Create_Triggers() {
    if (schrittVerbucht("CREATETRIGGER1"))
        return;
    if (DirektAusfuehren(dBase, "BEGIN EXCLUSIVE;") != SQLITE_OK)
        return; // the step runs again at the next start
    aenderungsTrigger("Kunde", "tblKunde", "ID_K");
    aenderungsTrigger("Rechnung", "tblRechnung", "ID_R");
    schemaAnweisung("CREATE TRIGGER Rechnung_INSNurNr AFTER INSERT ON tblRechnung BEGIN UPDATE tblRechnung SET "
               "NurNr =NZUNURNR(NEW.Nummer) WHERE ID_R==NEW.ID_R; UPDATE tblVorgangsMaxNr SET Nr "
               "=NZUNURNR(NEW.Nummer),ID_R =NEW.ID_R, Datum = New.Datum WHERE VorgangsArt = "
               "ARTKURZEN(New.Art);END;");
    aenderungsTrigger("Mahnung", "tblMahnung", "ID_MA");
    aenderungsTrigger("Mitarbeiter", "tblMitarbeiter", "ID_MA");
    aenderungsTrigger("Kassenbuch", "tblKassenbuch", "ID_KB");
    aenderungsTrigger("Terminverwaltung", "tblTerminverwaltung", "ID_TV");
    schrittVerbuchen("CREATETRIGGER1");
    transaktionBeenden();
}

void Update_2() {
    if (schrittVerbucht("UPDATE2"))
        return;
    if (DirektAusfuehren(dBase,
                         "CREATE TABLE tblBVorlage(ID_BV INTEGER PRIMARY KEY,Art VARCHAR,BText VARCHAR,Konto "
                         "VARCHAR,KntText VARCHAR,Betrag VARCHAR,MwSt VARCHAR);") == SQLITE_OK) {
        importieren("btexte.hdd", [](const std::vector<std::string> &f) {
            return Format("INSERT INTO tblBVorlage (ID_BV,Art,BText,Konto,KntText,Betrag,MwSt) VALUES "
                          "(NULL,'%s','%s','%s','%s','%s','%s');",
                          Q(f[3]).c_str(), Q(ohneErstesZeichen(f[0])).c_str(), Q(f[1]).c_str(),
                          Q(f[2]).c_str(), Q(f[4]).c_str(), Q(f[5]).c_str());
        });
    }
    if (DirektAusfuehren(dBase,
                         "CREATE TABLE tblKonto(ID_KO INTEGER PRIMARY KEY,Konto VARCHAR,KntText VARCHAR);") ==
        SQLITE_OK) {
        importieren("Konto.dat", [](const std::vector<std::string> &f) {
            return Format("INSERT INTO tblKonto (ID_KO,Konto,KntText) VALUES (NULL,'%s','%s');",
                          Q(ohneErstesZeichen(f[0])).c_str(), Q(f[1]).c_str());
        });
    }
    schrittVerbuchen("UPDATE2");
}

void OpenDatabase(const std::string &pfad) {
    BeginnWait();
    sqlite3 *db = nullptr;
    // Each connection is used by one thread only, so SQLite's per-call mutex is pure overhead.
    int rc = sqlite3_open_v2(pfad.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite opens lazily; reading the schema shows whether the file is a usable database.
    if (rc == SQLITE_OK)
        rc = DirektAusfuehren(db, "SELECT count(*) FROM sqlite_master;");
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        EndWait();
        ZEPMBox(
            Format("Die Datenbank %s ,konte nicht geöffnet werden!\n ErrorMessage : %i", pfad.c_str(), rc),
            MB_FEHLER);
        ProgrammBeenden(1);
    }
    dBase = db;
    // synchronous=FULL instead of OFF: a crash or power cut must never corrupt the books. The page
    // cache is set for this connection only: the stored default would rewrite the file header at
    // every start, and a start must not write to a file other workstations are using. 8 MiB hold
    // the pages a form and its lookups touch; a full scan of a list reads through the operating
    // system's file cache instead of keeping 100 000 rows' pages in the process.
    for (const char *pragma :
         {"PRAGMA synchronous=FULL;", "PRAGMA temp_store=MEMORY;", "PRAGMA read_uncommitted=FALSE;",
          "PRAGMA case_sensitive_like=FALSE;", "PRAGMA cache_size=-8192;"})
        schemaAnweisung(pragma);
    schemaAnweisung("CREATE TABLE IF NOT EXISTS tblUpdates(ID_UP INTEGER PRIMARY KEY,UpdateName VARCHAR,Datum VARCHAR)");
    RegisterSqlFunktionen(dBase);
    CreateTable();
    Create_Triggers();
    Update_2();
    aenderungsTrigger("Terminverwaltung", "tblTerminverwaltung", "ID_TV");
    fahrzeugSpaltenErgaenzen();
    zusatzTabellenAnlegen();
    indexeAnlegen();
    schemaAnweisung("CREATE TABLE IF NOT EXISTS tblBehandlung(ID_B INTEGER PRIMARY KEY,Kuerzel VARCHAR,Dauer "
               "VARCHAR,Bezeichnung VARCHAR);");
    AenderungenZaehlerSetzen();
    EndWait();
}

} // namespace lumora
