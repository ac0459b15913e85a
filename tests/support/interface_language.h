// The interface language for the length of a test: installed as the program installs it at start
// (the windows' and Qt's translations, the core's texts, the default locale), and everything it
// installed removed at the end, so that the other tests of the process see the documented Russian.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <optional>

#include "tests/support/app_fixture.h"
#include "ui/interface_language.h"

namespace kasmon::test {

struct InterfaceLanguage {
    QLocale saved;
    bool installed = false;
    explicit InterfaceLanguage(i18n::Language language = i18n::Language::Russian)
        : installed(ui::installInterfaceLanguage(application(), language)) {}
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;
    ~InterfaceLanguage() {
        auto& app = application();
        for (const char* name : {ui::kQtTranslatorName, ui::kWindowsTranslatorName}) {
            while (auto* t = app.findChild<QTranslator*>(name)) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        }
        i18n::setLanguage(i18n::Language::Russian);
        QLocale::setDefault(saved);
    }
};

// A window test whose windows are made in the given language: the language is installed before the
// application's windows are made and removed after they are gone.
template <class Test>
struct InLanguage : Test {
    std::optional<InterfaceLanguage> language;
    virtual i18n::Language chosen() { return i18n::Language::Ukrainian; }
    void SetUp() override {
        language.emplace(chosen());
        ASSERT_TRUE(language->installed);
        Test::SetUp();
    }
    void TearDown() override {
        Test::TearDown();
        language.reset();
    }
};

}  // namespace kasmon::test
