// Configuration profiles against the in-process simulated registrar of each model kind: the exchanges
// a full save takes, command by command (one read per item and nothing else), and the writes an apply
// of the profile just saved sends to the same registrar (none). Exits 1 when such an apply writes.
#include <cstdio>
#include <map>
#include <string>

#include "config/profile.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"

using namespace kasmon;

int main() {
    int status = 0;
    for (const char* model : {"Voltra RG-T371", "Voltra KSR-21L", "Voltra WTM-611+"}) {
        FakeClock clock;
        sim::Registrar::Options options;
        options.modelName = model;
        sim::Registrar registrar(clock, options);
        sim::SimulatedLinks links(registrar, clock);
        CommandExchange exchange(clock);
        DeviceCommandSet commands(exchange);
        RegistrarSession session(clock, exchange, commands, links);
        if (!session.openSerial("/dev/ttyKASMON", 115200) || !session.identify().identified()) {
            std::fprintf(stderr, "%s: the simulated registrar did not answer\n", model);
            return 1;
        }
        registrar.clearJournal();
        const ProfileRead saved = readProfile(session, "418263", {}, "bench");
        if (!saved.outcome.ok()) {
            std::fprintf(stderr, "%s: save failed: %s\n", model, saved.outcome.message.c_str());
            return 1;
        }
        std::map<int, int> byCommand;
        for (const auto& e : registrar.journal()) ++byCommand[e.command];
        std::printf("%s: save: %zu exchanges, %zu bytes of profile;", model, registrar.journal().size(),
                    saved.document.size());
        for (const auto& [code, count] : byCommand) std::printf(" %d x%d", code, count);
        std::printf("\n");

        const ProfileParse parsed = parseProfile(saved.document);
        if (!parsed.profile) {
            std::fprintf(stderr, "%s: the saved profile does not load: %s\n", model, parsed.problem.c_str());
            return 1;
        }
        registrar.clearJournal();
        const ProfileApply applied = applyProfile(session, "418263", *parsed.profile);
        std::printf("%s: apply of the same profile: %zu exchanges, %ld writes\n", model, registrar.journal().size(),
                    applied.writes);
        if (!applied.outcome.ok() || applied.writes != 0) status = 1;
    }
    return status;
}
