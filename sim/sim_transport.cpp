/*
 * Connects a client to a Registrar in one process. writeFrame hands frames to the registrar, and
 * readByte serves its output from a local buffer, sleeping on the shared clock to mimic line
 * timing. Injected errors, outcomes and purges alter the exchange, and counters tally bytes, SYNs
 * and empty reads.
 */
#include "sim/sim_transport.h"

namespace sim {

using kasmon::ReadResult;

SimTransport::SimTransport(Registrar& registrar, kasmon::Clock& clock, kasmon::LinkKind kind)
    : registrar_(registrar), clock_(clock), kind_(kind) {
    pending_.reserve(4 * kasmon::kMaxReplyFrame);
}

kasmon::WriteOutcome SimTransport::writeFrame(std::string_view frame) {
    frames_.emplace_back(frame);
    if (purgeOnWrite_) purge();
    // The frame is recorded, and any purge done, even when the write is made to fail; the
    // registrar then never sees it.
    if (writeOutcome_ != kasmon::WriteOutcome::Sent) return writeOutcome_;
    registrar_.receive(frame);
    return kasmon::WriteOutcome::Sent;
}

void SimTransport::purge() {
    pending_.clear();
    readPos_ = 0;
    registrar_.discardOutput();
}

void SimTransport::injectInput(std::string_view bytes) { pending_.append(bytes); }

bool SimTransport::nextPending(uint8_t& b) {
    if (readPos_ >= pending_.size()) {
        pending_.clear();
        readPos_ = 0;
        if (registrar_.takeOutput(pending_) == 0) return false;
    }
    b = static_cast<uint8_t>(pending_[readPos_++]);
    return true;
}

ReadResult SimTransport::deliver(uint8_t b) {
    ++bytesRead_;
    if (b == kasmon::ctl::Syn) ++synRead_;
    return ReadResult{ReadResult::Kind::Byte, b};
}

ReadResult SimTransport::readByte() {
    if (readErrors_ > 0) {
        --readErrors_;
        return ReadResult{ReadResult::Kind::Error, 0};
    }
    uint8_t b = 0;
    if (nextPending(b)) return deliver(b);
    // Nothing yet: wait for what the registrar will send within the read limit (a SYN while it is
    // busy, the reply when the busy time ends), or for the whole limit.
    int64_t wait = registrar_.msUntilOutput();
    // Example: with a 500 ms limit and output due in 200 ms, it sleeps 200, then 300 more if
    // nothing came, 500 in all. A negative or longer wait sleeps the full 500.
    if (wait >= 0 && wait <= readLimitMs_) {
        clock_.sleepMs(wait);
        if (nextPending(b)) return deliver(b);
        clock_.sleepMs(readLimitMs_ - wait);
    } else {
        clock_.sleepMs(readLimitMs_);
    }
    ++emptyReads_;
    return ReadResult{ReadResult::Kind::Empty, 0};
}

}  // namespace sim
