// Test fixtures around the registrar simulator: the in-process set (FakeClock, Registrar,
// SimTransport), and the kasmon-sim program run as a child process on a temporary link.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "link/clock.h"
#include "link/frame_codec.h"
#include "sim/registrar.h"
#include "sim/sim_transport.h"

namespace kasmon::test {

// 2024-03-05 14:07:09 UTC: the FakeClock's start in SimFixture.
inline Clock::TimePoint simFixtureStart() {
    return Clock::TimePoint{} + std::chrono::seconds(1709647629);
}

// A simulated registrar on an in-process link, driven by a FakeClock.
struct SimFixture {
    SimFixture() : clock(simFixtureStart()), registrar(clock), transport(registrar, clock) {}
    explicit SimFixture(sim::Registrar::Options options)
        : clock(simFixtureStart()), registrar(clock, std::move(options)), transport(registrar, clock) {}

    FakeClock clock;
    sim::Registrar registrar;
    sim::SimTransport transport;
    uint8_t lastSeq = 0x20;  // SEQ byte of the last request()

    // Writes a request built from the arguments and reads until a terminator, a NAK, or maxEmpty
    // empty reads in a row; returns every byte read but SYN. Without a SEQ byte (0x20..0x7E) each
    // call takes the next one, as the exchange does, so that no call repeats the one before.
    std::string request(uint8_t code, std::string_view params, int seq = -1, int maxEmpty = 5);
    // Reads until a terminator, a NAK, or maxEmpty empty reads in a row; returns every byte read but SYN.
    std::string collect(int maxEmpty = 5);
};

// Runs a ReplyParser over bytes; the parser's state after the last byte is what tests check.
ReplyParser parseReply(std::string_view bytes);

// A gtest fixture with the simulator set.
class SimTest : public ::testing::Test, public SimFixture {};

// kasmon-sim as a child process serving on a symlink in a temporary directory.
class SimProcess {
public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts the program with --link set to linkPath() and the extra arguments, and waits (up to
    // timeoutMs of real time) for its ready line. Returns false when it does not come.
    bool start(std::vector<std::string> args = {}, int timeoutMs = 10000);
    bool start(std::initializer_list<std::string> args) { return start(std::vector<std::string>(args)); }
    // Sends SIGTERM and waits for the exit; returns the exit status as waitpid gives it (-1 when
    // it was not running).
    int stop(int timeoutMs = 10000);
    bool running() const { return pid_ > 0; }

    const std::string& linkPath() const { return link_; }
    const std::string& directory() const { return dir_; }
    const std::string& readyLine() const { return readyLine_; }
    // The pseudo-terminal named in the ready line.
    const std::string& slavePath() const { return slave_; }
    pid_t pid() const { return pid_; }

private:
    std::string dir_;
    std::string link_;
    std::string readyLine_;
    std::string slave_;
    pid_t pid_ = -1;
    int out_ = -1;
};

// Opens a terminal for plain byte I/O (raw, 8N1, non-blocking reads); -1 on failure.
int openRawTerminal(const std::string& path);
// Reads until a terminator or a NAK arrives or timeoutMs of real time pass; SYN bytes are left
// out and counted into synCount when given.
std::string readReplyFrom(int fd, int timeoutMs, int* synCount = nullptr);

}  // namespace kasmon::test
