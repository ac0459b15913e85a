// "ВЕКР": the exact requests of the payment recipients and the additional reports, the refusals
// that send nothing, the messages, and the menu item shown for the eRG-3591 only.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "service/payment_recipients_window.h"
#include "shell/main_window.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;

namespace {

// The model name set in registrarOptions is the one for which the main window shows menu item N35.
struct Vekr : kasmon::test::WindowTest<TForm58> {
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra eRG-3591";
        return o;
    }
    void fill(const QString& code, const QString& type, const QString& account, const QString& bank,
              const QString& bankCode, const QString& companyCode) {
        window().Edit1->setText(code);
        window().Edit2->setText(type);
        window().Edit3->setText(account);
        window().Edit4->setText(bank);
        window().Edit5->setText(bankCode);
        window().Edit6->setText(companyCode);
    }
};

}  // namespace

TEST_F(Vekr, TheMenuItemIsShownForTheModelAndOpensTheWindow) {
    TForm1& main = app().main();
    ASSERT_TRUE(main.item("N35"));
    EXPECT_TRUE(main.item("N35")->isVisible());
    main.item("N35")->trigger();
    EXPECT_TRUE(dialogs().opened.contains("TForm58"));

    // A second fixture with default options stands for another model, and there N35 stays hidden.
    kasmon::test::AppFixture other;
    other.connectSerial();
    EXPECT_FALSE(other.main().item("N35")->isVisible());
}

TEST_F(Vekr, SettingARecipientSendsTheBoxesAsFieldsAndKeepsThem) {
    open();
    // On open the window shows the password and type 0 for the additional report.
    EXPECT_EQ(window().Edit9->text(), "418263");
    EXPECT_EQ(window().Edit7->text(), "0");
    fill("12", "1", "Шевченко", "Тарас", "Григорович", "1234567890");
    registrar().clearJournal();
    window().Button2Click();
    // Each box becomes one field, in box order, after the password.
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x5A, "418263;12;1;Шевченко;Тарас;Григорович;1234567890;"}}));
    // The registrar keeps the texts in its code page.
    EXPECT_EQ(registrar().state().paymentRecipients.at(12).account, "\xD8\xE5\xE2\xF7\xE5\xED\xEA\xEE");
    EXPECT_EQ(takeMessages(), QStringList{"Успешно! Параметры установлены!"});
    const auto& r = registrar().state().paymentRecipients.at(12);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.companyCode, "1234567890");
    // The boxes keep what was typed.
    EXPECT_EQ(window().Edit3->text(), "Шевченко");
}

TEST_F(Vekr, BadBoxesAreRefusedBeforeAnythingIsSent) {
    open();
    const struct {
        const char* code;
        const char* type;
        QString text;
        const char* names;  // a word of the message: the box
    } cases[] = {
        {"0", "0", "acc", "Код описания"},
        {"10000", "0", "acc", "Код описания"},
        {"x", "0", "acc", "Код описания"},
        {"1", "2", "acc", "Тип"},
        {"1", "0", "a;b", "Счет"},
        {"1", "0", "a\tb", "Счет"},
        {"1", "0", "a\x01", "Счет"},
    };
    for (const auto& c : cases) {
        fill(c.code, c.type, c.text, "bank", "305299", "12345678");
        registrar().clearJournal();
        window().Button2Click();
        EXPECT_TRUE(registrar().journal().empty()) << c.code << " " << c.type;
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(c.names)) << m[0].toStdString();
    }
    // The company code is checked the same way: a separator there is also refused before sending.
    fill("1", "0", "acc", "bank", "305299", "1;2");
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_TRUE(registrar().journal().empty());
    EXPECT_TRUE(takeMessages()[0].contains("Код ЕДРПОМ"));
}

TEST_F(Vekr, FailuresShowTheirOwnWords) {
    open();
    fill("1", "0", "acc", "bank", "305299", "12345678");
    registrar().addFault(cmd::SetPaymentRecipients, sim::Fault(sim::FaultKind::Error, 0, "0006"));
    window().Button2Click();
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Ошибка установки параметров получателей:\n  ")) << m[0].toStdString();
    // A refused setting leaves the registrar's list of recipients empty.
    EXPECT_TRUE(registrar().state().paymentRecipients.empty());

    registrar().addFault(cmd::AdditionalDailyReport, sim::Fault(sim::FaultKind::Error, 0, "0107"));
    window().Button3Click();
    m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Ошибка печати дополнительных отчетов\n  ")) << m[0].toStdString();

    // One NAK more than the exchange resends makes the report fail with the same heading as an
    // error reply.
    registrar().addFault(cmd::AdditionalDailyReport, sim::Fault(sim::FaultKind::Nak),
                         session().exchange().RetryCount() + 1);
    window().Button3Click();
    m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Ошибка печати дополнительных отчетов\n  ")) << m[0].toStdString();

    // A silent registrar gives the timeout text for both buttons instead of the operation
    // headings.
    registrar().addFault(cmd::SetPaymentRecipients, sim::Fault(sim::FaultKind::Silent));
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
}

TEST_F(Vekr, TheAdditionalReportSendsTheTypeAndTheReservedParameters) {
    open();
    const struct {
        const char* type;
        const char* p1;
        const char* p2;
        const char* params;  // nullptr: refused, nothing sent
    } cases[] = {
        {"0", "", "", "418263;0;;;"},
        {"4", "7", "x", "418263;4;7;x;"},
        {"5", "", "", nullptr},
        {"-1", "", "", nullptr},
        {"1", "a;b", "", nullptr},
        {"1", "", "\x02", nullptr},
    };
    for (const auto& c : cases) {
        window().Edit7->setText(c.type);
        window().Edit8->setText(c.p1);
        window().Edit10->setText(c.p2);
        registrar().clearJournal();
        window().Button3Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << c.type;
        if (c.params) {
            EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xA6, c.params}}));
            EXPECT_EQ(m[0], "Успешно!");
        } else {
            EXPECT_TRUE(registrar().journal().empty()) << c.type << " " << c.p1;
        }
    }
    // The last case set Edit8 empty, and its refusal left the box as typed.
    EXPECT_EQ(window().Edit8->text(), "");
}
