// The exchange against the in-process simulated registrar: resends must never execute twice.
#include <gtest/gtest.h>

#include "link/command_exchange.h"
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

TEST_F(ExchangeWithSim, CorruptReplyIsReportedAsAChecksumError) {
    ASSERT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    registrar.addFault(0x80, {sim::FaultKind::Corrupt}, 1);
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, static_cast<uint32_t>(ChecksumError));
}
