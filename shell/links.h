// The physical links the main window works with: the serial port list, the registrar's USB virtual
// port, a serial port, and raw USB. The application uses the system's; tests and the screenshot
// mode use a simulated registrar behind the same interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/transport.h"

namespace kasmon {

class ExchangeLog;

class LinkProvider {
public:
    virtual ~LinkProvider() = default;

    // The exchange log that records the opening and closing of a serial port.
    virtual void attachLog(ExchangeLog* log) { (void)log; }

    // Serial ports in enumeration order, named as the port box shows them.
    virtual std::vector<std::string> listPorts() = 0;
    // A number that changes whenever a serial device comes or goes (read quickly, without the pauses
    // of the port scan), so that the scan need not be repeated while it stays the same; nothing
    // when the system cannot tell.
    virtual std::optional<uint64_t> portsFingerprint() { return std::nullopt; }
    // Whether a port that enumeration did not list exists (a simulator's link, for one).
    virtual bool portExists(const std::string& portName) { (void)portName; return false; }
    // One step of the virtual-port detection: 0 the device at index is the registrar's virtual port
    // (its name in portName), -1 it is not, -2 past the end of the device list.
    virtual int findVirtualPort(int index, std::string& portName) = 0;
    // One step of the virtual-port restart, with the same results; on 0 the serial port has been
    // closed and the device disabled and enabled again, and failures holds the messages of the
    // steps that failed.
    virtual int restartVirtualPort(int index, std::string& portName, std::vector<std::string>& failures) = 0;

    // Opens a serial port; nullptr when it cannot be opened (lastError() then says why).
    virtual Transport* openSerial(const std::string& portName, int speed) = 0;
    // Why the last opening failed (UTF-8); empty when it is not known.
    virtual std::string lastError() const { return {}; }
    // Whether the last opening failed for lack of rights (lastError() then says what to do).
    virtual bool lastErrorIsRights() const { return false; }
    // The bank terminal's port: a second serial device at 9600 8N1; nullptr when it cannot be opened.
    virtual Transport* openBankTerminal(const std::string& portName) { (void)portName; return nullptr; }
    virtual void closeBankTerminal() {}
    // Closes the serial port; false when closing failed.
    virtual bool closeSerial() = 0;

    // Whether the USB library can be loaded.
    virtual bool usbProbeLibrary() = 0;
    // Opens the registrar over raw USB; nullptr when it cannot be opened.
    virtual Transport* usbConnect() = 0;
    virtual void usbDisconnect() = 0;
};

}  // namespace kasmon
