// The configuration windows against the in-process simulated registrar: the exact commands, the
// messages, the boxes, and what survives the windows' own message boxes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <fstream>

#include "config/date_time_window.h"
#include "config/decimal_point_window.h"
#include "config/gsm_modem_window.h"
#include "config/operators_window.h"
#include "config/payment_types_window.h"
#include "config/registrar_parameters_window.h"
#include "config/server_parameters_window.h"
#include "config/wifi_window.h"
#include "link/command_codes.h"
#include "shell/main_window.h"
#include "tests/support/window_test.h"
#include "ui/widget_inventory.h"

using namespace kasmon;

namespace {

// The commands the registrar received since the window opened, "code:params".
template <class W>
struct ConfigTest : test::WindowTest<W> {
    // Opening may itself send reads and show messages. Clearing the journal and the pending
    // messages afterwards lets sent() and takeMessages() see only what the test's own clicks
    // cause.
    void openClean() {
        this->open();
        this->registrar().clearJournal();
        this->takeMessages();
    }
    // Formats each journal entry as its decimal command code, a colon and its parameter string, in
    // the order the registrar received them.
    std::vector<std::string> sent() {
        std::vector<std::string> v;
        for (const auto& e : this->registrar().journal()) v.push_back(std::to_string(e.command) + ":" + e.params);
        return v;
    }
};

// Builds a scripted fault that makes the registrar answer the given command with an error code,
// "0004" unless another code is given.
sim::ScriptedFault errorOn(uint8_t command, const char* code = "0004") {
    return {command, sim::Fault(sim::FaultKind::Error, 0, code), 1};
}

}  // namespace

// ---------------------------------------------------------------- TForm26

using ParametersWindow = ConfigTest<TForm26>;

TEST_F(ParametersWindow, FlagsAreSentAsTheirHexadecimalDigits) {
    openClean();
    auto& w = window();
    // Button1 and Button3 each clear one group of visible boxes (see
    // GroupButtonsTouchOnlyVisibleBoxes), so only boxes 8 and 9 are set when the write goes out.
    w.Button1Click();
    w.Button3Click();
    w.CheckBox(9)->setChecked(true);
    w.CheckBox(8)->setChecked(true);
    w.ComboBox2->setCurrentIndex(11);
    w.Edit2->setText("32");
    w.Edit3->setText("5");
    w.Edit4->setText("40");
    w.Button6Click();
    // Worked frame: speed 0 (index 11 keeps the speed), then 0, then flags 8001 from boxes 8 and
    // 9, then 00, then the three edits. Edit3's "5" goes out padded to two digits as 05.
    EXPECT_EQ(sent(), std::vector<std::string>{"39:418263;0;0;8001;00;32;05;40;"});
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // Edit8 shows the code of the write's answer. Button8 becomes enabled only after a successful
    // exchange.
    EXPECT_EQ(w.Edit8->text(), "0000");
    EXPECT_TRUE(w.Button8->isEnabled());
}

TEST_F(ParametersWindow, BadImpulsesOrCharactersSendNothing) {
    openClean();
    auto& w = window();
    // Each tuple spoils one field: letters, three digits, an empty box, or a letter among digits.
    // Each click must give exactly one message.
    for (auto [open, close, chars] : {std::tuple{"XY", "32", "40"}, std::tuple{"32", "123", "40"},
                                      std::tuple{"", "32", "40"}, std::tuple{"32", "32", "4a"}}) {
        w.Edit2->setText(open);
        w.Edit3->setText(close);
        w.Edit4->setText(chars);
        w.Button6Click();
        EXPECT_EQ(takeMessages().size(), 1) << open << " " << close << " " << chars;
    }
    EXPECT_EQ(dialogs().errors.size(), 4);  // wrong input: the warning icon
    EXPECT_TRUE(sent().empty());
}

TEST_F(ParametersWindow, ReadValuesSurviveItsOwnMessageBox) {
    registrar().state().documentFlags = 0x8001;
    registrar().state().extendedPrintFlags = 0x12;
    registrar().state().printContrast = 3;
    // 14400 has no entry in the speed list, so the read must leave ComboBox2 where the user put
    // it.
    registrar().state().lineSpeed = 14400;  // not in the list
    openClean();
    auto& w = window();
    w.ComboBox2->setCurrentIndex(11);
    w.Button7Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(w.ComboBox2->currentIndex(), 11);  // unchanged by a speed outside the list
    // Contrast 3 from the registrar selects index 3. Showing the success box re-activates the
    // window, and that re-activation must not reset the filled values.
    EXPECT_EQ(w.ComboBox1->currentIndex(), 3);   // the re-activation after the box did not reset it
    EXPECT_TRUE(w.CheckBox(8)->isChecked());
    EXPECT_TRUE(w.CheckBox(9)->isChecked());
    // The flag words 0x8001 and 0x12 set above come back as boxes 8, 9, 12 and 16, and box 1 stays
    // clear.
    EXPECT_TRUE(w.CheckBox(12)->isChecked());
    EXPECT_TRUE(w.CheckBox(16)->isChecked());
    EXPECT_FALSE(w.CheckBox(1)->isChecked());
    EXPECT_EQ(w.Edit2->text(), "32");
    EXPECT_TRUE(w.Button8->isEnabled());
}

TEST_F(ParametersWindow, AnInvalidReadIsSaidAndFillsNothing) {
    // A contrast of 7 makes the read invalid. The message then opens with the operation's title,
    // and the window's boxes keep what they had: Edit2 its "AA" and ComboBox1 index 0.
    registrar().state().printContrast = 7;
    openClean();
    auto& w = window();
    w.Edit2->setText("AA");
    w.Button7Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Печать дневных отчетов:\n  ")) << m[0].toStdString();
    EXPECT_NE(m[0], "Успешно!");
    EXPECT_EQ(w.Edit2->text(), "AA");
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
}

TEST_F(ParametersWindow, GroupButtonsTouchOnlyVisibleBoxes) {
    openClean();
    auto& w = window();
    // Box 18 is hidden on the fixture's model. It is checked by hand to show that the group
    // buttons leave a hidden box untouched.
    ASSERT_TRUE(w.CheckBox(18)->isHidden());  // wide paper model
    w.CheckBox(18)->setChecked(true);
    w.Button3Click();
    EXPECT_TRUE(w.CheckBox(18)->isChecked());
    EXPECT_FALSE(w.CheckBox(11)->isChecked());
    w.Button4Click();
    EXPECT_TRUE(w.CheckBox(11)->isChecked());
    w.Button2Click();
    // Button2 ticks, and Button1 clears, the same eleven boxes, 1 to 10 and 19.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19}) EXPECT_TRUE(w.CheckBox(n)->isChecked()) << n;
    w.Button1Click();
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19}) EXPECT_FALSE(w.CheckBox(n)->isChecked()) << n;
}

// The small-font boxes follow the model identified at the last connection: the control-tape one
// only on "Voltra KSR-21", the receipt-tape one on none; nothing stays from an earlier model.
TEST_F(ParametersWindow, SmallFontBoxesFollowTheConnectedModel) {
    struct Case {
        const char* model;
        bool controlTape;
        bool narrowPaper;
    };
    // The first model is repeated after another one, so a box shown for it must come back, and one
    // shown earlier must not stay. The last model is a longer name containing the first one, and
    // it gets the other box, not box 17.
    const Case cases[] = {{"Voltra KSR-21", true, false},
                          {"Voltra RG-T371", false, false},
                          {"Voltra KSR-21", true, false},
                          {"KSR-21L", false, true}};
    for (const Case& c : cases) {
        registrar().state().modelName = c.model;
        // Disconnecting and reconnecting makes the session identify the model anew. The window is
        // closed after each case so the next open lays the boxes out again.
        app().main().Button3Click();  // disconnects
        app().connectSerial();
        ASSERT_EQ(session().identity().modelName, c.model);
        open();
        auto& w = window();
        EXPECT_TRUE(w.CheckBox(16)->isHidden()) << c.model;
        EXPECT_EQ(w.CheckBox(17)->isHidden(), !c.controlTape) << c.model;
        EXPECT_EQ(w.CheckBox(18)->isHidden(), !c.narrowPaper) << c.model;
        w.close();
    }
}

TEST_F(ParametersWindow, WritingANewSpeedMovesTheLinkAndTheMainWindow) {
    openClean();
    auto& w = window();
    // Index 6 writes 9600. After the answer the port is reopened at 9600, and the main window's
    // list, the saved settings and the session all follow.
    w.ComboBox2->setCurrentIndex(6);  // 9600
    w.Edit2->setText("32");
    w.Edit3->setText("32");
    w.Edit4->setText("40");
    w.Button6Click();
    EXPECT_EQ(sent(), std::vector<std::string>{"39:418263;9600;0;0000;00;32;32;40;"});
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(app().links.openedSpeed(), 9600);
    EXPECT_EQ(app().main().ComboBox2->currentText(), "9600");
    EXPECT_NE(app().readSettings().find("Speed=9600"), std::string::npos);
    EXPECT_EQ(session().speed(), 9600);
    EXPECT_EQ(registrar().state().lineSpeed, 9600);
    // The next command is answered.
    ASSERT_NE(session().readStatus(), nullptr);
    EXPECT_FALSE(session().lastReply()->noReply());
}

TEST_F(ParametersWindow, AFailedReopenGivesTheDisconnectedLook) {
    openClean();
    auto& w = window();
    // With no ports left, the reopen after the write fails. The write itself was answered, so
    // "Успешно!" comes first and the port message follows it.
    app().links.ports.clear();  // the port no longer opens
    w.ComboBox2->setCurrentIndex(6);
    w.Edit2->setText("32");
    w.Edit3->setText("32");
    w.Edit4->setText("40");
    w.Button6Click();
    EXPECT_EQ(takeMessages(), (QStringList{"Успешно!", "Невозможно подключить порт"}));
    // The main window's button reads "Подключить" and the session is down, the same look as after
    // a disconnect.
    EXPECT_EQ(app().main().Button3->text(), "Подключить");
    EXPECT_FALSE(session().connected());
}

TEST_F(ParametersWindow, TheSpeedListStartsUnchangedWithoutASerialConnection) {
    auto& w = window();
    // The window is fetched before it is opened. The session is disconnected first, so the opening
    // sees no serial link and shows "Не изменять".
    session().disconnect();
    open();
    EXPECT_EQ(w.ComboBox2->currentText(), "Не изменять");
}

// ---------------------------------------------------------------- TForm27 and TForm32

using DateTimeWindow = ConfigTest<TForm27>;

TEST_F(DateTimeWindow, DateTravelsWithoutDotsAndComesBackWithThem) {
    openClean();
    auto& w = window();
    w.DateEdit1->setDate(QDate(2021, 3, 5));
    w.Edit2->setText("1430");
    w.Button3Click();
    // Worked frame: 5 March 2021 goes out as 050321 (day, month, two-digit year, no dots), and the
    // time goes out as typed.
    EXPECT_EQ(sent(), std::vector<std::string>{"32:418263;050321;1430;"});
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    w.DateEdit1->setDate(QDate(2030, 1, 1));
    w.Edit2->setText("0000");
    // Button2 reads the registrar's time, which overwrites the date and time just typed into the
    // boxes.
    w.Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // The registrar's time read stays after the message box's re-activation.
    EXPECT_EQ(w.DateEdit1->text(), "05.03.21");
    EXPECT_EQ(w.Edit2->text(), "1430");
    EXPECT_TRUE(w.Button4->isEnabled());
}

TEST_F(DateTimeWindow, BadTimeSendsNothingAndErrorsHaveTheirWords) {
    openClean();
    auto& w = window();
    // Each time is refused before sending: hour 24 with 60 minutes, a single digit, a colon,
    // letters. That gives four messages and an empty journal.
    for (const char* t : {"2460", "1", "12:30", "ab12"}) {
        w.Edit2->setText(t);
        w.Button3Click();
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(takeMessages().size(), 4);
    w.Edit2->setText("1200");
    registrar().addFault(errorOn(cmd::SetDateTime));
    w.Button3Click();
    // A refused time write gives the window's own wording, not the registrar's code.
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка установки времени!"});
    registrar().addFault({cmd::GetDateTime, sim::Fault(sim::FaultKind::Drop), 0});
    w.Button2Click();
    // The message also appears among the dialog errors, which carry the warning icon.
    EXPECT_EQ(dialogs().errors.last(), "Таймаут устройства! Ошибка!");  // a failure carries the warning icon
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка!"});
}

using DecimalPointWindow = ConfigTest<TForm32>;

TEST_F(DecimalPointWindow, ShowsItemTwoOnEachOpeningAndSendsTheIndex) {
    openClean();
    auto& w = window();
    // The list is put back to item 2 on each opening, whatever was chosen before the window
    // closed.
    EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
    w.ComboBox1->setCurrentIndex(1);
    w.close();
    open();
    EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
    w.ComboBox1->setCurrentIndex(3);
    w.Button2Click();
    // The write sends the selected index. A successful write shows no message.
    EXPECT_EQ(sent().back(), "73:418263;3;");
    EXPECT_TRUE(takeMessages().isEmpty());
    w.ComboBox1->setCurrentIndex(0);
    w.Button3Click();
    // Button3 reads back the index written, 3, over the 0 chosen just before, and shows the
    // answer's code 0000.
    EXPECT_EQ(w.ComboBox1->currentIndex(), 3);
    EXPECT_EQ(w.Edit3->text(), "0000");
    registrar().addFault(errorOn(cmd::GetDecimalPoint, "0006"));
    w.Button3Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // A refused read gives a message headed by the operation's title and puts the refusal code
    // 0006 in the code box.
    EXPECT_TRUE(m[0].startsWith("Позиция десятичной точки:\n  "));
    EXPECT_EQ(w.Edit3->text(), "0006");
}

// The code box follows every command that went out: a refusal shows its code, a command left
// without an answer empties the box rather than keeping the earlier code, a good answer shows its own.
TEST_F(DecimalPointWindow, TheCodeBoxFollowsEachReplyAndEmptiesWithoutOne) {
    openClean();
    auto& w = window();
    registrar().addFault(errorOn(cmd::GetDecimalPoint, "0006"));
    w.Button3Click();
    EXPECT_EQ(w.Edit3->text(), "0006");
    registrar().addFault(cmd::GetDecimalPoint, {sim::FaultKind::Drop}, 0);
    w.Button3Click();
    EXPECT_EQ(w.Edit3->text(), "");
    registrar().clearFaults();
    w.Button2Click();
    EXPECT_EQ(w.Edit3->text(), "0000");
    // The first message, from the refusal, is skipped. What remains is only the timeout, so the
    // successful write added no message.
    EXPECT_EQ(takeMessages().mid(1), QStringList{"Позиция десятичной точки:\n  Таймаут устройства! Ошибка!"});
}

// A missing reply is a failure of the window's operation like any other: its title heads the
// message, and the code box does not keep the code of the answer before.
TEST_F(DecimalPointWindow, ATimeoutIsShownUnderTheTitle) {
    openClean();
    auto& w = window();
    w.Button3Click();
    ASSERT_EQ(w.Edit3->text(), "0000");
    // Runs the same check for the write and the read button. Each round drops the command that its
    // own click sends.
    for (auto click : {&TForm32::Button2Click, &TForm32::Button3Click}) {
        registrar().addFault(click == &TForm32::Button2Click ? cmd::SetDecimalPoint : cmd::GetDecimalPoint,
                             {sim::FaultKind::Drop}, 0);
        // Clearing the errors lets the comparison below see only this click's dialog.
        dialogs().errors.clear();
        (w.*click)();
        const QStringList expected{"Позиция десятичной точки:\n  Таймаут устройства! Ошибка!"};
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(dialogs().errors, expected);
        EXPECT_EQ(w.Edit3->text(), "");
        registrar().clearFaults();
        // With the faults gone, a successful read brings the code box back to 0000, so the next
        // round starts from a code that the timeout must empty.
        w.Button3Click();
    }
}

// ---------------------------------------------------------------- TForm12 and TForm34

using OperatorsWindow = ConfigTest<TForm12>;

TEST_F(OperatorsWindow, SetReadAndDeleteAll) {
    openClean();
    auto& w = window();
    w.Edit5->setText("3");
    w.Edit2->setText("Іван");
    w.Edit1->setText("1234");
    w.Button1Click();
    w.Button3Click();
    EXPECT_EQ(w.Edit3->text(), "Іван");
    // The read of the operator leaves CheckBox1 clear.
    EXPECT_FALSE(w.CheckBox1->isChecked());
    w.Edit5->setText("-1");
    w.Button4Click();
    // Operator 3 is written with number, password and name, the name sent as single-byte text.
    // Then it is read. Then number -1 is passed to the delete command.
    EXPECT_EQ(sent(), (std::vector<std::string>{"47:418263;3;1234;\xB2\xE2\xE0\xED;", "48:418263;3;", "44:418263;-1;"}));
    EXPECT_EQ(takeMessages(), (QStringList{"Успешно!", "Успешно!", "Успешно!"}));
}

TEST_F(OperatorsWindow, RefusesBadNumbersAndNamesBeforeSending) {
    openClean();
    auto& w = window();
    w.Edit5->setText("x");
    w.Button3Click();
    // A number that is not digits is refused before anything is sent.
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Номер оператора неверный."});
    w.Edit5->setText("1");
    // Every frame ends its fields with ';', and a name containing one is refused before sending,
    // with one message.
    w.Edit2->setText("a;b");
    w.Button1Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(sent().empty());
    w.Edit5->setText("40");
    w.Button3Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // Number 40 passes the window's own check, so the read goes out. The registrar refuses it, and
    // the message is headed with the operator's number.
    EXPECT_TRUE(m[0].startsWith("Оператор 40 \n  ")) << m[0].toStdString();
    EXPECT_NE(w.Edit6->text(), "0000");
}

TEST_F(OperatorsWindow, TheCodeBoxFollowsEachReplyAndEmptiesWithoutOne) {
    openClean();
    auto& w = window();
    w.Edit5->setText("2");
    // The refusal's code fills the code box. A dropped read then empties it, and a good read shows
    // 0000.
    registrar().addFault(errorOn(cmd::GetOperatorParams, "0104"));
    w.Button3Click();
    EXPECT_EQ(w.Edit6->text(), "0104");
    registrar().addFault(cmd::GetOperatorParams, {sim::FaultKind::Drop}, 0);
    w.Button3Click();
    EXPECT_EQ(w.Edit6->text(), "");
    registrar().clearFaults();
    w.Button3Click();
    EXPECT_EQ(w.Edit6->text(), "0000");
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith("Оператор 2 \n  ")) << m[0].toStdString();
    // This window's timeout text names the command itself, unlike the other windows' timeout
    // messages.
    EXPECT_EQ(m.mid(1), (QStringList{"Таймаут устройства! GetOperatorParams Ошибка!", "Успешно!"}));
}

using PaymentsWindow = ConfigTest<TForm34>;

TEST_F(PaymentsWindow, AddSendsTheMaskAndReadFillsTheGrid) {
    openClean();
    auto& w = window();
    EXPECT_EQ(w.StringGrid1->columnCount(), 5);
    // On this model the terminal column is absent, so CheckBox4 stays disabled. The add button is
    // enabled only once both the name and the number are filled.
    EXPECT_FALSE(w.CheckBox4->isEnabled());
    EXPECT_FALSE(w.Button2->isEnabled());
    w.Edit1->setText("ЧЕК");
    EXPECT_FALSE(w.Button2->isEnabled());
    w.Edit2->setText("4");
    EXPECT_TRUE(w.Button2->isEnabled());
    w.CheckBox1->setChecked(true);
    w.CheckBox3->setChecked(true);
    w.CheckBox4->setChecked(true);  // no terminal column on this model
    w.Button2Click();
    // Worked mask: boxes 1 and 3 give 81. The ticked but disabled box 4 adds nothing. The name
    // goes out as single-byte text.
    EXPECT_EQ(sent(), std::vector<std::string>{"45:418263;4;81;\xD7\xC5\xCA;"});
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // Permissions 0x03 for type 2 read back as the first two permission columns allowed and the
    // third refused.
    registrar().state().paymentTypes[2].permissions = 0x03;
    w.Button3Click();
    // A successful read of the whole table shows no message at all.
    EXPECT_EQ(takeMessages().join("|").toStdString(), "");
    EXPECT_EQ(w.StringGrid1->item(4, 1)->text(), "ЧЕК");
    EXPECT_EQ(w.StringGrid1->item(2, 2)->text(), "Разрешено");
    EXPECT_EQ(w.StringGrid1->item(2, 3)->text(), "Разрешено");
    EXPECT_EQ(w.StringGrid1->item(2, 4)->text(), "Запрещено");
    EXPECT_TRUE(w.Button3->isEnabled());
}

TEST_F(PaymentsWindow, AReadThatFailsKeepsTheRowsAlreadyFilled) {
    openClean();
    auto& w = window();
    registrar().state().paymentTypes[3].permissions = 0x01;
    // The fourth read is refused.
    registrar().addFault({cmd::GetPaymentParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1});
    w.Button3Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // The failed read shows one message headed by the read's title.
    EXPECT_TRUE(m[0].startsWith("Чтение форм оплаты:\n  "));
    EXPECT_TRUE(w.StringGrid1->item(0, 1)->text().isEmpty());
}

// ---------------------------------------------------------------- server windows

using AcquirerWindow = ConfigTest<TForm49>;

TEST_F(AcquirerWindow, WriteSendsEncodedFieldsAndReadShowsThemBack) {
    openClean();
    auto& w = window();
    w.CheckBox1->setChecked(false);
    // These address boxes hold the values the frame below is checked against.
    w.Edit1->setText("192.168.1.10");
    w.Edit2->setText("255.255.255.0");
    w.Edit3->setText("192.168.1.1");
    w.Edit4->setText("10.0.0.5");
    w.Edit5->setText("8080");
    w.Edit7->setText("60");
    w.Edit8->setText("30");
    w.Edit9->setText("acq.tax.ua");
    w.CheckBox2->setChecked(true);
    w.Button2Click();
    EXPECT_EQ(sent(), (std::vector<std::string>{"191:418263;0;1;acq.tax.ua;1;",
                                                "251:418263;0;C0A8010A;FFFFFF00;C0A80101;0A000005;901F;3C00;1E00;"}));
    // The write's success text is in English, while the read below reports in Russian.
    EXPECT_EQ(takeMessages(), QStringList{"Success!"});
    // The boxes are emptied so the read must refill them from the registrar.
    for (QLineEdit* e : {w.Edit1, w.Edit4, w.Edit5, w.Edit9}) e->clear();
    w.Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(w.Edit1->text(), "192.168.1.10");
    EXPECT_EQ(w.Edit4->text(), "10.0.0.5");
    EXPECT_EQ(w.Edit5->text(), "8080");
    EXPECT_EQ(w.Edit9->text(), "acq.tax.ua");
    EXPECT_TRUE(w.CheckBox2->isChecked());
}

TEST_F(AcquirerWindow, BadTypedValuesSendNothingNotEvenTheName) {
    openClean();
    auto& w = window();
    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {
        {w.Edit1, "192.168.1.300", "Некорректный IP-адрес. Ошибка!"},
        {w.Edit2, "1.2.3", "Некорректный IP-адрес. Ошибка!"},
        {w.Edit4, "1..2.3", "Некорректный IP-адрес. Ошибка!"},
        {w.Edit5, "70000", "Некорректный номер порта. Ошибка!"},
        {w.Edit5, "-1", "Некорректный номер порта. Ошибка!"},
        {w.Edit7, "70000", "Некорректная величина параметра Периодичность связи. Ошибка!"},
    };
    for (const Case& c : cases) {
        // Each case first sets every field to a valid value and then spoils only one, so the
        // message must come from that box alone.
        for (QLineEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4}) e->setText("1.2.3.4");
        for (QLineEdit* e : {w.Edit5, w.Edit7, w.Edit8}) e->setText("10");
        c.box->setText(c.text);
        w.Button2Click();
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.text;
    }
    w.Edit4->setText("1.2.3.4");
    w.Edit5->setText("10");
    // A name with ';' is refused too. The journal stays empty, so the name command, which would go
    // first in a good write, is not sent either.
    w.Edit9->setText("bad;name");
    w.Button2Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(sent().empty());
}

TEST_F(AcquirerWindow, ARefusedReadIsNeverSuccessWithZeros) {
    openClean();
    auto& w = window();
    registrar().addFault(errorOn(cmd::GetAcquirerNetwork, "0104"));
    w.Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Чтение настроек сети:\n  "));
    EXPECT_TRUE(w.Edit1->text().isEmpty());
    // After a refused read no box is filled, and the code box holds the refusal code.
    EXPECT_EQ(w.Edit10->text(), "0104");
    // A gateway that is not hex makes the reply invalid. The boxes before the gateway are filled;
    // the gateway box and the one after it stay empty.
    registrar().state().network.interface.gateway = "C0A801zz";
    w.Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{kInvalidServerData});
    EXPECT_EQ(w.Edit1->text(), "192.168.1.100");
    EXPECT_EQ(w.Edit2->text(), "255.255.255.0");
    EXPECT_TRUE(w.Edit3->text().isEmpty());
    EXPECT_TRUE(w.Edit4->text().isEmpty());
}

TEST_F(AcquirerWindow, SaveAndLoadAFileAndRefuseAnotherServersFile) {
    openClean();
    auto& w = window();
    w.Edit1->setText("192.168.1.10");
    w.Edit2->setText("255.255.255.0");
    w.Edit3->setText("192.168.1.1");
    w.Edit4->setText("10.0.0.5");
    w.Edit5->setText("8080");
    w.Edit7->setText("60");
    w.Edit8->setText("30");
    w.Edit9->setText("acq");
    // The chosen name has no extension. The save adds .TX1, which is why the file is then read as
    // acq.TX1.
    const QString path = QString::fromStdString((app().dir() / "acq").string());
    dialogs().fileNames.push_back(path);
    w.Button5Click();
    // Qt's filter form: the server's extension in either case, then every file.
    EXPECT_EQ(dialogs().filters, QStringList{"Text files (*.tx1 *.TX1);;All files (*)"});
    std::ifstream in((app().dir() / "acq.TX1").string(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Ten lines: a 0, the four addresses, the port, the two periods, the name and another 0.
    EXPECT_EQ(text, "0\n192.168.1.10\n255.255.255.0\n192.168.1.1\n10.0.0.5\n8080\n60\n30\nacq\n0\n");
    for (QLineEdit* e : {w.Edit1, w.Edit4, w.Edit9}) e->clear();
    dialogs().fileNames.push_back(path + ".TX1");
    w.Button4Click();
    EXPECT_EQ(w.Edit1->text(), "192.168.1.10");
    EXPECT_EQ(w.Edit9->text(), "acq");
    // A sales server file (4 lines) changes no box.
    std::ofstream((app().dir() / "sales.TX2").string()) << "1.2.3.4\n80\nx\n0\n";
    dialogs().fileNames.push_back(QString::fromStdString((app().dir() / "sales.TX2").string()));
    w.Button4Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(w.Edit4->text(), "10.0.0.5");
    // No file name is queued, so the dialog acts as cancelled.
    w.Button4Click();  // cancelled
    EXPECT_EQ(takeMessages(), QStringList{"Файл не выбран. Ошибка."});
    // Saving and loading files sends nothing to the registrar.
    EXPECT_TRUE(sent().empty());
}

TEST_F(AcquirerWindow, PrintoutSendsItsThreeCommands) {
    openClean();
    window().Button6Click();
    EXPECT_EQ(sent(), (std::vector<std::string>{"96:418263;", "166:418263;3;;;", "101:418263;0;"}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
}

using RemoteWindow = ConfigTest<TForm42>;

TEST_F(RemoteWindow, AutomaticReadDoesNotLoopOnItsErrorBox) {
    // The network read is refused on the window's opening. Closing that error box re-activates the
    // window, and the read must not be sent again.
    registrar().addFault({cmd::GetNetworkSettings, sim::Fault(sim::FaultKind::Error, 0, "0104"), 0});
    open();
    int reads = 0;
    for (const auto& e : registrar().journal()) reads += e.command == cmd::GetNetworkSettings;
    EXPECT_EQ(reads, 1);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Проверка состояния удаленного доступа :\n  "));
}

TEST_F(RemoteWindow, WritesOnlyTheServerAddressAndPort) {
    open();
    takeMessages();
    registrar().clearJournal();
    auto& w = window();
    w.Edit4->setText("10.9.8.7");
    w.Edit5->setText("443");
    w.Edit10->setText("");
    w.Button2Click();
    EXPECT_EQ(sent(), (std::vector<std::string>{"191:418263;1;1;;0;", "208:418263;0A090807;BB01;"}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
}

using StorageWindow = ConfigTest<TForm59>;

TEST_F(StorageWindow, NetworkNumberIsSetOnEachOpeningAndSent) {
    openClean();
    auto& w = window();
    // The network number box is set to 1 each time the window opens.
    EXPECT_EQ(w.Edit2->text(), "1");
    w.Edit4->setText("10.0.0.1");
    w.Edit5->setText("21");
    w.Edit1->setText("300");
    w.Button2Click();
    // Port 21 (0x15) goes out as 1500, low byte first, while Edit1's 300 is sent as typed.
    EXPECT_EQ(sent().back(), "149:418263;1;0A000001;1500;300;");
    w.Button1Click();
    // The read sends only the network number, and its answer puts 300 back in Edit1.
    EXPECT_EQ(sent().back(), "150:418263;1;");
    EXPECT_EQ(w.Edit1->text(), "300");
}

using SalesWindow = ConfigTest<TForm65>;

TEST_F(SalesWindow, ReadErrorHasItsOwnTitle) {
    openClean();
    registrar().addFault(errorOn(cmd::GetServerAddress, "0104"));
    window().Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Проверка состояния сервера Ethernet продаж:\n  "));
}

// The code box shows the code of the latest command that went out: the printout's good answer
// replaces the read's refusal.
TEST_F(SalesWindow, APrintoutAfterARefusedReadShowsItsOwnCode) {
    openClean();
    registrar().addFault(errorOn(cmd::GetServerAddress, "0104"));
    window().Button1Click();
    // The refusal fills the code box, and the printout's good answer then replaces it.
    EXPECT_EQ(window().Edit9->text(), "0104");
    window().Button6Click();
    EXPECT_EQ(window().Edit9->text(), "0000");
    EXPECT_EQ(takeMessages().last(), "Успешно!");
}

// ---------------------------------------------------------------- WiFi and GSM

namespace {
template <class W>
struct RadioTest : ConfigTest<W> {
    // A model with radios, so the WiFi and GSM windows and their commands are available.
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra KSR-21L";
        return o;
    }
};
}  // namespace

using WifiWindow = RadioTest<TForm56>;

TEST_F(WifiWindow, CommandLineFollowsTheBoxesAndIsSentAfterThePassword) {
    openClean();
    auto& w = window();
    // Edit3 is rebuilt from the boxes as they change: name, authorisation index, encryption index,
    // key, each followed by ';'.
    EXPECT_EQ(w.Edit3->text(), ";0;0;;");
    w.Edit1->setText("Shop");
    w.ComboBox1->setCurrentIndex(3);
    w.ComboBox2->setCurrentIndex(4);
    w.Edit2->setText("secret");
    EXPECT_EQ(w.Edit3->text(), "Shop;3;4;secret;");
    w.Button3Click();
    EXPECT_EQ(sent(), std::vector<std::string>{"186:418263;Shop;3;4;secret;"});
    w.Button4Click();
    // Before any switching the connection read reports no connection.
    EXPECT_EQ(w.Label8->text(), "Нет соединения");
    w.Button5Click();
    w.Button4Click();
    EXPECT_EQ(w.Label8->text(), "Соединение установлено: 87%Shop");
    // The connection reads add no message. Only the write and the finished sequence report.
    EXPECT_EQ(takeMessages(), (QStringList{"Успешно!", "Выполнено!"}));
    const std::vector<std::string> s = sent();
    // The first two frames, the settings write and the first connection read, are skipped. The
    // next three are the switch-on sequence: three switches of module 4, ending with 10.
    EXPECT_EQ(std::vector<std::string>(s.begin() + 2, s.begin() + 5),
              (std::vector<std::string>{"179:418263;4;3;", "179:418263;4;0;", "179:418263;4;10;"}));
}

TEST_F(WifiWindow, AKeyWithASemicolonIsRefusedNotStripped) {
    openClean();
    auto& w = window();
    w.Edit1->setText("Shop");
    w.Edit2->setText("se;cret");
    w.Button3Click();
    // A key with ';' is refused with a message rather than sent with the character removed.
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(sent().empty());
}

// Esc or closing the window while WiFi is being switched on stops the sequence before its next
// switch; the window stays until it has said what was switched, and a close then closes it.
TEST_F(WifiWindow, EscOrClosingDuringTheSwitchOnStopsBeforeTheNextSwitch) {
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close");
        open();
        TForm56& w = window();
        w.show();
        registrar().clearJournal();
        takeMessages();
        dialogs().errors.clear();
        bool visibleAfterwards = false;
        // The queued call runs while the switch-on sequence waits for the first answer. It sends
        // Esc or closes the window mid-sequence and records whether the window is still shown
        // right then.
        QMetaObject::invokeMethod(
            &w,
            [&] {
                if (esc) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(&w, &escape);
                } else {
                    w.close();
                }
                visibleAfterwards = w.isVisible();
            },
            Qt::QueuedConnection);
        w.Button5Click();
        EXPECT_TRUE(visibleAfterwards);
        // Only the first switch, Bluetooth off, went out before the stop took effect.
        EXPECT_EQ(sent(), std::vector<std::string>{"179:418263;4;3;"}) << "nothing after the first switch";
        EXPECT_EQ(takeMessages(), QStringList{"Включение WiFi остановлено. Выполнено: «Выключение Bluetooth»; "
                                              "не выполнено: «Выключение GSM», «Включение WiFi»."});
        EXPECT_TRUE(dialogs().errors.isEmpty()) << "a stop the user asked for is no error";
        // Esc leaves the window open once the summary is shown, while a close then closes it.
        EXPECT_EQ(w.isVisible(), esc);
    }
}

TEST_F(WifiWindow, ReadFillsTheBoxes) {
    registrar().state().network.radio.ssid = "Cafe";
    registrar().state().network.radio.authorisation = 2;
    registrar().state().network.radio.encryption = 3;
    registrar().state().network.radio.key = "k1";
    openClean();
    auto& w = window();
    w.Button2Click();
    // The read rebuilds the command line from the registrar's values and shows the answer's code.
    EXPECT_EQ(w.Edit3->text(), "Cafe;2;3;k1;");
    EXPECT_EQ(w.Edit4->text(), "0000");
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
}

// A switch left without an answer leaves the code box as it was.
TEST_F(WifiWindow, ASwitchWithoutAnAnswerLeavesTheCodeBoxAsItWas) {
    openClean();
    auto& w = window();
    registrar().addFault(errorOn(cmd::SwitchWirelessModule, "0104"));
    w.Button6Click();
    EXPECT_EQ(w.Edit4->text(), "0104");
    takeMessages();
    registrar().addFault(cmd::SwitchWirelessModule, {sim::FaultKind::Drop}, 0);
    w.Button5Click();
    // Unlike the decimal-point and operator windows, a switch left without an answer keeps the
    // earlier refusal code in the code box.
    EXPECT_EQ(w.Edit4->text(), "0104");
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка выполнения команды. Таймаут"});
}

using GsmWindow = RadioTest<TForm61>;

TEST_F(GsmWindow, OnlyTheTickedPinIsSent) {
    openClean();
    auto& w = window();
    w.Button3Click();
    // With no setting ticked, the window warns and sends nothing.
    EXPECT_EQ(takeMessages(), QStringList{"Внимание! Ни одна из настроек сети не отмечена на установку!"});
    w.Edit6->setText("1234");
    w.CheckBox3->setChecked(true);
    w.Button3Click();
    // Only the ticked PIN goes out, with the value 5 in front of it.
    EXPECT_EQ(sent(), std::vector<std::string>{"180:418263;5;1234;"});
    EXPECT_EQ(w.Edit3->text(), "0000");
    EXPECT_EQ(w.Edit4->text().size(), 17);
}

TEST_F(GsmWindow, ConnectionStateFlagsAndUnknownQuality) {
    openClean();
    auto& w = window();
    // With the modem off, CheckBox6 is ticked, CheckBox7 is not, and the quality shows as unknown
    // with the bar at 0.
    w.Button4Click();  // modem off: not initiated, quality unknown
    EXPECT_TRUE(w.CheckBox6->isChecked());
    EXPECT_FALSE(w.CheckBox7->isChecked());
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_EQ(w.Label11->text(), "Качество связи (0-31): неизвестно");
    registrar().state().network.radio.gsmOn = true;
    registrar().state().network.radio.signalQuality = 31;
    w.Button4Click();
    // With the modem on and quality 31, the bar shows 31 and CheckBox6 clears.
    EXPECT_EQ(w.ProgressBar1->value(), 31);
    EXPECT_FALSE(w.CheckBox6->isChecked());
    EXPECT_TRUE(w.CheckBox12->isChecked());
}

TEST_F(GsmWindow, ChosenActionSurvivesTheMessageBox) {
    openClean();
    auto& w = window();
    w.ComboBox1->setCurrentIndex(1);
    w.Button2Click();
    // The chosen item 1 goes out as the value for module 4. A good answer enables SpeedButton2.
    EXPECT_EQ(sent(), std::vector<std::string>{"179:418263;4;1;"});
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    registrar().addFault(errorOn(cmd::SwitchWirelessModule));
    w.Button2Click();
    EXPECT_EQ(takeMessages().size(), 1);
    // The error box's re-activation must not reset the chosen action.
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
}

TEST(RadioCommands, ModelsWithoutRadiosDoNotKnowThem) {
    test::AppFixture f;
    f.connectSerial();
    // A model without radios answers the WiFi read with 0002.
    const CommandReply* r = f.ctx().session.send(cmd::GetWifiSettings, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->errorCode, "0002");
}

TEST_F(ParametersWindow, KeepingTheSpeedSendsZeroAndRewritesTheMainWindowsSpeed) {
    openClean();
    auto& w = window();
    const QString before = app().main().ComboBox2->currentText();
    const int openedBefore = app().links.openedSpeed();
    w.ComboBox2->setCurrentIndex(11);
    w.Edit2->setText("1");
    w.Edit3->setText("2");
    w.Edit4->setText("3");
    w.Button6Click();
    // Index 11 keeps the speed: the frame carries 0, no reopen happens, and the registrar stays at
    // 115200.
    EXPECT_EQ(sent(), std::vector<std::string>{"39:418263;0;0;0000;00;01;02;03;"});
    EXPECT_EQ(app().main().ComboBox2->currentText(), before);
    // The main window's speed is written back unchanged to the settings.
    EXPECT_NE(app().readSettings().find("Speed=" + before.toStdString()), std::string::npos);
    EXPECT_EQ(app().links.openedSpeed(), openedBefore);
    EXPECT_EQ(registrar().state().lineSpeed, 115200);
}

TEST_F(ParametersWindow, OnAUsbLinkNothingIsReopened) {
    session().disconnect();
    ASSERT_TRUE(session().openUsb());
    openClean();
    auto& w = window();
    // On USB the speed list starts at "Не изменять". A new speed is written, but the link is not
    // reopened and stays connected.
    EXPECT_EQ(w.ComboBox2->currentText(), "Не изменять");
    const int openedBefore = app().links.openedSpeed();
    w.ComboBox2->setCurrentIndex(6);
    w.Edit2->setText("32");
    w.Edit3->setText("32");
    w.Edit4->setText("40");
    w.Button6Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(app().links.openedSpeed(), openedBefore);
    EXPECT_TRUE(session().connected());
}

TEST_F(WifiWindow, ANetworkWithoutAKeyReadsBackWithAnEmptyKey) {
    registrar().state().network.radio.ssid = "Open";
    registrar().state().network.radio.encryption = 0;
    registrar().state().network.radio.key = "";
    openClean();
    auto& w = window();
    w.Edit2->setText("old");
    w.Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // The registrar's empty key reads back as an empty last field, and it clears the key box that
    // held "old".
    EXPECT_EQ(w.Edit3->text(), "Open;0;0;;");
    EXPECT_TRUE(w.Edit2->text().isEmpty());
}

TEST_F(GsmWindow, NoSimAndBlockedSimTickTheirBoxesOnlyAndClearEmptiesThem) {
    auto& radio = registrar().state().network.radio;
    radio.gsmOn = true;
    radio.simPresent = false;
    radio.simBlocked = true;  // flags 12
    openClean();
    auto& w = window();
    w.Button4Click();
    EXPECT_TRUE(w.CheckBox7->isChecked());
    EXPECT_TRUE(w.CheckBox10->isChecked());
    // Only the SIM boxes match the flags. The other state boxes stay clear.
    for (QCheckBox* c : {w.CheckBox6, w.CheckBox8, w.CheckBox9, w.CheckBox11}) EXPECT_FALSE(c->isChecked());
    // The clear button empties the state boxes and the quality bar.
    w.Button6Click();
    EXPECT_FALSE(w.CheckBox7->isChecked());
    EXPECT_EQ(w.ProgressBar1->value(), 0);
}

TEST_F(WifiWindow, ItsMenuItemsFollowTheModel) {
    EXPECT_TRUE(app().main().item("WiFi1")->isEnabled());
    EXPECT_TRUE(app().main().item("VoltraKSR21L1")->isEnabled());
    app().main().openFromMenu("WiFi1");
    EXPECT_EQ(dialogs().opened.last(), "TForm56");
}

TEST_F(ParametersWindow, RadioMenuItemsAreClosedOnAModelWithoutRadios) {
    EXPECT_FALSE(app().main().item("WiFi1")->isEnabled());
    EXPECT_FALSE(app().main().item("VoltraKSR21L1")->isEnabled());
    // On a model without radios both radio menu items are disabled, while N19 stays enabled.
    EXPECT_TRUE(app().main().item("N19")->isEnabled());
}

namespace {
struct TerminalModelPayments : ConfigTest<TForm34> {
    // A model with the terminal column in the payment table.
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra RG-431";
        return o;
    }
};
}  // namespace

TEST_F(TerminalModelPayments, HasTheTerminalColumnAndSendsItsBitExceptForCash) {
    openClean();
    auto& w = window();
    EXPECT_EQ(w.StringGrid1->columnCount(), 6);
    EXPECT_TRUE(w.CheckBox4->isEnabled());
    w.Edit1->setText("CARD");
    w.CheckBox1->setChecked(true);
    w.CheckBox4->setChecked(true);
    w.Edit2->setText("1");
    w.Button2Click();
    w.Edit2->setText("0");
    w.Button2Click();
    // The terminal box adds 10 to the mask for type 1 (11) but not for type 0 (01). The read then
    // shows the terminal column allowed for row 1 and refused for row 0.
    EXPECT_EQ(sent(), (std::vector<std::string>{"45:418263;1;11;CARD;", "45:418263;0;01;CARD;"}));
    w.Button3Click();
    EXPECT_EQ(w.StringGrid1->item(1, 5)->text(), "Разрешено");
    EXPECT_EQ(w.StringGrid1->item(0, 5)->text(), "Запрещено");
}

namespace {
// Opened as the desktop opens it, the payment window shows every column title, and every other
// text, in full; a read leaves it so.
void expectPaymentWindowWhole(TForm34& w) {
    // Showing, activating and delivering posted events lays the window out as on the desktop
    // before its widgets are inspected.
    w.show();
    w.activate();
    QApplication::sendPostedEvents();
    // The check runs twice, as opened and again after a read, since the read refills the grid.
    for (bool read : {false, true}) {
        if (read) w.Button3Click();
        int sections = 0;
        for (const ui::InventoryItem& i : ui::widgetInventory(w)) {
            EXPECT_FALSE(i.clipped) << i.className.toStdString() << " " << i.text.toStdString() << " read " << read;
            // Counts the header's column sections in the inventory. It must equal the grid's
            // column count, so no column is left out of sight.
            sections += i.className == "QHeaderView" && i.index >= 0;
        }
        EXPECT_EQ(sections, w.StringGrid1->columnCount());
    }
    w.hide();
}
}  // namespace

TEST_F(PaymentsWindow, EveryColumnIsInSightWhenTheWindowOpens) { expectPaymentWindowWhole(window()); }

TEST_F(TerminalModelPayments, EveryColumnIsInSightWhenTheWindowOpens) { expectPaymentWindowWhole(window()); }
