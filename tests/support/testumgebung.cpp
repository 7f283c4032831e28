/*
 * Gives each test its own empty working directory and replaces the hooks so the clock, message
 * boxes, sleeping and program end are under the test's control. It then resets program state and
 * settings and logs in as administrator. TearDown closes the database, resets the hooks, restores
 * the old directory and removes the temporary one. Arbeitsplaetze forks processes that contend for
 * the database file against a connection holding an exclusive lock.
 */
#include "support/testumgebung.h"

#include "data/datenbank.h"
#include "data/schema.h"
#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

namespace lumora::test {

void Sql(const std::string &sql) { EXPECT_EQ(ZEP_sqlite_exec(dBase, sql), SQLITE_OK) << sql; }


void Umgebung::SetUp() {
    static std::atomic<int> zaehler{0};
    vorher_ = std::filesystem::current_path();
    verzeichnis = std::filesystem::temp_directory_path() /
                  ("lumora_test_" + std::to_string(::getpid()) + "_" + std::to_string(zaehler++));
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    // Relative paths such as lumora.crm now land in the temporary directory.
    std::filesystem::current_path(verzeichnis);

    HooksZuruecksetzen();
    UhrStellen(2015, 3, 5);
    Hooks().jetzt = [this] { return uhr; };
    Hooks().meldung = [this](const std::string& text, int art) {
        meldungen.push_back({text, art, MeldungsDatensatz()});
        // Only arts 713 to 715 take a scripted answer, in the order given to Antworten, and get 7
        // once the queue is empty. Every other message returns 1.
        if (art == 713 || art == 714 || art == 715) {
            if (antworten.empty())
                return 7;
            const int a = antworten.front();
            antworten.pop_front();
            return a;
        }
        return 1;
    };
    Hooks().schlafen = [](int) {};
    // Ending the program throws instead, so a test can catch it and the test process survives.
    Hooks().beenden = [](int code) { throw std::runtime_error("Programmende " + std::to_string(code)); };

    ProgrammZustandInitialisieren(0);
    Einstellungen = EINSTELLUNGEN{};
    AlsAdministratorAnmelden();
}

void Umgebung::TearDown() {
    ZEP_sqlite_close();
    HooksZuruecksetzen();
    std::filesystem::current_path(vorher_);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing in TearDown.
    std::filesystem::remove_all(verzeichnis, ec);
}

void Umgebung::DatenbankOeffnen() { OpenDatabase("lumora.crm"); }

void Umgebung::UhrStellen(int jahr, int monat, int tag, int stunde, int minute) {
    std::tm tm{};
    tm.tm_year = jahr - 1900;
    tm.tm_mon = monat - 1;
    tm.tm_mday = tag;
    tm.tm_hour = stunde;
    tm.tm_min = minute;
    // Lets mktime decide daylight saving for the local date.
    tm.tm_isdst = -1;
    uhr = std::mktime(&tm);
}

void Umgebung::Antworten(std::initializer_list<int> knoepfe) { antworten.insert(antworten.end(), knoepfe); }

std::vector<int> Umgebung::Arbeitsplaetze(int anzahl, const std::function<int(int platz)> &arbeit, int sperreMs,
                                          int schlafUs) {
    // No connection may be open across fork (SQLite keeps its lock state per process), so the
    // workstations start first and wait on a pipe until the lock is held.
    ZEP_sqlite_close();
    int start[2];
    EXPECT_EQ(pipe(start), 0);
    std::vector<pid_t> kinder;
    for (int platz = 0; platz < anzahl; ++platz) {
        const pid_t pid = fork();
        EXPECT_GE(pid, 0);
        if (pid == 0) {
            char c;
            close(start[1]);
            // Each child blocks here until the parent writes its byte. If the write end closes
            // without one, the child exits with 90.
            if (read(start[0], &c, 1) != 1)
                _exit(90);
            Hooks().schlafen = [schlafUs](int) { usleep(static_cast<useconds_t>(schlafUs)); };
            ZEP_AG = 1;
            // 91 remains when opening the database or the work throws.
            int code = 91;
            try {
                DatenbankOeffnen();
                code = arbeit(platz);
                ZEP_sqlite_close();
            } catch (...) {
            }
            _exit(code);
        }
        kinder.push_back(pid);
    }
    close(start[0]);
    sqlite3 *sperre = nullptr;
    EXPECT_EQ(sqlite3_open("lumora.crm", &sperre), SQLITE_OK);
    // The exclusive lock is taken before the children are released, so every one meets a locked
    // file.
    EXPECT_EQ(sqlite3_exec(sperre, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string los(static_cast<std::size_t>(anzahl), 'x');
    // One byte per child, so each read returns exactly once.
    EXPECT_EQ(write(start[1], los.data(), los.size()), static_cast<ssize_t>(los.size()));
    close(start[1]);
    usleep(static_cast<useconds_t>(sperreMs) * 1000);
    sqlite3_exec(sperre, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(sperre);
    std::vector<int> codes;
    for (pid_t pid : kinder) {
        int status = 0;
        waitpid(pid, &status, 0);
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
    }
    DatenbankOeffnen();
    return codes;
}

} // namespace lumora::test
