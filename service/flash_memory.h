// The fiscal (flash) memory transfers: a range read into a file block by block (command 241), a
// file written into a range (command 242), and the clear (command 240). Shared by the fiscal
// memory window and kasmon-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/block_transfer.h"

namespace kasmon::service {

// A range of the memory: the first address and the byte count, the last address within 32 bits.
struct FlashRange {
    uint64_t start = 0;
    uint64_t count = 0;
};
constexpr uint64_t kLastFlashAddress = 0xFFFFFFFFu;

// The range typed as two decimal texts: digits only, the count at least 1, the last byte's address
// at most kLastFlashAddress. Otherwise nothing and why (UTF-8).
std::optional<FlashRange> parseFlashRange(std::string_view start, std::string_view count, std::string& why);

// The range a file's name carries: "any text_START_COUNT.ext" (no directory), START and COUNT the
// texts between the last two underscores and between the last underscore and the last dot, both
// made of digits only. Nothing otherwise.
struct NamedRange {
    std::string start;
    std::string count;
};
std::optional<NamedRange> rangeFromFileName(std::string_view path);

// Reads the range into the file through its part file (see ReadTarget, started before the first
// command), repeating a failed block (device error, NAK, damaged reply) up to repeats times. A
// block shorter than 50 bytes is the end of the registrar's data: the read is whole when the
// address after it holds nothing (or is refused), and fails when it holds data. A stopped or failed
// read keeps the bytes in the part file and the file as it was; data of a failed reply is never
// taken.
TransferResult readFlash(RegistrarSession& session, std::string_view password, FlashRange range, int repeats,
                         const std::string& path, TransferObserver& observer);

// Writes the first range.count bytes of the file into the range, in blocks of 50. The file is
// opened and its size checked before the first command: a file shorter than the range is refused.
// Blocks are not repeated.
TransferResult writeFlash(RegistrarSession& session, std::string_view password, FlashRange range,
                          const std::string& path, TransferObserver& observer);

// Clears the whole memory to 0xFF.
OperationOutcome clearFlash(RegistrarSession& session, std::string_view password);

}  // namespace kasmon::service
