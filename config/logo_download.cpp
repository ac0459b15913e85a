/*
 * Reads the registrar's logo limits from its diagnostic reply, checks a download size against
 * those limits or against the picture, and sends a logo line by line. Every command goes through
 * the session and is judged by judgeStep. A reply judged fine still counts as a device error
 * unless its error code is "0000". downloadLogo sends all lines before the closing size command,
 * and its outcome carries lines done and the total, so a caller can report where a stop or failure
 * happened.
 */
#include "config/logo_download.h"

#include <string>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {

std::optional<LogoLimits> logoLimits(const CommandReply& reply) {
    // Capacity may be 0, but width must be at least 1, so the division below always has a divisor.
    const auto capacity = parseInteger(reply.field(6), 0, 1'000'000'000);
    const auto width = parseInteger(reply.field(7), 1, 1'000'000);
    if (!capacity || !width) return std::nullopt;
    // Height is the capacity in bits over the width: capacity 3000 and width 400 give 3000 * 8 /
    // 400 = 60 rows. Integer division drops any partial row.
    return LogoLimits{static_cast<int>(*width), static_cast<int>(*capacity * 8 / *width)};
}

std::optional<std::string> logoSizeProblem(int x, int y, const std::optional<LogoLimits>& limits,
                                           const bmp::Picture& picture) {
    auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    // With limits known, only they decide; the picture's own size is tested only when no limits
    // are given.
    if (limits) {
        if (x > limits->maxWidth || y > limits->maxHeight)
            return txf("размер логотипа %1 больше, чем принимает регистратор (%2); ничего не отправлено", size(x, y),
                       size(limits->maxWidth, limits->maxHeight));
        return std::nullopt;
    }
    if (x > picture.width || y > picture.height)
        return txf("размер логотипа %1 больше рисунка (%2)", size(x, y), size(picture.width, picture.height));
    return std::nullopt;
}

OperationOutcome readLogoLimits(RegistrarSession& session, std::string_view password,
                                std::optional<LogoLimits>& limits) {
    // Reset first so that a failed read never leaves earlier limits behind.
    limits.reset();
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.DiagnosticInfo(password); });
    OperationOutcome o = judgeStep(session, cmd::DiagnosticInfo, reply);
    // Limits come only from an actual reply with status word 0; the judged outcome is returned
    // either way.
    if (reply && !reply->noReply() && reply->statusWord == 0) limits = logoLimits(*reply);
    return o;
}

OperationOutcome downloadLogo(RegistrarSession& session, std::string_view password,
                              const std::vector<std::string>& lines, int x, int y, Progress* progress) {
    const long total = static_cast<long>(lines.size());
    for (long n = 0; n < total; ++n) {
        // Stop is checked before each line, never during one, so on a stop done equals the lines
        // already accepted.
        if (progress && progress->stopRequested()) {
            OperationOutcome o;
            o.kind = OperationOutcome::Kind::Stopped;
            o.message = txf("Загрузка остановлена после %1 из %2 строк", n, total);
            o.done = n;
            o.total = total;
            return o;
        }
        const std::string& line = lines[static_cast<size_t>(n)];
        const CommandReply* reply =
            session.run([&](DeviceCommandSet& c) { return c.SetUserLogo(password, static_cast<int>(n), line); });
        OperationOutcome o = judgeStep(session, cmd::SetUserLogo, reply);
        if (o.ok() && reply->errorCode != "0000") {
            o.kind = OperationOutcome::Kind::DeviceError;
            o.message = txf("код ошибки %1", reply->errorCode);
        }
        if (!o.ok()) {
            // done counts the n lines that succeeded before the failing line n.
            o.done = n;
            o.total = total;
            return o;
        }
        // Progress counts from 1, so the last line reports total of total.
        if (progress) progress->advance(n + 1, total);
    }
    const std::string params =
        std::string(password) + ";" + std::to_string(x) + ";" + std::to_string(y) + ";";
    // The closing fields are the password, x and y, each followed by ';'.
    const CommandReply* reply = session.send(cmd::FinishLogo, params);
    OperationOutcome o = judgeStep(session, cmd::FinishLogo, reply);
    if (o.ok() && reply->errorCode != "0000") {
        o.kind = OperationOutcome::Kind::DeviceError;
        o.message = txf("код ошибки %1", reply->errorCode);
    }
    // All lines went out by this point, so done is the total even when the closing command failed.
    o.done = total;
    o.total = total;
    return o;
}

}  // namespace kasmon
