/*
 * Converts between decimal text and whole counts of units of the last decimal place, with no
 * floating point anywhere. parseDecimalUnits and decimalBeyond read the same shape of text (spaces
 * trimmed, an optional sign, digits, and an optional point with digits): the first returns the
 * units, the second only says whether a well-formed text is too large. appendDecimalUnits writes
 * units back with a point and a fixed number of decimals, and plainDecimalOfJsonNumber rewrites a
 * JSON number into the shape the parsers read. The functions share no state.
 */
#include "link/fixed_decimal.h"

#include <array>
#include <charconv>

namespace kasmon {

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Beyond this many digits a JSON number cannot be an amount or a quantity anyway.
constexpr size_t kMaxPlainDigits = 64;

}  // namespace

std::optional<long long> parseDecimalUnits(std::string_view text, int decimals) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    // A sign with no digits after it leaves an empty whole part, which is refused below.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // ".5" has an empty whole part and is refused here; "12." is refused by the next check.
    if (whole.empty() || whole.size() > static_cast<size_t>(kMaxWholeDigits) ||
        part.size() > static_cast<size_t>(decimals))
        return std::nullopt;
    if (dot != std::string_view::npos && part.empty()) return std::nullopt;
    // Twelve digits and three decimals stay far below the range of long long.
    long long value = 0;
    for (char ch : whole) {
        if (!isDigit(ch)) return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    int given = 0;
    for (char ch : part) {
        if (!isDigit(ch)) return std::nullopt;
        value = value * 10 + (ch - '0');
        ++given;
    }
    // Scales to the full count of decimals: "12.5" with two decimals gives 12, then 125, then
    // 1250.
    for (; given < decimals; ++given) value *= 10;
    return negative ? -value : value;
}

bool decimalBeyond(std::string_view text, int decimals, long long largest) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // A text that is not a decimal is reported as not beyond; this only answers "too large" for a
    // well-formed text.
    if (whole.empty() || part.size() > static_cast<size_t>(decimals)) return false;
    if (dot != std::string_view::npos && part.empty()) return false;
    for (char ch : whole)
        if (!isDigit(ch)) return false;
    for (char ch : part)
        if (!isDigit(ch)) return false;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    // Answered without accumulating, so the loop below never sees more than twelve whole digits.
    if (whole.size() > static_cast<size_t>(kMaxWholeDigits)) return true;
    std::string digits(whole);
    digits.append(part);
    digits.append(static_cast<size_t>(decimals) - part.size(), '0');
    long long value = 0;
    for (char ch : digits) value = value * 10 + (ch - '0');
    // The sign was dropped above, so a negative text is judged by its size alone.
    return value > largest;
}

std::optional<long long> parseCents(std::string_view text) { return parseDecimalUnits(text, Cents::kDecimals); }

std::optional<long long> parseThousandths(std::string_view text) {
    return parseDecimalUnits(text, Thousandths::kDecimals);
}

void appendDecimalUnits(std::string& out, long long units, int decimals) {
    const bool negative = units < 0;
    // Negated as unsigned, so that the smallest long long has a magnitude too.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
    const size_t length = static_cast<size_t>(end - digits.data());
    const size_t decimalCount = static_cast<size_t>(decimals);
    if (negative) out.push_back('-');
    // With fewer digits than decimals the whole part is "0": units 5 with two decimals gives "0",
    // then ".", one padding zero and "5", that is "0.05".
    if (length <= decimalCount) {
        out.push_back('0');
    } else {
        out.append(digits.data(), length - decimalCount);
    }
    // With no decimals nothing follows the whole part, not even a point.
    if (decimalCount == 0) return;
    out.push_back('.');
    if (length < decimalCount) out.append(decimalCount - length, '0');
    const size_t fromDigit = length > decimalCount ? length - decimalCount : 0;
    out.append(digits.data() + fromDigit, length - fromDigit);
}

std::string formatDecimalUnits(long long units, int decimals) {
    std::string text;
    appendDecimalUnits(text, units, decimals);
    return text;
}

std::string formatCents(long long cents) { return formatDecimalUnits(cents, Cents::kDecimals); }

std::string formatThousandths(long long thousandths) {
    return formatDecimalUnits(thousandths, Thousandths::kDecimals);
}

std::optional<std::string> plainDecimalOfJsonNumber(std::string_view text) {
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    size_t i = 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == 0) return std::nullopt;
    std::string digits(text.substr(0, i));
    // point counts the digits before the point; the exponent moves it: "1.25e1" gives digits "125"
    // and point 1 + 1 = 2, hence "12.5".
    long long point = static_cast<long long>(digits.size());  // digits before the point
    if (i < text.size() && text[i] == '.') {
        const size_t start = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start) return std::nullopt;
        digits.append(text.substr(start, i - start));
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool down = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) down = text[i++] == '-';
        const size_t start = i;
        long long exponent = 0;
        while (i < text.size() && isDigit(text[i])) {
            // The exponent stops growing past a million so it cannot overflow; any such point
            // fails the length check below.
            if (exponent < 1'000'000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start) return std::nullopt;
        point += down ? -exponent : exponent;
    }
    if (i != text.size()) return std::nullopt;
    // Leading zeros of the whole part and trailing zeros of the decimals say nothing.
    size_t lead = 0;
    // At least one digit stays before the point: "00.5" gives digits "005" and point 2, then "05"
    // and point 1, hence "0.5".
    while (lead + 1 < digits.size() && digits[lead] == '0' && point > 1) {
        ++lead;
        --point;
    }
    digits.erase(0, lead);
    // Only zeros after the point are dropped: "-0.0" gives digits "00", then "0", written "-0".
    while (static_cast<long long>(digits.size()) > point && digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (point > static_cast<long long>(kMaxPlainDigits) || -point > static_cast<long long>(kMaxPlainDigits) ||
        digits.size() > kMaxPlainDigits)
        return std::nullopt;
    // All digits lie after the point: "5e-2" gives digits "5" and point -1, so one zero is put in
    // front and the result is "0.05".
    if (point <= 0) {
        std::string fraction(static_cast<size_t>(-point), '0');
        fraction += digits;
        while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
        if (fraction == "0") return sign + "0";
        return sign + "0." + fraction;
    }
    // All digits lie before the point and zeros fill up to it: "1E2" gives digits "1" and point 3,
    // hence "100".
    if (static_cast<long long>(digits.size()) <= point) {
        digits.append(static_cast<size_t>(point) - digits.size(), '0');
        return sign + digits;
    }
    return sign + digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
}

}  // namespace kasmon
