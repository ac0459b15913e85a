/*
 * Runs fiscalisation in three stages and records in the result how far it got. Command 64 must
 * pass with a zero code. The registrar is then polled with diagnostic requests until one passes,
 * the deadline passes, the link cannot send, or the progress asks to stop. A non-fiscal receipt
 * then carries the information printout and the confirmation line. The stage only moves forward,
 * so its final value names the step that failed.
 */
#include "config/fiscalisation.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"

namespace kasmon {


FiscalisationResult fiscalise(RegistrarSession& session, Clock& clock, std::string_view password,
                              std::string_view serial, std::string_view inspectorPassword, Progress* progress) {
    FiscalisationResult r;
    const CommandReply* reply =
        session.run([&](DeviceCommandSet& c) { return c.Fiscalize(password, serial, inspectorPassword); });
    // Only a zero error code counts as success; on failure the result returns with the stage still
    // at its initial Fiscalise.
    r.outcome = onlyZeroCodePasses(judgeStep(session, cmd::Fiscalize, reply));
    if (!r.outcome.ok()) return r;

    // The registrar restarts: ask for its state until it answers, within the limit.
    r.stage = FiscalisationResult::Stage::Wait;
    const std::string_view factory = protocol::kDefaultPassword;
    const int64_t deadline = clock.monotonicMs() + kRestartWaitMs;
    for (long tries = 1;; ++tries) {
        const CommandReply* state = session.run([&](DeviceCommandSet& c) { return c.DiagnosticInfo(factory); });
        OperationOutcome o = judgeStep(session, cmd::DiagnosticInfo, state);
        if (o.ok()) break;
        auto cancelled = [&] {
            if (!progress) return false;
            progress->advance(tries, kRestartWaitMs / kRestartPollMs);
            return progress->stopRequested();
        };
        bool stop = cancelled();
        // giveUp is judged before the pause, so a pause that crosses the deadline is still
        // followed by one more try. A NotSent outcome ends the wait at once instead of retrying
        // until the deadline.
        const bool giveUp = clock.monotonicMs() >= deadline || o.kind == OperationOutcome::Kind::NotSent;
        // The one-second pause runs as ten 100 ms sleeps, and cancellation is asked after each
        // one.
        for (long paused = 0; !stop && !giveUp && paused < kRestartPollMs; paused += kRestartStepMs) {
            clock.sleepMs(kRestartStepMs);
            stop = cancelled();
        }
        if (stop || giveUp) {
            r.outcome = o;
            r.outcome.kind = stop ? OperationOutcome::Kind::Stopped : OperationOutcome::Kind::NoReply;
            r.outcome.message =
                tx("Регистратор принял фискализацию, но не ответил после перезапуска: подтверждение не напечатано");
            return r;
        }
    }

    r.stage = FiscalisationResult::Stage::Confirmation;
    reply = session.run([&](DeviceCommandSet& c) { return c.OpenNonFiscalReceipt(factory); });
    r.outcome = judgeStep(session, cmd::OpenNonFiscalReceipt, reply);
    if (!r.outcome.ok()) return r;
    reply = session.run([&](DeviceCommandSet& c) { return c.InformationPrintout(factory, 1); });
    OperationOutcome printout = judgeStep(session, cmd::InformationPrintout, reply);
    // A failed printout is only recorded: the text and the close still run, and the stage is
    // unaffected.
    if (!printout.ok()) r.printoutFailure = printout;
    const std::string line = *utf8ToCp1251(kFiscalisedText);
    reply = session.run([&](DeviceCommandSet& c) { return c.PrintText(factory, line); });
    OperationOutcome text = judgeStep(session, cmd::PrintText, reply);
    reply = session.run([&](DeviceCommandSet& c) { return c.CloseNonFiscalReceipt(factory); });
    OperationOutcome close = judgeStep(session, cmd::CloseReceipt, reply);
    // A failure to print the line outranks the close outcome, so Done needs both to pass.
    r.outcome = text.ok() ? close : text;
    if (r.outcome.ok()) r.stage = FiscalisationResult::Stage::Done;
    return r;
}

}  // namespace kasmon
