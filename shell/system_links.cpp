#include "shell/system_links.h"

#include <sys/stat.h>

namespace kasmon {

SystemLinks::SystemLinks(Clock& clock, ExchangeLog* log) : clock_(clock), serial_(log) {}

std::vector<std::string> SystemLinks::listPorts() { return {}; }

bool SystemLinks::portExists(const std::string& portName) {
    struct stat st {};
    return !portName.empty() && stat(portName.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

int SystemLinks::findVirtualPort(int, std::string&) { return -2; }

int SystemLinks::restartVirtualPort(int, std::string&, std::vector<std::string>&) { return -2; }

Transport* SystemLinks::openSerial(const std::string& portName, int speed) {
    return serial_.open(portName, speed) ? &serial_ : nullptr;
}

bool SystemLinks::closeSerial() {
    serial_.close();
    return true;
}

bool SystemLinks::usbProbeLibrary() { return false; }

Transport* SystemLinks::usbConnect() { return nullptr; }

void SystemLinks::usbDisconnect() {}

}  // namespace kasmon
