/*
 * Builds the window for the report of goods sold between two goods codes. On activation the
 * last-code box is filled with the widest code the registrar keeps, judged from its firmware and
 * the priority setting. The report button checks the password and both codes, then runs
 * goodsReport. That sequence wraps the report in a non-fiscal receipt and calls back after each
 * step. The status button is enabled only once a report has been started, and it hands off to the
 * main window's status read.
 */
#include "reports/goods_report_window.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "link/protocol.h"
#include "reports/report_inputs.h"
#include "reports/report_operations.h"
#include "shell/main_window.h"
#include "shell/identification.h"
#include "shell/settings_keys.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace rep = kasmon::reports;

TForm24::TForm24(AppContext& context) : ui::Window(context, "TForm24", tr("Отчет по реализованным товарам")) {
    Edit2 = new QLineEdit("0", this);
    // The first code is capped at nine characters, while the last code box has no cap so it can
    // hold fourteen digits.
    Edit2->setMaxLength(9);
    Edit4 = new QLineEdit(this);
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Button2 = new QPushButton(tr("Сделать отчет"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Код первого товара:"), Edit2);
    form->addRow(tr("Код последнего товара:"), Edit4);
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Код ошибки:"), Edit3);
    bindReplyBoxes(Edit3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QPushButton* b : {Button2, Button4, Button1}) layout->addWidget(b);
    connect(Button1, &QPushButton::clicked, this, &TForm24::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm24::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm24::Button4Click);
}

// Registrars of versions 2.02, 2.03 and 3.00, and a high priority level, keep 14-digit codes.
void TForm24::FormActivate() {
    const bool longCodes = kasmon::firmwareKeepsLongGoodsCodes(ctx_.session.identity().firmwareVersion) ||
                           kasmon::settings::read(ctx_.settings, kasmon::settings::PriorityLevel) == "high";
    // A registrar that keeps long codes gets fourteen nines as the default last code, and others
    // get nine nines, so the default range covers every code the registrar holds.
    Edit4->setText(longCodes ? "99999999999999" : "999999999");
    // Each activation clears the code box and disables status until a report is run again.
    Edit3->clear();
    Button4->setEnabled(false);
}

void TForm24::Button2Click() {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // Both codes are bounded by kLargestGoodsCode, INT64_MAX, which fits the 64-bit fields
    // goodsReport sends.
    const auto first = integer(Edit2, tr("Код первого товара"), 0, rep::kLargestGoodsCode);
    if (!first) return;
    const auto last = integer(Edit4, tr("Код последнего товара"), 0, rep::kLargestGoodsCode);
    if (!last) return;
    // Status is enabled before the report runs, so it stays available even when a step fails.
    Button4->setEnabled(true);
    Edit3->clear();
    // Every step is told as it ends: the code box follows each reply, a failure shows its message.
    rep::goodsReport(ctx_.session, *password, *first, *last, [this](const kasmon::OperationOutcome& step) {
        tell(step, tr("Отчет по реализованным товарам"));
    });
}

// The main window's status step, the same one: command 128, the payment types it counts, the
// status bar and the status window.
void TForm24::Button4Click() { ctx_.windows.mainWindow().readRegistrarStatus(); }

void TForm24::Button1Click() {
    // Closing disables status, as FormActivate also does, so a reopened window starts without it.
    Button4->setEnabled(false);
    close();
}
