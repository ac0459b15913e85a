// The link tests compare frames, replies and logs byte for byte, so every exchange they make starts
// its sequence counter at 0, as a pinned counter would. The tests of the start value itself put
// the program's own source back while they run (SequenceStartScope).
#include <gtest/gtest.h>

#include "link/command_exchange.h"
#include "tests/link/sequence_start_scope.h"

namespace kasmon::test {
namespace {

class PinnedSequenceStart : public ::testing::Environment {
public:
    void SetUp() override { CommandExchange::setSequenceStart(&zeroSequenceStart); }
    void TearDown() override { CommandExchange::setSequenceStart(nullptr); }
};

const auto* const kPinned = ::testing::AddGlobalTestEnvironment(new PinnedSequenceStart);

}  // namespace
}  // namespace kasmon::test
