// The set every operation test starts from: a registrar session on a serial link to the in-process
// simulated registrar, driven by a FakeClock, and the requests the registrar heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {

// The port name the simulated links answer to.
inline constexpr const char* kSimPort = "/dev/ttyKASMON";

class SessionTest : public ::testing::Test {
public:
    SessionTest() : registrar(clock) {}
    explicit SessionTest(sim::Registrar::Options options, int lineSpeed = 9600)
        : registrar(clock, std::move(options)), speed_(lineSpeed) {}

    // The session connects before every test; a test that needs a link it does not have fails here.
    void SetUp() override { ASSERT_TRUE(session.openSerial(kSimPort, speed_)); }

    // Every request the registrar heard, as "code:params" (the code in decimal).
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& e : registrar.journal()) out.push_back(std::to_string(e.command) + ":" + e.params);
        return out;
    }
    // The parameter texts of every request with this code, in order.
    std::vector<std::string> sent(uint8_t code) const {
        std::vector<std::string> out;
        for (const auto& e : registrar.journal())
            if (e.command == code) out.push_back(e.params);
        return out;
    }
    // The codes of every request, in order.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& e : registrar.journal()) out.push_back(e.command);
        return out;
    }

    FakeClock clock{simFixtureStart()};
    sim::Registrar registrar;
    sim::SimulatedLinks links{registrar, clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    RegistrarSession session{clock, exchange, commands, links};

private:
    int speed_ = 9600;
};

}  // namespace kasmon::test
