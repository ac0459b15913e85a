// The wireless link test and the modem state report without windows: the decoders as tables, and
// the speed test and the quality watch against the in-process simulated registrar on a FakeClock.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "link/command_codes.h"
#include "service/modem_state.h"
#include "service/wireless_test.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;
using namespace kasmon::service;
using Kind = OperationOutcome::Kind;

namespace {

// nullopt means the decoder rejected the input and shows as invalid. The three kinds give none,
// unknown or the percent digits. The final "?" is reached only for a kind value outside the three
// named ones.
std::string shown(const std::optional<Quality>& q) {
    if (!q) return "invalid";
    switch (q->kind) {
    case Quality::Kind::NoConnection: return "none";
    case Quality::Kind::Unknown: return "unknown";
    case Quality::Kind::Percent: return std::to_string(q->percent);
    }
    return "?";
}

// Records what a watch or a test told, and asks to stop after a number of readings.
struct Recorder : WirelessObserver {
    // These are the reply error codes in the order the replies arrived, as told through replied().
    std::vector<std::string> codes;
    std::vector<std::string> readings;
    // -1 never asks for a stop. Otherwise a stop is asked once that many readings have been
    // recorded.
    int stopAfter = -1;
    void replied(const CommandReply& r) override { codes.push_back(r.errorCode); }
    void reading(const Quality& q) override { readings.push_back(shown(q)); }
    bool stopRequested() override { return stopAfter >= 0 && static_cast<int>(readings.size()) >= stopAfter; }
};

struct Wireless : ::testing::Test {
    // Options is filled field by field, so an immediately invoked lambda builds it in the member
    // initializer, choosing the KSR-21L model.
    test::AppFixture f{[] {
        sim::Registrar::Options o;
        o.modelName = "Voltra KSR-21L";
        return o;
    }()};
    Recorder recorder;
    void SetUp() override {
        f.connectSerial();
        // The connection's own commands are dropped so sent() starts empty in every test.
        f.registrar.clearJournal();
    }
    RegistrarSession& session() { return f.ctx().session; }
    // Arranges simulator state through a real command, asserts that a reply came, and then clears
    // the journal, so setup commands never appear in sent().
    void send(uint8_t code, const std::string& params) {
        ASSERT_NE(session().send(code, params), nullptr);
        f.registrar.clearJournal();
    }
    std::vector<std::string> sent() const {
        std::vector<std::string> v;
        // Each entry reads "command:params", for example "188:418263;".
        for (const auto& e : f.registrar.journal()) v.push_back(std::to_string(e.command) + ":" + e.params);
        return v;
    }
    int64_t elapsedSince(Clock::TimePoint t) const {
        // Measured on the same clock handed to runSpeedTest and watchQuality, so it counts the
        // pauses those functions take on it.
        return std::chrono::duration_cast<std::chrono::milliseconds>(f.clock.now() - t).count();
    }
    // The parsed server is dereferenced without a check. Callers pass only addresses and ports
    // that parse.
    EchoServer echo(const char* address, const char* port) { return *parseEchoServer(address, port).server; }
};

}  // namespace

TEST(WirelessDecoders, RouterTextGivesThePercentBeforeTheFirstPercentSign) {
    // The digits before the first '%' are the percent. No '%', nothing before it, or any non-digit
    // (a space or a minus) means no connection. Digits above 100 are rejected as invalid. "0%x%"
    // reads only up to the first sign.
    const std::pair<const char*, const char*> cases[] = {
        {"75%Shop", "75"}, {"100%", "100"},  {"0%x%", "0"},   {"Shop", "none"},  {"", "none"},
        {"%Shop", "none"}, {"abc%", "none"}, {"7 5%", "none"}, {"-5%", "none"},  {"101%", "invalid"},
        {"999%", "invalid"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(shown(wifiQuality(text)), expected) << text;
}

TEST(WirelessDecoders, ModemSignalIsZeroToThirtyOneInPercentTruncated) {
    // The field is two hex digits, and the table fits value × 100 / 32 truncated. 1A is 26, and
    // 2600 / 32 = 81.25 gives 81. 1F is 31, giving 96, and 10 is 16, giving 50. 63 is the special
    // "unknown" value. 20 (32), non-hex text and three digits are invalid.
    const std::pair<const char*, const char*> cases[] = {{"1A", "81"},  {"1F", "96"},     {"00", "0"},
                                                         {"10", "50"},  {"63", "unknown"}, {"20", "invalid"},
                                                         {"xx", "invalid"}, {"", "invalid"}, {"123", "invalid"}};
    for (const auto& [field, expected] : cases) EXPECT_EQ(shown(gprsQuality(field)), expected) << field;
}

TEST(WirelessDecoders, RateIsWholeBytesPerSecondInSixtyFourBits) {
    // The rate is bytes × 1000 / ms in integers: 102400 × 1000 / 2000 = 51200, and 1048576 bytes
    // in 1 ms gives 1048576000.
    EXPECT_EQ(bytesPerSecond(102400, 2000), 51200u);
    EXPECT_EQ(bytesPerSecond(999, 1000), 999u);
    // Exact where single precision would round, and past 32 bits.
    EXPECT_EQ(bytesPerSecond(16777217, 1000), 16777217u);
    EXPECT_EQ(bytesPerSecond(4294967296ull, 1000), 4294967296ull);
    EXPECT_EQ(bytesPerSecond(1048576, 1), 1048576000u);
    // A duration of zero or below gives no rate instead of dividing.
    for (int64_t ms : {0, -1, -2}) EXPECT_FALSE(bytesPerSecond(1000, ms).has_value()) << ms;
}

TEST(WirelessDecoders, EchoServerIsFourPartsAndAPortAndTravelsAsTheRegistrarCarriesIt) {
    EXPECT_EQ(echoServerFields(*parseEchoServer("192.168.1.10", "7").server), "10;C0A8010A;0700;;");
    EXPECT_EQ(echoServerFields(*parseEchoServer("10.0.0.255", "65535").server), "10;0A0000FF;FFFF;;");
    // Each refusal also carries the message constant, so a caller can show the right one. Address
    // faults are wrong part counts, empty parts, parts over 255 or non-digits. Port faults are
    // values over 65535, signs, letters or an empty box.
    const std::tuple<const char*, const char*, std::string_view> refused[] = {
        {".1.2.3", "7", kBadAddress},        {"1.2.3", "7", kBadAddress},       {"1.2.3.4.5", "7", kBadAddress},
        {"1.2.3.256", "7", kBadAddress},     {"1.2.3.x", "7", kBadAddress},     {"", "7", kBadAddress},
        {"1.2.3.4", "65536", kBadPort},      {"1.2.3.4", "-1", kBadPort},       {"1.2.3.4", "7a", kBadPort},
        {"1.2.3.4", "", kBadPort}};
    for (const auto& [address, port, message] : refused) {
        const EchoServerInput in = parseEchoServer(address, port);
        EXPECT_FALSE(in.server.has_value()) << address << ":" << port;
        EXPECT_EQ(in.message, message) << address << ":" << port;
    }
}

TEST(WirelessDecoders, AmountIsDigitsUpToAMegabyte) {
    EXPECT_EQ(parseEchoAmount("0"), 0);
    EXPECT_EQ(parseEchoAmount("1048576"), 1048576);
    // Only plain digits in 0 to 1048576 pass. Signs, exponents, leading spaces, the empty string,
    // and a value too large even for 32 bits are all refused.
    for (const char* bad : {"1048577", "-5", "+5", "1e3", "", " 5", "99999999999"})
        EXPECT_FALSE(parseEchoAmount(bad).has_value()) << bad;
}

TEST(ModemDecoders, StampsAreShownAsYearMonthDayHourMinute) {
    // Ten digits YYMMDDhhmm become "YY-MM-DD hh:mm". Empty input gives an empty string rather than
    // nullopt, while any other length or a non-digit gives nullopt.
    EXPECT_EQ(modemStamp("2103151230"), "21-03-15 12:30");
    EXPECT_EQ(modemStamp(""), "");
    for (const char* bad : {"210315123", "21031512300", "21031512a0", "21-03-15 1"})
        EXPECT_FALSE(modemStamp(bad).has_value()) << bad;
}

TEST(ModemDecoders, OlderReportIsCheckedFieldByField) {
    // Five ';'-ended fields: idDev, the personalised, deadline and first-unsent stamps, and the
    // unsent count. Empty idDev and empty stamps are accepted. A letter in idDev, an eight-digit
    // stamp, or a non-digit count rejects the whole report.
    const auto r = decodeOlderModemReport("777;2103151230;2403030805;2402290805;4;");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->idDev, "777");
    EXPECT_EQ(r->personalised, "21-03-15 12:30");
    EXPECT_EQ(r->deadline, "24-03-03 08:05");
    EXPECT_EQ(r->firstUnsent, "24-02-29 08:05");
    EXPECT_EQ(r->unsentCount, "4");
    EXPECT_TRUE(decodeOlderModemReport(";2103151230;;;0;").has_value());
    for (const char* bad : {"77A;2103151230;;;0;", "777;21031512;;;0;", "777;2103151230;;;x;"})
        EXPECT_FALSE(decodeOlderModemReport(bad).has_value()) << bad;
}

TEST(ModemDecoders, NewerReportReadsItsFlagsFromTwoHexadecimalDigits) {
    // The first field must be exactly two hex digits and becomes the flags. The four date and time
    // fields are kept as sent, not reformatted.
    const auto r = decodeModemReport("8C;290224;0805;150321;1230;");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->flags, 0x8Cu);
    EXPECT_EQ(r->unsentDate, "290224");
    EXPECT_EQ(r->unsentTime, "0805");
    EXPECT_EQ(r->personalDate, "150321");
    EXPECT_EQ(r->personalTime, "1230");
    for (const char* bad : {"8G;;;;;", ";;;;;", "18C;;;;;"}) EXPECT_FALSE(decodeModemReport(bad).has_value()) << bad;
}

TEST_F(Wireless, SpeedTestSetsTheEchoServerThenExchangesOnTheClock) {
    // Switches the module on so the wireless exchange can succeed. That command is cleared from
    // the journal before start is taken.
    send(cmd::SwitchWirelessModule, "418263;4;10;");
    const auto start = f.clock.now();
    const SpeedTestResult t = runSpeedTest(session(), f.clock, "418263", echo("192.168.1.10", "7"), 102400, recorder);
    ASSERT_TRUE(t.ok()) << t.outcome.message;
    // The test sets the echo server (149) and then runs the exchange (153) with the amount. Both
    // replies' codes reach the observer, and the modelled 2000 ms gives 102400 × 1000 / 2000 =
    // 51200 bytes per second.
    EXPECT_EQ(sent(), (std::vector<std::string>{"149:418263;10;C0A8010A;0700;;", "153:418263;10;102400;"}));
    EXPECT_EQ(t.bytes, 102400);
    EXPECT_EQ(t.ms, 2000);
    EXPECT_EQ(t.rate, 51200u);
    EXPECT_EQ(recorder.codes, (std::vector<std::string>{"0000", "0000"}));
    // Three one-second pauses and the modelled two seconds of the exchange.
    EXPECT_GE(elapsedSince(start), 5000);
    EXPECT_LT(elapsedSince(start), 7000);
}

TEST_F(Wireless, SpeedTestTellsNoEchoServerAWirelessFailureAndAZeroTime) {
    // An echo server of zeros is none.
    SpeedTestResult t = runSpeedTest(session(), f.clock, "418263", echo("0.0.0.0", "7"), 1000, recorder);
    EXPECT_TRUE(t.outcome.ok());
    EXPECT_EQ(t.echo, SpeedTestResult::Echo::NoEchoServer);
    // The exchange itself succeeded, but ok() also needs a working echo, so a missing echo server
    // is not ok.
    EXPECT_FALSE(t.ok());
    // No module on: the wireless internet fails.
    t = runSpeedTest(session(), f.clock, "418263", echo("192.168.1.10", "7"), 1000, recorder);
    EXPECT_EQ(t.echo, SpeedTestResult::Echo::WirelessError);
    // Nothing to send: a time of 0, and no rate instead of a division by zero.
    send(cmd::SwitchWirelessModule, "418263;4;10;");
    t = runSpeedTest(session(), f.clock, "418263", echo("192.168.1.10", "7"), 0, recorder);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.ms, 0);
    EXPECT_FALSE(t.rate.has_value());
}

// Each case fails one step, and the run stops there. outcome.command names that step, and the set
// counts distinct command codes in the journal, so a failure at the first step leaves only 149.
TEST_F(Wireless, SpeedTestStopsAtTheFirstFailedStep) {
    struct Case {
        uint8_t command;
        sim::Fault fault;
        Kind kind;
        size_t sent;
    };
    const Case cases[] = {{cmd::SetServerAddress, sim::Fault(sim::FaultKind::Error, 0, "0004"), Kind::DeviceError, 1},
                          {cmd::SetServerAddress, sim::Fault(sim::FaultKind::Nak), Kind::LinkError, 1},
                          {cmd::WirelessSpeedTest, sim::Fault(sim::FaultKind::Corrupt), Kind::LinkError, 2},
                          {cmd::WirelessSpeedTest, sim::Fault(sim::FaultKind::Drop), Kind::NoReply, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        // Only one fault is active per case, because the previous case's fault is cleared first.
        f.registrar.clearFaults();
        f.registrar.addFault(c.command, c.fault, 0);
        f.registrar.clearJournal();
        const SpeedTestResult t = runSpeedTest(session(), f.clock, "418263", echo("192.168.1.10", "7"), 10, recorder);
        EXPECT_EQ(t.outcome.kind, c.kind);
        EXPECT_FALSE(t.ok());
        EXPECT_EQ(t.outcome.command, c.command);
        std::set<int> commands;
        for (const auto& e : f.registrar.journal()) commands.insert(e.command);
        EXPECT_EQ(commands.size(), c.sent);
    }
}

TEST_F(Wireless, RefusedAmountSendsNothing) {
    // One byte over the largest amount is refused locally, even with a valid server, so nothing is
    // sent.
    const SpeedTestResult t = runSpeedTest(session(), f.clock, "418263", echo("1.2.3.4", "7"), kLargestEchoAmount + 1, recorder);
    EXPECT_EQ(t.outcome.kind, Kind::Refused);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Wireless, WifiWatchPollsFiveTimesASecondApart) {
    // The WiFi settings and module commands arrange a router connection, and the simulator then
    // reports 87 on each poll.
    send(cmd::SetWifiSettings, "418263;Shop;3;4;key;");
    send(cmd::SwitchWirelessModule, "418263;4;10;");
    const auto start = f.clock.now();
    const WatchResult w = watchQuality(session(), f.clock, "418263", WirelessInterface::Wifi, recorder);
    EXPECT_TRUE(w.outcome.ok());
    EXPECT_EQ(w.polls, 5);
    EXPECT_EQ(sent(), std::vector<std::string>(5, "188:418263;"));
    EXPECT_EQ(recorder.readings, std::vector<std::string>(5, "87"));
    // Five polls spaced a second apart take at least 5000 ms on the clock, and the check stays
    // under 6000 ms.
    EXPECT_GE(elapsedSince(start), 5000);
    EXPECT_LT(elapsedSince(start), 6000);
}

TEST_F(Wireless, WifiWatchEndsOnceAtNoConnection) {
    // Without the WiFi setup, the first poll reports no connection. The watch ends with an ok
    // outcome after that one poll, and no reading goes to the observer.
    const WatchResult w = watchQuality(session(), f.clock, "418263", WirelessInterface::Wifi, recorder);
    EXPECT_TRUE(w.outcome.ok());
    EXPECT_TRUE(w.noConnection);
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_TRUE(recorder.readings.empty());
}

TEST_F(Wireless, GprsWatchReadsTheSignalFromFieldTwo) {
    send(cmd::SwitchWirelessModule, "418263;4;1;");
    // 26 in the simulator's radio decodes to 26 × 100 / 32 = 81 on each of the five 181 polls.
    f.registrar.state().network.radio.signalQuality = 26;
    const WatchResult w = watchQuality(session(), f.clock, "418263", WirelessInterface::Gprs, recorder);
    EXPECT_TRUE(w.outcome.ok());
    EXPECT_EQ(sent(), std::vector<std::string>(5, "181:418263;1;"));
    EXPECT_EQ(recorder.readings, std::vector<std::string>(5, "81"));
    // A modem that cannot tell its signal.
    send(cmd::SwitchWirelessModule, "418263;4;0;");
    recorder.readings.clear();
    watchQuality(session(), f.clock, "418263", WirelessInterface::Gprs, recorder);
    EXPECT_EQ(recorder.readings, std::vector<std::string>(5, "unknown"));
}

TEST_F(Wireless, WatchStopsWhenAskedAndAtAFailure) {
    send(cmd::SwitchWirelessModule, "418263;4;1;");
    // stopRequested is checked after each reading, so the stop comes after exactly two polls and
    // two commands.
    recorder.stopAfter = 2;
    WatchResult w = watchQuality(session(), f.clock, "418263", WirelessInterface::Gprs, recorder);
    EXPECT_EQ(w.outcome.kind, Kind::Stopped);
    EXPECT_EQ(w.polls, 2);
    EXPECT_EQ(sent().size(), 2u);

    // The whole observer is replaced, which resets stopAfter to -1 and clears the recorded codes
    // and readings.
    recorder = Recorder{};
    f.registrar.clearJournal();
    f.registrar.addFault(cmd::GetModemConnectionInfo, sim::Fault(sim::FaultKind::Nak), 0);
    w = watchQuality(session(), f.clock, "418263", WirelessInterface::Gprs, recorder);
    EXPECT_EQ(w.outcome.kind, Kind::LinkError);
    // A failed exchange counts as no poll and is not passed to replied(), so both stay empty.
    EXPECT_EQ(w.polls, 0);
    EXPECT_TRUE(recorder.codes.empty());
}

TEST_F(Wireless, ModemStateSendsThePrintChoice) {
    f.registrar.state().network.modem.firstUnsent = "2402290805";
    f.registrar.state().network.modem.unsentDocuments = 1;
    ModemStateRead r = readModemState(session(), "418263", true);
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_EQ(r.data, "B0;290224;0805;150321;1230;");  // technical registration, personalised, data to send
    // true sends "1;" after the id, false sends "0;", and nullopt leaves the field out, as the
    // sent list below shows.
    readModemState(session(), "418263", false);
    readModemState(session(), "418263", std::nullopt);
    EXPECT_EQ(sent(), (std::vector<std::string>{"234:418263;1;", "234:418263;0;", "234:418263;"}));
    // A ';' in the id is refused before sending, so the journal still holds only the three reads.
    EXPECT_EQ(readModemState(session(), "41;8263", true).outcome.kind, Kind::Refused);
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(Wireless, SendingToTheAcquirerIsServiceParameterSixWithItsLeadingZero) {
    // No id is passed. The command carries the fixed first field, parameter number "06" with its
    // leading zero, and value 6.
    EXPECT_TRUE(sendModemDataToAcquirer(session()).ok());
    EXPECT_EQ(sent(), std::vector<std::string>{"136:806979;06;6;"});
    const struct {
        sim::FaultKind fault;
        Kind kind;
    } cases[] = {{sim::FaultKind::Error, Kind::DeviceError}, {sim::FaultKind::Silent, Kind::NoReply}};
    for (const auto& c : cases) {
        // Each fault kind maps to an outcome kind: an error reply is DeviceError and silence is
        // NoReply. Either way the failed command is named.
        f.registrar.addFault(cmd::SetServiceParam, sim::Fault(c.fault, 0, "0104"), 1000);
        const OperationOutcome o = sendModemDataToAcquirer(session());
        f.registrar.clearFaults();
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.command, cmd::SetServiceParam);
    }
}
