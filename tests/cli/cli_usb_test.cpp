// kasmon-cli over USB, run as a program with the fake USB library in place of the real one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/cp1251.h"
#include "tests/support/cli_runner.h"

namespace fs = std::filesystem;
using kasmon::test::CliRun;
using kasmon::test::lineCount;
using kasmon::test::readFileBytes;

namespace {

// Each test gets its own directory from mkdtemp under /tmp, and TearDown removes it. Files the
// program writes by relative path, such as session.log, land there and do not outlive the test.
struct CliUsbTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/kasmon-cli-usb-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array. If it
        // fails, the assertion ends SetUp and the test body is skipped.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs kasmon-cli in the test's directory with the fake library (or the given one) and the
    // fake's knobs (commands separated by ';').
    CliRun cli(const std::vector<std::string>& args, const std::string& knobs = "",
               const std::string& library = KASMON_FAKE_USB) const {
        // KASMON_LIBUSB tells kasmon-cli which USB library to load. FAKE_USB_CONTROL passes the
        // knobs to the fake library, and an empty string leaves its defaults.
        return kasmon::test::runCli(args, dir, {{"KASMON_LIBUSB", library}, {"FAKE_USB_CONTROL", knobs}});
    }
};


}  // namespace

TEST_F(CliUsbTest, SendOverUsb) {
    CliRun r = cli({"--usb", "--log", "session.log", "send", "80", "418263;"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Код ошибки: 0000 (успешно): Без ошибок!\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Поле 0: Voltra RG-T371\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // A USB link opens no serial port: the log has the exchange but no session lines.
    const std::string log = readFileBytes(dir / "session.log");
    // The log records the command code and its parameters run together, here 80 then "418263;",
    // followed by a newline.
    EXPECT_NE(log.find("80418263;\n"), std::string::npos) << log;
    // The log is stored in CP1251, so the session marker is converted before the search. A USB run
    // must not contain it at all.
    EXPECT_EQ(log.find(*kasmon::utf8ToCp1251(";Начало сеанса")), std::string::npos) << log;
}

TEST_F(CliUsbTest, IdentifyOverUsbUsesTheFirstRegistrar) {
    CliRun r = cli({"--usb", "identify"}, "layout F R | R");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Модель: Voltra RG-T371\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("VT371000100\n"), std::string::npos) << r.out;
}

// A refusal from the device ends with status 1. The message starts with the command code and the
// device's text and carries the four-digit error code.
TEST_F(CliUsbTest, DeviceErrorOverUsb) {
    CliRun r = cli({"--usb", "send", "FE"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("kasmon-cli: команда FE: Нет команды с таким кодом! (код ошибки 0002", 0), 0u) << r.err;
}

// Library and device failures end with status 3, and command-line mistakes with 2. Either way,
// standard error holds one line that starts with "kasmon-cli: " and contains the given text, and
// standard output stays empty.
TEST_F(CliUsbTest, FailuresAreOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string knobs;
        std::string library;
        int status;
        std::string says;  // part of the message
    };
    const std::vector<Case> cases = {
        {{"--usb", "identify"}, "", "/nonexistent/libusb-0.1.so.4", 3, "/nonexistent/libusb-0.1.so.4"},
        {{"--usb", "identify"}, "layout F", KASMON_FAKE_USB, 3, "0483:5740"},
        {{"--usb", "identify"}, "refuse-interface", KASMON_FAKE_USB, 3, "0483:5740"},
        {{"--usb", "--port", "/dev/ttyS0", "identify"}, "", KASMON_FAKE_USB, 2, "--usb"},
        {{"--usb", "ports"}, "", KASMON_FAKE_USB, 2, "ports"},
        {{"ports", "extra"}, "", KASMON_FAKE_USB, 2, "extra"},
        {{"identify"}, "", KASMON_FAKE_USB, 2, "--usb"},
    };
    for (const auto& c : cases) {
        CliRun r = cli(c.args, c.knobs, c.library);
        // The trace names only the first and last arguments and the knobs, which is enough to tell
        // the cases apart.
        SCOPED_TRACE(c.args.front() + " " + c.args.back() + " [" + c.knobs + "]");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("kasmon-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}
