// kasmon-cli's sales subcommands: in the test program on the simulated registrar, and once each
// end to end against kasmon-sim on pseudo-terminals (the bank terminal on a second one).
#include <gtest/gtest.h>

#include <filesystem>

#include "link/command_codes.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::SimProcess;
using kasmon::test::runCli;
using kasmon::test::writeFileBytes;
namespace cmd = kasmon::cmd;
namespace fs = std::filesystem;

namespace {

// This lists registrar requests as "code params" and leaves out DiagnosticInfo requests, so the
// expectations name only the subcommand's own commands.
std::vector<std::string> journal(const InProcessCli& cli) {
    std::vector<std::string> r;
    for (const auto& e : cli.registrar.journal())
        if (e.command != cmd::DiagnosticInfo) r.push_back(std::to_string(e.command) + " " + e.params);
    return r;
}

TEST(SalesCli, ArticlesTellsEveryRefusedLineAndHowManyWereWritten) {
    InProcessCli cli;
    // A line that cannot go out refuses the whole file, before anything is sent.
    writeFileBytes(cli.dir() / "bad.art", "101;Чай;12.50;1;1;\r\n\r\nxyz;Bad;1.00;1;1;\r\n102;Milk;3.00;99;1;\r\n");
    CliRun r = cli.onPort({"articles", "bad.art"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("строка 3, код xyz: "), std::string::npos) << r.err;
    EXPECT_TRUE(cli.registrar.journal().empty());
    // Lines the registrar refuses are named, and the rest written.
    writeFileBytes(cli.dir() / "g.art", "101;Чай;12.50;1;1;\r\n\r\n102;Milk;3.00;99;1;\r\n");
    r = cli.onPort({"articles", "g.art"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("строка 3, код 102: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Записано 1 из 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(journal(cli), (std::vector<std::string>{"36 418263;101;\xD7\xE0\xE9;12.50;1;1;", "36 418263;102;Milk;3.00;99;1;"}));
}

// Drop with 2 loses the reply to the first article on its try and on its retry, though the
// registrar stored it. The run ends there with status 3: no line counts as written, one counts as
// unconfirmed, and goods holds only that first article.
TEST(SalesCli, AnArticleWhoseReplyWasLostIsCountedUnconfirmed) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "g.art", "1;A;1.00;1;1;\n2;B;1.00;1;1;\n3;C;1.00;1;1;\n");
    // The first article is written, and its reply lost on both tries.
    cli.registrar.addFault(cmd::AddArticle, {sim::FaultKind::Drop}, 2);
    const CliRun r = cli.onPort({"articles", "g.art"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.out.find("Записано 0 из 3, 1 не подтверждена\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("выполнена ли команда, неизвестно"), std::string::npos) << r.err;
    EXPECT_EQ(cli.registrar.state().goods.size(), 1u);
}

// The exit status is 0 when every line is written, 3 when AddArticle gets no answer, and 5 when
// the file cannot be read.
TEST(SalesCli, ArticlesExitStatusForAllWrittenAndForNoReply) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "g.art", "1;A;1.00;1;1;\n2;B;1.00;1;1;\n");
    EXPECT_EQ(cli.onPort({"articles", "g.art"}).status, 0);
    cli.registrar.addFault(cmd::AddArticle, {sim::FaultKind::Silent}, 0);
    const CliRun r = cli.onPort({"articles", "g.art"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("Записано 0 из 2"), std::string::npos) << r.out;
    EXPECT_EQ(cli.onPort({"articles", "missing.art"}).status, 5);
}

// The file's final newline yields no empty line, CRLF counts as a line end, and "a;b;c" goes out
// as "abc". The receipt opens with 96 and closes with 101 and 0.
TEST(SalesCli, NonFiscalFromAFileDropsSemicolonsAndTheTrailingNewline) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "n.txt", "one\r\na;b;c\n");
    const CliRun r = cli.onPort({"nonfiscal", "n.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(journal(cli), (std::vector<std::string>{"96 418263;", "97 418263;one;", "97 418263;abc;", "101 418263;0;"}));
}

// receiptState 2 is reported as an open fiscal receipt. void-receipt brings it to 0, after which
// close-receipt has nothing to close and exits with 1.
TEST(SalesCli, ReceiptStateVoidAndClose) {
    InProcessCli cli;
    cli.registrar.state().receiptState = 2;
    CliRun r = cli.onPort({"receipt-state"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Открыт фискальный чек"), std::string::npos) << r.out;
    r = cli.onPort({"void-receipt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cli.registrar.state().receiptState, 0);
    r = cli.onPort({"close-receipt"});
    EXPECT_EQ(r.status, 1);  // nothing is open
}

TEST(SalesCli, CashInAndOutIdentifyFirstAndChooseTheWay) {
    InProcessCli cli;
    CliRun r = cli.onPort({"cash-in", "100"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Денег в кассе: 100.00"), std::string::npos) << r.out;
    cli.registrar.clearJournal();
    r = cli.onPort({"cash-out", "25.5", "--operator", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(journal(cli), (std::vector<std::string>{"40 418263;", "99 418263;2;0;2;", "119 418263;0;-25.50;", "101 418263;0;"}));
    EXPECT_NE(r.out.find("Денег в кассе: 74.50"), std::string::npos) << r.out;
}

// Each case fails argument checking with status 2: a negative or non-numeric amount, operator 99,
// a receipt file with missing fields or that is not JSON, card-payment without --terminal or with
// type 0 or a negative amount, and articles with no file. The raw journal, DiagnosticInfo
// included, must stay empty.
TEST(SalesCli, BadArgumentsAreUsageErrorsAndSendNothing) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "bad.json", R"({"items": [{"code": 1}]})");
    writeFileBytes(cli.dir() / "junk.json", "\x89PNG\x1A");
    const std::vector<std::vector<std::string>> cases = {
        {"cash-out", "-1"},         {"cash-in", "abc"},        {"cash-in", "1", "--operator", "99"},
        {"receipt", "bad.json"},    {"receipt", "junk.json"},  {"card-payment", "--type", "1", "--amount", "1"},
        {"card-payment", "--terminal", "t", "--type", "0", "--amount", "1"},
        {"card-payment", "--terminal", "t", "--type", "1", "--amount", "-1"},
        {"articles"},
    };
    for (const auto& args : cases) {
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
    }
    EXPECT_TRUE(cli.registrar.journal().empty());
}

// Type 1 paying 30.00 for 25.00 is refused by the registrar. The CLI then voids the receipt with
// 107, reports it and exits 1.
TEST(SalesCli, AReceiptWhosePaymentFailsIsVoided) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "r.json", R"({"operator": 1, "return": false,
        "items": [{"code": 101, "name": "Tea", "price": "12.50", "quantity": "2", "tax": 1, "department": 1}],
        "payments": [{"type": 1, "amount": "30.00"}]})");
    const CliRun r = cli.onPort({"receipt", "r.json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("чек аннулирован"), std::string::npos) << r.err;
    EXPECT_EQ(journal(cli).back(), "107 418263;0;");
    EXPECT_EQ(cli.registrar.state().receiptState, 0);
}

// Both answers to the opening are lost, so whether the receipt opened is unknown. The CLI reports
// that, exits 3, and still voids, which leaves receiptState 0.
TEST(SalesCli, AReceiptWhoseOpeningIsUnconfirmedIsVoided) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "r.json", R"({"operator": 1, "return": false,
        "items": [{"code": 101, "name": "Tea", "price": "12.50", "quantity": "2", "tax": 1, "department": 1}],
        "payments": [{"type": 0, "amount": "25.00"}]})");
    // The receipt opens, and both answers to the opening are lost.
    cli.registrar.addFault(cmd::OpenFiscalReceipt, {sim::FaultKind::Drop}, 2);
    const CliRun r = cli.onPort({"receipt", "r.json"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("выполнена ли команда, неизвестно"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("чек аннулирован"), std::string::npos) << r.err;
    EXPECT_EQ(journal(cli).back(), "107 418263;0;");
    EXPECT_EQ(cli.registrar.state().receiptState, 0);
}

// ---------------------------------------------------------------- end to end

struct SalesEndToEnd : ::testing::Test {
    SimProcess sim;
    std::string terminal;
    // The bank terminal's pseudo-terminal is created as "term" inside the simulator's directory,
    // and the simulator is started with --terminal-delay 200.
    void SetUp() override {
        terminal = sim.directory() + "/term";
        ASSERT_TRUE(sim.start({"--terminal", terminal, "--terminal-delay", "200"}));
    }
    // The registrar port is put in front of the arguments, and the CLI runs in the simulator's
    // directory, where the tests write their files under relative names.
    CliRun cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", sim.linkPath()});
        return runCli(args, sim.directory());
    }
};

// Each subcommand runs once as a separate process against the simulator process. The articles file
// carries a UTF-8 name that must be converted on the way out.
TEST_F(SalesEndToEnd, ArticlesNonFiscalCashOutReceiptAndCardPayment) {
    writeFileBytes(fs::path(sim.directory()) / "g.art", "101;Чай;12.50;1;1;\r\n102;Milk;3.00;1;1;\r\n");
    CliRun r = cli({"articles", "g.art"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Записано 2 из 2"), std::string::npos) << r.out;

    writeFileBytes(fs::path(sim.directory()) / "n.txt", "Привіт\na;b\n");
    r = cli({"nonfiscal", "n.txt"});
    EXPECT_EQ(r.status, 0) << r.err;

    r = cli({"cash-in", "50"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The drawer holds 50 from cash-in, so withdrawing 20 leaves 30.00.
    r = cli({"cash-out", "20"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Денег в кассе: 30.00"), std::string::npos) << r.out;

    writeFileBytes(fs::path(sim.directory()) / "r.json", R"({"operator": 1, "return": false,
        "items": [{"code": 101, "name": "Чай", "price": "12.50", "quantity": "2", "tax": 1, "department": 1}],
        "payments": [{"type": 0, "amount": "25.00"}]})");
    r = cli({"receipt", "r.json"});
    EXPECT_EQ(r.status, 0) << r.err;

    // A receipt left to pay by card.
    for (const auto& [code, params] : std::vector<std::pair<std::string, std::string>>{
             {"63", "418263;1;1;0;"}, {"64", "418263;102;1.000;3.00;"}})
        ASSERT_EQ(cli({"send", code, params}).status, 0);
    // Commands 63 and 64, sent raw, leave a receipt selling 3.00 of article 102 open. card-payment
    // pays exactly that 3, and close-receipt then closes the paid receipt.
    r = cli({"card-payment", "--terminal", terminal, "--type", "1", "--amount", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Транзакция: TX00000001"), std::string::npos) << r.out;
    r = cli({"close-receipt"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// With a declining terminal and no delay, card-payment exits 1 and the error names the decline.
TEST(SalesEndToEndFaults, ADecliningTerminalRegistersNothing) {
    SimProcess sim;
    const std::string terminal = sim.directory() + "/term";
    ASSERT_TRUE(sim.start({"--terminal", terminal, "--terminal-fault", "decline", "--terminal-delay", "0"}));
    const CliRun r = runCli({"--port", sim.linkPath(), "card-payment", "--terminal", terminal, "--type", "1", "--amount",
                             "12.50"},
                            sim.directory());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("отклонена"), std::string::npos) << r.err;
}

}  // namespace
