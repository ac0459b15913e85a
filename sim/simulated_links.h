// The main window's links served by an in-process simulated registrar: for tests and for
// screenshots without a device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/clock.h"
#include "shell/links.h"
#include "sim/registrar.h"
#include "sim/sim_transport.h"

namespace sim {

class SimulatedLinks final : public kasmon::LinkProvider {
public:
    SimulatedLinks(Registrar& registrar, kasmon::Clock& clock);

    // The port list; opening any listed port (compared without regard to case) reaches the registrar,
    // other names fail. Defaults to "/dev/ttyS0" and "/dev/ttyKASMON".
    std::vector<std::string> ports{"/dev/ttyS0", "/dev/ttyKASMON"};
    // Devices the virtual-port detection walks through: a name in parentheses marks the registrar's
    // virtual port ("STMicroelectronics Virtual COM Port (/dev/ttyACM0)"); other descriptions do not match.
    std::vector<std::string> deviceDescriptions;
    // Restart step failures to report (the messages), and whether USB is available.
    std::vector<std::string> restartFailures;
    bool usbLibrary = true;
    bool usbDevice = true;

    // When not empty, every opening of a serial port or of USB fails for lack of rights with this
    // explanation, as the system's links do for a user outside the device's group.
    std::string rightsError;
    std::string lastError() const override { return rightsError; }
    bool lastErrorIsRights() const override { return !rightsError.empty(); }

    // Ports that exist without being enumerated (opened like listed ones).
    std::vector<std::string> unlistedPorts;

    std::vector<std::string> listPorts() override { return ports; }
    bool portExists(const std::string& portName) override;
    // With fingerprints on, the port list and the device descriptions make the fingerprint, as the
    // system's enumeration would; off (the default), the main window scans at every activation.
    bool fingerprints = false;
    std::optional<uint64_t> portsFingerprint() override;
    int findVirtualPort(int index, std::string& portName) override;
    int restartVirtualPort(int index, std::string& portName, std::vector<std::string>& failures) override;
    kasmon::Transport* openSerial(const std::string& portName, int speed) override;
    bool closeSerial() override;
    bool usbProbeLibrary() override { return usbLibrary; }
    kasmon::Transport* usbConnect() override;
    void usbDisconnect() override;

    // A bank terminal served in-process (a BankTerminalSim's transport) under its port name.
    std::string bankTerminalPort;
    kasmon::Transport* bankTerminalTransport = nullptr;
    kasmon::Transport* openBankTerminal(const std::string& portName) override {
        return bankTerminalTransport && portName == bankTerminalPort ? bankTerminalTransport : nullptr;
    }

    SimTransport& serial() { return serial_; }
    SimTransport& usb() { return usb_; }
    const std::string& openedPort() const { return openedPort_; }
    int openedSpeed() const { return openedSpeed_; }
    int restarts() const { return restarts_; }

private:
    SimTransport serial_;
    SimTransport usb_;
    std::string openedPort_;
    int openedSpeed_ = 0;
    int restarts_ = 0;
};

}  // namespace sim
