// The core holds every rule and must build without Qt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

TEST(Architektur, KernEnthaeltKeinQt) {
    const char* quellen = std::getenv("LUMORA_QUELLEN");
    ASSERT_NE(quellen, nullptr) << "LUMORA_QUELLEN is set by CTest";
    const std::regex qtInclude(R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/))");
    int gepruefte = 0;
    for (const auto& eintrag : fs::recursive_directory_iterator(fs::path(quellen) / "src")) {
        if (!eintrag.is_regular_file())
            continue;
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
