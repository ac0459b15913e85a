// The fiscal memory window and the firmware reader on the whole application: what they send, the
// files they leave, the questions they ask, and a stop by the button or Esc in the middle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/command_codes.h"
#include "service/firmware_readout_window.h"
#include "service/fiscal_memory_window.h"
#include "tests/support/cli_runner.h"
#include "tests/support/interface_language.h"
#include "tests/support/window_test.h"

using kasmon::test::readFileBytes;
using kasmon::test::writeFileBytes;
namespace cmd = kasmon::cmd;

namespace {

// Helpers shared by both windows' tests: paths in the application's directory for the file dialog,
// the bytes of such a file, the simulated flash contents, and how many times a command appears in
// the registrar's journal.
template <class W>
struct TransferWindowTest : kasmon::test::WindowTest<W> {
    QString file(const char* name) { return QString::fromStdString((this->app().dir() / name).string()); }
    std::string bytes(const char* name) { return readFileBytes(this->app().dir() / name); }
    const std::string& flash() { return this->registrar().state().memory.flash; }
    int sent(uint8_t command) {
        int n = 0;
        // A bool adds as 0 or 1, so n counts the matching entries.
        for (const auto& e : this->registrar().journal()) n += e.command == command;
        return n;
    }
};

using FiscalMemoryWindow = TransferWindowTest<TForm7>;
using FirmwareWindow = TransferWindowTest<TForm45>;
using UkrainianFiscalMemoryWindow = kasmon::test::InLanguage<FiscalMemoryWindow>;

}  // namespace

TEST_F(FiscalMemoryWindow, ReadsARangeIntoTheChosenFile) {
    open();
    // Reading stays disabled until Edit5Change has seen a range.
    EXPECT_FALSE(window().Button3->isEnabled());
    window().Edit4->setText("17");
    window().Edit5->setText("120");
    window().Edit5Change();
    EXPECT_TRUE(window().Button3->isEnabled());
    // The file dialog answers with this path. The question that follows has no queued answer, and
    // the read goes on.
    dialogs().fileNames.push_back(file("fm.bin"));
    registrar().clearJournal();
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList({"Данные будут записаны в выбранный файл. Продолжать?",
                                           "Успешно. Чтение данных завершено."}));
    // Start 17 and length 120 are read in blocks of at most 50 bytes, requested at 17, 67 and 117
    // as the Ukrainian test shows. That is the three block commands counted below.
    EXPECT_EQ(bytes("fm.bin"), flash().substr(17, 120));
    EXPECT_EQ(sent(cmd::ReadFlashBlock), 3);
    // Edit6 shows start plus length: 17 + 120 = 137.
    EXPECT_EQ(window().Edit6->text(), "137");
    EXPECT_EQ(window().Edit1->text(), "0000");
    EXPECT_EQ(window().Edit2->text(), "00 00 00 00 01 00");
    EXPECT_EQ(window().CGauge1->value(), 100);
}

// In Ukrainian the window speaks the translations, the core's closing words among them; the blocks
// asked for and the file written are those of the Russian interface.
TEST_F(UkrainianFiscalMemoryWindow, TheTextsAreTranslatedAndTheReadIsTheSame) {
    open();
    EXPECT_EQ(window().windowTitle(), "Читання/запис/обнулення фіскальної пам'яті");
    EXPECT_EQ(window().Button3->text(), "Читати флеш-пам'ять");
    window().Edit4->setText("17");
    window().Edit5->setText("120");
    window().Edit5Change();
    dialogs().fileNames.push_back(file("fm.bin"));
    registrar().clearJournal();
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList({"Дані буде записано у вибраний файл. Продовжити?",
                                           "Успішно. Читання даних завершено."}));
    EXPECT_EQ(bytes("fm.bin"), flash().substr(17, 120));
    // Each block request's parameters are password;address;, with the address stepping by 50 from
    // the start.
    std::vector<std::string> asked;
    for (const auto& e : registrar().journal())
        if (e.command == cmd::ReadFlashBlock) asked.push_back(e.params);
    const std::string password = window().Edit3->text().toStdString();
    EXPECT_EQ(asked, (std::vector<std::string>{password + ";17;", password + ";67;", password + ";117;"}));
}

TEST_F(FiscalMemoryWindow, NonDigitsInTheRangeAreSaid) {
    open();
    window().Edit4->setText("12a");
    window().Edit5->setText("5");
    // Edit4Change checks the text and reports the letter in "12a" as a message.
    window().Edit4Change();
    EXPECT_EQ(takeMessages(), QStringList({"Ошибка! Только десятичные цифры!"}));
}

TEST_F(FiscalMemoryWindow, ACancelledReadSendsNothing) {
    open();
    window().Edit4->setText("0");
    window().Edit5->setText("10");
    dialogs().fileNames.push_back(file("fm.bin"));
    // The file is chosen first and the question is then answered No, so the read stops before any
    // frame goes out.
    dialogs().answers.push_back(ui::Answer::No);
    registrar().clearJournal();
    window().Button3Click();
    EXPECT_EQ(takeMessages().last(), "Чтение данных из флеш-памяти отменено!");
    EXPECT_TRUE(registrar().journal().empty());
}

TEST_F(FiscalMemoryWindow, StopAndEscEndAReadAfterTheBlockInProgressAndItsFileIsKept) {
    // The same long read is stopped once with the stop button and once with Esc, each time on a
    // fresh opening.
    for (bool esc : {false, true}) {
        open();
        window().Edit4->setText("0");
        window().Edit5->setText("5000");
        window().Edit5Change();
        dialogs().fileNames.push_back(file("fm.bin"));
        bool othersDisabled = false;
        // The queued call runs only once the transfer started by Button3Click below lets the event
        // loop turn. The stop then takes effect after the block in progress, as the "50 of 5000"
        // message shows.
        QMetaObject::invokeMethod(
            &window(),
            [&] {
                // While the transfer runs, reading, clearing and the start box are disabled and
                // the stop button stays enabled.
                othersDisabled = !window().Button3->isEnabled() && !window().Button2->isEnabled() &&
                                 !window().Edit4->isEnabled() && window().Button5->isEnabled();
                if (esc) {
                    // sendEvent leaves the event to its sender.
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(&window(), &escape);
                } else {
                    window().Button5->click();
                }
            },
            Qt::QueuedConnection);
        window().Button3Click();
        EXPECT_TRUE(othersDisabled);
        const QStringList messages = takeMessages();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().startsWith("Чтение данных остановлено пользователем.\nПрочитано 50 из 5000 байтов"))
            << messages.last().toStdString();
        // The 50 bytes read are kept in a .part file beside the chosen one.
        EXPECT_EQ(bytes("fm.bin.part"), flash().substr(0, 50));
        // The controls are enabled again once the read has stopped.
        EXPECT_TRUE(window().Button3->isEnabled());
        EXPECT_TRUE(window().Edit4->isEnabled());
    }
}

TEST_F(FiscalMemoryWindow, WriteTakesTheRangeFromTheFileNameAndShowsItInTheQuestion) {
    open();
    std::string image(100, '\0');
    // The bytes i*3 wrap into char, giving a pattern in which a misplaced byte shows.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 3);
    // The name fm_2000_100.bin gives start 2000 and length 100. The question shows the last
    // address as start + length - 1 = 2099.
    writeFileBytes(app().dir() / "fm_2000_100.bin", image);
    dialogs().fileNames.push_back(file("fm_2000_100.bin"));
    window().Button4Click();
    EXPECT_EQ(window().Edit4->text(), "2000");
    EXPECT_EQ(window().Edit5->text(), "100");
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("Адреса: 2000-2099 (100 байтов)")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Успешно. Запись данных завершена.");
    EXPECT_EQ(flash().substr(2000, 100), image);
}

TEST_F(FiscalMemoryWindow, AShortFileWritesNothing) {
    open();
    // The name asks for 100 bytes but the file holds only 60, so the write is refused before any
    // block is sent.
    writeFileBytes(app().dir() / "fm_0_100.bin", std::string(60, 'x'));
    dialogs().fileNames.push_back(file("fm_0_100.bin"));
    registrar().clearJournal();
    window().Button4Click();
    EXPECT_TRUE(takeMessages().last().startsWith("Ошибка! Незапланированный конец файла!"));
    EXPECT_EQ(sent(cmd::WriteFlashBlock), 0);
}

TEST_F(FiscalMemoryWindow, ClearAsksFirst) {
    open();
    // The first clear is answered No and sends nothing. The second has no answer queued, goes
    // through, and leaves every flash byte 0xFF.
    dialogs().answers.push_back(ui::Answer::No);
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_EQ(sent(cmd::ClearFlash), 0);
    EXPECT_TRUE(takeMessages().first().contains("будут удалены. Продолжать?"));
    window().Button2Click();
    EXPECT_EQ(takeMessages().last(), "Успешно!");
    EXPECT_EQ(window().Edit1->text(), "0000");
    EXPECT_TRUE(std::all_of(flash().begin(), flash().end(), [](char c) { return c == '\xFF'; }));
}

TEST_F(FirmwareWindow, ReadsTheFirmwareIntoTheChosenFile) {
    open();
    // The name is given without an extension and ".HEX" is added to it. After the read, the
    // progress bar is back at 0.
    dialogs().fileNames.push_back(file("fw"));
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList({"Чтение внутреннего ПО - успешно!"}));
    EXPECT_EQ(bytes("fw.HEX"), registrar().state().memory.firmware);
    EXPECT_EQ(window().Edit7->text(), "0000");
    EXPECT_EQ(window().ProgressBar1->value(), 0);
}

TEST_F(FirmwareWindow, AStopKeepsWhatWasReadAndSaysHowMuch) {
    open();
    dialogs().fileNames.push_back(file("fw.hex"));
    // The queued stop runs as soon as the read lets the event loop turn. The name here already
    // ends in ".hex", and the message names it unchanged.
    QMetaObject::invokeMethod(&window(), [&] { window().Button3->click(); }, Qt::QueuedConnection);
    window().Button1Click();
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Чтение остановлено по запросу пользователя!\nПрочитано "))
        << messages[0].toStdString();
    // The stop is seen before the first packet: nothing read, no file and no part file left.
    EXPECT_TRUE(messages[0].contains("Прочитано 0 из ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith("Ничего не прочитано, файл " + file("fw.hex") + " оставлен как был."))
        << messages[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(app().dir() / "fw.hex"));
    EXPECT_FALSE(std::filesystem::exists(app().dir() / "fw.hex.part"));
    EXPECT_TRUE(window().Button1->isEnabled());
}

TEST_F(FiscalMemoryWindow, ClosingTheWindowStopsTheTransferCleanlyAndThenCloses) {
    open();
    window().show();
    window().Edit4->setText("0");
    window().Edit5->setText("5000");
    window().Edit5Change();
    dialogs().fileNames.push_back(file("fm.bin"));
    // Starts true, so a close that never runs during the transfer also fails the check.
    bool closedDuringTransfer = true;
    QMetaObject::invokeMethod(
        &window(),
        [&] {
            // Closing during the read does not hide the window at once. The transfer is stopped
            // first, the window closes afterwards, and the 50 bytes read stay in the .part file.
            window().close();
            closedDuringTransfer = !window().isVisible();
        },
        Qt::QueuedConnection);
    window().Button3Click();
    EXPECT_FALSE(closedDuringTransfer);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(bytes("fm.bin.part"), flash().substr(0, 50));
}

TEST_F(FiscalMemoryWindow, WithoutALinkNoFileIsCreated) {
    open();
    // With the link down, the read is refused before the file is opened, so no fm.bin appears.
    session().disconnect();
    window().Edit4->setText("0");
    window().Edit5->setText("10");
    dialogs().fileNames.push_back(file("fm.bin"));
    window().Button3Click();
    EXPECT_EQ(takeMessages().last(), "Нет связи с регистратором: команда не отправлена.");
    EXPECT_FALSE(std::filesystem::exists(app().dir() / "fm.bin"));
}

TEST_F(FiscalMemoryWindow, AShortBlockMidWayIsNoSuccessAndThePreviousFileStays) {
    open();
    writeFileBytes(app().dir() / "fm.bin", "previous");
    // The simulated flash answers the block at address 100 with only half its bytes.
    registrar().state().memory.shortBlockAt = 100;
    window().Edit4->setText("0");
    window().Edit5->setText("1000");
    window().Edit5Change();
    dialogs().fileNames.push_back(file("fm.bin"));
    window().Button3Click();
    const QString last = takeMessages().last();
    EXPECT_FALSE(last.contains("Успешно")) << last.toStdString();
    // Blocks 0 and 50 arrive whole and the one at 100 brings 25 of 50. That makes 125 bytes,
    // addresses 0-124, and the read stops there without a success message.
    EXPECT_TRUE(last.startsWith("Блок по адресу 100 пришёл неполным (25 из 50 байтов)")) << last.toStdString();
    EXPECT_TRUE(last.contains("Прочитано 125 из 1000 байтов (адреса 0-124).")) << last.toStdString();
    EXPECT_TRUE(last.contains(file("fm.bin.part") + " (125 байтов), файл " + file("fm.bin") + " оставлен как был."))
        << last.toStdString();
    // The chosen file keeps its old contents, and the .part file holds what arrived.
    EXPECT_EQ(bytes("fm.bin"), "previous");
    EXPECT_EQ(bytes("fm.bin.part"), flash().substr(0, 125));
}

TEST_F(FirmwareWindow, DataShorterThanAnnouncedIsNoSuccessAndThePreviousFileStays) {
    open();
    writeFileBytes(app().dir() / "fw.HEX", "previous");
    registrar().state().memory.firmware = std::string(20000, 'f');
    // The counter sits in a shared_ptr, so each call of the handler sees the value the previous
    // call left.
    auto next = std::make_shared<int>(0);
    registrar().commands().add(cmd::ReadDataFromBuf, sim::Access::AnyMode, [next](sim::CommandContext& c) {
        // Each reply carries the packet number and then the data: 100 bytes on the first call and
        // none after. The read therefore ends after 100 of the 20000 bytes announced.
        c.add((*next)++);
        c.add(*next == 1 ? std::string(100, 'x') : std::string());
    });
    dialogs().fileNames.push_back(file("fw"));
    window().Button1Click();
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].contains("успешно")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].startsWith("Данные кончились после 100 байтов из объявленных 20000"))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Прочитано 100 из 20000 байтов.")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(file("fw.HEX.part") + " (100 байтов)")) << messages[0].toStdString();
    // As with the flash, the earlier file is left alone and the 100 bytes go to the .part file.
    EXPECT_EQ(bytes("fw.HEX"), "previous");
    EXPECT_EQ(bytes("fw.HEX.part"), std::string(100, 'x'));
}

namespace {
// The speed field of every command 39 the registrar heard.
std::vector<std::string> speedsSet(const sim::Registrar& registrar) {
    std::vector<std::string> out;
    for (const auto& e : registrar.journal()) {
        if (e.command != cmd::SetRegistratorParams) continue;
        const size_t first = e.params.find(';');
        // Takes the field between the first and second ';', so "pw;115200;..." gives "115200".
        out.push_back(e.params.substr(first + 1, e.params.find(';', first + 1) - first - 1));
    }
    return out;
}
}  // namespace

TEST_F(FiscalMemoryWindow, TheFastTickBoxReadsAt115200AndSaysWhereTheRegistrarWasLeft) {
    open();
    EXPECT_EQ(window().FastExchangeBox->text(), "Ускоренный обмен (115200)");
    EXPECT_FALSE(window().FastExchangeBox->isChecked());
    window().FastExchangeBox->setChecked(true);
    window().Edit4->setText("0");
    window().Edit5->setText("300");
    window().Edit5Change();
    dialogs().fileNames.push_back(file("fm.bin"));
    registrar().clearJournal();
    // The session's own speed is taken before the read so that the restoring frame can be checked
    // against it.
    const int own = session().speed();
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList({"Данные будут записаны в выбранный файл. Продолжать?",
                                           "Успешно. Чтение данных завершено.\nРегистратор оставлен на своей скорости " +
                                               QString::number(own)}));
    EXPECT_EQ(bytes("fm.bin"), flash().substr(0, 300));
    // Two speed frames go out: one raises the registrar to 115200 before the read, and one sets it
    // back to its own speed afterwards. The session's speed ends unchanged, and the message says
    // where the registrar was left.
    EXPECT_EQ(speedsSet(registrar()), (std::vector<std::string>{"115200", std::to_string(own)}));
    EXPECT_EQ(session().speed(), own);
}

TEST_F(FirmwareWindow, ARefusedSpeedChangeReadsNothingAndSaysSo) {
    open();
    window().FastExchangeBox->setChecked(true);
    // The fault refuses the speed change once. The window reports it under the fast-exchange
    // title, says the speed was not changed, shows one error dialog and creates no file.
    registrar().addFault(cmd::SetRegistratorParams, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1);
    dialogs().fileNames.push_back(file("fw"));
    registrar().clearJournal();
    window().Button1Click();
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Ускоренный обмен:\n  ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("Скорость регистратора не менялась: " + QString::number(session().speed())))
        << shown[0].toStdString();
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(app().dir() / "fw.HEX"));
}
