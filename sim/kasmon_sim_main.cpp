// kasmon-sim: serves a simulated registrar on a pseudo-terminal, reached through a stable symlink.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "link/clock.h"
#include "sim/registrar.h"
#include "sim/sim_options.h"

namespace {

volatile sig_atomic_t gStop = 0;

void onStopSignal(int) { gStop = 1; }

// The host's local time zone, so that the registrar's clock reads local time as a real one does.
std::chrono::milliseconds localZoneOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::milliseconds(static_cast<int64_t>(local.tm_gmtoff) * 1000);
}

// Output to the terminal, optionally paced at a line speed of 10 bits per byte.
class Pacer {
public:
    explicit Pacer(long baud) : baud_(baud) {}
    // Bytes that may go out now.
    size_t allowed(int64_t nowMs, size_t pending) {
        if (baud_ <= 0) return pending;
        if (!running_) {
            running_ = true;
            baseMs_ = nowMs;
            sent_ = 0;
        }
        int64_t total = (nowMs - baseMs_) * baud_ / 10000 + 1;
        int64_t room = total - sent_;
        return room <= 0 ? 0 : std::min<size_t>(pending, static_cast<size_t>(room));
    }
    void sent(size_t n, bool drained) {
        sent_ += static_cast<int64_t>(n);
        if (drained) running_ = false;
    }
    // Milliseconds until the next byte may go, -1 without pacing.
    int64_t msUntilNext(int64_t nowMs) const {
        if (baud_ <= 0 || !running_) return baud_ <= 0 ? -1 : 0;
        int64_t at = baseMs_ + (sent_ * 10000 + baud_ - 1) / baud_;
        return std::max<int64_t>(0, at - nowMs);
    }

private:
    long baud_;
    bool running_ = false;
    int64_t baseMs_ = 0;
    int64_t sent_ = 0;
};

bool linkPointsTo(const std::string& link, const std::string& target) {
    char buf[4096];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    return n >= 0 && std::string(buf, static_cast<size_t>(n)) == target;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sim::SimOptionsResult parsed = sim::parseSimOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "kasmon-sim: %s\n", parsed.error.c_str());
        return 2;
    }
    const sim::SimOptions& opt = *parsed.options;
    if (opt.help) {
        std::fputs(sim::simUsage().c_str(), stdout);
        return 0;
    }

    kasmon::SystemClock clock;
    sim::Registrar::Options ro;
    ro.modelName = opt.model;
    ro.firmwareVersion = opt.version;
    ro.clockOffset = localZoneOffset();
    ro.journalLimit = 256;
    sim::Registrar registrar(clock, ro);
    if (opt.baud > 0) registrar.state().lineSpeed = static_cast<int>(opt.baud);
    for (const sim::ScriptedFault& f : opt.faults) registrar.addFault(f);
    if (opt.randomFaults) registrar.setRandomFaults(*opt.randomFaults);

    int master = -1;
    int slave = -1;
    char slaveName[256] = {};
    if (openpty(&master, &slave, slaveName, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "kasmon-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // The slave stays open here too, so the master never sees a hang-up when a client closes.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);

    struct stat st{};
    if (lstat(opt.link.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            std::fprintf(stderr, "kasmon-sim: %s exists and is not a symlink; not replacing it\n", opt.link.c_str());
            return 1;
        }
        unlink(opt.link.c_str());
    }
    if (symlink(slaveName, opt.link.c_str()) != 0) {
        std::fprintf(stderr, "kasmon-sim: cannot create %s: %s\n", opt.link.c_str(), std::strerror(errno));
        return 1;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGHUP);
    struct sigaction sa{};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::printf("kasmon-sim: serving %s on %s (%s)\n", opt.model.c_str(), slaveName, opt.link.c_str());
    std::fflush(stdout);

    constexpr size_t kMaxPending = 64 * 1024;
    Pacer pacer(opt.baud);
    std::string pending;
    size_t sentPos = 0;
    bool blocked = false;
    char buf[4096];

    while (!gStop) {
        registrar.takeOutput(pending);
        if (pending.size() - sentPos > kMaxPending) sentPos = pending.size() - kMaxPending;  // nobody reads

        int64_t now = clock.monotonicMs();
        size_t ready = pending.size() - sentPos;
        if (ready > 0) {
            size_t n = pacer.allowed(now, ready);
            if (n > 0) {
                ssize_t w = write(master, pending.data() + sentPos, n);
                if (w > 0) {
                    sentPos += static_cast<size_t>(w);
                    blocked = static_cast<size_t>(w) < n;
                } else if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    blocked = true;
                } else if (w < 0 && errno != EINTR) {
                    sentPos = pending.size();  // the line refuses output: drop it rather than spin
                    blocked = false;
                }
                pacer.sent(w > 0 ? static_cast<size_t>(w) : 0, sentPos == pending.size());
            }
            if (sentPos == pending.size()) {
                pending.clear();
                sentPos = 0;
            }
        }

        // Sleep until input, the registrar's next output (a SYN while busy), the next paced byte, or
        // room to write.
        pollfd pfd{master, POLLIN, 0};
        int64_t timeout = registrar.msUntilOutput();
        if (sentPos < pending.size()) {
            if (blocked) {
                pfd.events |= POLLOUT;
            } else {
                int64_t pace = pacer.msUntilNext(clock.monotonicMs());
                if (pace >= 0 && (timeout < 0 || pace < timeout)) timeout = pace;
            }
        }
        timespec ts{};
        timespec* tsp = nullptr;
        if (timeout >= 0) {
            ts.tv_sec = timeout / 1000;
            ts.tv_nsec = (timeout % 1000) * 1000000;
            tsp = &ts;
        }
        int r = ppoll(&pfd, 1, tsp, &waitMask);
        if (r < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "kasmon-sim: poll failed: %s\n", std::strerror(errno));
            break;
        }
        if (pfd.revents & POLLOUT) blocked = false;
        if (pfd.revents & POLLIN) {
            for (;;) {
                ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) break;
                registrar.receive(std::string_view(buf, static_cast<size_t>(n)));
            }
        }
    }

    if (linkPointsTo(opt.link, slaveName)) unlink(opt.link.c_str());
    close(slave);
    close(master);
    return 0;
}
