// The simulated registrar's commands: the table the dispatcher looks a code up in, and what a
// command's handler sees (the request's fields, the state, the clock) and writes (the reply).
#pragma once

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
void installReportCommands(CommandTable& table);    // 161 daily reports

}  // namespace sim
