/*
 * Shows a text area for free lines and a password field, and prints the lines as one non-fiscal
 * receipt when the print button is pressed. A typed ';' is caught by the event filter and refused
 * before the text area gets it. The print handler converts every line first, then hands the lines
 * to printNonFiscal. On failure it shows the message and passes documentLeftOpen's verdict to
 * offerToCloseDocument.
 */
#include "sales/non_fiscal_receipt_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "sales/sales_operations.h"
#include "ui/dialogs.h"
#include "ui/document_left_open.h"
#include "ui/text.h"
#include "ui/window_context.h"

TForm8::TForm8(AppContext& context) : ui::Window(context, "TForm8", tr("Нефискальный чек")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Строки для печати в нефискальном чеке:"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // The window filters the text area's events itself, so eventFilter sees each key press before
    // the text area inserts it.
    Memo1->installEventFilter(this);
    layout->addWidget(Memo1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Пароль:"), this));
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(90);
    row->addWidget(Edit1);
    row->addStretch(1);
    Button2 = new QPushButton(tr("Печать чека:"), this);
    Button2->setObjectName("Button2");
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button1->setObjectName("Button1");
    row->addWidget(Button2);
    row->addWidget(Button1);
    layout->addLayout(row);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    resize(420, 320);
}

// Only the typed text of one key is looked at, so a pasted ';' gets past this check;
// nonFiscalTexts strips it when the receipt is printed.
bool TForm8::Memo1KeyPress(const QString& typed) {
    if (!typed.contains(';')) return false;
    ctx_.dialogs.error(tr("; - недопустимый символ, \n   будет удален при печати чека!"), tr("Ввод текста"));
    return true;
}

// Returning true for a refused key consumes the event, so the ';' never reaches Memo1; every other
// event goes on to the base window's filter.
bool TForm8::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress)
        if (Memo1KeyPress(static_cast<QKeyEvent*>(event)->text())) return true;
    return ui::Window::eventFilter(watched, event);
}

void TForm8::Button2Click() {
    auto password = field(Edit1, tr("Пароль"));
    // An empty optional from field ends the click with nothing sent.
    if (!password) return;
    // Every line is converted and checked before the first command: a line that cannot be printed
    // leaves no receipt open.
    QStringList memo = Memo1->toPlainText().split('\n');
    // split leaves an empty last item after a final newline: 'a', newline, 'b', newline gives 'a',
    // 'b' and ''. Only that last item is dropped, so blank lines inside still print. An empty memo
    // gives no lines, and the receipt is then opened and closed with no text.
    if (!memo.isEmpty() && memo.last().isEmpty()) memo.removeLast();
    std::vector<std::string> lines;
    for (const QString& line : memo) {
        auto text = ui::toCp1251OrTell(line, ctx_.dialogs);
        // A line that cannot be converted ends the click before any command goes out.
        if (!text) return;
        lines.push_back(*text);
    }
    const kasmon::OperationOutcome o = kasmon::printNonFiscal(ctx_.session, *password, lines);
    if (o.ok()) return;
    ctx_.dialogs.error(QString::fromStdString(o.message));
    // A line the registrar refused leaves the receipt open: the user decides whether it ends here.
    ui::offerToCloseDocument(ctx_, kasmon::documentLeftOpen(o, kasmon::cmd::OpenNonFiscalReceipt,
                                                            kasmon::OpenedDocument::NonFiscal, *password));
}
