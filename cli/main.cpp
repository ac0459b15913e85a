#include <csignal>
#include <iostream>

#include "cli/cli.h"
#include "shell/system_links.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int number) { stopSignal = number; }

}  // namespace

int main(int argc, char** argv) {
    // Ctrl-C (SIGINT), a closed terminal (SIGHUP), SIGQUIT and SIGTERM ask the exchange and the
    // script runner to stop; they end cleanly, giving up the port's exclusive use and closing the
    // files (a program killed outright would leave the port locked to later unprivileged runs).
    // The exit status is 128 plus the signal's number: 130 for Ctrl-C. A signal the program was
    // started with ignored (nohup, a background job) stays ignored.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGHUP, SIGQUIT, SIGTERM}) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }

    kasmon::SystemClock clock;
    kasmon::SystemLinks links(clock);
    kasmon::cli::Environment environment{clock, links, [] { return stopSignal != 0; }};
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = kasmon::cli::run(args, std::cout, std::cerr, environment);
    if (status == kasmon::cli::Interrupted && stopSignal != 0) return 128 + stopSignal;
    return status;
}
