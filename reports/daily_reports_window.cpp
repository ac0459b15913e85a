#include "reports/daily_reports_window.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "reports/report_operations.h"
#include "ui/document_left_open.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace rep = kasmon::reports;

TForm23::TForm23(AppContext& context) : ui::Window(context, "TForm23", tr("Печать дневных отчетов")) {
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Edit3->setEnabled(false);
    Button2 = new QPushButton(tr("X-отчет"), this);
    Button3 = new QPushButton(tr("Z-отчет"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Button5 = new QPushButton(tr("Печать контрольной ленты"), this);
    Button6 = new QPushButton(tr("Обнуления контрольной ленты"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Код ошибки:"), Edit3);
    bindReplyBoxes(Edit3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QPushButton* b : {Button2, Button3, Button5, Button6, Button4, Button1}) layout->addWidget(b);
    connect(Button1, &QPushButton::clicked, this, &TForm23::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm23::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm23::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm23::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm23::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm23::Button6Click);
}

// X, Z and zeroing: one command 161; its error code is shown whatever it was.
void TForm23::report(int type, const QString& title) {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const kasmon::OperationOutcome o = rep::dailyReport(ctx_.session, *password, type);
    if (!tell(o, title)) return;
    Button4->setEnabled(true);
    ctx_.session.setReplyAvailable(true);
}

void TForm23::Button2Click() {
    Button4->setEnabled(true);
    Edit3->clear();
    report(rep::XReport, tr("Печать дневных отчетов"));
}

void TForm23::Button3Click() {
    Button4->setEnabled(true);
    Edit3->clear();
    // The status window may show the registrar's state after a Z report, even a failed one.
    ctx_.session.setReplyAvailable(true);
    report(rep::ZReport, tr("Печать дневных отчетов"));
}

void TForm23::Button6Click() { report(rep::ZeroControlTape, tr("Обнуление контрольной ленты")); }

// The control tape inside a non-fiscal receipt. A failure after the receipt was opened leaves it
// open; the user is asked whether to close it now.
void TForm23::Button5Click() {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    Button4->setEnabled(true);
    const kasmon::OperationOutcome o =
        rep::printControlTape(ctx_.session, *password, false, [this](const kasmon::OperationOutcome& step) {
            // The control tape's steps leave the code box as it was.
            ui::tell(ctx_, step,
                     step.command == kasmon::cmd::AdditionalDailyReport ? tr("Проверка состояния регистратора") : QString());
        });
    if (!o.ok()) {
        ui::offerToCloseDocument(ctx_, rep::receiptLeftOpen(o, *password));
        return;
    }
    Button4->setEnabled(true);
    ctx_.session.setReplyAvailable(true);
}

void TForm23::Button4Click() {
    ctx_.windows.openStatusWindow();
    ctx_.session.setReplyAvailable(true);
}

void TForm23::Button1Click() {
    Edit3->clear();
    Button4->setEnabled(false);
    ctx_.session.setReplyAvailable(true);
    close();
}
