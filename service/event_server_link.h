// The event server link: the registrar's own network settings (command 209), the event server's
// address and port (218 read, 219 write) and its DNS name (191, server kind 8). Shared by the
// server page of "Галс" and kasmon-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/network_codec.h"
#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

inline constexpr int kEventServerKind = 8;
inline constexpr const char* kInvalidNetworkData =
    txMark("Информация переданная регистратором неверна. Чтение данных остановлено.");

// What 209 answered, decoded field by field until the first field that is not valid; the fields
// after it stay empty and the outcome is InvalidData.
struct NetworkSettings {
    OperationOutcome outcome;
    std::optional<bool> dhcp;
    std::optional<net::Address> address, mask, gateway;
    std::optional<uint16_t> period, retry;  // minutes, seconds
    bool complete() const { return outcome.ok(); }
};
NetworkSettings readNetworkSettings(RegistrarSession& session, std::string_view password);

// 218: the event server's address and port, decoded in order (the address stays when only the
// port is not valid).
struct EventServer {
    OperationOutcome outcome;
    std::optional<net::Address> address;
    std::optional<uint16_t> port;
};
EventServer readEventServer(RegistrarSession& session, std::string_view password);
// 219 with the address and the port encoded as the registrar carries them.
OperationOutcome writeEventServer(RegistrarSession& session, std::string_view password, const net::Address& address,
                                  uint16_t port);

// 191 kind 8: the DNS name and whether the registrar uses it instead of the address.
struct DnsName {
    OperationOutcome outcome;
    std::string name;  // code page 1251, as received
    bool used = false;
};
DnsName readDnsName(RegistrarSession& session, std::string_view password);
// The name is refused (nothing sent) when it holds ';' or control bytes or is longer than 15.
OperationOutcome writeDnsName(RegistrarSession& session, std::string_view password, std::string_view name, bool use);

inline constexpr size_t kLongestDnsName = 15;

}  // namespace kasmon::service
