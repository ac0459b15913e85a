/*
 * Turns a picture into the registrar's logo form: packLogo packs rows of bits, logoLines cuts them
 * into hex lines, and logoSize checks a size typed by the user.
 */
#include "config/logo_lines.h"

#include "link/parameter_field.h"

namespace kasmon {

std::vector<uint8_t> packLogo(const bmp::Picture& picture, int x, int y) {
    // Rounds up to whole bytes: x of 10 gives 2 bytes per row, the last 6 bits zero.
    const size_t rowBytes = (static_cast<size_t>(x) + 7) / 8;
    std::vector<uint8_t> out(rowBytes * static_cast<size_t>(y), 0);
    for (int row = 0; row < y; ++row)
        for (int col = 0; col < x && col < picture.width; ++col)
            if (picture.printed(col, row))
                out[static_cast<size_t>(row) * rowBytes + static_cast<size_t>(col) / 8] |=
                    static_cast<uint8_t>(0x80 >> (col % 8));
    return out;
}

std::vector<std::string> logoLines(const std::vector<uint8_t>& packed) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::vector<std::string> lines;
    for (size_t at = 0; at < packed.size(); at += kLogoLineBytes) {
        std::string line;
        line.reserve(2 * kLogoLineBytes);
        for (size_t i = at; i < at + kLogoLineBytes; ++i) {
            // Past the end of the stream zeros pad the line: 50 bytes give 3 lines, the third
            // holding 2 real bytes and 22 zero bytes.
            const uint8_t byte = i < packed.size() ? packed[i] : 0;
            line.push_back(kDigits[byte >> 4]);
            line.push_back(kDigits[byte & 0x0F]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<int> logoSize(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto v = parseInteger(text, 1, 65535);
    // A leading sign is refused even when the value is in range, so only plain digits pass.
    if (!v || text.front() == '+' || text.front() == '-') return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace kasmon
