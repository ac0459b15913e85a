/*
 * Checks that DeviceCommandSet turns each operation into one frame with the expected command code
 * and semicolon-separated parameter text, and that refused calls leave the link untouched. A
 * fixture wires a FakeClock, a ScriptedTransport, a CommandExchange and the set together, so each
 * call travels from the set through the exchange to the scripted link, which hands back a reply
 * queued beforehand with answerNext. Tests read the last written frame back to compare its code
 * byte and text. They also inspect result(), lastReply() and the exchange's sequence counter to
 * show which state a call changed. One test runs under a decimal-comma locale to show that amounts
 * are formatted with a point regardless.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/cp1251.h"
#include "tests/support/scripted_transport.h"

using namespace kasmon;
using kasmon::test::ScriptedTransport;

namespace {

// Six status bytes attached to every scripted reply; the tests only need them to build a
// well-formed reply frame.
const StatusBytes kStatus{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
// Leading field of nearly every expected parameter text below; SetModePsw and SetReminder are the
// rows whose text does not start with it.
constexpr const char* P = "418263";

// value() is taken directly, so every literal passed here is assumed to convert to cp1251.
std::string cp1251(const char* utf8) { return utf8ToCp1251(utf8).value(); }

using Operation = std::function<const CommandReply*(DeviceCommandSet&)>;

// Each test builds the chain fresh: the set sends through ex, which writes to link, and link and
// ex share one FakeClock so scripted timing runs on virtual time.
struct CommandSetTest : ::testing::Test {
    FakeClock clock;
    ScriptedTransport link{clock};
    CommandExchange ex{clock};
    DeviceCommandSet set{ex};
    // The transport is attached only after all members exist;
    // ExchangeWithoutLinkIsReportedAndKeepsTheLastReply detaches it again to make the exchange
    // fail.
    void SetUp() override { ex.setTransport(&link); }

    // The registrar answers the next frame at once with success.
    void answerNext(uint8_t code) {
        // The queued reply must carry the sequence byte the next frame will use, one past the
        // current counter, and echo the command code; errorCode "0000" is what the success checks
        // expect.
        link.answerNext(FrameCodec::buildReply(FrameCodec::seqByte(ex.sequenceCounter() + 1), code, "0000", "",
                                               kStatus));
    }
    // Code and parameter text of the last frame written: 01 LEN SEQ CMD text 05 c c c c 03.
    uint8_t sentCode() const { return static_cast<uint8_t>(link.frames().back()[3]); }
    // Drops the four header bytes (01, LEN, SEQ, CMD) and the six trailing ones (05, four check
    // bytes, 03); for "418263;" the frame is 17 bytes and substr(4, 7) returns just the text.
    std::string sentText() const {
        const std::string& f = link.frames().back();
        return f.substr(4, f.size() - 4 - 6);
    }
};

// Restores the locale a test changed.
struct LocaleGuard {
    // setlocale returns a pointer into storage that a later call may overwrite, so the current
    // name is copied into a std::string before any test changes the locale.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }
};

}  // namespace

// One frame per row: the row's reply is queued, the operation is called, and the single new frame
// must carry the row's code and exact text, with result(), lastReply() and the exchange's reply
// all agreeing on success.
TEST_F(CommandSetTest, EveryOperationSendsItsCodeAndParameterText) {
    // 48 characters, the only logo data length the refusal test leaves accepted; 47 and 49 are
    // refused there.
    const std::string logoLine = "00FF00FF00FF00FF00FF00FF00FF00FF00FF00FF00FF00FF";
    const std::string longest(219 - 8, 'x');  // with "418263;" and the closing ';' exactly 219 bytes
    // Each row pairs the expected code and text with a lambda that calls the operation on the set
    // under test; name labels failures through SCOPED_TRACE.
    struct Row {
        const char* name;
        uint8_t code;
        std::string text;
        Operation call;
    };
    // Cents print with two decimals and a leading minus (1250 gives 12.50, -1 gives -0.01),
    // Thousandths with three (2000 gives 2.000, 1 gives 0.001); SetRegistratorParams prints its
    // third to sixth values as upper-case hex padded to four or two digits (0x1A2 gives 01A2, 200
    // gives C8) and its last in two-digit decimal (7 gives 07, 42 gives 42).
    const std::vector<Row> rows = {
        {"SetDateTime", 32, "418263;150326;1045;", [](auto& s) { return s.SetDateTime(P, "150326", "1045"); }},
        {"GetDateTime", 33, "418263;", [](auto& s) { return s.GetDateTime(P); }},
        {"SetHeaderFooter", 34, "418263;3;\xCC\xE0\xE3\xE0\xE7\xE8\xED;1;",
         [](auto& s) { return s.SetHeaderFooter(P, 3, cp1251("Магазин"), 1); }},
        {"SetHeaderFooter last line", 34, "418263;20;;0;", [](auto& s) { return s.SetHeaderFooter(P, 20, "", 0); }},
        {"GetHeaderFooter", 35, "418263;0;", [](auto& s) { return s.GetHeaderFooter(P, 0); }},
        {"SetRegistratorParams small", 39, "418263;0;5;01A2;40;0A;0F;07;",
         [](auto& s) { return s.SetRegistratorParams(P, 0, 5, 0x1A2, 0x40, 0x0A, 0x0F, 7); }},
        {"SetRegistratorParams wide", 39, "418263;115200;12;FFFF;FF;C8;1E;42;",
         [](auto& s) { return s.SetRegistratorParams(P, 115200, 12, 0xFFFF, 0xFF, 200, 30, 42); }},
        {"GetRegistratorParams", 40, "418263;", [](auto& s) { return s.GetRegistratorParams(P); }},
        {"SetUserLogo", 41, "418263;0;" + logoLine + ";",
         [&](auto& s) { return s.SetUserLogo(P, 0, logoLine); }},
        {"SetModePsw", 43, "111111;222222;333333;444444;",
         [](auto& s) { return s.SetModePsw("111111", "222222", "333333", "444444"); }},
        {"ClearOpetratorPsw", 44, "418263;5;", [](auto& s) { return s.ClearOpetratorPsw(P, 5); }},
        {"SetPaymentParams", 45, "418263;2;0B;\xCA\xE0\xF0\xF2\xEA\xE0;",
         [](auto& s) { return s.SetPaymentParams(P, 2, 0x0B, cp1251("Картка")); }},
        {"GetPaymentParams", 46, "418263;2;", [](auto& s) { return s.GetPaymentParams(P, 2); }},
        {"SetOperatorParams", 47, "418263;1;000001;\xB2\xE2\xE0\xED;",
         [](auto& s) { return s.SetOperatorParams(P, 1, "000001", cp1251("Іван")); }},
        {"GetOperatorParams", 48, "418263;1;", [](auto& s) { return s.GetOperatorParams(P, 1); }},
        {"SetReminderTextLine", 52, "418263;1;Service due;",
         [](auto& s) { return s.SetReminderTextLine(P, 1, "Service due"); }},
        {"SetReminder", 53, "000000;123456;010426;7;1F;",
         [](auto& s) { return s.SetReminder("000000", "123456", "010426", 7, 0x1F); }},
        {"GetReminder", 54, "418263;", [](auto& s) { return s.GetReminder(P); }},
        {"Fiscalize", 64, "418263;AB000012345;111222;",
         [](auto& s) { return s.Fiscalize(P, "AB000012345", "111222"); }},
        {"SetSerialNumber", 65, "418263;AB000012345;", [](auto& s) { return s.SetSerialNumber(P, "AB000012345"); }},
        {"GetSerialNumber", 66, "418263;", [](auto& s) { return s.GetSerialNumber(P); }},
        {"SetFiscalNumber", 67, "418263;3000123456;", [](auto& s) { return s.SetFiscalNumber(P, "3000123456"); }},
        {"GetFiscalNumber", 68, "418263;", [](auto& s) { return s.GetFiscalNumber(P); }},
        {"SetTaxIdNumber", 69, "418263;123456789012;987654321098;",
         [](auto& s) { return s.SetTaxIdNumber(P, "123456789012", "987654321098"); }},
        {"GetTaxIdNumber", 70, "418263;", [](auto& s) { return s.GetTaxIdNumber(P); }},
        {"SetTaxes", 71, "418263;1;3;20.00;\xCF\xC4\xC2;0;",
         [](auto& s) { return s.SetTaxes(P, 1, 3, "20.00", cp1251("ПДВ"), 0); }},
        {"GetTaxes", 72, "418263;1;", [](auto& s) { return s.GetTaxes(P, 1); }},
        {"SetDecimalPoint", 73, "418263;2;", [](auto& s) { return s.SetDecimalPoint(P, 2); }},
        {"GetDecimalPoint", 74, "418263;", [](auto& s) { return s.GetDecimalPoint(P); }},
        {"OpenNonFiscalReceipt", 96, "418263;", [](auto& s) { return s.OpenNonFiscalReceipt(P); }},
        {"PrintText", 97, "418263;\xC4\xFF\xEA\xF3\xBA\xEC\xEE!;",
         [](auto& s) { return s.PrintText(P, cp1251("Дякуємо!")); }},
        {"PrintText at the frame limit", 97, "418263;" + longest + ";",
         [&](auto& s) { return s.PrintText(P, longest); }},
        {"AddArticle", 36, "418263;101;\xD7\xE0\xE9;12.50;1;2;",
         [](auto& s) { return s.AddArticle(P, 101, cp1251("Чай"), Cents{1250}, 1, 2); }},
        {"OpenFiscalReceipt", 99, "418263;1;0;2;", [](auto& s) { return s.OpenFiscalReceipt(P, 1, 0, 2); }},
        {"SellItem", 100, "418263;4820000123456;2.000;12.50;",
         [](auto& s) { return s.SellItem(P, 4820000123456LL, Thousandths{2000}, Cents{1250}); }},
        {"SellItem quantity 1 price 0", 100, "418263;7;1.000;0.00;", [](auto& s) { return s.SellItem(P, 7, Thousandths{1000}, Cents{0}); }},
        {"SellItem largest code", 100, "418263;9223372036854775807;0.001;1234567.89;",
         [](auto& s) { return s.SellItem(P, 9223372036854775807LL, Thousandths{1}, Cents{123456789}); }},
        {"CloseNonFiscalReceipt", 101, "418263;0;", [](auto& s) { return s.CloseNonFiscalReceipt(P); }},
        {"CloseFiscalReceipt", 101, "418263;1;", [](auto& s) { return s.CloseFiscalReceipt(P, 1); }},
        {"Payment", 103, "418263;9;100.00;", [](auto& s) { return s.Payment(P, 9, Cents{10000}); }},
        {"Payment type 0", 103, "418263;0;0.50;", [](auto& s) { return s.Payment(P, 0, Cents{50}); }},
        {"ItemPercentDiscount", 104, "418263;-10.00;", [](auto& s) { return s.ItemPercentDiscount(P, Cents{-1000}); }},
        {"ItemAbsoluteDiscount", 105, "418263;1.50;", [](auto& s) { return s.ItemAbsoluteDiscount(P, Cents{150}); }},
        {"SellItemWithExtraCode", 106, "418263;123;1.250;3.10;4820000000001;",
         [](auto& s) { return s.SellItemWithExtraCode(P, 123, Thousandths{1250}, Cents{310}, 4820000000001LL); }},
        {"Annulment", 107, "418263;3;", [](auto& s) { return s.Annulment(P, 3); }},
        {"PrintTotal on", 109, "418263;1;", [](auto& s) { return s.PrintTotal(P, true); }},
        {"PrintTotal off", 109, "418263;0;", [](auto& s) { return s.PrintTotal(P, false); }},
        {"ServiceCashInOut withdrawal", 110, "418263;1;-1.00;",
         [](auto& s) { return s.ServiceCashInOut(P, 1, Cents{-100}); }},
        {"SubtotalPercentDiscount", 115, "418263;5.00;", [](auto& s) { return s.SubtotalPercentDiscount(P, Cents{500}); }},
        {"SubtotalAbsoluteDiscount", 116, "418263;-2.25;",
         [](auto& s) { return s.SubtotalAbsoluteDiscount(P, Cents{-225}); }},
        {"TaxGroupPercentDiscount", 117, "418263;-7.50;2;",
         [](auto& s) { return s.TaxGroupPercentDiscount(P, Cents{-750}, 2); }},
        {"TaxGroupAbsoluteDiscount", 118, "418263;3.00;1;",
         [](auto& s) { return s.TaxGroupAbsoluteDiscount(P, Cents{300}, 1); }},
        {"Payment of more cents than a double holds exactly", 103, "418263;0;90071992547409.93;",
         [](auto& s) { return s.Payment(P, 0, Cents{9007199254740993LL}); }},
        {"ServiceCashInOut smallest withdrawal", 110, "418263;1;-0.01;",
         [](auto& s) { return s.ServiceCashInOut(P, 1, Cents{-1}); }},
        {"BankCardPayment", 120, "418263;1;12.50;TX0001;",
         [](auto& s) { return s.BankCardPayment(P, 1, Cents{1250}, "TX0001"); }},
        {"ReceiptCashInOut", 119, "418263;0;250.75;", [](auto& s) { return s.ReceiptCashInOut(P, 0, Cents{25075}); }},
        {"DiagnosticInfo", 128, "418263;", [](auto& s) { return s.DiagnosticInfo(P); }},
        {"CustomerDisplay", 129, "418263;1;0;\xD0\xE0\xE7\xEE\xEC;",
         [](auto& s) { return s.CustomerDisplay(P, 1, 0, cp1251("Разом")); }},
        {"InformationPrintout", 132, "418263;3;", [](auto& s) { return s.InformationPrintout(P, 3); }},
        {"SetServiceParam", 136, "418263;3;1;", [](auto& s) { return s.SetServiceParam(P, 3, 1); }},
        {"GetServiceParam", 137, "418263;20;", [](auto& s) { return s.GetServiceParam(P, 20); }},
        {"ResourcesAndStatus", 160, "418263;", [](auto& s) { return s.ResourcesAndStatus(P); }},
        {"PrintReport", 161, "418263;1;", [](auto& s) { return s.PrintReport(P, 1); }},
        {"PeriodicReportByDates", 162, "418263;010326;310326;1;",
         [](auto& s) { return s.PeriodicReportByDates(P, "010326", "310326", 1); }},
        {"PeriodicReportByNumbers", 163, "418263;1;30;0;",
         [](auto& s) { return s.PeriodicReportByNumbers(P, 1, 30, 0); }},
        {"GoodsReport", 164, "418263;1;99999999999999;",
         [](auto& s) { return s.GoodsReport(P, 1, 99999999999999LL); }},
        {"ReceiptCopies", 165, "418263;10;12;", [](auto& s) { return s.ReceiptCopies(P, 10, 12); }},
        {"AdditionalDailyReport", 166, "418263;2;;;", [](auto& s) { return s.AdditionalDailyReport(P, 2); }},
        {"SetDataSource 0", 231, "418263;0;;7;", [](auto& s) { return s.SetDataSource(P, 0, 7); }},
        {"SetDataSource 1", 231, "418263;1;;15;", [](auto& s) { return s.SetDataSource(P, 1, 15); }},
        {"SetDataSource 2", 231, "418263;2;;;", [](auto& s) { return s.SetDataSource(P, 2, 9); }},
        {"SetDataSource 3", 231, "418263;3;;1;", [](auto& s) { return s.SetDataSource(P, 3, 1); }},
        {"SetDataSource 5", 231, "418263;5;;;", [](auto& s) { return s.SetDataSource(P, 5, 9); }},
        {"ReadDataFromBuf", 232, "418263;", [](auto& s) { return s.ReadDataFromBuf(P); }},
        {"PrintDocumentsByNumber", 235, "418263;5;8;", [](auto& s) { return s.PrintDocumentsByNumber(P, 5, 8); }},
        {"FindDocumentsByDate", 238, "418263;010326;1200;020326;1800;1;",
         [](auto& s) { return s.FindDocumentsByDate(P, "010326", "1200", "020326", "1800", 1); }},
        {"RestartRegistrar", 243, "418263;", [](auto& s) { return s.RestartRegistrar(P); }},
    };
    // Rows sharing a code show how arguments shape the text: SetDataSource keeps its last argument
    // for kinds 0, 1 and 3 but leaves that field empty for 2 and 5, and the 9007199254740993-cent
    // payment shows amounts are formatted from integers, since that value has no exact double.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Counting frames before and after shows each operation writes exactly one frame, whatever
        // earlier rows sent.
        const size_t before = link.frames().size();
        answerNext(row.code);
        const CommandReply* reply = row.call(set);
        ASSERT_EQ(link.frames().size(), before + 1);
        EXPECT_EQ(sentCode(), row.code);
        EXPECT_EQ(sentText(), row.text);
        EXPECT_EQ(set.result(), 0);
        // A successful operation returns the exchange's own reply object, and the set records that
        // same pointer as its last reply.
        EXPECT_EQ(reply, &ex.reply());
        EXPECT_EQ(set.lastReply(), reply);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->errorCode, "0000");
    }
}

// Each refused row follows a successful GetDateTime so there is a last reply to protect; the
// refusal must return null, report its code in result(), and leave the frame count, sequence
// counter and exchange reply as they were.
TEST_F(CommandSetTest, RefusedOperationSendsNothingAndKeepsTheLastReply) {
    const std::string logoLine(48, 'A');
    struct Row {
        const char* name;
        int result;
        Operation call;
    };
    // Mixed rows show the order of checks: a logo line of -1 is refused with -110 even when the
    // data is also short, and a zero quantity gives -151 even with a negative price that alone
    // gives -152.
    const std::vector<Row> rows = {
        {"header line 21", -121, [](auto& s) { return s.SetHeaderFooter(P, 21, "x", 0); }},
        {"header line -1", -121, [](auto& s) { return s.SetHeaderFooter(P, -1, "x", 0); }},
        {"read header line -1", -131, [](auto& s) { return s.GetHeaderFooter(P, -1); }},
        {"read header line 21", -131, [](auto& s) { return s.GetHeaderFooter(P, 21); }},
        {"logo line -1", -110, [&](auto& s) { return s.SetUserLogo(P, -1, logoLine); }},
        {"logo line -1 with short data", -110, [](auto& s) { return s.SetUserLogo(P, -1, "00"); }},
        {"logo data 47", -111, [](auto& s) { return s.SetUserLogo(P, 0, std::string(47, 'A')); }},
        {"logo data 49", -111, [](auto& s) { return s.SetUserLogo(P, 0, std::string(49, 'A')); }},
        {"quantity 0, negative price", -151, [](auto& s) { return s.SellItem(P, 1, Thousandths{0}, Cents{-500}); }},
        {"quantity -1", -151, [](auto& s) { return s.SellItem(P, 1, Thousandths{-1000}, Cents{500}); }},
        {"quantity -0.001", -151, [](auto& s) { return s.SellItem(P, 1, Thousandths{-1}, Cents{500}); }},
        {"price -0.01", -152, [](auto& s) { return s.SellItem(P, 1, Thousandths{1000}, Cents{-1}); }},
        {"extra code, quantity 0", -151, [](auto& s) { return s.SellItemWithExtraCode(P, 1, Thousandths{0}, Cents{-100}, 2); }},
        {"extra code, price -0.01", -152, [](auto& s) { return s.SellItemWithExtraCode(P, 1, Thousandths{1000}, Cents{-1}, 2); }},
        {"payment type 10", -151, [](auto& s) { return s.Payment(P, 10, Cents{100}); }},
        {"payment type -1", -151, [](auto& s) { return s.Payment(P, -1, Cents{100}); }},
        {"bulk readout kind 4", DeviceCommandSet::kUnknownDataSource,
         [](auto& s) { return s.SetDataSource(P, 4, 0); }},
        {"bulk readout kind 6", DeviceCommandSet::kUnknownDataSource,
         [](auto& s) { return s.SetDataSource(P, 6, 0); }},
        {"bulk readout kind -1", DeviceCommandSet::kUnknownDataSource,
         [](auto& s) { return s.SetDataSource(P, -1, 0); }},
        {"text one byte over the frame limit", DeviceCommandSet::kTextTooLong,
         [](auto& s) { return s.PrintText(P, std::string(219 - 7, 'x')); }},
        {"long header line", DeviceCommandSet::kTextTooLong,
         [](auto& s) { return s.SetHeaderFooter(P, 0, std::string(400, 'x'), 0); }},
        {"long goods report password", DeviceCommandSet::kTextTooLong,
         [](auto& s) { return s.GoodsReport(std::string(200, '1'), 1, 9223372036854775807LL); }},
        {"largest amount behind a long password", DeviceCommandSet::kTextTooLong,
         [](auto& s) { return s.Payment(std::string(196, '1'), 0, Cents{9223372036854775807LL}); }},
    };
    // The frame-limit rows are one byte over 219: "418263;" plus 212 x's plus ";" is 220, and a
    // 196-character password, ";", "0;", the largest Cents written in 20 characters and ";" also
    // total 220.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answerNext(cmd::GetDateTime);
        const CommandReply* kept = set.GetDateTime(P);
        ASSERT_NE(kept, nullptr);
        const std::string keptFrame = kept->requestFrame;
        const size_t frames = link.frames().size();
        // Captured so each refusal can be shown not to consume a sequence number.
        const uint8_t counter = ex.sequenceCounter();

        const CommandReply* reply = row.call(set);
        EXPECT_EQ(set.result(), row.result);
        EXPECT_EQ(reply, nullptr) << "an operation that sent nothing hands back no reply";
        EXPECT_EQ(set.lastReply(), kept);
        EXPECT_EQ(link.frames().size(), frames);
        EXPECT_EQ(ex.sequenceCounter(), counter);
        // The exchange's reply still holds the GetDateTime request, so a refused call never
        // started an exchange.
        EXPECT_EQ(ex.reply().requestFrame, keptFrame);
    }
}

// With no earlier exchange lastReply() stays null after a refusal, while result() still reports
// the refusal code.
TEST_F(CommandSetTest, RefusalBeforeAnyExchangeReturnsNoReply) {
    EXPECT_EQ(set.GetHeaderFooter(P, 21), nullptr);
    EXPECT_EQ(set.result(), -131);
    EXPECT_EQ(set.lastReply(), nullptr);
    EXPECT_TRUE(link.frames().empty());
}

// result() holds the outcome of the latest call only: the refusal's -151 is replaced by 0 once the
// next call is sent and answered.
TEST_F(CommandSetTest, ResultIsClearedByTheNextSend) {
    set.Payment(P, 10, Cents{100});
    ASSERT_EQ(set.result(), -151);
    answerNext(cmd::Payment);
    set.Payment(P, 1, Cents{100});
    EXPECT_EQ(set.result(), 0);
}

// Detaching the transport makes the next send fail inside the exchange; the set reports
// kExchangeFailed and returns null, yet lastReply() still points at the earlier GetDateTime reply.
TEST_F(CommandSetTest, ExchangeWithoutLinkIsReportedAndKeepsTheLastReply) {
    answerNext(cmd::GetDateTime);
    const CommandReply* kept = set.GetDateTime(P);
    ASSERT_NE(kept, nullptr);
    ex.setTransport(nullptr);
    EXPECT_EQ(set.PrintReport(P, 1), nullptr);
    EXPECT_EQ(set.result(), DeviceCommandSet::kExchangeFailed);
    EXPECT_EQ(set.lastReply(), kept);
}

// keepReply lets a reply obtained straight from the exchange, here through ResendLastCommand,
// become the set's last reply; a null argument and a later refused call both leave it in place.
TEST_F(CommandSetTest, ResentReplyBecomesTheLastReply) {
    answerNext(cmd::DiagnosticInfo);
    ex.SendCommand(cmd::DiagnosticInfo, "418263;");
    EXPECT_EQ(set.lastReply(), nullptr) << "a reply obtained outside the set is not kept by itself";

    answerNext(cmd::DiagnosticInfo);
    const CommandReply* resent = ex.ResendLastCommand(false);
    ASSERT_NE(resent, nullptr);
    set.keepReply(resent);
    EXPECT_EQ(set.lastReply(), resent);
    set.keepReply(nullptr);
    EXPECT_EQ(set.lastReply(), resent);
    // Called with two arguments; kind 4 is refused, so the adopted reply must survive.
    EXPECT_EQ(set.SetDataSource(P, 4), nullptr);
    EXPECT_EQ(set.lastReply(), resent);
}

// The test first proves the chosen locale really writes a decimal comma with printf, then checks
// that formatCents and two sent parameter texts still use a point.
TEST_F(CommandSetTest, NumbersIgnoreACommaLocale) {
    LocaleGuard guard;
    const char* found = nullptr;
    for (const char* name : {"uk_UA.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    }
    // Skips rather than fails when none of these locales exists, since under a point locale the
    // checks below would prove nothing.
    if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed (uk_UA, ru_RU or de_DE)";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2f", 12.5);
    ASSERT_STREQ(printed, "12,50") << found << " must write a decimal comma for this test to mean anything";

    EXPECT_EQ(formatCents(1250), "12.50");
    answerNext(cmd::SellItem);
    set.SellItem(P, 42, Thousandths{2000}, Cents{1250});
    EXPECT_EQ(sentText(), "418263;42;2.000;12.50;");
    answerNext(cmd::TaxGroupPercentDiscount);
    // -123450 cents must be sent as -1234.50, a negative amount with four integer digits, under
    // the comma locale.
    set.TaxGroupPercentDiscount(P, Cents{-123450}, 3);
    EXPECT_EQ(sentText(), "418263;-1234.50;3;");
}
