// Qt's own dialogs after the application's start-up: Russian buttons and calendar names, and
// numbers that still use the decimal point.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "app/qt_translations.h"
#include "tests/support/app_fixture.h"
#include "ui/text.h"

namespace {

// Removes what the start-up installed, so that the other tests of the process see Qt as it was.
struct QtTranslationsInstalled {
    QLocale saved;
    bool installed = false;
    QtTranslationsInstalled() : installed(installQtTranslations(kasmon::test::application())) {}
    ~QtTranslationsInstalled() {
        auto& app = kasmon::test::application();
        if (auto* t = app.findChild<QTranslator*>(kQtTranslatorName)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(saved);
    }
};

QString withoutMnemonic(QString text) { return text.remove('&'); }

}  // namespace

TEST(QtTranslations, QuestionBoxesAndTheCalendarSpeakRussian) {
    QtTranslationsInstalled start;
    ASSERT_TRUE(start.installed) << "qtbase_ru.qm is missing from the Qt translations folder";
    QMessageBox box(QMessageBox::Question, "Kasmon", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Yes)->text()), "Да");
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::No)->text()), "Нет");
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Cancel)->text()), "Отмена");
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().language(), QLocale::Russian);
    EXPECT_EQ(calendar.locale().standaloneMonthName(12), "декабрь");
}

TEST(QtTranslations, NumbersKeepTheDecimalPointUnderTheRussianLocale) {
    QtTranslationsInstalled start;
    ASSERT_EQ(QLocale().decimalPoint(), ",");  // the locale itself would write a comma
    EXPECT_EQ(ui::readDecimal("12.5"), 12.5);
    EXPECT_EQ(ui::readDecimal("12,5"), std::nullopt);
    EXPECT_EQ(QString::number(12.5), "12.5");
    EXPECT_EQ(QString("%1").arg(0.25, 0, 'f', 2), "0.25");
}
