/*
 * Switches the interface language at run time: the core's texts, the widgets' default locale, a
 * built-in Ukrainian translator for the windows, and Qt's own translator from the system's folder.
 * Each translator is a child of the application with a fixed object name, so a later call can find
 * and remove what an earlier one installed.
 */
#include "ui/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The windows' Ukrainian translations, compiled from i18n/kasmon_uk.ts at build time.
extern const unsigned char kasmonWindowsUk[];
extern const std::size_t kasmonWindowsUkSize;

namespace ui {

namespace {

void removeTranslator(QCoreApplication& app, const char* name) {
    // Removes every direct child with that name, uninstalling each one before deleting it.
    while (auto* t = app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace

bool installInterfaceLanguage(QCoreApplication& app, i18n::Language language) {
    i18n::setLanguage(language);
    removeTranslator(app, kQtTranslatorName);
    removeTranslator(app, kWindowsTranslatorName);
    const bool ukrainian = language == i18n::Language::Ukrainian;
    const QLocale locale = ukrainian ? QLocale(QLocale::Ukrainian, QLocale::Ukraine) : QLocale(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(locale);
    bool complete = true;
    if (ukrainian) {
        auto* windows = new QTranslator(&app);
        windows->setObjectName(kWindowsTranslatorName);
        // If the built-in translations fail to load, Qt's translator is still installed and the
        // call reports false.
        if (windows->load(kasmonWindowsUk, static_cast<int>(kasmonWindowsUkSize)))
            QCoreApplication::installTranslator(windows);
        else {
            delete windows;
            complete = false;
        }
    }
    auto* qt = new QTranslator(&app);
    qt->setObjectName(kQtTranslatorName);
    if (!qt->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt) && complete;
}

}  // namespace ui
