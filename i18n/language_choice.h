// Which language the interface speaks: the documented Russian or Ukrainian.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/catalogue.h"

namespace i18n {

// "ru" or "uk" (letter case ignored); anything else is not a language of the interface.
std::optional<Language> parseLanguage(std::string_view text);

// The language the environment asks for, read as Qt reads it: the first of LANGUAGE (its first entry of a
// colon-separated list), LC_ALL, LC_MESSAGES and LANG that is set and not empty. "uk", "uk_UA.UTF-8" and the
// like give Ukrainian whether or not that locale is generated; anything else (ru_RU, C, en_US, unset) gives
// the documented Russian.
Language languageFromEnvironment(const std::function<const char*(const char*)>& variable);

// The rule of all three programs: --language when given, else the settings' [Interface] Language when it
// names a language, else the environment.
Language chooseLanguage(std::optional<Language> option, std::string_view setting,
                        const std::function<const char*(const char*)>& variable);

// The process's environment, for the two functions above.
const char* environmentVariable(const char* name);

// Finds "--language VALUE" or "--language=VALUE" among a program's arguments (without the program's
// name) before they are parsed, so
// that even the usage text and the first error speak the chosen language. Absent: nullopt with an empty
// error; present with a value that is no language (or no value): nullopt and the error line to print.
struct LanguageOption {
    std::optional<Language> language;
    std::string error;
};
LanguageOption findLanguageOption(const std::vector<std::string>& arguments);

}  // namespace i18n
