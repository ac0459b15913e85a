// The logo as the registrar takes it: the top-left X by Y pixels, a printed pixel a 1 bit, each row
// packed into ceil(X/8) bytes with the most significant bit leftmost, and the byte stream cut into
// lines of 24 bytes written as 48 upper-case hexadecimal digits, the last line filled with zeros.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/bmp_image.h"

namespace kasmon {

constexpr int kLogoLineBytes = 24;

// The packed rows: Y * ceil(X/8) bytes. X and Y are at least 1; pixels beyond the picture are white.
std::vector<uint8_t> packLogo(const bmp::Picture& picture, int x, int y);

// The lines of 48 digits for a packed stream; a stream of a whole number of lines gets no extra line.
std::vector<std::string> logoLines(const std::vector<uint8_t>& packed);

// The download size typed by the user: a whole number from 1 to 65535, nothing otherwise.
std::optional<int> logoSize(std::string_view text);

}  // namespace kasmon
