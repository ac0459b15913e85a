// The registrar's way of carrying addresses and numbers in parameter texts: an IPv4 address is 8
// upper-case hexadecimal digits, one pair per byte in dotted order (192.168.1.10 is C0A8010A); a
// 16-bit number is 4 hexadecimal digits with the low byte first (8080, 0x1F90, is 901F). Decoding
// is strict: a field of another length or with any other character is not taken.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kasmon::net {

using Address = std::array<uint8_t, 4>;

// "192.168.1.10": exactly four parts, each one to three decimal digits with a value 0-255.
std::optional<Address> parseDotted(std::string_view text);
std::string dotted(const Address& a);

std::string encodeAddress(const Address& a);
// Exactly 8 characters of 0-9 and A-F.
std::optional<Address> decodeAddress(std::string_view field);

std::string encodeNumber16(uint16_t value);
// Exactly 4 characters of 0-9 and A-F, low byte first.
std::optional<uint16_t> decodeNumber16(std::string_view field);

// A decimal number typed for a port or a period: digits only, 0-65535.
std::optional<uint16_t> parseNumber16(std::string_view text);

}  // namespace kasmon::net
