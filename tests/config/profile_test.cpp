// Configuration profiles on two in-process simulated registrars: a profile saved from one and
// applied to the other, files that must be refused whole, an apply that fails half way, and areas
// the target model lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/profile.h"
#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/cp1251.h"
#include "shell/registrar_session.h"
#include "sim/command_table.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
using json = nlohmann::ordered_json;

namespace {

// Command 191 both reads and writes a DNS name: its third field is 1 for a write.
bool dnsNameWrite(const std::string& params) {
    // Finds the second separator and checks that "1;" follows it. A missing first separator stays
    // npos rather than restarting the search from 0, and fewer than two separators count as a
    // read.
    const size_t first = params.find(';');
    const size_t second = first == std::string::npos ? first : params.find(';', first + 1);
    return second != std::string::npos && params.compare(second + 1, 2, "1;") == 0;
}

// One simulated registrar with its own link and session, on a shared clock.
struct Device {
    // Members are built in declaration order, which is also the order they depend on. links needs
    // registrar, commands needs exchange, and session needs exchange, commands and links.
    // Reordering the fields would hand out references to objects not yet built.
    Device(FakeClock& clock, std::string model) : registrar(clock, options(std::move(model))), links(registrar, clock),
                                                  exchange(clock), commands(exchange),
                                                  session(clock, exchange, commands, links) {}
    // Only the model name is set; every other option keeps its default.
    static sim::Registrar::Options options(std::string model) {
        sim::Registrar::Options o;
        o.modelName = std::move(model);
        return o;
    }
    // identify is tried only once the serial port opened, and connect is true only if the
    // registrar was recognised.
    bool connect() { return session.openSerial(test::kSimPort, 9600) && session.identify().identified(); }
    // The codes of the commands heard since the journal was last cleared that change a setting.
    std::vector<int> writes() const {
        // 191 is in the set, but the condition below keeps it only when dnsNameWrite sees its
        // write flag, so reading the DNS name during a compare is not counted.
        static const std::set<int> kWrites = {cmd::SetHeaderFooter, cmd::SetOperatorParams, cmd::SetPaymentParams,
                                              cmd::SetRegistratorParams, cmd::SetDecimalPoint, 186, 180, 138, 141,
                                              219, 52, 53, 191, 251, 208, 149};
        std::vector<int> out;
        for (const auto& e : registrar.journal())
            if (kWrites.count(e.command) && (e.command != 191 || dnsNameWrite(e.params)))
                out.push_back(e.command);
        return out;
    }
    sim::Registrar registrar;
    sim::SimulatedLinks links;
    CommandExchange exchange;
    DeviceCommandSet commands;
    RegistrarSession session;
};

std::string cp(std::string_view utf8) { return *utf8ToCp1251(utf8); }

// A registrar set up by hand, unlike a new one in every area it keeps.
void configure(sim::RegistrarState& s) {
    s.headerLines[0] = {cp("ТОВ «Ромашка»"), 1};
    s.headerLines[1] = {cp("  вул. Шевченка, 1"), 0};
    s.headerLines[10] = {cp("Дякуємо за покупку!"), 0};
    // Operators 1 and 3 and payment types 2 and 5 are set, and those between keep their defaults.
    // The half-way fault test depends on which of them is first and last.
    s.operators[1].name = cp("Олена");
    s.operators[3].name = cp("Петро");
    s.paymentTypes[2] = {0x81, cp("ЧЕК")};
    s.paymentTypes[5] = {0x13, cp("ТЕРМІНАЛ")};
    s.printContrast = 3;
    s.documentFlags = 0x0103;
    s.drawerOpenImpulse = 0x20;
    s.goodsNameChars = 32;
    s.decimalPoint = 1;
    s.network.servers[1].address = "0A000001";
    s.network.servers[1].port = "5000";  // 80, low byte first
    s.network.servers[1].dnsName = "remote.example";
    s.network.servers[1].useName = true;
    s.network.servers[2].address = "0A000002";
    s.network.servers[2].port = "1027";
    s.network.servers[2].periodText = "15";
    s.network.servers[5].address = "0A000005";
    s.network.radio.ssid = "shop";
    s.network.radio.authorisation = 3;
    s.network.radio.encryption = 4;
    // The radio key reaches a saved profile only when secrets are asked for.
    s.network.radio.key = "secret12";
    s.scheduledEvents = {{"010125", "0800", "0100", 1}, {"150625", "2330", "0000", 6}};
    s.network.servers[8].address = "C0A8000A";
    s.network.servers[8].port = "901F";  // 8080
    s.network.servers[8].dnsName = "gals";
    // The reminder is the last area an apply reaches, as the half-way fault test checks.
    s.reminderDate = "311226";
    s.reminderDays = 7;
    s.reminderMask = 0x12;
}

struct Profiles : ::testing::Test {
    FakeClock clock{test::simFixtureStart()};

    // Reads the whole profile from a connected device. A failed read is recorded, but its document
    // is still returned. Passing {true, false, {}} brings the radio key in, as the secrets test
    // shows.
    std::string save(Device& d, ProfileReadOptions options = {}) {
        const ProfileRead r = readProfile(d.session, "418263", options, "2026-12-13 10:00");
        EXPECT_TRUE(r.outcome.ok()) << r.outcome.message;
        return r.document;
    }
    // When the text is refused, records the parser's reason as a failure and returns null; callers
    // then stop on ASSERT_TRUE.
    static std::shared_ptr<const Profile> parsed(const std::string& text) {
        const ProfileParse p = parseProfile(text);
        EXPECT_TRUE(p.profile) << p.problem;
        return p.profile;
    }
    // The document without what differs between two registrars whatever they were given.
    static json settingsOf(const std::string& text) {
        // The reference section holds the registrar's own identity, such as its serial number,
        // which an apply cannot copy, so it is dropped before two saves are compared.
        json j = json::parse(text);
        j.erase("reference");
        return j;
    }
};

// Runs the round trip once for each model name given below, with both registrars of the same
// model.
class RoundTrip : public Profiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTrip, AProfileSavedFromOneRegistrarMakesAnotherTheSameAndASecondApplyWritesNothing) {
    Device a(clock, GetParam()), b(clock, GetParam());
    configure(a.registrar.state());
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    // Saved with secrets, so the radio key travels too and b can end up the same as a.
    const std::string saved = save(a, {true, false, {}});
    auto profile = parsed(saved);
    ASSERT_TRUE(profile);

    const ProfileCompare before = compareProfile(b.session, "418263", *profile);
    ASSERT_TRUE(before.outcome.ok()) << before.outcome.message;
    // A fresh b must differ from the configured a, or the apply below would prove nothing.
    EXPECT_FALSE(before.same());

    // Cleared so that only this apply's commands are in the journal.
    b.registrar.clearJournal();
    const ProfileApply applied = applyProfile(b.session, "418263", *profile);
    // On failure the message also names the setting that failed.
    ASSERT_TRUE(applied.outcome.ok()) << applied.outcome.message << " at "
                                      << (applied.failed ? applied.failed->line() : std::string());
    EXPECT_FALSE(applied.written.empty());
    EXPECT_TRUE(applied.notTried.empty());

    const ProfileCompare after = compareProfile(b.session, "418263", *profile);
    ASSERT_TRUE(after.outcome.ok()) << after.outcome.message;
    // Each difference left after the apply is reported by its own line rather than as a bare
    // count.
    for (const ProfileDifference& d : after.differences) ADD_FAILURE() << d.line();
    // A save from b with the same options must match the save from a in every section but
    // reference.
    EXPECT_EQ(settingsOf(save(b, {true, false, {}})), settingsOf(saved));

    b.registrar.clearJournal();
    const ProfileApply again = applyProfile(b.session, "418263", *profile);
    ASSERT_TRUE(again.outcome.ok()) << again.outcome.message;
    // Checked two ways: the apply's own write count and the journal of commands b actually heard.
    EXPECT_EQ(again.writes, 0);
    EXPECT_TRUE(b.writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Models, RoundTrip,
                         ::testing::Values("Voltra RG-T371", "Voltra KSR-21L", "Voltra WTM-611+"));

// A profile of the default registrar, with one thing spoiled.
struct BadFile {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
};

TEST_F(Profiles, AFileWithAnyFaultIsRefusedWholeAndNothingIsWritten) {
    Device a(clock, "Voltra RG-T371");
    configure(a.registrar.state());
    ASSERT_TRUE(a.connect());
    const std::string good = save(a);
    // Re-parses the good text each time, so one case's change never leaks into the next.
    auto edit = [&](std::function<void(json&)> f) {
        json j = json::parse(good);
        f(j);
        return j.dump(2);
    };
    // Only the first case breaks the JSON itself. The rest are valid JSON that break one rule
    // each: a length, the code page, the field separator, the format version, a range, an address,
    // a clock time or an unknown section.
    const std::vector<BadFile> cases = {
        {"cut short", [&](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"header text over its length",
         [&](const std::string&) { return edit([](json& j) { j["header"][1]["text"] = std::string(49, 'x'); }); }},
        {"operator name over its length",
         [&](const std::string&) { return edit([](json& j) { j["operators"][0]["name"] = std::string(21, 'x'); }); }},
        {"character outside code page 1251",
         [&](const std::string&) { return edit([](json& j) { j["header"][2]["text"] = "Кава ☕"; }); }},
        {"field separator in a name",
         [&](const std::string&) { return edit([](json& j) { j["payment-types"][1]["name"] = "a;b"; }); }},
        {"unknown format version", [&](const std::string&) { return edit([](json& j) { j["format"] = 2; }); }},
        {"decimal point out of range", [&](const std::string&) { return edit([](json& j) { j["decimal-point"] = 4; }); }},
        {"a bad server address",
         [&](const std::string&) { return edit([](json& j) { j["servers"]["remote"]["server_address"] = "10.0.0.256"; }); }},
        {"an event time that does not exist",
         [&](const std::string&) { return edit([](json& j) { j["events"][0]["start"] = "24:10"; }); }},
        {"an unknown section", [&](const std::string&) { return edit([](json& j) { j["printer"] = 1; }); }},
    };
    // Only parsing is checked here: a refused file yields no profile and a non-empty reason, with
    // no device involved.
    for (const BadFile& c : cases) {
        const ProfileParse p = parseProfile(c.spoil(good));
        EXPECT_FALSE(p.profile) << c.what;
        EXPECT_FALSE(p.problem.empty()) << c.what;
    }
}

TEST_F(Profiles, AHeaderLineWiderThanTheTargetsTapeRefusesTheApplyBeforeAnyWrite) {
    // A line of 44 characters fits the source's tape but not the target's, so the width check must
    // use the connected target model.
    Device a(clock, "Voltra RG-621"), b(clock, "Voltra KSR-21");  // 48 and 32 characters
    configure(a.registrar.state());
    a.registrar.state().headerLines[13] = {std::string(44, 'x'), 0};
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    auto profile = parsed(save(a));
    ASSERT_TRUE(profile);
    b.registrar.clearJournal();
    // The check comes before any writing: nothing is listed as written and b hears no write, not
    // even for settings earlier in the order.
    const ProfileApply r = applyProfile(b.session, "418263", *profile);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::Refused);
    EXPECT_NE(r.outcome.message.find("строка 13"), std::string::npos) << r.outcome.message;
    EXPECT_TRUE(r.written.empty());
    EXPECT_TRUE(b.writes().empty());
}

TEST_F(Profiles, AFaultHalfWayStopsTheApplyAndTellsExactlyWhatWasWritten) {
    Device a(clock, "Voltra RG-T371"), b(clock, "Voltra RG-T371");
    configure(a.registrar.state());
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    auto profile = parsed(save(a));
    ASSERT_TRUE(profile);
    // The registrar refuses the first payment type written.
    b.registrar.addFault(cmd::SetPaymentParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1);
    const ProfileApply r = applyProfile(b.session, "418263", *profile);
    // A registrar error ends the apply with DeviceError, and failed names the very item that was
    // refused.
    ASSERT_EQ(r.outcome.kind, OperationOutcome::Kind::DeviceError);
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.failed->area, "payment-types");
    // Payment type 2 is the first payment type that differs from the defaults, so it is the first
    // write of that area.
    EXPECT_EQ(r.failed->item, "форма оплаты 2");

    std::vector<std::string> written;
    for (const ProfileDifference& d : r.written) written.push_back(d.area + "/" + d.item);
    // The expected list also fixes the apply order: parameters, decimal point, header lines,
    // operators, then payment types. Only items that differ from b's defaults appear.
    const std::vector<std::string> expected = {
        "parameters/параметры регистратора", "decimal-point/позиция десятичной точки",
        "header/строка 0", "header/строка 1", "header/строка 10", "operators/оператор 1", "operators/оператор 3"};
    EXPECT_EQ(written, expected);
    // What was said to be written was, and nothing after the failure was tried.
    EXPECT_EQ(b.registrar.state().headerLines[10].text, cp("Дякуємо за покупку!"));
    EXPECT_EQ(b.registrar.state().operators[3].name, cp("Петро"));
    EXPECT_EQ(b.registrar.state().paymentTypes[5].name, sim::RegistrarState::defaultPaymentTypes()[5].name);
    // A server set later in the order keeps b's own value, so the servers area was never reached.
    EXPECT_EQ(b.registrar.state().network.servers[1].address, "00000000");
    ASSERT_FALSE(r.notTried.empty());
    // notTried starts right after the failed item and runs to the last area, the reminder.
    EXPECT_EQ(r.notTried.front().item, "форма оплаты 5");
    EXPECT_EQ(r.notTried.back().area, "reminder");
}

TEST_F(Profiles, AreasTheTargetModelLacksAreSkippedAndListed) {
    // The KSR-21L source saves wifi and gsm sections that the RG-T371 target lacks.
    Device a(clock, "Voltra KSR-21L"), b(clock, "Voltra RG-T371");
    configure(a.registrar.state());
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    auto profile = parsed(save(a));
    ASSERT_TRUE(profile);
    b.registrar.clearJournal();
    const ProfileApply r = applyProfile(b.session, "418263", *profile);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    // Exactly two areas are skipped, each listed with its area name first, wifi before gsm, and
    // the apply still succeeds.
    ASSERT_EQ(r.skipped.size(), 2u);
    EXPECT_EQ(r.skipped[0].rfind("wifi:", 0), 0u) << r.skipped[0];
    EXPECT_EQ(r.skipped[1].rfind("gsm:", 0), 0u) << r.skipped[1];
    // The target must never hear command 186, and its SSID must stay as it was.
    for (const auto& e : b.registrar.journal()) EXPECT_NE(e.command, 186);
    EXPECT_TRUE(b.registrar.state().network.radio.ssid.empty());
}

TEST_F(Profiles, TheSavedProfileRecordsAbsentAreasAndKeepsSecretsOutUnlessAsked) {
    Device a(clock, "Voltra KSR-21L"), c(clock, "Voltra RG-T371");
    configure(a.registrar.state());
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(c.connect());
    // Without secrets the wifi section is saved, but its key is left out.
    EXPECT_FALSE(json::parse(save(a))["wifi"].contains("key"));
    EXPECT_EQ(json::parse(save(a, {true, false, {}}))["wifi"]["key"], "secret12");
    const json other = json::parse(save(c));
    // A model without radio modules saves no wifi section and lists event-server, wifi and gsm
    // under absent instead.
    EXPECT_FALSE(other.contains("wifi"));
    EXPECT_EQ(other["absent"], json::parse(R"(["event-server", "wifi", "gsm"])"));
    // reference records the source's identity, here the serial number the simulated RG-T371
    // reports.
    EXPECT_EQ(other["reference"]["serial_number"], "VT371000123");
}

TEST_F(Profiles, TheSampleProfileOfTheDocumentationLoadsAndItsHandAddedSettingIsWrittenOnEveryApply) {
    // The sample is found in docs, relative to the test data directory.
    std::ifstream in(std::string(KASMON_TEST_DATA) + "/../../docs/profile_sample.json");
    std::stringstream text;
    text << in.rdbuf();
    auto profile = parsed(text.str());
    ASSERT_TRUE(profile);
    Device d(clock, "Voltra KSR-21L");
    ASSERT_TRUE(d.connect());
    // The first apply writes everything through the reminder. On the second, the last write is
    // still gsm, the setting the registrar cannot read back, so that setting is written on every
    // apply.
    for (int round = 0; round < 2; ++round) {
        const ProfileApply r = applyProfile(d.session, "418263", *profile);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
        ASSERT_FALSE(r.written.empty());
        EXPECT_EQ(r.written.back().area, round == 0 ? "reminder" : "gsm");
    }
    const ProfileCompare c = compareProfile(d.session, "418263", *profile);
    // same() holds despite one listed difference, because that difference is marked as not
    // readable rather than as a mismatch.
    EXPECT_TRUE(c.same());
    ASSERT_EQ(c.differences.size(), 1u);
    EXPECT_TRUE(c.differences[0].notReadable);
    // The hand-added USSD string did reach the simulated registrar.
    EXPECT_EQ(d.registrar.state().network.radio.ussd, "*100#");
}

TEST_F(Profiles, AWriteTheRegistrarAnswersButDoesNotKeepFailsTheApplyAtThatWrite) {
    Device a(clock, "Voltra RG-T371"), b(clock, "Voltra RG-T371");
    configure(a.registrar.state());
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    auto profile = parsed(save(a));
    ASSERT_TRUE(profile);
    // This registrar says "0000" to a new decimal point and keeps the old one.
    b.registrar.commands().add(cmd::SetDecimalPoint, sim::Access::Programming, [](sim::CommandContext&) {});
    // The apply reads each value back after writing it, fails with InvalidData at the mismatch,
    // and names the position it read.
    const ProfileApply r = applyProfile(b.session, "418263", *profile);
    EXPECT_EQ(r.outcome.kind, OperationOutcome::Kind::InvalidData);
    EXPECT_EQ(r.outcome.message, "записано, но прочитано иное: позиция 2");
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.failed->area, "decimal-point");
    // Only parameters, which comes before the decimal point in the order, was written; the rest
    // are listed as not tried.
    ASSERT_EQ(r.written.size(), 1u);
    EXPECT_EQ(r.written[0].area, "parameters");
    EXPECT_FALSE(r.notTried.empty());
}

TEST_F(Profiles, TheStorageServersNetworkNumberIsNotSavedAndWhenAddedIsWrittenOnEveryApply) {
    Device d(clock, "Voltra RG-T371");
    ASSERT_TRUE(d.connect());
    // A default save leaves storage's network_number out.
    json j = json::parse(save(d));
    EXPECT_FALSE(j["servers"]["storage"].contains("network_number"));
    j["servers"]["storage"]["network_number"] = "3";
    auto profile = parsed(j.dump());
    ASSERT_TRUE(profile);
    const ProfileCompare c = compareProfile(d.session, "418263", *profile);
    // As with the sample's gsm setting, the value shows as one not-readable difference that still
    // counts as the same.
    EXPECT_TRUE(c.same());
    ASSERT_EQ(c.differences.size(), 1u);
    EXPECT_EQ(c.differences[0].line(), "servers: сервер storage: network_number: не читается регистратором, будет записано «3»");
    // Both rounds must write it, since the apply cannot read whether the registrar already holds
    // it.
    for (int round = 0; round < 2; ++round) {
        d.registrar.clearJournal();
        const ProfileApply r = applyProfile(d.session, "418263", *profile);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
        EXPECT_EQ(r.written.size(), 1u);
        bool sent = false;
        // The journal must show command 149 whose parameters start with the same first field as
        // every call here, followed by the hand-added 3.
        for (const auto& e : d.registrar.journal()) sent = sent || (e.command == 149 && e.params.rfind("418263;3;", 0) == 0);
        EXPECT_TRUE(sent);
    }
}

}  // namespace
