// The simulator's side of bringing a registrar into service: the new-device options, the restart
// and its silence, fiscalisation's preconditions, the logo memory, and the factory password that
// identification always opens with.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "sim/sim_options.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
namespace cmd = kasmon::cmd;

namespace {

// code returns "silent" when the request gets no bytes back, so a restart's silence can be
// compared like any error text.
struct NewRegistrar : test::SimTest {
    std::string code(uint8_t command, std::string_view params) {
        const std::string bytes = request(command, params);
        if (bytes.empty()) return "silent";
        return std::string(test::parseReply(bytes).errorText());
    }
};

}  // namespace

TEST(NewRegistrarOptions, BlankTaxGroupsAndRestartTime) {
    // Both forms of option are used here: a value given as the next argument, and a value given
    // after "=".
    auto r = sim::parseSimOptions({"--blank", "--tax-groups", "3", "--restart-ms=250"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->blank);
    EXPECT_EQ(r.options->taxGroups, 3);
    EXPECT_EQ(r.options->restartMs, 250);
    // Each list must be refused: tax groups of 0 or 10, or not a number; a negative restart time;
    // and a value attached to the flag --blank. The first argument labels the failure.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--tax-groups", "0"}, {"--tax-groups", "10"},
                                               {"--tax-groups", "x"}, {"--restart-ms", "-1"}, {"--blank=1"}})
        EXPECT_FALSE(sim::parseSimOptions(bad).options) << bad[0];
}

TEST_F(NewRegistrar, ARestartAnswersThenStaysSilentAndClosesTheOpenDocument) {
    // Restart silence is set to 2000 ms, so the sleep of 2100 ms below is just past it.
    registrar.state().restartSilence = std::chrono::milliseconds(2000);
    ASSERT_EQ(code(cmd::OpenNonFiscalReceipt, "418263;"), "0000");
    // A document must be open, so that the restart has something to close.
    ASSERT_NE(registrar.state().receiptState, 0);
    EXPECT_EQ(code(cmd::RestartRegistrar, "418263;"), "0000");
    EXPECT_EQ(registrar.state().receiptState, 0);
    EXPECT_EQ(code(cmd::DiagnosticInfo, "418263;"), "silent");
    clock.sleepMs(2100);
    EXPECT_EQ(code(cmd::DiagnosticInfo, "418263;"), "0000");
}

TEST_F(NewRegistrar, FiscalisationNeedsItsNumbersAndHappensOnce) {
    // makeBlank clears the state that fiscalisation needs, including the clock, whose not-set
    // status bit is checked next.
    sim::makeBlank(registrar.state());
    EXPECT_TRUE(registrar.statusBytes()[0] & sim::status::ClockNotSet);
    // Each precondition is fixed in turn, which shows the order of the checks: serial number,
    // clock, a matching serial, fiscal number, id or tax number, then no open shift.
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0205");  // no serial number
    registrar.state().serialNumber = "VT000000001";
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0805");  // clock not set
    ASSERT_EQ(code(cmd::SetDateTime, "418263;010125;1200;"), "0000");
    // Even with the clock set, a serial number that differs from the stored one is refused.
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000002;123456;"), "0104");  // another serial
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0507");  // no fiscal number
    registrar.state().fiscalNumber = "1234567890";
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0507");  // no id or tax number
    registrar.state().idNumber = "123456789012";
    registrar.state().shiftOpen = true;
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0107");
    registrar.state().shiftOpen = false;
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0000");
    EXPECT_TRUE(registrar.statusBytes()[4] & sim::status::Fiscalised);
    // A successful fiscalisation counts as one restart.
    EXPECT_EQ(registrar.state().restarts, 1);
    // After the 10 s wait a repeat fiscalisation gets a reply, and it is refused with 0007.
    clock.sleepMs(10000);
    EXPECT_EQ(code(cmd::Fiscalize, "418263;VT000000001;123456;"), "0007");
}

TEST_F(NewRegistrar, TheLogoMustArriveWholeBeforeItIsClosed) {
    // Each line is 48 'F' characters.
    const std::string line = std::string(48, 'F');
    // 16 by 24: 48 bytes, two lines.
    ASSERT_EQ(code(cmd::SetUserLogo, "418263;0;" + line + ";"), "0000");
    EXPECT_EQ(code(cmd::FinishLogo, "418263;16;24;"), "0204");
    ASSERT_EQ(code(cmd::SetUserLogo, "418263;1;" + line + ";"), "0000");
    EXPECT_EQ(code(cmd::FinishLogo, "418263;16;24;"), "0000");
    EXPECT_EQ(registrar.state().logoLines.at(1), line);
    EXPECT_EQ(registrar.state().logoHeight, 24);
    // The lines are all stored, yet dimensions of 384 by 101 are still refused.
    EXPECT_EQ(code(cmd::FinishLogo, "418263;384;101;"), "0204");  // beyond the capacity
}

TEST_F(NewRegistrar, IdentificationOpensWithTheFactoryPasswordAfterTheModePasswordsChange) {
    // The mode passwords change, but 418263 keeps opening the identification commands.
    ASSERT_EQ(code(cmd::SetModePsw, "418263;111111;222222;333333;"), "0000");
    EXPECT_EQ(code(cmd::GetRegistratorParams, "418263;"), "0000");
    EXPECT_EQ(code(cmd::DiagnosticInfo, "418263;"), "0000");
    EXPECT_EQ(code(cmd::DiagnosticInfo, "222222;"), "0000");
    EXPECT_EQ(code(cmd::DiagnosticInfo, "999999;"), "0006");
    // The factory password is refused by a command that is not part of identification.
    EXPECT_EQ(code(cmd::GetSerialNumber, "418263;"), "0006");
}
