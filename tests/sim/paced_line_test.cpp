// The simulator's line pacing: bytes cross a line of a given speed one byte time apart.
#include <gtest/gtest.h>

#include <climits>

#include "sim/paced_line.h"

namespace kasmon::test {
namespace {

using sim::PacedLine;

// One byte at 115200 bits/s: 10 bits, 86 805.5 ns.
constexpr int64_t kByteAt115200 = 86'805;

TEST(PacedLine, WireTimeIsTenBitsAByte) {
    EXPECT_EQ(PacedLine::wireNs(1, 115200), kByteAt115200);
    EXPECT_EQ(PacedLine::wireNs(229, 115200), 19'878'472);  // the longest request frame
    EXPECT_EQ(PacedLine::wireNs(120, 1200), 1'000'000'000);
    EXPECT_EQ(PacedLine::wireNs(5, 0), 0);
    // A burst long enough to overflow 64-bit arithmetic is held, not wrapped.
    EXPECT_EQ(PacedLine::wireNs(UINT64_MAX, 50), INT64_MAX);
}

TEST(PacedLine, BytesCrossOneByteTimeApartAndNoneEarly) {
    PacedLine line(115200);
    const int64_t t0 = 5'000'000'000;
    line.put(229, t0);
    EXPECT_EQ(line.take(t0), 0u);
    EXPECT_EQ(line.nsUntilNext(t0), kByteAt115200 + 1);
    EXPECT_EQ(line.take(t0 + kByteAt115200), 0u);  // 86 805 ns is still short of a whole byte
    EXPECT_EQ(line.take(t0 + kByteAt115200 + 1), 1u);
    EXPECT_EQ(line.take(t0 + PacedLine::wireNs(228, 115200)), 226u);
    EXPECT_EQ(line.underWay(), 2u);
    EXPECT_EQ(line.take(t0 + PacedLine::wireNs(229, 115200) + 1), 2u);
    EXPECT_EQ(line.underWay(), 0u);
    EXPECT_EQ(line.nsUntilNext(t0 + 1'000'000'000), -1);
}

TEST(PacedLine, BytesPutWhileOthersAreUnderWayFollowThemAndAnIdleLineStartsAnew) {
    PacedLine line(9600);  // 1 041 666 ns a byte
    const int64_t byte = PacedLine::wireNs(1, 9600);
    line.put(10, 0);
    line.put(10, 5 * byte);  // joins the burst: the twentieth byte crosses after twenty byte times
    EXPECT_EQ(line.take(19 * byte + 19), 19u);
    EXPECT_EQ(line.take(20 * byte + 20), 1u);
    // Long after: the line was idle, so the next bytes take their time from when they are put.
    const int64_t later = 100 * byte;
    line.put(3, later);
    EXPECT_EQ(line.take(later + 2 * byte), 1u);
    EXPECT_EQ(line.take(later + 3 * byte + 3), 2u);
}

TEST(PacedLine, WithoutASpeedEverythingCrossesAtOnce) {
    PacedLine line(0);
    EXPECT_FALSE(line.paced());
    line.put(1000, 42);
    EXPECT_EQ(line.nsUntilNext(42), 0);
    EXPECT_EQ(line.take(42), 1000u);
    EXPECT_EQ(line.nsUntilNext(42), -1);
}

TEST(PacedLine, FarFutureTimesAtTheHighestSpeedDoNotOverflow) {
    PacedLine line(PacedLine::kMaxBaud);
    line.put(3, 0);
    EXPECT_EQ(line.take(INT64_MAX), 3u);
    PacedLine held(LONG_MAX);  // a speed beyond the range is held to it
    EXPECT_EQ(held.baud(), PacedLine::kMaxBaud);
}

}  // namespace
}  // namespace kasmon::test
