// What the simulated registrar received, as code and parameter text, for the report tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "link/cp1251.h"
#include "sim/registrar.h"

namespace kasmon::test {

using Sent = std::vector<std::pair<int, std::string>>;

// The executed or refused requests since the journal was last cleared; texts converted to UTF-8.
inline Sent sentTo(const sim::Registrar& registrar) {
    Sent s;
    for (const sim::JournalEntry& e : registrar.journal())
        s.emplace_back(e.command, kasmon::cp1251ToUtf8(e.params));
    return s;
}

// A closed fiscal receipt, so that the journal holds something to copy.
inline void sellOneReceipt(sim::Registrar& registrar) {
    sim::RegistrarState& s = registrar.state();
    ++s.receiptCount;
    s.recordDocument(sim::stored::Receipt, registrar.now());
}

}  // namespace kasmon::test
