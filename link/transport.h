// The byte link the command exchange drives: a serial port, USB, TCP to a serial-to-network
// bridge, or the in-process simulator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kasmon {

enum class LinkKind { None, Serial, Usb, Tcp };

struct ReadResult {
    enum class Kind : uint8_t { Byte, Empty, Error };
    Kind kind = Kind::Empty;
    uint8_t byte = 0;
    bool gotByte() const { return kind == Kind::Byte; }
};

enum class WriteOutcome {
    Sent,    // the frame left; wait for the reply
    GaveUp,  // the link could not carry the frame (USB recovery exhausted): do not wait
    Abort,   // the user chose to stop the application during a link fault
    Failed,  // the port refused the frame or did not take it in time (an unplugged adapter,
             // output held back by flow control): the port has failed, do not wait
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual LinkKind kind() const = 0;
    virtual bool isOpen() const = 0;
    // Writes one whole request frame. A serial link first lets earlier output leave and
    // discards unread input, so stale bytes of an earlier exchange never reach the parser.
    virtual WriteOutcome writeFrame(std::string_view frame) = 0;
    // One reply byte, or Empty after the link's read limit, or Error when the port reported a fault.
    virtual ReadResult readByte() = 0;
    // Clears the port's error state after a failed read.
    virtual void clearError() {}
    // Drops what came in and has not been read; what was written is let leave, never discarded.
    virtual void purge() {}
    // Why the last write failed or gave up, for the user; empty when the link has nothing to add.
    virtual std::string failureText() const { return {}; }
    // The link is gone for good (a network connection closed or reset by the other side): a failed
    // read ends the exchange at once as a port failure instead of waiting out the reply time.
    virtual bool connectionLost() const { return false; }
};

}  // namespace kasmon
