#include "link/parameter_field.h"

#include <charconv>
#include <cstdio>

#include "link/cp1251.h"

namespace kasmon {

FieldCheck checkField(std::string_view utf8) {
    FieldCheck c;
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == ';') {
            c.problem = "недопустимый символ ';' (он разделяет поля команды)";
            return c;
        }
        if (b < 0x20 || b == 0x7F) {
            char text[96];
            std::snprintf(text, sizeof text, "недопустимый управляющий символ с кодом %u", b);
            c.problem = text;
            return c;
        }
    }
    auto bytes = utf8ToCp1251(utf8);
    if (!bytes) {
        c.problem = "символ, которого нет в кодировке Windows-1251";
        return c;
    }
    c.value = std::move(*bytes);
    return c;
}

std::string fieldMessage(std::string_view boxName, const FieldCheck& check) {
    std::string m = "«";
    m.append(boxName).append("»: ").append(check.problem).append(". Команда не отправлена.");
    return m;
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
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr unsigned long long kLimit = 1ull << 62;
    if (magnitude > kLimit) return std::nullopt;
    const long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace kasmon
