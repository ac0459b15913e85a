// The line speeds of the registrar's serial interface, in the order every speed list shows them:
// the main window's speed boxes, the registrar parameters, the monitor's SetSpeed.
#pragma once

#include <array>
#include <optional>

namespace kasmon {

inline constexpr std::array<int, 11> kLineSpeeds = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// The index of a speed in kLineSpeeds, or nothing.
constexpr std::optional<int> lineSpeedIndex(long speed) {
    for (size_t i = 0; i < kLineSpeeds.size(); ++i)
        if (kLineSpeeds[i] == speed) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace kasmon
