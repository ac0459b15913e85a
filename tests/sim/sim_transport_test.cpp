// The in-process link to the simulated registrar, with time on a FakeClock.
#include <gtest/gtest.h>

#include "sim/sim_transport.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

using sim::Fault;
using sim::FaultKind;

// A 20000 ms busy fault makes every read return a byte. The 200 SYNs over 20000 ms of fake time
// come to one per 100 ms before the reply's bytes follow. The cap of 1000 reads ends the loop if
// the reply never completes.
TEST_F(SimTest, BusyRegistrarSendsSynForTwentySecondsOfFakeTime) {
    registrar.addFault(0x80, Fault{FaultKind::Busy, 20000});
    transport.writeFrame(requestFrame(0x80, "418263;", 0x21));
    const int64_t start = clock.elapsedMs();
    int syn = 0;
    ReplyParser p;
    p.reset();
    for (int reads = 0; reads < 1000 && !p.complete(); ++reads) {
        ReadResult r = transport.readByte();
        // No read may come back empty while the registrar is busy; the message gives how far into
        // the busy time the empty read came.
        ASSERT_TRUE(r.gotByte()) << "an empty read at " << clock.elapsedMs() - start << " ms";
        if (r.byte == ctl::Syn) ++syn;
        p.feed(r.byte);
    }
    ASSERT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());
    EXPECT_EQ(p.replyCommand(), 0x80);
    EXPECT_EQ(syn, 200);
    EXPECT_EQ(clock.elapsedMs() - start, 20000);
    // The transport's own SYN count matches the 200 counted here.
    EXPECT_EQ(transport.synRead(), 200u);
}

// With nothing pending, a read returns Empty after moving the fake clock by the 100 ms read limit
// and adds one to emptyReads.
TEST_F(SimTest, EmptyReadTakesTheReadLimit) {
    const int64_t start = clock.elapsedMs();
    ReadResult r = transport.readByte();
    EXPECT_EQ(r.kind, ReadResult::Kind::Empty);
    EXPECT_EQ(clock.elapsedMs() - start, 100);
    EXPECT_EQ(transport.emptyReads(), 1u);

    // A reply waiting to be read costs no time.
    transport.writeFrame(requestFrame(0x80, "418263;", 0x21));
    const int64_t before = clock.elapsedMs();
    // collect(1) gathers the reply at once, so the clock does not move.
    std::string reply = collect(1);
    EXPECT_TRUE(parseReply(reply).complete());
    EXPECT_EQ(clock.elapsedMs() - before, 0);
}

// The busy time of 30 ms is shorter than the 100 ms read limit. After the first SYN, the next read
// waits only the remaining 30 ms and returns the reply's preamble instead of another SYN.
TEST_F(SimTest, BusyEndingWithinAReadDeliversTheReplyEarly) {
    registrar.addFault(0x80, Fault{FaultKind::Busy, 30});
    transport.writeFrame(requestFrame(0x80, "418263;", 0x21));
    EXPECT_EQ(transport.readByte().byte, ctl::Syn);
    const int64_t before = clock.elapsedMs();
    ReadResult r = transport.readByte();
    ASSERT_TRUE(r.gotByte());
    EXPECT_EQ(r.byte, ctl::Preamble);
    EXPECT_EQ(clock.elapsedMs() - before, 30);
}

TEST_F(SimTest, WriteDiscardsStaleBytesLikeASerialPort) {
    // By default a write first discards injected input, so the reply's first byte is 0x01 and not
    // 's'.
    transport.injectInput("stale");
    std::string reply = request(0x80, "418263;", 0x21);
    EXPECT_EQ(reply.front(), '\x01');
    EXPECT_TRUE(parseReply(reply).checksumGood());

    // A duplicated reply leaves a second copy on the line; the next write drops it.
    registrar.addFault(0x80, Fault{FaultKind::Duplicate});
    request(0x80, "418263;", 0x22);
    // The duplicated reply's second copy is still pending until the next request's write discards
    // it.
    EXPECT_GT(transport.pendingBytes(), 0u);
    ReplyParser p = parseReply(request(0x28, "418263;", 0x23));
    EXPECT_EQ(p.replyCommand(), 0x28);
    // The reply's SEQ is the request's minus 0x20: 0x23 gives 3.
    EXPECT_EQ(p.replySeq(), 0x23 - 0x20);
}

TEST_F(SimTest, WithoutPurgeOnWriteStaleBytesComeFirst) {
    // With purge on write turned off, the injected "ab" is read before the reply.
    transport.setPurgeOnWrite(false);
    transport.injectInput("ab");
    transport.writeFrame(requestFrame(0x80, "418263;", 0x21));
    EXPECT_EQ(transport.readByte().byte, 'a');
    EXPECT_EQ(transport.readByte().byte, 'b');
    EXPECT_EQ(transport.readByte().byte, ctl::Preamble);
}

TEST_F(SimTest, PurgeDropsWhatTheRegistrarAlreadySent) {
    transport.writeFrame(requestFrame(0x80, "418263;", 0x21));
    transport.readByte();
    // The purge after one byte discards the rest of the reply, so the next read is Empty.
    transport.purge();
    EXPECT_EQ(transport.readByte().kind, ReadResult::Kind::Empty);
}

TEST_F(SimTest, FramesWrittenAreKeptInOrder) {
    const std::string a = requestFrame(0x80, "418263;", 0x21);
    const std::string b = requestFrame(0x28, "418263;", 0x22);
    transport.writeFrame(a);
    transport.writeFrame(b);
    EXPECT_EQ(transport.framesWritten(), 2u);
    EXPECT_EQ(transport.frames(), (std::vector<std::string>{a, b}));
}

TEST_F(SimTest, WriteThatGivesUpNeverReachesTheRegistrar) {
    // GaveUp counts the frame in framesWritten but never hands it to the registrar, so the journal
    // stays empty.
    transport.setWriteOutcome(WriteOutcome::GaveUp);
    EXPECT_EQ(transport.writeFrame(requestFrame(0x80, "418263;", 0x21)), WriteOutcome::GaveUp);
    EXPECT_TRUE(registrar.journal().empty());
    EXPECT_EQ(transport.framesWritten(), 1u);
}

TEST_F(SimTest, InjectedReadErrorsComeBeforeTheBytes) {
    transport.writeFrame(requestFrame(0x80, "418263;", 0x21));
    // Two injected errors are returned before any queued reply byte.
    transport.injectReadErrors(2);
    EXPECT_EQ(transport.readByte().kind, ReadResult::Kind::Error);
    EXPECT_EQ(transport.readByte().kind, ReadResult::Kind::Error);
    EXPECT_EQ(transport.readByte().byte, ctl::Preamble);
}

TEST(SimTransportKind, SerialByDefaultAndUsbOnRequest) {
    FakeClock clock;
    sim::Registrar registrar(clock);
    // Without a kind argument the transport is Serial; either kind reports open as soon as it is
    // constructed.
    sim::SimTransport serial(registrar, clock);
    sim::SimTransport usb(registrar, clock, LinkKind::Usb);
    EXPECT_EQ(serial.kind(), LinkKind::Serial);
    EXPECT_EQ(usb.kind(), LinkKind::Usb);
    EXPECT_TRUE(usb.isOpen());
}

TEST_F(SimTest, FixtureRequestsTakeSuccessiveSeqBytes) {
    // The fixture's request without a SEQ argument starts at 0x21 and adds one per call.
    request(0x80, "418263;");
    request(0x80, "418263;");
    EXPECT_EQ(registrar.executions(0x80), 2u);
    ASSERT_EQ(registrar.journal().size(), 2u);
    EXPECT_EQ(registrar.journal()[0].seq, 0x21);
    EXPECT_EQ(registrar.journal()[1].seq, 0x22);
}

}  // namespace
}  // namespace kasmon::test
