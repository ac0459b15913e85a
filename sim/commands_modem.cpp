// The wireless speed test's echo exchange (153) and the fiscal modem's state report (234).
//
// 153 sends the chosen amount of data to the echo server set with 149 (server kind 10) and back.
// The registrar stays busy (SYN) for the modelled transfer time, measured on the simulator's clock,
// and then answers the bytes exchanged and the time in milliseconds; -1 when no echo server is
// set, -2 when no wireless module is on to reach it.
//
// 234 answers the modem report in one of two layouts: the older fiscal models (those of the
// per-model report window) give ID_DEV, personalisation, the end of the 72 hours, the first
// receipt not sent and the count of receipts not sent; every other model gives the modem flags
// and the dates and times of the first undelivered document and of the personalisation.
#include "link/command_codes.h"
#include "shell/identification.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestSpeedTest = 1 << 20;  // one megabyte
constexpr int kEchoServer = 10;
constexpr unsigned kIdDevSetFlag = 0x08;
constexpr unsigned kDataToSendFlag = 0x80;

bool hasRadios(const RegistrarState& s) {
    return s.modelName.find("212") != std::string::npos || s.modelName.find("KSR-21L") != std::string::npos;
}

// 153: 10; bytes to exchange.
void echoExchange(CommandContext& c) {
    if (*decimalField(c.field(1)) != kEchoServer) return c.fail(err::fieldOutOfRange(1));
    const long long bytes = *decimalField(c.field(2));
    const auto found = c.state.network.servers.find(kEchoServer);
    if (found == c.state.network.servers.end() || found->second.address == "00000000") {
        c.add(0LL);
        c.add(-1LL);
        return;
    }
    const RadioState& r = c.state.network.radio;
    const long long rate = !hasRadios(c.state) ? 0 : r.wifiOn ? r.wifiBytesPerSecond : r.gsmOn ? r.gprsBytesPerSecond : 0;
    if (rate <= 0) {
        c.add(0LL);
        c.add(-2LL);
        return;
    }
    // Whole milliseconds, rounded up: any data takes at least a millisecond.
    const long long ms = (bytes * 1000 + rate - 1) / rate;
    c.state.memory.busyAfterReplyMs = ms;
    c.add(bytes);
    c.add(ms);
}

// "2103151230" (YYMMDDhhmm) as DDMMYY and HHMM; empty texts for an empty value.
std::pair<std::string, std::string> dateAndTime(const std::string& stamp) {
    if (stamp.size() != 10) return {};
    return {stamp.substr(4, 2) + stamp.substr(2, 2) + stamp.substr(0, 2), stamp.substr(6, 4)};
}

// 234: optionally 1 to print the report as well, 0 not to.
void modemReport(CommandContext& c) {
    const ModemReport& m = c.state.network.modem;
    if (kasmon::modelInGroupA(c.state.modelName)) {
        c.add(c.state.idDev);
        c.add(m.personalised);
        c.add(m.deadline);
        c.add(m.firstUnsent);
        c.add(static_cast<long long>(m.unsentDocuments));
        return;
    }
    unsigned flags = m.flags & ~(kIdDevSetFlag | kDataToSendFlag);
    if (!c.state.idDev.empty()) flags |= kIdDevSetFlag;
    if (m.unsentDocuments > 0) flags |= kDataToSendFlag;
    c.addHex(flags, 2);
    const auto [unsentDate, unsentTime] = dateAndTime(m.firstUnsent);
    const auto [personalDate, personalTime] = dateAndTime(m.personalised);
    c.add(unsentDate);
    c.add(unsentTime);
    c.add(personalDate);
    c.add(personalTime);
}

}  // namespace

void installModemCommands(CommandTable& table) {
    table.add(cmd::WirelessSpeedTest, Access::AnyMode, {integer(0, 255), integer(0, kLargestSpeedTest)}, echoExchange);
    table.add(cmd::ModemState, Access::AnyMode, {optional(integer(0, 1))}, modemReport);
}

}  // namespace sim
