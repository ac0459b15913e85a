// The Ukrainian interface for the length of one test: the windows' and the core's translations are
// installed when the object is made, and the documented Russian comes back when it goes, so that the
// other tests of the process read the Russian texts. What a window says from then on (its messages,
// the texts it fills in) follows the language; the captions it was built with stay as they were.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "i18n/catalogue.h"
#include "tests/support/app_fixture.h"
#include "ui/interface_language.h"

namespace kasmon::test {

class UkrainianInterface {
public:
    UkrainianInterface() : installed_(ui::installInterfaceLanguage(application(), i18n::Language::Ukrainian)) {}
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

    // False when a translation file was missing.
    bool installed() const { return installed_; }

private:
    QLocale saved_;
    bool installed_;
};

}  // namespace kasmon::test
