#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/frame_codec.h"

using namespace kasmon;

namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

std::string request(uint8_t cmd, std::string_view text, uint8_t counter) {
    std::string out;
    EXPECT_TRUE(FrameCodec::buildRequest(cmd, text, FrameCodec::seqByte(counter), out));
    return out;
}

void feedAll(ReplyParser& p, std::string_view s) {
    for (unsigned char c : s) p.feed(c);
}

const StatusBytes kAll80{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

}  // namespace

TEST(FrameCodec, DocumentedRequestExamples) {
    EXPECT_EQ(request(0x21, "", 1), bytes({0x01, 0x24, 0x21, 0x21, 0x05, 0x30, 0x30, 0x36, 0x3B, 0x03}));
    EXPECT_EQ(request(0x26, "1;", 2),
              bytes({0x01, 0x26, 0x22, 0x26, 0x31, 0x3B, 0x05, 0x30, 0x30, 0x3D, 0x3F, 0x03}));
}

TEST(FrameCodec, DocumentedReplyExample) {
    const std::string expected = bytes({0x01, 0x32, 0x22, 0x26, 0x30, 0x30, 0x30, 0x30, 0x3B, 0x31, 0x3B, 0x04, 0x80,
                                        0x80, 0x80, 0x80, 0x80, 0x80, 0x05, 0x30, 0x34, 0x3E, 0x3A, 0x03});
    EXPECT_EQ(FrameCodec::buildReply(0x22, 0x26, "0000", "1;", kAll80), expected);

    ReplyParser p;
    p.reset();
    feedAll(p, expected);
    EXPECT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());
    EXPECT_EQ(p.receivedChecksum(), 0x04EA);
    EXPECT_EQ(p.errorText(), "0000");
    EXPECT_EQ(p.dataText(), "1;");
    EXPECT_EQ(p.replySeq(), 2);
    EXPECT_EQ(p.replyCommand(), 0x26);
    EXPECT_EQ(p.statusBytes(), kAll80);
    EXPECT_EQ(p.state(), ReplyParser::State::Idle);
}

TEST(FrameCodec, SequenceByteCyclesThroughNinetyFiveValues) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 0x20}, {1, 0x21}, {2, 0x22}, {94, 0x7E}, {95, 0x20}, {96, 0x21}, {255, 0x20 + 255 % 95}};
    for (auto [counter, seq] : cases) EXPECT_EQ(FrameCodec::seqByte(counter), seq) << counter;
    // After the one-byte counter wraps from 255 to 0 the SEQ falls from 0x61 to 0x20.
    EXPECT_EQ(FrameCodec::seqByte(255), 0x61);
    EXPECT_EQ(FrameCodec::seqByte(static_cast<uint8_t>(256)), 0x20);
    EXPECT_EQ(request(0x26, "1;", 95)[2], 0x20);
    EXPECT_EQ(request(0x26, "1;", 96)[2], 0x21);
}

TEST(FrameCodec, LengthLimits) {
    EXPECT_EQ(request(0x21, "", 1).size(), 10u);
    const std::string longest(219, 'A');
    const std::string frame = request(0x80, longest, 3);
    EXPECT_EQ(frame.size(), 229u);
    EXPECT_EQ(static_cast<uint8_t>(frame[1]), 0xFF);

    std::string out = "stale";
    EXPECT_FALSE(FrameCodec::buildRequest(0x80, std::string(220, 'A'), 0x21, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(FrameCodec::buildRequest(0x1F, "", 0x21, out));
    EXPECT_TRUE(out.empty());
}

TEST(FrameCodec, ChecksumCharactersAboveNine) {
    EXPECT_EQ(std::string(FrameCodec::checksumChars(0xABCD).data(), 4), ":;<=");
    EXPECT_EQ(std::string(FrameCodec::checksumChars(0xEF09).data(), 4), ">?09");
    // A reply whose checksum holds ';' still parses: the checksum is taken by count.
    for (int data = 0; data < 64; ++data) {
        std::string text(1, static_cast<char>('0' + data % 10));
        text += std::string(data % 7, 'x') + ";";
        const std::string frame = FrameCodec::buildReply(0x21, 0x28, "0000", text, kAll80);
        ReplyParser p;
        p.reset();
        feedAll(p, frame);
        ASSERT_TRUE(p.complete());
        ASSERT_TRUE(p.checksumGood()) << data;
        ASSERT_EQ(p.dataText(), text);
    }
}

TEST(ReplyParser, EmptyDataExpectsSeparatorAtOnce) {
    const std::string frame = FrameCodec::buildReply(0x21, 0x21, "0000", "", kAll80);
    EXPECT_EQ(static_cast<uint8_t>(frame[1]), 0x30);
    ReplyParser p;
    p.reset();
    feedAll(p, frame.substr(0, 9));
    EXPECT_EQ(p.state(), ReplyParser::State::Separator);
    feedAll(p, frame.substr(9));
    EXPECT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());
    EXPECT_EQ(p.dataText(), "");
}

TEST(ReplyParser, ControlBytesOutsideAndInsideFrames) {
    const std::string frame = FrameCodec::buildReply(0x22, 0x26, "0000", "1;", kAll80);

    // SYN between frames leaves the parser idle, and the frame still parses after it.
    ReplyParser p;
    p.reset();
    p.feed(ctl::Syn);
    EXPECT_EQ(p.state(), ReplyParser::State::Idle);
    EXPECT_FALSE(p.complete());
    feedAll(p, frame);
    EXPECT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());

    // NAK alone completes with the NAK flag and no data.
    ReplyParser n;
    n.reset();
    n.feed(ctl::Nak);
    EXPECT_TRUE(n.complete());
    EXPECT_TRUE(n.nak());
    EXPECT_FALSE(n.done());
    EXPECT_EQ(n.dataText(), "");

    // A second preamble mid-reply restarts recognition from it.
    const std::string other = FrameCodec::buildReply(0x23, 0x28, "0000", "abc;", kAll80);
    ReplyParser r;
    r.reset();
    feedAll(r, frame.substr(0, 10));
    feedAll(r, other);
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(r.checksumGood());
    EXPECT_EQ(r.dataText(), "abc;");
    EXPECT_EQ(r.replyCommand(), 0x28);
}

TEST(ReplyParser, BrokenFrames) {
    const std::string good = FrameCodec::buildReply(0x22, 0x26, "0000", "1;", kAll80);
    // checksum: 1 good, 0 bad, -1 not judged (no whole frame arrived).
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        int checksum;
        bool done;       // reception ended
        bool malformed;  // a frame ended without being whole
    };
    std::string cut = good.substr(0, 14) + "\x03";
    std::string badLen = good;
    badLen[1] = 0x2F;  // below 0x30: the frame is dropped at once
    std::string badSep = good;
    badSep[11] = 'X';
    std::string trailing = good.substr(0, good.size() - 1) + "Z";
    std::string corrupt = good;
    corrupt[9] = '2';
    const size_t checksumAt = good.size() - 5;
    // '@' in place of the leading '0' adds 16 to a nibble that is worth 4096: the 16-bit value is
    // the same, yet the byte is not a checksum character.
    std::string shiftedChecksum = good;
    ASSERT_EQ(shiftedChecksum[checksumAt], '0');
    shiftedChecksum[checksumAt] = '@';
    std::string lowChecksum = good;
    lowChecksum[checksumAt + 1] = static_cast<char>(lowChecksum[checksumAt + 1] - 0x10);
    const std::vector<Case> cases = {
        {"checksum character above '?' with the same value", shiftedChecksum, false, -1, false, false},
        {"checksum character below '0'", lowChecksum, false, -1, false, false},
        {"cut short by a terminator", cut, false, -1, true, true},
        {"data byte lost", good.substr(0, 9) + good.substr(10), false, -1, false, false},
        {"checksum character lost", good.substr(0, checksumAt) + good.substr(checksumAt + 1), false, -1, true, true},
        {"last checksum character lost", good.substr(0, good.size() - 2) + "\x03", false, -1, true, true},
        {"terminator right after the postamble", good.substr(0, checksumAt) + "\x03", false, -1, true, true},
        {"length below 0x30", badLen, false, -1, false, false},
        {"no separator after data", badSep, false, -1, false, false},
        {"byte other than terminator after checksum", trailing, false, -1, true, true},
        {"corrupt data byte", corrupt, true, 0, true, false},
        // A three-digit error code with a checksum that fits it: LEN does not agree with the bytes.
        {"length disagrees with LEN", FrameCodec::buildReply(0x22, 0x26, "000", "1;", kAll80), false, -1, true, true},
        {"terminator alone", "\x03", false, -1, false, false},
    };
    for (const auto& c : cases) {
        ReplyParser p;
        p.reset();
        feedAll(p, c.bytes);
        EXPECT_EQ(p.complete(), c.complete) << c.name;
        if (c.checksum >= 0) {
            EXPECT_EQ(p.checksumGood(), c.checksum == 1) << c.name;
        }
        EXPECT_EQ(p.done(), c.done) << c.name;
        EXPECT_EQ(p.malformed(), c.malformed) << c.name;
        EXPECT_EQ(p.state(), ReplyParser::State::Idle) << c.name;
    }
}

TEST(ReplyParser, ResetForgetsTheWholePreviousReply) {
    ReplyParser p;
    p.reset();
    feedAll(p, FrameCodec::buildReply(0x22, 0x26, "0001", "12.34;", kAll80));
    ASSERT_TRUE(p.complete());
    p.reset();
    EXPECT_FALSE(p.complete());
    EXPECT_FALSE(p.done());
    EXPECT_FALSE(p.nak());
    EXPECT_EQ(p.errorText(), "");
    EXPECT_EQ(p.dataText(), "");
    EXPECT_EQ(p.statusBytes(), StatusBytes{});
    EXPECT_EQ(p.runningSum(), 0);
    EXPECT_EQ(p.receivedChecksum(), 0);
    EXPECT_EQ(p.replySeq(), 0);
    EXPECT_EQ(p.replyCommand(), 0);
    EXPECT_EQ(p.state(), ReplyParser::State::Idle);

    // A NAK after the reset carries nothing of the reply before it.
    p.feed(ctl::Nak);
    EXPECT_TRUE(p.nak());
    EXPECT_EQ(p.errorText(), "");
}

TEST(ReplyParser, LongErrorCodeIsCutNotOverflowed) {
    std::string frame = FrameCodec::buildReply(0x21, 0x80, std::string(40, '7'), "x;", kAll80);
    ReplyParser p;
    p.reset();
    feedAll(p, frame);
    EXPECT_EQ(p.errorText(), std::string(19, '7'));
    EXPECT_FALSE(p.complete()) << "LEN counts a four-character code";
    EXPECT_TRUE(p.malformed());
    EXPECT_EQ(p.dataText(), "x;");
}

TEST(ReplyParser, LargestReplyAndArbitraryBytes) {
    const std::string data(207, 'D');
    const std::string frame = FrameCodec::buildReply(0x7E, 0xFF, "0000", data, kAll80);
    EXPECT_EQ(static_cast<uint8_t>(frame[1]), 0xFF);
    ReplyParser p;
    p.reset();
    feedAll(p, frame);
    EXPECT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());
    EXPECT_EQ(p.dataText(), data);

    // Every byte value in every state: nothing may crash or overrun.
    uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        p.feed(static_cast<uint8_t>(x >> 16));
        ASSERT_LE(p.dataText().size(), kMaxReplyData);
        ASSERT_LT(p.errorText().size(), ReplyParser::kErrorTextCapacity);
    }
}

// A NAK refuses a request only where no frame is in progress; once a frame has begun, 0x15 is one
// of its bytes. A data text or a status byte that holds it would otherwise be taken for a refusal.
TEST(ReplyParser, NakInsideAFrameIsData) {
    struct Case {
        const char* name;
        uint8_t command;
        std::string data;
        StatusBytes status;
    };
    const std::vector<Case> cases = {
        {"first data byte", 0x80, "\x15" "abc;", kAll80},
        {"inside a field", 0x80, "ab\x15" "c;d;", kAll80},
        {"last data byte", 0x80, "abc;\x15", kAll80},
        {"data of NAKs only", 0x80, std::string(5, '\x15'), kAll80},
        {"a status byte", 0x80, "1;", StatusBytes{0x80, 0x15, 0x80, 0x80, 0x80, 0x80}},
        {"the command byte", 0x15, "1;", kAll80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyParser p;
        p.reset();
        feedAll(p, FrameCodec::buildReply(0x22, c.command, "0000", c.data, c.status));
        EXPECT_TRUE(p.complete());
        EXPECT_FALSE(p.nak());
        EXPECT_TRUE(p.checksumGood());
        EXPECT_EQ(p.replyCommand(), c.command);
        EXPECT_EQ(p.dataText(), c.data);
        EXPECT_EQ(p.statusBytes(), c.status);
    }

    // Between frames, before one and after one, a NAK is still the registrar's refusal.
    const std::string frame = FrameCodec::buildReply(0x22, 0x26, "0000", "1;", kAll80);
    ReplyParser after;
    after.reset();
    feedAll(after, frame);
    after.reset();
    after.feed(ctl::Nak);
    EXPECT_TRUE(after.complete());
    EXPECT_TRUE(after.nak());
    ReplyParser cut;
    cut.reset();
    feedAll(cut, frame.substr(0, 8));
    cut.toIdle();  // the frame was abandoned (an empty read on USB, a port error)
    cut.feed(ctl::Nak);
    EXPECT_TRUE(cut.nak());
}
