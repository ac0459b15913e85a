#include "service/block_transfer.h"

#include "shell/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kasmon::service {

std::string TransferResult::summary(bool reading) const {
    std::string s = std::string(reading ? "Прочитано " : "Записано ") + std::to_string(bytes) + " из " +
                    std::to_string(total) + " байтов";
    if (addressed && bytes > 0) s += " (адреса " + std::to_string(start) + "-" + std::to_string(next - 1) + ")";
    return s + ".";
}

std::string TransferMeter::text(uint64_t done, uint64_t total) const {
    const int64_t elapsed = clock_.monotonicMs() - started_;
    std::string s = std::to_string(done);
    if (total > 0) s += " из " + std::to_string(total);
    s += " байтов";
    if (elapsed > 0 && done > 0) {
        const uint64_t rate = done * 1000 / static_cast<uint64_t>(elapsed);
        s += ", " + std::to_string(rate) + " байт/с";
        if (total > done && rate > 0) {
            const uint64_t left = (total - done) / rate;
            s += ", осталось " + std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") +
                 std::to_string(left % 60);
        }
    }
    return s;
}

std::optional<std::string> unwritableFile(const std::string& path) {
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return fileProblem("создать", path, errno);
    std::fclose(f);
    if (!existed) ::unlink(path.c_str());
    return std::nullopt;
}

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content) {
    if (const int error = replaceFileContent(path, content)) return fileProblem("записать", path, error);
    return std::nullopt;
}

std::optional<std::string> unreadableFile(const std::string& path, uint64_t count) {
    // Only a regular file is an image of the memory: a folder cannot be read, and a FIFO or a
    // device would hold the reader or feed it without end.
    struct stat at {};
    if (::stat(path.c_str(), &at) == 0 && !S_ISREG(at.st_mode))
        return fileProblem("прочитать", path, S_ISDIR(at.st_mode) ? EISDIR : EINVAL);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fileProblem("открыть", path, errno);
    struct stat st {};
    const int statError = fstat(fileno(f), &st) != 0 ? errno : 0;
    std::fclose(f);
    if (statError) return fileProblem("прочитать", path, statError);
    if (static_cast<uint64_t>(st.st_size) < count)
        return "Ошибка! Незапланированный конец файла!\n   Чтение прервано\nВ файле " + path + " " +
               std::to_string(st.st_size) + " байтов, для записи нужно " + std::to_string(count) +
               ". Ничего не записано.";
    return std::nullopt;
}

}  // namespace kasmon::service
