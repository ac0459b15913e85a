// The bulk path at the speed of the line: a flash-read of 64 KiB and a readout of a 1 MiB image
// against kasmon-sim --baud 115200, which paces both directions at 10 bits a byte. For each, the
// measured time, the two-way wire time of the bytes that actually crossed the line (every request
// frame and every reply frame), their ratio, and the payload efficiency (image bytes per line byte).
//
// Usage: kasmon_transfer_bench [rounds, default 3]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "link/command_exchange.h"
#include "link/command_set.h"
#include "service/flash_memory.h"
#include "service/memory_readout.h"
#include "shell/registrar_session.h"
#include "shell/system_links.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

constexpr int kLineSpeed = 115200;

// Counts the bytes of every exchange: the request frame and the reply as received.
struct LineCounter final : service::TransferObserver {
    uint64_t lineBytes = 0;
    void replied(const CommandReply& reply) override { lineBytes += reply.requestFrame.size() + reply.rawReply.size(); }
};

void report(const char* what, double seconds, uint64_t lineBytes, uint64_t payload, bool ok) {
    const double wire = static_cast<double>(lineBytes) * 10.0 / kLineSpeed;
    std::printf("%-22s %s  measured %.3f s  wire %.3f s  ratio %.3f  payload %llu B / line %llu B = %.3f\n", what,
                ok ? "ok  " : "FAIL", seconds, wire, wire / seconds, static_cast<unsigned long long>(payload),
                static_cast<unsigned long long>(lineBytes), static_cast<double>(payload) / static_cast<double>(lineBytes));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kasmon_transfer_bench";
    std::filesystem::create_directories(dir);
    std::string firmware(1 << 20, '\0');
    uint32_t x = 12345;
    for (char& c : firmware) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    std::ofstream(dir / "fw.img", std::ios::binary) << firmware;

    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kLineSpeed), "--flash-size", "65536", "--firmware",
                    (dir / "fw.img").string()})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    SystemClock clock;
    SystemLinks links(clock);
    CommandExchange exchange(clock);
    DeviceCommandSet commands(exchange);
    RegistrarSession session(clock, exchange, commands, links);
    if (!session.openSerial(sim.linkPath(), kLineSpeed)) {
        std::fprintf(stderr, "open: %s\n", session.linkError().c_str());
        return 1;
    }
    session.greet();
    bool allOk = true;
    for (int round = 0; round < rounds; ++round) {
        {
            LineCounter counter;
            const auto t0 = std::chrono::steady_clock::now();
            const auto r = service::readFlash(session, "418263", {0, 65536}, 2, (dir / "fm.bin").string(), counter);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            report("flash-read 64 KiB", s, counter.lineBytes, r.bytes, r.outcome.ok() && r.bytes == 65536);
            allOk = allOk && r.outcome.ok();
        }
        {
            LineCounter counter;
            const auto t0 = std::chrono::steady_clock::now();
            const auto r = service::readOut(session, "418263", {}, (dir / "fw.hex").string(), counter);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            report("readout 1 MiB", s, counter.lineBytes, r.bytes, r.outcome.ok() && r.bytes == firmware.size());
            allOk = allOk && r.outcome.ok();
        }
    }
    sim.stop();
    std::filesystem::remove_all(dir);
    return allOk ? 0 : 1;
}
