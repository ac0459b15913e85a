// Reader and writer of dovevo.ini, the application's settings file (INI text in code page 1251).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kasmon {

// Every call opens the file, finds the section and key, and closes it again, so a value edited by hand takes
// effect the next time it is read. Only a regular file (or a link to one) is read or replaced: a FIFO, a device
// or a folder at the path is refused without being opened in a way that could wait, reads give the defaults,
// writes write nothing, and problem() and lastError() say why. Section and key names are matched without regard to letter case (ASCII and
// the Cyrillic letters of code page 1251); values are returned byte for byte. A missing or unreadable file, a
// missing section and a missing key all give the caller's default.
//
// Writes change one line (or add one key, or one section at the end) and leave every other byte of the file as
// it was, so comments, blank lines, other sections and CRLF line ends of a hand-edited file survive. A new line
// takes the file's dominant line end; a new file is written with CRLF, as Windows editors expect. Every write
// goes to a temporary file beside the old one, is flushed to disk and renamed over it: a crash or a full disk
// leaves either the old or the new file, never a truncated one. A failed write removes its temporary file; one
// left by a process that died while writing is removed by the next write.
class SettingsFile {
public:
    static constexpr std::string_view kFileName = "dovevo.ini";

    // Supplies the folder of the settings file; asked once, at the first call that needs the path.
    using DirectorySource = std::function<std::string()>;

    // Without a source the process's working directory at the first call is used.
    explicit SettingsFile(DirectorySource workingDirectory = {});

    // The folder at the first call, '/', "dovevo.ini"; fixed from then on. Until a folder is known (the source
    // gave an empty text) the bare file name is returned and the source is asked again next time.
    std::string settingsPath() const;

    // The creation check of every main-window activation: when no file exists at the path, creates it with the
    // five entries of a new settings file (CountryMode/Country code=0, Fiscal Printer/ExtendedTax=1,
    // Fiscal Printer/smallform=0, LogFile/Log=0, LogFile/LogName=kasmon.log, in this order). Returns true only
    // when it created the file now; the caller then tells the user. A file that cannot be created (read-only
    // folder) gives false, so no message is repeated at every activation.
    bool ensureSettingsFile();

    // Optional minus sign, then decimal digits up to the first other character ("12abc" 12, "abc" 0, "-5" -5).
    // A missing key or an empty value gives the default; a number beyond int is held at INT_MAX / INT_MIN.
    int readInt(std::string_view section, std::string_view key, int defaultValue) const;

    // The value with surrounding blanks removed and one pair of enclosing quotes ("..." or '...') dropped, cut to
    // capacity - 1 bytes (the default is cut the same way). An empty value is returned as empty, not as the
    // default. Capacity 0 or 1 gives an empty text.
    std::string readText(std::string_view section, std::string_view key, std::string_view defaultValue,
                         std::size_t capacity) const;

    // Sets the value, creating the file, the section and the key as needed. Returns false when nothing was
    // written: the folder or the file is read-only, the existing file cannot be read, the disk is full, or the
    // names or value cannot be stored on one line (empty name, a line break or NUL, '=' in a key, ']' in a
    // section, a key starting with '[' or ';').
    bool writeText(std::string_view section, std::string_view key, std::string_view value);
    // Integers are written as their decimal text.
    bool writeInt(std::string_view section, std::string_view key, int value);

    // One line (UTF-8) for the user when something other than a regular file stands at the settings path
    // (a FIFO, a device, a folder, a socket); empty when the file is regular or absent. Checked anew at each call.
    std::string problem() const;
    // Why the last call read the defaults, created nothing or wrote nothing (UTF-8, one line); empty when it
    // succeeded or simply found no file.
    const std::string& lastError() const { return lastError_; }

private:
    DirectorySource workingDirectory_;
    mutable std::optional<std::string> path_;
    mutable std::string lastError_;
};

// The text of a settings file, without the file: the same lookup and editing rules, for the reader and writer
// above and for tests.
namespace settings_text {

// The raw value of the first key named `key` in the first section named `section` (blanks around it removed,
// quotes kept, cut at a NUL byte); nothing when the section or key is absent or the line has no '='.
std::optional<std::string> lookup(std::string_view fileText, std::string_view section, std::string_view key);

// The file text with the value set: the key's line rewritten in place, or a new key line after the section's
// last entry, or a new section at the end. Nothing when the names or value cannot be stored (see writeText).
std::optional<std::string> withValue(std::string_view fileText, std::string_view section, std::string_view key,
                                     std::string_view value);

// The integer rule of readInt applied to a value whose quotes are already dropped: leading blanks skipped,
// optional minus sign, decimal digits up to the first other character, held within int; empty gives the default.
int profileInt(std::string_view value, int defaultValue);

}  // namespace settings_text

}  // namespace kasmon
