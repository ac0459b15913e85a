/*
 * Reads the registrar's internal log. readInternalLog asks record 1 for the queue length and clips
 * the range to it. It then asks for every record in turn and turns each good reply into a line
 * with logRecordLine; logFileText joins those lines into file text. The observer receives every
 * reply, every line and the progress, and can stop the loop before any record. The result counts
 * good and failed records and keeps the record the read stopped at.
 */
#include "service/internal_log.h"

#include <algorithm>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

using Kind = OperationOutcome::Kind;

// Only spaces are removed, not tabs; a text made only of spaces becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The parameters are kLogPassword, then the record number, each followed by ';'. For example,
// number 7 gives the password followed by ";7;".
std::string recordParams(long number) { return std::string(kLogPassword) + ";" + std::to_string(number) + ";"; }

}  // namespace

std::string logRecordLine(const CommandReply& reply) {
    std::string line;
    // Fields 2 and 3 are left out of the line; the first four fields are kept exactly as received.
    for (int f : {0, 1, 4, 5}) line.append(reply.field(f)).push_back(';');
    for (int f = 6; f <= 10; ++f) line.append(trimmed(reply.field(f))).push_back(';');
    return line;
}

std::string logFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

LogReadResult readInternalLog(RegistrarSession& session, long first, long last, LogObserver& observer) {
    LogReadResult r;
    r.first = first;
    r.last = last;
    // Both bounds are checked against 1..99999 before anything is sent. A first bound above the
    // last one is refused next.
    if (first < kWholeLogFirst || last > kWholeLogLast) {
        r.outcome = OperationOutcome::refused(txf("Номера записей лога должны быть от %1 до %2.", kWholeLogFirst, kWholeLogLast));
        return r;
    }
    if (last < first) {
        r.outcome = OperationOutcome::refused(tx(kOutOfBounds));
        return r;
    }

    const CommandReply* reply = session.send(cmd::GetEventServiceLog, recordParams(1));
    if (reply) observer.replied(*reply);
    r.outcome = judgeStep(session, cmd::GetEventServiceLog, reply);
    if (!r.outcome.ok()) return r;
    // The length must be a number from 0 to kWholeLogLast. Otherwise the result is InvalidData and
    // lengthRead stays false.
    const auto length = parseInteger(reply->field(3), 0, kWholeLogLast);
    if (!length) {
        r.outcome.kind = Kind::InvalidData;
        r.outcome.message = txf("Регистратор ответил неверной длиной очереди: %1", reply->field(3));
        return r;
    }
    r.lengthRead = true;
    r.queueLength = static_cast<long>(*length);
    // Here lengthRead is already true, so the caller still learns the queue length when the range
    // starts past it.
    if (r.queueLength < first) {
        r.outcome.kind = Kind::InvalidData;
        r.outcome.message = tx(kOutOfBounds);
        return r;
    }
    // Example: asking for 1..99999 with a queue of 120 reads 1..120, so total is 120.
    r.last = std::min(last, r.queueLength);
    const long total = r.last - r.first + 1;
    observer.advance(0, total);

    // When first is 1, record 1 is asked for again here; the earlier length reply is not reused as
    // a line.
    for (long n = r.first; n <= r.last; ++n) {
        if (observer.stopRequested()) {
            r.stoppedAt = n;
            r.outcome = OperationOutcome{};
            r.outcome.kind = Kind::Stopped;
            r.outcome.message = tx("Чтение лога остановлено по запросу пользователя.");
            break;
        }
        reply = session.send(cmd::GetEventServiceLog, recordParams(n));
        if (reply) observer.replied(*reply);
        const OperationOutcome step = judgeStep(session, cmd::GetEventServiceLog, reply);
        // These three kinds end the read, and only NoReply adds an error. Any other failure counts
        // as an error and the loop goes on.
        if (step.kind == Kind::NoReply || step.kind == Kind::NotSent || step.kind == Kind::Stopped) {
            if (step.kind == Kind::NoReply) ++r.errors;
            r.stoppedAt = n;
            r.outcome = step;
            break;
        }
        if (step.ok()) {
            r.lines.push_back(logRecordLine(*reply));
            observer.recordRead(r.lines.back());
            ++r.good;
        } else {
            ++r.errors;
        }
        observer.advance(n - r.first + 1, total);
    }
    // stoppedAt is set only to some n that is at least 1, so 0 means the loop ran to the end. The
    // done and total counts are written on every path.
    if (r.stoppedAt == 0) r.outcome = OperationOutcome::success(r.good, total);
    r.outcome.done = r.good;
    r.outcome.total = total;
    return r;
}

}  // namespace kasmon::service
