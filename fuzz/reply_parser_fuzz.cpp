// The reply recogniser fed byte by byte with whatever the line carries, and the command exchange
// reading its reply from such a line: the recogniser never reports more than its fields hold, and
// a frame built by the codec from the same bytes is always recognised whole with its own fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "link/command_exchange.h"
#include "link/command_reply.h"
#include "link/frame_codec.h"
#include "link/transport.h"

using namespace kasmon;

namespace {

// A line that delivers the given bytes after every request, then stays silent.
class LineOfBytes final : public Transport {
public:
    LineOfBytes(Clock& clock, std::string_view bytes) : clock_(clock), bytes_(bytes) {}
    LinkKind kind() const override { return LinkKind::Serial; }
    bool isOpen() const override { return true; }
    WriteOutcome writeFrame(std::string_view) override {
        at_ = 0;
        ++writes;
        return WriteOutcome::Sent;
    }
    ReadResult readByte() override {
        if (at_ < bytes_.size()) return {ReadResult::Kind::Byte, static_cast<uint8_t>(bytes_[at_++])};
        clock_.sleepMs(100);
        return {ReadResult::Kind::Empty, 0};
    }
    int writes = 0;

private:
    Clock& clock_;
    std::string_view bytes_;
    size_t at_ = 0;
};

// The bytes that cannot travel inside a frame (a NAK can: inside a frame it is data).
bool isFrameControl(uint8_t b) { return b == ctl::Preamble || b == ctl::Terminator; }

void checkFields(const ReplyParser& p) {
    if (p.errorText().size() >= ReplyParser::kErrorTextCapacity) std::abort();
    if (p.dataText().size() > kMaxReplyData) std::abort();
    if (p.complete() && p.malformed()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Any stream: every frame that ends is either whole or malformed, never both.
    ReplyParser parser;
    parser.reset();
    for (unsigned char b : bytes) {
        parser.feed(b);
        checkFields(parser);
        if (parser.done() || parser.complete()) {
            parser.reset();
        }
    }

    // Round trip: the bytes as the data of a reply the codec builds, with the control bytes that
    // cannot travel inside a frame left out.
    fuzz::Input in(data, size);
    const uint8_t seq = static_cast<uint8_t>(0x20 + in.byte() % 95);
    uint8_t command = in.byte();
    if (isFrameControl(command)) command = 0x40;
    std::string error;
    for (unsigned char c : in.take(4)) error += static_cast<char>(c < 0x20 || c == ';' || c >= 0x7F ? '0' : c);
    error.resize(4, '0');
    StatusBytes status{};
    for (auto& s : status) {
        s = static_cast<uint8_t>(in.byte() & 0x7F);
        if (isFrameControl(s)) s = 0x20;
    }
    std::string payload;
    for (unsigned char c : in.rest())
        if (!isFrameControl(c)) payload += static_cast<char>(c);
    if (payload.size() > kMaxReplyData) payload.resize(kMaxReplyData);
    const std::string frame = FrameCodec::buildReply(seq, command, error, payload, status);
    parser.reset();
    for (unsigned char b : frame) parser.feed(b);
    if (!parser.complete() || parser.malformed() || !parser.checksumGood()) std::abort();
    if (parser.replySeq() != seq - 0x20 || parser.replyCommand() != command) std::abort();
    if (parser.errorText() != error || parser.dataText() != payload || parser.statusBytes() != status) std::abort();

    // The answer fields of that data as every command splits them: each lies within the data.
    CommandReply split;
    splitReplyFields(command, payload, split);
    if (split.fieldCount < 0 || split.fieldCount > kMaxFields) std::abort();
    for (int i = 0; i < split.fieldCount; ++i)
        if (split.field(i).size() > split.splitText.size()) std::abort();

    // The exchange on a line that answers with the raw bytes (the first request's SEQ pinned, so
    // that a recorded reply answers it): it ends, and a reply it takes carries a short error code.
    static const bool pinned = (CommandExchange::setSequenceStart([]() -> uint8_t { return 0; }), true);
    (void)pinned;
    FakeClock clock(fuzz::fakeClockStart());
    LineOfBytes line(clock, bytes);
    CommandExchange exchange(clock);
    exchange.setTransport(&line);
    exchange.setRetryCount(1);
    if (const CommandReply* r = exchange.SendCommand(0x40, "418263;")) {
        if (r->errorCode.size() > ReplyParser::kErrorTextCapacity) std::abort();
    }
    return 0;
}
