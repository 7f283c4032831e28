#include "base/kodierung.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

// The UTF-8 check decides how an import file or a stored text is read. It must find a stray
// Windows-1252 byte at any place, also right before, inside or after a run of plain ASCII it
// skips in blocks, and accept multi-byte characters wherever they stand.
TEST(Kodierung, Utf8ErkanntAnJederStelle) {
    const std::string ascii = "Lindenweg 3;12345;Musterstadt;";
    for (std::size_t stelle = 0; stelle <= ascii.size(); ++stelle) {
        std::string gut = ascii, schlecht = ascii, abgeschnitten = ascii;
        gut.insert(stelle, "\xC3\xBC");           // ü
        schlecht.insert(stelle, "\xFC");          // ü in Windows-1252
        abgeschnitten.insert(stelle, "\xE2\x82"); // € without its last byte
        EXPECT_TRUE(IstUtf8(gut)) << stelle;
        EXPECT_FALSE(IstUtf8(schlecht)) << stelle;
        if (stelle < ascii.size())
            EXPECT_FALSE(IstUtf8(abgeschnitten)) << stelle;
    }
    EXPECT_TRUE(IstUtf8(""));
    EXPECT_TRUE(IstUtf8(ascii + "\xE2\x82\xAC"));
    EXPECT_FALSE(IstUtf8(ascii + "\xE2\x82"));
    EXPECT_EQ(Cp1252ZuUtf8("Gr\xF6\xDF" "e \x80"), "Größe €");
}

} // namespace
} // namespace lumora
