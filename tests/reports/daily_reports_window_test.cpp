// The daily report windows: X and Z reports, the control tape, the QKS212 upload.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "reports/daily_reports_window.h"
#include "reports/qks_daily_reports_window.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/ukrainian_interface.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;

using DailyReports = kasmon::test::WindowTest<TForm23>;
using QksDailyReports = kasmon::test::WindowTest<TForm48>;

TEST_F(DailyReports, XReportSendsThePasswordAndTypeAndShowsTheCode) {
    open();
    registrar().clearJournal();
    window().Button2Click();
    // The X report is a single command holding the password box's value and type 1.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xA1, "418263;1;"}}));
    EXPECT_EQ(window().Edit3->text(), "0000");
    EXPECT_TRUE(takeMessages().isEmpty());
    // The session's reply mark is set after the command. The failing Z report below shows it is
    // set on failure too.
    EXPECT_TRUE(session().replyAvailable());
}

TEST_F(DailyReports, EmptyPasswordSendsAnEmptyField) {
    open();
    // Clearing the password box is not refused. The empty value goes out as an empty first field,
    // giving ";1;".
    window().Edit1->clear();
    registrar().clearJournal();
    window().Button2Click();
    ASSERT_FALSE(registrar().journal().empty());
    EXPECT_EQ(registrar().journal().front().params, ";1;");
}

TEST_F(DailyReports, ZReportClosesTheShiftAndCountsItself) {
    open();
    registrar().state().shiftOpen = true;
    const int before = registrar().state().zReportCount;
    // The simulator closes the shift and adds one to its Z report count when the report succeeds.
    window().Button3Click();
    EXPECT_FALSE(registrar().state().shiftOpen);
    EXPECT_EQ(registrar().state().zReportCount, before + 1);
    EXPECT_EQ(window().Edit3->text(), "0000");
}

TEST_F(DailyReports, FailedZReportShowsTheCatalogueAndTheCodeAndSetsTheMark) {
    open();
    // The mark starts false so the test can see the failing report set it again.
    session().setReplyAvailable(false);
    // An error fault answers with code "070B" instead of staying silent.
    registrar().addFault(cmd::PrintReport, sim::Fault(sim::FaultKind::Error, 0, "070B"));
    window().Button3Click();
    EXPECT_TRUE(session().replyAvailable());
    EXPECT_EQ(window().Edit3->text(), "070B");
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // The message is the window's title followed by the catalogue text for the code.
    EXPECT_TRUE(m[0].startsWith("Печать дневных отчетов:\n  Ошибка работы с продажами!")) << m[0].toStdString();
}

// The Ukrainian interface: the title of the window's messages in Ukrainian, the report asked for
// exactly as in the Russian one.
TEST_F(DailyReports, TheUkrainianInterfaceSpeaksUkrainianAndAsksForTheSameReport) {
    // The Ukrainian interface stays installed while this object lives. Only the messages change;
    // the command's parameters match the Russian test above.
    kasmon::test::UkrainianInterface ukrainian;
    ASSERT_TRUE(ukrainian.installed());
    open();
    registrar().clearJournal();
    registrar().addFault(cmd::PrintReport, sim::Fault(sim::FaultKind::Error, 0, "070B"));
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xA1, "418263;1;"}}));
    EXPECT_EQ(window().Edit3->text(), "070B");
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Друк денних звітів:\n  ")) << m[0].toStdString();
}

TEST_F(DailyReports, TimeoutIsSaidAndNoOldCodeStays) {
    open();
    window().Button2Click();
    // A first report that succeeds leaves "0000", so the next check can show that the code does
    // not stay.
    ASSERT_EQ(window().Edit3->text(), "0000");
    registrar().addFault(cmd::PrintReport, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button2Click();
    // The timeout text is fixed, with no title and no catalogue lookup.
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка!"});
    EXPECT_NE(window().Edit3->text(), "0000");
}

TEST_F(DailyReports, ZeroingSaysItsOwnTitle) {
    open();
    registrar().addFault(cmd::PrintReport, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    // Button6 sends PrintReport, as the fault on that command shows, but its message carries the
    // control-tape zeroing title.
    window().Button6Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Обнуление контрольной ленты:\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit3->text(), "0107");
}

TEST_F(DailyReports, ControlTapeUsesTheFactoryPasswordForItsTitle) {
    open();
    window().Edit1->setText("000000");
    registrar().state().reportsPassword = "000000";  // the factory password stays the programming one
    registrar().clearJournal();
    window().Button5Click();
    const Sent sent = kasmon::test::sentTo(registrar());
    // The first, third and fourth commands carry the box's 000000. Only the second, which carries
    // the tape's title text, is sent with 418263.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (std::pair<int, std::string>{0x60, "000000;"}));
    EXPECT_EQ(sent[1], (std::pair<int, std::string>{0x61, "418263;%MHJc*** Контрольная лента ***;"}));
    EXPECT_EQ(sent[2], (std::pair<int, std::string>{0xA6, "000000;2;;;"}));
    EXPECT_EQ(sent[3], (std::pair<int, std::string>{0x65, "000000;0;"}));
}

TEST_F(DailyReports, FailedControlTapeKeepsTheReceiptOpen) {
    open();
    // The fault is on the report inside the receipt. Its message carries the registrar-state
    // title, not the daily reports one.
    registrar().addFault(cmd::AdditionalDailyReport, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    registrar().clearJournal();
    dialogs().answers = {ui::Answer::No};
    window().Button5Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith("Проверка состояния регистратора:\n  ")) << m[0].toStdString();
    EXPECT_EQ(m[1], "Нефискальный чек остался открытым.\nЗакрыть его сейчас?");
    // No was answered, so three commands go out with no closing, and the receipt stays non-fiscal.
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 3u);
    EXPECT_EQ(registrar().state().receiptState, sim::doc::NonFiscal);
}

// Yes closes the control tape's receipt with the password it was opened with.
TEST_F(DailyReports, YesClosesTheReceiptAFailedControlTapeLeftOpen) {
    open();
    window().Edit1->setText("000000");
    registrar().state().reportsPassword = "000000";
    // With the same fault and a Yes answer, a fourth command closes the receipt with the box's
    // 000000.
    registrar().addFault(cmd::AdditionalDailyReport, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    registrar().clearJournal();
    dialogs().answers = {ui::Answer::Yes};
    window().Button5Click();
    const Sent sent = kasmon::test::sentTo(registrar());
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3], (std::pair<int, std::string>{0x65, "000000;0;"}));
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    EXPECT_EQ(takeMessages().last(), "Нефискальный чек закрыт.");
}

TEST_F(DailyReports, PasswordWithSeparatorIsRefusedAndNothingSent) {
    open();
    // Neither a ';' field separator nor a control character may go out in a password.
    for (const char* bad : {"41;263", "41\x01" "263"}) {
        window().Edit1->setText(QString::fromLatin1(bad));
        registrar().clearJournal();
        window().Button2Click();
        window().Button5Click();
        EXPECT_TRUE(registrar().journal().empty()) << bad;
        // Both buttons refuse before sending, which gives two messages per pass.
        EXPECT_EQ(takeMessages().size(), 2);
    }
}

TEST_F(QksDailyReports, UploadWithoutGoodsSendsTwoCommands) {
    open();
    registrar().clearJournal();
    window().Button6Click();
    // The upload sends report type 5 and then type 2. Checking CheckBox1 adds a third command
    // carrying only the password.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xA1, "418263;5;"}, {0xA1, "418263;2;"}}));
    window().CheckBox1->setChecked(true);
    registrar().clearJournal();
    window().Button6Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0xA1, "418263;5;"}, {0xA1, "418263;2;"}, {0x3B, "418263;"}}));
}

TEST_F(QksDailyReports, FailedUploadDoesNotZero) {
    open();
    window().CheckBox1->setChecked(true);
    registrar().addFault(cmd::PrintReport, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    registrar().clearJournal();
    window().Button6Click();
    // The first report fails, so neither the second report nor the goods zeroing is sent.
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 1u);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Печать дневных отчетов:\n  "));
}

TEST_F(QksDailyReports, StatusButtonShowsTheUploadOnlyForVersion302OrHighLevel) {
    open();
    // With the default version 3.01 and medium level, the status click leaves the upload button
    // hidden.
    window().Button4Click();
    EXPECT_TRUE(window().Button6->isHidden());
    app().writeSettings({"[Priority]", "Level=high"});
    // The high level written to the settings takes effect on the next status click, which shows
    // the button.
    window().Button4Click();
    EXPECT_FALSE(window().Button6->isHidden());
}

TEST_F(QksDailyReports, GoodsZeroingFailsOnAnyCodeButZeros) {
    open();
    window().CheckBox1->setChecked(true);
    // A code whose class the catalogue lets pass still fails the zeroing.
    for (const char* code : {"0107", "0100"}) {
        registrar().addFault(cmd::ZeroGoodsDatabase, sim::Fault(sim::FaultKind::Error, 0, code));
        window().Button6Click();
        // Any code but "0000" gives the bare "Ошибка " message and leaves the code in the code
        // box.
        EXPECT_EQ(takeMessages(), QStringList{"Ошибка "}) << code;
        EXPECT_EQ(window().Edit3->text(), code);
    }
    registrar().addFault(cmd::ZeroGoodsDatabase, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button6Click();
    // A zeroing with no answer says the fixed timeout text instead.
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка!"});
}
