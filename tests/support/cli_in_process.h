// kasmon-cli run in the test program itself, on an in-process simulated registrar and a FakeClock,
// so that command-line tests take no real time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "link/clock.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/cli_runner.h"

namespace kasmon::test {

class InProcessCli {
public:
    explicit InProcessCli(sim::Registrar::Options options = {});
    ~InProcessCli();

    // The simulated registrar's port.
    static constexpr const char* kPort = "/dev/ttyKASMON";

    // Runs kasmon-cli with the arguments in dir() (relative file names are taken there).
    CliRun run(const std::vector<std::string>& args);
    // The same with "--port kPort" in front.
    CliRun onPort(std::vector<std::string> args);

    const std::filesystem::path& dir() const { return dir_; }

    FakeClock clock;
    sim::Registrar registrar;
    sim::SimulatedLinks links;
    // Ctrl-C as the run sees it: asked during every wait.
    std::function<bool()> interrupted = [] { return false; };

private:
    std::filesystem::path dir_;
};

}  // namespace kasmon::test
