// kasmon-cli over USB from an ordinary account: the registrar's device file decides, as the
// package's udev rule sets it (0660, group plugdev). The fake USB library opens the device file
// before it opens the device, as the system's library does.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/cli_runner.h"

namespace fs = std::filesystem;
using kasmon::test::CliRun;

TEST(CliUsbRights, AnOrdinaryUserOpensTheRegistrarOnlyWhenTheDeviceFileIsHisGroups) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become an ordinary user";
    const group* plugdev = getgrnam("plugdev");
    ASSERT_NE(plugdev, nullptr);
    char pattern[] = "/tmp/kasmon-usb-rights-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);  // the ordinary user writes nothing, but passes through
    const fs::path devices = dir / "bus";
    // The one registrar of the fake library is device 001 on bus 001.
    fs::create_directories(devices / "001");
    const fs::path node = devices / "001" / "001";
    std::ofstream(node).put('\0');
    for (const fs::path& p : {devices, devices / "001"}) ASSERT_EQ(chmod(p.c_str(), 0755), 0);

    const std::vector<std::string> asOrdinaryUser = {
        "setpriv", "--reuid=65534", "--regid=65534", "--groups=" + std::to_string(plugdev->gr_gid), "--"};
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"KASMON_LIBUSB", KASMON_FAKE_USB},
        {"KASMON_USB_DEVICES", devices.string()},
        {"FAKE_USB_CONTROL", "devfs " + devices.string()}};

    struct Case {
        const char* what;
        gid_t group;
        mode_t mode;
        int status;
        const char* says;  // part of the standard error
    };
    const Case cases[] = {
        {"root's alone, as the kernel leaves it", 0, 0600, 3, "sudo usermod -aG plugdev"},
        {"plugdev's, as the rule leaves it", plugdev->gr_gid, 0660, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(chown(node.c_str(), 0, c.group), 0);
        ASSERT_EQ(chmod(node.c_str(), c.mode), 0);
        CliRun r = kasmon::test::runCli({"--usb", "identify"}, dir, environment, asOrdinaryUser);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_NE(r.out.find("Модель: "), std::string::npos) << r.out;
        } else {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(node.string()), std::string::npos) << r.err;
        }
    }
    fs::remove_all(dir);
}
