// Typed registrar operations: each checks its values, formats the command's parameter text and
// sends it through the command exchange.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/command_exchange.h"
#include "link/command_reply.h"
#include "link/fixed_decimal.h"

namespace kasmon {

// Why an operation sent nothing, for a result() below 0 (UTF-8); kExchangeFailed gives an empty
// text: the exchange's own refusal tells then.
std::string refusalText(int result);

class DeviceCommandSet {
public:
    // result(): 0 when the command was sent; otherwise nothing was sent and the operation returned
    // nullptr (never an earlier reply, which a caller could take for this operation's outcome).
    static constexpr int kSent = 0;
    static constexpr int kTextTooLong = -1;        // the parameter text would be over 219 bytes
    static constexpr int kUnknownDataSource = -3;  // SetDataSource with a kind other than 0, 1, 2, 3, 5
    static constexpr int kExchangeFailed = -4;     // the exchange gave no reply record (no link, stopping)
    static constexpr int kLogoLineNumber = -110;   // SetUserLogo: line number below 0
    static constexpr int kLogoLineLength = -111;   // SetUserLogo: pixel data not exactly 48 characters
    static constexpr int kHeaderLineToSet = -121;  // SetHeaderFooter: line outside 0..20
    static constexpr int kHeaderLineToGet = -131;  // GetHeaderFooter: line outside 0..20
    static constexpr int kQuantityOrPaymentType = -151;  // sale quantity not above 0; payment type outside 0..9
    static constexpr int kNegativePrice = -152;    // sale price below 0

    static constexpr int kLastHeaderLine = 20;
    static constexpr size_t kLogoLineChars = 48;
    static constexpr int kLastPaymentType = 9;

    // Where the operations' commands go: the exchange, or a client of the caller's own that takes
    // a code and a parameter text as the exchange does (the soak run's client under test).
    using Sender = std::function<const CommandReply*(uint8_t code, std::string_view params)>;
    explicit DeviceCommandSet(CommandExchange& exchange);
    explicit DeviceCommandSet(Sender sender);

    int result() const { return result_; }
    // The reply the last operation returned; nullptr before the first exchange.
    const CommandReply* lastReply() const { return lastReply_; }
    // Makes a reply obtained elsewhere (ResendLastCommand) the last reply; nullptr changes nothing.
    void keepReply(const CommandReply* reply);

    // Every operation returns the reply of its exchange, or nullptr when it sent nothing.
    // P is the access password. Texts are code page 1251 bytes and travel unchanged.

    // 32 "%s;%s;%s;": date DDMMYY, time HHMM.
    const CommandReply* SetDateTime(std::string_view password, std::string_view date, std::string_view time);
    const CommandReply* GetDateTime(std::string_view password);
    // 34 "%s;%i;%s;%i;": line 0..20 (0-9 header, 10-13 advertising text), text, the line's flag.
    const CommandReply* SetHeaderFooter(std::string_view password, int line, std::string_view text, int flag);
    const CommandReply* GetHeaderFooter(std::string_view password, int line);
    // 36 "%s;%lld;%s;%.2f;%i;%i;": an article of the goods base from its fields (code, name, price,
    // tax group, department). An article line of a file or a list travels as it is written.
    const CommandReply* AddArticle(std::string_view password, int64_t code, std::string_view name, Cents price,
                                   int taxGroup, int department);
    // 39 "%s;%i;%i;%04X;%02X;%02X;%02X;%02i;"; a line speed of 0 keeps the speed.
    const CommandReply* SetRegistratorParams(std::string_view password, int lineSpeed, int printContrast,
                                             uint16_t documentFlags, uint8_t extendedPrintFlags,
                                             uint8_t drawerOpenImpulse, uint8_t drawerCloseImpulse,
                                             int charsPerGoodsLine);
    const CommandReply* GetRegistratorParams(std::string_view password);
    // 41 "%s;%i;%s;": line number (0 and up), 48 hexadecimal characters of pixels.
    const CommandReply* SetUserLogo(std::string_view password, int line, std::string_view pixels);
    // 43 "%s;%s;%s;%s;": the four mode passwords (this command has no access password in front).
    const CommandReply* SetModePsw(std::string_view manualReportPassword, std::string_view programmingPassword,
                                   std::string_view reportPassword, std::string_view administratorPassword);
    const CommandReply* ClearOpetratorPsw(std::string_view password, int operatorIndex);
    // 45 "%s;%i;%02X;%s;"
    const CommandReply* SetPaymentParams(std::string_view password, int paymentNumber, uint8_t permissionMask,
                                         std::string_view name);
    const CommandReply* GetPaymentParams(std::string_view password, int paymentNumber);
    // 47 "%s;%i;%s;%s;"
    const CommandReply* SetOperatorParams(std::string_view password, int operatorIndex,
                                          std::string_view newPassword, std::string_view name);
    const CommandReply* GetOperatorParams(std::string_view password, int operatorIndex);
    // 52 "%s;%i;%s;": 0 for the reminder message's first line, 1 for each further line.
    const CommandReply* SetReminderTextLine(std::string_view password, int continuation, std::string_view line);
    // 53 "%s;%s;%s;%i;%02X;": the old password stands where the access password would.
    const CommandReply* SetReminder(std::string_view oldPassword, std::string_view newPassword,
                                    std::string_view date, int daysOfWarning, uint8_t eventMask);
    const CommandReply* GetReminder(std::string_view password);
    // 64 "%s;%s;%s;": serial number (11 characters), tax inspector's password (6 characters).
    const CommandReply* Fiscalize(std::string_view password, std::string_view serialNumber,
                                  std::string_view inspectorPassword);
    const CommandReply* SetSerialNumber(std::string_view password, std::string_view serialNumber);
    const CommandReply* GetSerialNumber(std::string_view password);
    const CommandReply* SetFiscalNumber(std::string_view password, std::string_view fiscalNumber);
    const CommandReply* GetFiscalNumber(std::string_view password);
    const CommandReply* SetTaxIdNumber(std::string_view password, std::string_view idNumber,
                                       std::string_view taxNumber);
    const CommandReply* GetTaxIdNumber(std::string_view password);
    // 71 "%s;%i;%i;%s;%s;%i;": tax number, mask (decimal), rate as typed, name, linked group code.
    const CommandReply* SetTaxes(std::string_view password, int taxNumber, int mask, std::string_view rate,
                                 std::string_view name, int linkedGroup);
    const CommandReply* GetTaxes(std::string_view password, int taxNumber);
    const CommandReply* SetDecimalPoint(std::string_view password, int position);
    const CommandReply* GetDecimalPoint(std::string_view password);

    const CommandReply* OpenNonFiscalReceipt(std::string_view password);
    const CommandReply* PrintText(std::string_view password, std::string_view text);
    // 99 "%s;%i;%i;%i;": operator, cash desk, receipt kind (1 a return receipt; the service cash
    // window opens its receipt with 2).
    const CommandReply* OpenFiscalReceipt(std::string_view password, int operatorNumber, int cashDesk,
                                          int receiptKind);
    // Amounts, percents and quantities are exact decimals (link/fixed_decimal.h), written with two
    // decimals, or three for a quantity, and a point ("12.50", "-5.00", "2.000").
    // 100 "%s;%lld;%.3f;%.2f;": quantity above 0, price 0 or more.
    const CommandReply* SellItem(std::string_view password, int64_t goodsCode, Thousandths quantity, Cents price);
    // 101 "%s;0;"
    const CommandReply* CloseNonFiscalReceipt(std::string_view password);
    // 101 "%s;%i;"
    const CommandReply* CloseFiscalReceipt(std::string_view password, int value);
    // 103 "%s;%i;%.2f;": payment type 0..9.
    const CommandReply* Payment(std::string_view password, int paymentType, Cents amount);
    // 104, 105, 115, 116 "%s;%.2f;": negative for a discount, positive for a markup.
    const CommandReply* ItemPercentDiscount(std::string_view password, Cents percent);
    const CommandReply* ItemAbsoluteDiscount(std::string_view password, Cents amount);
    // 106 "%s;%lld;%.3f;%.2f;%lld;": checked as SellItem.
    const CommandReply* SellItemWithExtraCode(std::string_view password, int64_t goodsCode, Thousandths quantity,
                                              Cents price, int64_t extraCode);
    // 107 "%s;%i;": 0 the whole receipt, 1 begin, 2 end, 3 cancel.
    const CommandReply* Annulment(std::string_view password, int operation);
    // 109 "%s;1;" or "%s;0;"
    const CommandReply* PrintTotal(std::string_view password, bool flag);
    // 110 "%s;%i;%.2f;": a withdrawal is a negative amount.
    const CommandReply* ServiceCashInOut(std::string_view password, int operatorNumber, Cents amount);
    const CommandReply* SubtotalPercentDiscount(std::string_view password, Cents percent);
    const CommandReply* SubtotalAbsoluteDiscount(std::string_view password, Cents amount);
    // 117, 118 "%s;%.2f;%i;"
    const CommandReply* TaxGroupPercentDiscount(std::string_view password, Cents percent, int taxGroup);
    const CommandReply* TaxGroupAbsoluteDiscount(std::string_view password, Cents amount, int taxGroup);
    // 119 "%s;%i;%.2f;": service cash in or out inside an open fiscal receipt.
    const CommandReply* ReceiptCashInOut(std::string_view password, int number, Cents amount);

    const CommandReply* DiagnosticInfo(std::string_view password);
    // 120 "%s;%i;%.2f;%s;": a card payment the bank terminal carried out, with its transaction.
    const CommandReply* BankCardPayment(std::string_view password, int paymentType, Cents amount,
                                        std::string_view transactionId);
    // 129 "%s;%i;%i;%s;": action (0 clear, 1 upper line, 2 lower line, 3 date and time), a number, text.
    const CommandReply* CustomerDisplay(std::string_view password, int action, int value, std::string_view text);
    const CommandReply* InformationPrintout(std::string_view password, int type);
    const CommandReply* SetServiceParam(std::string_view password, int number, int value);
    const CommandReply* GetServiceParam(std::string_view password, int number);
    const CommandReply* ResourcesAndStatus(std::string_view password);
    // 161 "%s;%i;": 1 X report, 0 Z report, 2 zeroing and 5 upload of the control tape.
    const CommandReply* PrintReport(std::string_view password, int reportType);
    const CommandReply* PeriodicReportByDates(std::string_view password, std::string_view firstDate,
                                              std::string_view lastDate, int reportType);
    const CommandReply* PeriodicReportByNumbers(std::string_view password, int first, int last, int reportType);
    // 164 "%s;%lld;%lld;"
    const CommandReply* GoodsReport(std::string_view password, int64_t firstCode, int64_t lastCode);
    const CommandReply* ReceiptCopies(std::string_view password, int firstReceipt, int lastReceipt);
    // 166 "%s;%i;;;"
    const CommandReply* AdditionalDailyReport(std::string_view password, int kind);
    // 231 by kind: 0 "%s;0;;%i;", 1 "%s;1;;%i;", 2 "%s;2;;;", 3 "%s;3;;%i;", 5 "%s;5;;;".
    // Kinds 2 and 5 ignore the number; any other kind sends nothing (kUnknownDataSource).
    const CommandReply* SetDataSource(std::string_view password, int kind, int number = 0);
    const CommandReply* ReadDataFromBuf(std::string_view password);
    const CommandReply* PrintDocumentsByNumber(std::string_view password, int first, int last);
    // 238 "%s;%s;%s;%s;%s;%i;": dates DDMMYY, times HHMM, 1 to print the documents found.
    const CommandReply* FindDocumentsByDate(std::string_view password, std::string_view startDate,
                                            std::string_view startTime, std::string_view endDate,
                                            std::string_view endTime, int print);
    const CommandReply* RestartRegistrar(std::string_view password);

private:
    class Text;
    // Refuses with code (nothing sent, nullptr returned, the last reply kept).
    const CommandReply* refuse(int code);
    // Sends the text built so far (or refuses it) and keeps the reply.
    const CommandReply* send(uint8_t code, const Text& text);

    Sender sender_;
    std::string buffer_;  // the parameter text, shared by every operation
    const CommandReply* lastReply_ = nullptr;
    int result_ = kSent;
};

}  // namespace kasmon
