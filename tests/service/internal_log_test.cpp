// The internal log read: the records and lines on the in-process simulated registrar, the bounds,
// records that fail, the stop at the first unanswered record, a stop request, the whole-file save,
// and kasmon-cli event-log in process and on a pseudo-terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "link/command_codes.h"
#include "service/block_transfer.h"
#include "service/internal_log.h"
#include "sim/command_table.h"
#include "tests/service/transfer_test_support.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"

using namespace kasmon;
namespace svc = kasmon::service;
using Kind = OperationOutcome::Kind;
using kasmon::test::CliRun;
using kasmon::test::InProcessCli;

namespace {

// Observer that records each line and each progress value, and can ask for a stop. A stopAfter of
// -1 never asks.
struct RecordingLogObserver : svc::LogObserver {
    std::vector<std::string> lines;
    std::vector<long> done;
    long stopAfter = -1;  // ask for a stop once this many records are done
    void advance(long d, long total) override {
        done.push_back(d);
        // Progress must never go beyond the total it is given.
        EXPECT_LE(d, total);
    }
    // The stop is asked for once the last reported progress reaches stopAfter.
    bool stopRequested() override { return stopAfter >= 0 && !done.empty() && done.back() >= stopAfter; }
    void recordRead(const std::string& line) override { lines.push_back(line); }
};

struct InternalLog : test::TransferTest {
    // The record numbers asked for, in order (the length read included).
    std::vector<std::string> asked() const {
        std::vector<std::string> v;
        // Requests of other commands are left out.
        for (const auto& e : registrar.journal())
            if (e.command == cmd::GetEventServiceLog) v.push_back(e.params);
        return v;
    }
    // The exchange's resend count, used to fault every attempt of one exchange.
    int retries() { return session.exchange().RetryCount(); }
};

// The five records of the simulated registrar's default log, as the read gives them as lines.
const std::vector<std::string> kDefaultLines = {
    "1;050321;01;00;Z-report;sent;;0;;",
    "2;050321;02;00;server;connected;ok;1;;",
    "3;050321;03;00;beep;;;;;",
    "4;060321;05;07;modem;reinit;failed;3;retry;",
    "5;060321;06;00;restart;;;;done;",
};

}  // namespace

// Record 1 is asked for twice: once to learn the queue length and once as the first record. So
// five records cost six requests.
TEST_F(InternalLog, TheWholeLogReadsRecordOneForTheLengthThenEveryRecord) {
    RecordingLogObserver o;
    const svc::LogReadResult r = svc::readInternalLog(session, svc::kWholeLogFirst, svc::kWholeLogLast, o);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(asked(), (std::vector<std::string>{"418263;1;", "418263;1;", "418263;2;", "418263;3;", "418263;4;",
                                                 "418263;5;"}));
    EXPECT_EQ(r.queueLength, 5);
    EXPECT_EQ(r.last, 5);
    EXPECT_EQ(r.good, 5);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.lines, kDefaultLines);
    EXPECT_EQ(o.lines, kDefaultLines);
    EXPECT_EQ(o.done.back(), 5);
}

// last is clipped to the queue length, so 4 to 9999 on a five-record queue asks only for 4 and 5.
// A first of 6 is past the queue and gives InvalidData after the length read alone.
TEST_F(InternalLog, BoundsAreHeldToTheQueueOrRefused) {
    const struct {
        long first, last;
        Kind kind;
        std::vector<std::string> asked;  // records after the length read
        std::string message;
    } cases[] = {
        {2, 3, Kind::Done, {"418263;2;", "418263;3;"}, ""},
        {4, 9999, Kind::Done, {"418263;4;", "418263;5;"}, ""},
        {5, 5, Kind::Done, {"418263;5;"}, ""},
        {6, 9999, Kind::InvalidData, {}, "Данные находятся вне выбранных границ. Ошибка."},
    };
    for (const auto& c : cases) {
        registrar.clearJournal();
        RecordingLogObserver o;
        const svc::LogReadResult r = svc::readInternalLog(session, c.first, c.last, o);
        EXPECT_EQ(r.outcome.kind, c.kind) << c.first;
        // The length read always comes first.
        std::vector<std::string> expected = {"418263;1;"};
        expected.insert(expected.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(asked(), expected) << c.first;
        if (!c.message.empty()) {
            EXPECT_EQ(r.outcome.message, c.message);
        }
    }
    // Bounds that cannot hold a record are refused before anything is sent.
    for (const auto& [first, last] : std::vector<std::pair<long, long>>{{3, 2}, {0, 5}, {1, 100000}}) {
        registrar.clearJournal();
        RecordingLogObserver o;
        const svc::LogReadResult r = svc::readInternalLog(session, first, last, o);
        EXPECT_EQ(r.outcome.kind, Kind::Refused) << first << "-" << last;
        EXPECT_TRUE(registrar.journal().empty()) << first << "-" << last;
    }
}

TEST_F(InternalLog, AnEmptyQueueIsOutOfBoundsEvenForTheWholeLog) {
    // The length is read as 0, so even the whole-log bounds fall outside the queue.
    registrar.state().internalLog.clear();
    RecordingLogObserver o;
    const svc::LogReadResult r = svc::readInternalLog(session, svc::kWholeLogFirst, svc::kWholeLogLast, o);
    EXPECT_EQ(r.outcome.kind, Kind::InvalidData);
    EXPECT_EQ(r.outcome.message, svc::kOutOfBounds);
    EXPECT_TRUE(r.lengthRead);
    EXPECT_EQ(r.queueLength, 0);
    EXPECT_EQ(asked().size(), 1u);
}

TEST_F(InternalLog, ALengthThatIsNotANumberIsInvalidAndNothingMoreIsAsked) {
    // Each reply is record 1 with a fourth field, the length, that is not a plain non-negative
    // number. The read stops there with lengthRead false.
    for (const char* length : {"x", "", "-1", "5a"}) {
        registrar.commands().add(cmd::GetEventServiceLog, sim::Access::AnyMode, sim::FieldList{},
                                 [length](sim::CommandContext& c) {
                                     for (const char* f : {"1", "050321", "0930", length}) c.add(f);
                                 });
        registrar.clearJournal();
        RecordingLogObserver o;
        const svc::LogReadResult r = svc::readInternalLog(session, 1, 99999, o);
        EXPECT_EQ(r.outcome.kind, Kind::InvalidData) << length;
        EXPECT_FALSE(r.lengthRead) << length;
        EXPECT_EQ(asked().size(), 1u) << length;
    }
}

TEST_F(InternalLog, ARefusedNakedOrDamagedRecordCountsAsAnErrorAndTheReadGoesOn) {
    // Every attempt of one exchange fails: the first and all of its resends.
    const int attempts = retries() + 1;
    // A refusal needs only one fault, while NAK and checksum faults need one per attempt. Either
    // way record 3 counts as one error, records 4 and 5 are still read, and record 3 is missing
    // from lines.
    const struct {
        const char* name;
        sim::Fault fault;
        int count;
    } cases[] = {
        {"refused", sim::Fault(sim::FaultKind::Error, 0, "0105"), 1},
        {"NAK", sim::Fault(sim::FaultKind::Nak), attempts},
        {"checksum", sim::Fault(sim::FaultKind::Corrupt), attempts},
    };
    for (const auto& c : cases) {
        RecordingLogObserver o;
        // The fault waits for the third record: the length read and two records go first.
        int seen = 0;
        // Serves record n from the state's log, and for record 1 puts the log's size in field 3 as
        // the length.
        registrar.commands().add(cmd::GetEventServiceLog, sim::Access::AnyMode, {sim::field::integer(1, 99999)},
                                 [&](sim::CommandContext& ctx) {
                                     const auto& log = ctx.state.internalLog;
                                     const long n = static_cast<long>(*sim::decimalField(ctx.field(1)));
                                     auto fields = log[static_cast<size_t>(n - 1)];
                                     if (n == 1) fields[3] = std::to_string(log.size());
                                     for (const auto& f : fields) ctx.add(f);
                                     // The fault goes in after the third answer, so it falls on
                                     // the next request, record 3.
                                     if (++seen == 3) registrar.addFault(cmd::GetEventServiceLog, c.fault, c.count);
                                 });
        const svc::LogReadResult r = svc::readInternalLog(session, 1, 99999, o);
        EXPECT_TRUE(r.outcome.ok()) << c.name << ": " << r.outcome.message;
        EXPECT_EQ(r.errors, 1) << c.name;
        EXPECT_EQ(r.good, 4) << c.name;
        EXPECT_EQ(r.lines.size(), 4u) << c.name;
        EXPECT_EQ(r.lines.back(), kDefaultLines.back()) << c.name;
        EXPECT_EQ(std::find(r.lines.begin(), r.lines.end(), kDefaultLines[2]), r.lines.end()) << c.name;
    }
}

// A silent record 3 ends the read with NoReply, stoppedAt 3, two good records and one error.
// Record 4 is never asked for.
TEST_F(InternalLog, TheFirstUnansweredRecordEndsTheRead) {
    int seen = 0;
    registrar.commands().add(cmd::GetEventServiceLog, sim::Access::AnyMode, {sim::field::integer(1, 99999)},
                             [&](sim::CommandContext& ctx) {
                                 const auto& log = ctx.state.internalLog;
                                 const long n = static_cast<long>(*sim::decimalField(ctx.field(1)));
                                 auto fields = log[static_cast<size_t>(n - 1)];
                                 if (n == 1) fields[3] = std::to_string(log.size());
                                 for (const auto& f : fields) ctx.add(f);
                                 if (++seen == 3) registrar.addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Silent));
                             });
    RecordingLogObserver o;
    const svc::LogReadResult r = svc::readInternalLog(session, 1, 99999, o);
    EXPECT_EQ(r.outcome.kind, Kind::NoReply);
    EXPECT_EQ(r.stoppedAt, 3);
    EXPECT_EQ(r.good, 2);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.lines, std::vector<std::string>(kDefaultLines.begin(), kDefaultLines.begin() + 2));
    for (const auto& e : registrar.journal()) EXPECT_NE(e.params, "418263;4;");
}

// After two records the stop is seen: stoppedAt is 3, and no request for record 3 is sent.
TEST_F(InternalLog, AStopEndsTheReadAfterTheRecordInProgress) {
    RecordingLogObserver o;
    o.stopAfter = 2;
    const svc::LogReadResult r = svc::readInternalLog(session, 1, 99999, o);
    EXPECT_EQ(r.outcome.kind, Kind::Stopped);
    EXPECT_EQ(r.stoppedAt, 3);
    EXPECT_EQ(r.good, 2);
    EXPECT_EQ(asked(), (std::vector<std::string>{"418263;1;", "418263;1;", "418263;2;"}));
}

// writeWholeFile returns no text on success and the problem's text on failure. The second call
// replaces the first content with the lines, each ending in a newline.
TEST_F(InternalLog, AWholeFileWriteReplacesTheFileOrLeavesItAsItWas) {
    const std::string target = path("log.txt");
    ASSERT_FALSE(svc::writeWholeFile(target, "old\n"));
    ASSERT_FALSE(svc::writeWholeFile(target, svc::logFileText(kDefaultLines)));
    EXPECT_EQ(contents(target), kDefaultLines[0] + "\n" + kDefaultLines[1] + "\n" + kDefaultLines[2] + "\n" +
                                    kDefaultLines[3] + "\n" + kDefaultLines[4] + "\n");
    // A folder in the file's place cannot be replaced: it stays, and no temporary file is left.
    const std::string folder = path("folder.txt");
    std::filesystem::create_directory(folder);
    const auto problem = svc::writeWholeFile(folder, "text\n");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(folder), std::string::npos) << *problem;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
    // The two entries are log.txt and folder.txt.
    EXPECT_EQ(files, 2u);
    // A missing parent directory is a problem too.
    EXPECT_TRUE(svc::writeWholeFile(path("no/such/folder/log.txt"), "x"));
}

// event-log on the in-process CLI writes the log lines to the named file and prints the queue and
// record counts. --first and --last bound the records.
TEST(EventLogCli, ReadsTheLogIntoTheFileAndSaysHowMuch) {
    InProcessCli cli;
    CliRun r = cli.onPort({"event-log", "log.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readFileBytes(cli.dir() / "log.txt"), svc::logFileText(kDefaultLines));
    EXPECT_NE(r.out.find("Всего в очереди: 5\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Корректно считано: 5\nОшибочных записей: 0\n"), std::string::npos) << r.out;

    r = cli.onPort({"event-log", "part.txt", "--first", "2", "--last", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readFileBytes(cli.dir() / "part.txt"), kDefaultLines[1] + "\n" + kDefaultLines[2] + "\n");

    // A record refused: the others are written, and the run says the registrar refused.
    cli.registrar.addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Error, 0, "0105"), 1);
    r = cli.onPort({"event-log", "log.txt", "--first", "5"});
    // Status 1, and the error names the command by its code DF, the code the pseudo-terminal
    // test's fault spec uses.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("команда DF"), std::string::npos) << r.err;
}

// Each cause has its exit status. Bad arguments give 2 and an uncreatable file gives 5, both
// before anything is sent. No reply gives 3 and keeps the old file. Bounds outside an empty queue
// give 1 and create no file.
TEST(EventLogCli, BadInputSendsNothingAndAFailedReadKeepsTheOldFile) {
    const std::vector<std::vector<std::string>> bad = {
        {"event-log"},
        {"event-log", "f.txt", "--first", "0"},
        {"event-log", "f.txt", "--last", "100000"},
        {"event-log", "f.txt", "--first", "x"},
        {"event-log", "f.txt", "--first", "3", "--last", "2"},
        {"event-log", "f.txt", "--last"},
        {"event-log", "f.txt", "g.txt"},
        {"event-log", "f.txt", "--all"},
    };
    for (const auto& args : bad) {
        // A fresh CLI per run, so each journal shows that run alone.
        InProcessCli cli;
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args.size() << " " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << r.err;
    }
    InProcessCli cli;
    CliRun r = cli.onPort({"event-log", "no/dir/f.txt"});
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_TRUE(cli.registrar.journal().empty());

    test::writeFileBytes(cli.dir() / "log.txt", "old\n");
    cli.registrar.addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Silent));
    r = cli.onPort({"event-log", "log.txt"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(test::readFileBytes(cli.dir() / "log.txt"), "old\n");

    InProcessCli empty;
    empty.registrar.state().internalLog.clear();
    r = empty.onPort({"event-log", "log.txt"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Данные находятся вне выбранных границ. Ошибка."), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(empty.dir() / "log.txt"));
}

TEST(EventLogCli, CtrlCKeepsTheRecordsReadSoFar) {
    InProcessCli cli;
    // Ctrl-C while the third request of the log is answered.
    cli.interrupted = [&] {
        int requests = 0;
        for (const auto& e : cli.registrar.journal()) requests += e.command == cmd::GetEventServiceLog;
        return requests >= 3;
    };
    const CliRun r = cli.onPort({"event-log", "log.txt"});
    EXPECT_EQ(r.status, 130) << r.err;
    const std::string file = test::readFileBytes(cli.dir() / "log.txt");
    EXPECT_LT(file.size(), svc::logFileText(kDefaultLines).size());
    EXPECT_EQ(file, svc::logFileText(kDefaultLines).substr(0, file.size()));
    EXPECT_NE(r.out.find("Чтение остановлено на записи"), std::string::npos) << r.out;
}

// The simulator runs as its own process on a pseudo-terminal with one NAK on DF. The exchange's
// resend absorbs it, and all five records are read with no errors.
TEST(EventLogCliEndToEnd, OnAPseudoTerminal) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--fault", "DF:nak:1"}));
    const CliRun r = test::runCli({"--port", sim.linkPath(), "event-log", "log.txt"}, sim.directory());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readFileBytes(std::filesystem::path(sim.directory()) / "log.txt"), svc::logFileText(kDefaultLines));
    EXPECT_NE(r.out.find("Корректно считано: 5\nОшибочных записей: 0\n"), std::string::npos) << r.out;
    sim.stop();
}
