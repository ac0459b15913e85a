// Service and diagnostics: maintenance reminder (52-54), payment recipients (90), customer
// display (129), information printout (132), cash drawer (131, 135), service parameters (136, 137),
// scheduled events (138-141), free resources (160), bulk readout (231, 232), flash memory
// (240-242) and restart (243).
#include <climits>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestAddress = 0xFFFFFFFFLL;
constexpr long long kMaxEvents = 255;

int asInt(CommandContext& c, size_t i) { return static_cast<int>(*decimalField(c.field(i))); }

// Service parameters that the registrar knows; the others are out of range.
bool knownServiceParam(const RegistrarState& s, int number) { return s.serviceParams.count(number) != 0; }

// 136: number; value. Takes any mode's password or the service engineer's. Parameter 0 (the
// battery charge) is only read; 1 (the link mode) is 0-3; 16 (the TCP fragment size) 500-1460.
void setServiceParam(CommandContext& c) {
    const RegistrarState& s = c.state;
    const std::string_view password = c.field(0);
    if (password != s.programmingPassword && password != s.reportsPassword && password != s.administratorPassword &&
        password != kServicePassword)
        return c.fail(err::WrongPassword);
    if (!checkFields(c, {integer(0, 255), integer(INT_MIN, INT_MAX)})) return;
    const int number = asInt(c, 1);
    const long long value = *decimalField(c.field(2));
    if (!knownServiceParam(s, number) || number == 0) return c.fail(err::fieldOutOfRange(1));
    if ((number == 1 && (value < 0 || value > 3)) || (number == 16 && (value < 500 || value > 1460)))
        return c.fail(err::fieldOutOfRange(2));
    c.state.serviceParams[number] = value;
    // Storage mode: the registrar answers this command, then leaves the serial link.
    if (number == 3) c.state.storageMode = true;
}

// 137: number. Answers the value.
void getServiceParam(CommandContext& c) {
    const int number = asInt(c, 1);
    if (!knownServiceParam(c.state, number)) return c.fail(err::fieldOutOfRange(1));
    c.add(c.state.serviceParams[number]);
}

// 231: source (0, 1, 2, 3 or 5); an empty field; a number for sources 0, 1 and 3 (the key
// selector 0-2 for source 3). Nothing is ready for reading yet.
void setDataSource(CommandContext& c) {
    const int source = asInt(c, 1);
    if (source == 4) return c.fail(err::fieldOutOfRange(1));
    const bool needsNumber = source == 0 || source == 1 || source == 3;
    if (needsNumber && c.field(3).empty()) return c.fail(err::badFieldFormat(3));
    if (source == 3 && *decimalField(c.field(3)) > 2) return c.fail(err::fieldOutOfRange(3));
}

// "TMPBuff: Не соответствует заголовок!": a continuation line with no first line before it.
constexpr std::string_view kNoBufferHeader = "00C0";
constexpr size_t kReminderLines = 8;

// 52: 0 starts the message anew with the line, 1 appends the line.
void reminderTextLine(CommandContext& c) {
    RegistrarState& s = c.state;
    if (asInt(c, 1) == 0) {
        s.reminderBuffer.clear();
        s.reminderBufferStarted = true;
    } else if (!s.reminderBufferStarted) {
        return c.fail(kNoBufferHeader);
    }
    if (s.reminderBuffer.size() >= kReminderLines) return c.fail(errorCode(0x02, 0xC0));
    s.reminderBuffer.emplace_back(c.field(2));
}

// 53: the old password stands first and must be the reminder's; the new one replaces it. A message
// collected in the temporary buffer becomes the reminder's message.
void setReminder(CommandContext& c) {
    RegistrarState& s = c.state;
    if (c.field(0) != s.reminderPassword) return c.fail(err::WrongPassword);
    if (!checkFields(c, {digits(0, 6), date(), integer(0, 365), hex(2)})) return;
    s.reminderPassword = std::string(c.field(1));
    s.reminderDate = std::string(c.field(2));
    s.reminderDays = asInt(c, 3);
    s.reminderMask = static_cast<uint8_t>(*hexField(c.field(4)));
    if (s.reminderBufferStarted) s.reminderMessage = s.reminderBuffer;
    s.reminderBuffer.clear();
    s.reminderBufferStarted = false;
}

// 54: date DDMMYY; days of warning; event mask.
void getReminder(CommandContext& c) {
    const RegistrarState& s = c.state;
    c.add(s.reminderDate);
    c.add(s.reminderDays);
    c.addHex(s.reminderMask, 2);
}

}  // namespace

void installServiceCommands(CommandTable& table) {
    // 52: 0 for the first line of the reminder message, 1 for each further line; the line.
    table.add(cmd::SetReminderTextLine, Access::AnyMode, {integer(0, 1), text(48)}, reminderTextLine);
    // 53 (the old password in front): new password; event date; days of warning; event mask.
    table.add(cmd::SetReminder, Access::None, setReminder);
    table.add(cmd::GetReminder, Access::AnyMode, FieldList{}, getReminder);
    // 90: description code 1-9999; 0 a company, 1 a private person; account or surname; bank or
    // first name; bank code or patronymic; company code or tax number.
    table.add(cmd::SetPaymentRecipients, Access::Programming,
              {integer(1, 9999), integer(0, 1), text(40), text(40), text(40), text(40)});
    // 129: 0 clear, 1 upper line, 2 lower line, 3 date and time; a number; the text.
    table.add(cmd::CustomerDisplay, Access::AnyMode, {integer(0, 3), integer(INT_MIN, INT_MAX), text(20)});
    table.add(cmd::OpenCashDrawer, Access::AnyMode, FieldList{});
    // 132: kind of information printout (1 after fiscalisation, 3 the maintenance reminder).
    table.add(cmd::InformationPrintout, Access::AnyMode, {integer(0, 15)});
    // 135: solenoid on-time; delay after switching it off.
    table.add(cmd::CashDrawerTest, Access::AnyMode, {integer(0, 65535), integer(0, 65535)});
    table.add(cmd::SetServiceParam, Access::None, setServiceParam);
    table.add(cmd::GetServiceParam, Access::AnyMode, {integer(0, 255)}, getServiceParam);
    // 138: start date; start time; repetition period (hours up to 99); event type 1-6.
    table.add(cmd::AddEvent, Access::Programming, {date(), field::time(), field::time(99), integer(1, 6)});
    table.add(cmd::GetEvent, Access::AnyMode, {integer(0, kMaxEvents - 1)});
    table.add(cmd::GetEventCount, Access::AnyMode, FieldList{});
    table.add(cmd::DeleteEvent, Access::Programming, {integer(0, kMaxEvents - 1)});
    table.add(cmd::ResourcesAndStatus, Access::AnyMode, FieldList{});
    table.add(cmd::SetDataSource, Access::AnyMode, {integer(0, 5), any(), orEmpty(integer(0, INT_MAX))},
              setDataSource);
    table.add(cmd::ReadDataFromBuf, Access::AnyMode, FieldList{});
    table.add(cmd::ClearFlash, Access::Programming, FieldList{});
    // 241: address. 242: address; byte count 1-50; 100 hexadecimal digits.
    table.add(cmd::ReadFlashBlock, Access::AnyMode, {integer(0, kLargestAddress)});
    table.add(cmd::WriteFlashBlock, Access::Programming, {integer(0, kLargestAddress), integer(1, 50), hexText(100)});
    table.add(cmd::RestartRegistrar, Access::AnyMode, FieldList{}, [](CommandContext& c) { c.state.restart(c.now()); });
}

}  // namespace sim
