/*
 * Picks the dialog each outcome kind gets in the configuration windows, and turns status bytes
 * into text for the code boxes.
 */
#include "config/outcome_window.h"

#include "ui/dialogs.h"
#include "ui/window.h"
#include "ui/window_context.h"

namespace config {

void tellFailure(AppContext& ctx, const kasmon::OperationOutcome& o, const QString& title, const QString& timeoutText) {
    using Kind = kasmon::OperationOutcome::Kind;
    const QString message = QString::fromStdString(o.message);
    switch (o.kind) {
    case Kind::Done: return;
    case Kind::NoReply:
        // A missing reply on a failed port is told as a failure under the title, with the
        // outcome's message, instead of as a timeout.
        if (ctx.session.exchange().portFailed()) return ctx.dialogs.message(ui::failureText(title, o.message));
        return ctx.dialogs.message(timeoutText.isEmpty() ? QString("Таймаут устройства! Ошибка!") : timeoutText);
    case Kind::LinkError:
    case Kind::DeviceError: return ctx.dialogs.message(ui::failureText(title, o.message));
    // Any other kind shows only its own message, and nothing at all when that message is empty.
    default:
        if (!message.isEmpty()) ctx.dialogs.message(message);
        return;
    }
}

QString statusText(const kasmon::StatusBytes& bytes) { return QString::fromStdString(kasmon::statusBytesText(bytes)); }

}  // namespace config
