// kasmon-cli detect: the registrar found among ports by one probe per port and speed.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "link/command_codes.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using test::CliRun;

TEST(CliDetect, PrintsEachRegistrarFoundAndSaysWhichPortsDoNotOpen) {
    test::InProcessCli cli;
    const CliRun r = cli.run({"detect", "--port", "/dev/ttyMISSING", "--port", test::InProcessCli::kPort});
    EXPECT_EQ(r.status, 0) << r.err;
    // The simulated link answers at any speed: the first one tried.
    EXPECT_EQ(r.out, "/dev/ttyKASMON 115200 Voltra RG-T371 3.01\n");
    EXPECT_NE(r.err.find("/dev/ttyMISSING"), std::string::npos) << r.err;
    for (const auto& e : cli.registrar.journal()) EXPECT_EQ(e.command, cmd::DiagnosticInfo);

    // The speed of --speed is tried first.
    const CliRun s = cli.run({"--speed", "4800", "detect", "--port", test::InProcessCli::kPort});
    EXPECT_EQ(s.out, "/dev/ttyKASMON 4800 Voltra RG-T371 3.01\n");
}

TEST(CliDetect, NoAnswerAnywhereIsExitThreeAndBadInputIsUsage) {
    test::InProcessCli cli;
    cli.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0);
    const CliRun r = cli.run({"detect", "--speeds", "9600,2400"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("не ответил"), std::string::npos) << r.err;
    // Two ports (the simulated links' list) at two speeds: four probes heard, nothing else.
    ASSERT_EQ(cli.registrar.journal().size(), 4u);
    for (const auto& e : cli.registrar.journal()) EXPECT_EQ(e.command, cmd::DiagnosticInfo);

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"detect", "--speeds", "9601"}, {"--usb", "detect"}, {"detect", "extra"}}) {
        const CliRun bad = cli.run(args);
        EXPECT_EQ(bad.status, 2) << args.back();
    }
}

// The real serial transport: the simulator listens at 2400 only, beside a terminal where nobody
// answers.
TEST(CliDetect, FindsTheSimulatorsSpeedAmongDeadPortsOnPseudoTerminals) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--baud", "2400", "--strict-speed"}));
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    const CliRun r = test::runCli({"detect", "--port", name, "--port", sim.linkPath(), "--speeds", "115200,9600,2400"},
                                  sim.directory());
    ::close(master);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, sim.linkPath() + " 2400 Voltra RG-T371 3.01\n");
}
