// The simulated registrar's network interface, server records and radio modules.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;

namespace {

// The fixture's registrar is built with a model name in its options; the default fixture in the
// last test of this file answers the radio commands with 0002 instead.
struct Radio : ::testing::Test {
    test::AppFixture f{[] {
        sim::Registrar::Options o;
        o.modelName = "Voltra KSR-21L";
        return o;
    }()};
    // The serial link is connected before each test, so ask always has a session to send through.
    void SetUp() override { f.connectSerial(); }
    // The data text of one exchange.
    std::string ask(uint8_t code, const std::string& params) {
        // ask folds three outcomes into one string so a test can compare with EXPECT_EQ: "not
        // sent" when send gives null, "error " plus the code when it is not 0000, and otherwise
        // the data text.
        const CommandReply* r = f.ctx().session.send(code, params);
        if (!r) return "not sent";
        if (r->errorCode != "0000") return "error " + r->errorCode;
        return r->dataText;
    }
};

}  // namespace

TEST_F(Radio, ConnectionStateFollowsTheModemAndTheSim) {
    // The radio state is changed directly on the registrar, and the next GetModemConnectionInfo
    // answers from these fields.
    sim::RadioState& radio = f.registrar.state().network.radio;
    radio.simPin = "4321";
    radio.signalQuality = 20;
    EXPECT_EQ(ask(cmd::GetModemConnectionInfo, "418263;1;"), "0;4;63;0;01;");  // GSM off
    // After this switch the reply no longer reads as GSM off: its third field goes from 63 to 14.
    ask(cmd::SwitchWirelessModule, "418263;4;1;");
    radio.simPresent = false;
    EXPECT_EQ(ask(cmd::GetModemConnectionInfo, "418263;1;"), "0;4;14;0;02;");  // no SIM
    radio.simPresent = true;
    EXPECT_EQ(ask(cmd::GetModemConnectionInfo, "418263;1;"), "0;4;14;0;0C;");  // PIN needed
    // The PIN sent matches radio.simPin, so the state becomes ready and the first field turns to
    // 1.
    ask(cmd::SetGsmSetting, "418263;5;4321;");
    EXPECT_EQ(ask(cmd::GetModemConnectionInfo, "418263;1;"), "1;5;14;0;00;");  // ready
}

TEST_F(Radio, RouterAnswersOnlyWhileWifiIsOn) {
    // The Wi-Fi settings are stored while the module is off, so the connection state answers with
    // an empty field.
    ask(cmd::SetWifiSettings, "418263;Shop;3;4;key;");
    EXPECT_EQ(ask(cmd::GetWifiConnectionState, "418263;"), ";");
    ask(cmd::SwitchWirelessModule, "418263;4;10;");
    EXPECT_EQ(ask(cmd::GetWifiConnectionState, "418263;"), "87%Shop;");
    EXPECT_EQ(ask(cmd::GetWifiSettings, "418263;"), "Shop;3;4;key;");
}

TEST_F(Radio, TheInterfaceIsSharedAndServersKeepTheirOwnRecords) {
    // SetAcquirerNetwork writes the interface fields; SetServerConnection then gives a server
    // record its own address and port.
    ask(cmd::SetAcquirerNetwork, "418263;0;0A000002;FF000000;0A000001;0A000009;5000;3C00;1E00;");
    ask(cmd::SetServerConnection, "418263;0A000077;BB01;");
    ask(cmd::ServerParams, "418263;1;1;remote.example;1;");
    EXPECT_EQ(ask(cmd::GetAcquirerNetwork, "418263;"), "0;0A000002;FF000000;0A000001;0A000009;5000;3C00;1E00;");
    const std::string remote = ask(cmd::GetNetworkSettings, "418263;");
    // The first 38 characters hold five fields. The first four are the acquirer's interface
    // values, and the fifth is the address 0A000077 from SetServerConnection, not the acquirer's
    // 0A000009.
    EXPECT_EQ(remote.substr(0, 38), "0;0A000002;FF000000;0A000001;0A000077;");
    // The second field of ServerParams selects the record: record 1 was written above, and record
    // 0 was never written, so it reads back empty.
    EXPECT_EQ(ask(cmd::ServerParams, "418263;1;0;;0;"), "1;remote.example;1;");
    EXPECT_EQ(ask(cmd::ServerParams, "418263;0;0;;0;"), "0;;0;");
    // Only the seventh field differs from the request that was accepted earlier, going from 3C00
    // to A105.
    EXPECT_EQ(ask(cmd::SetAcquirerNetwork, "418263;0;0A000002;FF000000;0A000001;0A000009;5000;A105;1E00;"),
              "error 0704");  // 1441 minutes is over a day
}

// This is the default fixture with no model options.
TEST(RadioModels, ARegistrarWithoutRadiosDoesNotKnowTheirCommands) {
    test::AppFixture f;
    f.connectSerial();
    for (uint8_t code : {cmd::SwitchWirelessModule, cmd::SetGsmSetting, cmd::GetWifiSettings}) {
        // The same parameters serve all three codes, because an unknown command is refused with
        // 0002 whatever its fields. ASSERT_NE stops the test if nothing was sent.
        const CommandReply* r = f.ctx().session.send(code, "418263;4;1;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->errorCode, "0002") << int(code);
    }
}
