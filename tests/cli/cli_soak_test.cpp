// kasmon-cli as a program against kasmon-sim on pseudo-terminals, with the simulator's random faults
// (lost, damaged, cut, refused, late, noisy and doubled replies): a cash-in is never carried out
// twice, and never reported done when it was not. The registrar's drawer is the witness: every
// run that exited 0 put its 1.00 in, and only runs that said their outcome was unknown may have
// put in more. Several simulators run side by side, since a lost reply costs seconds of real
// waiting; the faults of a seed are the same every time, the timing is not, so every check holds
// whatever the timing.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/cp1251.h"
#include "tests/support/cli_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliProcess;
using kasmon::test::CliRun;
using kasmon::test::SimProcess;
using kasmon::test::readFileBytes;
using kasmon::test::runCli;
using kasmon::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCashIn = "418263;0;1.00;";
// A cash-in of nothing changes nothing, however often it is carried out, and answers the cash in
// the drawer.
constexpr const char* kDrawerQuery = "418263;0;0.00;";
constexpr const char* kUnknown = "выполнена ли команда, неизвестно";
constexpr long long kOne = 100;  // 1.00 in cents

// One run may take long when every pass of it meets a lost reply (five seconds of silence and a
// pause of two before each resend), but never this long: a run past it hangs.
constexpr int64_t kRunLimitMs = 45'000;

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// "12.05" in cents; nothing for anything else.
std::optional<long long> cents(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || text.size() != dot + 3) return std::nullopt;
    long long value = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == dot) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The drawer's cash that a cash-in reported on kasmon-cli send's output ("Поле 0: 12.00").
std::optional<long long> reportedDrawer(const std::string& out) {
    for (const std::string& line : lines(out))
        if (line.rfind("Поле 0: ", 0) == 0) return cents(line.substr(std::string("Поле 0: ").size()));
    return std::nullopt;
}

// The drawer's cash in a script's monitor line of a cash-in's reply ("FP: " ... "0000;12.00;" ...).
std::optional<long long> monitoredDrawer(const std::string& line) {
    const size_t code = line.find("0000;");
    if (code == std::string::npos) return std::nullopt;
    const size_t end = line.find(';', code + 5);
    if (end == std::string::npos) return std::nullopt;
    return cents(line.substr(code + 5, end - code - 5));
}

// A simulated registrar with random faults and the kasmon-cli runs made against it, one at a time.
struct Station {
    uint64_t seed;
    double rate;
    int retries;

    SimProcess sim;
    CliProcess cli;
    bool inFlight = false;
    int64_t workedMs = 0;  // real time its runs took
    std::vector<CliRun> runs;  // the runs of the soak, in order
    std::optional<long long> drawer;
    std::vector<CliRun> queries;  // the runs that read the drawer at the end

    Station(uint64_t seed, double rate, int retries) : seed(seed), rate(rate), retries(retries) {}

    std::string name() const {
        std::ostringstream s;
        s << "seed " << seed << ", fault rate " << rate << ", retries " << retries;
        return s.str();
    }
    bool start() {
        std::ostringstream faults;
        faults << seed << ":" << rate;
        return sim.start({"--faults", faults.str()});
    }
    std::vector<std::string> withPort(std::vector<std::string> args, int retriesOfRun) const {
        args.insert(args.begin(), {"--port", sim.linkPath(), "--retries", std::to_string(retriesOfRun)});
        return args;
    }
};

// Drives every station side by side: next(station) gives the arguments of its next run (nothing
// when it is done) and done(station, run) takes the outcome. A run that does not end within
// kRunLimitMs is a hang: it is killed and reported.
template <class Next, class Done>
void driveSideBySide(std::vector<std::unique_ptr<Station>>& stations, Next next, Done done) {
    for (;;) {
        bool working = false;
        for (auto& s : stations) {
            if (s->inFlight) {
                if (!s->cli.finished()) {
                    if (s->cli.elapsedMs() > kRunLimitMs) {
                        s->cli.kill();
                        ADD_FAILURE() << s->name() << ": a kasmon-cli run did not end within " << kRunLimitMs << " ms";
                    } else {
                        working = true;
                        continue;
                    }
                }
                s->inFlight = false;
                s->workedMs += s->cli.elapsedMs();
                done(*s, s->cli.result());
            }
            const std::optional<std::vector<std::string>> args = next(*s);
            if (!args) continue;
            if (!s->cli.start(*args, s->sim.directory())) {
                ADD_FAILURE() << s->name() << ": kasmon-cli did not start";
                continue;
            }
            s->inFlight = true;
            working = true;
        }
        if (!working) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// After its own runs each station reads its drawer: a cash-in of nothing, with resends enough to
// get through the faults, asked again until one is answered. The soak's runs come first.
void driveThenReadDrawers(std::vector<std::unique_ptr<Station>>& stations, size_t runs,
                          const std::function<std::vector<std::string>(Station&)>& nextRun) {
    constexpr size_t kQueries = 4;
    driveSideBySide(
        stations,
        [&](Station& s) -> std::optional<std::vector<std::string>> {
            if (s.runs.size() < runs) return nextRun(s);
            if (s.drawer || s.queries.size() >= kQueries) return std::nullopt;
            return s.withPort({"send", "6E", kDrawerQuery}, 5);
        },
        [&](Station& s, const CliRun& r) {
            if (s.runs.size() < runs) {
                s.runs.push_back(r);
                return;
            }
            s.queries.push_back(r);
            if (r.status == 0) s.drawer = reportedDrawer(r.out);
        });
}

std::vector<std::unique_ptr<Station>> startStations(const std::vector<Station*>& made) {
    std::vector<std::unique_ptr<Station>> stations;
    for (Station* s : made) stations.emplace_back(s);
    for (auto& s : stations) EXPECT_TRUE(s->start()) << s->name();
    return stations;
}

}  // namespace

// Without faults: three separate runs each put their 1.00 in, and the drawer holds 3.00.
TEST(CliSoak, ThreeSeparateCashInsLeaveThreeInTheDrawer) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    for (int run = 1; run <= 3; ++run) {
        const CliRun r = runCli({"--port", sim.linkPath(), "send", "6E", kCashIn}, sim.directory());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(reportedDrawer(r.out), run * kOne) << r.out;
    }
    const CliRun query = runCli({"--port", sim.linkPath(), "send", "6E", kDrawerQuery}, sim.directory());
    ASSERT_EQ(query.status, 0) << query.err;
    EXPECT_EQ(reportedDrawer(query.out), 3 * kOne) << query.out;
}

// Hundreds of separate cash-in runs against registrars that lose, damage, cut, refuse, delay and
// double their replies. Each run that exited 0 put its 1.00 in; a run that failed put it in only
// when it said that its outcome was unknown; none put in more. The answers of the runs that
// exited 0 bound every step: a reported total grows by 1.00 from the previous one, plus at most
// one for every unknown outcome in between.
TEST(CliSoak, SeparateRunsNeitherLoseNorRepeatACashIn) {
    // Seeds whose faults cost each registrar at most about twenty seconds of real waiting; no
    // resends at all, one, and two.
    constexpr size_t kRunsEach = 20;
    auto stations = startStations({
        new Station(43, 0.25, 0),  new Station(37, 0.25, 0),  new Station(127, 0.25, 0), new Station(126, 0.25, 0),
        new Station(128, 0.25, 0), new Station(122, 0.25, 0), new Station(121, 0.25, 0), new Station(41, 0.3, 0),
        new Station(46, 0.25, 1),  new Station(132, 0.25, 1), new Station(135, 0.25, 1), new Station(131, 0.25, 1),
        new Station(103, 0.3, 1),  new Station(45, 0.3, 1),   new Station(112, 0.3, 1),  new Station(48, 0.2, 2),
    });
    ASSERT_FALSE(::testing::Test::HasFailure());

    const int64_t began = steadyMs();
    driveThenReadDrawers(stations, kRunsEach, [](Station& s) { return s.withPort({"send", "6E", kCashIn}, s.retries); });
    std::cout << "[ soak     ] " << stations.size() * kRunsEach << " runs in " << steadyMs() - began << " ms\n";

    int unknownOverall = 0;
    for (auto& s : stations) {
        SCOPED_TRACE(s->name());
        long long done = 0;
        long long unknown = 0;
        long long lastReported = 0;
        long long unknownSinceReport = 0;
        for (size_t i = 0; i < s->runs.size(); ++i) {
            const CliRun& r = s->runs[i];
            SCOPED_TRACE("run " + std::to_string(i + 1) + ": " + r.err);
            if (r.status == 0) {
                const std::optional<long long> total = reportedDrawer(r.out);
                ASSERT_TRUE(total) << r.out;
                EXPECT_GE(*total - lastReported, kOne) << "a cash-in reported done is missing";
                EXPECT_LE(*total - lastReported, kOne * (1 + unknownSinceReport))
                    << "more went in than the runs said: a cash-in carried out twice, or one reported failed";
                lastReported = *total;
                unknownSinceReport = 0;
                ++done;
                continue;
            }
            // Only the link may fail here, and then the run says which command failed.
            EXPECT_EQ(r.status, 3);
            EXPECT_EQ(lines(r.err).size(), 1u);
            if (contains(r.err, "команда 6E: ") && contains(r.err, kUnknown)) {
                ++unknown;
                ++unknownSinceReport;
            }
        }
        unknownOverall += static_cast<int>(unknown);
        std::cout << "[ soak     ] " << s->name() << ": " << done << " done, " << unknown << " unknown, "
                  << s->runs.size() - done - unknown << " failed in " << s->workedMs << " ms; drawer "
                  << s->drawer.value_or(-1) << "\n";
        ASSERT_TRUE(s->drawer) << "the drawer could not be read: " << (s->queries.empty() ? "" : s->queries.back().err);
        EXPECT_GE(*s->drawer, kOne * done) << "a cash-in reported done is missing";
        EXPECT_LE(*s->drawer, kOne * (done + unknown))
            << "more went in than the runs said: a cash-in carried out twice, or one reported failed";
        EXPECT_GE(*s->drawer - lastReported, 0);
        EXPECT_LE(*s->drawer - lastReported, kOne * unknownSinceReport);
    }
    // The soak met the hard case: runs that could not tell whether their cash-in went in.
    EXPECT_GT(unknownOverall, 0);
}

// One long script of cash-in lines on each registrar. A script stops at its first failure, so the
// drawer holds exactly the lines the monitor shows as done (each answered with the drawer's new
// total: 1.00, 2.00, ...), plus the one line that stopped the run when it said that its outcome
// was unknown.
TEST(CliSoak, AScriptRunNeitherLosesNorRepeatsACashIn) {
    // Seeds whose scripts meet a few lost or damaged replies and still run to their end, and
    // seeds whose scripts stop at a damaged reply, at a lost one, and at a refused one.
    constexpr int kLines = 300;
    auto stations = startStations({
        new Station(310, 0.03, 2),
        new Station(305, 0.03, 1),
        new Station(303, 0.03, 1),
        new Station(307, 0.03, 2),
        new Station(306, 0.03, 1),
        new Station(210, 0.15, 0),
        new Station(209, 0.15, 0),
    });
    ASSERT_FALSE(::testing::Test::HasFailure());
    std::string script;
    for (int i = 0; i < kLines; ++i) script += std::string("6E") + kCashIn + "\n";
    for (auto& s : stations) writeFileBytes(fs::path(s->sim.directory()) / "cash.txt", script);

    const int64_t began = steadyMs();
    driveThenReadDrawers(stations, 1, [](Station& s) { return s.withPort({"run", "cash.txt"}, s.retries); });
    std::cout << "[ soak     ] " << stations.size() << " scripts in " << steadyMs() - began << " ms\n";

    int stoppedUnknown = 0;
    for (auto& s : stations) {
        SCOPED_TRACE(s->name());
        ASSERT_EQ(s->runs.size(), 1u);
        const CliRun& r = s->runs.front();
        SCOPED_TRACE(r.err);
        long long done = 0;
        for (const std::string& line : lines(r.out)) {
            if (line.rfind("PC: ", 0) == 0) continue;
            ASSERT_EQ(line.rfind("FP: ", 0), 0u) << line;
            ++done;
            if (monitoredDrawer(line) != done * kOne) {
                ADD_FAILURE() << "cash-in line " << done << " did not leave " << done << ".00 in the drawer: " << line;
                break;
            }
        }
        std::cout << "[ soak     ] " << s->name() << ": " << done << " lines done in " << s->workedMs
                  << " ms, exit " << r.status << " " << r.err;
        ASSERT_TRUE(s->drawer) << "the drawer could not be read: " << (s->queries.empty() ? "" : s->queries.back().err);
        if (r.status == 0) {
            EXPECT_EQ(r.err, "kasmon-cli: Конец файла!\n");
            EXPECT_EQ(done, kLines);
            EXPECT_EQ(*s->drawer, kOne * kLines);
            continue;
        }
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(lines(r.err).size(), 1u);
        EXPECT_LT(done, kLines);
        if (contains(r.err, kUnknown)) {
            ++stoppedUnknown;
            EXPECT_GE(*s->drawer, kOne * done);
            EXPECT_LE(*s->drawer, kOne * (done + 1));
        } else {
            EXPECT_EQ(*s->drawer, kOne * done) << "the line that stopped the run said it was not carried out";
        }
    }
    EXPECT_GT(stoppedUnknown, 0) << "no script stopped at a line whose outcome was unknown";
}

// Ctrl-C during a run: the program stops with status 130 and closes the exchange log with its
// closing line, whether it waited on a registrar busy with a cash-in or ran a loop that never ends.
TEST(CliSoak, CtrlCStopsARunAndClosesTheLog) {
    struct Case {
        const char* name;
        std::vector<std::string> simArgs;
        std::string script;
        std::string seenInLog;  // the run is signalled once the log shows this request twice
    };
    const std::vector<Case> cases = {
        {"registrar busy", {"--fault", "6E:busy=60000"}, std::string("6E") + kCashIn + "\n", "6E418263;0;1.00;"},
        {"endless loop", {},
         "%DeclareBeg\n%DeclareEnd\n%While (0 < 1)\n80418263;\n%EndWhile\n", "80418263;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim;
        ASSERT_TRUE(sim.start(c.simArgs));
        const fs::path dir = sim.directory();
        const fs::path log = dir / "session.log";
        writeFileBytes(dir / "script.txt", c.script);
        CliProcess cli;
        ASSERT_TRUE(cli.start({"--port", sim.linkPath(), "--log", "session.log", "run", "script.txt"}, dir));

        // The log is written as the exchange goes, so it tells when the run is at work. The busy
        // registrar's cash-in appears once; the loop's query, beyond the opening one, many times.
        const size_t wanted = c.simArgs.empty() ? 4 : 1;
        size_t seen = 0;
        const int64_t deadline = steadyMs() + 10'000;
        while (seen < wanted && steadyMs() < deadline && !cli.finished()) {
            seen = 0;
            for (const std::string& line : lines(readFileBytes(log)))
                if (line == c.seenInLog) ++seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_GE(seen, wanted) << "the run did not get to work: " << cli.result().err;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(cli.running()) << cli.result().err;
        const int64_t signalled = steadyMs();
        ASSERT_TRUE(cli.signal(SIGINT));
        ASSERT_TRUE(cli.wait(5'000)) << "Ctrl-C did not stop the run";
        EXPECT_LT(steadyMs() - signalled, 3'000) << "the stop is heard within moments";

        EXPECT_EQ(cli.terminatingSignal(), 0);
        EXPECT_EQ(cli.result().status, 130) << cli.result().err;
        EXPECT_TRUE(contains(cli.result().err, "остановлено")) << cli.result().err;
        const std::vector<std::string> logLines = lines(readFileBytes(log));
        ASSERT_FALSE(logLines.empty());
        // The log is code page 1251, as it reads back as a script.
        EXPECT_EQ(logLines.front().rfind(*kasmon::utf8ToCp1251(";Начало сеанса"), 0), 0u);
        EXPECT_EQ(logLines.back().rfind(*kasmon::utf8ToCp1251(";Конец Сеанса"), 0), 0u);
        const std::string text = readFileBytes(log);
        EXPECT_EQ(text.back(), '\n');
    }
}
