// The device sequences of the maintenance windows: the maintenance reminder (its message, date,
// days of warning and event mask, and its report) and the service counters. Shared by the windows
// and kasmon-cli.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

// Told of every step that failed while its reply is still the session's last one.
using StepFailed = std::function<void(const OperationOutcome&)>;

// A reply whose code the catalogue lets pass but which is not "0000" fails a maintenance step too.
inline constexpr const char* kMaintenanceError = txMark("Ошибка операции сервисного обслуживания!");

// The reminder's event mask bits.
enum ReminderFlag : uint8_t {
    OnceAfterPowerOn = 0x01,
    OnDisplay = 0x02,
    OnPrinter = 0x04,
    WaitForKey = 0x08,
    Beep = 0x10,
};
// The names kasmon-cli takes in --flags, in bit order.
inline constexpr std::string_view kReminderFlagNames[5] = {"once", "display", "printer", "key", "beep"};

// The longest line of the reminder message the registrar keeps.
inline constexpr size_t kReminderLineLength = 48;

struct Reminder {
    std::string date;  // DDMMYY
    int days = 0;
    uint8_t mask = 0;
};

// The message lines (code page 1251) with command 52 (the first line with 0, every further non-empty
// line with 1; none when there is no text), then command 53 with the old and new passwords.
OperationOutcome setReminder(RegistrarSession& session, const std::vector<std::string>& messageLines,
                             std::string_view oldPassword, std::string_view newPassword, const Reminder& reminder,
                             const StepFailed& failed = {});
// Command 54: the stored date, days and mask, checked (a day that exists, a number, two hexadecimal
// digits) before they are handed out.
struct ReadReminder {
    OperationOutcome outcome;
    Reminder reminder;
};
ReadReminder getReminder(RegistrarSession& session);
// The reminder report: 96, 132 kind 3, 101, all with the factory password. With closeAfterFailure
// the receipt is closed after a failed 132 as well.
OperationOutcome reminderReport(RegistrarSession& session, bool closeAfterFailure, const StepFailed& failed = {});

// The service counters by list position; the last entry is counter 71.
struct Counter {
    int number;
    const char* name;  // UTF-8, Russian: shown through tx()
    bool readable;
    bool settable;
};
const std::vector<Counter>& counters();
inline constexpr int kStorageModeCounter = 3;

struct CounterValue {
    OperationOutcome outcome;
    std::string raw;       // field 0 as the registrar answered it
    int fieldCount = 0;
};
// Command 137 with the password and the counter number.
CounterValue readCounter(RegistrarSession& session, std::string_view password, int number);
// The read value prepared for a person: the battery charge with "%", the link mode by its name,
// the raw value otherwise.
std::string counterText(int number, std::string_view raw);
// Command 136 with the password, the counter number and the value. Counter 3 puts the registrar in
// storage mode: it answers, then leaves the serial link.
OperationOutcome setCounter(RegistrarSession& session, std::string_view password, int number, int value);

}  // namespace kasmon::service
