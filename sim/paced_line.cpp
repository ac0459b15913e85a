#include "sim/paced_line.h"

#include <algorithm>

namespace sim {

namespace {
constexpr int64_t kBitsPerByte = 10;
constexpr int64_t kNsPerSecond = 1'000'000'000;
}  // namespace

PacedLine::PacedLine(long baud) : baud_(baud <= 0 ? 0 : std::clamp(baud, kMinBaud, kMaxBaud)) {}

int64_t PacedLine::wireNs(uint64_t n, long baud) {
    if (baud <= 0) return 0;
    // 128 bits: a long burst at a high speed would overflow 64.
    const unsigned __int128 ns = static_cast<unsigned __int128>(n) * kBitsPerByte * kNsPerSecond /
                                 static_cast<unsigned __int128>(baud);
    return ns > static_cast<unsigned __int128>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(ns);
}

uint64_t PacedLine::crossedBy(int64_t nowNs) const {
    if (!paced()) return put_;
    if (nowNs <= startNs_) return 0;
    const unsigned __int128 bytes = static_cast<unsigned __int128>(nowNs - startNs_) * static_cast<unsigned>(baud_) /
                                    (kBitsPerByte * kNsPerSecond);
    return bytes >= put_ ? put_ : static_cast<uint64_t>(bytes);
}

void PacedLine::put(size_t n, int64_t nowNs) {
    if (n == 0) return;
    if (taken_ == put_) {
        // Idle: everything put before has crossed and was taken, so a new burst starts now.
        startNs_ = nowNs;
        put_ = 0;
        taken_ = 0;
    }
    put_ += n;
}

size_t PacedLine::take(int64_t nowNs) {
    const uint64_t crossed = crossedBy(nowNs);
    const uint64_t n = crossed > taken_ ? crossed - taken_ : 0;
    taken_ += n;
    return static_cast<size_t>(n);
}

int64_t PacedLine::nsUntilNext(int64_t nowNs) const {
    if (taken_ == put_) return -1;
    if (crossedBy(nowNs) > taken_) return 0;
    const int64_t at = startNs_ + wireNs(taken_ + 1, baud_);
    // wireNs rounds down; one more nanosecond makes sure the byte has crossed when the wait ends.
    return std::max<int64_t>(0, at - nowNs + 1);
}

}  // namespace sim
