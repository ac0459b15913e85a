// The real serial transport against kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "link/command_exchange.h"
#include "link/exchange_log.h"
#include "link/serial_transport.h"
#include "sim/registrar.h"
#include "tests/support/lagging_peer.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using test::LaggingPeer;
using test::SimProcess;

namespace {

// Holds one serial link for a test. clock is declared before ex because ex is constructed with it.
struct SerialLink {
    SystemClock clock;
    SerialTransport port;
    CommandExchange ex{clock};
    // Attaches the port to the exchange only after it opened, so a failed open leaves the
    // exchange's transport as it was. Calling open again after close attaches the reopened port
    // once more.
    bool open(const std::string& path, int speed = 9600) {
        if (!port.open(path, speed)) return false;
        ex.setTransport(&port);
        return true;
    }
};

// Sends command 128 and measures how long the exchange took in real time.
const CommandReply* timedDiagnostics(SerialLink& link, long long& ms) {
    // Wall time on steady_clock, not the exchange's clock, because the test is about real waiting.
    const auto t0 = std::chrono::steady_clock::now();
    const CommandReply* r = link.ex.SendCommand(0x80, "418263;");
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

}  // namespace

// The simulator is told its model and version, and they must come back as reply fields 0 and 1.
// ResendCount of 0 shows the first pass was answered.
TEST(SerialEndToEnd, DiagnosticInformationRoundTrip) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--model", "Voltra RG-621", "--version", "4.01"}));
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath())) << link.port.errorText();
    const CommandReply* r = link.ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->errorCode, "0000");
    EXPECT_EQ(r->field(0), "Voltra RG-621");
    EXPECT_EQ(r->field(1), "4.01");
    EXPECT_EQ(link.ex.ResendCount(), 0);
    // A speed outside the usual list is passed to the port unchanged.
    link.port.close();
    ASSERT_TRUE(link.open(sim.linkPath(), 12345)) << link.port.errorText();
    EXPECT_EQ(link.ex.SendCommand(0x80, "418263;")->field(0), "Voltra RG-621");
}

// While a holds the port, a second open of the same path must fail and explain why in errorText.
TEST(SerialEndToEnd, PortIsExclusive) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    SerialLink a;
    ASSERT_TRUE(a.open(sim.linkPath()));
    SerialTransport b;
    EXPECT_FALSE(b.open(sim.linkPath(), 9600));
    EXPECT_FALSE(b.errorText().empty());
}

// With no resends allowed there is one pass of the reply wait. The 4900 to 8000 ms window brackets
// about five seconds with room for a slow machine.
TEST(SerialEndToEnd, SilentRegistrarGivesNoReplyAfterAboutFiveSeconds) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--fault", "80:silent"}));
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath()));
    link.ex.setRetryCount(0);
    long long ms = 0;
    const CommandReply* r = timedDiagnostics(link, ms);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_GE(ms, 4900);
    EXPECT_LT(ms, 8000);
}

TEST(SerialEndToEnd, StaleBytesBetweenExchangesAreDiscarded) {
    SimProcess sim;
    // The registrar sends its reply to 0x80 twice; the second copy is still on the line when the
    // next command goes out.
    ASSERT_TRUE(sim.start({"--fault", "80:duplicate:0"}));
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath()));
    ASSERT_EQ(link.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    usleep(100 * 1000);  // let the copy arrive
    const CommandReply* r = link.ex.SendCommand(0x21, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    // Byte 3 of the reply carries the command code and byte 2 must equal the request's byte 2.
    // Together they show the reply belongs to 0x21, not to the leftover copy of the 0x80 reply.
    ASSERT_GE(r->rawReply.size(), 4u);
    EXPECT_EQ(static_cast<uint8_t>(r->rawReply[3]), 0x21) << "the reply is the answer to the new command";
    EXPECT_EQ(static_cast<uint8_t>(r->rawReply[2]), static_cast<uint8_t>(r->requestFrame[2]));
}

// Two resends are allowed, but the exchange must still end in under a second with the port marked
// failed, since writes to a stopped simulator cannot succeed.
TEST(SerialEndToEnd, VanishedSimulatorIsReportedAsAFailedPort) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath()));
    ASSERT_EQ(link.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    EXPECT_FALSE(link.ex.portFailed());
    sim.stop();
    link.ex.setRetryCount(2);
    long long ms = 0;
    const CommandReply* r = timedDiagnostics(link, ms);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_TRUE(link.ex.portFailed());
    EXPECT_FALSE(link.ex.portFailure().empty());
    EXPECT_LT(ms, 1000) << "a port that cannot write is not waited on";
}

// A second descriptor on the registrar's side of the simulator's terminal, opened before the
// transport takes the port for itself.
struct PeerTerminal {
    int fd = -1;
    // O_NONBLOCK keeps the open from waiting on the terminal, and O_NOCTTY keeps it from becoming
    // the test's controlling terminal. fd stays -1 when the open fails, which the tests assert on.
    explicit PeerTerminal(const std::string& path) : fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~PeerTerminal() {
        if (fd >= 0) ::close(fd);
    }
};

// The peer descriptor is opened before the transport sets exclusive use; afterwards a new open
// would be refused. TIOCGEXCL through it reports the terminal's exclusive flag before and after
// close.
TEST(SerialEndToEnd, ClosingGivesTheExclusiveUseUp) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    PeerTerminal peer{sim.linkPath()};
    ASSERT_GE(peer.fd, 0);
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath()));
    int exclusive = 0;
    ASSERT_EQ(ioctl(peer.fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_NE(exclusive, 0) << "the open port is exclusive";
    link.port.close();
    ASSERT_EQ(ioctl(peer.fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0) << "the next program, run by any user, may open the port";
    ASSERT_TRUE(link.open(sim.linkPath())) << link.port.errorText();
    EXPECT_EQ(link.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
}

// Both flow control kinds are switched on through the peer first, so the check after open shows
// the transport itself cleared them on the shared terminal.
TEST(SerialEndToEnd, PortOpensWithoutFlowControl) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    PeerTerminal peer{sim.linkPath()};
    ASSERT_GE(peer.fd, 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(peer.fd, &tio), 0);
    tio.c_iflag |= IXON | IXOFF;
    tio.c_cflag |= CRTSCTS;
    ASSERT_EQ(tcsetattr(peer.fd, TCSANOW, &tio), 0);
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath()));
    ASSERT_EQ(tcgetattr(peer.fd, &tio), 0);
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
}

TEST(SerialEndToEnd, OutputHeldBackFailsThePortInsteadOfHanging) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    PeerTerminal peer{sim.linkPath()};
    ASSERT_GE(peer.fd, 0);
    SerialLink link;
    ASSERT_TRUE(link.open(sim.linkPath(), 115200));
    ASSERT_EQ(link.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    // The terminal stops taking output, as a port with flow control does while CTS is low.
    ASSERT_EQ(tcflow(peer.fd, TCOOFF), 0);
    link.ex.setRetryCount(3);
    long long ms = 0;
    const CommandReply* r = timedDiagnostics(link, ms);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_TRUE(link.ex.portFailed());
    EXPECT_LT(ms, link.port.writeLimitMs() + 1000);
    ASSERT_EQ(tcflow(peer.fd, TCOON), 0);
    EXPECT_EQ(link.ex.SendCommand(0x80, "418263;")->statusWord, 0u) << "the port works again";
}

// --------------------------------------------------------------- a device that reads late

// A peer that only records what reaches it.
struct RecordingPeer {
    // Appended to by the peer's first callback. The second callback produces no output, so this
    // peer never answers.
    std::string received;
    // Declared after received, so peer is destroyed first and its callback never appends to a
    // destroyed string.
    LaggingPeer peer{{[this](std::string_view b) { received.append(b); }, [](std::string&) {}}};
};

TEST(SerialEndToEnd, OutputTheOtherSideHasNotReadYetIsNeverDiscarded) {
    struct Case {
        const char* what;
        std::function<void(SerialTransport&)> between;  // after the first frame, before the second
    };
    // Two distinct frames, so a lost, doubled or reordered frame shows in the comparison with
    // first + second.
    const std::string first = "\x01first frame\x03";
    const std::string second = "\x01second frame\x03";
    const std::vector<Case> cases = {
        {"back to back", [](SerialTransport&) {}},
        {"with the purge between", [](SerialTransport& port) { port.purge(); }},
    };
    for (const Case& c : cases) {
        RecordingPeer r;
        ASSERT_TRUE(r.peer.ok());
        SerialTransport port;
        ASSERT_TRUE(port.open(r.peer.path(), 9600)) << port.errorText();
        // The peer falls behind before the frames are written, so both are still unread while the
        // transport continues. The purge case checks that purging does not drop output the peer
        // has yet to read.
        r.peer.fallBehind(200);
        ASSERT_EQ(port.writeFrame(first), WriteOutcome::Sent) << c.what;
        c.between(port);
        ASSERT_EQ(port.writeFrame(second), WriteOutcome::Sent) << c.what;
        // Stopped before comparing, so everything that reached the peer has been recorded.
        r.peer.stop();
        EXPECT_EQ(r.received, first + second) << c.what;
        EXPECT_EQ(r.peer.fillerLost(), 0u) << c.what;
    }
}

TEST(SerialEndToEnd, ClosingCanLetTheLastFrameLeave) {
    RecordingPeer r;
    ASSERT_TRUE(r.peer.ok());
    SerialTransport port;
    ASSERT_TRUE(port.open(r.peer.path(), 9600)) << port.errorText();
    r.peer.fallBehind(200);
    ASSERT_EQ(port.writeFrame("last"), WriteOutcome::Sent);
    // PendingOutput::Deliver lets the frame still waiting in the port leave before closing. The
    // peer must then have received all of "last".
    port.close(SerialTransport::PendingOutput::Deliver);
    r.peer.stop();
    EXPECT_EQ(r.received, "last");
    EXPECT_EQ(r.peer.fillerLost(), 0u);
}

// The registrar runs in this process behind a lagging peer. receive feeds it the incoming bytes
// and takeOutput hands back its replies.
TEST(SerialEndToEnd, SwitchingRemoteAccessOffReachesARegistrarThatReadsLate) {
    // The switch-off frame is followed by the next command without a reply read between them.
    SystemClock registrarClock;
    sim::Registrar registrar{registrarClock};
    LaggingPeer peer{{[&](std::string_view b) { registrar.receive(b); },
                      [&](std::string& out) { registrar.takeOutput(out); }}};
    ASSERT_TRUE(peer.ok());
    SerialLink link;
    ASSERT_TRUE(link.open(peer.path())) << link.port.errorText();
    peer.fallBehind(300);
    link.ex.SwitchOffRemoteAccess();
    const CommandReply* r = link.ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->errorCode, "0000");
    peer.stop();
    // The journal must list 0x88 before 0x80. The switch-off frame therefore reached the registrar
    // intact even though the next command followed before its reply was read.
    std::vector<int> heard;
    for (const auto& e : registrar.journal()) heard.push_back(e.command);
    EXPECT_EQ(heard, (std::vector<int>{0x88, 0x80}));
}
