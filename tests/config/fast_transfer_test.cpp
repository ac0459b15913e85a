// A transfer at 115200: the registrar's speed raised for it and restored after, with a fault at
// each step of the switch; the registrar is always left at its own speed, or the result says where
// it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/fast_transfer.h"
#include "config/registrar_parameters.h"
#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/speed_bound_links.h"

using namespace kasmon;

namespace {

// Builds one simulated registrar and the whole link stack over it, driven by a fake clock. Each
// case in the table below makes a fresh one, so the faults and speeds of one case never reach the
// next.
struct Rig {
    FakeClock clock{test::simFixtureStart()};
    sim::Registrar registrar{clock};
    test::SpeedBoundLinks links{registrar, clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    // The session is given the clock, exchange, command set and links declared above it. Members
    // are built in declaration order, so those four must stay above this line.
    RegistrarSession session{clock, exchange, commands, links};
    Progress quiet;

    Rig() {
        // The registrar is put at 9600 before the port opens at 9600. Both sides then start at the
        // speed that every case, except the one where the speed is lost, expects to find them at
        // afterwards.
        registrar.state().lineSpeed = 9600;
        EXPECT_TRUE(session.openSerial("/dev/ttyKASMON", 9600));
    }
    RegistrarParameters parameters() {
        // Reads with the default password. A failed read is reported through EXPECT but its values
        // are still returned, so a caller comparing them sees a mismatch rather than stopping.
        const ParametersRead r = readRegistrarParameters(session, protocol::kDefaultPassword);
        EXPECT_TRUE(r.outcome.ok()) << r.outcome.message;
        return r.values;
    }
    // Makes the registrar drop its answer to the given command. The cases use it to lose a reply
    // at one chosen step of the switch.
    void drop(int command) { registrar.addFault(command, sim::Fault(sim::FaultKind::Drop), 5); }
};

// Compares seven fields of the read parameters: line speed, contrast, both flag words, drawer
// impulses and characters per line. Any other field is not checked.
bool sameParameters(const RegistrarParameters& a, const RegistrarParameters& b) {
    return a.lineSpeed == b.lineSpeed && a.contrast == b.contrast && a.documentFlags == b.documentFlags &&
           a.extendedFlags == b.extendedFlags && a.drawerOpen == b.drawerOpen && a.drawerClose == b.drawerClose &&
           a.charsPerLine == b.charsPerLine;
}

}  // namespace

TEST(FastTransfer, AFaultAtEachStepLeavesTheRegistrarAtItsOwnSpeedOrSaysWhereItIs) {
    struct Case {
        const char* step;
        std::function<void(Rig&)> before;  // faults set before the switch
        std::function<void(Rig&)> during;  // faults set during the transfer (they hit the return)
        bool ok;
        bool transferRan;
        int leftAt;             // 0: unknown
        // Text the result's note must contain. The expected notes are the library's Russian ones,
        // matched by substring.
        const char* noteHas;
    };
    // Faults set before the switch hit the way up: the parameter read, the raise, the reopen at
    // 115200 or the first command at that speed. In each of those cases the transfer never runs
    // and the registrar stays at 9600. Faults set during the transfer are armed only after the
    // raise, so only the way back meets them. The transfer has then run, and the result stays ok
    // unless the registrar stops answering altogether.
    const Case cases[] = {
        {"all well", {}, {}, true, true, 9600, "оставлен на своей скорости 9600"},
        {"parameters not read", [](Rig& f) { f.drop(cmd::GetRegistratorParams); }, {}, false, false, 9600,
         "не менялась: 9600"},
        {"raise refused", [](Rig& f) { f.registrar.addFault(cmd::SetRegistratorParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1); },
         {}, false, false, 9600, "не менялась: 9600"},
        {"answer to the raise lost", [](Rig& f) { f.drop(cmd::SetRegistratorParams); }, {}, false, false, 9600,
         "оставлен на своей скорости 9600"},
        {"port not reopened at 115200", [](Rig& f) { f.links.failOpenSpeed = 115200, f.links.failOpenCount = 1; }, {},
         false, false, 9600, "оставлен на своей скорости 9600"},
        {"no answer at 115200", [](Rig& f) { f.drop(cmd::DiagnosticInfo); }, {}, false, false, 9600,
         "оставлен на своей скорости 9600"},
        {"answer to the return lost", {}, [](Rig& f) { f.drop(cmd::SetRegistratorParams); }, true, true, 9600,
         "оставлен на своей скорости 9600"},
        {"port not reopened at 9600", {}, [](Rig& f) { f.links.failOpenSpeed = 9600, f.links.failOpenCount = 1; },
         true, true, 9600, "оставлен на своей скорости 9600"},
        {"return refused", {},
         [](Rig& f) { f.registrar.addFault(cmd::SetRegistratorParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1); },
         true, true, 9600, "оставлен на своей скорости 9600"},
        {"registrar gone", {}, [](Rig& f) { f.registrar.addFault(sim::kAnyCommand, sim::Fault(sim::FaultKind::Silent), 0); },
         false, true, 0, "скорость неизвестна"},
    };
    for (const Case& c : cases) {
        Rig f;
        // Read before any fault is armed, so the last check can compare the parameters left after
        // the switch with these.
        const RegistrarParameters before = f.parameters();
        if (c.before) c.before(f);
        int speedOfTransfer = 0;
        // The callback records the port speed and sends one status read, which shows the link
        // really answers at the raised speed. Only then are the during faults armed.
        const FastTransfer r = runFast(f.session, protocol::kDefaultPassword, f.quiet, [&] {
            speedOfTransfer = f.session.speed();
            // The transfer really talks at the fast speed.
            const CommandReply* status = f.session.readStatus();
            EXPECT_TRUE(status && status->errorCode == "0000") << c.step;
            if (c.during) c.during(f);
        });
        EXPECT_EQ(r.outcome.ok(), c.ok) << c.step << ": " << r.outcome.message;
        EXPECT_EQ(r.transferRan, c.transferRan) << c.step;
        // The speed seen inside the transfer means something only when the transfer ran. Otherwise
        // speedOfTransfer stays 0.
        if (c.transferRan) {
            EXPECT_EQ(speedOfTransfer, 115200) << c.step;
        }
        EXPECT_EQ(r.leftAtSpeed, c.leftAt) << c.step;
        EXPECT_NE(r.note.find(c.noteHas), std::string::npos) << c.step << ": " << r.note;
        // With the speed unknown there is no speed at which to check the registrar or the link.
        // Only the reported original speed, 9600, is checked, and the rest of the case is skipped.
        if (c.leftAt == 0) {
            EXPECT_EQ(r.originalSpeed, 9600);
            continue;
        }
        // Where it says it left the registrar, the registrar is, the link with it, every parameter as before.
        EXPECT_EQ(f.registrar.state().lineSpeed, c.leftAt) << c.step;
        EXPECT_EQ(f.session.speed(), c.leftAt) << c.step;
        // Pending faults are cleared first, so the re-read of the parameters is not hit by a fault
        // left over from the case.
        f.registrar.clearFaults();
        EXPECT_TRUE(sameParameters(f.parameters(), before)) << c.step;
    }
}

// A registrar that already runs at 115200 is not switched at all.
TEST(FastTransfer, AtTheFastSpeedAlreadyNothingIsSwitched) {
    Rig f;
    auto& registrar = f.registrar;
    auto& session = f.session;
    auto& links = f.links;
    auto& quiet = f.quiet;
    // The Rig already opened the port at 9600. Here the registrar is moved to 115200 and the port
    // is reopened at that speed, so the fast speed is in use before runFast starts.
    registrar.state().lineSpeed = 115200;
    ASSERT_TRUE(session.openSerial("/dev/ttyKASMON", 115200));
    bool ran = false;
    const FastTransfer r = runFast(session, protocol::kDefaultPassword, quiet, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(r.outcome.ok());
    // links.codes() lists the command codes the links carried. None may be the parameter write,
    // the only command here that changes the speed.
    for (int code : links.codes()) EXPECT_NE(code, cmd::SetRegistratorParams);
}

// Over USB the line speed means nothing: the transfer runs as it is, and that is said.
TEST(FastOverUsb, TheTransferRunsAsItIsAndThatIsSaid) {
    // The stack is built by hand rather than with Rig, because Rig's constructor opens a serial
    // port and this session must be on USB.
    FakeClock clock{test::simFixtureStart()};
    sim::Registrar registrar{clock};
    sim::SimulatedLinks links{registrar, clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    RegistrarSession session{clock, exchange, commands, links};
    ASSERT_TRUE(session.openUsb());
    Progress quiet;
    bool ran = false;
    const FastTransfer r = runFast(session, protocol::kDefaultPassword, quiet, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(r.outcome.ok());
    EXPECT_NE(r.note.find("только для последовательного порта"), std::string::npos);
    // An empty journal shows that on USB runFast sent no command of its own, not even the
    // parameter read, and the callback sent none either.
    EXPECT_TRUE(registrar.journal().empty());
}
