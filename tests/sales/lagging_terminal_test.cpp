// The card payment on a real serial port (a pseudo-terminal) against a bank terminal that reads its
// line late: every message the program writes reaches the terminal, the acknowledgements included,
// though each is followed by another write or by the close before the terminal has read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/command_codes.h"
#include "sales/bank_terminal.h"
#include "shell/system_links.h"
#include "sim/bank_terminal_sim.h"
#include "tests/support/lagging_peer.h"
#include "tests/support/session_fixture.h"

using namespace kasmon;
using test::LaggingPeer;

namespace {

sim::BankTerminalSim::Options terminalAnsweringAtOnce(sim::TerminalFault fault) {
    sim::BankTerminalSim::Options o;
    o.cardDelayMs = 0;
    o.answerDelayMs = 0;
    o.fault = fault;
    return o;
}

struct CardPaymentOnALaggingTerminal : test::SessionTest {
    SystemClock realClock;
    SystemLinks terminalLinks{realClock};

    void SetUp() override {
        SessionTest::SetUp();
        for (auto [code, params] : std::vector<std::pair<uint8_t, const char*>>{
                 {cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                 {cmd::OpenFiscalReceipt, "418263;1;1;0;"},
                 {cmd::SellItem, "418263;101;1.000;12.50;"}})
            ASSERT_EQ(session.send(code, params)->errorCode, "0000") << params;
        registrar.clearJournal();
    }
};

TEST_F(CardPaymentOnALaggingTerminal, EveryMessageReachesTheTerminal) {
    struct Case {
        sim::TerminalFault fault;
        bool registered;
    };
    const std::string start("\x00\x01\x12", 3);
    const std::string ack("\x00\x01\x06", 3);
    const std::string sale = *terminal::encode(terminal::saleRequest("17", 1250));
    // A decline closes the port right after the closing acknowledgement; a sale talks to the
    // registrar in between. The decline goes first: it leaves the receipt to pay.
    for (const Case c : {Case{sim::TerminalFault::Decline, false}, Case{sim::TerminalFault::None, true}}) {
        sim::BankTerminalSim terminal{realClock, terminalAnsweringAtOnce(c.fault)};
        LaggingPeer peer{{[&](std::string_view b) { terminal.receive(b); },
                          [&](std::string& out) { terminal.takeOutput(out); }}};
        ASSERT_TRUE(peer.ok());
        // The terminal looks at its line again only a while after each message it sends: our
        // acknowledgement of the card data and the sale request, and later the closing
        // acknowledgement and the close, all happen while it is not reading.
        peer.fallBehindWhenSending(300);
        Transport* port = terminalLinks.openBankTerminal(peer.path());
        ASSERT_NE(port, nullptr) << terminalLinks.lastError();
        CardPaymentRequest request;
        request.password = "418263";
        request.amountCents = 1250;
        const CardPaymentOutcome r = payByCard(session, *port, realClock, request, nullptr);
        terminalLinks.closeBankTerminal();
        peer.stop();
        EXPECT_EQ(r.registered, c.registered) << r.outcome.message;
        EXPECT_EQ(terminal.received(), start + ack + sale + ack);
        EXPECT_EQ(peer.fillerLost(), 0u);
        if (c.registered) {
            EXPECT_EQ(r.transactionId, "TX00000001");
            EXPECT_EQ(sent(cmd::BankCardPayment), (std::vector<std::string>{"418263;1;12.50;TX00000001;"}));
        }
    }
}

}  // namespace
