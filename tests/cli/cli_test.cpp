// kasmon-cli run as a program against kasmon-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/cp1251.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::SimProcess;
using kasmon::test::CliRun;
using kasmon::test::runCli;
using kasmon::test::lineCount;
using kasmon::test::readFileBytes;
namespace fs = std::filesystem;

namespace {

struct CliTest : ::testing::Test {
    SimProcess sim;
    fs::path dir;
    void SetUp() override {
        ASSERT_TRUE(sim.start({"--model", "Voltra RG-T371"}));
        dir = sim.directory();
    }
};

}  // namespace

TEST_F(CliTest, SendPrintsTheReplyRecord) {
    CliRun r = runCli({"--port", sim.linkPath(), "send", "80", "418263;"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Код ошибки: 0000 (успешно): Без ошибок!\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Поле 0: Voltra RG-T371\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Статус: "), std::string::npos);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliTest, IdentifyPrintsTheRegistrar) {
    CliRun r = runCli({"--port", sim.linkPath(), "identify"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Модель: Voltra RG-T371\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Версия: "), std::string::npos);
    EXPECT_NE(r.out.find("Налоговых групп: "), std::string::npos);
    EXPECT_NE(r.out.find("Типов оплаты: "), std::string::npos);
    EXPECT_NE(r.out.find("Лента: широкая\n"), std::string::npos) << r.out;
}

TEST_F(CliTest, DeviceErrorFailsWithTheCataloguesMessage) {
    CliRun r = runCli({"--port", sim.linkPath(), "send", "FE"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Код ошибки: 0002 (ошибка): Нет команды с таким кодом!"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "kasmon-cli: Нет команды с таким кодом!\n");
}

TEST_F(CliTest, CyrillicParametersTravelAsCodePage1251) {
    CliRun r = runCli({"--port", sim.linkPath(), "--log", "session.log", "send", "A1", "418263;Привет;"}, dir);
    const std::string log = readFileBytes(dir / "session.log");
    EXPECT_NE(log.find("A1418263;" + *kasmon::utf8ToCp1251("Привет") + ";\n"), std::string::npos);
    EXPECT_NE(log.find(*kasmon::utf8ToCp1251(";Начало сеанса")), std::string::npos);
    EXPECT_NE(log.find(*kasmon::utf8ToCp1251(";Конец Сеанса")), std::string::npos);
}

TEST_F(CliTest, BadInputIsOneClearLine) {
    const std::string port = sim.linkPath();
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"--port", port, "send", "1"}, 2},
        {{"--port", port, "send", "1F"}, 2},
        {{"--port", port, "send", "ZZ"}, 2},
        {{"--port", port, "send", "80", std::string(220, 'x')}, 2},
        {{"--port", port, "send", "80", "418263;\xE2\x82\xBF;"}, 2},  // a character with no code page 1251 form
        {{"--port", port, "--speed", "fast", "identify"}, 2},
        {{"--port", port, "--retries"}, 2},
        {{"send", "80"}, 2},
        {{"--port", port, "dance"}, 2},
        {{"--port", (dir / "no-such-port").string(), "identify"}, 3},
    };
    for (const auto& [args, status] : cases) {
        CliRun r = runCli(args, dir);
        EXPECT_EQ(r.status, status) << args.back();
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("kasmon-cli: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(CliSilent, NoReplyIsAFailure) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--fault", "80:silent"}));
    CliRun r = runCli({"--port", sim.linkPath(), "--retries", "0", "send", "80", "418263;"}, sim.directory());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "kasmon-cli: команда 80: Таймаут устройства! Ошибка!\n");
}
