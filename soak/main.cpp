// kasmon_soak: the command exchange under a long run of random faults, held against the simulated
// registrar's journal. In-process on a FakeClock by default; with --pty through the serial
// transport against kasmon-sim on a pseudo-terminal, in real time.
//
// Usage: kasmon_soak --exchanges N --fault-rate R --seed S [--retries N] [--pty] [--minutes M]
// Exit status: 0 the verdict passed, 1 a command was carried out twice or a reply was wrongly taken
// as success (or the journal disagrees with the frames sent), 2 bad usage, 3 kasmon-sim or its port
// could not be started.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/serial_transport.h"
#include "soak/soak.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

constexpr const char* kUsage =
    "usage: kasmon_soak --exchanges N --fault-rate R --seed S [--retries N] [--pty] [--minutes M]\n"
    "  --exchanges N    exchanges to drive (at least 1); with --minutes alone, as many as fit\n"
    "  --fault-rate R   probability of a fault per request, 0 .. 1 (or a percentage, as 5%)\n"
    "  --seed S         seed of the faults and of the receipts\n"
    "  --retries N      resends of a missing or damaged reply, 0 .. 100 (1, the product's default)\n"
    "  --pty            through the serial transport against kasmon-sim on a pseudo-terminal, in real time\n"
    "  --minutes M      stop after M minutes of real time\n";

// Prints the reason and the usage to stderr and returns 2, the exit status for bad usage.
int usage(const std::string& why) {
    std::fprintf(stderr, "kasmon_soak: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// Accepts only text that from_chars reads whole. Empty text, a leading '+', spaces or trailing
// characters all fail, so a '%' must be stripped before parsing, and a negative number fails for
// an unsigned target such as the seed.
template <typename T>
bool number(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Uses the steady clock, which does not jump when the wall clock is set, for pacing and deadlines.
int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Options {
    soak::SoakOptions soak;
    bool pty = false;
    double minutes = 0;
    // Tells an explicit --exchanges from the default in SoakOptions, so that --minutes alone can
    // mean "until the time is up".
    bool exchangesGiven = false;
};

// The pseudo-terminal run: kasmon-sim with the same varied faults, its journal in a file.
int runOnPty(const Options& o, soak::Figures& figures, std::vector<std::string>& findings) {
    test::SimProcess sim;
    char faults[64];
    // The fault spec joins seed, rate and "varied" with colons; for example, seed 7 and rate 0.05
    // give "7:0.05:varied". The rate is printed with %.6g.
    std::snprintf(faults, sizeof faults, "%llu:%.6g:varied", static_cast<unsigned long long>(o.soak.seed),
                  o.soak.faultRate);
    const std::string journalPath = sim.directory() + "/journal.txt";
    if (!sim.start({"--faults", faults, "--journal", journalPath})) {
        std::fprintf(stderr, "kasmon_soak: kasmon-sim did not start\n");
        return 3;
    }
    SerialTransport port;
    if (!port.open(sim.linkPath(), 115200)) {
        std::fprintf(stderr, "kasmon_soak: %s\n", port.errorText().c_str());
        return 3;
    }
    SystemClock clock;
    // The recorder sits between the exchange and the port, so every frame the exchange writes is
    // kept for the judge.
    soak::FrameRecorder recorder(port);
    CommandExchange exchange(clock);
    exchange.setTransport(&recorder);
    exchange.setRetryCount(o.soak.retries);
    soak::ExchangeClient client(exchange);
    // This shares the system clock, so a journal line kasmon-sim has not written yet is waited for
    // in real time.
    soak::JournalFile journal(journalPath, clock);
    soak::Judge judge;
    soak::Workload workload(o.soak.seed);

    const int64_t start = steadyMs();
    // A value of -1 means no time limit. For example, --minutes 1.5 stops 90000 ms after start.
    const int64_t stopAt = o.minutes > 0 ? start + static_cast<int64_t>(o.minutes * 60'000) : -1;
    int64_t nextProgress = start + 30'000;
    // This is asked before each exchange. It prints progress to stderr at most every 30 s and says
    // stop once the deadline has passed.
    const auto keepGoing = [&] {
        const int64_t now = steadyMs();
        if (now >= nextProgress) {
            std::fprintf(stderr, "kasmon_soak: %ld exchanges in %lld s\n", judge.figures().exchanges,
                         static_cast<long long>((now - start) / 1000));
            nextProgress = now + 30'000;
        }
        return stopAt < 0 || now < stopAt;
    };
    // Without --exchanges the count is 2^62, which in practice only the time limit ends; main has
    // already required --minutes in that case.
    const long count = o.exchangesGiven ? o.soak.exchanges : 1L << 62;
    soak::drive(client, recorder, journal, judge, workload, count, keepGoing);
    port.close();
    figures = judge.figures();
    findings = judge.findings();
    // Unreadable lines are reported, but they do not change the exit status.
    if (journal.badLines() > 0) std::fprintf(stderr, "kasmon_soak: %ld journal lines unreadable\n", journal.badLines());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool rateGiven = false;
    bool seedGiven = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // --pty is the only option without a value. Every other name consumes the next argument,
        // so a last name with nothing after it is rejected here, known or not.
        if (name == "--pty") {
            o.pty = true;
            continue;
        }
        if (i + 1 >= args.size()) return usage("unknown option or missing value: " + name);
        std::string value = args[++i];
        if (name == "--exchanges") {
            if (!number(value, o.soak.exchanges) || o.soak.exchanges < 1) return usage("--exchanges must be at least 1");
            o.exchangesGiven = true;
        } else if (name == "--fault-rate") {
            // The '%' is removed before parsing and the result is divided by 100 before the upper
            // check, so "50%" gives 0.5 and "150%" fails.
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.pop_back();
            double rate = 0;
            if (!number(value, rate) || rate < 0) return usage("--fault-rate must be a probability from 0 to 1");
            if (percent) rate /= 100;
            if (rate > 1) return usage("--fault-rate must be a probability from 0 to 1");
            o.soak.faultRate = rate;
            rateGiven = true;
        } else if (name == "--seed") {
            if (!number(value, o.soak.seed)) return usage("--seed must be a whole number");
            seedGiven = true;
        } else if (name == "--retries") {
            if (!number(value, o.soak.retries) || o.soak.retries < 0 || o.soak.retries > 100)
                return usage("--retries must be from 0 to 100");
        } else if (name == "--minutes") {
            // The negated comparison also rejects a NaN that from_chars accepts.
            if (!number(value, o.minutes) || !(o.minutes > 0)) return usage("--minutes must be above 0");
        } else {
            return usage("unknown option " + name);
        }
    }
    if (!o.exchangesGiven && o.minutes <= 0) return usage("--exchanges or --minutes is needed");
    if (!rateGiven || !seedGiven) return usage("--fault-rate and --seed are needed");

    soak::Figures figures;
    std::vector<std::string> findings;
    // The timing covers the setup too, including starting kasmon-sim in the --pty case.
    const int64_t start = steadyMs();
    if (o.pty) {
        if (const int status = runOnPty(o, figures, findings); status != 0) return status;
    } else {
        const int64_t stopAt = o.minutes > 0 ? start + static_cast<int64_t>(o.minutes * 60'000) : -1;
        if (!o.exchangesGiven) o.soak.exchanges = 1L << 62;
        // The stop test reads the steady clock, so --minutes limits real time even though the
        // registrar here runs on a fake clock.
        figures = soak::runInProcess(o.soak, soak::productClient(), &findings,
                                     [&] { return stopAt < 0 || steadyMs() < stopAt; });
    }
    // The pace, so that a slower exchange or simulator shows before the short soak costs CI time.
    const int64_t elapsedMs = std::max<int64_t>(steadyMs() - start, 1);
    std::printf("seconds: %.1f\n", static_cast<double>(elapsedMs) / 1000.0);
    // elapsedMs is at least 1, so the division never divides by zero. For example, 5000 exchanges
    // in 2500 ms print 2000.
    std::printf("exchanges per second: %lld\n", static_cast<long long>(figures.exchanges) * 1000 / elapsedMs);
    soak::printFigures(std::cout, figures);
    for (const std::string& s : findings) std::cerr << "kasmon_soak: " << s << "\n";
    // Status 1 means a counter that passed() checks is nonzero; the findings above it name the
    // first cases.
    return figures.passed() ? 0 : 1;
}
