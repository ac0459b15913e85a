// The diagnostic windows: free resources and status, the cash drawer test, ID_DEV, the last
// session with the acquirer and the test of access to the remote servers.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "service/acquirer_session_window.h"
#include "service/cash_drawer_window.h"
#include "service/id_dev_window.h"
#include "service/resources_window.h"
#include "service/server_access_window.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;
using kasmon::test::sentTo;

using Resources = kasmon::test::WindowTest<TForm10>;
using CashDrawer = kasmon::test::WindowTest<TForm47>;
using IdDev = kasmon::test::WindowTest<TForm50>;
using AcquirerSession = kasmon::test::WindowTest<TForm53>;
using ServerAccess = kasmon::test::WindowTest<TForm62>;

namespace {

// Replaces a command's handler with one that answers the given fields.
void answer(sim::Registrar& registrar, uint8_t code, std::vector<std::string> fields) {
    // The lambda captures the fields by value, so they outlive this call, and adds them to the
    // reply in the order given: {"7", "55"} gives a reply of two fields, "7" then "55".
    registrar.commands().add(code, sim::Access::AnyMode, [fields](sim::CommandContext& c) {
        for (const std::string& f : fields) c.add(f);
    });
}

// The failures of the link every diagnostic must take for failures.
struct LinkFault {
    const char* name;
    sim::FaultKind kind;
};
// Each fault is added with a count of 1000 in the tests below, so every resend meets it too. The
// name only labels assertion output, so a failing case shows which fault it was.
const LinkFault kLinkFaults[] = {{"NAK", sim::FaultKind::Nak}, {"damaged reply", sim::FaultKind::Corrupt}};

}  // namespace

// ---------------------------------------------------------------- free resources and status

TEST_F(Resources, ReadFillsThePanelFromTheRegistrarsState) {
    open();
    EXPECT_FALSE(window().Button4->isEnabled());
    sim::RegistrarState& s = registrar().state();
    s.emergencyResets = 3;
    s.zReportCount = 90;
    s.shiftOpen = true;
    s.shiftOpenedAt = app().clock.now();
    // The journal is cleared after opening, so sentTo sees only the exchange the click makes.
    registrar().clearJournal();
    window().Button1Click();
    // The read is command 0xA0 with the password as its only parameter, each field ending in ';'.
    EXPECT_EQ(sentTo(registrar()), (Sent{{0xA0, "418263;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Информация о свободных ресурсах и статусе - Успешно!"});
    // Edit8 shows the registrar's error code, "0000" when the read succeeded.
    EXPECT_EQ(window().Edit8->text(), "0000");
    EXPECT_TRUE(window().Button4->isEnabled());
    // Serial number programmed, not fiscalised, a shift open (no tax rates).
    EXPECT_TRUE(window().CheckBox1->isChecked());
    EXPECT_FALSE(window().CheckBox2->isChecked());
    EXPECT_TRUE(window().CheckBox3->isChecked());
    EXPECT_TRUE(window().CheckBox4->isChecked());
    EXPECT_FALSE(window().CheckBox5->isChecked());
    EXPECT_TRUE(window().CheckBox6->isChecked());
    // Edit2 takes the emergency-reset count set above, 3.
    EXPECT_EQ(window().Edit2->text(), "3");
    EXPECT_EQ(window().Edit3->text(), "2100");
    // Only the presence of Edit4 and the width of Edit5 are checked, since both follow from the
    // shift-opening time taken from the test clock.
    EXPECT_FALSE(window().Edit4->text().isEmpty());
    EXPECT_EQ(window().Edit5->text().size(), 4);
    // Panel1 stays disabled after a successful read.
    EXPECT_FALSE(window().Panel1->isEnabled());
}

TEST_F(Resources, PermissionsAreComparedAsNumbersAndMissingFieldsStayEmpty) {
    open();
    // The eight fields line up with the boxes in order: "01" and "+1" count as 1 and tick
    // CheckBox1 and CheckBox4, while "1 " (trailing space), "0", "2" and "x" leave CheckBox2, 3, 5
    // and 6 clear. "7" and "55" then go to Edit2 and Edit3.
    answer(registrar(), cmd::ResourcesAndStatus, {"01", "1 ", "0", "+1", "2", "x", "7", "55"});
    // Edit2 and Edit7 are pre-filled with "old" to show that a read overwrites them: Edit2 gets
    // the reply's "7", and Edit7 is emptied because the reply has no field for it.
    window().Edit2->setText("old");
    window().Edit7->setText("old");
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Информация о свободных ресурсах и статусе - Успешно!"});
    EXPECT_TRUE(window().CheckBox1->isChecked());
    EXPECT_FALSE(window().CheckBox2->isChecked());
    EXPECT_FALSE(window().CheckBox3->isChecked());
    EXPECT_TRUE(window().CheckBox4->isChecked());
    EXPECT_FALSE(window().CheckBox5->isChecked());
    EXPECT_FALSE(window().CheckBox6->isChecked());
    EXPECT_EQ(window().Edit2->text(), "7");
    EXPECT_EQ(window().Edit3->text(), "55");
    for (QLineEdit* e : {window().Edit4, window().Edit5, window().Edit6, window().Edit7}) EXPECT_TRUE(e->text().isEmpty());
}

TEST_F(Resources, FailuresShowTheTitleAndTheCatalogueAndLeaveThePanel) {
    open();
    // A wrong password gives the window title followed by the catalogue text on a new line. Edit8
    // shows the code "0006", and the data boxes stay empty.
    window().Edit1->setText("999999");
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Информация о свободных ресурсах и статусе:\n  Неверный пароль доступа!"});
    EXPECT_EQ(window().Edit8->text(), "0006");
    EXPECT_TRUE(window().Edit2->text().isEmpty());

    window().Edit1->setText("418263");
    for (const LinkFault& f : kLinkFaults) {
        // With 1000 faults queued, every retry of the exchange fails too. Each kind of link fault
        // must still end in exactly one message with the title and no "Успешно".
        registrar().addFault(cmd::ResourcesAndStatus, sim::Fault(f.kind), 1000);
        window().Button1Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << f.name;
        EXPECT_TRUE(m[0].startsWith("Информация о свободных ресурсах и статусе:\n  ")) << f.name;
        EXPECT_FALSE(m[0].contains("Успешно")) << f.name;
        EXPECT_TRUE(window().Edit2->text().isEmpty()) << f.name;
        // Faults are cleared after each pass so the next kind starts from a registrar that answers
        // normally.
        registrar().clearFaults();
    }
}

TEST_F(Resources, StatusButtonOpensTheStatusWindowAndMarksTheReply) {
    open();
    // A successful read comes first, because Button4 is enabled only after one; its message is
    // taken so it does not mix with later checks.
    window().Button1Click();
    takeMessages();
    session().setReplyAvailable(false);
    window().Button4Click();
    // Either status window is accepted; the test does not fix which one opens.
    EXPECT_TRUE(dialogs().opened.contains("TForm5") || dialogs().opened.contains("TForm60"));
    EXPECT_TRUE(session().replyAvailable());
    // Returning from the status window changes nothing.
    EXPECT_EQ(window().Edit8->text(), "0000");
    EXPECT_TRUE(window().Button4->isEnabled());
}

// ---------------------------------------------------------------- cash drawer

TEST_F(CashDrawer, DrawersOpenWithTheirParameterTexts) {
    open();
    // The drawer is marked closed so the click can be seen opening it. Success shows no message at
    // all.
    registrar().state().drawerClosed = true;
    registrar().clearJournal();
    window().Button3Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(registrar().state().drawerClosed);
    window().Edit3->setText("120");
    window().Edit4->setText("40");
    // Button2 opens the additional drawer with command 0x87, sending the password, the on time
    // (Edit3) and the delay (Edit4), each ending in ';'. Button3 sent plain 0x83.
    window().Button2Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(sentTo(registrar()), (Sent{{0x83, "418263;"}, {0x87, "418263;120;40;"}}));
    EXPECT_EQ(window().Edit2->text(), "0000");
}

TEST_F(CashDrawer, AdditionalDrawerChecksItsTimesBeforeSending) {
    open();
    struct Case {
        const char* onTime;
        const char* delay;
        const char* message;
    } cases[] = {
        {"100", "", "Не установлены параметры команды!"},
        {"", "100", "Не установлены параметры команды!"},
        {"1;2", "100", nullptr},
        {"100", "65536", nullptr},
        {"-1", "100", nullptr},
    };
    for (const Case& c : cases) {
        window().Edit3->setText(c.onTime);
        window().Edit4->setText(c.delay);
        registrar().clearJournal();
        window().Button2Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << c.onTime << "/" << c.delay;
        if (c.message) {
            EXPECT_EQ(m[0], c.message);
        }
        EXPECT_TRUE(registrar().journal().empty()) << c.onTime << "/" << c.delay;
    }
}

TEST_F(CashDrawer, FailuresAreToldAndTheCodeFollowsTheLatestReply) {
    open();
    // The password "1" is refused by the registrar: the message uses the status-check title, and
    // Edit2 shows "0006".
    window().Edit1->setText("1");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Проверка состояния регистратора:\n  Неверный пароль доступа!"});
    EXPECT_EQ(window().Edit2->text(), "0006");
    window().Edit1->setText("418263");
    // A silent registrar gives the bare timeout text with no title. A NAK gives the status-check
    // title followed by the NAK text.
    registrar().addFault(cmd::OpenCashDrawer, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка выполнения команды. Таймаут"});
    registrar().clearFaults();
    registrar().addFault(cmd::OpenCashDrawer, sim::Fault(sim::FaultKind::Nak), 1000);
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Проверка состояния регистратора:\n  Регистратор отклонил команду (NAK)! Ошибка!"});
}

// ---------------------------------------------------------------- ID_DEV

TEST_F(IdDev, ReadShowsDecimalAndPaddedHexAfterAPauseOnTheClock) {
    open();
    registrar().state().idDev = "123";
    registrar().clearJournal();
    window().Edit1->setText("stale");
    // Time is measured on the application clock, not the wall clock, so the pause of at least 500
    // ms costs the test nothing real.
    const int64_t before = app().clock.elapsedMs();
    window().Button1Click();
    EXPECT_GE(app().clock.elapsedMs() - before, 500);
    EXPECT_EQ(sentTo(registrar()), (Sent{{0x4C, "418263;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit1->text(), "123");
    // 123 is 0x7B, shown as eight upper-case hex digits with leading zeros, "0000007B".
    EXPECT_EQ(window().Label3->text(), "Значение ID_DEV (Hex): 0000007B");

    // Item 1 of RadioGroup1 switches the read to command 0x4D. 4294967295, the largest unsigned
    // 32-bit value, shows as "FFFFFFFF".
    window().RadioGroup1->setItemIndex(1);
    registrar().state().idDev = "4294967295";
    registrar().clearJournal();
    window().Button1Click();
    EXPECT_EQ(sentTo(registrar()), (Sent{{0x4D, "418263;"}}));
    EXPECT_EQ(window().Label3->text(), "Значение ID_DEV (Hex): FFFFFFFF");
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
}

TEST_F(IdDev, ReadThatIsNotAnUnsigned32BitNumberIsInvalidData) {
    open();
    // The bad replies are one past 2^32−1, a negative, a trailing letter, empty, a leading space,
    // and a number far past 64 bits. Each gives one message naming ID_DEV, clears Edit1 of
    // "stale", and leaves only the prefix in Label3.
    for (const char* bad : {"4294967296", "-1", "12a", "", " 5", "99999999999999999999999"}) {
        // The handler is registered again for each value, replacing the previous one, so each
        // click answers with just that field.
        answer(registrar(), cmd::GetIdDevFromFiscalMemory, {bad});
        window().Edit1->setText("stale");
        window().Button1Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << bad;
        EXPECT_TRUE(m[0].contains("ID_DEV")) << m[0].toStdString();
        EXPECT_NE(m[0], "Успешно!");
        EXPECT_TRUE(window().Edit1->text().isEmpty()) << bad;
        EXPECT_EQ(window().Label3->text(), "Значение ID_DEV (Hex): ") << bad;
    }
}

TEST_F(IdDev, ReadFailuresHaveTheirOwnTexts) {
    open();
    // No ID_DEV set: the registrar's code is shown.
    window().Button1Click();
    // With no ID_DEV set, the simulated registrar answers "04D0", and the window shows the code
    // after the "error code" title.
    EXPECT_EQ(takeMessages(), QStringList{"Чтение ID_DEV, код ошибки:\n  04D0"});
    // A code the catalogue lets pass is not "0000" either.
    registrar().addFault(cmd::GetIdDevFromFiscalMemory, sim::Fault(sim::FaultKind::Error, 0, "0700"), 1);
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Чтение ID_DEV, код ошибки:\n  0700"});
    registrar().state().idDev = "77";
    // Setting idDev to "77" does not matter here: a silent registrar gives the timeout text
    // whatever it holds.
    registrar().addFault(cmd::GetIdDevFromFiscalMemory, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка выполнения команды. Таймаут"});
    registrar().clearFaults();
    for (const LinkFault& f : kLinkFaults) {
        registrar().addFault(cmd::GetIdDevFromFiscalMemory, sim::Fault(f.kind), 1000);
        window().Button1Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << f.name;
        // Link faults use the shorter "Чтение ID_DEV:" title, not the "код ошибки" one used for a
        // device code, and they clear Edit1.
        EXPECT_TRUE(m[0].startsWith("Чтение ID_DEV:\n  ")) << m[0].toStdString();
        EXPECT_TRUE(window().Edit1->text().isEmpty()) << f.name;
        registrar().clearFaults();
    }
}

TEST_F(IdDev, SetSendsTheTypedNumberAndRefusesAnythingElseBeforeSending) {
    open();
    window().Edit1->setText("305419896");
    registrar().clearJournal();
    window().Button2Click();
    // Set is command 0x4B with the password and the typed number; on success the simulated
    // registrar holds the new value.
    EXPECT_EQ(sentTo(registrar()), (Sent{{0x4B, "418263;305419896;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(registrar().state().idDev, "305419896");

    window().Edit1->clear();
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Не введён ID_DEV. Ошибка!"});
    for (const char* bad : {"12;34", "12\x01", "\t5", "4294967296", "-5", "0x10", "1 2"}) {
        window().Edit1->setText(QString::fromUtf8(bad));
        registrar().clearJournal();
        window().Button2Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << bad;
        EXPECT_TRUE(m[0].contains("Значение ID_DEV")) << m[0].toStdString();
        EXPECT_TRUE(registrar().journal().empty()) << bad;
    }
    EXPECT_EQ(registrar().state().idDev, "305419896");
}

TEST_F(IdDev, SetFailuresAreTold) {
    open();
    // Setting 0 does not end in "Успешно!": it gives a single message under the status-check
    // title.
    window().Edit1->setText("0");
    window().Button2Click();
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Проверка состояния регистратора:\n  ")) << m[0].toStdString();
    window().Edit1->setText("5");
    registrar().addFault(cmd::SetIdDev, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка выполнения команды установка ID_DEV. Таймаут"});
    registrar().clearFaults();
    registrar().addFault(cmd::SetIdDev, sim::Fault(sim::FaultKind::Nak), 1000);
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Проверка состояния регистратора:\n  Регистратор отклонил команду (NAK)! Ошибка!"});
}

// ---------------------------------------------------------------- last acquirer session

TEST_F(AcquirerSession, ShowsTheDateAndTimeTheRegistrarKeeps) {
    open();
    registrar().state().network.lastAcquirerDate = "040324";
    registrar().state().network.lastAcquirerTime = "0930";
    registrar().clearJournal();
    window().Button2Click();
    // The date and time are shown exactly as the registrar keeps them ("040324", "0930"). Success
    // shows no message, and Edit1 is disabled, so it only displays the value.
    EXPECT_EQ(sentTo(registrar()), (Sent{{0xFC, "418263;"}}));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(window().Edit1->text(), "040324");
    EXPECT_EQ(window().Edit2->text(), "0930");
    EXPECT_EQ(window().Edit7->text(), "0000");
    EXPECT_FALSE(window().Edit1->isEnabled());
}

TEST_F(AcquirerSession, DeviceErrorStillFillsTheBoxesFromTheReply) {
    open();
    // The handler adds fields before failing with "0700"; the window must still show only the
    // code, since the error answer reaches it without those fields.
    registrar().commands().add(cmd::LastAcquirerConnection, sim::Access::AnyMode, [](sim::CommandContext& c) {
        c.add("010124");
        c.add("1200");
        c.fail("0700");
    });
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Состояние модема. Ошибка!"});
    EXPECT_EQ(window().Edit7->text(), "0700");
    // The registrar's error answer carries no fields: the boxes are empty, not stale.
    EXPECT_TRUE(window().Edit1->text().isEmpty());
    // Putting "1" in Edit3 makes the registrar answer "0006", the code the other windows show for
    // a wrong password, under the same modem-state message.
    window().Edit3->setText("1");
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Состояние модема. Ошибка!"});
    EXPECT_EQ(window().Edit7->text(), "0006");
}

TEST_F(AcquirerSession, LinkFailuresLeaveTheBoxesEmpty) {
    open();
    registrar().addFault(cmd::LastAcquirerConnection, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Edit1->setText("stale");
    window().Button2Click();
    // A silent registrar gives the device-timeout text and clears the "stale" Edit1.
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка!"});
    EXPECT_TRUE(window().Edit1->text().isEmpty());
    registrar().clearFaults();
    for (const LinkFault& f : kLinkFaults) {
        registrar().addFault(cmd::LastAcquirerConnection, sim::Fault(f.kind), 1000);
        window().Edit1->setText("stale");
        window().Button2Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << f.name;
        // Link faults must not be reported as a modem-state error. They use the acquirer-session
        // title instead, and still clear the boxes.
        EXPECT_NE(m[0], "Состояние модема. Ошибка!") << f.name;
        EXPECT_TRUE(m[0].startsWith("Последний успешный сеанс связи с эквайером:\n  ")) << m[0].toStdString();
        EXPECT_TRUE(window().Edit1->text().isEmpty()) << f.name;
        registrar().clearFaults();
    }
}

// ---------------------------------------------------------------- remote servers

TEST_F(ServerAccess, TestShowsEachServerAndWhetherItWasFound) {
    open();
    // The reply is address/flag pairs. The first goes to Edit1/CheckBox1, the second to
    // Edit2/CheckBox4, the third to Edit4/CheckBox2, so the box numbers do not follow the reply
    // order.
    answer(registrar(), cmd::TestServerAccess, {"10.0.0.1:8080", "1", "192.168.1.5:80", "0", "cloud:443", "1"});
    window().Edit3->setText("keep");
    registrar().clearJournal();
    window().Button1Click();
    EXPECT_EQ(sentTo(registrar()), (Sent{{0x97, "418263;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit1->text(), "10.0.0.1:8080");
    EXPECT_EQ(window().Edit2->text(), "192.168.1.5:80");
    EXPECT_EQ(window().Edit4->text(), "cloud:443");
    EXPECT_TRUE(window().CheckBox1->isChecked());
    EXPECT_FALSE(window().CheckBox4->isChecked());
    EXPECT_TRUE(window().CheckBox2->isChecked());
    EXPECT_EQ(window().Edit3->text(), "keep");

    // Button3 empties the three address boxes and unticks their three check boxes.
    window().Button3Click();
    for (QLineEdit* e : {window().Edit1, window().Edit2, window().Edit4}) EXPECT_TRUE(e->text().isEmpty());
    for (QCheckBox* c : {window().CheckBox1, window().CheckBox4, window().CheckBox2}) EXPECT_FALSE(c->isChecked());
}

TEST_F(ServerAccess, RefusalShowsItsCodeAndStatusBytesAndKeepsTheAnswer) {
    open();
    answer(registrar(), cmd::TestServerAccess, {"10.0.0.1:8080", "1", "", "0", "", "0"});
    window().Button1Click();
    takeMessages();
    registrar().state().drawerClosed = true;
    // With a count of 1 the refusal applies only to this click. Edit3 takes "0006", and Edit5
    // shows six status bytes in the spaced upper-case hex form of statusBytesHex. The first read's
    // Edit1 and CheckBox1 stay as they were.
    registrar().addFault(cmd::TestServerAccess, sim::Fault(sim::FaultKind::Error, 0, "0006"), 1);
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Тест доступа к удаленным серверам:\n  Неверный пароль доступа!"});
    EXPECT_EQ(window().Edit3->text(), "0006");
    EXPECT_EQ(window().Edit5->text(), "00 00 00 00 01 01");
    EXPECT_EQ(window().Edit1->text(), "10.0.0.1:8080");
    EXPECT_TRUE(window().CheckBox1->isChecked());
}

TEST_F(ServerAccess, LinkFailuresTellTheCatalogueAndTouchNoBox) {
    open();
    for (const LinkFault& f : kLinkFaults) {
        registrar().addFault(cmd::TestServerAccess, sim::Fault(f.kind), 1000);
        window().Edit3->setText("keep");
        window().Edit5->setText("keep");
        window().Button1Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << f.name;
        // For NAK, a damaged reply and silence alike, the message carries the window title and
        // Edit3 and Edit5 keep "keep". So a link failure writes neither the code nor the status
        // bytes.
        EXPECT_TRUE(m[0].startsWith("Тест доступа к удаленным серверам:\n  ")) << m[0].toStdString();
        EXPECT_NE(m[0], "Успешно!");
        EXPECT_EQ(window().Edit3->text(), "keep") << f.name;
        EXPECT_EQ(window().Edit5->text(), "keep") << f.name;
        EXPECT_TRUE(window().Edit1->text().isEmpty()) << f.name;
        registrar().clearFaults();
    }
    registrar().addFault(cmd::TestServerAccess, sim::Fault(sim::FaultKind::Silent), 1000);
    window().Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Тест доступа к удаленным серверам:\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit3->text(), "keep");
}

TEST_F(ServerAccess, QuestionMarkOpensTheStatusWindowWithoutMarkingTheReply) {
    open();
    session().setReplyAvailable(false);
    // Unlike Button4 of the resources window, this opens a status window without setting the reply
    // flag.
    window().SpeedButton2Click();
    EXPECT_TRUE(dialogs().opened.contains("TForm5") || dialogs().opened.contains("TForm60"));
    EXPECT_FALSE(session().replyAvailable());
}
