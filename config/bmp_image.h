// A reader of Windows BMP pictures for the logo: every header size in use (12, 40, 52, 56, 108 and
// 124 bytes), 1, 4, 8, 16, 24 and 32 bits per pixel, palettes, bottom-up and top-down rows, RLE4
// and RLE8, and bitfield masks. It keeps only what the logo needs: whether each pixel prints. It
// never reads outside the bytes it was given and refuses every malformed file with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kasmon::bmp {

// The largest picture taken, in pixels per side and in all (a logo is a few hundred pixels wide).
constexpr long kMaxSide = 32768;
constexpr long kMaxPixels = 16L * 1024 * 1024;

struct Picture {
    int width = 0;
    int height = 0;
    // One byte per pixel, row 0 at the top: 1 when the pixel prints (anything but pure white).
    std::vector<uint8_t> dots;

    // Whether pixel (x, y) prints; pixels outside the picture are white.
    bool printed(long x, long y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return dots[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    }
};

struct Decoded {
    std::optional<Picture> picture;
    std::string error;  // why the bytes are not a picture (UTF-8), when picture is empty
};

// The picture in a BMP file's bytes.
Decoded decode(std::span<const uint8_t> bytes);

// A logo file is small; anything past 64 MiB is not one.
constexpr std::size_t kLargestFile = 64 * 1024 * 1024;

// Reads and decodes a file; the error names the file and the reason.
Decoded readFile(const std::string& path);

}  // namespace kasmon::bmp
