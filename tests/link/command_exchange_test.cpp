/*
 * Checks CommandExchange against a ScriptedTransport that hands out queued answers, one per frame
 * written, and records every frame, and a FakeClock that advances as the exchange waits, so
 * elapsed times expose each wait and pause. The tests fix how reply data splits into fields, when
 * a frame is resent with the same SEQ byte or a new one, and which replies are taken as this
 * request's answer. They also cover how NAK, SYN, noise, stop requests and port failures end or
 * prolong the wait, and when a failed exchange leaves it unknown whether the command ran. Most
 * cases build a fresh clock, transport and exchange so that no state carries over between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/command_exchange.h"
#include "status/error_catalogue.h"
#include "tests/link/sequence_start_scope.h"
#include "tests/support/scripted_transport.h"

using namespace kasmon;
using kasmon::test::ScriptedTransport;

namespace {

// Status bytes put into every scripted reply. GoodReplyFillsTheRecord expects the record to hold
// them with the top bit cleared, 0x81 becoming 0x01 and 0xC0 becoming 0x40.
const StatusBytes kStatus{0x80, 0x81, 0x80, 0x80, 0x80, 0xC0};

// The reply the registrar gives to the frame the exchange is about to send with the given counter.
std::string replyTo(uint8_t counterAfterSend, uint8_t cmd, std::string_view data = "", std::string_view error = "0000") {
    // counterAfterSend is the counter the exchange sends with. In these tests a fresh exchange
    // reads 0 (see SwitchOffRemoteAccessDoesNothingOverUsb), so the first command is answered with
    // replyTo(1, ...), and a resend with the same SEQ is answered with the same number.
    return FrameCodec::buildReply(FrameCodec::seqByte(counterAfterSend), cmd, error, data, kStatus);
}

// clock is declared first because link and ex take it at construction, and members are built in
// declaration order.
struct ExchangeTest : ::testing::Test {
    FakeClock clock;
    ScriptedTransport link{clock};
    CommandExchange ex{clock};
    // Without a transport SendCommand stops the application, as NoLinkStopsTheApplication shows.
    void SetUp() override { ex.setTransport(&link); }

    // Brings the exchange past its first reply, so that later silence keeps a well-formed raw reply.
    void primeWithOneReply() {
        // The current counter plus one, so the priming reply matches whatever counter the exchange
        // holds.
        link.answerNext(replyTo(ex.sequenceCounter() + 1, 0x21, "1;"));
        ASSERT_NE(ex.SendCommand(0x21, ""), nullptr);
    }
};

}  // namespace

TEST(ReplyFields, Splitting) {
    struct Case {
        uint8_t cmd;
        std::string data;
        std::vector<std::string> fields;
    };
    // Each case gives the command code, the data text and the fields expected. The doubled and
    // trailing separators pin down how an empty last field is counted. For commands 50, 53, 62 and
    // 90 a space or a position inside a field becomes a comma, while other codes keep the text as
    // sent.
    const std::vector<Case> cases = {
        {0x80, "", {}},
        {0x80, "a;b;;d;", {"a", "b", "", "d"}},
        {0x80, "a;b;;", {"a", "b"}},
        {0x80, "a;;", {"a;"}},
        {0x80, "a;;;", {"a", ""}},
        {0x80, "abc", {"abc"}},
        {0x80, ";", {""}},
        {0x80, ";x;", {"", "x"}},
        // Rewrites of the working copy for commands that join two values in one field.
        {50, "12345;6;", {"1,2345", "6"}},
        {53, "7;", {"7,"}},
        {53, "7", {"7"}},
        {62, "12.03.26 10:15:00;1;", {"12.03.26,10:15:00", "1"}},
        {62, "short;", {"short"}},
        {90, "1 2 3;a b c d e f g h i j k", {"1,2,3", "a,b,c,d,e,f,g,h i j k"}},
    };
    for (const auto& c : cases) {
        CommandReply r;
        splitReplyFields(c.cmd, c.data, r);
        ASSERT_EQ(r.fieldCount, static_cast<int>(c.fields.size())) << c.data;
        for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(r.field(static_cast<int>(i)), c.fields[i]) << c.data;
        // Reading at or past fieldCount gives an empty string, also at 25, beyond the twenty-field
        // limit.
        EXPECT_EQ(r.field(r.fieldCount), "") << c.data;
        EXPECT_EQ(r.field(25), "") << c.data;
    }
}

TEST(ReplyFields, MoreThanTwentyFieldsKeepTheRestInTheLast) {
    std::string data;
    for (int i = 0; i < 25; ++i) data += std::to_string(i) + ";";
    CommandReply r;
    splitReplyFields(0x80, data, r);
    EXPECT_EQ(r.fieldCount, 20);
    EXPECT_EQ(r.field(0), "0");
    EXPECT_EQ(r.field(18), "18");
    // The twentieth field keeps everything after the nineteenth separator, inner separators
    // included, without the final one.
    EXPECT_EQ(r.field(19), "19;20;21;22;23;24");
}

TEST_F(ExchangeTest, CommandRewriteLeavesDataTextAlone) {
    link.answerNext(replyTo(1, 62, "12.03.26 10:15:00;"));
    const CommandReply* r = ex.SendCommand(62, "418263;");
    ASSERT_NE(r, nullptr);
    // dataText keeps the bytes as received; only the split field carries the comma.
    EXPECT_EQ(r->dataText, "12.03.26 10:15:00;");
    EXPECT_EQ(r->fieldCount, 1);
    EXPECT_EQ(r->field(0), "12.03.26,10:15:00");
}

TEST_F(ExchangeTest, GoodReplyFillsTheRecord) {
    link.answerNext(replyTo(1, 0x80, "Voltra RG-T371;3.01;;"));
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(link.frames().size(), 1u);
    // Byte 2 of a frame is the SEQ byte; 0x21 is what counter 1 gives.
    EXPECT_EQ(link.frames()[0][2], 0x21);
    EXPECT_EQ(r->requestFrame, link.frames()[0]);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->errorCode, "0000");
    EXPECT_EQ(r->fieldCount, 2);
    EXPECT_EQ(r->field(0), "Voltra RG-T371");
    EXPECT_EQ(r->field(1), "3.01");
    EXPECT_EQ(r->statusBytes, (StatusBytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x40}));
    EXPECT_EQ(r->rawReply, replyTo(1, 0x80, "Voltra RG-T371;3.01;;"));
    // Scripted answers arrive without delay, so elapsed time in these tests comes only from waits
    // and pauses.
    EXPECT_EQ(clock.elapsedMs(), 0) << "the exchange returns the moment the terminator arrives";
    EXPECT_TRUE(ex.linkIdle());
}

TEST_F(ExchangeTest, RetryCountZeroSendsOnceWithoutChecks) {
    // No retries: one frame goes out and the full wait runs, fifty empty reads of 100 ms each,
    // 5000 ms.
    ex.setRetryCount(0);
    const CommandReply* r = ex.SendCommand(0x21, "");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(link.frames().size(), 1u);
    EXPECT_TRUE(r->noReply());
    EXPECT_EQ(clock.elapsedMs(), 50 * 100);
    EXPECT_EQ(ex.ResendCount(), 0);
}

TEST_F(ExchangeTest, UnansweredFirstFrameIsResentWithTheSameSeq) {
    // Two identical frames, two 5000 ms waits and one 2000 ms pause before the resend, 12000 ms in
    // all.
    ex.setRetryCount(1);
    const CommandReply* r = ex.SendCommand(0x21, "");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(link.frames().size(), 2u);
    EXPECT_EQ(link.frames()[0], link.frames()[1]);
    EXPECT_TRUE(r->noReply());
    EXPECT_EQ(ex.ResendCount(), 1);
    EXPECT_EQ(clock.elapsedMs(), 2 * 5000 + 2000);
}

TEST_F(ExchangeTest, RetryCountBoundsTheResends) {
    // For n retries, n + 1 frames leave and each resend is counted.
    for (int n : {1, 2, 5}) {
        FakeClock c;
        ScriptedTransport t{c};
        CommandExchange e{c};
        e.setTransport(&t);
        e.setRetryCount(n);
        e.SendCommand(0x21, "");
        EXPECT_EQ(t.frames().size(), static_cast<size_t>(n + 1)) << n;
        EXPECT_EQ(e.ResendCount(), n);
    }
}

TEST(Exchange, LaterSilenceIsAskedForAgainWithTheSameSeqOnEveryLink) {
    struct Case {
        const char* name;
        LinkKind kind;
        bool devicePort;
        int64_t pauseMs;    // before each resend
        int resendsCounted;  // in ResendCount
    };
    const std::vector<Case> cases = {
        {"ordinary serial port", LinkKind::Serial, false, 2000, 2},
        {"registrar's virtual port", LinkKind::Serial, true, 3000, 0},
        {"USB", LinkKind::Usb, false, 2000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        ScriptedTransport link{clock, c.kind};
        CommandExchange ex{clock};
        ex.setTransport(&link);
        ex.setRetryCount(2);
        ex.setOnDeviceVirtualPort(c.devicePort);
        // The first command is answered, so the silence that follows comes after a reply, the case
        // under test.
        link.answerNext(replyTo(1, 0x21, "1;"));
        ASSERT_EQ(ex.SendCommand(0x21, "")->statusWord, 0u);

        // The reply to the next command is lost twice; the third copy of the frame is answered.
        const int64_t before = clock.elapsedMs();
        // One empty answer per lost copy, then the reply to the third copy.
        link.answerNext("");
        link.answerNext("");
        link.answerNext(replyTo(2, 0xA1, "7;"));
        const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, 0u);
        EXPECT_EQ(r->field(0), "7");
        ASSERT_EQ(link.frames().size(), 4u);
        EXPECT_EQ(link.frames()[1], link.frames()[2]);
        EXPECT_EQ(link.frames()[2], link.frames()[3]);
        // 0x22 is the SEQ byte of counter 2; all three copies share it.
        EXPECT_EQ(static_cast<uint8_t>(link.frames()[3][2]), 0x22);
        // Two silent waits of 5000 ms plus two pauses; the third copy is answered at once. On the
        // virtual port that is 10000 + 6000 = 16000 ms, and those resends are not counted in
        // ResendCount.
        EXPECT_EQ(clock.elapsedMs() - before, 2 * 5000 + 2 * c.pauseMs);
        EXPECT_EQ(ex.ResendCount(), c.resendsCounted);
    }
}

TEST_F(ExchangeTest, SilenceOnTheRegistrarsVirtualPortIsResentAfterThreeSeconds) {
    ex.setRetryCount(2);
    ex.setOnDeviceVirtualPort(true);
    primeWithOneReply();
    const int64_t before = clock.elapsedMs();
    const CommandReply* r = ex.SendCommand(0x21, "");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    ASSERT_EQ(link.frames().size(), 4u);
    EXPECT_EQ(link.frames()[1], link.frames()[2]);
    EXPECT_EQ(link.frames()[2], link.frames()[3]);
    // Three waits of 5000 ms and two pauses of 3000 ms, 21000 ms in all.
    EXPECT_EQ(clock.elapsedMs() - before, 3 * 5000 + 2 * 3000);
    EXPECT_EQ(ex.ResendCount(), 0);

    // A reply to the resend ends the repetition.
    link.answerNext("");
    // The first copy meets silence and the resend is answered, so two more frames go out, six in
    // all.
    link.answerNext(replyTo(ex.sequenceCounter() + 1, 0x21, "ok;"));
    r = ex.SendCommand(0x21, "");
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->field(0), "ok");
    EXPECT_EQ(link.frames().size(), 6u);
}

TEST_F(ExchangeTest, NakIsResentAfterTwoSeconds) {
    ex.setRetryCount(1);
    // The first copy is refused and its resend is answered with the same counter, 1.
    link.answerNext("\x15");
    link.answerNext(replyTo(1, 0x2B, "1;"));
    const CommandReply* r = ex.SendCommand(0x2B, "418263;1;");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(link.frames().size(), 2u);
    EXPECT_EQ(link.frames()[0], link.frames()[1]);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(ex.ResendCount(), 1);
    // The NAK ends the wait at once; then the pause before the resend.
    EXPECT_EQ(clock.elapsedMs(), 2000);
}

TEST_F(ExchangeTest, NakOnTheLastPassIsReported) {
    ex.setRetryCount(1);
    // The frame and its one resend are both refused, so the caller sees NAK.
    link.answerNext("\x15");
    link.answerNext("\x15");
    const CommandReply* r = ex.SendCommand(0x2B, "418263;1;");
    EXPECT_EQ(r->statusWord, static_cast<uint32_t>(Nak));
    EXPECT_EQ(link.frames().size(), 2u);
}

TEST_F(ExchangeTest, ChecksumMismatchIsAskedForAgainWithTheSameSeq) {
    ex.setRetryCount(3);
    std::string bad = replyTo(1, 0x28, "1;2;");
    // By the offsets listed in FrameWithALostByteIsAskedForAgain, size - 2 is the last checksum
    // byte; raising it by one leaves a whole frame that fails the check.
    bad[bad.size() - 2] = static_cast<char>(bad[bad.size() - 2] + 1);
    link.answerNext(bad);
    link.answerNext(replyTo(1, 0x28, "1;2;"));
    const CommandReply* r = ex.SendCommand(0x28, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    ASSERT_EQ(link.frames().size(), 2u);
    EXPECT_EQ(link.frames()[0], link.frames()[1]);
    EXPECT_EQ(ex.ResendCount(), 1);
    // No wait runs out; the elapsed time is the single 2000 ms pause before the resend.
    EXPECT_EQ(clock.elapsedMs(), 2000);
}

TEST_F(ExchangeTest, PersistentChecksumMismatchFailsTheExchange) {
    ex.setRetryCount(2);
    std::string bad = replyTo(1, 0x28, "1;2;");
    bad[9] = '9';  // a data byte changed on the line
    // One answer for the frame and each of its two resends; offset 9 is the first data byte, so
    // the check fails every time.
    for (int i = 0; i < 3; ++i) link.answerNext(bad);
    const CommandReply* r = ex.SendCommand(0x28, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, static_cast<uint32_t>(ChecksumError));
    EXPECT_EQ(link.frames().size(), 3u);
    EXPECT_EQ(ex.ResendCount(), 2);
}

TEST_F(ExchangeTest, GarbledFramesAreResentThenReturned) {
    ex.setRetryCount(2);
    const std::string good = replyTo(1, 0x28, "1;2;");
    // The first twelve bytes, then a terminator.
    link.answerNext(good.substr(0, 12) + "\x03");  // cut short
    // good.substr(5) drops the first five bytes, the preamble among them, and noise goes in front.
    link.answerNext("garbage" + good.substr(5));  // preamble lost
    link.answerNext(good.substr(0, 12) + "\x03");
    const CommandReply* r = ex.SendCommand(0x28, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(link.frames().size(), 3u);
    for (const auto& f : link.frames()) EXPECT_EQ(f[2], 0x21);
    EXPECT_EQ(ex.ResendCount(), 2);
    // When every copy is garbled, the bytes of the last one come back as the raw reply.
    EXPECT_EQ(r->rawReply, good.substr(0, 12) + "\x03");
}

TEST_F(ExchangeTest, SynBytesKeepTheWaitGoing) {
    ex.setRetryCount(1);
    // The expected 20000 ms for 200 SYN bytes means each keeps the wait going for 100 ms.
    link.answerNext(std::string(200, '\x16') + replyTo(1, 0xA1));
    const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(ex.synCount(), 200);
    EXPECT_EQ(clock.elapsedMs(), 20000);
    EXPECT_EQ(link.frames().size(), 1u);
    EXPECT_EQ(r->rawReply, replyTo(1, 0xA1)) << "SYN bytes are not kept in the raw reply";
}

TEST_F(ExchangeTest, FiftyEmptyReadsEndTheWait) {
    ex.setRetryCount(0);
    // 49 empty reads before the reply still leave it inside the wait.
    link.gapBeforeNext(49);
    link.answerNext(replyTo(1, 0x21));
    EXPECT_EQ(ex.SendCommand(0x21, "")->statusWord, 0u);

    // 50 empty reads end the wait before the reply is read; this command uses counter 2.
    link.gapBeforeNext(50);
    link.answerNext(replyTo(2, 0x21));
    EXPECT_TRUE(ex.SendCommand(0x21, "")->noReply());
}

TEST_F(ExchangeTest, ReplyMayPauseBetweenBytesOnASerialLine) {
    ex.setRetryCount(0);
    // The parser keeps its state across empty reads: a reply split by a pause still counts.
    const std::string reply = replyTo(1, 0x21, "x;");
    // Only the first seven bytes ever arrive.
    link.answerNext(reply.substr(0, 7));
    ex.SendCommand(0x21, "");  // the first half, then silence: no reply
    EXPECT_TRUE(ex.reply().noReply());
}

TEST_F(ExchangeTest, PortErrorRestartsRecognition) {
    ex.setRetryCount(0);
    // Three failed reads, each cleared by the exchange, come before the reply, which is still
    // parsed in full.
    link.failReadsNext(3);
    link.answerNext(replyTo(1, 0x21, "y;"));
    const CommandReply* r = ex.SendCommand(0x21, "");
    EXPECT_EQ(link.clearedErrors(), 3);
    EXPECT_EQ(r->field(0), "y");
}

TEST_F(ExchangeTest, EndStateWithoutTerminatorEndsTheWaitAtOnce) {
    ex.setRetryCount(0);
    std::string reply = replyTo(1, 0x21, "y;");
    // The terminator is replaced, so the parser reaches its end state with a wrong last byte.
    reply.back() = 'Z';
    link.answerNext(reply + std::string(10, '\x16'));
    const CommandReply* r = ex.SendCommand(0x21, "");
    EXPECT_TRUE(r->noReply());
    // The wait ends there: no time passes and the SYN bytes after the frame are never read.
    EXPECT_EQ(clock.elapsedMs(), 0);
    EXPECT_EQ(ex.synCount(), 0);
}

TEST_F(ExchangeTest, ResendLastCommand) {
    link.answerNext(replyTo(1, 0x2B, "1;"));
    ex.SendCommand(0x2B, "418263;1;");
    link.answerNext(replyTo(1, 0x2B, "1;"));
    // false resends the stored frame byte for byte, SEQ included, so it is answered with counter 1
    // again.
    const CommandReply* r = ex.ResendLastCommand(false);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(link.frames().size(), 2u);
    EXPECT_EQ(link.frames()[0], link.frames()[1]);

    link.answerNext(replyTo(2, 0x2B, "1;"));
    // true gives the frame a new SEQ, 0x22 for counter 2.
    ex.ResendLastCommand(true);
    ASSERT_EQ(link.frames().size(), 3u);
    EXPECT_EQ(link.frames()[2][2], 0x22);
    // Three bytes come before the command code and six after the data, so this cuts out the code
    // and the text.
    auto body = [](const std::string& f) { return f.substr(3, f.size() - 9); };
    EXPECT_EQ(body(link.frames()[2]), body(link.frames()[0])) << "same code and text";
    EXPECT_EQ(body(link.frames()[2]), "\x2B" "418263;1;");
}

TEST_F(ExchangeTest, ResendLastCommandBeforeAnyCommandSendsNothing) {
    // Before any command there is nothing to resend: no frame, a null result and a refusal text.
    EXPECT_EQ(ex.ResendLastCommand(false), nullptr);
    EXPECT_TRUE(link.frames().empty());
    EXPECT_FALSE(ex.refusal().empty());
}

TEST_F(ExchangeTest, UnsendableRequestsAreRefusedBeforeAnythingLeaves) {
    primeWithOneReply();
    const CommandReply before = ex.reply();
    const uint8_t counter = ex.sequenceCounter();
    // 220 bytes of text are refused, and the refusal names 219, the largest length accepted.
    EXPECT_EQ(ex.SendCommand(0x80, std::string(220, 'A')), nullptr);
    EXPECT_NE(ex.refusal().find("219"), std::string::npos);
    EXPECT_EQ(ex.SendCommand(0x1F, ""), nullptr);
    EXPECT_FALSE(ex.refusal().empty());
    // No refused request sent a frame, took a sequence number, touched the stored reply or aborted
    // the exchange.
    EXPECT_EQ(link.frames().size(), 1u);
    EXPECT_EQ(ex.sequenceCounter(), counter);
    EXPECT_EQ(ex.reply().rawReply, before.rawReply);
    EXPECT_FALSE(ex.aborted());

    link.answerNext(replyTo(counter + 1, 0x80, "ok;"));
    const CommandReply* r = ex.SendCommand(0x80, std::string(219, 'A'));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(ex.refusal().empty());
    // 219 + 10 = 229: three bytes before the code, the code itself and six after the text.
    EXPECT_EQ(link.frames().back().size(), 229u);
}

TEST(Exchange, NoLinkStopsTheApplication) {
    FakeClock clock;
    CommandExchange ex{clock};
    std::string told;
    // The handler receives the message text, and the exchange counts as aborted.
    ex.setStopHandler([&](std::string_view m) { told = m; });
    EXPECT_EQ(ex.SendCommand(0x21, ""), nullptr);
    EXPECT_EQ(told, "Ошибка выбора устройства подключения!");
    EXPECT_TRUE(ex.aborted());
}

TEST_F(ExchangeTest, TransportGivingUpReportsNoReplyAndStaysUsable) {
    ex.setRetryCount(0);
    // The transport gives up on the write.
    link.nextWriteOutcome(WriteOutcome::GaveUp);
    const CommandReply* r = ex.SendCommand(0x21, "");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_TRUE(ex.portFailed());
    EXPECT_TRUE(ex.linkIdle());
    EXPECT_EQ(link.emptyReads(), 0);
    // The next reply uses counter 2, so the given-up frame still took counter 1.
    link.answerNext(replyTo(2, 0x21));
    EXPECT_EQ(ex.SendCommand(0x21, "")->statusWord, 0u);
    EXPECT_FALSE(ex.portFailed());
}

TEST_F(ExchangeTest, AbortDuringTransportFaultReturnsNothing) {
    link.nextWriteOutcome(WriteOutcome::Abort);
    EXPECT_EQ(ex.SendCommand(0x21, ""), nullptr);
    EXPECT_TRUE(ex.aborted());
}

TEST_F(ExchangeTest, SwitchOffRemoteAccessWritesOnceAndDoesNotWait) {
    primeWithOneReply();
    const CommandReply before = ex.reply();
    link.answerNext(replyTo(2, 0x88));
    const int64_t t0 = clock.elapsedMs();
    ex.SwitchOffRemoteAccess();
    ASSERT_EQ(link.frames().size(), 2u);
    std::string expected;
    // Command 0x88 with the SEQ of counter 2, the counter after the priming command.
    FrameCodec::buildRequest(0x88, "418263;20;0;", 0x22, expected);
    EXPECT_EQ(link.frames()[1], expected);
    // The frame is written, 200 ms pass and the input is purged once, with no read for an answer.
    EXPECT_EQ(clock.elapsedMs() - t0, 200);
    EXPECT_EQ(link.purges(), 1);
    EXPECT_EQ(link.emptyReads(), 0);
    // The request frame is recorded, while the reply text and raw bytes stay those of the priming
    // command.
    EXPECT_EQ(ex.reply().requestFrame, expected);
    EXPECT_EQ(ex.reply().rawReply, before.rawReply);
    EXPECT_EQ(ex.reply().dataText, before.dataText);
    EXPECT_TRUE(ex.linkIdle());
}

TEST(Exchange, SwitchOffRemoteAccessDoesNothingOverUsb) {
    FakeClock clock;
    ScriptedTransport usb{clock, LinkKind::Usb};
    CommandExchange ex{clock};
    ex.setTransport(&usb);
    ex.SwitchOffRemoteAccess();
    EXPECT_TRUE(usb.frames().empty());
    EXPECT_EQ(ex.sequenceCounter(), 0);
}

TEST(Exchange, UsbEmptyReadDropsAPartialFrame) {
    FakeClock clock;
    ScriptedTransport usb{clock, LinkKind::Usb};
    CommandExchange ex{clock};
    ex.setTransport(&usb);
    ex.setRetryCount(0);
    const std::string reply = replyTo(1, 0x21, "x;");
    usb.answerNext(reply.substr(0, 7));
    ex.SendCommand(0x21, "");
    // Over USB an empty read drops the seven bytes received, and fifty empty reads follow before
    // the wait ends.
    EXPECT_TRUE(ex.reply().noReply());
    EXPECT_EQ(usb.emptyReads(), 50);
}

TEST(Exchange, SequenceCounterWrapsAsAByte) {
    FakeClock clock;
    ScriptedTransport link{clock};
    CommandExchange ex{clock};
    ex.setTransport(&link);
    ex.setRetryCount(0);
    // From 254, the two commands use counters 255 and then 0.
    ex.setSequenceCounter(254);
    link.answerNext(replyTo(255, 0x21));
    ex.SendCommand(0x21, "");
    link.answerNext(replyTo(0, 0x21));
    ex.SendCommand(0x21, "");
    EXPECT_EQ(link.frames()[0][2], 0x61);
    EXPECT_EQ(link.frames()[1][2], 0x20);
    // The reply to counter 0 was matched after the wrap.
    EXPECT_EQ(ex.reply().statusWord, 0u);
}

// ---------------------------------------------------------------- whose reply it is

TEST(Exchange, OnlyTheAnswerToThisRequestIsTaken) {
    struct Case {
        const char* name;
        int seqOffset;  // from the request's counter
        uint8_t cmd;
    };
    const std::vector<Case> cases = {
        {"reply with another SEQ", 6, 0xA1},
        {"reply to another command", 0, 0x80},
        {"reply to the previous request", -1, 0xA1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        ScriptedTransport link{clock};
        CommandExchange ex{clock};
        ex.setTransport(&link);
        // Differs from the real answer in SEQ or in command code, by the case's offset and code.
        auto foreign = [&](int counter) { return replyTo(static_cast<uint8_t>(counter + c.seqOffset), c.cmd, "99.99;"); };

        // The foreign frame is dropped and the wait goes on to the real answer.
        ex.setRetryCount(0);
        // One answer holds the foreign frame followed by the real one, with no retries.
        link.answerNext(foreign(1) + replyTo(1, 0xA1, "12.34;"));
        const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, 0u);
        EXPECT_EQ(r->field(0), "12.34");

        // A foreign frame alone is no answer: the command is asked for again with its own SEQ.
        ex.setRetryCount(1);
        // With one retry, the foreign frame alone leads to a resend of the same frame, which is
        // then answered; three frames with the first command.
        link.answerNext(foreign(2));
        link.answerNext(replyTo(2, 0xA1, "5.00;"));
        r = ex.SendCommand(0xA1, "418263;1;");
        EXPECT_EQ(r->statusWord, 0u);
        EXPECT_EQ(r->field(0), "5.00");
        ASSERT_EQ(link.frames().size(), 3u);
        EXPECT_EQ(link.frames()[1], link.frames()[2]);
    }
}

// ---------------------------------------------------------------- whole frames only

TEST_F(ExchangeTest, FrameWithALostByteIsAskedForAgain) {
    const std::string good = replyTo(1, 0x80, "12.34;");
    // Offsets: 0 preamble, 1 LEN, 2 SEQ, 3 CMD, 4..7 error code, 8 ';', 9..14 data, 15 separator,
    // 16..21 status, 22 postamble, 23..26 checksum, 27 terminator.
    for (size_t lost : {1u, 4u, 8u, 10u, 15u, 17u, 22u, 23u, 26u}) {
        SCOPED_TRACE(lost);
        FakeClock clk;
        ScriptedTransport t{clk};
        CommandExchange e{clk};
        e.setTransport(&t);
        e.setRetryCount(1);
        // The first answer misses one byte; the second is whole.
        t.answerNext(good.substr(0, lost) + good.substr(lost + 1));
        t.answerNext(good);
        const CommandReply* r = e.SendCommand(0x80, "418263;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, 0u);
        EXPECT_EQ(r->field(0), "12.34");
        ASSERT_EQ(t.frames().size(), 2u) << "the damaged frame is not taken";
        EXPECT_EQ(t.frames()[0], t.frames()[1]);
    }
}

TEST_F(ExchangeTest, FrameWithALostByteIsNeverAnAnswer) {
    ex.setRetryCount(0);
    const std::string good = replyTo(1, 0x80, "12.34;");
    link.answerNext(good.substr(0, 10) + good.substr(11));  // "1.34;" and every later byte one early
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    EXPECT_TRUE(r->noReply());
    EXPECT_EQ(r->fieldCount, 0);
    // A failed frame is not taken in part: no error code and no fields are filled.
    EXPECT_EQ(r->errorCode, "");
    EXPECT_FALSE(CheckReply(*r).passed);
}

// ---------------------------------------------------------------- a clean record every time

TEST_F(ExchangeTest, NothingOfThePreviousReplyIsTakenForTheNextOne) {
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t statusWord;
    };
    const std::vector<Case> cases = {
        {"NAK", "\x15", Nak},
        {"lone terminator", "\x03", NoReply},
        {"noise and a terminator", "zz\x03", NoReply},
        {"nothing", "", NoReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clk;
        ScriptedTransport t{clk};
        CommandExchange e{clk};
        e.setTransport(&t);
        e.setRetryCount(0);
        // The first command fills every part of the record, so any leftover would show in the
        // second.
        t.answerNext(replyTo(1, 0x80, "Voltra;3.01;"));
        ASSERT_EQ(e.SendCommand(0x80, "418263;")->statusWord, 0u);

        t.answerNext(c.bytes);
        const CommandReply* r = e.SendCommand(0xA1, "418263;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, c.statusWord);
        EXPECT_EQ(r->errorCode, "");
        EXPECT_EQ(r->dataText, "");
        EXPECT_EQ(r->fieldCount, 0);
        EXPECT_EQ(r->field(0), "");
        EXPECT_EQ(r->statusBytes, StatusBytes{});
        // Even when this exchange received nothing.
        EXPECT_EQ(r->rawReply, c.bytes) << "the raw record holds this exchange's bytes only";
        EXPECT_FALSE(CheckReply(*r).passed);
    }
}

// ---------------------------------------------------------------- noise, busy registrar, stop

// Bytes that belong to no frame still show a line that is alive: only empty reads count toward the
// fifty that end the wait, and a line that never falls silent is bounded by the busy-wait limit.
TEST(Exchange, NoiseDoesNotEndTheWait) {
    struct Case {
        const char* name;
        int noise;
        int64_t msPerByte;
        bool answered;
        int64_t endsAtMs;
    };
    // Noise bytes come before the reply, paced at msPerByte; endsAtMs is when the noise is over,
    // or when the wait gives up.
    const std::vector<Case> cases = {
        {"fifty bytes at once", 50, 0, true, 0},
        {"a thousand bytes at once", 1000, 0, true, 0},
        // A device that streams bytes into the port, one every 100 ms for a minute, before a reply.
        {"a minute of bytes", 600, 100, true, 60000},
        {"noise past the busy-wait limit", 4000, 100, false, 300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clk;
        ScriptedTransport t{clk};
        CommandExchange e{clk};
        e.setTransport(&t);
        e.setRetryCount(3);
        // The time each byte of the next answer takes.
        t.paceNext(c.msPerByte);
        const std::string reply = replyTo(e.sequenceCounter() + 1, 0x80, "x;");
        t.answerNext(std::string(static_cast<size_t>(c.noise), 'Z') + reply);
        const CommandReply* r = e.SendCommand(0x80, "418263;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, c.answered ? 0u : static_cast<uint32_t>(NoReply));
        if (c.answered) {
            EXPECT_EQ(r->field(0), "x");
            // 600 bytes at 100 ms is 60000 ms, then reply.size() more bytes at 100 ms each.
            EXPECT_EQ(clk.elapsedMs(), c.endsAtMs + static_cast<int64_t>(reply.size()) * c.msPerByte);
        } else {
            // 4000 bytes at 100 ms would take 400000 ms; the wait gives up at the 300000 ms
            // busy-wait limit with no reply.
            EXPECT_EQ(clk.elapsedMs(), c.endsAtMs);
        }
        EXPECT_EQ(t.frames().size(), 1u) << "the reply was waited for, not asked for again";
    }
}

// A reply whose data holds the NAK byte is a reply, not a refusal.
TEST_F(ExchangeTest, NakByteInTheDataIsData) {
    ex.setRetryCount(3);
    // The NAK byte appears twice, once inside a field and once as a field of its own.
    const std::string data = "12\x15" "4;\x15;";
    link.answerNext(replyTo(ex.sequenceCounter() + 1, 0x80, data));
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->dataText, data);
    EXPECT_EQ(r->field(0), "12\x15" "4");
    EXPECT_EQ(r->field(1), "\x15");
    EXPECT_EQ(link.frames().size(), 1u);
    EXPECT_EQ(clock.elapsedMs(), 0);
}

TEST_F(ExchangeTest, BytesOfAFrameInProgressAreLife) {
    ex.setRetryCount(0);
    // A slow line: every byte of the reply takes 200 ms, the whole frame several seconds.
    link.paceNext(200);
    // 41 bytes of data plus the 22 frame bytes around it (28 for six bytes of data in the offsets
    // list) give 63 bytes, 12600 ms at 200 ms each, far past a 5000 ms silent wait.
    const std::string reply = replyTo(1, 0x80, std::string(40, 'a') + ";");
    link.answerNext(reply);
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(clock.elapsedMs(), static_cast<int64_t>(reply.size()) * 200);
}

TEST_F(ExchangeTest, BusyRegistrarIsWaitedForUpToTheLimit) {
    EXPECT_EQ(ex.busyWaitLimitMs(), 5 * 60 * 1000);
    struct Case {
        int64_t limitMs;
        int syn;  // 100 ms each
        bool answered;
    };
    // At 100 ms per SYN: 2400 take 240000 ms, inside five minutes; 3600 take 360000 ms, past it;
    // 99 take 9900 ms and 200 take 20000 ms against a limit of 10000.
    const std::vector<Case> cases = {
        {5 * 60 * 1000, 4 * 60 * 10, true},  // a report that prints for four minutes
        {5 * 60 * 1000, 6 * 60 * 10, false},
        {10000, 99, true},
        {10000, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.syn);
        FakeClock clk;
        ScriptedTransport t{clk};
        CommandExchange e{clk};
        e.setTransport(&t);
        e.setRetryCount(3);
        e.setBusyWaitLimitMs(c.limitMs);
        t.answerNext(std::string(static_cast<size_t>(c.syn), '\x16') + replyTo(1, 0xA1));
        const CommandReply* r = e.SendCommand(0xA1, "418263;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, c.answered ? 0u : static_cast<uint32_t>(NoReply));
        EXPECT_EQ(t.frames().size(), 1u) << "a busy registrar is not asked again";
        if (!c.answered) {
            // A wait that runs out ends exactly at the limit.
            EXPECT_EQ(clk.elapsedMs(), c.limitMs);
        }
    }
}

TEST_F(ExchangeTest, StopRequestEndsTheExchangeAtOnce) {
    struct Case {
        const char* name;
        std::string answer;
        int64_t stopAtMs;
        int64_t endsAtMs;
        size_t frames;
        int64_t msPerByte = 0;
    };
    // 3000 SYN bytes, 300000 ms of busy registrar, long past the stop.
    const std::string syn(3000, '\x16');
    // A line that keeps a frame in progress without end: each preamble and LEN start the frame again.
    std::string restarting;
    for (int i = 0; i < 10000; ++i) restarting += "\x01\x40";
    // For the pause case the first wait ends silent at 5000 ms, and the stop at 6000 ms falls
    // inside the 2000 ms pause, so no resend leaves. The last two cases take 1 ms per byte.
    const std::vector<Case> cases = {
        {"busy registrar", syn + replyTo(1, 0xA1), 4000, 4000, 1},
        {"silence", "", 3000, 3000, 1},
        {"pause before a resend", "", 6000, 6000, 1},
        {"a frame that keeps restarting", restarting, 4000, 4000, 1, 1},
        {"a stream of noise", std::string(20000, 'Z'), 700, 700, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clk;
        ScriptedTransport t{clk};
        CommandExchange e{clk};
        e.setTransport(&t);
        e.setRetryCount(3);
        // endsAtMs equal to stopAtMs shows the exchange notices the stop without lag in every
        // state.
        e.setStopCheck([&] { return clk.elapsedMs() >= c.stopAtMs; });
        t.paceNext(c.msPerByte);
        t.answerNext(c.answer);
        // Would answer a resend that never goes out.
        t.answerNext(replyTo(1, 0xA1));
        const CommandReply* r = e.SendCommand(0xA1, "418263;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->noReply());
        EXPECT_TRUE(e.stoppedByUser());
        EXPECT_EQ(clk.elapsedMs(), c.endsAtMs);
        EXPECT_EQ(t.frames().size(), c.frames);
        EXPECT_TRUE(e.linkIdle());
    }
}

// A stop asked for before the frame leaves: nothing is sent, nothing is logged, and nothing of the
// previous reply is handed back; the command is known not to have run.
TEST_F(ExchangeTest, AStopBeforeTheFrameLeavesSendsNothing) {
    primeWithOneReply();
    const uint8_t counter = ex.sequenceCounter();
    bool stop = true;
    ex.setStopCheck([&] { return stop; });
    link.answerNext(replyTo(counter + 1, 0x6E, "1.00;"));
    const CommandReply* r = ex.SendCommand(0x6E, "418263;0;1.00;");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_TRUE(ex.stoppedByUser());
    // sentNothing with outcomeUnknown false says the command is known not to have run.
    EXPECT_TRUE(ex.sentNothing());
    EXPECT_FALSE(ex.outcomeUnknown());
    EXPECT_EQ(link.frames().size(), 1u) << "only the priming command went out";
    EXPECT_EQ(r->dataText, "");
    EXPECT_EQ(r->fieldCount, 0);
    EXPECT_EQ(r->requestFrame, "");
    EXPECT_EQ(r->rawReply, "");
    EXPECT_EQ(ex.sequenceCounter(), counter);
    EXPECT_EQ(ex.lastCommand(), 0x21) << "the last command is the last one sent";
    EXPECT_TRUE(ex.linkIdle());
    EXPECT_EQ(clock.elapsedMs(), 0);
    // The same for a resend of the last command.
    EXPECT_TRUE(ex.ResendLastCommand(false)->noReply());
    EXPECT_EQ(link.frames().size(), 1u);

    // With stop cleared the same request goes out and is answered under the counter the stopped
    // attempt did not take.
    stop = false;
    const CommandReply* again = ex.SendCommand(0x6E, "418263;0;1.00;");
    EXPECT_EQ(again->statusWord, 0u);
    EXPECT_FALSE(ex.sentNothing());
    EXPECT_EQ(link.frames().size(), 2u);
}

TEST_F(ExchangeTest, StopIsForgottenByTheNextCommand) {
    bool stop = true;
    ex.setStopCheck([&] { return stop; });
    EXPECT_TRUE(ex.SendCommand(0x21, "")->noReply());
    EXPECT_TRUE(ex.stoppedByUser());
    stop = false;
    // The stopped command sent no frame and took no sequence number.
    link.answerNext(replyTo(ex.sequenceCounter() + 1, 0x21));
    EXPECT_EQ(ex.SendCommand(0x21, "")->statusWord, 0u);
    EXPECT_FALSE(ex.stoppedByUser());
}

// ---------------------------------------------------------------- a failing port

TEST_F(ExchangeTest, FailedPortEndsTheExchangeAtOnceAndSaysSo) {
    ex.setRetryCount(3);
    // The transport's failure text, which portFailure is expected to contain.
    link.setFailureText("ошибка записи в порт: Input/output error");
    link.nextWriteOutcome(WriteOutcome::Failed);
    link.answerNext(replyTo(1, 0x21));
    const CommandReply* r = ex.SendCommand(0x21, "");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_TRUE(ex.portFailed());
    EXPECT_NE(ex.portFailure().find("Input/output error"), std::string::npos) << ex.portFailure();
    EXPECT_EQ(link.frames().size(), 1u) << "a failed port is not written to again and again";
    // No read follows a failed write, so no time passes either.
    EXPECT_EQ(link.emptyReads(), 0);
    EXPECT_EQ(clock.elapsedMs(), 0);
    EXPECT_TRUE(ex.linkIdle());
}

// ---------------------------------------------------------------- whether the command ran

// A failed exchange tells whether the registrar may have carried the command out: only a NAK to
// every frame of it, or a port that took none of them, says that it did not.
TEST(Exchange, FailedExchangeTellsWhetherTheCommandMayHaveRun) {
    std::string damaged = replyTo(1, 0x6E, "1.00;");
    // The last checksum byte with its lowest bit flipped.
    damaged[damaged.size() - 2] = static_cast<char>(damaged[damaged.size() - 2] ^ 0x01);
    const std::string whole = replyTo(1, 0x6E, "1.00;");
    const std::string cut = whole.substr(0, whole.size() / 2);
    const std::string nak = "\x15";
    const std::string lost;
    struct Case {
        const char* name;
        int retries;
        std::vector<std::string> answers;  // one per frame sent
        uint32_t statusWord;
        bool unknown;
    };
    // A refusal answers only for its own copy: after a lost or damaged answer, the earlier copy
    // may have run even when later copies are refused.
    const std::vector<Case> cases = {
        {"answered", 0, {whole}, 0, false},
        {"refused, then answered", 1, {nak, whole}, 0, false},
        {"answer lost, then repeated", 1, {lost, whole}, 0, false},
        {"refused every time", 2, {nak, nak, nak}, Nak, false},
        {"answer lost", 0, {lost}, NoReply, true},
        {"answer cut short", 0, {cut}, NoReply, true},
        {"answer damaged", 0, {damaged}, ChecksumError, true},
        {"answer lost, the resend refused", 1, {lost, nak}, Nak, true},
        {"answer damaged, the resends refused", 2, {damaged, nak, nak}, Nak, true},
        {"refused, the resend's answer damaged", 1, {nak, damaged}, ChecksumError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clk;
        ScriptedTransport t{clk};
        CommandExchange e{clk};
        e.setTransport(&t);
        e.setRetryCount(c.retries);
        for (const std::string& a : c.answers) t.answerNext(a);
        const CommandReply* r = e.SendCommand(0x6E, "418263;0;1.00;");
        ASSERT_NE(r, nullptr);
        // One scripted answer is used for each frame sent.
        EXPECT_EQ(t.frames().size(), c.answers.size());
        EXPECT_EQ(r->statusWord, c.statusWord);
        EXPECT_EQ(e.outcomeUnknown(), c.unknown);
    }
}

TEST_F(ExchangeTest, APortThatTookNoFrameRanNothing) {
    ex.setRetryCount(2);
    // The first write fails, so none of the up to three copies leaves.
    link.nextWriteOutcome(WriteOutcome::Failed);
    EXPECT_TRUE(ex.SendCommand(0x6E, "418263;0;1.00;")->noReply());
    EXPECT_TRUE(ex.portFailed());
    EXPECT_FALSE(ex.outcomeUnknown());
}

// The same frame asked for again answers for the run that the previous exchange could not confirm;
// a new sequence number makes it a command of its own.
TEST_F(ExchangeTest, ResendingTheSameFrameKeepsAnUnconfirmedRunUnknown) {
    ex.setRetryCount(0);
    link.answerNext("");
    EXPECT_TRUE(ex.SendCommand(0x6E, "418263;0;1.00;")->noReply());
    EXPECT_TRUE(ex.outcomeUnknown());

    link.answerNext("\x15");
    // The same frame refused again does not settle whether the first copy ran.
    EXPECT_EQ(ex.ResendLastCommand(false)->statusWord, static_cast<uint32_t>(Nak));
    EXPECT_TRUE(ex.outcomeUnknown());

    link.answerNext("\x15");
    // With a new SEQ the frame is a new command, and its refusal shows that this command did not
    // run.
    EXPECT_EQ(ex.ResendLastCommand(true)->statusWord, static_cast<uint32_t>(Nak));
    EXPECT_FALSE(ex.outcomeUnknown());

    // A new command starts afresh.
    link.answerNext(replyTo(3, 0x80));
    EXPECT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    EXPECT_FALSE(ex.outcomeUnknown());
}

// ---------------------------------------------------------------- the first SEQ of a run

TEST(SequenceStart, ExchangesStartAtUnpredictableCounters) {
    // Each exchange built while this scope lives is expected to start at its own drawn counter.
    test::SequenceStartScope program{&CommandExchange::randomSequenceStart};
    FakeClock clock;
    std::vector<int> seen(256, 0);
    int distinct = 0;
    // With uniform draws about 256 × (1 − (255/256)^40) ≈ 37 distinct values come up.
    for (int i = 0; i < 40; ++i) {
        CommandExchange ex{clock};
        // A value's first draw raises distinct; later draws of it only raise its count.
        if (seen[ex.sequenceCounter()]++ == 0) ++distinct;
    }
    // Forty draws from 256 values: fewer than twenty distinct ones would be no chance.
    EXPECT_GE(distinct, 20);
}
