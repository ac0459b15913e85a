/*
 * Converts IPv4 addresses and 16-bit numbers between what the user types and the registrar's
 * fixed-width upper-case hexadecimal fields. Parsing is strict both ways: a field of the wrong
 * length, a digit the registrar does not use, or a value out of range gives nothing rather than a
 * partial result.
 */
#include "config/network_codec.h"

#include <cstdio>

#include "link/hex.h"

namespace kasmon::net {

namespace {

// The field must have exactly digits characters; with at most 4 digits used here the value fits an
// unsigned.
std::optional<unsigned> strictHex(std::string_view field, size_t digits) {
    if (field.size() != digits) return std::nullopt;
    unsigned v = 0;
    for (char c : field) {
        const int d = hexDigitValue(c, false);  // lower case is not the registrar's form
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

const char kHex[] = "0123456789ABCDEF";

}  // namespace

std::optional<Address> parseDotted(std::string_view text) {
    Address a{};
    size_t part = 0;
    size_t pos = 0;
    while (true) {
        // A fifth part ends with nothing, so more than three dots is refused.
        if (part == 4) return std::nullopt;
        size_t end = text.find('.', pos);
        const std::string_view p = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // An empty part, as in "1..2.3" or after a trailing dot, is refused; the three-digit cap
        // keeps v small before the 255 check.
        if (p.empty() || p.size() > 3) return std::nullopt;
        unsigned v = 0;
        for (char c : p) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + static_cast<unsigned>(c - '0');
        }
        if (v > 255) return std::nullopt;
        a[part++] = static_cast<uint8_t>(v);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    // Fewer than four parts is refused as well.
    if (part != 4) return std::nullopt;
    return a;
}

std::string dotted(const Address& a) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
           std::to_string(a[3]);
}

// Each byte becomes two digits, giving the 8 characters decodeAddress requires back.
std::string encodeAddress(const Address& a) {
    std::string s;
    for (uint8_t b : a) {
        s.push_back(kHex[b >> 4]);
        s.push_back(kHex[b & 0x0F]);
    }
    return s;
}

std::optional<Address> decodeAddress(std::string_view field) {
    if (field.size() != 8) return std::nullopt;
    Address a{};
    for (size_t i = 0; i < 4; ++i) {
        auto v = strictHex(field.substr(2 * i, 2), 2);
        if (!v) return std::nullopt;
        a[i] = static_cast<uint8_t>(*v);
    }
    return a;
}

std::string encodeNumber16(uint16_t value) {
    const auto lo = static_cast<uint8_t>(value & 0xFF);
    const auto hi = static_cast<uint8_t>(value >> 8);
    // The low byte comes first: 0x1234 gives "3412".
    return {kHex[lo >> 4], kHex[lo & 0x0F], kHex[hi >> 4], kHex[hi & 0x0F]};
}

std::optional<uint16_t> decodeNumber16(std::string_view field) {
    auto v = strictHex(field, 4);
    if (!v) return std::nullopt;
    // Swaps the bytes back: "3412" reads as 0x3412 and becomes 0x1234.
    return static_cast<uint16_t>((*v >> 8) | ((*v & 0xFF) << 8));
}

std::optional<uint16_t> parseNumber16(std::string_view text) {
    // At most five digits, so 99999 is the largest value reached before the 65535 check, and it
    // cannot overflow.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > 65535) return std::nullopt;
    return static_cast<uint16_t>(v);
}

}  // namespace kasmon::net
