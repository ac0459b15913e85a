// Every entry of dovevo.ini the program reads or writes, with its default and the room its value
// has. Windows and kasmon-cli name these instead of spelling sections and keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/settings_file.h"

namespace kasmon::settings {

struct TextKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
    std::size_t capacity;
};

struct IntKey {
    std::string_view section;
    std::string_view key;
    int defaultValue;
};

inline std::string read(const SettingsFile& file, const TextKey& k) {
    return file.readText(k.section, k.key, k.defaultValue, k.capacity);
}
inline int read(const SettingsFile& file, const IntKey& k) { return file.readInt(k.section, k.key, k.defaultValue); }
inline bool write(SettingsFile& file, const TextKey& k, std::string_view value) {
    return file.writeText(k.section, k.key, value);
}
inline bool write(SettingsFile& file, const IntKey& k, int value) { return file.writeInt(k.section, k.key, value); }

// [Communication]: the serial port and speed of the last successful connection.
constexpr TextKey Port{"Communication", "Port", "", 300};
constexpr TextKey Speed{"Communication", "Speed", "", 10};
// "1": do not switch the registrar's remote access off after connecting.
constexpr TextKey NoLocal{"Communication", "NoLocal", "0", 10};
constexpr TextKey Terminal{"Communication", "Terminal", "", 10};
constexpr TextKey UsbVolume{"Communication", "USBvol", "No", 10};
// Longest wait for a busy registrar (SYN bytes) before the exchange gives up, in seconds.
constexpr IntKey BusyWaitSeconds{"Communication", "BusyWait", 300};

// [Fiscal Printer]
constexpr IntKey Reply{"Fiscal Printer", "Reply", 1};  // resends of a missing or damaged reply
constexpr IntKey SmallForm{"Fiscal Printer", "smallform", 0};
constexpr IntKey HeadFootPar{"Fiscal Printer", "HeadFootPar", 0};

// [LogFile]
constexpr IntKey Log{"LogFile", "Log", 0};
constexpr TextKey LogName{"LogFile", "LogName", "Kasmon.log", 300};
constexpr TextKey LogComments{"LogFile", "Comments", "Yes", 10};

// [Priority]
constexpr TextKey PriorityLevel{"Priority", "Level", "medium", 20};
constexpr TextKey ElJournal{"Priority", "ElJournal", "", 20};
// The bank terminal's port: a device name or a path, with the room of a path as the registrar's port.
constexpr TextKey BankTerminalPort{"Priority", "PORT", "", 300};

// [UkrVer]
constexpr IntKey VersionOverride{"UkrVer", "Version", -1};

// [Commands]: the command console's rows (N = 1 .. 4).
constexpr TextKey ConsoleGroups{"Commands", "NumCmd", "4", 10};
inline TextKey consoleCode(int row) {
    static const std::string names[] = {"Code1", "Code2", "Code3", "Code4"};
    return {"Commands", names[row], "", 10};
}
inline TextKey consoleParams(int row) {
    static const std::string names[] = {"Params1", "Params2", "Params3", "Params4"};
    return {"Commands", names[row], "", 300};
}

// [Files]: the monitor's recent script files (N = 1 .. NumFiles).
constexpr IntKey RecentFileCount{"Files", "NumFiles", 5};
inline TextKey recentFile(int n) {
    static const std::string names[] = {"File0", "File1", "File2", "File3", "File4", "File5", "File6",
                                        "File7", "File8", "File9", "File10", "File11", "File12", "File13",
                                        "File14", "File15", "File16", "File17", "File18", "File19", "File20"};
    return {"Files", names[n], "", 500};
}

// [KSR-21L]: the GPRS initialisation window's boxes.
constexpr TextKey KsrProvider{"KSR-21L", "Provider", "", 10};
constexpr TextKey KsrUssd{"KSR-21L", "USSD", "", 10};
constexpr TextKey KsrPinCode{"KSR-21L", "PinCode", "", 10};

}  // namespace kasmon::settings
