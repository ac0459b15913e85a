// The registrar's own settings outside the fiscal parameters: line speed, print contrast, document
// flags, extended print flags, cash-drawer impulses and characters per goods-name line (commands
// 39 and 40), with the flag tables the parameters window and kasmon-cli share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/line_speeds.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

struct FlagBox {
    unsigned mask;
    int checkBox;         // the parameters window's CheckBoxNN
    const char* caption;  // UTF-8
};

// Document flags (16 bits, "%04X"); bits 0x0004 and 0x0010-0x0080 are always sent as 0.
extern const std::array<FlagBox, 11> kDocumentFlags;
// Extended print flags (8 bits, "%02X"); bits 0x04 and 0x80 are always sent as 0.
extern const std::array<FlagBox, 6> kExtendedPrintFlags;
constexpr uint16_t kDocumentFlagMask = 0xFF0B;
constexpr uint8_t kExtendedFlagMask = 0x7B;

struct RegistrarParameters {
    int lineSpeed = 0;  // 0 keeps the speed
    int contrast = 0;   // 0-4
    uint16_t documentFlags = 0;
    uint8_t extendedFlags = 0;
    uint8_t drawerOpen = 0;
    uint8_t drawerClose = 0;
    int charsPerLine = 0;  // 0-99
};

// Command 40, each field checked: the speed and the characters as decimal numbers, the contrast
// 0-4, the flags as hexadecimal of at most 4 and 2 digits, each impulse 1-2 hexadecimal digits.
// InvalidData when a field is not of its form. rawSpeed is field 0 as received.
struct ParametersRead {
    OperationOutcome outcome;
    std::string errorCode;
    RegistrarParameters values;
};
ParametersRead readRegistrarParameters(RegistrarSession& session, std::string_view password);

// 1-2 hexadecimal digits (either case), the form a drawer impulse is typed in.
std::optional<uint8_t> parseImpulse(std::string_view text);
// Hexadecimal of 1..digits digits (either case).
std::optional<unsigned> parseHexOfWidth(std::string_view text, size_t digits);

// Command 39, then the link follows the registrar: on a serial link a new speed (not 0) reopens
// the port at it. reopened is set when the port was reopened, reopenFailed when it did not open.
struct ParametersWrite {
    OperationOutcome outcome;
    std::string errorCode;
    bool reopened = false;
    bool reopenFailed = false;
};
ParametersWrite writeRegistrarParameters(RegistrarSession& session, std::string_view password,
                                         const RegistrarParameters& p);

}  // namespace kasmon
