/*
 * Real clock: pauses block the thread, wall time comes from system_clock, and intervals come from
 * steady_clock, which does not jump when the wall clock is reset.
 */
#include "link/clock.h"

#include <thread>

namespace kasmon {

void SystemClock::sleepMs(int64_t ms) {
    // A zero or negative pause returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock::TimePoint SystemClock::now() const { return std::chrono::system_clock::now(); }

int64_t SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kasmon
