#include "support/testumgebung.h"

#include "data/datenbank.h"
#include "data/schema.h"
#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"

#include <atomic>

namespace lumora::test {

void Umgebung::SetUp() {
    static std::atomic<int> zaehler{0};
    vorher_ = std::filesystem::current_path();
    verzeichnis = std::filesystem::temp_directory_path() /
                  ("lumora_test_" + std::to_string(::getpid()) + "_" + std::to_string(zaehler++));
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);

    HooksZuruecksetzen();
    UhrStellen(2015, 3, 5);
    Hooks().jetzt = [this] { return uhr; };
    Hooks().meldung = [this](const std::string& text, int art) {
        meldungen.push_back({text, art, MeldungsDatensatz()});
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
    tm.tm_isdst = -1;
    uhr = std::mktime(&tm);
}

void Umgebung::Antworten(std::initializer_list<int> knoepfe) { antworten.insert(antworten.end(), knoepfe); }

} // namespace lumora::test
