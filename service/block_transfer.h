// What the fiscal-memory transfers and the bulk readout share: the observer a window or kasmon-cli
// follows a transfer with, the result that says exactly what was done, and the rate meter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "shell/file_replace.h"
#include "shell/operation.h"

namespace kasmon::service {

// Told of every reply and every repeated block, besides the progress in bytes (advance) and the
// stop request of Progress.
class TransferObserver : public Progress {
public:
    virtual void replied(const CommandReply& reply) { (void)reply; }
    virtual void repeated(int totalRepeats) { (void)totalRepeats; }
};

struct TransferResult {
    OperationOutcome outcome;  // message: the window's text for how it ended
    uint64_t bytes = 0;        // bytes written to the file (reads) or into the memory (writes)
    uint64_t total = 0;        // bytes asked for (the readout: the size the registrar announced)
    uint64_t start = 0;        // first address of the range
    uint64_t next = 0;         // the address after the last byte transferred
    int repeats = 0;           // read blocks sent again after a failed exchange
    bool endedEarly = false;   // the registrar had less data than asked for
    bool fileCreated = false;  // the target file was created (reads)
    bool addressed = true;     // the bytes have addresses (the fiscal memory), not a stream (the readout)
    // "прочитано K из N байтов" and the range covered, for the closing message.
    std::string summary(bool reading) const;
};

// The rate and the time left of a transfer, measured on the clock from its start.
class TransferMeter {
public:
    explicit TransferMeter(Clock& clock) : clock_(clock), started_(clock.monotonicMs()) {}
    void restart() { started_ = clock_.monotonicMs(); }
    // "12 345 из 65 536 байтов, 1 150 байт/с, осталось 0:46"; without a total only the bytes and the rate.
    std::string text(uint64_t done, uint64_t total) const;

private:
    Clock& clock_;
    int64_t started_;
};

using kasmon::fileProblem;  // the file layer's words for a failed file operation

// Whether a file can be created or written, without changing an existing one: the system's words
// when it cannot, nothing when it can.
std::optional<std::string> unwritableFile(const std::string& path);
// Writes the content as the whole file or leaves the path as it was: a temporary file beside it,
// flushed to disk and renamed over it. The system's words when it failed, nothing when it worked.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content);
// Whether a file can be read and holds at least count bytes: why not, or nothing.
std::optional<std::string> unreadableFile(const std::string& path, uint64_t count);

}  // namespace kasmon::service
