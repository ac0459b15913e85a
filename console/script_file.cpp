#include "console/script_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "link/cp1251.h"

namespace kasmon {
namespace {

// Bytes that follow a UTF-8 lead byte.
int continuationBytes(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return 0;
}

}  // namespace

bool ScriptFile::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        error = std::strerror(errno);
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
        return false;
    }
    utf8_ = isNonAsciiUtf8(content);
    start_ = utf8_ && content.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    seek(0);
    return true;
}

void ScriptFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
    start_ = 0;
    utf8_ = false;
}

void ScriptFile::seek(long offset) {
    if (!file_) return;
    if (offset < start_) offset = start_;
    std::fseek(file_, offset, SEEK_SET);
    position_ = offset;
}

bool ScriptFile::readLine(std::string& raw) {
    raw.clear();
    if (!file_) return false;
    int c = getc_unlocked(file_);
    if (c == EOF) return false;
    int chars = 0;
    for (;;) {
        ++position_;
        ++chars;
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
            raw.push_back('\r');
        } else {
            raw.push_back(static_cast<char>(c));
            if (utf8_) {
                for (int k = continuationBytes(static_cast<unsigned char>(c)); k > 0; --k) {
                    const int more = getc_unlocked(file_);
                    if (more == EOF) break;
                    ++position_;
                    raw.push_back(static_cast<char>(more));
                }
            }
        }
        if (chars >= kLineChars) break;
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
