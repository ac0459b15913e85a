// One direction of a serial line at a fixed speed, for the simulator's pacing: bytes put on the line
// cross it one byte time apart, 10 bits a byte (start bit, eight data bits, stop bit).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

class PacedLine {
public:
    // Speeds the simulator paces at, bits per second.
    static constexpr long kMinBaud = 50;
    static constexpr long kMaxBaud = 4'000'000;

    // baud 0: no pacing, every byte has crossed as soon as it is put. Other speeds are held to
    // kMinBaud ... kMaxBaud.
    explicit PacedLine(long baud);

    bool paced() const { return baud_ > 0; }
    long baud() const { return baud_; }

    // Puts n bytes on the line at nowNs; they follow the bytes still under way, or start now when the
    // line is idle.
    void put(size_t n, int64_t nowNs);
    // Takes the bytes that have crossed by nowNs and were not taken yet; returns how many.
    size_t take(int64_t nowNs);
    // Bytes put and not yet taken.
    size_t underWay() const { return static_cast<size_t>(put_ - taken_); }
    // Nanoseconds from nowNs until the next byte has crossed: 0 when one is ready, -1 when nothing is
    // under way.
    int64_t nsUntilNext(int64_t nowNs) const;

    // Nanoseconds the line takes for n bytes at baud.
    static int64_t wireNs(uint64_t n, long baud);

private:
    uint64_t crossedBy(int64_t nowNs) const;

    long baud_;
    int64_t startNs_ = 0;  // when the first byte of the current burst was put
    uint64_t put_ = 0;     // bytes of the burst put on the line
    uint64_t taken_ = 0;   // bytes of the burst taken
};

}  // namespace sim
