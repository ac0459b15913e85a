// The record of the last exchange with the registrar.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/frame_codec.h"

namespace kasmon {

// Link outcome of an exchange; at most one bit is set.
enum StatusWordBits : uint32_t {
    NoReply = 1u << 26,        // no complete reply (no terminator and no NAK) arrived
    Nak = 1u << 25,            // the registrar answered NAK
    ChecksumError = 1u << 24,  // complete reply whose checksum differs from the running sum
};

constexpr int kMaxFields = 20;

// Every exchange starts from a clean record: when no whole reply arrived, the error code, the
// data, the fields and the status bytes are empty, never those of an earlier reply.
struct CommandReply {
    int32_t fieldCount = 0;
    uint32_t statusWord = 0;
    std::string dataText;   // the data exactly as received, every field with its ';'
    std::string errorCode;  // four hexadecimal digits, "0000" on success
    StatusBytes statusBytes{};  // S0..S5 with bit 7 cleared
    std::string requestFrame;   // the request as sent, 0x01 .. 0x03
    std::string rawReply;       // every byte received for the last frame sent, SYN excepted

    // Answer field i without its ';'; an empty text at or beyond fieldCount.
    std::string_view field(int i) const {
        if (i < 0 || i >= fieldCount || i >= kMaxFields) return {};
        return std::string_view(splitText).substr(fieldStart[i], fieldLength[i]);
    }
    bool noReply() const { return (statusWord & NoReply) != 0; }

    // The working copy the fields are cut from (data text after the per-command rewrites).
    std::string splitText;
    std::array<uint16_t, kMaxFields> fieldStart{};
    std::array<uint16_t, kMaxFields> fieldLength{};
};

// Splits a reply's data into answer fields, with the rewrites some commands need.
void splitReplyFields(uint8_t command, std::string_view data, CommandReply& reply);

// The six status bytes as the windows, the monitor and kasmon-cli show them: two upper-case
// hexadecimal digits each, separated by one space ("80 80 80 80 80 80").
std::string statusBytesText(const StatusBytes& bytes);

}  // namespace kasmon
