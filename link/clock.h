// Time source of the device link and of every pause the application makes.
#pragma once

#include <chrono>
#include <cstdint>

namespace kasmon {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    // Pauses the calling thread for ms milliseconds.
    virtual void sleepMs(int64_t ms) = 0;
    // Wall-clock time, used for log time stamps and the registrar's clock.
    virtual TimePoint now() const = 0;
    // Monotonic milliseconds, used to measure pauses and time limits.
    virtual int64_t monotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    void sleepMs(int64_t ms) override;
    TimePoint now() const override;
    int64_t monotonicMs() const override;
};

// A clock for tests: sleeping advances virtual time at once and records the pause.
class FakeClock final : public Clock {
public:
    explicit FakeClock(TimePoint start = TimePoint{}) : now_(start) {}
    void sleepMs(int64_t ms) override {
        if (ms > 0) elapsedMs_ += ms;
        ++sleeps_;
        lastSleepMs_ = ms;
    }
    TimePoint now() const override { return now_ + std::chrono::milliseconds(elapsedMs_); }
    int64_t monotonicMs() const override { return elapsedMs_; }

    void advance(int64_t ms) { elapsedMs_ += ms; }
    void setNow(TimePoint t) { now_ = t - std::chrono::milliseconds(elapsedMs_); }
    int64_t elapsedMs() const { return elapsedMs_; }
    int sleepCount() const { return sleeps_; }
    int64_t lastSleepMs() const { return lastSleepMs_; }

private:
    TimePoint now_;
    int64_t elapsedMs_ = 0;
    int sleeps_ = 0;
    int64_t lastSleepMs_ = 0;
};

}  // namespace kasmon
