// A registrar session on an in-process simulated registrar, a temporary folder for the files, and
// an observer that records what a transfer told it and can ask for a stop.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "service/block_transfer.h"
#include "tests/support/session_fixture.h"

namespace kasmon::test {

struct RecordingObserver : service::TransferObserver {
    std::vector<long> done;
    std::vector<int> repeats;
    int replies = 0;
    long stopAfter = -1;  // ask for a stop once this many bytes are done
    std::function<void(long)> onAdvance;  // called with the bytes done, to bring a fault on mid-way
    void advance(long d, long total) override {
        done.push_back(d);
        EXPECT_LE(d, total);
        if (onAdvance) onAdvance(d);
    }
    bool stopRequested() override { return stopAfter >= 0 && !done.empty() && done.back() >= stopAfter; }
    void replied(const CommandReply&) override { ++replies; }
    void repeated(int total) override { repeats.push_back(total); }
};

struct TransferTest : SessionTest {
    TransferTest() : SessionTest({}, 115200) {}
    std::filesystem::path dir;

    void SetUp() override {
        char pattern[] = "/tmp/kasmon_transfer_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        SessionTest::SetUp();
        registrar.clearJournal();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void store(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    const std::string& flash() { return registrar.state().memory.flash; }
    int sent(uint8_t command) const {
        int n = 0;
        for (const auto& e : registrar.journal()) n += e.command == command;
        return n;
    }
};

}  // namespace kasmon::test
