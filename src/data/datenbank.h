// The one connection to "lumora.crm" and the statement wrappers every module uses: German error
// messages, waiting while another workstation holds the lock (network operation), and the RAII
// types for result tables, prepared statements and transactions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora {

extern sqlite3* dBase;
extern sqlite3* dBasePLZ; // the postal-code database, closed together with dBase
extern int Busy;

// A query result in table form: row 0 holds the column names, data rows are 1..nrow,
// column k of row r at index r * ncolumn + k. NULL values read as empty text.
class Ergebnis {
public:
    int nrow = 0;
    int ncolumn = 0;

    const std::string& operator[](std::size_t index) const { return werte_[index]; }
    // Data row r (1-based) column k.
    const std::string& Feld(int r, int k) const { return werte_[static_cast<std::size_t>(r * ncolumn + k)]; }
    // Data row r (1-based) of the column named spalte; empty text when there is no such column.
    const std::string& Feld(int r, std::string_view spalte) const;
    bool IstNull(int r, int k) const { return null_[static_cast<std::size_t>(r * ncolumn + k)] != 0; }
    const std::string& Spaltenname(int k) const { return werte_[static_cast<std::size_t>(k)]; }
    bool Leer() const { return nrow == 0; }
    void Leeren();

private:
    friend int ZEP_sqlite_get_table(sqlite3*, const std::string&, Ergebnis&, std::string*);
    std::vector<std::string> werte_;
    std::vector<char> null_;
};

// Called once per result row with the column count, the texts (nullptr for NULL) and the column
// names; returns 0 to go on with the next row.
using ZeilenCallback = std::function<int(int argc, char** argv, char** spalten)>;

// Runs one query and returns its whole table. Error texts, busy waiting and the rollback of an
// open IMMEDIATE transaction as the program's rules say; returns SQLite's result code. A failed
// query leaves the table empty after the error was shown, so a reader that only looks at the rows
// may leave the code unread.
int ZEP_sqlite_get_table(sqlite3* db, const std::string& sql, Ergebnis& ergebnis, std::string* errmsg = nullptr);
// The first column of the first row of a query on dBase, or "" when it returns no row.
std::string ErsterWert(const std::string& sql);

// Runs one or more statements. A failure was shown and rolled back an open IMMEDIATE transaction,
// so the caller must not go on as if the change was made.
[[nodiscard]] int ZEP_sqlite_exec(sqlite3* db, const std::string& sql);
// Runs a query, calling callback once per result row; a failed query was shown and calls it for
// no further row.
int ZEP_sqlite_exec(sqlite3* db, const std::string& sql, const ZeilenCallback& callback);

// True after SQLite reported the open database damaged ("malformed"): the connection then only
// reads, and every failed write says that the database is damaged. Reset by closing.
bool DatenbankBeschaedigt();

// True when the file the connection has open is no longer the file at its path: another
// workstation restored a backup over it. The connection then only reads the replaced file.
bool DatenbankVerschoben();

// Closes the connection and the postal-code database.
void ZEP_sqlite_close();

// Opens the postal-code database read-only into dBasePLZ and checks that it holds tblPLZ.
// Returns SQLite's result code; on failure dBasePLZ stays none. Shows nothing.
int PLZDatenbankOeffnen(const std::string& pfad);
// Closes the postal-code database (nothing when it is not open).
void ZEP_sqlite_closePLZ();

// A database file of its own beside the connection (a tool that writes a file, such as the
// postal-code database): opened read-write, created when missing, closed when the object ends.
class DatenbankDatei {
public:
    explicit DatenbankDatei(const std::string& pfad);
    ~DatenbankDatei();
    DatenbankDatei(const DatenbankDatei&) = delete;
    DatenbankDatei& operator=(const DatenbankDatei&) = delete;

    // The handle for DirektAusfuehren and Anweisung; none when the file could not be opened.
    sqlite3* Db() const { return db_; }
    // SQLite's result code of the open and its text.
    int Code() const { return code_; }
    const std::string& Fehler() const { return fehler_; }

private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
    std::string fehler_;
};

// The row callback that does nothing.
int callback(int argc, char** argv, char** spalten);

// A value from a user or a file made safe for a statement between single quotes: every single
// quote doubled. Statements keep their '%s' and receive Q(value).
std::string Q(std::string_view wert);

// Runs a statement directly on the connection, without messages (schema steps, pragmas).
[[nodiscard]] int DirektAusfuehren(sqlite3* db, const std::string& sql);

// Number of rows the connection changed since it was opened, not counting the schema steps
// that opening ran.
int AenderungenSeitOeffnen();
// Marks the current change count as the state after opening.
void AenderungenZaehlerSetzen();
// The distinct values of one column of a table that are not blank, in the order of the column's
// grouping (for drop-downs that offer what was typed before). tabelle and spalte are the
// caller's fixed names, never user input.
std::vector<std::string> SpaltenWerte(const std::string& tabelle, const std::string& spalte);

// True while the connection is inside a transaction (BEGIN ... COMMIT).
bool TransaktionLaeuft();
// The number of rows the last finished statement changed.
int GeaenderteZeilen();
// The key of the row the connection inserted last.
long long LetzteEinfuegeId();
// Copies the open database into ziel page by page through SQLite (overwriting ziel), so the copy
// is consistent even while other workstations write. Returns SQLite's result code.
[[nodiscard]] int SicherungKopieren(const std::string& ziel);
// The SQLite library version for the about box.
std::string DatenbankVersion();

// A prepared statement, for statements that run many times in a loop.
class Anweisung {
public:
    Anweisung(sqlite3* db, const std::string& sql);
    ~Anweisung();
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    bool Gueltig() const { return stmt_ != nullptr; }
    Anweisung& Binde(int index, std::string_view text);
    // Binds the text without a copy: it must stay unchanged until the statement is stepped and
    // reset (for long imports whose values already sit in memory).
    Anweisung& BindeOhneKopie(int index, std::string_view text);
    Anweisung& BindeNull(int index);
    // Steps once; returns SQLite's code (SQLITE_ROW, SQLITE_DONE or an error).
    [[nodiscard]] int Schritt();
    std::string Text(int spalte) const;
    // The text of a column of the current row without a copy; valid until the next step.
    std::string_view TextSicht(int spalte) const;
    bool IstNull(int spalte) const;
    // Number of result columns and their names.
    int Spalten() const;
    std::string Spaltenname(int spalte) const;
    void Zuruecksetzen();

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction opened with BEGIN IMMEDIATE (or EXCLUSIVE) through ZEP_sqlite_exec; rolls back
// unless committed.
class Transaktion {
public:
    explicit Transaktion(sqlite3* db, bool exklusiv = false);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

    bool Offen() const { return offen_; }
    // Returns SQLite's code of "COMMIT;".
    [[nodiscard]] int Commit();

private:
    sqlite3* db_;
    bool offen_ = false;
};

// The pause between two attempts while another workstation holds the lock (network operation),
// chosen at random in this range so that waiting workstations do not retry in step.
constexpr int WARTEN_MIN_MS = 10;
constexpr int WARTEN_MAX_MS = 60;

// Upper bound of the immediate retries after misuse, nested-transaction and out-of-memory errors.
constexpr int MAX_WIEDERHOLUNGEN = 3;

} // namespace lumora
