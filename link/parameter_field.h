// One box's text as one field of a parameter text: the guard every window and kasmon-cli put a
// typed value through before it travels, so that a value can never add or split fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kasmon {

struct FieldCheck {
    std::optional<std::string> value;  // code page 1251 bytes, when the text can be one field
    std::string problem;               // what is wrong (UTF-8, no trailing period), when it cannot
};

// Turns UTF-8 text into one field: refuses ';' (it would end the field), bytes below 0x20
// (line breaks, tabs and control codes) and characters that code page 1251 cannot carry.
FieldCheck checkField(std::string_view utf8);

// The message for a refused field, naming the box the text came from:
// «Пароль»: недопустимый символ ';' ...
std::string fieldMessage(std::string_view boxName, const FieldCheck& check);

// A field the registrar gave, written into a line of a text file (UTF-8): a byte that cannot stand
// in a line of text (a control byte, DEL, or 0x98, which has no character) or in a field (';') is
// written "\xNN", and a backslash "\\", so that no value can break the file's own lines and columns
// and every value reads back.
std::string fieldToFileText(std::string_view cp1251);
// Such a text read back: the literal text goes through checkField, while an escaped byte is taken
// as it is, so that what was written reads back byte for byte.
FieldCheck fieldFromFileText(std::string_view utf8);

// Text already in code page 1251 (or plain ASCII, a password) can travel as one field: it holds
// no ';' and no byte below 0x20.
bool fitsOneField(std::string_view bytes);

// Whole-text number readers: an optional sign, then digits only (no blanks, no second sign,
// nothing after); the value must lie in [min, max].
std::optional<long long> parseInteger(std::string_view text, long long min, long long max);

}  // namespace kasmon
