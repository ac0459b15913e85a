// What reaches the registrar never depends on the interface's language: the same work done in Russian
// and in Ukrainian sends the same requests, byte for byte, and writes the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "tests/support/app_fixture.h"
#include "tests/support/cli_in_process.h"
#include "sales/fiscal_receipt_window.h"
#include "sales/goods_programming_window.h"
#include "ui/interface_language.h"
#include "app/windows.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;

namespace {

struct Request {
    int command;
    std::string params;
    bool operator==(const Request&) const = default;
};

struct DayOfWork {
    std::vector<Request> requests;
    std::vector<std::string> files;  // the files the commands wrote, in order
    std::vector<int> statuses;
    std::string output;              // kasmon-cli's output, to see that the language did change
};

// A working day's commands through kasmon-cli, one failure among them (a receipt the registrar refuses
// half way, which kasmon-cli voids).
DayOfWork work(const char* language) {
    InProcessCli cli;
    kasmon::test::writeFileBytes(cli.dir() / "lines.txt", "Дякуємо за покупку!\nЛаскаво просимо\n");
    kasmon::test::writeFileBytes(
        cli.dir() / "receipt.json",
        R"({"operator": 1, "items": [{"code": 101, "name": "Хліб житній", "price": "12.50", "quantity": "2.000",)"
        R"( "tax": 1, "department": 1}], "payments": [{"type": 0, "amount": "25.00"}]})");
    std::string header;
    for (int line = 0; line < 14; ++line)
        header += std::to_string(line) + "\t0\t" + (line == 0 ? "ТОВ \"ВОЛЬТРА\"" : line == 1 ? "м. Київ" : "") + "\n";
    kasmon::test::writeFileBytes(cli.dir() / "header.txt", header);
    const std::vector<std::vector<std::string>> commands = {
        {"identify"},
        {"status"},
        {"nonfiscal", "lines.txt"},
        {"receipt", "receipt.json"},
        {"cash-in", "10.00"},
        {"cash-out", "5.00"},
        {"header", "write", "header.txt"},
        {"header", "read", "--out", "header-read.txt"},
        {"fiscal-params", "read", "--out", "fiscal.txt"},
        {"report", "x"},
        {"receipt", "receipt.json"},  // refused at the payment: voided
    };
    DayOfWork run;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i + 1 == commands.size()) cli.registrar.addFault(kasmon::cmd::Payment, sim::Fault(sim::FaultKind::Error, 0, "0005"), 1);
        std::vector<std::string> args = {"--language", language};
        args.insert(args.end(), commands[i].begin(), commands[i].end());
        const CliRun r = cli.onPort(args);
        run.statuses.push_back(r.status);
        run.output += r.out + r.err;
    }
    for (const auto& e : cli.registrar.journal()) run.requests.push_back({e.command, e.params});
    for (const char* file : {"header-read.txt", "fiscal.txt"})
        run.files.push_back(kasmon::test::readFileBytes(cli.dir() / file));
    i18n::setLanguage(i18n::Language::Russian);
    return run;
}

}  // namespace

TEST(SameFrames, RussianAndUkrainianSendAndWriteTheSameBytes) {
    const DayOfWork russian = work("ru");
    const DayOfWork ukrainian = work("uk");
    ASSERT_GT(russian.requests.size(), 20u);
    EXPECT_EQ(russian.statuses, ukrainian.statuses);
    ASSERT_EQ(russian.requests.size(), ukrainian.requests.size());
    for (std::size_t i = 0; i < russian.requests.size(); ++i) {
        EXPECT_EQ(russian.requests[i].command, ukrainian.requests[i].command) << "request " << i;
        EXPECT_EQ(russian.requests[i].params, ukrainian.requests[i].params) << "request " << i;
    }
    EXPECT_EQ(russian.files, ukrainian.files);
    // The languages did differ where the user reads.
    EXPECT_NE(russian.output, ukrainian.output);
}

namespace {

// A receipt typed by hand in the receipt window, in the given language: the goods written from an
// articles file, two sales, a discount, the total, a payment and the close; then a second receipt whose
// payment the registrar refuses, voided through the question that follows.
struct WindowDay {
    std::vector<Request> requests;
    QStringList messages;
};

WindowDay receiptByHand(i18n::Language language) {
    ui::installInterfaceLanguage(kasmon::test::application(), language);
    WindowDay day;
    {
        kasmon::test::AppFixture app;
        app.connectSerial();
        app.dialogs.shown.clear();
        auto& receipt = app.windows().get<TForm21>();
        app.dialogs.afterModal = [&receipt] { receipt.activate(); };
        const auto articles = app.dir() / "r.art";
        kasmon::test::writeFileBytes(articles, "101;Tea;12.50;1;1;\n102;Milk;3.00;1;1;\n");
        app.windows().get<TForm20>().loadFile(QString::fromStdString(articles.string()));
        app.windows().open(receipt);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 1) {
                app.registrar.addFault(kasmon::cmd::Payment, sim::Fault(sim::FaultKind::Error, 0, "0005"), 1);
                app.dialogs.answers.push_back(ui::Answer::Yes);
            }
            receipt.Button1Click();
            receipt.ListBox1->setCurrentRow(0);
            receipt.ListBox1Click();
            receipt.Edit10->setText("2");
            receipt.Edit9->setText("12.5");
            receipt.Button2Click();
            receipt.ListBox1->setCurrentRow(1);
            receipt.ListBox1Click();
            receipt.Edit10->setText("1");
            receipt.Edit9->setText("3");
            receipt.Button2Click();
            receipt.Button6Click();
            receipt.Button13Click();
            receipt.Edit8->setText("30");
            receipt.Button8Click();
            receipt.Button9Click();
        }
        for (const auto& e : app.registrar.journal()) day.requests.push_back({e.command, e.params});
        day.messages = app.dialogs.shown;
    }
    ui::installInterfaceLanguage(kasmon::test::application(), i18n::Language::Russian);
    return day;
}

}  // namespace

TEST(SameFrames, TheReceiptWindowSendsTheSameBytesInBothLanguages) {
    const WindowDay russian = receiptByHand(i18n::Language::Russian);
    const WindowDay ukrainian = receiptByHand(i18n::Language::Ukrainian);
    ASSERT_GT(russian.requests.size(), 15u);
    EXPECT_EQ(russian.requests, ukrainian.requests);
    ASSERT_FALSE(russian.messages.isEmpty());
    EXPECT_EQ(russian.messages.size(), ukrainian.messages.size());
    EXPECT_NE(russian.messages, ukrainian.messages);
}
