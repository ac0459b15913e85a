// Checks of what a user types for a report or a copy, shared by the windows and kasmon-cli: dates
// that exist, times HHMM, and numbers within the width the command takes.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kasmon::reports {

// Report and document numbers go out as the command's int fields.
constexpr long long kLargestNumber = INT_MAX;
// Goods codes go out as 64-bit fields.
constexpr long long kLargestGoodsCode = INT64_MAX;

// The six digits DDMMYY the registrar takes for a day that exists (years 2000-2099); nothing for a
// day that does not exist.
std::optional<std::string> registrarDate(int day, int month, int year);
// "DD.MM.YY" as typed on a command line, as DDMMYY; nothing when it is not a day that exists.
std::optional<std::string> parseDisplayDate(std::string_view text);
// DDMMYY as the registrar answers it, as "DD.MM.YY"; nothing when it is not a day that exists.
std::optional<std::string> displayDate(std::string_view ddmmyy);
// A time of four digits HHMM with hours 0-23 and minutes 0-59.
bool validTime(std::string_view hhmm);

}  // namespace kasmon::reports
