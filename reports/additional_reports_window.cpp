/*
 * Lets the user choose one of three additional daily reports, send it with a password and see each
 * reply's error code in a read-only box. The report button hands the chosen index and password to
 * the report operation, which reports every step through tell. It then offers to close a receipt
 * the report left open. The other buttons open the registrar status window or close this one.
 */
#include "reports/additional_reports_window.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "reports/report_operations.h"
#include "ui/document_left_open.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace rep = kasmon::reports;

TForm31::TForm31(AppContext& context) : ui::Window(context, "TForm31", tr("Печать дополнительных дневных отчетов")) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({tr("Отчет по отделам"), tr("Отчет по операторам"), tr("Вывести контрольную ленту")});
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Button2 = new QPushButton(tr("Отчет"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Тип отчета:"), ComboBox1);
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Код ошибки:"), Edit3);
    bindReplyBoxes(Edit3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QPushButton* b : {Button2, Button4, Button1}) layout->addWidget(b);
    connect(Button1, &QPushButton::clicked, this, &TForm31::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm31::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm31::Button4Click);
}

// Each activation selects the first report type again, so an earlier choice is not carried over.
void TForm31::FormActivate() { ComboBox1->setCurrentIndex(0); }

// A failed report leaves its receipt open; the user is asked whether to close it now.
void TForm31::Button2Click() {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // currentIndex() is -1 when nothing is selected; clamping sends 0 (by departments) instead of
    // a negative type.
    const int kind = std::max(0, ComboBox1->currentIndex());
    // Every step is told as it ends: the code box follows each reply, a failure shows its message.
    const kasmon::OperationOutcome o =
        rep::additionalReport(ctx_.session, *password, kind, false, [this](const kasmon::OperationOutcome& step) {
            tell(step, step.command == kasmon::cmd::AdditionalDailyReport ? tr("Печать дополнительных дневных отчетов")
                                                                          : tr("Печать дополнительных дневных отчетов "));
        });
    // The window asks only when receiptLeftOpen finds a receipt still open after the outcome; the
    // closing command's result and any timeout text are then shown with no title.
    ui::offerToCloseDocument(ctx_, rep::receiptLeftOpen(o),
                             [this](const kasmon::OperationOutcome& closing, const QString& timeoutText) {
                                 tell(closing, {}, timeoutText);
                             });
}

void TForm31::Button4Click() {
    ctx_.windows.openStatusWindow();
    ctx_.session.setReplyAvailable(true);
}

void TForm31::Button1Click() { close(); }
