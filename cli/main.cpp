#include <csignal>
#include <iostream>

#include "cli/cli.h"
#include "shell/system_links.h"

namespace {

volatile std::sig_atomic_t interruptRequested = 0;

void onInterrupt(int) { interruptRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    // Ctrl-C asks the exchange and the script runner to stop; they end cleanly, closing the port
    // and the files, and the program exits with 130.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    kasmon::SystemClock clock;
    kasmon::SystemLinks links(clock);
    kasmon::cli::Environment environment{clock, links, [] { return interruptRequested != 0; }};
    std::vector<std::string> args(argv + 1, argv + argc);
    return kasmon::cli::run(args, std::cout, std::cerr, environment);
}
