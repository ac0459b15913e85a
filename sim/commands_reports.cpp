// Daily reports (161).
#include "sim/command_table.h"

namespace sim {

namespace {

// Command 161: password; report type (1 X report, 0 Z report, 2 zeroing of the control tape,
// 5 upload of the control tape). The X report changes nothing; the other kinds are not modelled yet.
void dailyReport(CommandContext& c) {
    auto type = decimalField(c.field(1));
    if (!type) return c.fail(err::badFieldFormat(1));
    switch (*type) {
    case 1: return;
    case 0:
    case 2:
    case 5: return c.fail(err::NotSupported);
    default: return c.fail(err::fieldOutOfRange(1));
    }
}

}  // namespace

void installReportCommands(CommandTable& table) { table.add(161, Access::Reports, dailyReport); }

}  // namespace sim
