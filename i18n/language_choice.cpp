/*
 * Decides the interface language from a --language argument, then the [Interface] Language
 * setting, then the locale variables. findLanguageOption scans the raw arguments before full
 * parsing, and parseLanguage accepts exactly two letters. chooseLanguage turns to the environment
 * only when the earlier sources name no language.
 */
#include "i18n/language_choice.h"

#include <cstdlib>
#include <cstring>

namespace i18n {

std::optional<Language> parseLanguage(std::string_view text) {
    // Only ASCII capitals are lowered, so "UK" matches; any other length is rejected before
    // indexing.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (text.size() != 2) return std::nullopt;
    const std::string code{lower(text[0]), lower(text[1])};
    if (code == "ru") return Language::Russian;
    if (code == "uk") return Language::Ukrainian;
    return std::nullopt;
}

Language languageFromEnvironment(const std::function<const char*(const char*)>& variable) {
    // The first set, non-empty variable decides even when it names neither language: LANG=en_US
    // gives Russian. An empty first LANGUAGE entry, as in ":uk", moves on to the next variable.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        if (value == nullptr || *value == '\0') continue;
        std::string_view v(value);
        if (std::strcmp(name, "LANGUAGE") == 0) v = v.substr(0, v.find(':'));
        if (v.empty()) continue;
        // The language is the part before the territory, the code set and the modifier: uk_UA.UTF-8@euro.
        const std::string_view code = v.substr(0, v.find_first_of("_.@-"));
        return parseLanguage(code).value_or(Language::Russian);
    }
    return Language::Russian;
}

Language chooseLanguage(std::optional<Language> option, std::string_view setting,
                        const std::function<const char*(const char*)>& variable) {
    if (option) return *option;
    if (const auto fromSetting = parseLanguage(setting)) return *fromSetting;
    return languageFromEnvironment(variable);
}

const char* environmentVariable(const char* name) { return std::getenv(name); }

LanguageOption findLanguageOption(const std::vector<std::string>& arguments) {
    LanguageOption found;
    constexpr std::string_view kOption = "--language";
    // The first --language wins, and "--" ends the search. A trailing --language gets an empty
    // value, which fails to parse and so yields the error.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg(arguments[i]);
        if (arg == "--") break;
        std::optional<std::string_view> value;
        if (arg == kOption) {
            if (i + 1 < arguments.size()) value = std::string_view(arguments[i + 1]);
            else value = std::string_view();
        } else if (arg.substr(0, kOption.size() + 1) == "--language=") {
            value = arg.substr(kOption.size() + 1);
        } else {
            continue;
        }
        found.language = parseLanguage(*value);
        if (!found.language)
            found.error = txf("--language: ожидается ru или uk, а не «%1»", *value);
        return found;
    }
    return found;
}

}  // namespace i18n
