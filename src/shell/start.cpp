/*
 * Starts the program and backs up or restores its SQLite database file. InitApplication first
 * loads program state and settings, ending the program if they cannot be read, then registers
 * observers before OpenDatabase, and reads the customer counter and change-log mark only after the
 * database is open. Backup copies the open database to a folder outside the data directory and
 * remembers that folder for the next proposal. Restore checks the chosen file, copies it next to
 * the database, swaps it in by renaming, then reopens the database and reloads the counters;
 * NetzwerkRunde performs the same reopening when another workstation has replaced the file.
 */
#include "shell/start.h"

#include "cashbook/startdaten.h"
#include "customers/kunde.h"
#include "customers/plz.h"
#include "data/datenbank.h"
#include "documents/vorgang.h"
#include "receivables/mahnung.h"
#include "data/netzwerk.h"
#include "search/finden.h"
#include "data/schema.h"
#include "data/sqlfunktionen.h"
#include "settings/einstellungen.h"
#include "settings/einstellungenform.h"
#include "settings/nummernkreise.h"
#include "base/datum.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace lumora {

const char* const DATENRETTEN_FRAGE =
    "!!!ACHTUNG!!!\nIhre aktuelle Datenbank wird durch dieser Datensicherung ersetzt.\nSo gehen alle Änderungen nach "
    "dieser Datensicherung verloren.\nMöchten Sie trotzdem weiter machen?\n";

// An existing directory is accepted unchanged. A new one gets exactly the owner's read, write and
// execute bits, and a failure to create it or set those bits returns false.
bool DatenverzeichnisAnlegen(const std::string& pfad) {
    std::error_code ec;
    if (fs::is_directory(pfad, ec))
        return true;
    if (!fs::create_directories(pfad, ec) || ec)
        return false;
    fs::permissions(pfad, fs::perms::owner_all, fs::perm_options::replace, ec);
    return !ec;
}

namespace {

// The template of a numbering kind as the settings hold it now.
std::string nummernkreisVorlage(const std::string& kurz) {
    // An unknown kind gives an empty template.
    const auto kreis = VorgangsKreis(kurz);
    return kreis ? *NummernkreisVon(*kreis).vorlage : std::string();
}

} // namespace

void InitApplication() {
    ProgrammZustandInitialisieren(NetzwerkbetriebLesen("lumora.ini"));
    FindenLaden();
    if (!EinstellungenBeimStartLaden(OPTIONEN_DATEI))
        ProgrammBeenden(1);
    // A colour of 0 is replaced with a fixed default.
    if (Einstellungen.rgbCurrent == 0)
        Einstellungen.rgbCurrent = 0xBEE6F0;
    StartdatenAnlegen();
    NummernkreiseSetzen(nummernkreisVorlage);
    VorgangBeobachterAnmelden();
    MahnungBeobachterAnmelden();
    OpenDatabase(FILEN);
    OpenPLZDatabase(PLZDateiSuchen());
    KundenZaehlerLaden();
    MyIDLaden();
    MyProg.Kunde = tagSTATUS{};
    MyProg.Fahrzeug = tagSTATUS{};
    MyProg.Art_Mitabbuchen = 0;
    FontGroesse = 15;
}

// Only the file name of datei is kept, so "/media/x/a.crm" becomes "a.crm" in HOME. Without HOME,
// the bare name is relative to the current data directory.
std::string DatensicherungImHeimordner(const std::string& datei) {
    const char* heim = std::getenv("HOME");
    const std::string name = fs::path(datei).filename().string();
    return heim ? (fs::path(heim) / name).string() : name;
}

// The name is "sicherung" followed by a four-digit year and two-digit month and day. SaveAsOrdner
// is prepended as it is, so it must end with a separator.
std::string DatensicherungVorschlag() {
    const DatumZeit heute = HeuteUTC();
    const std::string name = Format("sicherung%.4i%.2i%.2i.crm", heute.wYear, heute.wMonth, heute.wDay);
    // Without a remembered folder the user's home folder, never the data directory.
    if (Einstellungen.SaveAsOrdner.empty())
        return DatensicherungImHeimordner(name);
    return Format("%s%s", Einstellungen.SaveAsOrdner.c_str(), name.c_str());
}

const char* const WIEDERHERSTELLUNG_FERTIG =
    "Die Datensicherung wurde zurückgespielt.\nAlle Fenster zeigen jetzt die Daten der Sicherung.";

const char* const SICHERUNG_IM_DATENVERZEICHNIS =
    "Die Datensicherung darf nicht im Datenverzeichnis liegen: dort ginge sie mit der Datenbank verloren, und "
    "die laufende Datenbank selbst darf nicht überschrieben werden.\nBitte wählen Sie einen anderen Ordner, "
    "zum Beispiel einen USB-Stick oder ein Netzlaufwerk.";

// The data directory's path components must be a prefix of the target folder's. For example, data
// /srv/d with target /srv/d/sub/x.crm gives true, while /srv/d2/x.crm differs at "d2" and gives
// false. When a path cannot be resolved, the answer is false.
bool ImDatenverzeichnis(const std::string& pfad) {
    std::error_code ec;
    const fs::path daten = fs::weakly_canonical(fs::current_path(ec), ec);
    const fs::path ordner = fs::weakly_canonical(fs::absolute(pfad, ec).parent_path(), ec);
    if (ec)
        return false;
    auto d = daten.begin();
    auto o = ordner.begin();
    for (; d != daten.end(); ++d, ++o)
        if (o == ordner.end() || *d != *o)
            return false;
    return true;
}

int DatensicherungErstellen(const std::string& ziel) {
    if (ImDatenverzeichnis(ziel)) {
        ZEPMBox(SICHERUNG_IM_DATENVERZEICHNIS, MB_FEHLER);
        return -1;
    }
    if (!dBase || SicherungKopieren(ziel) != 0) {
        ZEPMBox(Format("Die Datensicherung %s konnte nicht erstellt werden!", ziel.c_str()), MB_FEHLER);
        return 0;
    }
    ZEPMBox(Format("Sicherung gespeichert unter %s", ziel.c_str()), MB_INFO);
    std::string ordner = fs::path(ziel).parent_path().string();
    // The separator is appended so that DatensicherungVorschlag can add the file name directly.
    if (!ordner.empty() && ordner.back() != fs::path::preferred_separator)
        ordner += fs::path::preferred_separator;
    Einstellungen.SaveAsOrdner = ordner;
    return 1;
}

int DatensicherungZurueckspielen(const std::string& quelle) {
    // The chosen file is checked whole before anything is touched: a backup cut short or with a
    // damaged page would otherwise replace a working database.
    const std::string grund = DatenbankDateiPruefen(quelle);
    if (!grund.empty()) {
        ZEPMBox(Format("%s\nEs wurde nichts verändert.", grund.c_str()), MB_FEHLER);
        return 0;
    }
    // Copy next to the database first and check the copy, then replace the database in one step:
    // a failed copy leaves "lumora.crm" as it was.
    const std::string temp = std::string(FILEN) + ".wiederherstellung";
    const DatumZeit jetzt = HeuteLokal();
    const std::string alt = Format("%s.vor-wiederherstellung-%.4i%.2i%.2i-%.2i%.2i%.2i", FILEN, jetzt.wYear,
                                   jetzt.wMonth, jetzt.wDay, jetzt.wHour, jetzt.wMinute, jetzt.wSecond);
    std::error_code ec;
    std::string fehler;
    fs::copy_file(quelle, temp, fs::copy_options::overwrite_existing, ec);
    // The copy is checked again because a copy that completed without error may still differ from
    // its source.
    if (!ec && !DatenbankDateiPruefen(temp).empty())
        fehler = "Die Kopie der Datensicherung im Datenverzeichnis ist fehlerhaft.";
    if (!ec && fehler.empty()) {
        // The database is closed before renaming, and the old file is kept under the dated name.
        ZEP_sqlite_close();
        // The replaced database stays as a dated copy until the restored one has opened.
        fs::rename(FILEN, alt, ec);
        if (!ec) {
            // The checked copy becomes the database in one step.
            fs::rename(temp, FILEN, ec);
            if (ec) {
                std::error_code zurueck;
                // When the checked copy could not take the place of the database, the dated file
                // is renamed back so "lumora.crm" exists again.
                fs::rename(alt, FILEN, zurueck);
            }
        }
    }
    if (ec || !fehler.empty()) {
        std::error_code aufraeumen;
        fs::remove(temp, aufraeumen);
        // The database is reopened only if it was closed before the failure.
        if (!dBase) {
            OpenDatabase(FILEN);
            OpenPLZDatabase(PLZDateiSuchen());
        }
        ZEPMBox(Format("Die Datensicherung konnte nicht zurückgespielt werden:\n%s\nDie bisherige Datenbank wird "
                       "weiter verwendet.",
                       ec ? ec.message().c_str() : fehler.c_str()),
                MB_FEHLER);
        return 0;
    }
    // The program goes on with the restored data: nobody has to start it again. The replaced
    // database goes only once the restored one is open.
    OpenDatabase(FILEN);
    OpenPLZDatabase(PLZDateiSuchen());
    // Any error while removing the dated copy is ignored, and the restore still counts as done.
    fs::remove(alt, ec);
    KundenZaehlerLaden();
    // The restored log starts where the backup's ended, maybe below the mark of the replaced one.
    myID = 0;
    MyIDLaden();
    // The settings are written so that they stay consistent with the restored data.
    SaveEinstellungFile(OPTIONEN_DATEI);
    ZEPMBox(WIEDERHERSTELLUNG_FERTIG, MB_INFO);
    return 1;
}

int Datenretten(const std::string& quelle) {
    // Only an explicit yes continues.
    if (ZEPMBox(DATENRETTEN_FRAGE, MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    return DatensicherungZurueckspielen(quelle);
}

int ProgrammEnde(const std::function<void()>& sicherung) {
    if (ZEPMBox("Wollen Sie das Programm wirklich beenden?", MB_JANEIN) != IDJA)
        return 0;
    // A failed settings save is reported, but shutdown goes on.
    if (SaveEinstellungFile(OPTIONEN_DATEI) != 1)
        ZEPMBox(EINSTELLUNGEN_NICHT_GESPEICHERT, MB_FEHLER);
    // A backup is offered only with an open database that has changes since it was opened.
    if (dBase && AenderungenSeitOeffnen() > 0 &&
        ZEPMBox("Die Datenbank wurde geändert. Wollen Sie die Datensicherung durchführen?", MB_JANEIN) == IDJA)
        sicherung();
    ZEP_sqlite_close();
    return 1;
}

const char* const DATENBANK_ERSETZT =
    "An einem anderen Arbeitsplatz wurde eine Datensicherung zurückgespielt.\nDas Programm hat die "
    "zurückgespielte Datenbank geöffnet; alle Fenster zeigen jetzt ihre Daten.\nEingaben, die seitdem "
    "nicht gespeichert werden konnten, geben Sie bitte noch einmal ein.";

int NetzwerkRunde() {
    // The static flag keeps a round from starting while another is still running. A round is also
    // skipped when there is no database, the program is busy or a transaction is open.
    static bool laeuft = false;
    if (laeuft || !dBase || Busy || TransaktionLaeuft())
        return 0;
    laeuft = true;
    int ergebnis = 0;
    // A replaced file is reopened the same way as after a local restore, with the customer counter
    // and change-log mark read anew.
    if (DatenbankVerschoben()) {
        ZEP_sqlite_close();
        OpenDatabase(FILEN);
        OpenPLZDatabase(PLZDateiSuchen());
        KundenZaehlerLaden();
        myID = 0;
        MyIDLaden();
        ZEPMBox(DATENBANK_ERSETZT, MB_INFO);
        ergebnis = 1;
    } else if (UpdatesLaden()) {
        ergebnis = 2;
    }
    laeuft = false;
    return ergebnis;
}

std::string UeberText() {
    return Format("Lumora Office Warenwirtschaftssystem\n\nDatenbankversion: %s\n\n%s", DatenbankVersion().c_str(),
                  PLZ_QUELLEN);
}

} // namespace lumora
