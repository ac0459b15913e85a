// The device sequences of the sales documents on the in-process simulated registrar: goods
// programming, the non-fiscal receipt, service cash, a receipt left open and a whole receipt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/fixed_decimal.h"
#include "sales/articles_file.h"
#include "sales/sales_operations.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
namespace fs = std::filesystem;

namespace {

// The defaulted == lets vectors of requests be compared, and operator<< prints a mismatch as code
// and parameter text.
struct Request {
    int code;
    std::string params;
    bool operator==(const Request&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Request& r) { return o << r.code << " " << r.params; }

// Each test gets its own temporary directory, named by process id and test name so concurrent runs
// never share files. TearDown removes it with everything in it.
struct SalesOps : test::SessionTest {
    fs::path dir;

    void SetUp() override {
        SessionTest::SetUp();
        dir = fs::temp_directory_path() / ("kasmon_sales_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<Request> requests() const {
        std::vector<Request> r;
        for (const auto& e : registrar.journal()) r.push_back({e.command, e.params});
        return r;
    }
    // The bytes are written in binary mode, so CRLF and any other byte reach the reader unchanged.
    // The temporary stream closes at the end of the statement, before the path is returned.
    std::string file(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

// ---------------------------------------------------------------- articles files

TEST_F(SalesOps, ArticlesFileDropsLineEndsAndBlankLinesAndConvertsUtf8) {
    std::string error;
    const auto f = readArticlesFile(file("a.art", "101;Чай;12.50;1;1;\r\n\r\n   \n102;Milk;3.00;1;1;\n103;Сіль;0.24;1;1;"), error);
    ASSERT_TRUE(f) << error;
    ASSERT_EQ(f->lines.size(), 3u);
    EXPECT_EQ(f->lines[0].text, "101;\xD7\xE0\xE9;12.50;1;1;");
    EXPECT_EQ(f->lines[0].lineNumber, 1);
    EXPECT_EQ(f->lines[1].text, "102;Milk;3.00;1;1;");
    EXPECT_EQ(f->lines[1].lineNumber, 4);
    EXPECT_EQ(f->lines[2].text, "103;\xD1\xB3\xEB\xFC;0.24;1;1;");
}

TEST_F(SalesOps, ArticlesFileInCodePage1251IsTakenAsItStands) {
    std::string error;
    // These bytes are not valid UTF-8, so they are kept as they stand. The upper-case extension is
    // accepted too.
    const auto f = readArticlesFile(file("a.ART", "101;\xD7\xE0\xE9;12.50;1;1;\r\n"), error);
    ASSERT_TRUE(f) << error;
    ASSERT_EQ(f->lines.size(), 1u);
    EXPECT_EQ(f->lines[0].text, "101;\xD7\xE0\xE9;12.50;1;1;");
}

TEST_F(SalesOps, ArticlesFileThatCannotBeReadOrRunsLongIsRefusedWhole) {
    std::string error;
    EXPECT_FALSE(readArticlesFile((dir / "missing.art").string(), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(readArticlesFile(file("long.art", "1;a;1.00;1;1;\n" + std::string(400, 'x') + "\n"), error));
    EXPECT_NE(error.find("2"), std::string::npos) << error;
}

// articleLineProblem returns empty text only for a valid line. Each bad line must get a
// description before anything is sent: a code that is not a number, a negative or empty code, a
// last field without ';', a control byte, CR, an over-long name, and binary bytes.
TEST(ArticleLines, EachProblemIsNamedBeforeAnythingIsSent) {
    struct Case {
        std::string line;
        bool ok;
    } cases[] = {
        {"101;Tea;12.50;1;1;", true},
        {"abc;Tea;12.50;1;1;", false},
        {"-1;Tea;12.50;1;1;", false},
        {";Tea;12.50;1;1;", false},
        {"101;Tea;12.50;1;1", false},          // last field not ended
        {"101;T\x01" "ea;12.50;1;1;", false},  // control byte
        {"101;Tea\r;12.50;1;1;", false},
        {"101;" + std::string(220, 'x') + ";", false},
        {"\x89PNG\x1A\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(articleLineProblem(c.line, "418263").empty(), c.ok) << c.line;
}

// ---------------------------------------------------------------- goods programming

struct StopAfter : Progress {
    long at;
    long seen = 0;
    explicit StopAfter(long n) : at(n) {}
    void advance(long done, long) override { seen = done; }
    bool stopRequested() override { return seen >= at; }
};

TEST_F(SalesOps, ProgrammingSendsOneCommand36PerLineAndCountsRefusals) {
    const std::vector<ArticleLine> lines = {
        {1, "101;Tea;12.50;1;1;"}, {2, "abc;Bad;1.00;1;1;"}, {3, "102;Milk;3.00;1;1;"}, {5, "103;Salt;0.24;99;1;"}};
    const ArticlesOutcome r = programArticles(session, "418263", lines, nullptr, {});
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.total, 4);
    ASSERT_EQ(r.failures.size(), 2u);
    EXPECT_EQ(r.failures[0].lineNumber, 2);
    EXPECT_EQ(r.failures[0].code, "abc");
    EXPECT_EQ(r.failures[1].lineNumber, 5);  // the registrar refused the tax group
    EXPECT_EQ(r.failures[1].code, "103");
    EXPECT_EQ(r.outcome.exitStatus(), 1);
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                                                {cmd::AddArticle, "418263;102;Milk;3.00;1;1;"},
                                                {cmd::AddArticle, "418263;103;Salt;0.24;99;1;"}}));
    EXPECT_EQ(registrar.state().goods.size(), 2u);
}

// With Silent on AddArticle, every line times out. The callback runs only after the first timeout;
// returning true stops with nothing written and exit status 3.
TEST_F(SalesOps, AfterTheFirstTimeoutTheUserIsAskedWhetherToStop) {
    const std::vector<ArticleLine> lines = {{1, "1;A;1.00;1;1;"}, {2, "2;B;1.00;1;1;"}, {3, "3;C;1.00;1;1;"}};
    registrar.addFault(cmd::AddArticle, {sim::FaultKind::Silent}, 0);
    int asked = 0;
    ArticlesOutcome r = programArticles(session, "418263", lines, nullptr, [&] { return ++asked, true; });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.outcome.exitStatus(), 3);

    // Going on: every line is tried, the question is not repeated.
    asked = 0;
    // Returning false goes on through all three lines without asking again, and each of them times
    // out.
    r = programArticles(session, "418263", lines, nullptr, [&] { return ++asked, false; });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.timeouts, 3);
}

// Stop is checked between lines. Once one line is done, nothing further is sent.
TEST_F(SalesOps, StopEndsProgrammingBetweenLines) {
    const std::vector<ArticleLine> lines = {{1, "1;A;1.00;1;1;"}, {2, "2;B;1.00;1;1;"}, {3, "3;C;1.00;1;1;"}};
    StopAfter stop(1);
    const ArticlesOutcome r = programArticles(session, "418263", lines, &stop, {});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(requests().size(), 1u);
}

// ---------------------------------------------------------------- non-fiscal receipt

TEST_F(SalesOps, NonFiscalReceiptRemovesSemicolonsAndClosesWithZero) {
    // Each line goes out as its own PrintText between the opening and a close with 0. The empty
    // line still goes out as an empty field.
    ASSERT_TRUE(printNonFiscal(session, "418263", {"first", "a;b;c", ""}).ok());
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenNonFiscalReceipt, "418263;"},
                                                {cmd::PrintText, "418263;first;"},
                                                {cmd::PrintText, "418263;abc;"},
                                                {cmd::PrintText, "418263;;"},
                                                {cmd::CloseReceipt, "418263;0;"}}));
}

// Every line is checked before the opening. A control byte or a 300-character line refuses the
// whole receipt, so none is left open.
TEST_F(SalesOps, NonFiscalLineThatCannotGoOutLeavesNoReceiptOpen) {
    const OperationOutcome o = printNonFiscal(session, "418263", {"good", "bad\x07"});
    EXPECT_EQ(o.kind, OperationOutcome::Kind::Refused);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(printNonFiscal(session, "418263", {std::string(300, 'x')}).kind, OperationOutcome::Kind::Refused);
    EXPECT_TRUE(requests().empty());
}

// ---------------------------------------------------------------- service cash

TEST(CashWay, DirectForWtm611PlusAndOldFirmwareUnlessPriorityIsHigh) {
    // Whatever the level and firmware, the WTM-611+ uses the direct way. The RG-T371 is direct at
    // 2.02 unless the level is high, and at 2.03 with level low. It is not direct at 5.01, or at
    // 2.021, which is not taken for 2.02.
    struct Case {
        const char* model;
        const char* version;
        const char* level;
        bool direct;
    } cases[] = {
        {"Voltra WTM-611+", "5.01", "medium", true}, {"Voltra RG-T371", "2.02", "medium", true},
        {"Voltra RG-T371", "2.02", "high", false},   {"Voltra RG-T371", "2.03", "low", true},
        {"Voltra RG-T371", "5.01", "medium", false}, {"Voltra RG-T371", "2.021", "medium", false},
        {"Voltra WTM-611+", "2.02", "high", true},
    };
    for (const Case& c : cases) {
        Identity id;
        id.modelName = c.model;
        id.firmwareVersion = c.version;
        EXPECT_EQ(directCashWay(id, c.level), c.direct) << c.model << " " << c.version << " " << c.level;
    }
}

// The flags here select a withdrawal and the direct way. Taking 25.50 from 100.00 leaves the
// drawer at "74.50", sent as one command with the amount negated.
TEST_F(SalesOps, DirectWithdrawalSendsCommand110AndTellsTheDrawer) {
    registrar.state().cashCents = 10000;
    const CashOutcome r = serviceCash(session, "418263", 2, 2550, true, true);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.drawer, "74.50");
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::ServiceCashInOut, "418263;2;-25.50;"}}));
}

// The same withdrawal goes through a fiscal receipt opened for operator 2, with the signed amount
// inside it and a close with 0. No receipt stays open afterwards.
TEST_F(SalesOps, ReceiptWayOpensPaysInOrOutAndCloses) {
    registrar.state().cashCents = 10000;
    const CashOutcome r = serviceCash(session, "418263", 2, 2550, true, false);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.drawer, "74.50");
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenFiscalReceipt, "418263;2;0;2;"},
                                                {cmd::ReceiptCashInOut, "418263;0;-25.50;"},
                                                {cmd::CloseReceipt, "418263;0;"}}));
    EXPECT_EQ(registrar.state().receiptState, 0);
}

// The sign comes from the withdrawal flag, so a negative amount is refused before sending. Zero is
// allowed and is sent as 0.00.
TEST_F(SalesOps, NegativeCashAmountIsRefusedAndZeroIsAllowed) {
    EXPECT_EQ(serviceCash(session, "418263", 1, -100, false, true).outcome.kind, OperationOutcome::Kind::Refused);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(serviceCash(session, "418263", 1, 0, false, true).outcome.ok());
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::ServiceCashInOut, "418263;1;0.00;"}}));
}

// The test puts no cash in the drawer, and the registrar refuses the 1.00 withdrawal. On failure
// no drawer figure is given.
TEST_F(SalesOps, WithdrawalBeyondTheDrawerIsTheRegistrarsRefusal) {
    const CashOutcome r = serviceCash(session, "418263", 1, 100, true, true);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::DeviceError);
    EXPECT_TRUE(r.drawer.empty());
}

// ---------------------------------------------------------------- amounts

TEST(Amounts, ReadStrictlyAndWrittenWithTheirDecimals) {
    // parseCents takes digits with one or two decimals, digits on both sides of the point,
    // surrounding spaces and one leading minus. A comma, an exponent, a third decimal and trailing
    // text are refused. Thousandths scale by 1000, so "2" gives 2000 and "0.001" gives 1.
    EXPECT_EQ(parseCents("12.5"), 1250);
    EXPECT_EQ(parseCents("12.50"), 1250);
    EXPECT_EQ(parseCents(" 12 "), 1200);
    EXPECT_EQ(parseCents("-1"), -100);
    EXPECT_EQ(parseCents("0.05"), 5);
    for (const char* bad : {"", "abc", "12,50", "12.", ".5", "1.234", "1e3", "--1", "12.5x"})
        EXPECT_FALSE(parseCents(bad)) << bad;
    EXPECT_EQ(parseThousandths("2"), 2000);
    EXPECT_EQ(parseThousandths("0.001"), 1);
    EXPECT_EQ(formatCents(-100), "-1.00");
    EXPECT_EQ(formatCents(5), "0.05");
    EXPECT_EQ(formatThousandths(2000), "2.000");
}

// ---------------------------------------------------------------- a receipt left open

TEST(ReceiptStates, StatusByteTwoDecidesTheButtons) {
    struct Case {
        uint8_t s2;
        const char* text;
        bool close, annul;
    } cases[] = {
        {0x00, "Нет открытых чеков", false, false}, {0x10, "Нет открытых чеков", false, false},
        {0x05, "Открыт нефискальный чек", true, false}, {0x14, "Открыт чек возврата", true, true},
        {0x12, "Открыт чек возврата", false, true},  {0x04, "Открыт фискальный чек", true, true},
        {0x02, "Открыт фискальный чек", false, true}, {0x07, "Открыт фискальный чек", true, true},
    };
    // From the cases: 0x00 and 0x10 mean nothing is open, and 0x05 is a non-fiscal receipt that
    // can be closed but not voided. 0x14 and 0x12 are return receipts allowing what 0x04 and 0x02
    // allow for a fiscal receipt: close and void, or void only.
    for (const Case& c : cases) {
        const ReceiptState s = receiptStateOf(c.s2);
        EXPECT_STREQ(s.text, c.text) << int(c.s2);
        EXPECT_EQ(s.canClose, c.close) << int(c.s2);
        EXPECT_EQ(s.canVoid, c.annul) << int(c.s2);
    }
}

// A document is taken as left open only when a step after its opening reached the registrar and
// the answer, when one came, does not show the registrar without an open document.
TEST(DocumentsLeftOpen, OnlyAStepAfterTheOpeningThatWentOutLeavesOne) {
    using Kind = OperationOutcome::Kind;
    // This builds a failed step. With a status byte, the reply carries error code 000B and that
    // value as status byte 2. Without one, the reply's status word is NoReply for a missing answer
    // and Nak otherwise.
    auto failure = [](Kind kind, uint8_t command, std::optional<uint8_t> s2) {
        OperationOutcome o;
        o.kind = kind;
        o.command = command;
        o.reply = CommandReply{};
        if (s2) {
            o.reply->errorCode = "000B";
            o.reply->statusBytes[2] = *s2;
        } else {
            o.reply->statusWord = kind == Kind::NoReply ? NoReply : Nak;
        }
        return o;
    };
    const struct {
        const char* what;
        OperationOutcome failure;
        bool open;
    } cases[] = {
        {"refused line", failure(Kind::DeviceError, cmd::PrintText, 0x05), true},
        {"no reply to a line", failure(Kind::NoReply, cmd::PrintText, std::nullopt), true},
        {"damaged reply to a line", failure(Kind::LinkError, cmd::PrintText, std::nullopt), true},
        {"refused close, receipt still open", failure(Kind::DeviceError, cmd::CloseReceipt, 0x05), true},
        {"the answer shows nothing open", failure(Kind::DeviceError, cmd::PrintText, 0x00), false},
        {"a return receipt's flag alone is nothing open", failure(Kind::DeviceError, cmd::PrintText, 0x10), false},
        {"failed opening", failure(Kind::DeviceError, cmd::OpenNonFiscalReceipt, 0x05), false},
        {"no reply to the opening", failure(Kind::NoReply, cmd::OpenNonFiscalReceipt, std::nullopt), false},
        {"refused before sending", OperationOutcome::refused("строка 2 длиннее"), false},
        {"not sent", failure(Kind::NotSent, cmd::PrintText, std::nullopt), false},
        {"success", OperationOutcome::success(), false},
    };
    // The opening command is OpenNonFiscalReceipt. A document is left open when a later step (a
    // line or the close) went out and its answer, if any, still shows something open. A failed
    // opening, a local refusal, NotSent and success all leave nothing. A found document carries
    // the kind and password passed in.
    for (const auto& c : cases) {
        const auto left = documentLeftOpen(c.failure, cmd::OpenNonFiscalReceipt, OpenedDocument::NonFiscal, "1234");
        EXPECT_EQ(left.has_value(), c.open) << c.what;
        if (left) {
            EXPECT_EQ(left->kind, OpenedDocument::NonFiscal);
            EXPECT_EQ(left->password, "1234");
        }
    }
}

TEST_F(SalesOps, WhatIsLeftOpenIsClosedOrVoidedWithItsPassword) {
    const struct {
        OpenedDocument kind;
        uint8_t open;
        Request sent;
    } cases[] = {
        {OpenedDocument::NonFiscal, cmd::OpenNonFiscalReceipt, {cmd::CloseReceipt, "418263;0;"}},
        {OpenedDocument::Fiscal, cmd::OpenFiscalReceipt, {cmd::Annulment, "418263;0;"}},
    };
    // Each case opens a document directly through session.run. closeDocumentLeftOpen must then
    // send exactly one command: a close with 0 for a non-fiscal receipt, or a void for a fiscal
    // one.
    for (const auto& c : cases) {
        if (c.kind == OpenedDocument::NonFiscal)
            session.run([](DeviceCommandSet& d) { return d.OpenNonFiscalReceipt("418263"); });
        else
            session.run([](DeviceCommandSet& d) { return d.OpenFiscalReceipt("418263", 1, 0, 2); });
        ASSERT_NE(registrar.state().receiptState, sim::doc::Closed);
        registrar.clearJournal();
        const OperationOutcome o = closeDocumentLeftOpen(session, {c.kind, "418263"});
        EXPECT_TRUE(o.ok()) << o.message;
        EXPECT_EQ(requests(), std::vector<Request>{c.sent});
        EXPECT_EQ(registrar.state().receiptState, sim::doc::Closed);
    }
}

// ---------------------------------------------------------------- a whole receipt

const char* kReceipt = R"({"operator": 1, "return": false,
  "items": [{"code": 101, "name": "Чай", "price": "12.50", "quantity": "2", "tax": 1, "department": 1}],
  "payments": [{"type": 0, "amount": "25.00"}]})";

TEST_F(SalesOps, ReceiptFromJsonSendsEveryStepByteForByte) {
    std::string error;
    const auto doc = parseReceiptJson(kReceipt, error);
    ASSERT_TRUE(doc) << error;
    // The article is programmed inside the opened receipt before it is sold, and quantity 2 goes
    // out as 2.000. Afterwards the state shows one receipt, 25.00 in cash and 2.000 sold.
    const ReceiptOutcome r = printReceipt(session, "418263", *doc);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_FALSE(r.voided);
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenFiscalReceipt, "418263;1;1;0;"},
                                                {cmd::AddArticle, "418263;101;\xD7\xE0\xE9;12.50;1;1;"},
                                                {cmd::SellItem, "418263;101;2.000;12.50;"},
                                                {cmd::Payment, "418263;0;25.00;"},
                                                {cmd::CloseReceipt, "418263;0;"}}));
    EXPECT_EQ(registrar.state().receiptCount, 1);
    EXPECT_EQ(registrar.state().cashCents, 2500);
    EXPECT_EQ(registrar.state().goods.at(101).soldThousandths, 2000);
}

TEST_F(SalesOps, AReceiptWhosePaymentFailsIsVoided) {
    std::string error;
    // Type 1 gives no change: the registrar refuses to take 100.00 for 25.00.
    auto doc = parseReceiptJson(R"({"items": [{"code": 101, "name": "Tea", "price": "12.50", "quantity": 2, "tax": 1,
        "department": 1}], "payments": [{"type": 1, "amount": "100.00"}]})", error);
    ASSERT_TRUE(doc) << error;
    const ReceiptOutcome r = printReceipt(session, "418263", *doc);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::DeviceError);
    // The outcome holds its own copy of the refused payment's reply: the void sent after it does not
    // overwrite the code the registrar gave.
    ASSERT_TRUE(r.outcome.reply);
    // "0A0B" is the Payment step's code. The session's latest reply, checked next, is the void's
    // "0000".
    EXPECT_EQ(r.outcome.reply->errorCode, "0A0B");
    EXPECT_EQ(r.outcome.command, cmd::Payment);
    EXPECT_EQ(session.exchange().reply().errorCode, "0000") << "the void's own reply";
    EXPECT_TRUE(r.voided);
    EXPECT_TRUE(r.voidOutcome.ok());
    EXPECT_EQ(requests().back(), (Request{cmd::Annulment, "418263;0;"}));
    EXPECT_EQ(registrar.state().receiptState, 0);
    // The voided receipt is not counted.
    EXPECT_EQ(registrar.state().receiptCount, 0);
}

TEST_F(SalesOps, AReceiptThatCannotOpenIsNotVoided) {
    // With a non-fiscal receipt open, the opening is refused. Nothing was opened, so the one
    // request is the opening and no void follows.
    registrar.state().receiptState = 5;  // a non-fiscal receipt is open
    std::string error;
    const ReceiptOutcome r = printReceipt(session, "418263", *parseReceiptJson(kReceipt, error));
    EXPECT_FALSE(r.outcome.ok());
    EXPECT_FALSE(r.voided);
    EXPECT_EQ(requests().size(), 1u);
}

// Amounts and quantities are read from the file's own text, whether written as JSON strings or
// JSON numbers: every value the text writes exactly is taken, and a value that has more decimals
// than the command carries is refused with the field named, never rounded to the nearest double.
TEST(ReceiptJson, NumbersAreReadFromTheirTextNotThroughADouble) {
    struct Case {
        const char* price;
        const char* quantity;
        const char* amount;
        std::optional<long long> priceCents;  // nothing: refused
        long long quantityThousandths;
        long long amountCents;
        const char* error;
    };
    // A case whose priceCents is empty is expected to be refused with exactly the given error.
    // Strings, exponents and zeros past the allowed decimals give the same exact values. 0.1 and
    // 0.3 give exactly 10 and 300, and 99999999.99 gives 9999999999 cents.
    const std::vector<Case> cases = {
        {"12.5", "2", "25", 1250, 2000, 2500, ""},
        {"\"12.50\"", "\"2.000\"", "\"25.00\"", 1250, 2000, 2500, ""},
        {"12.500", "2.0000", "25.000", 1250, 2000, 2500, ""},
        {"1.25e1", "2e0", "2.5E1", 1250, 2000, 2500, ""},
        {"0.1", "0.3", "0.30", 10, 300, 30, ""},
        {"99999999.99", "0.001", "0", 9999999999LL, 1, 0, ""},
        {"1.10000000000000000001", "1", "1", std::nullopt, 0, 0,
         "items[1]: price: сумма от 0.00 с двумя знаками после точки"},
        {"12.345", "1", "1", std::nullopt, 0, 0, "items[1]: price: сумма от 0.00 с двумя знаками после точки"},
        {"1e-400", "1", "1", std::nullopt, 0, 0, "items[1]: price: сумма от 0.00 с двумя знаками после точки"},
        {"1", "0.0010000000000000000001", "1", std::nullopt, 0, 0,
         "items[1]: quantity: количество больше 0 с тремя знаками после точки"},
        {"1", "1", "25.000000000000000001", std::nullopt, 0, 0,
         "payments[1]: amount: сумма от 0.00 с двумя знаками после точки"},
        {"1", "1", "0.30000000000000004", std::nullopt, 0, 0,
         "payments[1]: amount: сумма от 0.00 с двумя знаками после точки"},
    };
    // Each case builds an otherwise valid receipt around the three texts. A nonzero digit past the
    // allowed decimals is refused even where a double would round it away, as with 1e-400 or
    // 0.30000000000000004. The error names the field by its 1-based path.
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"items": [{"code": 1, "name": "A", "price": )") + c.price +
                                 R"(, "quantity": )" + c.quantity + R"(, "tax": 1, "department": 1}],)" +
                                 R"( "payments": [{"type": 0, "amount": )" + c.amount + "}]}";
        std::string error;
        const auto doc = parseReceiptJson(json, error);
        if (!c.priceCents) {
            EXPECT_FALSE(doc) << json;
            EXPECT_EQ(error, c.error) << json;
            continue;
        }
        ASSERT_TRUE(doc) << json << ": " << error;
        EXPECT_EQ(doc->items.at(0).priceCents, *c.priceCents) << json;
        EXPECT_EQ(doc->items.at(0).quantityThousandths, c.quantityThousandths) << json;
        EXPECT_EQ(doc->payments.at(0).amountCents, c.amountCents) << json;
    }
    // Whatever a number is written as, only a number goes where one belongs.
    std::string error;
    // A name written as a number is refused. operator 1.0 is also refused, though its value is
    // whole, because it is not written as an integer.
    EXPECT_FALSE(parseReceiptJson(R"({"items": [{"code": 1, "name": 1.5, "price": 1, "quantity": 1, "tax": 1,
        "department": 1}], "payments": [{"type": 0, "amount": 1}]})", error));
    EXPECT_EQ(error, "items[1]: name: нужен текст");
    EXPECT_FALSE(parseReceiptJson(R"({"operator": 1.0, "items": [{"code": 1, "name": "A", "price": 1, "quantity": 1,
        "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": 1}]})", error));
    EXPECT_EQ(error, "operator: целое от 0 до 15");
}

// Each text breaks one rule: empty or cut-off JSON, an array root, no items, no payments, no
// department, a code as a string, a name with ';', a negative price, a third price decimal, zero
// quantity, payment type 10, no amount, operator 99, and return as text. Each must fail with a
// non-empty error.
TEST(ReceiptJson, EveryFaultIsNamedAndNothingIsAccepted) {
    const char* cases[] = {
        "",
        "{",
        "[]",
        R"({"items": []})",
        R"({"items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}]})",
        R"({"items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "1", "tax": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"items": [{"code": "1", "name": "A", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"items": [{"code": 1, "name": "A;B", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"items": [{"code": 1, "name": "A", "price": "-1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"items": [{"code": 1, "name": "A", "price": "1.001", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "0", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 10, "amount": "1.00"}]})",
        R"({"items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0}]})",
        R"({"operator": 99, "items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
        R"({"return": "yes", "items": [{"code": 1, "name": "A", "price": "1.00", "quantity": "1", "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "1.00"}]})",
    };
    for (const char* c : cases) {
        std::string error;
        EXPECT_FALSE(parseReceiptJson(c, error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}

}  // namespace

namespace {

// Articles files of random bytes: read or refused whole, and nothing corrupt is ever sent.
TEST_F(SalesOps, JunkArticlesFilesSendNothingCorrupt) {
    // The fixed seed 7 means every run sees the same 100 files.
    std::mt19937 rng(7);
    for (int round = 0; round < 100; ++round) {
        std::string bytes;
        const size_t n = std::uniform_int_distribution<size_t>(0, 2000)(rng);
        std::uniform_int_distribution<int> any(0, 255), kind(0, 5);
        // Half the tokens (kinds 0 to 2 of 0 to 5) are CRLF, ';' or a digit, so some lines look
        // like articles. The other half are any byte.
        for (size_t i = 0; i < n; ++i) {
            switch (kind(rng)) {
            case 0: bytes += "\r\n"; break;
            case 1: bytes += ';'; break;
            case 2: bytes += static_cast<char>('0' + any(rng) % 10); break;
            default: bytes += static_cast<char>(any(rng)); break;
            }
        }
        std::string error;
        const auto f = readArticlesFile(file("junk.art", bytes), error);
        // A refused file must say why and sends nothing.
        if (!f) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        registrar.clearJournal();
        const ArticlesOutcome r = programArticles(session, "418263", f->lines, nullptr, {});
        // Every line read is either written or listed as a failure.
        EXPECT_EQ(r.written + static_cast<long>(r.failures.size()), r.total);
        // Whatever was sent is AddArticle with the password prefix and a final ';'. Each byte is
        // read as unsigned, so bytes from 0x80 up pass the check and only those below 0x20 fail.
        for (const auto& e : registrar.journal()) {
            EXPECT_EQ(e.command, cmd::AddArticle);
            EXPECT_EQ(e.params.rfind("418263;", 0), 0u);
            EXPECT_EQ(e.params.back(), ';');
            for (unsigned char ch : e.params) EXPECT_GE(ch, 0x20);
        }
    }
}

}  // namespace
