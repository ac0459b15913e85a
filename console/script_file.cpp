#include "console/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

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

// What the bytes of a script file say about how it is written.
struct Survey {
    bool nonAscii = false;
    bool utf8Text = false;      // a byte-order mark, or two UTF-8 characters in a row that code page 1251 carries
    long firstInvalidLine = 0;  // line of the first byte that is not UTF-8; 0 when every byte is
};

Survey survey(std::string_view content) {
    Survey s;
    s.utf8Text = content.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    long line = 1;
    bool lastWasCarried = false;  // the character before this one was UTF-8 that code page 1251 carries
    for (size_t i = 0; i < content.size();) {
        const auto c = static_cast<unsigned char>(content[i]);
        if (c < 0x80) {
            if (c == '\n') ++line;
            lastWasCarried = false;
            ++i;
            continue;
        }
        s.nonAscii = true;
        const size_t length = utf8SequenceAt(content, i);
        if (length == 0) {
            if (s.firstInvalidLine == 0) s.firstInvalidLine = line;
            lastWasCarried = false;
            ++i;
            continue;
        }
        const bool carried = utf8ToCp1251(content.substr(i, length)).has_value();
        if (carried && lastWasCarried) s.utf8Text = true;
        lastWasCarried = carried;
        i += length;
    }
    return s;
}

// Line starts of the file, and the first line longer than ScriptFile::kLineChars characters (0 when
// none is), counted as readLine counts: "\r\n" and "\n" end a line; a UTF-8 character is one.
long findLongLine(std::string_view content, size_t start, bool utf8, std::vector<long>& lineStarts) {
    lineStarts.assign(1, 0);
    long line = 1;
    long tooLong = 0;
    long chars = 0;
    for (size_t i = start; i < content.size(); ++i) {
        const auto c = static_cast<unsigned char>(content[i]);
        if (c == '\n') {
            ++line;
            chars = 0;
            lineStarts.push_back(static_cast<long>(i + 1));
            continue;
        }
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;  // part of the line end
        if (utf8 && (c & 0xC0) == 0x80) continue;  // a continuation byte of the character before
        if (++chars > ScriptFile::kLineChars && tooLong == 0) tooLong = line;
    }
    return tooLong;
}

}  // namespace

bool ScriptFile::open(const std::string& path, std::string& error) {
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
        error = S_ISDIR(st.st_mode) ? "это папка, а не файл" : "это не обычный файл";
        ::close(fd);
        refusal_ = Refusal::CannotRead;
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
    // The whole file decides its encoding, so that a code page 1251 line that happens to be valid
    // UTF-8 is not taken for it.
    std::string content;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) content.append(buffer, n);
    if (std::ferror(file_)) {
        error = std::strerror(errno);
        close();
        refusal_ = Refusal::CannotRead;
        return false;
    }
    const Survey s = survey(content);
    if (s.firstInvalidLine > 0 && s.utf8Text) {
        close();
        refusal_ = Refusal::MixedEncoding;
        refusedLine_ = s.firstInvalidLine;
        return false;
    }
    utf8_ = s.firstInvalidLine == 0 && s.nonAscii;
    start_ = utf8_ && content.rfind(kByteOrderMark, 0) == 0 ? static_cast<long>(kByteOrderMark.size()) : 0;
    if (const long line = findLongLine(content, static_cast<size_t>(start_), utf8_, lineStarts_); line > 0) {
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
    tooLong_ = false;
    refusal_ = Refusal::None;
    refusedLine_ = 0;
    lineStarts_.clear();
}

void ScriptFile::seek(long offset) {
    if (!file_) return;
    if (offset < start_) offset = start_;
    std::fseek(file_, offset, SEEK_SET);
    position_ = offset;
    tooLong_ = false;
}

long ScriptFile::lineNumberAt(long offset) const {
    if (lineStarts_.empty()) return 1;
    return static_cast<long>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
}

bool ScriptFile::readLine(std::string& raw) {
    raw.clear();
    tooLong_ = false;
    if (!file_) return false;
    int c = getc_unlocked(file_);
    if (c == EOF) return false;
    int chars = 0;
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
            // a line of its own.
            tooLong_ = true;
            while ((c = getc_unlocked(file_)) != EOF) {
                ++position_;
                if (c == '\n') break;
            }
            break;
        }
        raw.push_back(static_cast<char>(c));
        ++chars;
        if (utf8_) {
            for (int k = continuationBytes(static_cast<unsigned char>(c)); k > 0; --k) {
                const int more = getc_unlocked(file_);
                if (more == EOF) break;
                ++position_;
                raw.push_back(static_cast<char>(more));
            }
        }
        c = getc_unlocked(file_);
        if (c == EOF) break;
    }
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
