/*
 * Reads and writes the interface language as its code, under the Interface section's Language key,
 * through SettingsFile.
 */
#include "shell/language_setting.h"

#include "shell/settings_file.h"

namespace kasmon {

std::string interfaceLanguageSetting(const SettingsFile& settings) {
    return settings.readText(kLanguageSection, kLanguageKey, "", 16);
}

bool writeInterfaceLanguageSetting(SettingsFile& settings, i18n::Language language) {
    return settings.writeText(kLanguageSection, kLanguageKey, i18n::languageCode(language));
}

}  // namespace kasmon
