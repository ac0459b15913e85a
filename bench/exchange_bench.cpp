// Exchange throughput against kasmon-sim on a pseudo-terminal, the simulator pacing its line at
// 115200 bit/s. Each round runs (a) exchanges of command 128 through the command exchange and the
// serial transport, then (b) the same frames through a bare blocking write-and-read loop, the
// floor. The rounds alternate the two loops so that both see the same machine load; every round
// prints both rates and their ratio, and the end the median ratio with its minimum and maximum.
// The exchange loop also counts heap allocations: the good path allocates nothing per exchange.
//
// Usage: kasmon_bench [exchanges per loop, default 500] [rounds, default 7]
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "link/command_exchange.h"
#include "link/serial_transport.h"
#include "tests/support/sim_fixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace kasmon;

namespace {

constexpr int kLineSpeed = 115200;

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A blocking raw terminal: writes block until taken, a read waits up to 5 s for its first byte.
int openBlockingTerminal(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 50;
        cfsetspeed(&tio, B115200);
        tcsetattr(fd, TCSANOW, &tio);
    }
    tcflush(fd, TCIOFLUSH);
    return fd;
}

double bareLoop(const std::string& path, int count) {
    int fd = openBlockingTerminal(path);
    if (fd < 0) {
        std::perror("bare loop: open");
        std::exit(1);
    }
    std::vector<std::string> frames(95);
    for (int i = 0; i < 95; ++i) FrameCodec::buildRequest(0x80, "418263;", FrameCodec::seqByte(i), frames[i]);
    unsigned char buf[512];
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const std::string& f = frames[(i + 1) % 95];
        if (write(fd, f.data(), f.size()) != static_cast<ssize_t>(f.size())) {
            std::perror("bare loop: write");
            std::exit(1);
        }
        // Read until the reply's terminator (SYN and reply bytes alike are simply consumed).
        bool ended = false;
        while (!ended) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) {
                std::fprintf(stderr, "bare loop: no reply\n");
                std::exit(1);
            }
            ended = buf[n - 1] == ctl::Terminator || buf[n - 1] == ctl::Nak;
        }
    }
    const double s = seconds(t0);
    close(fd);
    return count / s;
}

double exchangeLoop(const std::string& path, int count, long& allocations) {
    SystemClock clock;
    SerialTransport port;
    CommandExchange ex{clock};
    if (!port.open(path, kLineSpeed)) {
        std::fprintf(stderr, "open: %s\n", port.errorText().c_str());
        std::exit(1);
    }
    ex.setTransport(&port);
    // The first exchange settles the line; the measured ones follow.
    if (const CommandReply* r = ex.SendCommand(0x80, "418263;"); !r || r->statusWord != 0) {
        std::fprintf(stderr, "first exchange failed\n");
        std::exit(1);
    }
    const long before = gAllocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const CommandReply* r = ex.SendCommand(0x80, "418263;");
        if (!r || r->statusWord != 0) {
            std::fprintf(stderr, "exchange %d failed\n", i);
            std::exit(1);
        }
    }
    const double s = seconds(t0);
    allocations = gAllocations.load() - before;
    port.close();
    return count / s;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 500;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: kasmon_bench [exchanges per loop] [rounds]\n");
        return 2;
    }
    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kLineSpeed)})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    std::printf("%d exchanges of command 128 per loop, %d rounds, line paced at %d bit/s\n", count, rounds,
                kLineSpeed);
    std::printf("round  command exchange/s  bare loop/s  ratio  allocations\n");
    std::vector<double> ratios;
    for (int round = 1; round <= rounds; ++round) {
        long allocations = 0;
        const double exchange = exchangeLoop(sim.linkPath(), count, allocations);
        const double bare = bareLoop(sim.linkPath(), count);
        ratios.push_back(exchange / bare);
        std::printf("%5d  %18.0f  %11.0f  %5.3f  %11ld\n", round, exchange, bare, exchange / bare, allocations);
        std::fflush(stdout);
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("ratio: median %.3f, min %.3f, max %.3f\n", median, sorted.front(), sorted.back());
    return 0;
}
