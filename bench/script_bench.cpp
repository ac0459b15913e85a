// Script interpreter overhead: a script of 10,000 device-command lines run by the interpreter
// against the in-process simulated registrar, and the same 10,000 SendCommand calls in a plain
// loop on the same kind of link. Prints both rates and their ratio (interpreter / plain loop).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/script_interpreter.h"
#include "link/command_exchange.h"
#include "sim/registrar.h"
#include "sim/sim_transport.h"

using namespace kasmon;

namespace {

constexpr uint8_t kCode = 0x80;
constexpr const char* kParams = "418263;";
constexpr const char* kLine = "80418263;";

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A window that shows nothing and never asks to stop.
class QuietHost final : public ScriptHost {
public:
    explicit QuietHost(CommandExchange& ex) : ex_(ex) {}
    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        const CommandReply* r = ex_.SendCommand(code, params);
        if (!r) whyNot = ex_.refusal();
        return r;
    }
    const CommandReply& lastReply() const override { return ex_.reply(); }
    std::string portName() const override { return {}; }
    bool reopenPort(int) override { return false; }
    void showMessage(std::string_view text) override { last.assign(text); }
    void addMonitorLine(std::string_view) override { ++lines; }

    std::string last;
    long lines = 0;

private:
    CommandExchange& ex_;
};

// One simulated registrar on its in-process link, fresh for each measurement.
struct Bench {
    FakeClock clock;
    sim::Registrar registrar{clock};
    sim::SimTransport transport{registrar, clock};
    CommandExchange exchange{clock};
    Bench() { exchange.setTransport(&transport); }
};

double plainLoop(int count) {
    Bench b;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const CommandReply* r = b.exchange.SendCommand(kCode, kParams);
        if (!r || r->statusWord != 0 || r->errorCode != "0000") {
            std::fprintf(stderr, "plain loop: exchange %d failed\n", i);
            std::exit(1);
        }
    }
    return count / seconds(t0);
}

double interpreted(const std::string& script, int count) {
    Bench b;
    QuietHost host(b.exchange);
    ScriptInterpreter interpreter(host, b.clock);
    const auto t0 = std::chrono::steady_clock::now();
    const ScriptOutcome outcome = interpreter.run(script);
    const double s = seconds(t0);
    if (outcome != ScriptOutcome::EndOfFile || host.lines != 2L * count ||
        b.registrar.executions(kCode) != static_cast<uint64_t>(count)) {
        std::fprintf(stderr, "interpreter: the run ended early: %s\n", host.last.c_str());
        std::exit(1);
    }
    return count / s;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s [LINES]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("kasmon-script-bench-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < count; ++i) out << kLine << '\n';
    }
    // Alternate the two loops and keep the best of each, so that both see the same machine load.
    double plain = 0;
    double script_ = 0;
    for (int round = 0; round < 3; ++round) {
        plain = std::max(plain, plainLoop(count));
        script_ = std::max(script_, interpreted(script.string(), count));
    }
    std::filesystem::remove(script);
    std::printf("plain SendCommand loop: %9.0f commands/s\n", plain);
    std::printf("script interpreter:     %9.0f lines/s\n", script_);
    std::printf("ratio:                  %9.3f\n", script_ / plain);
    return 0;
}
