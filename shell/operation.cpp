/*
 * Builds and reshapes OperationOutcome values: factories for success, refusal and file errors;
 * judgeStep, which turns one session reply into an outcome kind; and two filters that tighten or
 * reword an outcome already judged. A step is judged first, then may pass through
 * onlyZeroCodePasses or refusalToldAs.
 */
#include "shell/operation.h"

#include "link/parameter_field.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"

namespace kasmon {

// Exit groups: 0 for success, 1 for a device or data error, 2 when nothing was sent, 3 for no
// reply or a link fault, 5 for a file error and 130 when the user stopped it; the final return
// covers a kind value outside the enum.
int OperationOutcome::exitStatus() const {
    switch (kind) {
    case Kind::Done: return 0;
    case Kind::DeviceError:
    case Kind::InvalidData: return 1;
    case Kind::Refused:
    case Kind::NotSent: return 2;
    case Kind::NoReply:
    case Kind::LinkError: return 3;
    case Kind::FileError: return 5;
    case Kind::Stopped: return 130;
    }
    return 1;
}

OperationOutcome OperationOutcome::success(long done, long total) {
    OperationOutcome o;
    o.done = done;
    o.total = total;
    return o;
}

OperationOutcome OperationOutcome::refused(std::string message) {
    OperationOutcome o;
    o.kind = Kind::Refused;
    o.message = std::move(message);
    return o;
}

std::optional<OperationOutcome> refuseUnlessOneField(std::string_view bytes, std::string_view boxName) {
    // A text that fits gives no outcome; a box "Товар" whose text holds ';' gives Refused with the
    // box named in the message.
    if (fitsOneField(bytes)) return std::nullopt;
    return OperationOutcome::refused(txf("«%1» содержит ';' или управляющий символ", boxName));
}

OperationOutcome OperationOutcome::fileError(std::string message) {
    OperationOutcome o;
    o.kind = Kind::FileError;
    o.message = std::move(message);
    return o;
}

// Checks run in order: no reply object, a user stop, silence, a nonzero statusWord, then
// CheckReply's verdict; the first that matches decides the kind, so a stopped exchange is Stopped
// even when a reply came.
OperationOutcome judgeStep(const RegistrarSession& session, uint8_t command, const CommandReply* reply) {
    OperationOutcome o;
    o.command = command;
    // The reply is copied before any check, so every kind after this point still carries what came
    // back.
    if (reply) o.reply = *reply;
    if (!reply) {
        o.kind = OperationOutcome::Kind::NotSent;
        o.message = session.whyNotSent();
        return o;
    }
    const CommandExchange& exchange = session.exchange();
    if (exchange.stoppedByUser()) {
        o.kind = OperationOutcome::Kind::Stopped;
        o.message = exchange.sentNothing() ? tx("остановлено; команда не отправлена")
                                           : tx("остановлено; выполнена ли команда, неизвестно");
        return o;
    }
    const ReplyVerdict v = CheckReply(*reply);
    // outcomeUnknown is copied from the exchange for every later kind, Done included.
    o.outcomeUnknown = exchange.outcomeUnknown();
    if (reply->noReply()) {
        o.kind = OperationOutcome::Kind::NoReply;
        o.portFailed = exchange.portFailed();
        // A failed port's own description replaces the catalogue's words.
        o.message = o.portFailed ? exchange.portFailure() : v.message;
        return o;
    }
    if (reply->statusWord != 0) {
        o.kind = OperationOutcome::Kind::LinkError;
        o.message = v.message;
        return o;
    }
    if (!v.passed) {
        o.kind = OperationOutcome::Kind::DeviceError;
        o.message = v.message;
        return o;
    }
    return o;
}

OperationOutcome onlyZeroCodePasses(OperationOutcome o) {
    // Only outcomes still Done are tightened: a code "0001" that CheckReply passed becomes
    // DeviceError with "код ошибки 0001".
    if (o.ok() && o.reply && o.reply->errorCode != "0000") {
        o.kind = OperationOutcome::Kind::DeviceError;
        o.message = txf("код ошибки %1", o.reply->errorCode);
    }
    return o;
}

OperationOutcome refusalToldAs(OperationOutcome outcome, std::string words) {
    using Kind = OperationOutcome::Kind;
    // Only link or registrar refusals and invalid data take the window's words; kind and reply
    // stay as they were, and NoReply, NotSent and Stopped keep their own message.
    if (outcome.kind == Kind::LinkError || outcome.kind == Kind::DeviceError || outcome.kind == Kind::InvalidData)
        outcome.message = std::move(words);
    return outcome;
}

}  // namespace kasmon
