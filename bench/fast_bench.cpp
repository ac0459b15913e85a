// A fiscal-memory read of 16 KiB against kasmon-sim --baud 9600 --strict-speed, in alternating
// rounds at the registrar's own 9600 bit/s and with the line raised to 115200 for the transfer.
// Prints both times and their ratio (the wire alone allows 9600/115200 = 0.083; the goal is at
// most 0.12 with the speed switch and its return included), and checks that both files are
// byte-identical and that the registrar's parameters are the same after every round as before.
//
// Usage: kasmon_fast_bench [rounds, default 1] [bytes, default 16384]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/fast_transfer.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "service/flash_memory.h"
#include "shell/registrar_session.h"
#include "shell/system_links.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

constexpr int kOwnSpeed = 9600;
constexpr double kGoal = 0.12;

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The registrar's parameters as command 40 reports them (its data field), or empty.
std::string parameters(RegistrarSession& session) {
    const CommandReply* r = session.send(0x28, "418263;");
    return r && r->statusWord == 0 && r->errorCode == "0000" ? r->dataText : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    const uint32_t bytes = argc > 2 ? static_cast<uint32_t>(std::atol(argv[2])) : 16384;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kasmon_fast_bench";
    std::filesystem::create_directories(dir);

    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kOwnSpeed), "--strict-speed"})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    SystemClock clock;
    SystemLinks links(clock);
    CommandExchange exchange(clock);
    DeviceCommandSet commands(exchange);
    RegistrarSession session(clock, exchange, commands, links);
    if (!session.openSerial(sim.linkPath(), kOwnSpeed)) {
        std::fprintf(stderr, "open: %s\n", session.linkError().c_str());
        return 1;
    }
    session.greet();
    const std::string before = parameters(session);
    if (before.empty()) {
        std::fprintf(stderr, "the registrar's parameters could not be read\n");
        return 1;
    }

    bool allOk = true;
    double slowTotal = 0, fastTotal = 0;
    for (int round = 0; round < rounds; ++round) {
        service::TransferObserver plain;
        auto t0 = std::chrono::steady_clock::now();
        const auto slow = service::readFlash(session, "418263", {0, bytes}, 2, (dir / "slow.bin").string(), plain);
        const double slowS = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        Progress none;
        service::TransferResult fastRead;
        t0 = std::chrono::steady_clock::now();
        const FastTransfer f = runFast(session, "418263", none, [&] {
            fastRead = service::readFlash(session, "418263", {0, bytes}, 2, (dir / "fast.bin").string(), plain);
        });
        const double fastS = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        const bool same = fileBytes(dir / "slow.bin") == fileBytes(dir / "fast.bin") &&
                          fileBytes(dir / "slow.bin").size() == bytes;
        const std::string after = parameters(session);
        const bool ok = slow.outcome.ok() && fastRead.outcome.ok() && f.outcome.ok() && f.raised &&
                        f.leftAtSpeed == kOwnSpeed && same && after == before;
        std::printf("round %d: %u B at %d %.2f s, with the fast line %.2f s, ratio %.3f; files %s; parameters %s; "
                    "left at %d  %s\n",
                    round + 1, bytes, kOwnSpeed, slowS, fastS, fastS / slowS, same ? "identical" : "DIFFER",
                    after == before ? "unchanged" : "CHANGED", f.leftAtSpeed, ok ? "ok" : "FAIL");
        if (!f.note.empty() && !f.outcome.ok()) std::printf("  %s: %s\n", f.outcome.message.c_str(), f.note.c_str());
        slowTotal += slowS;
        fastTotal += fastS;
        allOk = allOk && ok;
    }
    const double ratio = fastTotal / slowTotal;
    std::printf("total: %.2f s at %d, %.2f s fast, ratio %.3f (goal at most %.2f) %s\n", slowTotal, kOwnSpeed,
                fastTotal, ratio, kGoal, ratio <= kGoal ? "met" : "NOT MET");
    sim.stop();
    std::filesystem::remove_all(dir);
    return allOk && ratio <= kGoal ? 0 : 1;
}
