#include "cli/subcommands.h"

namespace kasmon::cli {

void addSalesCommands(std::vector<Subcommand>& table) { (void)table; }

}  // namespace kasmon::cli
