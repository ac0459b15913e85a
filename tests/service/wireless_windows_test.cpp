// The wireless test window and the two modem state windows against the in-process simulated
// registrar: the exact commands, the messages, the boxes, the start condition, the stop, the
// menu's model rules, and what survives the windows' own message boxes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTimer>

#include "link/command_codes.h"
#include "service/modem_report_window.h"
#include "service/modem_state_window.h"
#include "service/wireless_test_window.h"
#include "shell/main_window.h"
#include "tests/support/window_test.h"

using namespace kasmon;

namespace {

template <class W>
struct ModemWindowTest : test::WindowTest<W> {
    // The model comes from the virtual model(), so a subclass such as OlderModemWindow can build
    // the registrar as an older model.
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = model();
        return o;
    }
    virtual std::string model() { return "Voltra KSR-21L"; }
    void openClean() {
        // The base is a dependent type, so its members need "this->" to be found inside the
        // template.
        this->open();
        this->registrar().clearJournal();
        this->takeMessages();
    }
    // Unlike the other file's helper, this one also clears the journal. Each call returns only
    // traffic since the previous call, and a bare call discards it.
    std::vector<std::string> sent() {
        std::vector<std::string> v;
        for (const auto& e : this->registrar().journal()) v.push_back(std::to_string(e.command) + ":" + e.params);
        this->registrar().clearJournal();
        return v;
    }
    // Tests set the simulated radio here before a click to shape what the polls report.
    sim::RadioState& radio() { return this->registrar().state().network.radio; }
};

std::vector<std::string> times(int n, const std::string& s) { return std::vector<std::string>(static_cast<size_t>(n), s); }

using WirelessWindow = ModemWindowTest<TForm64>;

void fill(TForm64& w, const char* address, const char* port, const char* amount) {
    w.Edit1->setText(address);
    w.Edit2->setText(port);
    w.Edit3->setText(amount);
}

}  // namespace

// ---------------------------------------------------------------- TForm64

TEST_F(WirelessWindow, TestStartsOnlyWithAllThreeBoxesAndAnInterface) {
    // The combo starts unselected and disabled, so only Button3 or Button4 picks an interface.
    // Button1 is enabled only with all three boxes filled and an interface chosen, and emptying
    // any box disables it again.
    openClean();
    auto& w = window();
    EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(w.ComboBox1->isEnabled());
    fill(w, "192.168.1.10", "7", "");
    EXPECT_FALSE(w.Button1->isEnabled());
    w.Button3Click();
    EXPECT_EQ(w.ComboBox1->currentText(), "Интефейс WiFi");
    EXPECT_FALSE(w.Button1->isEnabled());  // the amount is still empty
    w.Edit3->setText("100");
    EXPECT_TRUE(w.Button1->isEnabled());
    w.Edit2->clear();
    EXPECT_FALSE(w.Button1->isEnabled());
    w.Edit2->setText("7");
    // A new opening forgets the interface.
    open();
    EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(w.Button1->isEnabled());
}

TEST_F(WirelessWindow, WifiOpensItsSettingsWindowThenWatchesTheRouterFiveTimes) {
    openClean();
    radio().ssid = "Shop";
    radio().wifiOn = true;
    auto& w = window();
    // Only dialogs opened by the click are kept, so the check sees just the WiFi settings window.
    dialogs().opened.clear();
    w.Button3Click();
    EXPECT_EQ(dialogs().opened, QStringList{"TForm56"});
    // The router watch polls 188 five times. The label shows the percent with '%', the bar holds
    // 87, Edit7 shows the last reply code, and Edit8 holds six space-separated items.
    EXPECT_EQ(sent(), times(5, "188:418263;"));
    EXPECT_EQ(w.Label10->text(), "87%");
    EXPECT_EQ(w.ProgressBar1->value(), 87);
    EXPECT_EQ(w.Label13->text(), "");
    EXPECT_EQ(w.Edit7->text(), "0000");
    EXPECT_EQ(w.Edit8->text().split(' ').size(), 6);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(WirelessWindow, RouterWithoutConnectionIsSaidOnceAndEndsTheWatch) {
    openClean();
    auto& w = window();
    w.Button3Click();
    // With no router set, the first poll ends the watch. The message is shown once and the bar
    // stays at 0.
    EXPECT_EQ(sent(), times(1, "188:418263;"));
    EXPECT_EQ(takeMessages(), QStringList{"Соединение с роутером: Нет соединения"});
    EXPECT_EQ(w.ProgressBar1->value(), 0);
}

TEST_F(WirelessWindow, GprsOpensTheModemWindowAndTheTestWatchesTheModemAfterwards) {
    openClean();
    radio().gsmOn = true;
    radio().signalQuality = 0x1A;
    radio().wifiOn = true;  // the exchange itself goes over WiFi
    auto& w = window();
    dialogs().opened.clear();
    // The GPRS button opens TForm61, then watches 181 five times. The label shows "81;", not a
    // percent sign.
    w.Button4Click();
    EXPECT_EQ(dialogs().opened, QStringList{"TForm61"});
    EXPECT_EQ(sent(), times(5, "181:418263;1;"));
    EXPECT_EQ(w.Label10->text(), "81;");
    EXPECT_EQ(w.ProgressBar1->value(), 81);

    fill(w, "192.168.1.10", "7", "102400");
    ASSERT_TRUE(w.Button1->isEnabled());
    w.Button1Click();
    // The test sends 149 and 153, then five more 181 polls because the interface is GPRS. The
    // results fill Edit4 to Edit6, and the later watch fills Label12 and the second bar.
    std::vector<std::string> expected = {"149:418263;10;C0A8010A;0700;;", "153:418263;10;102400;"};
    for (const auto& s : times(5, "181:418263;1;")) expected.push_back(s);
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(w.Edit4->text(), "102400");
    EXPECT_EQ(w.Edit5->text(), "2000");
    EXPECT_EQ(w.Edit6->text(), "51200");
    EXPECT_EQ(w.Label12->text(), "81;");
    EXPECT_EQ(w.ProgressBar2->value(), 81);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(WirelessWindow, InputsAreCheckedBeforeAnythingIsSent) {
    openClean();
    auto& w = window();
    // The WiFi button selects the interface so Button1 can run. Its polls and message are then
    // discarded.
    w.Button3Click();
    sent();
    takeMessages();
    const std::tuple<const char*, const char*, const char*, QString> cases[] = {
        {".1.2.3", "7", "10", "Некорректный IP-адрес. Ошибка!"},
        {"192.168.1", "7", "10", "Некорректный IP-адрес. Ошибка!"},
        {"192.168.1.300", "7", "10", "Некорректный IP-адрес. Ошибка!"},
        {"192.168.1.10", "65536", "10", "Некорректный номер порта. Ошибка!"},
        {"192.168.1.10", "x", "10", "Некорректный номер порта. Ошибка!"},
        {"192.168.1.10", "7", "1048577", "Некорректный объём передаваемых данных (0 - 1048576 байтов). Ошибка!"},
        {"192.168.1.10", "7", "ten", "Некорректный объём передаваемых данных (0 - 1048576 байтов). Ошибка!"}};
    // Each bad input shows exactly one message naming the faulty box, and sends nothing.
    for (const auto& [address, port, amount, message] : cases) {
        fill(w, address, port, amount);
        w.Button1Click();
        EXPECT_EQ(takeMessages(), QStringList{message}) << address << " " << port << " " << amount;
    }
    EXPECT_TRUE(sent().empty());
    // A ';' in Edit9 is refused too, with one message and nothing sent, even though the other
    // boxes are valid.
    w.Edit9->setText("41;26");
    fill(w, "192.168.1.10", "7", "10");
    w.Button1Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(sent().empty());
}

TEST_F(WirelessWindow, EchoOutcomesAndAZeroTimeAreShownAndTheInterfaceSurvivesTheMessages) {
    openClean();
    radio().ssid = "Shop";
    radio().wifiOn = true;
    auto& w = window();
    w.Button3Click();
    takeMessages();
    // An all-zero server makes the registrar report no echo server. That message is shown, and the
    // rate box stays empty.
    fill(w, "0.0.0.0", "7", "1000");
    w.Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Нет связи с эхо-сервером"});
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);  // the activation after the message changed nothing
    EXPECT_EQ(w.Edit6->text(), "");

    // With WiFi off in the simulator, the exchange itself reports a wireless failure.
    radio().wifiOn = false;
    fill(w, "192.168.1.10", "7", "1000");
    w.Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка беспроводного интернета"});

    radio().wifiOn = true;
    sent();
    fill(w, "192.168.1.10", "7", "0");
    // An amount of 0 gives a time of 0, and the rate box shows the "not determined" text instead
    // of a number.
    w.Button1Click();
    EXPECT_EQ(w.Edit5->text(), "0");
    EXPECT_EQ(w.Edit6->text(), "не определена");
    EXPECT_EQ(sent().size(), 7u);  // 149, 153 and the five polls
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(WirelessWindow, FailuresOfTheSetupAndTheExchangeAreToldWithTheWindowsTitle) {
    openClean();
    radio().wifiOn = true;
    auto& w = window();
    // The interface is set directly, so no watch runs before the test.
    w.ComboBox1->setCurrentIndex(0);
    fill(w, "192.168.1.10", "7", "10");
    registrar().addFault(cmd::SetServerAddress, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1);
    w.Button1Click();
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // A failure message starts with the window's title, then a newline and an indented detail.
    // Edit7 shows the error code, and only 149 was sent, because the test stopped at the first
    // step.
    EXPECT_TRUE(m[0].startsWith("Информация о соединении:\n  ")) << m[0].toStdString();
    EXPECT_EQ(w.Edit7->text(), "0004");
    EXPECT_EQ(sent(), std::vector<std::string>{"149:418263;10;C0A8010A;0700;;"});

    // A damaged reply is a failure too, and its data never reaches the boxes.
    registrar().addFault(cmd::WirelessSpeedTest, sim::Fault(sim::FaultKind::Corrupt), 0);
    w.Button1Click();
    m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Информация о соединении:\n  ")) << m[0].toStdString();
    EXPECT_EQ(w.Edit4->text(), "");

    // Faults are cleared so that only the dropped 153 is active, and a dropped reply shows the
    // device timeout message.
    registrar().clearFaults();
    registrar().addFault(cmd::WirelessSpeedTest, sim::Fault(sim::FaultKind::Drop), 0);
    w.Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка!"});
}

TEST_F(WirelessWindow, StopEscAndCloseEndAWatchAndOnlyStopIsUsableMeanwhile) {
    openClean();
    radio().ssid = "Shop";
    radio().wifiOn = true;
    auto& w = window();
    fill(w, "192.168.1.10", "7", "10");
    bool othersDisabled = false;
    // A zero-delay timer fires only when an event loop runs. It runs here during Button3Click,
    // showing that the watch keeps handling events while it waits. Inside, it checks that only
    // Button5 is usable, then clicks it.
    QTimer::singleShot(0, &w, [&] {
        othersDisabled = !w.Button1->isEnabled() && !w.Button3->isEnabled() && !w.Button2->isEnabled() &&
                         !w.Edit1->isEnabled() && w.Button5->isEnabled();
        w.Button5Click();
    });
    w.Button3Click();
    EXPECT_TRUE(othersDisabled);
    // The stop arrives before any poll is sent. Afterwards the buttons return to their idle state
    // and Button5 is disabled again.
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(w.Label13->text(), "Тест остановлен пользователем.");
    EXPECT_TRUE(w.Button3->isEnabled());
    EXPECT_FALSE(w.Button5->isEnabled());
    EXPECT_TRUE(w.Button1->isEnabled());

    // Esc during the test's first pause: nothing is sent.
    QMetaObject::invokeMethod(
        &w,
        [&] {
            // Queued, so the Escape press is delivered only once Button1Click lets the event loop
            // run, not before the click.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &esc);
        },
        Qt::QueuedConnection);
    w.Button1Click();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(w.Label13->text(), "Тест остановлен пользователем.");

    // Closing the window during a watch stops it.
    w.Label13->clear();
    // A queued close, delivered during the watch, ends it the same way as the stop button. Label13
    // was cleared first, so its text shows this stop.
    QMetaObject::invokeMethod(&w, [&] { w.close(); }, Qt::QueuedConnection);
    w.Button3Click();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(w.Label13->text(), "Тест остановлен пользователем.");
    EXPECT_TRUE(takeMessages().isEmpty());
}

// ---------------------------------------------------------------- TForm44

struct OlderModemWindow : ModemWindowTest<TForm44> {
    // The older model makes the registrar report itself as KSR-21, which is the model TForm44
    // serves.
    std::string model() override { return "Voltra KSR-21"; }
};

TEST_F(OlderModemWindow, ReportShowsIdDevTheTimesAndTheCount) {
    openClean();
    sim::ModemReport& m = registrar().state().network.modem;
    m.unsentDocuments = 4;
    m.firstUnsent = "2402290805";
    m.deadline = "2403030805";
    registrar().state().idDev = "777";
    auto& w = window();
    w.Button2Click();
    // The older window sends 234 with only the id. It has no print-choice field, unlike TForm51.
    EXPECT_EQ(sent(), std::vector<std::string>{"234:418263;"});
    EXPECT_EQ(w.Edit32->text(), "777");
    // The personalised stamp is the simulator's own value. The ten-digit stamps are shown as
    // "YY-MM-DD hh:mm", and the count goes to Edit1.
    EXPECT_EQ(w.Edit35->text(), "21-03-15 12:30");
    EXPECT_EQ(w.Edit36->text(), "24-03-03 08:05");
    EXPECT_EQ(w.Edit37->text(), "24-02-29 08:05");
    EXPECT_EQ(w.Edit1->text(), "4");
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(OlderModemWindow, FailuresAreToldAndLeaveNoOldFigures) {
    openClean();
    auto& w = window();
    w.Button2Click();
    ASSERT_EQ(w.Edit35->text(), "21-03-15 12:30");
    const std::pair<sim::Fault, QString> cases[] = {
        {sim::Fault(sim::FaultKind::Drop), "Таймаут устройства! Ошибка!"},
        {sim::Fault(sim::FaultKind::Error, 0, "0006"), "Состояние модема. Ошибка!"}};
    // Both failures clear Edit35, so no figure from the earlier read remains beside the error
    // message.
    for (const auto& [fault, message] : cases) {
        registrar().clearFaults();
        registrar().addFault(cmd::ModemState, fault, 0);
        w.Button2Click();
        EXPECT_EQ(takeMessages(), QStringList{message});
        EXPECT_EQ(w.Edit35->text(), "");
    }
    registrar().clearFaults();
    // An eight-digit personalised stamp makes the older decoder reject the whole reply, which
    // shows as invalid data.
    registrar().state().network.modem.personalised = "21031512";
    w.Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Состояние модема:\n  Данные, переданные регистратором, неверны"});
}

TEST(ModemMenu, TheModelChoosesTheModemWindowAndTheWirelessTest) {
    struct Case {
        const char* model;
        const char* stateWindow;
        bool wirelessTest;
    };
    // Opening N43 gives TForm44 only for KSR-21 and TForm51 for the rest. WiFiGPRS1 is enabled
    // only for KSR-21L and ER-212, and then it opens TForm64.
    for (const Case& c : {Case{"Voltra KSR-21", "TForm44", false}, Case{"Voltra KSR-21L", "TForm51", true},
                          Case{"Voltra RG-T371", "TForm51", false}, Case{"Voltra ER-212", "TForm51", true}}) {
        SCOPED_TRACE(c.model);
        sim::Registrar::Options o;
        o.modelName = c.model;
        test::AppFixture f(o);
        f.connectSerial();
        QString caption;
        // The hook runs after each modal dialog. It keeps the first TForm44 title it sees, while
        // the window still exists.
        f.dialogs.afterModal = [&] {
            if (auto* w = f.windows().find<TForm44>(); w && caption.isEmpty()) caption = w->windowTitle();
        };
        f.dialogs.opened.clear();
        f.main().openFromMenu("N43");
        EXPECT_EQ(f.dialogs.opened, QStringList{c.stateWindow});
        if (QString(c.stateWindow) == "TForm44") {
            EXPECT_EQ(caption, QString("Состояние модема для ") + c.model);
        }
        EXPECT_EQ(f.main().item("WiFiGPRS1")->isEnabled(), c.wirelessTest);
        if (c.wirelessTest) {
            f.dialogs.opened.clear();
            f.main().openFromMenu("WiFiGPRS1");
            EXPECT_EQ(f.dialogs.opened, QStringList{"TForm64"});
        }
    }
}

// ---------------------------------------------------------------- TForm51

using ModemStateWindow = ModemWindowTest<TForm51>;

TEST_F(ModemStateWindow, FlagsDatesAndThePrintChoice) {
    openClean();
    sim::ModemReport& m = registrar().state().network.modem;
    m.flags = 0x04;
    m.unsentDocuments = 2;
    m.firstUnsent = "2402290805";
    registrar().state().idDev = "12";
    auto& w = window();
    // A checked CheckBox8 sends "1;" as the print choice, and an unchecked one sends "0;".
    w.CheckBox8->setChecked(true);
    w.Button28Click();
    EXPECT_EQ(sent(), std::vector<std::string>{"234:418263;1;"});
    EXPECT_EQ(w.Edit7->text(), "0000");
    // This window shows the date and time fields raw, not as the older window's formatted stamps.
    EXPECT_EQ(w.Edit32->text(), "290224");
    EXPECT_EQ(w.Edit35->text(), "0805");
    EXPECT_EQ(w.Edit36->text(), "150321");
    EXPECT_EQ(w.Edit37->text(), "1230");
    // 8C: data to send, ID_DEV set and the 72-hour block, nothing else.
    const std::pair<QCheckBox*, bool> boxes[] = {{w.CheckBox16, true},  {w.CheckBox11, true},  {w.CheckBox12, true},
                                                 {w.CheckBox9, false},  {w.CheckBox10, false}, {w.CheckBox13, false},
                                                 {w.CheckBox14, false}, {w.CheckBox15, false}};
    for (const auto& [box, on] : boxes) EXPECT_EQ(box->isChecked(), on) << box->text().toStdString();
    EXPECT_EQ(w.CheckBox16->text(), "Есть данные для отправки");
    EXPECT_EQ(w.CheckBox12->text(), "Блокировка по неотправке док. 72 час");
    EXPECT_EQ(w.CheckBox11->text(), "ID_DEV установлен");
    w.CheckBox8->setChecked(false);
    w.Button28Click();
    EXPECT_EQ(sent(), std::vector<std::string>{"234:418263;0;"});
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ModemStateWindow, ErrorCodesTimeoutsAndDamagedRepliesAreFailures) {
    openClean();
    auto& w = window();
    // An error reply shows its code in Edit7 and leaves the report boxes empty.
    registrar().addFault(cmd::ModemState, sim::Fault(sim::FaultKind::Error, 0, "0006"), 1);
    w.Button28Click();
    EXPECT_EQ(takeMessages(), QStringList{"Состояние модема. Ошибка!"});
    EXPECT_EQ(w.Edit7->text(), "0006");
    EXPECT_EQ(w.Edit36->text(), "");

    // The drop fault is not cleared before this click, so both faults apply. They are cleared
    // before the NAK case.
    registrar().addFault(cmd::ModemState, sim::Fault(sim::FaultKind::Drop), 0);
    w.Button28Click();
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка!"});
    registrar().clearFaults();
    registrar().addFault(cmd::ModemState, sim::Fault(sim::FaultKind::Nak), 0);
    w.Button28Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // A NAK gives a message titled like the window, followed by an indented detail.
    EXPECT_TRUE(m[0].startsWith("Состояние модема:\n  ")) << m[0].toStdString();
    EXPECT_EQ(w.Edit36->text(), "");
}

TEST_F(ModemStateWindow, SendingToTheAcquirerUsesTheServicePasswordAndIsQuietOnSuccess) {
    openClean();
    auto& w = window();
    w.Edit3->setText("111111");  // the password box is not used here
    w.Button2Click();
    // The command is the same fixed one as in the service test, whatever Edit3 holds. Success
    // shows no message, only the code in Edit7.
    EXPECT_EQ(sent(), std::vector<std::string>{"136:806979;06;6;"});
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(w.Edit7->text(), "0000");
    registrar().addFault(cmd::SetServiceParam, sim::Fault(sim::FaultKind::Error, 0, "0104"), 1);
    w.Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Состояние модема. Ошибка!"});
    EXPECT_EQ(w.Edit7->text(), "0104");
}
