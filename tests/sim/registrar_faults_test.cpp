// Faults of the simulated registrar on demand.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "sim/registrar.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

using sim::Fault;
using sim::FaultKind;
using sim::Outcome;

// Fixture shared by the fault tests: one registrar on a fake clock that starts at the fixture's
// start time, so every delay in these tests happens only when the test calls clock.advance.
class Faults : public ::testing::Test {
protected:
    FakeClock clock{simFixtureStart()};
    sim::Registrar registrar{clock};

    // Builds a framed request from code, params and SEQ, feeds it in, then drains only the output
    // that is ready now. Delayed output, such as later SYNs or a reply held back by a busy time,
    // comes only through later takeOutput calls after the clock is advanced.
    std::string send(uint8_t code, uint8_t seq, std::string_view params = "418263;") {
        registrar.receive(requestFrame(code, params, seq));
        std::string out;
        registrar.takeOutput(out);
        return out;
    }
    // The reply an undisturbed registrar in the same state gives.
    std::string expected(uint8_t code, uint8_t seq, std::string_view params = "418263;") {
        // A fresh registrar with no faults added, on the same clock, serves as the reference. Each
        // call makes a new one, so the same SEQ sent here twice never counts as a resend.
        sim::Registrar clean(clock);
        clean.receive(requestFrame(code, params, seq));
        std::string out;
        clean.takeOutput(out);
        return out;
    }
};

TEST_F(Faults, DropExecutesAndLosesTheReplyWhichTheResendThenGets) {
    // The command runs, but its reply is thrown away. The second send reuses SEQ 0x21, so it is a
    // resend: it gets the stored reply, the execution count stays at 1, and the second journal
    // entry records it as Repeated.
    registrar.addFault(0x80, Fault{FaultKind::Drop});
    EXPECT_EQ(send(0x80, 0x21), "");
    EXPECT_EQ(registrar.executions(0x80), 1u);
    EXPECT_EQ(send(0x80, 0x21), expected(0x80, 0x21));
    EXPECT_EQ(registrar.executions(0x80), 1u);
    EXPECT_EQ(registrar.journal()[1].outcome, Outcome::Repeated);
}

TEST_F(Faults, CorruptKeepsTheFrameShapeButFailsTheChecksum) {
    registrar.addFault(0x80, Fault{FaultKind::Corrupt});
    std::string good = expected(0x80, 0x21);
    std::string bad = send(0x80, 0x21);
    // A corrupted reply keeps its length and differs in exactly one byte. The parser still finds a
    // whole frame, but the checksum fails.
    ASSERT_EQ(bad.size(), good.size());
    int differing = 0;
    for (size_t i = 0; i < good.size(); ++i) differing += good[i] != bad[i];
    EXPECT_EQ(differing, 1);
    ReplyParser p = parseReply(bad);
    EXPECT_TRUE(p.complete());
    EXPECT_FALSE(p.checksumGood());
    EXPECT_EQ(registrar.executions(0x80), 1u);
    // The resend with the same SEQ gets a good checksum, so a fault added without a count fires
    // once.
    EXPECT_TRUE(parseReply(send(0x80, 0x21)).checksumGood());  // the fault fired once
}

TEST_F(Faults, NakIsAnsweredInsteadOfExecuting) {
    registrar.addFault(0x80, Fault{FaultKind::Nak});
    // A NAK is the single byte 0x15, sent in place of running the command. Nothing executes, so
    // the resend with the same SEQ below is served as a new request and runs once.
    EXPECT_EQ(send(0x80, 0x21), "\x15");
    EXPECT_EQ(registrar.executions(0x80), 0u);
    EXPECT_EQ(registrar.journal()[0].outcome, Outcome::Refused);
    EXPECT_EQ(send(0x80, 0x21), expected(0x80, 0x21));
    EXPECT_EQ(registrar.executions(0x80), 1u);
}

TEST_F(Faults, BusySendsSynUntilItsTimeIsOverThenTheReply) {
    // The command runs at once, but its reply is held for 250 ms. Meanwhile a SYN goes out at once
    // and then every 100 ms: at t=0, 100 and 200. The reply follows at t=250.
    registrar.addFault(0x80, Fault{FaultKind::Busy, 250});
    std::string good = expected(0x80, 0x21);
    EXPECT_EQ(send(0x80, 0x21), "\x16");  // busy at once
    EXPECT_TRUE(registrar.busy());
    EXPECT_EQ(registrar.executions(0x80), 1u);
    std::string out;
    // The next SYN is due 100 ms after the first. takeOutput appends to out rather than replacing
    // it, which is why out builds up across the calls below.
    EXPECT_EQ(registrar.msUntilOutput(), 100);
    registrar.takeOutput(out);
    EXPECT_EQ(out, "");  // no second SYN before its interval
    clock.advance(100);
    registrar.takeOutput(out);
    clock.advance(100);
    registrar.takeOutput(out);
    EXPECT_EQ(out, "\x16\x16");
    // After the SYN at 200 ms, 250 − 200 = 50 ms remain until the reply. Once the reply is sent,
    // -1 means nothing more is scheduled.
    EXPECT_EQ(registrar.msUntilOutput(), 50);
    clock.advance(50);
    registrar.takeOutput(out);
    EXPECT_EQ(out, "\x16\x16" + good);
    EXPECT_FALSE(registrar.busy());
    EXPECT_EQ(registrar.msUntilOutput(), -1);
}

TEST_F(Faults, RequestArrivingWhileBusyIsAnsweredAfterTheBusyTime) {
    registrar.addFault(0x80, Fault{FaultKind::Busy, 300});
    send(0x80, 0x21);
    // A second request sent during the busy time stays unread in the input and does not run. After
    // the 300 ms, one takeOutput yields both replies, in the order the requests arrived.
    EXPECT_EQ(send(0x28, 0x22), "");  // waits in the input
    EXPECT_EQ(registrar.executions(0x28), 0u);
    clock.advance(300);
    std::string out;
    registrar.takeOutput(out);
    EXPECT_EQ(out, expected(0x80, 0x21) + expected(0x28, 0x22));
    EXPECT_EQ(registrar.executions(0x28), 1u);
}

TEST_F(Faults, CutSendsOnlyTheStartOfTheReply) {
    registrar.addFault(0x80, Fault{FaultKind::Cut});
    std::string good = expected(0x80, 0x21);
    std::string cut = send(0x80, 0x21);
    // The cut reply is longer than 4 bytes and shorter than the full one. It is an exact prefix of
    // the full reply and holds no 0x03 byte, so the parser reports it incomplete.
    EXPECT_LT(cut.size(), good.size());
    EXPECT_GT(cut.size(), 4u);
    EXPECT_EQ(good.compare(0, cut.size(), cut), 0);
    EXPECT_EQ(cut.find('\x03'), std::string::npos);
    EXPECT_FALSE(parseReply(cut).complete());
    EXPECT_EQ(registrar.executions(0x80), 1u);
}

TEST_F(Faults, GarbageGoesBeforeAnIntactReply) {
    registrar.addFault(0x80, Fault{FaultKind::Garbage});
    std::string out = send(0x80, 0x21);
    // The kGarbage bytes go out ahead of an unchanged reply. The loop below checks that none of
    // them equals any of the six control byte values, and the parser still finds a complete frame
    // with a good checksum behind them.
    EXPECT_EQ(out, std::string(sim::Registrar::kGarbage) + expected(0x80, 0x21));
    for (char c : sim::Registrar::kGarbage) {
        for (uint8_t control : {0x01, 0x03, 0x04, 0x05, 0x15, 0x16}) EXPECT_NE(static_cast<uint8_t>(c), control);
    }
    ReplyParser p = parseReply(out);
    EXPECT_TRUE(p.complete());
    EXPECT_TRUE(p.checksumGood());
}

TEST_F(Faults, DuplicateSendsTheReplyTwice) {
    registrar.addFault(0x80, Fault{FaultKind::Duplicate});
    std::string good = expected(0x80, 0x21);
    // The same reply goes out twice, back to back, from a single execution.
    EXPECT_EQ(send(0x80, 0x21), good + good);
    EXPECT_EQ(registrar.executions(0x80), 1u);
}

TEST_F(Faults, SilenceLastsUntilFaultsAreCleared) {
    registrar.addFault(0x80, Fault{FaultKind::Silent});
    // Silence, once it fires, lasts beyond that one request: the next request, with a new SEQ,
    // also goes unanswered.
    EXPECT_EQ(send(0x80, 0x21), "");
    EXPECT_TRUE(registrar.silent());
    EXPECT_EQ(send(0x28, 0x22), "");
    std::string bad = requestFrame(0x28, "418263;", 0x23);
    // Flipping the low bit of the next-to-last byte damages the frame. Even this gets no answer
    // while the registrar is silent.
    bad[bad.size() - 2] ^= 1;
    registrar.receive(bad);  // not even a NAK
    std::string out;
    registrar.takeOutput(out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(registrar.totalExecutions(), 0u);
    // Every request received while silent is journalled as Ignored, and none of them runs.
    for (const auto& e : registrar.journal()) EXPECT_EQ(e.outcome, Outcome::Ignored);

    // Clearing the faults ends the silence, and a request with a new SEQ is served normally.
    registrar.clearFaults();
    EXPECT_FALSE(registrar.silent());
    EXPECT_EQ(send(0x28, 0x24), expected(0x28, 0x24));
}

TEST_F(Faults, CountsOrderAndScope) {
    // Two drops, then a NAK, for command 0x80 only; always a duplicate for 0x28.
    registrar.addFault(0x80, Fault{FaultKind::Drop}, 2);
    // Faults for one code queue up in the order they are added. The third argument is a count: 2
    // fires twice, no count fires once, and 0 fires on every match.
    registrar.addFault(0x80, Fault{FaultKind::Nak});
    registrar.addFault(0x28, Fault{FaultKind::Duplicate}, 0);
    // SEQs 0x21 and 0x22 differ, so each is a new request that runs and then loses its reply. 0x23
    // gets the NAK, and 0x24 finds the queue for 0x80 empty.
    EXPECT_EQ(send(0x80, 0x21), "");
    EXPECT_EQ(send(0x80, 0x22), "");
    EXPECT_EQ(send(0x80, 0x23), "\x15");
    EXPECT_EQ(send(0x80, 0x24), expected(0x80, 0x24));
    // Code 0x21 has no fault queued, so it is unaffected.
    EXPECT_EQ(send(0x21, 0x25), expected(0x21, 0x25));
    for (uint8_t seq = 0x26; seq < 0x2A; ++seq) EXPECT_EQ(send(0x28, seq), expected(0x28, seq) + expected(0x28, seq));
    // Both faults for 0x80 are used up, leaving only the duplicate fault for 0x28, which has count
    // 0.
    EXPECT_EQ(registrar.pendingFaults(), 1u);  // the one that always fires
}

TEST_F(Faults, AnyCommandFaultMatchesEveryCode) {
    // kAnyCommand with count 2 hits the next two requests, whatever their codes, here 0x21 and
    // 0x99. The third request, for 0x80, passes untouched.
    registrar.addFault(sim::kAnyCommand, Fault{FaultKind::Drop}, 2);
    EXPECT_EQ(send(0x21, 0x21), "");
    EXPECT_EQ(send(0x99, 0x22), "");
    EXPECT_EQ(send(0x80, 0x23), expected(0x80, 0x23));
}

TEST_F(Faults, FaultOnTheRepeatedReplyHitsTheResendToo) {
    // With count 2, the second hit lands on the resend. The first send runs and its reply is
    // corrupted; the resend with SEQ 0x21 gets the stored reply, corrupted again. The third resend
    // gets it clean, and the command ran only once.
    registrar.addFault(0x80, Fault{FaultKind::Corrupt}, 2);
    EXPECT_FALSE(parseReply(send(0x80, 0x21)).checksumGood());
    EXPECT_FALSE(parseReply(send(0x80, 0x21)).checksumGood());
    EXPECT_TRUE(parseReply(send(0x80, 0x21)).checksumGood());
    EXPECT_EQ(registrar.executions(0x80), 1u);
}

TEST_F(Faults, ErrorFaultAnswersItsCodeWithoutExecutingAndFiresAlwaysByDefault) {
    // The scripted form "80:error=0405" gives a command code and an Error fault. Added without a
    // count, it stays in force: after three hits, pendingFaults is still 1.
    auto parsed = sim::parseScriptedFault("80:error=0405");
    ASSERT_TRUE(parsed);
    registrar.addFault(*parsed);
    const kasmon::StatusBytes status = registrar.statusBytes();
    for (uint8_t seq = 0x21; seq < 0x24; ++seq) {
        // Each error reply is a complete frame that echoes the command, carries the error text, an
        // empty data part and the current status bytes. Its SEQ is the request's minus 0x20, so
        // 0x21 gives 1.
        ReplyParser p = parseReply(send(0x80, seq));
        ASSERT_TRUE(p.complete()) << int(seq);
        EXPECT_TRUE(p.checksumGood());
        EXPECT_EQ(p.replySeq(), seq - 0x20);
        EXPECT_EQ(p.replyCommand(), 0x80);
        EXPECT_EQ(p.errorText(), "0405");
        EXPECT_EQ(p.dataText(), "");
        EXPECT_EQ(p.statusBytes(), status);
    }
    EXPECT_EQ(registrar.executions(0x80), 0u);
    EXPECT_EQ(registrar.journal().back().outcome, Outcome::Faulted);
    EXPECT_EQ(registrar.journal().back().errorCode, "0405");
    EXPECT_EQ(send(0x28, 0x24), expected(0x28, 0x24));  // other commands are served
    EXPECT_EQ(registrar.pendingFaults(), 1u);
    registrar.clearFaults();
    // With the faults cleared, the same command succeeds, with error text 0000.
    EXPECT_EQ(parseReply(send(0x80, 0x25)).errorText(), "0000");
}

TEST_F(Faults, ErrorFaultWithACountAndItsResend) {
    // An Error fault with count 1 refuses the first request with 0C01.
    registrar.addFault(0x28, Fault{FaultKind::Error, 0, "0C01"}, 1);
    const std::string refused = send(0x28, 0x21);
    EXPECT_EQ(parseReply(refused).errorText(), "0C01");
    // The resend with SEQ 0x21 repeats the stored refusal even though the fault is used up, and
    // still nothing executes. A new SEQ is needed for the command to run.
    EXPECT_EQ(send(0x28, 0x21), refused);  // a resend with the same SEQ gets the same answer
    EXPECT_EQ(registrar.executions(0x28), 0u);
    EXPECT_EQ(registrar.journal().back().outcome, Outcome::Repeated);
    EXPECT_EQ(send(0x28, 0x22), expected(0x28, 0x22));
    EXPECT_EQ(registrar.executions(0x28), 1u);
}

TEST_F(Faults, BusyTimeBeyondItsBoundIsHeldToIt) {
    // A busy time of INT64_MAX is held to kMaxBusyMs. busyRemainingMs shows this bound right after
    // the fault fires, and advancing by exactly the bound ends the busy time.
    registrar.addFault(0x80, Fault{FaultKind::Busy, INT64_MAX});
    EXPECT_EQ(send(0x80, 0x21), "\x16");
    EXPECT_TRUE(registrar.busy());
    EXPECT_EQ(registrar.busyRemainingMs(), sim::kMaxBusyMs);
    clock.advance(sim::kMaxBusyMs);
    std::string out;
    registrar.takeOutput(out);
    EXPECT_FALSE(registrar.busy());
    // The output starts with the SYNs; only its tail is compared with the reply.
    EXPECT_EQ(out.substr(out.size() - expected(0x80, 0x21).size()), expected(0x80, 0x21));
}

// A client that floods a busy registrar cannot make it hold more than its input buffer; the newest
// request survives and is answered when the busy time is over.
TEST_F(Faults, InputFloodWhileBusyIsBounded) {
    registrar.addFault(0x80, Fault{FaultKind::Busy, 1000});
    send(0x80, 0x21);
    // Sixty-four 64 KiB blocks of 0x7F bytes arrive during a one-second busy time. After each
    // block, the pending input must stay within kInputLimit.
    std::string noise(64 * 1024, '\x7F');
    for (int i = 0; i < 64; ++i) {
        registrar.receive(noise);
        EXPECT_LE(registrar.pendingInput(), sim::Registrar::kInputLimit);
    }
    // This request arrives after the flood, and it must still run once the busy time ends, leaving
    // no input pending.
    registrar.receive(requestFrame(0x28, "418263;", 0x22));
    clock.advance(1000);
    std::string out;
    registrar.takeOutput(out);
    EXPECT_EQ(registrar.executions(0x28), 1u);
    EXPECT_EQ(registrar.pendingInput(), 0u);
}

TEST(RegistrarJournal, IsBoundedByDefault) {
    FakeClock clock;
    sim::Registrar r(clock);
    const size_t limit = sim::Registrar::kDefaultJournalLimit;
    // The SEQ cycles through 0x20 + i % 95, from 0x20 to 0x7E, so each request differs from the
    // one before and every one runs. The journal keeps only the newest kDefaultJournalLimit
    // entries, while totalExecutions counts all limit + 5 runs.
    for (size_t i = 0; i < limit + 5; ++i) r.receive(requestFrame(0x21, "", static_cast<uint8_t>(0x20 + i % 95)));
    EXPECT_EQ(r.journal().size(), limit);
    EXPECT_EQ(r.totalExecutions(), limit + 5);
}

// Runs one registrar with seeded random faults. After each request it drains the output, advances
// 5 s and drains again into the same string, so SYNs and delayed replies end up in that request's
// output.
std::vector<std::string> randomRun(uint64_t seed, double rate, int requests, FakeClock& clock) {
    sim::Registrar r(clock);
    r.setRandomFaults(seed, rate);
    std::vector<std::string> outputs;
    for (int i = 0; i < requests; ++i) {
        r.receive(requestFrame(0x80, "418263;", static_cast<uint8_t>(0x20 + i % 95)));
        std::string out;
        r.takeOutput(out);
        clock.advance(5000);  // past any busy time
        r.takeOutput(out);
        outputs.push_back(out);
    }
    return outputs;
}

TEST(RandomFaults, SameSeedGivesTheSameFaultsAndTheRateIsKept) {
    FakeClock clock;
    auto a = randomRun(7, 0.3, 600, clock);
    auto b = randomRun(7, 0.3, 600, clock);
    // The same seed and rate give identical outputs, and another seed gives different ones.
    EXPECT_EQ(a, b);
    auto c = randomRun(8, 0.3, 600, clock);
    EXPECT_NE(a, c);

    auto clean = randomRun(7, 0.0, 600, clock);
    int disturbed = 0;
    for (size_t i = 0; i < a.size(); ++i) disturbed += a[i] != clean[i];
    // With rate 0.3, between 120 and 240 of the 600 outputs must differ from a fault-free run.
    EXPECT_GT(disturbed, 600 * 0.2);
    EXPECT_LT(disturbed, 600 * 0.4);

    auto all = randomRun(3, 1.0, 200, clock);
    // With rate 1.0, every one of 200 outputs must differ from the fault-free one.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_NE(all[i], clean[i]) << i;
}

TEST(RandomFaults, NeverSilenceTheRegistrar) {
    FakeClock clock;
    sim::Registrar r(clock);
    // Even with every request faulted, 500 requests later the registrar must not be silent, and
    // the command must have run at least once.
    r.setRandomFaults(11, 1.0);
    for (int i = 0; i < 500; ++i) {
        r.receive(requestFrame(0x80, "418263;", static_cast<uint8_t>(0x20 + i % 95)));
        clock.advance(5000);
        std::string out;
        r.takeOutput(out);
        r.takeOutput(out);
    }
    EXPECT_FALSE(r.silent());
    EXPECT_GT(r.executions(0x80), 0u);
}

// Varied faults draw their forms anew: a damaged byte anywhere from LEN to the checksum, a reply
// cut at any length, noise of any length before it, SYN for a while, and spells of silence in
// which the registrar hears nothing and which end by themselves. The journal keeps the reply as it
// was built, whatever reached the line.
TEST(RandomFaults, VariedFaultsDrawWhereAndHowLongAnew) {
    FakeClock clock;
    sim::Registrar r(clock);
    // The third argument, true, turns on varied faults, whose position, length or duration is
    // drawn anew each time.
    r.setRandomFaults(5, 1.0, true);
    std::set<size_t> corruptAt, cutAt, noiseLengths;
    int dropped = 0, naks = 0, busy = 0, doubled = 0, deafChecked = 0;
    for (int i = 0; i < 800; ++i) {
        // The journal is cleared each round, so its single entry belongs to this round's request.
        r.clearJournal();
        r.receive(requestFrame(0x80, "418263;", static_cast<uint8_t>(0x20 + i % 95)));
        std::string out;
        r.takeOutput(out);
        ASSERT_EQ(r.journal().size(), 1u);
        const sim::JournalEntry e = r.journal().back();
        if (e.outcome != sim::Outcome::Ignored) {
            // Waiting out the longest varied busy time and draining again collects any held reply.
            clock.advance(sim::kMaxVariedBusyMs);
            r.takeOutput(out);
        } else {
            // Silence for a while: the next request, at once, is not heard either; after the
            // longest spell the next round is heard again.
            EXPECT_TRUE(out.empty());
            r.clearJournal();
            // The offset of 50 gives this second request a SEQ different from the first, so it
            // cannot count as a resend.
            r.receive(requestFrame(0x80, "418263;", static_cast<uint8_t>(0x20 + (i + 50) % 95)));
            std::string none;
            r.takeOutput(none);
            EXPECT_TRUE(none.empty());
            ASSERT_EQ(r.journal().size(), 1u);
            EXPECT_EQ(r.journal().back().outcome, sim::Outcome::Ignored);
            ++deafChecked;
            // Waiting out the longest silence spell makes sure the next round is heard.
            clock.advance(sim::kMaxVariedSilenceMs);
            continue;
        }
        if (e.outcome == sim::Outcome::Refused) {
            EXPECT_EQ(out, "\x15");
            ++naks;
            continue;
        }
        ASSERT_EQ(e.outcome, sim::Outcome::Executed);
        const std::string& reply = e.reply;
        // The journalled reply, as built, is at least 22 bytes long, carries the request's SEQ at
        // byte 2, and holds 0000 in bytes 4 to 7.
        ASSERT_GE(reply.size(), 22u);
        EXPECT_EQ(static_cast<uint8_t>(reply[2]), e.seq);
        EXPECT_EQ(reply.substr(4, 4), "0000");
        // The output is sorted by its shape against the built reply. Empty means a drop. The same
        // length with one byte changed, between byte 1 and the next-to-last byte, means
        // corruption. A shorter prefix means a cut. Exactly two copies mean a duplicate. Otherwise
        // the reply must close the output: a single SYN before it counts as busy, and any other
        // prefix counts as noise.
        if (out.empty()) {
            ++dropped;
        } else if (out.size() == reply.size()) {
            size_t diff = 0, at = 0;
            for (size_t k = 0; k < out.size(); ++k)
                if (out[k] != reply[k]) ++diff, at = k;
            ASSERT_EQ(diff, 1u);
            EXPECT_GE(at, 1u);
            EXPECT_LE(at, reply.size() - 2);
            corruptAt.insert(at);
        } else if (out.size() < reply.size()) {
            EXPECT_EQ(out, reply.substr(0, out.size()));
            cutAt.insert(out.size());
        } else if (out == reply + reply) {
            ++doubled;
        } else {
            ASSERT_EQ(out.substr(out.size() - reply.size()), reply);
            const std::string before = out.substr(0, out.size() - reply.size());
            if (before == "\x16") ++busy;
            else noiseLengths.insert(before.size());
        }
    }
    EXPECT_GT(dropped, 0);
    EXPECT_GT(naks, 0);
    EXPECT_GT(busy, 0);
    EXPECT_GT(doubled, 0);
    EXPECT_GT(deafChecked, 0);
    // Requiring at least 10 corruption positions, 10 cut lengths and 8 noise lengths shows that
    // each form is drawn anew rather than fixed.
    EXPECT_GE(corruptAt.size(), 10u);
    EXPECT_GE(cutAt.size(), 10u);
    EXPECT_GE(noiseLengths.size(), 8u);
    EXPECT_FALSE(r.silent());
}

}  // namespace
}  // namespace kasmon::test
