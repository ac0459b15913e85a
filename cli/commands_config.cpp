#include "cli/subcommands.h"

namespace kasmon::cli {

void addConfigCommands(std::vector<Subcommand>& table) { (void)table; }

}  // namespace kasmon::cli
