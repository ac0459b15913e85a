// The simulated registrar's request recogniser and its commands' field checks. The input is
// either a raw byte stream, fed in chunks of varying size with time passing between them, or a
// run of requests (command code, parameter text) framed as the link frames them, so that every
// command's parameter checks see hostile fields. Whatever arrives, everything the registrar sends
// back is SYN, NAK or a whole reply frame with a good checksum; a framed request is answered with
// its own SEQ and command and a four-character error code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "link/frame_codec.h"
#include "sim/registrar.h"

using namespace kasmon;

namespace {

// Takes everything the registrar sends until it has nothing more scheduled (time passes on the
// FakeClock while it is busy), and checks it. expected: the request it answers, when framed.
void drain(sim::Registrar& registrar, FakeClock& clock, int expectedSeq, int expectedCommand) {
    std::string out;
    for (int i = 0; i < 10000; ++i) {
        registrar.takeOutput(out);
        const int64_t wait = registrar.msUntilOutput();
        if (wait < 0) break;
        clock.sleepMs(wait > 0 ? wait : 1);
    }
    ReplyParser parser;
    parser.reset();
    for (unsigned char b : out) {
        if (b == ctl::Syn) continue;
        parser.feed(b);
        if (parser.nak()) {
            parser.reset();
            continue;
        }
        if (parser.done()) {
            if (!parser.complete() || !parser.checksumGood()) std::abort();
            if (parser.errorText().size() != 4) std::abort();
            if (expectedSeq >= 0 && (parser.replySeq() != expectedSeq - 0x20 || parser.replyCommand() != expectedCommand))
                std::abort();
            parser.reset();
        }
    }
    // No frame is left half sent.
    if (parser.inFrame()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    FakeClock clock(fuzz::fakeClockStart());
    sim::Registrar registrar(clock);
    const uint8_t mode = in.byte();
    if (mode & 1) {
        // Framed requests: code, text length, text.
        uint8_t counter = 0;
        while (!in.empty()) {
            uint8_t command = in.byte();
            if (command < 0x20) command = static_cast<uint8_t>(command + 0x20);
            const std::string_view text = in.take(in.byte());
            std::string frame;
            const uint8_t seq = FrameCodec::seqByte(counter++);
            if (!FrameCodec::buildRequest(command, text, seq, frame)) continue;
            registrar.receive(frame);
            drain(registrar, clock, seq, command);
        }
    } else {
        // A raw stream: chunk length, chunk, pause.
        while (!in.empty()) {
            const std::string_view chunk = in.take(1 + in.byte() % 64);
            registrar.receive(chunk);
            if (registrar.pendingInput() > sim::Registrar::kInputLimit) std::abort();
            drain(registrar, clock, -1, -1);
            clock.sleepMs(in.byte() * 10);
        }
    }
    return 0;
}
