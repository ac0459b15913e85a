// The interface language kept in the settings file: [Interface] Language = ru | uk. The menu item
// "Язык / Мова" writes it; all three programs read it at start (--language overrides it).
#pragma once

#include <string>

#include "i18n/catalogue.h"

namespace kasmon {

class SettingsFile;

inline constexpr const char* kLanguageSection = "Interface";
inline constexpr const char* kLanguageKey = "Language";

// The value as written (empty when the key is absent); the caller decides what a wrong value means.
std::string interfaceLanguageSetting(const SettingsFile& settings);
// Writes "ru" or "uk"; false when nothing was written (settings.lastError() says why).
bool writeInterfaceLanguageSetting(SettingsFile& settings, i18n::Language language);

}  // namespace kasmon
