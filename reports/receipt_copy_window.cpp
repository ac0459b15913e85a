/*
 * Builds the window that copies fiscal receipts between two running numbers. The copy button
 * checks the password and both numbers, then runs receiptCopies inside a non-fiscal receipt, with
 * no closing step after a failed copy. Each step is told as it ends. Afterwards receiptLeftOpen
 * reads the outcome, and offerToCloseDocument uses it to ask about closing the receipt and to tell
 * the closing's result.
 */
#include "reports/receipt_copy_window.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "reports/report_inputs.h"
#include "reports/report_operations.h"
#include "ui/document_left_open.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace rep = kasmon::reports;

TForm41::TForm41(AppContext& context) : ui::Window(context, "TForm41", tr("Копия чека")) {
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    // Both numbers start at 1, a range of a single receipt.
    Edit2 = new QLineEdit("1", this);
    Edit4 = new QLineEdit("1", this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Button2 = new QPushButton(tr("Копия чека"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Первый сквозной номер чека:"), Edit2);
    form->addRow(tr("Последний сквозной номер чека:"), Edit4);
    form->addRow(tr("Код ошибки:"), Edit3);
    bindReplyBoxes(Edit3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button2);
    layout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm41::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm41::Button2Click);
}

// 96, 165, 101. A failed copy leaves the receipt open; the user is asked whether to close it now.
void TForm41::Button2Click() {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // Both numbers are checked from 0 to INT_MAX, the width of the command's int fields, before
    // the casts below.
    const auto first = integer(Edit2, tr("Первый сквозной номер чека"), 0, rep::kLargestNumber);
    if (!first) return;
    const auto last = integer(Edit4, tr("Последний сквозной номер чека"), 0, rep::kLargestNumber);
    if (!last) return;
    // Every step is told as it ends: the code box follows each reply, a failure shows its message.
    const kasmon::OperationOutcome o = rep::receiptCopies(
        ctx_.session, *password, static_cast<int>(*first), static_cast<int>(*last), false,
        [this](const kasmon::OperationOutcome& step) {
            tell(step, step.command == kasmon::cmd::ReceiptCopies ? tr("Печать копии чека") : tr("Печать копии чека "));
        });
    // The offer is made after every run, with whatever receiptLeftOpen finds in the outcome.
    ui::offerToCloseDocument(ctx_, rep::receiptLeftOpen(o),
                             [this](const kasmon::OperationOutcome& closing, const QString& timeoutText) {
                                 tell(closing, {}, timeoutText);
                             });
}

void TForm41::Button1Click() { close(); }
