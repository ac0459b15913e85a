/*
 * Builds the bar-code command's parameter line and the hexadecimal text of the status bytes.
 */
#include "console/command_text.h"

#include <cstdio>

namespace kasmon {

std::optional<std::string> barcodeCommandLine(std::string_view line) {
    if (line.empty() || line.back() != ';') return std::nullopt;
    std::string out(line);
    int kept = 0;
    // The loop stops before the last byte, which the check above requires to be ';', so the final
    // ';' always stays.
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != ';') continue;
        if (kept < 4)
            ++kept;
        else
            out[i] = static_cast<char>(0xA0);
    }
    return out;
}

std::string statusBytesHex(const StatusBytes& bytes, bool trailingBlank) {
    std::string s;
    char hex[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        s += hex;
        if (trailingBlank || i + 1 < bytes.size()) s += ' ';
    }
    return s;
}

}  // namespace kasmon
