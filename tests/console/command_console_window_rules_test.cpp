// The console through the window-test fixture: the opening rule and the field guard.
#include <gtest/gtest.h>

#include "console/command_console_window.h"
#include "link/command_codes.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using ConsoleWindow = kasmon::test::WindowTest<TForm14>;

TEST_F(ConsoleWindow, ReturningFromItsOwnMessageBoxKeepsWhatItShows) {
    open();
    TForm14& w = window();
    w.Edit6->setText("21");
    w.Edit1->setText("");
    w.Button1Click();
    const QString result = w.Edit2->text();
    ASSERT_FALSE(result.isEmpty());
    ASSERT_EQ(w.Edit3->text(), "0000");
    const size_t received = registrar().journal().size();

    // Row 2 holds a bad code: its message box closes and the desktop activates the window again.
    w.Edit12->setText("zz");
    w.Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Неверный код команды"});
    EXPECT_EQ(w.Edit2->text(), result) << "the activation after the message box wiped the row";
    EXPECT_EQ(w.Edit3->text(), "0000");
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    EXPECT_EQ(registrar().journal().size(), received);

    // Returning from the status window changes nothing either; a new opening starts afresh.
    w.SpeedButton2Click();
    EXPECT_EQ(w.Edit2->text(), result);
    open();
    EXPECT_TRUE(w.Edit2->text().isEmpty());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
}

TEST_F(ConsoleWindow, PasswordIsOneField) {
    open();
    TForm14& w = window();
    w.Edit6->setText("A1");
    w.Edit1->setText("1;");
    for (const char* password : {"418263;0", "41\n8263", "418263\xE4\xB8\xAD"}) {
        w.Edit5->setText(QString::fromUtf8(password));
        const size_t received = registrar().journal().size();
        w.Button1Click();
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1) << password;
        EXPECT_TRUE(shown[0].startsWith("«Пароль»: ")) << shown[0].toStdString();
        EXPECT_EQ(registrar().journal().size(), received) << "nothing is sent for " << password;
    }
    // The command line itself stays raw: it carries the fields with their separators.
    w.Edit5->setText("418263");
    w.Button1Click();
    ASSERT_FALSE(registrar().journal().empty());
    EXPECT_EQ(registrar().journal().back().params, "418263;1;");
}

TEST_F(ConsoleWindow, SavingARowThatTheSettingsCannotHoldWritesNothing) {
    open();
    TForm14& w = window();
    w.Edit6->setText("21");
    w.Button7Click();
    const std::string saved = app().readSettings();
    ASSERT_NE(saved.find("Code1=21"), std::string::npos);
    w.Edit7->setText(QString::fromUtf8("\xE4\xB8\xAD;"));  // not in code page 1251
    w.Edit6->setText("80");
    w.Button7Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(app().readSettings(), saved) << "no row was written, not even the good ones";
}
