#include "shell/system_links.h"

#include <sys/stat.h>

#include "shell/ports.h"

namespace kasmon {

SystemLinks::SystemLinks(Clock& clock, ExchangeLog* log) : serial_(log), usb_(clock) {}

std::vector<std::string> SystemLinks::listPorts() { return listSerialPorts(); }

bool SystemLinks::portExists(const std::string& portName) {
    struct stat st {};
    return !portName.empty() && stat(portName.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

int SystemLinks::findVirtualPort(int index, std::string& portName) {
    return kasmon::findVirtualPort(index, portName);
}

int SystemLinks::restartVirtualPort(int index, std::string& portName, std::vector<std::string>& failures) {
    return kasmon::restartVirtualPort(index, portName, [this] { closeSerial(); }, failures);
}

Transport* SystemLinks::openSerial(const std::string& portName, int speed) {
    return serial_.open(portName, speed) ? &serial_ : nullptr;
}

bool SystemLinks::closeSerial() {
    serial_.close();
    return true;
}

bool SystemLinks::usbProbeLibrary() { return usb_.usbProbeLibrary(); }

Transport* SystemLinks::usbConnect() { return usb_.usbConnect() == 1 ? &usb_ : nullptr; }

void SystemLinks::usbDisconnect() { usb_.usbDisconnect(); }

}  // namespace kasmon
