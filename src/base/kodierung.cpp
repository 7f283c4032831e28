/*
 * Converts text between UTF-8 and Windows-1252 and measures, cuts and lowercases UTF-8 strings.
 * Both converters share the table of the bytes 0x80..0x9F, the encoder anhaengen and the strict
 * decoder dekodiere. So a text IstUtf8 accepts is one that Utf8ZuCp1252 decodes without keeping
 * raw bytes. ImportText uses IstUtf8 to choose between keeping the bytes and converting them from
 * Windows-1252.
 */
#include "base/kodierung.h"

#include <cstdint>
#include <cstring>

namespace lumora {

namespace {
// Unicode code points of the bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined.
constexpr char32_t kSonder[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes cp as one to four UTF-8 bytes chosen by its range; U+20AC gives E2 82 AC.
void anhaengen(std::string& aus, char32_t cp) {
    if (cp < 0x80) {
        aus += static_cast<char>(cp);
    } else if (cp < 0x800) {
        aus += static_cast<char>(0xC0 | (cp >> 6));
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        aus += static_cast<char>(0xE0 | (cp >> 12));
        aus += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (cp >> 18));
        aus += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; returns its length, 0 when invalid.
std::size_t dekodiere(std::string_view s, std::size_t i, char32_t& cp) {
    // A lone continuation byte 80..BF, or a byte F8..FF, falls to the last branch and is invalid.
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto f = static_cast<unsigned char>(s[i + k]);
        if ((f & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (f & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0), surrogates and values above U+10FFFF, so each
    // code point has only one accepted spelling.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}
} // namespace

bool IstUtf8(std::string_view bytes) {
    char32_t cp;
    for (std::size_t i = 0; i < bytes.size();) {
        // Plain ASCII, the bulk of any text, eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t acht;
            // memcpy reads the eight bytes without an aligned load; the mask tests the top bit of
            // each byte.
            std::memcpy(&acht, bytes.data() + i, 8);
            if (acht & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= bytes.size())
            break;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto n = dekodiere(bytes, i, cp);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string Cp1252ZuUtf8(std::string_view bytes) {
    std::string aus;
    aus.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only 0x80..0x9F differ from Latin-1, and the five undefined bytes become U+0081 and the
        // like. So 0x80 gives E2 82 AC and 0xE4 gives C3 A4.
        if (b >= 0x80 && b < 0xA0) {
            const char32_t cp = kSonder[b - 0x80];
            anhaengen(aus, cp ? cp : b);
        } else {
            anhaengen(aus, b);
        }
    }
    return aus;
}

std::string Utf8ZuCp1252(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        const auto n = dekodiere(text, i, cp);
        if (n == 0) {
            // Not UTF-8: keep the byte as it is.
            aus += text[i];
            ++i;
            continue;
        }
        i += n;
        // Code points below 0x80 and 0xA0..0xFF map to the same byte. Any other, U+0080..U+009F
        // included, is looked up in the table or becomes '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            aus += static_cast<char>(cp);
            continue;
        }
        char ersatz = '?';
        for (int k = 0; k < 32; ++k)
            if (kSonder[k] == cp) {
                ersatz = static_cast<char>(0x80 + k);
                break;
            }
        aus += ersatz;
    }
    return aus;
}

std::string ImportText(std::string_view bytes) {
    if (IstUtf8(bytes))
        return std::string(bytes);
    return Cp1252ZuUtf8(bytes);
}

// Counts every byte that is not a continuation byte, so "aä" gives 2.
std::size_t Utf8Laenge(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string Utf8Kuerzen(std::string_view text, std::size_t n) {
    if (text.size() <= n)
        return std::string(text);
    // n counts bytes. When byte n continues a sequence, the cut moves back to that sequence's
    // start so no character is split: "aä" cut at 2 gives "a".
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return std::string(text.substr(0, n));
}

std::string& ZEP_tolower(std::string& str) {
    for (std::size_t i = 0; i < str.size(); ++i) {
        auto& c = str[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < str.size()) {
            // Ä Ö Ü are C3 84, C3 96, C3 9C; their lower forms C3 A4, C3 B6, C3 BC.
            auto& f = str[i + 1];
            const auto b = static_cast<unsigned char>(f);
            if (b == 0x84 || b == 0x96 || b == 0x9C)
                f = static_cast<char>(b + 0x20);
            // The second byte is skipped whether or not it changed, so it is never read as a lead
            // byte; letters outside ASCII other than Ä Ö Ü stay as they are.
            ++i;
        }
    }
    return str;
}

} // namespace lumora
