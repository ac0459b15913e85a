// Serial ports of this machine and the registrar's own USB virtual port (libudev).
#pragma once

#include "link/protocol.h"

#include <functional>
#include <string>
#include <vector>

namespace kasmon {

// The registrar's virtual port is a tty whose USB device carries these identifiers.
constexpr unsigned kVirtualPortVendorId = protocol::kUsbVendorId;
constexpr unsigned kVirtualPortProductId = protocol::kUsbProductId;

// Results of one step of the virtual-port search.
constexpr int kPortFound = 0;     // the port at that index is the registrar's virtual port
constexpr int kPortOther = -1;    // another port, or the port could not be read
constexpr int kPortListEnd = -2;  // no port at that index: the list ended, or ports cannot be listed

// Serial ports backed by hardware (a UART that is really there, USB serial adapters, modems...),
// named by their /dev path, in enumeration order.
std::vector<std::string> listSerialPorts();

// One step of the search: examines the serial port at deviceIndex (0, 1, 2, ...) in enumeration
// order. On kPortFound portName receives the port's /dev path (empty when it has none); otherwise
// it is left alone.
int findVirtualPort(int deviceIndex, std::string& portName);

// One step of the restart: as findVirtualPort; on a match the serial port is closed first
// (closeSerialPort), then the port's USB device is disabled and enabled again through its
// `authorized` attribute. A step that fails appends its message to messages and the restart goes
// on; the result is still kPortFound.
int restartVirtualPort(int deviceIndex, std::string& portName, const std::function<void()>& closeSerialPort,
                       std::vector<std::string>& messages);

// The whole search: steps through the ports until one is the registrar's virtual port or the list
// ends. beforeStep (when given) runs before each step with the step's number (1, 2, ...), so that a
// window can show its progress. Returns the port's name, or an empty text when there is none.
std::string detectVirtualPort(const std::function<void(int step)>& beforeStep = {});

// The whole restart: steps as detectVirtualPort and restarts the first registrar virtual port.
// portName ends as the restarted port's name, or empty when none was found. Returns kPortFound or
// kPortListEnd.
int restartVirtualPorts(std::string& portName, const std::function<void()>& closeSerialPort,
                        std::vector<std::string>& messages);

}  // namespace kasmon
