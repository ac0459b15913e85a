// The registrar's request journal as lines of text (kasmon-sim --journal), read back by the soak.
#include "sim/journal_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

// Every field comes back byte for byte, whatever bytes the parameters and the reply hold (a tab
// and a line end among them), and the line itself holds neither.
TEST(JournalFile, EveryEntryReadsBackWhole) {
    sim::JournalEntry e;
    e.seq = 0x7E;
    e.command = 0xFF;
    e.params = std::string("418263;\t\n\r\x00\xFF;", 13);
    e.outcome = sim::Outcome::ChecksumRejected;
    e.errorCode = "0A0B";
    e.reply = FrameCodec::buildReply(0x7E, 0xFF, "0A0B", "1;", StatusBytes{0x80, 0x81, 0x82, 0x83, 0x84, 0x85});
    e.atMs = 123456789012;
    for (sim::Outcome o : {sim::Outcome::Executed, sim::Outcome::Repeated, sim::Outcome::ChecksumRejected,
                           sim::Outcome::Refused, sim::Outcome::Ignored, sim::Outcome::Faulted}) {
        e.outcome = o;
        const std::string line = sim::journalLine(e);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const auto back = sim::parseJournalLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->seq, e.seq);
        EXPECT_EQ(back->command, e.command);
        EXPECT_EQ(back->params, e.params);
        EXPECT_EQ(back->outcome, o);
        EXPECT_EQ(back->errorCode, e.errorCode);
        EXPECT_EQ(back->reply, e.reply);
        EXPECT_EQ(back->atMs, e.atMs);
    }
    // An entry with nothing built reads back empty.
    const auto empty = sim::parseJournalLine(sim::journalLine(sim::JournalEntry{}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->params.empty());
    EXPECT_TRUE(empty->reply.empty());
}

// A line cut short by a stop, or anything else, is not taken for an entry.
TEST(JournalFile, OtherLinesAreRefused) {
    sim::JournalEntry e;
    e.seq = 0x21;
    e.command = 0x64;
    e.params = "418263;1;";
    const std::string good = sim::journalLine(e);
    ASSERT_TRUE(sim::parseJournalLine(good));
    for (const std::string& bad : {std::string(), good.substr(0, good.size() - 1), good + "\t", good + "0",
                                   std::string("x") + good, std::string("0\t21\t64\texecuted\t\t3\t"),
                                   std::string("0\t2\t64\texecuted\t\t\t"), std::string("0\t21\t64\tran\t\t\t"),
                                   std::string("0\t21\t64\texecuted\t\t3g\t"), std::string("0\t21\t6464\texecuted\t\t\t")}) {
        EXPECT_FALSE(sim::parseJournalLine(bad)) << bad;
    }
}

// What reached the registrar, journalled with the reply it built: a request carried out, the same
// request again answered from the stored reply, and a damaged request refused with NAK.
TEST(JournalFile, TheJournalKeepsTheReplyAsBuilt) {
    SimFixture f;
    f.registrar.addFault(0x80, sim::Fault(sim::FaultKind::Corrupt));
    const std::string frame = requestFrame(0x80, "418263;", 0x30);
    f.registrar.receive(frame);
    f.registrar.receive(frame);
    std::string damaged = frame;
    damaged[damaged.size() - 2] ^= 1;
    f.registrar.receive(damaged);
    ASSERT_EQ(f.registrar.journal().size(), 3u);
    const sim::JournalEntry& first = f.registrar.journal()[0];
    const sim::JournalEntry& again = f.registrar.journal()[1];
    EXPECT_EQ(first.outcome, sim::Outcome::Executed);
    EXPECT_EQ(again.outcome, sim::Outcome::Repeated);
    EXPECT_EQ(first.reply, again.reply);
    EXPECT_TRUE(parseReply(first.reply).checksumGood()) << "the journal holds the reply before the fault damaged it";
    std::string out;
    f.registrar.takeOutput(out);
    EXPECT_EQ(out.substr(0, first.reply.size()).size(), first.reply.size());
    EXPECT_NE(out.substr(0, first.reply.size()), first.reply);
    EXPECT_EQ(f.registrar.journal()[2].outcome, sim::Outcome::ChecksumRejected);
    EXPECT_TRUE(f.registrar.journal()[2].reply.empty());
}

}  // namespace
}  // namespace kasmon::test
