#include "cli/subcommands.h"

namespace kasmon::cli {

void addServiceCommands(std::vector<Subcommand>& table) { (void)table; }

}  // namespace kasmon::cli
