// The port list and the registrar's USB virtual port, on a faked sysfs.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "shell/ports.h"
#include "tests/shell/udev/testbed.h"

using namespace kasmon;
using kasmon::test::TestbedTest;

namespace {

using PortsTest = TestbedTest;

// Message texts are compared exactly. The Refused pair is expected when the authorized attribute
// exists but cannot be written, and the Impossible pair when the attribute is absent.
const std::string kDisableRefused = "Устройство не удалено (SetupDiCallInstaller)!";
const std::string kEnableRefused = "Устройство не восстановлено (SetupDiCallInstaller)!";
const std::string kDisableImpossible = "Устройство не удалено (SetupDiSetClassInstallParams)!";
const std::string kEnableImpossible = "Устройство не восстановлено (SetupDiSetClassInstallParams)!";

}  // namespace

// Only ports with a device node and real hardware are listed, in the order the testbed added them:
// the node-less USB port, the UART reporting type "0" and both virtual terminals are dropped, and
// each name is given its /dev path.
TEST_F(PortsTest, ListsHardwarePortsByDevicePathInEnumerationOrder) {
    bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");   // a USB serial adapter
    bed.addRegistrar("1-2", "ttyACM0");                 // the registrar's virtual port
    bed.addUsbPort("1-3", "0403", "6001", "ttyUSB1", false);  // no device node: cannot be opened
    bed.addUart("ttyS0", "4");                          // a 16550A
    bed.addUart("ttyS1", "0");                          // no UART there
    bed.addVirtualTerminal("tty0");
    bed.addVirtualTerminal("console");
    EXPECT_EQ(listSerialPorts(), (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"}));
}

TEST_F(PortsTest, NoPortsAtAll) {
    bed.addVirtualTerminal("tty0");
    EXPECT_TRUE(listSerialPorts().empty());
    std::string name = "kept";
    // An index past the end gives kPortListEnd and leaves the name as it was.
    EXPECT_EQ(findVirtualPort(0, name), kPortListEnd);
    EXPECT_EQ(name, "kept");
}

TEST_F(PortsTest, EachStepExaminesOnePort) {
    bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");
    bed.addRegistrar("1-2", "ttyACM0");
    bed.addUsbPort("1-3", "0483", "5741", "ttyACM1");  // same maker, another product
    bed.addRegistrar("1-4", "ttyACM7");
    bed.addVirtualTerminal("tty0");
    // The four USB entries are indexes 0 to 3, and tty0 is not counted. Registrar entries give
    // kPortFound and set the /dev path. Other ports give kPortOther and leave the name alone, even
    // the ACM-named node at index 2, so the node name does not mark the registrar. Indexes 4 and
    // -1 both give kPortListEnd.
    struct Step {
        int index;
        int result;
        std::string name;  // the name after the step, starting from "before"
    };
    const std::vector<Step> steps = {
        {0, kPortOther, "before"},       {1, kPortFound, "/dev/ttyACM0"}, {2, kPortOther, "before"},
        {3, kPortFound, "/dev/ttyACM7"}, {4, kPortListEnd, "before"},     {-1, kPortListEnd, "before"},
    };
    for (const auto& s : steps) {
        std::string name = "before";
        EXPECT_EQ(findVirtualPort(s.index, name), s.result) << "index " << s.index;
        EXPECT_EQ(name, s.name) << "index " << s.index;
    }
}

TEST_F(PortsTest, DetectionKeepsTheFirstOfTwoVirtualPorts) {
    bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");
    bed.addRegistrar("1-2", "ttyACM3");
    bed.addRegistrar("2-1", "ttyACM0");
    std::vector<int> shown;
    // The callback receives step numbers from 1, one per port examined. The registrar at index 1
    // is found on step 2, so detection stops and the second registrar is never examined.
    EXPECT_EQ(detectVirtualPort([&](int step) { shown.push_back(step); }), "/dev/ttyACM3");
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
}

TEST_F(PortsTest, DetectionWithoutRegistrarRunsThroughTheListAndEndsEmpty) {
    bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");
    bed.addUart("ttyS0", "4");
    std::vector<int> shown;
    EXPECT_EQ(detectVirtualPort([&](int step) { shown.push_back(step); }), "");
    // Two ports give three steps: one for each port, and a third that reaches the list end, as
    // findVirtualPort(2) confirms.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    std::string name = "before";
    EXPECT_EQ(findVirtualPort(2, name), kPortListEnd);
}

TEST_F(PortsTest, VirtualPortWithoutDeviceNodeStopsDetectionWithAnEmptyName) {
    bed.addRegistrar("1-1", "ttyACM0", false);
    bed.addRegistrar("1-2", "ttyACM1");
    std::string name = "before";
    // A registrar without a device node is still reported as found, but with an empty name.
    // Detection stops there and returns "", never reaching the usable registrar at 1-2.
    EXPECT_EQ(findVirtualPort(0, name), kPortFound);
    EXPECT_EQ(name, "");
    EXPECT_EQ(detectVirtualPort(), "");
}

TEST_F(PortsTest, RestartClosesTheSerialPortThenWritesZeroAndOneToTheRightDevice) {
    const std::string adapter = bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");
    const std::string registrar = bed.addRegistrar("1-2", "ttyACM4");
    const std::string second = bed.addRegistrar("1-3", "ttyACM5");
    // Each recording returns a descriptor that the test closes at the end, and a negative value
    // means recording could not start.
    const int adapterWrites = bed.recordWrites(adapter, "authorized");
    const int registrarWrites = bed.recordWrites(registrar, "authorized");
    const int secondWrites = bed.recordWrites(second, "authorized");
    ASSERT_GE(adapterWrites, 0);
    ASSERT_GE(registrarWrites, 0);
    ASSERT_GE(secondWrites, 0);

    int closed = 0;
    std::string writtenBeforeClose = "not called";
    std::string name = "before";
    std::vector<std::string> messages;
    const int result = restartVirtualPorts(
        name,
        [&] {
            ++closed;
            // Reading the attribute while the close callback runs shows what had been written by
            // then; empty means the device had not yet been touched.
            writtenBeforeClose = bed.readAttribute(registrar, "authorized");
        },
        messages);
    EXPECT_EQ(result, kPortFound);
    EXPECT_EQ(name, "/dev/ttyACM4");
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(writtenBeforeClose, "") << "the serial port is closed before the device is touched";
    // The first registrar is switched off and then on, once each. The adapter and the second
    // registrar get no writes, so only the first registrar found is restarted.
    EXPECT_EQ(bed.readAttribute(registrar, "authorized"), "0\n1\n");
    EXPECT_EQ(bed.readAttribute(adapter, "authorized"), "");
    EXPECT_EQ(bed.readAttribute(second, "authorized"), "");
    for (int fd : {adapterWrites, registrarWrites, secondWrites}) close(fd);
}

TEST_F(PortsTest, RestartWithoutRegistrarRestartsNothing) {
    const std::string adapter = bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");
    bed.addUsbPort("1-2", "0483", "5741", "ttyACM0");
    bed.addUart("ttyS0", "4");
    const int adapterWrites = bed.recordWrites(adapter, "authorized");
    ASSERT_GE(adapterWrites, 0);
    std::string name = "before";
    std::vector<std::string> messages;
    bool closed = false;
    // When no registrar is found, the name is cleared to "", the close callback is never run and
    // nothing is written.
    EXPECT_EQ(restartVirtualPorts(name, [&] { closed = true; }, messages), kPortListEnd);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(bed.readAttribute(adapter, "authorized"), "");
    close(adapterWrites);
}

TEST_F(PortsTest, RefusedOrImpossibleStepsShowTheirMessagesAndTheRestartStillSucceeds) {
    const std::string registrar = bed.addRegistrar("1-1", "ttyACM0");
    struct Case {
        std::string what;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"refused", {kDisableRefused, kEnableRefused}},
        {"missing", {kDisableImpossible, kEnableImpossible}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run in order on one file: "refused" replaces the attribute with a directory,
        // so writing it fails, and "missing" then removes that directory so the attribute is
        // absent. Swapping them would break the rmdir.
        const std::string file = bed.attributeFile(registrar, "authorized");
        if (c.what == "refused") {
            // Not a question of rights: the attribute cannot be written at all.
            ASSERT_EQ(unlink(file.c_str()), 0);
            ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
        } else {
            ASSERT_EQ(rmdir(file.c_str()), 0);
        }
        std::string name;
        std::vector<std::string> messages;
        // An empty close callback is passed. Both steps fail and report their message, yet the
        // result is still kPortFound with the name set.
        const int result = restartVirtualPorts(name, {}, messages);
        EXPECT_EQ(result, kPortFound);
        EXPECT_EQ(name, "/dev/ttyACM0");
        EXPECT_EQ(messages, c.messages);
    }
}

// A user without the right to the device's `authorized` attribute is told which group gives it,
// once; the device is not switched on again after a switch-off that did not happen.
TEST_F(PortsTest, ARestartRefusedForLackOfRightsSaysWhichGroupGivesIt) {
    const std::string registrar = bed.addRegistrar("1-1", "ttyACM0");
    const int writes = bed.recordWrites(registrar, "authorized");
    // The attribute is made read-only for everyone, and the restart runs only inside the guard's
    // scope below.
    ASSERT_EQ(chmod(bed.attributeFile(registrar, "authorized").c_str(), 0444), 0);
    std::string name;
    std::vector<std::string> messages;
    int result;
    {
        kasmon::test::WithoutFileOverride asPlainOwner;
        result = restartVirtualPorts(name, {}, messages);
    }
    EXPECT_EQ(result, kPortFound);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix. The single message starts with the disable-refused
    // text and a newline, then names the attribute's path and the usermod command. No enable
    // message follows, and nothing is written.
    EXPECT_EQ(messages[0].rfind(kDisableRefused + "\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(registrar + "/authorized"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("sudo usermod -aG plugdev"), std::string::npos) << messages[0];
    EXPECT_EQ(bed.readAttribute(registrar, "authorized"), "");
    close(writes);
}

// The package's udev rule hands the registrar's `authorized` attribute to plugdev (group-writable).
// An ordinary user in plugdev restarts the port where the rule did that, and is told which group
// gives the right where it did not. The restart runs in a child process that has given up root.
TEST_F(PortsTest, AnOrdinaryUserInPlugdevRestartsThePortOnlyWhereTheRuleGaveTheRight) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become an ordinary user";
    const group* plugdev = getgrnam("plugdev");
    ASSERT_NE(plugdev, nullptr);
    const std::string registrar = bed.addRegistrar("1-1", "ttyACM0");
    const std::string file = bed.attributeFile(registrar, "authorized");
    // Every folder on the way to the attribute is open to everyone, as /sys is.
    for (std::string dir = file.substr(0, file.rfind('/')); dir.size() > 1; dir = dir.substr(0, dir.rfind('/')))
        chmod(dir.c_str(), 0755);

    // The child reports through its exit code because assertions made in a forked child do not
    // reach the parent's results.
    enum Outcome { Restarted = 0, ToldWhichGroup = 1, SomethingElse = 2, ChildFailed = 3 };
    auto restartAsOrdinaryUser = [&] {
        const pid_t child = fork();
        if (child == 0) {
            const gid_t groups[] = {plugdev->gr_gid};
            // Supplementary groups and the group id are set before the user id, because once the
            // user id is dropped the process can no longer change them. Any failure ends the child
            // as ChildFailed.
            if (setgroups(1, groups) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(ChildFailed);
            std::string name;
            std::vector<std::string> messages;
            if (restartVirtualPorts(name, {}, messages) != kPortFound) _exit(ChildFailed);
            if (messages.empty()) _exit(Restarted);
            _exit(messages.size() == 1 && messages[0].find("plugdev") != std::string::npos ? ToldWhichGroup
                                                                                           : SomethingElse);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal or otherwise not exiting normally counts as ChildFailed.
        return WIFEXITED(status) ? WEXITSTATUS(status) : ChildFailed;
    };

    struct Case {
        const char* what;
        gid_t group;
        mode_t mode;
        int outcome;
        std::string written;
    };
    // In the first case a root-owned 0644 file leaves the user without write access, so one
    // message naming plugdev is expected and nothing is written. In the second, group plugdev with
    // mode 0664 lets the restart write "0\n1\n" with no messages.
    const std::vector<Case> cases = {
        {"as the kernel leaves it: root's alone", 0, 0644, ToldWhichGroup, ""},
        {"as the rule leaves it: plugdev may write it", plugdev->gr_gid, 0664, Restarted, "0\n1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A recording is opened for each case and closed when that case ends.
        const int writes = bed.recordWrites(registrar, "authorized");
        ASSERT_GE(writes, 0);
        // The owner stays root while the group and mode change per case, so only the group bits
        // decide whether the child may write.
        ASSERT_EQ(chown(file.c_str(), 0, c.group), 0);
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        EXPECT_EQ(restartAsOrdinaryUser(), c.outcome);
        EXPECT_EQ(bed.readAttribute(registrar, "authorized"), c.written);
        close(writes);
    }
}
