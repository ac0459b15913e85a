// The registrar's fiscal (flash) memory image, its firmware image and the readout buffer that
// commands 231 and 232 hand data out through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

constexpr size_t kDefaultFlashSize = 64 * 1024;
constexpr size_t kDefaultFirmwareSize = 96 * 1024 + 77;
// How long the registrar stays busy (sending SYN) after clearing its fiscal memory.
constexpr int64_t kClearBusyMs = 1500;

// A deterministic image of size bytes: the same for every run, no long runs of one value.
std::string patternImage(size_t size, uint32_t seed);
// The default firmware: deterministic, every byte value present.
std::string defaultFirmwareImage();

// Escaped form of readout data: a byte that cannot travel in a reply field (control bytes, ';',
// the backslash itself, DEL) goes as a backslash and the character 64 above it.
bool needsEscape(uint8_t byte);
void appendEscaped(std::string& out, uint8_t byte);

struct ServiceMemory {
    std::string flash = patternImage(kDefaultFlashSize, 0x4B41);
    std::string firmware = defaultFirmwareImage();
    // A fault on demand: a read of the block at this address answers only the first half of its
    // bytes, as if the rest were lost, though the memory goes on after it. -1: none.
    long long shortBlockAt = -1;

    // The readout buffer: opened by command 231, read packet by packet by command 232.
    bool readoutOpen = false;
    std::string readout;
    size_t readoutPosition = 0;
    long nextPacket = 0;

    // Set by a command that leaves the registrar busy after its reply is built (the clear).
    int64_t busyAfterReplyMs = 0;
};

// Fills the memory from the simulator's options (empty names keep the defaults). False, with a
// line on stderr, when a file cannot be read.
bool loadServiceMemory(ServiceMemory& memory, const std::string& flashImage, long flashSize,
                       const std::string& firmware);

}  // namespace sim
