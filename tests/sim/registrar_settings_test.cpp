// Settings that the simulated registrar keeps: what a command sets, the matching command reads back.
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

// Each test works on the SimTest registrar, and later steps read back what earlier steps set.
class Settings : public SimTest {
protected:
    // Sends a request and expects "0000"; returns the answer fields.
    Fields ok(uint8_t code, std::string_view params) {
        ReplyParser p = parseReply(request(code, params));
        EXPECT_TRUE(p.complete());
        EXPECT_EQ(p.errorText(), "0000") << int(code) << " " << params;
        return fieldsOf(p.dataText());
    }
    // Returns only the error code, without checking that the reply is complete, so a test can
    // expect refusals.
    std::string errorOf(uint8_t code, std::string_view params) {
        return std::string(parseReply(request(code, params)).errorText());
    }
    // The status bytes are read from a DiagnosticInfo reply.
    StatusBytes status() { return parseReply(request(cmd::DiagnosticInfo, "418263;")).statusBytes(); }
};

TEST_F(Settings, HeaderAndAdvertisingLinesKeepTheirTextAndWidth) {
    EXPECT_EQ(ok(cmd::GetHeaderFooter, "418263;0;"), (Fields{"", "0"}));
    ok(cmd::SetHeaderFooter, "418263;0;      \xCC\xC0\xC3\xC0\xC7\xC8\xCD;1;");  // "МАГАЗИН", centred
    ok(cmd::SetHeaderFooter, "418263;13;Thank you;0;");
    ok(cmd::SetHeaderFooter, "418263;20;Last;1;");
    // The text keeps its leading spaces, and the second field reads back as it was written.
    EXPECT_EQ(ok(cmd::GetHeaderFooter, "418263;0;"), (Fields{"      \xCC\xC0\xC3\xC0\xC7\xC8\xCD", "1"}));
    EXPECT_EQ(ok(cmd::GetHeaderFooter, "418263;13;"), (Fields{"Thank you", "0"}));
    EXPECT_EQ(ok(cmd::GetHeaderFooter, "418263;20;"), (Fields{"Last", "1"}));
    // A line never set reads empty with 0.
    EXPECT_EQ(ok(cmd::GetHeaderFooter, "418263;12;"), (Fields{"", "0"}));
    // An empty text blanks the line.
    ok(cmd::SetHeaderFooter, "418263;13;;0;");
    EXPECT_EQ(ok(cmd::GetHeaderFooter, "418263;13;"), (Fields{"", "0"}));
}

TEST_F(Settings, RegistrarParametersAreReadBackAsWritten) {
    ok(cmd::SetRegistratorParams, "418263;9600;3;8001;40;0A;FF;07;");
    // All seven fields come back in order and in the same text form, such as "8001" and "0A".
    EXPECT_EQ(ok(cmd::GetRegistratorParams, "418263;"), (Fields{"9600", "3", "8001", "40", "0A", "FF", "07"}));
    // Speed 0 keeps the line speed; everything else is replaced.
    ok(cmd::SetRegistratorParams, "418263;0;1;0000;00;32;32;40;");
    EXPECT_EQ(ok(cmd::GetRegistratorParams, "418263;"), (Fields{"9600", "1", "0000", "00", "32", "32", "40"}));
    // A refused request changes nothing.
    EXPECT_EQ(errorOf(cmd::SetRegistratorParams, "418263;110;4;FFFF;FF;00;00;100;"), "0704");
    EXPECT_EQ(ok(cmd::GetRegistratorParams, "418263;")[0], "9600");
}

TEST_F(Settings, DateAndTimeSetTheRegistrarsClock) {
    // The fixture's host clock stands at 2024-03-05 14:07:09.
    registrar.state().clockNotSet = true;
    ok(cmd::SetDateTime, "418263;311224;2359;");
    EXPECT_EQ(ok(cmd::GetDateTime, "418263;"), (Fields{"311224", "2359"}));
    // Setting the date and time clears the ClockNotSet bit in status byte 0.
    EXPECT_FALSE(status()[0] & sim::status::ClockNotSet);
    // The clock runs on from the minute set: 60 s later it is the next year.
    clock.advance(60 * 1000);
    // Example: the clock was set to 23:59 on 311224, and 60 s later it reads 010125 0000. The time
    // is the set minute plus elapsed host time, and day, month and year roll over.
    EXPECT_EQ(ok(cmd::GetDateTime, "418263;"), (Fields{"010125", "0000"}));
    // Setting it back into the past works as well.
    ok(cmd::SetDateTime, "418263;010300;0000;");
    EXPECT_EQ(ok(cmd::GetDateTime, "418263;"), (Fields{"010300", "0000"}));
}

TEST_F(Settings, SerialFiscalAndTaxNumbers) {
    // The default serial number is VT371000123, and the fiscal number starts empty.
    EXPECT_EQ(ok(cmd::GetSerialNumber, "418263;"), (Fields{"VT371000123"}));
    EXPECT_EQ(ok(cmd::GetFiscalNumber, "418263;"), (Fields{""}));
    ok(cmd::SetSerialNumber, "418263;VT3710001;");
    ok(cmd::SetFiscalNumber, "418263;3000123456;");
    // The first field of the tax id is empty here; both fields read back as a pair.
    ok(cmd::SetTaxIdNumber, "418263;;1234567890123;");
    EXPECT_EQ(ok(cmd::GetSerialNumber, "418263;"), (Fields{"VT3710001"}));
    EXPECT_EQ(ok(cmd::GetFiscalNumber, "418263;"), (Fields{"3000123456"}));
    EXPECT_EQ(ok(cmd::GetTaxIdNumber, "418263;"), (Fields{"", "1234567890123"}));
    // The diagnostic information shows the same numbers.
    const Fields info = ok(cmd::DiagnosticInfo, "418263;");
    ASSERT_GE(info.size(), 5u);
    // Field 2 of the diagnostic answer carries the serial number after a fixed prefix and a space.
    EXPECT_EQ(info[2], "\xC7\xCD VT3710001");
    EXPECT_EQ(info[3], "3000123456");
    EXPECT_EQ(info[4], "1234567890123");
}

TEST_F(Settings, TaxGroupsStartAsTheFactoryLeftThemAndKeepWhatIsProgrammed) {
    // Group 0 starts at 20.00 and group 4 at 0.00.
    EXPECT_EQ(ok(cmd::GetTaxes, "418263;0;"), (Fields{"1", "20.00", "\xCF\xC4\xC2_\xC0", "-1"}));  // ПДВ_А
    EXPECT_EQ(ok(cmd::GetTaxes, "418263;4;"), (Fields{"0", "0.00", "\xCF\xC4\xC2_\xC4", "-1"}));  // ПДВ_Д
    ok(cmd::SetTaxes, "418263;2;2;7.5;VAT;0;");
    // A rate written as 7.5 reads back with two decimals, as 7.50.
    EXPECT_EQ(ok(cmd::GetTaxes, "418263;2;"), (Fields{"2", "7.50", "VAT", "0"}));
    // Programming group 2 leaves group 0 unchanged.
    EXPECT_EQ(ok(cmd::GetTaxes, "418263;0;")[1], "20.00");
}

TEST_F(Settings, TaxesAndTheDecimalPointWaitForTheShiftToClose) {
    ok(cmd::SetDecimalPoint, "418263;3;");
    EXPECT_EQ(ok(cmd::GetDecimalPoint, "418263;"), (Fields{"3"}));
    // Service cash opens the shift, and from then on both settings are refused with 0107 until the
    // Z report.
    ok(cmd::ServiceCashInOut, "418263;1;10.00;");  // opens the shift
    EXPECT_EQ(errorOf(cmd::SetDecimalPoint, "418263;2;"), "0107");
    EXPECT_EQ(errorOf(cmd::SetTaxes, "418263;1;1;7.00;VAT;-1;"), "0107");
    ok(cmd::PrintReport, "418263;0;");
    ok(cmd::SetDecimalPoint, "418263;2;");
    EXPECT_EQ(ok(cmd::GetDecimalPoint, "418263;"), (Fields{"2"}));
}

TEST_F(Settings, OperatorsAreSetReadAndCleared) {
    ok(cmd::SetOperatorParams, "418263;1;111111;Ivanova;");
    ok(cmd::SetOperatorParams, "418263;2;222222;Petrenko;");
    EXPECT_EQ(ok(cmd::GetOperatorParams, "418263;1;"), (Fields{"0", "Ivanova"}));
    ok(cmd::ClearOpetratorPsw, "418263;1;");
    // Clearing operator 1 blanks only operator 1's name. Operator 2 keeps its name until the -1
    // request blanks it as well.
    EXPECT_EQ(ok(cmd::GetOperatorParams, "418263;1;"), (Fields{"0", ""}));
    EXPECT_EQ(ok(cmd::GetOperatorParams, "418263;2;"), (Fields{"0", "Petrenko"}));
    ok(cmd::ClearOpetratorPsw, "418263;-1;");
    EXPECT_EQ(ok(cmd::GetOperatorParams, "418263;2;"), (Fields{"0", ""}));
}

TEST_F(Settings, PaymentTypesKeepTheirPermissionsAndNames) {
    // Type 0 starts with permission 83 and a name. Type 9 starts with 03 and no name.
    EXPECT_EQ(ok(cmd::GetPaymentParams, "418263;0;"), (Fields{"83", "\xC3\xCE\xD2\xB2\xC2\xCA\xC0"}));  // ГОТІВКА
    EXPECT_EQ(ok(cmd::GetPaymentParams, "418263;9;"), (Fields{"03", ""}));
    ok(cmd::SetPaymentParams, "418263;9;81;Voucher;");
    EXPECT_EQ(ok(cmd::GetPaymentParams, "418263;9;"), (Fields{"81", "Voucher"}));
}

TEST_F(Settings, ServiceParametersAreKeptByNumber) {
    // Parameter 16 starts at 1460.
    EXPECT_EQ(ok(cmd::GetServiceParam, "418263;16;"), (Fields{"1460"}));
    ok(cmd::SetServiceParam, "418263;16;500;");
    ok(cmd::SetServiceParam, "418263;4;1;");
    // A parameter number written as 06 reads back under 6. This request, with leading field
    // 806979, is accepted as well.
    ok(cmd::SetServiceParam, "806979;06;6;");
    ok(cmd::SetServiceParam, "418263;71;1;");
    EXPECT_EQ(ok(cmd::GetServiceParam, "418263;16;"), (Fields{"500"}));
    EXPECT_EQ(ok(cmd::GetServiceParam, "418263;4;"), (Fields{"1"}));
    EXPECT_EQ(ok(cmd::GetServiceParam, "418263;6;"), (Fields{"6"}));
    EXPECT_EQ(ok(cmd::GetServiceParam, "418263;71;"), (Fields{"1"}));
    // Parameter 0 was not written and still reads its starting value, 100.
    EXPECT_EQ(ok(cmd::GetServiceParam, "418263;0;"), (Fields{"100"}));
}

TEST_F(Settings, IdDevIsReadFromBothSourcesOnceSet) {
    // The IdDevSet bit in status byte 4 is clear until an id is set.
    EXPECT_FALSE(status()[4] & sim::status::IdDevSet);
    ok(cmd::SetIdDev, "418263;00305419896;");
    // The id was written with leading zeros and reads back without them from both sources, and in
    // diagnostic field 5.
    EXPECT_EQ(ok(cmd::GetIdDevFromFiscalMemory, "418263;"), (Fields{"305419896"}));
    EXPECT_EQ(ok(cmd::GetIdDevFromCard, "418263;"), (Fields{"305419896"}));
    EXPECT_TRUE(status()[4] & sim::status::IdDevSet);
    EXPECT_EQ(ok(cmd::DiagnosticInfo, "418263;")[5], "305419896");
}

TEST_F(Settings, NewModePasswordsReplaceTheOldOnes) {
    ok(cmd::SetModePsw, "418263;111111;222222;333333;");
    // Once the passwords are replaced, 418263 is refused with 0006 even for a read.
    EXPECT_EQ(errorOf(cmd::GetDateTime, "418263;"), "0006");
    EXPECT_EQ(errorOf(cmd::SetHeaderFooter, "222222;0;x;0;"), "0006");  // the reports password programs nothing
    EXPECT_EQ(errorOf(cmd::SetHeaderFooter, "111111;0;x;0;"), "0000");
    // 222222 can print a report but cannot program a header line. 111111 can program but cannot
    // change the passwords, which only 333333 can do. After 333333 sets all three back, 418263
    // works again.
    EXPECT_EQ(errorOf(cmd::PrintReport, "222222;1;"), "0000");
    EXPECT_EQ(errorOf(cmd::SetModePsw, "111111;418263;418263;418263;"), "0006");
    EXPECT_EQ(errorOf(cmd::SetModePsw, "333333;418263;418263;418263;"), "0000");
    EXPECT_EQ(errorOf(cmd::GetDateTime, "418263;"), "0000");
}

}  // namespace
}  // namespace kasmon::test
