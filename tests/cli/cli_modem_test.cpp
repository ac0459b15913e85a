// kasmon-cli modem state and speed-test: in process on a FakeClock, and end to end against
// kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
namespace cmd = kasmon::cmd;

namespace {

// Drives the modem state and speed-test subcommands, in process against a simulated registrar and
// once end to end against kasmon-sim. Each test builds a registrar for a named model, sets its
// network state, runs the command, then compares the printed text, the exit status and the
// parameters of the frames the registrar journalled. Exit status 0 is success, 1 a refusal or
// unreadable reply data, 2 a usage error with nothing sent, and 3 a negative acknowledgement. The
// helpers pick the model and read back, in journal order, what was sent under one command code.
sim::Registrar::Options model(const char* name) {
    sim::Registrar::Options o;
    o.modelName = name;
    return o;
}

// Keeps the journal's order, so a test that runs a command twice can tell which run sent which
// parameters.
std::vector<std::string> sentOf(const sim::Registrar& registrar, uint8_t command) {
    std::vector<std::string> v;
    for (const auto& e : registrar.journal())
        if (e.command == command) v.push_back(e.params);
    return v;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(CliSpeedTest, ExchangesWithTheEchoServerAndPrintsTheFigures) {
    InProcessCli cli(model("Voltra KSR-21L"));
    cli.registrar.state().network.radio.wifiOn = true;
    const CliRun r = cli.onPort({"speed-test", "--echo", "192.168.1.10:7", "--bytes", "102400"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sentOf(cli.registrar, cmd::SetServerAddress), std::vector<std::string>{"418263;10;C0A8010A;0700;;"});
    EXPECT_EQ(sentOf(cli.registrar, cmd::WirelessSpeedTest), std::vector<std::string>{"418263;10;102400;"});
    // 102400 bytes in the modelled 2000 ms gives 102400 * 1000 / 2000 = 51200 bytes per second.
    EXPECT_EQ(r.out,
              "Объём передаваемых данных: 102400\nВремя передачи-приема данных (мс): 2000\n"
              "Скорость передачи-приема данных (байт/сек): 51200\n");
}

TEST(CliSpeedTest, EchoOutcomesAndAZeroTime) {
    InProcessCli cli(model("Voltra KSR-21L"));
    CliRun r = cli.onPort({"speed-test", "--echo", "0.0.0.0:7", "--bytes", "10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "Нет связи с эхо-сервером")) << r.err;
    r = cli.onPort({"speed-test", "--echo", "10.0.0.1:7", "--bytes", "10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "Ошибка беспроводного интернета")) << r.err;
    cli.registrar.state().network.radio.gsmOn = true;
    // Zero bytes gives a zero time, so no speed can be divided out and the line says it is
    // undetermined instead of printing a number.
    r = cli.onPort({"speed-test", "--echo", "10.0.0.1:7", "--bytes", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Скорость передачи-приема данных (байт/сек): не определена")) << r.out;
    cli.registrar.addFault(cmd::WirelessSpeedTest, sim::Fault(sim::FaultKind::Nak), 0);
    r = cli.onPort({"speed-test", "--echo", "10.0.0.1:7", "--bytes", "5"});
    // A negative acknowledgement exits 3 and prints none of the figures.
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST(CliSpeedTest, BadArgumentsSendNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"speed-test"},
        {"speed-test", "--echo", "192.168.1.10:7"},
        {"speed-test", "--echo", "192.168.1.10", "--bytes", "10"},
        {"speed-test", "--echo", "192.168.1.256:7", "--bytes", "10"},
        {"speed-test", "--echo", "192.168.1:7", "--bytes", "10"},
        {"speed-test", "--echo", "192.168.1.10:65536", "--bytes", "10"},
        {"speed-test", "--echo", "192.168.1.10:7", "--bytes", "1048577"},
        {"speed-test", "--echo", "192.168.1.10:7", "--bytes", "-1"},
        {"speed-test", "--echo", "192.168.1.10:7", "--bytes", "10", "--fast", "1"},
        {"modem"},
        {"modem", "status"},
        {"modem", "state", "--now"}};
    // Each case lacks a value, has an address, port or byte count out of range (256 in an octet,
    // port 65536, 1048577 bytes, -1), or names an unknown option or modem word; every one must
    // exit 2 before any frame is sent.
    for (const auto& args : cases) {
        InProcessCli cli(model("Voltra KSR-21L"));
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args.size() << " " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << r.err;
    }
}

TEST(CliModemState, NewerModelsPrintTheFlagsAndTakeThePrintChoice) {
    InProcessCli cli(model("Voltra KSR-21L"));
    sim::ModemReport& m = cli.registrar.state().network.modem;
    // Flags 0x04 with one unsent document come back printed as 84, and the two indented lines
    // spell out what is set.
    m.flags = 0x04;
    m.unsentDocuments = 1;
    // The ten digits read as year, month, day, hour, minute: 2402290805 prints as date 290224 and
    // time 0805.
    m.firstUnsent = "2402290805";
    CliRun r = cli.onPort({"modem", "state", "--print"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Дата формирования первого недоставленного документа: 290224\n"
              "Время формирования первого недоставленного документа: 0805\n"
              "Дата персонализации: 150321\nВремя персонализации: 1230\nФлаги модема: 84\n"
              "  Блокировка по неотправке док. 72 час\n  Есть данные для отправки\n");
    r = cli.onPort({"modem", "state"});
    // The newer model is sent the print choice as a field: 1 for --print, 0 without.
    EXPECT_EQ(sentOf(cli.registrar, cmd::ModemState), (std::vector<std::string>{"418263;1;", "418263;0;"}));

    cli.registrar.addFault(cmd::ModemState, sim::Fault(sim::FaultKind::Error, 0, "0006"), 1);
    r = cli.onPort({"modem", "state"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "Состояние модема. Ошибка! (код ошибки 0006")) << r.err;
}

TEST(CliModemState, OlderModelsPrintTheirOwnLayout) {
    // The older model gets no print field and prints a layout of its own, with the personalisation
    // date as 21-03-15 12:30 rather than 150321.
    InProcessCli cli(model("Voltra KSR-21"));
    cli.registrar.state().idDev = "777";
    cli.registrar.state().network.modem.unsentDocuments = 2;
    CliRun r = cli.onPort({"modem", "state"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sentOf(cli.registrar, cmd::ModemState), std::vector<std::string>{"418263;"});
    EXPECT_EQ(r.out,
              "Номер (ID_DEV) модема: 777\nДата персонализации: 21-03-15 12:30\n"
              "Ожидаемое время истечения 72 часов: \nВремя первого не переданного чека в модеме: \n"
              "Количество чеков не переданных модему: 2\n");
    // A deadline of "24" makes the reply unreadable to the command, which then exits 1 instead of
    // printing.
    cli.registrar.state().network.modem.deadline = "24";
    r = cli.onPort({"modem", "state"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "Данные, переданные регистратором, неверны")) << r.err;
}

TEST(CliModemState, HelpListsTheModemCommands) {
    InProcessCli cli;
    const CliRun r = cli.run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, "  modem state [--print]")) << r.out;
    EXPECT_TRUE(has(r.out, "  speed-test --echo ADDRESS:PORT --bytes N")) << r.out;
}

TEST(CliModemEndToEnd, SpeedTestAndModemStateAgainstKasmonSim) {
    kasmon::test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--model", "Voltra KSR-21L"}));
    auto cli = [&](std::vector<std::string> args) {
        // Every call goes to the simulator's pseudo-terminal at 115200, with these program options
        // placed ahead of the subcommand.
        args.insert(args.begin(), {"--port", sim.linkPath(), "--speed", "115200"});
        return kasmon::test::runCli(args, sim.directory());
    };
    CliRun r = cli({"speed-test", "--echo", "192.168.1.10:7", "--bytes", "100"});
    // Wi-Fi starts off in the simulator, so the test is refused until wifi on has run.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "Ошибка беспроводного интернета")) << r.err;
    r = cli({"wifi", "on"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 10240 bytes at the modelled 51200 bytes per second: the registrar stays busy for 200 ms.
    r = cli({"speed-test", "--echo", "192.168.1.10:7", "--bytes", "10240"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Время передачи-приема данных (мс): 200\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Скорость передачи-приема данных (байт/сек): 51200\n")) << r.out;
    r = cli({"modem", "state"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The flags after wifi on print as 30 and name two states, each on its own indented line.
    EXPECT_TRUE(has(r.out, "Флаги модема: 30\n  Техническая регистрация выполнена\n  ЭККР персонализирован\n")) << r.out;
}
