/*
 * Shows the modem state report in the older layout. The get button checks the password, clears the
 * five report boxes, sends the modem state request with the password alone and fills the boxes
 * from decodeOlderModemReport. A registrar refusal is told only with the catalogue's modem state
 * error, any other failure through tell, and data that does not decode with a fixed error, leaving
 * the boxes empty.
 */
#include "service/modem_report_window.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "service/modem_state.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace service = kasmon::service;

TForm44::TForm44(AppContext& context) : ui::Window(context, "TForm44", tr("Состояние модема для ")) {
    Edit3 = new QLineEdit(ui::defaultPassword(), this);
    GroupBox19 = new QGroupBox(tr("Отчет состояния модема"), this);
    auto readOnly = [this] {
        auto* e = new QLineEdit(GroupBox19);
        e->setReadOnly(true);
        return e;
    };
    Edit32 = readOnly();
    Edit35 = readOnly();
    Edit36 = readOnly();
    Edit37 = readOnly();
    Edit1 = readOnly();
    Button2 = new QPushButton(tr("Получить отчет"), GroupBox19);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* report = new QFormLayout(GroupBox19);
    report->addRow(tr("Номер (ID_DEV) модема:"), Edit32);
    report->addRow(tr("Дата персонализации::"), Edit35);
    report->addRow(tr("Ожидаемое время \nистечения 72 часов:"), Edit36);
    report->addRow(tr("Время первого не переданного \nчека в модеме:"), Edit37);
    report->addRow(tr("Количество чеков не \nпереданных модему:"), Edit1);
    report->addRow(Button2);
    auto* top = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    head->addRow(tr("Пароль:"), Edit3);
    top->addLayout(head);
    top->addWidget(GroupBox19);
    top->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm44::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm44::Button2Click);
}

void TForm44::Button2Click() {
    auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    // What an earlier report showed is not this one's.
    for (QLineEdit* e : {Edit32, Edit35, Edit36, Edit37, Edit1}) e->clear();
    // With no print flag, only "password;" is sent, which is the form the older layout answers.
    const service::ModemStateRead read = service::readModemState(ctx_.session, *password, std::nullopt);
    using Kind = kasmon::OperationOutcome::Kind;
    if (read.outcome.kind == Kind::DeviceError) {
        ctx_.dialogs.error(ui::fromUtf8(tx(service::kModemStateError)));
        return;
    }
    if (!read.outcome.ok()) {
        tell(read.outcome, tr("Состояние модема"));
        return;
    }
    const auto report = service::decodeOlderModemReport(read.data);
    if (!report) {
        ctx_.dialogs.error(tr("Состояние модема:\n  Данные, переданные регистратором, неверны"));
        return;
    }
    // ID_DEV is converted from code page 1251. The other four fields hold only digits, or the
    // decoded stamp's '-', ' ' and ':', so they convert as they are.
    Edit32->setText(ui::fromCp1251(report->idDev));
    Edit35->setText(QString::fromStdString(report->personalised));
    Edit36->setText(QString::fromStdString(report->deadline));
    Edit37->setText(QString::fromStdString(report->firstUnsent));
    Edit1->setText(QString::fromStdString(report->unsentCount));
}
