/*
 * Builds the operators window and runs its three actions against one operator number. Each action
 * reads the number from Edit5 and the access password from Edit4, and stops with a dialog at the
 * first unusable input. It then calls the shared operator functions and hands the outcome to
 * tellOperator. tellOperator prefixes link and device failures with the operator's number, reports
 * them through the inherited tell, and shows the action's own error when the registrar's code is
 * not "0000". Edit6 is bound to replies through bindReplyBoxes, and the name read is converted
 * from code page 1251 for display.
 */
#include "config/operators_window.h"
#include "config/operators_payment_types.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <climits>

#include "link/parameter_field.h"
#include "link/command_codes.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

TForm12::TForm12(AppContext& context) : ui::Window(context, "TForm12", tr("Параметры операторов")) {
    Edit5 = new QLineEdit(this);
    Edit4 = new QLineEdit(ui::defaultPassword(), this);
    // The error-code box starts at "0000" and is read-only: only the bound replies change it.
    Edit6 = new QLineEdit("0000", this);
    Edit6->setReadOnly(true);
    auto* g1 = new QGroupBox(tr("Установить параметры оператора"), this);
    Edit2 = new QLineEdit(g1);
    // 20 and 6 match kLongestOperatorName and kLongestOperatorPassword, so typed text stays within
    // what writeOperator lets through as one field.
    Edit2->setMaxLength(20);
    Edit1 = new QLineEdit(ui::defaultPassword(), g1);
    Edit1->setMaxLength(6);
    Button1 = new QPushButton(tr("Установить"), g1);
    auto* f1 = new QFormLayout(g1);
    f1->addRow(tr("Имя:"), Edit2);
    f1->addRow(tr("Пароль оператора:"), Edit1);
    f1->addRow(Button1);
    auto* g2 = new QGroupBox(tr("Прочитать параметры оператора"), this);
    Edit3 = new QLineEdit(g2);
    Edit3->setMaxLength(20);
    CheckBox1 = new QCheckBox(tr("Выполнялись продажи"), g2);
    // The box only shows the flag read: mouse events pass through it and it takes no focus, so the
    // user cannot toggle it.
    CheckBox1->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    Button3 = new QPushButton(tr("Прочитать"), g2);
    auto* f2 = new QFormLayout(g2);
    f2->addRow(tr("Имя:"), Edit3);
    f2->addRow(CheckBox1);
    f2->addRow(Button3);
    Button4 = new QPushButton(tr("Удалить оператора"), this);
    // The tooltip matches clearOperator, which takes -1 for every operator.
    Button4->setToolTip(tr("Номер -1 удаляет всех операторов"));
    Button2 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Номер оператора:"), Edit5);
    form->addRow(tr("Пароль:"), Edit4);
    form->addRow(tr("Код ошибки:"), Edit6);
    form->addRow(g1);
    form->addRow(g2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button4);
    buttons->addWidget(Button2);
    form->addRow(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm12::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm12::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm12::Button4Click);
    bindReplyBoxes(Edit6);
}

std::optional<int> TForm12::number() {
    // Any int is taken here, including -1 and numbers above 255. The range is left to the
    // registrar, and -1 is what lets the delete button clear every operator.
    auto n = kasmon::parseInteger(Edit5->text().trimmed().toStdString(), INT_MIN, INT_MAX);
    if (!n) {
        ctx_.dialogs.error(tr("Ошибка! Номер оператора неверный."));
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

bool TForm12::tellOperator(kasmon::OperationOutcome o, int n, const QString& timeoutText, const QString& otherError) {
    using Kind = kasmon::OperationOutcome::Kind;
    // A refusal names the operator it was about: "Оператор N \n  " and the reason.
    if (o.kind == Kind::LinkError || o.kind == Kind::DeviceError || o.portFailed)
        o.message = tr("Оператор %1 \n  ").arg(n).toStdString() + o.message;
    // tell shows link, device and timeout failures, using timeoutText for a missing reply; false
    // means it already reported something.
    if (!tell(o, QString(), timeoutText)) return false;
    // Only after tell passes does the code matter. A missing reply or any code other than "0000"
    // shows otherError and counts as failure.
    if (!o.reply || o.reply->errorCode != "0000") {
        ctx_.dialogs.error(otherError);
        return false;
    }
    return true;
}

void TForm12::Button1Click() {
    // Number first, then password, then the write's own fields: the first one that fails ends the
    // click with nothing sent.
    auto n = number();
    if (!n) return;
    auto password = field(Edit4, tr("Пароль"));
    if (!password) return;
    auto name = field(Edit2, tr("Имя"));
    if (!name) return;
    auto operatorPassword = field(Edit1, tr("Пароль оператора"));
    if (!operatorPassword) return;
    if (tellOperator(kasmon::writeOperator(ctx_.session, *password, *n, *operatorPassword, *name), *n,
                     tr("Таймаут устройства! SetOperatorParams Ошибка!"), tr("Ошибка программирования операторов!")))
        ctx_.dialogs.message(tr("Успешно!"));
}

void TForm12::Button3Click() {
    auto n = number();
    if (!n) return;
    auto password = field(Edit4, tr("Пароль"));
    if (!password) return;
    // Reading needs only the number and the access password; the name and operator-password boxes
    // play no part.
    const kasmon::OperatorRead r = kasmon::readOperator(ctx_.session, *password, *n);
    if (!tellOperator(r.outcome, *n, tr("Таймаут устройства! GetOperatorParams Ошибка!"), tr("Ошибка чтения операторов!"))) return;
    // The name comes back in code page 1251 and is converted only for display; the sales box
    // follows the field-0 flag.
    Edit3->setText(ui::fromCp1251(r.name));
    CheckBox1->setChecked(r.madeSales);
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm12::Button4Click() {
    auto n = number();
    if (!n) return;
    auto password = field(Edit4, tr("Пароль"));
    if (!password) return;
    // Deleting goes through the same tellOperator path, so a -1 refusal is prefixed "Оператор -1".
    if (tellOperator(kasmon::clearOperator(ctx_.session, *password, *n), *n, tr("Таймаут устройства! GetOperatorParams Ошибка!"),
                     tr("Ошибка удаления операторов!")))
        ctx_.dialogs.message(tr("Успешно!"));
}

void TForm12::Button2Click() { close(); }
