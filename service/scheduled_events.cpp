/*
 * Works with the registrar's list of scheduled events. Reading it takes a count command and then
 * one command per index, while adding and deleting are single commands. Every parameter text
 * starts with the password and a ';', and each value is checked here for its digit form before
 * anything is sent. The date and time helpers turn the registrar's compact DDMMYY and HHMM texts
 * into readable ones, and check a typed HH:MM before turning it into HHMM.
 */
#include "service/scheduled_events.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

constexpr long kLargestEventCount = 255;

// True only for exactly size ASCII digits: "0930" with size 4 passes, while "930" and "09 30" do
// not; nothing beyond the digits is checked.
bool allDigits(std::string_view text, size_t size) {
    if (text.size() != size) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

std::string withPassword(std::string_view password) { return std::string(password) + ";"; }

}  // namespace

// "010224" becomes "01.02.2024"; the century is always 20.
std::string eventDateText(std::string_view d) {
    if (!allDigits(d, 6)) return std::string(d);
    return std::string(d.substr(0, 2)) + "." + std::string(d.substr(2, 2)) + ".20" + std::string(d.substr(4, 2));
}

std::string eventTimeText(std::string_view t) {
    if (!allDigits(t, 4)) return std::string(t);
    return std::string(t.substr(0, 2)) + ":" + std::string(t.substr(2, 2));
}

// "09:30" gives "0930", while "9:30" gives nothing because of its length; only digits are checked,
// so "99:99" still gives "9999".
std::optional<std::string> timeField(std::string_view hhmm) {
    if (hhmm.size() != 5 || hhmm[2] != ':') return std::nullopt;
    const std::string digits = std::string(hhmm.substr(0, 2)) + std::string(hhmm.substr(3, 2));
    if (!allDigits(digits, 4)) return std::nullopt;
    return digits;
}

EventList readEvents(RegistrarSession& session, std::string_view password) {
    EventList list;
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) {
        list.outcome = *r;
        return list;
    }
    const CommandReply* reply = session.send(cmd::GetEventCount, withPassword(password));
    list.outcome = judgeStep(session, cmd::GetEventCount, reply);
    if (!list.outcome.ok()) return list;
    // A count that is not a number, or lies outside 0 to 255, stops the read as invalid data
    // before any event is requested.
    const auto count = parseInteger(reply->field(0), 0, kLargestEventCount);
    if (!count) {
        list.outcome.kind = OperationOutcome::Kind::InvalidData;
        list.outcome.message = txf("Регистратор ответил неверным числом событий: %1", reply->field(0));
        return list;
    }
    list.count = static_cast<long>(*count);
    // A success keeps the last step's own reply: the count's, or the last event's.
    OperationOutcome last = list.outcome;
    for (long index = 0; index < list.count; ++index) {
        // With password "1", index 3 is asked for as "1;3;".
        reply = session.send(cmd::GetEvent, withPassword(password) + std::to_string(index) + ";");
        OperationOutcome o = judgeStep(session, cmd::GetEvent, reply);
        if (!o.ok()) {
            // done counts the events already read: with a count of 5 and index 2 failing, done is
            // 2, total is 5 and events holds two entries.
            o.done = index;
            o.total = list.count;
            list.outcome = o;
            return list;
        }
        last = o;
        list.events.push_back({std::string(reply->field(0)), std::string(reply->field(1)),
                               std::string(reply->field(2)), std::string(reply->field(3)),
                               std::string(reply->field(4))});
    }
    list.outcome = last;
    // A full read reports count of count; a count of 0 returns the count reply's outcome with done
    // and total both 0.
    list.outcome.done = list.outcome.total = list.count;
    return list;
}

OperationOutcome addEvent(RegistrarSession& session, std::string_view password, std::string_view date,
                          std::string_view start, std::string_view period, int type) {
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) return *r;
    // Only the form is checked, not the calendar, so "310299" passes.
    if (!allDigits(date, 6)) return OperationOutcome::refused(tx("Дата события должна быть в виде ДДММГГ"));
    if (!allDigits(start, 4) || !allDigits(period, 4))
        return OperationOutcome::refused(tx("Время начала и период повторения должны быть в виде ЧЧММ"));
    if (type < 1 || type > 6) return OperationOutcome::refused(tx("Тип события должен быть от 1 до 6"));
    // Password "1", date "010224", start "0930", period "0100" and type 2 give
    // "1;010224;0930;0100;2;".
    const std::string params = withPassword(password) + std::string(date) + ";" + std::string(start) + ";" +
                               std::string(period) + ";" + std::to_string(type) + ";";
    OperationOutcome o = judgeStep(session, cmd::AddEvent, session.send(cmd::AddEvent, params));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

OperationOutcome deleteEvent(RegistrarSession& session, std::string_view password, long index) {
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) return *r;
    // Only a negative index is refused here; an index with no event is sent and left to the judged
    // reply.
    if (index < 0) return OperationOutcome::refused(tx("Неправильный индекс события!"));
    const std::string params = withPassword(password) + std::to_string(index) + ";";
    OperationOutcome o = judgeStep(session, cmd::DeleteEvent, session.send(cmd::DeleteEvent, params));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

}  // namespace kasmon::service
