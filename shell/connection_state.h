// The main window's record of connection facts that every other window reads.
#pragma once

#include <string>

#include "link/command_reply.h"

namespace kasmon {

struct ConnectionState {
    std::string settingsPath;
    std::string modelName;        // field 0 of the diagnostic information; kept after disconnection
    std::string firmwareVersion;  // as identification derives it
    int versionOverride = 0;      // [UkrVer] Version
    std::string priorityLevel;    // [Priority] Level
    std::string elJournal;        // [Priority] ElJournal
    bool compactStatusWindow = false;  // [Fiscal Printer] smallform is non-zero
    bool qksModel = false;
    bool replyAvailable = false;  // a reply is available for the status window
    int taxGroupCount = 0;
    int paymentTypeCount = 10;
    const CommandReply* lastReply = nullptr;  // the reply the status window shows
    std::string usbVirtualPortName;  // the registrar's own USB virtual port, or empty
    bool onDeviceVirtualPort = false;
    std::string logFileName;
};

}  // namespace kasmon
