// Where the link tests' exchanges take their first sequence counter from.
#pragma once

#include <cstdint>

#include "link/command_exchange.h"

namespace kasmon::test {

inline uint8_t zeroSequenceStart() { return 0; }

// Sets the source of new exchanges' first counter for one scope, and restores the previous one.
class SequenceStartScope {
public:
    explicit SequenceStartScope(CommandExchange::SequenceStart source)
        : previous_(CommandExchange::setSequenceStart(source)) {}
    ~SequenceStartScope() { CommandExchange::setSequenceStart(previous_); }
    SequenceStartScope(const SequenceStartScope&) = delete;
    SequenceStartScope& operator=(const SequenceStartScope&) = delete;

private:
    CommandExchange::SequenceStart previous_;
};

}  // namespace kasmon::test
