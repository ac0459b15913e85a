// Texts the command console and the monitor share: the parameter line of a bar-code command and
// the status bytes written as hexadecimal numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/frame_codec.h"

namespace kasmon {

// Command 113 (print a bar code) carries its data in the fifth field, which may itself hold ';':
// the line must end in ';', the first four ';' stay, and every later ';' but the final one becomes
// the byte 0xA0. Nothing when the final ';' is missing.
std::optional<std::string> barcodeCommandLine(std::string_view line);

// The six status bytes as two-digit upper-case hexadecimal numbers separated by single blanks,
// or each followed by one blank when trailingBlank is set.
std::string statusBytesHex(const StatusBytes& bytes, bool trailingBlank);

}  // namespace kasmon
