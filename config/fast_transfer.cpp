#include "config/fast_transfer.h"

#include "config/registrar_parameters.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "shell/registrar_search.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"

namespace kasmon {

namespace {

std::string speedText(int speed) { return std::to_string(speed); }

// Bringing the registrar back to its own speed is not stopped: a stop asked for during the
// transfer has ended the transfer, and the registrar must not be left at a speed nobody expects.
class Unstoppable {
public:
    explicit Unstoppable(CommandExchange& exchange) : exchange_(exchange), check_(exchange.stopCheck()) {
        exchange_.setStopCheck({});
    }
    ~Unstoppable() { exchange_.setStopCheck(check_); }
    Unstoppable(const Unstoppable&) = delete;
    Unstoppable& operator=(const Unstoppable&) = delete;

private:
    CommandExchange& exchange_;
    std::function<bool()> check_;
};

// Tells the search's progress on, never asks it to stop.
class ProgressWithoutStop final : public Progress {
public:
    explicit ProgressWithoutStop(Progress& to) : to_(to) {}
    void advance(long done, long total) override { to_.advance(done, total); }

private:
    Progress& to_;
};

// The status query at the current speed answered.
bool linkAnswers(RegistrarSession& session) {
    const CommandReply* r = session.readStatus();
    return r && CheckReply(*r).passed;
}

// Sets the registrar's speed (its other parameters as read) and follows it; true when the link
// answers at the new speed.
bool switchTo(RegistrarSession& session, std::string_view password, RegistrarParameters p, int speed,
              OperationOutcome& failure) {
    p.lineSpeed = speed;
    const ParametersWrite w = writeRegistrarParameters(session, password, p);
    if (!w.outcome.ok()) {
        failure = w.outcome;
        return false;
    }
    if (w.reopenFailed) {
        failure.kind = OperationOutcome::Kind::NoReply;
        failure.portFailed = true;
        failure.message = session.linkError().empty() ? tx("Невозможно подключить порт") : session.linkError();
        return false;
    }
    if (!linkAnswers(session)) {
        failure = judgeStep(session, cmd::DiagnosticInfo, session.lastReply());
        if (failure.ok()) failure.kind = OperationOutcome::Kind::NoReply;
        if (failure.message.empty()) failure.message = txf("Регистратор не ответил на скорости %1", speedText(speed));
        return false;
    }
    return true;
}

// After a failure: where is the registrar now? It is looked for on the same port (its own speed
// first), brought back to its own speed and the link reopened there. Sets leftAtSpeed and the note.
void recover(RegistrarSession& session, std::string_view password, Progress& progress, const RegistrarParameters& own,
             FastTransfer& r) {
    Unstoppable hold(session.exchange());
    ProgressWithoutStop quiet(progress);
    const std::string port = session.portName();
    const RegistrarSearch search = findRegistrars(session, {port}, searchSpeeds(own.lineSpeed), quiet);
    if (search.found.empty()) {
        r.leftAtSpeed = 0;
        r.note = txf("Регистратор не найден на порту %1: его скорость неизвестна (была %2, ускоренный обмен %3)", port,
                 speedText(own.lineSpeed), speedText(kFastLineSpeed));
        return;
    }
    const int found = search.found.front().speed;
    if (!session.openSerial(port, found)) {
        r.leftAtSpeed = found;
        r.note = txf("Регистратор оставлен на скорости %1, порт %2 не открывается", speedText(found), port);
        return;
    }
    if (found != own.lineSpeed) {
        OperationOutcome again;
        if (!switchTo(session, password, own, own.lineSpeed, again)) {
            // Where did that attempt leave it? The port follows the speed it answers at.
            const RegistrarSearch last = findRegistrars(session, {port}, searchSpeeds(own.lineSpeed), quiet);
            if (last.found.empty()) {
                r.leftAtSpeed = 0;
                r.note = txf("Регистратор не найден на порту %1: его скорость неизвестна", port);
                return;
            }
            r.leftAtSpeed = last.found.front().speed;
            session.openSerial(port, r.leftAtSpeed);
            r.note = r.leftAtSpeed == own.lineSpeed
                         ? txf("Регистратор оставлен на своей скорости %1", speedText(own.lineSpeed))
                         : txf("Регистратор оставлен на скорости %1 (его скорость %2)", speedText(r.leftAtSpeed),
                               speedText(own.lineSpeed));
            return;
        }
    }
    r.leftAtSpeed = own.lineSpeed;
    r.note = txf("Регистратор оставлен на своей скорости %1", speedText(own.lineSpeed));
}

}  // namespace

FastTransfer runFast(RegistrarSession& session, std::string_view password, Progress& progress,
                     const std::function<void()>& transfer) {
    FastTransfer r;
    if (session.linkKind() != LinkKind::Serial) {
        if (session.connected())
            r.note = tx("Ускоренный обмен только для последовательного порта: у этой связи нет скорости линии");
        r.transferRan = true;
        transfer();
        return r;
    }
    r.originalSpeed = session.speed();
    r.leftAtSpeed = session.speed();
    const ParametersRead own = readRegistrarParameters(session, password);
    if (!own.outcome.ok()) {
        r.outcome = own.outcome;
        r.note = txf("Скорость регистратора не менялась: %1", speedText(session.speed()));
        return r;
    }
    RegistrarParameters ownParams = own.values;
    // The registrar answered at the port's speed: that is its own speed, whatever it reports.
    ownParams.lineSpeed = session.speed();
    r.originalSpeed = ownParams.lineSpeed;
    if (ownParams.lineSpeed == kFastLineSpeed) {
        r.raised = true;
        r.transferRan = true;
        transfer();
        r.note = txf("Регистратор оставлен на своей скорости %1", speedText(kFastLineSpeed));
        return r;
    }

    OperationOutcome failure;
    if (!switchTo(session, password, ownParams, kFastLineSpeed, failure)) {
        r.outcome = failure;
        // A refusal of the change itself leaves the registrar and the port as they were.
        if (failure.kind == OperationOutcome::Kind::DeviceError && session.speed() == ownParams.lineSpeed) {
            r.note = txf("Скорость регистратора не менялась: %1", speedText(ownParams.lineSpeed));
            return r;
        }
        recover(session, password, progress, ownParams, r);
        return r;
    }
    r.raised = true;
    r.transferRan = true;
    transfer();

    Unstoppable hold(session.exchange());
    if (!switchTo(session, password, ownParams, ownParams.lineSpeed, failure)) {
        recover(session, password, progress, ownParams, r);
        // Found again and back at its own speed: the transfer's result is the whole story.
        if (r.leftAtSpeed != ownParams.lineSpeed) r.outcome = failure;
        return r;
    }
    r.leftAtSpeed = ownParams.lineSpeed;
    r.note = txf("Регистратор оставлен на своей скорости %1", speedText(ownParams.lineSpeed));
    return r;
}

}  // namespace kasmon
