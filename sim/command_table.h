// The simulated registrar's commands: the table the dispatcher looks a code up in, and what a
// command's handler sees (the request's fields, the state, the clock) and writes (the reply).
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "sim/registrar_state.h"

namespace sim {

// Error codes as the registrar writes them: number within the class, then the class, both as
// two uppercase hexadecimal digits ("0002" is class 02 number 00).
std::string errorCode(uint8_t errorClass, uint8_t number);
namespace err {
inline constexpr std::string_view Ok = "0000";
inline constexpr std::string_view NoSuchCommand = "0002";  // class 02 number 00
inline constexpr std::string_view NotSupported = "0102";   // class 02 number 01
inline constexpr std::string_view WrongPassword = "0006";  // class 06
// Field errors carry the position of the offending field, counted from 0 (the password is field 0).
inline std::string badFieldFormat(uint8_t field) { return errorCode(0x03, field); }
inline std::string fieldOutOfRange(uint8_t field) { return errorCode(0x04, field); }
}  // namespace err

// Which password the first field of a request must carry.
enum class Access : uint8_t {
    None,            // the command takes no password
    AnyMode,         // any of the programming, reports and administrator passwords
    Programming,
    Reports,
    Administrator,
};

// A request frame as the registrar received it.
struct Request {
    uint8_t seq = 0;      // SEQ byte as received (0x20..0x7E)
    uint8_t command = 0;
    std::string_view params;  // the parameter text, byte for byte
};

// What a handler works with while executing one request.
class CommandContext {
public:
    CommandContext(RegistrarState& state, const kasmon::Clock& clock, const Request& request,
                   const std::vector<std::string_view>& fields, std::string& error, std::string& data)
        : state(state), request(request), clock_(clock), fields_(fields), error_(error), data_(data) {}

    RegistrarState& state;
    const Request& request;

    // Parameter field i without its ';' (field 0 is the password); empty beyond the last.
    std::string_view field(size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view{}; }
    size_t fieldCount() const { return fields_.size(); }

    // The registrar's own clock: the host clock plus the state's offset.
    kasmon::Clock::TimePoint now() const { return clock_.now() + state.clockOffset; }

    // Answers with an error code (the data written so far is dropped).
    void fail(std::string_view code) {
        error_.assign(code);
        data_.clear();
    }
    bool failed() const { return error_ != err::Ok; }

    // Appends one answer field and its ';'.
    void add(std::string_view text) {
        data_.append(text);
        data_.push_back(';');
    }
    void add(long long value);
    // Appends value as uppercase hexadecimal with at least digits digits.
    void addHex(unsigned value, int digits);

private:
    const kasmon::Clock& clock_;
    const std::vector<std::string_view>& fields_;
    std::string& error_;
    std::string& data_;
};

// A parameter field read as a decimal integer; nothing when it is empty or not a number.
std::optional<long long> decimalField(std::string_view text);

// ---------------------------------------------------------------- field checks

// How one parameter field of a request must look. A command states its fields as a list of these
// (field 1 first; field 0 is the password, checked by the dispatcher), and checkFields answers the
// first fault the way the registrar does:
// - a field that is missing, or whose text is not of its kind (not a number, not a date...), gets
//   the class-03 code with the field's position;
// - a field of the right kind whose value (or length, for texts) is outside what the registrar
//   accepts gets the class-04 code with its position.
struct FieldRule {
    enum class Kind : uint8_t {
        Any,      // anything, even empty
        Integer,  // decimal integer, optional '-', leading zeros allowed; bounds on the value
        Hex,      // exactly `width` hexadecimal digits; bounds on the value
        Fixed,    // decimal number with at most `width` decimals; bounds in units of the last decimal
        Date,     // DDMMYY, a day that exists (years 2000-2099)
        Time,     // HHMM; hours up to `width`, minutes up to 59
        Text,     // any bytes; bounds on the length
        Digits,   // decimal digits only; bounds on the length
        HexText,  // hexadecimal digits only, exactly `min` of them
    };
    // An upper bound that follows the registrar's state (its tax groups, its payment types).
    using Bound = long long (*)(const RegistrarState&);

    Kind kind = Kind::Any;
    long long min = 0;
    long long max = 0;
    Bound maxOf = nullptr;  // replaces max when set
    int width = 0;
    bool emptyPasses = false;   // an empty field passes
    bool absentPasses = false;  // a missing field passes (the request may end before it)
};

namespace field {
constexpr FieldRule any() { return {}; }
constexpr FieldRule integer(long long min, long long max) { return {FieldRule::Kind::Integer, min, max}; }
constexpr FieldRule integer(long long min, FieldRule::Bound max) {
    return {FieldRule::Kind::Integer, min, 0, max};
}
constexpr FieldRule hex(int digits) {
    return {FieldRule::Kind::Hex, 0, (1LL << (4 * digits)) - 1, nullptr, digits};
}
constexpr FieldRule fixed(int decimals, long long min, long long max) {
    return {FieldRule::Kind::Fixed, min, max, nullptr, decimals};
}
// Money as "12.50" (bounds in hundredths) and quantities as "2.000" (bounds in thousandths).
constexpr FieldRule amount(long long minCents, long long maxCents) { return fixed(2, minCents, maxCents); }
constexpr FieldRule quantity(long long min, long long max) { return fixed(3, min, max); }
constexpr FieldRule date() { return {FieldRule::Kind::Date}; }
constexpr FieldRule time(int lastHour = 23) { return {FieldRule::Kind::Time, 0, 0, nullptr, lastHour}; }
constexpr FieldRule text(long long maxLength) { return {FieldRule::Kind::Text, 0, maxLength}; }
constexpr FieldRule text(long long minLength, long long maxLength) {
    return {FieldRule::Kind::Text, minLength, maxLength};
}
constexpr FieldRule digits(long long minLength, long long maxLength) {
    return {FieldRule::Kind::Digits, minLength, maxLength};
}
constexpr FieldRule hexText(long long length) { return {FieldRule::Kind::HexText, length, length}; }
// The field may be empty; when it is not, it must fit f.
constexpr FieldRule orEmpty(FieldRule f) {
    f.emptyPasses = true;
    return f;
}
// The field may be empty or left out altogether; when it is there, it must fit f.
constexpr FieldRule optional(FieldRule f) {
    f.emptyPasses = true;
    f.absentPasses = true;
    return f;
}
}  // namespace field

using FieldList = std::vector<FieldRule>;

// Upper bounds that follow the registrar's tables.
namespace bound {
inline long long lastTaxGroup(const RegistrarState& s) { return std::clamp(s.taxGroupCount, 1, kMaxTaxGroups) - 1; }
inline long long lastPaymentType(const RegistrarState& s) {
    return std::clamp(s.paymentTypeCount, 1, kMaxPaymentTypes) - 1;
}
// Logo lines of 24 bytes that the logo memory holds.
inline long long lastLogoLine(const RegistrarState& s) { return s.logoCapacityBytes / 24 - 1; }
}  // namespace bound

// Checks fields 1, 2, ... of the request against rules, in order. On the first fault it answers
// the fault's code and returns false; fields beyond the list are not looked at.
bool checkFields(CommandContext& c, const FieldList& rules);

// Readers of field texts (of fields that checkFields has passed); nothing for an empty text or
// one that is not of the kind.
std::optional<long long> fixedField(std::string_view text, int decimals);  // in units of the last decimal
std::optional<long long> hexField(std::string_view text);
// A DDMMYY date and an HHMM time as the registrar's clock reads them (UTC seconds since 1970).
std::optional<long long> dateTimeField(std::string_view date, std::string_view time);

// An amount in hundredths as the registrar writes it: "12.50", "-1.00", "0.00".
std::string formatCents(long long cents);

using CommandHandler = std::function<void(CommandContext&)>;

struct CommandEntry {
    Access access = Access::None;
    CommandHandler run;  // empty: the registrar has no such command
};

class CommandTable {
public:
    // Adds or replaces the handler of a command code.
    void add(uint8_t code, Access access, CommandHandler handler) {
        entries_[code] = CommandEntry{access, std::move(handler)};
    }
    // Adds a command whose fields are checked before the handler runs. Without a handler the
    // command checks its fields and answers "0000" with no data.
    void add(uint8_t code, Access access, FieldList fields, CommandHandler handler = {});
    void remove(uint8_t code) { entries_[code] = CommandEntry{}; }
    const CommandEntry* find(uint8_t code) const {
        const CommandEntry& e = entries_[code];
        return e.run ? &e : nullptr;
    }

private:
    std::array<CommandEntry, 256> entries_{};
};

// Installs every command the simulator models. Each group of commands lives in its own source
// file and adds its handlers here.
void installStandardCommands(CommandTable& table);

void installIdentityCommands(CommandTable& table);  // 40 registrar parameters, 128 diagnostic information
void installClockCommands(CommandTable& table);     // 33 date and time
void installReportCommands(CommandTable& table);    // 161 daily reports and the other report commands
void installConfigCommands(CommandTable& table);    // header, parameters, logo, passwords, operators, payments
void installFiscalCommands(CommandTable& table);    // fiscalisation, numbers, taxes, decimal point
void installSalesCommands(CommandTable& table);     // receipts, sales, payments, cash in and out, goods
void installServiceCommands(CommandTable& table);   // display, service parameters, reminder, events,
                                                    // flash memory, bulk readout, restart
void installNetworkCommands(CommandTable& table);   // servers, modems, WiFi, GSM, acquirer
// Network interface, server records and radio modules with their state (replaces entries above).
void installConfigNetworkCommands(CommandTable& table);
// Free resources and status, the cash drawers, ID_DEV, the server test and the last acquirer session.
void installDiagnosticsCommands(CommandTable& table);
// The wireless speed test's echo exchange (153) and the modem state report (234).
void installModemCommands(CommandTable& table);

}  // namespace sim
