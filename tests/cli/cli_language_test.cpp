// kasmon-cli in Ukrainian: the help, the usage errors and the results speak it when --language uk or the
// environment asks for it, while what goes to the registrar and into the exchange log stays as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "i18n/catalogue.h"
#include "link/cp1251.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::SimProcess;
using kasmon::test::readFileBytes;
using kasmon::test::runCli;

namespace {

const std::string kHelp = " (довідка: kasmon-cli --help)\n";

// The letters Russian has and Ukrainian has not: a Ukrainian text holding one is a Russian text left over.
std::vector<std::string> russianOnlyLetters(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        for (const char* letter : {"ы", "э", "ъ", "ё", "Ы", "Э"})
            if (line.find(letter) != std::string::npos) {
                lines.push_back(line);
                break;
            }
    }
    return lines;
}

// The environment of a Ukrainian desktop, with nothing set that Qt's order reads before LANG.
const std::vector<std::pair<std::string, std::string>> kUkrainianDesktop = {
    {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "uk_UA.UTF-8"}};

}  // namespace

TEST(CliUkrainian, TheHelpIsUkrainianThroughout) {
    InProcessCli cli;
    const CliRun r = cli.run({"--language", "uk", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Використання: kasmon-cli [КЛЮЧІ] КОМАНДА [АРГУМЕНТИ]\n\nКлючі:\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n  identify            друкує модель, версію прошивки, податкові групи, типи оплати і "
                         "ширину стрічки\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\nКод завершення: 0 успішно, 1 реєстратор відмовив"), std::string::npos) << r.out;
    // Every subcommand's lines are translated, not only the program's own.
    EXPECT_EQ(russianOnlyLetters(r.out), std::vector<std::string>{});
}

TEST(CliUkrainian, UsageErrorsAreOneUkrainianLine) {
    struct Case {
        std::vector<std::string> args;  // after --language uk
        std::string message;            // between "kasmon-cli: " and the pointer to the help
    };
    const std::vector<Case> cases = {
        {{"--port", InProcessCli::kPort, "dance"}, "невідома команда dance"},
        {{"--port", InProcessCli::kPort, "--speed", "fast", "status"}, "--speed - ціле число від 1 до 4000000, а не «fast»"},
        {{"status"}, "не вказано --port або --usb"},
        {{"--port", InProcessCli::kPort, "report", "z"}, "Z-звіт: цього не скасувати, додайте --yes, щоб виконати"},
        {{"--port", InProcessCli::kPort, "send", "1F"}, "send: CODE - дві шістнадцяткові цифри від 20 до FF, а не «1F»"},
        // The network port's name is checked by the device link.
        {{"--port", "tcp://bridge", "status"}, "«tcp://bridge»: не вказано номер TCP-порту (потрібно tcp://АДРЕСА:ПОРТ)"},
        {{"--port", InProcessCli::kPort, "set-serial", "a;b"},
         "«Заводський номер»: неприпустимий символ ';' (він розділяє поля команди). Команду не надіслано."},
    };
    for (const Case& c : cases) {
        InProcessCli cli;
        std::vector<std::string> args = {"--language", "uk"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "kasmon-cli: " + c.message + kHelp);
        EXPECT_TRUE(cli.registrar.journal().empty()) << c.message;
    }
}

TEST(CliUkrainian, ResultsAreUkrainianAndTheRunLeavesTheTestsRussian) {
    InProcessCli cli;
    const CliRun uk = cli.onPort({"--language", "uk", "identify"});
    EXPECT_EQ(uk.status, 0) << uk.err;
    EXPECT_EQ(uk.out,
              "Модель: Voltra RG-T371\nВерсія: 3.01\nВідомості: ЗН VT371000123\nПодаткових груп: 5\n"
              "Типів оплати: 10\nСтрічка: широка\n");
    EXPECT_EQ(i18n::language(), i18n::Language::Russian);
    const CliRun ru = cli.onPort({"identify"});
    EXPECT_EQ(ru.out.rfind("Модель: Voltra RG-T371\nВерсия: 3.01\n", 0), 0u) << ru.out;
}

TEST(CliUkrainian, TheRegistrarAndTheExchangeLogSeeNoDifference) {
    std::string logs[2];
    std::vector<std::string> frames[2];
    const char* languages[2] = {"ru", "uk"};
    for (int i = 0; i < 2; ++i) {
        InProcessCli cli;
        const CliRun r = cli.onPort({"--language", languages[i], "--log", "session.log", "send", "A1", "418263;Привет;"});
        EXPECT_FALSE(r.err.empty());  // the registrar refuses the field, in the run's language
        logs[i] = readFileBytes(cli.dir() / "session.log");
        for (const sim::JournalEntry& e : cli.registrar.journal())
            frames[i].push_back(std::to_string(e.command) + " " + e.params);
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_NE(logs[1].find("A1418263;" + *kasmon::utf8ToCp1251("Привет") + ";\n"), std::string::npos) << logs[1];
}

// The real program once: a Ukrainian environment gives Ukrainian output, and --language ru overrides it.
TEST(CliUkrainianEndToEnd, TheEnvironmentChoosesUkrainianAndTheOptionOverridesIt) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--model", "Voltra RG-T371"}));
    const CliRun uk = runCli({"--port", sim.linkPath(), "identify"}, sim.directory(), kUkrainianDesktop);
    EXPECT_EQ(uk.status, 0) << uk.err;
    EXPECT_EQ(uk.out.rfind("Модель: Voltra RG-T371\nВерсія: ", 0), 0u) << uk.out;
    const CliRun wrong = runCli({"dance"}, sim.directory(), kUkrainianDesktop);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "kasmon-cli: невідома команда dance" + kHelp);

    const CliRun ru = runCli({"--language", "ru", "--port", sim.linkPath(), "identify"}, sim.directory(), kUkrainianDesktop);
    EXPECT_EQ(ru.status, 0) << ru.err;
    EXPECT_EQ(ru.out.rfind("Модель: Voltra RG-T371\nВерсия: ", 0), 0u) << ru.out;
}
