// The one reader of a hexadecimal digit (upper case always, lower case only where it is allowed), and
// the one way the status bytes are written in hexadecimal.
#include <gtest/gtest.h>

#include "link/command_reply.h"
#include "link/hex.h"

using kasmon::hexDigitValue;

TEST(Hex, DigitValuesAndTheRegistrarsUpperCase) {
    const struct {
        char c;
        int any;    // lower case allowed
        int upper;  // the registrar's form only
    } cases[] = {{'0', 0, 0},   {'9', 9, 9},   {'A', 10, 10}, {'F', 15, 15}, {'a', 10, -1}, {'f', 15, -1},
                 {'G', -1, -1}, {'g', -1, -1}, {'/', -1, -1}, {':', -1, -1}, {'@', -1, -1}, {'\0', -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(hexDigitValue(c.c), c.any) << c.c;
        EXPECT_EQ(hexDigitValue(c.c, false), c.upper) << c.c;
    }
}

TEST(Hex, StatusBytesAreShownAsSixUpperCasePairs) {
    EXPECT_EQ(kasmon::statusBytesText({0x00, 0x01, 0x0A, 0x7F, 0x20, 0x5C}), "00 01 0A 7F 20 5C");
    EXPECT_EQ(kasmon::statusBytesText({}), "00 00 00 00 00 00");
}
