#include "shell/system_links.h"

#include <sys/stat.h>

#include <functional>

#include "i18n/catalogue.h"
#include "shell/access_rights.h"
#include "shell/ports.h"

namespace kasmon {

SystemLinks::SystemLinks(Clock& clock, ExchangeLog* log) : serial_(log), usb_(clock) {}

std::vector<std::string> SystemLinks::listPorts() { return listSerialPorts(); }

// The serial ports and the registrar's virtual port as the system lists them now: enumeration
// takes a few milliseconds, the paced scan of the main window more than a second.
std::optional<uint64_t> SystemLinks::portsFingerprint() {
    std::string all;
    for (const std::string& port : listSerialPorts()) all.append(port).push_back('\n');
    all.append(detectVirtualPort());
    return std::hash<std::string>{}(all);
}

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

// A port named "tcp://HOST:PORT" is a bridge on the network: the line speed is the bridge's own.
Transport* SystemLinks::openSerial(const std::string& portName, int speed) {
    lastErrorIsRights_ = false;
    if (isTcpPortName(portName)) {
        if (tcp_.open(portName)) return &tcp_;
        lastError_ = tcp_.errorText();
        return nullptr;
    }
    if (serial_.open(portName, speed)) return &serial_;
    lastError_ = portName + ": " + serial_.errorText();
    if (isRightsError(serial_.openErrno())) {
        lastErrorIsRights_ = true;
        lastError_ += "\n" + noRightMessage(DeviceAccess::SerialPort, serial_.portPath());
    }
    return nullptr;
}

// The bank terminal speaks 9600 8N1 on its own port.
Transport* SystemLinks::openBankTerminal(const std::string& portName) {
    lastErrorIsRights_ = false;
    if (bankTerminal_.open(portName, 9600)) return &bankTerminal_;
    // The device tried, which tells a plain name's /dev from a path.
    lastError_ = bankTerminal_.portPath() + ": " + bankTerminal_.errorText();
    return nullptr;
}

// The terminal's closing acknowledgement is written just before the close: it is let leave, as
// the terminal may not have read it yet.
void SystemLinks::closeBankTerminal() { bankTerminal_.close(SerialTransport::PendingOutput::Deliver); }

bool SystemLinks::closeSerial() {
    serial_.close();
    tcp_.close();
    return true;
}

bool SystemLinks::usbProbeLibrary() { return usb_.usbProbeLibrary(); }

Transport* SystemLinks::usbConnect() {
    lastErrorIsRights_ = false;
    if (!usb_.usbProbeLibrary()) {
        lastError_ = txf("библиотека USB %1 не загружается", usb_.libraryPath());
        return nullptr;
    }
    if (usb_.usbConnect() == 1) return &usb_;
    if (!usb_.deniedNode().empty()) {
        lastErrorIsRights_ = true;
        lastError_ = tx("регистратор USB 0483:5740 не открывается") + std::string("\n") +
                     noRightMessage(DeviceAccess::UsbDevice, usb_.deniedNode());
        return nullptr;
    }
    lastError_ = tx("регистратор USB 0483:5740 не найден или не открывается");
    return nullptr;
}

void SystemLinks::usbDisconnect() { usb_.usbDisconnect(); }

}  // namespace kasmon
