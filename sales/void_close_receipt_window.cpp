#include "sales/void_close_receipt_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "sales/sales_operations.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

TForm35::TForm35(AppContext& context) : ui::Window(context, "TForm35", "Аннулирование и закрытие чека") {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(80);
    form->addRow("Код ошибки:", Edit1);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    Button2 = new QPushButton("Закрыть чек", this);
    Button3 = new QPushButton("Аннулировать чек", this);
    Button4 = new QPushButton("Состояние регистратора", this);
    Button1 = new QPushButton("Закрыть", this);
    int n = 1;
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setObjectName(QString("Button%1").arg(n++));
    for (QPushButton* b : {Button2, Button3, Button4, Button1}) row->addWidget(b);
    layout->addLayout(row);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    modelPanel = new QLabel(StatusBar1);
    statePanel = new QLabel(StatusBar1);
    // Room for the identification line (with some to spare for longer model names) and the longest
    // receipt state from the start, so the window opens at one size before and after its first query.
    modelPanel->setMinimumWidth(
        modelPanel->fontMetrics().horizontalAdvance("   Модель:Voltra RG-T371 XX,    Версия:3.01.1,     ЗН VT371000123."));
    statePanel->setMinimumWidth(statePanel->fontMetrics().horizontalAdvance("Открыт нефискальный чек"));
    StatusBar1->addWidget(modelPanel, 1);
    StatusBar1->addWidget(statePanel);
    layout->addWidget(StatusBar1);
    bindReplyBoxes(Edit1);
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, &TForm35::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm35::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm35::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm35::Button1Click);
}

void TForm35::FormActivate() {
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    statePanel->clear();
    query(true);
}

bool TForm35::query(bool showState) {
    const kasmon::OperationOutcome o =
        kasmon::judgeStep(ctx_.session, kasmon::cmd::DiagnosticInfo, ctx_.session.readStatus());
    // No answer is told in the catalogue's words for it, as every other failure of the query. The
    // code box follows the query of the opening; the status button's query leaves it as it was.
    const QString title = "Проверка состояния регистратора";
    const QString timeoutText = ui::failureText(title, o.message);
    if (showState)
        tell(o, title, timeoutText);
    else
        ui::tell(ctx_, o, title, timeoutText);
    if (!o.ok()) return false;
    const kasmon::CommandReply* reply = &*o.reply;
    modelPanel->setText("   Модель:" + ui::fromCp1251(reply->field(0)) + ",    Версия:" + ui::fromCp1251(reply->field(1)) +
                        ",     " + ui::fromCp1251(reply->field(2)) + ".");
    if (showState) {
        const kasmon::ReceiptState s = kasmon::receiptStateOf(reply->statusBytes[2]);
        statePanel->setText(s.text);
        Button2->setEnabled(s.canClose);
        Button3->setEnabled(s.canVoid);
    }
    return true;
}

void TForm35::showNoReceipt() {
    statePanel->setText("Нет открытых чеков");
    Button2->setEnabled(false);
    Button3->setEnabled(false);
}

void TForm35::Button3Click() {
    const kasmon::OperationOutcome o = kasmon::voidOpenReceipt(ctx_.session);
    if (tell(kasmon::refusalToldAs(o, "Ошибка аннулирования"), {}, "Таймаут устройства! Ошибка аннулирования!"))
        showNoReceipt();
}

void TForm35::Button2Click() {
    const kasmon::OperationOutcome o = kasmon::closeOpenReceipt(ctx_.session);
    if (tell(kasmon::refusalToldAs(o, "Ошибка закрытия чека"), {}, "Таймаут устройства! Ошибка закрыиия чека!"))
        showNoReceipt();
}

void TForm35::Button4Click() {
    if (!query(false)) return;
    ctx_.session.setReplyAvailable(true);
    ctx_.windows.openStatusWindow();
}
