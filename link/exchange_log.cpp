#include "link/exchange_log.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "link/cp1251.h"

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

}  // namespace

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
            out.append("  ").append(first).append("\n");
        }
        out.append(second).append("\n");
    }
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

}  // namespace kasmon
