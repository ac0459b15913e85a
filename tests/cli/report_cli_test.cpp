// kasmon-cli report, copy, reminder and counter: the commands and texts they send, what they
// refuse before sending, and one run of each family against kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>

#include "link/cp1251.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::Sent;
using kasmon::test::SimProcess;
using kasmon::test::runCli;
using kasmon::test::writeFileBytes;

namespace {

// What a run sent besides the status query every run opens with.
Sent sentBeyondGreeting(const InProcessCli& cli) {
    // Every 0x80 frame is dropped, not only the opening one. So a case cannot check a 0x80 that
    // its command sends itself.
    Sent s;
    for (const auto& e : kasmon::test::sentTo(cli.registrar))
        if (e.first != 0x80) s.push_back(e);
    return s;
}

}  // namespace

// Each case may prepare the simulated registrar, then must end with status 0. The frames beyond
// the greeting, as (code, parameters) pairs, must equal the list exactly, in order.
TEST(ReportCli, EachSubcommandSendsWhatItsWindowSends) {
    struct Case {
        std::vector<std::string> args;
        Sent sent;
        std::function<void(InProcessCli&)> prepare;
    };
    // 418263 is the password used when --password is absent. X, Z and tape-zero go as a single
    // 0xA1 frame with 1, 0 and 2. Reports printed as documents are wrapped between 0x60 and 0x65
    // with "0;". copy documents is sent as a bare 0xEB, with no wrapping.
    const std::vector<Case> cases = {
        {{"report", "x"}, {{0xA1, "418263;1;"}}, {}},
        {{"--password", "000000", "report", "x"}, {{0xA1, "000000;1;"}}, [](InProcessCli& c) {
             // The registrar's reports password is changed to match, so the run with --password
             // 000000 is accepted and still ends with status 0.
             c.registrar.state().reportsPassword = "000000";
         }},
        {{"--yes", "report", "z"}, {{0xA1, "418263;0;"}}, {}},
        {{"--yes", "report", "tape-zero"}, {{0xA1, "418263;2;"}}, {}},
        {{"report", "tape-print"},
         {{0x60, "418263;"}, {0x61, "418263;%MHJc*** Контрольная лента ***;"}, {0xA6, "418263;2;;;"}, {0x65, "418263;0;"}},
         {}},
        {{"--yes", "report", "tape-upload", "--zero-goods"},
         {{0xA1, "418263;5;"}, {0xA1, "418263;2;"}, {0x3B, "418263;"}},
         {}},
        {{"report", "periodic", "--from", "05.10.08", "--to", "07.10.08"},
         {{0x60, "418263;"}, {0xA2, "418263;051008;071008;0;"}, {0x65, "418263;0;"}},
         {}},
        {{"report", "periodic", "--first", "1", "--last", "3", "--full"},
         {{0x60, "418263;"}, {0xA3, "418263;1;3;1;"}, {0x65, "418263;0;"}},
         {}},
        {{"report", "goods", "--first", "0", "--last", "99999999999999"},
         {{0x60, "418263;"}, {0xA4, "418263;0;99999999999999;"}, {0x65, "418263;0;"}},
         {}},
        {{"report", "additional", "operators"}, {{0x60, "418263;"}, {0xA6, "418263;1;;;"}, {0x65, "418263;0;"}}, {}},
        {{"copy", "receipts", "--first", "1", "--last", "1"},
         {{0x60, "418263;"}, {0xA5, "418263;1;1;"}, {0x65, "418263;0;"}},
         [](InProcessCli& c) { kasmon::test::sellOneReceipt(c.registrar); }},
        {{"copy", "documents", "--first", "1", "--last", "1"},
         {{0xEB, "418263;1;1;"}},
         [](InProcessCli& c) { kasmon::test::sellOneReceipt(c.registrar); }},
        {{"reminder", "get"}, {{0x36, "418263;"}}, {}},
        {{"reminder", "report"}, {{0x60, "418263;"}, {0x84, "418263;3;"}, {0x65, "418263;0;"}}, {}},
        {{"counter", "get", "71"}, {{0x89, "418263;71;"}}, {}},
        {{"counter", "set", "2", "30"}, {{0x88, "418263;2;30;"}}, {}},
    };
    for (const Case& c : cases) {
        InProcessCli cli;
        // prepare is optional. Only the copy cases use it, to sell a receipt first so that the
        // copy has something to copy.
        if (c.prepare) c.prepare(cli);
        const CliRun r = cli.onPort(c.args);
        EXPECT_EQ(r.status, 0) << c.args.back() << ": " << r.err;
        // The last argument labels a failure. Several cases end in "1", so the message may need
        // the table order to tell them apart.
        EXPECT_EQ(sentBeyondGreeting(cli), c.sent) << c.args.back();
    }
}

// Every case must be refused with status 2, a non-empty message and an empty journal. The cases
// cover a date that does not exist (30.02.24), a number above 32 bits (4294967297), a range given
// both as dates and as numbers, times 2400 and 1260, a missing or empty --kind, a password
// containing the field separator ';', month 13, an unknown flag, and counter set 3 without --yes.
TEST(ReportCli, RefusedInputSendsNoFrame) {
    const std::vector<std::vector<std::string>> cases = {
        {"report", "z"},  // without --yes
        {"report", "periodic", "--from", "30.02.24", "--to", "01.03.24"},
        {"report", "periodic", "--first", "1", "--last", "4294967297"},
        {"report", "periodic", "--first", "1"},
        {"report", "periodic", "--from", "01.03.24", "--to", "02.03.24", "--first", "1", "--last", "2"},
        {"report", "goods", "--first", "-1", "--last", "5"},
        {"report", "additional", "everything"},
        {"copy", "find", "--from", "01.03.24-2400", "--to", "02.03.24-1200"},
        {"copy", "find", "--from", "01.03.24-1260", "--to", "02.03.24-1200"},
        {"copy", "z", "--first", "1", "--last", "2"},
        {"copy", "z", "--first", "1", "--last", "2", "--kind", ""},
        {"copy", "receipts", "--first", "x", "--last", "2"},
        {"reminder", "set", "--date", "01.03.24", "--days", "5", "--flags", "display", "--old-password", "41;263",
         "--new-password", "1"},
        {"reminder", "set", "--date", "01.13.24", "--days", "5", "--flags", "display", "--old-password", "418263",
         "--new-password", "1"},
        {"reminder", "set", "--date", "01.03.24", "--days", "5", "--flags", "loud", "--old-password", "418263",
         "--new-password", "1"},
        {"counter", "set", "0", "5"},
        {"counter", "get", "3"},
        {"counter", "set", "2", "4294967297"},
        {"counter", "set", "3", "1"},  // storage mode without --yes
    };
    for (const auto& args : cases) {
        InProcessCli cli;
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << args.back();
        EXPECT_FALSE(r.err.empty());
    }
}

// A fresh registrar has no receipts 3 and 4, so the copy fails with status 1. Even so, the last
// frame sent is still the closing 0x65, and the registrar's receipt state is back to 0.
TEST(ReportCli, FailedCopyStillClosesTheReceipt) {
    InProcessCli cli;
    const CliRun r = cli.onPort({"copy", "receipts", "--first", "3", "--last", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Копия чека недоступна!"), std::string::npos) << r.err;
    EXPECT_EQ(sentBeyondGreeting(cli).back().first, 0x65);
    EXPECT_EQ(cli.registrar.state().receiptState, 0);
}

// The message file is read and checked before anything is sent. A ';' in bad.txt gives status 2,
// and a missing file gives status 5. Both leave the journal empty.
TEST(ReportCli, ReminderMessageFileIsReadWholeAndCheckedFirst) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "good.txt", "Вызовите мастера\r\n\r\nтел. 123\r\n");
    writeFileBytes(cli.dir() / "bad.txt", "первая\nвторая;строка\n");
    const std::vector<std::string> base = {"reminder", "set", "--date", "01.03.24", "--days", "7", "--flags",
                                           "printer,beep", "--old-password", "418263", "--new-password", "111111",
                                           "--message"};
    auto with = [&](const std::string& file) {
        std::vector<std::string> a = base;
        a.push_back(file);
        return a;
    };
    // The same cli is reused across three runs, so each empty-journal check also shows that the
    // earlier refusal sent nothing.
    CliRun r = cli.onPort(with("bad.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(cli.registrar.journal().empty());
    r = cli.onPort(with("missing.txt"));
    EXPECT_EQ(r.status, 5);
    EXPECT_TRUE(cli.registrar.journal().empty());
    r = cli.onPort(with("good.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
    // good.txt has CRLF endings and a blank line. The blank line is skipped, and the two remaining
    // lines go as 0x34 frames numbered 0 and 1. Then 0x35 carries the new password, the date as
    // 010324, the 7 days, and the flags printer,beep as 14.
    EXPECT_EQ(sentBeyondGreeting(cli), (Sent{{0x34, "418263;0;Вызовите мастера;"},
                                             {0x34, "418263;1;тел. 123;"},
                                             {0x35, "418263;111111;010324;7;14;"}}));
    // The journal is cleared, and the next run uses --password 111111, because the set above
    // replaced the password with --new-password.
    cli.registrar.clearJournal();
    r = cli.onPort({"--password", "111111", "reminder", "get"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The flags come back as the same 14 that was sent, followed by their names in parentheses.
    EXPECT_EQ(r.out, "Дата события: 01.03.24\nНапоминать за дней: 7\nМаска события: 14 (printer,beep)\n");
}

// After counter set 3 1 with --yes succeeds, a plain status run on the same registrar fails with
// status 3, as a link failure.
TEST(ReportCli, StorageModeLeavesTheLink) {
    InProcessCli cli;
    CliRun r = cli.onPort({"--yes", "counter", "set", "3", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    r = cli.onPort({"status"});
    EXPECT_EQ(r.status, 3);
}

// One run of each family against the simulator program on a pseudo-terminal.
TEST(ReportCliEndToEnd, FamiliesRunAgainstTheSimulatorProgram) {
    // The simulator runs as a separate program on a pseudo-terminal. Every run gets its link path
    // as --port and runs in the simulator's directory.
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    const std::string port = sim.linkPath();
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", port});
        return runCli(args, sim.directory());
    };
    CliRun r = run({"--yes", "report", "z"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Z-отчет: успешно\n");
    r = run({"copy", "z", "--first", "1", "--last", "1", "--kind", "reports"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only one Z-report has been made at this point, so a copy of reports 1 to 2 fails with status
    // 1, and the device error 070B is named on standard error.
    r = run({"copy", "z", "--first", "1", "--last", "2", "--kind", "both"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("070B"), std::string::npos) << r.err;
    // 29.02.24 is accepted, where 30.02.24 is refused earlier, so the date check knows about leap
    // years.
    r = run({"reminder", "set", "--date", "29.02.24", "--days", "3", "--flags", "display", "--old-password", "418263",
             "--new-password", "418263"});
    EXPECT_EQ(r.status, 0) << r.err;
    r = run({"reminder", "get"});
    EXPECT_EQ(r.out, "Дата события: 29.02.24\nНапоминать за дней: 3\nМаска события: 02 (display)\n") << r.err;
    r = run({"counter", "get", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the presence of a '%' is checked, not the counter's value.
    EXPECT_NE(r.out.find("%"), std::string::npos) << r.out;
}

// A fault makes the registrar answer the given command with error 0107. Whichever step fails, the
// run must end with status 1, the error code on standard error, 0x65 as the last frame and the
// receipt state back at 0. tape-print appears twice so that a failure at its 0x61 text line and at
// its 0xA6 step are both covered.
TEST(ReportCli, AReceiptOpenedIsClosedAfterAFailedReport) {
    struct Case {
        std::vector<std::string> args;
        uint8_t failing;
    };
    const std::vector<Case> cases = {
        {{"report", "additional", "tape"}, 0xA6},
        {{"report", "tape-print"}, 0xA6},
        {{"report", "tape-print"}, 0x61},
        {{"reminder", "report"}, 0x84},
        {{"report", "goods", "--first", "1", "--last", "2"}, 0xA4},
    };
    for (const Case& c : cases) {
        InProcessCli cli;
        cli.registrar.addFault(c.failing, sim::Fault(sim::FaultKind::Error, 0, "0107"));
        const CliRun r = cli.onPort(c.args);
        EXPECT_EQ(r.status, 1) << c.args.back();
        EXPECT_NE(r.err.find("0107"), std::string::npos) << r.err;
        EXPECT_EQ(sentBeyondGreeting(cli).back().first, 0x65) << c.args.back();
        EXPECT_EQ(cli.registrar.state().receiptState, 0) << c.args.back();
    }
}
