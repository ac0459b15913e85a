/*
 * Serves the main window's link-provider calls from two SimTransports that share one registrar and
 * clock, one standing for the serial port and one for USB. Both start closed, and openSerial and
 * usbConnect open them and return pointers to these members, so those pointers live only as long
 * as this object. Virtual-port lookup and restart read the public deviceDescriptions, and a
 * restart closes the serial link and reports restartFailures. The public fields act as test knobs
 * and are read each time a call runs.
 */
#include "sim/simulated_links.h"

#include <functional>

#include <algorithm>
#include <cctype>

namespace sim {
namespace {

constexpr std::string_view kVirtualPortDescription = "STMicroelectronics Virtual COM Port";

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Returns -2 for an index outside the list and -1 when the description lacks the virtual-port
// text; on either, portName is left untouched. On 0 the name is the text between the first '(' and
// the first ')', as "/dev/ttyACM0" from "... Port (/dev/ttyACM0)". When the parentheses are
// missing or out of order, the name is empty, so 0 can come with an empty name.
int lookup(const std::vector<std::string>& devices, int index, std::string& portName) {
    if (index < 0 || index >= static_cast<int>(devices.size())) return -2;
    const std::string& d = devices[static_cast<size_t>(index)];
    if (d.find(kVirtualPortDescription) == std::string::npos) return -1;
    const size_t open = d.find('(');
    const size_t close = d.find(')');
    portName = open != std::string::npos && close != std::string::npos && close > open
                   ? d.substr(open + 1, close - open - 1)
                   : std::string();
    return 0;
}

}  // namespace

SimulatedLinks::SimulatedLinks(Registrar& registrar, kasmon::Clock& clock)
    : serial_(registrar, clock, kasmon::LinkKind::Serial), usb_(registrar, clock, kasmon::LinkKind::Usb) {
    serial_.setOpen(false);
    usb_.setOpen(false);
}

int SimulatedLinks::findVirtualPort(int index, std::string& portName) {
    return lookup(deviceDescriptions, index, portName);
}

// Only a found port counts as restarted: the serial link closes, the count rises and failures is
// overwritten. On -1 or -2 nothing changes.
int SimulatedLinks::restartVirtualPort(int index, std::string& portName, std::vector<std::string>& failures) {
    const int r = lookup(deviceDescriptions, index, portName);
    if (r == 0) {
        closeSerial();
        ++restarts_;
        failures = restartFailures;
    }
    return r;
}

std::optional<uint64_t> SimulatedLinks::portsFingerprint() {
    if (!fingerprints) return std::nullopt;
    std::string all;
    // A newline after every entry keeps different lists from joining into the same text, such as
    // {"ab","c"} and {"a","bc"}.
    for (const auto& p : ports) all.append(p).push_back('\n');
    for (const auto& d : deviceDescriptions) all.append(d).push_back('\n');
    return std::hash<std::string>{}(all);
}

bool SimulatedLinks::portExists(const std::string& portName) {
    // Exact comparison, unlike the case-blind match that openSerial applies to listed ports.
    return std::find(unlistedPorts.begin(), unlistedPorts.end(), portName) != unlistedPorts.end();
}

kasmon::Transport* SimulatedLinks::openSerial(const std::string& portName, int speed) {
    const bool known = std::any_of(ports.begin(), ports.end(),
                                   [&](const std::string& p) { return sameIgnoringCase(p, portName); });
    // A name must match a listed port ignoring case or an unlisted one exactly. Even then, a set
    // rightsError fails the open.
    if (!known && !portExists(portName)) return nullptr;
    if (!rightsError.empty()) return nullptr;
    openedPort_ = portName;
    openedSpeed_ = speed;
    serial_.setOpen(true);
    // Drops anything still pending from an earlier session before the transport is handed out.
    serial_.purge();
    return &serial_;
}

bool SimulatedLinks::closeSerial() {
    serial_.setOpen(false);
    openedPort_.clear();
    return true;
}

kasmon::Transport* SimulatedLinks::usbConnect() {
    if (!usbLibrary || !usbDevice || !rightsError.empty()) return nullptr;
    usb_.setOpen(true);
    return &usb_;
}

void SimulatedLinks::usbDisconnect() { usb_.setOpen(false); }

}  // namespace sim
