// kasmon-cli configuration subcommands: in-process against the simulated registrar, and one run
// of each family against kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using kasmon::test::CliRun;
using kasmon::test::InProcessCli;

namespace {

// The wifi and gsm cases run against a registrar built with this model name, the same one the
// end-to-end radio test starts kasmon-sim with.
sim::Registrar::Options radioModel() {
    sim::Registrar::Options o;
    o.modelName = "Voltra KSR-21L";
    return o;
}

// The requests after the opening status query, "code:params".
std::vector<std::string> sentAfterGreeting(const sim::Registrar& r) {
    // Each entry becomes the decimal command code, a colon and the parameter text, so command 32
    // with "418263;050321;1430;" reads "32:418263;050321;1430;". Every DiagnosticInfo entry is
    // dropped, not only the first one.
    std::vector<std::string> v;
    for (const auto& e : r.journal())
        if (e.command != cmd::DiagnosticInfo) v.push_back(std::to_string(e.command) + ":" + e.params);
    return v;
}

}  // namespace

// Every argument list here must be refused from the command line alone: exit status 2, and a
// journal with nothing in it, not even the opening status query.
TEST(CliConfig, RefusedInputSendsNoFrame) {
    const std::vector<std::vector<std::string>> bad = {
        {"clock", "set", "310221", "1200"},   // 31 February
        {"clock", "set", "010121", "2460"},
        {"clock", "set", "310221", "1200", "--restart"},
        {"clock", "set", "050321", "--restart"},
        {"clock", "set", "--now", "--restart", "--restart"},
        {"params", "set", "--speed", "14400"},
        {"params", "set", "--drawer-open", "XYZ"},
        {"decimal-point", "set", "4"},
        {"operator", "set", "1", "--name", "a;b"},
        {"payment", "set", "12", "--name", "X"},
        {"wifi", "set", "Shop", "3", "4", "ke\x01y"},
        {"gsm", "set"},
        {"gsm", "set", "--pin", "12;34"},
        {"network", "get", "--server", "nowhere"},
    };
    for (const auto& args : bad) {
        // A fresh registrar per case keeps one case's journal out of the next. It is built with
        // the radio model, as in WifiAndGsm.
        InProcessCli cli(radioModel());
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << args[0];
    }
}

// Only the fields named on the command line may differ in the write; documentFlags is preset to
// 0x8001 so that an untouched field has a value the test can recognise.
TEST(CliConfig, ParamsSetChangesOnlyWhatIsGiven) {
    InProcessCli cli;
    cli.registrar.state().documentFlags = 0x8001;
    const CliRun r = cli.onPort({"params", "set", "--contrast", "3", "--chars", "32"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto sent = sentAfterGreeting(cli.registrar);
    ASSERT_EQ(sent.size(), 2u);
    // Command 40 goes first and carries only the password 418263, which the CLI sends when no
    // --password is given. The write in command 39 then carries 8001, the documentFlags the test
    // never named, next to the 3 and the 32 that it did name.
    EXPECT_EQ(sent[0], "40:418263;");
    EXPECT_EQ(sent[1], "39:418263;0;3;8001;00;32;32;32;");
}

// One registrar serves the whole sequence, so each get reads back what the set before it stored.
TEST(CliConfig, ClockDecimalPointOperatorsAndPayments) {
    InProcessCli cli;
    EXPECT_EQ(cli.onPort({"clock", "set", "050321", "1430"}).status, 0);
    CliRun r = cli.onPort({"clock", "get"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Дата: 05.03.21"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Расхождение с компьютером"), std::string::npos);
    EXPECT_EQ(cli.onPort({"decimal-point", "set", "1"}).status, 0);
    r = cli.onPort({"decimal-point", "get"});
    EXPECT_NE(r.out.find("Позиция десятичной точки: 1"), std::string::npos);
    EXPECT_EQ(cli.onPort({"operator", "set", "2", "--name", "Олена"}).status, 0);
    r = cli.onPort({"operator", "get", "2"});
    EXPECT_NE(r.out.find("Оператор 2: Олена"), std::string::npos) << r.out;
    r = cli.onPort({"operators", "list"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2: Олена"), std::string::npos);
    EXPECT_EQ(cli.onPort({"operator", "clear", "all"}).status, 0);
    // "clear all" goes out as operator number -1.
    EXPECT_EQ(cli.registrar.journal().back().params, "418263;-1;");
    EXPECT_EQ(cli.onPort({"payment", "set", "4", "--name", "ЧЕК", "--sale", "--change"}).status, 0);
    // The name does not go out as the UTF-8 given on the command line: it is sent in the
    // registrar's single-byte form, one byte per letter. The 81 is what --sale and --change make
    // together, and payments list shows it in brackets beside both words.
    EXPECT_EQ(cli.registrar.journal().back().params, "418263;4;81;\xD7\xC5\xCA;");
    r = cli.onPort({"payments", "list"});
    EXPECT_NE(r.out.find("4: ЧЕК [81] продажа сдача"), std::string::npos) << r.out;
}

// clock set --restart restarts the registrar once it has taken the clock, and only then.
TEST(CliConfig, ClockSetWithRestart) {
    {
        // With --restart, command 243 with only the password follows the accepted clock command
        // 32.
        InProcessCli cli;
        const CliRun r = cli.onPort({"clock", "set", "050321", "1430", "--restart"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Установлено: 05.03.21 1430; регистратор перезагружается\n");
        EXPECT_EQ(sentAfterGreeting(cli.registrar), (std::vector<std::string>{"32:418263;050321;1430;", "243:418263;"}));
    }
    {
        // Without --restart, the clock command is the only request sent.
        InProcessCli cli;
        const CliRun r = cli.onPort({"clock", "set", "050321", "1430"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Установлено: 05.03.21 1430\n");
        EXPECT_EQ(sentAfterGreeting(cli.registrar), std::vector<std::string>{"32:418263;050321;1430;"});
    }
    // Two different error codes from the registrar end the same way: status 1, nothing on stdout,
    // and no 243 after the refused 32, even though --restart comes before the date here.
    for (const char* code : {"0104", "0100"}) {
        InProcessCli cli;
        cli.registrar.addFault(cmd::SetDateTime, sim::Fault(sim::FaultKind::Error, 0, code), 0);
        const CliRun r = cli.onPort({"clock", "set", "--restart", "050321", "1430"});
        EXPECT_EQ(r.status, 1) << code << " " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("установка даты и времени"), std::string::npos) << r.err;
        EXPECT_EQ(sentAfterGreeting(cli.registrar), std::vector<std::string>{"32:418263;050321;1430;"}) << code;
    }
}

// The checks on a file's content, and on whether it can be read at all, happen before any frame
// goes out. The journal stays empty through all three failures.
TEST(CliConfig, NetworkFileIsValidatedWholeBeforeSending) {
    InProcessCli cli;
    test::writeFileBytes(cli.dir() / "bad.TX1", "0\n1.2.3.4\n255.255.255.0\n1.2.3.1\n1.2.3.300\n80\n60\n30\nx\n0\n");
    // A file that holds what it should not is bad input (2); one that cannot be read a file error (5).
    CliRun r = cli.onPort({"network", "set", "--server", "acquirer", "--file", "bad.TX1"});
    EXPECT_EQ(r.status, 2) << r.err;
    // This four-line file is refused for the acquirer, yet accepted for the sales server further
    // down, so what counts as a valid file depends on the server named.
    test::writeFileBytes(cli.dir() / "sales.TX2", "1.2.3.4\n80\nx\n0\n");
    r = cli.onPort({"network", "set", "--server", "acquirer", "--file", "sales.TX2"});
    EXPECT_EQ(r.status, 2);
    r = cli.onPort({"network", "set", "--server", "acquirer", "--file", "missing.TX1"});
    EXPECT_EQ(r.status, 5);
    EXPECT_TRUE(cli.registrar.journal().empty());
    r = cli.onPort({"network", "set", "--server", "sales", "--file", "sales.TX2"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Reading the sales server back with --save gives the very bytes written, so a file kept this
    // way can be set again.
    r = cli.onPort({"network", "get", "--server", "sales", "--save", "copy.TX2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readFileBytes(cli.dir() / "copy.TX2"), "1.2.3.4\n80\nx\n0\n");
}

// The wifi status depends on whether "wifi on" has run: "Нет соединения" before it, an established
// connection after it.
TEST(CliConfig, WifiAndGsm) {
    InProcessCli cli(radioModel());
    EXPECT_EQ(cli.onPort({"wifi", "set", "Shop", "3", "4", "secret"}).status, 0);
    EXPECT_EQ(cli.registrar.journal().back().params, "418263;Shop;3;4;secret;");
    EXPECT_NE(cli.onPort({"wifi", "status"}).out.find("Нет соединения"), std::string::npos);
    EXPECT_EQ(cli.onPort({"wifi", "on"}).status, 0);
    EXPECT_NE(cli.onPort({"wifi", "status"}).out.find("Соединение установлено: 87%Shop"), std::string::npos);
    EXPECT_EQ(cli.onPort({"gsm", "set", "--pin", "1234"}).status, 0);
    EXPECT_EQ(cli.registrar.journal().back().params, "418263;5;1234;");
    const CliRun r = cli.onPort({"gsm", "state"});
    EXPECT_NE(r.out.find("Качество связи (0-31): неизвестно"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Не инициирован (модем)"), std::string::npos);
}

// With --strict-speed the simulator hears only its current speed. The first run reaches it at
// 115200 and moves it to 9600, so every later run must open at 9600 to be answered at all.
TEST(CliConfigEndToEnd, SpeedChangeIsFollowedOnAStrictSimulator) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--strict-speed"}));
    const std::string port = sim.linkPath();
    CliRun r = test::runCli({"--port", port, "--speed", "115200", "params", "set", "--speed", "9600"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Скорость порта: 9600"), std::string::npos) << r.out;
    r = test::runCli({"--port", port, "--speed", "9600", "params", "get"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Скорость: 9600"), std::string::npos);
    r = test::runCli({"--port", port, "--speed", "9600", "clock", "set", "--now"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    r = test::runCli({"--port", port, "--speed", "9600", "network", "get", "--server", "acquirer"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("IP адрес: 192.168.1.100"), std::string::npos) << r.out;
    // A name containing ';' is refused with status 2 on the real transport as well.
    r = test::runCli({"--port", port, "--speed", "9600", "operator", "set", "1", "--name", "a;b"}, sim.directory());
    EXPECT_EQ(r.status, 2);
    sim.stop();
}

// wifi set and gsm info each get an answer from a kasmon-sim started with the radio model.
TEST(CliConfigEndToEnd, RadioFamilyOnAPseudoTerminal) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--model", "Voltra KSR-21L"}));
    const std::string port = sim.linkPath();
    CliRun r = test::runCli({"--port", port, "--speed", "115200", "wifi", "set", "Net", "3", "4", "k"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    r = test::runCli({"--port", port, "--speed", "115200", "gsm", "info", "0"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("*111#"), std::string::npos) << r.out;
    sim.stop();
}
