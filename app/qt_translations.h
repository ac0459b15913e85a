// Qt's own dialogs in the user's language: the file dialogs, the question boxes' buttons and the
// calendar's month and day names come from Qt, not from the windows.
#pragma once

class QCoreApplication;

// Loads Qt's Russian texts (qtbase_ru.qm from the system's Qt translations folder) into the
// application and makes Russian the default locale of the widgets, so that the calendar names its
// months and days in Russian. Numbers stay untouched: the windows read and write them with '.'
// themselves (ui/text.h, link/fixed_decimal.h), never through the locale. False when the
// translation file is missing; the dialogs then stay in English and everything else works.
bool installQtTranslations(QCoreApplication& app);

// The object name of the translator installQtTranslations adds (a child of the application).
inline constexpr const char* kQtTranslatorName = "qtbase_ru";
