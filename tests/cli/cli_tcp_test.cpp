// kasmon-cli with --port tcp://HOST:PORT: in the test program on the system's links, against
// kasmon-sim --listen on the loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "shell/system_links.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::SimProcess;
namespace fs = std::filesystem;

namespace {

// kasmon-cli on this machine's links, run in the simulator's folder.
CliRun runOnSystemLinks(const std::vector<std::string>& args, const std::string& dir) {
    // Runs kasmon::cli::run inside the test program on the real clock and the system's links, so
    // the TCP connection is made by the program's own code; the environment only refers to clock
    // and links, which live until the call returns.
    kasmon::SystemClock clock;
    kasmon::SystemLinks links(clock);
    kasmon::cli::Environment environment{clock, links};
    // The working directory belongs to the whole process: it moves to dir so that a relative
    // script name resolves in the simulator's folder, and is put back so the tests that follow
    // start where they were.
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    std::ostringstream out;
    std::ostringstream err;
    CliRun r;
    r.status = kasmon::cli::run(args, out, err, environment);
    r.out = out.str();
    r.err = err.str();
    fs::current_path(previous);
    return r;
}

}  // namespace

TEST(CliTcp, IdentifiesTheRegistrarBehindABridge) {
    SimProcess sim;
    // Port 0 lets the system choose a free loopback port; slavePath() then serves as the --port
    // value the CLI connects to.
    ASSERT_TRUE(sim.start({"--listen", "127.0.0.1:0"}));
    const CliRun r = runOnSystemLinks({"--port", sim.slavePath(), "identify"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Модель: Voltra RG-T371\nВерсия: 3.01\nСведения: ЗН VT371000123\nНалоговых групп: 5\n"
              "Типов оплаты: 10\nЛента: широкая\n");
}

// A script's line speed change leaves the connection as it is and says so; the script goes on.
TEST(CliTcp, SetSpeedHasNoEffectOnTcp) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--listen", "127.0.0.1:0"}));
    // The speed change comes first and the identify query after it, with CRLF line ends, so an
    // answer to the second line shows that the script went on past the speed change.
    kasmon::test::writeFileBytes(fs::path(sim.directory()) / "speed.txt", "%SetSpeed 115200\r\n80418263;\r\n");
    const CliRun r = runOnSystemLinks({"--port", sim.slavePath(), "run", "speed.txt"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string said = "SetSpeed Port=" + sim.slavePath() +
                             "  Speed=115200\nSetSpeed: скорость линии не применяется к TCP-подключению\n";
    EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Ошибка подключения порта!"), std::string::npos) << r.out;
    // Only the reply to the 80 query carries the model name.
    EXPECT_NE(r.out.find("Voltra RG-T371"), std::string::npos) << "the next line was answered:\n" << r.out;
}

TEST(CliTcp, PortNamesThatCannotBeRightAreBadUsage) {
    struct Case {
        const char* port;
        const char* said;
    };
    // Each of these names is rejected as bad usage, status 2, with a one-line message after the
    // program prefix and nothing written to out.
    const Case cases[] = {
        {"tcp://127.0.0.1", "«tcp://127.0.0.1»: не указан номер TCP-порта (нужно tcp://АДРЕС:ПОРТ)"},
        {"tcp://127.0.0.1:0", "неверный номер TCP-порта «0»: нужно число от 1 до 65535"},
        {"tcp://::1:4001", "адрес IPv6 пишется в квадратных скобках"},
    };
    // Any existing folder does as the working directory here.
    const std::string dir = fs::temp_directory_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const CliRun r = runOnSystemLinks({"--port", c.port, "status"}, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("kasmon-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CliTcp, ARefusedConnectionIsALinkFailureNamingTheBridge) {
    // A bound port nobody listens on refuses connections.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string peer = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    const CliRun r = runOnSystemLinks({"--port", "tcp://" + peer, "status"}, fs::temp_directory_path().string());
    // Closed only after the run, so the port stays bound and refusing while the CLI tries it.
    close(fd);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "kasmon-cli: " + peer +
                         ": не удалось подключиться (подключение отвергнуто: на этом порту никто не принимает "
                         "подключения)\n");
}
