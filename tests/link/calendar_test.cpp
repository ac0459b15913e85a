// The one rule for a date that exists, which every typed, filed and received date is held to.
#include <gtest/gtest.h>

#include "link/calendar.h"

using kasmon::dateExists;

TEST(Calendar, ADateExistsOnlyWithinItsMonth) {
    const struct {
        int year, month, day;
        bool exists;
    } cases[] = {
        {2024, 1, 31, true},  {2024, 4, 31, false}, {2024, 4, 30, true},  {2024, 2, 29, true},
        {2023, 2, 29, false}, {2000, 2, 29, true},  {2100, 2, 29, false}, {2099, 12, 31, true},
        {2024, 0, 1, false},  {2024, 13, 1, false}, {2024, 6, 0, false},  {2024, 6, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateExists(c.year, c.month, c.day), c.exists) << c.day << "." << c.month << "." << c.year;
}
