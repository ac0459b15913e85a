// The registrar's internal log queue (command 223): the queue length from record 1, then the
// records of a range one by one, each turned into one text line. Shared by the log page of "Галс"
// and kasmon-cli.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

// The bounds "read the whole log" stands for.
inline constexpr long kWholeLogFirst = 1;
inline constexpr long kWholeLogLast = 99999;
// The log is read with the factory password whatever the window's password box holds.
inline constexpr std::string_view kLogPassword = "418263";

inline constexpr const char* kOutOfBounds = txMark("Данные находятся вне выбранных границ. Ошибка.");

// Told of every reply and every record line, besides the progress in records (advance) and the stop
// request of Progress.
class LogObserver : public Progress {
public:
    virtual void replied(const CommandReply& reply) { (void)reply; }
    virtual void recordRead(const std::string& line) { (void)line; }
};

struct LogReadResult {
    // Done after the whole range; the length read's failure (command 223 record 1, nothing read);
    // InvalidData for a length that is not a number or bounds outside the queue; NoReply when a
    // record went unanswered (the read stops there); Stopped by the user.
    OperationOutcome outcome;
    bool lengthRead = false;        // record 1 answered and its length is valid
    long queueLength = 0;           // N, field 3 of record 1
    long first = 0, last = 0;       // the range read: last is held at N
    long good = 0, errors = 0;      // records read correctly; records that failed
    long stoppedAt = 0;             // the record the read stopped at (not read), 0 when it did not stop
    std::vector<std::string> lines; // the good records' lines, code page 1251
};

// One record's line: fields 0, 1, 4 and 5 as received, then fields 6 to 10 with the blanks around
// them removed, each followed by ';'.
std::string logRecordLine(const CommandReply& reply);

// Reads records first..last (last held at the queue length). A record the registrar refused or
// whose reply was damaged (a NAK, a checksum error) counts as an error and the read goes on; a
// record without a reply ends the read, since every further record would only wait as long again.
// Bounds below 1 or first above last are refused before anything is sent.
LogReadResult readInternalLog(RegistrarSession& session, long first, long last, LogObserver& observer);

// The lines as a text file: each line followed by a line break.
std::string logFileText(const std::vector<std::string>& lines);

}  // namespace kasmon::service
