// The built kasmon-cli started as a child process that the test keeps hold of: several can run at
// once, and one can be sent a signal (Ctrl-C) while it works.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/cli_runner.h"

namespace kasmon::test {

class CliProcess {
public:
    CliProcess() = default;
    // A program still running is killed and reaped.
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Starts kasmon-cli in dir with the arguments; standard input is empty, and the output streams
    // go to files in dir until the program ends. False when it could not be started or one is
    // still running.
    bool start(const std::vector<std::string>& args, const std::filesystem::path& dir);
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Real milliseconds since start().
    int64_t elapsedMs() const;

    // Sends a signal to the running program; false when none runs.
    bool signal(int number);
    // True once the program has ended (without waiting); result() then holds its outcome.
    bool finished();
    // Waits up to timeoutMs of real time for the end; false when the program still runs.
    bool wait(int timeoutMs);
    // Kills the running program and reaps it.
    void kill();

    // What the running program has written on standard output so far.
    std::string outputSoFar() const;
    // The exit status (-1 when the program ended by a signal) and what it wrote.
    const CliRun& result() const { return result_; }
    // The signal that ended the program, 0 when it exited.
    int terminatingSignal() const { return signal_; }

private:
    void reaped(int waitStatus);

    pid_t pid_ = -1;
    int64_t startedMs_ = 0;
    std::filesystem::path out_;
    std::filesystem::path err_;
    CliRun result_;
    int signal_ = 0;
};

}  // namespace kasmon::test
