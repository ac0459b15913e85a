// Service and diagnostics: maintenance reminder (52-54), payment recipients (90), customer
// display (129), information printout (132), cash drawer (131, 135), service parameters (136, 137),
// scheduled events (138-141), free resources (160), bulk readout (231, 232), flash memory
// (240-242) and restart (243).
#include <algorithm>
#include <climits>
#include <string>

#include "link/command_codes.h"
#include "link/hex.h"
#include "sim/command_table.h"
#include "sim/service_memory.h"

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

// The data a readout source holds. 5 is the firmware; the others are made up from their number
// the same way every time: 0 a record of that number, 1 a stored document, 2 the registrar's
// journal summary, 3 a public key (selector 0-2).
std::string readoutSource(const RegistrarState& s, int source, long long number) {
    switch (source) {
    case 5: return s.memory.firmware;
    case 0: return patternImage(static_cast<size_t>(number % 4096), static_cast<uint32_t>(number) + 100);
    case 1: {
        std::string text;
        for (int line = 1; line <= 12; ++line)
            text += "\xC4\xCE\xCA\xD3\xCC\xC5\xCD\xD2 " + std::to_string(number) + " \xF0\xFF\xE4\xEE\xEA " +
                    std::to_string(line) + ";\r\n";  // ДОКУМЕНТ n рядок m
        return text;
    }
    case 2: return patternImage(1000, 2);
    case 3: return patternImage(64, 300 + static_cast<uint32_t>(number));
    }
    return {};
}

// 231: source (0, 1, 2, 3 or 5); an empty field; a number for sources 0, 1 and 3 (the key
// selector 0-2 for source 3). Opens the readout buffer with the source's data and answers its size.
void setDataSource(CommandContext& c) {
    const int source = asInt(c, 1);
    if (source == 4) return c.fail(err::fieldOutOfRange(1));
    const bool needsNumber = source == 0 || source == 1 || source == 3;
    if (needsNumber && c.field(3).empty()) return c.fail(err::badFieldFormat(3));
    if (source == 3 && *decimalField(c.field(3)) > 2) return c.fail(err::fieldOutOfRange(3));
    ServiceMemory& m = c.state.memory;
    m.readout = readoutSource(c.state, source, needsNumber ? *decimalField(c.field(3)) : 0);
    m.readoutOpen = true;
    m.readoutPosition = 0;
    m.nextPacket = 0;
    c.add(static_cast<long long>(m.readout.size()));
}

// 232: the next packet of the readout buffer: its number from 0, then as many bytes of data in
// escaped form as the reply holds. Past the end the answer is the next number and no data, as
// often as it is asked. Without a source selected first the command is refused.
void readDataFromBuf(CommandContext& c) {
    ServiceMemory& m = c.state.memory;
    if (!m.readoutOpen) return c.fail(err::NotSupported);
    const std::string number = std::to_string(m.nextPacket);
    const size_t room = kasmon::kMaxReplyData - number.size() - 2;  // two ';'
    std::string data;
    size_t at = m.readoutPosition;
    while (at < m.readout.size()) {
        const uint8_t b = static_cast<uint8_t>(m.readout[at]);
        if (data.size() + (needsEscape(b) ? 2 : 1) > room) break;
        appendEscaped(data, b);
        ++at;
    }
    c.add(number);
    c.add(data);
    if (at > m.readoutPosition) {
        m.readoutPosition = at;
        ++m.nextPacket;
    }
}

// 240: the whole fiscal memory to 0xFF; the registrar stays busy for a while afterwards.
void clearFlash(CommandContext& c) {
    std::fill(c.state.memory.flash.begin(), c.state.memory.flash.end(), '\xFF');
    c.state.memory.busyAfterReplyMs = kClearBusyMs;
}

// 241: up to 50 bytes from the address, as upper-case hexadecimal; fewer at the end of the memory,
// none beyond it (and half as many at the address of the short-block fault).
void readFlashBlock(CommandContext& c) {
    const std::string& flash = c.state.memory.flash;
    const long long address = *decimalField(c.field(1));
    const size_t from = static_cast<size_t>(std::min<long long>(address, static_cast<long long>(flash.size())));
    size_t count = std::min<size_t>(50, flash.size() - from);
    if (address == c.state.memory.shortBlockAt) count /= 2;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = static_cast<uint8_t>(flash[from + i]);
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    c.add(static_cast<long long>(count));
    c.add(hex);
}

// 242: address; count; 100 hexadecimal digits of which the first 2 x count are the bytes. The
// block must lie inside the memory.
void writeFlashBlock(CommandContext& c) {
    std::string& flash = c.state.memory.flash;
    const long long address = *decimalField(c.field(1));
    const long long count = *decimalField(c.field(2));
    if (address + count > static_cast<long long>(flash.size())) return c.fail(err::fieldOutOfRange(1));
    const std::string_view hex = c.field(3);
    std::string bytes;
    for (long long i = 0; i < count; ++i) {
        const int hi = kasmon::hexDigitValue(hex[2 * i]), lo = kasmon::hexDigitValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return c.fail(err::badFieldFormat(3));
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    flash.replace(static_cast<size_t>(address), bytes.size(), bytes);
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

// 138: the event goes to the end of the list; a full list refuses it.
void addEvent(CommandContext& c) {
    auto& events = c.state.scheduledEvents;
    if (events.size() >= static_cast<size_t>(kMaxEvents)) return c.fail(err::fieldOutOfRange(1));
    events.push_back({std::string(c.field(1)), std::string(c.field(2)), std::string(c.field(3)), asInt(c, 4)});
}

// 139: event number (the index); start date; start time; period; type. An index past the list is
// out of range.
void getEvent(CommandContext& c) {
    const auto& events = c.state.scheduledEvents;
    const int index = asInt(c, 1);
    if (index >= static_cast<int>(events.size())) return c.fail(err::fieldOutOfRange(1));
    const auto& e = events[static_cast<size_t>(index)];
    c.add(index);
    c.add(e.date);
    c.add(e.start);
    c.add(e.period);
    c.add(e.type);
}

// 141: removes the event at the index; the later ones move down by one.
void deleteEvent(CommandContext& c) {
    auto& events = c.state.scheduledEvents;
    const int index = asInt(c, 1);
    if (index >= static_cast<int>(events.size())) return c.fail(err::fieldOutOfRange(1));
    events.erase(events.begin() + index);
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
              {integer(1, 9999), integer(0, 1), text(40), text(40), text(40), text(40)}, [](CommandContext& c) {
                  RegistrarState::PaymentRecipient& r = c.state.paymentRecipients[asInt(c, 1)];
                  r.type = asInt(c, 2);
                  r.account.assign(c.field(3));
                  r.bank.assign(c.field(4));
                  r.bankCode.assign(c.field(5));
                  r.companyCode.assign(c.field(6));
              });
    // 129: 0 clear, 1 upper line, 2 lower line, 3 date and time; a number; the text.
    table.add(cmd::CustomerDisplay, Access::AnyMode, {integer(0, 3), integer(INT_MIN, INT_MAX), text(20)});
    // 132: kind of information printout (1 after fiscalisation, 3 the maintenance reminder).
    table.add(cmd::InformationPrintout, Access::AnyMode, {integer(0, 15)});
    table.add(cmd::SetServiceParam, Access::None, setServiceParam);
    table.add(cmd::GetServiceParam, Access::AnyMode, {integer(0, 255)}, getServiceParam);
    // 138: start date; start time; repetition period (hours up to 99); event type 1-6.
    table.add(cmd::AddEvent, Access::Programming, {date(), field::time(), field::time(99), integer(1, 6)}, addEvent);
    table.add(cmd::GetEvent, Access::AnyMode, {integer(0, kMaxEvents - 1)}, getEvent);
    table.add(cmd::GetEventCount, Access::AnyMode, FieldList{},
              [](CommandContext& c) { c.add(static_cast<long long>(c.state.scheduledEvents.size())); });
    table.add(cmd::DeleteEvent, Access::Programming, {integer(0, kMaxEvents - 1)}, deleteEvent);
    table.add(cmd::SetDataSource, Access::AnyMode, {integer(0, 5), any(), orEmpty(integer(0, INT_MAX))},
              setDataSource);
    table.add(cmd::ReadDataFromBuf, Access::AnyMode, FieldList{}, readDataFromBuf);
    table.add(cmd::ClearFlash, Access::Programming, FieldList{}, clearFlash);
    // 241: address. 242: address; byte count 1-50; 100 hexadecimal digits.
    table.add(cmd::ReadFlashBlock, Access::AnyMode, {integer(0, kLargestAddress)}, readFlashBlock);
    table.add(cmd::WriteFlashBlock, Access::Programming, {integer(0, kLargestAddress), integer(1, 50), hexText(100)},
              writeFlashBlock);
    table.add(cmd::RestartRegistrar, Access::AnyMode, FieldList{}, [](CommandContext& c) { c.state.restart(c.now()); });
}

}  // namespace sim
