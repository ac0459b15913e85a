// The simulated registrar: takes request bytes as they arrive and produces what a registrar sends
// back (reply frames, NAK, SYN while busy). No I/O: a transport feeds it and drains it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "link/frame_codec.h"
#include "sim/command_table.h"
#include "sim/faults.h"
#include "sim/registrar_state.h"

namespace sim {

// What became of one request frame that reached the registrar.
enum class Outcome : uint8_t {
    Executed,          // executed and answered
    Repeated,          // same SEQ and command as the previous request: the previous reply again
    ChecksumRejected,  // the frame's checksum was wrong: NAK
    Refused,           // a NAK fault answered instead of executing
    Ignored,           // the registrar was silent
    Faulted,           // an error fault answered its error code instead of executing
};

struct JournalEntry {
    uint8_t seq = 0;  // SEQ byte as received
    uint8_t command = 0;
    std::string params;     // the parameter text, byte for byte
    Outcome outcome = Outcome::Executed;
    std::string errorCode;  // the reply's error code; empty when no reply was built
    std::string reply;      // the reply frame as built, before a fault damaged or withheld it; empty when none
    int64_t atMs = 0;       // monotonic time of arrival
};

class Registrar {
public:
    static constexpr size_t kDefaultJournalLimit = 100'000;
    // Request bytes held while the registrar is busy (or waiting for the rest of a frame); beyond
    // this the oldest are dropped, as a device's receive buffer overflows.
    static constexpr size_t kInputLimit = 4096;

    struct Options {
        std::string modelName = "Voltra RG-T371";
        std::string firmwareVersion = "3.01";
        std::string serialNumber = "VT371000123";
        // Registrar clock minus host clock (the simulator program sets its local time zone here).
        std::chrono::milliseconds clockOffset{0};
        // SYN interval while busy.
        int64_t synIntervalMs = 100;
        // Oldest journal entries are dropped beyond this many (at least one is kept), so a long run
        // keeps a bounded journal.
        size_t journalLimit = kDefaultJournalLimit;
    };

    explicit Registrar(kasmon::Clock& clock);
    Registrar(kasmon::Clock& clock, Options options);

    // --- byte stream ---
    // Takes request bytes as they arrive, in any chunks, with noise between frames. At most
    // kInputLimit bytes wait for processing; a flood beyond that loses its oldest bytes.
    void receive(std::string_view bytes);
    // Request bytes received and not yet processed.
    size_t pendingInput() const { return in_.size(); }
    // Appends to out everything due to be sent by now (reply bytes, NAK, a SYN when one is due) and
    // returns how many bytes it appended.
    size_t takeOutput(std::string& out);
    // Milliseconds until takeOutput has something: 0 now, -1 when nothing is scheduled.
    int64_t msUntilOutput() const;
    // Drops output that is ready but not yet taken (a purge of the line). A reply held back while
    // busy stays in the registrar.
    void discardOutput();
    bool busy() const { return busyRemainingMs() > 0; }
    int64_t busyRemainingMs() const;

    // --- device model ---
    RegistrarState& state() { return state_; }
    const RegistrarState& state() const { return state_; }
    kasmon::StatusBytes statusBytes() const { return state_.statusBytes(); }
    // The registrar's clock.
    kasmon::Clock::TimePoint now() const { return clock_.now() + state_.clockOffset; }
    // The command table, to add or replace handlers.
    CommandTable& commands() { return commands_; }
    const Options& options() const { return options_; }

    // --- faults ---
    // A busy time beyond kMaxBusyMs is held to it.
    void addFault(const ScriptedFault& fault);
    void addFault(int command, Fault fault, int count = 1) { addFault(ScriptedFault{command, std::move(fault), count}); }
    // Random faults, decided per request; a rate of 0 turns them off. Lasting silence is never
    // chosen; varied faults (see RandomFaults) bring spells of silence that end by themselves.
    void setRandomFaults(uint64_t seed, double rate, bool varied = false);
    void setRandomFaults(const RandomFaults& r) { setRandomFaults(r.seed, r.rate, r.varied); }
    // Removes every fault and ends silence.
    void clearFaults();
    bool silent() const { return silent_; }
    // Scripted faults that have not fired their count yet (always-firing ones included).
    size_t pendingFaults() const;

    // --- what reached the registrar ---
    const std::deque<JournalEntry>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }
    uint64_t executions(uint8_t command) const { return executions_[command]; }
    uint64_t totalExecutions() const;

    // Noise sent before a reply by the garbage fault: no control byte of the protocol among them.
    static constexpr std::string_view kGarbage{"\xFF\x00\x7Fzz\xAA\x55\x20", 8};

private:
    enum class Scan { Incomplete, Invalid, BadChecksum, Good };
    Scan examine(size_t start, size_t& length) const;
    void processInput();
    void handleFrame(std::string_view frame, bool checksumGood);
    bool pickFault(uint8_t command, Fault& fault);
    std::string execute(const Request& request, std::string& errorCodeOut);
    void send(std::string_view reply, const Fault* fault);
    void sendVaried(std::string_view reply, const Fault& fault);
    void record(const Request& request, Outcome outcome, std::string_view code);

    kasmon::Clock& clock_;
    Options options_;
    RegistrarState state_;
    CommandTable commands_;

    std::string in_;
    std::string out_;
    std::vector<std::string_view> fields_;
    std::string error_;
    std::string data_;

    // The repeat rule: the previous request's SEQ and command and the reply it got.
    bool haveLast_ = false;
    uint8_t lastSeq_ = 0;
    uint8_t lastCommand_ = 0;
    std::string lastReply_;
    std::string lastErrorCode_;

    // Busy: SYN until busyUntil_, then the held reply.
    bool busy_ = false;
    int64_t busyUntil_ = 0;
    int64_t nextSyn_ = 0;
    std::string held_;

    std::vector<ScriptedFault> faults_;
    double randomRate_ = 0.0;
    bool variedFaults_ = false;
    bool variedFault_ = false;  // the fault being applied was drawn as a varied one
    int64_t deafUntil_ = 0;     // a spell of silence of the varied faults lasts until then
    std::mt19937_64 random_;
    bool silent_ = false;

    std::deque<JournalEntry> journal_;
    std::array<uint64_t, 256> executions_{};
};

std::string_view outcomeName(Outcome outcome);

}  // namespace sim
