// What Kasmon tells a user whose account lacks the right to a device: which group gives it and how
// to join it. The package's udev rule gives the registrar's raw USB device and its `authorized`
// attribute to `plugdev`; serial ports belong to `dialout`.
#pragma once

#include <string>

namespace kasmon {

enum class DeviceAccess {
    SerialPort,          // opening a serial port (the registrar's virtual port among them)
    UsbDevice,           // opening the registrar's raw USB device
    VirtualPortRestart,  // switching the registrar's USB device off and on
};

// Whether an errno value means "no right" rather than "not there" or "broken".
bool isRightsError(int errorNumber);

// The explanation, in the user's language, for the file that was refused: which group to join,
// the command that does it, and that it takes effect at the next login.
std::string noRightMessage(DeviceAccess access, const std::string& file);

}  // namespace kasmon
