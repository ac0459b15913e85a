#include "sales/void_close_receipt_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "sales/sales_operations.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {

// The model panel's words: the model, the firmware version and the serial number as the registrar gives them.
QString modelText(const QString& model, const QString& version, const QString& serial) {
    return QCoreApplication::translate("TForm35", "   Модель:%1,    Версия:%2,     %3.").arg(model, version, serial);
}

}  // namespace

TForm35::TForm35(AppContext& context) : ui::Window(context, "TForm35", tr("Аннулирование и закрытие чека")) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(80);
    form->addRow(tr("Код ошибки:"), Edit1);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    Button2 = new QPushButton(tr("Закрыть чек"), this);
    Button3 = new QPushButton(tr("Аннулировать чек"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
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
        modelPanel->fontMetrics().horizontalAdvance(modelText("Voltra RG-T371 XX", "3.01.1", asIs("ЗН VT371000123"))));
    statePanel->setMinimumWidth(statePanel->fontMetrics().horizontalAdvance(tr("Открыт нефискальный чек")));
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
    const QString title = tr("Проверка состояния регистратора");
    const QString timeoutText = ui::failureText(title, o.message);
    if (showState)
        tell(o, title, timeoutText);
    else
        ui::tell(ctx_, o, title, timeoutText);
    if (!o.ok()) return false;
    const kasmon::CommandReply* reply = &*o.reply;
    modelPanel->setText(modelText(ui::fromCp1251(reply->field(0)), ui::fromCp1251(reply->field(1)), ui::fromCp1251(reply->field(2))));
    if (showState) {
        const kasmon::ReceiptState s = kasmon::receiptStateOf(reply->statusBytes[2]);
        statePanel->setText(s.text);
        Button2->setEnabled(s.canClose);
        Button3->setEnabled(s.canVoid);
    }
    return true;
}

void TForm35::showNoReceipt() {
    statePanel->setText(tr("Нет открытых чеков"));
    Button2->setEnabled(false);
    Button3->setEnabled(false);
}

void TForm35::Button3Click() {
    const kasmon::OperationOutcome o = kasmon::voidOpenReceipt(ctx_.session);
    if (tell(kasmon::refusalToldAs(o, tr("Ошибка аннулирования").toStdString()), {}, tr("Таймаут устройства! Ошибка аннулирования!")))
        showNoReceipt();
}

void TForm35::Button2Click() {
    const kasmon::OperationOutcome o = kasmon::closeOpenReceipt(ctx_.session);
    if (tell(kasmon::refusalToldAs(o, tr("Ошибка закрытия чека").toStdString()), {}, tr("Таймаут устройства! Ошибка закрыиия чека!")))
        showNoReceipt();
}

void TForm35::Button4Click() {
    if (!query(false)) return;
    ctx_.session.setReplyAvailable(true);
    ctx_.windows.openStatusWindow();
}
