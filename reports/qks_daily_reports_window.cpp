/*
 * Builds the QKS212 daily reports window: X and Z reports through PrintReport, and a panel to
 * upload and zero the control tape, optionally also zeroing the goods database. Each report button
 * clears the code box and calls report, which checks the password and marks a reply available on
 * success. The status button shows the upload button only for a registrar whose firmware uploads
 * the tape, or for a high priority level. Several handlers set the session's reply-available flag,
 * which Button4Click reads back to decide whether status stays enabled.
 */
#include "reports/qks_daily_reports_window.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "reports/report_operations.h"
#include "shell/identification.h"
#include "shell/settings_keys.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace rep = kasmon::reports;

TForm48::TForm48(AppContext& context) : ui::Window(context, "TForm48", tr("QKS212 дневные отчеты")) {
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    // The code box is both read-only and disabled, so it only shows replies.
    Edit3->setEnabled(false);
    Button2 = new QPushButton(tr("X-отчет"), this);
    Button3 = new QPushButton(tr("Z-отчет"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Button6 = new QPushButton(tr("Выгрузка и обнуления контрольной ленты"), Panel1);
    CheckBox1 = new QCheckBox(tr("Обнулить базу товаров"), Panel1);
    // The upload button keeps its place while it is not offered: the box below it never moves.
    QSizePolicy keep = Button6->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Button6->setSizePolicy(keep);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(Button6);
    panel->addWidget(CheckBox1);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Код ошибки:"), Edit3);
    bindReplyBoxes(Edit3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    layout->addWidget(Panel1);
    layout->addWidget(Button4);
    layout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm48::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm48::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm48::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm48::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TForm48::Button6Click);
}

// Shared by the X and Z buttons, with type passed straight to dailyReport. After a told failure,
// the status button and the reply flag stay as the caller set them.
void TForm48::report(int type) {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const kasmon::OperationOutcome o = rep::dailyReport(ctx_.session, *password, type);
    if (!tell(o, tr("Печать дневных отчетов"))) return;
    Button4->setEnabled(true);
    ctx_.session.setReplyAvailable(true);
}

void TForm48::Button2Click() {
    Button4->setEnabled(true);
    Edit3->clear();
    report(rep::XReport);
}

void TForm48::Button3Click() {
    Button4->setEnabled(true);
    Edit3->clear();
    // Only the Z report sets the reply flag before it runs, so status sees a reply as available
    // even if the report fails.
    ctx_.session.setReplyAvailable(true);
    report(rep::ZReport);
}

void TForm48::Button6Click() {
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    Button4->setEnabled(true);
    ctx_.session.setReplyAvailable(true);
    Edit3->clear();
    // uploadControlTape stops at the first failed step, so a failed upload never zeroes the tape
    // or the goods.
    const kasmon::OperationOutcome o = rep::uploadControlTape(
        ctx_.session, *password, CheckBox1->isChecked(), [this](const kasmon::OperationOutcome& step) {
            // Every step is told as it ends: the code box follows each reply. A refused zeroing of the
            // goods is told in its own word alone.
            if (step.command != kasmon::cmd::ZeroGoodsDatabase)
                tell(step, tr("Печать дневных отчетов"));
            else
                tell(kasmon::refusalToldAs(step, tr("Ошибка ").toStdString()), {}, tr("Таймаут устройства! Ошибка!"));
        });
    // Each step was already told through the callback, so only the status state is left to set
    // after a success.
    if (!o.ok()) return;
    Button4->setEnabled(true);
    ctx_.session.setReplyAvailable(true);
}

// Shows the upload only to a registrar of version 3.02 or to a high priority level.
void TForm48::Button4Click() {
    // Status stays enabled only while the session reports a reply as available.
    Button4->setEnabled(ctx_.session.replyAvailable());
    Edit3->clear();
    const bool offer = kasmon::firmwareUploadsControlTape(ctx_.session.identity().firmwareVersion) ||
                       kasmon::settings::read(ctx_.settings, kasmon::settings::PriorityLevel) == "high";
    // The upload button keeps its size while hidden, so showing or hiding it leaves the check box
    // where it is.
    Button6->setVisible(offer);
}

void TForm48::Button1Click() {
    Edit3->clear();
    Button4->setEnabled(false);
    // Closing clears the code box, disables status and leaves the reply flag set for the next
    // opening.
    ctx_.session.setReplyAvailable(true);
    close();
}
