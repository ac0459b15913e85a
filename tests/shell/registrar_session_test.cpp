// The registrar session on an in-process simulated registrar: the link, identification, and the
// rule that an operation which sent nothing never hands back an earlier reply.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "status/error_catalogue.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

// Members are built in declaration order, so the simulator, its links, the exchange and the
// command set all exist before the session that takes them; all of them share the one fake clock.
struct Session : ::testing::Test {
    FakeClock clock{test::simFixtureStart()};
    sim::Registrar registrar{clock};
    sim::SimulatedLinks links{registrar, clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    RegistrarSession session{clock, exchange, commands, links};

    // The ASSERT inside this void helper only returns from the helper on failure, so a test that
    // calls it goes on after a refused opening.
    void connect() { ASSERT_TRUE(session.openSerial("/dev/ttyKASMON", 9600)); }
};

}  // namespace

TEST_F(Session, IdentificationFillsTheIdentity) {
    // Identification runs against the connected simulator; the flags are set before identify so
    // that its reply reflects them.
    connect();
    registrar.state().extendedPrintFlags = 0x40;
    const IdentifyResult r = session.identify();
    ASSERT_TRUE(r.identified()) << r.message;
    const Identity& id = session.identity();
    EXPECT_EQ(id.modelName, "Voltra RG-T371");
    EXPECT_EQ(id.firmwareVersion, "3.01");
    EXPECT_TRUE(id.narrowTape);
    EXPECT_EQ(id.taxGroupCount, 5);
    EXPECT_EQ(id.paymentTypeCount, 10);
    EXPECT_EQ(id.link, LinkKind::Serial);
    EXPECT_EQ(id.rules.lineWidth, 40);
    EXPECT_TRUE(session.replyAvailable());
    // The simulator's journal lists every request it received, in order: identification asks for
    // the registrar's parameters first, then for the diagnostic information, and sends nothing
    // else.
    std::vector<int> codes;
    for (const auto& e : registrar.journal()) codes.push_back(e.command);
    EXPECT_EQ(codes, (std::vector<int>{cmd::GetRegistratorParams, cmd::DiagnosticInfo}));
}

TEST_F(Session, FailedIdentificationKeepsThePreviousIdentity) {
    connect();
    ASSERT_TRUE(session.identify().identified());
    // The next DiagnosticInfo gets no answer, so the second identification passes the parameters
    // step and fails at diagnostics, which r.step reports.
    registrar.addFault(cmd::DiagnosticInfo, {sim::FaultKind::Silent}, 0);
    const IdentifyResult r = session.identify(2);
    EXPECT_EQ(r.outcome, IdentifyResult::Outcome::NoReply);
    EXPECT_EQ(r.step, cmd::DiagnosticInfo);
    EXPECT_EQ(session.identity().firmwareVersion, "3.01") << "the override waits for a successful identification";
}

TEST_F(Session, ReopeningTheSerialPortChangesItsSpeed) {
    connect();
    // The session's speed and the links' opened speed must agree after a reopen at the new speed.
    ASSERT_TRUE(session.reopenSerial(115200));
    EXPECT_EQ(links.openedSpeed(), 115200);
    EXPECT_EQ(session.speed(), 115200);
    EXPECT_EQ(session.linkKind(), LinkKind::Serial);
    // A port that does not open again leaves the closed port attached: commands then fail, and
    // nothing is taken for a reason to stop the program.
    links.ports.clear();
    EXPECT_FALSE(session.reopenSerial(9600));
    EXPECT_EQ(session.linkKind(), LinkKind::Serial);
}

TEST_F(Session, OperationsThatSendNothingReturnNoReplyAndKeepTheLastOne) {
    connect();
    const std::string tooLong(220, 'x');
    struct Case {
        const char* name;
        std::function<const CommandReply*(RegistrarSession&)> call;
    };
    const std::vector<Case> cases = {
        {"header line out of range", [](auto& s) { return s.run([](auto& c) { return c.GetHeaderFooter("418263", 21); }); }},
        {"sale of no quantity", [](auto& s) { return s.run([](auto& c) { return c.SellItem("418263", 1, Thousandths{0}, Cents{100}); }); }},
        {"negative price", [](auto& s) { return s.run([](auto& c) { return c.SellItem("418263", 1, Thousandths{1000}, Cents{-1}); }); }},
        {"payment type 10", [](auto& s) { return s.run([](auto& c) { return c.Payment("418263", 10, Cents{100}); }); }},
        {"logo line of 47 characters",
         [](auto& s) { return s.run([](auto& c) { return c.SetUserLogo("418263", 0, std::string(47, '0')); }); }},
        {"unknown data source", [](auto& s) { return s.run([](auto& c) { return c.SetDataSource("418263", 4); }); }},
        {"typed text too long",
         [&](auto& s) { return s.run([&](auto& c) { return c.SetHeaderFooter("418263", 1, tooLong, 0); }); }},
        {"raw text too long", [&](auto& s) { return s.send(0x21, tooLong); }},
        {"code below 32", [](auto& s) { return s.send(0x10, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a successful exchange, so there is a reply for the refused call to
        // leave in place; the request frame is copied so that a change to the kept object's
        // content shows even when the pointer stays the same.
        const CommandReply* kept = session.send(cmd::GetDateTime, "418263;");
        ASSERT_NE(kept, nullptr);
        ASSERT_TRUE(CheckReply(*kept).passed);
        const std::string keptFrame = kept->requestFrame;
        // The journal size before the call: if it is unchanged afterwards, no frame reached the
        // simulator.
        const size_t received = registrar.journal().size();

        // Every case is refused before sending: the call returns null and whyNotSent explains why.
        EXPECT_EQ(c.call(session), nullptr);
        EXPECT_FALSE(session.whyNotSent().empty());
        EXPECT_EQ(session.lastReply(), kept);
        EXPECT_EQ(session.lastReply()->requestFrame, keptFrame);
        EXPECT_EQ(registrar.journal().size(), received) << "nothing reached the registrar";
    }

    // Without a link nothing is sent either, and the session stays usable afterwards.
    session.closeSerial();
    EXPECT_EQ(session.send(cmd::GetDateTime, "418263;"), nullptr);
    EXPECT_EQ(session.whyNotSent(), "Нет связи с регистратором: команда не отправлена.");
    EXPECT_FALSE(exchange.aborted());
    connect();
    EXPECT_NE(session.send(cmd::GetDateTime, "418263;"), nullptr);
}

TEST_F(Session, NoReplyBeforeTheFirstExchange) {
    EXPECT_EQ(session.lastReply(), nullptr);
    connect();
    EXPECT_EQ(session.run([](auto& c) { return c.GetHeaderFooter("418263", 99); }), nullptr);
    EXPECT_EQ(session.lastReply(), nullptr);
}
