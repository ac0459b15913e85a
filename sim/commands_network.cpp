// Servers, modems and the acquirer link: server addresses (149, 150, 191, 208, 209, 218, 219), the
// wireless speed test (153), radio modules, GSM and WiFi (179-188), the event service log (223),
// the modem state (234) and the acquirer's network settings (250, 251).
//
// Addresses travel as 8 hexadecimal digits (one pair per byte, in dotted order) and 16-bit numbers
// as 4 hexadecimal digits with the low byte first.
#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestSpeedTest = 1 << 20;  // one megabyte
constexpr long long kLargestPeriodMinutes = 1440;
constexpr long long kLargestRetrySeconds = 3600;
constexpr int kEventServer = 8;

// A 16-bit number written low byte first: "901F" is 0x1F90.
long long lowByteFirst(std::string_view text) {
    const long long v = *hexField(text);
    return (v & 0xFF) << 8 | (v >> 8 & 0xFF);
}

// 180: item (1 provider, 4 USSD code, 5 SIM PIN); the value.
void setGsmSetting(CommandContext& c) {
    const long long item = *decimalField(c.field(1));
    if (item != 1 && item != 4 && item != 5) c.fail(err::fieldOutOfRange(1));
}

// 191: server kind (0 acquirer, 1 remote service, 2 control-tape storage, 5 Ethernet sales,
// 8 event server); 0 read or 1 write; the DNS name; 1 to use the name.
void serverParams(CommandContext& c) {
    const long long kind = *decimalField(c.field(1));
    if (kind != 0 && kind != 1 && kind != 2 && kind != 5 && kind != 8) c.fail(err::fieldOutOfRange(1));
}

// 251: DHCP; own address; mask; gateway; acquirer address; port; period in minutes (up to a
// day); retry period in seconds (up to an hour).
void setAcquirerNetwork(CommandContext& c) {
    if (lowByteFirst(c.field(7)) > kLargestPeriodMinutes) return c.fail(err::fieldOutOfRange(7));
    if (lowByteFirst(c.field(8)) > kLargestRetrySeconds) return c.fail(err::fieldOutOfRange(8));
}

// 223: record n of the internal log queue, its eleven fields. Record 1 also carries the queue
// length in field 3, and answers even when the queue is empty; a record beyond the queue is out of
// range.
void internalLogRecord(CommandContext& c) {
    const auto& log = c.state.internalLog;
    const long long n = *decimalField(c.field(1));
    if (n > static_cast<long long>(log.size()) && n != 1) return c.fail(err::fieldOutOfRange(1));
    std::array<std::string, 11> fields{};
    if (n <= static_cast<long long>(log.size())) fields = log[static_cast<size_t>(n - 1)];
    if (n == 1) fields[3] = std::to_string(log.size());
    for (const std::string& f : fields) c.add(f);
}

}  // namespace

void installNetworkCommands(CommandTable& table) {
    const FieldRule address = hex(8);
    const FieldRule number16 = hex(4);
    const FieldRule serverKind = integer(0, 255);

    // 149: server kind (1 storage, 5 sales, 10 echo server); address; port; period (empty for
    // the echo server).
    table.add(cmd::SetServerAddress, Access::Programming, {serverKind, address, number16, orEmpty(integer(0, 65535))});
    table.add(cmd::GetServerAddress, Access::AnyMode, {serverKind});
    // 153: server kind (10); bytes to exchange, up to a megabyte.
    table.add(cmd::WirelessSpeedTest, Access::AnyMode, {serverKind, integer(0, kLargestSpeedTest)});
    // 179: 4; the module function 0-10.
    table.add(cmd::SwitchWirelessModule, Access::Programming, {integer(4, 4), integer(0, 10)});
    table.add(cmd::SetGsmSetting, Access::Programming, {integer(1, 5), text(24)}, setGsmSetting);
    table.add(cmd::GetModemConnectionInfo, Access::AnyMode, {integer(0, 255)});
    // 182: 0 USSD request code, 1 USSD reply, 2 SIM operator name, 3 APN.
    table.add(cmd::GetMobileOperatorInfo, Access::AnyMode, {integer(0, 3)});
    // 186: SSID; authorisation 0-3; encryption 0-4; network key.
    table.add(cmd::SetWifiSettings, Access::Programming, {text(32), integer(0, 3), integer(0, 4), text(64)});
    table.add(cmd::GetWifiSettings, Access::AnyMode, FieldList{});
    table.add(cmd::GetWifiConnectionState, Access::AnyMode, FieldList{});
    table.add(cmd::ServerParams, Access::AnyMode, {integer(0, 8), integer(0, 1), text(39), integer(0, 1)},
              serverParams);
    table.add(cmd::SetServerConnection, Access::Programming, {address, number16});
    table.add(cmd::GetNetworkSettings, Access::AnyMode, FieldList{});
    // 218 and 219: the event server's address and port, kept with its DNS name (server kind 8).
    table.add(cmd::GetEventServerAddress, Access::AnyMode, FieldList{}, [](CommandContext& c) {
        const ServerRecord& s = c.state.network.servers[kEventServer];
        c.add(s.address);
        c.add(s.port);
    });
    table.add(cmd::SetEventServerAddress, Access::Programming, {address, number16}, [](CommandContext& c) {
        ServerRecord& s = c.state.network.servers[kEventServer];
        s.address.assign(c.field(1));
        s.port.assign(c.field(2));
    });
    // 223: record number, from 1.
    table.add(cmd::GetEventServiceLog, Access::AnyMode, {integer(1, 99999)}, internalLogRecord);
    // 234: optionally 1 to print the report, 0 not to.
    table.add(cmd::ModemState, Access::AnyMode, {optional(integer(0, 1))});
    table.add(cmd::GetAcquirerNetwork, Access::AnyMode, FieldList{});
    table.add(cmd::SetAcquirerNetwork, Access::Programming,
              {integer(0, 1), address, address, address, address, number16, number16, number16},
              setAcquirerNetwork);
}

}  // namespace sim
