// The reports printed inside a non-fiscal receipt: periodic, goods sold, additional daily reports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLayout>

#include "link/command_codes.h"
#include "reports/additional_reports_window.h"
#include "reports/goods_report_window.h"
#include "reports/periodic_report_window.h"
#include "shell/main_window.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;

using PeriodicReport = kasmon::test::WindowTest<TForm25>;
using GoodsReport = kasmon::test::WindowTest<TForm24>;
using AdditionalReports = kasmon::test::WindowTest<TForm31>;

TEST_F(PeriodicReport, ByDatesSendsSixDigitDatesInsideAReceipt) {
    open();
    // Edit3's password goes only into the report command. The first and last commands keep 418263.
    window().Edit3->setText("123456");
    window().DateEdit1->setDate(QDate(2008, 10, 5));
    window().DateEdit2->setDate(QDate(2008, 10, 7));
    registrar().clearJournal();
    window().Button2Click();
    const Sent sent = kasmon::test::sentTo(registrar());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (std::pair<int, std::string>{0x60, "418263;"}));
    // Each date goes out as six digits: day, month, two-digit year.
    EXPECT_EQ(sent[1], (std::pair<int, std::string>{0xA2, "123456;051008;071008;0;"}));
    EXPECT_EQ(sent[2], (std::pair<int, std::string>{0x65, "418263;0;"}));
    // Button3 is enabled once the report has been sent.
    EXPECT_TRUE(window().Button3->isEnabled());
}

// Choosing dates or numbers swaps the range boxes in place: the buttons below stay put.
TEST_F(PeriodicReport, TheButtonsStayPutWhenTheKindOfRangeChanges) {
    window().show();
    window().activate();
    // The window is shown, activated and its posted events flushed so that the geometry read next
    // is the laid-out one.
    QApplication::sendPostedEvents();
    const QRect report = window().Button2->geometry(), close = window().Button1->geometry();
    // Index 1 shows GroupBox3 and 0 hides it. Going back to 1 checks that the return leaves the
    // buttons in place too.
    for (int kind : {1, 0, 1}) {
        window().RadioGroup1->setItemIndex(kind);
        // Activating the layout makes each switch take effect before the geometries are compared.
        window().layout()->activate();
        EXPECT_EQ(window().GroupBox3->isVisibleTo(&window()), kind == 1);
        EXPECT_EQ(window().Button2->geometry(), report) << kind;
        EXPECT_EQ(window().Button1->geometry(), close) << kind;
    }
    window().hide();
}

TEST_F(PeriodicReport, ByNumberFullSendsTheNumbersAndClosesAfterAFailure) {
    open();
    window().RadioGroup1->setItemIndex(1);
    // RadioGroup2's index 1 makes the last field 1.
    window().RadioGroup2->setItemIndex(1);
    window().Edit1->setText("5");
    window().Edit2->setText("3");  // the registrar refuses a range that runs backwards
    registrar().clearJournal();
    window().Button2Click();
    const Sent sent = kasmon::test::sentTo(registrar());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], (std::pair<int, std::string>{0xA3, "418263;5;3;1;"}));
    EXPECT_EQ(sent[2].first, 0x65);
    // The closing is sent even though the report failed, so the receipt ends closed.
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Печать периодического отчета :\n  ")) << m[0].toStdString();
    // The box shows the latest reply: the close that succeeded.
    EXPECT_EQ(window().Edit8->text(), "0000");
}

TEST_F(PeriodicReport, BadNumbersAreRefusedBeforeTheReceiptOpens) {
    open();
    window().RadioGroup1->setItemIndex(1);
    // The values are empty, letters, 2^32 + 1, negative and fractional. Each is refused before any
    // command, so the receipt never opens.
    for (const char* bad : {"", "abc", "4294967297", "-1", "1.5"}) {
        window().Edit1->setText("1");
        window().Edit2->setText(bad);
        registrar().clearJournal();
        window().Button2Click();
        EXPECT_TRUE(registrar().journal().empty()) << bad;
        EXPECT_EQ(takeMessages().size(), 1) << bad;
        EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    }
}

TEST_F(PeriodicReport, DatesSetOnOpeningSurviveTheErrorBox) {
    open();
    window().DateEdit1->setDate(QDate(2024, 3, 1));
    // The receipt's opening is refused, so the report never starts.
    registrar().addFault(cmd::OpenNonFiscalReceipt, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    window().Button2Click();  // the error box re-activates the window
    EXPECT_EQ(takeMessages().size(), 1);
    // The date chosen here is still there after the failed opening and its error box.
    EXPECT_EQ(window().DateEdit1->date(), QDate(2024, 3, 1));
}

TEST_F(GoodsReport, LastCodeFollowsVersionAndLevel) {
    open();
    EXPECT_EQ(window().Edit4->text(), "999999999");  // version 3.01, level medium
    // The window is closed and opened again so it reads the new level when it opens.
    window().close();
    app().writeSettings({"[Priority]", "Level=high"});
    open();
    EXPECT_EQ(window().Edit4->text(), "99999999999999");
}

// This fixture's simulated registrar reports firmware 3.00.
struct GoodsReportOnVersion300 : kasmon::test::WindowTest<TForm24> {
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.firmwareVersion = "3.00";
        return o;
    }
};

TEST_F(GoodsReportOnVersion300, ProposesFourteenDigitCodes) {
    open();
    // On 3.00 the fourteen-digit last code is proposed even at the default level.
    EXPECT_EQ(window().Edit4->text(), "99999999999999");
    registrar().clearJournal();
    window().Button2Click();
    const Sent sent = kasmon::test::sentTo(registrar());
    ASSERT_EQ(sent.size(), 3u);
    // The proposed code goes out unchanged after the password and 0.
    EXPECT_EQ(sent[1], (std::pair<int, std::string>{0xA4, "418263;0;99999999999999;"}));
}

TEST_F(GoodsReport, StatusButtonIsTheMainWindowsStatusStep) {
    open();
    registrar().clearJournal();
    window().Button4Click();
    // Button4 sends one command with the password and fills the main window's status text from the
    // answer.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0x80, "418263;"}}));
    EXPECT_TRUE(app().main().statusText().contains("Модель"));
    EXPECT_TRUE(session().replyAvailable());
}

TEST_F(AdditionalReports, ControlTapeSendsType2AndAFailedReportLeavesTheReceiptOpen) {
    open();
    // Index 2 of the combo box goes out as report type 2 in the command inside the receipt.
    window().ComboBox1->setCurrentIndex(2);
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x60, "418263;"}, {0xA6, "418263;2;;;"}, {0x65, "418263;0;"}}));
    registrar().addFault(cmd::AdditionalDailyReport, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    registrar().clearJournal();
    dialogs().answers = {ui::Answer::No};
    window().Button2Click();
    // With the fault and a No answer, only the opening and the failing report are sent, and the
    // receipt stays open.
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 2u);
    EXPECT_EQ(registrar().state().receiptState, sim::doc::NonFiscal);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith("Печать дополнительных дневных отчетов:\n  ")) << m[0].toStdString();
    EXPECT_EQ(m[1], "Нефискальный чек остался открытым.\nЗакрыть его сейчас?");
    // The code box shows the failing report's code, since no closing followed it.
    EXPECT_EQ(window().Edit3->text(), "0107");
    // The choice stays through the error box.
    EXPECT_EQ(window().ComboBox1->currentIndex(), 2);
}

// A wrong password fails the report inside the receipt opened with the factory one: Yes closes that
// receipt with its own close command, and the code box follows the closing.
TEST_F(AdditionalReports, AWrongPasswordAsksAndYesClosesTheReceipt) {
    open();
    window().Edit1->setText("111111");
    registrar().clearJournal();
    dialogs().answers = {ui::Answer::Yes};
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x60, "418263;"}, {0xA6, "111111;0;;;"}, {0x65, "418263;0;"}}));
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_TRUE(m[0].startsWith("Печать дополнительных дневных отчетов:\n  ")) << m[0].toStdString();
    EXPECT_EQ(m[1], "Нефискальный чек остался открытым.\nЗакрыть его сейчас?");
    EXPECT_EQ(m[2], "Нефискальный чек закрыт.");
    EXPECT_EQ(window().Edit3->text(), "0000");
    // The next report goes through.
    window().Edit1->setText("418263");
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 3u);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AdditionalReports, FailedOpeningSaysTitleWithBlank) {
    open();
    registrar().addFault(cmd::OpenNonFiscalReceipt, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // A failed opening uses a title with a space before the colon, unlike the failed report's
    // title in the tests above.
    EXPECT_TRUE(m[0].startsWith("Печать дополнительных дневных отчетов :\n  ")) << m[0].toStdString();
}
