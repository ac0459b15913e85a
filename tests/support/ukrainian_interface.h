// The Ukrainian interface for the length of one test: installed as the program installs it at start,
// before the windows are made (they take their captions then), and removed again after, so that every
// other test of the process sees the documented Russian texts.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "tests/support/app_fixture.h"
#include "ui/interface_language.h"

namespace kasmon::test {

class UkrainianInterface {
public:
    UkrainianInterface() { ui::installInterfaceLanguage(application(), i18n::Language::Ukrainian); }
    ~UkrainianInterface() {
        for (const char* name : {ui::kQtTranslatorName, ui::kWindowsTranslatorName}) {
            while (auto* t = application().findChild<QTranslator*>(name)) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        }
        i18n::setLanguage(i18n::Language::Russian);
        QLocale::setDefault(saved_);
    }
    UkrainianInterface(const UkrainianInterface&) = delete;
    UkrainianInterface& operator=(const UkrainianInterface&) = delete;

private:
    QLocale saved_;
};

}  // namespace kasmon::test
