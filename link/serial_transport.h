// Frames over a serial port: a physical port or the registrar's USB virtual port (termios).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/transport.h"

namespace kasmon {

class ExchangeLog;

class SerialTransport final : public Transport {
public:
    explicit SerialTransport(ExchangeLog* log = nullptr) : log_(log) {}
    ~SerialTransport() override;
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    // Opens the port exclusively, raw 8N1 at any integer speed, with a 100 ms one-byte read.
    // A name without '/' is looked up in /dev. The log's opening line is written whether or not
    // the port opens; on failure errorText() says why.
    bool open(const std::string& portName, int speed);
    // Discards everything pending, writes the log's closing line and closes the port.
    void close();
    const std::string& errorText() const { return error_; }
    void setLog(ExchangeLog* log) { log_ = log; }
    const std::string& portPath() const { return path_; }

    LinkKind kind() const override { return LinkKind::Serial; }
    bool isOpen() const override { return fd_ >= 0; }
    WriteOutcome writeFrame(std::string_view frame) override;
    ReadResult readByte() override;
    void clearError() override;
    void purge() override;

    static constexpr int kReadLimitDeciseconds = 1;  // 100 ms

private:
    void discardInput();

    ExchangeLog* log_;
    int fd_ = -1;
    std::string path_;
    std::string error_;
    // Bytes already read from the port but not yet handed to the exchange.
    std::array<uint8_t, 512> buffer_{};
    size_t bufferPos_ = 0;
    size_t bufferLen_ = 0;
};

// Sets the line speed of an open port, using an arbitrary rate where the standard table lacks it.
bool setSerialSpeed(int fd, int speed);

}  // namespace kasmon
