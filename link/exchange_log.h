// Optional text file that records every request and reply; it reads back as a script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "link/clock.h"

namespace kasmon {

// Appends a text to a log line: bytes below 0x20 as \xNN (upper-case hexadecimal), except the
// frame control bytes 0x01, 0x03, 0x04 and 0x05 that a reply line carries as received; a
// backslash that starts "\x" and two hexadecimal digits is written \x5C so that every \xNN in
// the log is an escape. Any other text is written unchanged.
void appendLogText(std::string& out, std::string_view text);

class ExchangeLog {
public:
    // currentDirectory is asked once, at the first write of the run, to place a relative log name.
    explicit ExchangeLog(Clock& clock, std::function<std::string()> currentDirectory = {});

    // Sets the log's file name (code page 1251 bytes). Once set, logging stays on for the run.
    void setLogName(std::string_view name);
    const std::string& logName() const { return name_; }
    // Time-stamp lines and reply lines are written only with comments on (the default).
    void setComments(bool on) { comments_ = on; }
    bool comments() const { return comments_; }
    // The file written to; empty until the first write.
    const std::string& path() const { return path_; }

    // The single writer: first empty - the session's opening line; second empty - its closing
    // line; both given - with comments on a time-stamp line carrying first, then second as a line.
    // The texts are written through appendLogText, so that no received byte can start a line of
    // its own: read back as a script, a line of the log is exactly one logged line. A second text
    // that begins with ';' (a reply line) stays a comment: a letter right after the ';' is written
    // escaped, so the line never reads as a statement.
    void write(std::string_view first, std::string_view second);

    void writeOpening() { write({}, "-"); }
    void writeClosing() { write("-", {}); }

    // Whether a log could be written at path (a missing file is created): only a regular file
    // is, and finding out never blocks (a FIFO without a reader would). why says what stands in
    // the way (UTF-8).
    static bool canWrite(const std::string& path, std::string& why);

private:
    static int openForAppend(const std::string& path, std::string& why);
    std::string stamp(const char* prefix) const;

    Clock& clock_;
    std::function<std::string()> currentDirectory_;
    std::string name_;
    std::string path_;
    bool comments_ = true;
};

}  // namespace kasmon
