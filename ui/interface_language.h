// The interface's language in the widget kit: the windows' own texts, Qt's dialogs and the core's texts.
#pragma once

#include "i18n/catalogue.h"

class QCoreApplication;

namespace ui {

// Makes the language the interface's: the core's texts (i18n::setLanguage), the windows' translations
// (built into the program) for Ukrainian, Qt's own texts (qtbase_ru.qm or qtbase_uk.qm from the system's Qt
// translations folder: the file dialogs, the question boxes' buttons, the calendar's month and day names)
// and the widgets' default locale. Numbers stay untouched: the windows read and write them with '.'
// themselves (ui/text.h, link/fixed_decimal.h), never through the locale. Called again, it replaces what
// it installed before. False when Qt's translation file is missing; the dialogs then stay in English and
// everything else works.
bool installInterfaceLanguage(QCoreApplication& app, i18n::Language language);

// The object names of the translators installInterfaceLanguage adds (children of the application).
inline constexpr const char* kQtTranslatorName = "qtbase";
inline constexpr const char* kWindowsTranslatorName = "kasmon";

}  // namespace ui
