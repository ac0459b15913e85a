// Receipts per second through kasmon-cli serve (HTTP over the loopback, one client after another
// request) against the same receipts through the receipt operation called directly, both on
// kasmon-sim paced at 115200 bit/s, in alternating rounds. Prints both rates and their ratio
// (goal: at least 0.95).
//
// Usage: kasmon_serve_bench [receipts a round, default 50] [rounds, default 3] [clients, default 1]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "cli/document_steps.h"
#include "link/protocol.h"
#include "shell/system_links.h"
#include "tests/support/serve_process.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

constexpr int kSpeed = 115200;
constexpr double kGoal = 0.95;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The seconds the receipts take through the operation on a session of this process; -1 on a failure.
double direct(const std::string& link, int receipts) {
    SystemClock clock;
    SystemLinks links(clock);
    cli::Environment env{clock, links};
    cli::Options options;
    options.port = link;
    options.speed = kSpeed;
    options.password = std::string(protocol::kDefaultPassword);
    std::ostringstream text;
    cli::CliContext c(options, env, text, text);
    if (c.connect() != cli::Ok) {
        std::fprintf(stderr, "direct: %s", text.str().c_str());
        return -1;
    }
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < receipts; ++i) {
        const auto doc = parseReceiptJson(test::receiptJson(1000 + i * 10, 2), error);
        if (!doc || cli::carryOutReceipt(c, *doc) != cli::Ok) {
            std::fprintf(stderr, "direct: receipt %d failed: %s%s\n", i + 1, error.c_str(), text.str().c_str());
            return -1;
        }
    }
    return seconds(t0);
}

// The seconds the same receipts take posted to the service by clients at once; -1 on a failure.
double throughHttp(const test::SimProcess& sim, int receipts, int clients) {
    test::ServeProcess server;
    if (!server.start(sim.linkPath(), sim.directory(), {}, {"--speed", std::to_string(kSpeed)})) {
        std::fprintf(stderr, "kasmon-cli serve did not start\n");
        return -1;
    }
    std::vector<std::thread> threads;
    std::vector<int> failed(static_cast<size_t>(clients), 0);
    const auto t0 = std::chrono::steady_clock::now();
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&, t] {
            auto client = server.client();
            for (int i = t; i < receipts; i += clients) {
                const auto r = client->Post("/v1/receipt", test::receiptJson(1000 + i * 10, 2), "application/json");
                if (!r || r->status != 200) ++failed[static_cast<size_t>(t)];
            }
        });
    for (std::thread& t : threads) t.join();
    const double elapsed = seconds(t0);
    server.stop();
    for (int f : failed)
        if (f > 0) {
            std::fprintf(stderr, "through HTTP: %d receipts failed\n", f);
            return -1;
        }
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    const int receipts = argc > 1 ? std::atoi(argv[1]) : 50;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const int clients = argc > 3 ? std::atoi(argv[3]) : 1;
    if (receipts < 1 || rounds < 1 || clients < 1) {
        std::fprintf(stderr, "usage: kasmon_serve_bench [receipts] [rounds] [clients]\n");
        return 2;
    }
    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kSpeed)})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    double directTotal = 0, httpTotal = 0;
    bool ok = true;
    for (int round = 0; round < rounds && ok; ++round) {
        const double d = direct(sim.linkPath(), receipts);
        const double h = d > 0 ? throughHttp(sim, receipts, clients) : -1;
        ok = d > 0 && h > 0;
        if (!ok) break;
        std::printf("round %d: %d receipts directly %.2f/s, through HTTP %.2f/s\n", round + 1, receipts,
                    receipts / d, receipts / h);
        directTotal += d;
        httpTotal += h;
    }
    sim.stop();
    if (!ok) return 1;
    const double ratio = directTotal / httpTotal;
    std::printf("%d receipts at %d bit/s: directly %.2f/s, through HTTP (%d client%s) %.2f/s, ratio %.3f "
                "(goal at least %.2f) %s\n",
                receipts * rounds, kSpeed, receipts * rounds / directTotal, clients, clients == 1 ? "" : "s",
                receipts * rounds / httpTotal, ratio, kGoal, ratio >= kGoal ? "met" : "NOT MET");
    return ratio >= kGoal ? 0 : 1;
}
