// The script interpreter running a script file of any bytes against the in-process simulated
// registrar on a FakeClock: declarations, conditions, loops, operations and device-command lines,
// and exchange logs read back as scripts. A run always ends (a loop that does not end by itself is
// stopped as the "Стоп" button stops it), and then a step and a continuation over the same file
// end too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/script_host.h"
#include "console/script_interpreter.h"
#include "fuzz/fuzz_support.h"
#include "link/command_exchange.h"
#include "sim/registrar.h"
#include "sim/sim_transport.h"

using namespace kasmon;

namespace {

// A window for the interpreter: sends through the exchange, shows nothing, and presses "Стоп"
// once the run has let input through many times.
class QuietHost final : public ScriptHost {
public:
    explicit QuietHost(CommandExchange& exchange) : exchange_(exchange) {}
    ScriptInterpreter* interpreter = nullptr;
    long pendingCalls = 0;
    long sends = 0;

    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        ++sends;
        const CommandReply* r = exchange_.SendCommand(code, params);
        if (!r) whyNot = exchange_.refusal();
        return r;
    }
    const CommandReply& lastReply() const override { return exchange_.reply(); }
    std::string portName() const override { return "/dev/ttyKASMON"; }
    bool reopenPort(int) override { return true; }
    void showMessage(std::string_view) override {}
    void addMonitorLine(std::string_view) override {}
    void processPendingInput() override {
        if (++pendingCalls == kStopAfter && interpreter) interpreter->requestStop();
        // A stop that the run never honours is a run that cannot be stopped.
        if (pendingCalls > kStopAfter + 100'000) std::abort();
    }
    static constexpr long kStopAfter = 2000;

private:
    CommandExchange& exchange_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        fuzz::TempFolder::instance().write("script.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    FakeClock clock(fuzz::fakeClockStart());
    sim::Registrar registrar(clock);
    sim::SimTransport transport(registrar, clock);
    CommandExchange exchange(clock);
    exchange.setTransport(&transport);
    QuietHost host(exchange);
    ScriptInterpreter interpreter(host, clock);
    host.interpreter = &interpreter;

    interpreter.run(path);
    if (interpreter.busy()) std::abort();
    if (interpreter.variables().size() > ScriptInterpreter::kMaxVariables) std::abort();

    host.pendingCalls = 0;
    interpreter.step(path, 1);
    host.pendingCalls = 0;
    interpreter.continueFrom(path, 2);
    if (interpreter.busy()) std::abort();
    return 0;
}
