// Copies of receipts, documents and Z reports from the registrar's journal.
#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLabel>

#include <QDate>

#include "link/command_codes.h"
#include "reports/document_copy_window.h"
#include "reports/receipt_copy_window.h"
#include "reports/z_report_copy_window.h"
#include "shell/main_window.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;

using ReceiptCopy = kasmon::test::WindowTest<TForm41>;
using DocumentCopy = kasmon::test::WindowTest<TForm54>;
using ZReportCopy = kasmon::test::WindowTest<TForm63>;

TEST_F(ReceiptCopy, CopyOfAHeldReceiptSucceeds) {
    open();
    // Selling one receipt first gives the journal a receipt for the copy to find.
    kasmon::test::sellOneReceipt(registrar());
    // Clearing the simulator's journal here means sentTo below sees only the three commands the
    // copy button sends, not the sale's. Each carries the password the window starts with.
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x60, "418263;"}, {0xA5, "418263;1;1;"}, {0x65, "418263;0;"}}));
    EXPECT_TRUE(takeMessages().isEmpty());
    // The code box shows the registrar's latest answer code, and "0000" follows a copy that went
    // through.
    EXPECT_EQ(window().Edit3->text(), "0000");
}

TEST_F(ReceiptCopy, CopyOfAReceiptNotHeldFailsAndLeavesTheReceiptOpen) {
    open();
    // Nothing has been sold in this test, so receipt 7 of set 1 is one the registrar does not
    // hold.
    window().Edit2->setText("1");
    window().Edit4->setText("7");
    registrar().clearJournal();
    // The queued No answers the question the failure raises. No closing is sent, so only two
    // commands reach the registrar.
    dialogs().answers = {ui::Answer::No};
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 2u);
    const QStringList m = takeMessages();
    // The three messages are the catalogue text for the refusal under the window's title, the
    // question whether to close, and a hint naming the window that cancels and closes receipts.
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[0], "Печать копии чека:\n  Ошибка работы с продажами!\n Копия чека недоступна!");
    EXPECT_EQ(m[1], "Нефискальный чек остался открытым.\nЗакрыть его сейчас?");
    EXPECT_NE(m[2].indexOf("«Аннулирование и закрытие чека»"), -1) << m[2].toStdString();
    // With no closing sent, the code box keeps the refusal code.
    EXPECT_EQ(window().Edit3->text(), "070B");
    EXPECT_EQ(registrar().state().receiptState, sim::doc::NonFiscal);
}

// Yes closes the receipt the failed copy left open, so that the next copy can open its own.
TEST_F(ReceiptCopy, YesClosesTheReceiptAFailedCopyLeftOpen) {
    open();
    registrar().clearJournal();
    // Nothing was sold, so the copy fails after its receipt is open. Yes then sends the closing,
    // which is the third command checked below.
    dialogs().answers = {ui::Answer::Yes};
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x60, "418263;"}, {0xA5, "418263;1;1;"}, {0x65, "418263;0;"}}));
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[2], "Нефискальный чек закрыт.");
    // The code box follows the closing that succeeded, so it reads "0000" although the copy itself
    // failed.
    EXPECT_EQ(window().Edit3->text(), "0000");

    // A second copy after a real sale goes through with three commands and no message. That holds
    // only if the first failure's receipt was really closed.
    kasmon::test::sellOneReceipt(registrar());
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 3u);
    EXPECT_TRUE(takeMessages().isEmpty());
}

// A closing that fails is told in the words of the window that closes receipts left open.
TEST_F(ReceiptCopy, AClosingThatFailsIsTold) {
    open();
    // The silent fault leaves CloseReceipt without an answer. No answer is queued, yet the third
    // message is the closing's timeout, so the question still led to a closing attempt.
    registrar().addFault(cmd::CloseReceipt, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[2], "Таймаут устройства! Ошибка закрыиия чека!");
    // A timeout brings no answer code, so the code box is emptied rather than left with an earlier
    // code.
    EXPECT_EQ(window().Edit3->text(), "");
}

TEST_F(ReceiptCopy, NumbersBeyondTheCommandsWidthAreRefused) {
    open();
    // 4294967297 is 2^32 + 1, one past the largest 32-bit unsigned value, so it cannot go out in
    // the command's field.
    window().Edit4->setText("4294967297");
    registrar().clearJournal();
    window().Button2Click();
    // The refusal comes before any command: the journal stays empty and exactly one message is
    // shown.
    EXPECT_TRUE(registrar().journal().empty());
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(DocumentCopy, SearchSendsDatesAndTimesAndShowsWhatWasFound) {
    // The clock is set before the sale, so the receipt's time falls between the two picker dates
    // searched below.
    app().clock.setNow(std::chrono::sys_days(std::chrono::year{2024} / 3 / 2) + std::chrono::hours(12));
    kasmon::test::sellOneReceipt(registrar());
    open();
    window().DateTimePicker1->setDate(QDate(2024, 3, 1));
    window().DateTimePicker2->setDate(QDate(2024, 3, 3));
    registrar().clearJournal();
    window().Button1Click();
    // Each date goes out as day, month and two-digit year with no separators, and each time as
    // hours and minutes. The pickers' values become the six- and four-digit fields of the one
    // search command.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xEE, "418263;010324;1200;030324;1200;0;"}}));
    // One receipt found means the first and the last found numbers are both 1.
    EXPECT_EQ(window().Label3->text(), "1");
    EXPECT_EQ(window().Label4->text(), "1");
    // Clicking the first-number label copies it into Edit1, the box Button3 prints from.
    window().Label3Click();
    EXPECT_EQ(window().Edit1->text(), "1");
}

// Each found number stands beside a caption that says which one it is.
TEST_F(DocumentCopy, TheFoundNumbersHaveCaptions) {
    // The captions are looked up through the group box's form layout. The check fails if Label3 or
    // Label4 leaves that layout or is placed without a caption beside it.
    const auto* form = qobject_cast<QFormLayout*>(window().GroupBox1->layout());
    ASSERT_NE(form, nullptr);
    for (const auto& [label, caption] : {std::pair{window().Label3, "Первый найденный номер:"},
                                         std::pair{window().Label4, "Последний найденный номер:"}}) {
        const auto* shown = qobject_cast<QLabel*>(form->labelForField(label));
        ASSERT_NE(shown, nullptr) << caption;
        EXPECT_EQ(shown->text(), caption);
    }
}

TEST_F(DocumentCopy, BadTimesAreRefused) {
    open();
    // Each value fails the hours-and-minutes check: 24 hours, 60 minutes, a colon, an empty box,
    // and the field separator ';' that would split the command's parameters.
    for (const char* bad : {"2400", "1260", "12:0", "", "12;0"}) {
        window().Edit3->setText(bad);
        registrar().clearJournal();
        window().Button1Click();
        // Each bad time is refused before sending, with exactly one message each pass.
        EXPECT_TRUE(registrar().journal().empty()) << bad;
        EXPECT_EQ(takeMessages().size(), 1) << bad;
    }
}

TEST_F(DocumentCopy, NothingFoundShowsTheCatalogueAndTimeoutItsOwnText) {
    open();
    // With nothing sold, the search is refused. Its message starts with the window's title, and
    // the code box takes the refusal code.
    window().Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Печать копии чека :\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit5->text(), "070B");
    registrar().addFault(cmd::PrintDocumentsByNumber, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Edit1->setText("1");
    window().Button3Click();
    // The print that gets no answer says its own fixed timeout text, not the catalogue text under
    // the title.
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
}

// A print that got no answer empties the code box: the search's refusal code is not its own.
TEST_F(DocumentCopy, APrintWithoutAnAnswerEmptiesTheCodeBox) {
    open();
    window().Button1Click();
    takeMessages();
    ASSERT_EQ(window().Edit5->text(), "070B");
    registrar().addFault(cmd::PrintDocumentsByNumber, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Edit1->setText("1");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
    // The box is empty rather than holding the "070B" the earlier search left in it.
    EXPECT_EQ(window().Edit5->text(), "");
}

TEST_F(ZReportCopy, EmptyNumberAndEmptyKindAreRefused) {
    open();
    registrar().clearJournal();
    // With both boxes empty, the report-number check comes first, and its message names the
    // number.
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Неправильный номер отчета. Ошибка!"});
    // With the numbers filled in but the kind still unchosen, a second single refusal follows, and
    // the journal shows nothing was ever sent.
    window().Edit1->setText("1");
    window().Edit2->setText("1");
    window().Button2Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(registrar().journal().empty());
}

TEST_F(ZReportCopy, CopyOfAHeldZReportSucceedsAndOneNotHeldShowsCodeAndStatus) {
    open();
    window().Edit1->setText("1");
    window().Edit2->setText("1");
    window().ComboBox1->setCurrentIndex(2);
    window().Button2Click();
    EXPECT_EQ(takeMessages().size(), 1);  // no Z report yet
    EXPECT_EQ(window().Edit3->text(), "070B");
    // Edit5 shows the status bytes that came with the refusal, as space-separated hex pairs.
    EXPECT_EQ(window().Edit5->text(), "00 00 00 00 01 00");
    registrar().state().shiftOpen = true;
    // Opening the shift and running PrintReport with type 0 through the session leaves a report in
    // the registrar's memory, so the same request now succeeds.
    ASSERT_TRUE(session().run([](DeviceCommandSet& c) { return c.PrintReport("418263", 0); }));
    registrar().clearJournal();
    window().Button2Click();
    // The two number boxes and the chosen index 2 follow the password in the one copy command.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xEF, "418263;1;1;2;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit3->text(), "0000");
}

// This fixture's simulated registrar reports firmware 4.01, which decides which copy window the
// menu opens.
struct CopyMenuOnVersion401 : kasmon::test::WindowTest<TForm54> {
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.firmwareVersion = "4.01";
        return o;
    }
};

TEST_F(CopyMenuOnVersion401, MenuItemOpensTheJournalCopyWindow) {
    // On 4.01 the menu item "N15" opens the journal copy window, TForm54.
    app().main().openFromMenu("N15");
    EXPECT_EQ(dialogs().opened, QStringList{"TForm54"});
}

TEST_F(ReceiptCopy, MenuItemOpensTheReceiptCopyWindowOnVersion301) {
    // The default registrar is version 3.01, as the test name says, so the same item opens the
    // receipt copy window instead.
    app().main().openFromMenu("N15");
    EXPECT_EQ(dialogs().opened, QStringList{"TForm41"});
}

TEST_F(DocumentCopy, NumbersThatAreNotNumbersAreSaidInvalidAndNotShown) {
    open();
    // The replaced search handler answers with "12a", which is not a number, and 7. The window
    // then treats the whole answer as invalid: one message under the title and no first number
    // shown.
    registrar().commands().add(cmd::FindDocumentsByDate, sim::Access::AnyMode, [](sim::CommandContext& c) {
        c.add("12a");
        c.add("7");
    });
    window().Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Печать копии чека :\n  ")) << m[0].toStdString();
    EXPECT_TRUE(window().Label3->text().isEmpty());
    window().Edit1->setText("5");
    window().Label3Click();  // an empty label copies nothing
    EXPECT_EQ(window().Edit1->text(), "5");
}

TEST_F(ZReportCopy, TimeoutKeepsTheBoxesAndIsToldUnderTheTitle) {
    open();
    window().Edit1->setText("1");
    window().Edit2->setText("1");
    window().ComboBox1->setCurrentIndex(0);
    window().Button2Click();
    takeMessages();
    ASSERT_EQ(window().Edit3->text(), "070B");
    // A first press leaves "070B" in the code box. Then the Z report copy command is made silent.
    registrar().addFault(cmd::ZReportCopies, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // Unlike the daily reports window's fixed timeout text, this window puts its timeout under its
    // title.
    EXPECT_TRUE(m[0].startsWith("Печать копии очетов:\n  ")) << m[0].toStdString();
    // The timeout leaves the code box as it was, still showing "070B".
    EXPECT_EQ(window().Edit3->text(), "070B");
}
