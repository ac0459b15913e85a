// The soak's verdict: the product's exchange passes it under every fault the simulator has, and
// the soak catches a client that sends a command again under a new SEQ or takes a damaged or
// missing reply as success.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "link/command_codes.h"
#include "link/frame_codec.h"
#include "soak/soak.h"

using namespace kasmon;
using soak::Figures;
using soak::SoakOptions;

namespace {

std::string describe(const Figures& f, const std::vector<std::string>& findings) {
    std::ostringstream s;
    soak::printFigures(s, f);
    for (const std::string& line : findings) s << line << "\n";
    return s.str();
}

// A client that, when an exchange fails on the link, asks once more under a new SEQ: the
// registrar cannot tell it from a new command.
class ResendsUnderNewSeq final : public soak::SoakClient {
public:
    explicit ResendsUnderNewSeq(CommandExchange& exchange) : exchange_(exchange) {}
    const CommandReply* send(uint8_t code, std::string_view params) override {
        const CommandReply* r = exchange_.SendCommand(code, params);
        if (r && r->statusWord != 0) r = exchange_.ResendLastCommand(true);
        return r;
    }

private:
    CommandExchange& exchange_;
};

// A client that takes whatever came back, or nothing, as the registrar's success.
class TakesAnyAnswer final : public soak::SoakClient {
public:
    explicit TakesAnyAnswer(CommandExchange& exchange) : exchange_(exchange) {}
    const CommandReply* send(uint8_t code, std::string_view params) override {
        const CommandReply* r = exchange_.SendCommand(code, params);
        if (!r) return r;
        taken_ = *r;
        if (taken_.statusWord != 0) {
            taken_.statusWord = 0;
            taken_.errorCode = "0000";
        }
        return &taken_;
    }

private:
    CommandExchange& exchange_;
    CommandReply taken_;
};

}  // namespace

// The product's exchange over thousands of state-changing exchanges, with every kind of fault,
// at the product's number of resends, without any, and with several. The run must meet the hard
// cases (lost replies to commands that were carried out, resends answered from the stored reply)
// for its verdict to mean anything.
TEST(ExchangeSoak, TheProductsExchangeNeverRepeatsACommandNorTakesAFailureAsSuccess) {
    struct Case {
        double rate;
        uint64_t seed;
        int retries;
    };
    for (const Case c : {Case{0.05, 7, 1}, Case{0.2, 11, 0}, Case{0.3, 5, 4}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", seed " + std::to_string(c.seed) + ", retries " +
                     std::to_string(c.retries));
        SoakOptions o;
        o.exchanges = 3000;
        o.faultRate = c.rate;
        o.seed = c.seed;
        o.retries = c.retries;
        std::vector<std::string> findings;
        const Figures f = soak::runInProcess(o, soak::productClient(), &findings);
        const std::string shown = describe(f, findings);
        EXPECT_TRUE(f.passed()) << shown;
        EXPECT_EQ(f.exchanges, 3000) << shown;
        EXPECT_EQ(f.executedTwice, 0) << shown;
        EXPECT_EQ(f.wrongSuccesses, 0) << shown;
        EXPECT_EQ(f.journalMismatches, 0) << shown;
        // The faults were met, and most of the work still got done.
        EXPECT_GT(f.failuresReported, 0) << shown;
        EXPECT_GT(f.failedAfterExecution, 0) << shown;
        EXPECT_LT(f.failuresReported, f.exchanges / 2) << shown;
        EXPECT_EQ(f.failuresReported, f.refused + f.noReply + f.nak + f.damaged) << shown;
        if (c.retries > 0) EXPECT_GT(f.resends, 0) << shown;
        else EXPECT_EQ(f.resends, 0) << shown;
    }
}

// Without faults every exchange is carried out once and succeeds: the receipts, their sales and
// the cash-ins run in order, nothing is refused.
TEST(ExchangeSoak, WithoutFaultsEverythingSucceedsOnce) {
    SoakOptions o;
    o.exchanges = 500;
    o.faultRate = 0;
    const Figures f = soak::runInProcess(o);
    EXPECT_TRUE(f.passed());
    EXPECT_EQ(f.exchanges, 500);
    EXPECT_EQ(f.failuresReported, 0);
    EXPECT_EQ(f.resends, 0);
}

// The soak fails a client that resends a failed command under a new SEQ: the registrar carries
// it out again.
TEST(ExchangeSoak, CatchesAClientThatResendsUnderANewSeq) {
    SoakOptions o;
    o.exchanges = 2000;
    o.faultRate = 0.05;
    o.seed = 7;
    std::vector<std::string> findings;
    const Figures f = soak::runInProcess(
        o, [](CommandExchange& e) { return std::make_unique<ResendsUnderNewSeq>(e); }, &findings);
    EXPECT_FALSE(f.passed()) << describe(f, findings);
    EXPECT_GT(f.executedTwice, 0) << describe(f, findings);
    ASSERT_FALSE(findings.empty());
    EXPECT_NE(findings.front().find("carried out 2 times"), std::string::npos) << findings.front();
}

// The soak fails a client that takes a lost, cut, refused or damaged reply as success.
TEST(ExchangeSoak, CatchesAClientThatTakesAFailureAsSuccess) {
    SoakOptions o;
    o.exchanges = 2000;
    o.faultRate = 0.05;
    o.seed = 7;
    std::vector<std::string> findings;
    const Figures f =
        soak::runInProcess(o, [](CommandExchange& e) { return std::make_unique<TakesAnyAnswer>(e); }, &findings);
    EXPECT_FALSE(f.passed()) << describe(f, findings);
    EXPECT_GT(f.wrongSuccesses, 0) << describe(f, findings);
    EXPECT_EQ(f.executedTwice, 0) << describe(f, findings);
}

// The judge on single exchanges: a frame and the journal entries that may follow it.
TEST(ExchangeSoak, JudgeHoldsEachExchangeAgainstTheJournal) {
    const StatusBytes status{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    std::string frame;
    FrameCodec::buildRequest(cmd::SellItem, "418263;1;0.001;1.00;", 0x41, frame);
    std::string otherSeq;
    FrameCodec::buildRequest(cmd::SellItem, "418263;1;0.001;1.00;", 0x42, otherSeq);
    const std::string good = FrameCodec::buildReply(0x41, cmd::SellItem, "0000", "", status);
    const std::string refusal = FrameCodec::buildReply(0x41, cmd::SellItem, "000B", "", status);
    std::string damaged = good;
    damaged[5] = '1';

    auto entry = [](const std::string& f, sim::Outcome outcome, const std::string& reply) {
        sim::JournalEntry e;
        e.seq = static_cast<uint8_t>(f[2]);
        e.command = static_cast<uint8_t>(f[3]);
        e.params = f.substr(4, f.size() - 10);
        e.outcome = outcome;
        e.reply = reply;
        if (!reply.empty()) e.errorCode = reply.substr(4, 4);
        return e;
    };
    auto replyOf = [](uint32_t word, const std::string& code, const std::string& raw) {
        CommandReply r;
        r.statusWord = word;
        r.errorCode = code;
        r.rawReply = raw;
        return r;
    };
    using O = sim::Outcome;
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        CommandReply reply;
        std::vector<sim::JournalEntry> entries;
        long twice, wrong, failures, mismatches, afterExecution;
    };
    const std::vector<Case> cases = {
        {"one frame, executed, success", {frame}, replyOf(0, "0000", good), {entry(frame, O::Executed, good)}, 0, 0, 0, 0, 0},
        {"reply lost, resent, answered from the stored reply",
         {frame, frame}, replyOf(0, "0000", "\x7Fzz" + good),
         {entry(frame, O::Executed, good), entry(frame, O::Repeated, good)}, 0, 0, 0, 0, 0},
        {"resent under a new SEQ", {frame, otherSeq}, replyOf(0, "0000", good),
         {entry(frame, O::Executed, good), entry(otherSeq, O::Executed, good)}, 1, 0, 0, 0, 0},
        {"damaged reply taken as success", {frame}, replyOf(0, "0000", damaged),
         {entry(frame, O::Executed, good)}, 0, 1, 0, 0, 0},
        {"success with nothing received", {frame}, replyOf(0, "0000", ""), {entry(frame, O::Ignored, "")}, 0, 1, 0, 0, 0},
        {"refusal taken as success", {frame}, replyOf(0, "0000", refusal), {entry(frame, O::Executed, refusal)}, 0, 1, 0, 0, 0},
        {"a stored reply of an earlier command taken for this one", {frame}, replyOf(0, "0000", good),
         {entry(frame, O::Repeated, good)}, 0, 1, 0, 0, 0},
        {"reply lost, reported", {frame}, replyOf(NoReply, "", ""), {entry(frame, O::Executed, good)}, 0, 0, 1, 0, 1},
        {"NAK, reported", {frame}, replyOf(Nak, "", "\x15"), {entry(frame, O::Refused, "")}, 0, 0, 1, 0, 0},
        {"refusal, reported", {frame}, replyOf(0, "000B", refusal), {entry(frame, O::Executed, refusal)}, 0, 0, 1, 0, 0},
        {"a frame the journal does not show", {frame, frame}, replyOf(0, "0000", good),
         {entry(frame, O::Executed, good)}, 0, 0, 0, 1, 0},
        {"the journal shows another request", {frame}, replyOf(0, "0000", good),
         {entry(otherSeq, O::Executed, good)}, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soak::Judge judge;
        judge.judge(c.frames, &c.reply, c.entries);
        const Figures& f = judge.figures();
        EXPECT_EQ(f.exchanges, 1);
        EXPECT_EQ(f.executedTwice, c.twice);
        EXPECT_EQ(f.wrongSuccesses, c.wrong);
        EXPECT_EQ(f.failuresReported, c.failures);
        EXPECT_EQ(f.journalMismatches, c.mismatches);
        EXPECT_EQ(f.failedAfterExecution, c.afterExecution);
        EXPECT_EQ(f.passed(), c.twice == 0 && c.wrong == 0 && c.mismatches == 0);
    }
}

// kasmon_soak as a program: in-process it prints its figures a line each and exits 0; with --pty
// it runs the serial transport against kasmon-sim with its journal, in real time.
TEST(ExchangeSoak, TheProgramPrintsItsFiguresAndItsVerdict) {
    struct Case {
        const char* args;
        const char* exchanges;
    };
    for (const Case c : {Case{"--exchanges 2000 --fault-rate 5% --seed 3", "exchanges: 2000\n"},
                         Case{"--pty --exchanges 120 --fault-rate 0.03 --seed 4", "exchanges: 120\n"}}) {
        SCOPED_TRACE(c.args);
        const std::filesystem::path err = std::filesystem::temp_directory_path() / "kasmon_soak_test.err";
        const std::string command = std::string(KASMON_SOAK_PATH) + " " + c.args + " 2>" + err.string();
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[512];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        EXPECT_NE(out.find(c.exchanges), std::string::npos) << out;
        EXPECT_NE(out.find("\nexecuted twice: 0\nwrong successes: 0\nfailures reported: "), std::string::npos) << out;
        EXPECT_NE(out.find("journal mismatches: 0\n"), std::string::npos) << out;
        EXPECT_NE(out.find("verdict: passed\n"), std::string::npos) << out;
        const size_t pace = out.find("exchanges per second: ");
        ASSERT_NE(pace, std::string::npos) << out;
        EXPECT_GT(std::atol(out.c_str() + pace + 22), 0) << out;
        std::filesystem::remove(err);
    }
}

// Wrong use of the program is refused before anything runs.
TEST(ExchangeSoak, TheProgramRefusesBadUsage) {
    for (const char* args : {"", "--exchanges 0 --fault-rate 0.1 --seed 1", "--exchanges 10 --fault-rate 1.5 --seed 1",
                             "--exchanges 10 --seed 1", "--exchanges 10 --fault-rate 0.1 --seed x",
                             "--exchanges 10 --fault-rate 0.1 --seed 1 --bogus 1"}) {
        SCOPED_TRACE(args);
        const std::string command = std::string(KASMON_SOAK_PATH) + " " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
}
