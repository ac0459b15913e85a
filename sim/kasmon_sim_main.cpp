// kasmon-sim: serves a simulated registrar on a pseudo-terminal, reached through a stable symlink,
// or over TCP as a serial-to-network bridge would (--listen).
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/tcp_transport.h"
#include "sim/bank_terminal_sim.h"
#include "sim/journal_file.h"
#include "sim/paced_line.h"
#include "sim/registrar.h"
#include "sim/sim_options.h"
#include "shell/version.h"
#include "sim/terminal_speed.h"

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

int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool linkPointsTo(const std::string& link, const std::string& target) {
    char buf[4096];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    return n >= 0 && std::string(buf, static_cast<size_t>(n)) == target;
}

// A listening socket for --listen; -1 with the reason in why. where receives the address as a
// client names it ("tcp://127.0.0.1:40123"), with the port the system chose for port 0.
int listenOn(const std::string& hostPort, std::string& where, std::string& why) {
    const std::optional<kasmon::TcpEndpoint> ep = kasmon::parseHostPort(hostPort, nullptr, true);
    if (!ep) {
        why = "not HOST:PORT: " + hostPort;
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(ep->port);
    if (const int rc = getaddrinfo(ep->host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        why = std::string("cannot resolve ") + ep->host + ": " + gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next) {
        fd = socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(fd, ai->ai_addr, ai->ai_addrlen) != 0 || ::listen(fd, 4) != 0) {
            why = std::string("cannot listen on ") + hostPort + ": " + std::strerror(errno);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    kasmon::TcpEndpoint shown = *ep;
    if (bound.ss_family == AF_INET) shown.port = ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    else if (bound.ss_family == AF_INET6) shown.port = ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    where = "tcp://" + shown.text();
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // "--version" with a value sets the simulated firmware's version; alone it asks for the program's.
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("kasmon-sim %s (%s)\n", kasmon::kVersion, kasmon::kVersionDate);
        return 0;
    }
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
    // Drained into the journal file at every turn of the loop: nothing may be dropped before that.
    if (!opt.journal.empty()) ro.journalLimit = sim::Registrar::kDefaultJournalLimit;
    sim::Registrar registrar(clock, ro);
    if (opt.baud > 0) registrar.state().lineSpeed = static_cast<int>(opt.baud);
    if (opt.blank) sim::makeBlank(registrar.state());
    if (opt.taxGroups > 0) registrar.state().taxGroupCount = opt.taxGroups;
    if (opt.restartMs >= 0) registrar.state().restartSilence = std::chrono::milliseconds(opt.restartMs);
    for (const sim::ScriptedFault& f : opt.faults) registrar.addFault(f);
    if (opt.randomFaults) registrar.setRandomFaults(*opt.randomFaults);
    if (!sim::loadServiceMemory(registrar.state().memory, opt.flashImage, opt.flashSize, opt.firmware)) return 2;
    registrar.state().memory.shortBlockAt = opt.flashShortBlock;

    // Over TCP the registrar's line is the connection of the one client served (-1 while none is),
    // and further clients wait in the listening queue until it goes away.
    const bool tcp = !opt.listen.empty();
    int listener = -1;
    std::string listenAddress;
    if (tcp) {
        std::string why;
        listener = listenOn(opt.listen, listenAddress, why);
        if (listener < 0) {
            std::fprintf(stderr, "kasmon-sim: %s\n", why.c_str());
            return 1;
        }
    }

    int master = -1;
    int slave = -1;
    char slaveName[256] = {};
    if (!tcp && openpty(&master, &slave, slaveName, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "kasmon-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // The slave stays open here too, so the master never sees a hang-up when a client closes.
    if (!tcp) {
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        fcntl(master, F_SETFD, FD_CLOEXEC);
        fcntl(slave, F_SETFD, FD_CLOEXEC);
    }

    struct stat st{};
    if (tcp) {
        // No terminal, no symlink.
    } else if (lstat(opt.link.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            std::fprintf(stderr, "kasmon-sim: %s exists and is not a symlink; not replacing it\n", opt.link.c_str());
            return 1;
        }
        unlink(opt.link.c_str());
    }
    if (!tcp && symlink(slaveName, opt.link.c_str()) != 0) {
        std::fprintf(stderr, "kasmon-sim: cannot create %s: %s\n", opt.link.c_str(), std::strerror(errno));
        return 1;
    }

    // The bank terminal on a second pseudo-terminal, when asked for.
    std::unique_ptr<sim::BankTerminalSim> terminal;
    int tmaster = -1;
    int tslave = -1;
    char tslaveName[256] = {};
    if (!opt.terminal.empty()) {
        sim::BankTerminalSim::Options to;
        to.fault = *sim::terminalFaultByName(opt.terminalFault.empty() ? "none" : opt.terminalFault);
        to.cardDelayMs = opt.terminalCardDelayMs;
        terminal = std::make_unique<sim::BankTerminalSim>(clock, to);
        if (openpty(&tmaster, &tslave, tslaveName, nullptr, nullptr) != 0) {
            std::fprintf(stderr, "kasmon-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
            return 1;
        }
        termios ttio{};
        tcgetattr(tslave, &ttio);
        cfmakeraw(&ttio);
        tcsetattr(tslave, TCSANOW, &ttio);
        fcntl(tmaster, F_SETFL, fcntl(tmaster, F_GETFL) | O_NONBLOCK);
        fcntl(tmaster, F_SETFD, FD_CLOEXEC);
        fcntl(tslave, F_SETFD, FD_CLOEXEC);
        struct stat tst{};
        if (lstat(opt.terminal.c_str(), &tst) == 0) {
            if (!S_ISLNK(tst.st_mode)) {
                std::fprintf(stderr, "kasmon-sim: %s exists and is not a symlink; not replacing it\n", opt.terminal.c_str());
                return 1;
            }
            unlink(opt.terminal.c_str());
        }
        if (symlink(tslaveName, opt.terminal.c_str()) != 0) {
            std::fprintf(stderr, "kasmon-sim: cannot create %s: %s\n", opt.terminal.c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::string terminalOut;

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

    // The journal file takes every request as soon as the registrar has handled it, before its
    // reply goes out, so a client that has its reply finds the request in the file.
    std::FILE* journal = nullptr;
    if (!opt.journal.empty()) {
        journal = std::fopen(opt.journal.c_str(), "w");
        if (!journal) {
            std::fprintf(stderr, "kasmon-sim: cannot write %s: %s\n", opt.journal.c_str(), std::strerror(errno));
            return 1;
        }
    }
    auto writeJournal = [&] {
        if (!journal || registrar.journal().empty()) return;
        for (const sim::JournalEntry& e : registrar.journal()) {
            const std::string line = sim::journalLine(e);
            std::fprintf(journal, "%s\n", line.c_str());
        }
        std::fflush(journal);
        registrar.clearJournal();
    };

    if (tcp)
        std::printf("kasmon-sim: serving %s on %s (listening)\n", opt.model.c_str(), listenAddress.c_str());
    else
        std::printf("kasmon-sim: serving %s on %s (%s)\n", opt.model.c_str(), slaveName, opt.link.c_str());
    if (terminal) std::printf("kasmon-sim: bank terminal on %s (%s)\n", tslaveName, opt.terminal.c_str());
    std::fflush(stdout);

    // Request bytes read from the terminal cross the line (their wire time at --baud) before the
    // registrar gets them; reply bytes cross it before they are written to the terminal. Without
    // --baud both lines let everything through at once.
    constexpr size_t kMaxInbound = 64 * 1024;   // beyond this the terminal is left to hold the client's bytes
    constexpr size_t kMaxOutbound = 64 * 1024;  // replies nobody reads: beyond this the oldest are dropped
    sim::PacedLine inLine(opt.baud);
    sim::PacedLine outLine(opt.baud);
    std::string inbound;   // read, still crossing the line
    std::string outbound;  // from the registrar, not yet written
    size_t outReady = 0;   // leading bytes of outbound that have crossed the line
    bool blocked = false;
    bool wrongSpeed = false;
    char buf[4096];
    // The client went away: what was under way in either direction goes with it.
    auto dropClient = [&] {
        close(master);
        master = -1;
        inbound.clear();
        outbound.clear();
        outReady = 0;
        blocked = false;
        inLine = sim::PacedLine(opt.baud);
        outLine = sim::PacedLine(opt.baud);
    };

    // With --strict-speed the paced line follows the registrar's speed as well (command 39 changes
    // it): the new speed takes over once the line is quiet, after the change's reply has crossed.
    auto followSpeed = [&] {
        const long own = registrar.state().lineSpeed;
        if (opt.strictSpeed && inLine.paced() && own != inLine.baud() && inLine.underWay() == 0 &&
            outLine.underWay() == 0) {
            inLine = sim::PacedLine(own);
            outLine = sim::PacedLine(own);
        }
    };

    while (!gStop) {
        followSpeed();
        int64_t now = steadyNs();
        if (size_t arrived = inLine.take(now); arrived > 0) {
            registrar.receive(std::string_view(inbound).substr(0, arrived));
            inbound.erase(0, arrived);
        }
        const size_t before = outbound.size();
        registrar.takeOutput(outbound);
        writeJournal();
        if (master < 0) outbound.clear();  // nobody to hear it
        outLine.put(outbound.size() - before, now);
        outReady += outLine.take(now);
        if (outbound.size() > kMaxOutbound) {
            const size_t drop = outbound.size() - kMaxOutbound;
            outbound.erase(0, drop);
            outReady = outReady > drop ? outReady - drop : 0;
        }
        if (outReady > 0 && !blocked && master >= 0) {
            ssize_t w = tcp ? send(master, outbound.data(), outReady, MSG_NOSIGNAL) : write(master, outbound.data(), outReady);
            if (w > 0) {
                outbound.erase(0, static_cast<size_t>(w));
                outReady -= static_cast<size_t>(w);
                blocked = outReady > 0;
            } else if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                blocked = true;
            } else if (w < 0 && errno != EINTR && tcp) {
                dropClient();
            } else if (w < 0 && errno != EINTR) {
                outbound.erase(0, outReady);  // the line refuses output: drop it rather than spin
                outReady = 0;
            }
        }

        // Sleep until input, the registrar's next output (a SYN while busy), the next byte crossing
        // either line, or room to write.
        // The terminal's answers are small: written as they fall due.
        if (terminal) {
            terminal->takeOutput(terminalOut);
            if (!terminalOut.empty()) {
                ssize_t w = write(tmaster, terminalOut.data(), terminalOut.size());
                if (w > 0) terminalOut.erase(0, static_cast<size_t>(w));
                else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) terminalOut.clear();
            }
        }
        const bool waitingForClient = tcp && master < 0;
        pollfd fds[2] = {{waitingForClient ? listener : master, 0, 0}, {tmaster, 0, 0}};
        pollfd& pfd = fds[0];
        if (inbound.size() < kMaxInbound || waitingForClient) pfd.events |= POLLIN;
        if (blocked && !waitingForClient) pfd.events |= POLLOUT;
        if (terminal) fds[1].events = POLLIN;
        int64_t timeout = -1;
        auto sooner = [&timeout](int64_t ns) {
            if (ns >= 0 && (timeout < 0 || ns < timeout)) timeout = ns;
        };
        if (terminal) {
            const int64_t terminalMs = terminalOut.empty() ? terminal->msUntilOutput() : 10;
            if (terminalMs >= 0) sooner(terminalMs * 1'000'000);
        }
        const int64_t registrarMs = registrar.msUntilOutput();
        if (registrarMs >= 0) sooner(registrarMs > INT64_MAX / 1'000'000 ? INT64_MAX : registrarMs * 1'000'000);
        now = steadyNs();
        sooner(inLine.nsUntilNext(now));
        if (!blocked) sooner(outLine.nsUntilNext(now));
        timespec ts{};
        timespec* tsp = nullptr;
        if (timeout >= 0) {
            ts.tv_sec = static_cast<time_t>(timeout / 1'000'000'000);
            ts.tv_nsec = static_cast<long>(timeout % 1'000'000'000);
            tsp = &ts;
        }
        int r = ppoll(fds, terminal ? 2 : 1, tsp, &waitMask);
        if (r < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "kasmon-sim: poll failed: %s\n", std::strerror(errno));
            break;
        }
        if (terminal && (fds[1].revents & POLLIN)) {
            ssize_t n;
            while ((n = read(tmaster, buf, sizeof buf)) > 0) terminal->receive(std::string_view(buf, static_cast<size_t>(n)));
        }
        if (waitingForClient) {
            if (pfd.revents & POLLIN) {
                master = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (master >= 0) {
                    const int on = 1;
                    setsockopt(master, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                }
            }
            continue;
        }
        if (pfd.revents & POLLOUT) blocked = false;
        if (pfd.revents & (tcp ? POLLIN | POLLHUP | POLLERR : POLLIN)) {
            while (inbound.size() < kMaxInbound) {
                ssize_t n = read(master, buf, std::min(sizeof buf, kMaxInbound - inbound.size()));
                // The client closed or reset its connection: the next one may come in.
                if (tcp && (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))) {
                    dropClient();
                    break;
                }
                if (n <= 0) break;
                if (opt.strictSpeed) {
                    // A registrar at another speed than the client's port receives nothing it can use.
                    const long client = sim::terminalLineSpeed(slave);
                    const long own = registrar.state().lineSpeed;  // follows a speed change (command 39)
                    if (client != own) {
                        if (!wrongSpeed)
                            std::fprintf(stderr, "kasmon-sim: ignoring requests sent at %ld bits/s; the registrar runs at %ld\n",
                                         client, own);
                        wrongSpeed = true;
                        continue;
                    }
                    wrongSpeed = false;
                }
                followSpeed();
                inbound.append(buf, static_cast<size_t>(n));
                inLine.put(static_cast<size_t>(n), steadyNs());
            }
        }
    }

    writeJournal();
    if (journal) std::fclose(journal);
    if (terminal) {
        if (linkPointsTo(opt.terminal, tslaveName)) unlink(opt.terminal.c_str());
        close(tslave);
        close(tmaster);
    }
    if (!tcp && linkPointsTo(opt.link, slaveName)) unlink(opt.link.c_str());
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
    if (listener >= 0) close(listener);
    return 0;
}
