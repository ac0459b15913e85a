// What the fiscal-memory transfers and the bulk readout share: the observer a window or kasmon-cli
// follows a transfer with, the result that says exactly what was done, and the rate meter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "i18n/catalogue.h"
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
    bool endedEarly = false;   // the fiscal memory ended before the range did (a whole read all the same)
    bool fileCreated = false;  // the read began writing: its part file (or the device) was opened
    bool addressed = true;     // the bytes have addresses (the fiscal memory), not a stream (the readout)
    std::string path;          // the file a read was for (reads)
    std::string keptIn;        // the part file that holds the bytes of a read that did not end whole
    bool inPlace = false;      // the bytes went straight into a terminal, a FIFO or a device
    // "прочитано K из N байтов" and the range covered, for the closing message.
    std::string summary(bool reading) const;
    // Where the bytes of a read that did not end whole are: the part file and how many it holds,
    // the file left as it was. Empty for a whole read and for a read that never began writing.
    std::string fileNote() const;
};

// The file a read from the registrar goes into. The bytes go into the part file beside it
// ("FILE.part") as they come, and the part file takes the file's place only once the read is
// whole: a stopped or failed read leaves the file as it was and what it read in the part file (an
// empty part file is removed). A terminal, a FIFO or a device is written to as it is.
class ReadTarget {
public:
    explicit ReadTarget(std::string path) : path_(std::move(path)) {}
    ReadTarget(const ReadTarget&) = delete;
    ReadTarget& operator=(const ReadTarget&) = delete;
    ~ReadTarget();

    // Starts the part file anew (or opens the device): the system's words when it cannot.
    std::optional<std::string> create();
    std::optional<std::string> append(std::string_view bytes);
    // The read is whole: the part file takes the file's place.
    std::optional<std::string> commit();
    // The read ended otherwise: the part file is closed and kept; the result says where.
    void keep(TransferResult& r);

private:
    std::string path_;
    std::string part_;  // empty: written as it is
    int fd_ = -1;
    bool written_ = false;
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

// How a write from a file that is shorter than the range ends; the message begins with it.
inline constexpr const char* kUnexpectedFileEnd = txMark("Ошибка! Незапланированный конец файла!\n   Чтение прервано");

using kasmon::fileProblem;  // the file layer's words for a failed file operation

// Whether a file can be created or written, without changing an existing one: the system's words
// when it cannot, nothing when it can.
std::optional<std::string> unwritableFile(const std::string& path);
// Whether a read can go to the file through its part file (see ReadTarget), without changing the
// file or an existing part file: the system's words when it cannot, nothing when it can.
std::optional<std::string> unwritableReadTarget(const std::string& path);
// Writes the content as the whole file or leaves the path as it was: a temporary file beside it,
// flushed to disk and renamed over it. The system's words when it failed, nothing when it worked.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content);
// Whether a file can be read and holds at least count bytes: why not, or nothing.
std::optional<std::string> unreadableFile(const std::string& path, uint64_t count);

}  // namespace kasmon::service
