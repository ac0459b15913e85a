// The device side of the network and radio configuration: the one network interface record shared
// by 250/251 and 209, per-server records for 191, 208/209 and 149/150, WiFi (186-188), module
// switching (179), GSM settings (180), the connection state (181) and operator information (182).
// Radio commands are answered only by the models that have radio modules.
#include <cstdio>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestPeriodMinutes = 1440;
constexpr long long kLargestRetrySeconds = 3600;

bool hasRadios(const RegistrarState& s) {
    return s.modelName.find("212") != std::string::npos || s.modelName.find("KSR-21L") != std::string::npos;
}

long long lowByteFirst(std::string_view text) {
    const long long v = *hexField(text);
    return (v & 0xFF) << 8 | (v >> 8 & 0xFF);
}

ServerRecord& server(CommandContext& c, int code) { return c.state.network.servers[code]; }

// A command whose fields are checked before it runs; a well-formed radio command then needs the modules.
void add(CommandTable& table, uint8_t code, Access access, FieldList rules, bool radio,
         std::function<void(CommandContext&)> run) {
    table.add(code, access, [rules = std::move(rules), radio, run = std::move(run)](CommandContext& c) {
        if (!checkFields(c, rules)) return;
        if (radio && !hasRadios(c.state)) return c.fail(err::NoSuchCommand);
        if (run) run(c);
    });
}

int asInt(CommandContext& c, size_t i) { return static_cast<int>(*decimalField(c.field(i))); }

// 191: server code; 0 read or 1 write; DNS name; 1 to use the name. A read answers the server
// code, the name and the use flag.
void serverName(CommandContext& c) {
    const int code = asInt(c, 1);
    if (code != 0 && code != 1 && code != 2 && code != 5 && code != 8) return c.fail(err::fieldOutOfRange(1));
    ServerRecord& s = server(c, code);
    if (asInt(c, 2) == 1) {
        s.dnsName.assign(c.field(3));
        s.useName = asInt(c, 4) == 1;
        return;
    }
    c.add(code);
    c.add(s.dnsName);
    c.add(s.useName ? "1" : "0");
}

// The eight fields of 250 and 209: DHCP, own address, mask, gateway, server address, port,
// period, retry period.
void answerNetwork(CommandContext& c, const ServerRecord& s) {
    const NetworkInterface& n = c.state.network.interface;
    c.add(n.dhcp ? "1" : "0");
    c.add(n.address);
    c.add(n.mask);
    c.add(n.gateway);
    c.add(s.address);
    c.add(s.port);
    c.add(s.period);
    c.add(s.retry);
}

// 251: DHCP; own address; mask; gateway; acquirer address; port; period in minutes (up to a
// day); retry period in seconds (up to an hour).
void setAcquirerNetwork(CommandContext& c) {
    if (lowByteFirst(c.field(7)) > kLargestPeriodMinutes) return c.fail(err::fieldOutOfRange(7));
    if (lowByteFirst(c.field(8)) > kLargestRetrySeconds) return c.fail(err::fieldOutOfRange(8));
    NetworkInterface& n = c.state.network.interface;
    n.dhcp = asInt(c, 1) == 1;
    n.address.assign(c.field(2));
    n.mask.assign(c.field(3));
    n.gateway.assign(c.field(4));
    ServerRecord& s = server(c, 0);
    s.address.assign(c.field(5));
    s.port.assign(c.field(6));
    s.period.assign(c.field(7));
    s.retry.assign(c.field(8));
}

// 149: server kind (1 storage, 5 sales, 10 echo server); address; port; period.
void setServerAddress(CommandContext& c) {
    const int kind = asInt(c, 1);
    ServerRecord& s = server(c, kind == 5 ? 5 : kind == 10 ? 10 : 2);
    s.address.assign(c.field(2));
    s.port.assign(c.field(3));
    s.periodText.assign(c.field(4));
}

// 150: server kind. Answers the address, the port and the period as it was sent.
void getServerAddress(CommandContext& c) {
    const int kind = asInt(c, 1);
    const ServerRecord& s = server(c, kind == 5 ? 5 : kind == 10 ? 10 : 2);
    c.add(s.address);
    c.add(s.port);
    c.add(s.periodText.empty() ? "0" : s.periodText);
}

// 179: 4; the module function.
void switchModule(CommandContext& c) {
    RadioState& r = c.state.network.radio;
    switch (asInt(c, 2)) {
    case 0: r.gsmOn = false; break;
    case 1: r.gsmOn = true; break;
    case 3: r.bluetoothOn = false; break;
    case 4: r.bluetoothOn = true; break;
    case 9: r.wifiOn = false; break;
    case 10: r.wifiOn = true; break;
    default: break;
    }
}

// 180: item (1 provider, 4 USSD code, 5 SIM PIN); the value.
void setGsm(CommandContext& c) {
    RadioState& r = c.state.network.radio;
    switch (asInt(c, 1)) {
    case 1: r.provider.assign(c.field(2)); break;
    case 4: r.ussd.assign(c.field(2)); break;
    case 5: r.pinEntered.assign(c.field(2)); break;
    default: return c.fail(err::fieldOutOfRange(1));
    }
}

// 181: 1. Five hexadecimal fields: GPRS connection happened; connection bits (0x01 GPRS, 0x04
// Bluetooth); signal quality 0-31 (99 unknown); modem busy with USSD; modem flags.
void connectionState(CommandContext& c) {
    const RadioState& r = c.state.network.radio;
    unsigned flags = 0;
    bool ready = false;
    if (!r.gsmOn) flags = 0x01;
    else if (!r.simPresent) flags = 0x02;
    else if (!r.simPin.empty() && r.pinEntered != r.simPin) flags = 0x04 | 0x08;
    else ready = true;
    if (r.gsmOn && r.simBlocked) {
        flags |= 0x10;
        ready = false;
    }
    c.addHex(ready || r.usedGprs ? 1 : 0, 1);
    c.addHex((ready ? 0x01 : 0) | (r.bluetoothOn ? 0x04 : 0), 1);
    c.addHex(r.gsmOn ? static_cast<unsigned>(r.signalQuality) : 99, 2);
    c.addHex(0, 1);
    c.addHex(flags, 2);
}

// 182: 0 USSD request code, 1 USSD reply, 2 SIM operator name, 3 APN.
void operatorInfo(CommandContext& c) {
    const RadioState& r = c.state.network.radio;
    switch (asInt(c, 1)) {
    case 0: return c.add(r.ussd);
    case 1: return c.add(r.gsmOn ? "Balance 100.00 UAH" : "");
    case 2: return c.add(r.gsmOn ? (r.provider.empty() ? "Kyivstar" : r.provider) : "");
    default: return c.add(r.gsmOn ? "www.kyivstar.net" : "");
    }
}

// 186: SSID; authorisation 0-3; encryption 0-4; key.
void setWifi(CommandContext& c) {
    RadioState& r = c.state.network.radio;
    r.ssid.assign(c.field(1));
    r.authorisation = asInt(c, 2);
    r.encryption = asInt(c, 3);
    r.key.assign(c.field(4));
}

void getWifi(CommandContext& c) {
    const RadioState& r = c.state.network.radio;
    c.add(r.ssid);
    c.add(r.authorisation);
    c.add(r.encryption);
    c.add(r.key);
}

// 188: "NN%SSID" while WiFi is on and a network is set, an empty field otherwise.
void routerLink(CommandContext& c) {
    const RadioState& r = c.state.network.radio;
    if (!r.wifiOn || r.ssid.empty()) return c.add("");
    c.add("87%" + r.ssid);
}

}  // namespace

void installConfigNetworkCommands(CommandTable& table) {
    const FieldRule address = hex(8);
    const FieldRule number16 = hex(4);
    add(table, cmd::ServerParams, Access::AnyMode, {integer(0, 8), integer(0, 1), text(39), integer(0, 1)}, false,
        serverName);
    add(table, cmd::GetAcquirerNetwork, Access::AnyMode, {}, false,
        [](CommandContext& c) { answerNetwork(c, server(c, 0)); });
    add(table, cmd::SetAcquirerNetwork, Access::Programming,
        {integer(0, 1), address, address, address, address, number16, number16, number16}, false,
        setAcquirerNetwork);
    add(table, cmd::GetNetworkSettings, Access::AnyMode, {}, false,
        [](CommandContext& c) { answerNetwork(c, server(c, 1)); });
    add(table, cmd::SetServerConnection, Access::Programming, {address, number16}, false, [](CommandContext& c) {
        ServerRecord& s = server(c, 1);
        s.address.assign(c.field(1));
        s.port.assign(c.field(2));
    });
    add(table, cmd::SetServerAddress, Access::Programming,
        {integer(0, 255), address, number16, orEmpty(integer(0, 65535))}, false, setServerAddress);
    add(table, cmd::GetServerAddress, Access::AnyMode, {integer(0, 255)}, false, getServerAddress);

    add(table, cmd::SwitchWirelessModule, Access::Programming, {integer(4, 4), integer(0, 10)}, true, switchModule);
    add(table, cmd::SetGsmSetting, Access::Programming, {integer(1, 5), text(24)}, true, setGsm);
    add(table, cmd::GetModemConnectionInfo, Access::AnyMode, {integer(0, 255)}, true, connectionState);
    add(table, cmd::GetMobileOperatorInfo, Access::AnyMode, {integer(0, 3)}, true, operatorInfo);
    add(table, cmd::SetWifiSettings, Access::Programming, {text(32), integer(0, 3), integer(0, 4), text(64)}, true,
        setWifi);
    add(table, cmd::GetWifiSettings, Access::AnyMode, {}, true, getWifi);
    add(table, cmd::GetWifiConnectionState, Access::AnyMode, {}, true, routerLink);
}

}  // namespace sim
