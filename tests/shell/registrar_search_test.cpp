// Finding the registrar over ports and speeds: the order the speeds are tried in, one short
// read-only probe each, ports that do not open, and the stop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "shell/registrar_search.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/speed_bound_links.h"

using namespace kasmon;

namespace {

using Openings = std::vector<std::pair<std::string, int>>;

struct Search : ::testing::Test {
    FakeClock clock{test::simFixtureStart()};
    sim::Registrar registrar{clock};
    test::SpeedBoundLinks links{registrar, clock};
    CommandExchange exchange{clock};
    DeviceCommandSet commands{exchange};
    RegistrarSession session{clock, exchange, commands, links};
    Progress quiet;

    RegistrarSearch find(int lastSpeed) { return findRegistrars(session, links.ports, searchSpeeds(lastSpeed), quiet); }
};

// Stops once it has been told of `after` probes.
struct StopAfter final : Progress {
    explicit StopAfter(long after) : after_(after) {}
    void advance(long done, long) override { told_ = done; }
    bool stopRequested() override { return told_ >= after_; }
    long after_;
    long told_ = 0;
};

}  // namespace

TEST(SearchSpeeds, TheLastSpeedFirstThenTheFastAndTheUsualThenDownwards) {
    const struct {
        int last;
        std::vector<int> order;
    } cases[] = {
        {0, {115200, 9600, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300, 110}},
        {12345, {115200, 9600, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300, 110}},  // not a line speed
        {4800, {4800, 115200, 9600, 57600, 38400, 19200, 2400, 1200, 600, 300, 110}},
        {9600, {9600, 115200, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300, 110}},
        {115200, {115200, 9600, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300, 110}},
        {110, {110, 115200, 9600, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(searchSpeeds(c.last), c.order) << c.last;
}

TEST(SearchSpeeds, ASpeedListIsLineSpeedsSeparatedByCommas) {
    const struct {
        const char* text;
        std::optional<std::vector<int>> speeds;
    } cases[] = {
        {"9600", std::vector<int>{9600}},
        {"2400,115200,2400", std::vector<int>{2400, 115200}},
        {"", std::nullopt},
        {"9600,", std::nullopt},
        {"9601", std::nullopt},
        {"9600;4800", std::nullopt},
        {"-9600", std::nullopt},
        {"99999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseSpeedList(c.text), c.speeds) << c.text;
}

// The registrar at one speed on the second port: the first port is tried at every speed, the
// second until the registrar answers; only the diagnostic information is ever sent.
TEST_F(Search, EveryPortAtEverySpeedInOrderUntilTheRegistrarAnswers) {
    const struct {
        int last;
        int registrarSpeed;
    } cases[] = {{9600, 9600}, {0, 115200}, {4800, 300}, {115200, 110}};
    for (const auto& c : cases) {
        links.opened.clear();
        links.frames.clear();
        registrar.clearJournal();
        registrar.state().lineSpeed = c.registrarSpeed;
        const RegistrarSearch s = find(c.last);

        Openings expected;
        for (int speed : searchSpeeds(c.last)) expected.emplace_back("/dev/ttyS0", speed);
        for (int speed : searchSpeeds(c.last)) {
            expected.emplace_back("/dev/ttyKASMON", speed);
            if (speed == c.registrarSpeed) break;
        }
        EXPECT_EQ(links.opened, expected) << c.last << " " << c.registrarSpeed;
        ASSERT_EQ(s.found.size(), 1u);
        EXPECT_EQ(s.found[0].port, "/dev/ttyKASMON");
        EXPECT_EQ(s.found[0].speed, c.registrarSpeed);
        EXPECT_EQ(s.found[0].model, "Voltra RG-T371");
        EXPECT_EQ(s.found[0].version, "3.01");
        EXPECT_EQ(s.probes, static_cast<long>(expected.size()));
        EXPECT_EQ(links.codes(), std::vector<int>(expected.size(), cmd::DiagnosticInfo)) << "one probe each, nothing else";
        EXPECT_EQ(registrar.journal().size(), 1u);
        EXPECT_FALSE(session.connected()) << "the caller connects where it was found";
    }
}

// A probe is sent once, whatever the resend count, and waits far less than a command does; the
// exchange keeps its own settings afterwards.
TEST_F(Search, AProbeIsOneShortRequest) {
    exchange.setRetryCount(4);
    links.ports = {"/dev/ttyS0"};
    const RegistrarSearch s = findRegistrars(session, links.ports, {115200, 300}, quiet);
    EXPECT_TRUE(s.found.empty());
    EXPECT_EQ(links.frames.size(), 2u);
    EXPECT_EQ(links.emptyReads, probeSilenceReads(115200) + probeSilenceReads(300));
    EXPECT_LT(probeSilenceReads(115200), CommandExchange::kEmptyReadLimit / 5);
    // At 300 bit/s the request alone takes about a second on the wire: the probe waits for it.
    EXPECT_GE(probeSilenceReads(300), probeSilenceReads(115200) + 10);
    EXPECT_EQ(exchange.RetryCount(), 4);
    EXPECT_EQ(exchange.silenceReadLimit(), CommandExchange::kEmptyReadLimit);
}

TEST_F(Search, APortThatDoesNotOpenIsNamedAndLeft) {
    links.unopenable = {"/dev/ttyS0"};
    registrar.state().lineSpeed = 9600;
    const RegistrarSearch s = find(9600);
    EXPECT_EQ(links.opened, (Openings{{"/dev/ttyKASMON", 9600}}));
    ASSERT_EQ(s.unopened.size(), 1u);
    EXPECT_NE(s.unopened[0].find("порт не открывается"), std::string::npos);
    ASSERT_EQ(s.found.size(), 1u);
}

TEST_F(Search, AStopEndsTheSearchBeforeTheNextProbe) {
    registrar.state().lineSpeed = 110;
    StopAfter stop(3);
    const RegistrarSearch s = findRegistrars(session, links.ports, searchSpeeds(9600), stop);
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(s.probes, 3);
    EXPECT_EQ(links.frames.size(), 3u);
    EXPECT_TRUE(s.found.empty());
    EXPECT_FALSE(session.connected());
}

// A registrar that answers the probe with an error code still listens at that speed.
TEST_F(Search, AnErrorAnswerStillFindsTheSpeed) {
    registrar.state().lineSpeed = 19200;
    registrar.addFault(cmd::DiagnosticInfo, sim::Fault(sim::FaultKind::Error, 0, "0101"));
    links.ports = {"/dev/ttyKASMON"};
    const RegistrarSearch s = find(19200);
    ASSERT_EQ(s.found.size(), 1u);
    EXPECT_EQ(s.found[0].speed, 19200);
    EXPECT_TRUE(s.found[0].model.empty());
}
