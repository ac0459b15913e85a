// A script file read from disk one line at a time, positioned by byte offsets.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kasmon {

class ScriptFile {
public:
    ScriptFile() = default;
    ~ScriptFile() { close(); }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // A line that may execute holds at most this many characters besides its line end. A longer
    // line is never cut into pieces: its rest would run as a line of its own (a command hidden
    // behind a long text). A comment line (see isComment) may be of any length: it is passed over
    // whole.
    static constexpr int kLineChars = 299;
    // A script is read line by line, never whole; these bound what reading it may cost: its size
    // and its number of lines (the start of every line is kept, for jumps and line numbers).
    static constexpr long kMaxBytes = 64L * 1024 * 1024;
    static constexpr long kMaxLines = 2'000'000;

    // Keywords that make a line a statement whatever its lead character, in the order in which
    // they are tried as prefixes of the line's body (the line after its lead character).
    static constexpr std::array<std::string_view, 9> kAnyLeadKeywords = {
        "While", "EndWhile", "If", "Then", "Else", "EndIf", "RunCommand", "Oper", "Print"};
    // A comment: the line's first character after the leading blanks (bytes up to 0x20) is ';' and
    // the rest of the line does not begin with one of kAnyLeadKeywords. The interpreter passes it
    // over, so its length and its bytes do not matter.
    static bool isComment(std::string_view line);

    // Why open() refused a file.
    enum class Refusal {
        None,
        CannotRead,     // missing, unreadable, or not a regular file (a folder, a device, a FIFO)
        LineTooLong,    // a line that may execute holds more than kLineChars characters
        MixedEncoding,  // UTF-8 text with bytes that are not UTF-8 (a file saved in two encodings)
        TooLarge,       // more than kMaxBytes bytes
        TooManyLines,   // more than kMaxLines lines
    };

    // Opens the file and decides how it is written: a file that is valid UTF-8 and holds non-ASCII
    // characters is UTF-8 (its lines are converted to code page 1251 as they are read, a leading
    // byte-order mark is passed over); a file without UTF-8 text is code page 1251 and used as it
    // stands. A file is refused, before anything of it runs, when it is too large or has too many
    // lines, when one of its lines is too long, or when it holds UTF-8 text (a byte-order mark, or
    // two UTF-8 characters in a row that code page 1251 carries) together with bytes that are not
    // UTF-8: such a file would otherwise go out as code page 1251 mojibake. (A lone pair of bytes
    // that happens to be valid UTF-8 is common in Ukrainian code page 1251 text, "Рі" for one, and
    // is not taken for UTF-8.)
    // With scriptComments (scripts) only the lines that may execute decide the encoding and are
    // held to kLineChars: comment lines are passed over whatever they hold, so an exchange log,
    // whose reply lines carry the registrar's bytes as received, reads back as a script. Without
    // it (other files read line by line) every line counts.
    // The file is surveyed in a bounded buffer as it is read, never held whole.
    // On failure refusal() and refusedLine() say why and where, and error holds a short reason
    // (UTF-8) for a file that cannot be read.
    bool open(const std::string& path, std::string& error, bool scriptComments = true);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    bool utf8() const { return utf8_; }
    Refusal refusal() const { return refusal_; }
    // Line number (from 1) of the line the refusal names: the over-long line, or the line of the
    // first byte that is not UTF-8.
    long refusedLine() const { return refusedLine_; }

    // Byte offset at which the next line starts.
    long position() const { return position_; }
    void seek(long offset);
    // Line number (from 1) of the line that starts at or spans the byte offset.
    long lineNumberAt(long offset) const;
    // Lines whose start was recorded when the file was opened, and the start of line index (from 0).
    long lineCount() const { return static_cast<long>(lineStarts_.size()); }
    long lineStart(long index) const { return static_cast<long>(lineStarts_[static_cast<size_t>(index)]); }
    // Index (from 0) of the recorded line that starts exactly at the byte offset, or -1.
    long lineStartingAt(long offset) const;
    // Positions the file after its first n lines, as reading n lines from the start would: at once
    // to a line start recorded when the file was opened, reading only lines the file has grown by
    // since. Past the end of the file it is left at its end.
    void passOver(long n);

    // Reads the next line as it stands in the file, with its line end ("\r\n" counts as one
    // character and is returned as "\n"). A UTF-8 character is never split and counts as one.
    // Returns false at the end of the file. A line longer than kLineChars is read whole (the file
    // is positioned after it) and raw holds its first kLineChars characters; unless it is a
    // comment lastLineTooLong() is then set: nothing of it may be executed.
    bool readLine(std::string& raw);
    bool lastLineTooLong() const { return tooLong_; }
    // The line just read is a comment (isComment, scripts only): it is to be passed over unread.
    bool lastLineComment() const { return comment_; }

    // Turns a line of a UTF-8 file into code page 1251 in place. Returns false, leaving the line
    // as it was, when a character has no code page 1251 form; badChar then holds it (UTF-8).
    // Lines of a code page 1251 file are left as they are.
    bool toCp1251(std::string& line, std::string& badChar) const;

private:
    std::FILE* file_ = nullptr;
    long position_ = 0;
    long start_ = 0;  // after a byte-order mark
    bool utf8_ = false;
    bool scriptComments_ = true;
    bool tooLong_ = false;
    bool comment_ = false;
    Refusal refusal_ = Refusal::None;
    long refusedLine_ = 0;
    std::vector<uint32_t> lineStarts_;  // byte offset of every line (the first after a byte-order mark)
};

}  // namespace kasmon
