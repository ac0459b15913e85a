// The monitor and script runner and the variables window against the in-process simulated
// registrar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QMetaObject>
#include <fstream>

#include "console/command_text.h"
#include "console/monitor_window.h"
#include "console/variables_window.h"
#include "link/cp1251.h"
#include "link/frame_codec.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;
using kasmon::test::AppFixture;

namespace {

// Control bytes as the monitor shows them.
QString visible(std::string_view bytes) {
    QString out;
    for (unsigned char b : bytes) {
        // Bytes below 0x20 become "\xHH" with uppercase hex. Every other byte is converted on its
        // own from code page 1251 to UTF-8, so 0x7F is not escaped here.
        if (b < 0x20)
            out += QString::asprintf("\\x%02X", b);
        else
            out += QString::fromStdString(cp1251ToUtf8(std::string(1, static_cast<char>(b))));
    }
    return out;
}

// Each test starts connected with an empty journal and message record, holding both the monitor
// and the variables window from the registry before the monitor is opened from the menu.
struct Monitor : ::testing::Test {
    AppFixture f;
    TForm28* w = nullptr;
    TForm40* vars = nullptr;

    void SetUp() override {
        f.connectSerial();
        f.registrar.clearJournal();
        f.dialogs.shown.clear();
        w = &f.windows().get<TForm28>();
        vars = &f.windows().get<TForm40>();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(vars, nullptr);
        f.main().openFromMenu("N24");
    }

    // Writes a script file (lines joined with CRLF, UTF-8 text converted to code page 1251) into the
    // working folder and returns its full name.
    QString script(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        // The converted result is dereferenced directly, so every script line must be
        // representable in code page 1251.
        for (const auto& l : lines) text += *utf8ToCp1251(l) + "\r\n";
        const auto path = f.dir() / name;
        // Binary mode writes the CRLF endings exactly as built, with no further newline
        // translation.
        std::ofstream(path, std::ios::binary) << text;
        return QString::fromStdString(path.string());
    }
    // The path is queued for the fixture's file dialog, and the "open file" button then takes it
    // as the user's choice.
    void choose(const QString& path) {
        f.dialogs.fileNames.push_back(path);
        w->Button5Click();
    }
    // The requests the registrar received, each as "CC params".
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& e : f.registrar.journal())
            out.push_back(QString::asprintf("%02X ", e.command).toStdString() + cp1251ToUtf8(e.params));
        return out;
    }
    std::string fileKey(int i) const {
        const std::string s = f.readSettings();
        const std::string key = "File" + std::to_string(i) + "=";
        // The search includes the preceding newline and the '=', so "File1=" cannot match inside
        // "File11=" or a longer key name. A key on the very first line of the settings text is
        // therefore not found.
        const size_t at = s.find("\n" + key);
        if (at == std::string::npos) return "<absent>";
        const size_t from = at + 1 + key.size();
        // If no line end follows the value, find_first_of gives npos and substr takes the rest of
        // the text. An empty value gives "", which tests tell apart from "<absent>".
        return s.substr(from, s.find_first_of("\r\n", from) - from);
    }
    QStringList listItems() const {
        QStringList items;
        for (int i = 0; i < w->ComboBox1->count(); ++i) items << w->ComboBox1->itemText(i);
        return items;
    }
};

}  // namespace

TEST_F(Monitor, OpensFromTheMenuWithItsControls) {
    EXPECT_EQ(f.dialogs.opened.last(), "TForm28");
    EXPECT_EQ(w->windowTitle(), "Монитор для фискального регистратора + запуск скриптов");
    const std::vector<std::pair<QWidget*, QString>> captions = {
        {w->CheckBox1, "Не перерисовывать форму"}, {w->CheckBox2, "Не выводить данные"},
        {w->Button4, "Очистить сообщения"},         {w->Button2, "Выполнить"},
        {w->Button9, "Повторить команду"},          {w->Button3, "В список"},
        {w->SpeedButton1, ".?."},                   {w->Label11, "Имя  файла:"},
        {w->Button5, "Открыть файл"},               {w->Button6, "Выполнить"},
        {w->Button7, "Стоп"},                       {w->Button8, "Продолжить"},
        {w->Button11, "Шаг"},                       {w->Label4, "Ном. стр. скрипта:"},
        {w->Button10, "Переменные"},                {w->Button1, "Закрыть"},
    };
    // The "text" property is read generically, so buttons, check boxes and labels are compared in
    // one loop.
    for (const auto& [widget, caption] : captions) {
        QString text = widget->property("text").toString();
        EXPECT_EQ(text, caption) << widget->objectName().toStdString();
    }
    EXPECT_EQ(w->GroupBox2->title(), "Выполнение команды");
    EXPECT_TRUE(w->GroupBox2->isEnabled()) << "enabled by the activation";
    EXPECT_TRUE(w->Memo1->isReadOnly());
    // The password field starts filled and holds at most six characters, the code field two;
    // Edit4, the script line counter, starts at 0.
    EXPECT_EQ(w->Edit2->text(), "418263");
    EXPECT_EQ(w->Edit2->maxLength(), 6);
    EXPECT_EQ(w->Edit1->maxLength(), 2);
    EXPECT_EQ(w->Edit4->text(), "0");
    EXPECT_FALSE(w->Button2->isEnabled()) << "no code typed yet";
    EXPECT_FALSE(w->ComboBox1->isEditable());
}

// The variables window stands beside the monitor, but always whole on the screen, wherever the
// monitor stands.
TEST_F(Monitor, TheVariablesWindowOpensWholeOnTheScreen) {
    const QRect room = w->screen()->availableGeometry();
    // With the monitor's left edge at, or 100 or 300 pixels short of, the screen's right edge, the
    // variables window must still fit wholly inside the available area.
    for (int fromRight : {0, 100, 300}) {
        w->move(room.right() - fromRight, room.top() + 10);
        vars->hide();
        vars->show();
        vars->activate();
        EXPECT_TRUE(room.contains(vars->frameGeometry())) << fromRight;
    }
    // With room at the monitor's right it stands there, level with its top.
    w->move(room.left() + 50 - w->frameGeometry().width(), room.top() + 10);
    vars->hide();
    vars->show();
    vars->activate();
    // right() is x + width - 1, so right() + 1 is the first column past the monitor's frame.
    EXPECT_EQ(vars->frameGeometry().topLeft(), QPoint(w->frameGeometry().right() + 1, w->frameGeometry().top()));
    vars->hide();
}

TEST_F(Monitor, RecentFileListLengthIsHeldBetweenFiveAndTwenty) {
    struct Case {
        const char* numFiles;  // nullptr: no key
        int shown;
    };
    // NumFiles is clamped to 5..20: absent gives 5, 3 gives 5, 7 stays 7, 30 gives 20, and -2
    // gives 5. Of the 30 File keys, the list holds the first `shown` entries in order.
    for (const Case& c : {Case{nullptr, 5}, Case{"3", 5}, Case{"7", 7}, Case{"30", 20}, Case{"-2", 5}}) {
        std::vector<std::string> lines = {"[Files]"};
        if (c.numFiles) lines.push_back(std::string("NumFiles=") + c.numFiles);
        for (int i = 1; i <= 30; ++i)
            lines.push_back("File" + std::to_string(i) + "=/scripts/s" + std::to_string(i) + ".txt");
        f.writeSettings(lines);
        w->FormActivate();
        EXPECT_EQ(w->ComboBox1->count(), c.shown) << (c.numFiles ? c.numFiles : "absent");
        EXPECT_EQ(w->ComboBox1->itemText(0), "/scripts/s1.txt");
        EXPECT_EQ(w->ComboBox1->itemText(w->ComboBox1->count() - 1),
                  QString("/scripts/s%1.txt").arg(c.shown));
    }
}

TEST_F(Monitor, EmptyRecentEntriesAreLeftOutAndNothingIsChosenAtFirst) {
    // File2 is empty and File3 is missing; both are left out of the list without a gap.
    f.writeSettings({"[Files]", "File1=/a.txt", "File2=", "File4=/d.txt"});
    w->FormActivate();
    EXPECT_EQ(listItems(), (QStringList{"/a.txt", "/d.txt"}));
    EXPECT_EQ(w->ComboBox1->currentIndex(), -1);
    // Running with no item selected warns that no file is chosen and sends nothing.
    w->D();
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Внимание! Файл не выбран!");
    EXPECT_TRUE(f.registrar.journal().empty());
}

TEST_F(Monitor, ChoosingAFileAlreadyInTheListSelectsItAndLeavesTheSettings) {
    f.writeSettings({"[Files]", "NumFiles=5", "File1=/s/1.txt", "File2=/s/2.txt", "File3=/s/3.txt", "File4=/s/4.txt",
                     "File5=/s/5.txt"});
    w->FormActivate();
    w->Edit4->setText("7");
    const std::string before = f.readSettings();
    // A file already in the list is selected where it stands. The settings text is left byte for
    // byte as it was, and the line counter is reset from 7 to 0.
    choose("/s/3.txt");
    EXPECT_EQ(f.readSettings(), before);
    EXPECT_EQ(w->ComboBox1->currentText(), "/s/3.txt");
    EXPECT_EQ(w->ComboBox1->toolTip(), "/s/3.txt");
    EXPECT_EQ(w->scriptFile(), "/s/3.txt");
    EXPECT_EQ(w->Edit4->text(), "0");
    EXPECT_EQ(listItems(), (QStringList{"/s/1.txt", "/s/2.txt", "/s/3.txt", "/s/4.txt", "/s/5.txt"}));
}

TEST_F(Monitor, ANewFileBecomesFirstAndTheOthersMoveDown) {
    f.writeSettings({"[Files]", "NumFiles=5", "File1=/s/1.txt", "File2=/s/2.txt", "File3=/s/3.txt", "File4=/s/4.txt",
                     "File5=/s/5.txt"});
    w->FormActivate();
    // The new file takes File1, the others move down one key, and the fifth old entry drops out,
    // since the list length is 5.
    choose("/s/new.txt");
    const std::vector<std::string> expected = {"/s/new.txt", "/s/1.txt", "/s/2.txt", "/s/3.txt", "/s/4.txt"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(fileKey(i), expected[i - 1]) << "File" << i;
    EXPECT_EQ(listItems(), (QStringList{"/s/new.txt", "/s/1.txt", "/s/2.txt", "/s/3.txt", "/s/4.txt"}));
    EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(w->ComboBox1->toolTip(), "/s/new.txt");

    // The chosen file stays chosen when the window is activated again.
    w->FormActivate();
    EXPECT_EQ(w->ComboBox1->currentText(), "/s/new.txt");
}

TEST_F(Monitor, ANewFileInAShortListWritesEveryKey) {
    // No NumFiles key means length 5. A new file here rewrites all five keys, leaves File3..File5
    // empty and writes no File6; the empty keys stay out of the list.
    f.writeSettings({"[Files]", "File1=/s/1.txt"});
    w->FormActivate();
    choose("/s/new.txt");
    EXPECT_EQ(fileKey(1), "/s/new.txt");
    EXPECT_EQ(fileKey(2), "/s/1.txt");
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(fileKey(i), "") << "File" << i;
    EXPECT_EQ(fileKey(6), "<absent>");
    EXPECT_EQ(listItems(), (QStringList{"/s/new.txt", "/s/1.txt"}));
}

TEST_F(Monitor, SelectingAFileInTheListMakesItTheScriptFile) {
    f.writeSettings({"[Files]", "File1=/s/1.txt", "File2=/s/2.txt"});
    w->FormActivate();
    w->Edit4->setText("4");
    w->ComboBox1->setCurrentIndex(1);
    // The change handler runs after the index is set. It takes the selected entry as the script
    // file, puts it in the tooltip and resets the line counter.
    w->ComboBox1Change();
    EXPECT_EQ(w->scriptFile(), "/s/2.txt");
    EXPECT_EQ(w->ComboBox1->toolTip(), "/s/2.txt");
    EXPECT_EQ(w->Edit4->text(), "0");
}

TEST_F(Monitor, StepPassesAnEmptyLineAndExecutesTheNextOne) {
    choose(script("step.txt", {"80418263;", "; comment", "+ remark", "", "21418263;", "80418263;"}));
    w->Edit4->setText("3");
    w->Button11Click();
    EXPECT_EQ(requests(), (std::vector<std::string>{"21 418263;"}));
    EXPECT_EQ(w->Edit4->text(), "5");
    EXPECT_EQ(w->Edit1->text(), "21");
    EXPECT_EQ(w->Edit2->text(), "418263");
    EXPECT_EQ(w->Edit5->text(), "0000");
    EXPECT_EQ(w->Edit6->text(), QString::fromStdString(statusBytesHex(f.ctx().session.exchange().reply().statusBytes, true)));
    ASSERT_EQ(w->monitorLines().size(), 2);
    EXPECT_TRUE(w->monitorLines()[0].startsWith("PC: "));
    EXPECT_TRUE(w->monitorLines()[1].startsWith("FP: "));

    // The next step starts after it.
    w->Button11Click();
    EXPECT_EQ(requests().back(), "80 418263;");
    EXPECT_EQ(w->Edit4->text(), "6");
    // A step past the last line reports the end of the file and resets the counter to 0.
    w->Button11Click();
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Конец файла!");
    EXPECT_EQ(w->Edit4->text(), "0");
}

TEST_F(Monitor, ContinueRunsFromTheLineAfterEdit4ToTheEnd) {
    std::vector<std::string> lines(10, "21418263;");
    lines.push_back("80418263;");
    lines.push_back("+ last");
    lines.push_back("21418263;");
    choose(script("continue.txt", lines));
    w->Edit4->setText("10");
    w->Button8Click();
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;", "21 418263;"}));
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Конец файла!");
    EXPECT_EQ(w->Edit4->text(), "0");
    // A '+' line appears in the monitor as a comment line around the remark's text.
    EXPECT_TRUE(w->monitorLines().contains("Комментарий::  last!!!"));
}

TEST_F(Monitor, Edit4ThatIsNoLineCountSendsNothing) {
    choose(script("any.txt", {"80418263;"}));
    // Letters, a negative number, an empty field and a fraction are all refused. Continue and step
    // each show one message naming the line-number field, so two per case, and nothing is sent.
    for (const QString text : {"abc", "-1", "", "2.5"}) {
        f.dialogs.shown.clear();
        w->Edit4->setText(text);
        w->Button8Click();
        w->Button11Click();
        EXPECT_EQ(f.dialogs.shown.size(), 2) << text.toStdString();
        EXPECT_TRUE(f.dialogs.shown.first().contains("Ном. стр. скрипта:")) << f.dialogs.shown.first().toStdString();
    }
    EXPECT_TRUE(f.registrar.journal().empty());
}

TEST_F(Monitor, NoDataShownForSuccessfulScriptCommands) {
    const QString path = script("quiet.txt", {"+ remark", "80418263;", "21418263;"});
    choose(path);
    // CheckBox2 turns off data output for the modes below.
    w->CheckBox2->setChecked(true);
    struct Mode {
        const char* name;
        std::function<void()> start;
    };
    const std::vector<Mode> modes = {
        {"run", [&] { w->D(); }},
        {"step", [&] { w->Edit4->setText("1"); w->Button11Click(); }},
        {"continue", [&] { w->Edit4->setText("0"); w->Button8Click(); }},
    };
    for (const Mode& m : modes) {
        f.registrar.clearJournal();
        // Edit5 and Edit6 are seeded with markers, so any write by a successful script command
        // would show.
        w->Edit5->setText("e");
        w->Edit6->setText("s");
        m.start();
        EXPECT_FALSE(f.registrar.journal().empty()) << m.name;
        EXPECT_TRUE(w->monitorLines().isEmpty()) << m.name << ": " << w->monitorLines().join('|').toStdString();
        EXPECT_EQ(w->Edit5->text(), "e") << m.name;
        EXPECT_EQ(w->Edit6->text(), "s") << m.name;
    }

    // A single command still shows its code and status, without monitor lines.
    w->Edit1->setText("80");
    w->Edit3->setText("");
    // Even with data output off, a single command from Button2 fills the error code and status
    // fields.
    w->Button2Click();
    EXPECT_EQ(w->Edit5->text(), "0000");
    EXPECT_EQ(w->Edit6->text(), QString::fromStdString(statusBytesHex(f.ctx().session.exchange().reply().statusBytes, true)));
    EXPECT_TRUE(w->monitorLines().isEmpty());
}

TEST_F(Monitor, AFailedScriptCommandShowsItsCodeEvenWithNoData) {
    // The second line carries a wrong password, so the registrar refuses it; the run stops there
    // and the third line is never sent.
    choose(script("fails.txt", {"80418263;", "21000000;", "80418263;"}));
    w->CheckBox2->setChecked(true);
    w->D();
    ASSERT_EQ(f.registrar.journal().size(), 2u);
    const std::string code = f.registrar.journal().back().errorCode;
    ASSERT_NE(code, "0000") << "a wrong password is refused by the registrar";
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Ошибка выполнения команды");
    // The failing command's error code and status bytes are shown despite data output being off,
    // yet no monitor lines are added.
    EXPECT_EQ(w->Edit5->text(), QString::fromStdString(code));
    EXPECT_EQ(w->Edit6->text(), QString::fromStdString(statusBytesHex(f.ctx().session.exchange().reply().statusBytes, true)));
    EXPECT_TRUE(w->monitorLines().isEmpty());
}

TEST_F(Monitor, ScriptFailuresOfTheLink) {
    struct Case {
        sim::FaultKind fault;
        const char* message;
    };
    // A silent registrar gives the timeout message, and a corrupt reply gives the checksum
    // message.
    for (const Case& c : {Case{sim::FaultKind::Silent, "Ошибка выполнения команды. Таймаут"},
                          Case{sim::FaultKind::Corrupt, "Неверная контрольная сумма"}}) {
        choose(script("link.txt", {"80418263;", "21418263;"}));
        f.registrar.clearJournal();
        // A damaged reply is asked for again; only one that stays damaged fails the command.
        f.registrar.addFault(0x80, {c.fault}, 0);
        w->Edit4->setText("0");
        w->Button8Click();
        // Faults are cleared straight after the run, so the next case and the assertions see a
        // normal registrar.
        f.registrar.clearFaults();
        EXPECT_EQ(f.dialogs.shown.last().toStdString(), c.message);
        for (const auto& e : f.registrar.journal()) EXPECT_EQ(e.command, 0x80) << "the continuation ended";
    }
}

TEST_F(Monitor, FavouriteDoubleClickedFillsCodeAndData) {
    w->Edit1->setText("2B");
    w->Edit3->setText("1;");
    // "В список" stores the pair as "code->data" in ListBox1. A double click splits it back into
    // both fields, and the code change enables Button2 just as typing does.
    w->Button3Click();
    ASSERT_EQ(w->ListBox1->count(), 1);
    EXPECT_EQ(w->ListBox1->item(0)->text(), "2B->1;");
    w->Edit1->clear();
    w->Edit3->clear();
    EXPECT_FALSE(w->Button2->isEnabled());
    w->ListBox1->setCurrentRow(0);
    w->ListBox1DblClick();
    EXPECT_EQ(w->Edit1->text(), "2B");
    EXPECT_EQ(w->Edit3->text(), "1;");
    EXPECT_TRUE(w->Button2->isEnabled()) << "the code change is taken as typed";
    w->Button2Click();
    EXPECT_EQ(requests(), (std::vector<std::string>{"2B 418263;1;"}));
}

TEST_F(Monitor, SendButtonFollowsCodeAndPassword) {
    struct Case {
        QString code, password;
        bool enabled;
        bool message;
    };
    const std::vector<Case> cases = {
        {"80", "418263", true, false},  {"8", "418263", false, false}, {"80", "41826", false, false},
        {"2g", "418263", false, true},  {"G0", "418263", false, true}, {"ab", "418263", true, false},
        {"2g", "4182", false, false},
    };
    for (const Case& c : cases) {
        w->Edit1->clear();
        f.dialogs.shown.clear();
        w->Edit2->setText(c.password);
        w->Edit1->setText(c.code);
        EXPECT_EQ(w->Button2->isEnabled(), c.enabled) << c.code.toStdString() << " " << c.password.toStdString();
        EXPECT_EQ(f.dialogs.shown.contains("Неверный код команды!"), c.message) << c.code.toStdString();
    }
    // Completing the password enables the button for a valid code only.
    w->Edit2->setText("4182");
    w->Edit1->setText("2B");
    w->Edit2->setText("418263");
    EXPECT_TRUE(w->Button2->isEnabled());
}

TEST_F(Monitor, AnInvalidCodeIsNeverSent) {
    w->Edit1->setText("80");
    // After a valid "80", typing "8Z" shows the message. Button2 and Enter in the data field each
    // refuse again, making three messages in all.
    w->Edit1->setText("8Z");
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Неверный код команды!");
    w->Button2Click();
    w->Edit3KeyDown();
    EXPECT_TRUE(f.registrar.journal().empty()) << "the code typed before is not used";
    EXPECT_EQ(f.dialogs.shown.size(), 3);
}

TEST_F(Monitor, SingleCommandBarcodeAndItsMonitorLines) {
    w->Edit1->setText("71");
    w->Edit3->setText("1;2;3;4;5;6;");
    w->Button2Click();
    ASSERT_EQ(f.registrar.journal().size(), 1u);
    // As on the console, 0x71 parameters get the bar-code rewriting before sending.
    EXPECT_EQ(f.registrar.journal().back().params, "418263;1;2;3;4;5\xA0" "6;");
    const CommandReply& r = f.ctx().session.exchange().reply();
    ASSERT_EQ(w->monitorLines().size(), 2);
    // The PC line shows the code in parentheses, then the sent parameters, with 0xA0 appearing as
    // U+00A0.
    EXPECT_EQ(w->monitorLines()[0], QString("PC: (71)418263;1;2;3;4;5") + QChar(0xA0) + "6;");
    // LEN, SEQ and CMD, the error code and the data, without separator, status bytes and checksum.
    EXPECT_EQ(w->monitorLines()[1], "FP: " + visible(r.rawReply.substr(1, 3)) +
                                        QString::fromStdString(r.errorCode) + ";" + visible(r.dataText));
    EXPECT_EQ(w->Edit5->text(), QString::fromStdString(r.errorCode));
    EXPECT_EQ(w->Edit6->text(), QString::fromStdString(statusBytesHex(r.statusBytes, true)));
    // The status field uses the form with a trailing space.
    EXPECT_TRUE(w->Edit6->text().endsWith(' '));

    w->Edit3->setText("1;2");
    w->Button2Click();
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Отсутствует последний разделитель - ;. Ошибка!");
    EXPECT_EQ(f.registrar.journal().size(), 1u);
}

TEST_F(Monitor, EnterInDataSendsTheCodeAsItStandsWithFullFrames) {
    w->Edit1->setText("71");
    w->Edit3->setText("1;2;3;4;5;6;");
    w->Edit6->setText("kept");
    emit w->Edit3->returnPressed();
    ASSERT_EQ(f.registrar.journal().size(), 1u);
    const auto& request = f.registrar.journal().back();
    // Enter in the data field sends the parameters exactly as typed, unlike Button2.
    EXPECT_EQ(request.params, "418263;1;2;3;4;5;6;") << "no bar-code rewriting";
    std::string frame;
    // The request frame is rebuilt with the journal's sequence number, so the PC line can be
    // compared byte for byte.
    ASSERT_TRUE(FrameCodec::buildRequest(0x71, "418263;1;2;3;4;5;6;", request.seq, frame));
    const CommandReply& r = f.ctx().session.exchange().reply();
    ASSERT_EQ(w->monitorLines().size(), 2);
    // Both lines show whole frames from their second byte on: the request ends in 0x03, and the
    // reply keeps its 0x04 separator. Edit6 keeps "kept", so this path does not write the status
    // field.
    EXPECT_EQ(w->monitorLines()[0], "PC: " + visible(std::string_view(frame).substr(1)));
    EXPECT_TRUE(w->monitorLines()[0].endsWith("\\x03"));
    EXPECT_EQ(w->monitorLines()[1], "FP: " + visible(std::string_view(r.rawReply).substr(1)));
    EXPECT_TRUE(w->monitorLines()[1].contains("\\x04")) << "the status separator is shown";
    EXPECT_EQ(w->Edit5->text(), QString::fromStdString(r.errorCode));
    EXPECT_EQ(w->Edit6->text(), "kept");
}

TEST_F(Monitor, EnterKeysSendOnlyFromTheDataField) {
    w->show();
    w->activateWindow();
    // Real key events are sent here instead of handler calls, so focus movement between fields is
    // exercised too.
    auto enter = [](QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    w->Edit1->setText("80");
    w->Edit3->setText("");
    w->Edit1->setFocus();
    enter(w->Edit1);
    // Return in the code field moves focus to the data field and sends nothing; Return there sends
    // exactly one command.
    EXPECT_TRUE(f.registrar.journal().empty()) << "Enter in the code field sends nothing";
    EXPECT_EQ(w->focusWidget(), w->Edit3);
    enter(w->Edit3);
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;"})) << "one command, no button pressed besides";
    w->hide();
}

TEST_F(Monitor, RepeatGoesOutWithTheSameSequenceNumber) {
    w->Edit1->setText("80");
    w->Edit3->setText("");
    w->Button2Click();
    // Edit6 is cleared, so its later non-empty value shows the repeat filled it again.
    w->Edit6->clear();
    const uint64_t executed = f.registrar.executions(0x80);
    w->Button9Click();
    const auto& j = f.registrar.journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1].seq, j[0].seq);
    EXPECT_EQ(j[1].command, 0x80);
    EXPECT_EQ(j[1].params, "418263;");
    // The registrar recognises the reused sequence number and answers without executing again, so
    // its execution count for 0x80 is unchanged.
    EXPECT_EQ(j[1].outcome, sim::Outcome::Repeated) << "answered without executing again";
    EXPECT_EQ(f.registrar.executions(0x80), executed);
    EXPECT_EQ(w->Edit5->text(), "0000");
    EXPECT_FALSE(w->Edit6->text().isEmpty());
    // The first command added two monitor lines and the repeat two more, with the repeat's PC line
    // as a full frame.
    ASSERT_EQ(w->monitorLines().size(), 4);
    EXPECT_TRUE(w->monitorLines()[2].startsWith("PC: "));
    EXPECT_TRUE(w->monitorLines()[2].endsWith("\\x03")) << "a repeat shows the full frames";
}

TEST(MonitorRepeat, WithNothingSentBeforeTellsSo) {
    AppFixture fresh;
    // A fresh application with a port typed but no connection made. The transport is attached
    // directly, and nothing has been sent, so the repeat has no command.
    fresh.main().FormActivate();
    fresh.main().ComboBox1->setEditText("/dev/ttyKASMON");
    auto* m = &fresh.windows().get<TForm28>();
    fresh.ctx().session.exchange().setTransport(&fresh.links.serial());
    m->Button9Click();
    EXPECT_EQ(fresh.dialogs.shown.last().toStdString(), "Нет команды для повтора.");
    EXPECT_TRUE(fresh.registrar.journal().empty());
}

TEST_F(Monitor, SingleCommandLinkFailures) {
    struct Case {
        sim::FaultKind fault;
        const char* message;
    };
    for (const Case& c : {Case{sim::FaultKind::Silent, "Ошибка выполнения команды. Таймаут"},
                          Case{sim::FaultKind::Corrupt, "Неверная контрольная сумма"}}) {
        w->Edit1->setText("80");
        w->Edit3->setText("");
        w->Edit5->setText("before");
        // A damaged reply is asked for again; only one that stays damaged fails the command.
        f.registrar.addFault(0x80, {c.fault}, 0);
        w->Button2Click();
        f.registrar.clearFaults();
        EXPECT_EQ(f.dialogs.shown.last().toStdString(), c.message);
        // A failed link leaves the earlier error field and the monitor untouched.
        EXPECT_EQ(w->Edit5->text(), "before");
        EXPECT_TRUE(w->monitorLines().isEmpty());
    }
}

TEST_F(Monitor, ARunFillsTheVariablesWindow) {
    // DeclareBeg gives the prefix v_, so "%New x" declares v_x. %Ret0 takes the first field of the
    // 0x80 reply data (the model text the console test also sees), and %Print writes ";name=value"
    // to the monitor.
    choose(script("vars.txt", {
                                  "%DeclareBeg v_",
                                  "%New x",
                                  "%New model",
                                  "%DeclareEnd",
                                  "%Set v_x = \"5\"",
                                  "80418263;",
                                  "%Set v_model = %Ret0",
                                  "%Print v_x",
                              }));
    w->D();
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Конец файла!");
    EXPECT_EQ(w->Edit4->text(), "0");
    // Grid rows start at 1; column 0 is the row number, 1 the name and 2 the value.
    EXPECT_EQ(vars->cell(1, 0), "1");
    EXPECT_EQ(vars->cell(1, 1), "v_x");
    EXPECT_EQ(vars->cell(1, 2), "5");
    EXPECT_EQ(vars->cell(2, 1), "v_model");
    EXPECT_EQ(vars->cell(2, 2), "Voltra RG-T371");
    EXPECT_EQ(w->monitorLines().last(), ";v_x=5");
    EXPECT_EQ(w->Edit1->text(), "80");
    EXPECT_EQ(f.ctx().session.lastReply(), &f.ctx().session.exchange().reply());

    w->Button10Click();
    EXPECT_TRUE(vars->isVisible());
    EXPECT_EQ(vars->StringGrid1->columnCount(), 4);
    EXPECT_EQ(vars->StringGrid1->horizontalHeaderItem(1)->text(), "Переменные");
    EXPECT_EQ(vars->StringGrid1->horizontalHeaderItem(2)->text(), "Значения");
    // With two variables, the grid still numbers a third row, since rows run from 1 to count + 1.
    EXPECT_EQ(vars->cell(3, 0), "3") << "rows numbered 1 ... count + 1";
    EXPECT_TRUE(vars->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(vars->windowTitle(), "Переменные");

    // Choosing the file again empties the variable table; the grid keeps its rows.
    choose(w->scriptFile());
    EXPECT_TRUE(w->interpreter().variables().empty());
    EXPECT_EQ(vars->cell(1, 1), "v_x");
    vars->Button1Click();
    EXPECT_FALSE(vars->isVisible());
}

TEST_F(Monitor, VariablesWindowStandsAtTheMonitorsRightEdge) {
    // The monitor partly past the screen's left edge leaves room at its right on the small test screen.
    w->resize(700, 500);
    w->show();
    // The monitor's right edge ends at x = 200, leaving room for the variables window at its
    // right.
    w->move(200 - w->frameGeometry().width(), 80);
    w->Button10Click();
    vars->activate();
    const QRect monitor = w->frameGeometry();
    EXPECT_EQ(vars->frameGeometry().topLeft(), QPoint(monitor.x() + monitor.width(), monitor.y()));
    // Once placed, another activation leaves it where the user moved it.
    vars->move(10, 10);
    vars->activate();
    EXPECT_EQ(vars->pos(), QPoint(10, 10));
    vars->close();
    w->hide();
}

TEST_F(Monitor, StopPressedDuringARunEndsItAfterTheNextCommand) {
    choose(script("stop.txt", {"+ started", "80418263;", "21418263;", "80418263;"}));
    // "Стоп" is pressed while the run lets pending input through after reading its first line.
    QMetaObject::invokeMethod(w, "Button7Click", Qt::QueuedConnection);
    w->D();
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;"}));
    EXPECT_EQ(w->Edit4->text(), "2");
    EXPECT_FALSE(f.dialogs.shown.contains("Конец файла!"));
    EXPECT_FALSE(w->interpreter().busy());

    // The next run starts afresh and goes to the end.
    f.registrar.clearJournal();
    // Stopping leaves no state behind: the next run sends all three commands and reaches the end.
    w->D();
    EXPECT_EQ(f.registrar.journal().size(), 3u);
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Конец файла!");
}

// Esc and closing the window during a run stop it as "Стоп" does; the window stays while the run
// ends, and a close then closes it.
TEST_F(Monitor, EscOrClosingDuringARunStopsItAndTheWindowStaysUntilItEnds) {
    choose(script("close.txt", {"+ started", "80418263;", "21418263;", "80418263;"}));
    // For both cases, the queued lambda runs inside the run, records whether the window was still
    // visible right after Esc or close, and the run still stops after one command. Once the run
    // ends, the Esc case stays visible while the close case has hidden the window.
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close");
        f.registrar.clearJournal();
        w->show();
        bool visibleAfterwards = false;
        QMetaObject::invokeMethod(
            w,
            [&] {
                if (esc) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(w, &escape);
                } else {
                    w->close();
                }
                visibleAfterwards = w->isVisible();
            },
            Qt::QueuedConnection);
        w->D();
        EXPECT_TRUE(visibleAfterwards);
        EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;"}));
        EXPECT_FALSE(w->interpreter().busy());
        EXPECT_EQ(w->isVisible(), esc);
    }
}

TEST_F(Monitor, ASecondStartDuringARunIsRefused) {
    choose(script("twice.txt", {"80418263;", "21418263;"}));
    // The queued second start runs during the first run and is refused with a message. The journal
    // holds only the first run's two commands.
    QMetaObject::invokeMethod(w, "D", Qt::QueuedConnection);
    w->D();
    EXPECT_EQ(f.registrar.journal().size(), 2u) << "only the first run sent its lines";
    EXPECT_TRUE(f.dialogs.shown.contains("Скрипт уже выполняется: дождитесь его окончания или нажмите «Стоп»."));
}

TEST_F(Monitor, SetSpeedReopensThePortAndSelectsTheSpeed) {
    // %SetSpeed reopens the same port at 19200, updates the connection's line speed and logs two
    // monitor lines before the next command goes out.
    choose(script("speed.txt", {"%SetSpeed 19200", "80418263;"}));
    w->D();
    EXPECT_EQ(f.links.openedSpeed(), 19200);
    EXPECT_EQ(f.links.openedPort(), "/dev/ttyKASMON");
    EXPECT_EQ(f.ctx().connection.lineSpeed(), 19200);
    const QStringList lines = w->monitorLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "SetSpeed Port=/dev/ttyKASMON  Speed=19200");
    EXPECT_EQ(lines[1], "Подключение порта - успешно!");
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;"}));
}

TEST_F(Monitor, SetSpeedThatCannotOpenThePortKeepsTheLinkAttached) {
    choose(script("nospeed.txt", {"%SetSpeed 9600"}));
    // With no ports left, reopening fails: an error line is logged and at least 500 ms pass on the
    // fixture's clock. The run still reaches the end of the file.
    f.links.ports.clear();  // the port has gone since the connection
    const auto before = f.clock.now();
    w->D();
    EXPECT_TRUE(w->monitorLines().contains("Ошибка подключения порта!"));
    EXPECT_GE(f.clock.now() - before, std::chrono::milliseconds(500));
    EXPECT_EQ(f.dialogs.shown.last().toStdString(), "Конец файла!");
    // The closed port stays the link: a command gets no reply instead of stopping the application.
    EXPECT_NE(f.ctx().session.exchange().transport(), nullptr);
    EXPECT_FALSE(f.ctx().session.exchange().aborted());
}

TEST_F(Monitor, ClearMessagesEmptiesTheMonitor) {
    // Lines added directly get the same control-byte escaping as frames.
    w->addMonitorLine("PC: \x01\x05 line");
    EXPECT_EQ(w->monitorLines(), QStringList{"PC: \\x01\\x05 line"});
    w->Button4Click();
    EXPECT_TRUE(w->monitorLines().isEmpty());
}

TEST(MonitorText, ControlBytesAreWrittenAsHexadecimalEscapes) {
    // The explicit lengths keep the embedded NUL and the final 0x7F; unlike the test's visible
    // helper, 0x7F is escaped too. High bytes are read as code page 1251, and 0xA0 becomes U+00A0.
    EXPECT_EQ(TForm28::monitorText(std::string_view("\x01\x2B\x20q0000;\x04\x7F", 11)), "\\x01+ q0000;\\x04\\x7F");
    EXPECT_EQ(TForm28::monitorText(std::string_view("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(TForm28::monitorText("\xCF\xF0\xE8\xE2\xE5\xF2\xA0"), QString("Привет") + QChar(0xA0));
}
