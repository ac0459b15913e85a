// Decoders of the reply fields that the fiscal-memory read and the bulk readout take bytes from.
// Each checks the whole field before a byte is taken from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kasmon::service {

// The largest block of command 241.
constexpr long kFlashBlockBytes = 50;

// The two answer fields of a reply's data text ("first;second;"), taken from the data itself so
// that an empty second field stays a field of its own. Nothing when the text holds more than two
// fields or none.
struct TwoFields {
    std::string_view first;
    std::string_view second;
};
std::optional<TwoFields> twoFields(std::string_view dataText);

// A strict unsigned decimal number: digits only, no sign or blanks, at most max.
std::optional<uint64_t> decimalCount(std::string_view text, uint64_t max);

// Command 241's answer: field 0 the number of bytes (digits, at most 50), field 1 at least twice as
// many upper-case hexadecimal digits. The bytes, or nothing when either field is not so.
std::optional<std::string> decodeFlashBlock(std::string_view countField, std::string_view hexField);

// Command 232's data in escaped form: a backslash and the character after it are one byte, that
// character's code minus 64; every other character is itself. Nothing for a lone trailing backslash.
std::optional<std::string> decodeEscaped(std::string_view text);

// Bytes as upper-case hexadecimal digits, high nibble first.
std::string toHex(std::string_view bytes);

}  // namespace kasmon::service
