// --fast on the bulk transfers: the registrar's line speed raised for the transfer and restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/command_codes.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using test::CliRun;

namespace {

// The speed field of every command 39 the registrar heard.
std::vector<std::string> speedsSet(const sim::Registrar& registrar) {
    // Each command 39 contributes the text between its first and second ';', the field after the
    // password. For example, "418263;115200;…" gives "115200".
    std::vector<std::string> out;
    for (const auto& e : registrar.journal()) {
        if (e.command != cmd::SetRegistratorParams) continue;
        const size_t first = e.params.find(';');
        out.push_back(e.params.substr(first + 1, e.params.find(';', first + 1) - first - 1));
    }
    return out;
}

}  // namespace

// A registrar left at 9600 must hear exactly two speed changes per transfer, 115200 and then 9600,
// and the port must be reopened at 9600 afterwards.
TEST(CliFast, EachBulkTransferRaisesTheSpeedAndRestoresIt) {
    const std::vector<std::vector<std::string>> commands = {
        {"flash-read", "0", "512", "fm.bin", "--fast"},
        {"readout", "fw.bin", "--fast"},
        {"articles", "--fast", "goods.txt"},
    };
    for (const auto& args : commands) {
        test::InProcessCli cli;
        cli.registrar.state().lineSpeed = 9600;
        // goods.txt is written for every case, though only articles reads it.
        test::writeFileBytes(cli.dir() / "goods.txt", "101;Чай;1.00;1;1;\n");
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(speedsSet(cli.registrar), (std::vector<std::string>{"115200", "9600"})) << args[0];
        EXPECT_NE(r.out.find("Регистратор оставлен на своей скорости 9600"), std::string::npos) << r.out;
        EXPECT_EQ(cli.registrar.state().lineSpeed, 9600);
        EXPECT_EQ(cli.links.openedSpeed(), 9600) << "the port follows the registrar back";
    }
}

// When the registrar refuses the raise with an error, the run ends with status 1. It reports the
// speed as unchanged at 9600 and starts no transfer.
TEST(CliFast, ARaiseRefusedLeavesEverythingAndSaysSo) {
    test::InProcessCli cli;
    cli.registrar.state().lineSpeed = 9600;
    cli.registrar.addFault(cmd::SetRegistratorParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1);
    const CliRun r = cli.onPort({"flash-read", "0", "64", "fm.bin", "--fast"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("kasmon-cli: ускоренный обмен"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Скорость регистратора не менялась: 9600"), std::string::npos) << r.err;
    EXPECT_EQ(cli.registrar.state().lineSpeed, 9600);
    // The refused raise stops the run before any ReadFlashBlock is sent.
    for (const auto& e : cli.registrar.journal()) EXPECT_NE(e.command, cmd::ReadFlashBlock) << "no transfer";
}

// The real serial transport against a simulator that hears only its own speed.
TEST(CliFast, AFastReadOnAPseudoTerminalEndsWithTheRegistrarAtItsSpeed) {
    // The registrar hears only 9600, so the closing "status" run at 9600 succeeds only if the fast
    // read really restored the speed.
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--baud", "9600", "--strict-speed"}));
    CliRun r = test::runCli({"--port", sim.linkPath(), "--speed", "9600", "flash-read", "0", "1024", "fm.bin", "--fast"},
                            sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Регистратор оставлен на своей скорости 9600"), std::string::npos) << r.out;
    r = test::runCli({"--port", sim.linkPath(), "--speed", "9600", "status"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
}
