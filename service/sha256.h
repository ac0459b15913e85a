// SHA-256 of a file, so that a copy of the fiscal memory or the firmware can be compared with
// another by its digest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kasmon::service {

// The digest of bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
// The digest of a file's contents; nothing when it cannot be read.
std::optional<std::string> fileSha256Hex(const std::string& path);

}  // namespace kasmon::service
