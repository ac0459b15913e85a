// Faults the simulated registrar can show on demand: lost, damaged or late replies, and silence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class FaultKind : uint8_t {
    Drop,       // the command is executed, its reply is lost
    Corrupt,    // the command is executed, one byte of its reply is damaged so the checksum fails
    Nak,        // NAK is answered instead of executing the command
    Busy,       // the command is executed, SYN is sent for a while before the reply
    Cut,        // the command is executed, only the first half of its reply is sent
    Garbage,    // the command is executed, noise bytes go out before its reply
    Silent,     // the registrar stops answering anything (nothing is executed) until faults are cleared
    Duplicate,  // the command is executed, its reply is sent twice
};

// Command code that matches every command.
constexpr int kAnyCommand = -1;

struct Fault {
    FaultKind kind = FaultKind::Drop;
    int64_t busyMs = 0;  // Busy only: how long SYN is sent before the reply
};

// A fault bound to a command code, firing a number of times.
struct ScriptedFault {
    int command = kAnyCommand;  // 0..255, or kAnyCommand
    Fault fault;
    int count = 1;  // how many requests it fires for; 0 = every request
};

struct RandomFaults {
    uint64_t seed = 0;
    double rate = 0.0;  // probability per request, 0..1
};

// Name of a fault kind as written on the simulator's command line ("drop", "busy", ...).
std::string_view faultKindName(FaultKind kind);

// Reads "CODE:KIND[:COUNT]": CODE one or two hexadecimal digits or "*" for every command; KIND one of
// drop, corrupt, nak, busy=MS, cut, garbage, silent, duplicate; COUNT a decimal count (0 = always).
// On failure returns nothing and puts a one-line reason into error.
std::optional<ScriptedFault> parseScriptedFault(std::string_view text, std::string* error = nullptr);

// Reads "SEED:RATE": SEED a decimal number, RATE a probability 0..1.
std::optional<RandomFaults> parseRandomFaults(std::string_view text, std::string* error = nullptr);

}  // namespace sim
