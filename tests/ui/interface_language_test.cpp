// Qt's own dialogs after the application's start-up: Russian buttons and calendar names, and
// numbers that still use the decimal point.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "ui/interface_language.h"
#include "tests/support/app_fixture.h"
#include "tests/support/interface_language.h"
#include "ui/text.h"
#include "ui/window.h"

namespace {

using QtTranslationsInstalled = kasmon::test::InterfaceLanguage;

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

// The Ukrainian interface: Qt's buttons, the calendar, and the kit's own texts from the built-in
// translations; the core's texts follow the same choice; numbers keep the decimal point.
TEST(QtTranslations, UkrainianInstallsEveryCatalogueAndGoesBack) {
    {
        QtTranslationsInstalled start(i18n::Language::Ukrainian);
        ASSERT_TRUE(start.installed) << "qtbase_uk.qm or the windows' translations are missing";
        QMessageBox box(QMessageBox::Question, "Kasmon", "?", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Yes)->text()), "Так");
        EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::No)->text()), "Ні");
        QCalendarWidget calendar;
        EXPECT_EQ(calendar.locale().language(), QLocale::Ukrainian);
        EXPECT_EQ(ui::notANumberMessage("12,5"), "«12,5» не є числом.");
        EXPECT_EQ(i18n::language(), i18n::Language::Ukrainian);
        EXPECT_EQ(ui::readDecimal("12.5"), 12.5);
        // Installing again replaces, never stacks: one translator of each kind.
        ASSERT_TRUE(ui::installInterfaceLanguage(kasmon::test::application(), i18n::Language::Ukrainian));
        EXPECT_EQ(kasmon::test::application().findChildren<QTranslator*>(ui::kWindowsTranslatorName).size(), 1);
    }
    // Back to Russian: the kit speaks the documented texts again.
    QtTranslationsInstalled russian(i18n::Language::Russian);
    EXPECT_EQ(ui::notANumberMessage("12,5"), "«12,5» не является числом.");
    EXPECT_EQ(kasmon::test::application().findChildren<QTranslator*>(ui::kWindowsTranslatorName).size(), 0);
}
