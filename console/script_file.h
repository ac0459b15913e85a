// A script file read from disk one line at a time, positioned by byte offsets.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kasmon {

class ScriptFile {
public:
    ScriptFile() = default;
    ~ScriptFile() { close(); }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // A line holds at most this many characters, its line end included; a longer line is read as
    // several consecutive lines.
    static constexpr int kLineChars = 299;

    // Opens the file and decides how it is written: a file that is valid UTF-8 and holds non-ASCII
    // characters is UTF-8 (its lines are converted to code page 1251 as they are read, a leading
    // byte-order mark is passed over); any other file is code page 1251 and used as it stands.
    // On failure error says why (UTF-8).
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    bool utf8() const { return utf8_; }

    // Byte offset at which the next line starts.
    long position() const { return position_; }
    void seek(long offset);

    // Reads the next line as it stands in the file, with its line end ("\r\n" counts as one
    // character and is returned as "\n"). A UTF-8 character is never split and counts as one.
    // Returns false at the end of the file.
    bool readLine(std::string& raw);

    // Turns a line of a UTF-8 file into code page 1251 in place. Returns false, leaving the line
    // as it was, when a character has no code page 1251 form; badChar then holds it (UTF-8).
    // Lines of a code page 1251 file are left as they are.
    bool toCp1251(std::string& line, std::string& badChar) const;

private:
    std::FILE* file_ = nullptr;
    long position_ = 0;
    long start_ = 0;  // after a byte-order mark
    bool utf8_ = false;
};

}  // namespace kasmon
