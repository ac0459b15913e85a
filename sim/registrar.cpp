/*
 * Turns a stream of request bytes into what a registrar sends back. receive and takeOutput drive
 * everything: processInput cuts frames out of in_, handleFrame decides whether a frame is ignored,
 * NAKed, answered by a fault, repeated or executed, execute runs the command table's handler, and
 * send or sendVaried put the reply into out_ as a fault shapes it. A busy fault holds the reply in
 * held_ and stops input processing until takeOutput sees the busy time end. The repeat fields, the
 * fault list, the random generator and the journal persist across frames and are shared by these
 * steps.
 */
#include "sim/registrar.h"

#include <algorithm>
#include <utility>

namespace sim {

using kasmon::FrameCodec;
namespace ctl = kasmon::ctl;

namespace {

// A request frame of n text bytes: 0x01 LEN SEQ CMD text 0x05 c c c c 0x03, LEN = n + 0x24.
constexpr uint8_t kMinRequestLen = 0x24;
// Preamble, LEN, SEQ, CMD, postamble, four checksum characters and terminator: ten bytes, so a
// frame with 3 text bytes has LEN 0x27 and is 13 bytes long.
constexpr size_t kFrameOverhead = 10;

// The password is the first parameter field. AnyMode takes any of the three mode passwords, and an
// Access value outside the enum is refused.
bool passwordAccepted(const RegistrarState& s, Access access, std::string_view password) {
    switch (access) {
    case Access::None: return true;
    case Access::AnyMode:
        return password == s.programmingPassword || password == s.reportsPassword ||
               password == s.administratorPassword;
    case Access::Programming: return password == s.programmingPassword;
    case Access::Reports: return password == s.reportsPassword;
    case Access::Administrator: return password == s.administratorPassword;
    }
    return false;
}

}  // namespace

std::string_view outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Executed: return "executed";
    case Outcome::Repeated: return "repeated";
    case Outcome::ChecksumRejected: return "checksum rejected";
    case Outcome::Refused: return "refused";
    case Outcome::Ignored: return "ignored";
    case Outcome::Faulted: return "error fault";
    }
    return "?";
}

Registrar::Registrar(kasmon::Clock& clock) : Registrar(clock, Options{}) {}

// The identity options are copied into the state because the state, not the options, feeds the
// command handlers. The reserves size the buffers for a few frames ahead.
Registrar::Registrar(kasmon::Clock& clock, Options options) : clock_(clock), options_(std::move(options)) {
    state_.modelName = options_.modelName;
    state_.firmwareVersion = options_.firmwareVersion;
    state_.serialNumber = options_.serialNumber;
    state_.clockOffset = options_.clockOffset;
    installStandardCommands(commands_);
    in_.reserve(2 * kasmon::kMaxRequestFrame);
    out_.reserve(4 * kasmon::kMaxReplyFrame);
    fields_.reserve(32);
    data_.reserve(kasmon::kMaxReplyData + 1);
}

// ---------------------------------------------------------------- input

void Registrar::receive(std::string_view bytes) {
    // Bytes are appended before processing, so a frame split over several chunks is joined before
    // it is examined.
    in_.append(bytes);
    processInput();
    // What is left waits for the end of a busy time or for the rest of a frame; a flood loses its
    // oldest bytes.
    if (in_.size() > kInputLimit) in_.erase(0, in_.size() - kInputLimit);
}

// Rejects a false preamble as soon as any byte that has arrived contradicts the frame's shape,
// without waiting for the full length. length is set only for a complete frame.
Registrar::Scan Registrar::examine(size_t start, size_t& length) const {
    const size_t avail = in_.size() - start;
    if (avail < 2) return Scan::Incomplete;
    const auto len = static_cast<uint8_t>(in_[start + 1]);
    if (len < kMinRequestLen) return Scan::Invalid;
    const size_t n = len - kMinRequestLen;
    const size_t total = n + kFrameOverhead;
    const size_t postamble = start + 4 + n;
    // The postamble is checked only once its byte has arrived.
    if (avail > 4 + n && static_cast<uint8_t>(in_[postamble]) != ctl::Postamble) return Scan::Invalid;
    // Checksum characters that have already arrived must lie in 0x30-0x3F.
    for (size_t i = 5 + n; i < std::min(avail, 9 + n); ++i) {
        auto c = static_cast<uint8_t>(in_[start + i]);
        if (c < 0x30 || c > 0x3F) return Scan::Invalid;
    }
    if (avail < total) return Scan::Incomplete;
    if (static_cast<uint8_t>(in_[start + total - 1]) != ctl::Terminator) return Scan::Invalid;
    length = total;
    uint16_t received = 0;
    // Each character carries one hex digit as 0x30 plus its value, most significant first: 0x31
    // 0x32 0x3A 0x3F gives 0x12AF.
    for (size_t i = 5 + n; i < 9 + n; ++i)
        received = static_cast<uint16_t>(received * 16 + (static_cast<uint8_t>(in_[start + i]) - 0x30));
    // The sum covers LEN through the postamble, which is n + 4 bytes.
    uint16_t sum = FrameCodec::checksum(std::string_view(in_).substr(start + 1, n + 4));
    return sum == received ? Scan::Good : Scan::BadChecksum;
}

void Registrar::processInput() {
    // While busy, input waits; takeOutput calls this again when the busy time ends.
    while (!busy_ && !in_.empty()) {
        size_t first = in_.find(static_cast<char>(ctl::Preamble));
        if (first == std::string::npos) {
            in_.clear();
            return;
        }
        if (first > 0) in_.erase(0, first);

        size_t length = 0;
        Scan scan = examine(0, length);
        if (scan == Scan::Invalid) {
            // Only the false preamble is dropped, so the next pass looks for the next preamble
            // after it.
            in_.erase(0, 1);  // a noise byte that looked like a preamble
            continue;
        }
        if (scan == Scan::Incomplete) {
            // The frame may still be arriving, or its preamble was noise: a complete, sound frame
            // further on settles it.
            size_t found = std::string::npos;
            // If a later complete frame passes every check, everything before it is discarded as
            // noise. Otherwise the loop returns and waits for more bytes.
            for (size_t p = in_.find(static_cast<char>(ctl::Preamble), 1); p != std::string::npos;
                 p = in_.find(static_cast<char>(ctl::Preamble), p + 1)) {
                size_t l = 0;
                if (examine(p, l) == Scan::Good) {
                    found = p;
                    break;
                }
            }
            if (found == std::string::npos) return;
            in_.erase(0, found);
            continue;
        }
        // A frame with a bad checksum is passed on too, to be NAKed. It is handled before the
        // erase because the frame and the fields split from it view in_'s bytes.
        handleFrame(std::string_view(in_).substr(0, length), scan == Scan::Good);
        in_.erase(0, length);
    }
}

// ---------------------------------------------------------------- requests

void Registrar::handleFrame(std::string_view frame, bool checksumGood) {
    Request request;
    request.seq = static_cast<uint8_t>(frame[2]);
    request.command = static_cast<uint8_t>(frame[3]);
    // The parameter text lies between CMD and the postamble, starting at offset 4 and spanning the
    // frame length minus the ten overhead bytes.
    request.params = frame.substr(4, frame.size() - kFrameOverhead);

    // These checks come before the checksum test, so a frame that arrives while the registrar is
    // silent, restarting, deaf or in storage mode gets no NAK even when it is damaged.
    if (silent_ || now() < state_.restartingUntil || clock_.monotonicMs() < deafUntil_)
        return record(request, Outcome::Ignored, {});
    if (state_.storageMode) return record(request, Outcome::Ignored, {});
    // The repeat fields are left untouched, so a resend with a corrected checksum is executed.
    if (!checksumGood) {
        out_.push_back(static_cast<char>(ctl::Nak));
        return record(request, Outcome::ChecksumRejected, {});
    }

    Fault fault;
    const bool faulty = pickFault(request.command, fault);
    if (faulty && fault.kind == FaultKind::Silent) {
        // A varied silence ends by itself after 500 ms to kMaxVariedSilenceMs. A plain silence
        // lasts until clearFaults.
        if (variedFault_) {
            deafUntil_ = clock_.monotonicMs() + std::uniform_int_distribution<int64_t>(500, kMaxVariedSilenceMs)(random_);
            return record(request, Outcome::Ignored, {});
        }
        silent_ = true;
        return record(request, Outcome::Ignored, {});
    }
    if (faulty && fault.kind == FaultKind::Nak) {
        out_.push_back(static_cast<char>(ctl::Nak));
        return record(request, Outcome::Refused, {});
    }
    if (faulty && fault.kind == FaultKind::Error) {
        // Answered like a command the registrar refused: the error code, no data, the status as it
        // stands. A resend with the same SEQ gets the same answer.
        lastReply_ = FrameCodec::buildReply(request.seq, request.command, fault.errorCode, {}, state_.statusBytes());
        lastErrorCode_ = fault.errorCode;
        haveLast_ = true;
        lastSeq_ = request.seq;
        lastCommand_ = request.command;
        out_.append(lastReply_);
        record(request, Outcome::Faulted, lastErrorCode_);
        journal_.back().reply = lastReply_;
        return;
    }

    // Same SEQ and command as the previous frame: the stored reply goes out again without running
    // the handler, so executions_ is not counted.
    if (haveLast_ && request.seq == lastSeq_ && request.command == lastCommand_) {
        record(request, Outcome::Repeated, lastErrorCode_);
        journal_.back().reply = lastReply_;
    } else {
        lastReply_ = execute(request, lastErrorCode_);
        haveLast_ = true;
        lastSeq_ = request.seq;
        lastCommand_ = request.command;
        ++executions_[request.command];
        record(request, Outcome::Executed, lastErrorCode_);
        journal_.back().reply = lastReply_;
    }
    // A command that keeps the registrar working after its reply (the clear) sends SYN meanwhile.
    Fault busyAfter(FaultKind::Busy, std::exchange(state_.memory.busyAfterReplyMs, 0));
    send(lastReply_, faulty ? &fault : busyAfter.busyMs > 0 ? &busyAfter : nullptr);
}

// Splitting "a;b;" gives "a" and "b": a trailing ';' adds no empty field. ";;" gives two empty
// fields.
std::string Registrar::execute(const Request& request, std::string& errorCodeOut) {
    fields_.clear();
    std::string_view rest = request.params;
    while (!rest.empty()) {
        size_t end = rest.find(';');
        if (end == std::string_view::npos) {
            fields_.push_back(rest);
            break;
        }
        fields_.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }

    // The error is reset before each run, and the handler may overwrite it through the context.
    error_.assign(err::Ok);
    data_.clear();
    const CommandEntry* entry = commands_.find(request.command);
    if (!entry) {
        error_.assign(err::NoSuchCommand);
    } else if (!passwordAccepted(state_, entry->access, fields_.empty() ? std::string_view{} : fields_[0])) {
        error_.assign(err::WrongPassword);
    } else {
        CommandContext context(state_, clock_, request, fields_, error_, data_);
        entry->run(context);
    }
    errorCodeOut = error_;
    // A reply is built even for an unknown command or a wrong password, carrying the status as the
    // state stands after the handler.
    return FrameCodec::buildReply(request.seq, request.command, error_, data_, state_.statusBytes());
}

// Callers that built a reply store it in the new entry themselves. The journal keeps at least one
// entry, dropping the oldest first.
void Registrar::record(const Request& request, Outcome outcome, std::string_view code) {
    JournalEntry& e = journal_.emplace_back();
    e.seq = request.seq;
    e.command = request.command;
    e.params.assign(request.params);
    e.outcome = outcome;
    e.errorCode.assign(code);
    e.atMs = clock_.monotonicMs();
    const size_t limit = std::max<size_t>(options_.journalLimit, 1);
    while (journal_.size() > limit) journal_.pop_front();
}

// ---------------------------------------------------------------- faults

void Registrar::addFault(const ScriptedFault& fault) {
    // A negative count becomes 0, and pickFault never removes a fault with count 0, so it fires on
    // every match.
    ScriptedFault& f = faults_.emplace_back(fault);
    f.fault.busyMs = std::clamp<int64_t>(f.fault.busyMs, 0, kMaxBusyMs);
    if (f.count < 0) f.count = 0;
}

// Scripted faults are tried in the order they were added, and the first that matches the command
// or kAnyCommand wins. The random generator is drawn from only when none matched. The erase is
// followed at once by return, so the invalidated iterator is not used.
bool Registrar::pickFault(uint8_t command, Fault& fault) {
    variedFault_ = false;
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->command != kAnyCommand && it->command != command) continue;
        fault = it->fault;
        if (it->count > 0 && --it->count == 0) faults_.erase(it);
        return true;
    }
    if (randomRate_ > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < randomRate_) {
        if (variedFaults_) {
            static constexpr FaultKind kVaried[] = {FaultKind::Drop,    FaultKind::Corrupt, FaultKind::Nak,
                                                    FaultKind::Busy,    FaultKind::Cut,     FaultKind::Garbage,
                                                    FaultKind::Silent,  FaultKind::Duplicate};
            fault = Fault(kVaried[std::uniform_int_distribution<size_t>(0, std::size(kVaried) - 1)(random_)]);
            if (fault.kind == FaultKind::Busy)
                fault.busyMs = std::uniform_int_distribution<int64_t>(1, kMaxVariedBusyMs)(random_);
            variedFault_ = true;
            return true;
        }
        // This list leaves out Silent, so plain random faults never bring lasting silence.
        static constexpr FaultKind kChoices[] = {FaultKind::Drop, FaultKind::Corrupt, FaultKind::Nak,
                                                 FaultKind::Busy, FaultKind::Cut,     FaultKind::Garbage,
                                                 FaultKind::Duplicate};
        fault.kind = kChoices[std::uniform_int_distribution<size_t>(0, std::size(kChoices) - 1)(random_)];
        fault.busyMs = fault.kind == FaultKind::Busy ? std::uniform_int_distribution<int64_t>(100, 2000)(random_) : 0;
        return true;
    }
    return false;
}

// Reseeding makes the same sequence of requests draw the same faults again.
void Registrar::setRandomFaults(uint64_t seed, double rate, bool varied) {
    random_.seed(seed);
    randomRate_ = rate;
    variedFaults_ = varied;
}

void Registrar::clearFaults() {
    faults_.clear();
    randomRate_ = 0.0;
    variedFaults_ = false;
    silent_ = false;
    deafUntil_ = 0;
}

size_t Registrar::pendingFaults() const { return faults_.size(); }

uint64_t Registrar::totalExecutions() const {
    uint64_t total = 0;
    for (uint64_t n : executions_) total += n;
    return total;
}

// ---------------------------------------------------------------- output

void Registrar::send(std::string_view reply, const Fault* fault) {
    if (!fault) {
        out_.append(reply);
        return;
    }
    if (variedFault_) return sendVaried(reply, *fault);
    switch (fault->kind) {
    case FaultKind::Drop: return;
    case FaultKind::Corrupt: {
        // The last checksum character is changed, so the frame keeps its shape but fails its sum.
        size_t at = out_.size() + reply.size() - 2;
        out_.append(reply);
        out_[at] = static_cast<char>(out_[at] ^ 0x01);
        return;
    }
    // A 20-byte reply sends its first 10 bytes.
    case FaultKind::Cut: out_.append(reply.substr(0, reply.size() / 2)); return;
    case FaultKind::Garbage:
        out_.append(kGarbage);
        out_.append(reply);
        return;
    case FaultKind::Duplicate:
        out_.append(reply);
        out_.append(reply);
        return;
    // The reply is held back. nextSyn_ is set to now, so the first SYN goes out at the next
    // takeOutput. A busy time of 0 or less sends the reply at once.
    case FaultKind::Busy:
        if (fault->busyMs <= 0) {
            out_.append(reply);
            return;
        }
        busy_ = true;
        nextSyn_ = clock_.monotonicMs();
        busyUntil_ = nextSyn_ + fault->busyMs;
        held_.assign(reply);
        return;
    case FaultKind::Nak:
    case FaultKind::Silent:
    // handleFrame returns before reaching send for these kinds.
    case FaultKind::Error: return;  // handled before execution
    }
}

// The varied forms: where a reply is damaged or cut and what noise precedes it are drawn anew.
void Registrar::sendVaried(std::string_view reply, const Fault& fault) {
    auto draw = [this](size_t from, size_t to) { return std::uniform_int_distribution<size_t>(from, to)(random_); };
    switch (fault.kind) {
    case FaultKind::Corrupt: {
        // One byte from LEN through the last checksum character takes another value.
        const size_t at = out_.size() + draw(1, reply.size() - 2);
        out_.append(reply);
        out_[at] = static_cast<char>(out_[at] ^ static_cast<char>(draw(1, 255)));
        return;
    }
    // At least one byte is kept, and never the whole reply.
    case FaultKind::Cut: out_.append(reply.substr(0, draw(1, reply.size() - 1))); return;
    case FaultKind::Garbage:
        // Unlike kGarbage, these random bytes may include the protocol's control bytes.
        for (size_t n = draw(1, kMaxVariedGarbage); n > 0; --n) out_.push_back(static_cast<char>(draw(0, 255)));
        out_.append(reply);
        return;
    default:
        // Clearing the flag makes send take its plain switch rather than coming back here.
        variedFault_ = false;
        return send(reply, &fault);
    }
}

// At most one SYN is added per call, and the next one is due synIntervalMs later. When the busy
// time has ended, the held reply goes out and the waiting input is processed after it, so newer
// replies follow it in order.
size_t Registrar::takeOutput(std::string& out) {
    if (busy_) {
        const int64_t now = clock_.monotonicMs();
        if (now >= busyUntil_) {
            busy_ = false;
            out_.append(held_);
            held_.clear();
            processInput();  // requests that arrived while busy
        } else if (now >= nextSyn_) {
            out_.push_back(static_cast<char>(ctl::Syn));
            nextSyn_ = now + options_.synIntervalMs;
        }
    }
    const size_t n = out_.size();
    out.append(out_);
    out_.clear();
    return n;
}

int64_t Registrar::msUntilOutput() const {
    if (!out_.empty()) return 0;
    if (!busy_) return -1;
    // The wait is until the earlier of the next SYN and the end of the busy time. With nextSyn_
    // 1100, busyUntil_ 1500 and now 1050, it is 50.
    return std::max<int64_t>(0, std::min(nextSyn_, busyUntil_) - clock_.monotonicMs());
}

int64_t Registrar::busyRemainingMs() const {
    return busy_ ? std::max<int64_t>(0, busyUntil_ - clock_.monotonicMs()) : 0;
}

// A held reply and the busy state are left as they are.
void Registrar::discardOutput() { out_.clear(); }

}  // namespace sim
