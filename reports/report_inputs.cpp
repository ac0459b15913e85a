/*
 * Parses and checks dates and times typed for reports, and converts between the registrar's DDMMYY
 * and the displayed DD.MM.YY. registrarDate is the one check that a day exists in 2000-2099.
 * parseDisplayDate and displayDate both pass their two-digit parts through it.
 */
#include "reports/report_inputs.h"

#include <cstdio>

#include "link/calendar.h"

namespace kasmon::reports {
namespace {

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The caller must pass at least two digit characters; "07" gives 7.
int twoDigits(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

}  // namespace

std::optional<std::string> registrarDate(int day, int month, int year) {
    if (year < 2000 || year > 2099 || !dateExists(year, month, day)) return std::nullopt;
    char text[16];
    // Day and month are padded to two digits and only the year's last two digits are kept, which
    // is why readers add 2000 back.
    std::snprintf(text, sizeof text, "%02d%02d%02d", day, month, year % 100);
    return std::string(text);
}

std::optional<std::string> parseDisplayDate(std::string_view t) {
    // The text must be exactly eight characters with dots at positions 2 and 5, and the two-digit
    // year is read as 20YY.
    if (t.size() != 8 || t[2] != '.' || t[5] != '.') return std::nullopt;
    const std::string_view d = t.substr(0, 2), m = t.substr(3, 2), y = t.substr(6, 2);
    if (!allDigits(d) || !allDigits(m) || !allDigits(y)) return std::nullopt;
    return registrarDate(twoDigits(d), twoDigits(m), 2000 + twoDigits(y));
}

std::optional<std::string> displayDate(std::string_view s) {
    if (s.size() != 6 || !allDigits(s)) return std::nullopt;
    // The six digits are checked as a real day, then rebuilt with dots from the original digits.
    if (!registrarDate(twoDigits(s.substr(0, 2)), twoDigits(s.substr(2, 2)), 2000 + twoDigits(s.substr(4, 2))))
        return std::nullopt;
    return std::string(s.substr(0, 2)) + "." + std::string(s.substr(2, 2)) + "." + std::string(s.substr(4, 2));
}

bool validTime(std::string_view t) {
    // "2359" passes; "2400" fails on hours and "12:30" fails on length.
    return t.size() == 4 && allDigits(t) && twoDigits(t.substr(0, 2)) <= 23 && twoDigits(t.substr(2, 2)) <= 59;
}

}  // namespace kasmon::reports
