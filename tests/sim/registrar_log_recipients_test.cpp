// The simulated registrar's internal log queue (command 223) and payment recipients (command 90),
// and the field checks of the additional daily report (command 166).
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;

namespace {

// Each test gets a fresh AppFixture, and SetUp connects its serial session before any exchange.
// The simulated registrar's state is then reached through f.registrar.
struct LogAndRecipients : ::testing::Test {
    test::AppFixture f;
    void SetUp() override { f.connectSerial(); }
    // The data text of one exchange, or "error CODE".
    std::string ask(uint8_t code, const std::string& params) {
        // A null reply means nothing was sent, and that is kept apart from an error reply. A reply
        // whose errorCode is not "0000" is returned as "error CODE"; only a "0000" reply returns
        // its data text.
        const CommandReply* r = f.ctx().session.send(code, params);
        if (!r) return "not sent";
        if (r->errorCode != "0000") return "error " + r->errorCode;
        return r->dataText;
    }
};

}  // namespace

TEST_F(LogAndRecipients, RecordOneCarriesTheQueueLengthAndEveryRecordItsElevenFields) {
    // Example: the queue holds two records, and the fourth field of record 1 is empty. The answer
    // to record 1 has 2, the queue length, in that fourth field. Each field ends in ';', and the
    // spaces in " a " come back unchanged.
    auto& log = f.registrar.state().internalLog;
    log = {{"1", "050321", "0930", "", "01", "00", " a ", "b", "", "", ""},
           {"2", "060321", "1000", "9", "02", "07", "c", "", "", "", " d"}};
    EXPECT_EQ(ask(cmd::GetEventServiceLog, "418263;1;"), "1;050321;0930;2;01;00; a ;b;;;;");
    // Field 3 of a later record is its own.
    EXPECT_EQ(ask(cmd::GetEventServiceLog, "418263;2;"), "2;060321;1000;9;02;07;c;;;; d;");
    // Record numbers past the queue, 0 and 100000 all get 0104. A non-numeric record number gets
    // 0103, and so does a missing one.
    const std::pair<const char*, const char*> refused[] = {
        {"418263;3;", "error 0104"},      // beyond the queue
        {"418263;0;", "error 0104"},      // records count from 1
        {"418263;100000;", "error 0104"},
        {"418263;x;", "error 0103"},
        {"418263;", "error 0103"},
    };
    // The params string is streamed into the failure message, so a failing row names itself.
    for (const auto& [params, answer] : refused) EXPECT_EQ(ask(cmd::GetEventServiceLog, params), answer) << params;
    // An empty queue still answers record 1, with the length 0.
    log.clear();
    // With the queue cleared, record 1 still answers: every field is empty except the length,
    // which is 0. Record 2 is out of range.
    EXPECT_EQ(ask(cmd::GetEventServiceLog, "418263;1;"), ";;;0;;;;;;;;");
    EXPECT_EQ(ask(cmd::GetEventServiceLog, "418263;2;"), "error 0104");
}

TEST_F(LogAndRecipients, RecipientsAreCheckedAndKeptByCode) {
    // Code 12 is written twice, first as type 0 and then as type 1. The second write replaces the
    // first, so the map holds two entries: 12 and 9999. Code 9999 is accepted, while 10000 below
    // is refused.
    EXPECT_EQ(ask(cmd::SetPaymentRecipients, "418263;12;0;26001234567890;PrivatBank;305299;12345678;"), "");
    EXPECT_EQ(ask(cmd::SetPaymentRecipients, "418263;12;1;Surname;Name;Patronymic;1234567890;"), "");
    EXPECT_EQ(ask(cmd::SetPaymentRecipients, "418263;9999;0;a;b;c;d;"), "");
    const auto& recipients = f.registrar.state().paymentRecipients;
    ASSERT_EQ(recipients.size(), 2u);
    // A type 1 recipient stores its four text fields in the same members as a type 0 one: account,
    // bank, bankCode and companyCode.
    const auto& r = recipients.at(12);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.account, "Surname");
    EXPECT_EQ(r.bank, "Name");
    EXPECT_EQ(r.bankCode, "Patronymic");
    EXPECT_EQ(r.companyCode, "1234567890");
    // Codes 0 and 10000 get 0104. Type 2 gets 0204 and a non-numeric type gets 0203. A missing
    // fourth text field gets 0603, and a wrong leading field gets 0006.
    const std::pair<const char*, const char*> refused[] = {
        {"418263;0;0;a;b;c;d;", "error 0104"},
        {"418263;10000;0;a;b;c;d;", "error 0104"},
        {"418263;5;2;a;b;c;d;", "error 0204"},
        {"418263;5;x;a;b;c;d;", "error 0203"},
        {"418263;5;0;a;b;c;", "error 0603"},
        {"111111;5;0;a;b;c;d;", "error 0006"},
    };
    for (const auto& [params, answer] : refused)
        EXPECT_EQ(ask(cmd::SetPaymentRecipients, params), answer) << params;
    // None of the refused requests stored anything under code 5.
    EXPECT_EQ(recipients.count(5), 0u);
    // For command 166, a second field of 4 is accepted with empty data, and 5 is refused with
    // 0104.
    EXPECT_EQ(ask(cmd::AdditionalDailyReport, "418263;4;;;"), "");
    EXPECT_EQ(ask(cmd::AdditionalDailyReport, "418263;5;;;"), "error 0104");
}
