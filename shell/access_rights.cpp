#include "shell/access_rights.h"

#include <cerrno>

namespace kasmon {

bool isRightsError(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM; }

std::string noRightMessage(DeviceAccess access, const std::string& file) {
    const char* group = access == DeviceAccess::SerialPort ? "dialout" : "plugdev";
    std::string what;
    switch (access) {
    case DeviceAccess::SerialPort: what = "Нет прав на порт " + file + "."; break;
    case DeviceAccess::UsbDevice: what = "Нет прав на устройство USB " + file + "."; break;
    case DeviceAccess::VirtualPortRestart:
        what = "Нет прав на перезапуск устройства USB (" + file + ").";
        break;
    }
    return what + "\nДоступ дает группа " + group + ": выполните\n  sudo usermod -aG " + group +
           " \"$USER\"\nи войдите в систему заново." +
           (access == DeviceAccess::SerialPort ? std::string()
                                               : std::string("\nПравило udev пакета Kasmon (60-kasmon.rules) "
                                                             "должно быть установлено."));
}

}  // namespace kasmon
