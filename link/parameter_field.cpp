/*
 * Turns typed UTF-8 text into one code page 1251 field of a parameter text, and turns fields into
 * lines of a text file and back. checkField is the gate for typed text. fieldToFileText and
 * fieldFromFileText cut a value into literal runs and escapes, and convert each literal run in one
 * piece, so that a written value reads back byte for byte. parseInteger reads whole-text numbers
 * within a caller's range.
 */
#include "link/parameter_field.h"

#include <charconv>
#include <cstdio>

#include "i18n/catalogue.h"
#include "link/cp1251.h"
#include "link/hex.h"

namespace kasmon {

FieldCheck checkField(std::string_view utf8) {
    FieldCheck c;
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        // The check stops at the first refused character, so problem names that one only and value
        // stays empty.
        if (ch == ';') {
            c.problem = tx("недопустимый символ ';' (он разделяет поля команды)");
            return c;
        }
        if (b < 0x20 || b == 0x7F) {
            c.problem = txf("недопустимый управляющий символ с кодом %1", static_cast<unsigned>(b));
            return c;
        }
    }
    // Conversion sees only text already free of ';' and control bytes; one character outside code
    // page 1251 fails the whole field instead of being replaced.
    auto bytes = utf8ToCp1251(utf8);
    if (!bytes) {
        c.problem = tx("символ, которого нет в кодировке Windows-1251");
        return c;
    }
    c.value = std::move(*bytes);
    return c;
}

std::string fieldMessage(std::string_view boxName, const FieldCheck& check) {
    return txf("«%1»: %2. Команда не отправлена.", boxName, check.problem);
}

std::string fieldToFileText(std::string_view cp1251) {
    std::string out;
    size_t literal = 0;  // start of the bytes not yet written
    // Writes the pending literal run [literal, end) as UTF-8, so escaped bytes never go through
    // the conversion.
    auto flush = [&](size_t end) { out += cp1251ToUtf8(cp1251.substr(literal, end - literal)); };
    for (size_t i = 0; i < cp1251.size(); ++i) {
        const auto b = static_cast<unsigned char>(cp1251[i]);
        if (b >= 0x20 && b != 0x7F && b != 0x98 && b != '\\' && b != ';') continue;
        flush(i);
        literal = i + 1;
        if (b == '\\') {
            out += "\\\\";
        } else {
            char text[8];
            // Byte 0x0A becomes the four characters \x0A; two upper-case digits always fit in
            // text[8].
            std::snprintf(text, sizeof text, "\\x%02X", b);
            out += text;
        }
    }
    flush(cp1251.size());
    return out;
}

FieldCheck fieldFromFileText(std::string_view utf8) {
    auto hex = [](char ch) { return hexDigitValue(ch); };
    FieldCheck result;
    std::string bytes;
    size_t literal = 0;
    // Each literal run meets the same rules as a typed box, and the first refused run ends the
    // read with its problem.
    auto flush = [&](size_t end) {
        FieldCheck part = checkField(utf8.substr(literal, end - literal));
        if (!part.value) {
            result.problem = std::move(part.problem);
            return false;
        }
        bytes += *part.value;
        return true;
    };
    for (size_t i = 0; i < utf8.size(); ++i) {
        // A backslash without a known escape after it stays in the literal run, so \q reads back
        // as those two characters.
        if (utf8[i] != '\\' || i + 1 >= utf8.size()) continue;
        if (utf8[i + 1] == '\\') {
            if (!flush(i)) return result;
            bytes += '\\';
            literal = i + 2;
            ++i;
        } else if (utf8[i + 1] == 'x' && i + 3 < utf8.size() && hex(utf8[i + 2]) >= 0 && hex(utf8[i + 3]) >= 0) {
            if (!flush(i)) return result;
            bytes += static_cast<char>(hex(utf8[i + 2]) * 16 + hex(utf8[i + 3]));
            literal = i + 4;
            i += 3;
        }
    }
    if (!flush(utf8.size())) return result;
    result.value = std::move(bytes);
    return result;
}

bool fitsOneField(std::string_view bytes) {
    for (unsigned char ch : bytes)
        if (ch < 0x20 || ch == ';') return false;
    return true;
}

std::optional<long long> parseInteger(std::string_view text, long long min, long long max) {
    if (text.empty()) return std::nullopt;
    size_t start = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        start = 1;
    }
    // A sign with no digits after it is refused, like an empty text.
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Magnitudes up to 2^62 are kept, so negating one cannot overflow long long; [min, max] then
    // narrows the value.
    constexpr unsigned long long kLimit = 1ull << 62;
    if (magnitude > kLimit) return std::nullopt;
    const long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace kasmon
