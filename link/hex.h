// Hexadecimal digits: the one reader of a digit's value for the fields, files and codes that carry
// them.
#pragma once

namespace kasmon {

// The value of a hexadecimal digit, -1 for anything else. Lower-case digits count only when allowed:
// the registrar itself writes upper case.
int hexDigitValue(char c, bool lowerCase = true);

}  // namespace kasmon
