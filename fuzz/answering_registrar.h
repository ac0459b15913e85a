// A simulated registrar that answers every command with data of the fuzz input's choosing, and a
// session connected to it on a FakeClock, for the targets that feed the read operations whatever
// a registrar might answer. Each answer is a length byte and that many bytes of data (0xFF answers
// an error code instead).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"

namespace kasmon::fuzz {

class AnsweringRegistrar {
public:
    explicit AnsweringRegistrar(Input& in)
        : clock_(fakeClockStart()), registrar_(clock_), links_(registrar_, clock_), exchange_(clock_),
          commands_(exchange_), session_(clock_, exchange_, commands_, links_) {
        for (int code = 0x20; code < 0x100; ++code) {
            registrar_.commands().add(static_cast<uint8_t>(code), sim::Access::None, [&in](sim::CommandContext& c) {
                const uint8_t n = in.byte();
                if (n == 0xFF) return c.fail("0104");
                std::string answer(in.take(n));
                // Bytes that end a frame cannot travel inside one.
                for (char& ch : answer)
                    if (ch == '\x01' || ch == '\x03' || ch == '\x15') ch = '?';
                if (!answer.empty() && answer.back() == ';') answer.pop_back();
                c.add(answer);
            });
        }
        exchange_.setRetryCount(1);
        if (!session_.openSerial("/dev/ttyKASMON", 9600)) std::abort();
    }

    RegistrarSession& session() { return session_; }
    FakeClock& clock() { return clock_; }

private:
    FakeClock clock_;
    sim::Registrar registrar_;
    sim::SimulatedLinks links_;
    CommandExchange exchange_;
    DeviceCommandSet commands_;
    RegistrarSession session_;
};

}  // namespace kasmon::fuzz
