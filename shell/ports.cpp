/*
 * Lists serial ports through libudev and finds the registrar's USB virtual port among them by the
 * vendor and product id of the parent USB device. Each public call opens its own udev context and
 * enumerates again, so an index means a position in the current list. A restart closes the
 * caller's serial port, then writes "0" and then "1" to the USB device's authorized attribute,
 * adding a message for each failed write. The searches walk indices from 0 until the port is found
 * or the list ends.
 */
#include "shell/ports.h"

#include <libudev.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "i18n/catalogue.h"
#include "shell/access_rights.h"

namespace kasmon {
namespace {

// One deleter serves the three udev object types, so each unique_ptr drops its reference when it
// leaves scope.
struct UdevUnref {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
using UdevPtr = std::unique_ptr<udev, UdevUnref>;
using EnumeratePtr = std::unique_ptr<udev_enumerate, UdevUnref>;
using DevicePtr = std::unique_ptr<udev_device, UdevUnref>;

// Turns a null C string from libudev into an empty one, since building a std::string from a null
// pointer is undefined.
const char* text(const char* s) { return s ? s : ""; }

// A tty is a serial port when a device stands behind it (virtual terminals, pseudo-terminals and
// the console have none) and, for a UART port, when a UART was found there (type 0 is none).
bool isSerialPort(udev_device* tty) {
    if (!udev_device_get_parent(tty)) return false;
    const char* type = udev_device_get_sysattr_value(tty, "type");
    // A missing type attribute counts as a serial port; only a value equal to "0" excludes it.
    return !type || std::string(type) != "0";
}

struct SerialPortEntry {
    std::string syspath;
    std::string devnode;  // empty when the port has no device node
};

// Every serial port in enumeration order; nothing when the devices cannot be listed.
std::optional<std::vector<SerialPortEntry>> enumerateSerialPorts(udev* u) {
    EnumeratePtr e(udev_enumerate_new(u));
    // A failure to create, filter or scan gives nullopt, which listSerialPorts treats as no ports
    // and lookUpPort as the list's end.
    if (!e || udev_enumerate_add_match_subsystem(e.get(), "tty") < 0 || udev_enumerate_scan_devices(e.get()) < 0)
        return std::nullopt;
    std::vector<SerialPortEntry> ports;
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e.get())) {
        const char* syspath = udev_list_entry_get_name(entry);
        DevicePtr tty(udev_device_new_from_syspath(u, syspath));
        // Devices that cannot be opened, or are not serial ports, are skipped, so indices count
        // serial ports only.
        if (!tty || !isSerialPort(tty.get())) continue;
        // Ports without a device node still take an index here; only listSerialPorts leaves them
        // out of its names.
        ports.push_back({syspath, text(udev_device_get_devnode(tty.get()))});
    }
    return ports;
}

std::optional<unsigned> hexAttribute(udev_device* d, const char* name) {
    // Parses a hexadecimal sysfs value, e.g. "abcd\n" gives 43981; a missing or empty value, or
    // anything after the digits other than a newline, gives nothing.
    const char* value = udev_device_get_sysattr_value(d, name);
    if (!value || !*value) return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(value, &end, 16);
    if (*end != '\0' && *end != '\n') return std::nullopt;
    return static_cast<unsigned>(v);
}

struct Lookup {
    // The list-end code is the default, so every early return means the index is past the ports.
    int result = kPortListEnd;
    std::string portName;
    std::string usbSyspath;  // the registrar's USB device, on a match
};

Lookup lookUpPort(udev* u, int deviceIndex) {
    Lookup lookup;
    // A null context or a negative index ends the walk the same way running off the list does.
    if (!u || deviceIndex < 0) return lookup;
    auto ports = enumerateSerialPorts(u);
    if (!ports || static_cast<size_t>(deviceIndex) >= ports->size()) return lookup;
    const SerialPortEntry& port = (*ports)[static_cast<size_t>(deviceIndex)];
    // From here the index names a real port; it is reported as another port until its USB parent
    // matches.
    lookup.result = kPortOther;
    DevicePtr tty(udev_device_new_from_syspath(u, port.syspath.c_str()));
    if (!tty) return lookup;  // gone since the list was read
    // The parent belongs to the tty and is released with it.
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty.get(), "usb", "usb_device");
    if (!usb) return lookup;
    // Comparing optionals: a missing or unparsable id never equals the wanted one, so that port
    // stays another port.
    if (hexAttribute(usb, "idVendor") != kVirtualPortVendorId || hexAttribute(usb, "idProduct") != kVirtualPortProductId)
        return lookup;
    lookup.result = kPortFound;
    lookup.portName = port.devnode;
    // The USB device's syspath is kept for writing its authorized attribute.
    lookup.usbSyspath = text(udev_device_get_syspath(usb));
    return lookup;
}

enum class Authorize { Done, NoAttribute, Refused, NoRight };

// Writes the USB device's `authorized` attribute: "0" disconnects the device from its drivers,
// "1" connects it again.
Authorize setAuthorized(udev* u, const std::string& usbSyspath, const char* value) {
    // NoAttribute when the device or its attribute file is missing; a failed write gives NoRight
    // for a rights error, judged on its errno, and Refused otherwise.
    DevicePtr usb(udev_device_new_from_syspath(u, usbSyspath.c_str()));
    if (!usb) return Authorize::NoAttribute;
    const std::string attribute = usbSyspath + "/authorized";
    // This existence check tells a missing attribute apart from a refused write.
    if (access(attribute.c_str(), F_OK) != 0) return Authorize::NoAttribute;
    const int written = udev_device_set_sysattr_value(usb.get(), "authorized", value);
    if (written < 0) return isRightsError(-written) ? Authorize::NoRight : Authorize::Refused;
    return Authorize::Done;
}

}  // namespace

std::vector<std::string> listSerialPorts() {
    std::vector<std::string> names;
    // Any udev failure gives an empty list, the same as having no ports.
    UdevPtr u(udev_new());
    if (!u) return names;
    auto ports = enumerateSerialPorts(u.get());
    if (!ports) return names;
    for (const auto& port : *ports)
        if (!port.devnode.empty()) names.push_back(port.devnode);
    return names;
}

int findVirtualPort(int deviceIndex, std::string& portName) {
    UdevPtr u(udev_new());
    Lookup lookup = lookUpPort(u.get(), deviceIndex);
    // portName is written only on a match, so otherwise it keeps the caller's value.
    if (lookup.result == kPortFound) portName = lookup.portName;
    return lookup.result;
}

int restartVirtualPort(int deviceIndex, std::string& portName, const std::function<void()>& closeSerialPort,
                       std::vector<std::string>& messages) {
    UdevPtr u(udev_new());
    Lookup lookup = lookUpPort(u.get(), deviceIndex);
    if (lookup.result != kPortFound) return lookup.result;
    portName = lookup.portName;
    // The caller's port is closed only once the registrar's port was found, and before its device
    // is switched off.
    if (closeSerialPort) closeSerialPort();
    // A failed switch-off other than NoRight still goes on to switch the device on, and the result
    // stays kPortFound with a message added.
    switch (setAuthorized(u.get(), lookup.usbSyspath, "0")) {
    case Authorize::Done: break;
    case Authorize::NoAttribute:
        messages.emplace_back(tx("Устройство не удалено (SetupDiSetClassInstallParams)!"));
        break;
    case Authorize::Refused: messages.emplace_back(tx("Устройство не удалено (SetupDiCallInstaller)!")); break;
    case Authorize::NoRight:
        // Without the right to switch the device off there is none to switch it on either: one
        // message that says what to do, and the device is left as it is.
        messages.push_back(tx("Устройство не удалено (SetupDiCallInstaller)!") + std::string("\n") +
                           noRightMessage(DeviceAccess::VirtualPortRestart, lookup.usbSyspath + "/authorized"));
        return kPortFound;
    }
    switch (setAuthorized(u.get(), lookup.usbSyspath, "1")) {
    case Authorize::Done: break;
    case Authorize::NoAttribute:
        messages.emplace_back(tx("Устройство не восстановлено (SetupDiSetClassInstallParams)!"));
        break;
    case Authorize::Refused: messages.emplace_back(tx("Устройство не восстановлено (SetupDiCallInstaller)!")); break;
    case Authorize::NoRight:
        messages.push_back(tx("Устройство не восстановлено (SetupDiCallInstaller)!") + std::string("\n") +
                           noRightMessage(DeviceAccess::VirtualPortRestart, lookup.usbSyspath + "/authorized"));
        break;
    }
    return kPortFound;
}

std::string detectVirtualPort(const std::function<void(int step)>& beforeStep) {
    std::string name;
    for (int index = 0;; ++index) {
        // Step numbers start at 1: with the registrar at index 2, beforeStep gets 1, 2 and 3, then
        // the port's name is returned; an empty string means the list ended without it.
        if (beforeStep) beforeStep(index + 1);
        const int result = findVirtualPort(index, name);
        if (result == kPortFound) return name;
        if (result == kPortListEnd) return {};
    }
}

int restartVirtualPorts(std::string& portName, const std::function<void()>& closeSerialPort,
                        std::vector<std::string>& messages) {
    // Only the first port found is restarted; portName is empty on return unless one was found.
    portName.clear();
    for (int index = 0;; ++index) {
        const int result = restartVirtualPort(index, portName, closeSerialPort, messages);
        if (result == kPortFound) return result;
        if (result == kPortListEnd) {
            portName.clear();
            return result;
        }
    }
}

}  // namespace kasmon
