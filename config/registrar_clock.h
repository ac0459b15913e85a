// The registrar's clock (commands 32 and 33) and the decimal point position (73 and 74): checked
// values in, checked values out.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

// DDMMYY of a day that exists (years 2000-2099); HHMM with hours 00-23 and minutes 00-59.
bool validDdmmyy(std::string_view date);
bool validHhmm(std::string_view time);
// The computer's local date and time of a moment as DDMMYY and HHMM.
std::pair<std::string, std::string> localDdmmyyHhmm(std::time_t t);
// Seconds since 1970 of a DDMMYY HHMM read as local time of this computer.
std::time_t localSeconds(std::string_view ddmmyy, std::string_view hhmm);

struct ClockRead {
    OperationOutcome outcome;  // InvalidData when the date or the time is not of its form
    std::string date;          // DDMMYY
    std::string time;          // HHMM
};
ClockRead readRegistrarClock(RegistrarSession& session, std::string_view password);
// Refused (nothing sent) unless the date and the time are valid.
OperationOutcome setRegistrarClock(RegistrarSession& session, std::string_view password, std::string_view date,
                                   std::string_view time);
// The clock of a registrar that takes it only after a restart (a new registrar, before its serial
// number): command 32 as above, accepted only with the code "0000" (any other code fails with
// kClockNotSet), then command 243, the restart, whose reply is not examined. The outcome is that of
// command 32; on success it holds no reply (the restart's has replaced it).
OperationOutcome setRegistrarClockAndRestart(RegistrarSession& session, std::string_view password,
                                             std::string_view date, std::string_view time);
inline constexpr std::string_view kClockNotSet = txMark("Ошибка установки времени!");

struct DecimalPointRead {
    OperationOutcome outcome;  // InvalidData when the position is not 0-3
    int position = 0;
};
DecimalPointRead readDecimalPoint(RegistrarSession& session, std::string_view password);
OperationOutcome setDecimalPoint(RegistrarSession& session, std::string_view password, int position);

}  // namespace kasmon
