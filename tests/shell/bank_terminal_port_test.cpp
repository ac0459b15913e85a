// The bank terminal's port: a second serial device, opened by the session at 9600 8N1.
#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "link/command_exchange.h"
#include "link/command_set.h"
#include "sales/bank_terminal.h"
#include "shell/settings_file.h"
#include "shell/settings_keys.h"
#include "shell/registrar_session.h"
#include "shell/system_links.h"
#include "sim/terminal_speed.h"

using namespace kasmon;

TEST(BankTerminalPort, OpensAtNineThousandSixHundredEightNOne) {
    int master = -1;
    int slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);

    SystemClock clock;
    SystemLinks links(clock);
    CommandExchange exchange(clock);
    DeviceCommandSet commands(exchange);
    RegistrarSession session(clock, exchange, commands, links);
    ASSERT_NE(session.openBankTerminal(name), nullptr) << links.lastError();
    EXPECT_EQ(session.linkKind(), LinkKind::None) << "the registrar's link is another one";

    termios t{};
    ASSERT_EQ(::tcgetattr(master, &t), 0);
    EXPECT_EQ(sim::terminalLineSpeed(master), 9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);

    session.closeBankTerminal();
    EXPECT_EQ(session.bankTerminal(), nullptr);
    EXPECT_EQ(session.openBankTerminal("/dev/no-such-terminal"), nullptr);
    EXPECT_NE(links.lastError().find("/dev/no-such-terminal"), std::string::npos);
    ::close(master);
}

namespace {

// A session on the system's links, and a pseudo-terminal standing for the terminal.
struct TerminalPort : ::testing::Test {
    SystemClock clock;
    SystemLinks links{clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    RegistrarSession session{clock, exchange, commands, links};
    int master = -1;
    std::string device;
    std::filesystem::path dir;
    std::filesystem::path before;

    void SetUp() override {
        int slave = -1;
        char name[128] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        device = name;
        dir = std::filesystem::temp_directory_path() / ("kasmon-terminal-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "run");
        std::filesystem::create_symlink(device, dir / "run" / "ttyTERMINAL");
        before = std::filesystem::current_path();
    }
    void TearDown() override {
        session.closeBankTerminal();
        std::filesystem::current_path(before);
        std::filesystem::remove_all(dir);
        if (master >= 0) ::close(master);
    }
    // Whether bytes written to the opened port reach the pseudo-terminal behind the name.
    bool reachesTheTerminal(Transport* t) {
        if (!t || t->writeFrame("\x12") != WriteOutcome::Sent) return false;
        char byte = 0;
        for (int i = 0; i < 100; ++i) {
            if (::read(master, &byte, 1) == 1) return byte == '\x12';
            ::usleep(10'000);
        }
        return false;
    }
};

// The terminal port of the settings, a path absolute (of any length) or relative to the working
// directory as every relative file of the program, opens as it is written; it is not taken for a
// device of /dev.
TEST_F(TerminalPort, APathFromTheSettingsOpensAsWritten) {
    SettingsFile settings([this] { return dir.string(); });
    const std::string absolute = (dir / "run" / "ttyTERMINAL").string();
    ASSERT_GT(absolute.size(), 19u);
    std::filesystem::current_path(dir);
    for (const std::string& path : {absolute, std::string("run/ttyTERMINAL"), std::string("./run/ttyTERMINAL")}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(settings::write(settings, settings::BankTerminalPort, path));
        const std::string port = settings::read(settings, settings::BankTerminalPort);
        EXPECT_EQ(port, path);
        EXPECT_TRUE(reachesTheTerminal(session.openBankTerminal(port))) << links.lastError();
        session.closeBankTerminal();
    }
}

// A port that does not open is told with the device tried (a plain name's /dev one) and the
// system's reason.
TEST_F(TerminalPort, APortThatDoesNotOpenIsToldWithTheDeviceAndTheReason) {
    const std::string missing = (dir / "run" / "ttyMISSING").string();
    const struct {
        std::string port;
        std::string device;
        int error;
    } cases[] = {
        {missing, missing, ENOENT},
        {"kasmon-no-such-tty", "/dev/kasmon-no-such-tty", ENOENT},
        {(dir / "run").string(), (dir / "run").string(), EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        ASSERT_EQ(session.openBankTerminal(c.port), nullptr);
        const std::string text = terminalPortFailure(session, c.port);
        EXPECT_EQ(text.rfind("Неверный HANDLE порта!\n" + c.device + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(std::strerror(c.error)), std::string::npos) << text;
    }
    EXPECT_EQ(terminalPortFailure(session, ""), "Неверный HANDLE порта!\nпорт терминала не указан");
}

}  // namespace
