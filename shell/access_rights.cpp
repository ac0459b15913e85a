#include "shell/access_rights.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>

#include "i18n/catalogue.h"

namespace kasmon {
namespace {

// The group that may read and write the file, when its mode gives one that right.
std::string groupWithAccess(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP) || st.st_gid == 0)
        return {};
    const group* g = getgrgid(st.st_gid);
    return g && g->gr_name ? std::string(g->gr_name) : std::string();
}

}  // namespace

bool isRightsError(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM; }

std::string noRightMessage(DeviceAccess access, const std::string& file) {
    std::string what;
    switch (access) {
    case DeviceAccess::SerialPort: what = txf("Нет прав на порт %1.", file); break;
    case DeviceAccess::UsbDevice: what = txf("Нет прав на устройство USB %1.", file); break;
    case DeviceAccess::VirtualPortRestart: what = txf("Нет прав на перезапуск устройства USB (%1).", file); break;
    }
    // The file's own group when it gives the right; otherwise the group the package's udev rule
    // gives it to, which needs the rule in place.
    std::string group = groupWithAccess(file);
    const bool ruleNeeded = group.empty();
    if (ruleNeeded) group = access == DeviceAccess::SerialPort ? "dialout" : "plugdev";
    what += "\n" + txf("Доступ дает группа %1: выполните\n  sudo usermod -aG %1 \"$USER\"\nи войдите в систему заново.",
                       group);
    if (ruleNeeded)
        what += "\n" + std::string(tx("Устройство доступно только root: нужно правило udev пакета Kasmon "
                                      "(/usr/lib/udev/rules.d/60-kasmon.rules)."));
    return what;
}

}  // namespace kasmon
