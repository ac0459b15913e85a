// The registrar's document journal behind the copy commands, the maintenance reminder, and storage
// mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/command_codes.h"
#include "sim/registrar.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

using Fields = std::vector<std::string>;

// Each test starts with article 1, Tea at 10.00, in the goods base, so the sales in sell() are
// allowed.
class Journal : public SimTest {
protected:
    // The article sold below is in the goods base, as a sale needs.
    void SetUp() override { ASSERT_EQ(code(cmd::AddArticle, "418263;1;Tea;10.00;1;1;"), "0000"); }
    // Returns only the reply's error text.
    std::string code(uint8_t command, std::string_view params) {
        return std::string(parseReply(request(command, params)).errorText());
    }
    // Expects success, then splits the reply's data into its fields.
    Fields fields(uint8_t command, std::string_view params) {
        ReplyParser p = parseReply(request(command, params));
        EXPECT_EQ(p.errorText(), "0000") << int(command) << " " << params;
        return fieldsOf(p.dataText());
    }
    // A sale of one item paid in cash: one fiscal receipt closed.
    void sell() {
        // Each step must succeed: open a receipt, sell one item at 10.00, pay 10.00, close. So
        // each call adds exactly one closed fiscal receipt.
        ASSERT_EQ(code(cmd::OpenFiscalReceipt, "418263;0;1;0;"), "0000");
        ASSERT_EQ(code(cmd::SellItem, "418263;1;1.000;10.00;"), "0000");
        ASSERT_EQ(code(cmd::Payment, "418263;0;10.00;"), "0000");
        ASSERT_EQ(code(cmd::CloseReceipt, "418263;0;"), "0000");
    }
};

TEST_F(Journal, ReceiptsAndZReportsAreCopiedOnlyWhileHeld) {
    // Before any receipt exists, the copy request is refused with 070B.
    EXPECT_EQ(code(cmd::ReceiptCopies, "418263;1;1;"), "070B");
    sell();
    sell();
    EXPECT_EQ(code(cmd::ReceiptCopies, "418263;1;2;"), "0000");
    // Only receipts 1 and 2 are held, so a range that reaches 3 is refused.
    EXPECT_EQ(code(cmd::ReceiptCopies, "418263;2;3;"), "070B");
    EXPECT_EQ(code(cmd::ZReportCopies, "418263;1;1;0;"), "070B");
    const int before = registrar.state().zReportCount;
    // Report kind 0 adds a Z report and closes the shift. Only after it does the Z report copy
    // request succeed.
    ASSERT_EQ(code(cmd::PrintReport, "418263;0;"), "0000");
    EXPECT_EQ(registrar.state().zReportCount, before + 1);
    EXPECT_FALSE(registrar.state().shiftOpen);
    EXPECT_EQ(code(cmd::ZReportCopies, "418263;1;1;2;"), "0000");
    // Documents by running number: two receipts and the Z report.
    EXPECT_EQ(code(cmd::PrintDocumentsByNumber, "418263;1;3;"), "0000");
    // Running numbers cover the two receipts and the Z report, 1 to 3, so number 4 is beyond what
    // is held.
    EXPECT_EQ(code(cmd::PrintDocumentsByNumber, "418263;1;4;"), "070B");
}

TEST_F(Journal, FindByDateAnswersTheFirstAndLastDocumentOfTheMinutes) {
    // The clock stands at 05.03.24 14:07.
    sell();
    // Two hours later, the second receipt falls at 16:07. A window ending at 1607 still finds it,
    // so the end minute counts, and a window on the day before finds nothing.
    clock.advance(2 * 3600 * 1000);
    sell();
    EXPECT_EQ(fields(cmd::FindDocumentsByDate, "418263;050324;1400;050324;1700;0;"), (Fields{"1", "2"}));
    EXPECT_EQ(fields(cmd::FindDocumentsByDate, "418263;050324;1500;050324;1607;0;"), (Fields{"2", "2"}));
    EXPECT_EQ(code(cmd::FindDocumentsByDate, "418263;040324;0000;040324;2359;0;"), "070B");
}

TEST_F(Journal, ReminderLinesMustStartWithTheFirstAndTheReminderReadsBack) {
    EXPECT_EQ(code(cmd::SetReminderTextLine, "418263;1;more;"), "00C0");
    ASSERT_EQ(code(cmd::SetReminderTextLine, "418263;0;first;"), "0000");
    ASSERT_EQ(code(cmd::SetReminderTextLine, "418263;1;second;"), "0000");
    // The second field, 123456, becomes the password that later requests must carry first.
    ASSERT_EQ(code(cmd::SetReminder, "418263;123456;290224;14;1F;"), "0000");
    EXPECT_EQ(registrar.state().reminderMessage, (std::vector<std::string>{"first", "second"}));
    // The reminder reads back as date, hour value and the hexadecimal field, as they were set.
    EXPECT_EQ(fields(cmd::GetReminder, "418263;"), (Fields{"290224", "14", "1F"}));
    // The new password replaces the old one.
    EXPECT_EQ(code(cmd::SetReminder, "418263;123456;010324;1;00;"), "0006");
    // With the right password but the date 300224, the request is refused with 0204. The next call
    // sets the password back to 418263.
    EXPECT_EQ(code(cmd::SetReminder, "123456;123456;300224;1;00;"), "0204");  // 30 February
    EXPECT_EQ(code(cmd::SetReminder, "123456;418263;010324;1;00;"), "0000");
}

TEST_F(Journal, StorageModeAnswersThenLeavesTheLink) {
    // Service parameter 3 set to 1 is answered with 0000. The next request gets no reply at all,
    // so request returns an empty string.
    EXPECT_EQ(code(cmd::SetServiceParam, "418263;3;1;"), "0000");
    EXPECT_TRUE(request(cmd::DiagnosticInfo, "418263;").empty());
}

}  // namespace
}  // namespace kasmon::test
