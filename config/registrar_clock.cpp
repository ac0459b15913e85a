/*
 * Checks DDMMYY dates and HHMM times, converts between them and local time, and runs the
 * registrar's clock and decimal-point commands through a RegistrarSession. Each command goes out
 * through session.run, and judgeStep turns the reply into an OperationOutcome. Only when that
 * outcome is ok are the reply's fields read with dataField and checked again. Setters refuse bad
 * input before anything is sent, while readers turn a delivered but malformed field into
 * InvalidData. setRegistrarClockAndRestart builds on setRegistrarClock and sends the restart only
 * after the clock step succeeded with code "0000".
 */
#include "config/registrar_clock.h"
#include "config/reply_fields.h"

#include <cstdio>

#include "i18n/catalogue.h"
#include "link/calendar.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {

namespace {

// True only when s has exactly n characters and each one is an ASCII digit; callers depend on this
// before two() indexes into the text without bounds checks.
bool digits(std::string_view s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
// Reads two decimal digits at at and at+1 as one number: "0512" at 2 gives 12. It does no
// checking, so it needs text already passed by digits().
int two(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

// Builds an InvalidData outcome for a reply whose fields are malformed; it carries no reply unless
// the caller adds one afterwards.
OperationOutcome invalid(uint8_t command, const char* what) {
    OperationOutcome o;
    o.kind = OperationOutcome::Kind::InvalidData;
    o.command = command;
    o.message = what;
    return o;
}

}  // namespace

// The year is 2000 plus the last two digits, so "290224" asks dateExists about 29 February 2024
// and passes, while "290223" fails.
bool validDdmmyy(std::string_view date) {
    if (!digits(date, 6)) return false;
    return dateExists(2000 + two(date, 4), two(date, 2), two(date, 0));
}

// "2359" passes, while "2400" and "1260" fail; the && order means two() runs only after four
// digits were confirmed.
bool validHhmm(std::string_view time) { return digits(time, 4) && two(time, 0) <= 23 && two(time, 2) <= 59; }

// tm_year counts from 1900, so 2024 gives 124 and % 100 gives "24"; tm_mon is 0-based, hence the
// +1.
std::pair<std::string, std::string> localDdmmyyHhmm(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char date[32];
    char time[32];
    std::snprintf(date, sizeof date, "%02d%02d%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
    std::snprintf(time, sizeof time, "%02d%02d", tm.tm_hour, tm.tm_min);
    return {date, time};
}

// Does no validation and expects text already accepted by validDdmmyy and validHhmm. tm_year 100 +
// yy places the year in 2000-2099. tm_isdst -1 lets mktime decide daylight saving itself, and its
// -1 failure result is passed through unchanged.
std::time_t localSeconds(std::string_view ddmmyy, std::string_view hhmm) {
    std::tm tm{};
    tm.tm_mday = two(ddmmyy, 0);
    tm.tm_mon = two(ddmmyy, 2) - 1;
    tm.tm_year = 100 + two(ddmmyy, 4);
    tm.tm_hour = two(hhmm, 0);
    tm.tm_min = two(hhmm, 2);
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

ClockRead readRegistrarClock(RegistrarSession& session, std::string_view password) {
    ClockRead r;
    const std::string pw(password);
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetDateTime(pw); });
    // judgeStep decides whether the exchange succeeded; *reply is dereferenced below only after an
    // ok outcome.
    r.outcome = judgeStep(session, cmd::GetDateTime, reply);
    if (!r.outcome.ok()) return r;
    // Field 0 is the date and field 1 the time; if either is malformed the whole read becomes
    // InvalidData and date and time stay empty.
    if (!validDdmmyy(kasmon::dataField(*reply, 0)) || !validHhmm(kasmon::dataField(*reply, 1))) {
        r.outcome = invalid(cmd::GetDateTime, tx("Дата или время, переданные регистратором, неверны"));
        return r;
    }
    r.date = std::string(kasmon::dataField(*reply, 0));
    r.time = std::string(kasmon::dataField(*reply, 1));
    return r;
}

OperationOutcome setRegistrarClock(RegistrarSession& session, std::string_view password, std::string_view date,
                                   std::string_view time) {
    // Both checks come before the password copy and session.run, so a refused outcome means
    // nothing was sent.
    if (!validDdmmyy(date)) return OperationOutcome::refused(txf("Дата должна быть в виде DDMMYY и существовать: %1", date));
    if (!validHhmm(time)) return OperationOutcome::refused(txf("Время должно быть в виде HHMM (00:00-23:59): %1", time));
    const std::string pw(password);
    // The lambda captures pw, date and time by reference, and it runs within this full expression,
    // while they are still alive.
    return judgeStep(session, cmd::SetDateTime,
                     session.run([&](DeviceCommandSet& c) { return c.SetDateTime(pw, date, time); }));
}

OperationOutcome setRegistrarClockAndRestart(RegistrarSession& session, std::string_view password,
                                             std::string_view date, std::string_view time) {
    OperationOutcome o = setRegistrarClock(session, password, date, time);
    // An ok outcome is not enough here: the clock counts as set only when the reply's code is
    // exactly "0000". Any other code becomes DeviceError with the kClockNotSet text, and the
    // restart below is skipped.
    if (o.ok() && o.reply->errorCode != "0000") {
        o.kind = OperationOutcome::Kind::DeviceError;
        o.message = tx(kClockNotSet.data());
    }
    if (!o.ok()) return o;
    // The registrar takes the new clock after a restart; the reply to the restart is not examined.
    const std::string pw(password);
    // The restart's reply is discarded; o still holds the clock command's reply and outcome.
    session.run([&](DeviceCommandSet& c) { return c.RestartRegistrar(pw); });
    return o;  // its reply stays the clock's own: the restart's does not replace it
}

DecimalPointRead readDecimalPoint(RegistrarSession& session, std::string_view password) {
    DecimalPointRead r;
    const std::string pw(password);
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetDecimalPoint(pw); });
    r.outcome = judgeStep(session, cmd::GetDecimalPoint, reply);
    if (!r.outcome.ok()) return r;
    // Only an integer from 0 to 3 is accepted as the position.
    auto v = parseInteger(kasmon::dataField(*reply, 0), 0, 3);
    if (!v) {
        r.outcome = invalid(cmd::GetDecimalPoint, tx("Позиция десятичной точки, переданная регистратором, неверна"));
        r.outcome.reply = *reply;  // the answer passed: its code stands beside the complaint
        return r;
    }
    // parseInteger bounded the value to 0-3, so the int cast keeps it unchanged.
    r.position = static_cast<int>(*v);
    return r;
}

OperationOutcome setDecimalPoint(RegistrarSession& session, std::string_view password, int position) {
    // Uses the same 0-3 range as the read; a position outside it is refused without sending
    // anything.
    if (position < 0 || position > 3) return OperationOutcome::refused(tx("Позиция десятичной точки: 0-3"));
    const std::string pw(password);
    return judgeStep(session, cmd::SetDecimalPoint,
                     session.run([&](DeviceCommandSet& c) { return c.SetDecimalPoint(pw, position); }));
}

}  // namespace kasmon
