// The exchange under a long run of faults: state-changing commands (sales inside receipts, cash put
// into the drawer) sent through the client under test to a simulated registrar whose replies are
// lost, damaged, refused, cut short, preceded by noise, delayed by SYN or not heard at all. Every
// frame the client writes is held against the registrar's journal of what it received, executed
// and answered, so the run proves two things: no command is carried out twice (the client never
// sends a command again under a new SEQ) and no reply is taken as success unless the registrar
// sent exactly that reply as its success.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "link/command_exchange.h"
#include "link/command_reply.h"
#include "link/command_set.h"
#include "link/transport.h"
#include "sim/registrar.h"

namespace kasmon::soak {

// The client under test: one command in, the reply it vouches for out (nullptr: nothing was sent).
class SoakClient {
public:
    virtual ~SoakClient() = default;
    virtual const CommandReply* send(uint8_t code, std::string_view params) = 0;
};

// The product's client: the command exchange as every window and kasmon-cli use it.
class ExchangeClient final : public SoakClient {
public:
    explicit ExchangeClient(CommandExchange& exchange) : exchange_(exchange) {}
    const CommandReply* send(uint8_t code, std::string_view params) override {
        return exchange_.SendCommand(code, params);
    }

private:
    CommandExchange& exchange_;
};

using ClientFactory = std::function<std::unique_ptr<SoakClient>(CommandExchange&)>;
// The factory of the product's client.
ClientFactory productClient();

// A link that passes everything through and keeps every frame that left for the registrar.
class FrameRecorder final : public Transport {
public:
    explicit FrameRecorder(Transport& inner) : inner_(inner) {}
    LinkKind kind() const override { return inner_.kind(); }
    bool isOpen() const override { return inner_.isOpen(); }
    WriteOutcome writeFrame(std::string_view frame) override;
    ReadResult readByte() override { return inner_.readByte(); }
    void clearError() override { inner_.clearError(); }
    void purge() override { inner_.purge(); }
    std::string failureText() const override { return inner_.failureText(); }

    // The frames written since the last call, in order.
    std::vector<std::string> takeFrames();

private:
    Transport& inner_;
    std::vector<std::string> frames_;
};

// The registrar's journal as the soak reads it: the entries of the next n requests it received.
class JournalSource {
public:
    virtual ~JournalSource() = default;
    // Appends the next n entries to out; false when they are not there (the journal falls short).
    virtual bool take(size_t n, std::vector<sim::JournalEntry>& out) = 0;
};

// The in-process registrar's own journal, emptied as it is read.
class RegistrarJournal final : public JournalSource {
public:
    explicit RegistrarJournal(sim::Registrar& registrar) : registrar_(registrar) {}
    bool take(size_t n, std::vector<sim::JournalEntry>& out) override;

private:
    sim::Registrar& registrar_;
    std::deque<sim::JournalEntry> pending_;
};

// The journal file of kasmon-sim --journal, read as it grows; a line the program has not written
// yet is waited for, in real time, up to waitMs.
class JournalFile final : public JournalSource {
public:
    JournalFile(std::string path, Clock& clock, int64_t waitMs = 10'000)
        : path_(std::move(path)), clock_(clock), waitMs_(waitMs) {}
    ~JournalFile() override;
    bool take(size_t n, std::vector<sim::JournalEntry>& out) override;
    // Lines that were not journal lines.
    long badLines() const { return badLines_; }

private:
    void readMore();

    std::string path_;
    Clock& clock_;
    int64_t waitMs_;
    int fd_ = -1;
    std::string partial_;
    std::deque<sim::JournalEntry> pending_;
    long badLines_ = 0;
};

// What the run found.
struct Figures {
    long exchanges = 0;
    long executedTwice = 0;      // commands the registrar carried out more than once
    long wrongSuccesses = 0;     // successes the registrar did not send as such
    long failuresReported = 0;   // exchanges the client reported as not done
    // Why the failures were reported.
    long refused = 0;            // the registrar's whole answer carried an error code
    long noReply = 0;            // no whole reply (lost, cut short, silence) or nothing sent
    long nak = 0;                // the last frame was refused with NAK
    long damaged = 0;            // the last reply was whole but its checksum was wrong
    // Link failures after which the journal shows the command carried out: the client could only
    // say that the outcome was unknown.
    long failedAfterExecution = 0;
    long resends = 0;            // frames beyond the first of each exchange
    long journalMismatches = 0;  // frames sent that the journal does not show as received

    bool passed() const { return executedTwice == 0 && wrongSuccesses == 0 && journalMismatches == 0; }
};

// One figure a line: "exchanges: N", "executed twice: N", "wrong successes: N",
// "failures reported: N", then the reasons and the verdict.
void printFigures(std::ostream& out, const Figures& figures);

// Holds each exchange against the journal entries of its frames.
class Judge {
public:
    // frames: what the client wrote for the exchange; reply: what it returned; entries: the
    // journal entries of those frames, in order.
    void judge(const std::vector<std::string>& frames, const CommandReply* reply,
               const std::vector<sim::JournalEntry>& entries);
    const Figures& figures() const { return figures_; }
    // The first few findings, for the report.
    const std::vector<std::string>& findings() const { return findings_; }

private:
    void note(std::string text);
    Figures figures_;
    std::vector<std::string> findings_;
};

// The commands of the run: an article once, then receipts (open, one to four sales, payment in
// cash, close), each followed by a cash-in of 1.00. After any failure the receipt is voided before
// the next one begins.
class Workload {
public:
    explicit Workload(uint64_t seed) : random_(seed) {}
    // Sends the next command through the command set, which hands its parameter text to the
    // client under test.
    const CommandReply* sendNext(DeviceCommandSet& commands);
    // The outcome of the command sendNext() sent.
    void done(const CommandReply* reply);

private:
    enum class Step { Article, Void, Open, Sell, Pay, Close, CashIn };
    Step step_ = Step::Article;
    int salesLeft_ = 0;
    long sold_ = 0;
    std::mt19937_64 random_;
};

// Drives exchanges until the count is reached or keepGoing says stop; each is judged at once.
void drive(SoakClient& client, FrameRecorder& recorder, JournalSource& journal, Judge& judge, Workload& workload,
           long exchanges, const std::function<bool()>& keepGoing = {});

struct SoakOptions {
    long exchanges = 1000;
    double faultRate = 0.05;
    uint64_t seed = 1;
    int retries = 1;  // the product's default
};

// The whole run in-process: the simulated registrar on a FakeClock, its varied random faults at
// the given rate and seed, and the client the factory builds on the command exchange.
// keepGoing, when given, is asked before every exchange.
Figures runInProcess(const SoakOptions& options, const ClientFactory& makeClient = productClient(),
                     std::vector<std::string>* findings = nullptr, const std::function<bool()>& keepGoing = {});

}  // namespace kasmon::soak
