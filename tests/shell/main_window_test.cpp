// The main window against the in-process simulated registrar.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

#include "link/command_codes.h"
#include "shell/identification.h"
#include "status/status_full_window.h"
#include "status/status_tabbed_window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/ukrainian_interface.h"

using namespace kasmon;
using kasmon::test::AppFixture;
using kasmon::test::UkrainianInterface;
using Colour = ui::Indicator::Colour;

namespace {

// The notice activation shows when it has to create the settings file; several tests count how
// often it appears.
const QString kCreated = "Файл dovevo.ini отсутствует.\n Создание файла!";

// True only if all five top-level menus are enabled; the tests use this as the sign that the
// window is in its connected state.
bool menusEnabled(TForm1& w) {
    for (const char* m : {"N6", "N2", "N4", "N17", "N28"})
        if (!w.menu(m)->isEnabled()) return false;
    return true;
}

}  // namespace

TEST(MainWindow, ActivationCreatesTheSettingsFileOnce) {
    AppFixture f;
    f.main().FormActivate();
    EXPECT_EQ(f.dialogs.shown, QStringList{kCreated});
    // The file is written with CRLF line ends and a blank line between sections; comparing the
    // exact text pins both, together with the default keys.
    EXPECT_EQ(f.readSettings(),
              "[CountryMode]\r\nCountry code=0\r\n\r\n[Fiscal Printer]\r\nExtendedTax=1\r\nsmallform=0\r\n\r\n"
              "[LogFile]\r\nLog=0\r\nLogName=kasmon.log\r\n");
    EXPECT_EQ(f.ctx().connection.settingsPath, (f.dir() / "dovevo.ini").string());

    // The file now exists, so a second activation shows nothing; after the file is deleted, the
    // next activation creates it again and says so a second time.
    f.main().FormActivate();
    EXPECT_EQ(f.dialogs.shown.size(), 1);

    std::filesystem::remove(f.settingsFile());
    f.main().FormActivate();
    EXPECT_EQ(f.dialogs.shown, (QStringList{kCreated, kCreated}));
    EXPECT_TRUE(std::filesystem::exists(f.settingsFile()));
}

// Returning to the main window is quick while no serial device came or went: the paced scan runs
// again only when the system's list differs.
TEST(MainWindow, ActivationScansAgainOnlyWhenThePortsChanged) {
    AppFixture f;
    f.links.fingerprints = true;
    f.links.ports = {"/dev/ttyS0", "/dev/ttyKASMON"};
    f.writeSettings({"[Communication]", "Port=/dev/ttyKASMON", "Speed=115200"});
    int64_t t0 = f.clock.elapsedMs();
    f.main().FormActivate();
    // Two ports at 200 ms each, one device step of 100 ms and a closing 1000 ms pause: 400 + 100 +
    // 1000 = 1500 ms on the clock.
    EXPECT_EQ(f.clock.elapsedMs() - t0, 2 * 200 + 100 + 1000);

    t0 = f.clock.elapsedMs();
    f.main().FormActivate();
    // The port list is unchanged, so no time passes, and the boxes still show the saved port and
    // speed.
    EXPECT_EQ(f.clock.elapsedMs() - t0, 0);
    EXPECT_EQ(f.main().ComboBox1->count(), 2);
    EXPECT_EQ(f.main().ComboBox1->currentText(), "/dev/ttyKASMON");
    EXPECT_EQ(f.main().ComboBox2->currentText(), "115200");

    f.links.ports.push_back("/dev/ttyUSB0");
    t0 = f.clock.elapsedMs();
    f.main().FormActivate();
    // A third port makes the list differ, so the full scan runs again: 600 + 100 + 1000 = 1700 ms.
    // The saved port stays selected.
    EXPECT_EQ(f.clock.elapsedMs() - t0, 3 * 200 + 100 + 1000);
    EXPECT_EQ(f.main().ComboBox1->count(), 3);
    EXPECT_EQ(f.main().ComboBox1->currentText(), "/dev/ttyKASMON");
}

// A folder where dovevo.ini should be is said once, even though every closing message box
// activates the main window again.
TEST(MainWindow, SettingsPathThatIsNoFileIsSaidOnce) {
    AppFixture f;
    // A folder at the settings file's path cannot be read or created as the file.
    std::filesystem::create_directory(f.settingsFile());
    int activations = 0;
    // Each closing box activates the window again; the counter allows nested activations only
    // while it is below 5, so the test ends even if every activation showed the message.
    f.dialogs.afterModal = [&] {
        if (++activations < 5) f.main().FormActivate();
    };
    f.main().FormActivate();
    // A second top-level activation must not repeat the message either.
    f.main().FormActivate();
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_NE(f.dialogs.shown[0].indexOf("dovevo.ini"), -1) << f.dialogs.shown[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(f.settingsFile()));
}

TEST(MainWindow, ActivationScansPortsWithItsPausesAndPreselects) {
    AppFixture f;
    f.links.ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyKASMON"};
    f.links.deviceDescriptions = {"Some other device", "STMicroelectronics Virtual COM Port (/dev/ttyACM0)",
                                  "STMicroelectronics Virtual COM Port (/dev/ttyACM1)"};
    // The saved port is written in capitals, yet /dev/ttyUSB0 is selected, so the match against
    // the list ignores case.
    f.writeSettings({"[Communication]", "Port=/DEV/TTYUSB0", "Speed=115200"});
    const int64_t t0 = f.clock.elapsedMs();
    f.main().FormActivate();
    // 200 ms per port, 100 ms per device step (two steps until the first virtual port), 1000 ms.
    EXPECT_EQ(f.clock.elapsedMs() - t0, 3 * 200 + 2 * 100 + 1000);
    EXPECT_EQ(f.main().ComboBox1->count(), 3);
    EXPECT_EQ(f.main().ComboBox1->currentText(), "/dev/ttyUSB0");
    EXPECT_EQ(f.main().ComboBox2->currentText(), "115200");
    // The virtual port name is the one in parentheses of the first matching description; the third
    // description's /dev/ttyACM1 is never used.
    EXPECT_EQ(f.ctx().connection.usbVirtualPortName, "/dev/ttyACM0");
    EXPECT_TRUE(f.main().Button3->isEnabled());
    EXPECT_TRUE(f.main().Button1->isEnabled());

    // No saved values: the first port and 9600.
    f.writeSettings({"[Communication]", "Speed=12345"});
    f.main().FormActivate();
    EXPECT_EQ(f.main().ComboBox1->currentText(), "/dev/ttyS0");
    EXPECT_EQ(f.main().ComboBox2->currentText(), "9600");
}

// The terminal box shows the terminal port of the settings: a plain name as the listed device it
// opens, a path (long ones too) as it is written, the first serial port when none is set.
TEST(MainWindow, TerminalBoxPreselectsTheConfiguredTerminalPort) {
    const std::string longPath = "/home/technician/kasmon/run/ttyTERMINAL";
    // Each case pairs the terminal port as written in the settings with the text the terminal box
    // should then show.
    const struct {
        std::string configured;
        QString shown;
    } cases[] = {
        {"", "/dev/ttyS0"},
        {"ttyKASMON", "/dev/ttyKASMON"},
        {"/dev/ttyKASMON", "/dev/ttyKASMON"},
        {"run/ttyTERMINAL", "run/ttyTERMINAL"},
        {longPath, QString::fromStdString(longPath)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        AppFixture f;
        f.links.ports = {"/dev/ttyS0", "/dev/ttyKASMON"};
        // Terminal=1 goes under [Communication] and the terminal's port under [Priority] as PORT;
        // an empty value gives the first serial port.
        f.writeSettings({"[Communication]", "Terminal=1", "[Priority]", "PORT=" + c.configured});
        f.main().FormActivate();
        EXPECT_EQ(f.main().ComboBox3->currentText(), c.shown);
        EXPECT_EQ(f.main().ComboBox1->currentText(), "/dev/ttyS0") << "the registrar's box keeps its own choice";
    }
}

TEST(MainWindow, NoPortsAndNoVirtualPort) {
    AppFixture f;
    // With no ports, activation finds no virtual port either, and the connect click fails with the
    // bare port message, a red indicator and disabled menus.
    f.links.ports.clear();
    f.main().FormActivate();
    EXPECT_EQ(f.main().ComboBox1->count(), 0);
    EXPECT_TRUE(f.ctx().connection.usbVirtualPortName.empty());
    f.dialogs.shown.clear();
    f.main().Button3Click();
    EXPECT_EQ(f.dialogs.shown, QStringList{"Невозможно подключить порт"});
    EXPECT_EQ(f.main().Shape1->colour(), Colour::Red);
    EXPECT_FALSE(menusEnabled(f.main()));
}

TEST(MainWindow, ActivationDoesNotReenterItself) {
    AppFixture f;
    // The first activation creates the file, so removing it afterwards makes the next activation
    // show a box whose closing re-enters.
    f.main().FormActivate();  // the settings file exists from now on
    int nested = 0;
    // A message box closing inside the activation re-activates the window.
    f.dialogs.afterModal = [&] {
        ++nested;
        f.main().FormActivate();
    };
    std::filesystem::remove(f.settingsFile());
    f.main().FormActivate();
    // One box closed, so there was one nested call. The notice counted twice comes from the first
    // and the outer activation only, so the nested call did nothing, and the running flag is
    // cleared once the outer call returns.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(f.dialogs.shown.count(kCreated), 2);
    EXPECT_FALSE(f.main().activationRunning());
}

TEST(MainWindow, SerialConnectionIdentifiesTheRegistrar) {
    AppFixture f;
    // With no arguments, the fixture connects to /dev/ttyKASMON at 9600, as the opened port and
    // speed checked below show.
    f.connectSerial();
    TForm1& w = f.main();
    const Identity& c = f.ctx().session.identity();
    EXPECT_EQ(w.Shape1->colour(), Colour::Green);
    EXPECT_EQ(w.Button3->text(), "Отключить");
    // While serial is connected, the USB button and the port box are locked, and the status and
    // restart buttons are usable.
    EXPECT_FALSE(w.Button7->isEnabled());
    EXPECT_FALSE(w.ComboBox1->isEnabled());
    EXPECT_TRUE(w.Button2->isEnabled());
    EXPECT_TRUE(w.Button8->isEnabled());
    EXPECT_TRUE(menusEnabled(w));
    EXPECT_EQ(f.ctx().session.exchange().linkKind(), LinkKind::Serial);
    EXPECT_EQ(f.links.openedPort(), "/dev/ttyKASMON");
    EXPECT_EQ(f.links.openedSpeed(), 9600);
    EXPECT_EQ(c.modelName, "Voltra RG-T371");
    EXPECT_EQ(c.firmwareVersion, "3.01");
    EXPECT_EQ(c.taxGroupCount, 5);
    EXPECT_EQ(c.paymentTypeCount, 10);
    EXPECT_TRUE(f.ctx().session.replyAvailable());
    EXPECT_EQ(w.statusText(), "   Модель:Voltra RG-T371,    Версия:3.01,     ЗН VT371000123.");
    const std::string ini = f.readSettings();
    // A successful connection writes the port and speed it used back into the settings file.
    EXPECT_NE(ini.find("Port=/dev/ttyKASMON"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Speed=9600"), std::string::npos) << ini;
    // Remote access is switched off before identification.
    EXPECT_EQ(f.commandsReceived(), (std::vector<int>{cmd::SetServiceParam, cmd::GetRegistratorParams,
                                                      cmd::DiagnosticInfo}));
    // The first command sent is the service-parameter switch, with its fields each ended by ';'.
    EXPECT_EQ(f.registrar.journal()[0].params, "418263;20;0;");
    EXPECT_EQ(f.dialogs.shown, QStringList{kCreated});

    // Disconnection keeps what identification learnt.
    w.Button3Click();
    EXPECT_EQ(w.Shape1->colour(), Colour::Red);
    EXPECT_EQ(w.Button3->text(), "Подключить");
    EXPECT_FALSE(menusEnabled(w));
    EXPECT_TRUE(w.statusText().isEmpty());
    // c refers to the session's identity, so after disconnection it still holds the model that
    // identification stored.
    EXPECT_EQ(c.modelName, "Voltra RG-T371");
    EXPECT_EQ(f.ctx().session.exchange().linkKind(), LinkKind::None);
}

TEST(MainWindow, NoLocalSuppressesSwitchingRemoteAccessOff) {
    AppFixture f;
    // NoLocal=1 drops the service-parameter command and identification starts at once.
    f.writeSettings({"[Communication]", "NoLocal=1"});
    f.connectSerial();
    EXPECT_EQ(f.commandsReceived(), (std::vector<int>{cmd::GetRegistratorParams, cmd::DiagnosticInfo}));

    AppFixture g;
    // NoLocal=01 still sends the service-parameter command first, so only the exact text 1
    // suppresses it.
    g.writeSettings({"[Communication]", "NoLocal=01"});
    g.connectSerial();
    EXPECT_EQ(g.commandsReceived().front(), cmd::SetServiceParam);
}

TEST(MainWindow, SilentRegistrarLeavesTheDisconnectedLook) {
    AppFixture f;
    // Silent on any command from the first one on: nothing the window sends gets an answer.
    f.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0);
    f.connectSerial();
    TForm1& w = f.main();
    EXPECT_TRUE(f.dialogs.shown.contains("Таймаут устройства! Ошибка!"));
    EXPECT_EQ(w.statusText(), "Таймаут устройства - регистратор не подключен!");
    EXPECT_EQ(w.Shape1->colour(), Colour::Red);
    EXPECT_EQ(w.Button3->text(), "Подключить");
    EXPECT_TRUE(w.ComboBox1->isEnabled());
    EXPECT_TRUE(w.Button7->isEnabled());
    EXPECT_FALSE(menusEnabled(w));
    EXPECT_FALSE(w.Button2->isEnabled());
    // After a timeout the port is closed again and the exchange has no link.
    EXPECT_TRUE(f.links.openedPort().empty()) << "the port is closed";
    EXPECT_EQ(f.ctx().session.exchange().linkKind(), LinkKind::None);
}

TEST(MainWindow, DeviceErrorDuringIdentificationKeepsThePortOpen) {
    AppFixture f;
    f.writeSettings({"[Priority]", "Level=high"});
    // The registrar answers identification with the factory password whatever its mode passwords
    // are; a refusal is made here by the registrar answering with the password error.
    f.registrar.addFault(0x28, sim::Fault{sim::FaultKind::Error, 0, "0006"}, 0);
    f.connectSerial();
    TForm1& w = f.main();
    ASSERT_FALSE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(f.dialogs.shown.last(), "Ошибка подключения регистратора:\n  Неверный пароль доступа! 0006");
    EXPECT_EQ(w.Shape1->colour(), Colour::Red);
    // Unlike the timeout case, a device error leaves the port open, even though the indicator
    // shows the failure.
    EXPECT_FALSE(f.links.openedPort().empty());
    EXPECT_TRUE(w.item("N1")->isVisible());
    EXPECT_TRUE(w.item("N3")->isVisible());
}

TEST(MainWindow, VirtualPortConnectionShowsTheRecoveryButton) {
    AppFixture f;
    f.links.ports = {"/dev/ttyS0", "/dev/ttyACM0"};
    f.links.deviceDescriptions = {"STMicroelectronics Virtual COM Port (/dev/ttyACM0)"};
    // Connecting through the listed virtual port sets the virtual-port flag both on the connection
    // and on the exchange, and shows the recovery button.
    f.connectSerial("/dev/ttyACM0");
    EXPECT_TRUE(f.ctx().connection.onDeviceVirtualPort);
    EXPECT_TRUE(f.ctx().session.exchange().onDeviceVirtualPort());
    EXPECT_FALSE(f.main().Button5->isHidden());

    // The recovery button restarts the device once, keeps the virtual port's name and leaves the
    // window in its disconnected look.
    f.main().Button5Click();
    EXPECT_EQ(f.links.restarts(), 1);
    EXPECT_EQ(f.ctx().connection.usbVirtualPortName, "/dev/ttyACM0");
    EXPECT_EQ(f.main().Shape1->colour(), Colour::Red);
    EXPECT_EQ(f.main().Button3->text(), "Подключить");

    AppFixture g;
    g.links.ports = {"/dev/ttyS0", "/dev/ttyACM0"};
    g.links.deviceDescriptions = {"STMicroelectronics Virtual COM Port (/dev/ttyACM0)"};
    // A plain serial port on the same machine leaves the flag clear and the recovery button
    // hidden.
    g.connectSerial("/dev/ttyS0");
    EXPECT_FALSE(g.ctx().connection.onDeviceVirtualPort);
    EXPECT_TRUE(g.main().Button5->isHidden());
}

TEST(MainWindow, RestartFailuresAreShownAndTheLoopEnds) {
    AppFixture f;
    f.links.deviceDescriptions = {"STMicroelectronics Virtual COM Port (/dev/ttyACM0)"};
    // The restart fails with this message; it is shown exactly once and the button stays usable,
    // so there is no retry.
    f.links.restartFailures = {"Устройство не удалено (authorized)!"};
    f.main().FormActivate();
    f.dialogs.shown.clear();
    f.main().Button5Click();
    EXPECT_EQ(f.dialogs.shown, QStringList{"Устройство не удалено (authorized)!"});
    EXPECT_TRUE(f.main().Button5->isEnabled());
}

TEST(MainWindow, UsbConnectionIdentifiesWithoutSwitchingRemoteAccessOff) {
    AppFixture f;
    f.main().FormActivate();
    f.main().Button7Click();
    TForm1& w = f.main();
    EXPECT_EQ(w.Shape3->colour(), Colour::Green);
    EXPECT_EQ(w.Button7->text(), "Отключить");
    EXPECT_FALSE(w.Button3->isEnabled());
    EXPECT_TRUE(menusEnabled(w));
    EXPECT_EQ(f.ctx().session.exchange().linkKind(), LinkKind::Usb);
    // Over USB, identification starts without the service-parameter command.
    EXPECT_EQ(f.commandsReceived(), (std::vector<int>{cmd::GetRegistratorParams, cmd::DiagnosticInfo}));
    EXPECT_EQ(f.ctx().session.identity().modelName, "Voltra RG-T371");

    w.Button7Click();
    // A USB disconnection paints its indicator yellow, not red as a serial disconnection does.
    EXPECT_EQ(w.Shape3->colour(), Colour::Yellow);
    EXPECT_EQ(w.Button7->text(), "Подключить");
    EXPECT_FALSE(menusEnabled(w));
}

TEST(MainWindow, MissingUsbLibraryPaintsTheIndicatorRed) {
    kasmon::test::application();
    AppFixture f;
    // Without the USB library, FormCreate paints the USB indicator red and sets the label text; a
    // later USB click keeps it red and sends nothing.
    f.links.usbLibrary = false;
    f.main().FormCreate();
    EXPECT_EQ(f.main().Shape3->colour(), Colour::Red);
    EXPECT_EQ(f.main().Label5->text(), "Библиотека USB libusb0.dll не установлена!");
    f.main().FormActivate();
    f.main().Button7Click();
    EXPECT_EQ(f.main().Shape3->colour(), Colour::Red);
    EXPECT_TRUE(f.commandsReceived().empty());
}

// A port or a USB device this user may not open: the message says what to do, not only that it
// failed; a plain failure keeps its bare message.
TEST(MainWindow, ADeviceRefusedForLackOfRightsSaysWhatToDo) {
    AppFixture f;
    f.main().FormActivate();
    const std::string why = "/dev/ttyS0: нет прав\nДоступ дает группа dialout";
    // The reason for refused rights is given by the fake links for both serial and USB openings.
    f.links.rightsError = why;
    f.dialogs.shown.clear();
    f.main().Button3Click();
    // Serial puts its bare failure message above the reason; USB shows the reason alone.
    EXPECT_EQ(f.dialogs.shown, QStringList{"Невозможно подключить порт\n" + QString::fromStdString(why)});
    EXPECT_EQ(f.main().Shape1->colour(), Colour::Red);

    f.dialogs.shown.clear();
    f.main().Button7Click();
    EXPECT_EQ(f.dialogs.shown, QStringList{QString::fromStdString(why)});
    EXPECT_EQ(f.main().Shape3->colour(), Colour::Red);
    EXPECT_FALSE(menusEnabled(f.main()));
    EXPECT_TRUE(f.commandsReceived().empty());

    // With no rights error and no USB device, the USB click fails without any dialog.
    f.links.rightsError.clear();
    f.links.usbDevice = false;
    f.dialogs.shown.clear();
    f.main().Button7Click();
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(MainWindow, StatusButtonOpensTheWindowTheSettingsAsk) {
    AppFixture f;
    f.connectSerial();
    f.main().Button2Click();
    // With the default settings the status button opens TForm5; after smallform=1 is written and
    // read again at activation, it opens TForm60.
    EXPECT_EQ(f.dialogs.opened, QStringList{"TForm5"});
    f.writeSettings({"[Fiscal Printer]", "smallform=1"});
    f.main().FormActivate();
    f.main().Button2Click();
    EXPECT_EQ(f.dialogs.opened, (QStringList{"TForm5", "TForm60"}));
    // The last command the registrar received is still the diagnostic request.
    EXPECT_EQ(f.commandsReceived().back(), cmd::DiagnosticInfo);
}

TEST(MainWindow, RestartAndStorageModeUseTheirPasswords) {
    AppFixture f;
    // The settings carry USBvol=Yes, as in the failure test below.
    f.writeSettings({"[Communication]", "USBvol=Yes"});
    f.connectSerial();
    f.main().Edit6->setText("123456");
    f.main().Button9Click();
    EXPECT_EQ(f.registrar.journal().back().command, cmd::SetServiceParam);
    // The storage-mode button sends the typed password followed by fields 3 and 1.
    EXPECT_EQ(f.registrar.journal().back().params, "123456;3;1;");
    f.main().Button8Click();
    EXPECT_EQ(f.registrar.journal().back().command, cmd::RestartRegistrar);
    // The restart sends 418263, not the password typed for the storage mode.
    EXPECT_EQ(f.registrar.journal().back().params, "418263;");
}

// Every failure of the restart and storage-mode buttons is said, and a refused password box sends
// nothing.
TEST(MainWindow, RestartAndStorageModeFailuresAreSaid) {
    struct Case {
        const char* name;
        const char* password;
        std::optional<sim::Fault> fault;
        bool restart;
        QString shown;
        bool sent;
    };
    const Case cases[] = {
        {"password of two fields", "418263;0", {}, false,
         "«Пароль»: недопустимый символ ';' (он разделяет поля команды). Команда не отправлена.", false},
        {"storage mode refused", "418263", sim::Fault(sim::FaultKind::Error, 0, "0002"), false,
         "Ошибка переключения режима:\n  Нет команды с таким кодом!", true},
        {"restart unanswered", "418263", sim::Fault(sim::FaultKind::Silent), true, "Таймаут устройства! Ошибка!", true},
        {"restart answered NAK", "418263", sim::Fault(sim::FaultKind::Nak), true,
         "Перезагрузка регистратора:\n  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.writeSettings({"[Communication]", "USBvol=Yes"});
        f.connectSerial();
        f.dialogs.shown.clear();
        f.main().Edit6->setText(QString::fromUtf8(c.password));
        // The fault is put on the command the chosen button sends, from its first occurrence.
        if (c.fault) f.registrar.addFault(c.restart ? cmd::RestartRegistrar : cmd::SetServiceParam, *c.fault, 0);
        // The journal length from before the click tells whether anything reached the registrar.
        const size_t before = f.registrar.journal().size();
        if (c.restart)
            f.main().Button8Click();
        else
            f.main().Button9Click();
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        // Only the start is compared, because the NAK message is followed by text the case does
        // not pin.
        EXPECT_TRUE(f.dialogs.shown[0].startsWith(c.shown)) << f.dialogs.shown[0].toStdString();
        EXPECT_EQ(f.registrar.journal().size() > before, c.sent);
    }
}

TEST(MainWindow, MenuCaptionsAndWindowChoices) {
    AppFixture f;
    TForm1& w = f.main();
    EXPECT_EQ(w.menu("N6")->title(), "Продажа");
    EXPECT_EQ(w.item("N13")->text(), "Печать периодического отчета ");
    EXPECT_EQ(w.item("N43")->text(), "Состояние модема");
    EXPECT_EQ(w.item("N5")->text(), "О программе...");
    EXPECT_EQ(w.item("Profile1")->text(), "Профиль конфигурации...");
    // The window has 46 named items in all.
    EXPECT_EQ(w.itemNames().size(), 46);
    // Opening from the menu records window names in order: N5 gives TForm3 and Profile1 gives
    // ProfileWindow.
    w.openFromMenu("N5");
    w.openFromMenu("Profile1");
    EXPECT_EQ(f.dialogs.opened, (QStringList{"TForm3", "ProfileWindow"}));
}

TEST(MainWindow, SavedPortThatExistsUnlistedIsOffered) {
    AppFixture f;
    // The port exists but is not in the system's list; it is still offered because the settings
    // name it, and it connects.
    f.links.unlistedPorts = {"/work/run/ttyKASMON"};
    f.writeSettings({"[Communication]", "Port=/work/run/ttyKASMON"});
    f.main().FormActivate();
    EXPECT_EQ(f.main().ComboBox1->currentText(), "/work/run/ttyKASMON");
    f.main().Button3Click();
    EXPECT_EQ(f.main().Shape1->colour(), Colour::Green);

    // A saved port that exists nowhere falls back to the first listed port.
    AppFixture g;
    // A saved port that exists nowhere falls back to the first listed port.
    g.writeSettings({"[Communication]", "Port=/dev/ttyGONE"});
    g.main().FormActivate();
    EXPECT_EQ(g.main().ComboBox1->currentText(), "/dev/ttyS0");
}

// A bridge on the network is typed into the port box, saved like a serial port and offered again
// at the next start, though no device of that name exists.
TEST(MainWindow, ANetworkPortIsTypedSavedAndOfferedAgain) {
    const std::string bridge = "tcp://192.168.1.50:4001";
    AppFixture f;
    // Listing the bridge as an existing unlisted port lets the fake links open it.
    f.links.unlistedPorts = {bridge};  // the simulated registrar answers behind it
    f.main().FormActivate();
    f.main().ComboBox1->setEditText(QString::fromStdString(bridge));
    f.main().Button3Click();
    EXPECT_EQ(f.main().Shape1->colour(), Colour::Green);
    EXPECT_EQ(f.links.openedPort(), bridge);
    const std::string ini = f.readSettings();
    // The typed network name is saved under Port= like a serial device.
    EXPECT_NE(ini.find("Port=" + bridge), std::string::npos) << ini;

    AppFixture g;
    g.writeSettings({"[Communication]", "Port=" + bridge});
    g.main().FormActivate();
    EXPECT_EQ(g.main().ComboBox1->currentText().toStdString(), bridge);
}

// A network port name that cannot be right is refused with the reason before anything is opened.
TEST(MainWindow, AWrongNetworkPortNameIsSaidBeforeConnecting) {
    AppFixture f;
    // The name has no TCP port number; the check refuses it before anything is opened, so no port
    // is open and the indicator turns red.
    f.links.unlistedPorts = {"tcp://127.0.0.1"};
    f.main().FormActivate();
    f.dialogs.shown.clear();
    f.main().ComboBox1->setEditText("tcp://127.0.0.1");
    f.main().Button3Click();
    EXPECT_EQ(f.dialogs.shown, QStringList{"Невозможно подключить порт\n«tcp://127.0.0.1»: не указан номер "
                                           "TCP-порта (нужно tcp://АДРЕС:ПОРТ)"});
    EXPECT_TRUE(f.links.openedPort().empty());
    EXPECT_EQ(f.main().Shape1->colour(), Colour::Red);
}

// Connect or disconnect goes by the connection itself: an indicator or a caption that shows
// something else (repainted by mistake) does not turn a disconnection into a second connection.
TEST(MainWindow, ConnectButtonsGoByTheConnectionNotByTheirLook) {
    AppFixture f;
    TForm1& w = f.main();
    f.connectSerial();
    ASSERT_EQ(f.ctx().session.linkKind(), LinkKind::Serial);
    // The indicator is painted red while connected; the click must still disconnect and not
    // connect a second time.
    w.Shape1->setColour(Colour::Red);
    w.Button3Click();
    EXPECT_EQ(f.ctx().session.linkKind(), LinkKind::None);
    EXPECT_EQ(w.Shape1->colour(), Colour::Red);
    EXPECT_EQ(w.Button3->text(), "Подключить");
    EXPECT_FALSE(menusEnabled(w));

    // The indicator is painted green while disconnected; the click must still connect.
    w.Shape1->setColour(Colour::Green);
    w.Button3Click();
    EXPECT_EQ(f.ctx().session.linkKind(), LinkKind::Serial);
    EXPECT_EQ(w.Shape1->colour(), Colour::Green);
    EXPECT_EQ(w.Button3->text(), "Отключить");

    // Serial is disconnected, the window is activated again and USB connects; then the USB caption
    // and colour are set to the disconnected look before the click.
    w.Button3Click();
    w.FormActivate();
    w.Button7Click();
    ASSERT_EQ(f.ctx().session.linkKind(), LinkKind::Usb);
    w.Button7->setText("Подключить");
    w.Shape3->setColour(Colour::Yellow);
    w.Button7Click();
    EXPECT_EQ(f.ctx().session.linkKind(), LinkKind::None);
    EXPECT_EQ(w.Shape3->colour(), Colour::Yellow);
    EXPECT_EQ(w.Button7->text(), "Подключить");
    EXPECT_FALSE(menusEnabled(w));
}

// What another window tells the connection, the main window shows: the speed box follows the line
// speed, and a serial port closed elsewhere gives the disconnected look. The speed chosen in the box
// is the one the next connection opens at.
TEST(MainWindow, ShowsWhatOtherWindowsTellTheConnection) {
    AppFixture f;
    TForm1& w = f.main();
    auto& c = f.ctx().connection;
    w.FormActivate();
    // Choosing a speed in the box sets the connection's line speed at once, and the next
    // connection opens at it.
    w.ComboBox2->setCurrentText("57600");
    EXPECT_EQ(c.lineSpeed(), 57600);
    w.ComboBox1->setEditText("/dev/ttyKASMON");
    w.Button3Click();
    EXPECT_EQ(f.links.openedSpeed(), 57600);
    EXPECT_TRUE(c.serialLinkUp());

    // A speed set on the connection from elsewhere is shown in the box.
    c.setLineSpeed(19200);
    EXPECT_EQ(w.ComboBox2->currentText(), "19200");

    // The session closes the port and then the connection is told, after which the window shows
    // the full disconnected look.
    f.ctx().session.closeSerial();
    c.serialLinkClosed();
    EXPECT_EQ(w.Shape1->colour(), Colour::Red);
    EXPECT_EQ(w.Button3->text(), "Подключить");
    EXPECT_TRUE(w.Button3->isEnabled());
    EXPECT_TRUE(w.ComboBox1->isEnabled());
    EXPECT_TRUE(w.ComboBox2->isEnabled());
    EXPECT_FALSE(w.Button2->isEnabled());
    EXPECT_FALSE(menusEnabled(w));
    EXPECT_TRUE(w.statusText().isEmpty());
}

// "Язык / Мова" is usable without a registrar, marks the language in use and keeps the choice in the
// settings file for the next start, saying so.
TEST(MainWindow, LanguageMenuKeepsTheChoiceForTheNextStart) {
    AppFixture f;
    TForm1& w = f.main();
    QMenu* menu = w.findChild<QMenu*>("LanguageMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Язык / Мова");
    EXPECT_TRUE(menu->isEnabled());
    auto* russian = w.findChild<QAction*>("LanguageRussian");
    auto* ukrainian = w.findChild<QAction*>("LanguageUkrainian");
    ASSERT_NE(ukrainian, nullptr);
    // Russian is the checked language by default.
    EXPECT_TRUE(russian->isChecked());
    EXPECT_EQ(ukrainian->text(), "Українська");
    ukrainian->trigger();
    EXPECT_EQ(f.dialogs.shown.back(), "Язык интерфейса изменится при следующем запуске Kasmon.");
    // The choice is kept under [Interface] as Language=uk with CRLF line ends; choosing Russian
    // later writes ru.
    EXPECT_NE(f.readSettings().find("[Interface]\r\nLanguage=uk\r\n"), std::string::npos) << f.readSettings();
    // The interface itself changes only at the next start.
    EXPECT_EQ(i18n::language(), i18n::Language::Russian);
    russian->trigger();
    EXPECT_NE(f.readSettings().find("Language=ru\r\n"), std::string::npos);
}

TEST(MainWindow, LanguageChoiceThatCannotBeSavedIsSaid) {
    AppFixture f;
    std::filesystem::create_directory(f.settingsFile());  // a folder where the file should be
    // A failure to save goes to the error list, not the shown list, with the reason after the
    // fixed prefix.
    f.main().findChild<QAction*>("LanguageUkrainian")->trigger();
    ASSERT_FALSE(f.dialogs.errors.isEmpty());
    EXPECT_TRUE(f.dialogs.errors.back().startsWith("Выбор языка не сохранен: ")) << f.dialogs.errors.back().toStdString();
}

// In Ukrainian the menus carry the names other windows' messages point to, the window's own texts and
// the identification line the core makes are Ukrainian, and the registrar receives exactly what it
// receives in Russian.
TEST(MainWindow, UkrainianInterfaceNamesMenusAndConnectionInUkrainian) {
    // Created before the fixture, so the window it builds already carries the Ukrainian texts the
    // test checks.
    UkrainianInterface ukrainian;
    AppFixture f;
    TForm1& w = f.main();
    const struct {
        const char* name;
        const char* caption;
    } menus[] = {{"N6", "Продаж"}, {"N4", "Команди"}, {"N2", "Звіти"}, {"N17", "Утиліти"}, {"N28", "Фіскальні параметри"}};
    for (const auto& m : menus) EXPECT_EQ(w.menu(m.name)->title(), m.caption) << m.name;
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"N16", "Анулювання і закриття чека"},
                 {"N5", "Про програму..."},
                 {"N13", "Друк періодичного звіту "},
                 {"Z1", "Друк копії Z-звітів з КСЕФ"},
                 {"N43", "Стан модему"}};
    for (const auto& i : items) EXPECT_EQ(w.item(i.name)->text(), i.caption) << i.name;
    // Named in both languages, the language menu stays as it is.
    EXPECT_EQ(w.findChild<QMenu*>("LanguageMenu")->title(), "Язык / Мова");
    EXPECT_EQ(w.Button3->text(), "Підключити");

    f.connectSerial();
    // The settings-file notice is shown in Ukrainian too.
    EXPECT_EQ(f.dialogs.shown, QStringList{"Файл dovevo.ini відсутній.\n Створення файлу!"});
    EXPECT_EQ(w.Button3->text(), "Відключити");
    EXPECT_EQ(w.statusText(), "   Модель:Voltra RG-T371,    Версія:3.01,     ЗН VT371000123.");
    // The commands and their parameters match the Russian connection test exactly.
    EXPECT_EQ(f.commandsReceived(), (std::vector<int>{cmd::SetServiceParam, cmd::GetRegistratorParams,
                                                      cmd::DiagnosticInfo}));
    EXPECT_EQ(f.registrar.journal()[0].params, "418263;20;0;");
}

// A registrar that does not answer, and one that refuses identification: the window's words and the
// error catalogue's meet in one Ukrainian message.
TEST(MainWindow, UkrainianInterfaceSaysConnectionFailuresInUkrainian) {
    UkrainianInterface ukrainian;
    {
        AppFixture f;
        f.registrar.addFault(sim::kAnyCommand, {sim::FaultKind::Silent}, 0);
        // No declines the search offer that follows the timeout.
        f.dialogs.answers = {ui::Answer::No};
        f.connectSerial();
        // The timeout goes to the error list and the offer to the shown list, so each is checked
        // in its own list.
        EXPECT_TRUE(f.dialogs.errors.contains("Тайм-аут пристрою! Помилка!")) << f.dialogs.errors.join("|").toStdString();
        EXPECT_EQ(f.dialogs.shown.last(),
                  "Реєстратор не відповів на швидкості 9600. Знайти реєстратор на всіх портах і швидкостях?");
        EXPECT_EQ(f.main().statusText(), "Тайм-аут пристрою - реєстратор не підключено!");
    }
    AppFixture f;
    f.registrar.addFault(0x28, sim::Fault{sim::FaultKind::Error, 0, "0006"}, 0);
    f.connectSerial();
    ASSERT_FALSE(f.dialogs.errors.isEmpty());
    EXPECT_EQ(f.dialogs.errors.last(), "Помилка підключення реєстратора:\n  Неправильний пароль доступу! 0006");
}
