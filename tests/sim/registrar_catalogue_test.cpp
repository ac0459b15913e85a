// Every command code the system sends reaches a handler of the simulated registrar: a well-formed
// request of each is answered "0000" on a fresh registrar, or with the error its state calls for.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

// Every sample sends P as its first field. EveryCommandChecksItsPassword relies on the parameters
// starting with "418263;".
constexpr const char* P = "418263";

// A simulated registrar with the exchange and the typed operations on top.
struct Bench : SimFixture {
    // The members exchange and set are built before this body runs, because they are declared in
    // that order. The body then attaches the exchange to the fixture's transport.
    Bench() { exchange.setTransport(&transport); }
    CommandExchange exchange{clock};
    // set sends its typed operations through exchange, so every sample goes over the same
    // transport to the fixture's registrar.
    DeviceCommandSet set{exchange};
    // raw sends the parameter string exactly as written. Samples use it where the fields are
    // spelled out by hand.
    const CommandReply* raw(uint8_t code, std::string_view params) { return exchange.SendCommand(code, params); }
};

// A Sample pairs a code with a lambda that sends it on a given Bench, and with the error a fresh
// registrar gives.
struct Sample {
    uint8_t code;
    // The lambda must send exactly the command in code; the catalogue test checks this against the
    // registrar's journal.
    std::function<const CommandReply*(Bench&)> send;
    const char* error;     // on a registrar fresh from the factory
    // When noData is true the reply must carry no data even on 0000. Otherwise the data is only
    // required to be empty on an error.
    bool noData = false;   // commands whose device side is not modelled answer with no data
};

// The logo line is 48 characters: eight F's followed by 40 zeros.
std::string logoLine() { return "FFFFFFFF" + std::string(40, '0'); }
// The flash block is 100 characters: ABCD followed by 96 zeros.
std::string flashBlock() { return "ABCD" + std::string(96, '0'); }

// The list is built once, on the first call, and shared by all three tests. Its lambdas capture
// nothing, so each can run against any Bench.
const std::vector<Sample>& samples() {
    using B = Bench;
    // Codes may appear in any order, but each only once. The radio commands expect 0002 because
    // this default registrar has no radios. Receipt operations expect 000B because a fresh Bench
    // has no receipt open.
    static const std::vector<Sample> list = {
        {cmd::SetDateTime, [](B& b) { return b.set.SetDateTime(P, "010324", "1200"); }, "0000"},
        {cmd::GetDateTime, [](B& b) { return b.set.GetDateTime(P); }, "0000"},
        {cmd::SetHeaderFooter, [](B& b) { return b.set.SetHeaderFooter(P, 0, "KASMON", 0); }, "0000"},
        {cmd::GetHeaderFooter, [](B& b) { return b.set.GetHeaderFooter(P, 0); }, "0000"},
        {cmd::AddArticle, [](B& b) { return b.set.AddArticle(P, 101, "Tea", Cents{1250}, 1, 1); }, "0000", true},
        {cmd::SetRegistratorParams,
         [](B& b) { return b.set.SetRegistratorParams(P, 0, 2, 0x8001, 0x40, 0x32, 0x32, 40); }, "0000"},
        {cmd::GetRegistratorParams, [](B& b) { return b.set.GetRegistratorParams(P); }, "0000"},
        {cmd::SetUserLogo, [](B& b) { return b.set.SetUserLogo(P, 0, logoLine()); }, "0000", true},
        {cmd::SetModePsw, [](B& b) { return b.set.SetModePsw(P, P, P, P); }, "0000"},
        {cmd::ClearOpetratorPsw, [](B& b) { return b.set.ClearOpetratorPsw(P, -1); }, "0000"},
        {cmd::SetPaymentParams, [](B& b) { return b.set.SetPaymentParams(P, 2, 0x81, "CARD"); }, "0000"},
        {cmd::GetPaymentParams, [](B& b) { return b.set.GetPaymentParams(P, 0); }, "0000"},
        {cmd::SetOperatorParams, [](B& b) { return b.set.SetOperatorParams(P, 1, "111111", "Ivanova"); }, "0000"},
        {cmd::GetOperatorParams, [](B& b) { return b.set.GetOperatorParams(P, 1); }, "0000"},
        // A fresh registrar has no logo lines to close, and no fiscal number to fiscalise with.
        {cmd::FinishLogo, [](B& b) { return b.raw(cmd::FinishLogo, "418263;384;100;"); }, "0204", true},
        {cmd::SetReminderTextLine, [](B& b) { return b.set.SetReminderTextLine(P, 0, "Service due"); }, "0000", true},
        {cmd::SetReminder, [](B& b) { return b.set.SetReminder(P, "123456", "010324", 7, 0x1F); }, "0000", true},
        {cmd::GetReminder, [](B& b) { return b.set.GetReminder(P); }, "0000"},
        {cmd::ZeroGoodsDatabase, [](B& b) { return b.raw(cmd::ZeroGoodsDatabase, "418263;"); }, "0000", true},
        {cmd::Fiscalize, [](B& b) { return b.set.Fiscalize(P, "VT371000123", "123456"); }, "0507", true},
        {cmd::SetSerialNumber, [](B& b) { return b.set.SetSerialNumber(P, "VT371000999"); }, "0000"},
        {cmd::GetSerialNumber, [](B& b) { return b.set.GetSerialNumber(P); }, "0000"},
        {cmd::SetFiscalNumber, [](B& b) { return b.set.SetFiscalNumber(P, "3000123456"); }, "0000"},
        {cmd::GetFiscalNumber, [](B& b) { return b.set.GetFiscalNumber(P); }, "0000"},
        {cmd::SetTaxIdNumber, [](B& b) { return b.set.SetTaxIdNumber(P, "123456789012", "123456789012"); }, "0000"},
        {cmd::GetTaxIdNumber, [](B& b) { return b.set.GetTaxIdNumber(P); }, "0000"},
        {cmd::SetTaxes, [](B& b) { return b.set.SetTaxes(P, 2, 1, "7.00", "VAT", -1); }, "0000"},
        {cmd::GetTaxes, [](B& b) { return b.set.GetTaxes(P, 0); }, "0000"},
        {cmd::SetDecimalPoint, [](B& b) { return b.set.SetDecimalPoint(P, 2); }, "0000"},
        {cmd::GetDecimalPoint, [](B& b) { return b.set.GetDecimalPoint(P); }, "0000"},
        {cmd::SetIdDev, [](B& b) { return b.raw(cmd::SetIdDev, "418263;305419896;"); }, "0000"},
        // No ID_DEV has been set: the SIM error says so.
        {cmd::GetIdDevFromFiscalMemory, [](B& b) { return b.raw(cmd::GetIdDevFromFiscalMemory, "418263;"); }, "04D0"},
        {cmd::GetIdDevFromCard, [](B& b) { return b.raw(cmd::GetIdDevFromCard, "418263;"); }, "04D0"},
        {cmd::SetPaymentRecipients,
         [](B& b) { return b.raw(cmd::SetPaymentRecipients, "418263;12;0;26001234567890;PrivatBank;305299;12345678;"); },
         "0000", true},
        {cmd::OpenNonFiscalReceipt, [](B& b) { return b.set.OpenNonFiscalReceipt(P); }, "0000"},
        // Receipt operations with no receipt open are out of order.
        {cmd::PrintText, [](B& b) { return b.set.PrintText(P, "Hello"); }, "000B"},
        {cmd::OpenFiscalReceipt, [](B& b) { return b.set.OpenFiscalReceipt(P, 1, 1, 0); }, "0000"},
        {cmd::SellItem, [](B& b) { return b.set.SellItem(P, 101, Thousandths{2000}, Cents{1250}); }, "000B"},
        {cmd::CloseReceipt, [](B& b) { return b.set.CloseNonFiscalReceipt(P); }, "000B"},
        {cmd::Payment, [](B& b) { return b.set.Payment(P, 0, Cents{2500}); }, "000B"},
        {cmd::ItemPercentDiscount, [](B& b) { return b.set.ItemPercentDiscount(P, Cents{-500}); }, "000B"},
        {cmd::ItemAbsoluteDiscount, [](B& b) { return b.set.ItemAbsoluteDiscount(P, Cents{-500}); }, "000B"},
        {cmd::SellItemWithExtraCode, [](B& b) { return b.set.SellItemWithExtraCode(P, 101, Thousandths{1000}, Cents{1250}, 7); }, "000B"},
        {cmd::Annulment, [](B& b) { return b.set.Annulment(P, 0); }, "060B"},  // nothing to void
        {cmd::PrintTotal, [](B& b) { return b.set.PrintTotal(P, true); }, "000B"},
        {cmd::ServiceCashInOut, [](B& b) { return b.set.ServiceCashInOut(P, 1, Cents{10000}); }, "0000"},
        {cmd::PrintBarcode, [](B& b) { return b.raw(cmd::PrintBarcode, "418263;1;2;50;1;012345678901;"); }, "0000", true},
        {cmd::SubtotalPercentDiscount, [](B& b) { return b.set.SubtotalPercentDiscount(P, Cents{-500}); }, "000B"},
        {cmd::SubtotalAbsoluteDiscount, [](B& b) { return b.set.SubtotalAbsoluteDiscount(P, Cents{-500}); }, "000B"},
        {cmd::TaxGroupPercentDiscount, [](B& b) { return b.set.TaxGroupPercentDiscount(P, Cents{-500}, 0); }, "000B"},
        {cmd::TaxGroupAbsoluteDiscount, [](B& b) { return b.set.TaxGroupAbsoluteDiscount(P, Cents{-500}, 0); }, "000B"},
        {cmd::ReceiptCashInOut, [](B& b) { return b.set.ReceiptCashInOut(P, 0, Cents{1000}); }, "000B"},
        {cmd::BankCardPayment, [](B& b) { return b.set.BankCardPayment(P, 1, Cents{2500}, "TX0001"); }, "000B"},
        {cmd::DiagnosticInfo, [](B& b) { return b.set.DiagnosticInfo(P); }, "0000"},
        {cmd::CustomerDisplay, [](B& b) { return b.set.CustomerDisplay(P, 1, 0, "Comment for printing"); }, "0000", true},
        {cmd::OpenCashDrawer, [](B& b) { return b.raw(cmd::OpenCashDrawer, "418263;"); }, "0000", true},
        {cmd::InformationPrintout, [](B& b) { return b.set.InformationPrintout(P, 1); }, "0000", true},
        {cmd::CashDrawerTest, [](B& b) { return b.raw(cmd::CashDrawerTest, "418263;50;50;"); }, "0000", true},
        {cmd::SetServiceParam, [](B& b) { return b.set.SetServiceParam(P, 4, 1); }, "0000"},
        {cmd::GetServiceParam, [](B& b) { return b.set.GetServiceParam(P, 2); }, "0000"},
        {cmd::AddEvent, [](B& b) { return b.raw(cmd::AddEvent, "418263;050321;0930;0100;3;"); }, "0000", true},
        {cmd::GetEvent, [](B& b) { return b.raw(cmd::GetEvent, "418263;0;"); }, "0104", true},  // no events yet
        {cmd::GetEventCount, [](B& b) { return b.raw(cmd::GetEventCount, "418263;"); }, "0000"},
        {cmd::DeleteEvent, [](B& b) { return b.raw(cmd::DeleteEvent, "418263;0;"); }, "0104", true},  // no events yet
        {cmd::SetServerAddress, [](B& b) { return b.raw(cmd::SetServerAddress, "418263;10;C0A8010A;0700;;"); }, "0000", true},
        {cmd::GetServerAddress, [](B& b) { return b.raw(cmd::GetServerAddress, "418263;1;"); }, "0000"},
        {cmd::TestServerAccess, [](B& b) { return b.raw(cmd::TestServerAccess, "418263;"); }, "0000"},
        {cmd::WirelessSpeedTest, [](B& b) { return b.raw(cmd::WirelessSpeedTest, "418263;10;102400;"); }, "0000"},
        {cmd::ResourcesAndStatus, [](B& b) { return b.set.ResourcesAndStatus(P); }, "0000"},
        {cmd::PrintReport, [](B& b) { return b.set.PrintReport(P, 1); }, "0000", true},
        {cmd::PeriodicReportByDates, [](B& b) { return b.set.PeriodicReportByDates(P, "051008", "071008", 0); }, "0000", true},
        {cmd::PeriodicReportByNumbers, [](B& b) { return b.set.PeriodicReportByNumbers(P, 1, 5, 1); }, "0000", true},
        {cmd::GoodsReport, [](B& b) { return b.set.GoodsReport(P, 0, 999999999); }, "0000", true},
        // A fresh registrar holds no documents to copy: "Копия чека недоступна!".
        {cmd::ReceiptCopies, [](B& b) { return b.set.ReceiptCopies(P, 1, 1); }, "070B", true},
        {cmd::AdditionalDailyReport, [](B& b) { return b.set.AdditionalDailyReport(P, 2); }, "0000", true},
        {cmd::SwitchWirelessModule, [](B& b) { return b.raw(cmd::SwitchWirelessModule, "418263;4;10;"); }, "0002", true},
        {cmd::SetGsmSetting, [](B& b) { return b.raw(cmd::SetGsmSetting, "418263;5;1234;"); }, "0002", true},
        {cmd::GetModemConnectionInfo, [](B& b) { return b.raw(cmd::GetModemConnectionInfo, "418263;1;"); }, "0002", true},
        {cmd::GetMobileOperatorInfo, [](B& b) { return b.raw(cmd::GetMobileOperatorInfo, "418263;2;"); }, "0002", true},
        {cmd::SetWifiSettings, [](B& b) { return b.raw(cmd::SetWifiSettings, "418263;HomeNet;3;4;secret123;"); }, "0002", true},
        {cmd::GetWifiSettings, [](B& b) { return b.raw(cmd::GetWifiSettings, "418263;"); }, "0002", true},
        {cmd::GetWifiConnectionState, [](B& b) { return b.raw(cmd::GetWifiConnectionState, "418263;"); }, "0002", true},
        {cmd::ServerParams, [](B& b) { return b.raw(cmd::ServerParams, "418263;0;0;;0;"); }, "0000"},
        {cmd::SetServerConnection, [](B& b) { return b.raw(cmd::SetServerConnection, "418263;0A000001;901F;"); }, "0000", true},
        {cmd::GetNetworkSettings, [](B& b) { return b.raw(cmd::GetNetworkSettings, "418263;"); }, "0000"},
        {cmd::GetEventServerAddress, [](B& b) { return b.raw(cmd::GetEventServerAddress, "418263;"); }, "0000"},
        {cmd::SetEventServerAddress, [](B& b) { return b.raw(cmd::SetEventServerAddress, "418263;0A000001;901F;"); }, "0000", true},
        {cmd::GetEventServiceLog, [](B& b) { return b.raw(cmd::GetEventServiceLog, "418263;1;"); }, "0000"},
        {cmd::PrintQrCode, [](B& b) { return b.raw(cmd::PrintQrCode, "418263;;;"); }, "0000", true},
        {cmd::SetDataSource, [](B& b) { return b.set.SetDataSource(P, 5); }, "0000", false},
        // Without a data source selected first there is nothing to read.
        {cmd::ReadDataFromBuf, [](B& b) { return b.set.ReadDataFromBuf(P); }, "0102", true},
        {cmd::ModemState, [](B& b) { return b.raw(cmd::ModemState, "418263;1;"); }, "0000"},
        {cmd::PrintDocumentsByNumber, [](B& b) { return b.set.PrintDocumentsByNumber(P, 1, 3); }, "070B", true},
        {cmd::FindDocumentsByDate,
         [](B& b) { return b.set.FindDocumentsByDate(P, "010324", "1200", "030324", "1200", 0); }, "070B", true},
        {cmd::ZReportCopies, [](B& b) { return b.raw(cmd::ZReportCopies, "418263;1;2;2;"); }, "070B", true},
        {cmd::ClearFlash, [](B& b) { return b.raw(cmd::ClearFlash, "418263;"); }, "0000", true},
        {cmd::ReadFlashBlock, [](B& b) { return b.raw(cmd::ReadFlashBlock, "418263;1024;"); }, "0000", false},
        {cmd::WriteFlashBlock, [](B& b) { return b.raw(cmd::WriteFlashBlock, "418263;1024;2;" + flashBlock() + ";"); }, "0000", true},
        {cmd::RestartRegistrar, [](B& b) { return b.set.RestartRegistrar(P); }, "0000", true},
        {cmd::GetAcquirerNetwork, [](B& b) { return b.raw(cmd::GetAcquirerNetwork, "418263;"); }, "0000"},
        {cmd::SetAcquirerNetwork,
         [](B& b) { return b.raw(cmd::SetAcquirerNetwork, "418263;1;C0A8010A;FFFFFF00;C0A80101;0A000001;901F;3C00;2C01;"); },
         "0000", true},
        {cmd::LastAcquirerConnection, [](B& b) { return b.raw(cmd::LastAcquirerConnection, "418263;"); }, "0000"},
    };
    // A reference to the static list is returned, so callers never copy it.
    return list;
}

TEST(RegistrarCatalogue, EveryCodeOfTheSystemHasASample) {
    std::set<uint8_t> sampled;
    // insert returns false in second for a code already present, which flags a duplicate sample.
    for (const Sample& s : samples()) EXPECT_TRUE(sampled.insert(s.code).second) << "twice: " << int(s.code);
    std::set<uint8_t> all(cmd::kAll.begin(), cmd::kAll.end());
    // Equality with cmd::kAll catches codes with no sample as well as samples for codes outside
    // the system's list.
    EXPECT_EQ(sampled, all);
}

TEST(RegistrarCatalogue, WellFormedRequestsAreAnsweredAsAFreshRegistrarWould) {
    for (const Sample& s : samples()) {
        // A new Bench is made for each sample, so no state carries over from one sample to the
        // next. The expected errors of a fresh registrar depend on this.
        Bench b;
        const CommandReply* r = s.send(b);
        ASSERT_NE(r, nullptr) << int(s.code);
        // The typed operation must report kSent; a sample that is refused before sending fails
        // here.
        ASSERT_EQ(b.set.result(), DeviceCommandSet::kSent) << int(s.code);
        ASSERT_FALSE(b.registrar.journal().empty()) << int(s.code);
        // The journal's last entry is the command the registrar actually received, so a lambda
        // that sends the wrong code is caught.
        EXPECT_EQ(b.registrar.journal().back().command, s.code) << "the sample sends another command";
        EXPECT_EQ(r->statusWord, 0u) << int(s.code);
        // On a mismatch, the parameters the registrar received are printed with the code.
        EXPECT_EQ(r->errorCode, s.error) << int(s.code) << " " << b.registrar.journal().back().params;
        // Data is required to be empty for samples marked noData and for every error reply.
        if (s.noData || r->errorCode != "0000") {
            EXPECT_EQ(r->dataText, "") << int(s.code);
        }
    }
}

TEST(RegistrarCatalogue, EveryCommandChecksItsPassword) {
    // The first field of each sample is the password; any other text is refused before the
    // fields are looked at.
    for (const Sample& s : samples()) {
        Bench b;
        s.send(b);
        // The parameters are taken from the journal, so typed operations are checked with the text
        // they really produced.
        std::string params = b.registrar.journal().back().params;
        // rfind with position 0 tests for a prefix: it returns 0 only if the parameters start with
        // the factory password.
        ASSERT_EQ(params.rfind("418263;", 0), 0u) << int(s.code);
        // Only the six password digits are replaced and the fields stay as they were. Any error
        // other than 0006 would mean a field was looked at first.
        params.replace(0, 6, "999999");
        EXPECT_EQ(b.raw(s.code, params)->errorCode, "0006") << int(s.code);
    }
}

}  // namespace
}  // namespace kasmon::test
