/*
 * drive() has the Workload send each command through a DeviceCommandSet into the client under
 * test, whose frames pass through a FrameRecorder. After each command, the frames of that exchange
 * are paired with as many journal entries, and the Judge counts and notes what it finds. The
 * Workload then chooses its next step from the reply. Entries come from the in-process registrar
 * or from kasmon-sim's journal file read as it grows. runInProcess wires this onto a FakeClock and
 * one SimTransport.
 */
#include "soak/soak.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "link/clock.h"
#include "link/command_codes.h"
#include "sim/journal_file.h"
#include "sim/sim_transport.h"

namespace kasmon::soak {

namespace {

constexpr const char* kPassword = "418263";
constexpr std::string_view kNothingToVoid = "060B";
constexpr size_t kFindingsKept = 10;

// A null reply, meaning nothing was sent, is never success; otherwise both the status word and the
// error code must be clear.
bool succeeded(const CommandReply* reply) {
    return reply && reply->statusWord == 0 && reply->errorCode == "0000";
}

// Gives two uppercase hexadecimal digits; four chars hold them and the terminator.
std::string hexByte(uint8_t b) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

// A parameter text as a line of the report: bytes below 0x20 and above 0x7E in hexadecimal.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) out.push_back(static_cast<char>(c));
        else out += "\\x" + hexByte(c);
    }
    return out;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

ClientFactory productClient() {
    // Each call wraps the given exchange in a new ExchangeClient.
    return [](CommandExchange& exchange) { return std::make_unique<ExchangeClient>(exchange); };
}

// ---------------------------------------------------------------- the link and the journal

WriteOutcome FrameRecorder::writeFrame(std::string_view frame) {
    const WriteOutcome outcome = inner_.writeFrame(frame);
    // A frame the port did not take never reached the registrar.
    if (outcome == WriteOutcome::Sent) frames_.emplace_back(frame);
    return outcome;
}

std::vector<std::string> FrameRecorder::takeFrames() {
    std::vector<std::string> out;
    // Swapping leaves the recorder empty, so the next exchange's frames start from none.
    out.swap(frames_);
    return out;
}

// Moves everything the registrar journalled into pending_ and clears the registrar's journal, so
// no entry is taken twice. Entries beyond n wait for the next call. On false, fewer than n were
// appended.
bool RegistrarJournal::take(size_t n, std::vector<sim::JournalEntry>& out) {
    for (const sim::JournalEntry& e : registrar_.journal()) pending_.push_back(e);
    registrar_.clearJournal();
    const size_t given = std::min(n, pending_.size());
    for (size_t i = 0; i < given; ++i) {
        out.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    return given == n;
}

JournalFile::~JournalFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The file is opened lazily, since kasmon-sim may not have created it yet. The descriptor then
// stays open, so each call resumes reading where the last one stopped.
void JournalFile::readMore() {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        partial_.append(buf, static_cast<size_t>(n));
    }
    size_t start = 0;
    // Only newline-terminated lines are parsed, and each unparsable one adds to badLines_. An
    // unfinished tail stays in partial_ until its newline arrives.
    for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
        if (auto e = sim::parseJournalLine(std::string_view(partial_).substr(start, end - start)))
            pending_.push_back(std::move(*e));
        else
            ++badLines_;
    }
    partial_.erase(0, start);
}

// Reads once, then polls every 5 ms of the given clock until n entries are pending or waitMs_ has
// passed. Entries beyond n stay pending, as in RegistrarJournal.
bool JournalFile::take(size_t n, std::vector<sim::JournalEntry>& out) {
    const int64_t deadline = clock_.monotonicMs() + waitMs_;
    readMore();
    while (pending_.size() < n && clock_.monotonicMs() < deadline) {
        clock_.sleepMs(5);
        readMore();
    }
    const size_t given = std::min(n, pending_.size());
    for (size_t i = 0; i < given; ++i) {
        out.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    return given == n;
}

// ---------------------------------------------------------------- the verdict

void printFigures(std::ostream& out, const Figures& f) {
    out << "exchanges: " << f.exchanges << "\n"
        << "executed twice: " << f.executedTwice << "\n"
        << "wrong successes: " << f.wrongSuccesses << "\n"
        << "failures reported: " << f.failuresReported << "\n"
        << "refused by the registrar: " << f.refused << "\n"
        << "no reply: " << f.noReply << "\n"
        << "NAK: " << f.nak << "\n"
        << "damaged reply: " << f.damaged << "\n"
        << "failed after execution: " << f.failedAfterExecution << "\n"
        << "resends: " << f.resends << "\n"
        << "journal mismatches: " << f.journalMismatches << "\n"
        << "verdict: " << (f.passed() ? "passed" : "FAILED") << "\n";
}

void Judge::note(std::string text) {
    // Only the first kFindingsKept (10) notes are kept; the counters go on regardless.
    if (findings_.size() < kFindingsKept) findings_.push_back(std::move(text));
}

void Judge::judge(const std::vector<std::string>& frames, const CommandReply* reply,
                  const std::vector<sim::JournalEntry>& entries) {
    Figures& f = figures_;
    const long number = ++f.exchanges;
    // For example, three frames for one exchange add two resends.
    if (frames.size() > 1) f.resends += static_cast<long>(frames.size() - 1);

    // Every frame that left must be the request the registrar journalled, in the same order.
    bool matches = entries.size() == frames.size();
    // This relies on the frame layout: byte 2 is compared with the SEQ, byte 3 with the command,
    // and the parameters run from byte 4 to six bytes before the end. A frame shorter than 10
    // bytes never matches. For example, a 16-byte frame has parameters at bytes 4..9.
    for (size_t i = 0; matches && i < frames.size(); ++i) {
        const std::string& frame = frames[i];
        const sim::JournalEntry& e = entries[i];
        matches = frame.size() >= 10 && e.seq == static_cast<uint8_t>(frame[2]) &&
                  e.command == static_cast<uint8_t>(frame[3]) && e.params == frame.substr(4, frame.size() - 10);
    }
    // A mismatch ends the judgement, so the exchange counts only toward exchanges, resends and
    // journal mismatches.
    if (!matches) {
        ++f.journalMismatches;
        note("exchange " + std::to_string(number) + ": " + std::to_string(frames.size()) +
             " frames sent, the journal shows " + std::to_string(entries.size()) + " other requests");
        return;
    }

    long executions = 0;
    for (const sim::JournalEntry& e : entries)
        if (e.outcome == sim::Outcome::Executed) ++executions;
    // The note lists every SEQ of the exchange with its outcome, to show which resend was executed
    // again.
    if (executions > 1) {
        ++f.executedTwice;
        std::string seqs;
        for (const sim::JournalEntry& e : entries) seqs += " " + hexByte(e.seq) + "(" + std::string(sim::outcomeName(e.outcome)) + ")";
        note("exchange " + std::to_string(number) + ": command " + hexByte(entries.front().command) + " " +
             printable(entries.front().params) + " carried out " + std::to_string(executions) + " times; SEQ" + seqs);
    }

    if (succeeded(reply)) {
        // The success must be the very reply the registrar built as its success for this command,
        // carried out in this exchange, and the bytes the client took must end with that frame.
        const sim::JournalEntry* last = entries.empty() ? nullptr : &entries.back();
        // A leading noise before the reply is allowed, since only the tail of rawReply must equal
        // the reply the last entry built. An empty built reply or any error code other than "0000"
        // leaves the success unbacked.
        const bool backed = last && executions >= 1 && !last->reply.empty() && last->errorCode == "0000" &&
                            endsWith(reply->rawReply, last->reply);
        if (!backed) {
            ++f.wrongSuccesses;
            note("exchange " + std::to_string(number) + ": success taken from " + printable(reply->rawReply) +
                 (last ? "; the registrar " + std::string(sim::outcomeName(last->outcome)) + " the last frame" +
                             (last->reply.empty() ? std::string() : " and built " + printable(last->reply))
                       : std::string("; the registrar received nothing")));
        }
        // A success, backed or not, is not counted among the failures.
        return;
    }

    ++f.failuresReported;
    // Status word 0 without success means the answer arrived whole and carried an error code; such
    // a refusal is not checked against execution.
    if (reply && reply->statusWord == 0) {
        ++f.refused;
        return;
    }
    // A null reply counts as no reply. Otherwise NoReply is tested before Nak, and whatever is
    // left counts as damaged.
    if (!reply || (reply->statusWord & NoReply)) ++f.noReply;
    else if (reply->statusWord & Nak) ++f.nak;
    else ++f.damaged;
    // This is counted only; passed() does not fail on it.
    if (executions >= 1) ++f.failedAfterExecution;
}

// ---------------------------------------------------------------- the commands

const CommandReply* Workload::sendNext(DeviceCommandSet& commands) {
    const std::string pw = kPassword;
    switch (step_) {
    case Step::Article: return commands.AddArticle(pw, 1, "SOAK", Cents{100}, 1, 1);
    case Step::Void: return commands.Annulment(pw, 0);
    case Step::Open: return commands.OpenFiscalReceipt(pw, 0, 1, 0);
    case Step::Sell:
        // Quantities run through 0.001 .. 9.999, so that sales differ from one another.
        return commands.SellItem(pw, 1, Thousandths{sold_ % 9999 + 1}, Cents{100});
    // More than four sales can come to: change in cash.
    case Step::Pay: return commands.Payment(pw, 0, Cents{10000});
    case Step::Close: return commands.CloseFiscalReceipt(pw, 0);
    case Step::CashIn: return commands.ServiceCashInOut(pw, 0, Cents{100});
    }
    // Reached only when step_ holds a value outside the enumeration.
    return commands.Annulment(pw, 0);
}

// A failed Article is sent again. Void repeats until it succeeds or a whole answer carries
// kNothingToVoid. Any other failed step goes to Void.
void Workload::done(const CommandReply* reply) {
    const bool ok = succeeded(reply);
    switch (step_) {
    case Step::Article:
        if (ok) step_ = Step::Open;
        return;
    case Step::Void:
        // Voided, or nothing was open: a new receipt may begin.
        if (ok || (reply && reply->statusWord == 0 && reply->errorCode == kNothingToVoid)) step_ = Step::Open;
        return;
    default: break;
    }
    if (!ok) {
        // Whatever the failed step left open is voided first.
        step_ = Step::Void;
        return;
    }
    switch (step_) {
    case Step::Open:
        // The sale count is drawn from the seeded generator only when a receipt opens, so one seed
        // with the same replies gives the same receipts.
        salesLeft_ = std::uniform_int_distribution<int>(1, 4)(random_);
        step_ = Step::Sell;
        return;
    case Step::Sell:
        // Only successful sales advance sold_, which sets the next quantity.
        ++sold_;
        if (--salesLeft_ == 0) step_ = Step::Pay;
        return;
    case Step::Pay: step_ = Step::Close; return;
    case Step::Close: step_ = Step::CashIn; return;
    case Step::CashIn: step_ = Step::Open; return;
    default: return;
    }
}

// ---------------------------------------------------------------- the run

void drive(SoakClient& client, FrameRecorder& recorder, JournalSource& journal, Judge& judge, Workload& workload,
           long exchanges, const std::function<bool()>& keepGoing) {
    std::vector<sim::JournalEntry> entries;
    // The command set's sender forwards to the client, so every command the workload builds goes
    // through the client under test.
    DeviceCommandSet commands([&client](uint8_t code, std::string_view params) { return client.send(code, params); });
    // The loop stops at the count, or earlier when a keepGoing that is set returns false;
    // keepGoing is asked before each exchange.
    for (long i = 0; i < exchanges && (!keepGoing || keepGoing()); ++i) {
        const CommandReply* reply = workload.sendNext(commands);
        // Frames are taken right after the command, so only this exchange's frames are matched. A
        // journal that falls short leaves entries smaller than frames, which the judge counts as a
        // mismatch.
        const std::vector<std::string> frames = recorder.takeFrames();
        entries.clear();
        journal.take(frames.size(), entries);
        judge.judge(frames, reply, entries);
        // The workload learns the outcome only after judging, then picks the next step.
        workload.done(reply);
    }
}

Figures runInProcess(const SoakOptions& options, const ClientFactory& makeClient, std::vector<std::string>* findings,
                     const std::function<bool()>& keepGoing) {
    // 2024-03-05 09:00 UTC: a morning, so that the shift the first receipt opens lasts the run.
    FakeClock clock(Clock::TimePoint{} + std::chrono::seconds(1709629200));
    sim::Registrar registrar(clock);
    registrar.setRandomFaults(options.seed, options.faultRate, true);
    sim::SimTransport line(registrar, clock);
    FrameRecorder recorder(line);
    CommandExchange exchange(clock);
    exchange.setTransport(&recorder);
    exchange.setRetryCount(options.retries);
    // Truncation to uint8_t starts the SEQ at the seed's low byte, so different seeds begin at
    // different sequence numbers.
    exchange.setSequenceCounter(static_cast<uint8_t>(options.seed));
    std::unique_ptr<SoakClient> client = makeClient(exchange);
    RegistrarJournal journal(registrar);
    Judge judge;
    Workload workload(options.seed);
    drive(*client, recorder, journal, judge, workload, options.exchanges, keepGoing);
    // The findings are copied only when the caller asked for them.
    if (findings) *findings = judge.findings();
    return judge.figures();
}

}  // namespace kasmon::soak
