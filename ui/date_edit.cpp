/*
 * Converts between the date the box holds and the registrar's six digits DDMMYY. setRegistrarDate
 * splits the digits into a QDate only after reports::displayDate accepts them, and registrarDate
 * builds the digits back from the QDate, so the display format never reaches the exchange.
 */
#include "ui/date_edit.h"

#include <QDateTime>

#include "reports/report_inputs.h"

namespace ui {

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat("dd.MM.yy");
    // Two-digit years are this century's, as the registrar counts them.
    setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
}

void DateEdit::setDay(kasmon::Clock::TimePoint moment) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    setDate(QDateTime::fromMSecsSinceEpoch(ms).date());
}

std::string DateEdit::registrarDate() const {
    const QDate d = date();
    // An empty string when registrarDate gives no value for the date.
    return kasmon::reports::registrarDate(d.day(), d.month(), d.year()).value_or("");
}

bool DateEdit::setRegistrarDate(std::string_view s) {
    if (!kasmon::reports::displayDate(s)) return false;
    // For example, "310124" gives day 31, month 1 and year 2000 + 24 = 2024.
    const int day = (s[0] - '0') * 10 + (s[1] - '0');
    const int month = (s[2] - '0') * 10 + (s[3] - '0');
    const int year = 2000 + (s[4] - '0') * 10 + (s[5] - '0');
    setDate(QDate(year, month, day));
    return true;
}

}  // namespace ui
