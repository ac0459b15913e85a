// The decoders of the diagnostic replies, and the judging of their exchanges without a window.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "service/diagnostics.h"
#include "shell/registrar_session.h"
#include "sim/faults.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
namespace svc = kasmon::service;
using Kind = kasmon::OperationOutcome::Kind;

namespace {

// The fixture's registrar and session members are what the diagnostics below are called against.
struct DiagnosticOperations : test::SessionTest {

};

}  // namespace

TEST(DiagnosticDecoders, PermissionIsTheDecimalNumberOne) {
    const struct {
        const char* field;
        bool granted;
    } cases[] = {
        {"1", true},  {"01", true},  {"+1", true},  {"0001", true}, {"0", false}, {"2", false},
        {"11", false}, {"-1", false}, {"", false},   {" 1", false}, {"1 ", false}, {"1.0", false},
        {"x", false},  {"10000000000000000000000001", false},
    };
    // Only fields whose decimal value is exactly 1 grant: leading zeros and a '+' are accepted.
    // Spaces, '-', a decimal point, a letter, and a 26-digit number ending in 1 do not.
    for (const auto& c : cases) EXPECT_EQ(svc::permissionGranted(c.field), c.granted) << "«" << c.field << "»";
}

TEST(DiagnosticDecoders, IdDevIsAnUnsigned32BitDecimalNumber) {
    const struct {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"0", 0u},
        {"123", 123u},
        {"000123", 123u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x1F", std::nullopt},
        {"1e3", std::nullopt},
        {"12;", std::nullopt},
    };
    // Unlike permissionGranted, a '+' is refused here: only plain digits with optional leading
    // zeros, up to 4294967295, give a value.
    for (const auto& c : cases) EXPECT_EQ(svc::parseIdDev(c.text), c.value) << "«" << c.text << "»";
}

TEST(DiagnosticDecoders, HexFormsArePaddedUpperCase) {
    EXPECT_EQ(svc::idDevHex(0), "00000000");
    EXPECT_EQ(svc::idDevHex(123), "0000007B");
    EXPECT_EQ(svc::idDevHex(305419896), "12345678");
    EXPECT_EQ(svc::idDevHex(0xABCDEF01u), "ABCDEF01");
    // Status bytes are two upper-case digits each, joined by single spaces; ID_DEV is always eight
    // digits.
    EXPECT_EQ(svc::statusBytesHex({0x00, 0x01, 0x7F, 0x10, 0x0A, 0x40}), "00 01 7F 10 0A 40");
}

// Every exchange the link did not deliver whole fails, whatever its error code field says; a sound
// reply that is not "0000" fails the reads that need "0000".
TEST_F(DiagnosticOperations, LinkFaultsAndCodesFailEveryDiagnostic) {
    registrar.state().idDev = "42";
    // NAK and a damaged reply count as link errors; silence counts as no reply.
    const struct {
        sim::FaultKind fault;
        Kind kind;
    } faults[] = {{sim::FaultKind::Nak, Kind::LinkError}, {sim::FaultKind::Corrupt, Kind::LinkError},
                  {sim::FaultKind::Silent, Kind::NoReply}};
    for (const auto& f : faults) {
        // Each of the six commands gets 1000 faults so no retry can get through. Every diagnostic
        // must report the same kind, and the acquirer read must not be marked as answered.
        for (uint8_t code : {cmd::ResourcesAndStatus, cmd::GetIdDevFromFiscalMemory, cmd::TestServerAccess,
                             cmd::LastAcquirerConnection, cmd::OpenCashDrawer, cmd::SetIdDev})
            registrar.addFault(code, sim::Fault(f.fault), 1000);
        EXPECT_EQ(svc::readResources(session, "418263").outcome.kind, f.kind);
        EXPECT_EQ(svc::readIdDev(session, "418263", svc::IdDevSource::FiscalMemory).outcome.kind, f.kind);
        EXPECT_EQ(svc::testServerAccess(session).outcome.kind, f.kind);
        const svc::AcquirerSession a = svc::lastAcquirerSession(session, "418263");
        EXPECT_EQ(a.outcome.kind, f.kind);
        EXPECT_FALSE(a.answered);
        EXPECT_EQ(svc::openDrawer(session, "418263").kind, f.kind);
        EXPECT_EQ(svc::setIdDev(session, "418263", "7").kind, f.kind);
        registrar.clearFaults();
    }
    // A damaged reply came from a command that was carried out.
    EXPECT_EQ(registrar.state().idDev, "7");
    registrar.state().idDev = "42";
    // With a count of 1 only the first card read meets the fault. It is a device error carrying
    // "0700" as its message, and the next read returns 42.
    registrar.addFault(cmd::GetIdDevFromCard, sim::Fault(sim::FaultKind::Error, 0, "0700"), 1);
    const svc::IdDevRead r = svc::readIdDev(session, "418263", svc::IdDevSource::Card);
    EXPECT_EQ(r.outcome.kind, Kind::DeviceError);
    EXPECT_EQ(r.outcome.message, "0700");
    const svc::IdDevRead good = svc::readIdDev(session, "418263", svc::IdDevSource::Card);
    EXPECT_TRUE(good.outcome.ok());
    EXPECT_EQ(good.value, 42u);
}

TEST_F(DiagnosticOperations, RefusedInputsSendNothing) {
    registrar.clearJournal();
    // 65536 and -1 are refused before sending; 65535 and 0, the accepted ends, go out as
    // "418263;65535;0;".
    EXPECT_EQ(svc::openAdditionalDrawer(session, "418263", 65536, 1).kind, Kind::Refused);
    EXPECT_EQ(svc::openAdditionalDrawer(session, "418263", 1, -1).kind, Kind::Refused);
    // A separator or a value past 2^32−1 refuses setIdDev before anything reaches the journal.
    EXPECT_EQ(svc::setIdDev(session, "418263", "1;2").kind, Kind::Refused);
    EXPECT_EQ(svc::setIdDev(session, "418263", "4294967296").kind, Kind::Refused);
    EXPECT_TRUE(registrar.journal().empty());
    EXPECT_TRUE(svc::openAdditionalDrawer(session, "418263", 65535, 0).ok());
    ASSERT_EQ(registrar.journal().size(), 1u);
    EXPECT_EQ(registrar.journal().front().params, "418263;65535;0;");
}
