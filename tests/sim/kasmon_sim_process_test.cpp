// kasmon-sim as a program: a registrar on a pseudo-terminal reached through its link.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

bool exists(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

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
    ASSERT_GT(readlink(sim.linkPath().c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), sim.slavePath());

    {
        Fd port{openRawTerminal(sim.linkPath())};
        ASSERT_GE(port.fd, 0);
        writeAll(port.fd, requestFrame(0x80, "418263;", 0x21));
        std::string reply = readReplyFrom(port.fd, 5000);
        ReplyParser p = parseReply(reply);
        ASSERT_TRUE(p.complete()) << reply.size() << " bytes";
        EXPECT_TRUE(p.checksumGood());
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
        writeAll(port.fd, requestFrame(0x80, "418263;", static_cast<uint8_t>(0x20 + i % 95)));
        ReplyParser p = parseReply(readReplyFrom(port.fd, 2000));
        ASSERT_TRUE(p.complete() && p.checksumGood()) << "exchange " << i;
    }
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Thousands a second on an idle machine; the bound leaves room for a loaded one.
    EXPECT_LT(took.count(), 10000) << exchanges << " exchanges took " << took.count() << " ms";
    std::printf("%d exchanges in %lld ms\n", exchanges, static_cast<long long>(took.count()));
}

TEST(KasmonSimProcess, ReplacesAStaleLinkButNotAFile) {
    {
        SimProcess sim;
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

TEST(KasmonSimProcess, BadOptionPrintsOneLineAndExitsWithTwo) {
    char errPath[] = "/tmp/kasmon-sim-err-XXXXXX";
    int fd = mkstemp(errPath);
    ASSERT_GE(fd, 0);
    close(fd);
    for (const char* args : {"--bogus", "--fault 80:explode", "--baud x"}) {
        std::string cmd = std::string(KASMON_SIM_PATH) + " " + args + " 2>" + errPath + " >/dev/null";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        std::ifstream in(errPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string err = text.str();
        EXPECT_EQ(err.rfind("kasmon-sim: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    unlink(errPath);
}

}  // namespace
}  // namespace kasmon::test
