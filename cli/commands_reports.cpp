#include "cli/subcommands.h"

namespace kasmon::cli {

void addReportCommands(std::vector<Subcommand>& table) { (void)table; }

}  // namespace kasmon::cli
