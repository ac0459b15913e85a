#include <csignal>
#include <iostream>

#include "cli/cli.h"
#include "i18n/language_choice.h"
#include "shell/language_setting.h"
#include "shell/settings_file.h"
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

    // The language of the messages: --language (taken by run()), else the choice in the current folder's
    // dovevo.ini (the settings file kasmon-cli reads), else the environment's.
    i18n::setLanguage(i18n::chooseLanguage(std::nullopt, kasmon::interfaceLanguageSetting(kasmon::SettingsFile()),
                                           i18n::environmentVariable));

    kasmon::SystemClock clock;
    kasmon::SystemLinks links(clock);
    kasmon::cli::Environment environment{clock, links, [] { return stopSignal != 0; }};
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = kasmon::cli::run(args, std::cout, std::cerr, environment);
    if (status == kasmon::cli::Interrupted && stopSignal != 0) return 128 + stopSignal;
    return status;
}
