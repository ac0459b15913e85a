// Opening a serial port from an ordinary account: a port of the dialout group is refused to a user
// outside it with the explanation of what to do, and opens for a member. Each opening runs in a
// child process that has given up root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "link/clock.h"
#include "shell/system_links.h"

using namespace kasmon;

namespace {

enum Outcome { Opened = 0, RefusedForRights = 1, RefusedOtherwise = 2, ChildFailed = 3 };

// Opens the port as user nobody with the given supplementary groups.
int openAsOrdinaryUser(const std::string& port, std::vector<gid_t> groups, std::string* messageOut = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return ChildFailed;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(ChildFailed);
        SystemClock clock;
        SystemLinks links(clock);
        if (links.openSerial(port, 9600)) _exit(Opened);
        const std::string message = links.lastError();
        if (write(pipeFds[1], message.data(), message.size()) < 0) _exit(ChildFailed);
        _exit(links.lastErrorIsRights() ? RefusedForRights : RefusedOtherwise);
    }
    close(pipeFds[1]);
    std::string message;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (messageOut) *messageOut = message;
    return WIFEXITED(status) ? WEXITSTATUS(status) : ChildFailed;
}

}  // namespace

TEST(PortRights, APortOfTheDialoutGroupOpensForMembersAndTellsOthersWhatToDo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become an ordinary user";
    // getgrnam's answer is overwritten by its next call: the numbers are kept instead.
    const group* dialoutGroup = getgrnam("dialout");
    ASSERT_NE(dialoutGroup, nullptr);
    const gid_t dialout = dialoutGroup->gr_gid;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string port = ptsname(master);
    // As the package's rule leaves the registrar's virtual port.
    ASSERT_EQ(chown(port.c_str(), 0, dialout), 0);
    ASSERT_EQ(chmod(port.c_str(), 0660), 0);

    std::string message;
    EXPECT_EQ(openAsOrdinaryUser(port, {}, &message), RefusedForRights);
    EXPECT_EQ(message.rfind(port + ": ", 0), 0u) << message;
    EXPECT_NE(message.find("sudo usermod -aG dialout"), std::string::npos) << message;

    // The message names the group the port really belongs to; a port root keeps to itself needs
    // the package's rule.
    const group* uucpGroup = getgrnam("uucp");
    ASSERT_NE(uucpGroup, nullptr);
    const gid_t uucp = uucpGroup->gr_gid;
    struct Case {
        gid_t group;
        mode_t mode;
        std::vector<std::string> says;
        std::string doesNotSay;
    };
    const std::vector<Case> cases = {
        {uucp, 0660, {"sudo usermod -aG uucp"}, "60-kasmon.rules"},
        {0, 0600, {"sudo usermod -aG dialout", "60-kasmon.rules"}, "uucp"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(chown(port.c_str(), 0, c.group), 0);
        ASSERT_EQ(chmod(port.c_str(), c.mode), 0);
        EXPECT_EQ(openAsOrdinaryUser(port, {dialout}, &message), RefusedForRights);
        for (const std::string& part : c.says) EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_EQ(message.find(c.doesNotSay), std::string::npos) << message;
    }

    // Last, since the opening leaves the port for this program's exclusive use.
    ASSERT_EQ(chown(port.c_str(), 0, dialout), 0);
    ASSERT_EQ(chmod(port.c_str(), 0660), 0);
    EXPECT_EQ(openAsOrdinaryUser(port, {dialout}), Opened);
    close(master);

    // A port that is not there is no question of rights.
    EXPECT_EQ(openAsOrdinaryUser("/dev/ttyKASMON-none", {dialout}, &message), RefusedOtherwise);
    EXPECT_EQ(message.find("dialout"), std::string::npos) << message;
}
