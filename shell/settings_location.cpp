/*
 * Decides the folder of dovevo.ini. The current folder is used when it is a writable folder other
 * than the home folder; otherwise $XDG_CONFIG_HOME/kasmon or $HOME/.config/kasmon is used, created
 * with mode 0700 when missing. chooseSettingsLocation takes these facts as arguments, so it can be
 * run on any values, and settingsLocationOfProcess feeds it the process's working directory and
 * environment. A failure still yields a chosen folder, with the reason written in problem rather
 * than returned as an error.
 */
#include "shell/settings_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "i18n/catalogue.h"

namespace kasmon {

namespace {

// The size > 1 test keeps the root: "///" becomes "/", not an empty text.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool sameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat sa {}, sb {};
    // The same device and inode means the same folder under any spelling, such as a symlink or a
    // trailing slash; the trimmed texts are compared only when either stat fails.
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return withoutTrailingSlashes(a) == withoutTrailingSlashes(b);
}

bool writableFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

// mkdir -p with mode 0700 for the folders it creates; true when the folder exists at the end.
bool makeFolders(const std::string& path, std::string& error) {
    std::string sofar;
    size_t pos = 0;
    // Each prefix is created in turn: "/a/b" tries "" (skipped), "/a", then "/a/b". After the last
    // piece next equals size, so pos passes the end and the loop stops.
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        sofar = path.substr(0, next);
        if (!sofar.empty() && mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            error = sofar + ": " + std::strerror(errno);
            return false;
        }
        pos = next + 1;
    }
    struct stat st {};
    // A plain file at a prefix also gives EEXIST, so only this stat tells a folder from a file.
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = txf("%1: не папка", path);
        return false;
    }
    return true;
}

}  // namespace

SettingsLocation chooseSettingsLocation(const std::string& currentDirectory, const std::string& home,
                                        const std::string& xdgConfigHome) {
    SettingsLocation location;
    // The home folder is refused even when writable, so a start from ~ goes to the per-user
    // folder.
    const bool useCurrent = !currentDirectory.empty() && writableFolder(currentDirectory) &&
                            !sameFolder(currentDirectory, home);
    if (useCurrent) {
        location.directory = withoutTrailingSlashes(currentDirectory);
        return location;
    }
    // The XDG rule: a relative $XDG_CONFIG_HOME is ignored.
    std::string base;
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') base = withoutTrailingSlashes(xdgConfigHome);
    else if (!home.empty() && home.front() == '/') base = withoutTrailingSlashes(home) + "/.config";
    if (base.empty()) {
        // Nowhere else to go: the current folder, and the user is told it cannot be written.
        location.directory = currentDirectory.empty() ? "." : withoutTrailingSlashes(currentDirectory);
        if (!writableFolder(location.directory))
            location.problem =
                txf("Папка %1 недоступна для записи, а HOME не задан: настройки не сохраняются.", location.directory);
        return location;
    }
    // A base of "/" would otherwise give "//kasmon".
    location.directory = (base == "/" ? "" : base) + "/kasmon";
    location.perUser = true;
    std::string error;
    if (!makeFolders(location.directory, error))
        location.problem = txf("Не удалось создать папку настроек %1", error);
    else if (!writableFolder(location.directory))
        location.problem = txf("Папка настроек %1 недоступна для записи: настройки не сохраняются.", location.directory);
    return location;
}

SettingsLocation settingsLocationOfProcess() {
    // getcwd with a null buffer allocates one, which std::free releases; a failed call leaves it
    // null, and the current folder is then passed as empty.
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return chooseSettingsLocation(cwd ? cwd.get() : "", home ? home : "", xdg ? xdg : "");
}

}  // namespace kasmon
