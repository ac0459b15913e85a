// "Галс", the events page: the exact requests, messages, the grid sized to the count, row
// selection and the refusals that send nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>

#include "link/command_codes.h"
#include "service/event_server_window.h"
#include "sim/command_table.h"
#include "sim/faults.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/interface_language.h"
#include "tests/support/window_test.h"

using namespace kasmon;
using kasmon::test::Sent;
using Gals = kasmon::test::WindowTest<TForm57>;
using UkrainianGals = kasmon::test::InLanguage<Gals>;

namespace {
// Fills the add form with one fixed event and presses add. The frame carries the date as day,
// month and two-digit year (5 March 2021 → "050321"), both times without the colon ("09:30" →
// "0930") and the type as the combo index plus one (index 2 → "3").
void addTestBeep(TForm57& w) {
    w.DateTimePicker1->setDate(QDate(2021, 3, 5));
    w.MaskEdit1->setText("09:30");
    w.MaskEdit2->setText("01:00");
    w.ComboBox1->setCurrentIndex(2);
    w.Button4Click();
}
}  // namespace

TEST_F(Gals, OpeningSetsTheDefaultsAndForgetsTheCount) {
    open();
    // The password box starts with the value that prefixes every frame in these tests.
    EXPECT_EQ(window().Edit9->text(), "418263");
    EXPECT_EQ(window().MaskEdit2->text(), "01:00");
    EXPECT_EQ(window().ComboBox1->currentText(), "01 - Z-отчет на эквайер");
    EXPECT_EQ(window().ComboBox1->count(), 6);
    EXPECT_EQ(window().DateTimePicker1->date(), QDate(2024, 3, 5));
    // -1 marks that no event count has been read on this page yet.
    EXPECT_EQ(window().eventCount(), -1);
    // Rows given to StringGrid1SelectCell count from 1, and the index box gets the row minus one
    // even when the selection is refused. Here no count has been read, so row 1 is refused and the
    // box shows "-1".
    window().StringGrid1SelectCell(1);
    EXPECT_EQ(window().Edit3->text(), "-1");
    EXPECT_EQ(takeMessages(), QStringList{"Неправильно выбранная строка!"});
}

// In Ukrainian the page speaks the translations, its event types among them, and sends the same frames.
TEST_F(UkrainianGals, TheTextsAreTranslatedAndTheFramesStayTheSame) {
    open();
    // The tab, the grid header and every combo item come from the translations, not from the
    // Russian texts.
    EXPECT_EQ(window().PageControl1->tabText(0), "Керування подіями");
    EXPECT_EQ(window().StringGrid1->horizontalHeaderItem(4)->text(), "Тип події");
    EXPECT_EQ(window().ComboBox1->itemText(0), "01 - Z-звіт на еквайр");
    EXPECT_EQ(window().ComboBox1->itemText(5), "06 - Перезавантаження реєстратора");
    window().StringGrid1SelectCell(1);
    EXPECT_EQ(takeMessages(), QStringList{"Неправильно вибраний рядок!"});
    // Clearing the journal leaves only the add's frames, which are compared with exactly the
    // frames the Russian test expects.
    registrar().clearJournal();
    addTestBeep(window());
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x8A, "418263;050321;0930;0100;3;"}, {0x8C, "418263;"}, {0x8B, "418263;0;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успішно! Подію додано!"});
    // The type column holds the number that was sent, not the translated name of the type.
    EXPECT_EQ(window().StringGrid1->item(0, 4)->text(), "3");
}

TEST_F(Gals, AddThreeDeleteOneShowsTwo) {
    open();
    registrar().clearJournal();
    // The add frame is followed by a count frame and an event read at index 0. The grid is rebuilt
    // from those replies, with one row for the one event counted.
    addTestBeep(window());
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0x8A, "418263;050321;0930;0100;3;"}, {0x8C, "418263;"}, {0x8B, "418263;0;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно! Событие добавлено!"});
    EXPECT_EQ(window().StringGrid1->rowCount(), 1);
    EXPECT_EQ(window().StringGrid1->item(0, 1)->text(), "05.03.2021");
    EXPECT_EQ(window().StringGrid1->item(0, 2)->text(), "09:30");
    EXPECT_EQ(window().StringGrid1->item(0, 3)->text(), "01:00");
    EXPECT_EQ(window().StringGrid1->item(0, 4)->text(), "3");
    addTestBeep(window());
    addTestBeep(window());
    // The two further adds leave three events. Their messages are dropped so that the delete's
    // message can be checked on its own.
    takeMessages();
    EXPECT_EQ(window().Edit1->text(), "3");
    // Row 2 selects event index 1, the value the delete frame below carries.
    window().StringGrid1SelectCell(2);
    EXPECT_EQ(window().Edit3->text(), "1");
    registrar().clearJournal();
    window().Button3Click();
    // Only the first frame is checked. The page reads again after the delete, which leaves two
    // rows and a count of 2.
    EXPECT_EQ(kasmon::test::sentTo(registrar()).front(), (std::pair<int, std::string>{0x8D, "418263;1;"}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно! Событие удалено!"});
    EXPECT_EQ(window().StringGrid1->rowCount(), 2);
    EXPECT_EQ(window().Edit1->text(), "2");
    // With two rows, row 3 is past the end and is refused.
    window().StringGrid1SelectCell(3);
    EXPECT_EQ(takeMessages(), QStringList{"Неправильно выбранная строка!"});
}

TEST_F(Gals, BadDeleteIndexSendsNothing) {
    open();
    // A negative number fails the index check, while text that is no number and an empty box fail
    // parsing with another message; none of the three sends a frame.
    const std::pair<QString, QString> cases[] = {
        {"-1", "Неправильный индекс события!"},
        {"abc", "Некорректный номер удаляемого сообщения!"},
        {"", "Некорректный номер удаляемого сообщения!"},
    };
    for (const auto& [text, message] : cases) {
        registrar().clearJournal();
        window().Edit3->setText(text);
        window().Button3Click();
        // The failing text is printed with the assertion so the broken case is named.
        EXPECT_TRUE(registrar().journal().empty()) << text.toStdString();
        EXPECT_EQ(takeMessages(), QStringList{message});
    }
}

TEST_F(Gals, ReadFailuresShowTheirTitleAndClearTheGrid) {
    open();
    addTestBeep(window());
    takeMessages();
    // The fault answers the next event read with an error. Its code is shown in Edit2, and the
    // message begins with the read's title.
    registrar().addFault(cmd::GetEvent, sim::Fault(sim::FaultKind::Error, 0, "0006"));
    window().Button2Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Ошибка чтения информации о событии:\n  ")) << m[0].toStdString();
    EXPECT_EQ(window().Edit2->text(), "0006");
    // A silent fault leaves the count request unanswered. The page reports this as a timeout,
    // empties the grid and puts the count back to -1.
    registrar().addFault(cmd::GetEventCount, sim::Fault(sim::FaultKind::Silent));
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка! Таймаут устройства!"});
    EXPECT_EQ(window().StringGrid1->rowCount(), 0);
    EXPECT_EQ(window().eventCount(), -1);
}

// The code box follows the read that went through after a failed one: it never keeps the failure's code.
TEST_F(Gals, AReadAfterAFailedOneShowsItsOwnCode) {
    open();
    addTestBeep(window());
    takeMessages();
    registrar().addFault(cmd::GetEvent, sim::Fault(sim::FaultKind::Error, 0, "0006"));
    window().Button2Click();
    takeMessages();
    ASSERT_EQ(window().Edit2->text(), "0006");
    // The fault does not repeat: this read succeeds, and the code box is overwritten with the
    // reply's "0000".
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit2->text(), "0000");
}

TEST_F(Gals, ACountThatIsNotANumberLeavesNoRowsToSelect) {
    open();
    // The count handler is replaced so that the reply is "1x", which is not a number.
    registrar().commands().add(cmd::GetEventCount, sim::Access::AnyMode, sim::FieldList{},
                               [](sim::CommandContext& c) { c.add("1x"); });
    registrar().clearJournal();
    window().Button2Click();
    // Only the count request goes out. No event is read for a count that failed to parse, and the
    // count stays -1.
    EXPECT_EQ(registrar().journal().size(), 1u);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(window().eventCount(), -1);
    EXPECT_EQ(window().StringGrid1->rowCount(), 0);
}

TEST_F(Gals, APasswordWithASemicolonIsRefused) {
    open();
    // ';' separates the fields of every frame, so a password containing it is refused before
    // anything is sent, with one message.
    window().Edit9->setText("41;263");
    registrar().clearJournal();
    window().Button2Click();
    EXPECT_TRUE(registrar().journal().empty());
    EXPECT_EQ(takeMessages().size(), 1);
}

namespace {
// Returns the simulated server record at index 8 of the network state; its address and port are
// held as hex text, as the tests below show.
sim::ServerRecord& eventServer(sim::Registrar& r) { return r.state().network.servers[8]; }
}  // namespace

TEST_F(Gals, TheFirstOpeningReadsTheNetworkOnceAndTheServer) {
    registrar().clearJournal();
    open();
    // The first opening sends a 0xD1 frame and a 0xDA frame, each carrying only the password. It
    // fills the network and server boxes without any message.
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xD1, "418263;"}, {0xDA, "418263;"}}));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_TRUE(window().CheckBox1->isChecked());
    EXPECT_EQ(window().Edit4->text(), "192.168.1.100");
    EXPECT_EQ(window().Edit5->text(), "255.255.255.0");
    EXPECT_EQ(window().Edit10->text(), "60");
    EXPECT_EQ(window().Edit11->text(), "30");
    EXPECT_EQ(window().Edit7->text(), "0.0.0.0");
    window().close();
    registrar().clearJournal();
    // Reopening for the same registrar sends nothing, because what was read is reused.
    open();
    EXPECT_TRUE(registrar().journal().empty());
    // A newly identified registrar is read again.
    ASSERT_TRUE(session().identify().identified());
    window().close();
    registrar().clearJournal();
    // After the session identifies the registrar again, the next opening starts over with the 0xD1
    // read.
    open();
    EXPECT_EQ(kasmon::test::sentTo(registrar()).front().first, 0xD1);
}

TEST_F(Gals, AnInvalidNetworkFieldStopsTheReadAndTheNextOpeningReadsAgain) {
    // The mask is stored as lower-case hex, which the page refuses as invalid.
    registrar().state().network.interface.mask = "ffffff00";
    open();
    EXPECT_EQ(takeMessages(), QStringList{"Информация переданная регистратором неверна. Чтение данных остановлено."});
    // Fields are filled in order until the bad one: the address box is set and the mask box stays
    // empty.
    EXPECT_EQ(window().Edit4->text(), "192.168.1.100");
    EXPECT_EQ(window().Edit5->text(), "");
    window().close();
    registrar().state().network.interface.mask = "FFFFFF00";
    registrar().clearJournal();
    open();
    EXPECT_EQ(kasmon::test::sentTo(registrar()).size(), 2u);
    EXPECT_EQ(window().Edit5->text(), "255.255.255.0");
}

TEST_F(Gals, WritingTheServerSendsTheNameThenTheEncodedAddress) {
    open();
    window().Edit7->setText("10.0.0.1");
    window().Edit8->setText("8080");
    window().Edit18->setText("gals.example");
    window().CheckBox3->setChecked(true);
    registrar().clearJournal();
    window().Button6Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()),
              (Sent{{0xBF, "418263;8;1;gals.example;1;"}, {0xDB, "418263;0A000001;901F;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    window().Edit7->clear();
    window().Edit18->clear();
    window().CheckBox3->setChecked(false);
    registrar().clearJournal();
    // Button5 reads back. It sends a 0xBF frame with zeros in the name fields and then a 0xDA
    // frame, and refills the boxes cleared above from the registrar's stored values.
    window().Button5Click();
    EXPECT_EQ(kasmon::test::sentTo(registrar()), (Sent{{0xBF, "418263;8;0;0;0;"}, {0xDA, "418263;"}}));
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit18->text(), "gals.example");
    EXPECT_TRUE(window().CheckBox3->isChecked());
    EXPECT_EQ(window().Edit7->text(), "10.0.0.1");
    EXPECT_EQ(window().Edit8->text(), "8080");
    EXPECT_EQ(eventServer(registrar()).port, "901F");
}

namespace {
// Types text into a box key by key, as the user does.
void type(QLineEdit* box, const QString& text) {
    // Each character is sent as a key press with no key code, only its text, and with no release
    // event; QLineEdit inserts it from the press alone.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}
}  // namespace

// The DNS name keeps at most 15 characters: typing or pasting past that is refused and the limit
// is said beside the box, rather than the characters vanishing without a word.
TEST_F(Gals, TypingPastTheDnsNameLimitSaysTheLimit) {
    open();
    QLineEdit* box = window().Edit18;
    box->clear();
    type(box, "gals.example.ua");  // fifteen characters
    EXPECT_EQ(box->text(), "gals.example.ua");
    EXPECT_TRUE(window().LabelDnsLimit->isHidden());
    // The sixteenth character is refused, and the label beside the box appears with the limit.
    type(box, "x");
    EXPECT_EQ(box->text(), "gals.example.ua");
    EXPECT_FALSE(window().LabelDnsLimit->isHidden());
    EXPECT_EQ(window().LabelDnsLimit->text(), "DNS имя - не более 15 символов");
    // In the middle the character is refused too, and the cursor stays where it was.
    box->setCursorPosition(4);
    type(box, "y");
    EXPECT_EQ(box->text(), "gals.example.ua");
    EXPECT_EQ(box->cursorPosition(), 4);
    // A paste that would pass the limit is refused as a whole.
    box->setText("gals");
    EXPECT_TRUE(window().LabelDnsLimit->isHidden());  // shorter than the limit again
    box->setCursorPosition(4);
    // insert() goes through the same check as typing, so the 17-character addition is dropped
    // whole and "gals" stays.
    box->insert(".a-very-long-name");
    EXPECT_EQ(box->text(), "gals");
    EXPECT_FALSE(window().LabelDnsLimit->isHidden());
    // Deleting a character ends the notice.
    box->setText("gals.example.ua");
    // Backspace from fifteen characters leaves fourteen and hides the label again.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(box, &backspace);
    EXPECT_EQ(box->text(), "gals.example.u");
    EXPECT_TRUE(window().LabelDnsLimit->isHidden());
}

TEST_F(Gals, BadAddressPortOrNameSendNothing) {
    open();
    // Each case pairs an address and a port with the one error the page must show. Addresses with
    // three or five parts, a part above 255 or a leading dot are refused, and so are ports above
    // 65535 or below zero.
    const struct {
        const char* address;
        const char* port;
        const char* name;
        const char* message;
    } cases[] = {
        {"10.0.0", "80", "", "Некорректный IP-адрес. Ошибка!"},
        {"10.0.0.256", "80", "", "Некорректный IP-адрес. Ошибка!"},
        {".10.0.0.1", "80", "", "Некорректный IP-адрес. Ошибка!"},
        {"10.0.0.1.5", "80", "", "Некорректный IP-адрес. Ошибка!"},
        {"10.0.0.1", "65536", "", "Некорректный номер порта. Ошибка!"},
        {"10.0.0.1", "-1", "", "Некорректный номер порта. Ошибка!"},
    };
    for (const auto& c : cases) {
        window().Edit7->setText(c.address);
        window().Edit8->setText(c.port);
        window().Edit18->setText(c.name);
        registrar().clearJournal();
        window().Button6Click();
        EXPECT_TRUE(registrar().journal().empty()) << c.address << " " << c.port;
        EXPECT_EQ(takeMessages(), QStringList{QString(c.message)});
        // The same text must also be the newest entry among the error dialogs; mid(size - 1) keeps
        // only the last one.
        EXPECT_EQ(dialogs().errors.mid(dialogs().errors.size() - 1), QStringList{QString(c.message)});
    }
    window().Edit7->setText("10.0.0.1");
    window().Edit8->setText("80");
    // A name containing ';' is refused like the password: one message and no frame.
    window().Edit18->setText("a;b");
    registrar().clearJournal();
    window().Button6Click();
    EXPECT_TRUE(registrar().journal().empty());
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(Gals, ALowerCaseServerAddressIsInvalid) {
    // Lower-case hex in the stored address stops the read at opening.
    eventServer(registrar()).address = "c0a80001";
    open();
    EXPECT_EQ(takeMessages(), QStringList{"Информация переданная регистратором неверна. Чтение данных остановлено."});
    eventServer(registrar()).address = "C0A80001";
    eventServer(registrar()).port = "2C01";
    window().Button5Click();
    EXPECT_EQ(takeMessages(), QStringList{"Успешно!"});
    EXPECT_EQ(window().Edit7->text(), "192.168.0.1");
    EXPECT_EQ(window().Edit8->text(), "300");
}
