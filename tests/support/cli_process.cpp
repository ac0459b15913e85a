/*
 * Starts the built command-line program as a child with fork and execv, stdin from /dev/null and
 * stdout and stderr going to uniquely named files in the given folder. One child is tracked
 * through pid_: running() holds while pid_ is positive, and finished(), wait() or kill() reap it
 * through reaped(), which fills result() and terminatingSignal() from the wait status and the two
 * files. wait() polls finished() every 5 ms of real time, and the destructor kills any child still
 * running and deletes the files.
 */
#include "tests/support/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#ifndef KASMON_CLI_PATH
#error "KASMON_CLI_PATH must name the kasmon-cli binary"
#endif

namespace kasmon::test {

namespace {

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<unsigned> gStarted{0};

}  // namespace

CliProcess::~CliProcess() {
    kill();
    std::error_code ec;
    if (!out_.empty()) std::filesystem::remove(out_, ec);
    if (!err_.empty()) std::filesystem::remove(err_, ec);
}

std::string CliProcess::outputSoFar() const { return out_.empty() ? std::string() : readFileBytes(out_); }

int64_t CliProcess::elapsedMs() const { return steadyMs() - startedMs_; }

bool CliProcess::start(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    if (running()) return false;
    // Process id plus a process-wide counter give each start its own pair of file names, even with
    // several objects running at once.
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(gStarted++);
    out_ = dir / (".cli-" + tag + ".out");
    err_ = dir / (".cli-" + tag + ".err");
    result_ = CliRun{};
    signal_ = 0;

    // Everything the child needs is prepared before fork(): after it only async-signal-safe calls.
    std::vector<std::string> argv{KASMON_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const std::string dirText = dir.string();
    const std::string outText = out_.string();
    const std::string errText = err_.string();

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The program goes away with the test program, even when a test dies.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect the death signal would never come, so the
        // child gives up.
        if (getppid() != parent) _exit(127);
        // The signal mask and ignored dispositions survive execv, so they are reset for SIGINT and
        // the others to reach the program with their default effect.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int number : {SIGINT, SIGHUP, SIGQUIT, SIGTERM}) ::signal(number, SIG_DFL);
        if (chdir(dirText.c_str()) != 0) _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(cargv[0], cargv.data());
        // Reached only when execv fails; 127 then shows up as the exit status, as for the setup
        // failures above.
        _exit(127);
    }
    pid_ = pid;
    startedMs_ = steadyMs();
    return true;
}

bool CliProcess::signal(int number) { return running() && ::kill(pid_, number) == 0; }

void CliProcess::reaped(int waitStatus) {
    pid_ = -1;
    // A signal death gives status -1; SIGINT, for example, gives -1 here and 2 from
    // terminatingSignal().
    result_.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    signal_ = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    result_.out = readFileBytes(out_);
    result_.err = readFileBytes(err_);
}

bool CliProcess::finished() {
    if (!running()) return true;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    while (r < 0 && errno == EINTR) r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        reaped(status);
        return true;
    }
    // result() then stays as start() reset it, and the output files are not read.
    if (r < 0) {  // not our child any more: nothing to wait for
        pid_ = -1;
        return true;
    }
    return false;
}

bool CliProcess::wait(int timeoutMs) {
    const int64_t deadline = steadyMs() + timeoutMs;
    while (!finished()) {
        if (steadyMs() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void CliProcess::kill() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Blocking wait after SIGKILL, retried on EINTR, so the child is reaped before reaped() reads
    // its files.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped(status);
}

}  // namespace kasmon::test
