// Amounts and quantities as exact decimals: money (and percents) in hundredths, quantities in
// thousandths, from the text the user typed to the text a command carries, never through a
// binary floating-point number, so that what goes out is exactly what was typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kasmon {

// A decimal held as a whole count of units of its last decimal place: Fixed<2>{1250} is 12.50.
// A type of its own, so that a quantity cannot be passed where a price is meant, nor a double
// where either is.
template <int Decimals>
struct Fixed {
    static constexpr int kDecimals = Decimals;
    long long units = 0;
    bool operator==(const Fixed&) const = default;
};
using Cents = Fixed<2>;        // money amounts, and percents with two decimals
using Thousandths = Fixed<3>;  // quantities

// The largest whole part a typed decimal may have: twelve digits.
constexpr int kMaxWholeDigits = 12;

// A decimal typed by the user or written in a file, in units of its last allowed decimal: blanks
// around it, an optional sign, one to twelve digits, and optionally '.' followed by one to
// `decimals` digits ("12.5", "12.50", " -3 ", "+0.05"). Nothing for anything else, a comma or a
// decimal too many included: a value is never rounded to fit.
std::optional<long long> parseDecimalUnits(std::string_view text, int decimals);
// An amount in cents (at most two decimals) and a quantity in thousandths (at most three).
std::optional<long long> parseCents(std::string_view text);
std::optional<long long> parseThousandths(std::string_view text);

// The largest quantity (99 999.999) and amount (99 999 999.99) the registrar takes, in units.
constexpr long long kLargestQuantity = 99'999'999LL;
constexpr long long kLargestAmount = 9'999'999'999LL;
// The largest value of a decimal with this many decimals: a quantity for three, an amount otherwise.
constexpr long long largestUnits(int decimals) { return decimals == 3 ? kLargestQuantity : kLargestAmount; }

// Whether a text is written as a decimal (as parseDecimalUnits reads it, but with any number of
// whole digits) whose size is beyond `largest` units: such a value is too large, not "not a number".
bool decimalBeyond(std::string_view text, int decimals, long long largest);

// The parameter-text form: always a point and exactly `decimals` decimals, a minus sign for a
// value below zero ("12.50", "-1.00", "2.000"), whatever the desktop's locale says.
std::string formatDecimalUnits(long long units, int decimals);
// The same, appended to a text being built (no text of its own is made).
void appendDecimalUnits(std::string& out, long long units, int decimals);
std::string formatCents(long long cents);
std::string formatThousandths(long long thousandths);

// A JSON number's text ("12.5", "1.25e1", "-0.0", "1E2") written as a plain decimal with no
// exponent and no trailing zeros after the point ("12.5", "12.5", "-0", "100"), so that it reads
// through parseDecimalUnits as the very value the file wrote. Nothing when the text is not a JSON
// number or its plain form would be absurdly long.
std::optional<std::string> plainDecimalOfJsonNumber(std::string_view text);

}  // namespace kasmon
