/*
 * Reads a file whole, and replaces one by writing a ".neu" file beside it and renaming that over
 * the original.
 */
#include "base/datei.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumora {

std::optional<std::string> DateiLesen(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in)
        return std::nullopt;
    // At end of file fail and eof are set as usual; only bad() marks a real read error.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool DateiErsetzen(const std::string& pfad, std::string_view bytes) {
    const std::string neu = pfad + ".neu";
    std::error_code ec;
    {
        std::ofstream out(neu, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // close() flushes the stream, and the check after it also catches errors raised by that
        // flush.
        out.close();
        if (!out) {
            std::filesystem::remove(neu, ec);
            return false;
        }
    }
    // The error_code overloads never throw; when the rename fails, the ".neu" file is removed and
    // the old file remains.
    std::filesystem::rename(neu, pfad, ec);
    if (ec) {
        std::filesystem::remove(neu, ec);
        return false;
    }
    return true;
}

} // namespace lumora
