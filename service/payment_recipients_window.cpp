/*
 * Builds the "ВЕКР" window with two groups and one password box that both groups share. The first
 * group holds a payment recipient's code, type and four texts; the second holds an additional
 * daily report's type and two reserved parameters. Each button handler reads its boxes in order
 * through the window's integer and field helpers and stops at the first one they reject. Only then
 * does it call the matching service function, which checks the values again before sending. A
 * success shows a short message, and most failures go through tell with the device-timeout text.
 */
#include "service/payment_recipients_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "service/payment_recipients.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;
using Kind = kasmon::OperationOutcome::Kind;

namespace {
// Marked for translation in the TForm58 context so tr(kTimeout) inside the class finds it; both
// handlers hand it to tell as its third text.
const char* const kTimeout = QT_TRANSLATE_NOOP("TForm58", "Ошибка! Таймаут устройства!");
}  // namespace

TForm58::TForm58(AppContext& context) : ui::Window(context, "TForm58", tr("ВЕКР")) {
    GroupBox1 = new QGroupBox(tr("Параметры получателей"), this);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setToolTip("1-9999");
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setToolTip(tr("0 - юридическая лицо\n1 - физическое лицо"));
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setToolTip(tr("Или фамилия"));
    Edit4 = new QLineEdit(GroupBox1);
    Edit4->setToolTip(tr("Или имя"));
    Edit5 = new QLineEdit(GroupBox1);
    Edit5->setToolTip(tr("Или отчество"));
    Edit6 = new QLineEdit(GroupBox1);
    Edit6->setToolTip(tr("Или налоговый номер или номер серии паспорта"));
    Button2 = new QPushButton(tr("Установить параметры"), GroupBox1);
    auto* recipients = new QFormLayout(GroupBox1);
    recipients->addRow(tr("Код описания:"), Edit1);
    recipients->addRow(tr("Тип:"), Edit2);
    recipients->addRow(tr("Счет:"), Edit3);
    recipients->addRow(tr("Название банка:"), Edit4);
    recipients->addRow(tr("МФО банка:"), Edit5);
    recipients->addRow(tr("Код ЕДРПОМ:"), Edit6);
    recipients->addRow(Button2);

    GroupBox2 = new QGroupBox(tr("Печать дополнительных дневных отчетов"), this);
    // Starts at "0", so printing without typing anything asks for report type 0; the other boxes
    // start empty.
    Edit7 = new QLineEdit("0", GroupBox2);
    Edit7->setToolTip(tr("0 - по отделам\n1 - по операторам\n2 - резерв\n3 - параметры Ethernet-сети\n4 - по получателям"));
    Edit8 = new QLineEdit(GroupBox2);
    Edit10 = new QLineEdit(GroupBox2);
    Button3 = new QPushButton(tr("Печать дополнительных отчетов"), GroupBox2);
    auto* reports = new QFormLayout(GroupBox2);
    reports->addRow(tr("Тип отчета:"), Edit7);
    reports->addRow(tr("Доп. парам. 1 (резерв)"), Edit8);
    reports->addRow(tr("Доп. парам. 2 (резерв)"), Edit10);
    reports->addRow(Button3);

    // One password box serves both groups, and each handler reads it last, after its own boxes.
    Edit9 = new QLineEdit(ui::defaultPassword(), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Пароль:"), this));
    bottom->addWidget(Edit9);
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, &TForm58::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm58::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm58::Button3Click);
}

void TForm58::Button2Click() {
    // Every box is checked before anything is sent: a ';' in a text would split the fields.
    const auto code = integer(Edit1, tr("Код описания"), 1, svc::kLargestRecipientCode);
    if (!code) return;
    const auto type = integer(Edit2, tr("Тип"), 0, 1);
    if (!type) return;
    svc::PaymentRecipient r;
    r.code = static_cast<long>(*code);
    r.type = static_cast<int>(*type);
    // Pairs each recipient text with the box it comes from and a label marked by QT_TR_NOOP, which
    // tr translates in the TForm58 context in the loop below.
    const std::pair<std::string*, std::pair<QLineEdit*, const char*>> texts[] = {
        {&r.account, {Edit3, QT_TR_NOOP("Счет")}},
        {&r.bank, {Edit4, QT_TR_NOOP("Название банка")}},
        {&r.bankCode, {Edit5, QT_TR_NOOP("МФО банка")}},
        {&r.companyCode, {Edit6, QT_TR_NOOP("Код ЕДРПОМ")}}};
    // The boxes are read in the window's order, Edit3 to Edit6; the first one field rejects ends
    // the handler with nothing sent and the recipient only partly filled.
    for (const auto& [target, box] : texts) {
        const auto text = field(box.first, tr(box.second));
        if (!text) return;
        *target = *text;
    }
    const auto password = field(Edit9, tr("Пароль"));
    if (!password) return;
    // setPaymentRecipient repeats the range and text checks, so a value that passed here can still
    // be refused there without anything reaching the registrar.
    const kasmon::OperationOutcome o = svc::setPaymentRecipient(ctx_.session, *password, r);
    if (!o.ok()) {
        tell(o, tr("Ошибка установки параметров получателей"), tr(kTimeout));
        return;
    }
    ctx_.dialogs.message(tr("Успешно! Параметры установлены!"));
}

void TForm58::Button3Click() {
    const auto type = integer(Edit7, tr("Тип отчета"), 0, svc::kLargestAdditionalReport);
    if (!type) return;
    const auto reserved1 = field(Edit8, tr("Доп. парам. 1 (резерв)"));
    if (!reserved1) return;
    const auto reserved2 = field(Edit10, tr("Доп. парам. 2 (резерв)"));
    if (!reserved2) return;
    const auto password = field(Edit9, tr("Пароль"));
    if (!password) return;
    const kasmon::OperationOutcome o =
        svc::printAdditionalReports(ctx_.session, *password, static_cast<int>(*type), *reserved1, *reserved2);
    // There are three cases: a success shows a message; a device or link error shows the outcome's
    // own message under the title in one error box; any other failure goes through tell, as in the
    // recipient handler.
    if (o.ok()) {
        ctx_.dialogs.message(tr("Успешно!"));
    } else if (o.kind == Kind::DeviceError || o.kind == Kind::LinkError) {
        // This title is followed by the line break alone, without a colon.
        ctx_.dialogs.error(tr("Ошибка печати дополнительных отчетов\n  %1").arg(QString::fromStdString(o.message)));
    } else {
        tell(o, tr("Ошибка печати дополнительных отчетов"), tr(kTimeout));
    }
}
