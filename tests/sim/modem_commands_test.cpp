// The simulated registrar's echo exchange of the wireless speed test and its modem state report.
#include <gtest/gtest.h>

#include <chrono>

#include "link/command_codes.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;

namespace {

struct Modem : ::testing::Test {
    // SetUp calls this to choose the simulated model, so a derived fixture only has to override
    // it.
    virtual std::string model() { return "Voltra KSR-21L"; }
    std::unique_ptr<test::AppFixture> f;
    void SetUp() override {
        sim::Registrar::Options o;
        o.modelName = model();
        f = std::make_unique<test::AppFixture>(o);
        f->connectSerial();
    }
    // Folds every outcome into one string ("not sent", "no reply", "error " plus code, or the
    // data), so each test compares a single value.
    std::string ask(uint8_t code, const std::string& params) {
        const CommandReply* r = f->ctx().session.send(code, params);
        if (!r) return "not sent";
        if (r->noReply()) return "no reply";
        if (r->errorCode != "0000") return "error " + r->errorCode;
        return r->dataText;
    }
    // Milliseconds of the simulator's clock that one exchange took.
    int64_t timed(uint8_t code, const std::string& params, std::string& data) {
        // Measured on the fixture's simulated clock, so the modelled transfer times show without
        // waiting in real time.
        const auto before = f->clock.now();
        data = ask(code, params);
        return std::chrono::duration_cast<std::chrono::milliseconds>(f->clock.now() - before).count();
    }
};

struct OlderModem : Modem {
    std::string model() override { return "Voltra KSR-21"; }
};

}  // namespace

TEST_F(Modem, EchoExchangeWithoutAnEchoServerAnswersMinusOneAtOnce) {
    ask(cmd::SwitchWirelessModule, "418263;4;10;");
    std::string data;
    EXPECT_LT(timed(cmd::WirelessSpeedTest, "418263;10;1000;", data), 1000);
    EXPECT_EQ(data, "0;-1;");
    // An address of zeros is no echo server either.
    ask(cmd::SetServerAddress, "418263;10;00000000;0700;;");
    EXPECT_EQ(ask(cmd::WirelessSpeedTest, "418263;10;1000;"), "0;-1;");
}

TEST_F(Modem, EchoExchangeTakesItsModelledTimeOnTheSimulatorsClock) {
    ASSERT_EQ(ask(cmd::SetServerAddress, "418263;10;C0A8010A;0700;;"), "");
    std::string data;
    // No module on: the wireless internet cannot be reached.
    timed(cmd::WirelessSpeedTest, "418263;10;102400;", data);
    EXPECT_EQ(data, "0;-2;");

    ask(cmd::SwitchWirelessModule, "418263;4;10;");
    const int64_t wifi = timed(cmd::WirelessSpeedTest, "418263;10;102400;", data);
    // 102400 bytes in 2000 ms over the wireless module; with GPRS alone below, 4001 bytes take
    // 1001 ms, since 4001 / 4 = 1000.25 is rounded up.
    EXPECT_EQ(data, "102400;2000;");
    EXPECT_GE(wifi, 2000);
    EXPECT_LT(wifi, 3000);

    // GPRS only: the slower rate, rounded up to whole milliseconds.
    ask(cmd::SwitchWirelessModule, "418263;4;9;");
    ask(cmd::SwitchWirelessModule, "418263;4;1;");
    const int64_t gprs = timed(cmd::WirelessSpeedTest, "418263;10;4001;", data);
    EXPECT_EQ(data, "4001;1001;");
    EXPECT_GE(gprs, 1001);

    // Nothing to send takes no time.
    timed(cmd::WirelessSpeedTest, "418263;10;0;", data);
    // Zero bytes give zero milliseconds and no error.
    EXPECT_EQ(data, "0;0;");
}

TEST_F(Modem, EchoExchangeRefusesAnotherServerKindAndMoreThanAMegabyte) {
    EXPECT_EQ(ask(cmd::WirelessSpeedTest, "418263;5;100;"), "error 0104");
    EXPECT_EQ(ask(cmd::WirelessSpeedTest, "418263;10;1048577;"), "error 0204");
    EXPECT_EQ(ask(cmd::WirelessSpeedTest, "418263;10;x;"), "error 0203");
}

TEST_F(Modem, NewerModelsReportFlagsAndDatesThatFollowTheirState) {
    sim::ModemReport& m = f->registrar.state().network.modem;
    m.flags = 0x01 | 0x08 | 0x80;  // the two derived bits are not taken from here
    // Only bit 01 is reported while there are no unsent documents and no IdDev.
    EXPECT_EQ(ask(cmd::ModemState, "418263;0;"), "01;;;150321;1230;");
    m.unsentDocuments = 3;
    m.firstUnsent = "2402290805";
    ask(cmd::SetIdDev, "418263;12345;");
    // Once there are unsent documents and an IdDev, the flags read 89 (0x01 | 0x08 | 0x80), and
    // the first unsent time 2402290805 is shown as 290224;0805.
    EXPECT_EQ(ask(cmd::ModemState, "418263;1;"), "89;290224;0805;150321;1230;");
    // Only report kinds 0 and 1 are tested as accepted; kind 2 is refused with 0104.
    EXPECT_EQ(ask(cmd::ModemState, "418263;2;"), "error 0104");
}

TEST_F(OlderModem, OlderModelsReportIdDevAndTheSeventyTwoHours) {
    sim::ModemReport& m = f->registrar.state().network.modem;
    m.unsentDocuments = 4;
    m.firstUnsent = "2402290805";
    m.deadline = "2403030805";
    f->registrar.state().idDev = "777";
    // The older reply is the IdDev, a fixed time, the deadline, the first unsent time and the
    // count of unsent documents, each in the stored form.
    EXPECT_EQ(ask(cmd::ModemState, "418263;"), "777;2103151230;2403030805;2402290805;4;");
}
