// A faked sysfs and udev (umockdev) with the kinds of tty a service engineer's machine has. The
// test program must run under umockdev-wrapper, which preloads the library that redirects /sys.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>
#include <umockdev.h>

namespace kasmon::test {

class Testbed {
public:
    Testbed() : bed_(umockdev_testbed_new()) {}
    ~Testbed() { g_object_unref(bed_); }
    Testbed(const Testbed&) = delete;
    Testbed& operator=(const Testbed&) = delete;

    // True when /sys really is redirected into this testbed.
    static bool active() { return umockdev_in_mock_environment(); }

    // A USB device (idVendor/idProduct in hexadecimal, as sysfs shows them) with one interface
    // and a tty behind it; returns the USB device's syspath. With an empty node the tty has no
    // device node.
    std::string addUsbPort(const std::string& usbName, const char* vendor, const char* product,
                           const std::string& tty, bool withNode = true) {
        char* usb = umockdev_testbed_add_device(bed_, "usb", usbName.c_str(), nullptr, "idVendor", vendor, "idProduct",
                                                product, "authorized", "1", nullptr, "DEVTYPE", "usb_device",
                                                nullptr);
        const std::string usbPath = take(usb);
        const std::string interfaceName = usbName + ":1.0";
        const std::string interfacePath =
            take(umockdev_testbed_add_device(bed_, "usb", interfaceName.c_str(), usbPath.c_str(), "bInterfaceNumber",
                                             "00", nullptr, "DEVTYPE", "usb_interface", nullptr));
        const std::string node = "/dev/" + tty;
        if (withNode)
            take(umockdev_testbed_add_device(bed_, "tty", tty.c_str(), interfacePath.c_str(), nullptr, "DEVNAME",
                                             node.c_str(), nullptr));
        else
            take(umockdev_testbed_add_device(bed_, "tty", tty.c_str(), interfacePath.c_str(), nullptr, nullptr));
        return usbPath;
    }
    std::string addRegistrar(const std::string& usbName, const std::string& tty, bool withNode = true) {
        return addUsbPort(usbName, "0483", "5740", tty, withNode);
    }
    // A UART port of the platform's serial driver; type "0" means no UART answered there.
    void addUart(const std::string& tty, const char* type) {
        if (platform_.empty()) platform_ = take(umockdev_testbed_add_device(bed_, "platform", "serial8250", nullptr, nullptr, nullptr));
        const std::string node = "/dev/" + tty;
        take(umockdev_testbed_add_device(bed_, "tty", tty.c_str(), platform_.c_str(), "type", type, nullptr, "DEVNAME",
                                         node.c_str(), nullptr));
    }
    // A tty with no device behind it (a virtual terminal, the console).
    void addVirtualTerminal(const std::string& tty) {
        const std::string node = "/dev/" + tty;
        take(umockdev_testbed_add_device(bed_, "tty", tty.c_str(), nullptr, nullptr, "DEVNAME", node.c_str(), nullptr));
    }

    // Where a device's attribute file really lives.
    std::string attributeFile(const std::string& syspath, const std::string& name) const {
        char* root = umockdev_testbed_get_root_dir(bed_);
        std::string path = std::string(root) + syspath + "/" + name;
        g_free(root);
        return path;
    }
    std::string readAttribute(const std::string& syspath, const std::string& name) const {
        std::string value;
        int fd = ::open(attributeFile(syspath, name).c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return "<missing>";
        char buffer[64];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) value.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        return value;
    }

    // Replaces the attribute with a pipe that keeps every write in order; read it with
    // readAttribute. Returns the reading end, which the caller closes.
    int recordWrites(const std::string& syspath, const std::string& name) {
        const std::string file = attributeFile(syspath, name);
        ::unlink(file.c_str());
        if (mkfifo(file.c_str(), 0644) != 0) return -1;
        return ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    }

    UMockdevTestbed* bed() { return bed_; }

private:
    static std::string take(char* s) {
        std::string copy = s ? s : "";
        g_free(s);
        return copy;
    }
    UMockdevTestbed* bed_;
    std::string platform_;
};

// Takes away root's right to write files it may not write, for the lifetime of the object.
class WithoutFileOverride {
public:
    WithoutFileOverride() { set(false); }
    ~WithoutFileOverride() { set(true); }

private:
    static void set(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0) return;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        if (on)
            data[0].effective |= data[0].permitted & bit;
        else
            data[0].effective &= ~bit;
        syscall(SYS_capset, &header, data);
    }
};

// A gtest fixture with a fresh testbed; fails at once when /sys is not redirected.
class TestbedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Testbed::active()) << "run this program under umockdev-wrapper";
    }
    Testbed bed;
};

}  // namespace kasmon::test
