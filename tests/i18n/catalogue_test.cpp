// The core's catalogue: looking a text up, filling in its arguments, the Ukrainian forms of a count, and
// which language the programs choose.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "i18n/catalogue.h"
#include "i18n/language_choice.h"

namespace {

// Switches the process's language for one test and back to the documented Russian after it.
struct InLanguage {
    explicit InLanguage(i18n::Language l) { i18n::setLanguage(l); }
    ~InLanguage() { i18n::setLanguage(i18n::Language::Russian); }
};

const char* const kKnown = "--language: ожидается ru или uk, а не «%1»";

}  // namespace

TEST(Catalogue, RussianIsTheSourceTextItself) {
    InLanguage ru(i18n::Language::Russian);
    EXPECT_EQ(tx(kKnown), kKnown);  // the same pointer: nothing is looked up or copied
    EXPECT_EQ(txf(kKnown, "de"), "--language: ожидается ru или uk, а не «de»");
}

TEST(Catalogue, UkrainianComesFromTheBuiltInCatalogue) {
    InLanguage uk(i18n::Language::Ukrainian);
    ASSERT_GT(i18n::catalogueSize(), 0u);
    EXPECT_STREQ(tx(kKnown), "--language: очікується ru або uk, а не «%1»");
    EXPECT_EQ(txf(kKnown, "de"), "--language: очікується ru або uk, а не «de»");
    // A text the catalogue does not hold is shown as written rather than lost.
    const char* unknown = "Текст, которого нет в каталоге";
    EXPECT_EQ(tx(unknown), unknown);
}

TEST(Catalogue, ArgumentsAreFilledInOnePass) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"%1 из %2", "7 из строки %2"},         // an argument's own %2 is not expanded again
        {"%2, затем %1", "строки %2, затем 7"},  // a translation may reorder the arguments
        {"100%% и %3", "100% и %3"},             // %% is a percent sign; a missing argument stays visible
        {"%", "%"},
        {"50% скидка %1", "50% скидка 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(txf(c.pattern, 7, "строки %2"), c.expected) << c.pattern;
    EXPECT_EQ(txf("%1/%2", -5, std::string("x")), "-5/x");
}

TEST(Catalogue, UkrainianPluralFormsFollowTheLastDigits) {
    const std::map<unsigned long long, std::size_t> forms = {
        {0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {14, 2}, {20, 2},
        {21, 0}, {22, 1}, {25, 2}, {101, 0}, {111, 2}, {112, 2}, {122, 1}, {1000001, 0},
    };
    for (const auto& [n, form] : forms) EXPECT_EQ(i18n::ukrainianPluralForm(n), form) << n;
}

TEST(Catalogue, RussianCountsUseTheDocumentedForms) {
    InLanguage ru(i18n::Language::Russian);
    EXPECT_EQ(txn("%n строка", "%n строк", 1), "1 строка");
    EXPECT_EQ(txn("%n строка", "%n строк", 21), "21 строк");
    EXPECT_EQ(txn("%n строка", "%n строк", 0), "0 строк");
}

TEST(LanguageChoice, TheEnvironmentIsReadAsQtReadsIt) {
    struct Case {
        std::map<std::string, std::string> environment;
        i18n::Language expected;
    };
    using L = i18n::Language;
    const Case cases[] = {
        {{}, L::Russian},
        {{{"LANG", "uk_UA.UTF-8"}}, L::Ukrainian},
        {{{"LANG", "uk"}}, L::Ukrainian},
        {{{"LANG", "ru_RU.UTF-8"}}, L::Russian},
        {{{"LANG", "en_US.UTF-8"}}, L::Russian},
        {{{"LANG", "C"}}, L::Russian},
        {{{"LANG", "ukr"}}, L::Russian},  // not the code uk
        {{{"LC_MESSAGES", "uk_UA"}, {"LANG", "ru_RU.UTF-8"}}, L::Ukrainian},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "uk_UA"}}, L::Russian},
        {{{"LANGUAGE", "uk:ru"}, {"LC_ALL", "ru_RU.UTF-8"}}, L::Ukrainian},
        {{{"LANGUAGE", "ru:uk"}, {"LANG", "uk_UA.UTF-8"}}, L::Russian},
        {{{"LANGUAGE", ""}, {"LANG", "uk_UA.UTF-8"}}, L::Ukrainian},  // empty is as unset
        {{{"LC_ALL", "uk_UA.UTF-8@euro"}}, L::Ukrainian},
    };
    for (const Case& c : cases) {
        auto variable = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [k, v] : c.environment) shown += k + "=" + v + " ";
        EXPECT_EQ(i18n::languageFromEnvironment(variable), c.expected) << shown;
    }
}

TEST(LanguageChoice, TheOptionOverridesTheSettingWhichOverridesTheEnvironment) {
    using L = i18n::Language;
    auto ukrainianEnvironment = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "uk_UA.UTF-8" : nullptr;
    };
    EXPECT_EQ(i18n::chooseLanguage(std::nullopt, "", ukrainianEnvironment), L::Ukrainian);
    EXPECT_EQ(i18n::chooseLanguage(std::nullopt, "ru", ukrainianEnvironment), L::Russian);
    EXPECT_EQ(i18n::chooseLanguage(std::nullopt, "RU", ukrainianEnvironment), L::Russian);
    // A setting that names no language is as absent.
    EXPECT_EQ(i18n::chooseLanguage(std::nullopt, "deutsch", ukrainianEnvironment), L::Ukrainian);
    EXPECT_EQ(i18n::chooseLanguage(L::Ukrainian, "ru", ukrainianEnvironment), L::Ukrainian);
    EXPECT_EQ(i18n::chooseLanguage(L::Russian, "uk", ukrainianEnvironment), L::Russian);
}

TEST(LanguageChoice, TheOptionIsFoundBeforeTheArgumentsAreParsed) {
    struct Case {
        std::vector<std::string> args;
        std::optional<i18n::Language> language;
        bool error;
    };
    using L = i18n::Language;
    const Case cases[] = {
        {{"--port", "/dev/ttyS0", "status"}, std::nullopt, false},
        {{"--language", "uk", "status"}, L::Ukrainian, false},
        {{"--language=ru", "status"}, L::Russian, false},
        {{"--language", "de"}, std::nullopt, true},
        {{"--language"}, std::nullopt, true},
        {{"--language="}, std::nullopt, true},
        {{"send", "--", "--language", "uk"}, std::nullopt, false},  // after "--" it is an argument
    };
    for (const Case& c : cases) {
        const i18n::LanguageOption found = i18n::findLanguageOption(c.args);
        EXPECT_EQ(found.language, c.language) << c.args.front();
        EXPECT_EQ(!found.error.empty(), c.error) << c.args.front() << ": " << found.error;
    }
}
