// The exchange against the in-process simulated registrar: resends must never execute twice.
#include <gtest/gtest.h>

#include "link/command_exchange.h"
#include "tests/link/sequence_start_scope.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

struct ExchangeWithSim : test::SimTest {
    CommandExchange ex{clock};
    void SetUp() override { ex.setTransport(&transport); }
};

}  // namespace

TEST_F(ExchangeWithSim, ResendAfterALostReplyDoesNotExecuteAgain) {
    // The first reply of the run is lost: the raw record is empty, so the frame is resent.
    registrar.addFault(0xA1, {sim::FaultKind::Drop}, 1);
    ex.setRetryCount(1);
    const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->errorCode, "0000");
    EXPECT_EQ(registrar.executions(0xA1), 1u);
    ASSERT_EQ(registrar.journal().size(), 2u);
    EXPECT_EQ(registrar.journal()[1].outcome, sim::Outcome::Repeated);
    EXPECT_EQ(registrar.journal()[0].seq, registrar.journal()[1].seq);
}

TEST_F(ExchangeWithSim, ResendsOnTheVirtualPortDoNotExecuteAgain) {
    ex.setRetryCount(3);
    ex.setOnDeviceVirtualPort(true);
    ASSERT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    for (sim::FaultKind kind : {sim::FaultKind::Drop, sim::FaultKind::Cut, sim::FaultKind::Garbage}) {
        registrar.addFault(0xA1, {kind}, 1);
        const uint64_t before = registrar.executions(0xA1);
        const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, 0u) << sim::faultKindName(kind);
        EXPECT_EQ(registrar.executions(0xA1), before + 1) << sim::faultKindName(kind);
    }
}

TEST_F(ExchangeWithSim, NakIsResentAndExecutedOnce) {
    ex.setRetryCount(2);
    registrar.addFault(0xA1, {sim::FaultKind::Nak}, 1);
    const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(registrar.executions(0xA1), 1u);
    EXPECT_EQ(ex.ResendCount(), 1);
}

TEST_F(ExchangeWithSim, BusyRegistrarIsWaitedFor) {
    registrar.addFault(0xA1, {sim::FaultKind::Busy, 20000}, 1);
    const int64_t t0 = clock.elapsedMs();
    const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_GE(clock.elapsedMs() - t0, 20000);
    EXPECT_GE(ex.synCount(), 150);
    EXPECT_EQ(transport.framesWritten(), 1u);
}

TEST_F(ExchangeWithSim, DamagedReplyIsAskedForAgainAndExecutedOnce) {
    ex.setRetryCount(2);
    ASSERT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    registrar.addFault(0xA1, {sim::FaultKind::Corrupt}, 1);
    const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->errorCode, "0000");
    EXPECT_EQ(registrar.executions(0xA1), 1u);
    EXPECT_EQ(registrar.journal().back().outcome, sim::Outcome::Repeated);
}

TEST_F(ExchangeWithSim, ReplyDamagedEveryTimeFailsWithAChecksumError) {
    ex.setRetryCount(2);
    registrar.addFault(0x80, {sim::FaultKind::Corrupt}, 0);
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, static_cast<uint32_t>(ChecksumError));
    EXPECT_EQ(transport.framesWritten(), 3u);
    EXPECT_EQ(registrar.executions(0x80), 1u);
}

TEST_F(ExchangeWithSim, LostReplyOnAnOrdinaryPortIsAskedForAgainAndExecutedOnce) {
    ex.setRetryCount(1);
    ASSERT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    registrar.addFault(0xA1, {sim::FaultKind::Drop}, 1);
    const CommandReply* r = ex.SendCommand(0xA1, "418263;1;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(registrar.executions(0xA1), 1u);
    const auto& j = registrar.journal();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[j.size() - 2].outcome, sim::Outcome::Executed);
    EXPECT_EQ(j.back().outcome, sim::Outcome::Repeated);
    EXPECT_EQ(j[j.size() - 2].seq, j.back().seq);
}

TEST_F(ExchangeWithSim, LateCopyOfAnEarlierReplyIsNotTakenForTheAnswer) {
    // The registrar sends its reply to 0x80 twice, and the line keeps the copy past the next write.
    transport.setPurgeOnWrite(false);
    registrar.addFault(0x80, {sim::FaultKind::Duplicate}, 1);
    ex.setRetryCount(0);
    ASSERT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    const CommandReply* r = ex.SendCommand(0x21, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(static_cast<uint8_t>(r->requestFrame[3]), 0x21);
    EXPECT_NE(r->field(0), "Voltra RG-T371") << "the copy of the model's reply is no answer to 0x21";
    EXPECT_EQ(registrar.executions(0x21), 1u);
}

TEST(ExchangeRuns, FirstCommandOfEveryRunIsExecuted) {
    // One registrar, twenty runs of the program, each sending the same first command: the run's
    // first frame must not repeat the previous run's last SEQ.
    test::SequenceStartScope program{&CommandExchange::randomSequenceStart};
    test::SimFixture sim;
    for (int run = 0; run < 20; ++run) {
        CommandExchange ex{sim.clock};
        ex.setTransport(&sim.transport);
        ex.setRetryCount(0);
        ASSERT_EQ(ex.SendCommand(0xA1, "418263;1;")->statusWord, 0u);
    }
    // A SEQ equal to the previous run's by chance (about one run in a hundred) is answered from the
    // stored reply; every run repeated would mean the runs start alike.
    EXPECT_GE(sim.registrar.executions(0xA1), 15u);
}
