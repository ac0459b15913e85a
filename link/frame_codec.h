// Request frames of the registrar protocol and the byte-by-byte recogniser of reply frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kasmon {

namespace ctl {
constexpr uint8_t Preamble = 0x01;
constexpr uint8_t Terminator = 0x03;
constexpr uint8_t Separator = 0x04;
constexpr uint8_t Postamble = 0x05;
constexpr uint8_t Nak = 0x15;
constexpr uint8_t Syn = 0x16;
constexpr uint8_t FieldEnd = ';';
}  // namespace ctl

// LEN is one byte: a request text holds at most 219 bytes, a reply's data at most 207.
constexpr size_t kMaxParamText = 219;
constexpr size_t kMaxRequestFrame = kMaxParamText + 10;
constexpr size_t kMaxReplyData = 0xFF - 0x30;
constexpr size_t kMaxReplyFrame = kMaxReplyData + 22;
constexpr size_t kStatusByteCount = 6;

using StatusBytes = std::array<uint8_t, kStatusByteCount>;

class FrameCodec {
public:
    // SEQ byte carried by a frame for a given sequence counter: 0x20..0x7E.
    static uint8_t seqByte(uint8_t counter) { return static_cast<uint8_t>(0x20 + counter % 95); }

    // Sum of the bytes a checksum covers (LEN through the postamble), as 16 bits.
    static uint16_t checksum(std::string_view covered);
    // Four checksum characters, most significant nibble first, each nibble as 0x30 + value.
    static std::array<char, 4> checksumChars(uint16_t sum);

    // Builds a request frame into out (which is cleared). Refuses, leaving out empty and returning
    // false, a text over 219 bytes or a code outside 32..255: such a frame cannot be carried.
    static bool buildRequest(uint8_t command, std::string_view params, uint8_t seq, std::string& out);

    // Builds a reply frame as the registrar sends it (used by the simulator and by tests).
    // The data is cut at 207 bytes; the error text is written as given up to its ';'.
    static std::string buildReply(uint8_t seq, uint8_t command, std::string_view errorCode,
                                  std::string_view data, const StatusBytes& status);
};

// Recognises one reply frame in a stream of bytes fed one at a time.
//
// A reply is complete only when it is whole: its terminator follows the four checksum characters
// and the bytes from LEN through the postamble are as many as LEN says. A terminator that cuts a
// frame short, or any other byte where the terminator belongs, ends reception with a malformed
// frame. A NAK while no frame is in progress completes reception too; inside a frame the byte 0x15
// is data. A terminator while no frame is in progress is noise.
class ReplyParser {
public:
    enum class State : uint8_t {
        Idle = 0, Length, Sequence, Command, ErrorCode, Data, Separator, Status, Postamble, Checksum, End
    };
    // The error-code field holds 20 bytes with its terminating NUL.
    static constexpr size_t kErrorTextCapacity = 20;

    // Prepares for a new exchange: nothing of an earlier reply survives (state, error text, data,
    // status bytes, sums, SEQ and command, completion and link flags).
    void reset();
    // Feeds one received byte.
    void feed(uint8_t b);
    // Forces recognition back to Idle (the transports' empty-read rules).
    void toIdle() { state_ = State::Idle; }

    State state() const { return state_; }
    // A frame is being received: a preamble came and its frame has not ended yet.
    bool inFrame() const { return state_ != State::Idle; }
    // A whole reply frame, or a NAK, arrived.
    bool complete() const { return complete_; }
    // Reception ended: a frame reached its end, whole or malformed.
    bool done() const { return done_; }
    void clearDone() { done_ = false; }
    // A frame ended without being whole (cut short, a byte lost or added, no terminator).
    bool malformed() const { return malformed_; }
    bool nak() const { return nak_; }
    // Meaningful once complete(): the received checksum equals the sum of the covered bytes.
    bool checksumGood() const { return receivedChecksum_ == runningSum_; }
    uint16_t receivedChecksum() const { return receivedChecksum_; }
    uint16_t runningSum() const { return runningSum_; }

    uint8_t replySeq() const { return replySeq_; }  // SEQ - 0x20
    uint8_t replyCommand() const { return replyCommand_; }
    std::string_view errorText() const { return {errorText_.data(), errorLen_}; }
    std::string_view dataText() const { return {dataText_.data(), dataLen_}; }
    const StatusBytes& statusBytes() const { return status_; }

private:
    void handle(uint8_t b);
    void beginFrame();
    void add(uint8_t b) {
        runningSum_ = static_cast<uint16_t>(runningSum_ + b);
        ++covered_;
    }

    State state_ = State::Idle;
    size_t expected_ = 0;
    size_t covered_ = 0;  // bytes from LEN through the postamble received so far
    uint8_t replySeq_ = 0;
    uint8_t replyCommand_ = 0;
    std::array<char, kErrorTextCapacity> errorText_{};
    size_t errorLen_ = 0;
    std::array<char, kMaxReplyData + 1> dataText_{};
    size_t dataLen_ = 0;
    StatusBytes status_{};
    size_t position_ = 0;
    uint16_t runningSum_ = 0;
    uint16_t receivedChecksum_ = 0;
    bool checksumRead_ = false;  // all four checksum characters arrived
    bool done_ = false;
    bool complete_ = false;
    bool malformed_ = false;
    bool nak_ = false;
};

}  // namespace kasmon
