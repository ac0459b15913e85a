// Receipts per second through kasmon-cli serve (HTTP over the loopback, one client after another
// request) against the same receipts through the receipt operation called directly, both on
// kasmon-sim paced at 115200 bit/s. Prints both rates and their ratio (goal: at least 0.95).
//
// Usage: kasmon_serve_bench [receipts, default 100] [clients, default 1]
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

// The receipts carried out by the operation on a session of this process; -1 on a failure.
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
    return receipts / seconds(t0);
}

// The same receipts posted to the service by clients at once; -1 on a failure.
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
    const double rate = receipts / seconds(t0);
    server.stop();
    for (int f : failed)
        if (f > 0) {
            std::fprintf(stderr, "through HTTP: %d receipts failed\n", f);
            return -1;
        }
    return rate;
}

}  // namespace

int main(int argc, char** argv) {
    const int receipts = argc > 1 ? std::atoi(argv[1]) : 100;
    const int clients = argc > 2 ? std::atoi(argv[2]) : 1;
    if (receipts < 1 || clients < 1) {
        std::fprintf(stderr, "usage: kasmon_serve_bench [receipts] [clients]\n");
        return 2;
    }
    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kSpeed)})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    const double directRate = direct(sim.linkPath(), receipts);
    const double httpRate = directRate > 0 ? throughHttp(sim, receipts, clients) : -1;
    sim.stop();
    if (directRate <= 0 || httpRate <= 0) return 1;
    const double ratio = httpRate / directRate;
    std::printf("%d receipts at %d bit/s: directly %.2f/s, through HTTP (%d client%s) %.2f/s, ratio %.3f "
                "(goal at least %.2f) %s\n",
                receipts, kSpeed, directRate, clients, clients == 1 ? "" : "s", httpRate, ratio, kGoal,
                ratio >= kGoal ? "met" : "NOT MET");
    return ratio >= kGoal ? 0 : 1;
}
