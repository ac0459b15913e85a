// kasmon-cli run: script files executed against kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/clock.h"
#include "link/cp1251.h"
#include "sim/registrar.h"
#include "tests/support/cli_runner.h"
#include "tests/support/lagging_peer.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::SimProcess;
using kasmon::test::runCli;
using kasmon::test::readFileBytes;
using kasmon::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

// Runs kasmon-cli's run subcommand on script files against kasmon-sim, checking stdout, the single
// line left on stderr, the exit status and the requests an exchange log recorded. A fixture starts
// one simulator per test and writes each script into its directory before running the program
// there; two tests set up their own registrar, one with a silent fault and one behind a peer that
// lags. The statuses seen are 0 for a script read to its end, 1 for a refusal, 2 for bad usage, 3
// for no reply, 4 for a script error and 5 for an unreadable script.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The request lines of an exchange log: every line that is not a comment.
std::vector<std::string> requestLines(const std::string& log) {
    // Drops empty lines as well as those starting with ';', which the log uses for comments, so
    // only the sent frames remain in order.
    std::vector<std::string> out;
    for (const std::string& line : lines(log))
        if (!line.empty() && line[0] != ';') out.push_back(line);
    return out;
}

struct CliRunTest : ::testing::Test {
    SimProcess sim;
    fs::path dir;
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        dir = sim.directory();
    }
    // Global options in extra go before "run", since the words after the subcommand are left to
    // it; the script is always script.txt in the simulator's directory and is overwritten on each
    // call.
    CliRun run(const std::string& script, std::vector<std::string> extra = {}) {
        writeFileBytes(dir / "script.txt", script);
        std::vector<std::string> args = {"--port", sim.linkPath()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"run", "script.txt"});
        return runCli(args, dir);
    }
};

}  // namespace

TEST_F(CliRunTest, MonitorLinesGoToStdoutAndTheEndOfTheFileToStderr) {
    // Four lines are expected: the request and reply of the first 80 line, the comment echoed by
    // "+", and the %Print of %Ret0, which holds the model from the reply; the line starting with
    // ';' sends nothing.
    const CliRun r = run("80418263;\n+привет\n;80418263;\n%DeclareBeg\n%DeclareEnd\n%Print %Ret0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    // The request from its LEN byte: LEN, SEQ, the code 0x80 (Ђ in code page 1251), the text.
    EXPECT_EQ(out[0].rfind("PC: ", 0), 0u);
    EXPECT_NE(out[0].find("Ђ418263;\\x05"), std::string::npos) << out[0];
    EXPECT_EQ(out[1].rfind("FP: ", 0), 0u);
    EXPECT_NE(out[1].find("0000;Voltra RG-T371;"), std::string::npos) << out[1];
    EXPECT_EQ(out[2], "Комментарий:: привет!!!");
    EXPECT_EQ(out[3], ";%Ret0=Voltra RG-T371");
    // Reaching the end of the script still exits 0, with the end reported on stderr.
    EXPECT_EQ(r.err, "kasmon-cli: Конец файла!\n");
}

TEST_F(CliRunTest, SetSpeedReopensThePort) {
    const CliRun r = run("%SetSpeed 19200\n80418263;\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    // %SetSpeed reports the port and the new speed, then the reopening, before the next request is
    // sent.
    EXPECT_EQ(out[0], "SetSpeed Port=" + sim.linkPath() + "  Speed=19200");
    EXPECT_EQ(out[1], "Подключение порта - успешно!");
    EXPECT_EQ(out[2].rfind("PC: ", 0), 0u);
}

TEST_F(CliRunTest, HowTheRunEndedIsTheExitStatusWithOneLineOnStderr) {
    struct Case {
        std::string script;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"FE418263;\n80418263;\n", 1,
         "kasmon-cli: Ошибка выполнения команды: код ошибки 0002 (Нет команды с таким кодом!), статус "},
        {"%Set x = \"1\"\n", 4, "kasmon-cli: Ошибка - ошибка в описаниях. Секция определений неверна."},
        {"G0418263;\n", 4, "kasmon-cli: Неверный код команды!"},
        {"+снег ☃\n", 4, "kasmon-cli: Ошибка - символа «☃» нет в кодовой странице 1251"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << r.err;
        // Whatever ends the run, stderr holds exactly one line, and it must begin with the case's
        // text.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
}

TEST_F(CliRunTest, BadUsageTouchesNoPort) {
    // No script name, a missing script and an extra word all end before the port is opened.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--port", sim.linkPath(), "--log", "probe.log", "run"},
             {"--port", sim.linkPath(), "--log", "probe.log", "run", "missing.txt"},
             {"--port", sim.linkPath(), "--log", "probe.log", "run", "missing.txt", "extra"},
         }) {
        const CliRun r = runCli(args, dir);
        // A script file that cannot be read is a local file error.
        EXPECT_EQ(r.status, args.back() == "missing.txt" ? 5 : 2) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("kasmon-cli: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
        // Opening the port would have written the log's opening line.
        EXPECT_FALSE(fs::exists(dir / "probe.log"));
    }
}

TEST_F(CliRunTest, ALogReadBackAsAScriptSendsTheSameRequests) {
    const CliRun first = run(
        "80418263;\n28418263;\nA1418263;1;\n%DeclareBeg\n%New p\n%DeclareEnd\n%Set p = \"418263\"\n"
        "%RunCommand(161, p, 1)\n%RunCommand(33, p)\n",
        {"--log", "first.log"});
    ASSERT_EQ(first.status, 0) << first.err;
    // Every run opens with the status query (command 80) before the script's own lines.
    const std::vector<std::string> sent = requestLines(readFileBytes(dir / "first.log"));
    // %RunCommand takes the code in decimal: 161 goes out as A1 and 33 as 21, so the last two
    // frames repeat by hand what the literal lines sent.
    EXPECT_EQ(sent, (std::vector<std::string>{"80418263;", "80418263;", "28418263;", "A1418263;1;", "A1418263;1;",
                                              "21418263;"}));

    const CliRun again = runCli({"--port", sim.linkPath(), "--log", "second.log", "run", "first.log"}, dir);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "kasmon-cli: Конец файла!\n");
    // The replay sends its own opening status query and then every request of the first log, that
    // log's opening query included.
    std::vector<std::string> replayed = {"80418263;"};
    replayed.insert(replayed.end(), sent.begin(), sent.end());
    EXPECT_EQ(requestLines(readFileBytes(dir / "second.log")), replayed);
    EXPECT_EQ(lines(again.out).size(), 2 * sent.size());  // a "PC: " and an "FP: " line for each
}

TEST(CliRunSilent, NoReplyEndsTheRunWithStatus3) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--fault", "28:silent"}));
    writeFileBytes(fs::path(sim.directory()) / "script.txt", "80418263;\n28418263;\n80418263;\n");
    // With no retries the silent 28 ends the run at once, and the script's third line is never
    // sent.
    const CliRun r = runCli({"--port", sim.linkPath(), "--retries", "0", "run", "script.txt"}, sim.directory());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "kasmon-cli: Ошибка выполнения команды. Таймаут; выполнена ли команда, неизвестно\n");
    EXPECT_EQ(lines(r.out).size(), 2u);  // the first command's frames only
}

TEST(CliRunLaggingRegistrar, SetSpeedBetweenTwoCommandsLosesNeither) {
    // The registrar reads its line only a while after each answer: the port is closed and opened
    // again, and the next command written, while it is not reading.
    kasmon::SystemClock clock;
    sim::Registrar registrar{clock};
    kasmon::test::LaggingPeer peer{{[&](std::string_view b) { registrar.receive(b); },
                                    [&](std::string& out) { registrar.takeOutput(out); }}};
    ASSERT_TRUE(peer.ok());
    // The peer lags after each answer it sends, so the reopen for %SetSpeed and the next write
    // happen while it is not reading; both commands must still arrive.
    peer.fallBehindWhenSending(300);
    SimProcess scratch;  // for its directory
    const fs::path dir = scratch.directory();
    writeFileBytes(dir / "script.txt", "80418263;\n%SetSpeed 19200\n21418263;\n");
    const CliRun r = runCli({"--port", peer.path(), "run", "script.txt"}, dir);
    peer.stop();
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<int> heard;
    for (const auto& e : registrar.journal()) heard.push_back(e.command);
    // The run's opening status query is journalled too, so only the last two entries are compared:
    // the script's 80 and, after the reopen, its 21.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(std::vector<int>(heard.end() - 2, heard.end()), (std::vector<int>{0x80, 0x21}));
}
