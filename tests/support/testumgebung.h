// Test fixture support: a temporary data directory as the working directory, scripted message
// boxes that record every text, a fixed clock, and fresh program state.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lumora::test {

struct Meldung {
    std::string text;
    int art;
    std::string datensatz; // the record a question names (ZEPMBoxZu)
};

// Runs a statement of a test's setup on dBase and fails the test when it fails.
void Sql(const std::string &sql);

class Umgebung : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens "lumora.crm" in the temporary directory through OpenDatabase.
    void DatenbankOeffnen();
    // Fixes the clock at the given local date and time.
    void UhrStellen(int jahr, int monat, int tag, int stunde = 12, int minute = 0);
    // Answers the next question boxes with these buttons (6 yes, 7 no, 2 cancel).
    void Antworten(std::initializer_list<int> knoepfe);
    // Several workstations on one file: arbeit(platz) runs in `anzahl` forked processes released
    // at the same moment while another connection holds the write lock for sperreMs; each opens
    // the database itself, waits on the lock like a workstation in network operation and returns
    // its exit code. The connection here is closed before and opened again after. Returns the
    // exit codes (99 for a process that did not end normally).
    std::vector<int> Arbeitsplaetze(int anzahl, const std::function<int(int platz)> &arbeit, int sperreMs = 100,
                                    int schlafUs = 2000);

    std::filesystem::path verzeichnis;
    std::vector<Meldung> meldungen;
    std::deque<int> antworten;
    std::time_t uhr = 0;

private:
    std::filesystem::path vorher_;
};

} // namespace lumora::test
