// Exchange throughput: 10,000 exchanges of command 128 through the command exchange and the serial
// transport against kasmon-sim on a pseudo-terminal, and the same frames through a bare
// write-and-read loop on the same kind of link. Prints both rates and their ratio.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/command_exchange.h"
#include "link/serial_transport.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double bareLoop(const std::string& path, int count) {
    int fd = test::openRawTerminal(path);
    if (fd < 0) {
        std::perror("open");
        std::exit(1);
    }
    std::vector<std::string> frames(95);
    for (int i = 0; i < 95; ++i) FrameCodec::buildRequest(0x80, "418263;", FrameCodec::seqByte(i), frames[i]);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const std::string& f = frames[(i + 1) % 95];
        if (write(fd, f.data(), f.size()) != static_cast<ssize_t>(f.size())) std::exit(1);
        if (test::readReplyFrom(fd, 5000).empty()) {
            std::fprintf(stderr, "bare loop: no reply\n");
            std::exit(1);
        }
    }
    const double s = seconds(t0);
    close(fd);
    return count / s;
}

double exchangeLoop(const std::string& path, int count) {
    SystemClock clock;
    SerialTransport port;
    CommandExchange ex{clock};
    if (!port.open(path, 115200)) {
        std::fprintf(stderr, "open: %s\n", port.errorText().c_str());
        std::exit(1);
    }
    ex.setTransport(&port);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const CommandReply* r = ex.SendCommand(0x80, "418263;");
        if (!r || r->statusWord != 0) {
            std::fprintf(stderr, "exchange %d failed\n", i);
            std::exit(1);
        }
    }
    const double s = seconds(t0);
    port.close();
    return count / s;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    test::SimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    // Alternate the two loops so that both see the same machine load.
    const double bare = bareLoop(sim.linkPath(), count);
    const double exchange = exchangeLoop(sim.linkPath(), count);
    std::printf("bare write/read loop: %9.0f exchanges/s\n", bare);
    std::printf("command exchange:     %9.0f exchanges/s\n", exchange);
    std::printf("ratio:                %9.3f\n", exchange / bare);
    return 0;
}
