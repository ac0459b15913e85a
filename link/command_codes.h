// Every command code the system sends to the registrar, in one place: the codes of the typed
// operations (DeviceCommandSet) and the codes whose parameter texts the windows compose themselves.
// The command console and the script runner also send any code the user gives them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kasmon::cmd {

// --- Clock, receipt header, registrar parameters, logo, passwords, payments, operators
constexpr uint8_t SetDateTime = 0x20;           // 32
constexpr uint8_t GetDateTime = 0x21;           // 33
constexpr uint8_t SetHeaderFooter = 0x22;       // 34: header and advertising lines
constexpr uint8_t GetHeaderFooter = 0x23;       // 35
constexpr uint8_t AddArticle = 0x24;            // 36: one goods item (the registrar calls it AddArticul)
constexpr uint8_t SetRegistratorParams = 0x27;  // 39
constexpr uint8_t GetRegistratorParams = 0x28;  // 40
constexpr uint8_t SetUserLogo = 0x29;           // 41: one line of the logo's pixels
constexpr uint8_t SetModePsw = 0x2B;            // 43
constexpr uint8_t ClearOpetratorPsw = 0x2C;     // 44
constexpr uint8_t SetPaymentParams = 0x2D;      // 45
constexpr uint8_t GetPaymentParams = 0x2E;      // 46
constexpr uint8_t SetOperatorParams = 0x2F;     // 47
constexpr uint8_t GetOperatorParams = 0x30;     // 48
constexpr uint8_t FinishLogo = 0x31;            // 49: width and height of the loaded logo
// --- Maintenance reminder
constexpr uint8_t SetReminderTextLine = 0x34;   // 52: one line of the reminder message
constexpr uint8_t SetReminder = 0x35;           // 53: date, days of warning, event mask
constexpr uint8_t GetReminder = 0x36;           // 54
constexpr uint8_t ZeroGoodsDatabase = 0x3B;     // 59: after the QKS212 daily reports
// --- Fiscalisation, numbers, taxes, decimal point, ID_DEV
constexpr uint8_t Fiscalize = 0x40;             // 64
constexpr uint8_t SetSerialNumber = 0x41;       // 65
constexpr uint8_t GetSerialNumber = 0x42;       // 66
constexpr uint8_t SetFiscalNumber = 0x43;       // 67
constexpr uint8_t GetFiscalNumber = 0x44;       // 68
constexpr uint8_t SetTaxIdNumber = 0x45;        // 69
constexpr uint8_t GetTaxIdNumber = 0x46;        // 70
constexpr uint8_t SetTaxes = 0x47;              // 71
constexpr uint8_t GetTaxes = 0x48;              // 72
constexpr uint8_t SetDecimalPoint = 0x49;       // 73
constexpr uint8_t GetDecimalPoint = 0x4A;       // 74
constexpr uint8_t SetIdDev = 0x4B;              // 75
constexpr uint8_t GetIdDevFromFiscalMemory = 0x4C;  // 76
constexpr uint8_t GetIdDevFromCard = 0x4D;      // 77
constexpr uint8_t SetPaymentRecipients = 0x5A;  // 90
// --- Receipts
constexpr uint8_t OpenNonFiscalReceipt = 0x60;  // 96
constexpr uint8_t PrintText = 0x61;             // 97
constexpr uint8_t OpenFiscalReceipt = 0x63;     // 99
constexpr uint8_t SellItem = 0x64;              // 100
constexpr uint8_t CloseReceipt = 0x65;          // 101: closes a fiscal or a non-fiscal receipt
constexpr uint8_t Payment = 0x67;               // 103
constexpr uint8_t ItemPercentDiscount = 0x68;   // 104: negative percent is a discount, positive a markup
constexpr uint8_t ItemAbsoluteDiscount = 0x69;  // 105
constexpr uint8_t SellItemWithExtraCode = 0x6A; // 106
constexpr uint8_t Annulment = 0x6B;             // 107
constexpr uint8_t PrintTotal = 0x6D;            // 109
constexpr uint8_t ServiceCashInOut = 0x6E;      // 110: outside a receipt
constexpr uint8_t PrintBarcode = 0x71;          // 113
constexpr uint8_t SubtotalPercentDiscount = 0x73;   // 115
constexpr uint8_t SubtotalAbsoluteDiscount = 0x74;  // 116
constexpr uint8_t TaxGroupPercentDiscount = 0x75;   // 117
constexpr uint8_t TaxGroupAbsoluteDiscount = 0x76;  // 118
constexpr uint8_t ReceiptCashInOut = 0x77;      // 119: service cash in or out inside an open receipt
constexpr uint8_t BankCardPayment = 0x78;       // 120: the bank terminal's answer
// --- Diagnostics, display, cash drawer, service parameters, events
constexpr uint8_t DiagnosticInfo = 0x80;        // 128: model, firmware version and state
constexpr uint8_t CustomerDisplay = 0x81;       // 129
constexpr uint8_t OpenCashDrawer = 0x83;        // 131
constexpr uint8_t InformationPrintout = 0x84;   // 132
constexpr uint8_t CashDrawerTest = 0x87;        // 135: with the impulse values
constexpr uint8_t SetServiceParam = 0x88;       // 136
constexpr uint8_t GetServiceParam = 0x89;       // 137
constexpr uint8_t AddEvent = 0x8A;              // 138: a scheduled event
constexpr uint8_t GetEvent = 0x8B;              // 139
constexpr uint8_t GetEventCount = 0x8C;         // 140
constexpr uint8_t DeleteEvent = 0x8D;           // 141
// --- Servers and modems
constexpr uint8_t SetServerAddress = 0x95;      // 149
constexpr uint8_t GetServerAddress = 0x96;      // 150
constexpr uint8_t TestServerAccess = 0x97;      // 151
constexpr uint8_t WirelessSpeedTest = 0x99;     // 153: the data exchange of the speed test
// --- Reports
constexpr uint8_t ResourcesAndStatus = 0xA0;    // 160: free resources and status
constexpr uint8_t PrintReport = 0xA1;           // 161: X, Z and control-tape reports
constexpr uint8_t PeriodicReportByDates = 0xA2;     // 162
constexpr uint8_t PeriodicReportByNumbers = 0xA3;   // 163
constexpr uint8_t GoodsReport = 0xA4;           // 164
constexpr uint8_t ReceiptCopies = 0xA5;         // 165: by running receipt numbers
constexpr uint8_t AdditionalDailyReport = 0xA6; // 166
// --- Wireless modules, WiFi, GSM
constexpr uint8_t SwitchWirelessModule = 0xB3;  // 179
constexpr uint8_t SetGsmSetting = 0xB4;         // 180
constexpr uint8_t GetModemConnectionInfo = 0xB5;    // 181
constexpr uint8_t GetMobileOperatorInfo = 0xB6;     // 182
constexpr uint8_t SetWifiSettings = 0xBA;       // 186
constexpr uint8_t GetWifiSettings = 0xBB;       // 187
constexpr uint8_t GetWifiConnectionState = 0xBC;    // 188
constexpr uint8_t ServerParams = 0xBF;          // 191: read or write, by server kind
constexpr uint8_t SetServerConnection = 0xD0;   // 208: address and port
constexpr uint8_t GetNetworkSettings = 0xD1;    // 209
constexpr uint8_t GetEventServerAddress = 0xDA; // 218
constexpr uint8_t SetEventServerAddress = 0xDB; // 219
constexpr uint8_t GetEventServiceLog = 0xDF;    // 223
constexpr uint8_t PrintQrCode = 0xE4;           // 228
// --- Bulk readout, documents, flash memory, restart, acquirer
constexpr uint8_t SetDataSource = 0xE7;         // 231: opens a bulk readout
constexpr uint8_t ReadDataFromBuf = 0xE8;       // 232: next block of a bulk readout
constexpr uint8_t ModemState = 0xEA;            // 234
constexpr uint8_t PrintDocumentsByNumber = 0xEB;    // 235
constexpr uint8_t FindDocumentsByDate = 0xEE;   // 238
constexpr uint8_t ZReportCopies = 0xEF;         // 239: copies of Z reports and service cash in/out
constexpr uint8_t ClearFlash = 0xF0;            // 240
constexpr uint8_t ReadFlashBlock = 0xF1;        // 241
constexpr uint8_t WriteFlashBlock = 0xF2;       // 242
constexpr uint8_t RestartRegistrar = 0xF3;      // 243
constexpr uint8_t GetAcquirerNetwork = 0xFA;    // 250
constexpr uint8_t SetAcquirerNetwork = 0xFB;    // 251
constexpr uint8_t LastAcquirerConnection = 0xFC;    // 252

// Every code above, in ascending order (the simulator and the tests walk it).
inline constexpr std::array kAll = {
    SetDateTime, GetDateTime, SetHeaderFooter, GetHeaderFooter, AddArticle, SetRegistratorParams,
    GetRegistratorParams, SetUserLogo, SetModePsw, ClearOpetratorPsw, SetPaymentParams, GetPaymentParams,
    SetOperatorParams, GetOperatorParams, FinishLogo, SetReminderTextLine, SetReminder, GetReminder,
    ZeroGoodsDatabase, Fiscalize, SetSerialNumber, GetSerialNumber, SetFiscalNumber, GetFiscalNumber,
    SetTaxIdNumber, GetTaxIdNumber, SetTaxes, GetTaxes, SetDecimalPoint, GetDecimalPoint, SetIdDev,
    GetIdDevFromFiscalMemory, GetIdDevFromCard, SetPaymentRecipients, OpenNonFiscalReceipt, PrintText,
    OpenFiscalReceipt, SellItem, CloseReceipt, Payment, ItemPercentDiscount, ItemAbsoluteDiscount,
    SellItemWithExtraCode, Annulment, PrintTotal, ServiceCashInOut, PrintBarcode, SubtotalPercentDiscount,
    SubtotalAbsoluteDiscount, TaxGroupPercentDiscount, TaxGroupAbsoluteDiscount, ReceiptCashInOut,
    BankCardPayment, DiagnosticInfo, CustomerDisplay, OpenCashDrawer, InformationPrintout, CashDrawerTest,
    SetServiceParam, GetServiceParam, AddEvent, GetEvent, GetEventCount, DeleteEvent, SetServerAddress,
    GetServerAddress, TestServerAccess, WirelessSpeedTest, ResourcesAndStatus, PrintReport,
    PeriodicReportByDates, PeriodicReportByNumbers, GoodsReport, ReceiptCopies, AdditionalDailyReport,
    SwitchWirelessModule, SetGsmSetting, GetModemConnectionInfo, GetMobileOperatorInfo, SetWifiSettings,
    GetWifiSettings, GetWifiConnectionState, ServerParams, SetServerConnection, GetNetworkSettings,
    GetEventServerAddress, SetEventServerAddress, GetEventServiceLog, PrintQrCode, SetDataSource,
    ReadDataFromBuf, ModemState, PrintDocumentsByNumber, FindDocumentsByDate, ZReportCopies, ClearFlash,
    ReadFlashBlock, WriteFlashBlock, RestartRegistrar, GetAcquirerNetwork, SetAcquirerNetwork,
    LastAcquirerConnection,
};

namespace detail {
constexpr bool strictlyAscending() {
    for (size_t i = 1; i < kAll.size(); ++i)
        if (kAll[i - 1] >= kAll[i]) return false;
    return true;
}
}  // namespace detail
// Two names for one code, or a code listed out of order, fails the build here.
static_assert(detail::strictlyAscending());
static_assert(kAll.front() >= 0x20, "a frame carries codes from 32 up");

}  // namespace kasmon::cmd
