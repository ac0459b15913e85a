// kasmon-cli config save, diff and apply on two in-process simulated registrars.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "link/command_codes.h"
#include "link/cp1251.h"
#include "tests/support/cli_in_process.h"

using namespace kasmon;
using namespace kasmon::test;
using json = nlohmann::ordered_json;

namespace {

// Turns a UTF-8 literal into the code page 1251 bytes the simulated registrar keeps. The result is
// dereferenced without a check, so only text that converts is passed here.
std::string cp(std::string_view utf8) { return *utf8ToCp1251(utf8); }

// Command 191 both reads and writes a DNS name: its third field is 1 for a write.
bool dnsNameWrite(const std::string& params) {
    // The third field starts after the second separator. For "a;b;1;name" the separators sit at 1
    // and 3, and the two bytes from 4 are "1;", so this is a write. With fewer than two separators
    // it counts as a read.
    const size_t first = params.find(';');
    // Searching from first + 1 when first is npos would wrap to 0 and restart the search, so a
    // missing first separator is carried through as npos.
    const size_t second = first == std::string::npos ? first : params.find(';', first + 1);
    return second != std::string::npos && params.compare(second + 1, 2, "1;") == 0;
}

// Commands heard that are not reads.
std::vector<int> writesHeard(const sim::Registrar& r) {
    // Command 191 is left out of this set and counted only when dnsNameWrite sees its write flag,
    // so a diff's reads of the DNS name do not show as writes.
    static const std::set<int> kWrites = {cmd::SetHeaderFooter, cmd::SetOperatorParams, cmd::SetPaymentParams,
                                          cmd::SetRegistratorParams, cmd::SetDecimalPoint, 186, 180, 138, 141,
                                          219, 52, 53, 251, 208, 149};
    std::vector<int> out;
    // Every matching journal entry is kept in order, repeats included, so an empty result means
    // the registrar heard no write at all.
    for (const auto& e : r.journal())
        if (kWrites.count(e.command) || (e.command == 191 && dnsNameWrite(e.params)))
            out.push_back(e.command);
    return out;
}

// A profile is saved from a, then diffed against and applied to b. Only a is changed in SetUp, so
// b keeps the simulator's defaults.
struct ProfileCli : ::testing::Test {
    InProcessCli a, b;
    void SetUp() override {
        sim::RegistrarState& s = a.registrar.state();
        s.headerLines[0] = {cp("Кав'ярня"), 1};
        s.operators[2].name = cp("Іван");
        s.paymentTypes[3] = {0x81, cp("КУПОН")};
        // b keeps its default of 2, which the diff below reports as "2 -> 0".
        s.decimalPoint = 0;
        s.network.radio.key = "k";
        s.scheduledEvents = {{"020325", "0700", "0030", 3}};
    }
    // Saves a's profile straight into b's directory, so b's commands can name the file as plain
    // "shop.json". Extra options follow the path. The file's bytes are returned even after a
    // failed save, since the status check does not stop the test.
    std::string saveA(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"config", "save", (b.dir() / "shop.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliRun r = a.onPort(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return readFileBytes(b.dir() / "shop.json");
    }
};

}  // namespace

TEST_F(ProfileCli, SaveDiffApplyAndASecondApplyWritesNothing) {
    saveA();
    // Cleared after the save so that only the commands of the diff are judged.
    b.registrar.clearJournal();
    CliRun r = b.onPort({"config", "diff", "shop.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("header: строка 0: text: «» -> «Кав'ярня»\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("decimal-point: позиция десятичной точки: 2 -> 0\n"), std::string::npos) << r.out;
    EXPECT_TRUE(writesHeard(b.registrar).empty());

    // A dry run lists the writes it would make under "Будет записано" and must still leave the
    // registrar with no write heard.
    r = b.onPort({"config", "apply", "shop.json", "--dry-run"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Будет записано: operators: оператор 2:"), std::string::npos) << r.out;
    EXPECT_TRUE(writesHeard(b.registrar).empty());

    r = b.onPort({"config", "apply", "shop.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Записано: payment-types: форма оплаты 3:"), std::string::npos) << r.out;
    // Five settings differ between a as set up and b's defaults, and all five are written, with
    // none skipped, failed or left untried.
    EXPECT_NE(r.out.find("Итого: записано 5, пропущено 0, с ошибкой 0, не выполнено 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(b.registrar.state().paymentTypes[3].name, cp("КУПОН"));

    // After the apply, b reads back the same as the file, so a diff finds nothing.
    r = b.onPort({"config", "diff", "shop.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Различий нет\n"), std::string::npos) << r.out;

    // A second apply against an unchanged registrar must count no writes and send none.
    b.registrar.clearJournal();
    r = b.onPort({"config", "apply", "shop.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Итого: записано 0,"), std::string::npos) << r.out;
    EXPECT_TRUE(writesHeard(b.registrar).empty());
}

TEST_F(ProfileCli, OnlyTheChosenAreasAreSavedAndApplied) {
    const json saved = json::parse(saveA({"--only", "header,decimal-point"}));
    EXPECT_TRUE(saved.contains("header"));
    EXPECT_TRUE(saved.contains("decimal-point"));
    EXPECT_FALSE(saved.contains("operators"));
    // The full profile overwrites the partial one, so that --only on apply, not a short file, is
    // what limits the areas.
    saveA();
    const CliRun r = b.onPort({"config", "apply", "shop.json", "--only", "operators"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(b.registrar.state().operators[2].name, cp("Іван"));
    // The decimal point differs in the file but was not chosen, so b keeps its default of 2.
    EXPECT_EQ(b.registrar.state().decimalPoint, 2);
    // An area name the program does not know makes the command end with exit status 2.
    EXPECT_EQ(b.onPort({"config", "diff", "shop.json", "--only", "operators,nosuch"}).status, 2);
}

TEST_F(ProfileCli, SecretsAreSavedOnlyWhenAskedAndThenTheFileIsTheOwnersAlone) {
    // A plain save comes first, then one with secrets over the same path; the mode is checked only
    // after the second.
    EXPECT_FALSE(saveA().empty());
    struct stat st {};
    ASSERT_EQ(::stat((b.dir() / "shop.json").c_str(), &st), 0);
    const json withSecrets = json::parse(saveA({"--with-secrets"}));
    ASSERT_EQ(::stat((b.dir() / "shop.json").c_str(), &st), 0);
    // Only owner read and write may remain once secrets were asked for; the file-type bits are
    // masked off.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The test model has no radio modules: no key to keep, and the areas it lacks are listed.
    EXPECT_EQ(withSecrets["absent"], json::parse(R"(["event-server", "wifi", "gsm"])"));
}

// A bad file: exit 2, and not one write reaches the registrar.
TEST_F(ProfileCli, ABadFileIsRefusedWithNothingWritten) {
    const std::string good = saveA();
    // Each edit starts again from the good text, so every case spoils exactly one thing.
    auto edit = [&](std::function<void(json&)> f) {
        json j = json::parse(good);
        f(j);
        return j.dump(2);
    };
    // Dropping the last 40 bytes leaves the JSON unterminated. The other cases are dumped from
    // parsed JSON, so they stay well-formed and break one profile rule each.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", good.substr(0, good.size() - 40)},
        {"a text over its length", edit([](json& j) { j["operators"][2]["name"] = std::string(21, 'x'); })},
        {"a character outside code page 1251", edit([](json& j) { j["header"][0]["text"] = "Кава ★"; })},
        {"an unknown format version", edit([](json& j) { j["format"] = 7; })},
    };
    for (const auto& [what, text] : cases) {
        writeFileBytes(b.dir() / "bad.json", text);
        // Cleared per case, so each check of the journal covers only that case's apply.
        b.registrar.clearJournal();
        const CliRun r = b.onPort({"config", "apply", "bad.json"});
        EXPECT_EQ(r.status, 2) << what << ": " << r.err;
        EXPECT_NE(r.err.find("ничего не записано"), std::string::npos) << what << ": " << r.err;
        // The journal must be empty, not just free of writes: the file is refused before any
        // command, read or write, is sent.
        EXPECT_TRUE(b.registrar.journal().empty()) << what;
    }
}

TEST_F(ProfileCli, AFailedApplyListsWhatWasWrittenWhatFailedAndWhatWasNotTried) {
    saveA();
    // The operator write is answered with a registrar error, so the apply stops part way.
    b.registrar.addFault(cmd::SetOperatorParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1);
    const CliRun r = b.onPort({"config", "apply", "shop.json"});
    // Exit status 1 marks an apply that failed on the registrar, unlike 2 for a refused file.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("Записано: header: строка 0:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Ошибка: operators: оператор 2:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Не выполнено: payment-types: форма оплаты 3:"), std::string::npos) << r.out;
    // The five settings of the first test split here: two written before the failing operator
    // write, the one that failed, and two never tried.
    EXPECT_NE(r.out.find("Итого: записано 2, пропущено 0, с ошибкой 1, не выполнено 2\n"), std::string::npos) << r.out;
    // A setting that was not tried keeps the simulator's default, which shows the apply stopped at
    // the failure.
    EXPECT_EQ(b.registrar.state().paymentTypes[3].name, sim::RegistrarState::defaultPaymentTypes()[3].name);
}
