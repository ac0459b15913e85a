// "Галс", the internal log page: the records read into the text, the bounds, the messages, the stop
// (button, Esc, closing the window), the whole-file save; and the server page's automatic read,
// which runs once per opening and fails on every damaged exchange.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <filesystem>

#include "link/command_codes.h"
#include "service/event_server_window.h"
#include "sim/command_table.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/cli_runner.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using Gals = kasmon::test::WindowTest<TForm57>;

namespace {

// These are the simulated registrar's five records in order, as the text should show them after a
// whole-log read.
const QStringList kDefaultLines = {
    "1;050321;01;00;Z-report;sent;;0;;",
    "2;050321;02;00;server;connected;ok;1;;",
    "3;050321;03;00;beep;;;;;",
    "4;060321;05;07;modem;reinit;failed;3;retry;",
    "5;060321;06;00;restart;;;;done;",
};

// Only the log command's parameters are kept, in sending order, so a test can compare the exact
// sequence of requests.
std::vector<std::string> logRequests(const sim::Registrar& r) {
    std::vector<std::string> v;
    for (const auto& e : r.journal())
        if (e.command == cmd::GetEventServiceLog) v.push_back(e.params);
    return v;
}

// Counts every journal entry for the command, resends included.
int sent(const sim::Registrar& r, uint8_t command) {
    int n = 0;
    for (const auto& e : r.journal()) n += e.command == command;
    return n;
}

QStringList memoLines(TForm57& w) {
    // An empty text gives an empty list, because splitting "" would give one empty line.
    return w.Memo1->toPlainText().isEmpty() ? QStringList{} : w.Memo1->toPlainText().split('\n');
}

}  // namespace

TEST_F(Gals, TheWholeLogIsReadWithTheFactoryPasswordIntoTheText) {
    open();
    EXPECT_TRUE(window().CheckBox2->isChecked());
    // With CheckBox2 ticked (the whole log), the range boxes are disabled.
    EXPECT_FALSE(window().Edit13->isEnabled());
    EXPECT_FALSE(window().Edit14->isEnabled());
    // Edit9 holds "111111", yet the requests below still carry 418263.
    window().Edit9->setText("111111");
    registrar().clearJournal();
    window().Button7Click();
    EXPECT_EQ(logRequests(registrar()), (std::vector<std::string>{"418263;1;", "418263;1;", "418263;2;", "418263;3;",
                                                                  "418263;4;", "418263;5;"}));
    EXPECT_EQ(takeMessages(), QStringList{"Чтение завершено!"});
    EXPECT_EQ(memoLines(window()), kDefaultLines);
    EXPECT_EQ(window().Edit15->text(), "5");
    EXPECT_EQ(window().Edit16->text(), "0");
    EXPECT_EQ(window().Edit17->text(), "5");
    EXPECT_EQ(window().Edit12->text(), "0000");
    EXPECT_TRUE(window().Button7->isEnabled());
    EXPECT_FALSE(window().StopButton->isEnabled());
    // The text keeps every reading of the run, across openings too.
    window().close();
    // The text is not cleared on close or reopen, so a second read appends the five lines again.
    open();
    window().Button7Click();
    EXPECT_EQ(memoLines(window()), kDefaultLines + kDefaultLines);
}

TEST_F(Gals, TheCheckBoxSwitchesBetweenTheWholeLogAndARange) {
    open();
    window().CheckBox2->click();
    EXPECT_FALSE(window().CheckBox2->isChecked());
    EXPECT_EQ(window().Edit13->text(), "1");
    EXPECT_EQ(window().Edit14->text(), "9999");
    EXPECT_TRUE(window().Edit13->isEnabled());
    EXPECT_TRUE(window().Edit14->isEnabled());
    window().Edit13->setText("2");
    window().Edit14->setText("3");
    registrar().clearJournal();
    window().Button7Click();
    // Range 2–3 reads the length, then only records 2 and 3, so the text holds lines two and three
    // and Edit17 shows 2.
    EXPECT_EQ(logRequests(registrar()), (std::vector<std::string>{"418263;1;", "418263;2;", "418263;3;"}));
    EXPECT_EQ(memoLines(window()), kDefaultLines.mid(1, 2));
    EXPECT_EQ(window().Edit17->text(), "2");
    takeMessages();
    window().CheckBox2->click();
    EXPECT_TRUE(window().CheckBox2->isChecked());
    EXPECT_EQ(window().Edit13->text(), "");
    EXPECT_EQ(window().Edit14->text(), "");
    EXPECT_FALSE(window().Edit13->isEnabled());
}

TEST_F(Gals, BoundsThatCannotBeReadSendNothingOrStopAfterTheLength) {
    open();
    window().CheckBox2->click();
    const struct {
        const char* first;
        const char* last;
        size_t requests;
        bool exact;  // the message is the one given, not one naming the box
        QString message;
    } cases[] = {
        {"abc", "5", 0, false, "Первая запись"},
        {"1", "", 0, false, "Последняя запмсь"},
        {"0", "5", 0, false, "Первая запись"},
        {"3", "2", 0, true, "Данные находятся вне выбранных границ. Ошибка."},
        {"6", "9", 1, true, "Данные находятся вне выбранных границ. Ошибка."},
    };
    // "abc", an empty last and a first of 0 are refused before sending, with a message naming the
    // box. A first above the last sends nothing. 6–9 reads the length 5 and then stops as out of
    // bounds.
    for (const auto& c : cases) {
        window().Edit13->setText(c.first);
        window().Edit14->setText(c.last);
        registrar().clearJournal();
        window().Button7Click();
        EXPECT_EQ(logRequests(registrar()).size(), c.requests) << c.first << "-" << c.last;
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << c.first << "-" << c.last;
        if (c.exact)
            EXPECT_EQ(m[0], c.message);
        else
            EXPECT_TRUE(m[0].contains(c.message)) << m[0].toStdString();
    }
    // An empty queue is out of bounds even for the whole log.
    registrar().state().internalLog.clear();
    window().CheckBox2->click();
    window().Button7Click();
    EXPECT_EQ(takeMessages(), QStringList{"Данные находятся вне выбранных границ. Ошибка."});
    EXPECT_EQ(window().Edit15->text(), "0");
}

TEST_F(Gals, TheLengthReadFailsWithItsOwnWords) {
    open();
    // The queue-length read failing with code "0105" gives the length-read message and puts the
    // code in Edit12.
    registrar().addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Error, 0, "0105"));
    window().Button7Click();
    EXPECT_EQ(takeMessages(), QStringList{"Чтение длины очереди. Ошибка."});
    EXPECT_EQ(window().Edit12->text(), "0105");
    // A NAK on every attempt, RetryCount()+1 of them, gives the same length-read message; silence
    // gives its timeout wording instead.
    registrar().addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Nak), session().exchange().RetryCount() + 1);
    window().Button7Click();
    EXPECT_EQ(takeMessages(), QStringList{"Чтение длины очереди. Ошибка."});
    registrar().addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Silent));
    window().Button7Click();
    EXPECT_EQ(takeMessages(), QStringList{"Чтение длины очереди. Таймаут"});
    // After these failures the text stays empty and Button7 is usable again.
    EXPECT_TRUE(memoLines(window()).isEmpty());
    EXPECT_TRUE(window().Button7->isEnabled());
}

TEST_F(Gals, ARecordWithoutAReplyEndsTheReadWithOneMessage) {
    open();
    registrar().clearJournal();
    // The registrar falls silent once the read has begun: every further record would time out.
    QMetaObject::invokeMethod(
        &window(), [&] { registrar().addFault(cmd::GetEventServiceLog, sim::Fault(sim::FaultKind::Silent)); },
        Qt::QueuedConnection);
    window().Button7Click();
    // The message joins the timeout text with the stop record, the good count and the bad count.
    // Edit15 to Edit17 then show 5, 1 and 0, and record 2 is never requested.
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка выполнения команды. Таймаут\nЧтение остановлено на записи 1. "
                                          "Корректно считано: 0, ошибочных записей: 1."});
    EXPECT_EQ(window().Edit15->text(), "5");
    EXPECT_EQ(window().Edit16->text(), "1");
    EXPECT_EQ(window().Edit17->text(), "0");
    for (const std::string& p : logRequests(registrar())) EXPECT_NE(p, "418263;2;");
}

TEST_F(Gals, StopEscAndClosingEndTheReadAndNothingElseIsUsableMeanwhile) {
    enum class Way { Button, Esc, Close };
    for (Way way : {Way::Button, Way::Esc, Way::Close}) {
        open();
        window().show();
        registrar().clearJournal();
        bool othersDisabled = false;
        // The queued lambda runs while the read is waiting. It records whether every other control
        // is disabled while StopButton is enabled, then stops the read in the way under test.
        QMetaObject::invokeMethod(
            &window(),
            [&] {
                othersDisabled = !window().Button7->isEnabled() && !window().Button8->isEnabled() &&
                                 !window().Edit9->isEnabled() && !window().CheckBox2->isEnabled() &&
                                 !window().Button1->isEnabled() && !window().PageControl1->tabBar()->isEnabled() &&
                                 window().StopButton->isEnabled();
                if (way == Way::Button) {
                    window().StopButton->click();
                } else if (way == Way::Esc) {
                    // sendEvent leaves the event to its sender.
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(&window(), &escape);
                } else {
                    window().close();
                }
            },
            Qt::QueuedConnection);
        window().Button7Click();
        EXPECT_TRUE(othersDisabled);
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith("Чтение лога остановлено по запросу пользователя.")) << m[0].toStdString();
        // Stopped before the first record: only the length was read.
        EXPECT_EQ(logRequests(registrar()), std::vector<std::string>{"418263;1;"});
        // Only closing the window hides it; after every way of stopping, the controls come back
        // and StopButton is disabled.
        EXPECT_EQ(window().isVisible(), way != Way::Close);
        EXPECT_TRUE(window().Button7->isEnabled());
        EXPECT_TRUE(window().CheckBox2->isEnabled());
        EXPECT_TRUE(window().PageControl1->tabBar()->isEnabled());
        EXPECT_FALSE(window().StopButton->isEnabled());
        // The window is closed at the end of each pass so the next pass opens it fresh.
        window().close();
    }
}

TEST_F(Gals, SavingWritesEveryLineAsTheRegistrarSentIt) {
    // A record in the registrar's code page comes back byte for byte.
    registrar().state().internalLog[0][6] = "\xCF\xF0\xE8\xE2\xE5\xF2";
    open();
    window().Button7Click();
    takeMessages();
    // The chosen name has no extension; the file is expected at "log.txt", and a successful save
    // shows no message.
    dialogs().fileNames.push_back(QString::fromStdString((app().dir() / "log").string()));
    window().Button8Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    std::string expected = "1;050321;01;00;\xCF\xF0\xE8\xE2\xE5\xF2;sent;;0;;\n";
    for (int i = 1; i < kDefaultLines.size(); ++i) expected += kDefaultLines[i].toStdString() + "\n";
    EXPECT_EQ(test::readFileBytes(app().dir() / "log.txt"), expected);
    // A folder in the file's place stays as it was, and the failure is said.
    std::filesystem::create_directory(app().dir() / "taken.txt");
    dialogs().fileNames.push_back(QString::fromStdString((app().dir() / "taken.txt").string()));
    window().Button8Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("taken.txt")) << m[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(app().dir() / "taken.txt"));
    // A cancelled dialog writes nothing.
    window().Button8Click();
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Gals, TheAutomaticReadRunsOncePerOpeningEvenAfterATimeoutBox) {
    // A silent reply to the network-settings read, which runs on opening, makes open() show the
    // timeout box.
    registrar().addFault(cmd::GetNetworkSettings, sim::Fault(sim::FaultKind::Silent));
    registrar().clearJournal();
    open();
    // The message box re-activates the window; that sends nothing again.
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка выполнения команды. Таймаут"});
    // One exchange: the request and its resends, never a second exchange.
    EXPECT_EQ(sent(registrar(), cmd::GetNetworkSettings), session().exchange().RetryCount() + 1);
    registrar().clearFaults();
    registrar().clearJournal();
    window().activate();
    EXPECT_TRUE(registrar().journal().empty());
    // The next opening reads again, since the first one did not complete.
    window().close();
    open();
    // After the failed first opening, the next one reads the network settings and the server
    // address once each.
    EXPECT_EQ(sent(registrar(), cmd::GetNetworkSettings), 1);
    EXPECT_EQ(sent(registrar(), cmd::GetEventServerAddress), 1);
}

TEST_F(Gals, ANakOrADamagedReplyIsAFailureOfTheAutomaticRead) {
    const int attempts = session().exchange().RetryCount() + 1;
    for (sim::FaultKind kind : {sim::FaultKind::Nak, sim::FaultKind::Corrupt}) {
        // With attempts faults every try of the opening read fails. The message carries the
        // remote-access title and Edit4 stays empty.
        registrar().addFault(cmd::GetNetworkSettings, sim::Fault(kind), attempts);
        open();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith("Проверка состояния удаленного доступа :\n  ")) << m[0].toStdString();
        EXPECT_EQ(window().Edit4->text(), "");
        window().close();
    }
    // The server's address and port: a damaged reply leaves the boxes as they were.
    open();
    // The faults were used up by the previous opening, so this opening reads cleanly with no
    // message.
    ASSERT_TRUE(takeMessages().isEmpty());
    window().Edit7->setText("1.2.3.4");
    registrar().addFault(cmd::GetEventServerAddress, sim::Fault(sim::FaultKind::Corrupt), attempts);
    window().Button5Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Проверка состояния удаленного доступа :\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit7->text(), "1.2.3.4");
}

TEST_F(Gals, ADnsNameWithAControlByteIsRefusedBeforeAnythingIsSent) {
    open();
    window().Edit7->setText("10.0.0.1");
    window().Edit8->setText("80");
    // A valid address and port are set first, so only the name in Edit18 is at fault. A tab, ';'
    // or byte 0x01 each gives one message and sends nothing.
    for (const QString& name : {QString("a\tb"), QString("a;b"), QString("a\x01")}) {
        window().Edit18->setText(name);
        registrar().clearJournal();
        window().Button6Click();
        EXPECT_TRUE(registrar().journal().empty());
        EXPECT_EQ(takeMessages().size(), 1);
    }
}
