// Code page 1251, the single-byte text of everything exchanged with the registrar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kasmon {

// UTF-8 to code page 1251. Returns nothing when the text is not valid UTF-8 or holds a character
// that code page 1251 cannot carry (such a text is refused, never sent with '?').
std::optional<std::string> utf8ToCp1251(std::string_view utf8);
// Code page 1251 to UTF-8; the one unassigned byte (0x98) becomes U+FFFD.
std::string cp1251ToUtf8(std::string_view cp1251);
// True when the bytes are valid UTF-8 and at least one of them is outside ASCII.
bool isNonAsciiUtf8(std::string_view bytes);

}  // namespace kasmon
