// Frames over a serial port: a physical port or the registrar's USB virtual port (termios).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/transport.h"

namespace kasmon {

class ExchangeLog;

// The device a port name opens: a plain name ("ttyS0") is a device of /dev; a name with a '/' is a
// path as it stands, a relative one taken from the working directory (as the exchange log's name).
std::string serialDevicePath(const std::string& portName);

class SerialTransport final : public Transport {
public:
    explicit SerialTransport(ExchangeLog* log = nullptr) : log_(log) {}
    ~SerialTransport() override;
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    // Opens the port exclusively, raw 8N1 at any integer speed without flow control, with a
    // 100 ms one-byte read. The name opens serialDevicePath(portName). The log's opening line is
    // written whether or not the port opens; on failure errorText() says why.
    bool open(const std::string& portName, int speed);
    // What a close does with output the other side has not taken yet.
    enum class PendingOutput {
        Discard,  // everything pending in both directions is dropped
        Deliver,  // earlier output is let leave (within writeLimitMs()); only input is dropped
    };
    // Discards what is pending as asked, gives up the exclusive use, writes the log's closing line
    // and closes the port.
    void close(PendingOutput output = PendingOutput::Discard);
    // Why the port could not be opened, or why the last write failed.
    const std::string& errorText() const { return error_; }
    // The system's error number of the last failed opening (0 after a good one).
    int openErrno() const { return openErrno_; }
    void setLog(ExchangeLog* log) { log_ = log; }
    const std::string& portPath() const { return path_; }

    LinkKind kind() const override { return LinkKind::Serial; }
    bool isOpen() const override { return fd_ >= 0; }
    // Lets earlier output leave, discards unread input and writes the frame, all within
    // writeLimitMs(): a port that does not take its output (an unplugged adapter, output held back)
    // fails the write instead of hanging the program. Output already written is never discarded:
    // on a virtual port it may still wait, unread, on the other side.
    WriteOutcome writeFrame(std::string_view frame) override;
    ReadResult readByte() override;
    void clearError() override;
    // Lets earlier output leave (within writeLimitMs()) and discards unread input.
    void purge() override;
    std::string failureText() const override { return error_; }

    static constexpr int kReadLimitMs = 100;
    // A write may take the line time of two longest frames at the port's speed, plus this.
    static constexpr int64_t kWriteSlackMs = 1000;
    int64_t writeLimitMs() const;

private:
    // Drops unread input, the port's and the bytes read ahead.
    void discardInput();
    // Waits until earlier output has left the port; false when it has not by the deadline.
    bool drainOutput(int64_t deadlineMs);

    ExchangeLog* log_;
    int fd_ = -1;
    std::string path_;
    std::string error_;
    int openErrno_ = 0;
    int speed_ = 9600;
    // Bytes already read from the port but not yet handed to the exchange.
    std::array<uint8_t, 512> buffer_{};
    size_t bufferPos_ = 0;
    size_t bufferLen_ = 0;
};

// Sets the line speed of an open port, using an arbitrary rate where the standard table lacks it.
bool setSerialSpeed(int fd, int speed);

}  // namespace kasmon
