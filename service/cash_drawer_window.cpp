/*
 * Builds the cash drawer test window and sends the two drawer commands. Button3Click needs only
 * the password and calls openDrawer. Button2Click first requires both solenoid times to be filled,
 * then checks the password and each time against 0 to kLargestDrawerTime before calling
 * openAdditionalDrawer. Both buttons report through tell with the same title and timeout text.
 */
#include "service/cash_drawer_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "service/diagnostics.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;

TForm47::TForm47(AppContext& context) : ui::Window(context, "TForm47", tr("Тест денежного ящика")) {
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit2 = new QLineEdit("0000", this);
    Edit2->setReadOnly(true);
    Button3 = new QPushButton(tr("Открыть ящик"), this);
    Button2 = new QPushButton(tr("Открыть доп. ящик"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Время включения соленоида:"), Edit3);
    form->addRow(tr("Задержка после выкл. соленоида:"), Edit4);
    form->addRow(tr("Код ошибки:"), Edit2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button2, Button1}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // bindReplyBoxes ties Edit2 to the replies, so it shows the error code of the latest one.
    bindReplyBoxes(Edit2);
    connect(Button1, &QPushButton::clicked, this, &TForm47::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm47::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm47::Button3Click);
}

// The code box follows the latest reply, whatever it says; success shows no message.
const char* const kTitle = QT_TRANSLATE_NOOP("TForm47", "Проверка состояния регистратора");
// Both texts are only marked for translation under the TForm47 context here, and are translated
// when used through tr.
const char* const kTimeout = QT_TRANSLATE_NOOP("TForm47", "Ошибка выполнения команды. Таймаут");

void TForm47::Button3Click() {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    tell(svc::openDrawer(ctx_.session, *password), tr(kTitle), tr(kTimeout));
}

void TForm47::Button2Click() {
    // Empty solenoid times are caught here with one message for both, before the password or range
    // checks run.
    if (Edit3->text().trimmed().isEmpty() || Edit4->text().trimmed().isEmpty()) {
        ctx_.dialogs.error(tr("Не установлены параметры команды!"));
        return;
    }
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // integer keeps each time from 0 to kLargestDrawerTime and stops on the first bad one;
    // openAdditionalDrawer checks the same range again.
    const auto onTime = integer(Edit3, tr("Время включения соленоида"), 0, svc::kLargestDrawerTime);
    if (!onTime) return;
    const auto delay = integer(Edit4, tr("Задержка после выкл. соленоида"), 0, svc::kLargestDrawerTime);
    if (!delay) return;
    tell(svc::openAdditionalDrawer(ctx_.session, *password, *onTime, *delay), tr(kTitle), tr(kTimeout));
}

void TForm47::Button1Click() { close(); }
