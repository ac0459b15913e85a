// The idempotency results of kasmon-cli serve, kept in a file, and the token comparison.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "cli/serve_service.h"
#include "cli/serve_store.h"
#include "tests/support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using kasmon::FakeClock;
using kasmon::cli::ResultStore;
using kasmon::cli::StoredResult;

// The directory name carries the process id and is cleared before use, so a file left by an
// earlier run cannot affect loading. The fake clock starts at a fixed instant, so every advance is
// exact.
struct ServeStore : ::testing::Test {
    fs::path dir;
    FakeClock clock{std::chrono::system_clock::from_time_t(1'700'000'000)};
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kasmon-serve-store-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file() const { return (dir / "kasmon-serve.json").string(); }
};

// A stored answer must survive a new store on the same file for 24 hours. The clock moves to one
// second short of that, then to one second past it.
TEST_F(ServeStore, AnAnswerOutlivesTheStoreForADayAndNoLonger) {
    {
        ResultStore store(file(), clock);
        // An empty string from load means success. Here the file does not exist yet, and that is
        // not an error.
        ASSERT_EQ(store.load(), "");
        StoredResult r;
        // Run hands the work to the caller, who must then call finish (or abandon, as in the next
        // test) for the key.
        ASSERT_EQ(store.claim("k", "digest-a", r), ResultStore::Claim::Run);
        ASSERT_TRUE(store.finish("k", {504, R"({"outcome":"unknown"})"}));
    }
    // 24 × 3600 × 1000 is 86,400,000, so this advance is 86,399,000. The later advance of 2000
    // brings the total to 86,401,000, one second past the day.
    clock.advance(24LL * 3600 * 1000 - 1000);
    {
        ResultStore again(file(), clock);
        ASSERT_EQ(again.load(), "");
        StoredResult r;
        // The same key with a different digest is a Conflict. The original digest gets Stored,
        // with the saved status and body copied into r.
        EXPECT_EQ(again.claim("k", "digest-b", r), ResultStore::Claim::Conflict);
        ASSERT_EQ(again.claim("k", "digest-a", r), ResultStore::Claim::Stored);
        EXPECT_EQ(r.status, 504);
        EXPECT_EQ(r.body, R"({"outcome":"unknown"})");
    }
    clock.advance(2000);
    ResultStore later(file(), clock);
    ASSERT_EQ(later.load(), "");
    StoredResult r;
    EXPECT_EQ(later.claim("k", "digest-a", r), ResultStore::Claim::Run) << "kept past 24 hours";
}

// Abandoning a claimed key frees it for the next claim. A second claim on a key that is still
// running waits, then receives the stored answer.
TEST_F(ServeStore, AnAbandonedKeyIsFreeAndAWaiterGetsTheFirstAnswer) {
    ResultStore store(file(), clock);
    StoredResult r;
    ASSERT_EQ(store.claim("k", "d", r), ResultStore::Claim::Run);
    store.abandon("k");
    ASSERT_EQ(store.claim("k", "d", r), ResultStore::Claim::Run);

    // A repeat while the first runs waits for its answer.
    StoredResult seen;
    ResultStore::Claim claim = ResultStore::Claim::Run;
    // Whether the thread claims before or after finish, it must get Stored with status 200.
    // Before, it waits. After, the answer is already stored.
    std::thread repeat([&] { claim = store.claim("k", "d", seen); });
    store.finish("k", {200, "{}"});
    repeat.join();
    EXPECT_EQ(claim, ResultStore::Claim::Stored);
    EXPECT_EQ(seen.status, 200);
}

// An empty file, an array, a result whose key is a number, and text that is not JSON all make load
// return a non-empty error.
TEST_F(ServeStore, AFileOfAnotherKindIsRefused) {
    for (const char* content : {"", "[]", R"({"results": [{"key": 1}]})", "not json"}) {
        SCOPED_TRACE(content);
        kasmon::test::writeFileBytes(file(), content);
        ResultStore store(file(), clock);
        EXPECT_NE(store.load(), "");
    }
}

// sameSecret passes only on identical text. A prefix in either direction fails, and so does a
// 10-byte string whose last byte is NUL against the 9-byte text without it. Two empty strings are
// equal.
TEST(ServeToken, OnlyTheSameTextPasses) {
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"Bearer abc", "Bearer abc", true},   {"Bearer abc", "Bearer abd", false},
        {"Bearer abc", "Bearer ab", false},   {"Bearer ab", "Bearer abc", false},
        {"", "Bearer abc", false},            {"", "", true},
        {std::string("Bearer ab\0", 10), "Bearer ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(kasmon::cli::sameSecret(c.a, c.b), c.same);
    }
}

}  // namespace
