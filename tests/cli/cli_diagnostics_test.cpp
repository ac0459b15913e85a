// kasmon-cli resources, servers test and id-dev: in process on a FakeClock, and end to end against
// kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "sim/faults.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
namespace cmd = kasmon::cmd;

namespace {

// The requests after the opening status query, as (command, parameter text).
std::vector<std::pair<int, std::string>> requests(const sim::Registrar& registrar) {
    // The entries keep the order in which the registrar heard them. Every DiagnosticInfo entry is
    // left out.
    std::vector<std::pair<int, std::string>> r;
    for (const auto& e : registrar.journal())
        if (e.command != cmd::DiagnosticInfo) r.emplace_back(e.command, e.params);
    return r;
}

}  // namespace

// The simulator rejects 111111, so the first run fails with status 1 and prints nothing on stdout.
TEST(CliDiagnostics, ResourcesPrintOneNamedValueALine) {
    InProcessCli cli;
    cli.registrar.state().emergencyResets = 4;
    cli.registrar.state().zReportCount = 10;
    const CliRun r = cli.onPort({"--password", "111111", "resources"});
    EXPECT_EQ(r.status, 1) << r.err;  // the registrar knows no such password
    EXPECT_NE(r.err.find("Неверный пароль доступа!"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    // Clearing the journal leaves the next comparison only the requests of the second run.
    cli.registrar.clearJournal();
    const CliRun ok = cli.onPort({"resources"});
    ASSERT_EQ(ok.status, 0) << ok.err;
    // Exactly one request, 0xA0, carrying only the default password.
    EXPECT_EQ(requests(cli.registrar), (decltype(requests(cli.registrar)){{0xA0, "418263;"}}));
    // Each line keeps its name even when its value is empty, so the output is always twelve lines.
    EXPECT_EQ(ok.out,
              "Разрешение фискализации: да\n"
              "Разрешение записи заводского номера: нет\n"
              "Разрешение записи фискального номера: да\n"
              "Разрешение записи налогового номера: да\n"
              "Разрешение записи комплекта налоговых ставок: да\n"
              "Разрешение записи пароля доступа к ФП: да\n"
              "Количество аварийных обнулений: 4\n"
              "Свободно фискальных отчетов: 2180\n"
              "Дата открытия смены: \n"
              "Время открытия смены: \n"
              "Свободно записей в базе товаров: 10000\n"
              "Свободно чеков: 10000\n");
}

TEST(CliDiagnostics, ServersTestAlwaysSendsTheFactoryPassword) {
    InProcessCli cli;
    sim::ServerRecord& acquirer = cli.registrar.state().network.servers[0];
    acquirer.address = "0A000001";
    acquirer.port = "901F";
    const CliRun r = cli.onPort({"--password", "111111", "servers", "test"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(requests(cli.registrar), (decltype(requests(cli.registrar)){{0x97, "418263;"}}));
    EXPECT_EQ(r.out,
              "Эквайер: 10.0.0.1:8080: соединение обнаружено\n"
              "Сервер удаленного доступа: 0.0.0.0:0: соединение не обнаружено\n"
              "Облачный сервер продаж: 0.0.0.0:0: соединение не обнаружено\n");
    // A NAK is a failure of the link, not a result.
    cli.registrar.addFault(cmd::TestServerAccess, sim::Fault(sim::FaultKind::Nak), 1000);
    // A NAK gives status 3 with nothing printed on stdout, where a refused password gave status 1.
    const CliRun nak = cli.onPort({"servers", "test"});
    EXPECT_EQ(nak.status, 3) << nak.err;
    EXPECT_TRUE(nak.out.empty()) << nak.out;
    EXPECT_NE(nak.err.find("NAK"), std::string::npos) << nak.err;
}

TEST(CliDiagnostics, IdDevSetAndGetFromBothSources) {
    InProcessCli cli;
    // The leading zero is dropped: the registrar stores "305419896".
    CliRun r = cli.onPort({"id-dev", "set", "0305419896"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cli.registrar.state().idDev, "305419896");
    cli.registrar.clearJournal();
    r = cli.onPort({"id-dev", "get"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 305419896 is 0x12345678, so both lines show the same stored value.
    EXPECT_EQ(r.out, "Значение ID_DEV: 305419896\nЗначение ID_DEV (Hex): 12345678\n");
    cli.registrar.clearJournal();
    r = cli.onPort({"id-dev", "get", "--card"});
    ASSERT_EQ(r.status, 0) << r.err;
    // --card reads through command 0x4D instead.
    EXPECT_EQ(requests(cli.registrar), (decltype(requests(cli.registrar)){{0x4D, "418263;"}}));

    // A value from the registrar that is not a 32-bit decimal number is invalid data.
    cli.registrar.commands().add(cmd::GetIdDevFromCard, sim::Access::AnyMode,
                                 [](sim::CommandContext& c) { c.add("4294967296"); });
    r = cli.onPort({"id-dev", "get", "--card"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("4294967296"), std::string::npos) << r.err;
}

TEST(CliDiagnostics, BadArgumentsSendNothing) {
    // The values cover a ';', a control byte, 2^32, a negative number and an empty string, as well
    // as missing or unknown words. Each must end with status 2 and an empty journal.
    const std::vector<std::vector<std::string>> cases = {
        {"resources", "x"},          {"servers"},       {"servers", "run"},
        {"id-dev"},                  {"id-dev", "get", "--fm"},
        {"id-dev", "set"},           {"id-dev", "set", "1;2"},  {"id-dev", "set", "1\x01"},
        {"id-dev", "set", "4294967296"}, {"id-dev", "set", "-1"}, {"id-dev", "set", ""},
        {"id-dev", "put", "1"}};
    for (const auto& args : cases) {
        InProcessCli cli;
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args.back() << " " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << args.back();
    }
}

TEST(CliDiagnosticsEndToEnd, AgainstKasmonSimOnAPseudoTerminal) {
    kasmon::test::SimProcess sim;
    ASSERT_TRUE(sim.start());
    auto cli = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", sim.linkPath(), "--speed", "115200"});
        return kasmon::test::runCli(args, sim.directory());
    };
    // 4294967295, the largest 32-bit value, is accepted end to end and comes back as FFFFFFFF.
    CliRun r = cli({"id-dev", "set", "4294967295"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli({"id-dev", "get"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Значение ID_DEV: 4294967295\nЗначение ID_DEV (Hex): FFFFFFFF\n");
    r = cli({"resources"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The real transport gives the same line counts as the in-process runs: twelve for resources
    // and three for servers.
    EXPECT_EQ(kasmon::test::lineCount(r.out), 12u) << r.out;
    EXPECT_NE(r.out.find("Свободно чеков: "), std::string::npos) << r.out;
    r = cli({"servers", "test"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kasmon::test::lineCount(r.out), 3u) << r.out;
}
