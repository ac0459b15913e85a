// kasmon-cli stopped by a signal or before its first command: a Ctrl-C is heard whatever the line
// brings, every stop signal releases the port, and a stop before the first command sends nothing.
// End to end on pseudo-terminals, and in the test program on the simulated registrar.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "link/command_codes.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliProcess;
using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::SimProcess;
using kasmon::test::readFileBytes;
using kasmon::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Waits up to timeoutMs of real time for the condition.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    const int64_t deadline = steadyMs() + timeoutMs;
    while (!condition()) {
        if (steadyMs() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The terminal at path is held for exclusive use (a later unprivileged program could not open it).
bool exclusive(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == EBUSY;
    int flag = 0;
    const bool held = ioctl(fd, TIOCGEXCL, &flag) == 0 && flag != 0;
    ::close(fd);
    return held;
}

// A line on a pseudo-terminal that answers the first request with bytes that keep a reply frame in
// progress for ever: a preamble and a LEN byte, again and again, as fast as the line takes them.
class EndlessFrameLine {
public:
    EndlessFrameLine() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        path_ = ttyname(slave_);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        thread_ = std::thread([this] { serve(); });
    }
    ~EndlessFrameLine() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    const std::string& path() const { return path_; }
    bool requestSeen() const { return requestSeen_; }

private:
    void serve() {
        std::string stream;
        for (int i = 0; i < 256; ++i) stream += "\x01\x40";
        char buffer[512];
        while (!done_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 1) > 0 && (p.revents & POLLIN)) {
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                for (ssize_t i = 0; i < n; ++i)
                    if (buffer[i] == '\x03') requestSeen_ = true;
            }
            if (requestSeen_) (void)!::write(master_, stream.data(), stream.size());
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<bool> requestSeen_{false};
};

}  // namespace

// A line that keeps a frame in progress never ends the wait by itself (the busy-wait limit is
// minutes away); Ctrl-C ends it within moments, and the port is given up.
TEST(CliSignals, CtrlCEndsAWaitOnAFrameThatNeverEnds) {
    EndlessFrameLine line;
    ASSERT_FALSE(line.path().empty());
    const fs::path dir = fs::temp_directory_path();
    CliProcess cli;
    ASSERT_TRUE(cli.start({"--port", line.path(), "--retries", "0", "status"}, dir));
    ASSERT_TRUE(waitFor([&] { return line.requestSeen() || cli.finished(); }, 10'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(cli.running()) << cli.result().err;
    const int64_t signalled = steadyMs();
    ASSERT_TRUE(cli.signal(SIGINT));
    const bool ended = cli.wait(3'000);
    if (!ended) cli.kill();
    ASSERT_TRUE(ended) << "Ctrl-C was not heard while the line streamed bytes";
    EXPECT_LT(steadyMs() - signalled, 1'000);
    EXPECT_EQ(cli.terminatingSignal(), 0);
    EXPECT_EQ(cli.result().status, 130) << cli.result().err;
    EXPECT_TRUE(contains(cli.result().err, "остановлено")) << cli.result().err;
    EXPECT_FALSE(exclusive(line.path()));
}

// Every signal that asks a program to end (a closed terminal, SIGQUIT, SIGTERM, Ctrl-C) ends the
// run the same clean way: the port is given up, the log closed, and the exit status says which.
TEST(CliSignals, EveryStopSignalReleasesThePort) {
    for (int number : {SIGHUP, SIGQUIT, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        SimProcess sim;
        ASSERT_TRUE(sim.start({"--fault", "28:busy=60000"}));
        const fs::path dir = sim.directory();
        CliProcess cli;
        ASSERT_TRUE(cli.start({"--port", sim.linkPath(), "--log", "session.log", "send", "28", "418263;"}, dir));
        // The registrar is busy with the command: the run waits, holding the port.
        ASSERT_TRUE(waitFor([&] { return contains(readFileBytes(dir / "session.log"), "\n28418263;\n") || cli.finished(); },
                            10'000));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_TRUE(cli.running()) << cli.result().err;
        EXPECT_TRUE(exclusive(sim.linkPath()));
        ASSERT_TRUE(cli.signal(number));
        const bool ended = cli.wait(3'000);
        if (!ended) cli.kill();
        ASSERT_TRUE(ended);
        EXPECT_EQ(cli.terminatingSignal(), 0);
        EXPECT_EQ(cli.result().status, 128 + number) << cli.result().err;
        EXPECT_TRUE(contains(cli.result().err, "остановлено")) << cli.result().err;
        EXPECT_FALSE(exclusive(sim.linkPath())) << "the port was left locked";
        const std::string log = readFileBytes(dir / "session.log");
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(contains(log.substr(log.rfind(";", log.size() - 2)), "\xCA\xEE\xED\xE5\xF6"))  // "Конец" in 1251
            << "the log ends with its closing line";
    }
}

// A FIFO named as the log would hold the run until something read it (and a Ctrl-C then broke the
// opening and let the run go on without a log): it is refused at once, and the run goes on.
TEST(CliSignals, AFifoAsTheLogDoesNotHoldTheRun) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    const fs::path dir = sim.directory();
    ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0600), 0);
    CliProcess cli;
    ASSERT_TRUE(cli.start({"--port", sim.linkPath(), "--log", "pipe.log", "status"}, dir));
    const bool ended = cli.wait(10'000);
    if (!ended) cli.kill();
    ASSERT_TRUE(ended) << "the run waited for a reader of the log";
    EXPECT_EQ(cli.result().status, 0) << cli.result().err;
    EXPECT_EQ(cli.result().err,
              "kasmon-cli: pipe.log: журнал обмена не записывается (это не обычный файл); обмен продолжается без "
              "журнала\n");
}

// A stop asked for before the first command: nothing is sent and the run ends with 130, whichever
// subcommand it was and however early the stop came.
TEST(CliSignals, AStopBeforeTheFirstCommandSendsNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"Z report", {"--log", "session.log", "--yes", "report", "z"}},
        {"status", {"--log", "session.log", "status"}},
        {"identify", {"--log", "session.log", "identify"}},
        {"send", {"--log", "session.log", "send", "6E", "418263;0;1.00;"}},
        {"cash-in", {"--log", "session.log", "cash-in", "1.00"}},
        {"script", {"--log", "session.log", "run", "script.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* when : {"at the start", "while the log is opened"}) {
            SCOPED_TRACE(when);
            InProcessCli cli;
            writeFileBytes(cli.dir() / "script.txt", "6E418263;0;1.00;\n");
            const bool early = std::string(when) == "at the start";
            // Opening the log creates it: a Ctrl-C that comes while it is opened is asked for next.
            cli.interrupted = [&] { return early || fs::exists(cli.dir() / "session.log"); };
            const CliRun r = cli.onPort(c.args);
            EXPECT_EQ(r.status, 130) << r.err;
            EXPECT_EQ(r.err, "kasmon-cli: остановлено; команда не отправлена\n");
            EXPECT_TRUE(cli.registrar.journal().empty());
            EXPECT_EQ(cli.registrar.state().cashCents, 0);
        }
    }
}

// A stop that comes once the port is open, before the first frame leaves: the exchange sends
// nothing, and the run says that the command was not sent.
TEST(CliSignals, AStopAfterThePortOpenedSendsNoFrame) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--log", "session.log", "status"},
          std::vector<std::string>{"--log", "session.log", "send", "6E", "418263;0;1.00;"}}) {
        SCOPED_TRACE(args[2]);
        InProcessCli cli;
        // The log exists once it has been opened. Getting ready asks twice more (before and after
        // opening the port); the stop comes at the next question, the exchange's, before its frame.
        int asked = 0;
        cli.interrupted = [&] { return fs::exists(cli.dir() / "session.log") && ++asked > 2; };
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_EQ(r.err, "kasmon-cli: состояние регистратора: остановлено; команда не отправлена\n");
        EXPECT_TRUE(cli.registrar.journal().empty());
    }
}
