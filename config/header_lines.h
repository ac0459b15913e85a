// The receipt header (device lines 0-9) and advertising text (10-13): centring for the tape width,
// the lines file of kasmon-cli, and reading and writing the lines with commands 35 and 34.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

constexpr int kHeaderLines = 14;  // 0-9 header, 10-13 advertising text

struct HeaderLineText {
    std::string text;     // code page 1251
    int doubleWidth = 0;  // 0 single, 1 double width
};
using HeaderLinesSet = std::array<HeaderLineText, kHeaderLines>;

// The text centred on a tape of width characters: trimmed, then preceded by
// (width/4 for a double-width line, width/2 otherwise) - length/2 blanks, none when that is negative.
std::string centredLine(std::string_view text, int width, bool doubleWidth);

// Reads lines first..last with command 35 into lines (a line's text arrives only with a good
// reply; a width field starting with neither "0" nor "1" leaves the width as it was).
OperationOutcome readHeaderLines(RegistrarSession& session, std::string_view password, int first, int last,
                                 HeaderLinesSet& lines);
// Writes lines first..last with command 34; with skipEmpty empty lines are left alone; centred
// lines are centred for width first. Each reply must be "0000".
OperationOutcome writeHeaderLines(RegistrarSession& session, std::string_view password, int first, int last,
                                  const HeaderLinesSet& lines, bool skipEmpty, bool centre, int width);

// The lines file: 14 lines "N<TAB>MODE<TAB>TEXT", N 0-13, MODE 0 or 1, text UTF-8 in which a byte
// that cannot stand in a line is "\xNN" and a backslash "\\" (fieldToFileText).
std::string formatHeaderFile(const HeaderLinesSet& lines);
// Parses a lines file (UTF-8); error says which line is wrong and why. Every N 0-13 must appear
// exactly once; the literal text is checked as one field, an escaped byte is taken as it is.
std::optional<HeaderLinesSet> parseHeaderFile(std::string_view content, std::string& error);

}  // namespace kasmon
