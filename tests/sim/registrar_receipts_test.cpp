// Receipts on the simulated registrar: the order it enforces (open; sales, discounts and
// annulments; payment; close), the totals and the drawer, the shift and the Z report.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "link/command_codes.h"
#include "sim/registrar.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

// One request of a scripted receipt, the code it must get, and the document state (S2, bit 7
// cleared) after it.
struct Step {
    uint8_t code;
    const char* params;
    const char* error;
    // run compares this against statusBytes()[2] & 0x7F, so it is written here without bit 7.
    uint8_t s2;
};

// Every test starts with articles 101, 102 and 103 added. Their prices in the receipts below are
// given per sale.
class Receipts : public SimTest {
protected:
    // The registrar sells only goods of its base: the articles the receipts below sell.
    void SetUp() override {
        for (const char* article : {"418263;101;Tea;12.50;1;1;", "418263;102;Milk;3.00;1;1;", "418263;103;Salt;0.24;1;1;"})
            EXPECT_EQ(ask(cmd::AddArticle, article).errorText(), "0000") << article;
    }
    // An incomplete reply is recorded as a failure without stopping the test, and the parser is
    // still returned for further checks.
    ReplyParser ask(uint8_t code, std::string_view params) {
        ReplyParser p = parseReply(request(code, params));
        EXPECT_TRUE(p.complete());
        return p;
    }
    // Each step's error code and S2 are checked with EXPECT, so a failed step does not stop later
    // ones. The message names the step index, command and params.
    void run(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            ReplyParser p = ask(s.code, s.params);
            EXPECT_EQ(p.errorText(), s.error) << "step " << i << ": " << int(s.code) << " " << s.params;
            EXPECT_EQ(p.statusBytes()[2] & 0x7F, s.s2) << "step " << i << ": " << int(s.code) << " " << s.params;
        }
    }
    // Only the first field of the PrintTotal answer is used. Outside a receipt, PrintTotal is
    // refused.
    std::string total() { return fieldsOf(ask(cmd::PrintTotal, "418263;0;").dataText()).at(0); }
    // The drawer is kept in cents, so 1400 is 14.00.
    long long drawer() const { return registrar.state().cashCents; }
};

TEST_F(Receipts, ASaleRunsFromOpeningToClosing) {
    // Trace: Tea 2 × 12.50 = 25.00, and -10% gives 22.50. Milk 0.333 × 3.00 = 0.999, which rounds
    // to 1.00; the positive 0.50 raises it to 1.50. The subtotal is 24.00, and -1% gives 23.76.
    // Salt brings the total to 24.00. S2 goes 1 after opening, 2 after a sale, 6 after a subtotal
    // discount, 3 while part-paid, 4 once paid, and 0 after closing.
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;2.000;12.50;", "0000", 2},
        {cmd::ItemPercentDiscount, "418263;-10.00;", "0000", 2},         // 25.00 - 2.50
        {cmd::SellItemWithExtraCode, "418263;102;0.333;3.00;7;", "0000", 2},  // 0.999 rounds to 1.00
        {cmd::ItemAbsoluteDiscount, "418263;0.50;", "0000", 2},
        {cmd::SubtotalPercentDiscount, "418263;-1.00;", "0000", 6},      // 24.00 - 0.24
        {cmd::PrintText, "418263;Comment;", "0000", 6},
        {cmd::SellItem, "418263;103;1.000;0.24;", "0000", 2},
        {cmd::Payment, "418263;1;10.00;", "0000", 3},
        {cmd::Payment, "418263;0;20.00;", "0000", 4},  // 6.00 change in cash
        {cmd::PrintText, "418263;Signature ______;", "0000", 4},
        {cmd::CloseReceipt, "418263;1;", "0000", 0},
    });
    // Only cash stays in the drawer: the 20.00 paid minus 6.00 change is 1400 cents. The 10.00
    // paid by card does not enter it.
    EXPECT_EQ(drawer(), 1400);
    EXPECT_EQ(registrar.state().receiptCount, 1);
    // The first receipt opens the shift.
    EXPECT_TRUE(registrar.statusBytes()[5] & sim::status::ShiftOpen);
}

TEST_F(Receipts, PrintTotalAnswersTheReceiptTotal) {
    ask(cmd::OpenFiscalReceipt, "418263;1;1;0;");
    // A receipt with nothing sold totals 0.00.
    EXPECT_EQ(total(), "0.00");
    ask(cmd::SellItem, "418263;101;3.000;0.35;");
    // 3 × 0.35 = 1.05.
    EXPECT_EQ(total(), "1.05");
    // A subtotal discount equal to the whole total is accepted and leaves 0.00.
    ask(cmd::SubtotalAbsoluteDiscount, "418263;-1.05;");
    EXPECT_EQ(total(), "0.00");
}

TEST_F(Receipts, OperationsOutOfOrderAreRefused) {
    // Outside any document, sales, text and closing get 000B. A free-text document, S2 5, accepts
    // only text and its own close. In a fiscal receipt, discounts and payment need an earlier
    // sale, and an item discount needs a sale as the last operation. Once payment begins, sales
    // and subtotal discounts stop. With 4.00 already on a card, a further card payment of 7.00 is
    // refused while 6.00 is accepted.
    run({
        {cmd::SellItem, "418263;101;1.000;1.00;", "000B", 0},
        {cmd::PrintText, "418263;x;", "000B", 0},
        {cmd::CloseReceipt, "418263;0;", "000B", 0},
        {cmd::OpenNonFiscalReceipt, "418263;", "0000", 5},
        {cmd::OpenNonFiscalReceipt, "418263;", "000B", 5},
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "000B", 5},
        {cmd::SellItem, "418263;101;1.000;1.00;", "000B", 5},
        {cmd::PrintTotal, "418263;1;", "000B", 5},
        {cmd::Annulment, "418263;0;", "000B", 5},   // a free-text document is closed, not voided
        {cmd::ServiceCashInOut, "418263;1;1.00;", "000B", 5},
        {cmd::PrintText, "418263;Line;", "0000", 5},
        {cmd::CloseReceipt, "418263;0;", "0000", 0},
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "000B", 1},
        {cmd::Payment, "418263;0;1.00;", "000B", 1},       // nothing sold yet
        {cmd::ItemPercentDiscount, "418263;-5.00;", "000B", 1},
        {cmd::SubtotalPercentDiscount, "418263;-5.00;", "000B", 1},
        {cmd::TaxGroupAbsoluteDiscount, "418263;-1.00;0;", "000B", 1},
        {cmd::Annulment, "418263;1;", "060B", 1},          // nothing to void
        {cmd::Annulment, "418263;2;", "000B", 1},          // no annulment to end
        {cmd::CloseReceipt, "418263;1;", "000B", 1},       // not paid
        {cmd::ReceiptCashInOut, "418263;0;1.00;", "000B", 1},
        {cmd::SellItem, "418263;101;1.000;10.00;", "0000", 2},
        {cmd::TaxGroupPercentDiscount, "418263;-5.00;1;", "0000", 6},
        {cmd::ItemPercentDiscount, "418263;-5.00;", "000B", 6},  // the last operation was no sale
        {cmd::Payment, "418263;1;4.00;", "0000", 3},
        {cmd::SellItem, "418263;101;1.000;1.00;", "000B", 3},    // payment has begun
        {cmd::SubtotalAbsoluteDiscount, "418263;-1.00;", "000B", 3},
        {cmd::Payment, "418263;1;7.00;", "0A0B", 3},             // no change from a card
        {cmd::Payment, "418263;1;6.00;", "0000", 4},
        {cmd::Payment, "418263;0;1.00;", "000B", 4},             // paid in full
        {cmd::CloseReceipt, "418263;1;", "0000", 0},
        {cmd::PrintTotal, "418263;1;", "000B", 0},
    });
}

TEST_F(Receipts, DiscountsCannotTakeAnItemOrTheTotalBelowZero) {
    // Discounts are checked against what they apply to. For the item discount that is only the
    // last item, 2.00; for the subtotal discount it is the 5.00 left after that item went to 0.
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;1.000;5.00;", "0000", 2},
        {cmd::SellItem, "418263;102;1.000;2.00;", "0000", 2},
        {cmd::ItemAbsoluteDiscount, "418263;-2.01;", "0B0B", 2},  // only the last item, 2.00, counts
        {cmd::ItemAbsoluteDiscount, "418263;-2.00;", "0000", 2},
        {cmd::SubtotalAbsoluteDiscount, "418263;-5.01;", "0B0B", 2},
        {cmd::SubtotalPercentDiscount, "418263;-100.00;", "0000", 6},
    });
    // -100% of the subtotal is accepted and brings the total to exactly 0.00.
    EXPECT_EQ(total(), "0.00");
}

TEST_F(Receipts, ReceiptTotalsAreLimited) {
    // Trace: 99999999.98, plus 0.01 from the 0.005 that rounds up, plus 0 from the 0.00499 that
    // rounds down, gives 99999999.99. A further 0.01 sale or a positive 0.01 item adjustment then
    // gets 0C0B.
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;1.000;99999999.98;", "0000", 2},
        {cmd::SellItem, "418263;101;0.001;5.00;", "0000", 2},  // 0.005 rounds to 0.01
        {cmd::SellItem, "418263;101;0.001;4.99;", "0000", 2},  // 0.00499 rounds to nothing
        {cmd::SellItem, "418263;101;1.000;0.01;", "0C0B", 2},
        {cmd::ItemAbsoluteDiscount, "418263;0.01;", "0C0B", 2},
    });
    // Both refused steps leave the total at the limit.
    EXPECT_EQ(total(), "99999999.99");
}

TEST_F(Receipts, AnnulmentVoidsSalesUntilItEndsOrIsCancelled) {
    // Annulment 1 starts voiding, S2 9. A sale inside it voids 5.00 of the 10.00 sold, and 5.01
    // would exceed the 5.00 left, giving 040B. Payment is refused while voiding, and annulment 2
    // ends it, keeping the void.
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;2.000;5.00;", "0000", 2},
        {cmd::Annulment, "418263;1;", "0000", 9},
        {cmd::SellItem, "418263;101;1.000;5.00;", "0000", 9},
        {cmd::SellItem, "418263;101;1.000;5.01;", "040B", 9},  // more than is left to void
        {cmd::Payment, "418263;0;5.00;", "000B", 9},
        {cmd::Annulment, "418263;2;", "0000", 2},
    });
    EXPECT_EQ(total(), "5.00");
    // This time annulment 3 ends the voiding. The 5.00 voided inside it is not kept, so the total
    // stays 5.00.
    run({
        {cmd::Annulment, "418263;1;", "0000", 9},
        {cmd::SellItem, "418263;101;1.000;5.00;", "0000", 9},
        {cmd::Annulment, "418263;3;", "0000", 2},
    });
    EXPECT_EQ(total(), "5.00");
}

TEST_F(Receipts, VoidingTheWholeReceiptGivesItsCashBack) {
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;1.000;8.00;", "0000", 2},
        {cmd::Payment, "418263;0;10.00;", "0000", 4},
    });
    // 10.00 was paid in cash with 2.00 change, so the drawer holds 8.00.
    EXPECT_EQ(drawer(), 800);
    // Voiding the whole receipt after payment returns its 8.00 from the drawer and adds nothing to
    // the receipt count.
    run({{cmd::Annulment, "418263;0;", "0000", 0}});
    EXPECT_EQ(drawer(), 0);
    EXPECT_EQ(registrar.state().receiptCount, 0);
    // With no document open, a second whole-receipt annulment gets 060B.
    run({{cmd::Annulment, "418263;0;", "060B", 0}});
}

TEST_F(Receipts, AReturnReceiptShowsInS2AndPaysOutOfTheDrawer) {
    // A fourth field of 1 opens a return receipt. Its S2 values carry 0x10 on top of the ordinary
    // ones: 0x11, 0x12 and 0x14.
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;1;", "0000", 0x11},
        {cmd::SellItem, "418263;101;1.000;30.00;", "0000", 0x12},
        {cmd::Payment, "418263;0;30.00;", "080B", 0x12},  // the drawer is empty
    });
    // The refused return is voided, so the drawer can be filled while no document is open.
    ask(cmd::Annulment, "418263;0;");
    run({
        {cmd::ServiceCashInOut, "418263;1;50.00;", "0000", 0},
        {cmd::OpenFiscalReceipt, "418263;1;1;1;", "0000", 0x11},
        {cmd::SellItem, "418263;101;1.000;30.00;", "0000", 0x12},
        {cmd::Payment, "418263;0;30.00;", "0000", 0x14},
        {cmd::CloseReceipt, "418263;0;", "0000", 0},
    });
    // 50.00 was put in and 30.00 paid out, which leaves 2000 cents.
    EXPECT_EQ(drawer(), 2000);
}

TEST_F(Receipts, PaymentTypesFollowTheirPermissions) {
    // Payment type 3 is reprogrammed, and afterwards a sale cannot be paid with it. Its reply is
    // not checked.
    ask(cmd::SetPaymentParams, "418263;3;02;Return only;");
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;1.000;10.00;", "0000", 2},
        {cmd::Payment, "418263;3;10.00;", "090B", 2},
        {cmd::BankCardPayment, "418263;1;10;TX42;", "0000", 4},
        {cmd::CloseReceipt, "418263;0;", "0000", 0},
    });
}

TEST_F(Receipts, ServiceCashGoesInAndOutEitherWay) {
    ReplyParser in = ask(cmd::ServiceCashInOut, "418263;2;25.50;");
    EXPECT_EQ(in.errorText(), "0000");
    // The answer field is the drawer after the operation: 25.50 after putting 25.50 in, and 0.00
    // after taking it out below.
    EXPECT_EQ(fieldsOf(in.dataText()), (std::vector<std::string>{"25.50"}));
    // Taking out 25.51 is refused with 080B, one cent more than the drawer holds.
    EXPECT_EQ(ask(cmd::ServiceCashInOut, "418263;2;-25.51;").errorText(), "080B");
    run({
        {cmd::OpenFiscalReceipt, "418263;2;0;2;", "0000", 7},
        {cmd::SellItem, "418263;101;1.000;1.00;", "000B", 7},
    });
    ReplyParser out = ask(cmd::ReceiptCashInOut, "418263;0;-25.50;");
    EXPECT_EQ(out.errorText(), "0000");
    EXPECT_EQ(fieldsOf(out.dataText()), (std::vector<std::string>{"0.00"}));
    run({{cmd::CloseReceipt, "418263;0;", "0000", 0}});
    EXPECT_EQ(drawer(), 0);
}

TEST_F(Receipts, ZReportClosesTheShiftOnceEveryDocumentIsClosed) {
    // Inside the receipt, an X report (1) is accepted and a Z report (0) is refused with 000B.
    run({
        {cmd::OpenFiscalReceipt, "418263;3;1;0;", "0000", 1},
        {cmd::SellItem, "418263;101;1.000;10.00;", "0000", 2},
        {cmd::PrintReport, "418263;1;", "0000", 2},  // an X report may come at any time
        {cmd::PrintReport, "418263;0;", "000B", 2},
        {cmd::Payment, "418263;0;10.00;", "0000", 4},
        {cmd::CloseReceipt, "418263;0;", "0000", 0},
    });
    // While the shift is open, operator 3's first field reads 1.
    EXPECT_EQ(fieldsOf(ask(cmd::GetOperatorParams, "418263;3;").dataText())[0], "1");
    EXPECT_TRUE(registrar.statusBytes()[5] & sim::status::ShiftOpen);

    // With every document closed, the Z report is accepted. Its own reply already shows the shift
    // bit cleared.
    ReplyParser z = ask(cmd::PrintReport, "418263;0;");
    EXPECT_EQ(z.errorText(), "0000");
    EXPECT_FALSE(z.statusBytes()[5] & sim::status::ShiftOpen);
    // Field 8 of the diagnostic answer reads 1 after the Z report.
    EXPECT_EQ(fieldsOf(ask(cmd::DiagnosticInfo, "418263;").dataText()).at(8), "1");
    EXPECT_EQ(fieldsOf(ask(cmd::GetOperatorParams, "418263;3;").dataText())[0], "0");
    EXPECT_EQ(drawer(), 0);  // the day's cash is taken out with the Z report
}

TEST_F(Receipts, CashCarriesOverWhenTheServiceParameterSaysSo) {
    // Setting service parameter 28 to 1 makes the drawer keep its 12.00 across the Z report. The
    // test above shows it emptied by a Z report.
    ask(cmd::SetServiceParam, "418263;28;1;");
    ask(cmd::ServiceCashInOut, "418263;1;12.00;");
    ask(cmd::PrintReport, "418263;0;");
    EXPECT_EQ(drawer(), 1200);
}

TEST_F(Receipts, AShiftOfMoreThan24HoursMustBeClosedFirst) {
    // This receipt opens the shift at the starting clock time, and voiding it leaves the shift
    // open.
    ask(cmd::OpenFiscalReceipt, "418263;1;1;0;");
    ask(cmd::Annulment, "418263;0;");
    // At 86,399 s into the shift, a new receipt is still accepted.
    clock.advance((24 * 3600 - 1) * 1000LL);
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
        {cmd::Annulment, "418263;0;", "0000", 0},
    });
    // At 86,400 s, opening a receipt and service cash both get 0905. The Z report is accepted, and
    // afterwards a new receipt opens.
    clock.advance(1000);
    run({
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0905", 0},
        {cmd::ServiceCashInOut, "418263;1;1.00;", "0905", 0},
        {cmd::PrintReport, "418263;0;", "0000", 0},
        {cmd::OpenFiscalReceipt, "418263;1;1;0;", "0000", 1},
    });
}

}  // namespace
}  // namespace kasmon::test
