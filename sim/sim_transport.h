// The in-process link to a simulated registrar: what a serial port or USB link would carry, with
// time taken from a Clock so that tests with a FakeClock see long waits pass at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "link/transport.h"
#include "sim/registrar.h"

namespace sim {

class SimTransport final : public kasmon::Transport {
public:
    SimTransport(Registrar& registrar, kasmon::Clock& clock, kasmon::LinkKind kind = kasmon::LinkKind::Serial);

    kasmon::LinkKind kind() const override { return kind_; }
    bool isOpen() const override { return open_; }
    // Discards pending output first (as a serial port does before every write), then hands the
    // frame to the registrar.
    kasmon::WriteOutcome writeFrame(std::string_view frame) override;
    // The next byte the registrar sent. While it is busy a read waits for its next SYN; when nothing
    // comes within the read limit, the clock is advanced by the read limit and the read is Empty.
    kasmon::ReadResult readByte() override;
    void clearError() override { ++clearErrorCalls_; }
    void purge() override;

    // --- knobs for tests ---
    void setKind(kasmon::LinkKind kind) { kind_ = kind; }
    void setOpen(bool open) { open_ = open; }
    // Bytes to be read before anything the registrar sends (stale bytes on the line); a write or a
    // purge discards them like any pending input.
    void injectInput(std::string_view bytes);
    // The next n reads report a port error.
    void injectReadErrors(int n) { readErrors_ = n; }
    // What writeFrame reports; anything but Sent also keeps the frame from the registrar.
    void setWriteOutcome(kasmon::WriteOutcome outcome) { writeOutcome_ = outcome; }
    // Whether a write discards pending output first (true by default).
    void setPurgeOnWrite(bool on) { purgeOnWrite_ = on; }
    void setReadLimitMs(int64_t ms) { readLimitMs_ = ms; }
    int64_t readLimitMs() const { return readLimitMs_; }

    size_t framesWritten() const { return frames_.size(); }
    const std::vector<std::string>& frames() const { return frames_; }
    void clearFrames() { frames_.clear(); }
    // Bytes delivered by readByte, SYN included, and how many of them were SYN.
    uint64_t bytesRead() const { return bytesRead_; }
    uint64_t synRead() const { return synRead_; }
    uint64_t emptyReads() const { return emptyReads_; }
    int clearErrorCalls() const { return clearErrorCalls_; }
    size_t pendingBytes() const { return pending_.size() - readPos_; }

    Registrar& registrar() { return registrar_; }

    static constexpr int64_t kReadLimitMs = 100;

private:
    bool nextPending(uint8_t& b);
    kasmon::ReadResult deliver(uint8_t b);

    Registrar& registrar_;
    kasmon::Clock& clock_;
    kasmon::LinkKind kind_;
    bool open_ = true;
    bool purgeOnWrite_ = true;
    kasmon::WriteOutcome writeOutcome_ = kasmon::WriteOutcome::Sent;
    int64_t readLimitMs_ = kReadLimitMs;
    std::string pending_;
    size_t readPos_ = 0;
    int readErrors_ = 0;
    std::vector<std::string> frames_;
    uint64_t bytesRead_ = 0;
    uint64_t synRead_ = 0;
    uint64_t emptyReads_ = 0;
    int clearErrorCalls_ = 0;
};

}  // namespace sim
