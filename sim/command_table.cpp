#include "sim/command_table.h"

#include <charconv>

namespace sim {

std::string errorCode(uint8_t errorClass, uint8_t number) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[number >> 4], kHex[number & 0xF], kHex[errorClass >> 4], kHex[errorClass & 0xF]};
}

std::optional<long long> decimalField(std::string_view text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void CommandContext::add(long long value) {
    char buf[24];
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

void installStandardCommands(CommandTable& table) {
    installIdentityCommands(table);
    installClockCommands(table);
    installReportCommands(table);
}

}  // namespace sim
