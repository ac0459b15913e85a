#include "service/cash_drawer_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "service/diagnostics.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;

TForm47::TForm47(AppContext& context) : ui::Window(context, "TForm47", "Тест денежного ящика") {
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit2 = new QLineEdit("0000", this);
    Edit2->setReadOnly(true);
    Button3 = new QPushButton("Открыть ящик", this);
    Button2 = new QPushButton("Открыть доп. ящик", this);
    Button1 = new QPushButton("Закрыть", this);
    auto* form = new QFormLayout;
    form->addRow("Пароль:", Edit1);
    form->addRow("Время включения соленоида:", Edit3);
    form->addRow("Задержка после выкл. соленоида:", Edit4);
    form->addRow("Код ошибки:", Edit2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button2, Button1}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    bindReplyBoxes(Edit2);
    connect(Button1, &QPushButton::clicked, this, &TForm47::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm47::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm47::Button3Click);
}

// The code box follows the latest reply, whatever it says; success shows no message.
static const char kTitle[] = "Проверка состояния регистратора";
static const char kTimeout[] = "Ошибка выполнения команды. Таймаут";

void TForm47::Button3Click() {
    const auto password = field(Edit1, "Пароль");
    if (!password) return;
    tell(svc::openDrawer(ctx_.session, *password), kTitle, kTimeout);
}

void TForm47::Button2Click() {
    if (Edit3->text().trimmed().isEmpty() || Edit4->text().trimmed().isEmpty()) {
        ctx_.dialogs.error("Не установлены параметры команды!");
        return;
    }
    const auto password = field(Edit1, "Пароль");
    if (!password) return;
    const auto onTime = integer(Edit3, "Время включения соленоида", 0, svc::kLargestDrawerTime);
    if (!onTime) return;
    const auto delay = integer(Edit4, "Задержка после выкл. соленоида", 0, svc::kLargestDrawerTime);
    if (!delay) return;
    tell(svc::openAdditionalDrawer(ctx_.session, *password, *onTime, *delay), kTitle, kTimeout);
}

void TForm47::Button1Click() { close(); }
