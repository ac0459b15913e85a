// The registrar's side of the protocol, seen through raw bytes.
#include <gtest/gtest.h>

#include "sim/registrar.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

using sim::Outcome;

// Drains every reply byte the registrar has queued, so the next check starts from an empty output.
std::string take(sim::Registrar& r) {
    std::string out;
    r.takeOutput(out);
    return out;
}

// Example: SEQ 0x2A comes back as 0x2A - 0x20 = 0x0A, while the command 0x80 is echoed unchanged.
// The first two data fields are the default model name and firmware version.
TEST_F(SimTest, DiagnosticInformationRoundTripCarriesModelAndEchoesSeqAndCommand) {
    std::string reply = request(0x80, "418263;", 0x2A);
    ReplyParser p = parseReply(reply);
    ASSERT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());
    EXPECT_EQ(p.replySeq(), 0x2A - 0x20);
    EXPECT_EQ(p.replyCommand(), 0x80);
    EXPECT_EQ(p.errorText(), "0000");
    auto fields = fieldsOf(p.dataText());
    ASSERT_GE(fields.size(), 2u);
    EXPECT_EQ(fields[0], "Voltra RG-T371");
    EXPECT_EQ(fields[1], "3.01");
    // The frame ends right after its terminator: nothing else was sent.
    EXPECT_EQ(reply.back(), '\x03');
    // With zero pending bytes, the transport holds nothing beyond the single reply frame.
    EXPECT_EQ(transport.pendingBytes(), 0u);
}

// The Options given to SimFixture at construction decide what command 0x80 reports in its first
// two fields.
TEST(RegistrarOptions, ModelAndVersionChosenAtStartAreReported) {
    sim::Registrar::Options o;
    o.modelName = "Voltra KSR-21L";
    o.firmwareVersion = "4.01";
    SimFixture f(o);
    ReplyParser p = parseReply(f.request(0x80, "418263;"));
    auto fields = fieldsOf(p.dataText());
    ASSERT_GE(fields.size(), 2u);
    EXPECT_EQ(fields[0], "Voltra KSR-21L");
    EXPECT_EQ(fields[1], "4.01");
}

TEST_F(SimTest, BadChecksumIsAnsweredWithNakAndNotExecuted) {
    std::string frame = requestFrame(0x80, "418263;", 0x21);
    // The terminator stays intact, so the frame is still seen as complete and only the checksum
    // comparison fails.
    frame[frame.size() - 2] ^= 0x01;  // last checksum character
    registrar.receive(frame);
    // A single 0x15 byte is the whole answer and no reply frame follows. The command is not
    // counted, and the journal still records one entry for the rejected frame.
    EXPECT_EQ(take(registrar), "\x15");
    EXPECT_EQ(registrar.executions(0x80), 0u);
    ASSERT_EQ(registrar.journal().size(), 1u);
    EXPECT_EQ(registrar.journal()[0].outcome, Outcome::ChecksumRejected);

    // The same request sent again intact is executed.
    registrar.receive(requestFrame(0x80, "418263;", 0x21));
    // Re-sending SEQ 0x21 executes the command, so a rejected frame is not remembered for repeat
    // detection.
    EXPECT_TRUE(parseReply(take(registrar)).complete());
    EXPECT_EQ(registrar.executions(0x80), 1u);
}

// Repeat detection keys on the pair of SEQ and command. A second request with the same pair gets
// the stored reply byte for byte, and the command is not executed again.
TEST_F(SimTest, RepeatedSeqAndCommandGetsThePreviousReplyWithoutExecutingAgain) {
    std::string first = request(0x80, "418263;", 0x35);
    // A change that an execution would show: the repeat must not reflect it.
    registrar.state().modelName = "Changed";
    std::string second = request(0x80, "418263;", 0x35);
    EXPECT_EQ(second, first);
    EXPECT_EQ(registrar.executions(0x80), 1u);
    ASSERT_EQ(registrar.journal().size(), 2u);
    EXPECT_EQ(registrar.journal()[0].outcome, Outcome::Executed);
    // The repeat still gets a journal entry, marked Repeated and carrying the stored error code.
    EXPECT_EQ(registrar.journal()[1].outcome, Outcome::Repeated);
    EXPECT_EQ(registrar.journal()[1].errorCode, "0000");

    // A new SEQ executes again and shows the change.
    std::string third = request(0x80, "418263;", 0x36);
    EXPECT_EQ(registrar.executions(0x80), 2u);
    EXPECT_EQ(fieldsOf(parseReply(third).dataText())[0], "Changed");
}

// SEQ 0x40 is reused with a different command, 0x28, and that counts as a new request, so 0x28
// executes once.
TEST_F(SimTest, SameSeqWithAnotherCommandIsExecuted) {
    request(0x80, "418263;", 0x40);
    std::string other = request(0x28, "418263;", 0x40);
    EXPECT_EQ(parseReply(other).replyCommand(), 0x28);
    EXPECT_EQ(registrar.executions(0x28), 1u);
}

TEST_F(SimTest, UnknownCommandsAnswerNoSuchCommand) {
    // Codes outside the command catalogue.
    for (uint8_t code : {uint8_t{0x25}, uint8_t{0x7F}, uint8_t{0xFE}}) {
        // Example: 0x25 and 0x7F both give 37 from code % 90, so both are sent with SEQ 0x45.
        // Their commands differ, so neither is taken for a repeat. 0xFE gives 74, so its SEQ is
        // 0x6A.
        ReplyParser p = parseReply(request(code, "418263;", static_cast<uint8_t>(0x20 + code % 90)));
        ASSERT_TRUE(p.complete()) << int(code);
        EXPECT_TRUE(p.checksumGood());
        // An unknown command still gets a complete frame with a good checksum and its own command
        // echoed. It carries error 0002 and empty data.
        EXPECT_EQ(p.errorText(), "0002") << int(code);
        EXPECT_EQ(p.dataText(), "");
        EXPECT_EQ(p.replyCommand(), code);
    }
}

TEST_F(SimTest, StatusBytesAlwaysCarryBit7AndFollowTheState) {
    // Each case names a change to apply to a default state, and the six status bytes expected
    // after it.
    struct Case {
        const char* name;
        void (*set)(sim::RegistrarState&);
        StatusBytes expected;
    };
    // Worked from the expectations: the default state, which has a serial number, gives byte 4 =
    // 0x81, and clearing the number gives 0x80. extraStatus bits add to the modelled ones: 0x80
    // with 0x04 gives 0x84, with 0x40 gives 0xC0, and with 0x20 gives 0xA0.
    const Case cases[] = {
        {"idle, serial number programmed", [](sim::RegistrarState&) {}, {0x80, 0x80, 0x80, 0x80, 0x81, 0x80}},
        {"no serial number", [](sim::RegistrarState& s) { s.serialNumber.clear(); },
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {"service mode", [](sim::RegistrarState& s) { s.serviceMode = true; }, {0x81, 0x80, 0x80, 0x80, 0x81, 0x80}},
        {"fiscalised, shift open, receipt in payment",
         [](sim::RegistrarState& s) {
             s.fiscalised = true;
             s.shiftOpen = true;
             s.receiptState = 3;
         },
         {0x80, 0x80, 0x83, 0x80, 0x83, 0x90}},
        {"bits not modelled", [](sim::RegistrarState& s) { s.extraStatus = {0x00, 0x04, 0x00, 0x40, 0x00, 0x20}; },
         {0x80, 0x84, 0x80, 0xC0, 0x81, 0xA0}},
    };
    // SEQ rises with every case, so no request to 0x80 is answered as a repeat of the one before.
    uint8_t seq = 0x21;
    for (const Case& c : cases) {
        // A default-constructed state replaces whatever the previous case left behind, so each
        // expectation depends only on its own change.
        sim::RegistrarState fresh;
        registrar.state() = fresh;
        c.set(registrar.state());
        ReplyParser p = parseReply(request(0x80, "418263;", seq++));
        ASSERT_TRUE(p.complete()) << c.name;
        EXPECT_EQ(p.statusBytes(), c.expected) << c.name;
        for (uint8_t b : p.statusBytes()) EXPECT_TRUE(b & 0x80) << c.name;
    }
    // An error reply carries them too.
    ReplyParser p = parseReply(request(0x7F, "", seq++));
    // Even the error reply to the unknown command 0x7F, sent with empty params, has bit 7 set in
    // every status byte.
    for (uint8_t b : p.statusBytes()) EXPECT_TRUE(b & 0x80);
}

TEST_F(SimTest, RequestArrivingByteByByteAfterNoiseIsAnsweredOnceComplete) {
    // Noise, including a stray preamble with a length that would swallow the real frame.
    std::string stream = std::string("\x00\x7F\x01\xFF\x20", 5) + requestFrame(0x80, "418263;", 0x22);
    // Bytes are fed one at a time, and any output before the last byte fails the test. The
    // receiver has to drop the noise, and the false start inside it, before it locks onto the real
    // frame.
    for (size_t i = 0; i < stream.size(); ++i) {
        registrar.receive(std::string_view(&stream[i], 1));
        std::string out = take(registrar);
        if (i + 1 < stream.size()) {
            ASSERT_EQ(out, "") << "answered early at byte " << i;
        } else {
            ReplyParser p = parseReply(out);
            ASSERT_TRUE(p.complete());
            EXPECT_TRUE(p.checksumGood());
            EXPECT_EQ(p.replySeq(), 0x22 - 0x20);
        }
    }
    // The noise produced neither an execution nor a journal entry.
    EXPECT_EQ(registrar.executions(0x80), 1u);
    ASSERT_EQ(registrar.journal().size(), 1u);
}

TEST_F(SimTest, NoiseBetweenFramesInOneChunkIsSkipped) {
    // Both frames and the junk between them arrive in one receive call. Both replies come back
    // concatenated in a single output.
    std::string stream = "xx" + requestFrame(0x80, "418263;", 0x23) + std::string("\x01\x10\x16zz", 5) +
                         requestFrame(0x28, "418263;", 0x24);
    registrar.receive(stream);
    std::string out = take(registrar);
    ReplyParser p;
    std::vector<uint8_t> commands;
    // The parser is fed byte by byte and reset after each complete frame, so that it can read the
    // next reply in the same buffer.
    for (unsigned char b : out) {
        p.feed(b);
        if (p.complete()) {
            EXPECT_TRUE(p.checksumGood());
            commands.push_back(p.replyCommand());
            p.reset();
        }
    }
    EXPECT_EQ(commands, (std::vector<uint8_t>{0x80, 0x28}));
}

TEST_F(SimTest, JournalKeepsEachRequestByteForByte) {
    // The params contain bytes above 0x7F.
    const std::string params = "418263;\xCF\xF0\xE8\xE2\xE5\xF2;;1;";  // "Привет" in code page 1251
    request(0x98, params, 0x50);
    ASSERT_EQ(registrar.journal().size(), 1u);
    const sim::JournalEntry& e = registrar.journal()[0];
    // The journal keeps the SEQ as sent, 0x50, not reduced by 0x20. It also keeps the error code
    // the reply carried, here 0002.
    EXPECT_EQ(e.seq, 0x50);
    EXPECT_EQ(e.command, 0x98);
    EXPECT_EQ(e.params, params);
    EXPECT_EQ(e.errorCode, "0002");
}

// Five requests go in with a limit of 3. The entries for SEQ 0x21 and 0x22 are dropped and 0x23 to
// 0x25 remain. executions still counts all five, so the limit trims only the journal.
TEST(RegistrarJournal, LimitDropsTheOldestEntries) {
    FakeClock clock;
    sim::Registrar::Options o;
    o.journalLimit = 3;
    sim::Registrar r(clock, o);
    for (uint8_t seq = 0x21; seq < 0x26; ++seq) r.receive(requestFrame(0x80, "418263;", seq));
    ASSERT_EQ(r.journal().size(), 3u);
    EXPECT_EQ(r.journal().front().seq, 0x23);
    EXPECT_EQ(r.journal().back().seq, 0x25);
    EXPECT_EQ(r.executions(0x80), 5u);
}

}  // namespace
}  // namespace kasmon::test
