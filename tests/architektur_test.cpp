// The core holds every rule and must build without Qt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>

namespace fs = std::filesystem;

// Walks every regular file below src/ of the tree named by LUMORA_QUELLEN and fails on each line
// that includes a Qt header. Any path containing /ui/ or /app/ is skipped, so only the core
// folders are checked. Counting the files read makes a wrong or empty tree fail instead of passing
// with nothing checked.
TEST(Architektur, KernEnthaeltKeinQt) {
    const char* quellen = std::getenv("LUMORA_QUELLEN");
    ASSERT_NE(quellen, nullptr) << "LUMORA_QUELLEN is set by CTest";
    // Matches both the angle and the quote form of an include whose name starts with Q and at
    // least one more letter, such as <QString>, and any Qt-prefixed folder, such as <QtCore/...>.
    // A project header whose name starts with Q followed by a letter would match too.
    const std::regex qtInclude(R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/))");
    int gepruefte = 0;
    for (const auto& eintrag : fs::recursive_directory_iterator(fs::path(quellen) / "src")) {
        if (!eintrag.is_regular_file())
            continue;
        // The generic form uses forward slashes on every platform, so the "/ui/" and "/app/" tests
        // below also hold on Windows.
        const auto pfad = eintrag.path().generic_string();
        if (pfad.find("/ui/") != std::string::npos || pfad.find("/app/") != std::string::npos)
            continue;
        std::ifstream in(eintrag.path());
        std::string zeile;
        while (std::getline(in, zeile))
            EXPECT_FALSE(std::regex_search(zeile, qtInclude)) << pfad << ": " << zeile;
        ++gepruefte;
    }
    EXPECT_GT(gepruefte, 0);
}

namespace {

// The floors: which folders a folder of src/ may include besides itself. A ui folder may include
// its own core, the cores its core may include, and the Qt kit base/ui. app may include anything.
const std::map<std::string, std::set<std::string>>& erlaubteIncludes() {
    // The lambda runs once, on the first call, and the table is shared by every later lookup.
    static const std::map<std::string, std::set<std::string>> tabelle = [] {
        std::map<std::string, std::set<std::string>> t = {
            {"base", {}},
            {"data", {"base"}},
            {"settings", {"base"}},
            {"search", {"base", "data", "settings"}},
            {"customers", {"base", "data", "settings", "search"}},
            {"articles", {"base", "data", "settings", "search"}},
            {"cashbook", {"base", "data", "settings", "search"}},
            {"appointments", {"base", "data", "settings", "search", "customers", "articles"}},
            {"documents", {"base", "data", "settings", "search", "customers", "articles", "cashbook", "appointments"}},
            {"receivables",
             {"base", "data", "settings", "search", "customers", "articles", "cashbook", "appointments", "documents"}},
            {"printing",
             {"base", "data", "settings", "search", "customers", "articles", "cashbook", "appointments", "documents",
              "receivables"}},
            {"export",
             {"base", "data", "settings", "search", "customers", "articles", "cashbook", "appointments", "documents",
              "receivables"}},
            // Evaluations read any module.
            {"evaluations",
             {"base", "data", "settings", "search", "customers", "articles", "cashbook", "appointments", "documents",
              "receivables", "printing"}},
        };
        // Collected before "shell" is added, so shell may include every module listed above; its
        // own folder is allowed anyway by the check in the test.
        std::set<std::string> module;
        for (const auto& [ordner, _] : t)
            module.insert(ordner);
        t["shell"] = module;
        // The ui entries go into a copy so that the loop over t never meets a freshly added "x/ui"
        // key, which would otherwise yield "x/ui/ui". Example: customers/ui gets base, data,
        // settings, search, customers and base/ui; base/ui gets only base and base/ui.
        std::map<std::string, std::set<std::string>> mitUi = t;
        for (const auto& [ordner, erlaubt] : t) {
            auto& ui = mitUi[ordner + "/ui"];
            ui = erlaubt;
            ui.insert(ordner);
            ui.insert("base/ui");
        }
        return mitUi;
    }();
    return tabelle;
}

// The folder of a file below src/: "customers", "customers/ui", "base/ui".
std::string ordnerVon(const std::string& relativ) {
    // With no slash, npos makes substr return the whole name, so a file lying directly in src/
    // gets its file name as folder, has no rule, and stops the test. Example:
    // "customers/ui/form.h" gives "customers/ui".
    const auto teile = relativ.find('/');
    std::string ordner = relativ.substr(0, teile);
    if (relativ.find("/ui/") != std::string::npos)
        ordner += "/ui";
    return ordner;
}

} // namespace

// A new include that runs upward (base including data, customers including documents, a module
// including the main window) fails here.
TEST(Architektur, OrdnerIncludierenNurDieStockwerkeDarunter) {
    const char* quellen = std::getenv("LUMORA_QUELLEN");
    ASSERT_NE(quellen, nullptr) << "LUMORA_QUELLEN is set by CTest";
    const fs::path src = fs::path(quellen) / "src";
    // Only quoted includes of the form folder/Name.h or folder/ui/Name.h with a lowercase folder
    // are checked; system headers and includes without a folder pass. Group 1 holds the target
    // folder, such as "documents/ui".
    const std::regex eigenesInclude(R"(#\s*include\s*"([a-z]+(/ui)?)/[A-Za-z_]+\.h")");
    int gepruefte = 0;
    for (const auto& eintrag : fs::recursive_directory_iterator(src)) {
        if (!eintrag.is_regular_file())
            continue;
        const std::string relativ = fs::relative(eintrag.path(), src).generic_string();
        const std::string ordner = ordnerVon(relativ);
        if (ordner == "app")
            continue;
        const auto regel = erlaubteIncludes().find(ordner);
        // ASSERT ends the whole test at the first folder without a rule, so any new folder under
        // src/ needs an entry in the table.
        ASSERT_NE(regel, erlaubteIncludes().end()) << "Ordner ohne Regel: " << ordner;
        std::ifstream in(eintrag.path());
        std::string zeile;
        std::smatch treffer;
        while (std::getline(in, zeile)) {
            if (!std::regex_search(zeile, treffer, eigenesInclude))
                continue;
            const std::string ziel = treffer[1];
            // The own folder is always allowed, but its ui part is not: customers including
            // "customers/ui/x.h" gives target "customers/ui", which the customers rule lacks.
            EXPECT_TRUE(ziel == ordner || regel->second.count(ziel) > 0) << relativ << ": " << zeile;
        }
        ++gepruefte;
    }
    EXPECT_GT(gepruefte, 0);
}

// The SQLite C API is called only inside data/.
TEST(Architektur, SqliteNurImZugriffsteil) {
    const char* quellen = std::getenv("LUMORA_QUELLEN");
    ASSERT_NE(quellen, nullptr);
    const fs::path src = fs::path(quellen) / "src";
    // The parenthesis is required, so calls and declarations of sqlite3_ functions are flagged
    // while a mere type name such as sqlite3_stmt is not. rfind with position 0 below is a
    // starts-with test on the relative path. This test counts no files, so an empty tree passes
    // it.
    const std::regex aufruf(R"(\bsqlite3_[a-z_0-9]+\s*\()");
    for (const auto& eintrag : fs::recursive_directory_iterator(src)) {
        if (!eintrag.is_regular_file())
            continue;
        const std::string relativ = fs::relative(eintrag.path(), src).generic_string();
        if (relativ.rfind("data/", 0) == 0)
            continue;
        std::ifstream in(eintrag.path());
        std::string zeile;
        while (std::getline(in, zeile))
            EXPECT_FALSE(std::regex_search(zeile, aufruf)) << relativ << ": " << zeile;
    }
}
