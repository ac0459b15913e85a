// The radio-module operations on the in-process simulated registrar: the frames byte for byte, the
// pauses between the switches, a refusal or a silence ending a sequence where it happened, and
// inputs refused before anything is sent.
#include <gtest/gtest.h>

#include "config/wireless_modules.h"
#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_session.h"
#include "sim/faults.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using Kind = OperationOutcome::Kind;

namespace {

// The simulated registrar is built under this model name. Every radio test runs against it.
sim::Registrar::Options radioModel() {
    sim::Registrar::Options o;
    o.modelName = "Voltra KSR-21L";
    return o;
}

struct RadioOps : test::SessionTest {
    RadioOps() : SessionTest(radioModel()) {}

    // fail() adds a fault of the given kind and code for one command, with the count of 1000
    // passed to addFault.
    void fail(uint8_t command, sim::FaultKind kind, const char* code = "") {
        registrar.addFault(command, sim::Fault(kind, 0, code), 1000);
    }
};

// What a sequence told its observer: the code of each answer, and at each pause how many requests
// had gone out and how long the clock had just slept.
struct Recorder : ModuleObserver {
    const sim::Registrar& registrar;
    const FakeClock& clock;
    std::vector<std::string> codes;
    // Each pause records the journal size at that moment and the clock's last sleep in
    // milliseconds. The journal size equals how many requests had gone out so far.
    std::vector<std::pair<size_t, int64_t>> pauses;
    Recorder(const sim::Registrar& r, const FakeClock& c) : registrar(r), clock(c) {}
    void replied(const CommandReply& reply) override { codes.push_back(reply.errorCode); }
    void paused() override { pauses.emplace_back(registrar.journal().size(), clock.lastSleepMs()); }
};

}  // namespace

// GSM starts on, so switching it off has an effect to check. The pauses {1,1000}, {2,1000} and
// {3,1000} show one second after every switch, including the last.
TEST_F(RadioOps, WifiOnSwitchesBluetoothOffGsmOffWifiOnWithASecondAfterEach) {
    registrar.state().network.radio.gsmOn = true;
    Recorder rec(registrar, clock);
    const WifiOnResult r = switchWifiOn(session, "418263", &rec);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.failedStep, -1);
    EXPECT_EQ(sent(), (std::vector<std::string>{"179:418263;4;3;", "179:418263;4;0;", "179:418263;4;10;"}));
    EXPECT_EQ(rec.pauses, (std::vector<std::pair<size_t, int64_t>>{{1, 1000}, {2, 1000}, {3, 1000}}));
    EXPECT_EQ(rec.codes, (std::vector<std::string>{"0000", "0000", "0000"}));
    EXPECT_FALSE(registrar.state().network.radio.bluetoothOn);
    EXPECT_FALSE(registrar.state().network.radio.gsmOn);
    EXPECT_TRUE(registrar.state().network.radio.wifiOn);
}

// A refusal or a silence ends the sequence at its step: nothing after it is sent, and what was
// switched stays switched.
TEST_F(RadioOps, WifiOnStopsAtTheFailingSwitch) {
    // An error still answers, so the observer hears two replies: the first switch and the refusal.
    // A silent registrar sends no second reply, so it hears only one.
    const struct {
        sim::FaultKind fault;
        Kind kind;
        size_t answers;  // answers told to the observer
    } cases[] = {{sim::FaultKind::Error, Kind::DeviceError, 2}, {sim::FaultKind::Silent, Kind::NoReply, 1}};
    for (const auto& c : cases) {
        registrar.clearJournal();
        registrar.clearFaults();
        registrar.state().network.radio.gsmOn = true;
        registrar.state().network.radio.bluetoothOn = true;
        // The second switch (GSM off) fails: its fault is set during the pause after the first.
        struct FailSecond : Recorder {
            sim::Registrar& reg;
            sim::FaultKind kind;
            FailSecond(sim::Registrar& r, const FakeClock& clock, sim::FaultKind k) : Recorder(r, clock), reg(r), kind(k) {}
            void paused() override {
                Recorder::paused();
                // One recorded pause means the first switch has just been answered. Adding the
                // fault now makes only the second switch fail.
                if (pauses.size() == 1) reg.addFault(cmd::SwitchWirelessModule, sim::Fault(kind, 0, "0104"), 1000);
            }
        } failSecond(registrar, clock, c.fault);
        Recorder& rec = failSecond;
        const WifiOnResult r = switchWifiOn(session, "418263", &failSecond);
        // The fault is cleared right after the call, so it cannot reach the next case or the
        // checks below.
        registrar.clearFaults();
        EXPECT_EQ(r.outcome.kind, c.kind) << r.outcome.message;
        // The failed step counts from zero, so 1 is the GSM switch. The success test shows -1 when
        // no step fails.
        EXPECT_EQ(r.failedStep, 1);
        EXPECT_EQ(r.outcome.command, cmd::SwitchWirelessModule);
        EXPECT_EQ(rec.pauses.size(), 1u);
        EXPECT_EQ(rec.codes.size(), c.answers);
        for (const std::string& s : sent()) EXPECT_NE(s, "179:418263;4;10;");
        // Bluetooth stays off because the first switch went through. GSM stays on and Wi-Fi stays
        // off because the sequence stopped.
        EXPECT_FALSE(registrar.state().network.radio.bluetoothOn);
        EXPECT_TRUE(registrar.state().network.radio.gsmOn);
        EXPECT_FALSE(registrar.state().network.radio.wifiOn);
    }
}

// Module numbers 11 and -1 are refused before sending, so only the Wi-Fi-off frame and the switch
// to module 1 reach the journal.
TEST_F(RadioOps, WifiOffAndTheModuleSwitch) {
    registrar.state().network.radio.wifiOn = true;
    EXPECT_TRUE(switchWifiOff(session, "418263").ok());
    EXPECT_TRUE(switchModule(session, "418263", 1).ok());
    EXPECT_EQ(switchModule(session, "418263", 11).kind, Kind::Refused);
    EXPECT_EQ(switchModule(session, "418263", -1).kind, Kind::Refused);
    EXPECT_EQ(sent(), (std::vector<std::string>{"179:418263;4;9;", "179:418263;4;1;"}));
    EXPECT_FALSE(registrar.state().network.radio.wifiOn);
}

// The router text is empty while Wi-Fi is off and becomes "87%Shop" once it is on. Only the first
// three frames are compared, because the Wi-Fi-on sequence adds more.
TEST_F(RadioOps, WifiSettingsWriteReadAndTheRouter) {
    ASSERT_TRUE(writeWifiSettings(session, "418263", {"Shop", 3, 4, "secret"}).ok());
    const WifiSettingsRead r = readWifiSettings(session, "418263");
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.values.ssid, "Shop");
    EXPECT_EQ(r.values.authorisation, 3);
    EXPECT_EQ(r.values.encryption, 4);
    EXPECT_EQ(r.values.key, "secret");
    RouterConnection router = readRouterConnection(session, "418263");
    ASSERT_TRUE(router.outcome.ok());
    EXPECT_EQ(router.text, "");
    ASSERT_TRUE(switchWifiOn(session, "418263").outcome.ok());
    router = readRouterConnection(session, "418263");
    EXPECT_EQ(router.text, "87%Shop");
    const std::vector<std::string> s = sent();
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 3),
              (std::vector<std::string>{"186:418263;Shop;3;4;secret;", "187:418263;", "188:418263;"}));
}

// Authorisation 4, encryption 5, a semicolon in the SSID and a control character in the key are
// each refused without sending. An authorisation of 7 held by the registrar makes the read invalid
// and leaves the SSID empty.
TEST_F(RadioOps, WifiIndicesOutsideTheirListsAreRefusedAndReadAsInvalid) {
    EXPECT_EQ(writeWifiSettings(session, "418263", {"Shop", 4, 0, "k"}).kind, Kind::Refused);
    EXPECT_EQ(writeWifiSettings(session, "418263", {"Shop", 0, 5, "k"}).kind, Kind::Refused);
    EXPECT_EQ(writeWifiSettings(session, "418263", {"Sh;op", 0, 0, "k"}).kind, Kind::Refused);
    EXPECT_EQ(writeWifiSettings(session, "418263", {"Shop", 0, 0, "k\x01"}).kind, Kind::Refused);
    EXPECT_TRUE(registrar.journal().empty());
    registrar.state().network.radio.authorisation = 7;
    const WifiSettingsRead r = readWifiSettings(session, "418263");
    EXPECT_EQ(r.outcome.kind, Kind::InvalidData);
    EXPECT_EQ(r.outcome.message, kInvalidModuleData);
    EXPECT_EQ(r.values.ssid, "");
}

// The fields are set pin first, yet the frames go provider, USSD, pin. Unlike the Wi-Fi switches,
// no pauses are taken between them.
TEST_F(RadioOps, GsmSettingsGoInTheOrderProviderUssdPin) {
    Recorder rec(registrar, clock);
    GsmSettings s;
    s.pin = "1234";
    s.provider = "Kyivstar";
    s.ussd = "*100#";
    ASSERT_TRUE(writeGsmSettings(session, "418263", s, &rec).ok());
    EXPECT_EQ(sent(), (std::vector<std::string>{"180:418263;1;Kyivstar;", "180:418263;4;*100#;", "180:418263;5;1234;"}));
    EXPECT_EQ(rec.codes.size(), 3u);
    EXPECT_TRUE(rec.pauses.empty());
}

// The first frame, the provider, fails, so the USSD and pin frames must never go out, whether the
// registrar refuses or stays silent.
TEST_F(RadioOps, AGsmSettingRefusedOrUnansweredEndsTheRest) {
    GsmSettings s;
    s.provider = "Kyivstar";
    s.ussd = "*100#";
    s.pin = "1234";
    for (sim::FaultKind kind : {sim::FaultKind::Error, sim::FaultKind::Silent}) {
        registrar.clearJournal();
        fail(cmd::SetGsmSetting, kind, "0104");
        const OperationOutcome o = writeGsmSettings(session, "418263", s);
        registrar.clearFaults();
        EXPECT_EQ(o.kind, kind == sim::FaultKind::Error ? Kind::DeviceError : Kind::NoReply);
        EXPECT_EQ(o.command, cmd::SetGsmSetting);
        for (const std::string& f : sent()) {
            EXPECT_NE(f, "180:418263;4;*100#;");
            EXPECT_NE(f, "180:418263;5;1234;");
        }
    }
}

// The cases are: nothing chosen, a pin with a semicolon, a 25-character USSD and a provider with a
// newline. All are refused and the journal stays empty. A 24-character USSD is accepted, which
// sets the length limit at 24.
TEST_F(RadioOps, GsmSettingsAreCheckedWholeBeforeTheFirst) {
    const struct {
        std::optional<std::string> provider, ussd, pin;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"Kyivstar", std::nullopt, "12;34"},
        {"Kyivstar", std::string(25, 'x'), std::nullopt},
        {"Kyiv\nstar", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const OperationOutcome o = writeGsmSettings(session, "418263", {c.provider, c.ussd, c.pin});
        EXPECT_EQ(o.kind, Kind::Refused) << o.message;
    }
    EXPECT_EQ(writeGsmSettings(session, "418263", {}).message, kNoGsmSettingChosen);
    EXPECT_TRUE(registrar.journal().empty());
    EXPECT_TRUE(writeGsmSettings(session, "418263", {std::nullopt, std::string(24, 'x'), std::nullopt}).ok());
}

// With the modem off the flags read 0x01 and there is no quality value. After the state changes
// they read 0x12, the quality is 31 and GPRS is reported. Both reads send the same frame.
TEST_F(RadioOps, ConnectionStateIsDecoded) {
    auto& radio = registrar.state().network.radio;
    ModemConnection m = readModemConnection(session, "418263");  // modem off: not initiated, quality unknown
    ASSERT_TRUE(m.outcome.ok()) << m.outcome.message;
    EXPECT_EQ(m.flags, 0x01u);
    EXPECT_FALSE(m.quality);
    radio.gsmOn = true;
    radio.signalQuality = 31;
    radio.simPresent = false;
    radio.simBlocked = true;
    radio.usedGprs = true;
    m = readModemConnection(session, "418263");
    ASSERT_TRUE(m.outcome.ok());
    EXPECT_EQ(m.flags, 0x12u);
    EXPECT_EQ(m.quality, 31);
    EXPECT_TRUE(m.gprsHappened);
    EXPECT_EQ(sent(), (std::vector<std::string>{"181:418263;1;", "181:418263;1;"}));
    fail(cmd::GetModemConnectionInfo, sim::FaultKind::Error, "0104");
    EXPECT_EQ(readModemConnection(session, "418263").outcome.kind, Kind::DeviceError);
}

// Item 0 returns the simulated text "*111#". Items 4 and -1 are refused without sending, so the
// journal holds only one frame.
TEST_F(RadioOps, OperatorInformationByItem) {
    const OperatorInfo r = readOperatorInfo(session, "418263", 0);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.text, "*111#");
    EXPECT_EQ(readOperatorInfo(session, "418263", 4).outcome.kind, Kind::Refused);
    EXPECT_EQ(readOperatorInfo(session, "418263", -1).outcome.kind, Kind::Refused);
    EXPECT_EQ(sent(), std::vector<std::string>{"182:418263;0;"});
}
