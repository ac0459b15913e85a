#include "shell/settings_file.h"

#include "i18n/catalogue.h"
#include "shell/file_replace.h"
#include "shell/input_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kasmon {
namespace {

// ---------------------------------------------------------------- names and blanks

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Lower case of a code page 1251 byte: ASCII letters and the Cyrillic capitals (Russian, Ukrainian, Belarusian,
// Serbian and Macedonian letters of the upper half).
unsigned char foldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x80: return 0x90;  // Ђ
        case 0x81: return 0x83;  // Ѓ
        case 0x8A: return 0x9A;  // Љ
        case 0x8C: return 0x9C;  // Њ
        case 0x8D: return 0x9D;  // Ќ
        case 0x8E: return 0x9E;  // Ћ
        case 0x8F: return 0x9F;  // Џ
        case 0xA1: return 0xA2;  // Ў
        case 0xA3: return 0xBC;  // Ј
        case 0xA5: return 0xB4;  // Ґ
        case 0xA8: return 0xB8;  // Ё
        case 0xAA: return 0xBA;  // Є
        case 0xAF: return 0xBF;  // Ї
        case 0xB2: return 0xB3;  // І
        case 0xBD: return 0xBE;  // Ѕ
        default: return c;
    }
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// ---------------------------------------------------------------- lines of the file

enum class LineKind { Blank, Comment, Section, Entry, Other };

struct Line {
    std::size_t begin = 0;       // first byte of the line
    std::size_t contentEnd = 0;  // end of the text, before the line end
    std::size_t end = 0;         // after the line end ("\n" or "\r\n"); equals contentEnd on an unended last line
    LineKind kind = LineKind::Other;
    std::string_view name;       // section or key name, blanks removed
    std::size_t valueBegin = 0;  // Entry: first byte of the value (after '=' and the blanks that follow it)
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Splits the text into lines and classifies each as a private-profile reader does: "[name]" opens a section
// (the name runs to the last ']'), "name=value" is an entry, ';' starts a comment. A line ends at '\n'; a '\r'
// before it belongs to the line end. A byte-order mark at the start of the file is skipped.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            line.contentEnd = line.end = text.size();
        } else {
            line.end = nl + 1;
            line.contentEnd = (nl > pos && text[nl - 1] == '\r') ? nl - 1 : nl;
        }
        pos = line.end;

        std::size_t textBegin = line.begin;
        if (line.begin == 0 && text.substr(0, kUtf8Bom.size()) == kUtf8Bom) textBegin = kUtf8Bom.size();
        if (textBegin > line.contentEnd) textBegin = line.contentEnd;
        std::string_view raw = text.substr(textBegin, line.contentEnd - textBegin);
        std::string_view body = trim(raw);
        if (body.empty()) {
            line.kind = LineKind::Blank;
        } else if (body.front() == ';') {
            line.kind = LineKind::Comment;
        } else if (body.front() == '[') {
            std::size_t close = body.rfind(']');
            if (close != std::string_view::npos) {
                line.kind = LineKind::Section;
                line.name = trim(body.substr(1, close - 1));
            }
        } else if (std::size_t eq = raw.find('='); eq != std::string_view::npos) {
            line.kind = LineKind::Entry;
            line.name = trim(raw.substr(0, eq));
            std::size_t v = textBegin + eq + 1;
            while (v < line.contentEnd && isBlank(text[v])) ++v;
            line.valueBegin = v;
        }
        lines.push_back(line);
    }
    return lines;
}

// The lines [first, last) of the first section with the given name, after its header; nothing when absent.
struct SectionSpan {
    std::size_t header;
    std::size_t first;
    std::size_t last;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !sameName(lines[i].name, section)) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].kind != LineKind::Section) ++j;
        return SectionSpan{i, i + 1, j};
    }
    return std::nullopt;
}

std::optional<std::size_t> findEntry(const std::vector<Line>& lines, const SectionSpan& span, std::string_view key) {
    for (std::size_t i = span.first; i < span.last; ++i)
        if (lines[i].kind == LineKind::Entry && sameName(lines[i].name, key)) return i;
    return std::nullopt;
}

// The line end that new lines take: the one most lines of the file already use; CRLF for a file without any.
std::string_view dominantLineEnd(std::string_view text) {
    std::size_t crlf = 0;
    std::size_t lf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        if (i > 0 && text[i - 1] == '\r') ++crlf;
        else ++lf;
    }
    return lf > crlf ? std::string_view("\n") : std::string_view("\r\n");
}

bool hasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A pair of equal quotes around the whole value is dropped, as the private-profile reader does.
std::string_view withoutQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// ---------------------------------------------------------------- file access

// What stands at a path, links followed.
enum class PathKind { Missing, Regular, Fifo, Device, Folder, Other, Unknown };

PathKind kindAt(const std::string& path, int* error = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (error) *error = errno;
        return errno == ENOENT ? PathKind::Missing : PathKind::Unknown;
    }
    if (S_ISREG(st.st_mode)) return PathKind::Regular;
    if (S_ISFIFO(st.st_mode)) return PathKind::Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return PathKind::Device;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

// The user's line for a path that holds something other than a regular file ("папка").
std::string notAFile(const std::string& path, std::string_view what) {
    return txf("Вместо файла настроек «%1» находится %2: настройки берутся по умолчанию и не сохраняются.", path,
               what);
}

std::string notAFile(const std::string& path, PathKind kind) {
    std::string_view what = tx("не обычный файл");
    switch (kind) {
        case PathKind::Fifo: what = tx("канал (FIFO)"); break;
        case PathKind::Device: what = tx("устройство"); break;
        case PathKind::Folder: what = tx("папка"); break;
        default: break;
    }
    return notAFile(path, what);
}

std::string cannotRead(const std::string& path, int error) {
    return txf("Файл настроек «%1» не читается: %2.", path, std::strerror(error));
}

std::string cannotWrite(const std::string& path, int error) {
    return txf("Файл настроек «%1» не записан: %2.", path, std::strerror(error));
}

enum class ReadResult { Ok, Missing, Failed };

// The largest settings file read: far beyond any real one, far below any harm.
constexpr std::size_t kLargestSettingsFile = 4 * 1024 * 1024;

// Reads a regular file whole through the input-file reader: anything else at the path is refused
// before it is opened, and the file is opened without waiting, so that a FIFO or a terminal put
// there (or in its place a moment later) can never hold the caller; `why` then says what went wrong.
ReadResult readWholeFile(const std::string& path, std::string& out, std::string& why) {
    out.clear();
    why.clear();
    InputFile file = readInputFile(path, kLargestSettingsFile);
    switch (file.status) {
    case InputFile::Status::Ok: out = std::move(file.content); return ReadResult::Ok;
    case InputFile::Status::Missing: return ReadResult::Missing;
    case InputFile::Status::NotAFile:
        why = notAFile(path, std::string_view(file.what));
        return ReadResult::Failed;
    case InputFile::Status::TooLarge:
        why = txf("Файл настроек «%1» больше %2 байтов: настройки берутся по умолчанию и не сохраняются.", path,
                  kLargestSettingsFile);
        return ReadResult::Failed;
    case InputFile::Status::Unreadable:
    case InputFile::Status::Stopped: why = cannotRead(path, file.error); return ReadResult::Failed;
    }
    return ReadResult::Failed;
}

// Replaces the target's content whole (see replaceFileContent); `why` says what went wrong.
bool replaceFile(const std::string& target, std::string_view content, std::string& why) {
    if (const int error = replaceFileContent(target, content)) {
        why = cannotWrite(target, error);
        return false;
    }
    return true;
}

std::string currentDirectory() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    return ec ? std::string() : dir.string();
}

}  // namespace

// ---------------------------------------------------------------- settings_text

namespace settings_text {

std::optional<std::string> lookup(std::string_view fileText, std::string_view section, std::string_view key) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::nullopt;
    std::vector<Line> lines = splitLines(fileText);
    std::optional<SectionSpan> span = findSection(lines, section);
    if (!span) return std::nullopt;
    std::optional<std::size_t> entry = findEntry(lines, *span, key);
    if (!entry) return std::nullopt;
    const Line& line = lines[*entry];
    std::string_view value = trim(fileText.substr(line.valueBegin, line.contentEnd - line.valueBegin));
    if (std::size_t nul = value.find('\0'); nul != std::string_view::npos) value = value.substr(0, nul);
    return std::string(value);
}

std::optional<std::string> withValue(std::string_view fileText, std::string_view section, std::string_view key,
                                     std::string_view value) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::nullopt;
    if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value)) return std::nullopt;
    if (section.find(']') != std::string_view::npos) return std::nullopt;
    if (key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') return std::nullopt;
    // Blanks before a value are never read back (the reader removes them), so they are not written:
    // a line that keeps its own blanks after '=' would otherwise gain them at every write.
    while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);

    std::vector<Line> lines = splitLines(fileText);
    std::string_view lineEnd = dominantLineEnd(fileText);
    std::string out;
    out.reserve(fileText.size() + section.size() + key.size() + value.size() + 8);

    std::optional<SectionSpan> span = findSection(lines, section);
    if (span) {
        if (std::optional<std::size_t> entry = findEntry(lines, *span, key)) {
            // Only the value part of the key's line changes; its key spelling and line end stay.
            const Line& line = lines[*entry];
            out.append(fileText.substr(0, line.valueBegin));
            out.append(value);
            out.append(fileText.substr(line.contentEnd));
            return out;
        }
        // A new key goes after the section's last entry, before the blank lines and comments that lead to the
        // next section.
        std::size_t after = span->header;
        for (std::size_t i = span->first; i < span->last; ++i)
            if (lines[i].kind != LineKind::Blank && lines[i].kind != LineKind::Comment) after = i;
        const Line& anchor = lines[after];
        out.append(fileText.substr(0, anchor.end));
        if (anchor.end == anchor.contentEnd) out.append(lineEnd);  // the last line had no line end
        out.append(key).append("=").append(value).append(lineEnd);
        out.append(fileText.substr(anchor.end));
        return out;
    }

    // A new section goes at the end, after one blank line.
    out.append(fileText);
    if (!out.empty()) {
        if (out.back() != '\n') out.append(lineEnd);
        if (lines.back().kind != LineKind::Blank) out.append(lineEnd);
    }
    out.append("[").append(section).append("]").append(lineEnd);
    out.append(key).append("=").append(value).append(lineEnd);
    return out;
}

int profileInt(std::string_view value, int defaultValue) {
    if (value.empty()) return defaultValue;
    bool negative = false;
    std::size_t i = 0;
    while (i < value.size() && isBlank(value[i])) ++i;  // a quoted value may keep blanks
    if (i < value.size() && value[i] == '-') {
        negative = true;
        ++i;
    }
    // Accumulate the magnitude with a ceiling so that a long run of digits cannot overflow.
    constexpr int64_t kCeiling = static_cast<int64_t>(INT_MAX) + 1;
    int64_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (value[i] - '0');
        if (magnitude > kCeiling) magnitude = kCeiling;
    }
    if (negative) return static_cast<int>(-magnitude);  // -2^31 fits
    return static_cast<int>(magnitude > INT_MAX ? INT_MAX : magnitude);
}

}  // namespace settings_text

// ---------------------------------------------------------------- SettingsFile

SettingsFile::SettingsFile(DirectorySource workingDirectory) : workingDirectory_(std::move(workingDirectory)) {}

std::string SettingsFile::settingsPath() const {
    if (!path_) {
        std::string dir = workingDirectory_ ? workingDirectory_() : currentDirectory();
        if (dir.empty()) return std::string(kFileName);
        if (dir.back() != '/') dir.push_back('/');
        path_ = dir + std::string(kFileName);
    }
    return *path_;
}

bool SettingsFile::ensureSettingsFile() {
    const std::string path = settingsPath();
    lastError_.clear();
    int error = 0;
    switch (const PathKind kind = kindAt(path, &error)) {
        case PathKind::Missing: break;
        case PathKind::Regular: return false;
        case PathKind::Unknown:
            lastError_ = cannotRead(path, error);
            return false;
        default:
            lastError_ = notAFile(path, kind);
            return false;
    }

    std::string text;
    struct Entry {
        std::string_view section, key, value;
    };
    static constexpr Entry kNewFile[] = {
        {"CountryMode", "Country code", "0"},
        {"Fiscal Printer", "ExtendedTax", "1"},
        {"Fiscal Printer", "smallform", "0"},
        {"LogFile", "Log", "0"},
        {"LogFile", "LogName", "kasmon.log"},
    };
    for (const Entry& e : kNewFile) text = *settings_text::withValue(text, e.section, e.key, e.value);
    return replaceFile(path, text, lastError_);
}

int SettingsFile::readInt(std::string_view section, std::string_view key, int defaultValue) const {
    std::string text;
    if (readWholeFile(settingsPath(), text, lastError_) != ReadResult::Ok) return defaultValue;
    std::optional<std::string> value = settings_text::lookup(text, section, key);
    if (!value) return defaultValue;
    return settings_text::profileInt(withoutQuotes(*value), defaultValue);
}

std::string SettingsFile::readText(std::string_view section, std::string_view key, std::string_view defaultValue,
                                   std::size_t capacity) const {
    std::string text;
    std::optional<std::string> value;
    if (readWholeFile(settingsPath(), text, lastError_) == ReadResult::Ok)
        value = settings_text::lookup(text, section, key);
    std::string_view result = value ? withoutQuotes(*value) : defaultValue;
    std::size_t room = capacity == 0 ? 0 : capacity - 1;
    return std::string(result.substr(0, room));
}

bool SettingsFile::writeText(std::string_view section, std::string_view key, std::string_view value) {
    const std::string target = settingsPath();
    std::string text;
    bool existed = false;
    switch (readWholeFile(target, text, lastError_)) {
        case ReadResult::Failed:
            return false;  // never replace a file that could not be read with one holding a single key
        case ReadResult::Missing:
            break;
        case ReadResult::Ok:
            existed = true;
            break;
    }
    std::optional<std::string> updated = settings_text::withValue(text, section, key, value);
    if (!updated) {
        lastError_ = tx("Значение не записано в файл настроек: имя или значение не помещается в одну строку.");
        return false;
    }
    if (existed && *updated == text) return true;
    return replaceFile(target, *updated, lastError_);
}

bool SettingsFile::writeInt(std::string_view section, std::string_view key, int value) {
    return writeText(section, key, std::to_string(value));
}

std::string SettingsFile::problem() const {
    const std::string path = settingsPath();
    const PathKind kind = kindAt(path);
    if (kind == PathKind::Missing || kind == PathKind::Regular || kind == PathKind::Unknown) return {};
    return notAFile(path, kind);
}

}  // namespace kasmon
