// The main window's record of connection facts that every other window reads. What the registrar
// itself told (model, version, counts) is the session's Identity; the last reply is the session's.
#pragma once

#include <string>

namespace kasmon {

struct ConnectionState {
    std::string settingsPath;
    int versionOverride = -1;     // [UkrVer] Version
    std::string priorityLevel;    // [Priority] Level
    std::string elJournal;        // [Priority] ElJournal
    bool compactStatusWindow = false;  // [Fiscal Printer] smallform is non-zero
    std::string usbVirtualPortName;    // the registrar's own USB virtual port, or empty
    bool onDeviceVirtualPort = false;
    std::string logFileName;
};

}  // namespace kasmon
