/*
 * Converts text between code page 1251 bytes and UTF-8. codePoint and toByte map single characters
 * both ways, using the kHigh table for bytes 0x80..0xBF and arithmetic for the 0xC0..0xFF block.
 * decode reads one UTF-8 sequence for the public functions. userTextToCp1251 first scans all of
 * its input to judge whether it is UTF-8 or already 1251 bytes, and converts only when every
 * non-ASCII sequence decoded.
 */
#include "link/cp1251.h"

#include <array>
#include <cstdint>

#include "i18n/catalogue.h"

namespace kasmon {
namespace {

// Unicode code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Every byte has a code point, so decoding 1251 never fails: 0xC1 gives 0x0410 + 1 = U+0411.
uint32_t codePoint(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80];
}

std::optional<uint8_t> toByte(uint32_t cp) {
    if (cp < 0x80) return static_cast<uint8_t>(cp);
    // Example: U+0430 gives 0xC0 + 0x20 = 0xE0.
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<uint8_t>(0xC0 + (cp - 0x0410));
    // The table holds U+FFFD at one position; the check keeps U+FFFD from mapping back to that
    // byte.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp && cp != 0xFFFD) return static_cast<uint8_t>(0x80 + i);
    return std::nullopt;
}

// Three bytes at most are enough because codePoint never returns more than 0xFFFF.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns nothing on a malformed sequence.
std::optional<uint32_t> decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    uint32_t cp;
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return std::nullopt;
    // The sequence needs bytes i+1..i+extra, so a lead byte too near the end is rejected.
    if (i + extra >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (t & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum 0x80. Surrogates
    // and values above U+10FFFF are also refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += extra + 1;
    return cp;
}

}  // namespace

std::optional<std::string> utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // decode advances i; any undecodable or unmappable character fails the whole conversion.
    for (size_t i = 0; i < utf8.size();) {
        auto cp = decode(utf8, i);
        if (!cp) return std::nullopt;
        auto b = toByte(*cp);
        if (!b) return std::nullopt;
        out.push_back(static_cast<char>(*b));
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (unsigned char b : cp1251) appendUtf8(out, codePoint(b));
    return out;
}

// Pure ASCII returns false, and so does any malformed sequence, even after non-ASCII bytes were
// seen.
bool isNonAsciiUtf8(std::string_view bytes) {
    bool nonAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) nonAscii = true;
        if (!decode(bytes, i)) return false;
    }
    return nonAscii;
}

UserText userTextToCp1251(std::string_view bytes) {
    UserText result;
    // A byte order mark counts as proof of UTF-8 and is skipped in the converting pass.
    const bool byteOrderMark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    // How the text is written: UTF-8 throughout, or with bytes that are not UTF-8.
    bool nonAscii = false;
    bool utf8Text = byteOrderMark;
    bool lastCarried = false;
    long line = 1, firstInvalidLine = 0;
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if (c == '\n') ++line;
            lastCarried = false;
            ++i;
            continue;
        }
        nonAscii = true;
        const size_t at = i;
        const auto cp = decode(bytes, i);
        if (!cp) {
            if (firstInvalidLine == 0) firstInvalidLine = line;
            lastCarried = false;
            i = at + 1;
            continue;
        }
        // Two adjacent decoded sequences that both map to 1251 mark the text as UTF-8; any ASCII
        // byte or bad sequence between them resets lastCarried.
        const bool carried = toByte(*cp).has_value();
        if (carried && lastCarried) utf8Text = true;
        lastCarried = carried;
    }
    // With bad sequences, UTF-8 evidence yields an error naming the first bad line; without it,
    // the input is taken as 1251 already and returned unchanged.
    if (firstInvalidLine > 0) {
        if (utf8Text) {
            result.problem = txf("строка %1: текст UTF-8 вперемешку с другой кодировкой", firstInvalidLine);
            return result;
        }
        result.cp1251 = std::string(bytes);
        return result;
    }
    // ASCII-only text needs no conversion.
    if (!nonAscii) {
        result.cp1251 = std::string(bytes);
        return result;
    }
    std::string out;
    out.reserve(bytes.size());
    line = 1;
    long column = 1;
    for (size_t i = byteOrderMark ? 3 : 0; i < bytes.size();) {
        const size_t at = i;
        // The first pass saw no bad sequence, so decode always yields a value here.
        const uint32_t cp = *decode(bytes, i);
        const auto b = toByte(cp);
        if (!b) {
            // The column counts characters, not bytes, starting at 1 on each line.
            result.problem = txf("строка %1, позиция %2: символ «%3» не имеет представления в кодовой странице 1251", line,
                                 column, bytes.substr(at, i - at));
            return result;
        }
        out.push_back(static_cast<char>(*b));
        if (cp == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    result.cp1251 = std::move(out);
    return result;
}

}  // namespace kasmon
