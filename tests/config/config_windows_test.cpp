// The configuration windows on the whole application with an in-process simulated registrar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QTimer>
#include <fstream>

#include "config/fiscal_params_window.h"
#include "config/fiscalisation.h"
#include "config/fiscalisation_window.h"
#include "config/header_window.h"
#include "config/logo_window.h"
#include "config/mode_passwords_window.h"
#include "config/serial_number_window.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "tests/support/window_test.h"

using namespace kasmon;

namespace {

template <class W>
struct ConfigWindow : test::WindowTest<W> {
    // Collects the parameter string of every journalled command with this code, in the order the
    // registrar got them. An empty vector means the command was never sent.
    std::vector<std::string> sent(uint8_t code) {
        std::vector<std::string> out;
        for (const auto& e : this->registrar().journal())
            if (e.command == code) out.push_back(e.params);
        return out;
    }
    // Clears both the registrar journal and the queued messages, so later assertions see only what
    // the following steps cause and not what opening the window did.
    void forget() {
        this->registrar().clearJournal();
        this->takeMessages();
    }
};

// A 16 by 2 all-black 24-bit picture in the working folder.
std::string blackPicture(const std::filesystem::path& dir) {
    // The file is a 24-bit BMP. The 14-byte file header and the 40-byte info header put the pixels
    // at offset 54. Each row is 16 pixels times 3 bytes, or 48 bytes, which is already a multiple
    // of four. Two rows take 96 bytes, so the whole file is 150 bytes.
    const std::string path = (dir / "black.bmp").string();
    std::vector<uint8_t> f{'B', 'M'};
    // Little-endian writers, since the BMP format stores every header field least significant byte
    // first.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) { f.push_back(v & 0xFF), f.push_back((v >> 8) & 0xFF); };
    // File header: the total size, two reserved words, then the offset where the pixels start.
    put32(54 + 96), put32(0), put32(54);
    // Info header: size 40, width 16, height 2, one plane, 24 bits per pixel, no compression, 96
    // bytes of pixels, then resolution and palette counts left at zero.
    put32(40), put32(16), put32(2), put16(1), put16(24), put32(0), put32(96), put32(0), put32(0), put32(0), put32(0);
    // Zero bytes are black in 24-bit colour, which gives the all-black picture.
    f.insert(f.end(), 96, 0);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path goes to a caller that opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<long>(f.size()));
    return path;
}

}  // namespace

using LogoWindow = ConfigWindow<TForm6>;

TEST_F(LogoWindow, OpeningReadsTheLimitsOnceAndAPictureDownloads) {
    // Forgetting before opening makes the count of diagnostic requests cover this opening alone.
    forget();
    open();
    // The two labels show the width and height limits the simulated registrar reports, 384 by 100,
    // read with a single diagnostic request.
    EXPECT_EQ(window().Label5->text(), "384");
    EXPECT_EQ(window().Label6->text(), "100");
    EXPECT_EQ(sent(cmd::DiagnosticInfo).size(), 1u);
    // With no picture loaded, download stays disabled.
    EXPECT_FALSE(window().Button3->isEnabled());
    // The dialog stub hands this path to the next file-open request that Button2Click makes.
    dialogs().fileNames.push_back(QString::fromStdString(blackPicture(app().dir())));
    window().Button2Click();
    EXPECT_TRUE(window().Button3->isEnabled());
    // The picture's width goes both to Label9 and to the editable width field, and its height to
    // Edit3. The preview is then checked to be unscaled at 16 by 2.
    EXPECT_EQ(window().Label9->text(), "16");
    EXPECT_EQ(window().Edit2->text(), "16");
    EXPECT_EQ(window().Edit3->text(), "2");
    ASSERT_FALSE(window().Image1->pixmap().isNull());
    EXPECT_EQ(window().Image1->pixmap().size(), QSize(16, 2));
    forget();
    window().Button3Click();
    // The message box re-activated the window: nothing was read again.
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // A 16 by 2 picture fits in one logo line, so exactly one SetUserLogo goes out. FinishLogo
    // then carries the width and height from Edit2 and Edit3.
    EXPECT_EQ(sent(cmd::SetUserLogo), std::vector<std::string>{"418263;0;FFFFFFFF" + std::string(40, '0') + ";"});
    EXPECT_EQ(sent(cmd::FinishLogo), std::vector<std::string>{"418263;16;2;"});
    EXPECT_TRUE(sent(cmd::DiagnosticInfo).empty());
    // After success the bar returns to zero, while the label keeps the final count of lines sent.
    EXPECT_TRUE(window().LabelProgress->text().startsWith("Строк: 1 из 1")) << window().LabelProgress->text().toStdString();
    EXPECT_EQ(window().ProgressBar1->value(), 0);
}

// With the tick box the logo lines go between the speed change and its return.
TEST_F(LogoWindow, TheFastTickBoxDownloadsBetweenTheSpeedChangeAndItsReturn) {
    open();
    EXPECT_EQ(window().FastExchangeBox->text(), "Ускоренный обмен (115200)");
    window().FastExchangeBox->setChecked(true);
    dialogs().fileNames.push_back(QString::fromStdString(blackPicture(app().dir())));
    window().Button2Click();
    forget();
    // Taken before the download, because the window must return the registrar to this speed
    // afterwards.
    const int own = session().speed();
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!\nРегистратор оставлен на своей скорости " + QString::number(own)});
    std::vector<std::string> speeds;
    // Each SetRegistratorParams string begins with a seven-character first field and its
    // semicolon. The speed is the next field, cut at the following semicolon.
    for (const std::string& p : sent(cmd::SetRegistratorParams)) speeds.push_back(p.substr(7, p.find(';', 7) - 7));
    // Exactly two speed changes are expected: fast first, the session's own second. The logo lines
    // are sent between them.
    EXPECT_EQ(speeds, (std::vector<std::string>{"115200", std::to_string(own)}));
    EXPECT_EQ(sent(cmd::FinishLogo).size(), 1u);
}

TEST_F(LogoWindow, ATimeoutOnOpeningIsShownOnceAndNoNumbersAreRefused) {
    // A dropped reply means no answer at all, so the diagnostic request made on opening times out.
    registrar().addFault(cmd::DiagnosticInfo, {sim::FaultKind::Drop}, 0);
    open();
    // The timeout text appears once in the message list and once as an error dialog; it is not
    // repeated.
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
    EXPECT_EQ(dialogs().errors, QStringList{"Ошибка! Таймаут устройства!"});
    EXPECT_EQ(window().Label5->text(), "");
    registrar().clearFaults();
    dialogs().fileNames.push_back(QString::fromStdString(blackPicture(app().dir())));
    // A picture still loads although no limits were read.
    window().Button2Click();
    EXPECT_EQ(window().Edit2->text(), "0");  // an empty limit counts as 0
    forget();
    // Zero, letters, a negative number and an empty field are each refused with exactly one
    // message.
    for (const char* bad : {"0", "abc", "-5", ""}) {
        window().Edit2->setText(bad);
        window().Button3Click();
        EXPECT_EQ(takeMessages().size(), 1) << bad;
    }
    // None of the four refused widths let a command reach the registrar.
    EXPECT_TRUE(registrar().journal().empty());
}

// A stopped download leaves its progress on the bar; opening another picture starts afresh.
TEST_F(LogoWindow, OpeningAPictureClearsTheProgressOfAStoppedDownload) {
    open();
    // 384 by 2 black pixels: four lines of 24 bytes.
    const QString wide = QString::fromStdString((app().dir() / "wide.bmp").string());
    // Written by Qt's own BMP encoder in 32-bit format, unlike the hand-built files, so loading a
    // Qt-produced file is covered too.
    QImage image(384, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(wide, "BMP"));
    dialogs().fileNames.push_back(wide);
    window().Button2Click();
    // Stop is pressed while the first line's progress is shown.
    QTimer::singleShot(0, &window(), [this] { window().ButtonStopClick(); });
    window().Button3Click();
    ASSERT_EQ(sent(cmd::SetUserLogo).size(), 1u);
    // One line of four was sent, so the bar stays at 1 and the label keeps its text until the next
    // picture.
    ASSERT_EQ(window().ProgressBar1->value(), 1);
    ASSERT_FALSE(window().LabelProgress->text().isEmpty());
    dialogs().fileNames.push_back(QString::fromStdString(blackPicture(app().dir())));
    window().Button2Click();
    // Loading another picture resets both the bar and the label.
    EXPECT_EQ(window().ProgressBar1->value(), 0);
    EXPECT_EQ(window().LabelProgress->text(), "");
}

TEST_F(LogoWindow, ASizeBeyondTheRegistrarsLimitsIsRefusedBeforeTheFirstLine) {
    open();
    dialogs().fileNames.push_back(QString::fromStdString(blackPicture(app().dir())));
    window().Button2Click();
    forget();
    // One case is one pixel over the width, the other one row over the height. Each must get a
    // single message quoting the 384x100 limits.
    for (const auto& [x, y] : {std::pair{"385", "2"}, std::pair{"16", "101"}}) {
        window().Edit2->setText(x);
        window().Edit3->setText(y);
        window().Button3Click();
        const QStringList m = takeMessages();
        ASSERT_EQ(m.size(), 1) << x << "x" << y;
        EXPECT_TRUE(m[0].contains("больше, чем принимает регистратор (384x100)")) << m[0].toStdString();
    }
    // Both refusals happen before any line is sent.
    EXPECT_TRUE(registrar().journal().empty());
    // At the limit itself the picture downloads, filled with white.
    window().Edit2->setText("384");
    window().Edit3->setText("100");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // FinishLogo carries the typed size, not the file's 16 by 2, since the picture is padded out
    // to the typed size.
    EXPECT_EQ(sent(cmd::FinishLogo), std::vector<std::string>{"418263;384;100;"});
}

TEST_F(LogoWindow, AMalformedFileIsRefusedNamingIt) {
    open();
    const std::string path = (app().dir() / "cut.bmp").string();
    // Only the two-byte signature is written, so no header can be read after it.
    std::ofstream(path, std::ios::binary) << "BM";
    dialogs().fileNames.push_back(QString::fromStdString(path));
    // Earlier messages are dropped so that the one counted is the load's own.
    takeMessages();
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // The message names the file, and download stays disabled because no picture was taken.
    EXPECT_TRUE(m[0].contains("cut.bmp"));
    EXPECT_FALSE(window().Button3->isEnabled());
}

using PasswordsWindow = ConfigWindow<TForm13>;

TEST_F(PasswordsWindow, SendsTheFourPasswordsAfterTheRepeatMatches) {
    open();
    window().Edit2->setText("111111");
    window().Edit3->setText("222222");
    window().Edit4->setText("333333");
    // The last password and its repeat differ in one digit.
    window().EditRepeat->setText("333334");
    window().Button1Click();
    // A mismatch sends nothing and reports it once.
    EXPECT_TRUE(sent(cmd::SetModePsw).empty());
    EXPECT_EQ(takeMessages().size(), 1);
    window().EditRepeat->setText("333333");
    window().Button1Click();
    // The three passwords follow the first field in the order of the three edit fields, each ended
    // by a semicolon.
    EXPECT_EQ(sent(cmd::SetModePsw), std::vector<std::string>{"418263;111111;222222;333333;"});
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    // The registrar still answers identification with the factory password.
    EXPECT_TRUE(session().identify().identified());
    // A semicolon inside a value would split the command's fields. The value is therefore refused,
    // and the send count stays at the one earlier success.
    window().Edit2->setText("1;2");
    window().Button1Click();
    EXPECT_EQ(sent(cmd::SetModePsw).size(), 1u);
}

TEST_F(PasswordsWindow, OnlyZeroCodesAreSuccess) {
    open();
    // An error reply carrying code "0006" must be reported, not taken as success.
    registrar().addFault(cmd::SetModePsw, sim::Fault{sim::FaultKind::Error, 0, "0006"});
    window().Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // The message heading is followed by a newline and an indented line describing the code.
    EXPECT_TRUE(m[0].startsWith("Ошибка установки паролей: \n  ")) << m[0].toStdString();
}

using SerialWindow = ConfigWindow<TForm15>;

TEST_F(SerialWindow, ClockThenRestartThenSerial) {
    open();
    // Opening fills the date from the simulated clock. The serial field stays off until a restart
    // has been requested.
    EXPECT_EQ(window().Edit1->text(), "050324");  // the fake clock's day
    EXPECT_FALSE(window().Edit4->isEnabled());
    window().Edit1->setText("010125");
    window().Edit2->setText("1230");
    // One click sends the date and time, then a restart, each exactly once.
    window().Button3Click();
    EXPECT_EQ(sent(cmd::SetDateTime), std::vector<std::string>{"418263;010125;1230;"});
    EXPECT_EQ(sent(cmd::RestartRegistrar), std::vector<std::string>{"418263;"});
    // The restart notice shows and the serial field opens for input.
    EXPECT_TRUE(window().Label6->isVisibleTo(&window()));
    EXPECT_TRUE(window().Edit4->isEnabled());
    EXPECT_EQ(window().Edit1->text(), "010125");  // nothing reset by re-activation
    // Advancing the simulated clock lets the registrar finish restarting before the serial number
    // goes out.
    app().clock.sleepMs(5000);
    // Six characters is the wrong length, so nothing is sent. The notice still hides.
    window().Edit4->setText("VT1234");
    window().Button2Click();
    EXPECT_FALSE(window().Label6->isVisibleTo(&window()));
    EXPECT_EQ(takeMessages().last(), "Неверное количество символов в номере! \n Заводской номер не установлен!");
    EXPECT_TRUE(sent(cmd::SetSerialNumber).empty());
    // Nine characters are accepted and sent unchanged after the first field.
    window().Edit4->setText("VT1234567");
    window().Button2Click();
    EXPECT_EQ(sent(cmd::SetSerialNumber), std::vector<std::string>{"418263;VT1234567;"});
    EXPECT_EQ(takeMessages().last(), "Успешно. Заводской номер установлен!");
}

// The restart notice comes and goes without moving a control: a second click aimed at
// "Установить" must not land on "Закрыть".
TEST_F(SerialWindow, NoControlMovesWhenTheRestartNoticeComesOrGoes) {
    // The window is shown and activated without opening it, so the layout gives real geometry.
    // Positions are taken before the notice appears.
    window().show();
    window().activate();
    const QRect set = window().Button2->geometry(), close = window().Button1->geometry();
    const QRect serial = window().Edit4->geometry();
    window().Button3Click();
    ASSERT_TRUE(window().Label6->isVisibleTo(&window()));
    // Posted layout requests are flushed and the layout is run again. Without this the old
    // geometry would still stand, and the comparison would pass whatever the notice did to the
    // layout.
    QApplication::sendPostedEvents();
    window().layout()->activate();
    EXPECT_EQ(window().Button2->geometry(), set);
    EXPECT_EQ(window().Button1->geometry(), close);
    EXPECT_EQ(window().Edit4->geometry(), serial);
    window().Edit4->setText("VT1234567");
    window().Button2Click();
    ASSERT_FALSE(window().Label6->isVisibleTo(&window()));
    // The same flush after the notice hides, so the comparison sees the layout without it.
    QApplication::sendPostedEvents();
    window().layout()->activate();
    EXPECT_EQ(window().Button2->geometry(), set);
    EXPECT_EQ(window().Button1->geometry(), close);
    EXPECT_EQ(window().Edit4->geometry(), serial);
    window().hide();
}

TEST_F(SerialWindow, ADateThatDoesNotExistIsNotSent) {
    open();
    // Read as day, month and year, like the clock's value at opening, this is 31 February. It is
    // refused with one message and nothing is sent.
    window().Edit1->setText("310225");
    window().Button3Click();
    EXPECT_TRUE(sent(cmd::SetDateTime).empty());
    EXPECT_EQ(takeMessages().size(), 1);
}

using FiscalWindow = ConfigWindow<TForm19>;

TEST_F(FiscalWindow, PasswordsAreCheckedFirst) {
    open();
    forget();
    window().Edit4->setText("VT371000123");
    // A five-digit password with a matching repeat fails the length check.
    window().Edit1->setText("12345");
    window().Edit2->setText("12345");
    window().Button2Click();
    // Six digits, but the repeat differs, so the user is asked to enter the passwords and
    // fiscalise again.
    window().Edit1->setText("123456");
    window().Edit2->setText("123457");
    window().Button2Click();
    EXPECT_EQ(takeMessages(), (QStringList{"Довжина пароля - 6!", "Повторно зроби ввод паролей та фіскалізацію"}));
    // Neither click reached the registrar, because both checks come before any command.
    EXPECT_TRUE(registrar().journal().empty());
}

TEST_F(FiscalWindow, AskedFirstThenFiscalisesAndPrintsWithTheFactoryPassword) {
    // The fiscal and tax numbers are placed in the simulator's state so the question can quote
    // them.
    registrar().state().fiscalNumber = "1234567890";
    registrar().state().taxNumber = "1234567890123";
    open();
    window().Edit4->setText("VT371000123");
    window().Edit1->setText("123456");
    window().Edit2->setText("123456");
    // The first question is answered No, which must leave the registrar unfiscalised.
    dialogs().answers.push_back(ui::Answer::No);
    window().Button2Click();
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // The question quotes the serial typed and the fiscal and tax numbers read from the registrar.
    EXPECT_TRUE(m[0].contains("VT371000123") && m[0].contains("1234567890") && m[0].contains("1234567890123"));
    EXPECT_TRUE(sent(cmd::Fiscalize).empty());
    EXPECT_FALSE(registrar().state().fiscalised);

    // The programming password changed to another: the confirmation still goes with the factory one.
    registrar().state().programmingPassword = "222222";
    // Edit3 carries the changed programming password. No answer is queued this time, and the
    // fiscalisation goes ahead.
    window().Edit3->setText("222222");
    window().Button2Click();
    m = takeMessages();
    EXPECT_EQ(m.last(), "Фіскаліз. реєстратора - Успішно!");
    EXPECT_TRUE(registrar().state().fiscalised);
    // Fiscalize takes the programming password from Edit3, then the serial, then the new password
    // from Edit1.
    EXPECT_EQ(sent(cmd::Fiscalize), std::vector<std::string>{"222222;VT371000123;123456;"});
    // The confirmation is printed inside a non-fiscal receipt: open, print, close, once each. All
    // three use the same first field, not the changed password.
    EXPECT_EQ(sent(cmd::OpenNonFiscalReceipt), std::vector<std::string>{"418263;"});
    EXPECT_EQ(sent(cmd::InformationPrintout), std::vector<std::string>{"418263;1;"});
    EXPECT_EQ(sent(cmd::CloseReceipt), std::vector<std::string>{"418263;0;"});
    // The code box shows the last step's zero code.
    EXPECT_EQ(window().Edit5->text(), "0000");
}

TEST_F(FiscalWindow, ARefusalOfCommandSixtyFourEndsIt) {
    open();
    window().Edit4->setText("VT999999999");
    window().Edit1->setText("123456");
    window().Edit2->setText("123456");
    registrar().state().fiscalNumber = "1234567890";
    registrar().state().taxNumber = "123456789012";
    // The simulator refuses fiscalisation with these values, and that refusal ends the sequence.
    window().Button2Click();
    const QStringList m = takeMessages();
    EXPECT_TRUE(m.last().startsWith("Фіскаліз. реєстратора:\n  ")) << m.last().toStdString();
    // The refusal's code stays in Edit5, and no confirmation receipt is opened.
    EXPECT_EQ(window().Edit5->text(), "0104");
    EXPECT_TRUE(sent(cmd::OpenNonFiscalReceipt).empty());
}

// The confirmation's text refused: the receipt is still closed, and the code box keeps the code
// of the step that failed, not the close's.
TEST_F(FiscalWindow, AFailedConfirmationLineKeepsItsCodeAndSaysTheRegistrarIsFiscalised) {
    registrar().state().fiscalNumber = "1234567890";
    registrar().state().taxNumber = "123456789012";
    open();
    window().Edit4->setText("VT371000123");
    window().Edit1->setText("123456");
    window().Edit2->setText("123456");
    // The fault hits only the confirmation's text line, with code "0104".
    registrar().addFault(cmd::PrintText, sim::Fault{sim::FaultKind::Error, 0, "0104"});
    dialogs().answers.push_back(ui::Answer::Yes);
    forget();
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.last().startsWith("Фіскаліз. реєстратора:\n  ")) << m.last().toStdString();
    EXPECT_TRUE(m.last().endsWith("\n\nРегистратор фискализирован; подтверждение не напечатано.")) << m.last().toStdString();
    // The receipt is still closed once after the text fails.
    EXPECT_EQ(sent(cmd::CloseReceipt).size(), 1u);
    EXPECT_EQ(window().Edit5->text(), "0104");
}

using HeaderWindow = ConfigWindow<TForm11>;

TEST_F(HeaderWindow, OpeningSetsTheGridsAndTheTape) {
    // The flags set here make the window warn of a narrow tape and count 40 characters per line.
    registrar().state().extendedPrintFlags = 0x40;
    forget();
    open();
    // The text column heading is padded with leading spaces.
    EXPECT_EQ(window().StringGrid1->item(0, 1)->text(), "        Текст");
    EXPECT_EQ(window().StringGrid1->item(10, 0)->text(), "9");
    EXPECT_EQ(window().StringGrid2->item(4, 0)->text(), "3");
    // Every line starts in the "не записывать" mode.
    EXPECT_EQ(window().StringGrid1->item(1, 2)->text(), "не записывать");
    EXPECT_EQ(window().Label5->text(), "Внимание! В параметрах устройства выбрана узкая лента");
    EXPECT_EQ(window().Label6->text(), "40");
    // Opening reads the registrar's parameters exactly once.
    EXPECT_EQ(sent(cmd::GetRegistratorParams), std::vector<std::string>{"418263;"});
    // Each click on a mode cell steps through three modes: not written, single width, double
    // width, then back. Three clicks return to the start.
    window().StringGridSelectCell(window().StringGrid1, 1, 2);
    EXPECT_EQ(window().StringGrid1->item(1, 2)->text(), "одинарная ширина");
    window().StringGridSelectCell(window().StringGrid1, 1, 2);
    window().StringGridSelectCell(window().StringGrid1, 1, 2);
    EXPECT_EQ(window().StringGrid1->item(1, 2)->text(), "не записывать");
    EXPECT_FALSE(window().Button2->isEnabled());
}

// Fixture whose simulated registrar reports another model name. With that model the line width
// becomes 42.
struct WideHeaderWindow : HeaderWindow {
    // Gives the options used to build the simulated registrar for each test of this fixture.
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra eRG-3591";
        return o;
    }
};

TEST_F(WideHeaderWindow, ProgramsCentredLinesAndSkipsWhatIsNotWritten) {
    open();
    ASSERT_EQ(window().Label6->text(), "42");
    window().StringGrid1->item(1, 1)->setText("0123456789");
    window().StringGridSelectCell(window().StringGrid1, 1, 2);  // single width
    window().centre[0]->setChecked(true);
    window().StringGrid1->item(2, 1)->setText("0123456789");
    window().StringGridSelectCell(window().StringGrid1, 2, 2);
    window().StringGridSelectCell(window().StringGrid1, 2, 2);  // double width
    window().centre[1]->setChecked(true);
    window().StringGridSelectCell(window().StringGrid1, 3, 2);  // single, empty
    // The footer's first line keeps its spaces, and centring is not set for it.
    window().StringGrid2->item(1, 1)->setText("  as typed ");
    window().StringGridSelectCell(window().StringGrid2, 1, 2);
    // Action 0 with CheckBox1 ticked: only lines with text are written.
    window().ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(window().CheckBox1->isEnabled());
    window().CheckBox1->setChecked(true);
    forget();
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(sent(cmd::SetHeaderFooter),
              (std::vector<std::string>{"418263;0;" + std::string(16, ' ') + "0123456789;0;",
                                        "418263;1;" + std::string(5, ' ') + "0123456789;1;", "418263;10;  as typed ;0;"}));
}

TEST_F(HeaderWindow, AFieldWithASemicolonStopsBeforeAnythingIsSent) {
    open();
    // Three header lines are set to single width so that there is something to write.
    for (int r = 1; r <= 3; ++r) window().StringGridSelectCell(window().StringGrid1, r, 2);
    window().StringGrid1->item(3, 1)->setText("a;b");
    window().ComboBox1->setCurrentIndex(1);
    forget();
    window().Button2Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_TRUE(sent(cmd::SetHeaderFooter).empty());
}

// Lines marked "не записывать" are skipped; when that leaves nothing to send (every mode starts so
// on each opening), the window says there is nothing to write instead of "Успешно!".
TEST_F(HeaderWindow, NothingToWriteIsSaidInsteadOfSuccess) {
    open();
    window().StringGrid1->item(1, 1)->setText("Магазин");
    window().StringGridSelectCell(window().StringGrid1, 1, 2);  // single width
    window().close();
    open();  // the modes are back to "не записывать"
    ASSERT_EQ(window().StringGrid1->item(1, 2)->text(), "не записывать");
    const QString allSkipped = "Нечего записывать: все строки отмечены «не записывать».";
    // Each action index is paired with its expected message: 0, 1 and 2 have nothing to write; 6
    // and 7 have nothing to clear.
    const struct {
        int action;
        QString message;
    } cases[] = {{0, allSkipped},
                 {1, allSkipped},
                 {2, allSkipped},
                 {6, "Нечего обнулять: все строки отмечены «не записывать»."},
                 {7, "Нечего обнулять: все строки отмечены «не записывать»."}};
    for (const auto& c : cases) {
        window().ComboBox1->setCurrentIndex(c.action);
        forget();
        window().Button2Click();
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.action;
        EXPECT_TRUE(sent(cmd::SetHeaderFooter).empty()) << c.action;
    }
    // A line to write that is empty, with only non-empty lines written: still nothing went out.
    window().StringGridSelectCell(window().StringGrid2, 1, 2);
    // Action 2, with CheckBox1 limiting writing to lines with text.
    window().ComboBox1->setCurrentIndex(2);
    window().CheckBox1->setChecked(true);
    forget();
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Нечего записывать: строки пусты или отмечены «не записывать»."});
    EXPECT_TRUE(sent(cmd::SetHeaderFooter).empty());
    // One line to write is written and is a success.
    window().ComboBox1->setCurrentIndex(0);
    window().StringGridSelectCell(window().StringGrid1, 1, 2);
    forget();
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(sent(cmd::SetHeaderFooter).size(), 1u);
}

TEST_F(HeaderWindow, ReadingFillsRowsAndAFailedLineKeepsTheUsersText) {
    registrar().state().headerLines[0] = {*utf8ToCp1251("Магазин"), 1};
    registrar().state().headerLines[1] = {"second", 0};
    open();
    window().StringGrid1->item(3, 1)->setText("mine");
    registrar().addFault(cmd::GetHeaderFooter, sim::Fault{sim::FaultKind::Error, 0, "0006"}, 0);
    registrar().clearFaults();
    // Action 4 reads, and CheckBox1 is disabled for it.
    window().ComboBox1->setCurrentIndex(4);
    EXPECT_FALSE(window().CheckBox1->isEnabled());
    forget();
    // Line 2 fails: lines 0 and 1 are read, line 2 keeps what the user typed.
    int calls = 0;
    // Replaces the simulator's GetHeaderFooter handler. The third call fails with "0006"; the
    // others answer with the stored text and width flag of the line named in field 1.
    registrar().commands().add(cmd::GetHeaderFooter, sim::Access::AnyMode, [&calls](sim::CommandContext& c) {
        if (++calls == 3) return c.fail("0006");
        const sim::HeaderLine& l = c.state.headerLines[static_cast<size_t>(*sim::decimalField(c.field(1)))];
        c.add(l.text);
        c.add(l.doubleWidth);
    });
    window().Button2Click();
    EXPECT_EQ(window().StringGrid1->item(1, 1)->text(), "Магазин");
    // Flag 1 shows as double width, and the cp1251 text comes back as Russian.
    EXPECT_EQ(window().StringGrid1->item(1, 2)->text(), "двойная ширина");
    EXPECT_EQ(window().StringGrid1->item(2, 1)->text(), "second");
    EXPECT_EQ(window().StringGrid1->item(3, 1)->text(), "mine");
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Заголовок.\n  Строка 2 :\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit4->text(), "0006");
}

using FiscalParamsWindow = ConfigWindow<TForm37>;

TEST_F(FiscalParamsWindow, TheDefaultTableFollowsTheGroupsAndClicksCycle) {
    open();
    // Five tax groups on this model. The grid has one heading row plus a row per group.
    ASSERT_EQ(window().groups(), 5);
    EXPECT_EQ(window().StringGrid1->rowCount(), 6);
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Type)->text(), "Вложенный");
    EXPECT_EQ(window().StringGrid1->item(3, TForm37::Type)->text(), "Налог запрещен");
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Rate)->text(), "20.00");
    EXPECT_EQ(window().StringGrid1->item(2, TForm37::Name)->text(), "ПДВ_Б");
    // Ten types on this model: the tenth click comes back to the start.
    for (int i = 0; i < 10; ++i) window().cellClicked(3, TForm37::Type);
    EXPECT_EQ(window().StringGrid1->item(3, TForm37::Type)->text(), "Налог запрещен");
    // Group В (index 2): Г, Д, А, Б, then none; never В itself.
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        window().cellClicked(3, TForm37::Linked);
        seen << window().StringGrid1->item(3, TForm37::Linked)->text();
    }
    EXPECT_EQ(seen, (QStringList{"Г", "Д", "А", "Б", "Отсутствует"}));
    // Picking the row's own group from the menu does not link the group to itself.
    window().linkedMenu(3, 2);
    EXPECT_EQ(window().StringGrid1->item(3, TForm37::Linked)->text(), "Отсутствует");
}

TEST_F(FiscalParamsWindow, ReadsNumbersAndTaxes) {
    registrar().state().fiscalNumber = "1234567890";
    registrar().state().taxNumber = "1234567890123";
    // Group 1 is linked to group 0, which must show as "А" on row 2.
    registrar().state().taxGroups[1].linkedGroup = 0;
    open();
    forget();
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit2->text(), "VT371000123");
    EXPECT_EQ(window().Edit15->text(), "1234567890");
    EXPECT_EQ(window().Edit1->text(), "1234567890123");  // 13 digits kept whole
    EXPECT_EQ(window().Edit3->text(), "");
    EXPECT_EQ(window().StringGrid1->item(2, TForm37::Linked)->text(), "А");
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Linked)->text(), "Отсутствует");
    // Taxes are read with one GetTaxes per group.
    EXPECT_EQ(sent(cmd::GetTaxes).size(), 5u);
}

TEST_F(FiscalParamsWindow, NothingChosenSendsNothingAndTheResultSaysSo) {
    open();
    forget();
    // With no item ticked on the confirmation window, nothing is sent. The result window TForm36
    // reports each item as not programmed.
    window().Button5Click();
    EXPECT_TRUE(registrar().journal().empty());
    auto& result = app().windows().get<TForm36>();
    EXPECT_EQ(result.Label1->text(), "Фискальный номер - не программировался.");
    EXPECT_EQ(result.Label2->text(), "Регистрационный номер - не программировался.");
    EXPECT_EQ(result.Label3->text(), "Ставки налогов - не программировались.");
}

TEST_F(FiscalParamsWindow, TheWholeTableIsCheckedBeforeTheFirstGroupIsSent) {
    open();
    // The confirmation window belongs to the application. CheckBox4 chooses tax rates and
    // CheckBox2 the fiscal number, and both are unticked at the end so the choice does not stay
    // on.
    auto& confirm = app().windows().get<TForm22>();
    confirm.CheckBox4->setChecked(true);
    confirm.CheckBox2->setChecked(true);
    // A bad rate in the last row must be found before the first group is sent.
    window().StringGrid1->item(5, TForm37::Rate)->setText("abc");
    forget();
    window().Button5Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(registrar().journal().empty());
    window().StringGrid1->item(5, TForm37::Rate)->setText("0.00");
    window().Edit15->setText("123456789");  // nine characters
    window().Button5Click();
    EXPECT_EQ(takeMessages(), QStringList{"Неверная длина фискального номера, исправьте!"});
    EXPECT_TRUE(registrar().journal().empty());
    window().Edit15->setText("1234567890");
    // The rate in row 2 changes and must appear in the second SetTaxes.
    window().StringGrid1->item(2, TForm37::Rate)->setText("7.00");
    window().Button5Click();
    const auto taxes = sent(cmd::SetTaxes);
    ASSERT_EQ(taxes.size(), 5u);
    // Each SetTaxes carries the group index, type, rate, name and link, with the name converted to
    // cp1251 for the registrar.
    EXPECT_EQ(taxes[0], "418263;0;1;20.00;" + *utf8ToCp1251("ПДВ_А") + ";-1;");
    EXPECT_EQ(taxes[1], "418263;1;1;7.00;" + *utf8ToCp1251("ПДВ_Б") + ";-1;");
    EXPECT_EQ(sent(cmd::SetFiscalNumber), std::vector<std::string>{"418263;1234567890;"});
    EXPECT_EQ(app().windows().get<TForm36>().Label3->text(), "Ставки налогов - успешно.");
    EXPECT_EQ(app().windows().get<TForm36>().Label1->text(), "Фискальный номер - успешно.");
    confirm.CheckBox4->setChecked(false);
    confirm.CheckBox2->setChecked(false);
}

TEST_F(LogoWindow, StopEndsTheDownloadBetweenLines) {
    open();
    // A tall picture of many lines.
    const std::string path = (app().dir() / "tall.bmp").string();
    {
        std::vector<uint8_t> f{'B', 'M'};
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto put16 = [&](uint32_t v) { f.push_back(v & 0xFF), f.push_back((v >> 8) & 0xFF); };
        // 1-bit BMP: 384 pixels at one bit make 48 bytes per row. Pixels start at 62, after the 54
        // header bytes and a two-entry palette of 8 bytes.
        put32(62 + 48 * 100), put32(0), put32(62);
        put32(40), put32(384), put32(100), put16(1), put16(1), put32(0), put32(48 * 100), put32(0), put32(0), put32(2),
            put32(0);
        // Palette entry 0 is black and entry 1 is white, so all-zero pixels are black.
        put32(0), put32(0x00FFFFFF);
        f.insert(f.end(), 48 * 100, 0);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<long>(f.size()));
    }
    // The picture is loaded directly, without going through the file dialog.
    ASSERT_TRUE(window().loadPicture(QString::fromStdString(path)));
    forget();
    // The click arrives while the window lets input through after the first line.
    QTimer::singleShot(0, window().ButtonStop, &QPushButton::click);
    window().Button3Click();
    const auto lines = sent(cmd::SetUserLogo);
    EXPECT_GE(lines.size(), 1u);
    // 100 rows of 384 pixels make 200 lines of 24 bytes, so fewer than 200 shows that Stop cut the
    // download short.
    EXPECT_LT(lines.size(), 200u);
    EXPECT_TRUE(sent(cmd::FinishLogo).empty());
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Загрузка логотипа остановлена.")) << m[0].toStdString();
    // After stopping, download is enabled again and Stop is disabled.
    EXPECT_TRUE(window().Button3->isEnabled());
    EXPECT_FALSE(window().ButtonStop->isEnabled());
}

TEST_F(FiscalParamsWindow, AnAnswerOutOfItsRangeIsInvalidNotShown) {
    // Type 15 lies outside the model's range, so the reply is rejected as invalid data.
    registrar().state().taxGroups[2].type = 15;
    open();
    forget();
    window().Button1Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("неверные данные")) << m[0].toStdString();
    EXPECT_EQ(window().StringGrid1->item(3, TForm37::Type)->text(), "Налог запрещен");
    // Reading stops at group 2 after three requests, and row 3 keeps its default.
    EXPECT_EQ(sent(cmd::GetTaxes).size(), 3u);
}

TEST_F(HeaderWindow, TheCounterUsesTheWidthJustRead) {
    open();
    ASSERT_EQ(window().Label6->text(), "40");
    window().StringGridSelectCell(window().StringGrid1, 1, 2);
    window().StringGridSelectCell(window().StringGrid1, 1, 2);  // double width: 20 characters fit
    // showCount is given text directly. 21 characters exceed the 20 that fit, so the counter turns
    // red.
    window().showCount(window().StringGrid1, 1, QString(21, 'x'));
    EXPECT_EQ(window().Edit2->text(), "21");
    EXPECT_EQ(window().Edit2->styleSheet(), "color: red");
    window().showCount(window().StringGrid1, 1, QString(20, 'x'));
    EXPECT_EQ(window().Edit2->styleSheet(), "color: green");
    // Setting the item's text triggers the footer counter: 41 against a width of 40.
    window().StringGrid2->item(1, 1)->setText(QString(41, 'y'));
    EXPECT_EQ(window().Edit3->text(), "41");
    EXPECT_EQ(window().Edit3->styleSheet(), "color: red");
}

TEST_F(FiscalWindow, GivingUpTheWaitSaysTheRegistrarIsFiscalisedButNothingWasPrinted) {
    registrar().state().fiscalNumber = "1234567890";
    registrar().state().taxNumber = "123456789012";
    // The registrar stays silent for an hour after its restart, longer than the window waits.
    registrar().state().restartSilence = std::chrono::hours(1);
    open();
    window().Edit4->setText("VT371000123");
    window().Edit1->setText("123456");
    window().Edit2->setText("123456");
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2);  // the question, then the outcome
    EXPECT_TRUE(m[1].contains("принял фискализацию")) << m[1].toStdString();
    EXPECT_TRUE(registrar().state().fiscalised);
    EXPECT_TRUE(sent(cmd::OpenNonFiscalReceipt).empty());
    // After giving up, the window is usable again and no longer busy.
    EXPECT_TRUE(window().Button2->isEnabled());
    EXPECT_FALSE(window().busy());
}

// While the registrar restarts, the window lets input through during the pause between two tries,
// not only once a try has failed; Esc then ends the wait and the window stays to say what happened.
TEST_F(FiscalWindow, TheWaitForTheRestartLetsInputThroughAndEscEndsIt) {
    registrar().state().fiscalNumber = "1234567890";
    registrar().state().taxNumber = "123456789012";
    registrar().state().restartSilence = std::chrono::hours(1);
    open();
    window().show();
    window().Edit4->setText("VT371000123");
    window().Edit1->setText("123456");
    window().Edit2->setText("123456");
    std::vector<int64_t> ticks;  // the clock whenever the window let input through
    bool visibleAfterEsc = false;
    QTimer tick;
    tick.setInterval(0);
    // Runs on every turn of the event loop while the window is busy, recording each distinct
    // simulated time seen.
    QObject::connect(&tick, &QTimer::timeout, &window(), [&] {
        if (!window().busy()) return;
        if (ticks.empty() || ticks.back() != app().clock.elapsedMs()) ticks.push_back(app().clock.elapsedMs());
        // After 25 distinct times, Escape is sent from inside the wait, and the test records
        // whether the window is still shown.
        if (ticks.size() < 25) return;
        tick.stop();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &escape);
        visibleAfterEsc = window().isVisible();
    });
    tick.start();
    window().Button2Click();
    ASSERT_EQ(ticks.size(), 25u);
    int withinAPause = 0;
    for (size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i] - ticks[i - 1] <= kRestartStepMs) ++withinAPause;
    EXPECT_GE(withinAPause, 15) << "input goes through every step of the pause";
    // Esc ended the wait but did not close the window.
    EXPECT_TRUE(visibleAfterEsc);
    EXPECT_TRUE(window().isVisible());
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].contains("принял фискализацию")) << m[1].toStdString();
    EXPECT_TRUE(sent(cmd::OpenNonFiscalReceipt).empty());
    EXPECT_FALSE(window().busy());
}

TEST_F(LogoWindow, ASilentRegistrarEndsTheDownloadWithTheLinesSent) {
    open();
    const std::string path = (app().dir() / "wide.bmp").string();
    {
        std::vector<uint8_t> f{'B', 'M'};
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto put16 = [&](uint32_t v) { f.push_back(v & 0xFF), f.push_back((v >> 8) & 0xFF); };
        // 384 by 4 pixels at one bit make 48 times 4 bytes. At 24 bytes per line, that is 8 lines.
        put32(62 + 48 * 4), put32(0), put32(62);
        put32(40), put32(384), put32(4), put16(1), put16(1), put32(0), put32(48 * 4), put32(0), put32(0), put32(2),
            put32(0);
        put32(0), put32(0x00FFFFFF);
        f.insert(f.end(), 48 * 4, 0);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<long>(f.size()));
    }
    ASSERT_TRUE(window().loadPicture(QString::fromStdString(path)));
    forget();
    // After answering the third line the registrar falls silent: the fourth gets no answer.
    int calls = 0;
    // Replaces the SetUserLogo handler. The third call puts the registrar into a restart lasting
    // an hour, so the fourth line gets no answer.
    registrar().commands().add(cmd::SetUserLogo, sim::Access::Programming, [&calls](sim::CommandContext& c) {
        if (++calls == 3) c.state.restartingUntil = c.now() + std::chrono::hours(1);
    });
    window().Button3Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Ошибка! Таймаут устройства!")) << m[0].toStdString();
    // The message reports the lines sent before the silence: 3 of 8.
    EXPECT_TRUE(m[0].contains("3 из 8")) << m[0].toStdString();
    EXPECT_TRUE(sent(cmd::FinishLogo).empty());
}

TEST_F(FiscalParamsWindow, TheTypeMenuOffersOnlyWhatTheModelKnows) {
    open();
    // Indices 12 and 10 fall outside the model's ten types and leave the cell unchanged.
    window().typeMenu(1, 12);
    window().typeMenu(1, 10);
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Type)->text(), "Вложенный");
    // Index 9 is the last type and is taken.
    window().typeMenu(1, 9);
    EXPECT_EQ(window().StringGrid1->item(1, TForm37::Type)->text(), "Акцизный сбор (налож)");
}

TEST_F(FiscalParamsWindow, ALostReplyMarksTheItemAndTheNextGoesOn) {
    open();
    auto& confirm = app().windows().get<TForm22>();
    confirm.CheckBox2->setChecked(true);
    confirm.CheckBox3->setChecked(true);
    window().Edit15->setText("1234567890");
    window().Edit1->setText("123456789012");
    // The SetFiscalNumber reply is dropped, so that item times out.
    registrar().addFault(cmd::SetFiscalNumber, {sim::FaultKind::Drop}, 0);
    forget();
    window().Button5Click();
    // The timeout message names the command that got no answer.
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! SetFiscalNumber Ошибка!"});
    // The registration number still goes out after the timeout, and the result window reports each
    // item separately.
    EXPECT_EQ(sent(cmd::SetTaxIdNumber), std::vector<std::string>{"418263;;123456789012;"});
    EXPECT_EQ(app().windows().get<TForm36>().Label1->text(), "Фискальный номер - ошибка.");
    EXPECT_EQ(app().windows().get<TForm36>().Label2->text(), "Регистрационный номер - успешно.");
    confirm.CheckBox2->setChecked(false);
    confirm.CheckBox3->setChecked(false);
}
