// The simulated registrar checks the fields of every request: a field that is missing or not of
// its kind is answered with the class-03 code of its position, a value out of range with the
// class-04 code.
#include <gtest/gtest.h>

#include <string>

#include "link/command_codes.h"
#include "sim/command_table.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

struct Case {
    uint8_t code;
    std::string params;
    const char* error;
};

class FieldChecks : public SimTest {
protected:
    std::string errorOf(uint8_t code, std::string_view params) {
        ReplyParser p = parseReply(request(code, params));
        EXPECT_TRUE(p.complete());
        if (p.errorText() != "0000") {
            EXPECT_EQ(p.dataText(), "");
        }
        return std::string(p.errorText());
    }
};

std::string hexDigits(size_t n) { return std::string(n, 'A'); }

TEST_F(FieldChecks, MalformedFieldsAreAnsweredWithTheCodeOfTheirPosition) {
    const Case cases[] = {
        // Missing fields: the first one missing is named.
        {cmd::SetDateTime, "418263;010324;", "0203"},
        {cmd::SetDateTime, "418263;", "0103"},
        {cmd::GetHeaderFooter, "418263;", "0103"},
        {cmd::Payment, "418263;0;", "0203"},
        // Dates and times.
        {cmd::SetDateTime, "418263;01-03-24;1200;", "0103"},
        {cmd::SetDateTime, "418263;10324;1200;", "0103"},
        {cmd::SetDateTime, "418263;300224;1200;", "0104"},  // 30 February
        {cmd::SetDateTime, "418263;290223;1200;", "0104"},  // 2023 has no 29 February
        {cmd::SetDateTime, "418263;011324;1200;", "0104"},
        {cmd::SetDateTime, "418263;290224;2400;", "0204"},
        {cmd::SetDateTime, "418263;290224;1260;", "0204"},
        {cmd::SetDateTime, "418263;290224;12:00;", "0203"},
        {cmd::FindDocumentsByDate, "418263;030324;1200;010324;1200;0;", "0304"},  // ends before it starts
        {cmd::AddEvent, "418263;050321;0930;10000;3;", "0303"},
        {cmd::AddEvent, "418263;050321;0930;0100;7;", "0404"},
        // Integers.
        {cmd::SetHeaderFooter, "418263;21;Text;0;", "0104"},
        {cmd::SetHeaderFooter, "418263;one;Text;0;", "0103"},
        {cmd::SetHeaderFooter, "418263;3;Text;2;", "0304"},
        {cmd::SetHeaderFooter, "418263;;Text;0;", "0103"},
        {cmd::SetHeaderFooter, "418263;+3;Text;0;", "0103"},
        {cmd::SellItem, "418263;abc;2.000;12.50;", "0103"},
        {cmd::SellItem, "418263;99999999999999999999;1.000;1.00;", "0104"},  // beyond 64 bits
        {cmd::SetRegistratorParams, "418263;9601;2;8001;40;32;32;40;", "0104"},  // not a line speed
        {cmd::SetRegistratorParams, "418263;0;5;8001;40;32;32;40;", "0204"},
        {cmd::SetRegistratorParams, "418263;0;2;8001;40;32;32;100;", "0704"},
        {cmd::PrintReport, "418263;3;", "0104"},
        {cmd::PeriodicReportByNumbers, "418263;5;1;0;", "0204"},  // last before first
        {cmd::ZReportCopies, "418263;1;2;-1;", "0304"},          // no kind chosen
        {cmd::SwitchWirelessModule, "418263;3;10;", "0104"},
        {cmd::ModemState, "418263;2;", "0104"},
        {cmd::SetDataSource, "418263;4;;;", "0104"},
        {cmd::SetDataSource, "418263;0;;;", "0303"},  // source 0 needs its number
        {cmd::SetServiceParam, "418263;0;5;", "0104"},    // the battery charge is only read
        {cmd::SetServiceParam, "418263;40;1;", "0104"},   // no such parameter
        {cmd::SetServiceParam, "418263;16;499;", "0204"}, // TCP fragment below 500
        {cmd::GetServiceParam, "418263;33;", "0104"},
        {cmd::SetIdDev, "418263;4294967296;", "0104"},
        {cmd::SetIdDev, "418263;0x12;", "0103"},
        // Tables sized by the registrar: 5 tax groups, 10 payment types, 16 operators, 200 logo lines.
        {cmd::SetTaxes, "418263;5;1;20.00;VAT;-1;", "0104"},
        {cmd::SetTaxes, "418263;0;10;20.00;VAT;-1;", "0204"},  // ten tax types on this model
        {cmd::SetTaxes, "418263;0;1;20.00;VAT;0;", "0504"},    // a group never links to itself
        {cmd::SetTaxes, "418263;0;1;20.00;VAT;5;", "0504"},
        {cmd::Payment, "418263;10;1.00;", "0104"},
        {cmd::GetOperatorParams, "418263;16;", "0104"},
        {cmd::ClearOpetratorPsw, "418263;-2;", "0104"},
        {cmd::SetUserLogo, "418263;200;" + hexDigits(48) + ";", "0104"},
        {cmd::FinishLogo, "418263;385;10;", "0104"},
        {cmd::FinishLogo, "418263;384;101;", "0204"},  // 4800 bytes hold 100 lines of 384 pixels
        // Amounts and quantities.
        {cmd::SellItem, "418263;101;0.000;12.50;", "0204"},
        {cmd::SellItem, "418263;101;2.0000;12.50;", "0203"},
        {cmd::SellItem, "418263;101;2.000;-0.01;", "0304"},
        {cmd::SellItem, "418263;101;2.000;12,50;", "0303"},
        {cmd::SellItem, "418263;101;2.000;12.;", "0303"},
        {cmd::SellItem, "418263;101;2.000;.50;", "0303"},
        {cmd::SellItem, "418263;101;2.000;100000000.00;", "0304"},
        {cmd::SellItem, "418263;101;-0;1.00;", "0204"},
        {cmd::ServiceCashInOut, "418263;1;+5.00;", "0203"},
        {cmd::ItemPercentDiscount, "418263;-100.01;", "0104"},
        {cmd::SetTaxes, "418263;0;1;100.00;VAT;-1;", "0304"},
        // Hexadecimal fields.
        {cmd::SetRegistratorParams, "418263;0;2;801;40;32;32;40;", "0303"},
        {cmd::SetRegistratorParams, "418263;0;2;80G1;40;32;32;40;", "0303"},
        {cmd::SetPaymentParams, "418263;1;181;Card;", "0203"},
        {cmd::SetUserLogo, "418263;0;" + hexDigits(47) + ";", "0203"},
        {cmd::SetUserLogo, "418263;0;" + hexDigits(47) + "X;", "0203"},
        {cmd::WriteFlashBlock, "418263;0;51;" + hexDigits(100) + ";", "0204"},
        {cmd::SetAcquirerNetwork, "418263;1;C0A8010A;FFFFFF00;C0A80101;0A000001;901F;A105;2C01;", "0704"},  // 1441 min
        {cmd::SetAcquirerNetwork, "418263;1;C0A8010A;FFFFFF00;C0A80101;0A000001;901F;3C00;110E;", "0804"},  // 3601 s
        // Texts and digit strings.
        {cmd::SetHeaderFooter, "418263;3;" + std::string(49, 'x') + ";0;", "0204"},
        {cmd::CustomerDisplay, "418263;1;0;" + std::string(21, 'x') + ";", "0304"},
        {cmd::SetSerialNumber, "418263;VT3710001234;", "0104"},
        {cmd::SetSerialNumber, "418263;;", "0104"},
        {cmd::SetFiscalNumber, "418263;300012345;", "0104"},
        {cmd::SetFiscalNumber, "418263;30001234X6;", "0103"},
        {cmd::SetTaxIdNumber, "418263;;12345678901;", "0204"},
        {cmd::SetModePsw, "418263;12345a;111111;111111;", "0103"},
        {cmd::SetModePsw, "418263;111111;1234567;111111;", "0204"},
        {cmd::Fiscalize, "418263;VT371000123;12345;", "0204"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.code, c.params), c.error) << int(c.code) << " " << c.params;
}

TEST_F(FieldChecks, NumbersAreReadTheWayTheWindowsWriteThem) {
    // Leading zeros, amounts with fewer decimals, a leap day, optional trailing fields, and texts
    // exactly as long as allowed all pass.
    const Case cases[] = {
        {cmd::SetServiceParam, "806979;06;6;", "0000"},
        {cmd::Payment, "418263;00;1;", "000B"},  // fields good; no receipt open
        {cmd::BankCardPayment, "418263;1;12.5;" + std::string(20, '7') + ";", "000B"},
        {cmd::SetDateTime, "418263;290224;2359;", "0000"},
        {cmd::ModemState, "418263;", "0000"},
        {cmd::ModemState, "418263;0;", "0000"},
        {cmd::SetFiscalNumber, "418263;;", "0000"},
        {cmd::SetHeaderFooter, "418263;20;" + std::string(48, 'x') + ";1;", "0000"},
        {cmd::SetUserLogo, "418263;199;" + std::string(24, 'f') + std::string(24, '0') + ";", "0000"},
        {cmd::SetTaxes, "418263;4;2;7;VAT;-1;", "0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.code, c.params), c.error) << int(c.code) << " " << c.params;
}

TEST_F(FieldChecks, FieldsBeyondTheLayoutAreIgnored) {
    EXPECT_EQ(errorOf(cmd::GetTaxes, "418263;0;junk;more;"), "0000");
}

TEST_F(FieldChecks, TheServiceParameterTakesTheServicePasswordButNoOther) {
    EXPECT_EQ(errorOf(cmd::SetServiceParam, "806979;20;0;"), "0000");
    EXPECT_EQ(errorOf(cmd::SetServiceParam, "806978;20;0;"), "0006");
    EXPECT_EQ(errorOf(cmd::SetServiceParam, ""), "0006");
    // Reading takes only the mode passwords.
    EXPECT_EQ(errorOf(cmd::GetServiceParam, "806979;20;"), "0006");
}

TEST_F(FieldChecks, BoundsFollowTheRegistrarsTables) {
    registrar.state().taxGroupCount = 8;
    registrar.state().paymentTypeCount = 4;
    EXPECT_EQ(errorOf(cmd::SetTaxes, "418263;7;1;20.00;VAT;-1;"), "0000");
    EXPECT_EQ(errorOf(cmd::SetTaxes, "418263;8;1;20.00;VAT;-1;"), "0104");
    EXPECT_EQ(errorOf(cmd::GetPaymentParams, "418263;3;"), "0000");
    EXPECT_EQ(errorOf(cmd::GetPaymentParams, "418263;4;"), "0104");
    registrar.state().modelName = "Voltra eRG-3591";
    EXPECT_EQ(errorOf(cmd::SetTaxes, "418263;0;12;20.00;VAT;-1;"), "0000");
    EXPECT_EQ(errorOf(cmd::SetTaxes, "418263;0;13;20.00;VAT;-1;"), "0204");
}

}  // namespace
}  // namespace kasmon::test
