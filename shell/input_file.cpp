/*
 * Reads a file or stream that the user names as input into memory under a byte limit, then turns
 * each outcome into the line the user sees. readInputFile checks the path with stat, opens it
 * without waiting, checks the opened descriptor again with fstat, refuses a size already over the
 * limit, and then hands the descriptor to readBounded. readInputStream hands an already open
 * descriptor straight to readBounded. Both return an InputFile whose status, error, what and limit
 * inputFileProblem later turns into text, so the limit is stored even when the read fails.
 */
#include "shell/input_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "i18n/catalogue.h"
#include "shell/file_replace.h"

namespace kasmon {
namespace {

// Only folders, FIFOs, and character or block devices get their own name; any other kind that is
// not a regular file gets the generic phrase. Each phrase goes through tx, so it is already in the
// interface language.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return tx("папка");
    if (S_ISFIFO(mode)) return tx("канал (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return tx("устройство");
    return tx("не обычный файл");
}

// A failed result never carries content; error and what stay 0 and empty unless the caller passes
// them.
InputFile failed(InputFile::Status status, std::size_t limit, int error = 0, std::string what = {}) {
    InputFile f;
    f.status = status;
    f.limit = limit;
    f.error = error;
    f.what = std::move(what);
    return f;
}

// Reads fd to its end into file.content, at most limit bytes; one byte past the limit is enough
// to know the file is too large.
void readBounded(int fd, std::size_t limit, InputFile& file, const std::function<bool()>& stop) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // With limit 65536, content at 65000 and a read of 8192, the sum 73192 is over the
            // limit, so the whole read is refused. A total exactly equal to the limit is still
            // accepted.
            if (file.content.size() + static_cast<std::size_t>(n) > limit) {
                file.content.clear();
                // Frees the memory that readInputFile reserved from st_size, not just the bytes.
                file.content.shrink_to_fit();
                file.status = InputFile::Status::TooLarge;
                return;
            }
            file.content.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            // End of input leaves status at Ok with everything read so far.
            return;
        } else if (errno == EINTR) {
            // stop is asked only when a read is interrupted; with no stop given, the loop simply
            // reads again.
            if (stop && stop()) {
                file.content.clear();
                file.status = InputFile::Status::Stopped;
                return;
            }
        } else {
            file.content.clear();
            file.status = InputFile::Status::Unreadable;
            // errno is taken at once, before close or anything else can overwrite it.
            file.error = errno;
            return;
        }
    }
}

}  // namespace

InputFile readInputFile(const std::string& path, std::size_t limit) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return failed(errno == ENOENT ? InputFile::Status::Missing : InputFile::Status::Unreadable, limit, errno);
    if (!S_ISREG(st.st_mode)) return failed(InputFile::Status::NotAFile, limit, 0, kindOf(st.st_mode));
    // O_NOCTTY keeps a terminal put at the path from becoming the controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(errno == ENOENT ? InputFile::Status::Missing : InputFile::Status::Unreadable, limit, errno);
    // What was opened is what is read: something else put at the path since the check is refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(InputFile::Status::NotAFile, limit, 0, kindOf(st.st_mode));
    }
    InputFile file;
    file.limit = limit;
    // A file whose size is already over the limit is refused before any byte is read; readBounded
    // still enforces the limit if the file grows after the fstat.
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        file.status = InputFile::Status::TooLarge;
        return file;
    }
    file.content.reserve(static_cast<std::size_t>(st.st_size));
    // A regular file is read with no stop check.
    readBounded(fd, limit, file, {});
    ::close(fd);
    return file;
}

// A stat failure, including a missing path, gives nothing, just as a regular file does.
std::optional<std::string> notARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    return txf("Файл %1 не читается: это %2", path, kindOf(st.st_mode));
}

InputFile readInputStream(int fd, std::size_t limit, const std::function<bool()>& stop) {
    InputFile file;
    file.limit = limit;
    readBounded(fd, limit, file, stop);
    return file;
}

// Ok gives an empty string. Missing always reports ENOENT, and the other statuses use the fields
// that readInputFile or readBounded set.
std::string inputFileProblem(const std::string& path, const InputFile& file, const std::string& kind) {
    const bool standardInput = path == "-";
    const char* kindText = tx(kind.c_str());
    switch (file.status) {
    case InputFile::Status::Ok: return {};
    case InputFile::Status::Missing: return fileProblem(txMark("открыть"), path, ENOENT);
    case InputFile::Status::NotAFile: return txf("Файл %1 не читается: это %2", path, file.what);
    case InputFile::Status::Unreadable:
        return standardInput ? txf("Не удалось прочитать стандартный ввод: %1", std::strerror(file.error))
                             : fileProblem(txMark("прочитать"), path, file.error);
    case InputFile::Status::TooLarge:
        return standardInput ? txf("Стандартный ввод больше %1 байтов: %2 не бывает длиннее", file.limit, kindText)
                             : txf("Файл %1 больше %2 байтов: %3 не бывает длиннее", path, file.limit, kindText);
    case InputFile::Status::Stopped:
        return standardInput ? std::string(tx("Чтение стандартного ввода остановлено"))
                             : txf("Чтение файл %1 остановлено", path);
    }
    // Reached only for a status value outside the enumerators, which gives an empty line.
    return {};
}

}  // namespace kasmon
