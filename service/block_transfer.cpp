/*
 * Implements the shared parts of the fiscal-memory transfers: the closing summary and file note of
 * a TransferResult, the rate line of TransferMeter, checks that a file can be written or read
 * before a transfer begins, and ReadTarget. A read calls create, then append for each block, then
 * commit when the read is whole or keep otherwise. Commit and keep both give up the descriptor, so
 * the destructor closes it only when neither ran. Failures come back as the file layer's message,
 * not as a status code.
 */
#include "service/block_transfer.h"

#include "i18n/catalogue.h"
#include "shell/file_replace.h"
#include "shell/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kasmon::service {

std::string TransferResult::summary(bool reading) const {
    const std::string counted = reading ? txf("Прочитано %1 из %2 байтов", bytes, total)
                                        : txf("Записано %1 из %2 байтов", bytes, total);
    // next is one past the last byte, so start 256 and next 512 give "(адреса 256-511)"; with no
    // bytes the range is left out, since next - 1 would fall below start.
    if (addressed && bytes > 0) return txf("%1 (адреса %2-%3).", counted, start, next - 1);
    return counted + ".";
}

std::string TransferResult::fileNote() const {
    // Nothing to say for a whole read, or for one that never opened a file.
    if (!fileCreated || outcome.ok()) return {};
    if (inPlace) return txf("В %1 записано %2 байтов.", path, bytes);
    if (keptIn.empty()) return txf("Ничего не прочитано, файл %1 оставлен как был.", path);
    return txf("Прочитанное сохранено в файле %1 (%2 байтов), файл %3 оставлен как был.", keptIn, bytes, path);
}

std::string TransferMeter::text(uint64_t done, uint64_t total) const {
    const int64_t elapsed = clock_.monotonicMs() - started_;
    std::string s = total > 0 ? txf("%1 из %2 байтов", done, total) : txf("%1 байтов", done);
    // With no elapsed time or no bytes yet the rate is left out, which also keeps the division by
    // elapsed defined.
    if (elapsed > 0 && done > 0) {
        // Example: 12 345 bytes of 65 536 after 10 735 ms give 12 345 000 / 10 735 = 1 149
        // bytes/s, and (65 536 - 12 345) / 1 149 = 46 seconds left, shown as 0:46.
        const uint64_t rate = done * 1000 / static_cast<uint64_t>(elapsed);
        s += txf(", %1 байт/с", rate);
        // Time left is skipped when the total is unknown or already reached, or when the rate
        // rounds down to zero, which would divide by zero.
        if (total > done && rate > 0) {
            const uint64_t left = (total - done) / rate;
            const std::string minutes =
                std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") + std::to_string(left % 60);
            s += txf(", осталось %1", minutes);
        }
    }
    return s;
}

std::optional<std::string> unwritableFile(const std::string& path) {
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    // Opening with "ab" creates a missing file without truncating an existing one; a file created
    // only for this test is removed again.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return fileProblem(tx("создать"), path, errno);
    std::fclose(f);
    if (!existed) ::unlink(path.c_str());
    return std::nullopt;
}

std::optional<std::string> unwritableReadTarget(const std::string& path) {
    std::string part;
    if (const int error = partFileFor(path, part)) return fileProblem(tx("записать"), path, error);
    // An empty part name means the path is written as it is, so only write access to the path
    // itself is checked.
    if (part.empty()) {
        if (::access(path.c_str(), W_OK) != 0) return fileProblem(tx("открыть"), path, errno);
        return std::nullopt;
    }
    // An existing part file is started anew by the read: its folder must let it be replaced.
    if (::access(part.c_str(), F_OK) == 0) {
        const size_t slash = part.rfind('/');
        // The folder keeps its trailing slash; a bare name is checked against the current
        // directory.
        const std::string folder = slash == std::string::npos ? "." : part.substr(0, slash + 1);
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return fileProblem(tx("создать"), part, errno);
        return std::nullopt;
    }
    // O_EXCL makes the probe fail rather than open a file of that name that appeared meanwhile;
    // the probe file is removed right after.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fileProblem(tx("создать"), part, errno);
    ::close(fd);
    ::unlink(part.c_str());
    return std::nullopt;
}

ReadTarget::~ReadTarget() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> ReadTarget::create() {
    if (const int error = partFileFor(path_, part_)) return fileProblem(tx("записать"), path_, error);
    if (part_.empty()) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return fileProblem(tx("открыть"), path_, errno);
        return std::nullopt;
    }
    // A part file left by an earlier read (or anything else by that name) is started anew.
    if (::unlink(part_.c_str()) != 0 && errno != ENOENT) return fileProblem(tx("создать"), part_, errno);
    fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) return fileProblem(tx("создать"), part_, errno);
    return std::nullopt;
}

std::optional<std::string> ReadTarget::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            // An interrupted write is retried, and a short write loops on the remaining bytes.
            if (errno == EINTR) continue;
            return fileProblem(tx("записать"), part_.empty() ? path_ : part_, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        // written_ tells keep whether the part file holds anything worth keeping.
        written_ = true;
    }
    return std::nullopt;
}

std::optional<std::string> ReadTarget::commit() {
    // fd_ is cleared before closing, so the destructor never closes it a second time, even when
    // close fails.
    const int fd = fd_;
    fd_ = -1;
    if (part_.empty()) {
        if (::close(fd) != 0) return fileProblem(tx("записать"), path_, errno);
        return std::nullopt;
    }
    if (::close(fd) != 0) return fileProblem(tx("записать"), part_, errno);
    // The part file replaces the file only after its own close succeeded, so a failed close leaves
    // the file as it was.
    if (const int error = commitPartFile(part_, path_)) return fileProblem(tx("записать"), path_, error);
    return std::nullopt;
}

void ReadTarget::keep(TransferResult& r) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    r.path = path_;
    // A read written in place has no part file, so there is nothing to keep or remove.
    r.inPlace = part_.empty();
    if (r.inPlace) return;
    if (!written_) {
        ::unlink(part_.c_str());  // nothing read: no empty part file is left behind
        return;
    }
    r.keptIn = part_;
}

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content) {
    if (const int error = replaceFileContent(path, content)) return fileProblem(tx("записать"), path, error);
    return std::nullopt;
}

std::optional<std::string> unreadableFile(const std::string& path, uint64_t count) {
    // Only a regular file is an image of the memory: a folder cannot be read, and a FIFO or a
    // device would hold the reader or feed it without end.
    if (auto problem = notARegularFile(path)) return problem;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fileProblem(tx("открыть"), path, errno);
    struct stat st {};
    // errno is captured before fclose, which may change it.
    const int statError = fstat(fileno(f), &st) != 0 ? errno : 0;
    std::fclose(f);
    if (statError) return fileProblem(tx("прочитать"), path, statError);
    // A file shorter than count would run out partway through a write, so it is refused before
    // anything is sent.
    if (static_cast<uint64_t>(st.st_size) < count)
        return txf("%1\nВ файле %2 %3 байтов, для записи нужно %4. Ничего не записано.", tx(kUnexpectedFileEnd), path,
                   st.st_size, count);
    return std::nullopt;
}

}  // namespace kasmon::service
