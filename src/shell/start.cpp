#include "shell/start.h"

#include "cashbook/startdaten.h"
#include "data/datenbank.h"
#include "data/netzwerk.h"
#include "customers/finden.h"
#include "data/schema.h"
#include "settings/einstellungen.h"
#include "shell/datum.h"
#include "shell/meldung.h"
#include "shell/programm.h"
#include "shell/textformen.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace lumora {

const char* const DATENRETTEN_FRAGE =
    "!!!ACHTUNG!!!\nIhre aktuelle Datenbank wird durch dieser Datensicherung ersetzt.\nSo gehen alle Änderungen nach "
    "dieser Datensicherung verloren.\nMöchten Sie trotzdem weiter machen?\n";

void InitApplication() {
    ProgrammZustandInitialisieren(NetzwerkbetriebLesen("lumora.ini"));
    FindenLaden();
    // A new installation works with the German defaults at once; "Optionen.dat" itself is
    // written by the first save.
    if (!OpenEinstellungFile("Optionen.dat"))
        EinstellungenVervollstaendigen(Einstellungen);
    if (Einstellungen.rgbCurrent == 0)
        Einstellungen.rgbCurrent = 0xBEE6F0;
    StartdatenAnlegen();
    OpenDatabase(FILEN);
    MyIDLaden();
    MyProg.Kunde = tagSTATUS{};
    MyProg.Fahrzeug = tagSTATUS{};
    MyProg.Art_Mitabbuchen = 0;
    FontGroesse = 15;
}

std::string DatensicherungVorschlag() {
    const DatumZeit heute = HeuteUTC();
    return Format("%ssicherung%s.crm", Einstellungen.SaveAsOrdner.c_str(),
                  Format("%.4i%.2i%.2i", heute.wYear, heute.wMonth, heute.wDay).c_str());
}

namespace {

// Copies the database page by page through SQLite, so the copy is consistent even while other
// workstations write.
int sicherungKopieren(sqlite3* quelle, const std::string& ziel) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(ziel.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(db, "main", quelle, "main");
        if (b) {
            do {
                rc = sqlite3_backup_step(b, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(100);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        } else {
            rc = sqlite3_errcode(db);
        }
    }
    sqlite3_close_v2(db);
    return rc;
}

bool istDatenbank(const std::string& datei) {
    std::ifstream in(datei, std::ios::binary);
    char kopf[16] = {};
    in.read(kopf, sizeof kopf);
    return in.gcount() == 16 && std::string(kopf, 16) == std::string("SQLite format 3\0", 16);
}

} // namespace

int DatensicherungErstellen(const std::string& ziel) {
    if (!dBase || sicherungKopieren(dBase, ziel) != SQLITE_OK) {
        ZEPMBox(Format("Die Datensicherung %s konnte nicht erstellt werden!", ziel.c_str()), MB_FEHLER);
        return 0;
    }
    std::string ordner = fs::path(ziel).parent_path().string();
    if (!ordner.empty() && ordner.back() != fs::path::preferred_separator)
        ordner += fs::path::preferred_separator;
    Einstellungen.SaveAsOrdner = ordner;
    return 1;
}

int DatensicherungZurueckspielen(const std::string& quelle) {
    if (!istDatenbank(quelle)) {
        ZEPMBox(Format("Die Datei %s ist keine Datensicherung einer Datenbank.\nEs wurde nichts verändert.",
                       quelle.c_str()),
                MB_FEHLER);
        return 0;
    }
    ZEP_sqlite_close();
    // Copy next to the database first, then replace it in one step: a failed copy leaves
    // "lumora.crm" as it was.
    const std::string temp = std::string(FILEN) + ".wiederherstellung";
    std::error_code ec;
    fs::copy_file(quelle, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temp, FILEN, ec);
    if (ec) {
        std::error_code aufraeumen;
        fs::remove(temp, aufraeumen);
        OpenDatabase(FILEN);
        ZEPMBox(Format("Die Datensicherung konnte nicht zurückgespielt werden:\n%s\nDie bisherige Datenbank wird "
                       "weiter verwendet.",
                       ec.message().c_str()),
                MB_FEHLER);
        return 0;
    }
    ZEPMBox("Jetzt muss das Programm neu gestartet werden, damit die neuen Daten geladen werden können", MB_INFO);
    SaveEinstellungFile("Optionen.dat");
    return 1;
}

int Datenretten(const std::string& quelle) {
    if (ZEPMBox(DATENRETTEN_FRAGE, MB_JANEIN) != IDJA)
        return 0;
    return DatensicherungZurueckspielen(quelle);
}

int ProgrammEnde(const std::function<void()>& sicherung) {
    if (ZEPMBox("Wollen Sie das Programm wirklich beenden?", MB_JANEIN) != IDJA)
        return 0;
    SaveEinstellungFile("Optionen.dat");
    if (dBase && AenderungenSeitOeffnen() > 0 &&
        ZEPMBox("Die Datenbank wurde geändert. Wollen Sie die Datensicherung durchführen?", MB_JANEIN) == IDJA)
        sicherung();
    ZEP_sqlite_close();
    return 1;
}

std::string UeberText() {
    return Format("Lumora Office Warenwirtschaftssystem\n\nDatenbankversion: %s", DatenbankVersion().c_str());
}

} // namespace lumora
