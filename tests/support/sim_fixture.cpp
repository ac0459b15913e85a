/*
 * Provides the in-process request helpers over SimTransport, and runs kasmon-sim as a child
 * process. The child gets a temporary directory, and its standard output is piped back. start()
 * reads the ready line from that pipe and takes the pseudo-terminal's path out of it. stop() ends
 * the child with SIGTERM, then SIGKILL. The raw-terminal helpers talk to that pseudo-terminal
 * directly.
 */
#include "tests/support/sim_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef KASMON_SIM_PATH
#error "KASMON_SIM_PATH must name the kasmon-sim binary"
#endif

namespace kasmon::test {

std::string SimFixture::request(uint8_t code, std::string_view params, int seq, int maxEmpty) {
    // An explicit seq is used as given; otherwise the next SEQ follows lastSeq and wraps from 0x7E
    // to 0x20, so 0x7D, 0x7E, 0x20.
    lastSeq = seq >= 0 ? static_cast<uint8_t>(seq) : static_cast<uint8_t>(lastSeq >= 0x7E ? 0x20 : lastSeq + 1);
    std::string frame;
    FrameCodec::buildRequest(code, params, lastSeq, frame);
    transport.writeFrame(frame);
    return collect(maxEmpty);
}

std::string SimFixture::collect(int maxEmpty) {
    std::string got;
    int empty = 0;
    while (empty < maxEmpty) {
        ReadResult r = transport.readByte();
        if (!r.gotByte()) {
            ++empty;
            continue;
        }
        // Any byte, SYN included, resets the count, so maxEmpty limits only consecutive empty
        // reads, and a registrar sending SYN keeps the loop alive.
        empty = 0;
        if (r.byte == ctl::Syn) continue;
        got.push_back(static_cast<char>(r.byte));
        // The terminator or NAK itself is kept as the last byte of the result.
        if (r.byte == ctl::Terminator || r.byte == ctl::Nak) break;
    }
    return got;
}

ReplyParser parseReply(std::string_view bytes) {
    ReplyParser p;
    p.reset();
    for (unsigned char b : bytes) p.feed(b);
    return p;
}

// ---------------------------------------------------------------- SimProcess

namespace {

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SimProcess::SimProcess() {
    const char* tmp = std::getenv("TMPDIR");
    // Uses TMPDIR when it is set and non-empty, else /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kasmon-sim-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // When mkdtemp fails, dir_ stays empty and start() refuses to run.
    if (mkdtemp(buf.data())) dir_ = buf.data();
    link_ = dir_ + "/ttyKASMON";
}

SimProcess::~SimProcess() {
    if (running()) stop();
    if (out_ >= 0) close(out_);
    // The folder goes with everything a test left in it (scripts, logs, settings, a stale link);
    // remove_all removes links without following them.
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

bool SimProcess::start(std::vector<std::string> args, int timeoutMs) {
    if (running() || dir_.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<std::string> argv{KASMON_SIM_PATH, "--link", link_};
    argv.insert(argv.end(), args.begin(), args.end());

    // The parent's pid is taken before fork so that the child can tell whether the parent died
    // before PR_SET_PDEATHSIG took effect: its parent pid then differs, and it exits.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // The simulator goes away with the test program, even when a test dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // Only reached when execv fails; _exit skips the atexit handlers and stdio buffers copied
        // from the parent.
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    // The parent closes its write end so that a read returns 0 once the child exits, rather than
    // blocking.
    close(fds[1]);
    pid_ = pid;
    out_ = fds[0];

    std::string line;
    const int64_t deadline = steadyMs() + timeoutMs;
    while (line.find('\n') == std::string::npos) {
        int64_t left = deadline - steadyMs();
        if (left <= 0) break;
        pollfd pfd{out_, POLLIN, 0};
        int r = poll(&pfd, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        // A poll timeout or error ends the wait; the missing newline below then counts as failure.
        if (r <= 0) break;
        char buf[256];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;  // the program ended without its line
        line.append(buf, static_cast<size_t>(n));
    }
    size_t nl = line.find('\n');
    if (nl == std::string::npos) {
        // Without a ready line the child is stopped, which also closes the pipe.
        stop();
        return false;
    }
    readyLine_ = line.substr(0, nl);
    // "kasmon-sim: serving <model> on <slave> (<link>)"
    size_t open = readyLine_.rfind(" (");
    // Both searches go backwards from the last " (": "... on /dev/pts/5 (/tmp/x/ttyKASMON)" yields
    // "/dev/pts/5"; if either is missing, slave_ is left as it was.
    size_t on = readyLine_.rfind(" on ", open);
    if (open != std::string::npos && on != std::string::npos) slave_ = readyLine_.substr(on + 4, open - on - 4);
    return true;
}

int SimProcess::stop(int timeoutMs) {
    if (!running()) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    const int64_t deadline = steadyMs() + timeoutMs;
    for (;;) {
        // Polls without blocking every 5 ms, so the deadline can be enforced; past it, SIGKILL and
        // a blocking wait.
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) break;
        if (r < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        if (steadyMs() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        usleep(5000);
    }
    // Clearing pid_ makes running() false, so a second stop() or the destructor does nothing.
    pid_ = -1;
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
    return status;
}

// ---------------------------------------------------------------- raw terminal

int openRawTerminal(const std::string& path) {
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        // CLOCAL ignores the modem control lines and CREAD enables the receiver; cfmakeraw has
        // already set 8 bits with no parity.
        tio.c_cflag |= CLOCAL | CREAD;
        tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

std::string readReplyFrom(int fd, int timeoutMs, int* synCount) {
    std::string got;
    const int64_t deadline = steadyMs() + timeoutMs;
    for (;;) {
        int64_t left = deadline - steadyMs();
        if (left <= 0) return got;
        pollfd pfd{fd, POLLIN, 0};
        int r = poll(&pfd, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return got;
        unsigned char buf[512];
        ssize_t n = read(fd, buf, sizeof buf);
        // On a non-blocking descriptor, poll can report readiness while read finds nothing; then
        // the loop tries again.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return got;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == ctl::Syn) {
                if (synCount) ++*synCount;
                continue;
            }
            got.push_back(static_cast<char>(buf[i]));
            // Any bytes after the terminator or NAK in the same read are not kept.
            if (buf[i] == ctl::Terminator || buf[i] == ctl::Nak) return got;
        }
    }
}

}  // namespace kasmon::test
