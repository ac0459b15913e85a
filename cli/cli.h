// kasmon-cli: headless use of the device link (one command, identification, scripts, ports).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kasmon::cli {

// Runs the command line (without the program name); returns the exit status.
// 0 success, 1 the registrar reported an error, 2 bad usage, 3 no reply or the port failed,
// 4 a script stopped at an error of its own.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kasmon::cli
