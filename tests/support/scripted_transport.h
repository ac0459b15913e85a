// A transport whose answers are scripted per written frame, for exact tests of the exchange.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/transport.h"

namespace kasmon::test {

class ScriptedTransport final : public Transport {
public:
    explicit ScriptedTransport(Clock& clock, LinkKind kind = LinkKind::Serial) : clock_(clock), kind_(kind) {}

    // What the link delivers after the next write: bytes, then empty reads forever.
    void answerNext(std::string bytes) { answers_.push_back(std::move(bytes)); }
    // Bytes waiting on the line before the next write (they must be discarded by it).
    void injectStale(std::string bytes) { pending_ += bytes; }
    // Empty reads before the next answer's bytes arrive.
    void gapBeforeNext(int reads) { gap_ = reads; }
    // Reads that report a port error before the answer's bytes.
    void failReadsNext(int n) { failReads_ = n; }
    // What the next write reports.
    void nextWriteOutcome(WriteOutcome o) { outcome_ = o; }
    // Each byte of the next answer takes this long to arrive (0: bytes come at once; SYN always
    // takes 100 ms).
    void paceNext(int64_t msPerByte) { pace_ = msPerByte; }
    // What failureText() reports.
    void setFailureText(std::string text) { failure_ = std::move(text); }

    const std::vector<std::string>& frames() const { return frames_; }
    int emptyReads() const { return emptyReads_; }
    int clearedErrors() const { return clearedErrors_; }
    int purges() const { return purges_; }

    LinkKind kind() const override { return kind_; }
    bool isOpen() const override { return true; }
    WriteOutcome writeFrame(std::string_view frame) override {
        frames_.emplace_back(frame);
        pending_.clear();  // the serial write discards both queues first
        if (!answers_.empty()) {
            pending_ = answers_.front();
            answers_.pop_front();
        }
        gapLeft_ = gap_;
        gap_ = 0;
        paceNow_ = pace_;
        pace_ = 0;
        WriteOutcome o = outcome_;
        outcome_ = WriteOutcome::Sent;
        return o;
    }
    ReadResult readByte() override {
        if (failReads_ > 0) {
            --failReads_;
            return {ReadResult::Kind::Error, 0};
        }
        if (gapLeft_ > 0 || pending_.empty()) {
            if (gapLeft_ > 0) --gapLeft_;
            ++emptyReads_;
            clock_.sleepMs(100);
            return {ReadResult::Kind::Empty, 0};
        }
        uint8_t b = static_cast<uint8_t>(pending_.front());
        pending_.erase(0, 1);
        if (b == 0x16)
            clock_.sleepMs(100);  // a busy registrar sends SYN about every 100 ms
        else if (paceNow_ > 0)
            clock_.sleepMs(paceNow_);
        return {ReadResult::Kind::Byte, b};
    }
    void clearError() override { ++clearedErrors_; }
    void purge() override {
        ++purges_;
        pending_.clear();
    }
    std::string failureText() const override { return failure_; }
    // Bytes of the current answer not read yet.
    size_t pendingBytes() const { return pending_.size(); }

private:
    Clock& clock_;
    LinkKind kind_;
    std::deque<std::string> answers_;
    std::string pending_;
    std::vector<std::string> frames_;
    WriteOutcome outcome_ = WriteOutcome::Sent;
    int failReads_ = 0;
    int gap_ = 0;
    int gapLeft_ = 0;
    int64_t pace_ = 0;
    int64_t paceNow_ = 0;
    std::string failure_;
    int emptyReads_ = 0;
    int clearedErrors_ = 0;
    int purges_ = 0;
};

}  // namespace kasmon::test
