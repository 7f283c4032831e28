#include "data/datenbank.h"

#include "base/hooks.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"

#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumora {

sqlite3 *dBase = nullptr;
sqlite3 *dBasePLZ = nullptr;
int Busy = 0;

namespace {

const char *const kNichtGeoeffnet =
    "Die Datenbank ist nicht geöffnet!\nBitte starten Sie das Programm erneut!";
const char *const kBeschaeftigt =
    "Der Datenbankserver kann Ihre Anweisung momentan nicht bearbeiten. Probieren Sie es erneut.";
const char *const kFehler = "Ihre Anweisung konnte nicht durchgeführt werden!\nErrorMessage : %s (%i)\nBitte "
                            "versuchen Sie es später noch einmal.\n%s";

const char *const kBeschaedigt =
    "Die Datenbank ist beschädigt!\nSQLite meldet: %s (%i)\n\nDamit keine weiteren Daten verloren gehen, "
    "speichert "
    "das Programm ab jetzt nichts mehr in dieser Datenbank.\nBitte spielen Sie eine Datensicherung zurück "
    "(Datenbank → Datenbankwiederherstellung) oder lassen Sie die Datei prüfen.";

bool wartefensterOffen = false;
bool beschaedigt = false;

bool istBeschaedigung(int rc) {
    return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB;
}

// After SQLite reported the file damaged, every further write could spread the damage: the
// connection is switched to reading only, and the user is told what to do.
bool beschaedigungMelden(sqlite3 *db, int rc, const std::string &text) {
    if (!beschaedigt && !istBeschaedigung(rc))
        return false;
    if (!beschaedigt) {
        beschaedigt = true;
        sqlite3_exec(db, "PRAGMA query_only=1;", nullptr, nullptr, nullptr);
    }
    ZEPMBox(Format(kBeschaedigt, text.c_str(), rc), MB_FEHLER);
    EndWait();
    return true;
}

// Fair waiting between workstations. SQLite hands the lock to whoever asks first after it was
// freed; a workstation that pauses between attempts loses against one that saves again at once and
// could wait for minutes. So a waiting workstation announces itself: it holds a shared record lock
// on the first byte of a side file next to the database ("lumora.crm-warten") while it waits. A
// workstation about to run a statement outside a transaction first looks whether another one
// announces itself and, if so, stands back for a moment (at most STEHEN_MS), so the waiting one
// gets the lock next. The system drops the lock when a process ends, so a crashed workstation
// leaves nothing behind. Without POSIX record locks (Windows) the waits stay short and random.
class Warteschlange {
public:
    void Anmelden(sqlite3 *db) {
        if (angemeldet_ || !oeffnen(db))
            return;
#ifndef _WIN32
        angemeldet_ = sperren(F_RDLCK, F_SETLK);
#endif
    }
    void Abmelden() {
        if (!angemeldet_)
            return;
#ifndef _WIN32
        sperren(F_UNLCK, F_SETLK);
#endif
        angemeldet_ = false;
    }
    // Stands back while another workstation announces itself, for at most STEHEN_MS.
    void Vortritt(sqlite3 *db) {
        if (angemeldet_ || !oeffnen(db))
            return;
        for (int ms = 0; ms < STEHEN_MS && andererWartet(); ms += 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Schliessen() {
        Abmelden();
#ifndef _WIN32
        if (fd_ >= 0)
            ::close(fd_);
#endif
        fd_ = -1;
        pfad_.clear();
    }

    static constexpr int STEHEN_MS = 400;

private:
    bool oeffnen(sqlite3 *db) {
#ifdef _WIN32
        (void)db;
        return false;
#else
        const char *datei = db ? sqlite3_db_filename(db, "main") : nullptr;
        if (!datei || !*datei)
            return false;
        const std::string pfad = std::string(datei) + "-warten";
        if (fd_ >= 0 && pfad == pfad_)
            return true;
        Schliessen();
        fd_ = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // A file another user made may be read-only for this one; a shared lock needs only reading.
        if (fd_ < 0)
            fd_ = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0)
            pfad_ = pfad;
        return fd_ >= 0;
#endif
    }
#ifndef _WIN32
    bool sperren(short art, int befehl) {
        struct flock f {};
        f.l_type = art;
        f.l_whence = SEEK_SET;
        f.l_start = 0;
        f.l_len = 1;
        return ::fcntl(fd_, befehl, &f) == 0;
    }
#endif
    bool andererWartet() {
#ifdef _WIN32
        return false;
#else
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = 0;
        f.l_len = 1;
        // Record locks of this process never conflict with it: only other workstations count.
        return ::fcntl(fd_, F_GETLK, &f) == 0 && f.l_type != F_UNLCK;
#endif
    }

    int fd_ = -1;
    std::string pfad_;
    bool angemeldet_ = false;
};

Warteschlange warteschlange;

void wartefensterSchliessen() {
    warteschlange.Abmelden();
    if (wartefensterOffen) {
        WarteFenster(false);
        wartefensterOffen = false;
    }
}

// Before a statement in network operation: a statement outside a transaction lets a waiting
// workstation go first; inside one the lock is held already and standing back would only hold it
// longer. Only the shared database takes turns; the read-only postal-code database has no lock to
// wait for.
void vortrittLassen(sqlite3 *db) {
    if (ZEP_AG && db && db == dBase && sqlite3_get_autocommit(db) != 0)
        warteschlange.Vortritt(db);
}

// Network operation: show the wait window (once per waiting episode), announce the waiting and
// pause WARTEN_MIN_MS..WARTEN_MAX_MS before the next attempt. The pauses are short so the lock is
// taken soon after it was freed; the announcement makes the others let this workstation go first.
void warten(sqlite3 *db) {
    Busy = 1;
    if (!wartefensterOffen) {
        WarteFenster(true);
        wartefensterOffen = true;
    }
    warteschlange.Anmelden(db);
    static std::mt19937 zufall(static_cast<unsigned>(Jetzt()) ^ static_cast<unsigned>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    Schlafen(WARTEN_MIN_MS + static_cast<int>(zufall() % (WARTEN_MAX_MS - WARTEN_MIN_MS + 1)));
}

const char *const kErsetzt =
    "Die Datenbank wurde an einem anderen Arbeitsplatz durch eine Datensicherung ersetzt.\nIhre Eingabe "
    "wurde nicht gespeichert. Das Programm öffnet die zurückgespielte Datenbank in wenigen Sekunden; "
    "geben Sie die Eingabe danach bitte noch einmal ein.";

// A write into a file another workstation replaced by a restored backup: said plainly instead of
// SQLite's "attempt to write a readonly database"; the next round of the timer opens the new file.
bool ersetztMelden(int rc) {
    if (rc != SQLITE_READONLY_DBMOVED)
        return false;
    ZEPMBox(kErsetzt, MB_FEHLER);
    EndWait();
    return true;
}

void fehlerMelden(sqlite3 *db, int rc, const std::string &sql) {
    if (beschaedigungMelden(db, rc, sqlite3_errmsg(db)) || ersetztMelden(sqlite3_extended_errcode(db)))
        return;
    const std::string text = Format(kFehler, sqlite3_errmsg(db), rc, Utf8Kuerzen(sql, 512).c_str());
    ZEPMBox(text, MB_FEHLER);
    EndWait();
}

void ohneVerbindung(sqlite3 *db) {
    if (db == nullptr) {
        ZEPMBox(kNichtGeoeffnet, MB_FEHLER);
        ProgrammBeenden(1);
    }
}

int trampolin(void *daten, int argc, char **argv, char **spalten) {
    const auto *cb = static_cast<const ZeilenCallback *>(daten);
    return (*cb)(argc, argv, spalten);
}

} // namespace

const std::string &Ergebnis::Feld(int r, std::string_view spalte) const {
    static const std::string leer;
    for (int k = 0; k < ncolumn; ++k)
        if (werte_[static_cast<std::size_t>(k)] == spalte)
            return Feld(r, k);
    return leer;
}

void Ergebnis::Leeren() {
    nrow = ncolumn = 0;
    werte_.clear();
    null_.clear();
}

int callback(int, char **, char **) {
    return 0;
}

std::string Q(std::string_view wert) {
    std::string aus;
    aus.reserve(wert.size() + 2);
    for (char c : wert) {
        aus += c;
        if (c == '\'')
            aus += '\'';
    }
    return aus;
}

int ZEP_sqlite_exec(sqlite3 *db, const std::string &sql) { return ZEP_sqlite_exec(db, sql, ZeilenCallback{}); }

int ZEP_sqlite_exec(sqlite3 *db, const std::string &sql, const ZeilenCallback &cb) {
    Busy = 0;
    ohneVerbindung(db);
    vortrittLassen(db);
    int wiederholungen = 0;
    for (;;) {
        char *fehler = nullptr;
        const int rc =
            cb ? sqlite3_exec(db, sql.c_str(), trampolin, const_cast<ZeilenCallback *>(&cb), &fehler)
               : sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fehler);
        const std::string fehlertext = fehler ? fehler : "";
        sqlite3_free(fehler);
        if (rc == SQLITE_OK) {
            Busy = 0;
            wartefensterSchliessen();
            return rc;
        }
        if (rc == SQLITE_BUSY) {
            if (!ZEP_AG) {
                ZEPMBox(kBeschaeftigt, MB_FEHLER);
                EndWait();
                return rc;
            }
            warten(db);
            continue;
        }
        const bool verschachtelt =
            fehlertext.find("cannot start a transaction within a transaction") != std::string::npos;
        if ((verschachtelt || rc == SQLITE_MISUSE) && wiederholungen < MAX_WIEDERHOLUNGEN) {
            ++wiederholungen;
            sqlite3_exec(db, "ROLLBACK;COMMIT;", nullptr, nullptr, nullptr);
            continue;
        }
        if (rc == SQLITE_NOMEM && wiederholungen < MAX_WIEDERHOLUNGEN) {
            ++wiederholungen;
            continue;
        }
        wartefensterSchliessen();
        Busy = 0;
        fehlerMelden(db, rc, sql);
        return rc;
    }
}

int ZEP_sqlite_get_table(sqlite3 *db, const std::string &sql, Ergebnis &ergebnis, std::string *errmsg) {
    Busy = 0;
    ohneVerbindung(db);
    vortrittLassen(db);
    ergebnis.Leeren();
    for (;;) {
        char **tabelle = nullptr;
        int zeilen = 0, spalten = 0;
        char *fehler = nullptr;
        const int rc = sqlite3_get_table(db, sql.c_str(), &tabelle, &zeilen, &spalten, &fehler);
        if (errmsg)
            *errmsg = fehler ? fehler : "";
        sqlite3_free(fehler);
        if (rc == SQLITE_OK) {
            ergebnis.nrow = zeilen;
            ergebnis.ncolumn = spalten;
            const std::size_t n = static_cast<std::size_t>(zeilen + 1) * static_cast<std::size_t>(spalten);
            ergebnis.werte_.resize(n);
            ergebnis.null_.assign(n, 0);
            for (std::size_t i = 0; i < n; ++i) {
                if (tabelle[i])
                    ergebnis.werte_[i] = tabelle[i];
                else
                    ergebnis.null_[i] = 1;
            }
            sqlite3_free_table(tabelle);
            Busy = 0;
            wartefensterSchliessen();
            return rc;
        }
        sqlite3_free_table(tabelle);
        if (rc == SQLITE_BUSY) {
            if (!ZEP_AG) {
                ZEPMBox(kBeschaeftigt, MB_FEHLER);
                EndWait();
                return rc;
            }
            warten(db);
            continue;
        }
        wartefensterSchliessen();
        Busy = 0;
        // Read the message before the rollback replaces it.
        const std::string sqliteText = sqlite3_errmsg(db);
        const int erweitert = sqlite3_extended_errcode(db);
        const std::string text = Format(kFehler, sqliteText.c_str(), rc, Utf8Kuerzen(sql, 512).c_str());
        if (sql.find("IMMEDIATE") != std::string::npos)
            sqlite3_exec(db, "ROLLBACK;COMMIT;", nullptr, nullptr, nullptr);
        if (beschaedigungMelden(db, rc, sqliteText) || ersetztMelden(erweitert))
            return rc;
        ZEPMBox(text, MB_FEHLER);
        EndWait();
        return rc;
    }
}

bool DatenbankVerschoben() {
    int verschoben = 0;
    return dBase && sqlite3_file_control(dBase, "main", SQLITE_FCNTL_HAS_MOVED, &verschoben) == SQLITE_OK &&
           verschoben != 0;
}

bool DatenbankBeschaedigt() {
    return beschaedigt;
}

void ZEP_sqlite_close() {
    beschaedigt = false;
    warteschlange.Schliessen();
    if (dBase) {
        sqlite3_close_v2(dBase);
        dBase = nullptr;
    }
    ZEP_sqlite_closePLZ();
}

void ZEP_sqlite_closePLZ() {
    if (dBasePLZ) {
        sqlite3_close_v2(dBasePLZ);
        dBasePLZ = nullptr;
    }
}

int PLZDatenbankOeffnen(const std::string &pfad) {
    ZEP_sqlite_closePLZ();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // Opening reads no page yet: a file that is no database, or one without the table, shows
    // only with the first statement; it is checked here so every later lookup can rely on it.
    if (rc == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT * FROM tblPLZ LIMIT 0;", -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rc;
    }
    dBasePLZ = db;
    return SQLITE_OK;
}

DatenbankDatei::DatenbankDatei(const std::string &pfad) {
    code_ = sqlite3_open_v2(pfad.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr);
    if (code_ != SQLITE_OK) {
        fehler_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

DatenbankDatei::~DatenbankDatei() {
    sqlite3_close_v2(db_);
}

int DirektAusfuehren(sqlite3 *db, const std::string &sql) {
    for (;;) {
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        // Opening runs these statements while other workstations may hold the lock; in network
        // operation they wait for it like every other statement.
        if (rc == SQLITE_BUSY && ZEP_AG) {
            warten(db);
            continue;
        }
        wartefensterSchliessen();
        Busy = 0;
        return rc;
    }
}

namespace {
int gAenderungenBeimOeffnen = 0;
}

void AenderungenZaehlerSetzen() {
    gAenderungenBeimOeffnen = dBase ? sqlite3_total_changes(dBase) : 0;
}

int AenderungenSeitOeffnen() {
    return dBase ? sqlite3_total_changes(dBase) - gAenderungenBeimOeffnen : 0;
}

int SicherungKopieren(const std::string &ziel) {
    if (!dBase)
        return SQLITE_MISUSE;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(ziel.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *b = sqlite3_backup_init(db, "main", dBase, "main");
        if (b) {
            // A workstation holding the lock for longer than half a minute ends the attempt.
            int versuche = 0;
            do {
                rc = sqlite3_backup_step(b, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(100);
            } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++versuche < 300));
            sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        } else {
            rc = sqlite3_errcode(db);
        }
    }
    sqlite3_close_v2(db);
    return rc;
}

std::string DatenbankVersion() {
    return sqlite3_libversion();
}

int GeaenderteZeilen() {
    return dBase ? sqlite3_changes(dBase) : 0;
}

std::vector<std::string> SpaltenWerte(const std::string& tabelle, const std::string& spalte) {
    std::vector<std::string> werte;
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT " + spalte + " AS '" + spalte + "' FROM " + tabelle + " GROUP BY " + spalte + ";",
                         e);
    for (int r = 1; r <= e.nrow; ++r)
        if (!e.IstNull(r, 0) && e.Feld(r, 0).find_first_not_of(' ') != std::string::npos)
            werte.push_back(e.Feld(r, 0));
    return werte;
}

bool TransaktionLaeuft() {
    return dBase && sqlite3_get_autocommit(dBase) == 0;
}

long long LetzteEinfuegeId() {
    return dBase ? sqlite3_last_insert_rowid(dBase) : 0;
}

Anweisung::Anweisung(sqlite3 *db, const std::string &sql) {
    ohneVerbindung(db);
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
        fehlerMelden(db, sqlite3_errcode(db), sql);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Anweisung::~Anweisung() {
    sqlite3_finalize(stmt_);
}

Anweisung &Anweisung::Binde(int index, std::string_view text) {
    if (stmt_)
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Anweisung &Anweisung::BindeOhneKopie(int index, std::string_view text) {
    if (stmt_)
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

Anweisung &Anweisung::BindeNull(int index) {
    if (stmt_)
        sqlite3_bind_null(stmt_, index);
    return *this;
}

int Anweisung::Schritt() {
    if (!stmt_)
        return SQLITE_MISUSE;
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_BUSY && ZEP_AG) {
            sqlite3_reset(stmt_);
            warten(sqlite3_db_handle(stmt_));
            continue;
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            Busy = 0;
            wartefensterSchliessen();
            return rc;
        }
        wartefensterSchliessen();
        sqlite3 *db = sqlite3_db_handle(stmt_);
        if (rc == SQLITE_BUSY) {
            ZEPMBox(kBeschaeftigt, MB_FEHLER);
            EndWait();
        } else {
            fehlerMelden(db, rc, sqlite3_sql(stmt_));
        }
        return rc;
    }
}

std::string Anweisung::Text(int spalte) const {
    const auto *t = stmt_ ? sqlite3_column_text(stmt_, spalte) : nullptr;
    return t ? reinterpret_cast<const char *>(t) : "";
}

std::string_view Anweisung::TextSicht(int spalte) const {
    const auto *t = stmt_ ? sqlite3_column_text(stmt_, spalte) : nullptr;
    if (!t)
        return {};
    return {reinterpret_cast<const char *>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, spalte))};
}

bool Anweisung::IstNull(int spalte) const {
    return !stmt_ || sqlite3_column_type(stmt_, spalte) == SQLITE_NULL;
}

int Anweisung::Spalten() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string Anweisung::Spaltenname(int spalte) const {
    const char *name = stmt_ ? sqlite3_column_name(stmt_, spalte) : nullptr;
    return name ? name : "";
}

void Anweisung::Zuruecksetzen() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

Transaktion::Transaktion(sqlite3 *db, bool exklusiv) : db_(db) {
    offen_ = ZEP_sqlite_exec(db_, exklusiv ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;") == SQLITE_OK;
}

Transaktion::~Transaktion() {
    if (offen_)
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

int Transaktion::Commit() {
    if (!offen_)
        return SQLITE_ERROR;
    const int rc = ZEP_sqlite_exec(db_, "COMMIT;");
    if (rc == SQLITE_OK)
        offen_ = false;
    return rc;
}

std::string ErsterWert(const std::string& sql) {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, sql, e) != 0 || e.nrow < 1)
        return {};
    return e.Feld(1, 0);
}

} // namespace lumora
