// kasmon-cli: headless use of the registrar session and the operations of the windows.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "link/clock.h"
#include "shell/links.h"

namespace kasmon::cli {

// Exit statuses.
enum Exit {
    Ok = 0,
    DeviceError = 1,     // the registrar refused, or what it answered is not valid
    Usage = 2,           // bad usage or bad input: nothing was sent
    LinkFailure = 3,     // no reply, or the port failed
    ScriptFailure = 4,   // a script stopped at an error of its own
    FileError = 5,       // a local file cannot be read or written
    Interrupted = 130,   // stopped by Ctrl-C; files are closed
};

// What a run works with: the clock, the links (the system's serial ports and USB, or a simulated
// registrar in tests) and the Ctrl-C request, asked during every wait.
struct Environment {
    Clock& clock;
    LinkProvider& links;
    std::function<bool()> interrupted = [] { return false; };
};

// Runs the command line (without the program name) and returns the exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Environment& environment);

}  // namespace kasmon::cli
