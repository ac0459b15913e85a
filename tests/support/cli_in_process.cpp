/*
 * Runs the command-line entry point inside the test program in a private temporary folder,
 * capturing output into strings and restoring the language and working directory after each run.
 * The clock, registrar and links live across runs, so registrar state carries from one run to the
 * next.
 */
#include "tests/support/cli_in_process.h"

#include <unistd.h>

#include <sstream>

#include "cli/cli.h"
#include "i18n/catalogue.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {

InProcessCli::InProcessCli(sim::Registrar::Options options)
    : clock(simFixtureStart()), registrar(clock, std::move(options)), links(registrar, clock) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kasmon-cli-XXXXXX").string();
    // mkdtemp replaces the X's with a unique name and creates the folder; on failure dir_ stays
    // empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
}

InProcessCli::~InProcessCli() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

CliRun InProcessCli::run(const std::vector<std::string>& args) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::ostringstream out;
    std::ostringstream err;
    // The lambda reads the interrupted member at each call, so a test may replace it after
    // construction.
    cli::Environment environment{clock, links, [this] { return interrupted(); }};
    CliRun r;
    // A run given --language switches the whole process; the tests after it read the language they
    // had before.
    const i18n::Language language = i18n::language();
    r.status = cli::run(args, out, err, environment);
    i18n::setLanguage(language);
    r.out = out.str();
    r.err = err.str();
    std::filesystem::current_path(previous);
    return r;
}

CliRun InProcessCli::onPort(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", kPort});
    return run(args);
}

}  // namespace kasmon::test
