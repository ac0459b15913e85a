// The registrar's clock: setting (32) and reading (33) the date and time.
#include <cstdio>
#include <ctime>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace {

// Command 33: 0 date DDMMYY; 1 time HHMM, of the registrar's own clock.
void readDateTime(CommandContext& c) {
    std::time_t t = std::chrono::system_clock::to_time_t(c.now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char date[40];
    char time[40];
    std::snprintf(date, sizeof date, "%02d%02d%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
    std::snprintf(time, sizeof time, "%02d%02d", tm.tm_hour, tm.tm_min);
    c.add(date);
    c.add(time);
}

// Command 32: date DDMMYY; time HHMM. The registrar's clock runs on from that minute: the
// offset to the host clock is what changes.
void setDateTime(CommandContext& c) {
    const auto seconds = *dateTimeField(c.field(1), c.field(2));
    const kasmon::Clock::TimePoint target{std::chrono::seconds(seconds)};
    const kasmon::Clock::TimePoint host = c.now() - c.state.clockOffset;
    c.state.clockOffset = std::chrono::duration_cast<std::chrono::milliseconds>(target - host);
    c.state.clockNotSet = false;
}

}  // namespace

void installClockCommands(CommandTable& table) {
    table.add(kasmon::cmd::SetDateTime, Access::Programming, {field::date(), field::time()}, setDateTime);
    table.add(kasmon::cmd::GetDateTime, Access::AnyMode, readDateTime);
}

}  // namespace sim
