// kasmon-cli ports, run as a program on a faked sysfs (the child inherits the redirection).
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/shell/udev/testbed.h"

namespace fs = std::filesystem;
using kasmon::test::TestbedTest;

namespace {

// Each test builds its own faked sysfs through the testbed fixture, and this fixture adds a fresh
// mkdtemp directory that holds the CLI's captured stdout and stderr.
struct CliPortsTest : TestbedTest {
    fs::path dir;
    void SetUp() override {
        TestbedTest::SetUp();
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable
        // array, and afterwards it names the directory it created.
        char pattern[] = "/tmp/kasmon-cli-ports-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the CLI through the shell with stdout and stderr redirected into files in dir, then
    // reads both files back. It returns the exit code, or -1 when the child did not exit normally,
    // for example when a signal killed it.
    int ports(std::string& out, std::string& err) const {
        const std::string cmd = "'" KASMON_CLI_PATH "' ports >'" + (dir / "out.txt").string() + "' 2>'" +
                                (dir / "err.txt").string() + "'";
        const int raw = std::system(cmd.c_str());
        out = slurp(dir / "out.txt");
        err = slurp(dir / "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

}  // namespace

// The expected output is in the order the ports were added. Only the first registrar port carries
// the marker text, and the virtual terminal tty1 is left out.
TEST_F(CliPortsTest, ListsThePortsAndMarksTheRegistrars) {
    bed.addUsbPort("1-1", "0403", "6001", "ttyUSB0");
    bed.addRegistrar("1-2", "ttyACM0");
    bed.addRegistrar("1-3", "ttyACM1");
    bed.addUart("ttyS0", "4");
    bed.addVirtualTerminal("tty1");
    std::string out, err;
    EXPECT_EQ(ports(out, err), 0) << err;
    EXPECT_EQ(out,
              "/dev/ttyUSB0\n"
              "/dev/ttyACM0 (виртуальный порт регистратора)\n"
              "/dev/ttyACM1\n"
              "/dev/ttyS0\n");
    EXPECT_EQ(err, "");
}

// A system that has only a virtual terminal still exits with status 0 and prints nothing.
TEST_F(CliPortsTest, NoPortsPrintsNothing) {
    bed.addVirtualTerminal("tty1");
    std::string out, err;
    EXPECT_EQ(ports(out, err), 0) << err;
    EXPECT_EQ(out, "");
}
