#include "link/exchange_log.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "link/cp1251.h"
#include "link/frame_codec.h"

namespace kasmon {
namespace {

std::string workingDirectory() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// The session lines are written in the log's code page.
const std::string& sessionStartText() {
    static const std::string text = *utf8ToCp1251(";Начало сеанса   ");
    return text;
}
const std::string& sessionEndText() {
    static const std::string text = *utf8ToCp1251(";Конец Сеанса   ");
    return text;
}

// The four control bytes of a frame: a reply line carries them as received, as it always has;
// none of them ends a line.
bool frameControl(unsigned char b) {
    return b == ctl::Preamble || b == ctl::Terminator || b == ctl::Separator || b == ctl::Postamble;
}

bool hexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void appendHex(std::string& out, unsigned char b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.append("\\x");
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0x0F]);
}

}  // namespace

void appendLogText(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 && !frameControl(b)) {
            appendHex(out, b);
        } else if (b == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) &&
                   hexDigit(text[i + 3])) {
            // A backslash that would read as the start of an escape is itself escaped.
            appendHex(out, b);
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
}

ExchangeLog::ExchangeLog(Clock& clock, std::function<std::string()> currentDirectory)
    : clock_(clock), currentDirectory_(currentDirectory ? std::move(currentDirectory) : workingDirectory) {}

void ExchangeLog::setLogName(std::string_view name) { name_.assign(name); }

std::string ExchangeLog::stamp(const char* prefix) const {
    const std::time_t t = Clock::TimePoint::clock::to_time_t(clock_.now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%2d-%02d-%4d %2d:%02d:%02d", prefix, tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

void ExchangeLog::write(std::string_view first, std::string_view second) {
    if (name_.empty()) return;
    if (path_.empty()) {
        // An absolute name is used as it stands; a relative one is placed in the working
        // directory of the first write and stays there for the run.
        path_ = name_.front() == '/' ? name_ : currentDirectory_() + "/" + name_;
    }
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) return;  // a log that cannot be opened never disturbs the exchange
    std::string out;
    if (first.empty()) {
        out = sessionStartText() + stamp("") + " \n";
    } else if (second.empty()) {
        out = sessionEndText() + stamp("") + " \n";
    } else {
        if (comments_) {
            out = stamp(";");
            out.append("  ");
            appendLogText(out, first);
            out.append("\n");
        }
        appendLogText(out, second);
        out.append("\n");
    }
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

}  // namespace kasmon
