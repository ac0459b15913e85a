// kasmon-cli: in the test program on the simulated registrar, and once as a program against
// kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/cp1251.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::SimProcess;
using kasmon::test::lineCount;
using kasmon::test::readFileBytes;
using kasmon::test::runCli;
namespace fs = std::filesystem;

namespace {

// The drawer's cash as the registrar keeps it.
long long drawer(InProcessCli& cli) { return cli.registrar.state().cashCents; }

// Passed to CommandExchange::setSequenceStart so that every exchange begins its sequence counter
// at zero, the same in each run.
uint8_t fixedSequenceStart() { return 0; }

}  // namespace

TEST(Cli, SendPrintsTheReplyRecord) {
    InProcessCli cli;
    // send takes the command code and its parameters as separate arguments; the reply prints as an
    // error code line, fields numbered from 0 and the status.
    const CliRun r = cli.onPort({"send", "80", "418263;"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Код ошибки: 0000 (успешно): Без ошибок!\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Поле 0: Voltra RG-T371\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Статус: "), std::string::npos);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(Cli, IdentifyPrintsTheRegistrar) {
    InProcessCli cli;
    // With 0x40 in extendedPrintFlags the tape line reads narrow (57 mm); the TCP test, without
    // it, reads wide.
    cli.registrar.state().extendedPrintFlags = 0x40;
    const CliRun r = cli.onPort({"identify"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Модель: Voltra RG-T371\nВерсия: 3.01\nСведения: ЗН VT371000123\nНалоговых групп: 5\n"
              "Типов оплаты: 10\nЛента: узкая (57 мм)\n");
}

TEST(Cli, CyrillicParametersTravelAsCodePage1251) {
    InProcessCli cli;
    cli.onPort({"--log", "session.log", "send", "A1", "418263;Привет;"});
    const std::string log = readFileBytes(cli.dir() / "session.log");
    // The log keeps the request as sent, code then parameters, so the Cyrillic field appears there
    // as code page 1251 bytes.
    EXPECT_NE(log.find("A1418263;" + *kasmon::utf8ToCp1251("Привет") + ";\n"), std::string::npos);
}

TEST(Cli, ExitStatuses) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::function<void(InProcessCli&)> prepare;
    };
    // Statuses by kind: 0 success, 1 refused by the registrar, 2 bad usage, 3 link failure, 4
    // script error, 5 script file missing, 130 stopped.
    const std::vector<Case> cases = {
        {"success", {"send", "80", "418263;"}, 0, {}},
        {"refused by the registrar", {"send", "FE"}, 1, {}},
        {"unknown command", {"dance"}, 2, {}},
        {"code of one digit", {"send", "1"}, 2, {}},
        {"code below 20", {"send", "1F"}, 2, {}},
        {"code not hexadecimal", {"send", "ZZ"}, 2, {}},
        {"parameters too long", {"send", "80", std::string(220, 'x')}, 2, {}},
        {"parameters outside code page 1251", {"send", "80", "418263;\xE2\x82\xBF;"}, 2, {}},
        {"speed not a number", {"--speed", "fast", "identify"}, 2, {}},
        {"speed out of range", {"--speed", "0", "identify"}, 2, {}},
        {"speed too high", {"--speed", "99999999999", "identify"}, 2, {}},
        {"retries negative", {"--retries", "-1", "identify"}, 2, {}},
        {"retries too many", {"--retries", "1000", "identify"}, 2, {}},
        {"retries with a second sign", {"--retries", "+-1", "identify"}, 2, {}},
        {"password of two fields", {"--password", "418263;0", "identify"}, 2, {}},
        {"option without value", {"--retries"}, 2, {}},
        {"no answer", {"--retries", "0", "send", "80", "418263;"}, 3,
         [](InProcessCli& c) { c.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0); }},
        {"damaged answers", {"send", "80", "418263;"}, 3,
         [](InProcessCli& c) { c.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Corrupt}, 0); }},
        {"script error", {"run", "bad.txt"}, 4,
         [](InProcessCli& c) { kasmon::test::writeFileBytes(c.dir() / "bad.txt", "%Bogus\n"); }},
        {"script file missing", {"run", "missing.txt"}, 5, {}},
        {"stopped while waiting", {"send", "80", "418263;"}, 130,
         [](InProcessCli& c) {
             // The registrar never answers and interrupted always reports a stop, so the wait ends
             // with 130 rather than with a timeout.
             c.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0);
             c.interrupted = [] { return true; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessCli cli;
        // prepare sets faults, files or the interrupt hook on a fresh registrar before the run.
        if (c.prepare) c.prepare(cli);
        const CliRun r = cli.onPort(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            // Every failure starts its message with the program name.
            EXPECT_EQ(r.err.rfind("kasmon-cli: ", 0), 0u) << r.err;
        }
        if (c.status == 2) {
            EXPECT_EQ(lineCount(r.err), 1u) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
            // Usage errors are caught before anything goes out: one line on err, nothing on out
            // and an empty registrar journal.
            EXPECT_TRUE(cli.registrar.journal().empty()) << "nothing is sent for bad input";
        }
    }
}

TEST(Cli, PortThatDoesNotOpenIsALinkFailure) {
    InProcessCli cli;
    // Called through run with its own --port naming a device that does not exist; opening it fails
    // as a link, status 3, told in one line.
    const CliRun r = cli.run({"--port", "/dev/no-such-port", "identify"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
}

TEST(Cli, UsageErrorsWithoutALink) {
    InProcessCli cli;
    // A send without parameters, --usb together with --port, and no arguments at all are each
    // usage errors, status 2, told in one line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"send", "80"}, {"--usb", "--port", "/dev/ttyS0", "identify"}, {}}) {
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    }
}

// Every run starts its sequence counter at the same value, as a program without a random device
// would: the opening status query still keeps the registrar from taking the second run's cash-in
// for a repeat of the first's.
TEST(Cli, SeparateRunsEachExecuteTheirCommand) {
    // The previous start is kept and put back afterwards so later tests get their usual sequence
    // starts.
    const auto previous = kasmon::CommandExchange::setSequenceStart(fixedSequenceStart);
    InProcessCli cli;
    for (int run = 0; run < 3; ++run) {
        const CliRun r = cli.onPort({"send", "6E", "418263;0;1.00;"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    kasmon::CommandExchange::setSequenceStart(previous);
    // Three cash-ins of 1.00 each, in cents, none of them taken for a repeat.
    EXPECT_EQ(drawer(cli), 300);
}

// A cash-in whose answer did not come back sound may still have been carried out: the run says
// so whenever the registrar took a frame of it without refusing it, whatever the last pass
// brought, and only a NAK to every frame counts as not carried out. The drawer shows the truth.
TEST(Cli, AFailedCommandSaysWhetherItMayHaveRun) {
    const std::string unknown = "; выполнена ли команда, неизвестно";
    // drawer is the expected cash in cents afterwards; unknown says whether the message ends with
    // the unknown-outcome clause.
    struct Case {
        const char* name;
        std::string retries;
        std::vector<sim::FaultKind> faults;  // for the cash-in's frames, in order
        int status;
        std::string message;
        bool unknown;
        long long drawer;
        std::string scriptMessage = {};  // when a script says it otherwise
    };
    using sim::FaultKind;
    // Faults hit successive cash-in frames. With one retry, a lost answer then a NAK still counts
    // as unknown because the first frame was taken, and 100 is in the drawer; only a NAK on both
    // frames leaves it at 0. A damaged answer followed by a clean resend exits 0 with 100, so the
    // resend was answered without paying in twice.
    const std::vector<Case> cases = {
        {"answer damaged", "0", {FaultKind::Corrupt}, 3, "Неверная контрольная сумма", true, 100},
        {"answer lost, the resend refused", "1", {FaultKind::Drop, FaultKind::Nak}, 3,
         "Регистратор отклонил команду (NAK)! Ошибка!", true, 100},
        {"answer damaged, the resend refused", "1", {FaultKind::Corrupt, FaultKind::Nak}, 3,
         "Регистратор отклонил команду (NAK)! Ошибка!", true, 100},
        {"answer cut short", "0", {FaultKind::Cut}, 3, "Таймаут устройства! Ошибка!", true, 100,
         "Ошибка выполнения команды. Таймаут"},
        {"refused every time", "1", {FaultKind::Nak, FaultKind::Nak}, 3,
         "Регистратор отклонил команду (NAK)! Ошибка!", false, 0},
        {"answer damaged, then repeated", "1", {FaultKind::Corrupt}, 0, "", false, 100},
    };
    for (const Case& c : cases) {
        for (const bool script : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (script ? ", script" : ", send"));
            InProcessCli cli;
            // Faults are queued for the cash-in code alone, so the run's other exchanges go
            // through untouched.
            for (FaultKind f : c.faults) cli.registrar.addFault(kasmon::cmd::ServiceCashInOut, {f});
            // The script holds the same single cash-in line, so both ways send the same request.
            kasmon::test::writeFileBytes(cli.dir() / "cash.txt", "6E418263;0;1.00;\n");
            const CliRun r = script ? cli.onPort({"--retries", c.retries, "run", "cash.txt"})
                                    : cli.onPort({"--retries", c.retries, "send", "6E", "418263;0;1.00;"});
            EXPECT_EQ(r.status, c.status) << r.err;
            EXPECT_EQ(drawer(cli), c.drawer);
            if (c.status == 0) continue;
            // A script's message lacks the command prefix and may word the failure differently, as
            // a cut answer does.
            const std::string message = script && !c.scriptMessage.empty() ? c.scriptMessage : c.message;
            const std::string expected =
                std::string("kasmon-cli: ") + (script ? "" : "команда 6E: ") + message + (c.unknown ? unknown : "") + "\n";
            EXPECT_EQ(r.err, expected);
        }
    }
}

TEST(Cli, UnwritableLogIsToldAndTheExchangeGoesOn) {
    InProcessCli cli;
    // A log in a missing folder cannot be written: err names the path, yet the exchange runs and
    // exits 0.
    const CliRun r = cli.onPort({"--log", "/no-such-folder/kasmon.log", "send", "80", "418263;"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("/no-such-folder/kasmon.log"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Поле 0: Voltra RG-T371"), std::string::npos);
}

TEST(Cli, StatusPrintsTheStatusBytes) {
    InProcessCli cli;
    // With service mode on, the first status byte reads 01 and the mode is named in words.
    cli.registrar.state().serviceMode = true;
    const CliRun r = cli.onPort({"status"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Статус: 01 ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Сервисный режим\n"), std::string::npos);
}

// The real thing once: the program, the serial transport and kasmon-sim on a pseudo-terminal.
TEST(CliEndToEnd, SendOverThePseudoTerminal) {
    SimProcess sim;
    // --model picks the model the simulator reports, checked below in field 0.
    ASSERT_TRUE(sim.start({"--model", "Voltra RG-T371"}));
    const CliRun r = runCli({"--port", sim.linkPath(), "send", "80", "418263;"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Поле 0: Voltra RG-T371\n"), std::string::npos) << r.out;
}

// And once the real silence of a registrar that does not answer.
TEST(CliEndToEnd, NoReplyIsAFailure) {
    SimProcess sim;
    // Only code 80 is silenced; with --retries 0 the status run waits out one real timeout, and
    // the message names the status query and says its outcome is unknown.
    ASSERT_TRUE(sim.start({"--fault", "80:silent"}));
    const CliRun r = runCli({"--port", sim.linkPath(), "--retries", "0", "status"}, sim.directory());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err,
              "kasmon-cli: состояние регистратора: Таймаут устройства! Ошибка!; выполнена ли команда, неизвестно\n");
}
