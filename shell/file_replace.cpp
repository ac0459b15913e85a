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

#include "i18n/catalogue.h"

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

// What a whole file takes the place of: the file itself (a symbolic link followed to the file it
// points to) with its permission, or what is written to as it is.
struct Target {
    std::string path;    // the file to replace
    std::string folder;  // its folder, ending in '/' or "."
    std::string base;    // its name in the folder
    std::optional<mode_t> mode;
    bool inPlace = false;  // a terminal, a FIFO or a device
};

int resolveTarget(const std::string& path, Target& t) {
    struct stat st {};
    t.path = path;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (!S_ISREG(st.st_mode)) {
            t.inPlace = true;
            return 0;
        }
        if (::access(path.c_str(), W_OK) != 0) return errno;  // a read-only file stays as it is
        t.mode = st.st_mode;
    }
    // A symbolic link to a file stays a link: the file it points to is replaced.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
        if (!ec) t.path = resolved.string();
    }
    const std::size_t slash = t.path.rfind('/');
    t.folder = slash == std::string::npos ? std::string(".") : t.path.substr(0, slash + 1);
    t.base = slash == std::string::npos ? t.path : t.path.substr(slash + 1);
    return 0;
}

// Gives the written temporary file (open as fd, error the errno of its writing or 0) the target's
// permission, flushes it to disk, closes it and renames it over the target. The errno of the step
// that failed, or 0; the temporary file stays where it is on failure.
int settle(int fd, int error, const std::string& temp, const Target& target) {
    if (!error && target.mode) ::fchmod(fd, *target.mode & 07777);
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), target.path.c_str()) != 0) error = errno;
    if (error) return error;
    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dirFd = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

}  // namespace

std::string fileProblem(const std::string& verb, const std::string& path, int error) {
    return txf("Не удалось %1 файл %2: %3", tx(verb.c_str()), path, std::strerror(error));
}

int replaceFileContent(const std::string& path, std::string_view content) {
    Target target;
    if (const int error = resolveTarget(path, target)) return error;
    if (target.inPlace) return writeInPlace(path, content);
    removeStaleTemporaries(target.folder, target.base);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target.folder + (target.folder.back() == '/' ? "" : "/") + target.base + "." +
               std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    const int written = writeAll(fd, content) ? 0 : errno;
    const int error = settle(fd, written, temp, target);
    if (error) ::unlink(temp.c_str());
    return error;
}

int partFileFor(const std::string& path, std::string& part) {
    Target target;
    part.clear();
    if (const int error = resolveTarget(path, target)) return error;
    if (!target.inPlace) part = target.path + ".part";
    return 0;
}

int commitPartFile(const std::string& part, const std::string& path) {
    Target target;
    if (const int error = resolveTarget(path, target)) return error;
    if (target.inPlace) return EINVAL;
    const int fd = ::open(part.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    return settle(fd, 0, part, target);
}

}  // namespace kasmon
