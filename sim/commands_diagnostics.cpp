// The diagnostic commands: free resources and status (160) from the registrar's state, the cash
// drawers (131, 135), ID_DEV (75 set, 76 from the fiscal memory, 77 from the card), the test of
// access to the remote servers (151) from the server records, and the last successful session
// with the acquirer (252), which a test that reached the acquirer renews.
#include <cstdio>
#include <ctime>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestIdDev = 0xFFFFFFFFLL;
// What the fiscal memory and the journal hold when new.
constexpr int kFiscalReportCapacity = 2190;
constexpr int kGoodsCapacity = 10000;
constexpr int kRemoteServer = 1;
constexpr int kSalesServer = 5;

// DDMMYY and HHMM of a moment on the registrar's clock.
void dateAndTime(kasmon::Clock::TimePoint at, std::string& date, std::string& time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char d[40];
    char h[40];
    std::snprintf(d, sizeof d, "%02d%02d%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
    std::snprintf(h, sizeof h, "%02d%02d", tm.tm_hour, tm.tm_min);
    date = d;
    time = h;
}

// 160: six permissions (1 allowed, 0 not), emergency zeroings, free fiscal reports, the shift's
// opening date and time (empty while no shift is open), free goods records, free receipts.
void resources(CommandContext& c) {
    const RegistrarState& s = c.state;
    c.add(!s.fiscalised && !s.serialNumber.empty() ? 1 : 0);
    c.add(s.serialNumber.empty() ? 1 : 0);
    c.add(s.fiscalNumber.empty() ? 1 : 0);
    c.add(s.taxNumber.empty() ? 1 : 0);
    c.add(s.shiftOpen ? 0 : 1);  // tax rates change only between shifts
    c.add(s.fiscalised ? 0 : 1);
    c.add(s.emergencyResets);
    c.add(std::max(0, kFiscalReportCapacity - s.zReportCount));
    std::string date, time;
    if (s.shiftOpen) dateAndTime(s.shiftOpenedAt, date, time);
    c.add(date);
    c.add(time);
    c.add(std::max(0LL, static_cast<long long>(kGoodsCapacity) - static_cast<long long>(s.goods.size())));
    c.add(static_cast<long long>(kStoredDocumentLimit - s.documents.size()));
}

// 131 and 135 (with the solenoid times): the drawer opens and its closed bit (S5) clears.
void openDrawer(CommandContext& c) { c.state.drawerClosed = false; }

// 75: ID_DEV, a 32-bit decimal number; the fiscal memory and the card both take it.
void setIdDev(CommandContext& c) { c.state.idDev = std::to_string(*decimalField(c.field(1))); }

// 76, 77: ID_DEV as a decimal number, or the SIM error when none was set.
void getIdDev(CommandContext& c) {
    if (c.state.idDev.empty()) return c.fail(errorCode(0xD0, 4));
    c.add(c.state.idDev);
}

// "a.b.c.d:port" of a server record (its DNS name in place of the address when it uses one),
// and whether the registrar gets through to it: a configured, reachable address and port.
std::string serverText(const ServerRecord& s, bool& found) {
    const long long address = hexField(s.address).value_or(0);
    const long long raw = hexField(s.port).value_or(0);
    const long long port = (raw & 0xFF) << 8 | (raw >> 8 & 0xFF);  // low byte first
    found = s.reachable && (address != 0 || (s.useName && !s.dnsName.empty())) && port != 0;
    if (s.useName && !s.dnsName.empty()) return s.dnsName + ":" + std::to_string(port);
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%lld.%lld.%lld:%lld", address >> 24 & 0xFF, address >> 16 & 0xFF,
                  address >> 8 & 0xFF, address & 0xFF, port);
    return text;
}

// 151: for the acquirer, the remote-access server and the cloud sales server, the address tried
// and 1 when the connection was found, 0 when not.
void testServers(CommandContext& c) {
    NetworkState& n = c.state.network;
    for (int code : {0, kRemoteServer, kSalesServer}) {
        bool found = false;
        c.add(serverText(n.servers[code], found));
        c.add(found ? 1 : 0);
        if (code == 0 && found) dateAndTime(c.now(), n.lastAcquirerDate, n.lastAcquirerTime);
    }
}

// 252: date DDMMYY and time HHMM of the last successful session with the acquirer ("000000" and
// "0000" before the first).
void lastAcquirerSession(CommandContext& c) {
    const NetworkState& n = c.state.network;
    c.add(n.lastAcquirerDate.empty() ? "000000" : n.lastAcquirerDate);
    c.add(n.lastAcquirerTime.empty() ? "0000" : n.lastAcquirerTime);
}

}  // namespace

void installDiagnosticsCommands(CommandTable& table) {
    table.add(cmd::ResourcesAndStatus, Access::AnyMode, FieldList{}, resources);
    table.add(cmd::OpenCashDrawer, Access::AnyMode, FieldList{}, openDrawer);
    // 135: solenoid on-time; delay after switching it off.
    table.add(cmd::CashDrawerTest, Access::AnyMode, {integer(0, 65535), integer(0, 65535)}, openDrawer);
    table.add(cmd::SetIdDev, Access::Programming, {integer(1, kLargestIdDev)}, setIdDev);
    table.add(cmd::GetIdDevFromFiscalMemory, Access::AnyMode, FieldList{}, getIdDev);
    table.add(cmd::GetIdDevFromCard, Access::AnyMode, FieldList{}, getIdDev);
    table.add(cmd::TestServerAccess, Access::AnyMode, FieldList{}, testServers);
    table.add(cmd::LastAcquirerConnection, Access::AnyMode, FieldList{}, lastAcquirerSession);
}

}  // namespace sim
