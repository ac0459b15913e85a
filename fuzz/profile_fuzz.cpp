// The configuration profile reader on any text: it takes a profile or says why not, and never throws.
// A profile taken is compared with and applied to a simulated registrar without a fault of its own:
// every value it holds was checked, so the plan never meets a value it cannot use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/profile.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"

using namespace kasmon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileParse p = parseProfile(text);
    if (!p.profile) {
        if (p.problem.empty()) std::abort();
        return 0;
    }
    FakeClock clock;
    sim::Registrar::Options options;
    options.modelName = size % 2 ? "Voltra KSR-21L" : "Voltra WTM-611+";
    sim::Registrar registrar(clock, options);
    sim::SimulatedLinks links(registrar, clock);
    CommandExchange exchange(clock);
    DeviceCommandSet commands(exchange);
    RegistrarSession session(clock, exchange, commands, links);
    if (!session.openSerial("/dev/ttyKASMON", 115200) || !session.identify().identified()) std::abort();
    const ProfileCompare c = compareProfile(session, "418263", *p.profile);
    if (!c.outcome.ok() && c.outcome.message.empty()) std::abort();
    const ProfileApply a = applyProfile(session, "418263", *p.profile);
    if (!a.outcome.ok() && a.outcome.message.empty()) std::abort();
    // What an apply reports adds up: every step is written, failed or not tried.
    if (a.outcome.ok() && (a.failed || !a.notTried.empty())) std::abort();
    return 0;
}
