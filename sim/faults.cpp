/*
 * Turns command-line text into fault settings for the simulated registrar. parseScriptedFault
 * reads one CODE:KIND[:COUNT] entry into a ScriptedFault, and parseRandomFaults reads
 * SEED:RATE[:varied] into a RandomFaults. Both reject any malformed or out-of-range part by
 * returning nothing and, when an error string is passed, a one-line reason that quotes the whole
 * input. Kinds are matched against faultKindName, so renaming a kind there changes what the parser
 * accepts.
 */
#include "sim/faults.h"

#include <cctype>
#include <charconv>
#include <string>

namespace sim {

namespace {

// error may be null, and the reason is then discarded.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Fails on empty text and on leftover characters ("12x" fails, where from_chars alone would stop
// after 12), and on values outside T's range. There is no leading '+' or whitespace, and '-' is
// accepted only for signed T.
template <typename T>
bool parseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string_view faultKindName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Drop: return "drop";
    case FaultKind::Corrupt: return "corrupt";
    case FaultKind::Nak: return "nak";
    case FaultKind::Busy: return "busy";
    case FaultKind::Cut: return "cut";
    case FaultKind::Garbage: return "garbage";
    case FaultKind::Silent: return "silent";
    case FaultKind::Duplicate: return "duplicate";
    case FaultKind::Error: return "error";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

std::optional<ScriptedFault> parseScriptedFault(std::string_view text, std::string* error) {
    const std::string shown(text);
    auto fail = [&](std::string_view why) -> std::optional<ScriptedFault> {
        setError(error, "fault '" + shown + "': " + std::string(why));
        return std::nullopt;
    };
    // The first colon splits off the code and a second one splits off the count. For example,
    // "2F:busy=500:3" gives code "2F", kind "busy", argument "500" and count "3".
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        setError(error, "fault '" + shown + "' must read CODE:KIND[:COUNT]");
        return std::nullopt;
    }
    ScriptedFault result;
    std::string_view code = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);
    if (code == "*") {
        result.command = kAnyCommand;
    } else {
        unsigned value = 0;
        // The size check limits the code to 0..FF, since "1FF" alone would parse. An empty code
        // fails in parseNumber.
        if (code.size() > 2 || !parseNumber(code, value, 16))
            return fail("command code must be two hexadecimal digits or *");
        result.command = static_cast<int>(value);
    }

    std::string_view kind = rest;
    std::string_view count;
    // colon is reused, and later means "a COUNT field was present". "2F:drop:" therefore carries
    // an empty count, which fails.
    colon = rest.find(':');
    if (colon != std::string_view::npos) {
        kind = rest.substr(0, colon);
        count = rest.substr(colon + 1);
    }

    std::string_view argument;
    size_t equals = kind.find('=');
    if (equals != std::string_view::npos) {
        argument = kind.substr(equals + 1);
        kind = kind.substr(0, equals);
    }
    static constexpr FaultKind kKinds[] = {FaultKind::Drop,   FaultKind::Corrupt,   FaultKind::Nak,
                                           FaultKind::Busy,   FaultKind::Cut,       FaultKind::Garbage,
                                           FaultKind::Silent, FaultKind::Duplicate, FaultKind::Error};
    bool known = false;
    // Kind names are distinct, so at most one entry matches.
    for (FaultKind k : kKinds) {
        if (faultKindName(k) == kind) {
            result.fault.kind = k;
            known = true;
        }
    }
    if (!known) return fail("kind must be one of drop, corrupt, nak, busy=MS, cut, garbage, silent, duplicate, error=XXXX");
    if (result.fault.kind == FaultKind::Busy) {
        // A missing argument is empty and fails. busyMs is signed, so "-5" parses and is then
        // rejected by the range check.
        if (!parseNumber(argument, result.fault.busyMs) || result.fault.busyMs < 0 ||
            result.fault.busyMs > kMaxBusyMs)
            return fail("busy needs a time from 0 to " + std::to_string(kMaxBusyMs) + " milliseconds, as busy=2000");
    } else if (result.fault.kind == FaultKind::Error) {
        // Exactly four hex digits are required, stored upper-cased: "04a5" becomes "04A5". count
        // is set to 0 here, before the count field is read, so an explicit count still overrides
        // it.
        bool hex = argument.size() == 4;
        for (char c : argument) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        if (!hex) return fail("error needs a code of four hexadecimal digits, as error=0405");
        for (char c : argument) result.fault.errorCode.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        result.count = 0;  // an error code is answered every time unless a count is given
    } else if (equals != std::string_view::npos) {
        return fail("only busy and error take a value");
    }
    if (colon != std::string_view::npos) {
        if (!parseNumber(count, result.count) || result.count < 0 || result.count > kMaxFaultCount)
            return fail("count must be a number from 0 to " + std::to_string(kMaxFaultCount) + ", 0 for always");
    }
    return result;
}

// For example, "7:0.1:varied" gives seed 7, rate 0.1 and varied set. The seed is a decimal
// unsigned 64-bit number, and a missing colon fails at once.
std::optional<RandomFaults> parseRandomFaults(std::string_view text, std::string* error) {
    const std::string shown(text);
    size_t colon = text.find(':');
    RandomFaults result;
    if (colon == std::string_view::npos || !parseNumber(text.substr(0, colon), result.seed)) {
        setError(error, "faults '" + shown + "' must read SEED:RATE[:varied], as 7:0.1");
        return std::nullopt;
    }
    std::string_view rate = text.substr(colon + 1);
    // "varied" is the only mode, so "7:0.1:" fails with an empty mode.
    if (const size_t mode = rate.find(':'); mode != std::string_view::npos) {
        if (rate.substr(mode + 1) != "varied") {
            setError(error, "faults '" + shown + "': the only mode after the rate is varied");
            return std::nullopt;
        }
        result.varied = true;
        rate = rate.substr(0, mode);
    }
    auto [end, ec] = std::from_chars(rate.data(), rate.data() + rate.size(), result.rate);
    // from_chars accepts "nan". NaN fails every comparison, so the negated >= test is what rejects
    // it.
    if (rate.empty() || ec != std::errc() || end != rate.data() + rate.size() || !(result.rate >= 0.0) ||
        result.rate > 1.0) {
        setError(error, "faults '" + shown + "': rate must be a probability from 0 to 1");
        return std::nullopt;
    }
    return result;
}

}  // namespace sim
