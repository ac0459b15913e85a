// The TCP link: port names, kasmon-sim --listen as the bridge, and bridges that hang up, refuse a
// connection or send noise. Loopback only.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "link/command_exchange.h"
#include "link/tcp_transport.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using test::SimProcess;

namespace {

// Milliseconds of real time since t0.
long long msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

// A socket bound to a free loopback port; listening unless asked not to (a port where nobody
// accepts connections).
struct LoopbackPort {
    int fd = -1;
    uint16_t port = 0;
    // Binding a zeroed address with port 0 lets the system pick a free loopback port, which
    // getsockname reads back. If bind fails, port stays 0. When listening is false the port is
    // bound but not listening, so connecting to it is refused.
    explicit LoopbackPort(bool listening = true) {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        if (listening) listen(fd, 4);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackPort() { close(fd); }
    // name() is the form the transport opens; peer() is the host:port form the transport's
    // messages use.
    std::string name() const { return "tcp://127.0.0.1:" + std::to_string(port); }
    std::string peer() const { return "127.0.0.1:" + std::to_string(port); }
};

// Reads what the client sends until it has been quiet for a while, or the connection ends.
void readRequest(int fd) {
    // Drains the client's request so the bridge acts only after it arrived. It returns after 50 ms
    // without data, on a poll error, or when read reports end or error.
    char buf[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) return;
        if (read(fd, buf, sizeof buf) <= 0) return;
    }
}

// A bridge that accepts one client and does what the test asks with the connection.
struct Bridge {
    LoopbackPort port;
    std::thread thread;
    // The thread accepts one client and passes it to serve. port is declared before thread, so the
    // socket is bound and listening before the thread starts.
    explicit Bridge(std::function<void(int)> serve) {
        thread = std::thread([this, serve] {
            const int client = accept(port.fd, nullptr, nullptr);
            if (client >= 0) serve(client);
        });
    }
    // Joins unless the test already joined, as the before-request case does.
    ~Bridge() {
        if (thread.joinable()) thread.join();
    }
};

// Same pairing as the serial tests: clock precedes ex, and the exchange gets the port only after a
// successful open.
struct TcpLink {
    SystemClock clock;
    TcpTransport port;
    CommandExchange ex{clock};
    bool open(const std::string& name) {
        if (!port.open(name)) return false;
        ex.setTransport(&port);
        return true;
    }
};

}  // namespace

TEST(TcpPortName, Parsing) {
    struct Case {
        const char* name;
        const char* host;  // nullptr: refused
        int port;
        const char* error;  // a part of the refusal
    };
    // A null host marks a refusal whose message must contain error. The first refusal gives the
    // whole message, the others only a part.
    const Case cases[] = {
        {"tcp://127.0.0.1:4001", "127.0.0.1", 4001, ""},
        {"TCP://bridge.local:23", "bridge.local", 23, ""},
        {"tcp://moxa-1:65535", "moxa-1", 65535, ""},
        {"tcp://[::1]:4001", "::1", 4001, ""},
        {"tcp://[fe80::1]:1", "fe80::1", 1, ""},
        {"tcp://127.0.0.1", nullptr, 0, "«tcp://127.0.0.1»: не указан номер TCP-порта (нужно tcp://АДРЕС:ПОРТ)"},
        {"tcp://127.0.0.1:", nullptr, 0, "не указан номер TCP-порта"},
        {"tcp://", nullptr, 0, "не указаны адрес и номер TCP-порта"},
        {"tcp://:4001", nullptr, 0, "не указан адрес"},
        {"tcp://host:0", nullptr, 0, "неверный номер TCP-порта «0»: нужно число от 1 до 65535"},
        {"tcp://host:65536", nullptr, 0, "неверный номер TCP-порта «65536»"},
        {"tcp://host:123456", nullptr, 0, "неверный номер TCP-порта «123456»"},
        {"tcp://host:40a1", nullptr, 0, "неверный номер TCP-порта «40a1»"},
        {"tcp://host:-1", nullptr, 0, "неверный номер TCP-порта «-1»"},
        {"tcp://host:4001/", nullptr, 0, "неверный номер TCP-порта «4001/»"},
        {"tcp://::1:4001", nullptr, 0, "адрес IPv6 пишется в квадратных скобках"},
        {"tcp://[::1:4001", nullptr, 0, "нет закрывающей скобки"},
        {"tcp://[::1]4001", nullptr, 0, "не указан номер TCP-порта"},
        {"tcp://[host]:4001", nullptr, 0, "в квадратных скобках пишется адрес IPv6"},
        {"tcp://my host:4001", nullptr, 0, "недопустимый адрес «my host»"},
        {"/dev/ttyS0", nullptr, 0, "не имя TCP-подключения"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto ep = parseTcpPortName(c.name, &error);
        if (!c.host) {
            EXPECT_FALSE(ep.has_value());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(ep.has_value()) << error;
        EXPECT_EQ(ep->host, c.host);
        EXPECT_EQ(ep->port, c.port);
    }
    // The scheme is matched without regard to case and only at the very start, with both slashes.
    EXPECT_TRUE(isTcpPortName("Tcp://x"));
    EXPECT_FALSE(isTcpPortName("tcp:/x:1"));
    EXPECT_FALSE(isTcpPortName("./tcp://x:1"));
    // IPv6 hosts are written back inside brackets.
    EXPECT_EQ((TcpEndpoint{"::1", 4001}.text()), "[::1]:4001");
    // A server may ask for any free port; a client never names port 0.
    EXPECT_TRUE(parseHostPort("127.0.0.1:0", nullptr, true).has_value());
    EXPECT_FALSE(parseHostPort("127.0.0.1:0", nullptr).has_value());
}

TEST(TcpTransport, DiagnosticInformationThroughTheSimulatorsBridge) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--listen", "127.0.0.1:0", "--model", "Voltra RG-621"}));
    // rfind with position 0 checks that the path starts with the loopback TCP name.
    ASSERT_EQ(sim.slavePath().rfind("tcp://127.0.0.1:", 0), 0u) << sim.readyLine();
    TcpLink link;
    ASSERT_TRUE(link.open(sim.slavePath())) << link.port.errorText();
    EXPECT_EQ(link.ex.linkKind(), LinkKind::Tcp);
    const CommandReply* r = link.ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->field(0), "Voltra RG-621");
    EXPECT_EQ(link.ex.ResendCount(), 0);
}

TEST(TcpTransport, AClientThatGoesAwayLetsTheWaitingOneIn) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--listen", "127.0.0.1:0"}));
    TcpLink first;
    ASSERT_TRUE(first.open(sim.slavePath())) << first.port.errorText();
    ASSERT_EQ(first.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    // The second client connects while the first is served: it waits its turn.
    TcpLink second;
    // The second client's connection is made while the first is still served. Its command is sent
    // only after the first closes, with no resends, so one pass must be answered.
    ASSERT_TRUE(second.open(sim.slavePath())) << second.port.errorText();
    ASSERT_EQ(first.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    first.port.close();
    second.ex.setRetryCount(0);
    const CommandReply* r = second.ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->field(0), "Voltra RG-T371");
    // And a third after the second has gone.
    second.port.close();
    TcpLink third;
    ASSERT_TRUE(third.open(sim.slavePath()));
    EXPECT_EQ(third.ex.SendCommand(0x80, "418263;")->statusWord, 0u);
}

// A bridge that closes or resets the connection ends the exchange at once as a port failure,
// however many resends are allowed, and says which bridge and why.
TEST(TcpTransport, AClosedConnectionIsAPortFailureAtOnce) {
    enum class When { BeforeRequest, AfterRequest, ResetAfterRequest };
    struct Case {
        const char* name;
        When when;
        const char* failure;  // with %s for host:port
        bool outcomeUnknown;
    };
    const Case cases[] = {
        {"closed before the request", When::BeforeRequest,
         "Отказ порта: запрос не передан регистратору (%s: соединение закрыто другой стороной)!", false},
        {"closed while the answer is awaited", When::AfterRequest,
         "Отказ порта: связь с регистратором прервана (%s: соединение закрыто другой стороной)!", true},
        {"reset while the answer is awaited", When::ResetAfterRequest,
         "Отказ порта: связь с регистратором прервана (%s: соединение сброшено другой стороной)!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda holds c by reference. This stays valid because bridge is destroyed, and its
        // thread joined, at the end of each iteration. Cases other than before-request read the
        // request first, so the close comes after the request went out.
        Bridge bridge([&c](int client) {
            if (c.when != When::BeforeRequest) readRequest(client);
            if (c.when == When::ResetAfterRequest) {
                // SO_LINGER on with a zero time makes close send a reset instead of a normal
                // close.
                linger hard{1, 0};
                setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            }
            close(client);
        });
        TcpLink link;
        ASSERT_TRUE(link.open(bridge.port.name())) << link.port.errorText();
        // Joining guarantees the bridge has closed before the command; the 20 ms sleep lets the
        // close reach the client.
        if (c.when == When::BeforeRequest) {
            bridge.thread.join();
            usleep(20 * 1000);  // the closing reaches the client
        }
        link.ex.setRetryCount(4);
        const auto t0 = std::chrono::steady_clock::now();
        const CommandReply* r = link.ex.SendCommand(0x80, "418263;");
        const long long ms = msSince(t0);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->noReply());
        EXPECT_TRUE(link.ex.portFailed());
        std::string expected = c.failure;
        // The expected text names the bridge as peer() gives it.
        expected.replace(expected.find("%s"), 2, bridge.port.peer());
        EXPECT_EQ(link.ex.portFailure(), expected);
        EXPECT_EQ(link.ex.outcomeUnknown(), c.outcomeUnknown);
        // Four resends are allowed, but none is made: a closed or reset connection ends the
        // exchange at once.
        EXPECT_EQ(link.ex.ResendCount(), 0);
        EXPECT_LT(ms, 1000) << "the reply time (5 s a pass) is not waited for";
        // The connection stays failed: the next command fails the same way, at once.
        const auto t1 = std::chrono::steady_clock::now();
        EXPECT_TRUE(link.ex.SendCommand(0x80, "418263;")->noReply());
        EXPECT_TRUE(link.ex.portFailed());
        EXPECT_LT(msSince(t1), 1000);
    }
}

TEST(TcpTransport, ARefusedConnectionNamesTheBridgeAndTheReason) {
    // Nobody listens on this port, so the connection is refused. errorText must name the bridge
    // and the reason.
    LoopbackPort nobody(false);
    TcpTransport port;
    EXPECT_FALSE(port.open(nobody.name()));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.errorText(), nobody.peer() +
                                    ": не удалось подключиться (подключение отвергнуто: на этом порту никто не "
                                    "принимает подключения)");
    // An unusable name fails before any connection, and errorText then holds the parser's refusal.
    EXPECT_FALSE(port.open("tcp://127.0.0.1"));
    EXPECT_EQ(port.errorText(), "«tcp://127.0.0.1»: не указан номер TCP-порта (нужно tcp://АДРЕС:ПОРТ)");
}

TEST(TcpTransport, NoiseFromTheBridgeFailsTheExchangeCleanly) {
    Bridge bridge([](int client) {
        readRequest(client);
        // A fixed seed makes the 3000 noise bytes the same on every run.
        std::mt19937 random(26);
        std::string noise(3000, '\0');
        for (char& b : noise) b = static_cast<char>(random());
        (void)!write(client, noise.data(), noise.size());
        // Held open until the client goes.
        char buf[64];
        // Keeps the connection open so the exchange faces noise rather than a closed connection.
        // The loop ends when the client closes.
        while (read(client, buf, sizeof buf) > 0) {
        }
        close(client);
    });
    TcpLink link;
    ASSERT_TRUE(link.open(bridge.port.name()));
    link.ex.setRetryCount(0);
    // No resends and a busy wait limit of 1000 ms. The reply must carry a nonzero status and no
    // data, without marking the port failed, all in under seven seconds.
    link.ex.setBusyWaitLimitMs(1000);
    const auto t0 = std::chrono::steady_clock::now();
    const CommandReply* r = link.ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->statusWord, 0u);
    EXPECT_TRUE(r->dataText.empty());
    EXPECT_FALSE(link.ex.portFailed()) << "noise is not a failed port";
    EXPECT_LT(msSince(t0), 7000);
    // Closing here ends the bridge's read loop, so its thread can finish before bridge is
    // destroyed.
    link.port.close();
}
