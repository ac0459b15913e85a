// The registrar's clock: reading the date and time (33).
#include <cstdio>
#include <ctime>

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

}  // namespace

void installClockCommands(CommandTable& table) { table.add(33, Access::AnyMode, readDateTime); }

}  // namespace sim
