#include "console/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "i18n/catalogue.h"
#include "link/cp1251.h"

namespace kasmon {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes that follow a UTF-8 lead byte.
int continuationBytes(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return 0;
}

// Length of the well-formed UTF-8 sequence of a non-ASCII character at text[i], 0 when the bytes there
// are not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a code point
// beyond U+10FFFF).
size_t utf8SequenceAt(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = continuationBytes(lead);
    if (extra == 0 || i + static_cast<size_t>(extra) >= text.size()) return 0;
    uint32_t cp = lead & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return static_cast<size_t>(extra) + 1;
}

bool isBlankByte(unsigned char c) { return c <= 0x20; }

// The bytes that decide whether a line is a comment: its first ones after the leading blanks,
// enough for ';' and the longest keyword.
class LineHead {
public:
    static constexpr size_t kBytes = 12;
    void clear() { size_ = 0; }
    void add(unsigned char c) {
        if (size_ == 0 && isBlankByte(c)) return;
        if (size_ < kBytes) bytes_[size_++] = static_cast<char>(c);
    }
    std::string_view text() const { return {bytes_.data(), size_}; }

private:
    std::array<char, kBytes> bytes_{};
    size_t size_ = 0;
};

// What the lines of a script file say about how it is written and whether it can be run. The file
// is fed in pieces as it is read; only the line in progress is kept, and of it no more than a line
// that may execute can hold in any encoding.
class Survey {
public:
    Survey(bool scriptComments, bool byteOrderMark, std::vector<uint32_t>& lineStarts)
        : scriptComments_(scriptComments), lineStarts_(lineStarts) {
        lineStarts_.assign(1, 0);
        utf8Text = byteOrderMark;
        nonAscii = byteOrderMark;
        line_.reserve(kKept);
    }

    // Feeds the next bytes of the file; false once the file has more lines than a script may.
    bool feed(const char* data, size_t n, long offset) {
        for (size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            if (c != '\n') {
                if (line_.size() < kKept)
                    line_.push_back(static_cast<char>(c));
                else
                    overflow_ = true;
                head_.add(c);
                continue;
            }
            // "\r\n" ends a line as "\n" does.
            if (!overflow_ && !line_.empty() && line_.back() == '\r') line_.pop_back();
            if (!endLine()) return false;
            lineStarts_.push_back(static_cast<uint32_t>(offset + static_cast<long>(i) + 1));
        }
        return true;
    }
    // The last line, when the file does not end with a line end.
    bool finish() { return line_.empty() && !overflow_ ? true : endLine(); }

    bool nonAscii = false;
    bool utf8Text = false;      // a byte-order mark, or two UTF-8 characters in a row that code page 1251 carries
    long firstInvalidLine = 0;  // line of the first byte that is not UTF-8; 0 when every byte is
    long firstLongLine = 0;     // first line longer than kLineChars bytes (code page 1251 reading)
    long firstLongUtf8 = 0;     // first line longer than kLineChars characters (UTF-8 reading)
    bool tooManyLines = false;

private:
    // A line that may execute is at most kLineChars characters of at most four bytes each.
    static constexpr size_t kKept = 4 * ScriptFile::kLineChars + 4;

    bool endLine() {
        if (lineNumber_ > ScriptFile::kMaxLines) {
            tooManyLines = true;
            return false;
        }
        if (!(scriptComments_ && ScriptFile::isComment(head_.text()))) surveyLine();
        ++lineNumber_;
        line_.clear();
        overflow_ = false;
        head_.clear();
        return true;
    }

    void surveyLine() {
        if (overflow_) {
            // Too long in either reading.
            if (firstLongLine == 0) firstLongLine = lineNumber_;
            if (firstLongUtf8 == 0) firstLongUtf8 = lineNumber_;
            return;
        }
        const std::string_view text = line_;
        long utf8Chars = 0;
        bool lastWasCarried = false;  // the character before this one was UTF-8 that code page 1251 carries
        for (size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            if ((c & 0xC0) != 0x80) ++utf8Chars;
            if (c < 0x80) {
                lastWasCarried = false;
                ++i;
                continue;
            }
            nonAscii = true;
            const size_t length = utf8SequenceAt(text, i);
            if (length == 0) {
                if (firstInvalidLine == 0) firstInvalidLine = lineNumber_;
                lastWasCarried = false;
                ++i;
                continue;
            }
            for (size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) ++utf8Chars;
            const bool carried = utf8ToCp1251(text.substr(i, length)).has_value();
            if (carried && lastWasCarried) utf8Text = true;
            lastWasCarried = carried;
            i += length;
        }
        if (static_cast<long>(text.size()) > ScriptFile::kLineChars && firstLongLine == 0) firstLongLine = lineNumber_;
        if (utf8Chars > ScriptFile::kLineChars && firstLongUtf8 == 0) firstLongUtf8 = lineNumber_;
    }

    bool scriptComments_;
    std::vector<uint32_t>& lineStarts_;
    std::string line_;
    bool overflow_ = false;
    LineHead head_;
    long lineNumber_ = 1;
};

}  // namespace

bool ScriptFile::isComment(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && isBlankByte(static_cast<unsigned char>(line[i]))) ++i;
    if (i == line.size() || line[i] != ';') return false;
    const std::string_view body = line.substr(i + 1);
    for (std::string_view keyword : kAnyLeadKeywords)
        if (body.substr(0, keyword.size()) == keyword) return false;
    return true;
}

bool ScriptFile::open(const std::string& path, std::string& error, bool scriptComments) {
    close();
    // Without blocking: a FIFO or a terminal at the path must not hang the run before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        refusal_ = Refusal::CannotRead;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? tx("это папка, а не файл") : tx("это не обычный файл");
        ::close(fd);
        refusal_ = Refusal::CannotRead;
        return false;
    }
    if (st.st_size > kMaxBytes) {
        ::close(fd);
        refusal_ = Refusal::TooLarge;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "rb");
    if (!file_) {
        error = std::strerror(errno);
        ::close(fd);
        refusal_ = Refusal::CannotRead;
        return false;
    }
    scriptComments_ = scriptComments;
    // The whole file decides its encoding, so that a code page 1251 line that happens to be valid
    // UTF-8 is not taken for it; it is surveyed piece by piece, never held whole.
    char buffer[65536];
    size_t n = std::fread(buffer, 1, sizeof buffer, file_);
    const bool byteOrderMark = std::string_view(buffer, n).substr(0, kByteOrderMark.size()) == kByteOrderMark;
    const size_t skip = byteOrderMark ? kByteOrderMark.size() : 0;
    Survey survey(scriptComments, byteOrderMark, lineStarts_);
    long offset = 0;
    bool linesFit = survey.feed(buffer + skip, n - skip, static_cast<long>(skip));
    offset = static_cast<long>(n);
    while (linesFit && offset <= kMaxBytes && (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) {
        linesFit = survey.feed(buffer, n, offset);
        offset += static_cast<long>(n);
    }
    if (std::ferror(file_)) {
        error = std::strerror(errno);
        close();
        refusal_ = Refusal::CannotRead;
        return false;
    }
    // The file may have grown since it was measured.
    if (offset > kMaxBytes) {
        close();
        refusal_ = Refusal::TooLarge;
        return false;
    }
    if (!linesFit || !survey.finish()) {
        close();
        refusal_ = Refusal::TooManyLines;
        return false;
    }
    if (survey.firstInvalidLine > 0 && survey.utf8Text) {
        close();
        refusal_ = Refusal::MixedEncoding;
        refusedLine_ = survey.firstInvalidLine;
        return false;
    }
    utf8_ = survey.firstInvalidLine == 0 && survey.nonAscii;
    start_ = utf8_ && byteOrderMark ? static_cast<long>(kByteOrderMark.size()) : 0;
    lineStarts_.front() = static_cast<uint32_t>(start_);
    if (const long line = utf8_ ? survey.firstLongUtf8 : survey.firstLongLine; line > 0) {
        close();
        refusal_ = Refusal::LineTooLong;
        refusedLine_ = line;
        return false;
    }
    seek(0);
    return true;
}

void ScriptFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
    start_ = 0;
    utf8_ = false;
    scriptComments_ = true;
    tooLong_ = false;
    comment_ = false;
    refusal_ = Refusal::None;
    refusedLine_ = 0;
    std::vector<uint32_t>().swap(lineStarts_);
}

void ScriptFile::seek(long offset) {
    if (!file_) return;
    if (offset < start_) offset = start_;
    std::fseek(file_, offset, SEEK_SET);
    position_ = offset;
    tooLong_ = false;
    comment_ = false;
}

long ScriptFile::lineNumberAt(long offset) const {
    if (lineStarts_.empty()) return 1;
    return static_cast<long>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
}

long ScriptFile::lineStartingAt(long offset) const {
    const auto at = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    if (at == lineStarts_.end() || static_cast<long>(*at) != offset) return -1;
    return static_cast<long>(at - lineStarts_.begin());
}

void ScriptFile::passOver(long n) {
    if (!file_ || n <= 0) return;
    const long known = std::min(n, static_cast<long>(lineStarts_.size()) - 1);
    if (known > 0) seek(static_cast<long>(lineStarts_[static_cast<size_t>(known)]));
    std::string skipped;
    for (long i = known; i < n && readLine(skipped); ++i) {
    }
}

bool ScriptFile::readLine(std::string& raw) {
    raw.clear();
    tooLong_ = false;
    comment_ = false;
    if (!file_) return false;
    int c = getc_unlocked(file_);
    if (c == EOF) return false;
    LineHead head;
    int chars = 0;
    bool overLong = false;
    for (;;) {
        ++position_;
        if (c == '\n') {
            raw.push_back('\n');
            break;
        }
        if (c == '\r') {
            const int next = getc_unlocked(file_);
            if (next == '\n') {
                ++position_;
                raw.push_back('\n');
                break;
            }
            if (next != EOF) ungetc(next, file_);
        }
        if (chars == kLineChars) {
            // One character more than a line holds: the rest of the line is passed over, never read as
            // a line of its own; of it only what tells a comment is looked at.
            overLong = true;
            head.add(static_cast<unsigned char>(c));
            while ((c = getc_unlocked(file_)) != EOF) {
                ++position_;
                if (c == '\n') break;
                head.add(static_cast<unsigned char>(c));
            }
            break;
        }
        raw.push_back(static_cast<char>(c));
        head.add(static_cast<unsigned char>(c));
        ++chars;
        if (utf8_) {
            // Only continuation bytes belong to the character: a line end never does.
            for (int k = continuationBytes(static_cast<unsigned char>(c)); k > 0; --k) {
                const int more = getc_unlocked(file_);
                if (more == EOF) break;
                if ((more & 0xC0) != 0x80) {
                    ungetc(more, file_);
                    break;
                }
                ++position_;
                raw.push_back(static_cast<char>(more));
                head.add(static_cast<unsigned char>(more));
            }
        }
        c = getc_unlocked(file_);
        if (c == EOF) break;
    }
    comment_ = scriptComments_ && isComment(head.text());
    tooLong_ = overLong && !comment_;
    return true;
}

bool ScriptFile::toCp1251(std::string& line, std::string& badChar) const {
    if (!utf8_) return true;
    if (auto converted = utf8ToCp1251(line)) {
        line = std::move(*converted);
        return true;
    }
    // Name the first character that code page 1251 cannot carry.
    for (size_t i = 0; i < line.size();) {
        const size_t length = 1 + continuationBytes(static_cast<unsigned char>(line[i]));
        const std::string_view one(line.data() + i, std::min(length, line.size() - i));
        if (!utf8ToCp1251(one)) {
            badChar.assign(one);
            return false;
        }
        i += length;
    }
    badChar.clear();
    return false;
}

}  // namespace kasmon
