/*
 * Maps one hexadecimal character to its value 0–15; lower-case letters count only when allowed.
 */
#include "link/hex.h"

namespace kasmon {

int hexDigitValue(char c, bool lowerCase) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (lowerCase && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace kasmon
