// kasmon-sim as a program: a registrar on a pseudo-terminal reached through its link.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "sim/paced_line.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

// Uses lstat rather than stat, so a dangling symlink still counts as present; the SIGTERM test
// therefore checks that the link itself is gone, not merely its target.
bool exists(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
}

// Owns one descriptor and closes it when the scope ends, so a test that leaves through a failed
// ASSERT does not leak the port; a negative value from a failed open is skipped.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

// Loops because a write to a terminal may take fewer bytes than asked; a failed or zero-byte write
// fails the test and leaves the loop instead of spinning without progress.
void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        ASSERT_GT(n, 0);
        done += static_cast<size_t>(n);
    }
}

TEST(KasmonSimProcess, ServesDiagnosticInformationOnItsLinkAndRemovesTheLinkOnSigterm) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    EXPECT_EQ(sim.readyLine(), "kasmon-sim: serving Voltra RG-T371 on " + sim.slavePath() + " (" + sim.linkPath() + ")");
    char target[256] = {};
    // readlink does not add a terminating zero, so the buffer starts zeroed and at most size - 1
    // bytes are read, keeping target terminated.
    ASSERT_GT(readlink(sim.linkPath().c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), sim.slavePath());

    {
        // The block closes the port before the second client opens, so the next block checks that
        // the registrar keeps serving after its client hangs up.
        Fd port{openRawTerminal(sim.linkPath())};
        ASSERT_GE(port.fd, 0);
        writeAll(port.fd, requestFrame(0x80, "418263;", 0x21));
        std::string reply = readReplyFrom(port.fd, 5000);
        ReplyParser p = parseReply(reply);
        ASSERT_TRUE(p.complete()) << reply.size() << " bytes";
        EXPECT_TRUE(p.checksumGood());
        // The expected reply sequence is 0x20 below the request's: 0x21 gives 0x01 here, and 0x25
        // gives 0x05 in the strict-speed test.
        EXPECT_EQ(p.replySeq(), 0x01);
        EXPECT_EQ(p.errorText(), "0000");
        EXPECT_EQ(fieldsOf(p.dataText()).at(0), "Voltra RG-T371");
    }
    // A client that closed and comes back is still served.
    {
        Fd port{openRawTerminal(sim.linkPath())};
        ASSERT_GE(port.fd, 0);
        writeAll(port.fd, requestFrame(0x28, "418263;", 0x22));
        ReplyParser p = parseReply(readReplyFrom(port.fd, 5000));
        ASSERT_TRUE(p.complete());
        EXPECT_EQ(p.replyCommand(), 0x28);
    }

    // stop returns a wait status: the process must have exited normally with 0, and must have
    // removed its link on the way out.
    int status = sim.stop();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(exists(sim.linkPath()));
}

TEST(KasmonSimProcess, ModelVersionAndBusyFaultFromTheCommandLine) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--model", "Voltra RG-621", "--version", "4.02", "--fault", "80:busy=350"}));
    EXPECT_NE(sim.readyLine().find("serving Voltra RG-621 on"), std::string::npos);
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    auto start = std::chrono::steady_clock::now();
    writeAll(port.fd, requestFrame(0x80, "418263;", 0x30));
    int syn = 0;
    // readReplyFrom counts in syn the SYN bytes that arrive while the registrar holds command 0x80
    // busy for 350 ms; between 2 and 5 of them, and at least 340 ms in all (10 ms of slack), are
    // expected.
    ReplyParser p = parseReply(readReplyFrom(port.fd, 5000, &syn));
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(p.complete());
    auto fields = fieldsOf(p.dataText());
    EXPECT_EQ(fields.at(0), "Voltra RG-621");
    EXPECT_EQ(fields.at(1), "4.02");
    EXPECT_GE(syn, 2);
    EXPECT_LE(syn, 5);
    EXPECT_GE(took, std::chrono::milliseconds(340));
}

TEST(KasmonSimProcess, PacedOutputTakesTheLineTime) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--baud", "1200"}));
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    auto start = std::chrono::steady_clock::now();
    writeAll(port.fd, requestFrame(0x80, "418263;", 0x21));
    std::string reply = readReplyFrom(port.fd, 5000);
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(parseReply(reply).complete());
    // 1200 bits/s carries 120 bytes a second.
    EXPECT_GE(took, std::chrono::milliseconds((reply.size() - 1) * 1000 / 120 - 10));
    // The diagnostic reply carries 11 fields, whatever the line speed.
    EXPECT_EQ(fieldsOf(parseReply(reply).dataText()).size(), 11u);
}

TEST(KasmonSimProcess, ManyExchangesInQuickSuccession) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    const int exchanges = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < exchanges; ++i) {
        // i % 95 cycles the sequence through 0x20..0x7E, so two requests in a row never share a
        // sequence and none is answered as a repeat.
        writeAll(port.fd, requestFrame(0x80, "418263;", static_cast<uint8_t>(0x20 + i % 95)));
        ReplyParser p = parseReply(readReplyFrom(port.fd, 2000));
        ASSERT_TRUE(p.complete() && p.checksumGood()) << "exchange " << i;
    }
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Thousands a second on an idle machine; the bound leaves room for a loaded one.
    EXPECT_LT(took.count(), 10000) << exchanges << " exchanges took " << took.count() << " ms";
    // Prints the timing whether or not the bound held, so a slow run still shows its figure.
    std::printf("%d exchanges in %lld ms\n", exchanges, static_cast<long long>(took.count()));
}

TEST(KasmonSimProcess, ReplacesAStaleLinkButNotAFile) {
    {
        SimProcess sim;
        // A link to a path that does not exist stands for one left behind by an earlier run; start
        // must replace it with a link to the new slave.
        ASSERT_EQ(symlink("/nonexistent/pts/99", sim.linkPath().c_str()), 0);
        ASSERT_TRUE(sim.start());
        char target[256] = {};
        ASSERT_GT(readlink(sim.linkPath().c_str(), target, sizeof target - 1), 0);
        EXPECT_EQ(std::string(target), sim.slavePath());
    }
    SimProcess sim;
    { std::ofstream(sim.linkPath()) << "keep me"; }
    EXPECT_FALSE(sim.start());
    std::ifstream in(sim.linkPath());
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    unlink(sim.linkPath().c_str());
}

// A temporary file removed when the test ends, also when it fails on the way.
struct TempFile {
    std::string path;
    TempFile() {
        // mkstemp fills in the X's and creates the file; only the path is needed for the shell
        // redirection, so the descriptor is closed at once, and a failure leaves path empty, which
        // the test asserts.
        char name[] = "/tmp/kasmon-sim-err-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
            path = name;
        }
    }
    ~TempFile() {
        if (!path.empty()) unlink(path.c_str());
    }
};

TEST(KasmonSimProcess, BadOptionPrintsOneLineAndExitsWithTwo) {
    TempFile errFile;
    ASSERT_FALSE(errFile.path.empty());
    // Never started: only its linkPath is used, as the --link target of each bad run.
    SimProcess scratch;  // not started: its folder only
    // The cases are an unknown option, an unknown fault kind, a speed that is not a number, one
    // too large, a zero speed, a busy time and a drop count too large, and an error code of two
    // digits where 0405 has four.
    for (const char* args : {"--bogus", "--fault 80:explode", "--baud x", "--baud 9223372036854775807",
                             "--baud 0", "--fault 80:busy=9223372036854775807", "--fault 80:drop:99999999999",
                             "--fault 80:error=12"}) {
        // Bounded in time and kept to a scratch link: an option taken in by mistake starts serving.
        std::string cmd = "timeout 10 " + std::string(KASMON_SIM_PATH) + " --link " + scratch.linkPath() + " " + args +
                          " 2>" + errFile.path + " >/dev/null";
        // std::system returns a wait status; a run that timeout had to stop exits 124 rather than
        // 2, so an option wrongly accepted shows as a wrong exit code.
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        std::ifstream in(errFile.path);
        std::stringstream text;
        text << in.rdbuf();
        std::string err = text.str();
        // rfind with position 0 tests only for the prefix, and exactly one line end means the
        // message is one line.
        EXPECT_EQ(err.rfind("kasmon-sim: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// Sets the line speed of the client's side of the terminal.
bool setClientSpeed(int fd, speed_t speed) {
    termios tio{};
    // Reads the current settings first so that only the two speeds change.
    if (tcgetattr(fd, &tio) != 0) return false;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// With --baud the request is on the line for its own wire time before the registrar reads it, and
// the reply for its own before the client has it: an exchange takes at least both.
TEST(KasmonSimProcess, PacedExchangeTakesTheTwoWayWireTime) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--baud", "115200"}));
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    // 7 + 212 = 219 bytes of parameters; the frame adds 10 more, giving the 229 asserted below.
    const std::string params = "418263;" + std::string(212, '7');  // 219 bytes: the longest text
    for (uint8_t seq = 0x21; seq < 0x24; ++seq) {
        const std::string request = requestFrame(0x80, params, seq);
        ASSERT_EQ(request.size(), 229u);
        auto start = std::chrono::steady_clock::now();
        writeAll(port.fd, request);
        std::string reply = readReplyFrom(port.fd, 5000);
        auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(parseReply(reply).complete()) << reply.size() << " bytes";
        // The wire time of the request and the reply together at 115200 bit/s is the lower bound;
        // 2 seconds above it is the upper bound.
        const auto wire = std::chrono::nanoseconds(sim::PacedLine::wireNs(request.size() + reply.size(), 115200));
        EXPECT_GE(took, wire) << "request " << request.size() << " and reply " << reply.size() << " bytes took "
                              << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us";
        EXPECT_LT(took, wire + std::chrono::seconds(2));
    }
}

// --strict-speed: a request sent at another speed than the registrar's is lost; after command 39
// changes the registrar's speed, only the new speed reaches it.
TEST(KasmonSimProcess, StrictSpeedIgnoresRequestsAtAnotherSpeed) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--strict-speed"}));
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    // Callers pass 400 ms where silence is expected and 5000 ms where a reply is, so a lost
    // request costs little time.
    auto exchange = [&](uint8_t code, std::string_view params, uint8_t seq, int waitMs) {
        writeAll(port.fd, requestFrame(code, params, seq));
        return readReplyFrom(port.fd, waitMs);
    };

    // 9600 differs from the registrar's starting 115200, so this request is lost and the exchange
    // returns nothing.
    ASSERT_TRUE(setClientSpeed(port.fd, B9600));
    EXPECT_EQ(exchange(0x80, "418263;", 0x21, 400), "");
    ASSERT_TRUE(setClientSpeed(port.fd, B115200));  // the registrar's own speed at start
    EXPECT_EQ(parseReply(exchange(0x80, "418263;", 0x22, 5000)).errorText(), "0000");

    // The registrar answers command 39 at the speed it was sent at, then listens at the new one.
    EXPECT_EQ(parseReply(exchange(0x27, "418263;9600;2;8001;40;32;32;40;", 0x23, 5000)).errorText(), "0000");
    // The client is still at 115200, which the registrar no longer hears.
    EXPECT_EQ(exchange(0x80, "418263;", 0x24, 400), "");
    ASSERT_TRUE(setClientSpeed(port.fd, B9600));
    ReplyParser p = parseReply(exchange(0x80, "418263;", 0x25, 5000));
    ASSERT_TRUE(p.complete());
    EXPECT_EQ(p.replySeq(), 0x05);
}

TEST(KasmonSimProcess, StrictSpeedHoldsToTheBaudOption) {
    SimProcess sim;
    // --baud sets the speed that --strict-speed holds to, so 115200 is lost here and only 57600 is
    // heard.
    ASSERT_TRUE(sim.start({"--strict-speed", "--baud", "57600"}));
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    ASSERT_TRUE(setClientSpeed(port.fd, B115200));
    writeAll(port.fd, requestFrame(0x80, "418263;", 0x21));
    EXPECT_EQ(readReplyFrom(port.fd, 400), "");
    ASSERT_TRUE(setClientSpeed(port.fd, B57600));
    writeAll(port.fd, requestFrame(0x80, "418263;", 0x22));
    EXPECT_TRUE(parseReply(readReplyFrom(port.fd, 5000)).complete());
}

TEST(KasmonSimProcess, ErrorFaultFromTheCommandLine) {
    SimProcess sim;
    // Command 0x80 answers error 0405 for its first two requests and normally after that, giving
    // the three codes checked below.
    ASSERT_TRUE(sim.start({"--fault", "80:error=0405:2"}));
    Fd port{openRawTerminal(sim.linkPath())};
    ASSERT_GE(port.fd, 0);
    std::vector<std::string> codes;
    for (uint8_t seq = 0x21; seq < 0x24; ++seq) {
        writeAll(port.fd, requestFrame(0x80, "418263;", seq));
        ReplyParser p = parseReply(readReplyFrom(port.fd, 5000));
        ASSERT_TRUE(p.complete());
        codes.emplace_back(p.errorText());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"0405", "0405", "0000"}));
}

}  // namespace
}  // namespace kasmon::test
