// The bank terminal: its message codec, and the card payment against the simulated terminal and
// the simulated registrar, with the terminal's faults and the limits of every wait on a FakeClock;
// and the payment on a real port (a pseudo-terminal) to a terminal that reads its line late.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "sales/bank_terminal.h"
#include "shell/registrar_session.h"
#include "shell/system_links.h"
#include "sim/bank_terminal_sim.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/lagging_peer.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

// The sale request for tag 00 "17" and 1250 hundredths is 38 bytes long. encode() puts the length
// in front as two bytes, high byte first, so 38 (0x0026) becomes "\x00\x26".
TEST(TerminalCodec, SaleRequestOfTheDocumentedExample) {
    const std::string payload = terminal::saleRequest("17", 1250);
    EXPECT_EQ(payload, "\x02" "00=17\x1C" "03=S\x1C" "05=1250\x1C" "52=980\x1C" "53=UAH\x1C" "61=1");
    EXPECT_EQ(payload.size(), 38u);
    const auto message = terminal::encode(payload);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->substr(0, 2), std::string("\x00\x26", 2));
}

// 300 is 0x012C, so the high byte 0x01 comes first and 0x2C second. Payloads of 1000 bytes are
// encoded, but payloads of 1001 bytes and the empty payload give no message.
TEST(TerminalCodec, LengthsAreSixteenBitsAndLimited) {
    const auto m = terminal::encode(std::string(300, 'x'));
    ASSERT_TRUE(m);
    EXPECT_EQ(static_cast<uint8_t>((*m)[0]), 0x01);
    EXPECT_EQ(static_cast<uint8_t>((*m)[1]), 0x2C);
    EXPECT_TRUE(terminal::encode(std::string(1000, 'x')));
    EXPECT_FALSE(terminal::encode(std::string(1001, 'x')));
    EXPECT_FALSE(terminal::encode(""));
}

// tagValue matches a tag only as a whole name before '=', so "10" is not found inside "100=". A
// 0x02 byte in front of the first tag does not hide it. cleaned() drops semicolons, CR, LF, 0x01
// and 0x7F. maskedCardLine() shows two masked groups, then the eight digits in fours.
TEST(TerminalCodec, TagValuesAndCleaning) {
    const std::string p = "00=17\x1C" "01=12345678\x1C" "58=TX1\x1C" "100=no";
    EXPECT_EQ(terminal::tagValue(p, "00"), "17");
    EXPECT_EQ(terminal::tagValue(p, "58"), "TX1");
    EXPECT_FALSE(terminal::tagValue(p, "02"));
    EXPECT_FALSE(terminal::tagValue(p, "10"));  // "100=" is another tag
    EXPECT_EQ(terminal::tagValue("\x02" "00=5", "00"), "5");
    EXPECT_EQ(terminal::cleaned("a;b\x01\r\nc\x7F"), "abc");
    EXPECT_EQ(terminal::maskedCardLine("12345678"), "**** **** 1234 5678");
}

// The defaulted == lets whole vectors of requests be compared, and operator<< lets gtest print a
// mismatch as code and parameter text.
struct Request {
    int code;
    std::string params;
    bool operator==(const Request&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Request& r) { return o << r.code << " " << r.params; }

// Each test starts with a fiscal receipt holding 12.50 to pay. The terminal simulator and its
// transport use the fixture's FakeClock, so every wait in payByCard passes in simulated time.
struct CardPayment : test::SessionTest {
    sim::BankTerminalSim terminal{clock, {}};
    sim::TerminalTransport port{terminal, clock};

    void SetUp() override {
        SessionTest::SetUp();
        // A receipt with 12.50 to pay.
        for (auto [code, params] : std::vector<std::pair<uint8_t, const char*>>{
                 {cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                 {cmd::OpenFiscalReceipt, "418263;1;1;0;"},
                 {cmd::SellItem, "418263;101;1.000;12.50;"}})
            ASSERT_EQ(session.send(code, params)->errorCode, "0000") << params;
        // The journal is cleared so that requests() holds only what the card payment sends, not
        // the three setup commands.
        registrar.clearJournal();
    }
    // The defaults print the card lines, pay 12.50 and never cancel. The password is the one the
    // receipt in SetUp was opened with.
    CardPaymentOutcome pay(bool noCardLines = false, long long cents = 1250, Progress* progress = nullptr) {
        CardPaymentRequest r;
        r.password = "418263";
        r.paymentType = 1;
        r.amountCents = cents;
        r.noCardLines = noCardLines;
        return payByCard(session, port, clock, r, progress);
    }
    std::vector<Request> requests() const {
        std::vector<Request> r;
        for (const auto& e : registrar.journal()) r.push_back({e.command, e.params});
        return r;
    }
    // This is fake-clock time since test::simFixtureStart(), so it includes whatever SetUp's
    // exchanges took.
    int64_t elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - test::simFixtureStart()).count();
    }
};

// The card type, masked number and holder go out as PrintText before command 120, and the
// signature lines follow it. A fresh simulator's first transaction is TX00000001, and the
// terminal's first bytes are the three-byte message "\x00\x01\x12".
TEST_F(CardPayment, PaysPrintsTheCardAndSignatureLinesAndRegistersTheTransaction) {
    const CardPaymentOutcome r = pay();
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_TRUE(r.registered);
    EXPECT_EQ(r.transactionId, "TX00000001");
    ASSERT_EQ(terminal.journal().size(), 1u);
    EXPECT_EQ(terminal.journal()[0].problem, "");
    EXPECT_EQ(terminal.journal()[0].amountCents, 1250);
    EXPECT_EQ(terminal.received().substr(0, 3), std::string("\x00\x01\x12", 3));
    EXPECT_EQ(requests(), (std::vector<Request>{
                              {cmd::PrintText, "418263;VISA CARD;"},
                              {cmd::PrintText, "418263;**** **** 1234 5678;"},
                              {cmd::PrintText, "418263;IVAN PETRENKO;"},
                              {cmd::BankCardPayment, "418263;1;12.50;TX00000001;"},
                              {cmd::PrintText, "418263;\xCF\xB2\xC4\xCF\xC8\xD1;"},
                              {cmd::PrintText, "418263;\xCA\xC0\xD1\xC8\xD0\xC0 . . . . . . . . ;"},
                              {cmd::PrintText, "418263;\xCF\xB2\xC4\xCF\xC8\xD1;"},
                              {cmd::PrintText, "418263;\xCA\xCB\xB2\xAA\xCD\xD2\xC0. . . . . . . . ;"},
                          }));
    // This checks the registrar state after command 120, not only the requests.
    EXPECT_EQ(registrar.state().receiptState, 4);  // paid
}

// noCardLines suppresses every PrintText, both before and after the registration.
TEST_F(CardPayment, WithoutCardLinesOnlyCommand120ReachesTheRegistrar) {
    ASSERT_TRUE(pay(true).outcome.ok());
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;TX00000001;"}}));
}

// Each payment adds one entry to the terminal journal. 12.00 and 0.05 arrive as 1200 and 5, with
// nothing rounded.
TEST_F(CardPayment, AmountGoesToTheTerminalInHundredths) {
    pay(true, 1200);
    pay(true, 5);
    ASSERT_EQ(terminal.journal().size(), 2u);
    EXPECT_EQ(terminal.journal()[0].amountCents, 1200);
    EXPECT_EQ(terminal.journal()[1].amountCents, 5);
}

// A declined card ends the payment before any registrar command, so no text is printed and command
// 120 is never sent.
TEST_F(CardPayment, ADeclineRegistersAndPrintsNothing) {
    terminal.options().fault = sim::TerminalFault::Decline;
    const CardPaymentOutcome r = pay();
    EXPECT_TRUE(r.declined);
    EXPECT_FALSE(r.registered);
    EXPECT_TRUE(requests().empty());
}

// Each fault gets its own simulator and transport on the shared FakeClock, and the time is
// measured from that case's start. The bounds show which wait ends each case. For example,
// Truncated takes the 1.5 s to the card data plus the 20 s gap, so 21.5 s at least. The empty
// terminal journal shows that no sale was recorded, and the final check shows no case reached the
// registrar.
TEST_F(CardPayment, TerminalFaultsEndThePaymentWithinTheirLimitsAndRegisterNothing) {
    struct Case {
        sim::TerminalFault fault;
        int64_t atLeastMs, atMostMs;
    } cases[] = {
        {sim::TerminalFault::NoAck, 20'000, 21'000},
        {sim::TerminalFault::Nak, 0, 1'000},
        {sim::TerminalFault::SilentAfterAck, 120'000, 121'000},
        {sim::TerminalFault::Truncated, 21'500, 23'000},  // 1.5 s to the card data, 20 s gap
        {sim::TerminalFault::OverLong, 1'500, 3'000},
    };
    for (const Case& c : cases) {
        sim::BankTerminalSim t(clock, {});
        t.options().fault = c.fault;
        sim::TerminalTransport p(t, clock);
        const auto start = clock.now();
        CardPaymentRequest req;
        req.password = "418263";
        req.amountCents = 1250;
        // paymentType is left as CardPaymentRequest gives it. A failure inside the terminal
        // exchange must end the payment before any registrar command, whatever the type.
        const CardPaymentOutcome r = payByCard(session, p, clock, req, nullptr);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start).count();
        EXPECT_TRUE(r.terminalFailed) << int(c.fault);
        EXPECT_FALSE(r.outcome.ok()) << int(c.fault);
        // Every terminal fault carries the same fixed error text, so the test can search for it.
        EXPECT_NE(r.outcome.message.find("Ошибка оплаты банковской картой!"), std::string::npos) << r.outcome.message;
        EXPECT_GE(ms, c.atLeastMs) << int(c.fault);
        EXPECT_LE(ms, c.atMostMs) << int(c.fault);
        EXPECT_TRUE(t.journal().empty()) << int(c.fault);
    }
    EXPECT_TRUE(requests().empty());
}

// Under the Split fault each message arrives in pieces with pauses between them, and the payment
// must still succeed and register.
TEST_F(CardPayment, SplitMessagesWithGapsAreReadWhole) {
    terminal.options().fault = sim::TerminalFault::Split;
    const CardPaymentOutcome r = pay(true);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;TX00000001;"}}));
}

// Under ControlBytes the terminal's text carries bytes that must never reach a PrintText
// parameter. The holder's name arrives as one joined word with them stripped. The size assertion
// guards the three index reads.
TEST_F(CardPayment, ControlBytesAndSemicolonsFromTheTerminalNeverReachAParameterText) {
    terminal.options().fault = sim::TerminalFault::ControlBytes;
    ASSERT_TRUE(pay().outcome.ok());
    const auto r = requests();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], (Request{cmd::PrintText, "418263;VISA CARD;"}));
    EXPECT_EQ(r[1], (Request{cmd::PrintText, "418263;**** **** 1234 5678;"}));
    EXPECT_EQ(r[2], (Request{cmd::PrintText, "418263;IVANPETRENKO;"}));
}

// CancelAfter asks to stop once the fake clock reaches a point fixed at construction. It keeps a
// reference to the clock, so the clock must outlive it.
struct CancelAfter : Progress {
    FakeClock& clock;
    Clock::TimePoint at;
    CancelAfter(FakeClock& c, int64_t ms) : clock(c), at(c.now() + std::chrono::milliseconds(ms)) {}
    bool stopRequested() override { return clock.now() >= at; }
};

// SilentAfterAck on its own would hold the wait for 120 s (see the fault limits). The cancel at 5
// s must end the wait within about a second with Stopped, and nothing may go to the registrar.
TEST_F(CardPayment, CancelEndsTheWaitForTheCard) {
    terminal.options().fault = sim::TerminalFault::SilentAfterAck;
    CancelAfter cancel(clock, 5'000);
    const CardPaymentOutcome r = pay(false, 1250, &cancel);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::Stopped);
    EXPECT_LT(elapsedMs(), 6'000);
    EXPECT_TRUE(requests().empty());
}

// Voiding the receipt first makes the registrar refuse command 120. The terminal has already
// approved, so the transaction id is still returned. Because command 120 is the last request, no
// signature lines followed the refusal.
TEST_F(CardPayment, AFailedRegistrationKeepsTheTransactionAndPrintsNoSignatureLines) {
    // No receipt is open any more: command 120 is refused.
    ASSERT_EQ(session.send(cmd::Annulment, "418263;0;")->errorCode, "0000");
    registrar.clearJournal();
    const CardPaymentOutcome r = pay();
    EXPECT_FALSE(r.registered);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::DeviceError);
    EXPECT_EQ(r.transactionId, "TX00000001");
    const auto q = requests();
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.back().code, cmd::BankCardPayment);
}

// A registrar that stays silent on command 120 is reported as NoReply rather than DeviceError, and
// the approved transaction id is kept.
TEST_F(CardPayment, ARegistrarTimeoutOnCommand120IsNoReply) {
    registrar.addFault(cmd::BankCardPayment, {sim::FaultKind::Silent}, 0);
    const CardPaymentOutcome r = pay(true);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::NoReply);
    EXPECT_EQ(r.transactionId, "TX00000001");
}

// ------------------------------------------------ on a real port, a terminal that reads late

sim::BankTerminalSim::Options terminalAnsweringAtOnce(sim::TerminalFault fault) {
    // Both delays are zero, so the real-clock test waits only on the lagging peer.
    sim::BankTerminalSim::Options o;
    o.cardDelayMs = 0;
    o.answerDelayMs = 0;
    o.fault = fault;
    return o;
}

// The card payment on a pseudo-terminal against a terminal that reads its line late: every message
// reaches it, the acknowledgements included, though each is followed by another write or by the
// close before the terminal has read it.
TEST_F(CardPayment, OnARealPortEveryMessageReachesATerminalThatReadsLate) {
    struct Case {
        sim::TerminalFault fault;
        bool registered;
    };
    // The terminal side runs in real time over a pseudo-terminal, while the registrar side still
    // uses the fixture's simulated session.
    SystemClock realClock;
    SystemLinks terminalLinks{realClock};
    const std::string start("\x00\x01\x12", 3);
    const std::string ack("\x00\x01\x06", 3);
    // This is the same request the codec test checks, and the terminal must receive exactly these
    // bytes.
    const std::string sale = *terminal::encode(terminal::saleRequest("17", 1250));
    // A decline closes the port right after the closing acknowledgement; a sale talks to the
    // registrar in between. The decline goes first: it leaves the receipt to pay.
    for (const Case c : {Case{sim::TerminalFault::Decline, false}, Case{sim::TerminalFault::None, true}}) {
        // A fresh simulator per case means received() holds only that case's bytes.
        sim::BankTerminalSim lateTerminal{realClock, terminalAnsweringAtOnce(c.fault)};
        test::LaggingPeer peer{{[&](std::string_view b) { lateTerminal.receive(b); },
                                [&](std::string& out) { lateTerminal.takeOutput(out); }}};
        ASSERT_TRUE(peer.ok());
        // The terminal looks at its line again only a while after each message it sends: our
        // acknowledgement of the card data and the sale request, and later the closing
        // acknowledgement and the close, all happen while it is not reading.
        peer.fallBehindWhenSending(300);
        // openBankTerminal returns null on failure and gives the reason in lastError().
        Transport* line = terminalLinks.openBankTerminal(peer.path());
        ASSERT_NE(line, nullptr) << terminalLinks.lastError();
        CardPaymentRequest request;
        request.password = "418263";
        request.amountCents = 1250;
        const CardPaymentOutcome r = payByCard(session, *line, realClock, request, nullptr);
        // The port is closed before the peer stops, so the close also falls in a stretch when the
        // peer is not reading.
        terminalLinks.closeBankTerminal();
        peer.stop();
        EXPECT_EQ(r.registered, c.registered) << r.outcome.message;
        // Both cases expect the same bytes: the opening message, the ack of the card data, the
        // sale request and the closing ack. None is lost to the following write or to the close.
        EXPECT_EQ(lateTerminal.received(), start + ack + sale + ack);
        EXPECT_EQ(peer.fillerLost(), 0u);
        if (c.registered) {
            EXPECT_EQ(r.transactionId, "TX00000001");
            // sent() from SessionTest lists the parameter texts of every request with this command
            // code.
            EXPECT_EQ(sent(cmd::BankCardPayment), (std::vector<std::string>{"418263;1;12.50;TX00000001;"}));
        }
    }
}

}  // namespace
