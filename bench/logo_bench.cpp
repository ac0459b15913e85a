// The full 384 by 100 logo (200 lines of command 41, then command 49) downloaded through the
// registrar session and the serial transport to kasmon-sim pacing its line at 115200 bit/s. The
// two-way wire time is what the bytes of every request and reply take on the line (10 bits a
// byte); the ratio of that time to the measured one says how close the download comes to the
// line's limit. A bare blocking write-and-read loop of the same frames on the same line is timed
// too: the floor that the pseudo-terminal and the simulator leave.
//
// Usage: kasmon_logo_bench [rounds, default 3]
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/logo_download.h"
#include "config/logo_lines.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/frame_codec.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"
#include "shell/system_links.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

constexpr int kLineSpeed = 115200;

// Adds up the bytes of each exchange as it completes.
class WireCount : public Progress {
public:
    explicit WireCount(RegistrarSession& s) : s_(s) {}
    void advance(long, long) override { add(); }
    void add() {
        if (const CommandReply* r = s_.lastReply()) bytes += static_cast<long>(r->requestFrame.size() + r->rawReply.size());
    }
    long bytes = 0;

private:
    RegistrarSession& s_;
};

// The same frames written and their replies read with plain blocking calls; seconds taken.
double bareLoop(const std::string& path, const std::vector<std::string>& frames) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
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
    unsigned char buf[512];
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& f : frames) {
        if (write(fd, f.data(), f.size()) != static_cast<ssize_t>(f.size())) return -1;
        for (bool ended = false; !ended;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return -1;
            ended = buf[n - 1] == ctl::Terminator || buf[n - 1] == ctl::Nak;
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    close(fd);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: kasmon_logo_bench [rounds]\n");
        return 2;
    }
    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kLineSpeed)})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    SystemClock clock;
    SystemLinks links{clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    RegistrarSession session{clock, exchange, commands, links};
    if (!session.openSerial(sim.linkPath(), kLineSpeed)) {
        std::fprintf(stderr, "open: %s\n", session.linkError().c_str());
        return 1;
    }
    session.greet();
    bmp::Picture picture{384, 100, std::vector<uint8_t>(384 * 100, 0)};
    for (size_t i = 0; i < picture.dots.size(); i += 3) picture.dots[i] = 1;
    const std::vector<std::string> lines = logoLines(packLogo(picture, 384, 100));
    std::printf("logo 384x100: %zu lines, line paced at %d bit/s\n", lines.size(), kLineSpeed);
    std::vector<std::string> frames(lines.size() + 1);
    for (size_t n = 0; n < lines.size(); ++n)
        FrameCodec::buildRequest(0x29, "418263;" + std::to_string(n) + ";" + lines[n] + ";",
                                 FrameCodec::seqByte(static_cast<int>(n % 95)), frames[n]);
    FrameCodec::buildRequest(0x31, "418263;384;100;", FrameCodec::seqByte(static_cast<int>(lines.size() % 95)),
                             frames.back());
    std::printf("round  seconds  wire seconds  ratio to wire  bare loop seconds  ratio to bare loop\n");
    for (int round = 1; round <= rounds; ++round) {
        WireCount wire(session);
        const auto t0 = std::chrono::steady_clock::now();
        const OperationOutcome o = downloadLogo(session, protocol::kDefaultPassword, lines, 384, 100, &wire);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        wire.add();  // command 49
        if (!o.ok()) {
            std::fprintf(stderr, "download failed: %s\n", o.message.c_str());
            return 1;
        }
        const double wireSeconds = wire.bytes * 10.0 / kLineSpeed;
        session.disconnect();
        const double bare = bareLoop(sim.linkPath(), frames);
        if (!session.openSerial(sim.linkPath(), kLineSpeed)) return 1;
        session.greet();
        std::printf("%5d  %7.3f  %12.3f  %13.3f  %17.3f  %18.3f\n", round, s, wireSeconds, wireSeconds / s, bare,
                    bare / s);
        std::fflush(stdout);
    }
    return 0;
}
