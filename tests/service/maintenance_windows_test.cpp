// The maintenance reminder and the service counters.
#include <gtest/gtest.h>

#include <QDate>

#include "link/command_codes.h"
#include "service/maintenance_window.h"
#include "service/service_counters_window.h"
#include "shell/main_window.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/ukrainian_interface.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;

using Maintenance = kasmon::test::WindowTest<TForm38>;
using ServiceCounters = kasmon::test::WindowTest<TForm39>;

namespace {
// Fills the boxes a successful send needs: Edit2 carries the password that opens every request
// (418263), Edit3 and Edit4 the same new password twice, the date and a day count, so each test
// only changes the box it is about.
void fillReminder(TForm38& w) {
    w.Edit2->setText("418263");
    w.Edit3->setText("111111");
    w.Edit4->setText("111111");
    w.DateEdit1->setDate(QDate(2024, 3, 1));
    w.Edit5->setText("7");
}
}  // namespace

// With Memo1 empty the window sends the reminder request alone, with no message-line request
// before it.
TEST_F(Maintenance, EmptyMemoSendsOnlyTheReminder) {
    open();
    fillReminder(window());
    window().CheckBox3->setChecked(true);
    window().CheckBox6->setChecked(true);
    registrar().clearJournal();
    // The date 1 March 2024 goes as 010324 (day, month, two-digit year); 7 comes from Edit5, and
    // with CheckBox3 and CheckBox6 checked the last field is 12.
    window().Button3Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0x35, "418263;111111;010324;7;12;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
}

TEST_F(Maintenance, MemoLinesSkipEmptyOnesAndTheRoundTripReadsBack) {
    open();
    fillReminder(window());
    // The blank middle line is skipped, so the second written line goes with number 1, not 2: the
    // numbering counts only the lines that are sent.
    window().Memo1->setPlainText("Вызовите мастера\n\nтел. 123");
    window().CheckBox4->setChecked(true);
    registrar().clearJournal();
    window().Button3Click();
    // Message lines go first, each as its own request with its number, and the reminder request
    // comes after them; CheckBox4 alone gives 04 in the last field.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0x34, "418263;0;Вызовите мастера;"},
                                                        {0x34, "418263;1;тел. 123;"},
                                                        {0x35, "418263;111111;010324;7;04;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // The boxes are spoiled on purpose before the read-back, so the asserts below can only pass if
    // Button4Click overwrote them with what the registrar stored.
    window().DateEdit1->setDate(QDate(2030, 1, 1));
    window().Edit5->setText("0");
    window().CheckBox4->setChecked(false);
    window().Button4Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().DateEdit1->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window().Edit5->text(), "7");
    EXPECT_TRUE(window().CheckBox4->isChecked());
    // CheckBox3 was never checked in this test, so after the read-back it stays unchecked under
    // the stored 04.
    EXPECT_FALSE(window().CheckBox3->isChecked());
}

// Every case must be refused inside the window: the journal stays empty and exactly one message is
// shown, so no message line reaches the registrar ahead of a failing check.
TEST_F(Maintenance, InputsAreCheckedBeforeTheFirstLine) {
    open();
    struct Case {
        const char* newPassword;
        const char* again;
        const char* days;
        const char* memo;
    } cases[] = {
        {"111111", "222222", "7", "строка"},      // passwords differ
        {"11;111", "11;111", "7", "строка"},      // separator in a password
        {"111111", "111111", "x", "строка"},      // days not a number
        {"111111", "111111", "7", "a;b"},         // separator in the message
        {"111111", "111111", "7", "\x01" "ab"},   // control character in the message
        {"111111", "111111", "7", "0123456789012345678901234567890123456789012345678"},  // 49 characters
    };
    for (const Case& c : cases) {
        fillReminder(window());
        window().Edit3->setText(c.newPassword);
        window().Edit4->setText(c.again);
        window().Edit5->setText(c.days);
        window().Memo1->setPlainText(QString::fromUtf8(c.memo));
        registrar().clearJournal();
        window().Button3Click();
        EXPECT_TRUE(registrar().journal().empty()) << c.memo << c.days;
        EXPECT_EQ(takeMessages().size(), 1);
    }
    // Differing passwords give the wrong-password text, which is checked word for word here after
    // the loop.
    window().Edit3->setText("1");
    window().Edit4->setText("2");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Неверный пароль. Попробуйте ещё раз!"});
}

// The old password is checked by the registrar, not the window: the request goes out, the reply's
// error is shown under the operation's heading, and its code 0006 lands in Edit1.
TEST_F(Maintenance, WrongOldPasswordIsTheRegistrarsRefusal) {
    open();
    fillReminder(window());
    window().Edit2->setText("999999");
    window().Button3Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Установить информацию о сервисном обслуживании:\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit1->text(), "0006");
}

TEST_F(Maintenance, InvalidDateFromTheRegistrarLeavesTheDateEdit) {
    open();
    window().DateEdit1->setDate(QDate(2025, 5, 5));
    // 310224 would be 31 February 2024, which is no date, so the read must report a failure and
    // leave DateEdit1 as it was.
    registrar().state().reminderDate = "310224";
    window().Button4Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_NE(m[0], "Успешно!");
    EXPECT_EQ(window().DateEdit1->date(), QDate(2025, 5, 5));
}

TEST_F(Maintenance, ReadTimeoutHasItsOwnText) {
    open();
    // The fault count of 1000 keeps the registrar silent through every resend of the exchange, so
    // the read ends in the timeout text.
    registrar().addFault(cmd::GetReminder, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button4Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
}

// A read that got no answer empties the code box: it never shows an earlier reply's code as its own.
TEST_F(Maintenance, ACodeBoxAfterATimeoutIsEmpty) {
    // The first read succeeds and puts 0000 into Edit1; the second read then times out and has to
    // clear that box rather than leave 0000 standing.
    open();
    window().Button4Click();
    takeMessages();
    ASSERT_EQ(window().Edit1->text(), "0000");
    registrar().addFault(cmd::GetReminder, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button4Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
    EXPECT_EQ(window().Edit1->text(), "");
}

// The report goes as three requests, each opened by the same password, and a success shows no
// message at all.
TEST_F(Maintenance, ReportPrintsInsideAReceiptWithTheFactoryPassword) {
    open();
    registrar().clearJournal();
    window().Button1Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x60, "418263;"}, {0x84, "418263;3;"}, {0x65, "418263;0;"}}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

// A printout that fails leaves its receipt open: one question, and Yes closes it.
TEST_F(Maintenance, AFailedReportAsksAndYesClosesItsReceipt) {
    open();
    // The error fault hits the printout step only, so the receipt is opened and then left open;
    // the Yes queued in dialogs() answers the question that follows.
    registrar().addFault(cmd::InformationPrintout, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    registrar().clearJournal();
    dialogs().answers = {ui::Answer::Yes};
    window().Button1Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x60, "418263;"}, {0x84, "418263;3;"}, {0x65, "418263;0;"}}));
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    const QStringList m = takeMessages();
    // Three messages: the printout failure itself, the question about the open receipt, and the
    // confirmation that it was closed.
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[1], "Нефискальный чек остался открытым.\nЗакрыть его сейчас?");
    EXPECT_EQ(m[2], "Нефискальный чек закрыт.");
}

// Entry 0 can be read but not written; entries 3, 4 and 5 reverse this. The test calls
// ComboBox1Change itself after each setCurrentIndex.
TEST_F(ServiceCounters, EnablingFollowsTheCounter) {
    open();
    EXPECT_TRUE(window().Button2->isEnabled());
    EXPECT_FALSE(window().Button4->isEnabled());
    for (int i : {3, 4, 5}) {
        window().ComboBox1->setCurrentIndex(i);
        window().ComboBox1Change();
        EXPECT_FALSE(window().Button2->isEnabled()) << i;
        EXPECT_TRUE(window().Button4->isEnabled()) << i;
    }
    window().ComboBox1->setCurrentIndex(1);
    window().ComboBox1Change();
    EXPECT_EQ(window().Edit1->text(), "0");
}

TEST_F(ServiceCounters, LastEntryIsCounter71AndAReadKeepsChoiceAndValue) {
    open();
    // The last combo entry must map to counter 71: the registrar's value 1 there and the 71 in the
    // request prove the mapping.
    registrar().state().serviceParams[71] = 1;
    window().ComboBox1->setCurrentIndex(window().ComboBox1->count() - 1);
    window().ComboBox1Change();
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0x89, "418263;71;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // A read must not reset the chosen entry or the value box.
    EXPECT_EQ(window().ComboBox1->currentIndex(), window().ComboBox1->count() - 1);
    EXPECT_EQ(window().Edit1->text(), "1");
}

TEST_F(ServiceCounters, PreparedTextStandsBesideTheRawValue) {
    open();
    // Counter 0 comes back as the raw value 100 in Edit1 and as 100% in Label3; counter 1 with
    // value 2 shows 2. USB in the label.
    window().Button2Click();  // counter 0, the battery
    EXPECT_EQ(window().Edit1->text(), "100");
    EXPECT_EQ(window().Label3->text(), "100%");
    registrar().state().serviceParams[1] = 2;
    window().ComboBox1->setCurrentIndex(1);
    window().ComboBox1Change();
    window().Button2Click();
    EXPECT_EQ(window().Edit1->text(), "2");
    EXPECT_EQ(window().Label3->text(), "2. USB");
    // What was read goes back as it is.
    registrar().clearJournal();
    window().Button3Click();
    // The write sends Edit1's raw text, not the label's prepared text.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0x88, "418263;1;2;"}}));
}

TEST_F(ServiceCounters, ValuesBeyondTheFieldAreRefused) {
    open();
    window().ComboBox1->setCurrentIndex(2);
    window().ComboBox1Change();
    // 4294967297 is 2^32 + 1, past the range of an unsigned 32-bit value; a letter and a separator
    // are refused the same way, each with one message and nothing sent.
    for (const char* bad : {"4294967297", "abc", "1;2"}) {
        window().Edit1->setText(bad);
        registrar().clearJournal();
        window().Button3Click();
        EXPECT_TRUE(registrar().journal().empty()) << bad;
        EXPECT_EQ(takeMessages().size(), 1);
    }
}

// Entry 3 with value 1 puts the registrar into storage mode; the session then drops, and the main
// window returns to its unconnected state, with the connect caption on Button3 and the port combo
// enabled again.
TEST_F(ServiceCounters, StorageModeClosesTheLinkAndTheMainWindowShowsItDisconnected) {
    open();
    window().ComboBox1->setCurrentIndex(3);
    window().ComboBox1Change();
    window().Edit1->setText("1");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_TRUE(registrar().state().storageMode);
    EXPECT_FALSE(session().connected());
    EXPECT_EQ(app().main().Button3->text(), "Подключить");
    EXPECT_TRUE(app().main().ComboBox1->isEnabled());
}

TEST_F(ServiceCounters, FailedReadShowsTheCatalogue) {
    open();
    registrar().addFault(cmd::GetServiceParam, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // A failed read is shown under its own heading, followed by the registrar's error text.
    EXPECT_TRUE(m[0].startsWith("Чтение служебных счетчиков:\n  ")) << m[0].toStdString();
}

// Overriding connectFirst to false leaves the fixture unconnected, so the settings can be written
// before the connection is made.
struct HighPriority : kasmon::test::WindowTest<TForm38> {
    bool connectFirst() override { return false; }
};

TEST_F(HighPriority, MaintenanceItemsShowAfterASuccessfulIdentification) {
    // With the priority level set to high, a successful identification must show menu items N1 and
    // N3.
    app().writeSettings({"[Priority]", "Level=high"});
    app().connectSerial();
    EXPECT_TRUE(app().main().item("N1")->isVisible());
    EXPECT_TRUE(app().main().item("N3")->isVisible());
}

// Edit5 and CheckBox2 are set first, so every malformed answer must leave them untouched.
TEST_F(Maintenance, MaskOrDaysThatAreNotValidAreSaidAndNothingChanges) {
    open();
    window().Edit5->setText("3");
    window().CheckBox2->setChecked(true);
    // Each answer has exactly one bad field: a one-character mask, a mask that is not a number, a
    // day count that is not a number, and a five-character date.
    for (const char* answer : {"010324;5;1;", "010324;5;ZZ;", "010324;x;01;", "01032;5;01;"}) {
        const std::string data = answer;
        registrar().commands().add(cmd::GetReminder, sim::Access::AnyMode,
                                   [data](sim::CommandContext& c) {
                                       // The handler cuts the answer at each ';' and adds each
                                       // piece as a reply field; any text after the last ';' would
                                       // be dropped, so every answer ends in ';'.
                                       size_t start = 0;
                                       for (size_t p; (p = data.find(';', start)) != std::string::npos; start = p + 1)
                                           c.add(std::string_view(data).substr(start, p - start));
                                   });
        window().Button4Click();
        EXPECT_EQ(takeMessages().size(), 1) << answer;
        EXPECT_EQ(window().Edit5->text(), "3") << answer;
        EXPECT_TRUE(window().CheckBox2->isChecked()) << answer;
    }
}

// A message line over the reminder's width names the box and the limit, with the count's own form in
// Ukrainian.
TEST_F(Maintenance, ALineTooLongNamesTheLimitInEitherLanguage) {
    open();
    fillReminder(window());
    // 49 characters, one over the limit; the window must name the box, the line number and 48.
    window().Memo1->setPlainText(QString(49, 'x'));
    registrar().clearJournal();
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"«Сообщение, строка 1»: строка длиннее 48 символов."});
    {
        // The Ukrainian interface applies only inside this block; the same click must now give the
        // Ukrainian text, with the count in its own grammatical form.
        kasmon::test::UkrainianInterface ukrainian;
        window().Button3Click();
        EXPECT_EQ(takeMessages(), QStringList{"«Повідомлення, рядок 1»: рядок довший за 48 символів."});
    }
    // Both refused clicks sent nothing.
    EXPECT_TRUE(registrar().journal().empty());  // nothing is sent before every line fits
}
