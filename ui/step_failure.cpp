/*
 * Shows a failed operation step as a plain message. A success shows nothing. Refusals, unsent
 * commands, file errors and stops show the outcome's own message, or nothing when it is empty. No
 * reply shows the timeout text.
 */
#include "ui/step_failure.h"

#include "shell/operation.h"
#include "ui/window.h"
#include "ui/window_context.h"

namespace ui {

void showStepFailure(AppContext& ctx, const kasmon::OperationOutcome& o, const QString& title,
                     const QString& timeoutText) {
    using Kind = kasmon::OperationOutcome::Kind;
    const QString message = QString::fromStdString(o.message);
    switch (o.kind) {
    case Kind::Done: return;
    case Kind::Refused:
    case Kind::NotSent:
    case Kind::FileError:
    case Kind::Stopped:
        if (!message.isEmpty()) ctx.dialogs.message(message);
        return;
    case Kind::NoReply:
        if (!ctx.session.exchange().portFailed()) {
            ctx.dialogs.message(timeoutText.isEmpty() ? QString("Таймаут устройства! Ошибка!") : timeoutText);
            return;
        }
        // No reply on a failed port, and every other kind, ends in the titled failure text or the
        // bare message.
        break;
    default: break;
    }
    ctx.dialogs.message(title.isEmpty() ? message : failureText(title, o.message));
}

}  // namespace ui
