// Frames over TCP to a serial-to-network bridge: raw bytes both ways, no telnet or port-control
// negotiation. The port name "tcp://HOST:PORT" chooses this link wherever a serial port is named.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/transport.h"

namespace kasmon {

class ExchangeLog;

// Where a TCP link goes: a host name or address (an IPv6 address without its brackets) and a port.
struct TcpEndpoint {
    std::string host;
    uint16_t port = 0;
    // "host:port", an IPv6 address in brackets: "[::1]:4001".
    std::string text() const;
};

// Whether a port name asks for the TCP link (it starts with "tcp://", in any letter case).
bool isTcpPortName(std::string_view portName);

// "HOST:PORT" or "[IPV6]:PORT". A port of 0 is taken only when allowAnyPort is set (a server that
// lets the system choose). On failure error says why, in Russian, naming the text.
std::optional<TcpEndpoint> parseHostPort(std::string_view text, std::string* error, bool allowAnyPort = false);
// "tcp://HOST:PORT" as the port box or --port names it.
std::optional<TcpEndpoint> parseTcpPortName(std::string_view portName, std::string* error);

class TcpTransport final : public Transport {
public:
    explicit TcpTransport(ExchangeLog* log = nullptr) : log_(log) {}
    ~TcpTransport() override;
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;

    // Connects to the bridge named "tcp://HOST:PORT", trying each address the name resolves to,
    // within connectLimitMs in all. The log's opening line is written whether or not it connects;
    // on failure errorText() says why, naming host:port.
    bool open(const std::string& portName, int connectLimitMs = kConnectLimitMs);
    // Writes the log's closing line and closes the connection.
    void close();
    const std::string& errorText() const { return error_; }
    void setLog(ExchangeLog* log) { log_ = log; }
    // host:port of the last opening.
    const std::string& peer() const { return peer_; }

    LinkKind kind() const override { return LinkKind::Tcp; }
    bool isOpen() const override { return fd_ >= 0; }
    // Discards what arrived since the last reply and sends the frame within kWriteLimitMs. A
    // connection the other side closed fails the write: the request did not reach the registrar.
    WriteOutcome writeFrame(std::string_view frame) override;
    // One reply byte, Empty after kReadLimitMs without one, or Error at once when the connection
    // is closed or reset (and at every later read).
    ReadResult readByte() override;
    void purge() override;
    std::string failureText() const override { return error_; }
    bool connectionLost() const override { return lost_; }

    static constexpr int kReadLimitMs = 100;
    static constexpr int kConnectLimitMs = 5000;
    static constexpr int64_t kWriteLimitMs = 5000;

private:
    // Reads what is pending without waiting; false when the connection turned out closed.
    bool discardInput();
    // The connection is gone: every later read and write fails with this reason.
    void lose(const std::string& reason);

    ExchangeLog* log_;
    int fd_ = -1;
    bool lost_ = false;
    std::string peer_;
    std::string error_;
    std::array<uint8_t, 512> buffer_{};
    size_t bufferPos_ = 0;
    size_t bufferLen_ = 0;
};

}  // namespace kasmon
