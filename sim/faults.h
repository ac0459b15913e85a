// Faults the simulated registrar can show on demand: lost, damaged or late replies, and silence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    Error,      // the command is not executed; the reply carries the fault's error code and no data
};

// Command code that matches every command.
constexpr int kAnyCommand = -1;

struct Fault {
    Fault(FaultKind kind = FaultKind::Drop, int64_t busyMs = 0, std::string errorCode = {})
        : kind(kind), busyMs(busyMs), errorCode(std::move(errorCode)) {}

    FaultKind kind;
    int64_t busyMs;         // Busy only: how long SYN is sent before the reply
    std::string errorCode;  // Error only: four upper-case hexadecimal digits, as "0405"
};

// Bounds of the numbers a fault takes; the registrar holds in-process faults to them as well.
constexpr int64_t kMaxBusyMs = 3'600'000;   // one hour of SYN
constexpr int kMaxFaultCount = 1'000'000;

// A fault bound to a command code, firing a number of times.
struct ScriptedFault {
    int command = kAnyCommand;  // 0..255, or kAnyCommand
    Fault fault;
    int count = 1;  // how many requests it fires for; 0 = every request
};

struct RandomFaults {
    uint64_t seed = 0;
    double rate = 0.0;  // probability per request, 0..1
    // Varied faults: a damaged byte anywhere in the reply, a reply cut at any length, noise of any
    // bytes and length before it, SYN for up to kMaxVariedBusyMs, and spells of silence of up to
    // kMaxVariedSilenceMs in which requests are not heard; otherwise the fixed forms.
    bool varied = false;
};

constexpr int64_t kMaxVariedBusyMs = 5'000;
constexpr int64_t kMaxVariedSilenceMs = 8'000;
constexpr size_t kMaxVariedGarbage = 24;

// Name of a fault kind as written on the simulator's command line ("drop", "busy", ...).
std::string_view faultKindName(FaultKind kind);

// Reads "CODE:KIND[:COUNT]": CODE one or two hexadecimal digits or "*" for every command; KIND one of
// drop, corrupt, nak, busy=MS, cut, garbage, silent, duplicate, error=XXXX; COUNT a decimal count
// (0 = always). COUNT defaults to 1, and to always for error=XXXX. MS runs from 0 to kMaxBusyMs, COUNT
// from 0 to kMaxFaultCount, XXXX is four hexadecimal digits. On failure returns nothing and puts a
// one-line reason into error.
std::optional<ScriptedFault> parseScriptedFault(std::string_view text, std::string* error = nullptr);

// Reads "SEED:RATE[:varied]": SEED a decimal number, RATE a probability 0..1.
std::optional<RandomFaults> parseRandomFaults(std::string_view text, std::string* error = nullptr);

}  // namespace sim
