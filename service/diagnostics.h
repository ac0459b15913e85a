// The one-command diagnostics: free resources and status (160), the cash drawers (131, 135),
// ID_DEV (75 set, 76 and 77 read), the last successful session with the acquirer (252) and the
// test of access to the remote servers (151). Each composes its parameter text, judges the reply
// and decodes its fields, for the diagnostic windows and kasmon-cli alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"
#include "link/frame_codec.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

// ---------------------------------------------------------------- 160 free resources and status

inline constexpr int kPermissionCount = 6;  // fields 0-5: what the fiscal memory still lets be written
inline constexpr int kResourceCount = 6;    // fields 6-11: counters and the shift's opening
// The names of fields 0-11 as the window labels them (UTF-8).
extern const std::array<const char*, kPermissionCount + kResourceCount> kResourceNames;

struct Resources {
    OperationOutcome outcome;
    std::array<bool, kPermissionCount> permissions{};  // field read as a decimal number is 1
    std::array<std::string, kResourceCount> values;    // fields 6-11 as received (code page 1251)
};
// A permission field: ticked exactly when it reads as the decimal number 1 ("1", "01", "+1").
bool permissionGranted(std::string_view field);
// Command 160 with the password. A missing field reads as empty (its permission clear).
Resources readResources(RegistrarSession& session, std::string_view password);

// ---------------------------------------------------------------- 131, 135 cash drawers

// The solenoid times of the additional drawer take 0 .. 65535.
inline constexpr long long kLargestDrawerTime = 65535;
// Command 131 with the password.
OperationOutcome openDrawer(RegistrarSession& session, std::string_view password);
// Command 135 with the password, the solenoid on-time and the delay after switching it off.
OperationOutcome openAdditionalDrawer(RegistrarSession& session, std::string_view password, long long onTime,
                                      long long delay);

// ---------------------------------------------------------------- 75, 76, 77 ID_DEV

enum class IdDevSource { FiscalMemory, Card };

// ID_DEV is an unsigned 32-bit decimal number: digits only (leading zeros allowed), at most
// 4294967295. Nothing for any other text.
std::optional<uint32_t> parseIdDev(std::string_view text);
// Eight upper-case hexadecimal digits: 123 is "0000007B".
std::string idDevHex(uint32_t value);

struct IdDevRead {
    // A reply with any error code other than "0000" is a DeviceError whose message is the code;
    // a field 0 that is not an ID_DEV is InvalidData.
    OperationOutcome outcome;
    uint32_t value = 0;
    std::string text;  // field 0 as received
};
// Command 76 (the fiscal memory) or 77 (the card) with the password.
IdDevRead readIdDev(RegistrarSession& session, std::string_view password, IdDevSource source);
// Command 75 with the password and the ID_DEV as its decimal text.
OperationOutcome setIdDev(RegistrarSession& session, std::string_view password, std::string_view idDev);

// ---------------------------------------------------------------- 252 last acquirer session

struct AcquirerSession {
    // A sound answer whose code is not "0000" is a DeviceError: its fields are still handed out.
    OperationOutcome outcome;
    bool answered = false;  // a reply with no link fault came: date, time and errorCode are its own
    std::string errorCode;
    std::string date;  // field 0 as received (DDMMYY)
    std::string time;  // field 1 as received (HHMM)
};
AcquirerSession lastAcquirerSession(RegistrarSession& session, std::string_view password);

// ---------------------------------------------------------------- 151 remote servers

inline constexpr int kTestedServerCount = 3;
// The servers in the order of the reply: the acquirer, the remote-access server, the cloud sales server.
extern const std::array<const char*, kTestedServerCount> kTestedServerNames;

struct ServerAccess {
    OperationOutcome outcome;
    struct Server {
        std::string address;  // "address:port" as received (code page 1251)
        bool found = false;   // the registrar reached it (its field is exactly "1")
    };
    std::array<Server, kTestedServerCount> servers;
};
// Command 151, always with the factory password.
ServerAccess testServerAccess(RegistrarSession& session);

// The six status bytes as two-digit upper-case hexadecimal numbers separated by blanks.
std::string statusBytesHex(const StatusBytes& bytes);

}  // namespace kasmon::service
