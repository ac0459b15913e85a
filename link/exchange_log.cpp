#include "link/exchange_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "i18n/catalogue.h"
#include "link/cp1251.h"
#include "link/frame_codec.h"
#include "link/hex.h"

namespace kasmon {
namespace {

std::string workingDirectory() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// The session lines are written in the log's code page.
const std::string& sessionStartText() {
    static const std::string text = *utf8ToCp1251(asIs(";Начало сеанса   "));
    return text;
}
const std::string& sessionEndText() {
    static const std::string text = *utf8ToCp1251(asIs(";Конец Сеанса   "));
    return text;
}

// The four control bytes of a frame: a reply line carries them as received, as it always has;
// none of them ends a line.
bool frameControl(unsigned char b) {
    return b == ctl::Preamble || b == ctl::Terminator || b == ctl::Separator || b == ctl::Postamble;
}

bool asciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hexDigit(char c) { return hexDigitValue(c) >= 0; }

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
    std::string why;
    const int fd = openForAppend(path_, why);
    if (fd < 0) return;  // a log that cannot be opened never disturbs the exchange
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
        if (second.size() > 1 && second.front() == ';' && asciiLetter(second[1])) {
            // A comment line never reads as a statement: the script language takes a line whose
            // text after its lead character begins with a keyword ("If", "Print", ...) for that
            // statement whatever the lead. A reply that begins with a letter (noise before the
            // frame) has that letter written as an escape.
            out.push_back(';');
            appendHex(out, static_cast<unsigned char>(second[1]));
            appendLogText(out, second.substr(2));
        } else {
            appendLogText(out, second);
        }
        out.append("\n");
    }
    for (size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
}

int ExchangeLog::openForAppend(const std::string& path, std::string& why) {
    // Never blocks: opening a FIFO for writing would wait for a reader for ever (a FIFO without
    // one is refused at once), and only a regular file is written, so the exchange never waits
    // for a pipe or a device.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errno == ENXIO ? tx("это не обычный файл") : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = tx("это не обычный файл");
        return -1;
    }
    return fd;
}

bool ExchangeLog::canWrite(const std::string& path, std::string& why) {
    const int fd = openForAppend(path, why);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace kasmon
