// The main window's links on this machine: serial ports through termios, a serial-to-network
// bridge named "tcp://HOST:PORT" over TCP, raw USB through the USB library, the port list and the
// registrar's virtual port through udev.
#pragma once

#include "link/clock.h"
#include "link/exchange_log.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"
#include "link/usb_transport.h"
#include "shell/links.h"

namespace kasmon {

class SystemLinks final : public LinkProvider {
public:
    SystemLinks(Clock& clock, ExchangeLog* log = nullptr);

    void attachLog(ExchangeLog* log) override {
        serial_.setLog(log);
        tcp_.setLog(log);
    }
    std::vector<std::string> listPorts() override;
    bool portExists(const std::string& portName) override;
    std::optional<uint64_t> portsFingerprint() override;
    int findVirtualPort(int index, std::string& portName) override;
    int restartVirtualPort(int index, std::string& portName, std::vector<std::string>& failures) override;
    Transport* openSerial(const std::string& portName, int speed) override;
    std::string lastError() const override { return lastError_; }
    bool lastErrorIsRights() const override { return lastErrorIsRights_; }
    Transport* openBankTerminal(const std::string& portName) override;
    void closeBankTerminal() override;
    bool closeSerial() override;
    bool usbProbeLibrary() override;
    Transport* usbConnect() override;
    void usbDisconnect() override;

    const UsbTransport& usb() const { return usb_; }

private:
    SerialTransport serial_;
    TcpTransport tcp_;
    SerialTransport bankTerminal_;
    UsbTransport usb_;
    std::string lastError_;
    bool lastErrorIsRights_ = false;
};

}  // namespace kasmon
