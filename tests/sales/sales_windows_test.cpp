// The sales windows on the whole application with the in-process simulated registrar: the exact
// commands of their buttons, their messages, and their enabling rules across re-activations.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <fstream>
#include <memory>

#include "link/command_codes.h"
#include "sales/fiscal_receipt_window.h"
#include "sales/goods_programming_window.h"
#include "sales/non_fiscal_receipt_window.h"
#include "sales/service_cash_window.h"
#include "sales/void_close_receipt_window.h"
#include "shell/main_window.h"
#include "tests/support/ukrainian_interface.h"
#include "tests/support/window_test.h"
#include "ui/indicator.h"

namespace kasmon::test {
namespace {

// One recorded exchange as the simulated registrar journals it: the command code and its parameter
// text. The defaulted equality lets whole lists of requests be compared with EXPECT_EQ.
struct Request {
    int code;
    std::string params;
    bool operator==(const Request&) const = default;
};
// Printing the code and the parameters lets a failed comparison of request lists show which
// exchange differed.
std::ostream& operator<<(std::ostream& o, const Request& r) { return o << r.code << " " << r.params; }

// Base fixture for every window test here. W is the window class under test, reached through the
// WindowTest helpers.
template <class W>
struct SalesWindow : WindowTest<W> {
    // Rebuilds the registrar's journal as requests in the order they reached it. A test can then
    // assert the exact commands a button sent, including any the exchange itself added.
    std::vector<Request> requests() {
        std::vector<Request> r;
        for (const auto& e : this->registrar().journal()) r.push_back({e.command, e.params});
        return r;
    }
    // Clears both the journal and the collected messages. The assertions after it then see only
    // what the next action produced, not the opening of the window or earlier steps.
    void forget() {
        this->registrar().clearJournal();
        this->takeMessages();
    }
    // Writes the bytes in binary mode under the application's directory, so the carriage returns
    // in the test text reach the window's loader unchanged. Returns the path in the form the
    // window takes.
    QString writeFile(const std::string& name, const std::string& bytes) {
        const auto p = this->app().dir() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return QString::fromStdString(p.string());
    }
};

// ---------------------------------------------------------------- TForm20

using GoodsTest = SalesWindow<TForm20>;

TEST_F(GoodsTest, WritesEveryLineAndEndsWithASummary) {
    open();
    // Four text lines, one of them empty. The empty one is dropped, and the line whose code is
    // "abc" still becomes an article, giving three.
    ASSERT_TRUE(window().loadFile(writeFile("g.art", "101;Tea;12.50;1;1;\r\n\r\n102;Milk;3.00;1;1;\r\nabc;X;1.00;1;1;\r\n")));
    EXPECT_EQ(window().articles().size(), 3);
    forget();
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                                                {cmd::AddArticle, "418263;102;Milk;3.00;1;1;"}}));
    // The progress bar counts every article tried, the refused one included.
    EXPECT_EQ(window().ProgressBar1->value(), 3);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Завершено\nЗаписано 2 из 3\nстрока 3, код abc: ")) << m[0].toStdString();
}

// With the tick box the lines go at 115200 between the speed change and its return.
TEST_F(GoodsTest, TheFastTickBoxWritesBetweenTheSpeedChangeAndItsReturn) {
    open();
    EXPECT_EQ(window().FastExchangeBox->text(), "Ускоренный обмен (115200)");
    // Ticking the box makes the writing switch the registrar's speed first and restore it after
    // the last line.
    window().FastExchangeBox->setChecked(true);
    ASSERT_TRUE(window().loadFile(writeFile("g.art", "101;Tea;12.50;1;1;\r\n")));
    forget();
    window().Button2Click();
    // Diagnostic requests are left out because the exchange may send them between commands. What
    // remains is: read the parameters, set them, write the article, set them back.
    std::vector<int> codes;
    for (const Request& r : requests())
        if (r.code != cmd::DiagnosticInfo) codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<int>{cmd::GetRegistratorParams, cmd::SetRegistratorParams, cmd::AddArticle,
                                       cmd::SetRegistratorParams}));
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    // The summary names the speed read from the session rather than a fixed number, so the message
    // must agree with wherever the return left the link.
    EXPECT_EQ(m[0], "Завершено\nЗаписано 1 из 1\nРегистратор оставлен на своей скорости " +
                        QString::number(session().speed()));
}

TEST_F(GoodsTest, AfterTheFirstTimeoutTheQuestionStopsTheWriting) {
    open();
    // The three lines are typed straight into the memo rather than loaded from a file.
    window().Memo1->setPlainText("1;A;1.00;1;1;\n2;B;1.00;1;1;\n3;C;1.00;1;1;");
    // Every AddArticle is left unanswered, so the first line times out.
    registrar().addFault(cmd::AddArticle, {sim::FaultKind::Silent}, 0);
    forget();
    // The single Yes answers the question asked after the first timeout, and that answer stops the
    // writing before the second line.
    dialogs().answers = {ui::Answer::Yes};
    window().Button2Click();
    // Only the first line went out (with the exchange's own resends of it).
    for (const Request& r : requests()) EXPECT_EQ(r.params, "418263;1;A;1.00;1;1;");
    EXPECT_EQ(window().StatusBar1->currentMessage(), "Ошибка! Таймаут устройства! ");
    const QStringList m = takeMessages();
    // Two messages: the question, then the summary, which reports that the writing was stopped
    // with 0 of 3 written.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].startsWith("Завершено\nЗапись остановлена\nЗаписано 0 из 3")) << m[1].toStdString();
    // After the stop the start button is usable again and Button5 is not.
    EXPECT_TRUE(window().Button2->isEnabled());
    EXPECT_FALSE(window().Button5->isEnabled());
}

TEST_F(GoodsTest, ClearingEmptiesTheListButKeepsTheFileName) {
    open();
    ASSERT_TRUE(window().loadFile(writeFile("g.art", "101;Tea;12.50;1;1;\n")));
    // Button3 empties the loaded articles while fileLoaded stays true, so the window still holds
    // the file they came from.
    window().Button3Click();
    EXPECT_TRUE(window().articles().isEmpty());
    EXPECT_TRUE(window().fileLoaded());
}

// ---------------------------------------------------------------- TForm21

struct ReceiptTest : SalesWindow<TForm21> {
    // Articles are loaded through the goods window of the same application, and the receipt
    // window's list is filled from them on opening. That is why tests call this before open().
    void loadArticles() {
        auto& goods = app().windows().get<TForm20>();
        ASSERT_TRUE(goods.loadFile(writeFile("r.art", "101;Tea;12.50;1;1;\n102;Milk;3.00;1;1;\n")));
    }
    // Sets the row and then calls the click handler itself, so the selection is handled the same
    // way whatever the list emits.
    void select(int row) {
        window().ListBox1->setCurrentRow(row);
        window().ListBox1Click();
    }
};

TEST_F(ReceiptTest, AWholeReceiptByHand) {
    loadArticles();
    open();
    ASSERT_EQ(window().ListBox1->count(), 2);
    forget();
    // Button1 opens the fiscal receipt; its parameters are the first request in the list below.
    window().Button1Click();
    select(0);
    window().Edit10->setText("2");
    window().Edit9->setText("12.5");
    // Each first sale of an article sends the article's record before the sale itself, as the
    // request list shows.
    window().Button2Click();
    select(1);
    window().Edit10->setText("1");
    window().Edit9->setText("3");
    window().Button2Click();
    window().Button6Click();  // -5.00 % on the subtotal
    window().Button13Click();
    // Worked total: 2 x 12.50 + 1 x 3.00 = 28.00. Less 5 % (1.40) that gives 26.60, the value
    // Label5 shows.
    EXPECT_EQ(window().Label5->text(), "26.60");
    // Clicking the total copies it into the payment box, which the test then overwrites with 30.
    window().Label5Click();
    EXPECT_EQ(window().Edit8->text(), "26.60");
    window().Edit8->setText("30");
    // Button8 pays 30.00 as payment type 0, and Button9 closes the receipt.
    window().Button8Click();
    window().Button9Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(requests(), (std::vector<Request>{
                              {cmd::OpenFiscalReceipt, "418263;1;1;0;"},
                              {cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                              {cmd::SellItem, "418263;101;2.000;12.50;"},
                              {cmd::AddArticle, "418263;102;Milk;3.00;1;1;"},
                              {cmd::SellItem, "418263;102;1.000;3.00;"},
                              {cmd::SubtotalPercentDiscount, "418263;-5.00;"},
                              {cmd::PrintTotal, "418263;1;"},
                              {cmd::Payment, "418263;0;30.00;"},
                              {cmd::CloseReceipt, "418263;1;"},
                          }));
    // The receipt is closed and counted once.
    EXPECT_EQ(registrar().state().receiptState, 0);
    EXPECT_EQ(registrar().state().receiptCount, 1);
    EXPECT_EQ(registrar().state().cashCents, 2660);  // 30.00 in, 3.40 change out
    // Edit7 reads 0000 after the last good exchange.
    EXPECT_EQ(window().Edit7->text(), "0000");
    EXPECT_TRUE(window().Button16->isEnabled());
}

TEST_F(ReceiptTest, TheWindowOpensAtOneSize) {
    loadArticles();
    // The size the window asks for as it is shown (what a desktop larger than the test screen
    // gives it) and the size it gets.
    std::vector<std::pair<QSize, QSize>> sizes;
    // Two openings of the same window. The second must ask for and get the same size as the first,
    // so a size kept from the first showing cannot drift.
    for (int opening = 0; opening < 2; ++opening) {
        const QSize asked = window().sizeHint();
        window().show();
        window().activate();
        // Posted events are flushed so the size reflects the show and activation before it is
        // read.
        QApplication::sendPostedEvents();
        sizes.emplace_back(asked, window().size());
        window().hide();
    }
    EXPECT_EQ(sizes[0].first, sizes[1].first);
    EXPECT_EQ(sizes[0].second, sizes[1].second);
}

TEST_F(ReceiptTest, AReturnReceipt) {
    loadArticles();
    open();
    // The drawer starts with 100.00 so the return can pay out of it.
    registrar().state().cashCents = 10000;
    forget();
    // The 3 typed into Edit12 appears as the second field of the opening, and the ticked box as
    // its last field, 1.
    window().Edit12->setText("3");
    window().CheckBox1->setChecked(true);
    window().Button1Click();
    EXPECT_EQ(registrar().statusBytes()[2] & 0x10, 0x10);
    select(0);
    window().Button2Click();  // 1 x 1.00
    window().Edit8->setText("1.00");
    window().Button8Click();
    window().Button9Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(requests().front(), (Request{cmd::OpenFiscalReceipt, "418263;3;1;1;"}));
    // Worked: 10000 cents less the 1.00 paid back gives 9900. The article's sold quantity goes to
    // -1000 thousandths, one unit returned.
    EXPECT_EQ(registrar().state().cashCents, 9900);
    EXPECT_EQ(registrar().state().goods.at(101).soldThousandths, -1000);
}

TEST_F(ReceiptTest, MessagesForTimeoutAndDeviceError) {
    loadArticles();
    open();
    forget();
    select(0);
    // With no receipt open the registrar refuses the sale: one message, Edit7 shows 000B, and
    // Button16 stays usable.
    window().Button2Click();  // no receipt open
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка продажи"});
    EXPECT_EQ(window().Edit7->text(), "000B");
    EXPECT_TRUE(window().Button16->isEnabled());
    // An unanswered opening yields a single message joining the timeout with the failed opening.
    registrar().addFault(cmd::OpenFiscalReceipt, {sim::FaultKind::Silent}, 0);
    window().Button1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Таймаут устройства! Ошибка открытия чека!"});
}

TEST_F(ReceiptTest, ASaleIsCheckedBeforeTheArticleGoesOut) {
    loadArticles();
    open();
    forget();
    // Nothing is selected yet, so the sale is refused locally.
    window().Button2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Не выбран товар!"});
    select(0);
    // Zero, negative, non-numeric and four-decimal quantities are each refused with exactly one
    // message.
    for (const char* quantity : {"0", "-1", "abc", "1.0001"}) {
        window().Edit10->setText(quantity);
        window().Button2Click();
        EXPECT_EQ(takeMessages().size(), 1) << quantity;
    }
    window().Edit10->setText("1");
    window().Edit9->setText("-1");
    window().Button2Click();
    EXPECT_EQ(takeMessages().size(), 1);
    // None of the refused sales sent anything, not even the article record.
    EXPECT_TRUE(requests().empty());
}

// Amounts and quantities are exact decimals: a decimal too many is refused in the box's own words,
// never rounded to what a command carries, and nothing reaches the registrar.
TEST_F(ReceiptTest, ADecimalTooManyIsRefusedAndNothingIsSent) {
    loadArticles();
    open();
    // The receipt is opened and the article selected before forget(), so only requests caused by
    // the cases count.
    window().Button1Click();
    select(0);
    forget();
    // Each case pairs a box, the text to put in it, the button whose handler reads it, and the one
    // message expected.
    struct Case {
        QLineEdit* box;
        const char* text;
        void (TForm21::*click)();
        QString message;
    };
    // The discount boxes word their refusal as "not a number", unlike the price and quantity
    // boxes. The payment box gives the same message as an unreadable payment.
    const std::vector<Case> cases = {
        {window().Edit9, "12.345", &TForm21::Button2Click,
         "«Цена за ед.»: «12.345» - цена не может быть отрицательной, не более двух знаков после точки."},
        {window().Edit9, "0.001", &TForm21::Button2Click,
         "«Цена за ед.»: «0.001» - цена не может быть отрицательной, не более двух знаков после точки."},
        {window().Edit10, "2.0005", &TForm21::Button2Click,
         "«Кол-во»: «2.0005» - количество должно быть больше 0, не более трёх знаков после точки."},
        {window().Edit4, "-5.001", &TForm21::Button3Click, "«-5.001» не является числом."},
        {window().Edit5, "0.005", &TForm21::Button20Click, "«0.005» не является числом."},
        {window().Edit8, "1.005", &TForm21::Button8Click, "Ошибочный тип оплаты"},
    };
    for (const Case& c : cases) {
        // The box's previous text is restored after each case, so one bad value cannot make a
        // later case fail on another box.
        const QString kept = c.box->text();
        c.box->setText(c.text);
        (window().*c.click)();
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.text;
        c.box->setText(kept);
    }
    EXPECT_TRUE(requests().empty());
    // The same boxes with two decimals (three for the quantity) go out exactly as typed.
    window().Edit9->setText("12.34");
    // Two decimals for the price and three for the quantity are accepted and appear unrounded in
    // SellItem.
    window().Edit10->setText("2.005");
    window().Button2Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                                                {cmd::SellItem, "418263;101;2.005;12.34;"}}));
}

// A quantity or an amount beyond what the registrar takes is called too large, with the box and
// the limit, in every box: not "not a number", not "must be above 0". The limit itself goes out.
TEST_F(ReceiptTest, AValueTooLargeSaysTheLimit) {
    loadArticles();
    open();
    window().Button1Click();
    select(0);
    forget();
    // The two limits the messages quote: 99999.999 for quantities and 99999999.99 for amounts.
    const QString quantity = " - слишком большое значение, не более 99999.999.";
    const QString amount = " - слишком большое значение, не более 99999999.99.";
    struct Case {
        QLineEdit* box;
        const char* text;
        void (TForm21::*click)();
        QString message;
    };
    // "99999.9991" has four decimals, so it draws the decimal message rather than the limit,
    // though it is also over the limit. Every other case gets the too-large wording with its box's
    // label.
    const std::vector<Case> cases = {
        {window().Edit10, "100000", &TForm21::Button2Click, "«Кол-во»: «100000»" + quantity},
        {window().Edit10, "99999.9991", &TForm21::Button2Click,
         "«Кол-во»: «99999.9991» - количество должно быть больше 0, не более трёх знаков после точки."},
        {window().Edit9, "100000000", &TForm21::Button2Click, "«Цена за ед.»: «100000000»" + amount},
        {window().Edit9, "1234567890123.5", &TForm21::Button2Click, "«Цена за ед.»: «1234567890123.5»" + amount},
        {window().Edit5, "-100000000.00", &TForm21::Button20Click, "«Скидка абсолютная»: «-100000000.00»" + amount},
        {window().Edit4, "100000000", &TForm21::Button3Click, "«Скидка процентная»: «100000000»" + amount},
        {window().Edit8, "99999999999999", &TForm21::Button8Click, "«Величина оплаты»: «99999999999999»" + amount},
    };
    for (const Case& c : cases) {
        const QString kept = c.box->text();
        c.box->setText(c.text);
        // The error list is cleared per case, so each case checks that its message was also shown
        // as an error box exactly once.
        dialogs().errors.clear();
        (window().*c.click)();
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.text;
        EXPECT_EQ(dialogs().errors, QStringList{c.message}) << c.text;
        c.box->setText(kept);
    }
    EXPECT_TRUE(requests().empty());
    window().Edit9->setText("1.00");
    // The quantity exactly at the limit passes and goes out as typed.
    window().Edit10->setText("99999.999");
    window().Button2Click();
    EXPECT_EQ(requests().back(), (Request{cmd::SellItem, "418263;101;99999.999;1.00;"}));
}

TEST_F(ReceiptTest, APaymentThatCannotBeReadSaysSoAndSendsNothing) {
    loadArticles();
    open();
    forget();
    // Text that is not a number in the payment box is refused with the same message as a bad
    // payment type. It is shown as an error box before any request.
    window().Edit8->setText("abc");
    window().Button8Click();
    EXPECT_EQ(takeMessages(), QStringList{"Ошибочный тип оплаты"});
    EXPECT_EQ(dialogs().errors, QStringList{"Ошибочный тип оплаты"});
    EXPECT_TRUE(requests().empty());
}

TEST_F(ReceiptTest, AnErrorBoxDoesNotResetThePaymentTypeNorAskForTheFileAgain) {
    open();  // no articles file yet: the dialog is asked once and cancelled
    // Had the re-activation asked for the file again, it would have taken this name. The count
    // still being 1 afterwards shows it did not.
    dialogs().fileNames = {"never-asked.art"};
    // Index 3 of the payment type must survive both the error box and the re-activation that
    // follows it.
    window().ComboBox1->setCurrentIndex(3);
    window().Edit8->setText("5.00");
    window().Button8Click();  // no receipt open: an error box, then the window is re-activated
    EXPECT_EQ(takeMessages(), QStringList{"Ошибка оплаты чека"});
    EXPECT_EQ(window().ComboBox1->currentIndex(), 3);
    EXPECT_EQ(dialogs().fileNames.size(), 1u);
}

TEST_F(ReceiptTest, BarcodesAndQrCodes) {
    open();
    forget();
    // With index 1, 13 characters are refused, one more than the 12 allowed.
    window().ComboBox4->setCurrentIndex(1);
    window().Edit11->setText("1234567890123");
    window().Button17Click();
    EXPECT_EQ(takeMessages(), QStringList{"Длина штрих-кода больше 12 символов! Ошибка!"});
    // The height box is checked too: "x" is refused, and neither refused attempt sent a request.
    window().Edit14->setText("x");
    window().Button17Click();
    EXPECT_EQ(takeMessages(), QStringList{"Некорректно указана высота штрих-кода! Ошибка!"});
    EXPECT_TRUE(requests().empty());
    window().Edit14->setText("50");
    window().ComboBox4->setCurrentIndex(2);
    // A semicolon in the data would split the field, so it goes out replaced by the byte \xA0.
    // This holds for the barcode and the QR data alike, and the simulator stores the replaced
    // text.
    window().Edit11->setText("a;b");
    window().Button17Click();
    // Index 6 turns the same button into the QR button, as its text shows.
    window().ComboBox4->setCurrentIndex(6);
    EXPECT_EQ(window().Button17->text(), "Штрих-код QR code");
    window().Edit11->setText("https://x.ua/?a=1;b=2");
    window().Button17Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::PrintBarcode, "418263;2;2;50;0;a\xA0" "b;"},
                                                {cmd::PrintQrCode, "418263;https://x.ua/?a=1\xA0" "b=2;;"}}));
    ASSERT_EQ(registrar().state().printedCodes.size(), 2u);
    EXPECT_EQ(registrar().state().printedCodes[1].data, "https://x.ua/?a=1\xA0" "b=2");
}

TEST_F(ReceiptTest, DisplayShowsOnlyTheErrorCode) {
    open();
    forget();
    // The chosen index 2 and the text go out with a 0 between them.
    window().ComboBox2->setCurrentIndex(2);
    window().Edit2->setText("Hello");
    window().Button18Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::CustomerDisplay, "418263;2;0;Hello;"}}));
    // Only Edit7 reports the outcome; a good exchange shows no message.
    EXPECT_EQ(window().Edit7->text(), "0000");
    EXPECT_TRUE(takeMessages().isEmpty());
}

struct CardReceiptTest : ReceiptTest {
    // Only the firmware version is set; every other option keeps the default of Options. The card
    // tests that follow run against this registrar.
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.firmwareVersion = "5.01";
        return o;
    }
};

TEST_F(CardReceiptTest, ATerminalPortThatCannotOpenEndsThePayment) {
    open();
    forget();
    // Index 1 of ComboBox1 takes the terminal path, so the terminal must answer before anything
    // reaches the registrar.
    window().ComboBox1->setCurrentIndex(1);
    window().Edit8->setText("12.50");
    window().Button8Click();
    // No port in the settings and none connected in the main window.
    EXPECT_EQ(takeMessages(), (QStringList{"Внимание! Банковский терминал!",
                                           "Неверный HANDLE порта!\nпорт терминала не указан"}));
    EXPECT_TRUE(requests().empty());
}

TEST_F(CardReceiptTest, ATypedTransactionIsRegisteredWithoutTheTerminal) {
    open();
    forget();
    window().ComboBox1->setCurrentIndex(1);
    window().Edit8->setText("12.5");
    // With CheckBox3 the typed transaction is registered without the terminal. The 24-character
    // identifier is cut to its first 20 characters, and 12.5 goes out as 12.50.
    window().CheckBox3->setChecked(true);
    window().Edit13->setText("ABCDEFGHIJKLMNOPQRSTUVWX");
    window().Button8Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;ABCDEFGHIJKLMNOPQRST;"}}));
    // No receipt is open: the registrar refuses, and the identifier is shown for a second try.
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1], "Ошибка оплаты чека банковской картой\nТранзакция: ABCDEFGHIJKLMNOPQRST");
}

TEST_F(CardReceiptTest, CashNeverUsesTheTerminal) {
    open();
    forget();
    // ComboBox1 keeps its first index, which pays type 0 with no terminal message and one request.
    window().Edit8->setText("1.00");
    window().Button8Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::Payment, "418263;0;1.00;"}}));
}

// ---------------------------------------------------------------- TForm35

using VoidCloseTest = SalesWindow<TForm35>;

TEST_F(VoidCloseTest, FourStatesOfTheReceipt) {
    // Each case sets the simulator's receipt state and return flag, then opens the window. It
    // checks the state text and which of Button2 (close) and Button3 (void) are enabled: state 5
    // may only be closed, 2 only voided, a return in 4 both, 0 neither.
    struct Case {
        uint8_t state;
        bool isReturn;
        const char* text;
        bool close, annul;
    } cases[] = {
        {0, false, "Нет открытых чеков", false, false},
        {5, false, "Открыт нефискальный чек", true, false},
        {4, true, "Открыт чек возврата", true, true},
        {2, false, "Открыт фискальный чек", false, true},
    };
    for (const Case& c : cases) {
        registrar().state().receiptState = c.state;
        registrar().state().receipt.isReturn = c.isReturn;
        open();
        EXPECT_EQ(window().statePanel->text(), c.text);
        EXPECT_EQ(window().Button2->isEnabled(), c.close) << c.text;
        EXPECT_EQ(window().Button3->isEnabled(), c.annul) << c.text;
        EXPECT_EQ(window().Edit1->text(), "0000");
        EXPECT_TRUE(window().modelPanel->text().startsWith("   Модель:Voltra RG-T371,    Версия:3.01,     "));
        // The window is closed each round so the next open() reads the new state.
        window().close();
    }
}

// The state of the receipt (worded by the core) and the model panel (by the window) in Ukrainian.
TEST_F(VoidCloseTest, TheUkrainianInterfaceTellsTheStateInUkrainian) {
    // The Ukrainian translation lasts as long as this object, and the assertion stops the test if
    // it could not be installed.
    UkrainianInterface ukrainian;
    ASSERT_TRUE(ukrainian.installed());
    registrar().state().receiptState = 5;
    open();
    EXPECT_EQ(window().statePanel->text(), "Відкрито нефіскальний чек");
    EXPECT_TRUE(window().modelPanel->text().startsWith("   Модель:Voltra RG-T371,    Версія:3.01,     "))
        << window().modelPanel->text().toStdString();
    // The close command is the same as in the Russian interface; only the words differ.
    forget();
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::CloseReceipt, "418263;0;"}}));
    EXPECT_EQ(window().statePanel->text(), "Немає відкритих чеків");
}

TEST_F(VoidCloseTest, VoidingAndClosing) {
    registrar().state().receiptState = 2;
    open();
    forget();
    // Voiding sends Annulment, then the window reads the state back, which disables Button3.
    window().Button3Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::Annulment, "418263;0;"}}));
    EXPECT_EQ(window().statePanel->text(), "Нет открытых чеков");
    EXPECT_FALSE(window().Button3->isEnabled());
    // The new state is set before reopening, because the window reads it on open.
    registrar().state().receiptState = 5;
    window().close();
    open();
    forget();
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::CloseReceipt, "418263;0;"}}));
    EXPECT_EQ(registrar().state().receiptState, 0);
}

TEST_F(VoidCloseTest, ATimeoutAtOpeningIsShownOnceAndNotRepeated) {
    // The diagnostic request sent at opening is left unanswered.
    registrar().addFault(cmd::DiagnosticInfo, {sim::FaultKind::Silent}, 0);
    open();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Проверка состояния регистратора:\n  "));
    // Returning from the box and activating again sends nothing.
    const size_t sent = registrar().journal().size();
    window().activate();
    window().activate();
    EXPECT_EQ(registrar().journal().size(), sent);
    EXPECT_TRUE(takeMessages().isEmpty());
}

// ---------------------------------------------------------------- TForm8

using NonFiscalTest = SalesWindow<TForm8>;

TEST_F(NonFiscalTest, PrintsTheLinesWithoutSemicolons) {
    open();
    forget();
    // The semicolons in the middle line are dropped, not replaced, before PrintText.
    window().Memo1->setPlainText("one\na;b;c\nthree");
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenNonFiscalReceipt, "418263;"},
                                                {cmd::PrintText, "418263;one;"},
                                                {cmd::PrintText, "418263;abc;"},
                                                {cmd::PrintText, "418263;three;"},
                                                {cmd::CloseReceipt, "418263;0;"}}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(NonFiscalTest, EmptyMemoOpensAndClosesAndATypedSemicolonIsRefused) {
    open();
    forget();
    window().Button2Click();
    // An empty memo still opens and closes a receipt.
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenNonFiscalReceipt, "418263;"}, {cmd::CloseReceipt, "418263;0;"}}));
    // The key handler returns true for a semicolon, refusing it with one warning, and false for an
    // ordinary letter.
    EXPECT_TRUE(window().Memo1KeyPress(";"));
    EXPECT_FALSE(window().Memo1KeyPress("a"));
    EXPECT_EQ(takeMessages(), QStringList{"; - недопустимый символ, \n   будет удален при печати чека!"});
}

// A line longer than the registrar prints is refused after the receipt was opened: the window asks
// once whether to close it, Yes closes it with the window's own close command, No leaves it and
// says where it can be closed. A later receipt whose opening fails asks nothing.
TEST_F(NonFiscalTest, ALineTheRegistrarRefusesAsksWhetherToCloseTheReceipt) {
    open();
    // A line of 120 characters is refused by the registrar, so the receipt stays open after
    // "first" and "last" is never sent.
    const std::string longLine(120, 'x');
    window().Edit1->setText("418263");
    window().Memo1->setPlainText("first\n" + QString::fromStdString(longLine) + "\nlast");
    const std::vector<Request> printed{{cmd::OpenNonFiscalReceipt, "418263;"},
                                       {cmd::PrintText, "418263;first;"},
                                       {cmd::PrintText, "418263;" + longLine + ";"}};
    const QString question = "Нефискальный чек остался открытым.\nЗакрыть его сейчас?";

    forget();
    // First round, answered Yes: the window sends its own CloseReceipt and the state returns to
    // Closed. Three messages follow, with the question second and the confirmation third.
    dialogs().answers = {ui::Answer::Yes};
    window().Button2Click();
    std::vector<Request> closed = printed;
    closed.push_back({cmd::CloseReceipt, "418263;0;"});
    EXPECT_EQ(requests(), closed);
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[1], question);
    EXPECT_EQ(m[2], "Нефискальный чек закрыт.");

    forget();
    // Second round, answered No: no close is sent and the receipt stays non-fiscal. The last
    // message names the void-and-close window where it can be ended.
    dialogs().answers = {ui::Answer::No};
    window().Button2Click();
    EXPECT_EQ(requests(), printed);
    EXPECT_EQ(registrar().state().receiptState, sim::doc::NonFiscal);
    m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[1], question);
    EXPECT_NE(m[2].indexOf("«Аннулирование и закрытие чека»"), -1) << m[2].toStdString();

    // Third round: the receipt left open by the No makes the opening fail. Only the opening is
    // sent and one message shown, with no question.
    forget();
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenNonFiscalReceipt, "418263;"}}));
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(NonFiscalTest, ALineTheRegistrarCannotPrintIsRefusedBeforeTheReceiptOpens) {
    open();
    forget();
    // The second line holds characters the registrar cannot print, so the whole memo is refused
    // before any opening.
    window().Memo1->setPlainText("good\n日本");
    window().Button2Click();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(takeMessages().size(), 1);
}

// ---------------------------------------------------------------- TForm9

struct CashTest : SalesWindow<TForm9> {
    // Options naming the model. With it the cash window sends the direct service command, while
    // the default options below go through a service receipt.
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra WTM-611+";
        return o;
    }
};

TEST_F(CashTest, DirectWayOnWtm611Plus) {
    registrar().state().cashCents = 10000;
    open();
    forget();
    // 25.5 leaves as -25.50 for a withdrawal, with the 2 from Edit3 as the field before it.
    window().Edit1->setText("25.5");
    window().Edit3->setText("2");
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::ServiceCashInOut, "418263;2;-25.50;"}}));
    // Worked: 100.00 in the drawer less 25.50 gives 74.50, shown in Edit2.
    EXPECT_EQ(window().Edit2->text(), "74.50");
    EXPECT_EQ(takeMessages(), QStringList{"Служебное изъятие денег - Успешно!"});
    window().Button2Click();
    window().Button2Click();
    // Three more withdrawals: 74.50 to 49.00, then 23.50. The next would give -2.00, so the third
    // is refused, and its message puts the registrar's words after the window's heading.
    window().Button2Click();  // 74.50 - 3 x 25.50 is below zero
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[2].startsWith("Служебное изъятие денег:\n  ")) << m[2].toStdString();
}

TEST_F(CashTest, NegativeAmountIsRefused) {
    open();
    forget();
    // A negative amount is refused locally with one message and no request.
    window().Edit1->setText("-5");
    window().Button3Click();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(CashTest, AnAmountTooLargeSaysTheLimit) {
    open();
    forget();
    // A value just over the limit and a 13-digit one are both called too large, not unreadable.
    // Each also lands in the error boxes.
    for (const char* text : {"100000000", "1234567890123"}) {
        window().Edit1->setText(text);
        window().Button3Click();
        const QString message = QString("«Сумма»: «%1» - слишком большое значение, не более 99999999.99.").arg(text);
        EXPECT_EQ(takeMessages(), QStringList{message});
        EXPECT_EQ(dialogs().errors.back(), message);
    }
    EXPECT_TRUE(requests().empty());
}

TEST_F(CashTest, AnAmountWithADecimalTooManyIsRefusedNotRounded) {
    open();
    forget();
    // Three decimals are refused rather than rounded to two. 0.1 is accepted and sent as 0.10,
    // with type 1 for a deposit.
    window().Edit1->setText("1.005");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"«1.005» не является числом."});
    window().Edit1->setText("0.1");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Служебный внос денег - Успешно!"});
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::ServiceCashInOut, "418263;1;0.10;"}}));
}

// The Ukrainian interface words the window's messages in Ukrainian and sends the registrar exactly
// what the Russian one sends.
TEST_F(CashTest, TheUkrainianInterfaceSpeaksUkrainianAndSendsTheSameCommands) {
    UkrainianInterface ukrainian;
    ASSERT_TRUE(ukrainian.installed());
    registrar().state().cashCents = 10000;
    open();
    forget();
    window().Edit1->setText("0.1");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"Службове внесення коштів - Успішно!"});
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::ServiceCashInOut, "418263;1;0.10;"}}));
    // Worked: 100.00 plus 0.10 gives 100.10 in the drawer.
    EXPECT_EQ(window().Edit2->text(), "100.10");
    window().Edit1->setText("-5");
    window().Button3Click();
    EXPECT_EQ(takeMessages(), QStringList{"«Сума»: сума не може бути від'ємною."});
    window().Edit1->setText("500");
    window().Button2Click();  // more than the drawer holds: the registrar's refusal under the window's words
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Службове вилучення коштів:\n  ")) << m[0].toStdString();
}

using ReceiptWayCashTest = SalesWindow<TForm9>;

TEST_F(ReceiptWayCashTest, ReceiptWayOnOtherRegistrars) {
    // Default options here, so the deposit goes inside a service receipt: open with "1;0;2;", move
    // the cash, close.
    open();
    forget();
    window().Edit1->setText("10");
    window().Button3Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenFiscalReceipt, "418263;1;0;2;"},
                                                {cmd::ReceiptCashInOut, "418263;0;10.00;"},
                                                {cmd::CloseReceipt, "418263;0;"}}));
    // Edit2 shows the drawer after the deposit: nothing plus 10.00.
    EXPECT_EQ(window().Edit2->text(), "10.00");
    EXPECT_EQ(takeMessages(), QStringList{"Служебный внос денег - Успешно!"});
}

// A withdrawal of more than the drawer holds is refused inside the service receipt: Yes voids the
// receipt (nothing was moved), No leaves it open and says where to end it.
TEST_F(ReceiptWayCashTest, ARefusedWithdrawalAsksWhetherToVoidTheReceipt) {
    open();
    // 10.00 is more than this drawer holds, so each withdrawal below is refused after the receipt
    // opens.
    window().Edit1->setText("10");
    const std::vector<Request> refused{{cmd::OpenFiscalReceipt, "418263;1;0;2;"},
                                       {cmd::ReceiptCashInOut, "418263;0;-10.00;"}};
    const QString question = "Чек остался открытым.\nАннулировать его сейчас?";

    forget();
    dialogs().answers = {ui::Answer::No};
    window().Button2Click();
    EXPECT_EQ(requests(), refused);
    // Answered No, the service receipt stays open in the CashInOut state.
    EXPECT_EQ(registrar().state().receiptState, sim::doc::CashInOut);
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_TRUE(m[0].startsWith("Служебное изъятие денег:\n  ")) << m[0].toStdString();
    EXPECT_EQ(m[1], question);
    EXPECT_NE(m[2].indexOf("«Аннулирование и закрытие чека»"), -1) << m[2].toStdString();

    // Ended elsewhere meanwhile; the same refusal again, answered Yes this time.
    registrar().state().receiptState = sim::doc::Closed;
    forget();
    // Answered Yes, the window voids the open receipt with its own Annulment.
    dialogs().answers = {ui::Answer::Yes};
    window().Button2Click();
    std::vector<Request> voided = refused;
    voided.push_back({cmd::Annulment, "418263;0;"});
    EXPECT_EQ(requests(), voided);
    EXPECT_EQ(registrar().state().receiptState, sim::doc::Closed);
    // Nothing was moved: the drawer is still at 0 after the void.
    EXPECT_EQ(registrar().state().cashCents, 0);
    m = takeMessages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[1], question);
    EXPECT_EQ(m[2], "Чек аннулирован.");
}

TEST_F(ReceiptWayCashTest, AFailedOpeningAsksNothing) {
    open();
    // An open non-fiscal receipt makes the fiscal opening fail. Only the opening is sent, and one
    // message is shown with no question.
    registrar().state().receiptState = sim::doc::NonFiscal;
    forget();
    window().Button3Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::OpenFiscalReceipt, "418263;1;0;2;"}}));
    EXPECT_EQ(takeMessages().size(), 1);
}

// ---------------------------------------------------------------- the main window's terminal group

using TerminalGroupTest = SalesWindow<TForm20>;

TEST_F(TerminalGroupTest, APortThatCannotOpenStaysRed) {
    // The main window's terminal group is driven directly; the fixture's own window is never
    // opened.
    TForm1& main = app().main();
    main.ComboBox3->setEditText("/dev/no-such-terminal");
    main.Button4Click();
    // The indicator stays red, the button still offers to connect, and the port box stays
    // editable.
    EXPECT_EQ(main.Shape2->colour(), ui::Indicator::Colour::Red);
    EXPECT_EQ(main.Button4->text(), "Подключить");
    EXPECT_TRUE(main.ComboBox3->isEnabled());
    EXPECT_EQ(takeMessages(), QStringList{"Неверный HANDLE порта!\n/dev/no-such-terminal"});
}

}  // namespace
}  // namespace kasmon::test

#include "sim/bank_terminal_sim.h"

namespace kasmon::test {
namespace {

// The card payment of the receipt window with the terminal simulator on the settings' port.
struct CardWindowTest : ReceiptTest {
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.firmwareVersion = "5.01";
        return o;
    }
    // port keeps a reference to *terminal. Members are destroyed in reverse order of declaration,
    // so port goes before the simulator it uses.
    std::unique_ptr<sim::BankTerminalSim> terminal;
    std::unique_ptr<sim::TerminalTransport> port;
    // Base SetUp runs first so app() is ready. The simulator and its transport share the
    // application's clock. The links route the port name to the transport, and the settings name
    // the same port. Only then is the receipt opened and a 12.50 sale made.
    void SetUp() override {
        ReceiptTest::SetUp();
        terminal = std::make_unique<sim::BankTerminalSim>(app().clock, sim::BankTerminalSim::Options{});
        port = std::make_unique<sim::TerminalTransport>(*terminal, app().clock);
        app().links.bankTerminalPort = "/dev/ttyTERMINAL";
        app().links.bankTerminalTransport = port.get();
        app().ctx().settings.writeText("Priority", "PORT", "/dev/ttyTERMINAL");
        loadArticles();
        open();
        window().Button1Click();
        select(0);
        window().Edit9->setText("12.50");
        window().Button2Click();
        // forget() comes after the sale, so requests() in each test holds only what the payment
        // sends.
        forget();
        // A card payment of 12.5, matching the sale.
        window().ComboBox1->setCurrentIndex(1);
        window().Edit8->setText("12.5");
    }
};

TEST_F(CardWindowTest, PaysThroughTheTerminalAndRegistersTheTransaction) {
    window().CheckBox4->setChecked(true);
    window().Button8Click();
    EXPECT_EQ(takeMessages(), QStringList{"Внимание! Банковский терминал!"});
    // The terminal's transaction identifier TX00000001 goes into BankCardPayment, and the terminal
    // was asked for 1250 cents, the 12.5 typed.
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;TX00000001;"}}));
    EXPECT_EQ(window().Edit7->text(), "0000");
    ASSERT_EQ(terminal->journal().size(), 1u);
    EXPECT_EQ(terminal->journal()[0].amountCents, 1250);
    // After the payment Button8 is usable again, and Button23, the stop button used below, is not.
    EXPECT_TRUE(window().Button8->isEnabled());
    EXPECT_FALSE(window().Button23->isEnabled());
    window().Button9Click();
    EXPECT_EQ(registrar().state().receiptCount, 1);
}

TEST_F(CardWindowTest, ADeclineAndASilentTerminalRegisterNothing) {
    // A decline ends the payment with its own message. A terminal that acknowledges and then stays
    // silent ends it with the card error. Neither registers anything.
    terminal->options().fault = sim::TerminalFault::Decline;
    window().Button8Click();
    QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].startsWith("Оплата отклонена терминалом"));
    terminal->options().fault = sim::TerminalFault::SilentAfterAck;
    window().Button8Click();
    m = takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].startsWith("Ошибка оплаты банковской картой!")) << m[1].toStdString();
    EXPECT_TRUE(requests().empty());
}

// The payment takes the port the main window's terminal group connected, not a text typed into the
// group's box afterwards without connecting it.
TEST_F(CardWindowTest, TakesThePortTheTerminalGroupConnected) {
    // The settings name another port. The group connects the simulator's port, and then its box is
    // edited without connecting. The payment still reaches the simulator.
    app().ctx().settings.writeText("Priority", "PORT", "/dev/ttyELSEWHERE");
    TForm1& main = app().main();
    main.ComboBox3->setEditText("/dev/ttyTERMINAL");
    main.Button4Click();
    ASSERT_EQ(app().ctx().connection.bankTerminalPort(), std::optional<std::string>("/dev/ttyTERMINAL"));
    main.ComboBox3->setEditText("/dev/ttyELSEWHERE");
    window().CheckBox4->setChecked(true);
    window().Button8Click();
    EXPECT_EQ(takeMessages(), QStringList{"Внимание! Банковский терминал!"});
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;TX00000001;"}}));
    EXPECT_EQ(terminal->journal().size(), 1u);
}

// The settings may name the terminal by a path of any length, as the demo's run folder does.
TEST_F(CardWindowTest, TheSettingsMayNameTheTerminalByALongPath) {
    const std::string path = "/home/technician/kasmon/run/ttyTERMINAL";
    // The link and the settings both use the longer path, so only its length differs from the
    // fixture.
    app().links.bankTerminalPort = path;
    app().ctx().settings.writeText("Priority", "PORT", path);
    window().CheckBox4->setChecked(true);
    window().Button8Click();
    EXPECT_EQ(takeMessages(), QStringList{"Внимание! Банковский терминал!"});
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;TX00000001;"}}));
}

TEST_F(CardWindowTest, APortThatCannotOpenIsNamed) {
    // The settings name a port with no transport behind it. The second message names that path,
    // and neither the registrar nor the terminal saw anything.
    app().ctx().settings.writeText("Priority", "PORT", "/dev/ttyELSEWHERE");
    window().Button8Click();
    EXPECT_EQ(takeMessages(),
              (QStringList{"Внимание! Банковский терминал!", "Неверный HANDLE порта!\n/dev/ttyELSEWHERE"}));
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(terminal->journal().empty());
}

TEST_F(CardWindowTest, CancelEndsTheWaitForTheTerminal) {
    // The terminal acknowledges and then never answers, so the payment waits until Stop is
    // pressed.
    terminal->options().fault = sim::TerminalFault::SilentAfterAck;
    // The Stop button is pressed while the window lets input through during the wait.
    QTimer::singleShot(0, &window(), [this] { window().Button23->click(); });
    // The zero-delay timer fires from the event processing during this wait and presses Button23.
    window().Button8Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_NE(m[1].indexOf("отменена"), -1) << m[1].toStdString();
    EXPECT_TRUE(requests().empty());
}

// Esc and closing the window while the terminal waits for the card cancel the payment as "Отмена"
// does: the card is never charged, nothing is registered, and the window stays to say so.
struct CardCancelTest : CardWindowTest, ::testing::WithParamInterface<bool> {};

TEST_P(CardCancelTest, EscOrClosingBeforeTheChargeCancelsThePaymentAndTheWindowStays) {
    // true sends Esc and false closes the window. Both come from a zero-delay timer that fires
    // while the payment is under way.
    const bool esc = GetParam();
    window().show();
    bool visibleAfterwards = false;
    QTimer::singleShot(0, &window(), [&] {
        if (esc) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window(), &escape);
        } else {
            window().close();
        }
        // Read inside the timer, right after the Esc or the close, to show the window did not go
        // away at that moment.
        visibleAfterwards = window().isVisible();
    });
    window().Button8Click();
    EXPECT_TRUE(visibleAfterwards);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2) << m.join("|").toStdString();
    EXPECT_EQ(m[1], "Оплата банковской картой отменена: терминал не списывал оплату с карты, "
                    "в чеке ничего не зарегистрировано.");
    EXPECT_TRUE(terminal->journal().empty()) << "the terminal was never asked to charge the card";
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(window().Button8->isEnabled());
    // After the payment, Esc has left the window open, while a close asked during it is carried
    // out once the payment ends.
    EXPECT_EQ(window().isVisible(), esc) << "a close asked during the payment closes the window after it";
}

INSTANTIATE_TEST_SUITE_P(EscAndClose, CardCancelTest, ::testing::Values(true, false));

// A close asked once the terminal was asked to charge the card cannot undo the charge: the answer
// is awaited, the transaction registered, and the message says so before the window closes.
TEST_F(CardWindowTest, ClosingAfterTheChargeWasAskedRegistersItAndSaysSo) {
    window().CheckBox4->setChecked(true);
    window().show();
    bool visibleAfterClose = false;
    // Zero-interval polling runs inside the payment's event processing. It closes the window only
    // once the terminal's journal shows the charge was asked.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &window(), [&] {
        if (terminal->journal().empty()) return;
        poll.stop();
        window().close();
        visibleAfterClose = window().isVisible();
    });
    poll.start();
    window().Button8Click();
    // The window was still visible right after the close request. The transaction went out, and
    // only after the message did the window close.
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::BankCardPayment, "418263;1;12.50;TX00000001;"}}));
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1], "Оплату банковской картой уже нельзя было отменить: терминал списал оплату с карты, "
                    "оплата зарегистрирована в чеке.\nТранзакция: TX00000001");
    EXPECT_FALSE(window().isVisible());
}

}  // namespace
}  // namespace kasmon::test

namespace kasmon::test {
namespace {

struct QksReceiptTest : ReceiptTest {
    sim::Registrar::Options registrarOptions() override {
        sim::Registrar::Options o;
        o.modelName = "Voltra QKS-5";
        return o;
    }
};

TEST_F(QksReceiptTest, OnAQksModelOnlyTheSaleIsSent) {
    // The registrar already holds article 101. With the options' model only SellItem goes out,
    // without the AddArticle the default tests show first.
    registrar().state().goods[101] = sim::Article{"Tea", 1250, 1, 1, 0, 0};
    loadArticles();
    open();
    window().Button1Click();
    // forget() comes after the opening, so the single request left is the sale.
    forget();
    select(0);
    window().Edit10->setText("2");
    window().Edit9->setText("12.5");
    window().Button2Click();
    EXPECT_EQ(requests(), (std::vector<Request>{{cmd::SellItem, "418263;101;2.000;12.50;"}}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

}  // namespace
}  // namespace kasmon::test

namespace kasmon::test {
namespace {

TEST_F(TerminalGroupTest, APortThatOpensTurnsGreenAndBackToRed) {
    // port refers to terminal, and the links keep a pointer to port, so both stay alive until the
    // test ends.
    sim::BankTerminalSim terminal(app().clock, {});
    sim::TerminalTransport port(terminal, app().clock);
    app().links.bankTerminalPort = "/dev/ttyTERMINAL";
    app().links.bankTerminalTransport = &port;
    TForm1& main = app().main();
    main.ComboBox3->setEditText("/dev/ttyTERMINAL");
    main.Button4Click();
    // Connected: green, the button offers to disconnect, and both boxes of the group are locked.
    EXPECT_EQ(main.Shape2->colour(), ui::Indicator::Colour::Green);
    EXPECT_EQ(main.Button4->text(), "Отключить");
    EXPECT_FALSE(main.ComboBox3->isEnabled());
    EXPECT_FALSE(main.ComboBox4->isEnabled());
    EXPECT_EQ(session().bankTerminal(), nullptr);  // only tried: the payment opens it itself
    EXPECT_EQ(app().ctx().connection.bankTerminalPort(), std::optional<std::string>("/dev/ttyTERMINAL"));
    // The second click disconnects: the connection forgets the port and the group returns to its
    // first look, with no message.
    main.Button4Click();
    EXPECT_EQ(app().ctx().connection.bankTerminalPort(), std::nullopt);
    EXPECT_EQ(main.Shape2->colour(), ui::Indicator::Colour::Red);
    EXPECT_EQ(main.Button4->text(), "Подключить");
    EXPECT_TRUE(main.ComboBox3->isEnabled());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ReceiptTest, ARefusedCommandShowsItsOwnWordsNotThePreviousOutcome) {
    open();
    // A good exchange comes first, so any kept outcome reads success before the refused command.
    window().Button18Click();  // a good exchange first
    ASSERT_EQ(window().Edit7->text(), "0000");
    forget();
    // 250 characters are more than a command carries, so Button10 refuses before sending. The one
    // message must be its own refusal, not the generic failure text.
    window().Edit2->setText(QString(250, 'x'));  // longer than a command carries
    window().Button10Click();
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_NE(m[0], "Ошибка печати комментария");
    EXPECT_FALSE(m[0].isEmpty());
    EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace kasmon::test
