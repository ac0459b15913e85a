// The bank terminal's port: a second serial device, opened by the session at 9600 8N1.
#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "link/command_exchange.h"
#include "link/command_set.h"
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
