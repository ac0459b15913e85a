// The physical links the main window works with: the serial port list, the registrar's USB virtual
// port, a serial port, and raw USB. The application uses the system's; tests and the screenshot
// mode use a simulated registrar behind the same interface.
#pragma once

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
    // Whether a port that enumeration did not list exists (a simulator's link, for one).
    virtual bool portExists(const std::string& portName) { (void)portName; return false; }
    // One step of the virtual-port detection: 0 the device at index is the registrar's virtual port
    // (its name in portName), -1 it is not, -2 past the end of the device list.
    virtual int findVirtualPort(int index, std::string& portName) = 0;
    // One step of the virtual-port restart, with the same results; on 0 the serial port has been
    // closed and the device disabled and enabled again, and failures holds the messages of the
    // steps that failed.
    virtual int restartVirtualPort(int index, std::string& portName, std::vector<std::string>& failures) = 0;

    // Opens a serial port; nullptr when it cannot be opened.
    virtual Transport* openSerial(const std::string& portName, int speed) = 0;
    // Closes the serial port; false when closing failed.
    virtual bool closeSerial() = 0;

    // Whether the USB library can be loaded.
    virtual bool usbProbeLibrary() = 0;
    // Opens the registrar over raw USB; nullptr when it cannot be opened.
    virtual Transport* usbConnect() = 0;
    virtual void usbDisconnect() = 0;
};

}  // namespace kasmon
