// Goods programming against the line: kasmon-cli articles writes 2,000 articles to kasmon-sim,
// which paces its line at 115200 bit/s. The two-way wire time of the same bytes (every request
// frame and every reply, 10 bits a byte) is computed on an in-process registrar; the bench prints
// the run's time, the wire time and their ratio (wire / run, 1.0 being the line's limit).
//
// Usage: kasmon_articles_bench [articles, default 2000]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "link/clock.h"
#include "link/frame_codec.h"
#include "sim/registrar.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    constexpr int kLineSpeed = 115200;
    std::string file;
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%d;Article number %d;%d.%02d;%d;%d;", 1000 + i, i, 1 + i % 500, i % 100,
                      1 + i % 4, 1 + i % 16);
        lines.emplace_back(line);
        file += line;
        file += "\r\n";
    }

    // The wire bytes: the same requests through an in-process registrar (the CLI's run opens with
    // one status query, counted too).
    FakeClock clock;
    sim::Registrar registrar(clock);
    long bytes = 0;
    auto exchange = [&](uint8_t code, const std::string& params, int seq) {
        std::string frame;
        FrameCodec::buildRequest(code, params, FrameCodec::seqByte(seq), frame);
        registrar.receive(frame);
        std::string reply;
        for (int i = 0; i < 100 && (reply.empty() || reply.back() != ctl::Terminator); ++i) {
            registrar.takeOutput(reply);
            clock.advance(10);
        }
        std::string clean;
        for (char ch : reply)
            if (ch != ctl::Syn) clean += ch;
        bytes += static_cast<long>(frame.size() + clean.size());
    };
    exchange(0x80, "418263;", 0);
    for (int i = 0; i < count; ++i) exchange(0x24, "418263;" + lines[static_cast<size_t>(i)], i + 1);
    const double wire = bytes * 10.0 / kLineSpeed;

    test::SimProcess sim;
    if (!sim.start({"--baud", std::to_string(kLineSpeed)})) {
        std::fprintf(stderr, "kasmon-sim did not start\n");
        return 1;
    }
    test::writeFileBytes(sim.directory() + "/bench.art", file);
    const auto t0 = std::chrono::steady_clock::now();
    const test::CliRun r = test::runCli(
        {"--port", sim.linkPath(), "--speed", std::to_string(kLineSpeed), "articles", "bench.art"}, sim.directory());
    const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (r.status != 0) {
        std::fprintf(stderr, "kasmon-cli articles failed (%d): %s\n", r.status, r.err.c_str());
        return 1;
    }
    std::printf("articles: %d, wire bytes: %ld, wire time: %.3f s, run: %.3f s, ratio: %.3f\n", count, bytes, wire, run,
                wire / run);
    return 0;
}
