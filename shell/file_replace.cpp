#include "shell/file_replace.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kasmon {
namespace {

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Temporary files are named <file>.<pid>.<attempt>.tmp: the pid in a name of that form, or 0.
long temporaryFileOwner(std::string_view name, std::string_view base) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= base.size() + 1 + kSuffix.size() || name.substr(0, base.size()) != base ||
        name[base.size()] != '.' || name.substr(name.size() - kSuffix.size()) != kSuffix)
        return 0;
    std::string_view middle = name.substr(base.size() + 1, name.size() - base.size() - 1 - kSuffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return 0;
    long pid = 0;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        if (i == dot) continue;
        if (middle[i] < '0' || middle[i] > '9') return 0;
        if (i < dot) {
            if (pid > 100'000'000) return 0;
            pid = pid * 10 + (middle[i] - '0');
        }
    }
    return pid;
}

// Removes the temporary files that writers which died while writing left beside the target: their
// process is gone and they are a minute old (a process in another PID namespace may look gone; the
// age keeps its write in progress safe).
void removeStaleTemporaries(const std::string& folder, std::string_view base) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        const long pid = temporaryFileOwner(name, base);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(it->path(), timeError);
        if (timeError || now - written < std::chrono::minutes(1)) continue;
        if (!it->is_regular_file(timeError) || timeError) continue;
        ::unlink(it->path().c_str());
    }
}

// Writes into what is at the path as it is: a terminal, a FIFO or a device is written to, never
// replaced by a file.
int writeInPlace(const std::string& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = writeAll(fd, content) ? 0 : errno;
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

}  // namespace

std::string fileProblem(const std::string& verb, const std::string& path, int error) {
    return "Не удалось " + verb + " файл " + path + ": " + std::strerror(error);
}

int replaceFileContent(const std::string& path, std::string_view content) {
    std::optional<mode_t> mode;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (!S_ISREG(st.st_mode)) return writeInPlace(path, content);
        if (::access(path.c_str(), W_OK) != 0) return errno;  // a read-only file stays as it is
        mode = st.st_mode;
    }
    // A symbolic link to a file stays a link: the file it points to is replaced.
    std::string target = path;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
        if (!ec) target = resolved.string();
    }

    const std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (folder.empty()) folder = "/";
    removeStaleTemporaries(folder, base);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + (folder.back() == '/' ? "" : "/") + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(attempt) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    int error = 0;
    if (mode) ::fchmod(fd, *mode & 07777);
    if (!writeAll(fd, content) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

}  // namespace kasmon
