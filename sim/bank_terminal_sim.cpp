/*
 * Simulates the terminal side of the card exchange, where every message in both directions is a
 * two-byte big-endian length followed by the payload. receive buffers the PC's bytes, cuts whole
 * messages off the front and, through stage_, answers a start with an acknowledgement and card
 * data, then answers the next other message as a sale. Replies wait in out_ with the clock time
 * they fall due, and takeOutput or TerminalTransport::readByte hand them out once the clock
 * reaches it.
 */
#include "sim/bank_terminal_sim.h"

#include <chrono>
#include <cstdio>

namespace sim {

namespace {
constexpr char kSep = '\x1C';
const std::string kAck{'\0', '\x01', '\x06'};
const std::string kStart{'\0', '\x01', '\x12'};

// The announced length may differ from payload.size(), so the faults can announce more than they
// send; announced 300 gives the bytes 0x01 0x2C, and lengths above 65535 lose their high bits.
std::string framed(const std::string& payload, size_t announced) {
    std::string m;
    m += static_cast<char>((announced >> 8) & 0xFF);
    m += static_cast<char>(announced & 0xFF);
    return m + payload;
}

// Fields of a payload split at 0x1C, the leading STX of the first one dropped.
std::vector<std::string> fieldsOf(std::string_view p) {
    // For "\x02a\x1Cb" the result is {"a", "b"}. An empty payload yields one empty field, and a
    // trailing 0x1C yields a trailing empty one; answerSale's count check sees both.
    if (!p.empty() && p.front() == '\x02') p.remove_prefix(1);
    std::vector<std::string> f;
    size_t start = 0;
    while (true) {
        const size_t end = p.find(kSep, start);
        f.emplace_back(p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return f;
}
}  // namespace

std::optional<TerminalFault> terminalFaultByName(std::string_view name) {
    static const std::pair<const char*, TerminalFault> kNames[] = {
        {"none", TerminalFault::None},       {"no-ack", TerminalFault::NoAck},
        {"nak", TerminalFault::Nak},         {"silent", TerminalFault::SilentAfterAck},
        {"decline", TerminalFault::Decline}, {"split", TerminalFault::Split},
        {"truncated", TerminalFault::Truncated}, {"over-long", TerminalFault::OverLong},
        {"control-bytes", TerminalFault::ControlBytes},
    };
    for (const auto& [n, f] : kNames)
        if (name == n) return f;
    return std::nullopt;
}

BankTerminalSim::BankTerminalSim(kasmon::Clock& clock, Options options) : clock_(clock), o_(std::move(options)) {}

int64_t BankTerminalSim::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch()).count();
}

void BankTerminalSim::schedule(std::string bytes, int64_t afterMs) {
    int64_t at = nowMs() + afterMs;
    // Keeps out_ ordered by due time: a piece asked for earlier than the last queued one is moved
    // to that one's time, so takeOutput can stop at the first piece not yet due.
    if (!out_.empty() && out_.back().atMs > at) at = out_.back().atMs;
    out_.push_back({at, std::move(bytes)});
}

void BankTerminalSim::sendMessage(const std::string& payload, int64_t afterMs) {
    const std::string m = framed(payload, payload.size());
    if (o_.fault != TerminalFault::Split) return schedule(m, afterMs);
    // Three pieces: the first length byte, the rest of the length and half the payload, the rest.
    const size_t half = 2 + payload.size() / 2;
    // For a 10-byte payload the 12-byte message gives half = 7, so the pieces are 1, 6 and 5
    // bytes. The later two are queued splitGapMs from now, or with the piece before when that is
    // later.
    schedule(m.substr(0, 1), afterMs);
    schedule(m.substr(1, half - 1), o_.splitGapMs);
    schedule(m.substr(half), o_.splitGapMs);
}

void BankTerminalSim::receive(std::string_view bytes) {
    received_.append(bytes);
    in_.append(bytes);
    while (in_.size() >= 2) {
        const size_t n = (static_cast<size_t>(static_cast<uint8_t>(in_[0])) << 8) | static_cast<uint8_t>(in_[1]);
        // An incomplete message stays in in_ until later calls bring the rest.
        if (in_.size() < 2 + n) return;
        const std::string message = in_.substr(0, 2 + n);
        in_.erase(0, 2 + n);
        if (message == kStart) {
            stage_ = Stage::Idle;
            // The start has already reset the stage, so with NoAck or Nak it stays Idle and a
            // later sale request goes unanswered.
            if (o_.fault == TerminalFault::NoAck) continue;
            if (o_.fault == TerminalFault::Nak) {
                schedule(std::string{'\0', '\x01', '\x15'}, 0);
                continue;
            }
            schedule(kAck, 0);
            if (o_.fault == TerminalFault::SilentAfterAck) continue;
            std::string number = o_.cardNumber, holder = o_.holder, kind = o_.cardKind;
            if (o_.fault == TerminalFault::ControlBytes) {
                number = "12\x01" "34;56\r\n78";
                holder = "IVAN;\x07PETRENKO\x1B";
                kind = "VI\x03SA;";
            }
            std::string card = "00=" + o_.session + kSep + "01=" + number + kSep + "02=" + holder + kSep + "04=" + kind;
            // Truncated announces the full length but sends half of it, and OverLong announces
            // 2000 bytes; neither is sent in pieces.
            if (o_.fault == TerminalFault::Truncated) {
                schedule(framed(card.substr(0, card.size() / 2), card.size()), o_.cardDelayMs);
            } else if (o_.fault == TerminalFault::OverLong) {
                schedule(framed(card, 2000), o_.cardDelayMs);
            } else {
                sendMessage(card, o_.cardDelayMs);
            }
            // Only while the stage is CardSent is a message other than a start or an
            // acknowledgement taken as the sale request; after one answer, others are ignored
            // until a new start.
            stage_ = Stage::CardSent;
        } else if (message == kAck) {
            // The PC took our message.
        } else if (stage_ == Stage::CardSent) {
            answerSale(message.substr(2));
            stage_ = Stage::Answered;
        }
    }
}

void BankTerminalSim::answerSale(const std::string& payload) {
    TerminalJournalEntry e;
    e.request = payload;
    const std::vector<std::string> f = fieldsOf(payload);
    // Expected texts by field index; nullptr marks the session echo (index 0) and the amount
    // (index 2), which are checked separately.
    const char* expected[] = {nullptr, "03=S", nullptr, "52=980", "53=UAH", "61=1"};
    if (payload.empty() || payload.front() != '\x02') e.problem = "no STX";
    else if (f.size() != 6) e.problem = "6 fields expected";
    else if (f[0] != "00=" + o_.session) e.problem = "session value not echoed";
    else {
        for (size_t i = 1; i < 6 && e.problem.empty(); ++i)
            if (expected[i] && f[i] != expected[i]) e.problem = "field " + std::to_string(i + 1) + " is " + f[i];
        // "05=1250" gives "1250", stored as 1250 cents. A missing tag, non-digits or more than 12
        // digits turn the request into a decline, and the 12-digit cap keeps stoll in range.
        const std::string amount = f[2].substr(0, 3) == "05=" ? f[2].substr(3) : "";
        if (e.problem.empty() && (amount.empty() || amount.size() > 12 ||
                                  amount.find_first_not_of("0123456789") != std::string::npos))
            e.problem = "amount is not hundredths: " + f[2];
        if (e.problem.empty()) e.amountCents = std::stoll(amount);
    }
    std::string answer = "00=" + o_.session;
    if (e.problem.empty() && o_.fault != TerminalFault::Decline) {
        char id[16];
        // Numbers count from 1 per simulator, so the first is "TX00000001"; a declined request
        // uses no number.
        std::snprintf(id, sizeof id, "TX%08d", ++transactions_);
        e.transaction = id;
        answer += std::string(1, kSep) + "58=" + e.transaction;
        answer += std::string(1, kSep) + "39=00";
    } else {
        if (e.problem.empty()) e.problem = "declined";
        answer += std::string(1, kSep) + "39=05";
    }
    journal_.push_back(e);
    sendMessage(answer, o_.answerDelayMs);
}

size_t BankTerminalSim::takeOutput(std::string& out) {
    const int64_t now = nowMs();
    size_t n = 0;
    while (!out_.empty() && out_.front().atMs <= now) {
        out += out_.front().bytes;
        n += out_.front().bytes.size();
        out_.pop_front();
    }
    return n;
}

int64_t BankTerminalSim::msUntilOutput() const {
    if (out_.empty()) return -1;
    const int64_t d = out_.front().atMs - nowMs();
    return d < 0 ? 0 : d;
}

kasmon::WriteOutcome TerminalTransport::writeFrame(std::string_view bytes) {
    t_.receive(bytes);
    return kasmon::WriteOutcome::Sent;
}

kasmon::ReadResult TerminalTransport::readByte() {
    // Bytes left from an earlier take are served first. When none are left it asks the simulator,
    // waits 100 ms and asks once more, returning a default ReadResult if there is still nothing.
    if (pending_.empty()) t_.takeOutput(pending_);
    if (pending_.empty()) {
        clock_.sleepMs(100);
        t_.takeOutput(pending_);
        if (pending_.empty()) return {};
    }
    kasmon::ReadResult r;
    r.kind = kasmon::ReadResult::Kind::Byte;
    r.byte = static_cast<uint8_t>(pending_.front());
    pending_.erase(0, 1);
    return r;
}

}  // namespace sim
