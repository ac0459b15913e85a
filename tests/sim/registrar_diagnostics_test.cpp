// The simulated registrar's diagnostic commands answer from its state: free resources and status,
// the cash drawers, ID_DEV, the server test and the last session with the acquirer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/command_codes.h"
#include "sim/registrar.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

using Fields = std::vector<std::string>;

class Diagnostics : public SimTest {
protected:
    Fields ok(uint8_t code, std::string_view params) {
        ReplyParser p = parseReply(request(code, params));
        EXPECT_TRUE(p.complete());
        EXPECT_EQ(p.errorText(), "0000") << int(code) << " " << params;
        return fieldsOf(p.dataText());
    }
    std::string errorOf(uint8_t code, std::string_view params) {
        return std::string(parseReply(request(code, params)).errorText());
    }
    StatusBytes status() { return parseReply(request(cmd::DiagnosticInfo, "418263;")).statusBytes(); }
    sim::ServerRecord& server(int code) { return registrar.state().network.servers[code]; }
};

TEST_F(Diagnostics, ResourcesFollowTheRegistrarsState) {
    // As it leaves the factory the registrar may have everything written but fiscalisation, which
    // needs the serial number first.
    sim::makeBlank(registrar.state());
    EXPECT_EQ(ok(cmd::ResourcesAndStatus, "418263;"),
              (Fields{"0", "1", "1", "1", "1", "1", "0", "2190", "", "", "10000", "10000"}));

    sim::RegistrarState& s = registrar.state();
    s.serialNumber = "VT371000123";
    s.emergencyResets = 2;
    s.zReportCount = 190;
    s.goods[101] = sim::Article{};
    s.goods[102] = sim::Article{};
    s.recordDocument(sim::stored::Receipt, clock.now());
    s.shiftOpen = true;
    s.shiftOpenedAt = clock.now();  // 05.03.24 14:07
    EXPECT_EQ(ok(cmd::ResourcesAndStatus, "418263;"),
              (Fields{"1", "0", "1", "1", "0", "1", "2", "2000", "050324", "1407", "9998", "9999"}));

    s.fiscalised = true;
    s.fiscalNumber = "1234567890";
    s.taxNumber = "123456789012";
    s.shiftOpen = false;
    EXPECT_EQ(ok(cmd::ResourcesAndStatus, "418263;"),
              (Fields{"0", "0", "0", "0", "1", "0", "2", "2000", "", "", "9998", "9999"}));
    EXPECT_EQ(errorOf(cmd::ResourcesAndStatus, "999999;"), "0006");
}

TEST_F(Diagnostics, BothDrawerCommandsOpenTheDrawerAndItsStatusBitSaysSo) {
    registrar.state().drawerClosed = true;
    EXPECT_TRUE(status()[5] & sim::status::DrawerClosed);
    ok(cmd::OpenCashDrawer, "418263;");
    EXPECT_FALSE(status()[5] & sim::status::DrawerClosed);

    registrar.state().drawerClosed = true;
    // The solenoid times are checked before the drawer moves.
    EXPECT_EQ(errorOf(cmd::CashDrawerTest, "418263;65536;10;"), "0104");
    EXPECT_EQ(errorOf(cmd::CashDrawerTest, "418263;10;"), "0203");
    EXPECT_EQ(errorOf(cmd::CashDrawerTest, "418263;x;10;"), "0103");
    EXPECT_TRUE(status()[5] & sim::status::DrawerClosed);
    ok(cmd::CashDrawerTest, "418263;100;50;");
    EXPECT_FALSE(status()[5] & sim::status::DrawerClosed);
    EXPECT_EQ(errorOf(cmd::OpenCashDrawer, "1;"), "0006");
}

TEST_F(Diagnostics, IdDevIsKeptInTheStateAndReadFromBothSources) {
    EXPECT_EQ(errorOf(cmd::GetIdDevFromFiscalMemory, "418263;"), "04D0");
    ok(cmd::SetIdDev, "418263;4294967295;");
    EXPECT_EQ(registrar.state().idDev, "4294967295");
    EXPECT_EQ(ok(cmd::GetIdDevFromFiscalMemory, "418263;"), (Fields{"4294967295"}));
    EXPECT_EQ(ok(cmd::GetIdDevFromCard, "418263;"), (Fields{"4294967295"}));
    EXPECT_TRUE(status()[4] & sim::status::IdDevSet);
    // Out of the 32-bit range, not a number, or zero: refused and the stored value kept.
    EXPECT_EQ(errorOf(cmd::SetIdDev, "418263;4294967296;"), "0104");
    EXPECT_EQ(errorOf(cmd::SetIdDev, "418263;12a;"), "0103");
    EXPECT_EQ(errorOf(cmd::SetIdDev, "418263;0;"), "0104");
    EXPECT_EQ(registrar.state().idDev, "4294967295");
}

TEST_F(Diagnostics, ServerTestAnswersFromTheServerRecordsAndRenewsTheAcquirerSession) {
    EXPECT_EQ(ok(cmd::LastAcquirerConnection, "418263;"), (Fields{"000000", "0000"}));
    // Nothing configured: every server is tried at 0.0.0.0:0 and none is found.
    EXPECT_EQ(ok(cmd::TestServerAccess, "418263;"),
              (Fields{"0.0.0.0:0", "0", "0.0.0.0:0", "0", "0.0.0.0:0", "0"}));
    EXPECT_EQ(ok(cmd::LastAcquirerConnection, "418263;"), (Fields{"000000", "0000"}));

    server(0).address = "0A000001";  // 10.0.0.1
    server(0).port = "901F";         // 8080, low byte first
    server(1).address = "C0A80105";
    server(1).port = "5000";         // 80
    server(1).reachable = false;
    server(5).dnsName = "cloud.example";
    server(5).useName = true;
    server(5).port = "BB01";  // 443
    clock.advance(3 * 60 * 1000);  // 14:10
    EXPECT_EQ(ok(cmd::TestServerAccess, "418263;"),
              (Fields{"10.0.0.1:8080", "1", "192.168.1.5:80", "0", "cloud.example:443", "1"}));
    EXPECT_EQ(ok(cmd::LastAcquirerConnection, "418263;"), (Fields{"050324", "1410"}));

    // An acquirer that does not answer leaves the last session as it was.
    server(0).reachable = false;
    clock.advance(2 * 3600 * 1000);
    EXPECT_EQ(ok(cmd::TestServerAccess, "418263;")[1], "0");
    EXPECT_EQ(ok(cmd::LastAcquirerConnection, "418263;"), (Fields{"050324", "1410"}));
    EXPECT_EQ(errorOf(cmd::LastAcquirerConnection, "000000;"), "0006");
}

}  // namespace
}  // namespace kasmon::test
