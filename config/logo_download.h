// The logo download: the registrar's limits (command 128), the lines (command 41) and the closing
// size (command 49), shared by the logo window and kasmon-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/bmp_image.h"
#include "link/command_reply.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

// The largest logo the registrar takes: width from field 7 of the diagnostic information, height
// from the capacity in bytes (field 6) as capacity * 8 / width.
struct LogoLimits {
    int maxWidth = 0;
    int maxHeight = 0;
};

// The limits in a reply to command 128; nothing when a field is missing, not a number or the width
// is 0 (there is no height to compute then).
std::optional<LogoLimits> logoLimits(const CommandReply& reply);

// Why a download area of x by y pixels is not to be sent, or nothing: it exceeds the registrar's
// limits, or, where no limits are known, the picture itself (pixels beyond it would be white
// filler only).
std::optional<std::string> logoSizeProblem(int x, int y, const std::optional<LogoLimits>& limits,
                                           const bmp::Picture& picture);

// Command 128 with the password; limits stays empty when the reply has none.
OperationOutcome readLogoLimits(RegistrarSession& session, std::string_view password,
                                std::optional<LogoLimits>& limits);

// Sends lines with command 41, numbered from 0, each judged, then command 49 with x and y, judged
// the same way. progress (may be null) hears after each line and may stop between lines.
OperationOutcome downloadLogo(RegistrarSession& session, std::string_view password,
                              const std::vector<std::string>& lines, int x, int y, Progress* progress);

}  // namespace kasmon
