// The registrar's journal as text, one request a line, so that another program can hold what a
// kasmon-sim registrar received and answered against what its client saw.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sim/registrar.h"

namespace sim {

// "MS<TAB>SEQ<TAB>CMD<TAB>OUTCOME<TAB>ERROR<TAB>PARAMS<TAB>REPLY": the arrival time in ms, SEQ and
// command as two hexadecimal digits, the outcome's name, the reply's error code, and the parameter
// text and the reply frame in hexadecimal (they may hold any byte). No line end.
std::string journalLine(const JournalEntry& entry);
// Reads a line written by journalLine; nothing when it is not one (a line cut short by a stop).
std::optional<JournalEntry> parseJournalLine(std::string_view line);

}  // namespace sim
