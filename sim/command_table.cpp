/*
 * Checks and formats the simulated registrar's command fields and fills the command table.
 * CommandTable::add with a field list wraps the handler so that checkFields runs first.
 * checkFields hands each field to judge, which parses it by the rule's kind and returns a verdict
 * that becomes a class-03 or class-04 code. installStandardCommands calls the group installers in
 * a fixed order, and since add replaces a code's entry, the later group wins for a code that two
 * groups add.
 */
#include "sim/command_table.h"

#include <charconv>

#include "link/calendar.h"

namespace sim {

std::string errorCode(uint8_t errorClass, uint8_t number) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Number first, then class: errorCode(0x03, 2) gives "0203", the format-error code for field
    // 2.
    return {kHex[number >> 4], kHex[number & 0xF], kHex[errorClass >> 4], kHex[errorClass & 0xF]};
}

std::optional<long long> decimalField(std::string_view text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes an optional '-' but no '+' or spaces. Trailing characters such as "12a" and
    // values beyond long long give nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void CommandContext::add(long long value) {
    char buf[24];
    // 24 bytes hold any long long in decimal, including the 20 characters of its minimum.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    add(std::string_view(buf, static_cast<size_t>(end - buf)));
}

void CommandContext::addHex(unsigned value, int digits) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, 16);
    (void)ec;
    size_t len = static_cast<size_t>(end - buf);
    for (size_t i = 0; i < len; ++i)
        if (buf[i] >= 'a') buf[i] = static_cast<char>(buf[i] - 'a' + 'A');
    for (int pad = digits - static_cast<int>(len); pad > 0; --pad) data_.push_back('0');
    data_.append(buf, len);
    data_.push_back(';');
}

// ---------------------------------------------------------------- field checks

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool isHexDigit(char ch) { return isDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }
bool allOf(std::string_view text, bool (*pred)(char)) {
    for (char ch : text)
        if (!pred(ch)) return false;
    return true;
}

// Two decimal digits at text[at] (the caller has checked that they are digits).
int twoDigits(std::string_view text, size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }


// Days from 1970-01-01 to the given civil date.
long long daysFromCivil(int y, int m, int d) {
    // Counting years from March puts the leap day at the end of a year. For 1970-01-01 the sum
    // before the last subtraction is 719468, so the result is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

enum class Verdict { Good, BadFormat, OutOfRange };

// A decimal integer: the value, or why it is not one.
Verdict readInteger(std::string_view text, long long& value) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    // Checking the digits before from_chars makes "+5", " 5" and a lone "-" format errors, while a
    // digit string too long for long long is out of range.
    if (digits.empty() || !allOf(digits, isDigit)) return Verdict::BadFormat;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) return Verdict::OutOfRange;
    if (ec != std::errc() || end != text.data() + text.size()) return Verdict::BadFormat;
    return Verdict::Good;
}

// A decimal number with at most `decimals` decimals, in units of the last decimal.
Verdict readFixed(std::string_view text, int decimals, long long& value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || !allOf(whole, isDigit)) return Verdict::BadFormat;
    if (point != std::string_view::npos && (fraction.empty() || !allOf(fraction, isDigit)))
        return Verdict::BadFormat;
    // With decimals 2, "12.5" becomes 1250 and "-0.50" becomes -50; "12.", ".5" and "1.234" are
    // format errors.
    if (fraction.size() > static_cast<size_t>(decimals)) return Verdict::BadFormat;
    // Eighteen digits stay well inside a long long.
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    // Leading zeros are stripped first, so "0001.00" is not counted as long. More than 18 whole
    // digits plus decimals are out of range.
    if (whole.size() + static_cast<size_t>(decimals) > 18) return Verdict::OutOfRange;
    long long v = 0;
    for (char ch : whole) v = v * 10 + (ch - '0');
    for (int i = 0; i < decimals; ++i)
        v = v * 10 + (static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] - '0' : 0);
    value = negative ? -v : v;
    return Verdict::Good;
}

Verdict readDate(std::string_view text, int& day, int& month, int& year) {
    if (text.size() != 6 || !allOf(text, isDigit)) return Verdict::BadFormat;
    day = twoDigits(text, 0);
    month = twoDigits(text, 2);
    year = 2000 + twoDigits(text, 4);
    // Six digits naming a date that dateExists rejects, with the year taken as 20YY, are out of
    // range rather than a format error.
    if (!kasmon::dateExists(year, month, day)) return Verdict::OutOfRange;
    return Verdict::Good;
}

Verdict readTime(std::string_view text, int lastHour, int& hour, int& minute) {
    if (text.size() != 4 || !allOf(text, isDigit)) return Verdict::BadFormat;
    hour = twoDigits(text, 0);
    minute = twoDigits(text, 2);
    if (hour > lastHour || minute > 59) return Verdict::OutOfRange;
    return Verdict::Good;
}

Verdict judge(const FieldRule& rule, const RegistrarState& state, std::string_view text) {
    using Kind = FieldRule::Kind;
    // A state-dependent bound such as bound::lastTaxGroup replaces the fixed max; min always stays
    // fixed.
    const long long max = rule.maxOf ? rule.maxOf(state) : rule.max;
    auto within = [&](long long v) { return v >= rule.min && v <= max ? Verdict::Good : Verdict::OutOfRange; };
    switch (rule.kind) {
    case Kind::Any: return Verdict::Good;
    case Kind::Integer: {
        long long v = 0;
        Verdict r = readInteger(text, v);
        return r == Verdict::Good ? within(v) : r;
    }
    case Kind::Hex: {
        if (text.size() != static_cast<size_t>(rule.width) || !allOf(text, isHexDigit)) return Verdict::BadFormat;
        return within(*hexField(text));
    }
    case Kind::Fixed: {
        long long v = 0;
        Verdict r = readFixed(text, rule.width, v);
        return r == Verdict::Good ? within(v) : r;
    }
    case Kind::Date: {
        int d = 0, m = 0, y = 0;
        return readDate(text, d, m, y);
    }
    case Kind::Time: {
        int h = 0, m = 0;
        return readTime(text, rule.width, h, m);
    }
    case Kind::Text: return within(static_cast<long long>(text.size()));
    case Kind::Digits:
        if (!allOf(text, isDigit)) return Verdict::BadFormat;
        return within(static_cast<long long>(text.size()));
    case Kind::HexText:
        // Unlike Text and Digits, a wrong length here is reported as a format error, not as out of
        // range.
        return allOf(text, isHexDigit) && within(static_cast<long long>(text.size())) == Verdict::Good
                   ? Verdict::Good
                   : Verdict::BadFormat;
    }
    return Verdict::BadFormat;
}

}  // namespace

bool checkFields(CommandContext& c, const FieldList& rules) {
    for (size_t i = 0; i < rules.size(); ++i) {
        const size_t position = i + 1;
        const FieldRule& rule = rules[i];
        const auto code = static_cast<uint8_t>(position);
        // fieldCount includes the password as field 0, so field i is present only when i <
        // fieldCount. With a password and two fields, the third rule finds its field missing.
        if (position >= c.fieldCount()) {
            if (rule.absentPasses) continue;
            c.fail(err::badFieldFormat(code));
            return false;
        }
        const std::string_view text = c.field(position);
        // An empty field without emptyPasses is judged by its kind: Any passes, Integer is a
        // format error, and Text fails only when min is above 0.
        if (text.empty() && rule.emptyPasses) continue;
        switch (judge(rule, c.state, text)) {
        case Verdict::Good: break;
        case Verdict::BadFormat: c.fail(err::badFieldFormat(code)); return false;
        case Verdict::OutOfRange: c.fail(err::fieldOutOfRange(code)); return false;
        }
    }
    return true;
}

std::optional<long long> fixedField(std::string_view text, int decimals) {
    long long v = 0;
    if (readFixed(text, decimals, v) != Verdict::Good) return std::nullopt;
    return v;
}

std::optional<long long> hexField(std::string_view text) {
    unsigned long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<long long>(v);
}

std::optional<long long> dateTimeField(std::string_view date, std::string_view time) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    if (readDate(date, day, month, year) != Verdict::Good) return std::nullopt;
    if (readTime(time, 23, hour, minute) != Verdict::Good) return std::nullopt;
    // "010100" and "0000" give 10957 days, which is 946684800 seconds. Hours here stop at 23,
    // whatever a command's own rule allows.
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

std::string formatCents(long long cents) {
    const bool negative = cents < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / 100);
    out.push_back('.');
    out.push_back(static_cast<char>('0' + magnitude % 100 / 10));
    out.push_back(static_cast<char>('0' + magnitude % 10));
    return out;
}

void CommandTable::add(uint8_t code, Access access, FieldList fields, CommandHandler handler) {
    // A failed check has already written its code through fail, so the handler is skipped. With no
    // handler, nothing is added to the answer.
    add(code, access, [fields = std::move(fields), handler = std::move(handler)](CommandContext& c) {
        if (!checkFields(c, fields)) return;
        if (handler) handler(c);
    });
}

void installStandardCommands(CommandTable& table) {
    // Order matters: installConfigNetworkCommands replaces entries that the groups before it
    // added.
    installIdentityCommands(table);
    installClockCommands(table);
    installReportCommands(table);
    installConfigCommands(table);
    installFiscalCommands(table);
    installSalesCommands(table);
    installServiceCommands(table);
    installNetworkCommands(table);
    installConfigNetworkCommands(table);
    installDiagnosticsCommands(table);
    installModemCommands(table);
}

}  // namespace sim
