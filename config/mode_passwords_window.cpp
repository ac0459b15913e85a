/*
 * Sets the registrar's programming, reports and administrator passwords in one command opened with
 * the current administrator password. Button1Click checks the fields in order and requires the new
 * administrator password typed twice the same. It then sends the command through the session and
 * reports the outcome in a single dialog.
 */
#include "config/mode_passwords_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

TForm13::TForm13(AppContext& context) : ui::Window(context, "TForm13", tr("Пароли")) {
    auto* layout = new QVBoxLayout(this);
    // Every field starts with the default password and a limit of six characters; only the new
    // administrator password and its repeat are hidden.
    auto edit = [this](const char* name, bool hidden) {
        auto* e = new QLineEdit(ui::defaultPassword(), this);
        e->setObjectName(name);
        e->setMaxLength(6);
        if (hidden) e->setEchoMode(QLineEdit::Password);
        return e;
    };
    Edit5 = edit("Edit5", false);
    auto* top = new QFormLayout;
    top->addRow(tr("Пароль администратора:"), Edit5);
    layout->addLayout(top);
    GroupBox1 = new QGroupBox(tr("Пароли режимов"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* form = new QFormLayout(GroupBox1);
    Edit2 = edit("Edit2", false);
    Edit3 = edit("Edit3", false);
    Edit4 = edit("Edit4", true);
    EditRepeat = edit("EditRepeat", true);
    form->addRow(tr("Новый пароль программирования:"), Edit2);
    form->addRow(tr("Новый пароль отчетов:"), Edit3);
    form->addRow(tr("Новый пароль администратора:"), Edit4);
    form->addRow(tr("Повторите пароль администратора:"), EditRepeat);
    layout->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(tr("Выполнить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(tr("Закрыть"), this);
    Button3->setObjectName("Button3");
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
    // Close goes straight to QDialog::close, since the window holds no pending operation.
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
}

void TForm13::Button1Click() {
    // The first field that field() refuses ends the click before anything is sent; later fields
    // are not looked at.
    const auto admin = field(Edit5, tr("Пароль администратора"));
    if (!admin) return;
    const auto programming = field(Edit2, tr("Новый пароль программирования"));
    if (!programming) return;
    const auto reports = field(Edit3, tr("Новый пароль отчетов"));
    if (!reports) return;
    const auto newAdmin = field(Edit4, tr("Новый пароль администратора"));
    if (!newAdmin) return;
    // A mistyped administrator password would lock the operator out of the mode.
    if (Edit4->text() != EditRepeat->text()) {
        ctx_.dialogs.error(tr("Новый пароль администратора и его повтор не совпадают!"));
        return;
    }
    const kasmon::CommandReply* reply =
        ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.SetModePsw(*admin, *programming, *reports, *newAdmin); });
    const kasmon::OperationOutcome o = kasmon::judgeStep(ctx_.session, kasmon::cmd::SetModePsw, reply);
    // The registrar's own code is judged below, with the window's words.
    if (o.kind != kasmon::OperationOutcome::Kind::DeviceError && !tell(o, windowTitle())) return;
    // Only "0000" is success: a code the catalogue lets pass is still not a changed password.
    if (reply->errorCode != "0000") {
        // The catalogue's message is preferred; without one the bare code is shown after "код
        // ошибки".
        const kasmon::ReplyVerdict v = kasmon::CheckReply(*reply);
        const QString why = v.message.empty() ? tr("код ошибки %1").arg(QString::fromStdString(reply->errorCode))
                                              : QString::fromStdString(v.message);
        ctx_.dialogs.error(tr("Ошибка установки паролей: \n  %1").arg(why));
        return;
    }
    ctx_.dialogs.message(tr("Успешно!"));
}
