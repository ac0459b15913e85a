/*
 * Builds deterministic flash and firmware images, escapes readout bytes for reply fields, and
 * loads either image from a file when the options name one, reporting an unreadable file on
 * stderr.
 */
#include "sim/service_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sim {

std::string patternImage(size_t size, uint32_t seed) {
    std::string image(size, '\0');
    // Byte i depends only on seed and i, so a longer image of one seed begins with the shorter
    // one's bytes.
    uint32_t x = seed * 2654435761u + 0x9E3779B9u;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        image[i] = static_cast<char>((x >> 24) ^ static_cast<uint8_t>(i));
    }
    return image;
}

std::string defaultFirmwareImage() {
    std::string image = patternImage(kDefaultFirmwareSize, 0x0F1A);
    // Every byte value, the ones that must be escaped included, in its first 256 bytes.
    for (size_t i = 0; i < 256; ++i) image[i] = static_cast<char>(i);
    return image;
}

bool needsEscape(uint8_t byte) { return byte < 0x20 || byte == ';' || byte == '\\' || byte == 0x7F; }

void appendEscaped(std::string& out, uint8_t byte) {
    if (needsEscape(byte)) {
        out.push_back('\\');
        // Example: ';' (0x3B) goes as a backslash then '{' (0x7B); the largest escaped byte, 0x7F,
        // becomes 0xBF, so it never wraps.
        out.push_back(static_cast<char>(static_cast<uint8_t>(byte + 0x40)));
    } else {
        out.push_back(static_cast<char>(byte));
    }
}

namespace {

bool readWhole(const std::string& name, std::string& out) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kasmon-sim: cannot read %s: %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

bool loadServiceMemory(ServiceMemory& memory, const std::string& flashImage, long flashSize,
                       const std::string& firmware) {
    // A flash file read next overwrites the sized pattern, so the file wins. A failed flash read
    // returns before the firmware is touched.
    if (flashSize > 0) memory.flash = patternImage(static_cast<size_t>(flashSize), 0x4B41);
    if (!flashImage.empty() && !readWhole(flashImage, memory.flash)) return false;
    if (!firmware.empty() && !readWhole(firmware, memory.firmware)) return false;
    return true;
}

}  // namespace sim
