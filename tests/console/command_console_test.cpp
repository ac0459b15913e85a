// The command test console against the in-process simulated registrar.
#include <gtest/gtest.h>

#include "console/command_console_window.h"
#include "console/command_text.h"
#include "link/command_codes.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;
using kasmon::test::AppFixture;

namespace {

// Each test starts connected over the serial link, with an empty registrar journal and an empty
// record of shown messages, so every expectation sees only that test's own traffic; the console is
// then opened through the main window's menu item.
struct Console : ::testing::Test {
    AppFixture f;
    TForm14* w = nullptr;
    void SetUp() override {
        f.connectSerial();
        f.registrar.clearJournal();
        f.dialogs.shown.clear();
        w = &f.windows().get<TForm14>();
        ASSERT_NE(w, nullptr);
        f.main().openFromMenu("N31");
    }
};

}  // namespace

// From these cases, the bar-code rewriting keeps the first four fields and the final ';' and turns
// each ';' after the fifth field into 0xA0, so "1;2;3;4;5;6;" becomes "1;2;3;4;5\xA06;". A line of
// only four fields comes back unchanged, and one with no trailing separator, or an empty one,
// gives nullopt. statusBytesHex writes each byte as two uppercase hex digits separated by spaces,
// and its second argument adds one trailing space.
TEST(CommandText, BarcodeLineAndStatusBytes) {
    EXPECT_EQ(barcodeCommandLine("1;2;3;4;5;6;"), std::optional<std::string>("1;2;3;4;5\xA0" "6;"));
    EXPECT_EQ(barcodeCommandLine("1;2;3;4;"), std::optional<std::string>("1;2;3;4;"));
    EXPECT_EQ(barcodeCommandLine("1;2;3;4;a;b;c;"), std::optional<std::string>("1;2;3;4;a\xA0" "b\xA0" "c;"));
    EXPECT_EQ(barcodeCommandLine("1;2"), std::nullopt);
    EXPECT_EQ(barcodeCommandLine(""), std::nullopt);
    EXPECT_EQ(statusBytesHex({0x00, 0x0A, 0x7F, 0x10, 0x01, 0x20}, false), "00 0A 7F 10 01 20");
    EXPECT_EQ(statusBytesHex({0x00, 0x0A, 0x7F, 0x10, 0x01, 0x20}, true), "00 0A 7F 10 01 20 ");
}

TEST_F(Console, OpensWithItsCaptionAndEmptyResults) {
    EXPECT_EQ(f.dialogs.opened.last(), "TForm14");
    EXPECT_EQ(w->windowTitle(), "Тест команд");
    EXPECT_FALSE(w->SpeedButton2->isEnabled());
    EXPECT_TRUE(w->Edit2->text().isEmpty());
}

// The code field is read as hexadecimal in either letter case, so both spellings reach the
// registrar as 0x2B; the password field is put in front of the typed data, with a ';' between
// them.
TEST_F(Console, CodeInEitherCaseSendsTheCommand) {
    for (const char* code : {"2b", "2B"}) {
        w->Edit6->setText(code);
        w->Edit1->setText("1;");
        w->Button1Click();
        ASSERT_FALSE(f.registrar.journal().empty());
        EXPECT_EQ(f.registrar.journal().back().command, 0x2B) << code;
        EXPECT_EQ(f.registrar.journal().back().params, "418263;1;");
    }
}

// Command 0x80 on the first row puts the reply text in Edit2, the error code in Edit3 and the
// status bytes in Edit4 (no trailing space). It enables the status button, and the session's last
// reply is the exchange's own reply, which the status window (TForm5) opens on.
TEST_F(Console, RowShowsTheReply) {
    w->Edit6->setText("80");
    w->Edit1->setText("");
    w->Button1Click();
    EXPECT_TRUE(w->Edit2->text().startsWith("Voltra RG-T371;")) << w->Edit2->text().toStdString();
    EXPECT_EQ(w->Edit3->text(), "0000");
    EXPECT_EQ(w->Edit4->text(), QString::fromStdString(statusBytesHex(f.ctx().session.exchange().reply().statusBytes, false)));
    EXPECT_TRUE(w->SpeedButton2->isEnabled());
    EXPECT_EQ(f.ctx().session.lastReply(), &f.ctx().session.exchange().reply());
    w->SpeedButton2Click();
    EXPECT_EQ(f.dialogs.opened.last(), "TForm5");
}

// Command 0x71 is rewritten as bar-code data before sending. A line without its final separator
// shows an error, and the journal stays at the one earlier request.
TEST_F(Console, BarcodeCommandLineIsTransformed) {
    w->Edit6->setText("71");
    w->Edit1->setText("1;2;3;4;5;6;");
    w->Button1Click();
    ASSERT_EQ(f.registrar.journal().size(), 1u);
    EXPECT_EQ(f.registrar.journal().back().params, "418263;1;2;3;4;5\xA0" "6;");

    w->Edit1->setText("1;2");
    w->Button1Click();
    EXPECT_EQ(f.dialogs.shown.last(), "Отсутствует последний разделитель - ;. Ошибка!");
    EXPECT_EQ(f.registrar.journal().size(), 1u);
}

// Codes that are not two characters long get the first message. Two characters that are not both
// hex digits, including a trailing space or a minus sign, get the second. No case reaches the
// registrar.
TEST_F(Console, BadCodesSendNothing) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"8", "Ошибка! Неправильный код команды!"},
        {"800", "Ошибка! Неправильный код команды!"},
        {"ZZ", "Неверный код команды"},
        {"8 ", "Неверный код команды"},
        {"-1", "Неверный код команды"},
    };
    for (const auto& [code, message] : cases) {
        w->Edit6->setText(code);
        w->Button1Click();
        EXPECT_EQ(f.dialogs.shown.last(), message) << code.toStdString();
    }
    EXPECT_TRUE(f.registrar.journal().empty());
}

// Return in a row's data field (Edit13) sends only that row's code (Edit18): one request, with the
// reply in that row's result field (Edit15), while the first row's error field stays empty.
TEST_F(Console, EnterSendsOnlyItsRow) {
    w->Edit6->setText("80");
    w->Edit18->setText("21");
    w->Edit13->setText("");
    emit w->Edit13->returnPressed();
    ASSERT_EQ(f.registrar.journal().size(), 1u);
    EXPECT_EQ(f.registrar.journal().back().command, 0x21);
    EXPECT_FALSE(w->Edit15->text().isEmpty());
    EXPECT_TRUE(w->Edit3->text().isEmpty());
}

// Button7 saves the rows to the settings, Button6 clears them but keeps the password field
// (Edit5), and Button8 loads them back.
TEST_F(Console, SaveClearAndRestoreTheRows) {
    w->Edit6->setText("80");
    w->Edit1->setText("");
    w->Edit24->setText("22");
    w->Edit19->setText("1;Привет;0;");
    w->Edit5->setText("111111");
    w->Button7Click();
    w->Button6Click();
    EXPECT_TRUE(w->Edit24->text().isEmpty());
    EXPECT_EQ(w->Edit5->text(), "111111");
    w->Button8Click();
    EXPECT_EQ(w->Edit6->text(), "80");
    EXPECT_EQ(w->Edit24->text(), "22");
    EXPECT_EQ(w->Edit19->text(), "1;Привет;0;");
    EXPECT_EQ(w->Edit5->text(), "111111");
    // The fourth row's parameters, typed as Cyrillic text, are stored under Params4 as the byte
    // sequence shown, not as UTF-8.
    EXPECT_NE(f.readSettings().find("Params4=1;\xCF\xF0\xE8\xE2\xE5\xF2;0;"), std::string::npos);
}

// With two preset rows in the settings, four rows show before any connection, and activating the
// main window leaves typed text alone. Only connecting loads the presets: two rows become visible,
// and Code1/Params1 fill the first row.
TEST(ConsolePresets, RowsAndVisibleGroupsComeWithTheConnection) {
    AppFixture f;
    f.writeSettings({"[Commands]", "NumCmd=2", "Code1=80", "Params1=x;"});
    f.main().FormActivate();
    auto* w = &f.windows().get<TForm14>();
    EXPECT_EQ(w->visibleRows(), 4);
    w->Edit6->setText("typed");
    f.main().FormActivate();
    EXPECT_EQ(w->Edit6->text(), "typed") << "activation alone does not touch the rows";
    f.connectSerial();
    EXPECT_EQ(w->visibleRows(), 2);
    EXPECT_EQ(w->Edit6->text(), "80");
    EXPECT_EQ(w->Edit1->text(), "x;");
}
