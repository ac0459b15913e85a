// The registrar's scheduled events (commands 138-141): read the list, add one, delete one.
// Shared by the events page of the server-link window and kasmon-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

// The event types, by type number minus one, as the type list shows them.
inline constexpr const char* kEventTypeNames[6] = {
    txMark("01 - Z-отчет на эквайер"), txMark("02 - Установить соединение с сервером"),
    txMark("03 - Тестовый бип"),       txMark("04 - Сохранение X-отчета в файл"),
    txMark("05 - ReInit модема"),      txMark("06 - Перезагрузка регистратора"),
};

// One event as the registrar answers it; the texts are passed on as received.
struct ScheduledEvent {
    std::string number;  // field 0
    std::string date;    // DDMMYY
    std::string start;   // HHMM
    std::string period;  // HHMM
    std::string type;    // as received
};

// DDMMYY shown as DD.MM.20YY, HHMM as HH:MM; a text of another form is shown as received.
std::string eventDateText(std::string_view ddmmyy);
std::string eventTimeText(std::string_view hhmm);

struct EventList {
    OperationOutcome outcome;
    long count = -1;  // the count command 140 answered; -1 until it was read
    std::vector<ScheduledEvent> events;  // the events read so far, in index order
};

// Command 140, then 139 for every index below the count. A count that is not a whole number from
// 0 to 255 is invalid data, and nothing further is sent. Stops at the first failing step.
EventList readEvents(RegistrarSession& session, std::string_view password);

// Command 138: date DDMMYY, start and period HHMM, type 1-6. Every text is checked before
// anything is sent.
OperationOutcome addEvent(RegistrarSession& session, std::string_view password, std::string_view date,
                          std::string_view start, std::string_view period, int type);

// Command 141 with the event's 0-based index; a negative index is refused before sending.
OperationOutcome deleteEvent(RegistrarSession& session, std::string_view password, long index);

// "HH:MM" (as typed) into "HHMM"; nothing unless it is two digits, ':' and two digits.
std::optional<std::string> timeField(std::string_view hhmm);

}  // namespace kasmon::service
