/*
 * Checks reply fields and decodes them into bytes. twoFields splits the data text, decimalCount
 * bounds the byte count that decodeFlashBlock then reads, decodeEscaped unescapes, and toHex
 * writes bytes in the same upper-case form. A decoder that meets any bad character returns
 * nothing, never a part of the bytes.
 */
#include "service/transfer_fields.h"

namespace kasmon::service {

namespace {

// Only '0'-'9' and 'A'-'F' count; a lower-case digit gives -1 and so fails the whole block.
int upperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<TwoFields> twoFields(std::string_view dataText) {
    const size_t first = dataText.find(';');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = dataText.substr(first + 1);
    // Only one trailing ';' is dropped: "12;AB;" gives "12" and "AB", "12;;" gives "12" and an
    // empty second field, and "1;2;3" gives nothing.
    if (!rest.empty() && rest.back() == ';') rest.remove_suffix(1);
    if (rest.find(';') != std::string_view::npos) return std::nullopt;
    return TwoFields{dataText.substr(0, first), rest};
}

std::optional<uint64_t> decimalCount(std::string_view text, uint64_t max) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // digit > max is tested first so that max - digit cannot wrap. With max 50, "50" passes
        // because 5 is not above 50/10 = 5, while "51" is refused because 5 is above 49/10 = 4.
        if (digit > max || value > (max - digit) / 10) return std::nullopt;  // beyond max, never wrapping
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::string> decodeFlashBlock(std::string_view countField, std::string_view hexField) {
    const auto count = decimalCount(countField, static_cast<uint64_t>(kFlashBlockBytes));
    // Hex characters past 2 × count are ignored, and a count of 0 gives an empty block.
    if (!count || hexField.size() < 2 * *count) return std::nullopt;
    std::string bytes;
    bytes.reserve(*count);
    for (size_t i = 0; i < *count; ++i) {
        const int hi = upperHexDigit(hexField[2 * i]);
        const int lo = upperHexDigit(hexField[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

std::optional<std::string> decodeEscaped(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        // The subtraction is done in int and wrapped by the cast: "\K" (0x4B) gives 0x0B, and "\0"
        // (0x30) gives 0xF0.
        bytes.push_back(static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(text[i]) - 0x40)));
    }
    return bytes;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

}  // namespace kasmon::service
