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

// A text file the user wrote (a non-fiscal receipt, a reminder message), in code page 1251. A text
// that is valid UTF-8 and holds non-ASCII characters is UTF-8 (a leading byte-order mark is dropped)
// and is converted; any other text is taken as code page 1251 already. A UTF-8 character that code
// page 1251 cannot carry is refused with its line and column, and so is a text that mixes UTF-8
// (a byte-order mark, or two UTF-8 characters in a row that code page 1251 carries) with bytes that
// are not UTF-8: either would otherwise go out as mojibake.
struct UserText {
    std::optional<std::string> cp1251;  // the text, when it can be carried
    std::string problem;                // why not (UTF-8): "строка 2, позиция 5: символ «😀» ..."
};
UserText userTextToCp1251(std::string_view bytes);

}  // namespace kasmon
