// Whether a date exists: the one rule every date typed, read from a file or from the registrar is
// held to.
#pragma once

namespace kasmon {

// True when day.month.year is a day of the Gregorian calendar (29 February only in leap years).
bool dateExists(int year, int month, int day);

}  // namespace kasmon
