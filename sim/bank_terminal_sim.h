// A simulated bank card terminal (no I/O): takes the bytes the PC writes, answers as a terminal of
// the card flow does, with its time from the Clock. Start 00 01 12 is acknowledged, the card data
// follow after a delay, the sale request is checked field by field and answered with a
// transaction (tag 58) or a decline (no tag 58). Faults on demand.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "link/transport.h"

namespace sim {

enum class TerminalFault {
    None,
    NoAck,         // the start is never acknowledged
    Nak,           // the start is answered with 00 01 15
    SilentAfterAck,  // acknowledged, then nothing
    Decline,       // the sale is answered without a transaction
    Split,         // every message comes in pieces with gaps between them
    Truncated,     // the card data stop half-way
    OverLong,      // the card data announce 2000 bytes
    ControlBytes,  // the card values are full of control bytes and ';'
};
// "none", "no-ack", "nak", "silent", "decline", "split", "truncated", "over-long", "control-bytes".
std::optional<TerminalFault> terminalFaultByName(std::string_view name);

struct TerminalJournalEntry {
    std::string request;   // the sale request's payload as received
    std::string problem;   // why it was declined; empty for a sale
    std::string transaction;  // the transaction answered; empty for a decline
    long long amountCents = 0;
};

class BankTerminalSim {
public:
    struct Options {
        int64_t cardDelayMs = 1500;  // from the acknowledgement to the card data
        int64_t answerDelayMs = 500;
        int64_t splitGapMs = 300;
        TerminalFault fault = TerminalFault::None;
        std::string session = "17";
        std::string cardNumber = "12345678";
        std::string holder = "IVAN PETRENKO";
        std::string cardKind = "VISA";
    };
    BankTerminalSim(kasmon::Clock& clock, Options options);

    void receive(std::string_view bytes);
    // Appends what is due by now; returns how many bytes.
    size_t takeOutput(std::string& out);
    // Milliseconds until takeOutput has something: 0 now, -1 nothing scheduled.
    int64_t msUntilOutput() const;

    const std::vector<TerminalJournalEntry>& journal() const { return journal_; }
    // Every byte received, in order.
    const std::string& received() const { return received_; }
    Options& options() { return o_; }

private:
    void schedule(std::string bytes, int64_t afterMs);
    void sendMessage(const std::string& payload, int64_t afterMs);
    void answerSale(const std::string& payload);
    int64_t nowMs() const;

    kasmon::Clock& clock_;
    Options o_;
    std::string in_;
    std::string received_;
    struct Pending {
        int64_t atMs;
        std::string bytes;
    };
    std::deque<Pending> out_;
    enum class Stage { Idle, CardSent, Answered } stage_ = Stage::Idle;
    int transactions_ = 0;
    std::vector<TerminalJournalEntry> journal_;
};

// The terminal as a Transport for in-process tests: a read that finds nothing waits 100 ms on the
// clock, as the serial port's read limit does.
class TerminalTransport : public kasmon::Transport {
public:
    TerminalTransport(BankTerminalSim& terminal, kasmon::Clock& clock) : t_(terminal), clock_(clock) {}
    kasmon::LinkKind kind() const override { return kasmon::LinkKind::Serial; }
    bool isOpen() const override { return true; }
    kasmon::WriteOutcome writeFrame(std::string_view bytes) override;
    kasmon::ReadResult readByte() override;

private:
    BankTerminalSim& t_;
    kasmon::Clock& clock_;
    std::string pending_;
};

}  // namespace sim
