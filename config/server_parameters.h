// The registrar's network servers: the acquirer (tax-authority data server), the remote service,
// the control-tape storage and the Ethernet sales server. Reading and writing their parameters,
// the settings printout, and the small text files the parameters are kept in (.TX1, .TX2, .TX3).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

enum class ServerKind { Acquirer, Remote, Storage, Sales };

// The server code of command 191 (0 acquirer, 1 remote service, 2 control-tape storage, 5 sales).
int dnsServerCode(ServerKind kind);
// "acquirer", "remote", "storage", "sales".
std::optional<ServerKind> serverKindNamed(std::string_view name);

// A server's parameters as the window's boxes hold them: addresses dotted, numbers decimal, the
// DNS name in code page 1251. A server kind uses only its own members.
struct ServerSettings {
    bool dhcp = false;          // acquirer, remote (shown)
    std::string ownAddress;     // acquirer, remote (shown)
    std::string mask;           // acquirer, remote (shown)
    std::string gateway;        // acquirer, remote (shown)
    std::string serverAddress;  // every server
    std::string port;           // every server
    std::string period;         // acquirer, remote (shown); storage and sales as typed
    std::string retry;          // acquirer, remote (shown)
    std::string networkNumber = "1";  // storage
    std::string dnsName;
    bool useName = false;
    bool operator==(const ServerSettings&) const = default;
};

// --- the parameter files ---
// Acquirer (.TX1) 10 lines: DHCP, own address, mask, gateway, acquirer address, port, period,
// retry period, DNS name, use-name. Remote service (.TX2) 5 lines: DHCP, server address, port,
// DNS name, use-name. Storage (.TX3) 6 lines: network number, server address, port, period, DNS
// name, use-name. Sales (.TX2) 4 lines: server address, port, DNS name, use-name. Every line
// ends with a line feed.
std::string serverFileText(ServerKind kind, const ServerSettings& s);
struct ServerFile {
    std::optional<ServerSettings> settings;
    std::string problem;  // UTF-8, when the file is refused
    bool unreadable = false;  // refused because it could not be read, not for what it holds
};
// The whole file is checked before anything is taken: line count of the kind (a file of another
// server's kind is refused), each line's form. CR and LF end lines.
ServerFile parseServerFile(ServerKind kind, std::string_view content);
std::string serverFileExtension(ServerKind kind);  // "TX1", "TX2", "TX3"
// Reads and parses a file; a file that cannot be read or is larger than any parameter file is
// refused too.
ServerFile readServerFile(ServerKind kind, const std::string& path);
// Refuses (nothing written) values that the file could not load again.
bool writeServerFile(ServerKind kind, const ServerSettings& s, const std::string& path, std::string& problem);

// --- the device sequences ---
// What typed values a write of the kind takes, checked before the first command: the message of
// the first bad one ("Некорректный IP-адрес. Ошибка!", ...) or nothing.
std::optional<std::string> serverSettingsProblem(ServerKind kind, const ServerSettings& s);

struct ServerStep {
    OperationOutcome outcome;
    std::string errorCode;  // the reply's error code when a reply came
};

struct ServerRead {
    ServerStep dns;       // command 191; a failure does not stop the read
    ServerStep settings;  // command 250, 209 or 150; InvalidData when a field is not of its form
    ServerSettings values;  // what was read; boxes past an invalid field stay empty
};
ServerRead readServer(RegistrarSession& session, std::string_view password, ServerKind kind);

struct ServerWrite {
    OperationOutcome refused;  // Refused when a value was bad (nothing sent), else Done
    ServerStep dns;            // command 191; a failure does not stop the write
    ServerStep settings;       // command 251, 208 or 149
};
ServerWrite writeServer(RegistrarSession& session, std::string_view password, ServerKind kind,
                        const ServerSettings& s);

// The network settings printout: 96, 166 with report type 3, 101. A failure after the document
// was opened closes it again. step is the failing command.
ServerStep printNetworkSettings(RegistrarSession& session, std::string_view password);

extern const char* const kInvalidServerData;  // "Информация переданная регистратором неверна. ..."

}  // namespace kasmon
