/*
 * DeviceCommandSet turns typed calls for registrar commands into parameter texts and hands each
 * text, with its command code, to a sender; by default the sender is CommandExchange::SendCommand.
 * Each command method builds its text in the shared buffer_ through the Text helper, which empties
 * the buffer first and ends every field with ';'. Some methods check their arguments first and
 * refuse without sending. send() checks the length, sets result_ and keeps the last non-null reply
 * in lastReply_. refusalText() turns a refusal code into the message shown to the user, so result_
 * describes only the most recent call.
 */
#include "link/command_set.h"

#include <array>
#include <charconv>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/frame_codec.h"

namespace kasmon {

namespace {

// The parameter-text buffer is as large as the widest frame text plus room to see that a text
// went over it.
constexpr size_t kBufferCapacity = 300;

// Writes the decimal digits of value with std::to_chars, and a '-' for negative values, with no
// padding and no separator.
template <typename Int>
void appendInteger(std::string& out, Int value) {
    // 24 characters hold any 64-bit value with its sign (at most 20 characters), so to_chars
    // always fits and end is always valid.
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

// Writes value in upper-case hexadecimal, padded on the left with '0' to at least width digits;
// longer values are never cut: 0x1A at width 4 gives "001A", 0x1234 at width 2 gives "1234".
void appendHex(std::string& out, unsigned value, int width) {
    std::array<char, 16> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    const int length = static_cast<int>(end - digits.data());
    // to_chars in base 16 writes lower-case letters and no leading zeros, so padding is added here
    // and the case is raised below.
    for (int i = length; i < width; ++i) out.push_back('0');
    // Only the letters a..f are raised, which makes the digits match the %X form the registrar is
    // given.
    for (const char* p = digits.data(); p != end; ++p)
        out.push_back(*p >= 'a' && *p <= 'f' ? static_cast<char>(*p - 'a' + 'A') : *p);
}

}  // namespace

// Builds one parameter text, field by field, each field followed by ';'.
class DeviceCommandSet::Text {
public:
    // Clearing here means every command starts from an empty text even though all of them share
    // buffer_; a Text must therefore be built and sent before the next command builds its own.
    explicit Text(std::string& out) : out_(out) { out_.clear(); }

    // The text is copied as it stands, with no check for a ';' inside it; such a character would
    // split it into extra fields.
    Text& text(std::string_view s) {  // %s
        out_.append(s);
        return end();
    }
    // Used for counts, codes and flags; int arguments widen to long long, so a single overload
    // serves both %i and %lld.
    Text& integer(long long v) {  // %i, %lld
        appendInteger(out_, v);
        return end();
    }
    // Only 0..9 get the leading zero: 7 gives "07;", 12 gives "12;", 123 stays "123;" and -5 stays
    // "-5;" with no padding.
    Text& twoDigits(int v) {  // %02i
        if (v >= 0 && v < 10) out_.push_back('0');
        appendInteger(out_, v);
        return end();
    }
    // For example documentFlags 0x12 with width 4 gives "0012;" and a mask of 0xFF with width 2
    // gives "FF;".
    Text& hex(unsigned v, int width) {  // %02X, %04X
        appendHex(out_, v, width);
        return end();
    }
    // The number of decimal places comes from the Fixed type, so Cents and Thousandths values each
    // keep their own scale without a format argument at the call.
    template <int Decimals>
    Text& decimal(Fixed<Decimals> v) {  // %-#.2f for amounts and percents, %-#.3lf for quantities
        appendDecimalUnits(out_, v.units, Decimals);
        return end();
    }
    // Writes only the ';', which gives an empty field where the registrar expects a placeholder:
    // Text(b).text("A").integer(5).empty() gives "A;5;;".
    Text& empty() { return end(); }

    const std::string& str() const { return out_; }

private:
    // Every field ends here, so a text is always a run of fields each closed by ';', including the
    // last one.
    Text& end() {
        out_.push_back(';');
        return *this;
    }

    std::string& out_;
};

// Only the refusal codes get a message; kSent, kExchangeFailed and any other value give an empty
// text, and the exchange's own refusal() explains a failed send.
std::string refusalText(int result) {
    switch (result) {
    case DeviceCommandSet::kTextTooLong: return tx("Строка параметров длиннее 219 байт: команда не отправлена.");
    case DeviceCommandSet::kUnknownDataSource: return tx("Неизвестный источник данных: команда не отправлена.");
    case DeviceCommandSet::kLogoLineNumber: return tx("Номер строки логотипа меньше 0: команда не отправлена.");
    case DeviceCommandSet::kLogoLineLength:
        return tx("Строка логотипа должна содержать ровно 48 символов: команда не отправлена.");
    // Setting and reading a header line have separate codes but the same message, because both are
    // limited to the same line range.
    case DeviceCommandSet::kHeaderLineToSet:
    case DeviceCommandSet::kHeaderLineToGet:
        return tx("Номер строки заголовка вне диапазона 0..20: команда не отправлена.");
    case DeviceCommandSet::kQuantityOrPaymentType:
        return tx("Количество должно быть больше 0, а тип оплаты - от 0 до 9: команда не отправлена.");
    case DeviceCommandSet::kNegativePrice: return tx("Цена не может быть отрицательной: команда не отправлена.");
    default: return {};
    }
}

// The lambda keeps a reference to exchange, so the exchange must outlive this command set and
// every copy of its sender.
DeviceCommandSet::DeviceCommandSet(CommandExchange& exchange)
    : DeviceCommandSet([&exchange](uint8_t code, std::string_view params) { return exchange.SendCommand(code, params); }) {}

// Reserving room once means texts up to kBufferCapacity are built without reallocating buffer_; a
// longer text still grows the buffer and is then refused by send().
DeviceCommandSet::DeviceCommandSet(Sender sender) : sender_(std::move(sender)) {
    buffer_.reserve(kBufferCapacity);
}

// A null reply is ignored, so lastReply_ still points to the last reply that actually arrived.
void DeviceCommandSet::keepReply(const CommandReply* reply) {
    if (reply) lastReply_ = reply;
}

// Sets the result code and returns nullptr without sending anything; lastReply_ keeps pointing to
// the earlier reply.
const CommandReply* DeviceCommandSet::refuse(int code) {
    result_ = code;
    return nullptr;
}

// Returns the reply from the sender, or nullptr with result_ set to kTextTooLong or
// kExchangeFailed.
const CommandReply* DeviceCommandSet::send(uint8_t code, const Text& text) {
    // The exchange would refuse such a text too, but the caller must see a refusal of its own.
    if (text.str().size() > kMaxParamText) return refuse(kTextTooLong);
    // result_ is set before the sender runs, so a call that returns a reply always leaves kSent,
    // whatever the registrar answered.
    result_ = kSent;
    const CommandReply* reply = sender_(code, text.str());
    // A null reply from the sender means nothing could be sent or the exchange was stopped;
    // lastReply_ is left as it was.
    if (!reply) return refuse(kExchangeFailed);
    lastReply_ = reply;
    return reply;
}

namespace {

// A sale's quantity must be above 0; its price must not be below 0. The quantity is judged first.
int checkSale(Thousandths quantity, Cents price) {
    // Callers treat any nonzero result as a refusal, so this relies on kSent being zero; a
    // quantity of 0 with a price of -1 gives kQuantityOrPaymentType, because the quantity is
    // checked first.
    if (quantity.units <= 0) return DeviceCommandSet::kQuantityOrPaymentType;
    if (price.units < 0) return DeviceCommandSet::kNegativePrice;
    return DeviceCommandSet::kSent;
}

// Both ends are included: 0 and kLastHeaderLine pass, -1 and kLastHeaderLine + 1 are refused.
bool validHeaderLine(int line) { return line >= 0 && line <= DeviceCommandSet::kLastHeaderLine; }

}  // namespace

const CommandReply* DeviceCommandSet::SetDateTime(std::string_view password, std::string_view date,
                                                  std::string_view time) {
    return send(cmd::SetDateTime, Text(buffer_).text(password).text(date).text(time));
}

const CommandReply* DeviceCommandSet::GetDateTime(std::string_view password) {
    return send(cmd::GetDateTime, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::SetHeaderFooter(std::string_view password, int line, std::string_view text,
                                                      int flag) {
    // The line is checked before the text is built, so a refused call leaves buffer_ as the
    // previous command left it.
    if (!validHeaderLine(line)) return refuse(kHeaderLineToSet);
    return send(cmd::SetHeaderFooter, Text(buffer_).text(password).integer(line).text(text).integer(flag));
}

// Uses its own refusal code so that result_ tells a failed read apart from a failed write, even
// though refusalText gives the same words for both.
const CommandReply* DeviceCommandSet::GetHeaderFooter(std::string_view password, int line) {
    if (!validHeaderLine(line)) return refuse(kHeaderLineToGet);
    return send(cmd::GetHeaderFooter, Text(buffer_).text(password).integer(line));
}

const CommandReply* DeviceCommandSet::SetRegistratorParams(std::string_view password, int lineSpeed,
                                                           int printContrast, uint16_t documentFlags,
                                                           uint8_t extendedPrintFlags, uint8_t drawerOpenImpulse,
                                                           uint8_t drawerCloseImpulse, int charsPerGoodsLine) {
    // The field order and widths are fixed: two plain integers, flags as four hexadecimal digits,
    // then three as two hexadecimal digits each, and the characters per line as two decimal
    // digits.
    return send(cmd::SetRegistratorParams, Text(buffer_)
                                               .text(password)
                                               .integer(lineSpeed)
                                               .integer(printContrast)
                                               .hex(documentFlags, 4)
                                               .hex(extendedPrintFlags, 2)
                                               .hex(drawerOpenImpulse, 2)
                                               .hex(drawerCloseImpulse, 2)
                                               .twoDigits(charsPerGoodsLine));
}

const CommandReply* DeviceCommandSet::GetRegistratorParams(std::string_view password) {
    return send(cmd::GetRegistratorParams, Text(buffer_).text(password));
}

// The price is written with Cents' two decimals between the name and the tax group; no range check
// is made here.
const CommandReply* DeviceCommandSet::AddArticle(std::string_view password, int64_t code, std::string_view name,
                                                 Cents price, int taxGroup, int department) {
    return send(cmd::AddArticle,
                Text(buffer_).text(password).integer(code).text(name).decimal(price).integer(taxGroup).integer(department));
}

// The line number is checked before the length, so a negative line with a wrong-length row gives
// kLogoLineNumber.
const CommandReply* DeviceCommandSet::SetUserLogo(std::string_view password, int line, std::string_view pixels) {
    if (line < 0) return refuse(kLogoLineNumber);
    // The row must have exactly kLogoLineChars characters; a shorter or longer row is refused, not
    // padded or cut.
    if (pixels.size() != kLogoLineChars) return refuse(kLogoLineLength);
    return send(cmd::SetUserLogo, Text(buffer_).text(password).integer(line).text(pixels));
}

const CommandReply* DeviceCommandSet::SetModePsw(std::string_view manualReportPassword,
                                                 std::string_view programmingPassword,
                                                 std::string_view reportPassword,
                                                 std::string_view administratorPassword) {
    return send(cmd::SetModePsw, Text(buffer_)
                                     .text(manualReportPassword)
                                     .text(programmingPassword)
                                     .text(reportPassword)
                                     .text(administratorPassword));
}

const CommandReply* DeviceCommandSet::ClearOpetratorPsw(std::string_view password, int operatorIndex) {
    return send(cmd::ClearOpetratorPsw, Text(buffer_).text(password).integer(operatorIndex));
}

// The permission mask goes out as two upper-case hexadecimal digits, e.g. 0x0A gives "0A;".
const CommandReply* DeviceCommandSet::SetPaymentParams(std::string_view password, int paymentNumber,
                                                       uint8_t permissionMask, std::string_view name) {
    return send(cmd::SetPaymentParams,
                Text(buffer_).text(password).integer(paymentNumber).hex(permissionMask, 2).text(name));
}

const CommandReply* DeviceCommandSet::GetPaymentParams(std::string_view password, int paymentNumber) {
    return send(cmd::GetPaymentParams, Text(buffer_).text(password).integer(paymentNumber));
}

const CommandReply* DeviceCommandSet::SetOperatorParams(std::string_view password, int operatorIndex,
                                                        std::string_view newPassword, std::string_view name) {
    return send(cmd::SetOperatorParams,
                Text(buffer_).text(password).integer(operatorIndex).text(newPassword).text(name));
}

const CommandReply* DeviceCommandSet::GetOperatorParams(std::string_view password, int operatorIndex) {
    return send(cmd::GetOperatorParams, Text(buffer_).text(password).integer(operatorIndex));
}

const CommandReply* DeviceCommandSet::SetReminderTextLine(std::string_view password, int continuation,
                                                          std::string_view line) {
    return send(cmd::SetReminderTextLine, Text(buffer_).text(password).integer(continuation).text(line));
}

// The event mask is the last field, as two hexadecimal digits after the number of warning days.
const CommandReply* DeviceCommandSet::SetReminder(std::string_view oldPassword, std::string_view newPassword,
                                                  std::string_view date, int daysOfWarning, uint8_t eventMask) {
    return send(cmd::SetReminder, Text(buffer_)
                                      .text(oldPassword)
                                      .text(newPassword)
                                      .text(date)
                                      .integer(daysOfWarning)
                                      .hex(eventMask, 2));
}

const CommandReply* DeviceCommandSet::GetReminder(std::string_view password) {
    return send(cmd::GetReminder, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::Fiscalize(std::string_view password, std::string_view serialNumber,
                                                std::string_view inspectorPassword) {
    return send(cmd::Fiscalize, Text(buffer_).text(password).text(serialNumber).text(inspectorPassword));
}

const CommandReply* DeviceCommandSet::SetSerialNumber(std::string_view password, std::string_view serialNumber) {
    return send(cmd::SetSerialNumber, Text(buffer_).text(password).text(serialNumber));
}

const CommandReply* DeviceCommandSet::GetSerialNumber(std::string_view password) {
    return send(cmd::GetSerialNumber, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::SetFiscalNumber(std::string_view password, std::string_view fiscalNumber) {
    return send(cmd::SetFiscalNumber, Text(buffer_).text(password).text(fiscalNumber));
}

const CommandReply* DeviceCommandSet::GetFiscalNumber(std::string_view password) {
    return send(cmd::GetFiscalNumber, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::SetTaxIdNumber(std::string_view password, std::string_view idNumber,
                                                     std::string_view taxNumber) {
    return send(cmd::SetTaxIdNumber, Text(buffer_).text(password).text(idNumber).text(taxNumber));
}

const CommandReply* DeviceCommandSet::GetTaxIdNumber(std::string_view password) {
    return send(cmd::GetTaxIdNumber, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::SetTaxes(std::string_view password, int taxNumber, int mask,
                                               std::string_view rate, std::string_view name, int linkedGroup) {
    return send(cmd::SetTaxes,
                Text(buffer_).text(password).integer(taxNumber).integer(mask).text(rate).text(name).integer(linkedGroup));
}

const CommandReply* DeviceCommandSet::GetTaxes(std::string_view password, int taxNumber) {
    return send(cmd::GetTaxes, Text(buffer_).text(password).integer(taxNumber));
}

const CommandReply* DeviceCommandSet::SetDecimalPoint(std::string_view password, int position) {
    return send(cmd::SetDecimalPoint, Text(buffer_).text(password).integer(position));
}

const CommandReply* DeviceCommandSet::GetDecimalPoint(std::string_view password) {
    return send(cmd::GetDecimalPoint, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::OpenNonFiscalReceipt(std::string_view password) {
    return send(cmd::OpenNonFiscalReceipt, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::PrintText(std::string_view password, std::string_view text) {
    return send(cmd::PrintText, Text(buffer_).text(password).text(text));
}

// Operator, cash desk and receipt kind go out as plain integers in that order.
const CommandReply* DeviceCommandSet::OpenFiscalReceipt(std::string_view password, int operatorNumber,
                                                        int cashDesk, int receiptKind) {
    return send(cmd::OpenFiscalReceipt,
                Text(buffer_).text(password).integer(operatorNumber).integer(cashDesk).integer(receiptKind));
}

// Quantity and price are both checked before anything is built; the quantity uses Thousandths'
// three decimals and the price Cents' two.
const CommandReply* DeviceCommandSet::SellItem(std::string_view password, int64_t goodsCode,
                                               Thousandths quantity, Cents price) {
    // The scoped int keeps the refusal code and passes it to refuse() only when it is nonzero.
    if (const int refusal = checkSale(quantity, price)) return refuse(refusal);
    return send(cmd::SellItem, Text(buffer_).text(password).integer(goodsCode).decimal(quantity).decimal(price));
}

// Uses the same command code as CloseFiscalReceipt, always with the value 0.
const CommandReply* DeviceCommandSet::CloseNonFiscalReceipt(std::string_view password) {
    return send(cmd::CloseReceipt, Text(buffer_).text(password).integer(0));
}

// Shares cmd::CloseReceipt with CloseNonFiscalReceipt; here the caller chooses the value.
const CommandReply* DeviceCommandSet::CloseFiscalReceipt(std::string_view password, int value) {
    return send(cmd::CloseReceipt, Text(buffer_).text(password).integer(value));
}

// The payment type must be within 0..kLastPaymentType; a type outside it gives the same code as a
// bad sale quantity, so refusalText names both cases in one message.
const CommandReply* DeviceCommandSet::Payment(std::string_view password, int paymentType, Cents amount) {
    if (paymentType < 0 || paymentType > kLastPaymentType) return refuse(kQuantityOrPaymentType);
    return send(cmd::Payment, Text(buffer_).text(password).integer(paymentType).decimal(amount));
}

const CommandReply* DeviceCommandSet::ItemPercentDiscount(std::string_view password, Cents percent) {
    return send(cmd::ItemPercentDiscount, Text(buffer_).text(password).decimal(percent));
}

const CommandReply* DeviceCommandSet::ItemAbsoluteDiscount(std::string_view password, Cents amount) {
    return send(cmd::ItemAbsoluteDiscount, Text(buffer_).text(password).decimal(amount));
}

// Runs the same sale checks as SellItem; the extra code is added as one more integer field after
// the price.
const CommandReply* DeviceCommandSet::SellItemWithExtraCode(std::string_view password, int64_t goodsCode,
                                                            Thousandths quantity, Cents price, int64_t extraCode) {
    if (const int refusal = checkSale(quantity, price)) return refuse(refusal);
    return send(cmd::SellItemWithExtraCode,
                Text(buffer_).text(password).integer(goodsCode).decimal(quantity).decimal(price).integer(extraCode));
}

const CommandReply* DeviceCommandSet::Annulment(std::string_view password, int operation) {
    return send(cmd::Annulment, Text(buffer_).text(password).integer(operation));
}

// The flag goes out as the digit 1 or 0, never as text.
const CommandReply* DeviceCommandSet::PrintTotal(std::string_view password, bool flag) {
    return send(cmd::PrintTotal, Text(buffer_).text(password).integer(flag ? 1 : 0));
}

const CommandReply* DeviceCommandSet::ServiceCashInOut(std::string_view password, int operatorNumber,
                                                       Cents amount) {
    return send(cmd::ServiceCashInOut, Text(buffer_).text(password).integer(operatorNumber).decimal(amount));
}

const CommandReply* DeviceCommandSet::SubtotalPercentDiscount(std::string_view password, Cents percent) {
    return send(cmd::SubtotalPercentDiscount, Text(buffer_).text(password).decimal(percent));
}

const CommandReply* DeviceCommandSet::SubtotalAbsoluteDiscount(std::string_view password, Cents amount) {
    return send(cmd::SubtotalAbsoluteDiscount, Text(buffer_).text(password).decimal(amount));
}

const CommandReply* DeviceCommandSet::TaxGroupPercentDiscount(std::string_view password, Cents percent,
                                                              int taxGroup) {
    return send(cmd::TaxGroupPercentDiscount, Text(buffer_).text(password).decimal(percent).integer(taxGroup));
}

const CommandReply* DeviceCommandSet::TaxGroupAbsoluteDiscount(std::string_view password, Cents amount,
                                                               int taxGroup) {
    return send(cmd::TaxGroupAbsoluteDiscount, Text(buffer_).text(password).decimal(amount).integer(taxGroup));
}

const CommandReply* DeviceCommandSet::ReceiptCashInOut(std::string_view password, int number, Cents amount) {
    return send(cmd::ReceiptCashInOut, Text(buffer_).text(password).integer(number).decimal(amount));
}

// The transaction id is the last field, after the type and the two-decimal amount.
const CommandReply* DeviceCommandSet::BankCardPayment(std::string_view password, int paymentType, Cents amount,
                                                      std::string_view transactionId) {
    return send(cmd::BankCardPayment,
                Text(buffer_).text(password).integer(paymentType).decimal(amount).text(transactionId));
}

const CommandReply* DeviceCommandSet::DiagnosticInfo(std::string_view password) {
    return send(cmd::DiagnosticInfo, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::CustomerDisplay(std::string_view password, int action, int value,
                                                      std::string_view text) {
    return send(cmd::CustomerDisplay, Text(buffer_).text(password).integer(action).integer(value).text(text));
}

const CommandReply* DeviceCommandSet::InformationPrintout(std::string_view password, int type) {
    return send(cmd::InformationPrintout, Text(buffer_).text(password).integer(type));
}

const CommandReply* DeviceCommandSet::SetServiceParam(std::string_view password, int number, int value) {
    return send(cmd::SetServiceParam, Text(buffer_).text(password).integer(number).integer(value));
}

const CommandReply* DeviceCommandSet::GetServiceParam(std::string_view password, int number) {
    return send(cmd::GetServiceParam, Text(buffer_).text(password).integer(number));
}

const CommandReply* DeviceCommandSet::ResourcesAndStatus(std::string_view password) {
    return send(cmd::ResourcesAndStatus, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::PrintReport(std::string_view password, int reportType) {
    return send(cmd::PrintReport, Text(buffer_).text(password).integer(reportType));
}

const CommandReply* DeviceCommandSet::PeriodicReportByDates(std::string_view password, std::string_view firstDate,
                                                            std::string_view lastDate, int reportType) {
    return send(cmd::PeriodicReportByDates,
                Text(buffer_).text(password).text(firstDate).text(lastDate).integer(reportType));
}

const CommandReply* DeviceCommandSet::PeriodicReportByNumbers(std::string_view password, int first, int last,
                                                              int reportType) {
    return send(cmd::PeriodicReportByNumbers,
                Text(buffer_).text(password).integer(first).integer(last).integer(reportType));
}

const CommandReply* DeviceCommandSet::GoodsReport(std::string_view password, int64_t firstCode, int64_t lastCode) {
    return send(cmd::GoodsReport, Text(buffer_).text(password).integer(firstCode).integer(lastCode));
}

const CommandReply* DeviceCommandSet::ReceiptCopies(std::string_view password, int firstReceipt, int lastReceipt) {
    return send(cmd::ReceiptCopies, Text(buffer_).text(password).integer(firstReceipt).integer(lastReceipt));
}

// Two empty fields follow the kind, so the text ends in ";;;", e.g. "A;2;;;".
const CommandReply* DeviceCommandSet::AdditionalDailyReport(std::string_view password, int kind) {
    return send(cmd::AdditionalDailyReport, Text(buffer_).text(password).integer(kind).empty().empty());
}

// Only kinds 0, 1, 2, 3 and 5 are sent; any other kind, 4 included, is refused with
// kUnknownDataSource.
const CommandReply* DeviceCommandSet::SetDataSource(std::string_view password, int kind, int number) {
    switch (kind) {
    case 0:
    case 1:
    // The third field is left empty and the number goes in the fourth: kind 1 with number 7 gives
    // "A;1;;7;".
    case 3: return send(cmd::SetDataSource, Text(buffer_).text(password).integer(kind).empty().integer(number));
    case 2:
    // For these kinds number is not used; both trailing fields are sent empty.
    case 5: return send(cmd::SetDataSource, Text(buffer_).text(password).integer(kind).empty().empty());
    default: return refuse(kUnknownDataSource);
    }
}

const CommandReply* DeviceCommandSet::ReadDataFromBuf(std::string_view password) {
    return send(cmd::ReadDataFromBuf, Text(buffer_).text(password));
}

const CommandReply* DeviceCommandSet::PrintDocumentsByNumber(std::string_view password, int first, int last) {
    return send(cmd::PrintDocumentsByNumber, Text(buffer_).text(password).integer(first).integer(last));
}

const CommandReply* DeviceCommandSet::FindDocumentsByDate(std::string_view password, std::string_view startDate,
                                                          std::string_view startTime, std::string_view endDate,
                                                          std::string_view endTime, int print) {
    return send(cmd::FindDocumentsByDate, Text(buffer_)
                                              .text(password)
                                              .text(startDate)
                                              .text(startTime)
                                              .text(endDate)
                                              .text(endTime)
                                              .integer(print));
}

// Only the password is sent; as with every command, a null return means the restart request did
// not go out or the exchange ended without a reply.
const CommandReply* DeviceCommandSet::RestartRegistrar(std::string_view password) {
    return send(cmd::RestartRegistrar, Text(buffer_).text(password));
}

}  // namespace kasmon
